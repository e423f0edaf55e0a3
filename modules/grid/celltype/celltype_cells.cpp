// The older module's single-cell factor and interpolation functions: they
// gather one cell's points from the whole coordinate array and hand them to
// the shared formulas; the tetrahedron's edges follow the older table.
#include <cmath>
#include <cstdio>

#include "grid/celltype/cellformulas.h"
#include "grid/celltype/celltype.h"

namespace {

// The points of the cell's n nodes, each D coordinates.
struct Points {
  // Room for the eight nodes of a hexahedron, the largest cell handled here; entries from n on are
  // not set.
  double const* p[8];
  Points(double* coord, int* nodes, int n, int D) {
    // Grid nodes and coordinates count from 1, the formulas from 0, hence the - 1 and the + 1.
    // Node 2 with D = 3 starts at coord + 4, so p[k][0] is coord[4]. The pointers refer to the
    // caller's array, which has to outlive this object.
    for (int k = 0; k < n; ++k) p[k] = coord + (nodes[k] - 1) * D + 1;
  }
};

// Each node gets half the line, and the coefficient is the inverse length, so the two nodes must
// not coincide.
void fvm_line(double* coord, int* nodes, int D, double* measure, double* share, double* coef) {
  Points P(coord, nodes, 2, D);
  double const L = std::sqrt(cfDist2(P.p[0], P.p[1], D));
  *measure = L;
  share[0] = share[1] = L / 2;
  coef[0] = 1 / L;
}

// The type number selects the simplex dimension, the space dimension and the edge table, so one
// body serves lines, triangles and the tetrahedron. The tables must have been filled before.
void fem_simplex(int type, double* coord, int* nodes, double* measure, double* share, double* coef,
                 double* grad) {
  int const d = celldimension[type], D = cellspacedim[type];
  Points P(coord, nodes, d + 1, D);
  // The gradients go straight into the caller's array, and cfSimplexFEM then reads them from
  // there.
  double const m = cfSimplexGradients(d, D, P.p, grad);
  *measure = m;
  // For a degenerate cell the gradients were not written, so nothing may be computed from them;
  // share, coef and grad keep their former contents.
  if (m == 0) return;
  cfSimplexFEM(d, D, m, grad, celledgenumber[type], cellenode1[type], cellenode2[type], share, coef);
}

// Volumes below this are taken as this, so that a nearly flat cell still
// gets finite factors.
double const tiny_volume = 1e-13;

// 0 for a flat cell, whose measure and factors are then all 0.
double tetrahedron_volume(Points const& P, double* measure, double* share, double* coef) {
  // Cleared before the volume is known, so that the early return for a flat cell leaves defined
  // factors behind.
  for (int k = 0; k < 4; ++k) share[k] = 0;
  for (int e = 0; e < 6; ++e) coef[e] = 0;
  // The absolute value accepts either orientation of the nodes.
  double V = std::fabs(cfTetraSignedVolume(P.p));
  // An exact 0 is treated as flat, while any other tiny volume is raised to the bound: 1e-15
  // becomes 1e-13, both in the measure and in the denominators of cfTetraParts.
  if (V == 0) {
    *measure = 0;
    return 0;
  }
  if (V < tiny_volume) V = tiny_volume;
  *measure = V;
  return V;
}

// Common body of the plain and the corrected tetrahedron, which differ in one step between the
// parts and the factors.
void tetrahedron(double* coord, int* nodes, double* measure, double* share, double* coef, bool korr) {
  Points P(coord, nodes, 4, 3);
  double const V = tetrahedron_volume(P, measure, share, coef);
  if (V == 0) return;
  double part[4][4];
  cfTetraParts(P.p, V, part);
  // The correction has to come before cfTetraFactors, because shares and coefficients are both
  // derived from the parts.
  if (korr) cfTetraKorrParts(part, V);
  // Passing the older edge table puts the coefficients in this module's order; the parts
  // themselves are indexed by node pairs and know no edge order.
  cfTetraFactors(P.p, part, cellenode1[11], cellenode2[11], share, coef);
}

// Half the absolute cross product of two edges. It needs planar points; FVM3Triangle takes the
// area from the edge lengths instead.
double triangle_area2(Points const& P) {
  double const o = (P.p[1][0] - P.p[0][0]) * (P.p[2][1] - P.p[0][1]) -
                   (P.p[1][1] - P.p[0][1]) * (P.p[2][0] - P.p[0][0]);
  return std::fabs(o) / 2;
}

}  // namespace

