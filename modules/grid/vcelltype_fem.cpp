// Linear finite-element factors and point interpolation of many cells of one
// type, cell by cell through the shared one-cell formulas. A cell without
// measure gets measure, factors and gradients 0 and the batch goes on.
#include "grid/celltype/cellformulas.h"
#include "grid/vcelltype.h"

namespace {

void zero(double* a, int n) {
  for (int i = 0; i < n; ++i) a[i] = 0;
}

// The sizes come from the per-code tables, so one loop serves lines, triangles and tetrahedra. The
// blocks of the cells lie end to end in each array, without gaps. For code 5 (N = 3, D = 2, E = 3)
// cell 1 reads coord from index 6 and writes share and coef from 3 and grad from 6.
void fem_simplex(int code, int n, double* coord, double* measure, double* share, double* coef, double* grad) {
  int const d = vcelldimension[code], D = vcellspacedim[code], N = vcellnodenumber[code],
            E = vcelledgenumber[code];
  for (int i = 0; i < n; ++i) {
    // Four slots are enough for a tetrahedron, so only codes with N <= 4 may be passed in.
    double const* P[4];
    for (int k = 0; k < N; ++k) P[k] = coord + (i * N + k) * D;
    double* g = grad + i * N * D;
    // Fills g in place and returns the measure. It has to run first, because cfSimplexFEM takes
    // both m and g as input.
    double const m = cfSimplexGradients(d, D, P, g);
    measure[i] = m;
    // g is cleared too, since it was already handed out as an output above. The continue keeps a
    // measure of 0 away from cfSimplexFEM.
    if (m == 0) {
      zero(share + i * N, N), zero(coef + i * E, E), zero(g, N * D);
      continue;
    }
    cfSimplexFEM(d, D, m, g, E, vcellenode1[code], vcellenode2[code], share + i * N, coef + i * E);
  }
}

}  // namespace

// Codes 1, 3 and 7 share this function: the coordinates are not read, so the space dimension does
// not matter.
void vFEM0Vertex(int n, double*, int*, double* measure, double* share, double* coef, double* grad) {
  for (int i = 0; i < n; ++i) {
    measure[i] = 1;
    share[i] = 1;
    coef[i] = 0;
    grad[0] = grad[1] = grad[2] = 0;
  }
}

// The wrappers differ only in the code they pass, which must equal the slot vCellInitMethods puts
// them in: 2, 4 and 8 for lines with one, two and three coordinates. The unnamed int* is there for
// the common signature and is not used.
void vFEM1Line(int n, double* c, int*, double* m, double* s, double* e, double* g) { fem_simplex(2, n, c, m, s, e, g); }
void vFEM2Line(int n, double* c, int*, double* m, double* s, double* e, double* g) { fem_simplex(4, n, c, m, s, e, g); }
void vFEM3Line(int n, double* c, int*, double* m, double* s, double* e, double* g) { fem_simplex(8, n, c, m, s, e, g); }
void vFEM2Triangle(int n, double* c, int*, double* m, double* s, double* e, double* g) {
  fem_simplex(5, n, c, m, s, e, g);
}
void vFEM3Triangle(int n, double* c, int*, double* m, double* s, double* e, double* g) {
  fem_simplex(9, n, c, m, s, e, g);
}
void vFEM3Tetrahedron(int n, double* c, int*, double* m, double* s, double* e, double* g) {
  fem_simplex(11, n, c, m, s, e, g);
}

// Only the measure is written; the arrays for shares, coefficients and gradients keep their
// contents, so a caller must not expect them filled.
void vFEM2Rectangular(int n, double* coord, int*, double* measure, double*, double*, double*) {
  for (int i = 0; i < n; ++i) {
    double const* P[4] = {coord + 8 * i, coord + 8 * i + 2, coord + 8 * i + 4, coord + 8 * i + 6};
    measure[i] = cfRectangularMeasure(P, 2);
  }
}

// Finite elements on quadrilaterals in space are not provided: nothing is written.
void vFEM3Rectangular(int, double*, int*, double*, double*, double*, double*) {}

void vFEM3Cube(int n, double* coord, int*, double* measure, double*, double*, double*) {
  for (int i = 0; i < n; ++i) {
    double const* P[8];
    // 24 doubles per cell are 8 nodes of 3 coordinates: node 2 of cell 1 starts at 24 + 6 = 30.
    for (int k = 0; k < 8; ++k) P[k] = coord + 24 * i + 3 * k;
    measure[i] = cfCubeMeasure(P);
  }
}

// ---- interpolation: the point and the node values stay, the cells advance --

void vInter0Vertex(int n, double*, int*, double*, double* values, double* result) {
  for (int i = 0; i < n; ++i) *result = values[i];
}

namespace {

// The cells' end points change with i, while point and the two node values are the same for the
// whole batch. With D = 3, cell 1 has its ends at coord + 6 and coord + 9.
void inter_line(int D, int n, double* coord, double* point, double* values, double* result) {
  for (int i = 0; i < n; ++i)
    result[i] = cfInterStep(coord + 2 * D * i, coord + 2 * D * i + D, values[0], values[1], point, D);
}

void inter_quad(int D, int n, double* coord, double* point, double* values, double* result) {
  for (int i = 0; i < n; ++i) {
    double const* P[4];
    for (int k = 0; k < 4; ++k) P[k] = coord + (4 * i + k) * D;
    result[i] = cfInterQuadrilateral(P, values, point, D);
  }
}

void first_value(int n, double* values, double* result) {
  for (int i = 0; i < n; ++i) result[i] = values[0];
}

}  // namespace

void vInter1Line(int n, double* c, int*, double* p, double* v, double* r) { inter_line(1, n, c, p, v, r); }
void vInter2Line(int n, double* c, int*, double* p, double* v, double* r) { inter_line(2, n, c, p, v, r); }
void vInter3Line(int n, double* c, int*, double* p, double* v, double* r) { inter_line(3, n, c, p, v, r); }
void vInter2Quadrilateral(int n, double* c, int*, double* p, double* v, double* r) { inter_quad(2, n, c, p, v, r); }
void vInter3Quadrilateral(int n, double* c, int*, double* p, double* v, double* r) { inter_quad(3, n, c, p, v, r); }
void vInter2Triangle(int n, double*, int*, double*, double* v, double* r) { first_value(n, v, r); }
void vInter3Triangle(int n, double*, int*, double*, double* v, double* r) { first_value(n, v, r); }
void vInter3Tetrahedron(int n, double*, int*, double*, double* v, double* r) { first_value(n, v, r); }
void vInter3Hexahedron(int n, double*, int*, double*, double* v, double* r) { first_value(n, v, r); }
