// The formulas of one cell: Voronoi factors and their corrections, the
// meridian-plane triangle, box rules, linear-element gradients and the
// interpolation steps. Nothing here keeps state between calls.
#include "grid/celltype/cellformulas.h"

#include <cmath>
#include <utility>

namespace {

// Entries of out from index dim on stay as they were; cfRectangularMeasure relies on this and sets
// its vectors to 0 beforehand, so that planar input has a zero third component.
void sub(double const* a, double const* b, int dim, double* out) {
  for (int j = 0; j < dim; ++j) out[j] = a[j] - b[j];
}

double dot(double const* a, double const* b, int dim) {
  double s = 0;
  for (int j = 0; j < dim; ++j) s += a[j] * b[j];
  return s;
}

void cross(double const a[3], double const b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

double det3(double const a[3], double const b[3], double const c[3]) {
  double bc[3];
  cross(b, c, bc);
  return dot(a, bc, 3);
}

// The triangle's shares from the products p_e = L_e c_e of its two edges at
// each node.
void triangle_shares(double const p[3], double share[3]) {
  // A quarter of p_e is the signed triangle between one half of edge e and its interface. Node k
  // touches the two edges other than edge k, so p = {0, 6, 6} gives the shares 3, 1.5 and 1.5,
  // whose sum 6 is half the sum of p.
  for (int k = 0; k < 3; ++k) share[k] = (p[(k + 1) % 3] + p[(k + 2) % 3]) / 4;
}

}  // namespace

double cfDist2(double const* a, double const* b, int dim) {
  double s = 0;
  for (int j = 0; j < dim; ++j) s += (a[j] - b[j]) * (a[j] - b[j]);
  return s;
}

void cfTriangleLengths(double const* const P[3], int dim, double L[3]) {
  for (int e = 0; e < 3; ++e) L[e] = cfDist2(P[(e + 1) % 3], P[(e + 2) % 3], dim);
}

// The sum w equals 16 times the squared area: L = {25, 16, 9} gives 0 + 288 + 288 = 576, and 24 /
// 4 = 6. For collinear points rounding can push w slightly below 0, so the test keeps it away from
// the square root and yields 0.
double cfTriangleAreaL(double const L[3]) {
  double w = 0;
  for (int e = 0; e < 3; ++e) w += L[e] * (L[(e + 1) % 3] + L[(e + 2) % 3] - L[e]);
  return w > 0 ? std::sqrt(w) / 4 : 0;
}

void cfTriangleVoronoi(double const L[3], double A, double share[3], double coef[3]) {
  double p[3];
  for (int e = 0; e < 3; ++e) {
    // This is half the cotangent of the angle at node e: 0 for a right angle and negative for an
    // obtuse one. L = {25, 16, 9} with A = 6 gives 0, 0.375 and 0.667.
    coef[e] = (L[(e + 1) % 3] + L[(e + 2) % 3] - L[e]) / (8 * A);
    p[e] = L[e] * coef[e];
  }
  triangle_shares(p, share);
}

void cfTriangleKorr(double const L[3], double A, double share[3], double coef[3]) {
  cfTriangleVoronoi(L, A, share, coef);
  double p[3];
  bool negative = false;
  for (int e = 0; e < 3; ++e) {
    p[e] = L[e] * coef[e];
    if (p[e] < 0) negative = true;
  }
  // Without an obtuse angle the plain Voronoi values already stand in share and coef, and they are
  // kept unchanged.
  if (!negative) return;
  for (double& v : p)
    if (v < 0) v = 0;
  // The products of an uncut triangle add up to 2A, so s measures how far cutting has raised the
  // sum. With L = {5, 5, 16} and A = 2, p = {5, 5, -6} becomes {5, 5, 0}, s = 10 / 4 = 2.5, and p
  // ends as {2, 2, 0} with the shares 0.5, 0.5 and 1.
  double const s = (p[0] + p[1] + p[2]) / (2 * A);
  for (int e = 0; e < 3; ++e) {
    p[e] /= s;
    // The coefficients are derived again from the scaled products, so they stay consistent with
    // the shares computed below.
    coef[e] = p[e] / L[e];
  }
  triangle_shares(p, share);
}

// The sign depends on the node order; callers that need a size take the absolute value.
double cfTetraSignedVolume(double const* const P[4]) {
  double a[3], b[3], c[3];
  sub(P[1], P[0], 3, a);
  sub(P[2], P[0], 3, b);
  sub(P[3], P[0], 3, c);
  return det3(a, b, c) / 6;
}

// The face opposite node m has the vertices a, b, c; the weights of its
// circumcentre's barycentric coordinates are w_a, w_b, w_c, and q scales
// them into the volume pieces of the face's edges.
void cfTetraParts(double const* const P[4], double V, double part[4][4]) {
  // Besides V, just the squared distances enter, so with a positive V the result does not depend
  // on the orientation of the nodes. V is a divisor and must not be 0.
  double L[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) L[i][j] = cfDist2(P[i], P[j], 3), part[i][j] = 0;
  for (int m = 0; m < 4; ++m) {
    int const a = (m + 1) % 4, b = (m + 2) % 4, c = (m + 3) % 4;
    double const wa = (L[a][b] + L[a][c] - L[b][c]) * L[b][c];
    double const wb = (L[a][b] + L[b][c] - L[a][c]) * L[a][c];
    double const wc = (L[a][c] + L[b][c] - L[a][b]) * L[a][b];
    // q carries the sign of the circumcentre's distance from face m: it turns negative when the
    // circumcentre lies beyond that face. The sum wa + wb + wc is 16 times the face's squared
    // area.
    double const q = (wa * L[m][a] + wb * L[m][b] + wc * L[m][c] - 2 * L[a][b] * L[a][c] * L[b][c]) /
                     ((wa + wb + wc) * 576 * V);
    // the edge (b,c) of this face gets q times the weight of its third vertex a
    part[b][c] += q * wa, part[a][c] += q * wb, part[a][b] += q * wc;
  }
  // Each edge lies in two faces, whose pieces may have landed in [i][j] or in [j][i] depending on
  // the cyclic order of a, b, c. Adding both entries collects the edge's total and makes the
  // matrix symmetric.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < i; ++j) part[i][j] = part[j][i] = part[i][j] + part[j][i];
}

void cfTetraKorrParts(double part[4][4], double V) {
  bool negative = false;
  double sum = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      // Both mirror entries are cleared together, because cfTetraFactors reads the matrix in
      // either index order.
      if (part[i][j] < 0) negative = true, part[i][j] = part[j][i] = 0;
      sum += part[i][j];
    }
  if (!negative) return;
  // Every part counts for two nodes, so the parts over i < j have to add up to V / 2 for the
  // shares to add up to V.
  double const s = sum / (V / 2);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) part[i][j] /= s;
}