// A vertex has measure 1 and no real edge, yet coef[0] is written, so coef needs room for one
// entry.
void FVM0Vertex(double*, int*, double* measure, double* share, double* coef) {
  *measure = 1;
  share[0] = 1;
  coef[0] = 0;
}

void FVM1Line(double* coord, int* nodes, double* measure, double* share, double* coef) {
  Points P(coord, nodes, 2, 1);
  std::printf("%e %e\n", P.p[1][0], P.p[0][0]);
  std::fflush(stdout);
  fvm_line(coord, nodes, 1, measure, share, coef);
}

void FVM2Line(double* coord, int* nodes, double* measure, double* share, double* coef) {
  fvm_line(coord, nodes, 2, measure, share, coef);
}

void FVM3Line(double* coord, int* nodes, double* measure, double* share, double* coef) {
  fvm_line(coord, nodes, 3, measure, share, coef);
}

// The measure is the length times the mean radius, and the shares follow the radius, so the outer
// node gets the larger one.
void FVM2LineCyl(double* coord, int* nodes, double* measure, double* share, double* coef) {
  Points P(coord, nodes, 2, 2);
  cfLineCyl(P.p, measure, share, coef);
}

void FVM2Triangle(double* coord, int* nodes, double* measure, double* share, double* coef) {
  Points P(coord, nodes, 3, 2);
  double const A = triangle_area2(P);
  *measure = A;
  // The area is a divisor in the formulas. On this return share and coef are not written, and the
  // caller recognises the case by the measure 0.
  if (A == 0) return;
  double L[3];
  cfTriangleLengths(P.p, 2, L);
  cfTriangleVoronoi(L, A, share, coef);
}

// Same steps as FVM2Triangle, but negative interface pieces are cut and the rest rescaled, so the
// shares still add up to A.
void FVM2TriangleKorr(double* coord, int* nodes, double* measure, double* share, double* coef) {
  Points P(coord, nodes, 3, 2);
  double const A = triangle_area2(P);
  *measure = A;
  if (A == 0) return;
  double L[3];
  cfTriangleLengths(P.p, 2, L);
  cfTriangleKorr(L, A, share, coef);
}

void FVM2TriangleCyl(double* coord, int* nodes, double* measure, double* share, double* coef) {
  Points P(coord, nodes, 3, 2);
  // The returned flag is dropped because the measure, 0 for a cell without area, already tells the
  // caller the same.
  cfTriangleCyl(P.p, measure, share, coef);
}

void FVM3Triangle(double* coord, int* nodes, double* measure, double* share, double* coef) {
  Points P(coord, nodes, 3, 3);
  double L[3];
  cfTriangleLengths(P.p, 3, L);
  // Points in space have no planar determinant, so the area comes from the squared lengths, which
  // the Voronoi formula needs anyway.
  double const A = cfTriangleAreaL(L);
  *measure = A;
  if (A == 0) return;
  cfTriangleVoronoi(L, A, share, coef);
}

void FVM2Rectangular(double* coord, int* nodes, double* measure, double* share, double* coef) {
  Points P(coord, nodes, 4, 2);
  cfRectangular(P.p, 2, measure, share, coef);
}

void FVM3Rectangular(double* coord, int* nodes, double* measure, double* share, double* coef) {
  Points P(coord, nodes, 4, 3);
  cfRectangular(P.p, 3, measure, share, coef);
}

// The formula derives everything from the edges at node 0, so the cell has to be a parallelepiped;
// the points of the nodes 2, 5, 6 and 7 are gathered but not read.
void FVM3Cube(double* coord, int* nodes, double* measure, double* share, double* coef) {
  Points P(coord, nodes, 8, 3);
  cfCube(P.p, measure, share, coef);
}

void FVM3Tetrahedron(double* coord, int* nodes, double* measure, double* share, double* coef) {
  tetrahedron(coord, nodes, measure, share, coef, false);
}

void FVM3TetrahedronKorr(double* coord, int* nodes, double* measure, double* share, double* coef) {
  tetrahedron(coord, nodes, measure, share, coef, true);
}

