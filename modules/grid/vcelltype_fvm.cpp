// The finite-volume factors of many cells of one type: each member walks the
// cell blocks and hands one cell at a time to the shared one-cell formulas.
// A cell without measure gets zeros everywhere, so no output of a batch is
// ever left from an earlier call.
#include <cmath>
#include <cstdio>

#include "grid/celltype/cellformulas.h"
#include "grid/kgvoronoi.h"
#include "grid/vcelltype.h"

namespace {

// The points of one cell block, node after node, dim coordinates each.
struct Cell {
  double const* p[8];
  Cell(double const* block, int nodes, int dim) {
    for (int k = 0; k < nodes; ++k) p[k] = block + k * dim;
  }
};

void zero(double* a, int n) {
  for (int i = 0; i < n; ++i) a[i] = 0;
}

// Walks n cells of the code's layout: f(cell, measure, share, coef).
template <class F>
void each(int code, int n, double* coord, double* measure, double* share, double* coef, F f) {
  int const N = vcellnodenumber[code], D = vcellspacedim[code], E = vcelledgenumber[code];
  for (int i = 0; i < n; ++i) f(Cell(coord + i * N * D, N, D), measure + i, share + i * N, coef + i * E);
}

void line(int code, int n, double* coord, double* measure, double* share, double* coef) {
  int const D = vcellspacedim[code];
  each(code, n, coord, measure, share, coef, [D](Cell const& c, double* m, double* s, double* e) {
    double const L = std::sqrt(cfDist2(c.p[0], c.p[1], D));
    *m = L;
    s[0] = s[1] = L / 2;
    e[0] = 1 / L;
  });
}

// Triangle of area A from squared lengths; zeros for A == 0.
void triangle_factors(double const L[3], double A, bool korr, double* m, double* s, double* e) {
  *m = A;
  if (A == 0) {
    zero(s, 3), zero(e, 3);
    return;
  }
  if (korr) cfTriangleKorr(L, A, s, e);
  else cfTriangleVoronoi(L, A, s, e);
}

// The area of either hand: the shares of a clockwise triangle are those of
// the counter-clockwise one, and the measure they add up to is positive.
double plane_area(Cell const& c) {
  double const o = (c.p[1][0] - c.p[0][0]) * (c.p[2][1] - c.p[0][1]) -
                   (c.p[1][1] - c.p[0][1]) * (c.p[2][0] - c.p[0][0]);
  return std::fabs(o) / 2;
}

void plane_triangle(int n, double* coord, double* measure, double* share, double* coef, bool korr) {
  each(5, n, coord, measure, share, coef, [korr](Cell const& c, double* m, double* s, double* e) {
    double L[3];
    cfTriangleLengths(c.p, 2, L);
    triangle_factors(L, plane_area(c), korr, m, s, e);
  });
}

void tetrahedron(int n, double* coord, double* measure, double* share, double* coef, bool korr) {
  each(11, n, coord, measure, share, coef, [korr](Cell const& c, double* m, double* s, double* e) {
    zero(s, 4), zero(e, 6);
    double V = std::fabs(cfTetraSignedVolume(c.p));
    if (V == 0) {
      *m = 0;
      return;
    }
    // Nearly flat cells of the corrected variant keep finite factors.
    if (korr && V < 1e-13) V = 1e-13;
    *m = V;
    double part[4][4];
    cfTetraParts(c.p, V, part);
    if (korr) cfTetraKorrParts(part, V);
    cfTetraFactors(c.p, part, vcellenode1[11], vcellenode2[11], s, e);
  });
}

}  // namespace

void vFVM0Vertex(int n, double*, int*, double*, double* share, double*) {
  for (int i = 0; i < n; ++i) share[i] = 1;
}

void vFVM1Line(int n, double* coord, int*, double* measure, double* share, double* coef) {
  // abs(x1 - x0) is the Euclidean length of one coordinate.
  line(2, n, coord, measure, share, coef);
}

void vFVM2Line(int n, double* coord, int*, double* measure, double* share, double* coef) {
  line(4, n, coord, measure, share, coef);
}

void vFVM3Line(int n, double* coord, int*, double* measure, double* share, double* coef) {
  line(8, n, coord, measure, share, coef);
}

void vFVM2LineCyl(int n, double* coord, int*, double* measure, double* share, double* coef) {
  each(4, n, coord, measure, share, coef,
       [](Cell const& c, double* m, double* s, double* e) { cfLineCyl(c.p, m, s, e); });
}

void vFVM2Triangle(int n, double* coord, int*, double* measure, double* share, double* coef) {
  plane_triangle(n, coord, measure, share, coef, false);
}

void vFVM2TriangleKorr(int n, double* coord, int*, double* measure, double* share, double* coef) {
  plane_triangle(n, coord, measure, share, coef, true);
}

void vFVM2TriangleCyl(int n, double* coord, int*, double* measure, double* share, double* coef) {
  each(5, n, coord, measure, share, coef, [](Cell const& c, double* m, double* s, double* e) {
    if (!cfTriangleCyl(c.p, m, s, e)) *m = 0, zero(s, 3), zero(e, 3);
  });
}

void vFVM3Triangle(int n, double* coord, int*, double* measure, double* share, double* coef) {
  each(9, n, coord, measure, share, coef, [](Cell const& c, double* m, double* s, double* e) {
    double L[3];
    cfTriangleLengths(c.p, vcellspacedim[9], L);
    triangle_factors(L, cfTriangleAreaL(L), false, m, s, e);
  });
}

void vFVM2TriangleKG(int n, double* coord, int* nodes, double* measure, double* share, double* coef) {
  for (int i = 0; i < n; ++i) {
    double* m = measure + i;
    kg_fvm2triangle_(coord + 6 * i, nodes, m, share + 3 * i, coef + 3 * i);
    // Coinciding points give no area at all, not even a zero one.
    if (*m == 0 || !std::isfinite(*m)) *m = 0, zero(share + 3 * i, 3), zero(coef + 3 * i, 3);
    // The factors come out signed by the node order; the shares do not, so
    // the measure they add up to is the area of either hand.
    *m = std::fabs(*m);
  }
}

void vFVM2Rectangular(int n, double* coord, int*, double* measure, double* share, double* coef) {
  each(6, n, coord, measure, share, coef,
       [](Cell const& c, double* m, double* s, double* e) { cfRectangular(c.p, 2, m, s, e); });
}

void vFVM3Rectangular(int n, double* coord, int*, double* measure, double* share, double* coef) {
  each(10, n, coord, measure, share, coef,
       [](Cell const& c, double* m, double* s, double* e) { cfRectangular(c.p, 3, m, s, e); });
}

void vFVM3Cube(int n, double* coord, int*, double* measure, double* share, double* coef) {
  each(13, n, coord, measure, share, coef,
       [](Cell const& c, double* m, double* s, double* e) { cfCube(c.p, m, s, e); });
}

void vFVM3Tetrahedron(int n, double* coord, int*, double* measure, double* share, double* coef) {
  tetrahedron(n, coord, measure, share, coef, false);
}

void vFVM3TetrahedronKorr(int n, double* coord, int*, double* measure, double* share, double* coef) {
  tetrahedron(n, coord, measure, share, coef, true);
}

void vFVM3TetrahedronKG(int n, double* coord, int* nodes, double* measure, double* share, double* coef) {
  for (int i = 0; i < n; ++i) kg_fvm3tetrahedron_(coord + 12 * i, nodes, measure + i, share + 4 * i, coef + 6 * i);
}