void cfTetraFactors(double const* const P[4], double const part[4][4], int const e1[6],
                    int const e2[6], double share[4], double coef[6]) {
  // A part is a pyramid with the interface S as base and half the edge length l as height, S * l /
  // 6. Six times the part over l squared is therefore S / l.
  for (int e = 0; e < 6; ++e) coef[e] = 6 * part[e1[e]][e2[e]] / cfDist2(P[e1[e]], P[e2[e]], 3);
  for (int k = 0; k < 4; ++k) {
    share[k] = 0;
    for (int j = 0; j < 4; ++j)
      if (j != k) share[k] += part[k][j];
  }
}

// The circumcentre, where the perpendicular bisectors meet. The denominator d is proportional to
// the signed area, so the points must not be collinear; the node order does not matter, since d
// and both numerators change sign together.
void cfCenter(double P[4][3], double out[2]) {
  double const x1 = P[1][1], y1 = P[1][2], x2 = P[2][1], y2 = P[2][2], x3 = P[3][1], y3 = P[3][2];
  double const d = 2 * (x1 * (y3 - y2) + x2 * (y1 - y3) + x3 * (y2 - y1));
  double const s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2, s3 = x3 * x3 + y3 * y3;
  out[0] = (s1 * (y3 - y2) + s2 * (y1 - y3) + s3 * (y2 - y1)) / d;
  out[1] = (s1 * (x2 - x3) + s2 * (x3 - x1) + s3 * (x1 - x2)) / d;
}

double cfIntegrateROverTriangle(double P[4][3]) {
  auto same = [&](int i, int j) {
    return std::fabs(P[i][1] - P[j][1]) < 1e-13 && std::fabs(P[i][2] - P[j][2]) < 1e-13;
  };
  // Coinciding corners arise in cfTriangleCyl, where the circumcentre of a right triangle falls on
  // the midpoint of its longest edge; the early return keeps rounding residue out of the shares.
  if (same(1, 2) || same(2, 3) || same(1, 3)) return 0;
  // order by the radius: lo, mid, hi; the area is half the horizontal span
  // times the vertical gap between the middle point and the outer line
  int o[3] = {1, 2, 3};
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (P[o[j]][1] < P[o[i]][1]) std::swap(o[i], o[j]);
  double const* lo = P[o[0]];
  double const* mid = P[o[1]];
  double const* hi = P[o[2]];
  double const span = hi[1] - lo[1];
  double gap = 0;
  if (span > 0) gap = mid[2] - (lo[2] + (hi[2] - lo[2]) * (mid[1] - lo[1]) / span);
  double const area = 0.5 * span * std::fabs(gap);
  // The radius is linear, so its integral is exactly the area times the mean of the corner radii;
  // no factor 2 pi is included. Corners (1,0), (3,0), (2,2) give span 2, gap 2, area 2 and the
  // result 4.
  return area * (P[1][1] + P[2][1] + P[3][1]) / 3;
}

