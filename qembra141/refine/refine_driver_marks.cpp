// The shell types refinement reads: segments where facets meet at a sharp
// dihedral angle, and facet regions bounded by segments that meet at a
// small angle.
#include <cmath>
#include <cstdio>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

double radians(double degrees) { return degrees * M_PI / 180.0; }

}  // namespace

// The subfaces around the subsegment `seg`, in ring order, each turned to
// run from a to b; empty when fewer than two subfaces meet there.
static void subfacering(Q& m, const Q::face& seg, Q::point a, Q::point b, Q::list* ring) {
  Q::face start = Q::shellword(seg.sh, 0);
  if (start.sh == m.dummysh) return;
  m.findedge(&start, a, b);
  Q::face next;
  Q::spivot(start, next);
  if (next.sh == m.dummysh || next.sh == start.sh) return;
  Q::face cur = start;
  do {
    ring->append(&cur);
    m.getnextsface(&cur, nullptr);
    m.findedge(&cur, a, b);
    // A ring holds each subface once; a longer walk has lost its way.
    if (ring->len() > m.subfacepool->livecount)
      internalerror(
          "Internal error in subfacering():  A walk in the mesh does not come back to its "
          "start.\n");
  } while (cur.sh != start.sh);
}

// Whether two ring neighbours make an angle below `angle` on the side of a
// tetrahedron.
static bool sharpring(Q& m, Q::list* ring, Q::point a, Q::point b, double angle) {
  const int n = ring->len();
  for (int i = 0; i < n; i++) {
    const Q::face& f1 = *(Q::face*)(*ring)[i];
    const Q::face& f2 = *(Q::face*)(*ring)[(i + 1) % n];
    Q::triface t;
    Q::stpivot(f1, t);
    if (t.tet == m.dummytet) continue;
    if (m.facedihedral(a, b, Q::sapex(f1), Q::sapex(f2)) < angle) return true;
  }
  return false;
}

void qembramesh::marksharpsubsegs(double sharpangle) {
  if (behavior->verbose) std::printf("  Marking sharp subsegments.\n");
  const double angle = radians(sharpangle);
  list ring(sizeof(face), nullptr, 256, 128);
  int sharpcount = 0;
  subsegpool->traversalinit();
  face seg;
  while ((seg.sh = shellfacetraverse(subsegpool)) != nullptr) {
    seg.shver = 0;
    // Only the first subsegment of a segment decides for the whole chain.
    if (shellword(seg.sh, ve[ve[seg.shver]] >> 1).sh != dummysh) continue;
    const point a = sorg(seg), b = sdest(seg);
    subfacering(*this, seg, a, b, &ring);
    const bool sharp = ring.len() > 0 && sharpring(*this, &ring, a, b, angle);
    ring.clear();
    face cur = seg;
    while (true) {
      setshelltype(cur.sh, sharp ? SHARP_SHELL : PLAIN_SHELL);
      face next = shellword(cur.sh, ve[cur.shver] >> 1);
      if (next.sh == dummysh) break;
      if (sorg(next) != sdest(cur)) sesym(next);
      cur = next;
    }
    if (sharp) sharpcount++;
  }
  if (behavior->verbose) std::printf("  %d sharp segments.\n", sharpcount);
}

// Whether the corner at the origin of s lies between two subsegments at
// an angle below `angle`.
static bool skinnycorner(Q& m, Q::face s, double angle) {
  Q::face seg;
  Q::sspivot(s, seg);
  if (seg.sh == m.dummysh) return false;
  Q::face prev = s;
  Q::senext(prev);
  Q::senext(prev);
  Q::sspivot(prev, seg);
  if (seg.sh == m.dummysh) return false;
  return m.interiorangle(Q::sorg(s), Q::sdest(s), Q::sapex(s), nullptr) < angle;
}

void qembramesh::markskinnysubfaces(double skinnyangle) {
  if (behavior->verbose) std::printf("  Marking skinny subfaces.\n");
  const double angle = radians(skinnyangle);
  list skinny(sizeof(face), nullptr, (int)subfacepool->livecount, 128);
  subfacepool->traversalinit();
  face s;
  while ((s.sh = shellfacetraverse(subfacepool)) != nullptr) {
    s.shver = 0;
    for (int i = 0; i < 3; i++, senext(s)) {
      if (!skinnycorner(*this, s, angle)) continue;
      setshelltype(s.sh, SKINNY_SHELL);
      skinny.append(&s);
      break;
    }
  }
  // The mark spreads across every edge that is no segment, so it covers
  // the whole region between the segments.
  for (int i = 0; i < skinny.len(); i++) {
    face cur = *(face*)skinny[i];
    for (int j = 0; j < 3; j++, senext(cur)) {
      face seg, nb;
      sspivot(cur, seg);
      if (seg.sh != dummysh) continue;
      spivot(cur, nb);
      if (nb.sh == dummysh || shelltype(nb.sh) == shelltype(cur.sh)) continue;
      setshelltype(nb.sh, shelltype(cur.sh));
      skinny.append(&nb);
    }
  }
  if (behavior->verbose) std::printf("  %d skinny subfaces.\n", skinny.len());
}

}  // namespace qembra_141
