// The eighteen simplex Jacobian evaluators (one template per kind of cell,
// instantiated per space dimension) and their two selector tables.
#include "grid/elemtype_jac.h"

#include <cmath>
#include <cstdlib>

namespace {

// Gram entries among lambda_1..lambda_d directly; each entry involving
// lambda_n as minus the sum of the others of its row, its diagonal last.
template <int N, int S>
void gram(double const* g, double* m) {
  // m is a row-major N by N matrix of dot products of the gradients, which lie in g as N rows of S
  // values. Only the block without the last coordinate is multiplied out.
  for (int i = 0; i < N - 1; ++i)
    for (int l = 0; l < N - 1; ++l) {
      double s = 0;
      for (int k = 0; k < S; ++k) s += g[S * i + k] * g[S * l + k];
      m[N * i + l] = s;
    }
  // Barycentric coordinates sum to 1, so their gradients sum to zero and so does each row of m.
  // For a 1-D line of length 2 the gradients are 0.5 and -0.5: the block holds 0.25, this loop
  // writes -0.25 twice, and the final diagonal entry becomes 0.25.
  for (int i = 0; i < N - 1; ++i) {
    double s = 0;
    for (int l = 0; l < N - 1; ++l) s += m[N * i + l];
    m[N * i + N - 1] = m[N * (N - 1) + i] = -s;
  }
  // This sum reads the last row, so the loop above must have filled it.
  double s = 0;
  for (int l = 0; l < N - 1; ++l) s += m[N * (N - 1) + l];
  m[N * N - 1] = -s;
}

// The node point of cell c, node i (1-based).
template <int S, int N>
double const* node(double const* coord, int const* nodes, int c, int i) {
  // Cells, their nodes and the point numbers stored in nodes all count from 1, while the arrays
  // start at 0. With S = 2 and N = 3, node 1 of cell 2 is read from nodes[3]; if that holds 5, the
  // result is coord + 8.
  return coord + S * (nodes[N * (c - 1) + i - 1] - 1);
}

// Points: gradients and determinant 1 whatever the coordinates.
template <int S>
void point(int count, double* grad, double* jjt, double* det) {
  for (int j = 0; j < count; ++j) {
    for (int k = 0; k < S; ++k) grad[S * j + k] = 1.0;
    if (jjt) jjt[j] = 1.0;
    det[j] = 1.0;
  }
}

// Lines: the gradients are tangential, e / |e|^2 and -e / |e|^2; in 1-D with
// the signed length, so either orientation gives the right gradients.
template <int S>
void line(double const* x, int const* nodes, int first, int count, double* grad, double* jjt, double* det) {
  for (int j = 0; j < count; ++j) {
    // first is a 1-based cell number, but the results are packed from the start of the output
    // arrays, so slot j belongs to cell first + j. The other cell kinds do the same.
    int const c = first + j;
    double const *p1 = node<S, 2>(x, nodes, c, 1), *p2 = node<S, 2>(x, nodes, c, 2);
    double e[S], ee = 0;
    // The two end points must differ, because ee is the divisor below. In 1-D, with the points at
    // 3 and 1, e is 2 and ee is 4, giving gradients 0.5 and -0.5 and determinant 2.
    for (int k = 0; k < S; ++k) e[k] = p1[k] - p2[k], ee += e[k] * e[k];
    double* g = grad + 2 * S * j;
    for (int k = 0; k < S; ++k) g[k] = e[k] / ee, g[S + k] = -e[k] / ee;
    det[j] = S == 1 ? std::fabs(e[0]) : std::sqrt(ee);
    if (jjt) gram<2, S>(g, jjt + 4 * j);
  }
}

void triangle2(double const* x, int const* nodes, int first, int count, double* grad, double* jjt, double* det) {
  for (int j = 0; j < count; ++j) {
    int const c = first + j;
    double const *p1 = node<2, 3>(x, nodes, c, 1), *p2 = node<2, 3>(x, nodes, c, 2), *p3 = node<2, 3>(x, nodes, c, 3);
    double const e1x = p1[0] - p3[0], e1y = p1[1] - p3[1], e2x = p2[0] - p3[0], e2y = p2[1] - p3[1];
    // D is twice the signed area and must not be zero. The gradients divide by the signed value,
    // so a clockwise triangle still gets the right ones; only the determinant drops the sign.
    double const D = e1x * e2y - e2x * e1y;
    double* g = grad + 6 * j;
    // The first two rows invert the edge matrix: row 1 gives 1 along e1 and 0 along e2, and row 2
    // the reverse. The third follows from the zero sum.
    g[0] = e2y / D, g[1] = -e2x / D;
    g[2] = -e1y / D, g[3] = e1x / D;
    g[4] = -(g[0] + g[2]), g[5] = -(g[1] + g[3]);
    det[j] = std::fabs(D);
    if (jjt) gram<3, 2>(g, jjt + 9 * j);
  }
}

// Triangles in space: the rows of the pseudo-inverse; the determinant is the
// square root of the Gram determinant (twice the area).
void triangle3(double const* x, int const* nodes, int first, int count, double* grad, double* jjt, double* det) {
  for (int j = 0; j < count; ++j) {
    int const c = first + j;
    double const *p1 = node<3, 3>(x, nodes, c, 1), *p2 = node<3, 3>(x, nodes, c, 2), *p3 = node<3, 3>(x, nodes, c, 3);
    double a[3], b[3], aa = 0, bb = 0, ab = 0;
    for (int k = 0; k < 3; ++k) {
      a[k] = p1[k] - p3[k], b[k] = p2[k] - p3[k];
      aa += a[k] * a[k], bb += b[k] * b[k], ab += a[k] * b[k];
    }
    // G is the squared length of the cross product of a and b, and is zero when the corners lie on
    // one line. For a = (2, 0, 0) and b = (0, 3, 0) it is 4 * 9 = 36, so the gradients are 1/2
    // along x and 1/3 along y, and the determinant is 6.
    double const G = aa * bb - ab * ab;
    double* g = grad + 9 * j;
    for (int k = 0; k < 3; ++k) {
      g[k] = (bb * a[k] - ab * b[k]) / G;
      g[3 + k] = (aa * b[k] - ab * a[k]) / G;
      g[6 + k] = -(g[k] + g[3 + k]);
    }
    det[j] = std::sqrt(G);
    if (jjt) gram<3, 3>(g, jjt + 9 * j);
  }
}

void tetrahedron(double const* x, int const* nodes, int first, int count, double* grad, double* jjt, double* det) {
  for (int j = 0; j < count; ++j) {
    int const c = first + j;
    double const* p4 = node<3, 4>(x, nodes, c, 4);
    double e[3][3];
    for (int i = 0; i < 3; ++i) {
      double const* p = node<3, 4>(x, nodes, c, i + 1);
      for (int k = 0; k < 3; ++k) e[i][k] = p[k] - p4[k];
    }
    auto cross = [](double const* u, double const* v, double* w) {
      w[0] = u[1] * v[2] - u[2] * v[1];
      w[1] = u[2] * v[0] - u[0] * v[2];
      w[2] = u[0] * v[1] - u[1] * v[0];
    };
    // Each cross product is normal to the face opposite one node, so the gradient built from it
    // vanishes along the other two edges. The cyclic order of the factors gives all three the same
    // sign.
    double c23[3], c31[3], c12[3];
    cross(e[1], e[2], c23);
    cross(e[2], e[0], c31);
    cross(e[0], e[1], c12);
    // The triple product is the same for each cyclic order, so one D scales all three gradients.
    // Its absolute value is six times the volume.
    double const D = c12[0] * e[2][0] + c12[1] * e[2][1] + c12[2] * e[2][2];
    double* g = grad + 12 * j;
    for (int k = 0; k < 3; ++k) {
      g[k] = c23[k] / D, g[3 + k] = c31[k] / D, g[6 + k] = c12[k] / D;
      g[9 + k] = -(g[k] + g[3 + k] + g[6 + k]);
    }
    det[j] = std::fabs(D);
    if (jjt) gram<4, 3>(g, jjt + 16 * j);
  }
}

}  // namespace

