// Clones (same shape, fresh own storage, elements not copied) and the rank
// and guard checks of arrays.
#ifndef ARRAY_ARRAYCLONE_H
#define ARRAY_ARRAYCLONE_H

#include "array/array.h"

// The new array starts without storage and gets its state by hand. renew_mem comes last because it
// sizes the block from acs, so the map must be final by then. The clone always owns its block,
// even when src is attached or a view; src must not be null, and owner is not carried over.
template <class A>
Ptr<A> tamClone(Ptr<A> const& src) {
  Ptr<A> c(new A());
  c->aclass = src->aclass;
  c->acs = src->acs;
  c->vlib = src->vlib;
  std::memcpy(c->vtype, src->vtype, sizeof c->vtype);
  c->acs.recalc();
  c->renew_mem(nullptr, 0, nullptr);
  return c;
}

// Prints the wrong-rank message on "array_error" (registering the array
// channels on first use).
void array_report_wrong_dim(char const* file, int line, void const* a, int dim, int expected);

template <class A>
bool tamCheck0(Ptr<A> const& a, int rank, char const* file, int line) {
  // Both tests run, so a wrong rank does not hide a damaged block. The guard test applies to own
  // storage only; attached memory passes without one.
  bool ok = true;
  if (a->dim() != rank) {
    array_report_wrong_dim(file, line, a.get(), a->dim(), rank);
    ok = false;
  }
  if (a->mempat && !a->mempat->check()) ok = false;
  return ok;
}

#define ARRAY_CLONE_CHECK(t, T, r)                                                    \
  inline Ptr<TArray##r<T>> t##a##r##Clone(Ptr<TArray##r<T>> const& a) { return tamClone(a); } \
  inline bool t##a##r##Check0(Ptr<TArray##r<T>> const& a, char const* file, int line) { \
    return tamCheck0(a, r, file, line);                                               \
  }                                                                                   \
  inline bool t##a##r##Check(Ptr<TArray##r<T>> const& a) {                             \
    return t##a##r##Check0(a, vx_source_name(__FILE__), __LINE__);                    \
  }

#define ARRAY_CLONE_CHECK_ALL(t, T) \
  ARRAY_CLONE_CHECK(t, T, 1)        \
  ARRAY_CLONE_CHECK(t, T, 2)        \
  ARRAY_CLONE_CHECK(t, T, 3)        \
  ARRAY_CLONE_CHECK(t, T, 4)        \
  ARRAY_CLONE_CHECK(t, T, 5)

// Defines the Clone, Check0 and Check functions for ranks 1 to 5, such as da1Clone and da1Check
// for double.
ARRAY_CLONE_CHECK_ALL(d, double)
ARRAY_CLONE_CHECK_ALL(i, int)
ARRAY_CLONE_CHECK_ALL(z, double_complex)
#undef ARRAY_CLONE_CHECK_ALL
#undef ARRAY_CLONE_CHECK

#endif
