// Removing an edge with the ring of n tetrahedra around it (4 to 10) when
// no single 3-2 flip does: an ear cut off the ring and the smaller ring
// that is left removed in turn (n-to-m transformation), or first the edge
// from an ear's apex to one end removed, which merges the two ring
// tetrahedra there, and then the edge from the smaller ring (combined
// removal). A ring entry names the edge a-b as origin and destination and
// one ring vertex as apex, in the order around the edge.
#include <algorithm>
#include <cstdio>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
// The ring tetrahedron holding both p and q.
qembramesh::tetrahedron ringtet(const qembramesh::triface* ring, int n, qembramesh::point p,
                                qembramesh::point q) {
  for (int i = 0; i < n; i++) {
    if (qembramesh::cornerslot(ring[i].tet, p) >= 0 && qembramesh::cornerslot(ring[i].tet, q) >= 0) {
      return ring[i].tet;
    }
  }
  return nullptr;
}
}  // namespace

bool qembramesh::removeedgebytranNM(double* key, int n, triface* abtetlist, triface* newtetlist,
                                    point e1, point e2, queue* flipque) {
  QEMBRA_MESH_ASSERT("qembra.cxx", n <= 10);
  const point a = org(abtetlist[0]), b = dest(abtetlist[0]);
  point P[10];
  for (int i = 0; i < n; i++) P[i] = apex(abtetlist[i]);
  for (int s = 0; s < n; s++) {
    const point p0 = P[s], p1 = P[(s + 1) % n], pn1 = P[(s + n - 1) % n];
    if (e1 != nullptr && e2 != nullptr &&
        !((p1 == e1 && pn1 == e2) || (p1 == e2 && pn1 == e1))) {
      continue;
    }
    const double o = orient3d(a, b, p1, pn1);
    if (o < 0.0) continue;
    if (!(orient3d(b, p0, p1, pn1) > 0.0)) continue;
    if (!(orient3d(p0, a, p1, pn1) > 0.0)) continue;
    if (o == 0.0) {
      flip44s++;
    } else {
      flip23s++;
    }
    double v = key != nullptr ? *key : -1.0;
    const bool tested = v > -1.0;
    double c = 0.0;
    if (tested) {
      c = std::min(dihedralquality(pn1, p1, p0, a), dihedralquality(p1, pn1, p0, b));
      if (!(c > v)) continue;
    }
    // The two ear tetrahedra, then the ring left around a-b: a-b-pn1-p1
    // (flat when o is 0) and copies of the untouched ring tetrahedra.
    const tetrahedron from = abtetlist[0].tet;
    tetrahedron made[11];
    triface rest[10];
    made[0] = newflipttet(from, pn1, p1, p0, a);
    made[1] = newflipttet(from, p1, pn1, p0, b);
    made[2] = newflipttet(from, a, b, pn1, p1);
    rest[0] = faceat(made[2], a, b, pn1);
    for (int j = 1; j <= n - 2; j++) {
      const point pj = P[(s + j) % n], pj1 = P[(s + j + 1) % n];
      made[2 + j] = newflipttet(from, a, b, pj, pj1);
      rest[j] = faceat(made[2 + j], a, b, pj);
    }
    bondnewtets(made, n + 1);
    moveouterfaces(abtetlist, n, made, n + 1);
    newtetlist[0] = triface{made[0], 0, 0};
    newtetlist[1] = triface{made[1], 0, 0};
    const bool done = n == 4
                          ? removeedgebyflip32(&v, rest, newtetlist + 2, flipque)
                          : removeedgebytranNM(&v, n - 1, rest, newtetlist + 2, nullptr, nullptr,
                                               flipque);
    for (int j = 2; j <= n; j++) tetrahedrondealloc(made[j]);
    if (done) {
      if (tested) *key = std::min(v, c);
      return true;
    }
    relinkouterfaces(abtetlist, n);
    tetrahedrondealloc(made[0]);
    tetrahedrondealloc(made[1]);
    // A quality rejection deeper down ends the whole transformation.
    if (key != nullptr && v < *key) {
      *key = v;
      return false;
    }
  }
  return false;
}

