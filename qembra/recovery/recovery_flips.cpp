// Flips around a recovered cavity: the repair pass over the queued faces
// and the constrained flip that works its way to a missing front face.
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

// Positive when e lies inside the sphere through the corners of h's
// tetrahedron; ties are broken by the point numbers.
double qembramesh::cavityinsphere(const triface& h, point e) {
  const double sign = insphereacross(h, e);
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", sign != 0.0);
  return sign;
}

// Whether a face other than h's own around h's edge carries a subface: a
// flip at that edge would remove it. Turns both ways where the edge is on
// the hull.
bool qembramesh::subfaceatedge(const triface& h) {
  triface start = h;
  start.ver &= ~1;
  for (int way = 0; way < 2; way++) {
    triface cur = start;
    if (way == 1) reverseedge(cur);
    long steps = 0;
    for (;;) {
      if (!nextface(cur)) break;              // the hull: turn the other way
      if (apex(cur) == apex(start)) return false;  // the ring closed
      face s;
      tetsubface(cur, s);
      if (s.sh != dummysh) return true;
      walkguard(steps, tetpool->livecount + 1, "subfaceatedge");
    }
  }
  return false;
}

void qembramesh::repairflips(queue* flipque) {
  if (behavior->verbose > 1) std::printf("    Repair flip %ld faces.\n", (long)flipque->len());
  const long before = flipcount();
  while (!flipque->empty()) {
    // A copy: the flips below push onto the queue.
    const badface entry = *static_cast<badface*>(flipque->pop());
    triface t = entry.tt;
    if (t.tet == nullptr || t.tet == dummytet || isdead(&t)) continue;
    if (org(t) != entry.forg || dest(t) != entry.fdest || apex(t) != entry.fapex) continue;
    if (oppo(t) == nullptr) continue;
    face s;
    tetsubface(t, s);
    if (s.sh != dummysh) continue;
    triface n;
    tetneighbor(t, n);
    // A placeholder across the face has no opposite corner to test.
    if (n.tet == dummytet || oppo(n) == nullptr || oppo(n) != entry.foppo) continue;
    t.ver |= 1;
    if (cavityinsphere(t, oppo(n)) <= 0.0) continue;
    checksubfaces = 0;
    facecategory cat = categorizeface(t);
    checksubfaces = 1;
    switch (cat) {
      case T23: flip23(&t, flipque); break;
      case T32:
        if (!subfaceatedge(t)) flip32(&t, flipque);
        break;
      case T22:
      case T44:
        if (!subfaceatedge(t)) flip22(&t, flipque);
        break;
      default: break;
    }
  }
  if (behavior->verbose > 1) {
    std::printf("    %ld flips.\n", flipcount() - before);
  }
}

bool qembramesh::constrainedflip(triface* flipface, triface* front, queue* flipque) {
  return constrainedflip(flipface, front, flipque, 0);
}

bool qembramesh::constrainedflip(triface* flipface, triface* front, queue* flipque, long depth) {
  // Every call moves to another face; more calls than faces mean a cycle.
  walkguard(depth, 4 * tetpool->livecount + 4, "constrainedflip");
  face s;
  tetsubface(*flipface, s);
  if (s.sh != dummysh) return false;
  triface across;
  tetneighbor(*flipface, across);
  if (across.tet == dummytet || oppo(across) == nullptr) return false;
  flipface->ver &= ~1;
  const point e = oppo(across);

  if (cavityinsphere(*flipface, e) < 0.0) {
    triface t = *flipface;
    checksubfaces = 0;
    facecategory cat = categorizeface(t);
    checksubfaces = 1;
    switch (cat) {
      case T23: flip23(&t, flipque); return true;
      case T32:
        if (subfaceatedge(t)) break;
        flip32(&t, flipque);
        return true;
      case T22:
      case T44:
        if (subfaceatedge(t)) break;
        flip22(&t, flipque);
        return true;
      case N32: {
        if (front == nullptr) return false;
        // Another face around the blocking edge may flip instead.
        const point a = org(t), b = dest(t), tc = apex(t);
        triface cur = t;
        long steps = 0;
        while (nextface(cur) && apex(cur) != tc) {
          triface g = cur;
          if (constrainedflip(&g, nullptr, flipque, depth)) return true;
          findedge(&cur, a, b);
          walkguard(steps, tetpool->livecount + 1, "constrainedflip");
        }
        break;
      }
      default: break;
    }
  }

  if (front == nullptr) return false;
  const point p = org(*front), q = dest(*front), r = apex(*front);
  if (r == e) return false;
  tetneighbor(*flipface, across);
  for (int v = 0; v < 6; v += 2) {
    triface cf = across;
    cf.ver = v;
    nextfaceinside(cf);
    if (orient3d(org(cf), dest(cf), apex(cf), r) < 0.0 &&
        tri_tri_inter(org(cf), dest(cf), apex(cf), p, q, r) == INTER_CROSSING) {
      if (behavior->verbose > 2) {
        std::printf("    Next crossface (%d, %d, %d).\n", pointmark(org(cf)), pointmark(dest(cf)),
                    pointmark(apex(cf)));
      }
      return constrainedflip(&cf, front, flipque, depth);
    }
  }
  return false;
}

}  // namespace QEMBRA_NS