// Both functions share one body, which refers to jjt by name. In the plain variant that is a local
// null pointer, so the templates skip the Gram matrix; in the other it is the caller's array.
#define ET_JAC_DEF(name, body)                                                                       \
  void name##EvaluateJac(double const* x, int const* n, int first, int count, double* g, double* d) { \
    double* jjt = nullptr;                                                                           \
    (void)x, (void)n, (void)first;                                                                   \
    body;                                                                                            \
  }                                                                                                  \
  void name##EvaluateJacJJT(double const* x, int const* n, int first, int count, double* g,         \
                            double* jjt, double* d) {                                                \
    (void)x, (void)n, (void)first;                                                                   \
    body;                                                                                            \
  }
ET_JAC_DEF(et1DPoint, point<1>(count, g, jjt, d))
ET_JAC_DEF(et2DPoint, point<2>(count, g, jjt, d))
ET_JAC_DEF(et3DPoint, point<3>(count, g, jjt, d))
ET_JAC_DEF(et1DLine, line<1>(x, n, first, count, g, jjt, d))
ET_JAC_DEF(et2DLine, line<2>(x, n, first, count, g, jjt, d))
ET_JAC_DEF(et3DLine, line<3>(x, n, first, count, g, jjt, d))
ET_JAC_DEF(et2DTriangle, triangle2(x, n, first, count, g, jjt, d))
ET_JAC_DEF(et3DTriangle, triangle3(x, n, first, count, g, jjt, d))
ET_JAC_DEF(et3DTetrahedron, tetrahedron(x, n, first, count, g, jjt, d))
#undef ET_JAC_DEF

