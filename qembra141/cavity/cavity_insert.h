// The steps of an insertion that its files share: bonds between new
// tetrahedra and subfaces, the side faces of the new tetrahedra by edge,
// the replacement of subfaces and of the split segment, and the hand-over
// of the new elements to the quality queues and the flip queue.
#ifndef QEMBRA141_CAVITY_CAVITY_INSERT_H
#define QEMBRA141_CAVITY_CAVITY_INSERT_H

#include <map>
#include <utility>
#include <vector>

#include "qembra141/cavity/cavity_lists.h"

namespace qembra_141 {
namespace bowat {

// Bonds face t and subface s, s turned to t's edge in version 0 (so that
// the side bit of s names t's side).
void bondtetsub(Q& m, Q::triface t, Q::face s);

// The side faces (through the point) of the new tetrahedra by their edge
// on the cavity's boundary, the smaller point first.
typedef std::pair<Q::point, Q::point> edgekey;
typedef std::map<edgekey, std::vector<Q::triface>> sidemap;
edgekey keyof(Q::point a, Q::point b);
void bondsides(Q& m, Q::point bp, int n, Q::list** ceillists, Q::queue* flipque, sidemap& sides);

// The new subfaces of each subface cavity at the ends of the split segment:
// at its origin turned from the origin to the point, at its destination
// from the point to the destination.
struct segmentends {
  explicit segmentends(int parts) : atorg(parts), atdest(parts) {}
  std::vector<Q::face> atorg, atdest;
};
// Replaces the boundary edges of subface cavity `part` by new subfaces.
void newsubfaces(Q& m, Q::point bp, Q::face* splitseg, int part, Q::list* sublist,
                 Q::list* subceillist, sidemap& sides, segmentends& ends);
// Shortens the split subsegment to end at the point, adds the rest after it
// and rings both with the new subfaces at them.
void splitsegment(Q& m, Q::point bp, Q::face* splitseg, int parts, const segmentends& ends);

// The new elements handed to the quality queues, and the flips.
void queuesegments(Q& m, Q::point bp, Q::face* splitseg, int n, Q::list** ceillists);
void queuesubfaces(Q& m, Q::point bp, int parts, Q::list** subceillists, int n, Q::list** ceillists);
void queuetetrahedra(Q& m, int n, Q::list** ceillists);
void flipnew(Q& m, Q::queue* flipque);

}  // namespace bowat
}  // namespace qembra_141

#endif
