/*
 * Clones arrays known only as Vector by finding their element type and rank at run time, and
 * prints wrong-rank reports on a debug channel. daclone and zaclone fix the element type,
 * clone_any_rank reads the rank, and clone_as passes the cast array to tamClone. An array of
 * another element type gives a null Ptr.
 */
#include "array/arrayclone.h"

#include "array/arraydbg.h"
#include "array/arraylib.h"

namespace {
// Registered by address below, so these need static lifetime.
int array_info = 1;
int array_error = 1;
bool channels_registered = false;

template <class A>
Ptr<Vector> clone_as(Ptr<Vector> const& x) {
  Ptr<A> a = PtrCast<A>(x);
  if (!a) return Ptr<Vector>();
  return Ptr<Vector>(tamClone(a));
}

template <class T>
Ptr<Vector> clone_any_rank(Ptr<Vector> const& x) {
  TArray<T>* a = ptr_dynamic_cast<TArray<T>>(x);
  if (!a) return Ptr<Vector>();
  switch (a->dim()) {
    case 1: return clone_as<TArray1<T>>(x);
    case 2: return clone_as<TArray2<T>>(x);
    case 3: return clone_as<TArray3<T>>(x);
    case 4: return clone_as<TArray4<T>>(x);
    case 5: return clone_as<TArray5<T>>(x);
    default: return Ptr<Vector>();
  }
}
}  // namespace

void array_report_wrong_dim(char const* file, int line, void const* a, int dim, int expected) {
  if (!channels_registered) {
    channels_registered = true;
    dbgRegister("array_info", &array_info);
    dbgRegister("array_error", &array_error);
  }
  dbgDebug(array_error);
  dbgPrintf0("%s(%d): %p: wrong array dim %d. Expected: %d\n", file, line, a, dim, expected);
}

Ptr<Vector> daclone(Ptr<Vector> x) { return clone_any_rank<double>(x); }

Ptr<Vector> zaclone(Ptr<Vector> x) { return clone_any_rank<double_complex>(x); }
