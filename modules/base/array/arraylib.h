// Vector kernels, the operation tables through which an array reaches the
// kernels of its element type, the dispatching functions and the module
// switches.
#ifndef ARRAY_ARRAYLIB_H
#define ARRAY_ARRAYLIB_H

#include "array/array.h"

struct ArrayLib {
  Ptr<Vector> (*clone)(Ptr<Vector> x);
  void (*axpy)(double a, Vector* x, Vector* y);
  void (*lin1)(Vector* x, double a, Vector* y, Vector* z);
  void (*lin2)(Vector* x, double a, Vector* y, double b, Vector* w, Vector* z);
  void (*set)(double a, Vector* x);
  void (*scal)(double a, Vector* x);
  void (*copy)(Vector* x, Vector* y);
  double (*dot)(Vector* x, Vector* y);
  double (*amax)(Vector* x);
};

extern ArrayLib const daLib;  // all nine entries
extern ArrayLib const zaLib;  // clone only
extern ArrayLib const iaLib;  // empty

// Kernels: plain loops over v[1..n], n the element count of the first vector.
void daaxpy(double a, Vector* x, Vector* y);
void dalin1(Vector* x, double a, Vector* y, Vector* z);
void dalin2(Vector* x, double a, Vector* y, double b, Vector* w, Vector* z);
void daset(double a, Vector* x);
void dascal(double a, Vector* x);
void dacopy(Vector* x, Vector* y);
double dadot(Vector* x, Vector* y);
double daamax(Vector* x);
Ptr<Vector> daclone(Ptr<Vector> x);

void zaaxpy(double_complex a, Vector* x, Vector* y);
void zalin1(Vector* x, double_complex a, Vector* y, Vector* z);
void zalin2(Vector* x, double_complex a, Vector* y, double_complex b, Vector* w, Vector* z);
void zaset(double_complex a, Vector* x);
void zascal(double_complex a, Vector* x);
void zacopy(Vector* x, Vector* y);
double_complex zadot(Vector* x, Vector* y);
double_complex zaamax(Vector* x);
Ptr<Vector> zaclone(Ptr<Vector> x);

// Checks that `op` can run on its n vectors v[0..n-1]: none is empty, the
// table of v[0] has the entry, every vector is a contiguous array of v[0]'s
// type with v[0]'s element count. Reports through array_fail (fatal) and
// returns false otherwise.
bool vcheck(char const* op, int n, Vector const* const* v, bool (*has_entry)(ArrayLib const&));

// Dispatch through the table of the first vector.
void vaxpy(double a, Ptr<Vector> x, Ptr<Vector> y);
void vlin1(Ptr<Vector> x, double a, Ptr<Vector> y, Ptr<Vector> z);
void vlin2(Ptr<Vector> x, double a, Ptr<Vector> y, double b, Ptr<Vector> w, Ptr<Vector> z);
void vset(double a, Ptr<Vector> x);
void vscal(double a, Ptr<Vector> x);
void vcopy(Ptr<Vector> x, Ptr<Vector> y);
double vdot(Ptr<Vector> x, Ptr<Vector> y);
double vnm2(Ptr<Vector> x);
double vamax(Ptr<Vector> x);
Ptr<Vector> vclone(Ptr<Vector> x);

// The same for rank-1 and rank-2 double arrays.
#define ARRAY_VECTOR_FORMS(A)                                                              \
  inline void vaxpy(double a, Ptr<A> x, Ptr<A> y) { vaxpy(a, Ptr<Vector>(x), Ptr<Vector>(y)); } \
  inline void vlin1(Ptr<A> x, double a, Ptr<A> y, Ptr<A> z) {                              \
    vlin1(Ptr<Vector>(x), a, Ptr<Vector>(y), Ptr<Vector>(z));                              \
  }                                                                                        \
  inline void vlin2(Ptr<A> x, double a, Ptr<A> y, double b, Ptr<A> w, Ptr<A> z) {          \
    vlin2(Ptr<Vector>(x), a, Ptr<Vector>(y), b, Ptr<Vector>(w), Ptr<Vector>(z));           \
  }                                                                                        \
  inline void vset(double a, Ptr<A> x) { vset(a, Ptr<Vector>(x)); }                        \
  inline void vscal(double a, Ptr<A> x) { vscal(a, Ptr<Vector>(x)); }                      \
  inline void vcopy(Ptr<A> x, Ptr<A> y) { vcopy(Ptr<Vector>(x), Ptr<Vector>(y)); }         \
  inline double vdot(Ptr<A> x, Ptr<A> y) { return vdot(Ptr<Vector>(x), Ptr<Vector>(y)); } \
  inline double vnm2(Ptr<A> x) { return vnm2(Ptr<Vector>(x)); }                            \
  inline double vamax(Ptr<A> x) { return vamax(Ptr<Vector>(x)); }                          \
  inline Ptr<A> vclone(Ptr<A> x) { return PtrCast<A>(vclone(Ptr<Vector>(x))); }

ARRAY_VECTOR_FORMS(TArray1<double>)
ARRAY_VECTOR_FORMS(TArray2<double>)
#undef ARRAY_VECTOR_FORMS

// Module switches.
extern bool static_array_print_test_raw;
extern bool memacs_stop_on_error;
void aSet_print_test_raw(bool b);
void aSet_memacs_stop_on_error(bool b);

#endif
