// The circumcentre-based Voronoi routines of one triangle and one
// tetrahedron. The thresholds are single-precision constants on purpose:
// their promoted values (1.0e-10f is 1.000000013351432e-10) are the ones the
// results were always classified with.
#include "grid/kgvoronoi.h"

#include <cmath>

#include "grid/celltype/cellformulas.h"
#include "grid/kgvoronoi_exact.h"

namespace {

float const obtuse_eps = 1.0e-10f;
float const quarter = 0.25f;
// Cells flatter than this (twice the area against the square of the longest
// edge, six times the volume against its cube) are evaluated exactly: the
// rounded formulas lose digits in proportion to the square of the flatness
// (about 1e-10 of the result at this bound), the exact evaluation costs some
// hundred times more. A right isosceles triangle has 0.5, the tetrahedra of
// a cube split in six about 0.19.
double const flat_ratio = 1e-3;

double dot3(double const* a, double const* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Signed squared cosine of the corner between loop edges x and y.
double corner_value(double const* x, double const* y) {
  double const t = -dot3(x, y);
  return t * std::fabs(t) / (dot3(x, x) * dot3(y, y));
}

}  // namespace

extern "C" void kg_triangle_voronoi_(double* X, double* Y, double* E, double* N, double* A, int* info) {
  double P[3][2] = {{X[0], Y[0]}, {X[1], Y[1]}, {X[2], Y[2]}};
  // Edge i runs from node i+1 to node i+2 (cyclic), opposite node i.
  double e[3][2], l[3], u[3][2];
  for (int i = 0; i < 3; ++i) {
    int const a = (i + 1) % 3, b = (i + 2) % 3;
    e[i][0] = P[b][0] - P[a][0];
    e[i][1] = P[b][1] - P[a][1];
    l[i] = std::sqrt(e[i][0] * e[i][0] + e[i][1] * e[i][1]);
    u[i][0] = e[i][0] / l[i];
    u[i][1] = e[i][1] / l[i];
    N[i] = 0;
  }
  // D[k]: minus the cosine of the angle at node k.
  double D[3];
  for (int k = 0; k < 3; ++k) {
    int const j = (k + 1) % 3, m = (k + 2) % 3;
    D[k] = u[j][0] * u[m][0] + u[j][1] * u[m][1];
  }
  *info = 0;
  for (int k = 0; k < 3; ++k) *info += D[k] > (double)obtuse_eps;
  // The corner nearest to a right angle conditions the circumcentre best.
  int c = 2;
  if (std::fabs(D[1]) <= std::fabs(D[0]) && std::fabs(D[1]) <= std::fabs(D[2])) c = 1;
  else if (std::fabs(D[0]) < std::fabs(D[1]) && std::fabs(D[0]) < std::fabs(D[2])) c = 0;
  int const j = (c + 1) % 3, m = (c + 2) % 3;
  *A = (e[j][0] * e[m][1] - e[j][1] * e[m][0]) / 2;
  // The circumcentre from corner c: la along edge m to node c+1, lb against
  // edge j to node c+2, cs the cosine of the corner between them.
  double const la = l[m], lb = l[j];
  double const ua[2] = {u[m][0], u[m][1]};
  double const ub[2] = {-u[j][0], -u[j][1]};
  double const cs = -D[c];
  double const w = 1 / (1 - D[c] * D[c]);
  double const alpha = (la - cs * lb) / 2 * w, beta = (lb - cs * la) / 2 * w;
  double const C[2] = {P[c][0] + alpha * ua[0] + beta * ub[0], P[c][1] + alpha * ua[1] + beta * ub[1]};
  double const s = *A < 0 ? -1 : 1;
  for (int t = 0; t < 3; ++t) {
    int const i = (c + t) % 3, a = (i + 1) % 3, b = (i + 2) % 3;
    double const M[2] = {(P[a][0] + P[b][0]) / 2, (P[a][1] + P[b][1]) / 2};
    // Unit normal of edge i towards its opposite node.
    double const nrm[2] = {-s * u[i][1], s * u[i][0]};
    double const h = (C[0] - M[0]) * nrm[0] + (C[1] - M[1]) * nrm[1];
    E[i] = h / l[i];
    N[a] += l[i] * h;
    N[b] += l[i] * h;
  }
  for (int k = 0; k < 3; ++k) N[k] *= (double)quarter;
  double const lmax = std::fmax(l[0], std::fmax(l[1], l[2]));
  if (!(std::fabs(2 * *A) >= flat_ratio * lmax * lmax)) kgExactTriangle(P, E, N, A);
}

extern "C" void kg_fvm2triangle_(double* coord, int* nodes, double* area, double* share, double* coef) {
  double X[3], Y[3];
  int const o = nodes[0];
  for (int k = 0; k < 3; ++k) {
    int const v = nodes[k];
    X[k] = coord[2 * v - 2] - coord[2 * o - 2];
    Y[k] = coord[2 * v - 1] - coord[2 * o - 1];
  }
  int status = 0;
  kg_triangle_voronoi_(X, Y, coef, share, area, &status);
}

extern "C" void kg_tetrahed_voronoi_(double* X, double* Y, double* Z, double* E, double* N, double* V, int* info) {
  for (int i = 0; i < 6; ++i) E[i] = 0;
  for (int k = 0; k < 4; ++k) N[k] = 0;
  *info = 0;
  double const P[4][3] = {{X[0], Y[0], Z[0]}, {X[1], Y[1], Z[1]}, {X[2], Y[2], Z[2]}, {X[3], Y[3], Z[3]}};
  // Edges E1..E6 as (from, to), 0-based nodes: E = P[to] - P[from].
  static int const en[6][2] = {{1, 2}, {2, 0}, {0, 1}, {3, 2}, {3, 0}, {3, 1}};
  double ev[6][3], lmax2 = 0;
  for (int i = 0; i < 6; ++i) {
    for (int d = 0; d < 3; ++d) ev[i][d] = P[en[i][1]][d] - P[en[i][0]][d];
    lmax2 = std::fmax(lmax2, dot3(ev[i], ev[i]));
  }
  // Faces as loops of signed edges (1-based), face f opposite node f.
  static int const loop[4][3] = {{-6, 4, -1}, {-4, 5, -2}, {-5, 6, -3}, {1, 2, 3}};
  for (int f = 0; f < 4; ++f) {
    double s[3][3];
    for (int q = 0; q < 3; ++q) {
      int const i = std::abs(loop[f][q]) - 1;
      double const sg = loop[f][q] < 0 ? -1 : 1;
      for (int d = 0; d < 3; ++d) s[q][d] = sg * ev[i][d];
    }
    if (corner_value(s[2], s[1]) < -(double)obtuse_eps) *info += 1;
    if (corner_value(s[2], s[0]) < -(double)obtuse_eps) *info += 2;
  }
  double const* pp[4] = {P[0], P[1], P[2], P[3]};
  double const v = cfTetraSignedVolume(pp);
  if (!(6 * std::fabs(v) >= flat_ratio * lmax2 * std::sqrt(lmax2))) {
    if (!kgExactTetrahedron(P, en, E, N, V)) *info = -1, *V = 0;
    return;
  }
  *V = v;
  double part[4][4];
  cfTetraParts(pp, std::fabs(v), part);
  double const sg = v < 0 ? -1 : 1;
  for (int i = 0; i < 6; ++i) {
    int const a = en[i][0], b = en[i][1];
    E[i] = sg * 6 * part[a][b] / dot3(ev[i], ev[i]);
    N[a] += sg * part[a][b];
    N[b] += sg * part[a][b];
  }
}

extern "C" void kg_fvm3tetrahedron_(double* coord, int* nodes, double* vol, double* share, double* coef) {
  double X[4], Y[4], Z[4], E[6];
  for (int k = 0; k < 4; ++k) {
    int const v = nodes[k];
    X[k] = coord[3 * v - 3];
    Y[k] = coord[3 * v - 2];
    Z[k] = coord[3 * v - 1];
  }
  int status = 0;
  kg_tetrahed_voronoi_(X, Y, Z, E, share, vol, &status);
  double const s = *vol < 0 ? -1 : 1;
  if (s < 0) {
    *vol = -*vol;
    for (int k = 0; k < 4; ++k) share[k] = -share[k];
  }
  // The cell-type edge order: (3,4), (2,4), (2,3), (1,4), (1,3), (1,2).
  static int const order[6] = {4, 6, 1, 5, 2, 3};
  for (int e = 0; e < 6; ++e) coef[e] = s * E[order[e] - 1];
}