void FEM0Vertex(double*, int*, double* measure, double* share, double* coef, double* grad) {
  *measure = 1;
  share[0] = 1;
  coef[0] = 0;
  // Three components are cleared whatever the space dimension, since the vertex types of all
  // dimensions share this function.
  grad[0] = grad[1] = grad[2] = 0;
}

// The number passed on is the cell type as registered in cellInit; it must match the space
// dimension in the function's name, because the coordinate stride is taken from it.
void FEM1Line(double* coord, int* nodes, double* measure, double* share, double* coef, double* grad) {
  fem_simplex(2, coord, nodes, measure, share, coef, grad);
}

void FEM2Line(double* coord, int* nodes, double* measure, double* share, double* coef, double* grad) {
  fem_simplex(4, coord, nodes, measure, share, coef, grad);
}

void FEM3Line(double* coord, int* nodes, double* measure, double* share, double* coef, double* grad) {
  fem_simplex(8, coord, nodes, measure, share, coef, grad);
}

void FEM2Triangle(double* coord, int* nodes, double* measure, double* share, double* coef, double* grad) {
  fem_simplex(5, coord, nodes, measure, share, coef, grad);
}

void FEM3Triangle(double* coord, int* nodes, double* measure, double* share, double* coef, double* grad) {
  fem_simplex(9, coord, nodes, measure, share, coef, grad);
}

void FEM3Tetrahedron(double* coord, int* nodes, double* measure, double* share, double* coef,
                     double* grad) {
  fem_simplex(11, coord, nodes, measure, share, coef, grad);
}

// The unnamed parameters are not written; a caller gets the area alone.
void FEM2Rectangular(double* coord, int* nodes, double* measure, double*, double*, double*) {
  Points P(coord, nodes, 4, 2);
  *measure = cfRectangularMeasure(P.p, 2);
}

// Finite elements on quadrilaterals in space are not provided: nothing is written.
void FEM3Rectangular(double*, int*, double*, double*, double*, double*) {}

// The volume is the absolute determinant of the edges from node 0 to the nodes 1, 3 and 4.
void FEM3Cube(double* coord, int* nodes, double* measure, double*, double*, double*) {
  Points P(coord, nodes, 8, 3);
  *measure = cfCubeMeasure(P.p);
}

void Inter0Vertex(double*, int*, double*, double* values, double* result) {
  if (result) *result = values[0];
}

namespace {
// The point is passed on unshifted: its first coordinate is point[0], although coord counts from
// 1. A point beyond the ends is extrapolated, and coinciding nodes give the mean of both values.
void inter_line(int D, double* coord, int* nodes, double* point, double* values, double* result) {
  if (!result) return;
  Points P(coord, nodes, 2, D);
  *result = cfInterStep(P.p[0], P.p[1], values[0], values[1], point, D);
}
// The values must follow the local node order, since the formula pairs 0 with 1 and 2 with 3
// before it joins the two results.
void inter_quad(int D, double* coord, int* nodes, double* point, double* values, double* result) {
  if (!result) return;
  Points P(coord, nodes, 4, D);
  *result = cfInterQuadrilateral(P.p, values, point, D);
}
// Neither point nor coordinates enter: the result is the value at local node 0.
void first_value(double* values, double* result) {
  if (result) *result = values[0];
}
}  // namespace

// The wrappers differ in the space dimension handed down, which sets both the coordinate stride
// and the number of axes searched for a difference.
void Inter1Line(double* c, int* n, double* p, double* v, double* r) { inter_line(1, c, n, p, v, r); }
void Inter2Line(double* c, int* n, double* p, double* v, double* r) { inter_line(2, c, n, p, v, r); }
void Inter3Line(double* c, int* n, double* p, double* v, double* r) { inter_line(3, c, n, p, v, r); }
void Inter2Quadrilateral(double* c, int* n, double* p, double* v, double* r) { inter_quad(2, c, n, p, v, r); }
void Inter3Quadrilateral(double* c, int* n, double* p, double* v, double* r) { inter_quad(3, c, n, p, v, r); }
void Inter2Triangle(double*, int*, double*, double* v, double* r) { first_value(v, r); }
void Inter3Triangle(double*, int*, double*, double* v, double* r) { first_value(v, r); }
void Inter3Tetrahedron(double*, int*, double*, double* v, double* r) { first_value(v, r); }
void Inter3Hexahedron(double*, int*, double*, double* v, double* r) { first_value(v, r); }
