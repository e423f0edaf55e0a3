/*
 * Instantiates the array template for its three element types and holds the helpers that need no
 * template: the extent check that init, init_map and sized_map make before storage is sized, and
 * the choice of vector library by element-type code. It also makes the rank-1 double array that
 * has a map but no storage.
 */
#include "array/array.h"

#include "array/arraylib.h"

#include <string>

template class TArray<int>;
template class TArray<double>;
template class TArray<double_complex>;

namespace {

// The number of elements (extents times step) in decimal, exact however
// large: five extents near the int limit pass every integer type.
std::string asked_count(int dim, int const* n, int step) {
  std::string digits = "1";  // least significant digit first
  auto times = [&digits](long long f) {
    long long carry = 0;
    for (char& d : digits) {
      // A digit times an int plus the carry stays well inside long long. For 21 times 5: 1*5 gives
      // 5, 2*5 gives 0 carry 1, so 105.
      long long const x = (long long)(d - '0') * f + carry;
      d = char('0' + x % 10);
      carry = x / 10;
    }
    for (; carry > 0; carry /= 10) digits += char('0' + carry % 10);
  };
  for (int k = 0; k < dim; ++k) times(n[k]);
  times(step);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return std::string(digits.rbegin(), digits.rend());
}

}  // namespace

bool array_extents_ok(int dim, int const* n, int step) {
  if (dim < 1 || dim > 5) return array_fail(true, "array rank %d out of range 1..5", dim);
  long long const count = maCount(dim, n);
  if (count < 0) return array_fail(true, "negative array extent");
  if (step < 1) return array_fail(true, "array step %d out of range", step);
  if (count * step > array_max_elements)
    return array_fail(true, "array of %s elements is too large", asked_count(dim, n, step).c_str());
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
  // Replaces the zero-extent map, so vdim may be positive while v is null: touch no element before
  // renew_mem.
  a->acs = m;
  a->v = nullptr;
  a->set_vector_default();
  return a;
}
