// Views that share their source's elements: rows, columns of matrices,
// reshaped (Format) and flattened (All) arrays.
#ifndef ARRAY_ARRAYVIEW_H
#define ARRAY_ARRAYVIEW_H

#include "array/array.h"

// Copies what a view shares with its source.
template <class R, class A>
void view_share(R& r, A const& a) {
  r.aclass = a.aclass;
  r.acs = a.acs;
  r.mempat = a.mempat;
  r.memvirt = a.memvirt;
  r.v = a.v;
  r.vlib = a.vlib;
  std::memcpy(r.vtype, a.vtype, sizeof r.vtype);
}

// Row view i of a parent of rank 2..5: element (j,...) is the parent's (i,j,...).
// An index outside 1..nrow is refused with an empty result.
template <class R, class A>
Ptr<R> aRow(A const* a, int i) {
  if (i < 1 || i > a->acs.n[0]) {
    array_fail(true, "%s: row %d outside 1..%d", a->vtype, i, a->acs.n[0]);
    return Ptr<R>();
  }
  int const d = a->acs.dim;
  if (d < 2 || d > 5) vx_assert_fail("0", "aRow", __FILE__, __LINE__);
  // The parent's element (i,1,...,1), minus one element.
  long pos = a->acs.offset + (long)i * a->acs.stride[0];
  for (int k = 1; k < d; ++k) pos += a->acs.stride[k];
  return Ptr<R>(new R(*a, maRow(a->acs), a->v + pos - 1, ArrayViewTag()));
}

// Column view j of a matrix: element i is the parent's (i,j); its step is the
// parent's step times the number of columns. Columns of higher ranks are
// refused: their elements are not equally spaced, so no index map of this
// module addresses exactly them.
template <class R, class A>
Ptr<R> aCol(A const* a, int j) {
  if (a->acs.dim != 2) {
    array_fail(true, "%s: column views exist for matrices only", a->vtype);
    return Ptr<R>();
  }
  if (j < 1 || j > a->acs.n[1]) {
    array_fail(true, "%s: column %d outside 1..%d", a->vtype, j, a->acs.n[1]);
    return Ptr<R>();
  }
  Ptr<R> r(new R());
  view_share(*r, *a);
  r->v = a->v + a->acs.offset + a->acs.stride[0] + (long)j * a->acs.stride[1] - 1;
  r->acs = maCol(a->acs);
  r->set_vector_default();
  return r;
}

// x's elements seen with the extents n[0..r-1]; empty when they do not
// account for exactly x's elements.
template <class R, class T>
Ptr<R> tamFormat(Ptr<TArray1<T>> const& x, int rank, int const* n) {
  long long const c = maCount(rank, n);
  if (c < 0 || (long long)x->acs.step * (c - x->acs.vdim) != 0) return Ptr<R>();
  if (!maFits(rank, x->acs.step, n)) return Ptr<R>();  // no index map can hold them
  Ptr<R> r(new R());
  view_share(*r, *x);
  r->acs = maMake(rank, x->acs.step, n);
  r->set_vector_default();
  return r;
}

// All elements of a seen as one row, in storage order.
template <class A>
Ptr<TArray1<typename A::value_type>> tamAll(Ptr<A> const& a) {
  Ptr<TArray1<typename A::value_type>> r(new TArray1<typename A::value_type>());
  view_share(*r, *a);
  int const n[1] = {a->acs.vdim};
  r->acs = maMake(1, a->acs.step, n);
  r->set_vector_default();
  return r;
}

#define ARRAY_VIEW_FAMILY(t, T)                                                                  \
  inline Ptr<TArray1<T>> t##a2Row(Ptr<TArray2<T>> const& a, int i) { return aRow<TArray1<T>>(a.get(), i); } \
  inline Ptr<TArray2<T>> t##a3Row(Ptr<TArray3<T>> const& a, int i) { return aRow<TArray2<T>>(a.get(), i); } \
  inline Ptr<TArray3<T>> t##a4Row(Ptr<TArray4<T>> const& a, int i) { return aRow<TArray3<T>>(a.get(), i); } \
  inline Ptr<TArray4<T>> t##a5Row(Ptr<TArray5<T>> const& a, int i) { return aRow<TArray4<T>>(a.get(), i); } \
  inline Ptr<TArray1<T>> t##a2Col(Ptr<TArray2<T>> const& a, int j) { return aCol<TArray1<T>>(a.get(), j); } \
  inline Ptr<TArray2<T>> t##a3Col(Ptr<TArray3<T>> const& a, int j) { return aCol<TArray2<T>>(a.get(), j); } \
  inline Ptr<TArray3<T>> t##a4Col(Ptr<TArray4<T>> const& a, int j) { return aCol<TArray3<T>>(a.get(), j); } \
  inline Ptr<TArray4<T>> t##a5Col(Ptr<TArray5<T>> const& a, int j) { return aCol<TArray4<T>>(a.get(), j); } \
  inline Ptr<TArray2<T>> t##a2Format(Ptr<TArray1<T>> const& x, int n1, int n2) {                 \
    int const n[] = {n1, n2};                                                                    \
    return tamFormat<TArray2<T>>(x, 2, n);                                                       \
  }                                                                                              \
  inline Ptr<TArray3<T>> t##a3Format(Ptr<TArray1<T>> const& x, int n1, int n2, int n3) {         \
    int const n[] = {n1, n2, n3};                                                                \
    return tamFormat<TArray3<T>>(x, 3, n);                                                       \
  }                                                                                              \
  inline Ptr<TArray4<T>> t##a4Format(Ptr<TArray1<T>> const& x, int n1, int n2, int n3, int n4) { \
    int const n[] = {n1, n2, n3, n4};                                                            \
    return tamFormat<TArray4<T>>(x, 4, n);                                                       \
  }                                                                                              \
  inline Ptr<TArray5<T>> t##a5Format(Ptr<TArray1<T>> const& x, int n1, int n2, int n3, int n4,  \
                                     int n5) {                                                   \
    int const n[] = {n1, n2, n3, n4, n5};                                                        \
    return tamFormat<TArray5<T>>(x, 5, n);                                                       \
  }                                                                                              \
  inline Ptr<TArray1<T>> t##a2All(Ptr<TArray2<T>> const& a) { return tamAll(a); }               \
  inline Ptr<TArray1<T>> t##a3All(Ptr<TArray3<T>> const& a) { return tamAll(a); }               \
  inline Ptr<TArray1<T>> t##a4All(Ptr<TArray4<T>> const& a) { return tamAll(a); }               \
  inline Ptr<TArray1<T>> t##a5All(Ptr<TArray5<T>> const& a) { return tamAll(a); }

ARRAY_VIEW_FAMILY(d, double)
ARRAY_VIEW_FAMILY(i, int)
ARRAY_VIEW_FAMILY(z, double_complex)
#undef ARRAY_VIEW_FAMILY

#endif
