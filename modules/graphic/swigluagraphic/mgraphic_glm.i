// GL vectors, matrices and the script's GL window. Index and argument errors
// raise a Lua error instead of stopping the program.
%{
#include <stdexcept>

#include "wincxx/wglmath.h"
#include "wincxx/wglwindow.h"
%}

%include "exception.i"
%exception {
  try {
    $action
  } catch (std::out_of_range const& e) {
    SWIG_exception(SWIG_IndexError, e.what());
  }
}

%{
namespace {
void mgraphic_check_index(int i, int n, const char* what) {
  if (i < 0 || i >= n)
    throw std::out_of_range(std::string(what) + ": index out of range");
}
}  // namespace
%}

%nodefaultctor wGlVector4;
class wGlVector4 {};

class wGlVector3 {
public:
  double x, y, z;
  wGlVector3();
  wGlVector3(double x, double y, double z);
  void set0();
  void set(double x, double y, double z);
  void scale(double s);
  double norm() const;
  double sqare() const;
};

// The binding generator turns these two into the index operators: v[0] to v[2].
%extend wGlVector3 {
  double __getitem__(int i) const {
    mgraphic_check_index(i, 3, "wGlVector3");
    return (*$self)[i];
  }
  void __setitem__(int i, double v) {
    mgraphic_check_index(i, 3, "wGlVector3");
    (*$self)[i] = v;
  }
  wGlVector3 __add(wGlVector3 const& b) const { return *$self + b; }
  wGlVector3 __sub(wGlVector3 const& b) const { return *$self - b; }
  wGlVector3 __mul(double s) const { return *$self * s; }
}

class wGlMatrix4 {
public:
  wGlMatrix4();
  wGlMatrix4(wGlMatrix4 const& M);
  wGlMatrix4(double a00, double a01, double a02, double a03, double a10, double a11,
             double a12, double a13, double a20, double a21, double a22, double a23,
             double a30, double a31, double a32, double a33);
  void lu0();
  void lu_reset();
  bool lu_prepared() const;
  bool lu_prepare();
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
  void trans(wGlVector3 const& v);
  void trans(double x, double y, double z);
  void scale(double s);
  void scale(double sx, double sy, double sz);
  void mult_rhs(wGlMatrix4 const& B);
  void mult_lhs(wGlMatrix4 const& B);
  wGlVector3 mult(wGlVector3 const& v) const;
};

%extend wGlMatrix4 {
  int gl_idx(int i, int j) const {
    mgraphic_check_index(i, 4, "wGlMatrix4");
    mgraphic_check_index(j, 4, "wGlMatrix4");
    return wGlMatrix4::gl_idx(i, j);
  }
  double mul(int i, int j, wGlMatrix4 const& B) const {
    mgraphic_check_index(i, 4, "wGlMatrix4");
    mgraphic_check_index(j, 4, "wGlMatrix4");
    return $self->mul(i, j, B);
  }
  // Solving needs the factors: a matrix without them is an error, not a crash.
  void lu_solve(wGlVector4 const& b, wGlVector4& x) const {
    if (!$self->lu_prepared())
      throw std::out_of_range("wGlMatrix4: lu_solve without lu_prepare");
    $self->lu_solve(b, x);
  }
}

// Reading gives the window's own matrix, a handle that keeps the window
// and is refused once the window is deleted; writing copies the 16
// elements.
%typemap(out) wGlMatrix4* modelview %{
  SWIG_NewPointerObj(L, (void*)$1, $descriptor, 0);
  swigext_hold_owner(L, arg1);
  SWIG_arg++;
%}
// The matrix given to a window's setter is copied: nil is no matrix.
%typemap(check) wGlMatrix4* modelview %{
  if (!$1) {
    lua_pushfstring(L, "%s: argument %d is nil", "$symname", $argnum);
    SWIG_fail;
  }
%}
class wGlWindow {
public:
  wGlWindow();
  ~wGlWindow();
};

%extend wGlWindow {
  wGlMatrix4 modelview;
}
%{
wGlMatrix4* wGlWindow_modelview_get(wGlWindow* w) { return &w->modelview; }
void wGlWindow_modelview_set(wGlWindow* w, wGlMatrix4* m) { w->modelview = *m; }
%}

// Scripts draw one string as GL text at the current raster position (inside
// a GL window's drawing only).
%{
#include "wincxx/wglprint.h"
%}
%rename(wGlPrintf) mgraphic_wGlPrintf;
%inline %{
void mgraphic_wGlPrintf(const char* text) { wGlPrintf("%s", text); }
%}
