// In-place changes of extents: Adjust (resize), Extend and Insert.
#ifndef ARRAY_ARRAYRESHAPE_H
#define ARRAY_ARRAYRESHAPE_H

#include "array/array.h"

// Element (idx) = x after growing the array to hold idx; false when the
// array cannot grow (attached or shared storage) or an index is below 1.
template <class A, class T>
bool tamInsert(Ptr<A> const& a, int rank, int const* idx, T const& x) {
  unsigned long n[6] = {0, 0, 0, 0, 0, 0};
  for (int k = 0; k < rank; ++k) {
    if (idx[k] < 1) return array_fail(false, "%s: index %d below 1", a->vtype, idx[k]);
    n[k + 1] = (unsigned long)idx[k];
  }
  if (!a->extend(n)) return false;
  a->v[a->index_of(idx)] = x;
  return true;
}

template <class A>
bool tamAdjust(Ptr<A> const& a, int rank, unsigned long const* ext) {
  unsigned long n[6] = {0, 0, 0, 0, 0, 0};
  for (int k = 0; k < rank; ++k) n[k + 1] = ext[k];
  return a->resize(n);
}

template <class A>
bool tamExtend(Ptr<A> const& a, int rank, unsigned long const* ext) {
  unsigned long n[6] = {0, 0, 0, 0, 0, 0};
  for (int k = 0; k < rank; ++k) n[k + 1] = ext[k];
  return a->extend(n);
}

#define UL unsigned long
#define ARRAY_RESHAPE_FAMILY(t, T)                                                              \
  inline bool t##a1Adjust(Ptr<TArray1<T>> const& a, UL n1) {                                    \
    UL const e[] = {n1};                                                                        \
    return tamAdjust(a, 1, e);                                                                  \
  }                                                                                             \
  inline bool t##a2Adjust(Ptr<TArray2<T>> const& a, UL n1, UL n2) {                             \
    UL const e[] = {n1, n2};                                                                    \
    return tamAdjust(a, 2, e);                                                                  \
  }                                                                                             \
  inline bool t##a3Adjust(Ptr<TArray3<T>> const& a, UL n1, UL n2, UL n3) {                      \
    UL const e[] = {n1, n2, n3};                                                                \
    return tamAdjust(a, 3, e);                                                                  \
  }                                                                                             \
  inline bool t##a4Adjust(Ptr<TArray4<T>> const& a, UL n1, UL n2, UL n3, UL n4) {               \
    UL const e[] = {n1, n2, n3, n4};                                                            \
    return tamAdjust(a, 4, e);                                                                  \
  }                                                                                             \
  inline bool t##a5Adjust(Ptr<TArray5<T>> const& a, UL n1, UL n2, UL n3, UL n4, UL n5) {        \
    UL const e[] = {n1, n2, n3, n4, n5};                                                        \
    return tamAdjust(a, 5, e);                                                                  \
  }                                                                                             \
  inline bool t##a1Extend(Ptr<TArray1<T>> const& a, UL n1) {                                    \
    UL const e[] = {n1};                                                                        \
    return tamExtend(a, 1, e);                                                                  \
  }                                                                                             \
  inline bool t##a2Extend(Ptr<TArray2<T>> const& a, UL n1, UL n2) {                             \
    UL const e[] = {n1, n2};                                                                    \
    return tamExtend(a, 2, e);                                                                  \
  }                                                                                             \
  inline bool t##a3Extend(Ptr<TArray3<T>> const& a, UL n1, UL n2, UL n3) {                      \
    UL const e[] = {n1, n2, n3};                                                                \
    return tamExtend(a, 3, e);                                                                  \
  }                                                                                             \
  inline bool t##a4Extend(Ptr<TArray4<T>> const& a, UL n1, UL n2, UL n3, UL n4) {               \
    UL const e[] = {n1, n2, n3, n4};                                                            \
    return tamExtend(a, 4, e);                                                                  \
  }                                                                                             \
  inline bool t##a5Extend(Ptr<TArray5<T>> const& a, UL n1, UL n2, UL n3, UL n4, UL n5) {        \
    UL const e[] = {n1, n2, n3, n4, n5};                                                        \
    return tamExtend(a, 5, e);                                                                  \
  }                                                                                             \
  inline bool t##a1Insert(Ptr<TArray1<T>> const& a, int i1, T x) {                              \
    int const i[] = {i1};                                                                       \
    return tamInsert(a, 1, i, x);                                                               \
  }                                                                                             \
  inline bool t##a2Insert(Ptr<TArray2<T>> const& a, int i1, int i2, T x) {                      \
    int const i[] = {i1, i2};                                                                   \
    return tamInsert(a, 2, i, x);                                                               \
  }                                                                                             \
  inline bool t##a3Insert(Ptr<TArray3<T>> const& a, int i1, int i2, int i3, T x) {              \
    int const i[] = {i1, i2, i3};                                                               \
    return tamInsert(a, 3, i, x);                                                               \
  }                                                                                             \
  inline bool t##a4Insert(Ptr<TArray4<T>> const& a, int i1, int i2, int i3, int i4, T x) {      \
    int const i[] = {i1, i2, i3, i4};                                                           \
    return tamInsert(a, 4, i, x);                                                               \
  }                                                                                             \
  inline bool t##a5Insert(Ptr<TArray5<T>> const& a, int i1, int i2, int i3, int i4, int i5, T x) { \
    int const i[] = {i1, i2, i3, i4, i5};                                                       \
    return tamInsert(a, 5, i, x);                                                               \
  }

ARRAY_RESHAPE_FAMILY(d, double)
ARRAY_RESHAPE_FAMILY(i, int)
ARRAY_RESHAPE_FAMILY(z, double_complex)
#undef ARRAY_RESHAPE_FAMILY
#undef UL

#endif
