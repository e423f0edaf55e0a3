// Record steps that the Steiner point operations share: placeholders,
// fronts turned to the side of the hole, links set to the outer space, and
// the work lists a removal passes down.
#ifndef QEMBRA141_STEINER_STEINER_LOCAL_H
#define QEMBRA141_STEINER_STEINER_LOCAL_H

#include <cstdio>

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace steiner {

typedef qembramesh Q;
using containers::list;
using containers::queue;
using containers::memorypool;

// A placeholder's corner opposite face 0 is null; a freed record's too.
inline bool isplaceholder(const Q::triface& t) { return t.tet[4 + Q::loc2oppo[0]] == nullptr; }
inline bool isdead(Q::tetrahedron t) { return t[4] == nullptr; }

// A front in its odd version: the hole lies on the negative side of its
// origin, destination and apex.
inline Q::triface oddfront(Q::triface f) {
  f.ver |= 1;
  return f;
}
inline Q::triface listedtet(list* l, int i) { return *static_cast<Q::triface*>((*l)[i]); }
inline Q::face listedsub(list* l, int i) { return *static_cast<Q::face*>((*l)[i]); }

// Side shver mod 2 of a shell record names the outer space; the record's
// mark survives.
inline void stdissolve(Q& m, const Q::face& s) {
  const int side = 6 + (s.shver & 1);
  const int keep = side == 6 ? Q::lowbits(s.sh[6], 4) : 0;
  s.sh[side] = Q::encode(m.dummytet, keep);
}
// Face t.loc names the outer space; the tetrahedron's mark survives.
inline void tdissolve(Q& m, const Q::triface& t) { Q::setneighbor(t, m.dummytet, 0); }

// The outer space's first link names the face.
inline void sethullentry(Q& m, const Q::triface& t) { m.dummytet[0] = Q::encode(t.tet, t.loc); }

// "    <what> (%d, %d, %d).\n" with the handle's origin, destination, apex.
inline void printface(const Q& m, const char* what, const Q::triface& f) {
  std::printf("    %s (%d, %d, %d).\n", what, m.pointmark(Q::org(f)), m.pointmark(Q::dest(f)),
              m.pointmark(Q::apex(f)));
}

// Marks every listed tetrahedron, or takes the marks off (each must carry
// one then).
void markall(list* tets);
void unmarkall(list* tets);
// Frees every listed tetrahedron (each must be alive).
void freeall(Q& m, list* tets);


// One side of a facet (or one wedge at a segment) being refilled: the old
// tetrahedra around the point there, the new ones, and the point moved
// into the volume when the side needed one.
struct sidework {
  list oldtets{(int)sizeof(Q::triface), nullptr};
  list newtets{(int)sizeof(Q::triface), nullptr};
  Q::point relocated = nullptr;
  bool used = false;
};

// A polygon of subfaces around the point in one facet and its new
// triangulation without it.
struct polygonwork {
  list oldsubs{(int)sizeof(Q::face), nullptr};
  list newsubs{(int)sizeof(Q::face), nullptr};
};

// The work lists of one suppression.
struct worklists {
  list* fronts;
  list* misfronts;
  list* points;
  list* constraints;
  memorypool* viri;
  queue* flipqueue;
};

// The polygon around s in the facet of `start` triangulated again without
// s (with `closing`, the pair of points whose edge replaces the segment
// through s); the bonds of its border move to the new subfaces.
void retriangulate(Q& m, Q::point s, const Q::face& start, polygonwork& poly, const worklists& w,
                   const Q::point* closing);
// The side of the tetrahedron t (on the side the floors face) around s:
// its old tetrahedra taken and marked, the hole refilled over the floors,
// or from a point moved along n. False: neither way filled it.
void takestar(Q& m, Q::point s, const Q::triface& t, sidework& side, list* points);
bool fillside(Q& m, Q::point s, Q::triface t, list* floors, const double* n, sidework& side,
              const worklists& w);
// A side given back: old tetrahedra bonded in again, new ones and the moved
// point freed.
void undoside(Q& m, sidework& side);
// The old subfaces of a polygon whose replacement stays: freed, and the
// hull-face count lowered when they lay on the hull.
void freeoldpolygon(Q& m, polygonwork& poly);
// The polygon's old subfaces back in their place, the new ones freed.
void undopolygon(Q& m, polygonwork& poly);
// The outer space's first link names a hull face of a live tetrahedron:
// the saved one when it still is one, else one of the new tetrahedra.
void mendhullentry(Q& m, double* saved, sidework* sides, int n);

}  // namespace steiner
}  // namespace qembra_141

#endif
