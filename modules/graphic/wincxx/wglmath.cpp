// LU decomposition with scaled partial pivoting, closed-form determinants and
// inverses, builders and products of the GL matrices.
#include "wincxx/wglmath.h"

#include <cmath>

namespace {

// Rows are never moved: logical row r is storage row perm[r]. A later row
// replaces the pivot candidate only when strictly larger, so ties keep the
// earlier row.
template <int N>
bool lu_decmp_n(double* a, int* perm, double& d) {
  // Works in place. On success the multipliers of L lie below the diagonal, its unit diagonal
  // being implied, and U lies on and above it, with rows addressed through perm. On false, a and
  // perm may be only partly processed and do not fit lu_solve_n.
  auto A = [a](int i, int j) -> double& { return a[i + N * j]; };
  double scale[N];
  // d ends as the sign of the row permutation, so the determinant is d times the product of the
  // pivots A(perm[k], k).
  d = 1;
  for (int i = 0; i < N; ++i) {
    double big = 0;
    for (int j = 0; j < N; ++j) big = std::fmax(big, std::fabs(A(i, j)));
    // A row of zeros makes the matrix singular, and leaving here also keeps the division below
    // from dividing by zero.
    if (big == 0) return false;
    scale[i] = 1 / big;
    perm[i] = i;
  }
  for (int k = 0; k < N; ++k) {
    int p = k;
    // Candidates are weighed against the largest element of their own row. A row (1, 100, 0)
    // scores 0.01 and a row (0.5, 0.5, 0) scores 1, so the second becomes the pivot despite its
    // smaller entry.
    double best = std::fabs(A(perm[k], k)) * scale[perm[k]];
    for (int r = k + 1; r < N; ++r) {
      double v = std::fabs(A(perm[r], k)) * scale[perm[r]];
      if (v > best) {
        best = v;
        p = r;
      }
    }
    if (best == 0) return false;
    if (p != k) {
      // Only the indices are swapped; scale is indexed by storage row and therefore stays valid.
      int t = perm[k];
      perm[k] = perm[p];
      perm[p] = t;
      d = -d;
    }
    double pivot = A(perm[k], k);
    for (int r = k + 1; r < N; ++r) {
      // The multiplier takes the place of the element it eliminates, which is why the update below
      // starts at column k + 1.
      double f = A(perm[r], k) / pivot;
      A(perm[r], k) = f;
      if (f != 0)
        for (int j = k + 1; j < N; ++j) A(perm[r], j) -= f * A(perm[k], j);
    }
  }
  return A(perm[N - 1], N - 1) != 0;
}

// Forward substitution through L, then back substitution through U. The permutation is applied
// while b is read, and x is written only at the end, so b and x may be the same array.
template <int N>
void lu_solve_n(double const* a, int const* perm, double const* b, double* x) {
  auto A = [a](int i, int j) { return a[i + N * j]; };
  double y[N];
  for (int i = 0; i < N; ++i) {
    double s = b[perm[i]];
    for (int j = 0; j < i; ++j) s -= A(perm[i], j) * y[j];
    y[i] = s;
  }
  for (int i = N - 1; i >= 0; --i) {
    double s = y[i];
    for (int j = i + 1; j < N; ++j) s -= A(perm[i], j) * y[j];
    // Divides by the pivots, so the factors must come from a decomposition that returned true.
    y[i] = s / A(perm[i], i);
  }
  for (int i = 0; i < N; ++i) x[i] = y[i];
}

// The factors are made in a copy, so the matrix keeps its own elements; the permutation sign is
// not kept.
template <class M, int N>
bool lu_prepare_n(M& self, std::unique_ptr<M>& factors, std::unique_ptr<int[]>& perm) {
  factors.reset(new M(self));
  perm.reset(new int[N]);
  double d;
  return lu_decmp(*factors, perm.get(), d);
}

}  // namespace

