// Crossing facets refused before the boundary is recovered: the box split
// of the self-intersection check finds the subfaces that cross, and the
// first crossing pair among them is named. Every later stage takes the
// facets for disjoint and meets a crossing where it cannot name it.
#include <algorithm>
#include <memory>
#include <vector>

#include "qembra/intersection/intersection_boxsplit.h"
#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {

// Whether the bounding boxes of the triangles a and b meet.
bool boxesmeet(const double* const* a, const double* const* b) {
  for (int k = 0; k < 3; k++) {
    const double alo = std::min({a[0][k], a[1][k], a[2][k]}), ahi = std::max({a[0][k], a[1][k], a[2][k]});
    const double blo = std::min({b[0][k], b[1][k], b[2][k]}), bhi = std::max({b[0][k], b[1][k], b[2][k]});
    if (ahi < blo || bhi < alo) return false;
  }
  return true;
}

int sign(double x) { return (x > 0.0) - (x < 0.0); }

// Whether an edge of a crosses an edge of b at one point inside both, when
// b lies in a's plane. Two such facets are not told apart by the sides of
// a plane, and the recovery of their segments would split each at the
// other's split points without end.
bool edgescrossinplane(const double* const* a, const double* const* b) {
  for (int k = 0; k < 3; k++) {
    if (orient3d(a[0], a[1], a[2], b[k]) != 0.0) return false;
  }
  double r[3];
  liftpoint(a[0], a[1], a[2], qembramesh::kPerturbationUnit, r);
  for (int i = 0; i < 3; i++) {
    const double* p = a[i];
    const double* q = a[(i + 1) % 3];
    for (int j = 0; j < 3; j++) {
      const double* u = b[j];
      const double* w = b[(j + 1) % 3];
      if (sign(orient3d(p, q, r, u)) * sign(orient3d(p, q, r, w)) < 0 &&
          sign(orient3d(u, w, r, p)) * sign(orient3d(u, w, r, q)) < 0) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool qembramesh::edgepierces(const double* const* a, const double* const* b) const {
  for (int k = 0; k < 3; k++) {
    const double* p = b[k];
    const double* q = b[(k + 1) % 3];
    const double sp = orient3d(a[0], a[1], a[2], p), sq = orient3d(a[0], a[1], a[2], q);
    if (!((sp > 0.0 && sq < 0.0) || (sp < 0.0 && sq > 0.0))) continue;
    if (tri_edge_inter(a[0], a[1], a[2], p, q) == INTERSECTING) return true;
  }
  return false;
}

void qembramesh::refusecrossingfacets() {
  std::vector<face> subs;
  subfacepool->traversalinit();
  while (shellface s = shellfacetraverse(subfacepool)) subs.push_back(face{s, 0});
  const int n = (int)subs.size();
  if (n < 2) return;
  std::vector<const double*> corners((size_t)n * 3);
  std::vector<int> markers((size_t)n), numbers((size_t)n * 3);
  for (int i = 0; i < n; i++) {
    markers[i] = shellmark(subs[i].sh);
    for (int k = 0; k < 3; k++) {
      corners[3 * i + k] = subs[i].sh[3 + k];
      numbers[3 * i + k] = pointmark(subs[i].sh[3 + k]);
    }
  }
  std::unique_ptr<bool[]> hit(new bool[n]());
  const boxsplit::triangles t{n, corners.data(), markers.data(), numbers.data()};
  const boxsplit::settings how{true, 0, kPerturbationUnit};
  const double lo[3] = {xmin, ymin, zmin}, hi[3] = {xmax, ymax, zmax};
  if (boxsplit::findall(t, 0, lo, hi, how, hit.get()) == 0) return;
  // The pairs found are crossings, contacts along a part of an edge,
  // overlaps in one plane or triangles given twice; the first crossing
  // among them (in space or, edge across edge, in one plane) is named. The
  // facet recovery deals with the others.
  std::vector<int> hits;
  for (int i = 0; i < n; i++) {
    if (hit[i]) hits.push_back(i);
  }
  for (size_t i = 0; i < hits.size(); i++) {
    const double* const* a = &corners[3 * (size_t)hits[i]];
    for (size_t j = i + 1; j < hits.size(); j++) {
      const double* const* b = &corners[3 * (size_t)hits[j]];
      if (!boxesmeet(a, b)) continue;
      if (!(edgepierces(a, b) || edgepierces(b, a) || edgescrossinplane(a, b))) continue;
      const point abc[3] = {sorg(subs[hits[i]]), sdest(subs[hits[i]]), sapex(subs[hits[i]])};
      facetscross(abc, subs[hits[j]]);
    }
  }
}

}  // namespace qembra_141
