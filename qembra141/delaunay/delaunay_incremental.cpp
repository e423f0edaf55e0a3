// The incremental flip-based tetrahedralization of an array of points: the
// first tetrahedron from four points in general position (or three and a
// made-up one above their plane), then one point after the other, each
// followed by flips that restore the empty-sphere property.
#include "qembra141/delaunay/delaunay_points.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "qembra/geometry/geometry.h"

namespace qembra_141 {

using namespace construction;

namespace {

double dot(const double* u, const double* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

// The index of the first point from `from` on that is farther than d from
// p[0]; n when there is none.
long farpoint(Q::point* p, long n, long from, double d) {
  for (long i = from; i < n; i++) {
    double w[3] = {p[i][0] - p[0][0], p[i][1] - p[0][1], p[i][2] - p[0][2]};
    if (std::sqrt(dot(w, w)) > d) return i;
  }
  return n;
}

}  // namespace

void qembramesh::incrflipdelaunay(triface* oldtet, point* ptlist, long n, bool random, bool merge,
                                  double eps, queue* flipqueue) {
  if (behavior->verbose > 0) std::printf("  Creating initial tetrahedralization.\n");
  point* p = ptlist;
  const double d = eps * bboxdiagonal;
  const long i = n == 1 ? n : farpoint(p, n, 1, d);
  if (i == n) {
    std::printf("\nAll points seem to be identical.\n");
    return;
  }
  std::swap(p[1], p[i]);
  const long j = firstoffline(p, n, i + 1, eps, bboxdiagonal);
  if (j == n) {
    std::printf("\nAll points seem to be collinear.\n");
    return;
  }
  std::swap(p[2], p[j]);
  long k = j + 1;
  for (; k < n; k++) {
    const double o = orient3d(p[0], p[1], p[2], p[k]);
    if (!(o == 0.0 || iscoplanar(p[0], p[1], p[2], p[k], o, eps))) break;
  }
  point fourth;
  long start;
  if (k < n) {
    std::swap(p[3], p[k]);
    fourth = p[3];
    start = 4;
  } else {
    input->mesh_dim = 2;
    if (!behavior->plcinput) {
      std::printf("\nAll points seem to be coplanar.\n");
      return;
    }
    // A point above the plane, at a sixth of the box's extents summed.
    double u[3], v[3], m[3];
    for (int c = 0; c < 3; c++) {
      u[c] = p[1][c] - p[0][c];
      v[c] = p[2][c] - p[0][c];
    }
    m[0] = u[1] * v[2] - u[2] * v[1];
    m[1] = u[2] * v[0] - u[0] * v[2];
    m[2] = u[0] * v[1] - u[1] * v[0];
    const double len = std::sqrt(dot(m, m));
    if (len != 0.0) {
      for (double& c : m) c /= len;
    }
    const double h = ((xmax - xmin) * 0.5 + (ymax - ymin) * 0.5 + (zmax - zmin) * 0.5) / 3.0;
    makepoint(&fourth);
    for (int c = 0; c < 3; c++) fourth[c] = p[0][c] + h * m[c];
    abovepoint = fourth;
    start = 3;
  }
  if (orient3d(p[0], p[1], p[2], fourth) > 0.0) std::swap(p[0], p[1]);
  const tetrahedron first =
      maketet(*this, p[0], p[1], p[2], fourth, oldtet != nullptr ? oldtet->tet : nullptr);
  const point corners[4] = {p[0], p[1], p[2], fourth};
  for (point c : corners) markvertex(*this, c);
  dummytet[0] = encode(first, 0);
  if (behavior->verbose > 3) {
    std::printf("    Creating tetra ");
    triface t{first, 0, 0};
    printtet(&t);
  }
  hullfacecount = 4;

  if (behavior->verbose > 0) std::printf("  Incrementally inserting points.\n");
  flip23s = flip32s = flip22s = flip44s = 0;
  triface searchtet;
  for (long q = start; q < n; q++) {
    const point pt = p[q];
    // A search handle whose tetrahedron a flip freed starts over at the
    // hull entry (face 0: the entry is the outer space's first link).
    if (searchtet.tet != nullptr && searchtet.tet[4] == nullptr) searchtet = triface();
    const locateresult loc = random ? locate(pt, &searchtet)
                                    : preciselocate(pt, &searchtet, tetpool->livecount);
    recenttet = searchtet;
    if (loc == ONVERTEX) {
      const point kept = org(searchtet);
      if (!behavior->quiet && behavior->inputkind != qembrabehavior::INPUTSTL) {
        std::printf("Warning:  Point %d is identical with point %d.\n", pointmark(pt),
                    pointmark(kept));
      }
      duplicatecount++;
      markduplicate(*this, pt, kept);
      continue;
    }
    if (merge && unifypoint(pt, &searchtet, loc, eps)) continue;
    if (loc == OUTSIDE) {
      if (behavior->verbose > 1) std::printf("  Insert point %d on convex hull.\n", pointmark(pt));
      inserthullsite(pt, &searchtet, flipqueue);
    } else {
      if (behavior->verbose > 1) {
        std::printf("  Insert point %d in tetrahedralization.\n", pointmark(pt));
      }
      if (loc == INTETRAHEDRON) {
        splittetrahedron(pt, &searchtet, flipqueue);
      } else if (loc == ONFACE) {
        splittetface(pt, &searchtet, flipqueue);
      } else {
        splittetedge(pt, &searchtet, flipqueue);
      }
    }
    markvertex(*this, pt);
    flip(flipqueue, nullptr);
  }
  if (behavior->verbose > 0) {
    std::printf("  %ld Flips (T23 %ld, T32 %ld, T22 %ld, T44 %ld)\n",
                flip23s + flip32s + flip22s + flip44s, flip23s, flip32s, flip22s, flip44s);
  }
}

}  // namespace qembra_141