bool cfTriangleCyl(double const* const P[3], double* measure, double share[3], double coef[3]) {
  double T[4][3] = {};
  for (int i = 0; i < 3; ++i) T[i + 1][1] = P[i][0], T[i + 1][2] = P[i][1];
  *measure = cfIntegrateROverTriangle(T);
  // Leaving here keeps the circumcentre's division away from a cell without area; share and coef
  // are then not written.
  if (*measure == 0) return false;
  double C[2], L[3], M[3][2], s[3];
  cfCenter(T, C);
  cfTriangleLengths(P, 2, L);
  for (int e = 0; e < 3; ++e) {
    int const j = (e + 1) % 3, k = (e + 2) % 3;
    M[e][0] = (P[j][0] + P[k][0]) / 2, M[e][1] = (P[j][1] + P[k][1]) / 2;
    // The sign is -1 when the angle opposite edge e is obtuse. The circumcentre then lies beyond
    // that edge, and its pieces must be subtracted in both coef and share.
    s[e] = L[j] + L[k] - L[e] >= 0 ? 1 : -1;
    // The interface runs from the edge midpoint to the circumcentre; its length is weighted with
    // the mean radius of its two ends and divided by the edge length.
    coef[e] = s[e] * ((M[e][0] + C[0]) / 2) * std::sqrt(cfDist2(C, M[e], 2)) / std::sqrt(L[e]);
  }
  for (int k = 0; k < 3; ++k) {
    share[k] = 0;
    for (int e = 0; e < 3; ++e) {
      // Edge k lies opposite node k and does not touch it, so it adds nothing to this node's box.
      if (e == k) continue;
      double S[4][3] = {{0, 0, 0}, {0, P[k][0], P[k][1]}, {0, M[e][0], M[e][1]}, {0, C[0], C[1]}};
      share[k] += s[e] * cfIntegrateROverTriangle(S);
    }
  }
  return true;
}

void cfLineCyl(double const* const P[2], double* measure, double share[2], double* coef) {
  double const L = std::sqrt(cfDist2(P[0], P[1], 2));
  double const rm = (P[0][0] + P[1][0]) / 2;
  *measure = L * rm;
  // Each half of the line is weighted with its own mean radius. Radii 1 and 3 with L = 2 give rm =
  // 2, the measure 4 and the shares 1.5 and 2.5.
  for (int k = 0; k < 2; ++k) share[k] = (L / 2) * (P[k][0] + rm) / 2;
  *coef = 1 / L;
}

double cfRectangularMeasure(double const* const P[4], int dim) {
  double a[3] = {0, 0, 0}, b[3] = {0, 0, 0}, m[3];
  sub(P[1], P[0], dim, a);
  sub(P[3], P[0], dim, b);
  cross(a, b, m);
  return std::sqrt(dot(m, m, 3));
}

void cfRectangular(double const* const P[4], int dim, double* measure, double share[4],
                   double coef[4]) {
  double const M = cfRectangularMeasure(P, dim);
  double const la = cfDist2(P[1], P[0], dim), lb = cfDist2(P[3], P[0], dim);
  *measure = M;
  for (int k = 0; k < 4; ++k) share[k] = M / 4;
  // Half the opposite extent over the edge length, written with the squared length: a 2 by 3
  // rectangle has M = 6 and la = 4, so 3 / 4 = 1.5 / 2. Both sides must have a length other than
  // 0.
  coef[0] = coef[2] = (M / 2) / la;
  coef[1] = coef[3] = (M / 2) / lb;
}

double cfCubeMeasure(double const* const P[8]) {
  double a[3], b[3], c[3];
  sub(P[1], P[0], 3, a);
  sub(P[3], P[0], 3, b);
  sub(P[4], P[0], 3, c);
  return std::fabs(det3(a, b, c));
}