// A is overwritten by its factors, so a cache made from the old elements has to go first.
bool lu_decmp(wGlMatrix4& A, int* perm, double& d) {
  A.lu_reset();
  return lu_decmp_n<4>(A.el, perm, d);
}

bool lu_decmp(wGlMatrix3& A, int* perm, double& d) {
  A.lu_reset();
  return lu_decmp_n<3>(A.el, perm, d);
}

void lu_solve(wGlMatrix4 const& A, int* perm, wGlVector4 const& b, wGlVector4& x) {
  lu_solve_n<4>(A.el, perm, b.v, x.v);
}

void lu_solve(wGlMatrix3 const& A, int* perm, wGlVector3 const& b, wGlVector3& x) {
  // The named components go through arrays for the index-based solver; b is copied before x is
  // set, so both may be one vector.
  double bb[3] = {b.x, b.y, b.z}, xx[3];
  lu_solve_n<3>(A.el, perm, bb, xx);
  x.set(xx[0], xx[1], xx[2]);
}

// The cache stays in place when the matrix is singular, so lu_prepared() is
// then true as well; callers test the result.
bool wGlMatrix4::lu_prepare() {
  lu_reset();
  return lu_prepare_n<wGlMatrix4, 4>(*this, lu_factors, lu_perm);
}

bool wGlMatrix3::lu_prepare() {
  lu_reset();
  return lu_prepare_n<wGlMatrix3, 3>(*this, lu_factors, lu_perm);
}

// Needs an earlier lu_prepare on this matrix. The leading :: selects the free function, which the
// member of the same name would otherwise hide.
void wGlMatrix4::lu_solve(wGlVector4 const& b, wGlVector4& x) const {
  VX_ASSERT(lu_prepared(), "wGlMatrix4::lu_solve");
  ::lu_solve(*lu_factors, lu_perm.get(), b, x);
}

void wGlMatrix3::lu_solve(wGlVector3 const& b, wGlVector3& x) const {
  VX_ASSERT(lu_prepared(), "wGlMatrix3::lu_solve");
  ::lu_solve(*lu_factors, lu_perm.get(), b, x);
}

double wGlMatrix3::det() const {
  auto& a = *this;
  return a(0, 0) * a(1, 1) * a(2, 2) + a(0, 1) * a(1, 2) * a(2, 0) +
         a(0, 2) * a(1, 0) * a(2, 1) - a(0, 2) * a(1, 1) * a(2, 0) -
         a(0, 0) * a(1, 2) * a(2, 1) - a(0, 1) * a(1, 0) * a(2, 2);
}

