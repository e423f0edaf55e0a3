// Handle work the splits and their inverses share: a face of a record by
// its corners, the outside of a face kept while its record changes, the
// copying of element fields, the queue entries, and the hand-over of a
// subface edge (its ring place and its subsegment) to another record.
#ifndef QEMBRA141_INSERTION_HANDLES_H
#define QEMBRA141_INSERTION_HANDLES_H

#include <vector>

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace splitting {

typedef qembramesh Q;

// The face of record t with corners a, b, c, turned to origin a and
// destination b. The corners must be three of t's.
Q::triface faceat(Q::tetrahedron t, Q::point a, Q::point b, Q::point c);
// The slot (0-3) of corner p of t; p must be one.
int cornerslot(Q::tetrahedron t, Q::point p);
// Replaces corner `from` of t by `to` in its slot.
void replacecorner(Q::tetrahedron t, Q::point from, Q::point to);
// The corner of t that is none of a, b, c.
Q::point othercorner(Q::tetrahedron t, Q::point a, Q::point b, Q::point c);

// What lies beyond a face: the neighbour and, while subfaces are bonded,
// the subface (null when subface links are not to be touched).
struct outside {
  Q::triface nb;
  Q::face sub;
};
outside across(const Q& m, const Q::triface& f);
// Bonds f to what `o` kept: the neighbour (the hull entry when it is the
// outer space) and the subface.
void attach(Q& m, const Q::triface& f, const outside& o);
// A face through the new point carries no subface.
void clearsubface(const Q& m, const Q::triface& f);
// Bonds face f and subface s on the side of s that f's tetrahedron lies on.
void tsbondside(const Q::triface& f, Q::face s);
// Whether the subface links of tetrahedra are kept up to date.
bool bondsubfaces(const Q& m);

// A new tetrahedron (p0, p1, p2 on face 0, version 0, p3 opposite) with
// the element attributes and volume bound of `from`.
Q::tetrahedron newtet(Q& m, Q::point p0, Q::point p1, Q::point p2, Q::point p3,
                      Q::tetrahedron from);
// A new shell record in `pool` laid out as `from` with corner `from_p`
// replaced by `to`, with its area bound, marker, type and periodic group.
Q::shellface newshellas(Q& m, Q::memorypool* pool, Q::shellface from, Q::point fromp, Q::point to);
// Sets the three corners of shell record s.
void setshellcorners(Q::shellface s, Q::point p0, Q::point p1, Q::point p2);
// Replaces corner `from` of shell record s by `to`.
void replaceshellcorner(Q::shellface s, Q::point from, Q::point to);
// The corner of shell record s that is neither a nor b.
Q::point othershellcorner(Q::shellface s, Q::point a, Q::point b);

// Queue entries: a face with its origin, destination and apex; a subface
// edge with its origin and destination.
// Both only when there is a queue.
void queueface(Q& m, Q::queue* q, Q::triface f);
void queueedge(Q& m, Q::queue* q, Q::face s);

// Two subface edges bonded to each other.
void sbond(const Q::face& s1, const Q::face& s2);
// `to` (with the same edge as `from`, either direction) takes `from`'s
// place at that edge: in the ring or the bond of the edge and at its
// subsegment, which then names `to`; `from` keeps no subsegment there.
void takeoveredge(const Q& m, const Q::face& from, const Q::face& to);

// The subfaces around the edge of `start` in link order, each turned to
// the edge a -> b; true when the links come round to the first again.
bool subfacesaround(Q& m, const Q::face& start, Q::point a, Q::point b, std::vector<Q::face>& out);

// The link word of a subsegment at its end p: word 1 continues at its
// second corner, word 2 at its first.
int endword(Q::shellface seg, Q::point p);

// The tetrahedra around the edge a -> b, in turning order, each with the
// two corners c, d besides a and b such that (a, b, c) is the face it is
// entered by and (a, b, d) the one it is left by.
struct fanitem {
  Q::tetrahedron tet;
  Q::point c, d;
};
struct fan {
  std::vector<fanitem> items;
  // joined[i]: items[i] is bonded to the next one (the last to the first);
  // false at an open end or a gap around a subsegment.
  std::vector<char> joined;
  Q::face firstsub;  // the first subface met on a face at the edge
  int breaks() const;
};
// Walks around the edge from t (the edge a -> b current): across gaps of
// the outer space from one subface of the subsegment's ring to the next
// when `jumpgaps`, else from one end of an open fan.
void collectfan(Q& m, const Q::triface& t, bool jumpgaps, fan& out);

}  // namespace splitting
}  // namespace qembra_141

#endif
