/*
 * Does whole-vector arithmetic on arrays of doubles and complex numbers, through plain loops that
 * check nothing themselves. The functions taking counted pointers form the checked way in: all but
 * the clone pass their vectors to vcheck, then call a function pointer from the operation table
 * that the first vector carries. Loops run over v[1] to v[n] with adjacent elements, so strided
 * views have to be turned away before a kernel is reached. The complex kernels stand in no table
 * and are reached by direct call. The double operators allocate their result as a clone, then fill
 * it through the same tables.
 */
#include "array/arraylib.h"

#include <cmath>

#include "array/arrayclone.h"

// While this is true, print_block_ writes a fixed marker in place of the index prefix of each
// output line.
bool static_array_print_test_raw = false;
bool memacs_stop_on_error = true;

void aSet_print_test_raw(bool b) { static_array_print_test_raw = b; }
void aSet_memacs_stop_on_error(bool b) { memacs_stop_on_error = b; }

namespace {

// Element run v[1..vdim] of a vector known to hold elements of type T.
template <class T>
T* run(Vector* x) {
  // The cast is unchecked, so a vector of another element type would be read as the wrong type.
  // Dispatched calls are covered by vcheck's comparison of tables; a direct caller of a kernel has
  // to guarantee the type.
  return static_cast<TArray<T>*>(x)->v;
}

int count(Vector* x) { return x->vdim(); }

// The step of an array behind a Vector (every Vector of this system is one).
int step_of(Vector const* x) {
  // An array of none of the three element types ends at 0, which vcheck refuses just like a step
  // above 1.
  if (auto a = dynamic_cast<TArray<double> const*>(x)) return a->acs.step;
  if (auto a = dynamic_cast<TArray<double_complex> const*>(x)) return a->acs.step;
  if (auto a = dynamic_cast<TArray<int> const*>(x)) return a->acs.step;
  return 0;
}

}  // namespace

// ---- double kernels -------------------------------------------------------

void daaxpy(double a, Vector* x, Vector* y) {
  double const* xv = run<double>(x);
  double* yv = run<double>(y);
  // The result replaces y. The count comes from x, so y needs at least that many elements; further
  // ones keep their values. With a = 2, x = 3 and y = 1 the element becomes 7.
  for (int i = 1, n = count(x); i <= n; ++i) yv[i] = a * xv[i] + yv[i];
}

// Computes z = x + a*y: the factor belongs to the vector after it, not the one before. z may be x
// or y itself, because each element is read before the same index is written.
void dalin1(Vector* x, double a, Vector* y, Vector* z) {
  double const* xv = run<double>(x);
  double const* yv = run<double>(y);
  double* zv = run<double>(z);
  for (int i = 1, n = count(x); i <= n; ++i) zv[i] = a * yv[i] + xv[i];
}

void dalin2(Vector* x, double a, Vector* y, double b, Vector* w, Vector* z) {
  double const* xv = run<double>(x);
  double const* yv = run<double>(y);
  double const* wv = run<double>(w);
  double* zv = run<double>(z);
  // The grouping fixes the rounding: a*y + x is formed first and b*w is added last. Regrouping the
  // sum can change the last digits of results.
  for (int i = 1, n = count(x); i <= n; ++i) zv[i] = (a * yv[i] + xv[i]) + b * wv[i];
}

void daset(double a, Vector* x) {
  double* xv = run<double>(x);
  for (int i = 1, n = count(x); i <= n; ++i) xv[i] = a;
}

void dascal(double a, Vector* x) {
  double* xv = run<double>(x);
  // Scaling by 0 is no substitute for daset: in IEEE arithmetic an infinity or NaN times 0 gives
  // NaN.
  for (int i = 1, n = count(x); i <= n; ++i) xv[i] = xv[i] * a;
}

void dacopy(Vector* x, Vector* y) {
  double const* xv = run<double>(x);
  double* yv = run<double>(y);
  for (int i = 1, n = count(x); i <= n; ++i) yv[i] = xv[i];
}

double dadot(Vector* x, Vector* y) {
  double const* xv = run<double>(x);
  double const* yv = run<double>(y);
  double s = 0.0;
  // Sums in index order starting from 0.0, so a vector without elements gives 0.
  for (int i = 1, n = count(x); i <= n; ++i) s = s + yv[i] * xv[i];
  return s;
}

