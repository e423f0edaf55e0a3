// The planar Delaunay triangulation of one facet's points: a first
// triangle that spans the facet's plane (chosen with a tolerance that is
// lowered step by step), then every further point inserted into the
// facet's triangulation and the edges around it flipped.
#include <cmath>
#include <cstdio>

#include "qembra/geometry/geometry.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

typedef qembramesh::point point;

point& at(qembramesh::list* l, int i) { return *static_cast<point*>((*l)[i]); }

void swapitems(qembramesh::list* l, int i, int j) {
  point t = at(l, i);
  at(l, i) = at(l, j);
  at(l, j) = t;
}

// Tries that lower the tolerance: the given one and 17 reductions.
const int kFirstTriangleTries = 18;

// Length of the diagonal of the points' bounding box.
double boxdiagonal(qembramesh::list* l) {
  double lo[3], hi[3];
  for (int k = 0; k < 3; k++) lo[k] = hi[k] = at(l, 0)[k];
  for (int i = 1; i < l->len(); i++) {
    for (int k = 0; k < 3; k++) {
      lo[k] = std::fmin(lo[k], at(l, i)[k]);
      hi[k] = std::fmax(hi[k], at(l, i)[k]);
    }
  }
  return vec::dist(lo, hi);
}


// One try: a point farther than eps * L from P[0] into position 1, then a
// point off the line P[0]-P[1] by the angle test into position 2. Near the
// end of the lowered tolerance the angle test passes rounding alone: of a
// polygon of more than three corners a point exactly on that line is never
// taken, or one whose corners all lie on a line would be triangulated from
// a flat first triangle, its other corners inserted by tests that take it
// for a line. (A flat triangle given with others on its edges is meshed.)
bool spanningpoints(qembramesh::list* l, double eps, double L) {
  const int n = l->len();
  const double* p0 = at(l, 0);
  int i = 1;
  while (i < n && !(vec::dist(p0, at(l, i)) > eps * L)) i++;
  if (i == n) return false;
  swapitems(l, 1, i);
  double v1[3], v2[3];
  vec::sub(at(l, 1), p0, v1);
  const double l1 = vec::len(v1);
  for (int j = 2; j < n; j++) {
    const double l2 = vec::dist(p0, at(l, j));
    if (l1 < eps * L || l2 < eps * L) continue;
    vec::sub(at(l, j), p0, v2);
    double cos2 = vec::dot(v1, v2) * vec::dot(v1, v2) / (l1 * l1 * l2 * l2);
    if (cos2 > 1.0) cos2 = 1.0;
    if (1.0 - std::sqrt(cos2) > eps && !(n > 3 && exactlycollinear(p0, at(l, 1), at(l, j)))) {
      swapitems(l, 2, j);
      return true;
    }
  }
  return false;
}

}  // namespace

bool qembramesh::firsttriangle(list* ptlist, double eps) {
  const double L = boxdiagonal(ptlist);
  for (int attempt = 1;; attempt++) {
    if (spanningpoints(ptlist, eps, L)) return true;
    if (eps == 0.0 || attempt == kFirstTriangleTries) return false;
    eps *= 0.01;
  }
}

bool qembramesh::refusesfacet(const point* corners, int n, double eps) {
  if (n < 3) return false;
  list copy(sizeof(point), nullptr, n, 128);
  for (int i = 0; i < n; i++) copy.append(&corners[i]);
  return !firsttriangle(&copy, eps);
}

void qembramesh::invalidfacet(list* ptlist, int shmark) {
  std::printf("Error:  Invalid PLC.\n");
  if (givencornercount == 3) {
    std::printf("  Facet (%d, %d, %d", givencorners[0], givencorners[1], givencorners[2]);
  } else {
    std::printf("  Facet (%d, %d, %d", pointmark(at(ptlist, 0)), pointmark(at(ptlist, 1)),
                pointmark(at(ptlist, 2)));
  }
  if (ptlist->len() > 3) std::printf(", ...");
  std::printf(") (%d) is not a valid polygon.\n", shmark);
  throw 1;
}

// The subface (P[0], P[1], P[2]) of facet shmark, recorded in the outer
// subface as the start of planar location; its area bound and periodic
// group from the facet's marker.
qembramesh::face qembramesh::makefirstsubface(int shmark, list* ptlist) {
  face s;
  makeshellface(subfacepool, &s);
  setsorg(s, at(ptlist, 0));
  setsdest(s, at(ptlist, 1));
  setsapex(s, at(ptlist, 2));
  setshellmark(s, shmark);
  for (int i = 0; i < 3; i++) {
    point p = at(ptlist, i);
    if (pointtype(p) == VOLUMEPOINT || pointtype(p) == UNUSEDPOINT) setpointtype(p, FACETPOINT);
  }
  dummysh[0] = encode(s.sh, 0);
  const int* markers = input->facetmarkerlist;
  if (behavior->quality && hasconstraints && markers != nullptr) {
    for (int i = 0; i < input->numberoffacetconstraints; i++) {
      const double* c = input->facetconstraintlist + 2 * i;
      if ((int)c[0] == markers[shmark - 1]) {
        setareabound(s, c[1]);
        break;
      }
    }
  }
  if (haspbc && markers != nullptr) {
    for (int g = 0; g < input->numberofpbcgroups; g++) {
      pbcdata& pd = subfacepbcgroups[g];
      for (int side = 0; side < 2; side++) {
        if (pd.sidemark[side] != markers[shmark - 1]) continue;
        setshellpbcgroup(s, g);
        pd.sidehandle[side].sh = s.sh;
        pd.sidehandle[side].shver = 0;
      }
    }
  }
  return s;
}

// Each hole point moves to its orthogonal projection on the plane of the
// three given points.
void qembramesh::projectholes(const point* plane, int holes, double* holelist) const {
  double u[3], v[3], n[3];
  vec::sub(plane[1], plane[0], u);
  vec::sub(plane[2], plane[0], v);
  vec::cross(u, v, n);
  const double nn = vec::dot(n, n);
  if (nn == 0.0) return;
  for (int i = 0; i < holes; i++) {
    double* h = holelist + 3 * i;
    double w[3];
    vec::sub(h, plane[0], w);
    const double t = vec::dot(w, n) / nn;
    for (int k = 0; k < 3; k++) h[k] -= t * n[k];
  }
}

// Inserts p into the facet's triangulation (unless it is a vertex of it
// already) and flips the edges the insertion queued.
void qembramesh::insertfacetpoint(int shmark, point p, queue* flipqueue) {
  placefacetpoint(shmark, p, flipqueue);
  if (pointtype(p) == VOLUMEPOINT || pointtype(p) == UNUSEDPOINT) setpointtype(p, FACETPOINT);
  flipsub(flipqueue);
}

void qembramesh::incrflipdelaunaysub(int shmark, double eps, list* ptlist, int holes,
                                     double* holelist, queue* flipqueue) {
  const int n = ptlist->len();
  if (n < 3) return;
  if (!firsttriangle(ptlist, eps)) invalidfacet(ptlist, shmark);
  face first = makefirstsubface(shmark, ptlist);
  if (n != 3) {
    facetpoints = ptlist;
    useabovepoint(first);
    facetpoints = nullptr;
  }
  const point plane[3] = {at(ptlist, 0), at(ptlist, 1), at(ptlist, 2)};
  projectholes(plane, holes, holelist);
  for (int i = 3; i < n; i++) insertfacetpoint(shmark, at(ptlist, i), flipqueue);
}

}  // namespace QEMBRA_NS
