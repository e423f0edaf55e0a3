// What the Lua commands of the arrays add to the array operations: checks
// of Lua-supplied indices and shapes, element access by index lists, and
// the Lua-owned twins that __deref__ hands out.
#ifndef SWIGLUABASE_MBASE_ARRAY_H
#define SWIGLUABASE_MBASE_ARRAY_H

#include <cmath>
#include <cstdio>

#include "array/arrayclone.h"
#include "array/arraylib.h"
#include "array/arrayldf.h"
#include "array/arrayprint.h"
#include "array/arrayreshape.h"
#include "array/arrayview.h"
#include "array/arrayxdr.h"

// An empty Ptr or a missing array is refused (reported) before use.
template <class A>
bool mb_present(A const* a) {
  if (a) return true;
  return array_fail(true, "empty array");
}

// Element index of idx[0..rank-1] in a's storage, or -1 (reported) when an
// index lies outside its extent or the array has no storage.
template <class A>
long mb_index(A const* a, int rank, int const* idx) {
  if (!mb_present(a)) return -1;
  if (a->dim() != rank || !a->v) {
    array_fail(true, "%s has no elements to address", a->vtype);
    return -1;
  }
  for (int k = 0; k < rank; ++k)
    if (idx[k] < 1 || idx[k] > a->acs.n[k]) {
      array_fail(true, "%s: index %d is %d, outside 1..%d", a->vtype, k + 1, idx[k], a->acs.n[k]);
      return -1;
    }
  return a->index_of(idx);
}

template <class A>
typename A::value_type mb_get(A const* a, int rank, int const* idx) {
  long const p = mb_index(a, rank, idx);
  return p < 0 ? typename A::value_type() : a->v[p];
}

template <class A>
void mb_set(A* a, int rank, int const* idx, typename A::value_type x) {
  long const p = mb_index(a, rank, idx);
  if (p >= 0) a->v[p] = x;
}

// A new array object of a's class that shares a's storage: what __deref__
// hands to Lua, so that it keeps the elements alive by itself.
template <class A>
A* mb_twin(A const* a) {
  A* t = new A();
  if (!a) return t;
  view_share(*t, *a);
  t->set_vector_default();
  return t;
}

// What delete_<Class> does to an array: its storage is let go at once, and
// the emptied object stays an array of no elements until Lua collects it.
template <class A>
void mb_release(A* a) {
  if (!a) return;
  a->mempat = decltype(a->mempat)();
  a->memvirt = decltype(a->memvirt)();
  a->aclass = Ptr<ArrayClassBase>();
  a->v = nullptr;
  a->acs = maMake(a->acs.dim, 1, TArray1<int>::zero_extents());
}

// The same for a Vector of any array class.
Vector* mb_vector_twin(Vector const* v);

// Number conversions of Lua arguments: out-of-range numbers are refused.
bool mb_ulong_ok(double n);

#endif