bool qembramesh::removeedgebycombNM(double* key, int n, triface* abtetlist, int* n1,
                                    triface* bftetlist, triface* newtetlist, queue* flipque) {
  QEMBRA_MESH_ASSERT("qembra.cxx", n <= 10);
  triface ring[10];
  for (int i = 0; i < n; i++) ring[i] = abtetlist[i];
  for (int dir = 0; dir < 2; dir++) {
    if (dir == 1) {
      // The same ring seen along b-a: each entry reversed and turned to the
      // other face of its tetrahedron (an odd version again, so that walks
      // from it step from tetrahedron to tetrahedron), the apexes in the
      // opposite order, starting with the same one.
      triface turned[10];
      for (int k = 0; k < n; k++) {
        turned[k] = abtetlist[k];
        reverseedge(turned[k]);
        nextfaceinside(turned[k]);
      }
      for (int i = 0; i < n; i++) {
        const point q = apex(abtetlist[(n - i) % n]);
        for (int k = 0; k < n; k++) {
          if (apex(turned[k]) == q) ring[i] = turned[k];
        }
      }
    }
    const point a = org(ring[0]), b = dest(ring[0]);
    point P[10];
    for (int i = 0; i < n; i++) P[i] = apex(ring[i]);
    for (int s = 0; s < n; s++) {
      const point p0 = P[s], p1 = P[(s + 1) % n], pn1 = P[(s + n - 1) % n];
      // Only where the ear on b's side would be inverted, flat or worse
      // than the value asks.
      const double o = orient3d(b, p0, p1, pn1);
      if (o > 0.0 && !(key != nullptr && dihedralquality(b, p0, pn1, p1) < *key)) continue;
      triface h = ring[s];
      nextedge(h);
      QEMBRA_MESH_ASSERT("qembra.cxx", apex(h) == a);
      bool atsubface;
      const int k = walkring(h, bftetlist, &atsubface);
      if (atsubface) continue;
      double u = key != nullptr ? *key : -1.0;
      int m1 = 0;
      bool first = false;
      if (k == 3) {
        first = removeedgebyflip32(&u, bftetlist, newtetlist, flipque);
        m1 = 2;
      } else if (k >= 4 && k <= 6) {
        first = removeedgebytranNM(&u, k, bftetlist, newtetlist, p1, pn1, flipque);
        m1 = 2 * k - 4;
      } else if (behavior->verbose > 1) {
        std::printf("  !! Unhandled case: n1 = %d.\n", k);
      }
      if (!first) continue;
      // The new tetrahedron at a-b leaves the list and heads the ring of
      // a-b that is left; the untouched ring tetrahedra follow as they are.
      QEMBRA_MESH_ASSERT("qembra.cxx", m1 > 0);
      int j = 0;
      while (j < m1 && !(cornerslot(newtetlist[j].tet, a) >= 0 &&
                         cornerslot(newtetlist[j].tet, b) >= 0)) {
        j++;
      }
      QEMBRA_MESH_ASSERT("qembra.cxx", j < m1);
      const tetrahedron merged = newtetlist[j].tet;
      newtetlist[j] = newtetlist[m1 - 1];
      m1--;
      triface rest[10];
      rest[0] = faceat(merged, a, b, pn1);
      for (int i = 2; i <= n - 1; i++) {
        const point q = P[(s + i - 1) % n], r = P[(s + i) % n];
        rest[i - 1] = faceat(ringtet(ring, n, q, r), a, b, q);
      }
      double w = key != nullptr ? *key : -1.0;
      const bool done =
          n == 4 ? removeedgebyflip32(&w, rest, newtetlist + m1, flipque)
                 : removeedgebytranNM(&w, n - 1, rest, newtetlist + m1, nullptr, nullptr, flipque);
      tetrahedrondealloc(merged);
      if (done) {
        if (key != nullptr) *key = std::min(w, u);
        *n1 = k;
        return true;
      }
      relinkouterfaces(bftetlist, k);
      for (int i = 0; i < m1; i++) tetrahedrondealloc(newtetlist[i].tet);
    }
  }
  return false;
}

}  // namespace QEMBRA_NS
