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
  V3 const a = diff(P[1], P[0], 3), b = diff(P[2], P[0], 3), c = diff(P[3], P[0], 3);
  X const d = dot(a, cross(b, c), 3);
  if (d.sign() == 0) return false;
  V3 const W = axpy(dot(a, a, 3), cross(b, c), axpy(dot(b, b, 3), cross(c, a), axpy(dot(c, c, 3), cross(a, b), V3())));
  // Per face f (opposite node f): G_f = n_f / (8 d M_f) after D_f = s_f d.
  X n[4], M[4];
  for (int f = 0; f < 4; ++f) {
    int const p = (f + 1) % 4, q = (f + 2) % 4, r = (f + 3) % 4;
    V3 const m = cross(diff(P[q], P[p], 3), diff(P[r], P[p], 3));
    V3 const Wp = axpy(X(-2) * d, diff(P[p], P[0], 3), W);
    M[f] = dot(m, m, 3);
    X const Df = dot(diff(P[f], P[p], 3), m, 3);
    n[f] = Df.sign() == d.sign() ? dot(Wp, m, 3) : X(0) - dot(Wp, m, 3);
  }
  // The corner product of edge (i, j) in face f: its third node l.
  auto uv = [&](int i, int j, int f) {
    int const l = 6 - i - j - f;
    return dot(diff(P[i], P[l], 3), diff(P[j], P[l], 3), 3);
  };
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
        if (j != k && j != f) cf = cf + dot(diff(P[k], P[j], 3), diff(P[k], P[j], 3), 3) * uv(k, j, f);
      num = num + cf * n[f] * M[faces[(t + 1) % 3]] * M[faces[(t + 2) % 3]];
    }
    N[k] = exact_ratio(num, den);
  }
  *V = d.approx() / 6;
  return true;
}