namespace {

// Null until the first lookup or rebuild, and again after a release.
etEvaluateJacFunc* plain_table = nullptr;
// Filled by the first JJT lookup and then kept; rebuild and release act on plain_table alone.
etEvaluateJacJJTFunc* jjt_table = nullptr;

void fill_plain(etEvaluateJacFunc* t) {
  t[10] = et1DPointEvaluateJac, t[11] = et1DLineEvaluateJac;
  t[20] = et2DPointEvaluateJac, t[21] = et2DLineEvaluateJac, t[22] = et2DTriangleEvaluateJac;
  t[30] = et3DPointEvaluateJac, t[31] = et3DLineEvaluateJac, t[32] = et3DTriangleEvaluateJac;
  t[33] = et3DTetrahedronEvaluateJac;
}

}  // namespace

void etSimplexEvaluateJacRebuild() {
  // The old table is freed first, so a pointer obtained earlier from etSimplexEvaluateJacTable is
  // no longer valid after this call.
  etSimplexEvaluateJacRelease();
  plain_table = (etEvaluateJacFunc*)calloc(34, sizeof(etEvaluateJacFunc));
  fill_plain(plain_table);
}

void etSimplexEvaluateJacRelease() {
  free(plain_table);
  // The null makes the next lookup build a new table.
  plain_table = nullptr;
}

// The table stays owned here, and the result is null while none has been built.
etEvaluateJacFunc* etSimplexEvaluateJacTable() { return plain_table; }

// A slot outside the table is refused with null rather than read.
etEvaluateJacFunc etGetSimplexEvaluateJac(int space_dim, int cell_dim) {
  // The space dimension is the tens digit and the cell dimension the units, so a triangle in space
  // is slot 32. Unfilled slots such as 23, a tetrahedron in the plane, stay null from calloc, and
  // callers must check for that.
  int const slot = 10 * space_dim + cell_dim;
  if (slot < 0 || slot > 33) return nullptr;
  if (!plain_table) etSimplexEvaluateJacRebuild();
  return plain_table[slot];
}

etEvaluateJacJJTFunc etGetSimplexEvaluateJacJJT(int space_dim, int cell_dim) {
  int const slot = 10 * space_dim + cell_dim;
  if (slot < 0 || slot > 33) return nullptr;
  if (!jjt_table) {
    // 34 slots cover indices 0 to 33, the highest being the tetrahedron in space.
    jjt_table = (etEvaluateJacJJTFunc*)calloc(34, sizeof(etEvaluateJacJJTFunc));
    etEvaluateJacJJTFunc* t = jjt_table;
    t[10] = et1DPointEvaluateJacJJT, t[11] = et1DLineEvaluateJacJJT;
    t[20] = et2DPointEvaluateJacJJT, t[21] = et2DLineEvaluateJacJJT, t[22] = et2DTriangleEvaluateJacJJT;
    t[30] = et3DPointEvaluateJacJJT, t[31] = et3DLineEvaluateJacJJT, t[32] = et3DTriangleEvaluateJacJJT;
    t[33] = et3DTetrahedronEvaluateJacJJT;
  }
  return jjt_table[slot];
}
