// XDR element runs of int and double arrays: written at a byte offset that
// the caller keeps, read back later from that offset.
#ifndef ARRAY_ARRAYXDR_H
#define ARRAY_ARRAYXDR_H

#include <rpc/types.h>
#include <rpc/xdr.h>

#include <cstdio>

#include "array/array.h"

// Offset of the run written at f's current position; -1 when f has no
// position (a pipe) or after a failure (reported).
template <class A>
double tamXDump(Ptr<A> const& a, FILE* f, xdrproc_t proc);
// Offset of the run appended to the file fname (created when missing).
template <class A>
double tamXAppend(Ptr<A> const& a, char const* fname, xdrproc_t proc);
// Reads the run at offset of fname into a; false after a failure (reported).
template <class A>
bool tamXRestore(Ptr<A> const& a, char const* fname, double offset, xdrproc_t proc);
// Reads a's elements from f; 0 on success, 1 after a failure (reported).
template <class A>
int tamXDRHandler(A* a, FILE* f, xdrproc_t proc);
// Seeks f to offset (negative: 0; fractions dropped), then reads the run.
template <class A>
bool tamXLoad(Ptr<A> const& a, FILE* f, double offset, xdrproc_t proc);

#define ARRAY_XDR_FORMS(t, T, r, proc)                                                   \
  inline double t##a##r##XDump(Ptr<TArray##r<T>> a, FILE* f) {                           \
    return tamXDump(a, f, (xdrproc_t)proc);                                              \
  }                                                                                      \
  inline double t##a##r##XAppend(Ptr<TArray##r<T>> a, char const* fname) {               \
    return tamXAppend(a, fname, (xdrproc_t)proc);                                        \
  }                                                                                      \
  inline bool t##a##r##XLoad(Ptr<TArray##r<T>> a, FILE* f, double offset) {              \
    return tamXLoad(a, f, offset, (xdrproc_t)proc);                                      \
  }                                                                                      \
  inline bool t##a##r##XRestore(Ptr<TArray##r<T>> a, char const* fname, double offset) { \
    return tamXRestore(a, fname, offset, (xdrproc_t)proc);                               \
  }

#define ARRAY_XDR_FAMILY(t, T, proc) \
  ARRAY_XDR_FORMS(t, T, 1, proc)     \
  ARRAY_XDR_FORMS(t, T, 2, proc)     \
  ARRAY_XDR_FORMS(t, T, 3, proc)     \
  ARRAY_XDR_FORMS(t, T, 4, proc)     \
  ARRAY_XDR_FORMS(t, T, 5, proc)

ARRAY_XDR_FAMILY(d, double, xdr_double)
ARRAY_XDR_FAMILY(i, int, xdr_int)
#undef ARRAY_XDR_FAMILY
#undef ARRAY_XDR_FORMS

#endif