// Magnitude of the largest element; 0 for a vector without elements.
double daamax(Vector* x) {
  int const n = count(x);
  if (n < 1) return 0.0;
  double const* xv = run<double>(x);
  // Starting from the first magnitude rather than 0 needs the element count test above. For -3 and
  // 2 the result is 3, without the sign.
  double r = std::fabs(xv[1]);
  for (int i = 1; i <= n; ++i)
    if (std::fabs(xv[i]) > r) r = std::fabs(xv[i]);
  return r;
}

// ---- complex kernels (component formulas, no library complex product) ------

void zaaxpy(double_complex a, Vector* x, Vector* y) {
  double_complex const* xv = run<double_complex>(x);
  double_complex* yv = run<double_complex>(y);
  double const ar = a.real(), ai = a.imag();
  for (int i = 1, n = count(x); i <= n; ++i) {
    double const xr = xv[i].real(), xi = xv[i].imag();
    // The real part is xr*ar - xi*ai and the imaginary part xi*ar + xr*ai, each plus the old part
    // of y. With a = (0,1), x = (2,3) and y = 0 this gives (-3,2).
    yv[i] = double_complex((xr * ar - xi * ai) + yv[i].real(), (xi * ar + xr * ai) + yv[i].imag());
  }
}

void zalin1(Vector* x, double_complex a, Vector* y, Vector* z) {
  double_complex const* xv = run<double_complex>(x);
  double_complex const* yv = run<double_complex>(y);
  double_complex* zv = run<double_complex>(z);
  double const ar = a.real(), ai = a.imag();
  for (int i = 1, n = count(x); i <= n; ++i) {
    double const yr = yv[i].real(), yi = yv[i].imag();
    // As in dalin1, the factor multiplies y, and x is added unscaled.
    zv[i] = double_complex((yr * ar - yi * ai) + xv[i].real(), (yi * ar + yr * ai) + xv[i].imag());
  }
}

void zalin2(Vector* x, double_complex a, Vector* y, double_complex b, Vector* w, Vector* z) {
  double_complex const* xv = run<double_complex>(x);
  double_complex const* yv = run<double_complex>(y);
  double_complex const* wv = run<double_complex>(w);
  double_complex* zv = run<double_complex>(z);
  double const ar = a.real(), ai = a.imag(), br = b.real(), bi = b.imag();
  for (int i = 1, n = count(x); i <= n; ++i) {
    double const yr = yv[i].real(), yi = yv[i].imag();
    double const wr = wv[i].real(), wi = wv[i].imag();
    // Keeps the order of dalin2 in both parts: a*y, then x, then b*w.
    zv[i] = double_complex(((ar * yr - ai * yi) + xv[i].real()) + (wr * br - wi * bi),
                           ((yi * ar + yr * ai) + xv[i].imag()) + (wi * br + wr * bi));
  }
}

void zaset(double_complex a, Vector* x) {
  double_complex* xv = run<double_complex>(x);
  for (int i = 1, n = count(x); i <= n; ++i) xv[i] = a;
}

void zascal(double_complex a, Vector* x) {
  double_complex* xv = run<double_complex>(x);
  double const ar = a.real(), ai = a.imag();
  for (int i = 1, n = count(x); i <= n; ++i) {
    // Both old parts are saved first, since each new part depends on both of them.
    double const xr = xv[i].real(), xi = xv[i].imag();
    xv[i] = double_complex(xr * ar - xi * ai, xr * ai + xi * ar);
  }
}

void zacopy(Vector* x, Vector* y) {
  double_complex const* xv = run<double_complex>(x);
  double_complex* yv = run<double_complex>(y);
  for (int i = 1, n = count(x); i <= n; ++i) yv[i] = xv[i];
}

double_complex zadot(Vector* x, Vector* y) {
  double_complex const* xv = run<double_complex>(x);
  double_complex const* yv = run<double_complex>(y);
  double sr = 0.0, si = 0.0;
  for (int i = 1, n = count(x); i <= n; ++i) {
    double const xr = xv[i].real(), xi = xv[i].imag(), yr = yv[i].real(), yi = yv[i].imag();
    // Neither factor is conjugated, so the product of a vector with itself is not its squared
    // length: the single element (0,1) gives -1.
    sr = sr + (xr * yr - xi * yi);
    si = si + (xi * yr + xr * yi);
  }
  return double_complex(sr, si);
}