// Adjugate over the determinant; a singular matrix gives non-finite elements.
wGlMatrix3 wGlMatrix3::inverse() const {
  auto& a = *this;
  double f = 1 / det();
  wGlMatrix3 r;
  // Element (i, j) is the cofactor of a(j, i), already transposed. For a diagonal matrix of 2, 4
  // and 5, f is 1/40 and r(0, 0) becomes 20/40 = 0.5.
  r(0, 0) = (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) * f;
  r(0, 1) = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * f;
  r(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * f;
  r(1, 0) = (a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2)) * f;
  r(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * f;
  r(1, 2) = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * f;
  r(2, 0) = (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)) * f;
  r(2, 1) = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * f;
  r(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * f;
  return r;
}

namespace {

// The 2 x 2 minors of rows (0, 1) and of rows (2, 3), over every pair of
// columns, from which the 4 x 4 cofactors follow in closed form.
struct Minors4 {
  // Both groups run over the column pairs 01, 02, 03, 12, 13, 23 in that order, so s0 to s5 find
  // their complementary columns in c5 down to c0.
  double s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
  explicit Minors4(wGlMatrix4 const& a) {
    s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  }
  // Laplace expansion along the first two rows: each minor times the one over the other two
  // columns, with its sign.
  double det() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

double wGlMatrix4::det() const { return Minors4(*this).det(); }

// Columns 0 and 1 of the result use the c minors and columns 2 and 3 the s minors, because a
// cofactor leaves out its own row and needs the untouched pair. A zero determinant gives
// non-finite elements.
wGlMatrix4 wGlMatrix4::inverse() const {
  auto& a = *this;
  Minors4 m(a);
  double f = 1 / det();
  wGlMatrix4 r;
  r(0, 0) = (a(1, 1) * m.c5 - a(1, 2) * m.c4 + a(1, 3) * m.c3) * f;
  r(0, 1) = (-a(0, 1) * m.c5 + a(0, 2) * m.c4 - a(0, 3) * m.c3) * f;
  r(0, 2) = (a(3, 1) * m.s5 - a(3, 2) * m.s4 + a(3, 3) * m.s3) * f;
  r(0, 3) = (-a(2, 1) * m.s5 + a(2, 2) * m.s4 - a(2, 3) * m.s3) * f;
  r(1, 0) = (-a(1, 0) * m.c5 + a(1, 2) * m.c2 - a(1, 3) * m.c1) * f;
  r(1, 1) = (a(0, 0) * m.c5 - a(0, 2) * m.c2 + a(0, 3) * m.c1) * f;
  r(1, 2) = (-a(3, 0) * m.s5 + a(3, 2) * m.s2 - a(3, 3) * m.s1) * f;
  r(1, 3) = (a(2, 0) * m.s5 - a(2, 2) * m.s2 + a(2, 3) * m.s1) * f;
  r(2, 0) = (a(1, 0) * m.c4 - a(1, 1) * m.c2 + a(1, 3) * m.c0) * f;
  r(2, 1) = (-a(0, 0) * m.c4 + a(0, 1) * m.c2 - a(0, 3) * m.c0) * f;
  r(2, 2) = (a(3, 0) * m.s4 - a(3, 1) * m.s2 + a(3, 3) * m.s0) * f;
  r(2, 3) = (-a(2, 0) * m.s4 + a(2, 1) * m.s2 - a(2, 3) * m.s0) * f;
  r(3, 0) = (-a(1, 0) * m.c3 + a(1, 1) * m.c1 - a(1, 2) * m.c0) * f;
  r(3, 1) = (a(0, 0) * m.c3 - a(0, 1) * m.c1 + a(0, 2) * m.c0) * f;
  r(3, 2) = (-a(3, 0) * m.s3 + a(3, 1) * m.s1 - a(3, 2) * m.s0) * f;
  r(3, 3) = (a(2, 0) * m.s3 - a(2, 1) * m.s1 + a(2, 2) * m.s0) * f;
  return r;
}

void wGlMatrix4::set0() {
  lu_reset();
  for (double& e : el) e = 0;
}

void wGlMatrix4::set(double a00, double a01, double a02, double a03, double a10, double a11,
                     double a12, double a13, double a20, double a21, double a22, double a23,
                     double a30, double a31, double a32, double a33) {
  lu_reset();
  // The arguments come row by row while storage is by column: a01 is rows[1] but lands in el[4].
  double rows[16] = {a00, a01, a02, a03, a10, a11, a12, a13,
                     a20, a21, a22, a23, a30, a31, a32, a33};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) (*this)(i, j) = rows[4 * i + j];
}

void wGlMatrix4::diag(double d) {
  // set0 also drops the LU cache; trans and scale rely on this, since they write el directly
  // afterwards.
  set0();
  for (int i = 0; i < 4; ++i) (*this)(i, i) = d;
}

// The angle is in radians and the turn is right-handed: a quarter turn takes (0, 1, 0) to (0, 0,
// 1).
void wGlMatrix4::rotx(double a) {
  double cs = std::cos(a), sn = std::sin(a);
  set(1, 0, 0, 0, 0, cs, -sn, 0, 0, sn, cs, 0, 0, 0, 0, 1);
}

void wGlMatrix4::roty(double a) {
  double cs = std::cos(a), sn = std::sin(a);
  set(cs, 0, sn, 0, 0, 1, 0, 0, -sn, 0, cs, 0, 0, 0, 0, 1);
}

void wGlMatrix4::rotz(double a) {
  double cs = std::cos(a), sn = std::sin(a);
  set(cs, -sn, 0, 0, sn, cs, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

void wGlMatrix4::rot(double a, wGlVector3 const& axis) { rot(std::cos(a), std::sin(a), axis); }

// The axis may have any length but zero, which would give NaN elements; (0, 0, 5) gives the same
// matrix as rotz. cs and sn are used as passed and must belong to one angle.
void wGlMatrix4::rot(double cs, double sn, wGlVector3 const& axis) {
  wGlVector3 n = axis * (1 / axis.norm());
  double x = n.x, y = n.y, z = n.z, t = 1 - cs;
  set(x * x * t + cs, x * y * t - z * sn, x * z * t + y * sn, 0,  //
      x * y * t + z * sn, y * y * t + cs, y * z * t - x * sn, 0,  //
      x * z * t - y * sn, y * z * t + x * sn, z * z * t + cs, 0,  //
      0, 0, 0, 1);
}

void wGlMatrix4::trans(double x, double y, double z) {
  diag(1);
  // Elements 12 to 14 are rows 0 to 2 of the last column, where a column vector with w = 1 picks
  // up the shift.
  el[12] = x;
  el[13] = y;
  el[14] = z;
}

void wGlMatrix4::scale(double sx, double sy, double sz) {
  diag(1);
  el[0] = sx;
  el[5] = sy;
  el[10] = sz;
}

// Both products work on copies, so B may be this matrix itself.
void wGlMatrix4::mult_rhs(wGlMatrix4 const& B) { *this = *this * B; }
// With column vectors, mult_lhs makes B act after the present transform, while mult_rhs makes it
// act before.
void wGlMatrix4::mult_lhs(wGlMatrix4 const& B) { *this = B * *this; }

// Treats v as a point with w = 1 and divides by the resulting w, so projective matrices work too;
// a resulting w of 0 gives non-finite components.
wGlVector3 wGlMatrix4::mult(wGlVector3 const& v) const {
  wGlVector4 r = *this * wGlVector4(v.x, v.y, v.z, 1);
  return wGlVector3(r.v[0] / r.v[3], r.v[1] / r.v[3], r.v[2] / r.v[3]);
}

double wGlMatrix4::mul(int i, int j, wGlMatrix4 const& B) const {
  // Called for its range check only; the plain element access below checks nothing.
  checked_idx(i, j);
  double s = 0;
  for (int k = 0; k < 4; ++k) s += (*this)(i, k) * B(k, j);
  return s;
}

wGlMatrix4 operator*(wGlMatrix4 const& A, wGlMatrix4 const& B) {
  // The result is built in a local matrix, so A and B may be the same object.
  wGlMatrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += A(i, k) * B(k, j);
      r(i, j) = s;
    }
  return r;
}

wGlVector4 operator*(wGlMatrix4 const& M, wGlVector4 const& v) {
  wGlVector4 r;
  for (int i = 0; i < 4; ++i) {
    double s = 0;
    for (int k = 0; k < 4; ++k) s += M(i, k) * v.v[k];
    r.v[i] = s;
  }
  return r;
}

// Means the inverse of M times v, the solution x of M * x = v, not an elementwise division.
wGlVector3 operator/(wGlVector3 const& v, wGlMatrix3& M) {
  wGlMatrix3 inv = M.inverse();
  return wGlVector3(inv(0, 0) * v.x + inv(0, 1) * v.y + inv(0, 2) * v.z,
                    inv(1, 0) * v.x + inv(1, 1) * v.y + inv(1, 2) * v.z,
                    inv(2, 0) * v.x + inv(2, 1) * v.y + inv(2, 2) * v.z);
}

// The inverse is computed anew on each call and the LU cache is not used; lu_prepare with lu_solve
// keeps the factors for several right-hand sides.
wGlVector4 operator/(wGlVector4 const& v, wGlMatrix4& M) { return M.inverse() * v; }