void cfCube(double const* const P[8], double* measure, double share[8], double coef[12]) {
  double const M = cfCubeMeasure(P);
  double const la = cfDist2(P[1], P[0], 3), lb = cfDist2(P[3], P[0], 3), lc = cfDist2(P[4], P[0], 3);
  *measure = M;
  for (int k = 0; k < 8; ++k) share[k] = M / 8;
  // A quarter of the cross-section over the edge length. For a box of 1 by 2 by 3 along a, b, c
  // the three groups get 1.5, 0.375 and 1/6. The groups fix the edge order that the caller's table
  // must follow.
  for (int e : {0, 2, 8, 10}) coef[e] = (M / 4) / la;
  for (int e : {1, 3, 9, 11}) coef[e] = (M / 4) / lb;
  for (int e : {4, 5, 6, 7}) coef[e] = (M / 4) / lc;
}

double cfSimplexGradients(int d, int dim, double const* const* P, double* grad) {
  double J[3][3] = {}, G[4][3] = {};
  for (int m = 1; m <= d; ++m) sub(P[m], P[0], dim, J[m - 1]);
  double measure = 0;
  if (d == 1) {
    double const l2 = dot(J[0], J[0], dim);
    measure = std::sqrt(l2);
    if (measure == 0) return 0;
    for (int j = 0; j < dim; ++j) G[1][j] = J[0][j] / l2;
  } else if (d == 2 && dim == 2) {
    double const det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
    measure = std::fabs(det) / 2;
    if (measure == 0) return 0;
    // The gradients are dual to the edge vectors: G[m] times J[m-1] is 1 and times the other edge
    // vector 0. The signed determinant keeps this true for either orientation, while the measure
    // uses its absolute value.
    G[1][0] = J[1][1] / det, G[1][1] = -J[1][0] / det;
    G[2][0] = -J[0][1] / det, G[2][1] = J[0][0] / det;
  } else if (d == 2) {
    double m[3];
    cross(J[0], J[1], m);
    double const m2 = dot(m, m, 3);
    measure = std::sqrt(m2) / 2;
    if (measure == 0) return 0;
    // Products with the normal m keep both gradients in the plane of the triangle.
    cross(J[1], m, G[1]);
    cross(m, J[0], G[2]);
    for (int j = 0; j < 3; ++j) G[1][j] /= m2, G[2][j] /= m2;
  } else if (d == 3) {
    double const det = det3(J[0], J[1], J[2]);
    measure = std::fabs(det) / 6;
    if (measure == 0) return 0;
    cross(J[1], J[2], G[1]);
    cross(J[2], J[0], G[2]);
    cross(J[0], J[1], G[3]);
    for (int m = 1; m <= 3; ++m)
      for (int j = 0; j < 3; ++j) G[m][j] /= det;
  } else {
    return 0;
  }
  for (int j = 0; j < dim; ++j) {
    G[0][j] = 0;
    // The barycentric coordinates add up to 1, so their gradients add up to 0.
    for (int m = 1; m <= d; ++m) G[0][j] -= G[m][j];
  }
  for (int k = 0; k <= d; ++k)
    for (int j = 0; j < dim; ++j) grad[k * dim + j] = G[k][j];
  return measure;
}

void cfSimplexFEM(int d, int dim, double measure, double const* grad, int nedges, int const* e1,
                  int const* e2, double* share, double* coef) {
  // These shares are diagonal stiffness entries, not box volumes. The right triangle with unit
  // legs gives 1, 0.5, 0.5, and -0.5 for each leg's edge: the opposite sign to the coefficients of
  // cfTriangleVoronoi.
  for (int k = 0; k <= d; ++k) share[k] = measure * dot(grad + k * dim, grad + k * dim, dim);
  for (int e = 0; e < nedges; ++e) coef[e] = measure * dot(grad + e1[e] * dim, grad + e2[e] * dim, dim);
}

double cfInterStep(double const* A, double const* B, double vA, double vB, double const* p, int dim) {
  // The comparison is exact, and p is not clamped, so a point beyond A or B is extrapolated. A =
  // (0,5), B = (4,5), p = (1,5) gives 0.75 vA + 0.25 vB.
  for (int j = 0; j < dim; ++j)
    if (A[j] != B[j]) return ((B[j] - p[j]) * vA + (p[j] - A[j]) * vB) / (B[j] - A[j]);
  return (vA + vB) / 2;
}

double cfInterQuadrilateral(double const* const P[4], double const v[4], double const* p, int dim) {
  double const u = cfInterStep(P[0], P[1], v[0], v[1], p, dim);
  double const w = cfInterStep(P[2], P[3], v[2], v[3], p, dim);
  // u belongs to edge P0-P1 and w to edge P2-P3, which is why w is paired with P3 here. On the
  // unit square with values 0, 1, 3, 2 the point (0.25, 0.5) gives u = 0.25, w = 2.25 and the
  // result 1.25.
  return cfInterStep(P[0], P[3], u, w, p, dim);
}
