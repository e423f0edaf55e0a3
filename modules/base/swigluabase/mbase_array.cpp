/*
 * Tries a Vector by dynamic_cast against ranks 1 to 5 of double, int and double_complex; the first
 * match yields a twin sharing its storage.
 */
#include "swigluabase/mbase_array.h"

namespace {
template <class A>
bool twin_as(Vector const* v, Vector*& out) {
  A const* a = dynamic_cast<A const*>(v);
  if (a) out = mb_twin(a);
  return a != nullptr;
}

template <class T>
bool twin_any_rank(Vector const* v, Vector*& out) {
  return twin_as<TArray1<T>>(v, out) || twin_as<TArray2<T>>(v, out) || twin_as<TArray3<T>>(v, out) ||
         twin_as<TArray4<T>>(v, out) || twin_as<TArray5<T>>(v, out);
}
}  // namespace

Vector* mb_vector_twin(Vector const* v) {
  Vector* out = nullptr;
  if (v && (twin_any_rank<double>(v, out) || twin_any_rank<int>(v, out) ||
            twin_any_rank<double_complex>(v, out)))
    return out;
  return new TArray1<double>();  // nothing held: an empty array
}

// The bound is 2^64, one past the largest 64-bit unsigned value, hence strict; NaN fails too.
bool mb_ulong_ok(double n) { return n >= 0 && n < 18446744073709551616.0; }
