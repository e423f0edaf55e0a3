// Vectors and square matrices of the GL window in double precision. The 4 x 4
// matrix is stored column-major exactly as GL stores its matrices (row i,
// column j at i + 4 j), so it goes to glMultMatrixd and comes from
// glGetDoublev unconverted; never change that layout. Both matrices cache
// their LU factors on request; every write of elements drops the cache.
#pragma once

#include <cmath>
#include <memory>

#include "stdcxx/vxassert.h"

class wGlVector3 {
public:
  double x, y, z;

  wGlVector3() : x(0), y(0), z(0) {}
  wGlVector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

  void set0() { x = y = z = 0; }
  void set(double x_, double y_, double z_) {
    x = x_;
    y = y_;
    z = z_;
  }
  void scale(double s) {
    x *= s;
    y *= s;
    z *= s;
  }
  double sqare() const { return x * x + y * y + z * z; }
  double norm() const { return std::sqrt(sqare()); }

  // Components 0 to 2; any other index is a caller's error.
  double operator[](int i) const { return (&x)[check(i)]; }
  double& operator[](int i) { return (&x)[check(i)]; }
  double __getitem__(int i) const { return (*this)[i]; }
  void __setitem__(int i, double v) { (*this)[i] = v; }

private:
  static int check(int i) {
    VX_ASSERT(0 <= i && i <= 2, "wGlVector3");
    return i;
  }
};

inline wGlVector3 operator+(wGlVector3 const& a, wGlVector3 const& b) {
  return wGlVector3(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline wGlVector3 operator-(wGlVector3 const& a, wGlVector3 const& b) {
  return wGlVector3(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline wGlVector3 operator*(wGlVector3 const& a, double s) {
  return wGlVector3(a.x * s, a.y * s, a.z * s);
}
inline double wGlDot(wGlVector3 const& a, wGlVector3 const& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline wGlVector3 wGlCross(wGlVector3 const& a, wGlVector3 const& b) {
  return wGlVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

class wGlVector4 {
public:
  double v[4];
  wGlVector4() : v{0, 0, 0, 0} {}
  wGlVector4(double x, double y, double z, double w) : v{x, y, z, w} {}
  double operator[](int i) const { return v[check(i)]; }
  double& operator[](int i) { return v[check(i)]; }

private:
  static int check(int i) {
    VX_ASSERT(0 <= i && i <= 3, "wGlVector4");
    return i;
  }
};

// Square matrix of order N with a cached LU decomposition. Shared by the
// 3 x 3 and 4 x 4 types; only the closed formulas differ.
template <int N, class M>
class wGlMatrixBase {
public:
  double el[N * N];  // column-major

  static int gl_idx(int i, int j) { return i + N * j; }
  double operator()(int i, int j) const { return el[i + N * j]; }
  double& operator()(int i, int j) { return el[i + N * j]; }

  void lu0() {
    lu_factors.release();
    lu_perm.release();
  }
  void lu_reset() {
    lu_factors.reset();
    lu_perm.reset();
  }
  bool lu_prepared() const { return lu_factors && lu_perm; }
  M const& lu_matrix() const { return *lu_factors; }
  int const* lu_pivot() const { return lu_perm.get(); }

protected:
  wGlMatrixBase() : el() {}
  // Copies carry the elements only: a cache belongs to its own matrix.
  wGlMatrixBase(wGlMatrixBase const& o) { copy_el(o); }
  wGlMatrixBase& operator=(wGlMatrixBase const& o) {
    if (this != &o) {
      lu_reset();
      copy_el(o);
    }
    return *this;
  }
  void copy_el(wGlMatrixBase const& o) {
    for (int k = 0; k < N * N; ++k) el[k] = o.el[k];
  }

  std::unique_ptr<M> lu_factors;
  std::unique_ptr<int[]> lu_perm;
};

class wGlMatrix3 : public wGlMatrixBase<3, wGlMatrix3> {
public:
  wGlMatrix3() {}
  wGlMatrix3(wGlMatrix3 const& o) : wGlMatrixBase(o) {}
  wGlMatrix3& operator=(wGlMatrix3 const& o) {
    wGlMatrixBase::operator=(o);
    return *this;
  }

  bool lu_prepare();
  void lu_solve(wGlVector3 const& b, wGlVector3& x) const;
  double det() const;
  wGlMatrix3 inverse() const;
};

class wGlMatrix4 : public wGlMatrixBase<4, wGlMatrix4> {
public:
  wGlMatrix4() {}
  wGlMatrix4(wGlMatrix4 const& o) : wGlMatrixBase(o) {}
  // The numbers row by row (a00, a01, ..., a33).
  wGlMatrix4(double a00, double a01, double a02, double a03, double a10, double a11,
             double a12, double a13, double a20, double a21, double a22, double a23,
             double a30, double a31, double a32, double a33) {
    set(a00, a01, a02, a03, a10, a11, a12, a13, a20, a21, a22, a23, a30, a31, a32, a33);
  }
  wGlMatrix4& operator=(wGlMatrix4 const& o) {
    wGlMatrixBase::operator=(o);
    return *this;
  }

  bool lu_prepare();
  void lu_solve(wGlVector4 const& b, wGlVector4& x) const;
  double det() const;
  wGlMatrix4 inverse() const;

  void set0();
  void set(double a00, double a01, double a02, double a03, double a10, double a11,
           double a12, double a13, double a20, double a21, double a22, double a23,
           double a30, double a31, double a32, double a33);
  void diag(double d);
  void rotx(double a);
  void roty(double a);
  void rotz(double a);
  void rot(double a, wGlVector3 const& axis);
  void rot(double cs, double sn, wGlVector3 const& axis);
  void trans(wGlVector3 const& v) { trans(v.x, v.y, v.z); }
  void trans(double x, double y, double z);
  void scale(double s) { scale(s, s, s); }
  void scale(double sx, double sy, double sz);
  void mult_rhs(wGlMatrix4 const& B);
  void mult_lhs(wGlMatrix4 const& B);
  wGlVector3 mult(wGlVector3 const& v) const;
  double mul(int i, int j, wGlMatrix4 const& B) const;
  // The element of row i and column j, checked (the Lua index operations).
  static int checked_idx(int i, int j) {
    VX_ASSERT(0 <= i && i <= 3 && 0 <= j && j <= 3, "wGlMatrix4");
    return gl_idx(i, j);
  }
};

wGlMatrix4 operator*(wGlMatrix4 const& A, wGlMatrix4 const& B);
// The product M * v of the homogeneous 4-vector v.
wGlVector4 operator*(wGlMatrix4 const& M, wGlVector4 const& v);
wGlVector3 operator/(wGlVector3 const& v, wGlMatrix3& M);
wGlVector4 operator/(wGlVector4 const& v, wGlMatrix4& M);

bool lu_decmp(wGlMatrix4& A, int* perm, double& d);
bool lu_decmp(wGlMatrix3& A, int* perm, double& d);
void lu_solve(wGlMatrix4 const& A, int* perm, wGlVector4 const& b, wGlVector4& x);
void lu_solve(wGlMatrix3 const& A, int* perm, wGlVector3 const& b, wGlVector3& x);
