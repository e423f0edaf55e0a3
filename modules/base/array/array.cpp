#include "array/array.h"

#include "array/arraylib.h"

template class TArray<int>;
template class TArray<double>;
template class TArray<double_complex>;

namespace {
// The count a refusal names: the product in floating point, exact up to
// 2^53 and never wrapping, where maCount stops at "too big".
double requested_elements(int dim, int const* n, int step) {
  double c = step;
  for (int k = 0; k < dim; ++k) c *= n[k];
  return c;
}
}  // namespace

bool array_extents_ok(int dim, int const* n, int step) {
  if (dim < 1 || dim > 5) return array_fail(true, "array rank %d out of range 1..5", dim);
  long long const count = maCount(dim, n);
  if (count < 0) return array_fail(true, "negative array extent");
  if (step < 1) return array_fail(true, "array step %d out of range", step);
  if (count * step > array_max_elements)
    return array_fail(true, "array of %.0f elements is too large", requested_elements(dim, n, step));
  if (!maFits(dim, step, n)) return array_fail(true, "array extents too large to address");
  return true;
}

void array_set_vector_lib(Vector* a, int code) {
  if (code == 0) a->vlib = &iaLib;
  if (code == 1) a->vlib = &daLib;
  if (code == 2) a->vlib = &zaLib;
}

Ptr<TArray1<double>> da1CreateEmpty(MemAccess2 const& m) {
  Ptr<TArray1<double>> a(new TArray1<double>());
  a->acs = m;
  a->v = nullptr;
  a->set_vector_default();
  return a;
}