double_complex zaamax(Vector* x) {
  int const n = count(x);
  if (n < 1) return double_complex(0.0, 0.0);
  double_complex const* xv = run<double_complex>(x);
  // Compares moduli, so (3,4) counts as 5. The result is that modulus with a zero imaginary part,
  // not the element that had it.
  double r = std::abs(xv[1]);
  for (int i = 1; i <= n; ++i)
    if (std::abs(xv[i]) > r) r = std::abs(xv[i]);
  return double_complex(r, 0.0);
}

// ---- tables -----------------------------------------------------------------

ArrayLib const daLib = {daclone, daaxpy, dalin1, dalin2, daset, dascal, dacopy, dadot, daamax};
// The null entries make vcheck refuse these operations. Kernels with a complex factor or result
// would not fit the table's double signatures.
ArrayLib const zaLib = {zaclone, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
// With clone null as well, vclone refuses arrays that carry this table.
ArrayLib const iaLib = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---- dispatch -----------------------------------------------------------------

bool vcheck(char const* op, int n, Vector const* const* v, bool (*has_entry)(ArrayLib const&)) {
  // All arguments are tested for null before v[0] is dereferenced below; n must be at least 1.
  for (int k = 0; k < n; ++k)
    if (!v[k]) return array_fail(true, "%s: empty vector (argument %d)", op, k + 1);
  Vector const* x = v[0];
  if (!x->vlib || !has_entry(*x->vlib)) return array_fail(true, "%s: not defined for %s", op, x->vtype);
  for (int k = 0; k < n; ++k) {
    Vector const* o = v[k];
    // Comparing table addresses stands for comparing element types, and it is what makes the
    // unchecked cast in run valid for the other vectors.
    if (o->vlib != x->vlib)
      return array_fail(true, "%s: %s and %s have different element types", op, x->vtype, o->vtype);
    if (o->vdim() != x->vdim())
      return array_fail(true, "%s: vectors of different lengths (%d and %d)", op, x->vdim(), o->vdim());
    // Kernels read v[i] and v[i + 1] as neighbours, which a larger step would break. The loop
    // starts at 0, so v[0] is tested here too.
    if (step_of(o) != 1) return array_fail(true, "%s: not allowed for a 'view' with stride>1", op);
  }
  return true;
}

namespace {
// Dereferences without a test, so it may be used only after vcheck or an equivalent test has
// succeeded.
ArrayLib const& lib(Ptr<Vector> const& x) { return *x->vlib; }
}  // namespace

// Declares vs and ok in the calling function, so it can stand once per scope. The entry argument
// is the bare name of an ArrayLib member, and the lambda captures nothing so that it converts to
// the function pointer vcheck takes. The first vector listed supplies the table and the length the
// others must match.
#define CHECK(op, entry, ...)                                                              \
  Vector const* const vs[] = {__VA_ARGS__};                                                \
  bool const ok = vcheck(op, (int)(sizeof vs / sizeof vs[0]), vs,                          \
                         [](ArrayLib const& l) { return l.entry != nullptr; })

void vaxpy(double a, Ptr<Vector> x, Ptr<Vector> y) {
  CHECK("vaxpy", axpy, x.get(), y.get());
  if (ok) lib(x).axpy(a, x.get(), y.get());
}

void vlin1(Ptr<Vector> x, double a, Ptr<Vector> y, Ptr<Vector> z) {
  CHECK("vlin1", lin1, x.get(), y.get(), z.get());
  // z is checked like the inputs, so it must already exist with the length of x.
  if (ok) lib(x).lin1(x.get(), a, y.get(), z.get());
}

void vlin2(Ptr<Vector> x, double a, Ptr<Vector> y, double b, Ptr<Vector> w, Ptr<Vector> z) {
  CHECK("vlin2", lin2, x.get(), y.get(), w.get(), z.get());
  if (ok) lib(x).lin2(x.get(), a, y.get(), b, w.get(), z.get());
}

void vset(double a, Ptr<Vector> x) {
  CHECK("vset", set, x.get());
  if (ok) lib(x).set(a, x.get());
}

void vscal(double a, Ptr<Vector> x) {
  CHECK("vscal", scal, x.get());
  if (ok) lib(x).scal(a, x.get());
}

void vcopy(Ptr<Vector> x, Ptr<Vector> y) {
  CHECK("vcopy", copy, x.get(), y.get());
  // The source comes first and the destination second.
  if (ok) lib(x).copy(x.get(), y.get());
}

double vdot(Ptr<Vector> x, Ptr<Vector> y) {
  CHECK("vdot", dot, x.get(), y.get());
  // A refused call also yields 0.0, which the value alone does not tell apart from orthogonal
  // vectors.
  return ok ? lib(x).dot(x.get(), y.get()) : 0.0;
}

double vnm2(Ptr<Vector> x) {
  CHECK("vnm2", dot, x.get());
  // Uses the dot entry, so it needs no table slot of its own: 3 and 4 give sqrt(25) = 5. Squaring
  // overflows for elements above about 1.3e154, even where the norm itself would fit.
  return ok ? std::sqrt(lib(x).dot(x.get(), x.get())) : 0.0;
}

double vamax(Ptr<Vector> x) {
  CHECK("vamax", amax, x.get());
  return ok ? lib(x).amax(x.get()) : 0.0;
}

// Cloning works on strided views too (the clone keeps their step).
Ptr<Vector> vclone(Ptr<Vector> x) {
  // Tests by hand instead of using CHECK, because vcheck would refuse a strided view.
  if (!x) {
    array_fail(true, "vclone: empty vector");
    return Ptr<Vector>();
  }
  if (!x->vlib || !x->vlib->clone) {
    array_fail(true, "vclone: not defined for %s", x->vtype);
    return Ptr<Vector>();
  }
  return lib(x).clone(x);
}

#undef CHECK

// ---- operators of rank-1 double arrays -------------------------------------------

namespace {
// The right operand must be a contiguous double array at least as long as x.
bool operand_ok(char const* op, TArray1<double> const& x, Ptr<TArray1<double>> const& y) {
  if (!y) return array_fail(true, "%s: empty operand", op);
  if (y->acs.step != 1 || x.acs.step != 1)
    return array_fail(true, "%s: not allowed for a 'view' with stride>1", op);
  // A longer right operand is accepted and its tail ignored: 3 elements plus 5 elements uses the
  // first 3 of the 5.
  if (y->vdim() < x.vdim())
    return array_fail(true, "%s: right operand has %d elements, fewer than %d", op, y->vdim(), x.vdim());
  return true;
}
}  // namespace

template <>
Ptr<TArray1<double>> TArray1<double>::operator*(double a) const {
  Ptr<TArray1<double>> r = da1Clone(Ptr<TArray1<double>>(const_cast<TArray1<double>*>(this), PtrUncounted));
  // The values must be in r before the scaling, which works in place; this array stays unchanged.
  r->copy_v(*this);
  vscal(a, Ptr<Vector>(r));
  return r;
}

template <>
Ptr<TArray1<double>> TArray1<double>::operator+(Ptr<TArray1<double>> const& y) const {
  // A refused operand yields a null pointer, so a chained expression has to allow for one.
  if (!operand_ok("operator+", *this, y)) return Ptr<TArray1<double>>();
  Ptr<TArray1<double>> r = da1Clone(Ptr<TArray1<double>>(const_cast<TArray1<double>*>(this), PtrUncounted));
  Vector* self = const_cast<TArray1<double>*>(this);
  // Calls the kernel directly because vlin1 would demand equal lengths, while operand_ok admits a
  // longer y. The loop count comes from self.
  vlib->lin1(self, 1.0, y.get(), r.get());
  return r;
}

template <>
Ptr<TArray1<double>> TArray1<double>::operator-(Ptr<TArray1<double>> const& y) const {
  if (!operand_ok("operator-", *this, y)) return Ptr<TArray1<double>>();
  Ptr<TArray1<double>> r = da1Clone(Ptr<TArray1<double>>(const_cast<TArray1<double>*>(this), PtrUncounted));
  Vector* self = const_cast<TArray1<double>*>(this);
  // self has to be the unscaled argument: for 5 - 3 the kernel forms -1*3 + 5 = 2.
  vlib->lin1(self, -1.0, y.get(), r.get());
  return r;
}
