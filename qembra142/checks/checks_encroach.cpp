// Encroachment of subsegments and subfaces by the corners of the tetrahedra
// around them. This is the form the conformity check needs (no test point,
// nothing queued); the quality refinement extends it with both.
#include <cmath>
#include <set>
#include <vector>

#include "qembra142/geometry/geometry_vec.h"
#include "qembra142/qembramesh.h"

namespace qembra_142 {

// A corner at distance d from the centre of a sphere of radius r encroaches
// when it lies inside or, relative to r, within the coplanar tolerance.
bool qembramesh::encroaches(const double* cent, double r, point p) const {
  double d = std::sqrt(vec::dist2(cent, p));
  return d <= r || std::fabs(d - r) / r <= behavior->coplanartolerance;
}

// Every tetrahedron at edge ab, reached across the faces that hold the
// edge; `start` is one of them.
void qembramesh::tetsatedge(tetrahedron start, point a, point b,
                            std::vector<tetrahedron>& found) const {
  std::set<tetrahedron> seen;
  std::vector<tetrahedron> todo = {start};
  seen.insert(start);
  while (!todo.empty()) {
    tetrahedron rec = todo.back();
    todo.pop_back();
    found.push_back(rec);
    triface t;
    t.tet = rec;
    for (t.loc = 0; t.loc < 4; t.loc++) {
      point opp = oppo(t);
      // Face loc holds ab exactly when its opposite corner is neither.
      if (opp == a || opp == b) continue;
      triface n;
      tetneighbor(t, n);
      if (n.tet == dummytet || !seen.insert(n.tet).second) continue;
      todo.push_back(n.tet);
    }
  }
}

bool qembramesh::checkseg4encroach(face* testseg, point testpt, point* prefpt, bool enqflag) {
  (void)prefpt;
  (void)enqflag;
  point a = testseg->sh[3], b = testseg->sh[4];
  double cent[3], r;
  for (int i = 0; i < 3; i++) cent[i] = 0.5 * (a[i] + b[i]);
  r = 0.5 * std::sqrt(vec::dist2(a, b));
  if (behavior->quality && hasconstraints && input->segmentconstraintlist != nullptr) {
    double bound = areabound(*testseg);
    if (bound > 0.0 && 2.0 * r > bound) return true;
  }
  if (testpt != nullptr) return encroaches(cent, r, testpt);
  // A tetrahedron at the subsegment, through a subface at its edge.
  face s = shellword(testseg->sh, 0);
  if (s.sh == dummysh || s.sh == nullptr) return false;
  triface t;
  subfacetet(s, t);
  if (t.tet == dummytet) {
    sreverse(s);
    subfacetet(s, t);
  }
  if (t.tet == dummytet) return false;
  std::vector<tetrahedron> ring;
  tetsatedge(t.tet, a, b, ring);
  for (tetrahedron rec : ring) {
    for (int i = 0; i < 4; i++) {
      point p = tetcorner(rec, i);
      if (p != a && p != b && encroaches(cent, r, p)) return true;
    }
  }
  return false;
}

bool qembramesh::checksub4encroach(face* testsub, point testpt, bool enqflag) {
  (void)enqflag;
  point a = sorg(*testsub), b = sdest(*testsub), c = sapex(*testsub);
  if (behavior->quality && hasconstraints && input->facetconstraintlist != nullptr) {
    double bound = areabound(*testsub);
    double n[3], len;
    facenormal(a, b, c, n, &len);
    if (bound > 0.0 && 0.5 * len > bound) return true;
  }
  double cent[3], r;
  circumsphere(a, b, c, nullptr, cent, &r);
  if (testpt != nullptr) return encroaches(cent, r, testpt);
  face s = *testsub;
  for (int side = 0; side < 2; side++) {
    s.shver = side;
    triface t;
    subfacetet(s, t);
    if (t.tet == dummytet) continue;
    point p = oppo(t);
    if (p != nullptr && encroaches(cent, r, p)) return true;
  }
  return false;
}

}  // namespace qembra_142
