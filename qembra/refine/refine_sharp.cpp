// Sharp segments and the local sizes of feature points: a segment is sharp
// where two facets meet at it at a small dihedral angle or a facet has a
// small corner at one of its ends; the vertices of sharp segments get a
// size from their nearest neighbours (and the volume bounds), the points
// already on sharp segments one interpolated between the segment's ends.
// Refinement then refuses points closer to a vertex than its size.
#include <cmath>
#include <cstdio>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

const double kPi = 3.141592653589793;

// The next subsegment of a segment beyond its end p (outer subface at the
// segment's end): word 2 continues at the first corner, word 1 at the
// second.
qembramesh::shellface chainbeyond(qembramesh::shellface g, qembramesh::point p) {
  return qembramesh::decodeptr(g[g[3] == p ? 2 : 1]);
}
qembramesh::point farend(qembramesh::shellface g, qembramesh::point p) {
  return g[3] == p ? g[4] : g[3];
}

}  // namespace

// Sets the shell type of every subsegment of the segment from g on,
// walking on beyond g's end p.
void qembramesh::marksegmentsharp(shellface g, point p) {
  long steps = 0;
  while (g != dummysh) {
    setshelltype(face{g, 0}, SHARP);
    const shellface next = chainbeyond(g, p);
    if (next == dummysh) break;
    p = farend(next, p);
    g = next;
    walkguard(steps, subsegpool->livecount + 1, "marksharpsegments");
  }
}

// The subfaces around the subsegment, in ring order, each turned to run
// t -> u.
std::vector<qembramesh::face> qembramesh::segmentring(shellface g, point t, point u) {
  std::vector<face> ring;
  const face first = shellword(g, 0);
  if (first.sh == dummysh) return ring;
  face cur = first;
  long steps = 0;
  do {
    face h = cur;
    findedge(&h, t, u);
    ring.push_back(h);
    sneighborself(cur);
    walkguard(steps, subfacepool->livecount + 1, "marksharpsegments");
  } while (cur.sh != dummysh && cur.sh != first.sh);
  return ring;
}

// The smallest dihedral angle between neighbouring subfaces of the ring
// that enclose the domain between them (radians; 2 pi when there is none).
double qembramesh::ringdihedral(const std::vector<face>& ring) {
  double smallest = 2.0 * kPi;
  for (size_t i = 0; i < ring.size(); i++) {
    const face& s = ring[i];
    const face& next = ring[(i + 1) % ring.size()];
    triface t;
    subfacetet(s, t);
    if (t.tet == dummytet || next.sh == s.sh) continue;
    const double d = facedihedral(sorg(s), sdest(s), sapex(s), sapex(next));
    if (d < mininputfacetdihedral) mininputfacetdihedral = d;
    if (d < smallest) smallest = d;
  }
  return smallest;
}

// The angle at t of the facet corner that starts at subface s (origin t):
// the corners of the subfaces at t, across edges without subsegments,
// until an edge with one closes the corner.
double qembramesh::facetcorner(face s) {
  const point t = sorg(s);
  double sum = 0.0;
  long steps = 0;
  for (;;) {
    sum += interiorangle(t, sdest(s), sapex(s), nullptr);
    face e = s;
    sprevedge(e);  // apex -> t
    face seg;
    ssubseg(e, seg);
    if (seg.sh != dummysh) return sum;
    face n;
    sneighbor(e, n);
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", n.sh != dummysh);
    const point a = sapex(s);
    findedge(&n, t, a);
    s = n;
    walkguard(steps, subfacepool->livecount + 1, "marksharpsegments");
  }
}

// The smallest facet corner at t over the ring's subfaces (radians).
double qembramesh::ringcorner(const std::vector<face>& ring) {
  double smallest = 2.0 * kPi;
  for (const face& s : ring) {
    const double c = facetcorner(s);
    if (c < mininputfaceangle) mininputfaceangle = c;
    if (c < smallest) smallest = c;
  }
  return smallest;
}

void qembramesh::marksharpsegments(double sharpangle) {
  if (behavior->verbose > 0) std::printf("  Marking sharp segments.\n");
  const double a = sharpangle * kPi / 180.0;
  int count = 0;
  subsegpool->traversalinit();
  while (shellface g = shellfacetraverse(subsegpool)) {
    if (decodeptr(g[2]) != dummysh) continue;
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", shelltype(face{g, 0}) != SHARP);
    const point t = g[3], u = g[4];
    const std::vector<face> ring = segmentring(g, t, u);
    if (ring.empty()) continue;
    // Both measures run over the whole ring: each lowers its smallest
    // input angle.
    const bool bydihedral = a > ringdihedral(ring);
    const bool bycorner = a > ringcorner(ring);
    if (bydihedral || bycorner) {
      marksegmentsharp(g, u);
      count++;
    }
  }
  subsegpool->traversalinit();
  while (shellface g = shellfacetraverse(subsegpool)) {
    if (decodeptr(g[1]) != dummysh) continue;
    const bool already = shelltype(face{g, 0}) == SHARP;
    const point t = g[4], u = g[3];
    const std::vector<face> ring = segmentring(g, t, u);
    const bool bycorner = !ring.empty() && a > ringcorner(ring);
    if (already || bycorner) {
      marksegmentsharp(g, u);
      if (!already) count++;
    }
  }
  count += markloosesharp(a);
  if (behavior->verbose > 0 && count > 0) std::printf("  %d sharp segments.\n", count);
}

}  // namespace QEMBRA_NS
