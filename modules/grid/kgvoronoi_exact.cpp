// Exact Voronoi factors. For a tetrahedron with edge vectors a, b, c from
// node 0 and d = det(a, b, c), the circumcentre is node 0 plus
// W / (2d) with W = |a|^2 (b x c) + |b|^2 (c x a) + |c|^2 (a x b). The part
// of face f (opposite node k, normal m_f = (Pq - Pp) x (Pr - Pp)) in the
// coefficient of its edge (i, j) is cot(angle at its third node l) times the
// signed distance of the circumcentre from the face, over 4:
//   (u . v) (W_p . m_f) / (8 D_f |m_f|^2),  u = Pi - Pl, v = Pj - Pl,
// with W_p = W - 2d (Pp - P0) and D_f = (Pk - Pp) . m_f = +-d. Every such
// term carries the sign of d; sums of them are formed over one common
// denominator, so that only the final quotient is rounded.
#include "grid/kgvoronoi_exact.h"

#include "grid/exactreal.h"

namespace {

typedef ExactReal X;

struct V3 {
  X x[3];
};

V3 diff(double const* a, double const* b, int dim) {
  V3 r;
  for (int j = 0; j < dim; ++j) r.x[j] = X(a[j]) - X(b[j]);
  return r;
}
X dot(V3 const& a, V3 const& b, int dim) {
  X s;
  for (int j = 0; j < dim; ++j) s = s + a.x[j] * b.x[j];
  return s;
}
V3 cross(V3 const& a, V3 const& b) {
  V3 r;
  r.x[0] = a.x[1] * b.x[2] - a.x[2] * b.x[1];
  r.x[1] = a.x[2] * b.x[0] - a.x[0] * b.x[2];
  r.x[2] = a.x[0] * b.x[1] - a.x[1] * b.x[0];
  return r;
}
V3 axpy(X const& s, V3 const& a, V3 const& b) {
  V3 r;
  for (int j = 0; j < 3; ++j) r.x[j] = s * a.x[j] + b.x[j];
  return r;
}
X abs(X const& a) { return a.sign() < 0 ? -a : a; }

}  // namespace

void kgExactTriangle(double const P[3][2], double E[3], double N[3], double* A) {
  V3 e[3];  // edge i from node i+1 to node i+2
  X L[3], dt[3];
  for (int i = 0; i < 3; ++i) e[i] = diff(P[(i + 2) % 3], P[(i + 1) % 3], 2), L[i] = dot(e[i], e[i], 2);
  // dt[k]: the product of the two edge vectors leaving node k, twice the
  // area times the cotangent of its angle.
  for (int k = 0; k < 3; ++k) dt[k] = X(0) - dot(e[(k + 1) % 3], e[(k + 2) % 3], 2);
  X const twice = e[2].x[0] * e[0].x[1] - e[2].x[1] * e[0].x[0];  // (P1-P0) x (P2-P1)
  X const den = abs(twice);
  for (int i = 0; i < 3; ++i) E[i] = exact_ratio(dt[i], X(2) * den);
  for (int k = 0; k < 3; ++k) {
    int const j = (k + 1) % 3, m = (k + 2) % 3;
    N[k] = exact_ratio(dt[j] * L[j] + dt[m] * L[m], X(8) * den);
  }
  *A = twice.approx() / 2;
}

bool kgExactTetrahedron(double const P[4][3], int const en[6][2], double E[6], double N[4], double* V) {
  // Differences and products of the corners, each formed once.
  V3 dif[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      dif[i][j] = diff(P[j], P[i], 3);  // Pj - Pi
      for (int q = 0; q < 3; ++q) dif[j][i].x[q] = -dif[i][j].x[q];
    }
  X L[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) L[i][j] = L[j][i] = dot(dif[i][j], dif[i][j], 3);
  // corner[l][f]: at node l of face f, the product of the edges to the
  // face's two other nodes.
  X corner[4][4];
  for (int f = 0; f < 4; ++f)
    for (int l = 0; l < 4; ++l) {
      if (l == f) continue;
      int i = -1, j = -1;
      for (int k = 0; k < 4; ++k)
        if (k != f && k != l) (i < 0 ? i : j) = k;
      corner[l][f] = dot(dif[l][i], dif[l][j], 3);
    }
  V3 const &a = dif[0][1], &b = dif[0][2], &c = dif[0][3];
  V3 const bc = cross(b, c);
  X const d = dot(a, bc, 3);
  if (d.sign() == 0) return false;
  V3 const W = axpy(L[0][1], bc, axpy(L[0][2], cross(c, a), axpy(L[0][3], cross(a, b), V3())));
  // Per face f (opposite node f): G_f = n_f / (8 d M_f) after D_f = s_f d.
  X n[4], M[4];
  for (int f = 0; f < 4; ++f) {
    int const p = (f + 1) % 4, q = (f + 2) % 4, r = (f + 3) % 4;
    V3 const m = cross(dif[p][q], dif[p][r]);
    M[f] = dot(m, m, 3);
    X const Df = dot(dif[p][f], m, 3);
    X const Wm = p == 0 ? dot(W, m, 3) : dot(axpy(X(-2) * d, dif[0][p], W), m, 3);
    n[f] = Df.sign() == d.sign() ? Wm : -Wm;
  }
  // The corner product of edge (i, j) in face f: at its third node.
  auto uv = [&](int i, int j, int f) -> X const& { return corner[6 - i - j - f][f]; };
  X const d8 = X(8) * d;
  for (int e = 0; e < 6; ++e) {
    int const i = en[e][0], j = en[e][1];
    int f1 = -1, f2 = -1;
    for (int f = 0; f < 4; ++f)
      if (f != i && f != j) (f1 < 0 ? f1 : f2) = f;
    X const num = uv(i, j, f1) * n[f1] * M[f2] + uv(i, j, f2) * n[f2] * M[f1];
    E[e] = exact_ratio(num, d8 * M[f1] * M[f2]);
  }
  // Share of node k: a sixth of the sum over its edges (k, j) of the
  // coefficient times the squared length, gathered face by face.
  for (int k = 0; k < 4; ++k) {
    X num, den = X(6) * d8;
    int faces[3], nf = 0;
    for (int f = 0; f < 4; ++f)
      if (f != k) faces[nf++] = f;
    for (int t = 0; t < 3; ++t) den = den * M[faces[t]];
    for (int t = 0; t < 3; ++t) {
      int const f = faces[t];
      X cf;
      for (int j = 0; j < 4; ++j)
        if (j != k && j != f) cf = cf + L[k][j] * uv(k, j, f);
      num = num + cf * n[f] * M[faces[(t + 1) % 3]] * M[faces[(t + 2) % 3]];
    }
    N[k] = exact_ratio(num, den);
  }
  *V = d.approx() / 6;
  return true;
}
