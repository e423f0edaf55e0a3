#include "array/arrayxdr.h"

#include <sys/types.h>

#include <cmath>

namespace {

// The run is v[1..vdim]; a view whose elements are not that run is refused.
template <class A>
bool run_ok(A const* a, char const* op) {
  if (a->acs.step != 1)
    return array_fail(true, "%s: not allowed for 'view' on an array (stride>1)", op);
  if (a->acs.vdim > 0 && !a->v) return array_fail(true, "%s: array without storage", op);
  return true;
}

template <class A>
bool transfer(A* a, FILE* f, xdr_op dir, xdrproc_t proc) {
  if (a->acs.vdim == 0) return true;
  XDR xdr;
  xdrstdio_create(&xdr, f, dir);
  bool const ok = xdr_vector(&xdr, (char*)(a->v + 1), (u_int)a->acs.vdim,
                             sizeof(typename A::value_type), proc);
  xdr_destroy(&xdr);  // flushes f
  return ok && !ferror(f);
}

off_t offset_of(double offset) {
  if (!(offset > 0)) return 0;  // negative and NaN
  if (offset >= 9.2e18) return (off_t)9200000000000000000LL;
  return (off_t)offset;
}

}  // namespace

template <class A>
double tamXDump(Ptr<A> const& a, FILE* f, xdrproc_t proc) {
  if (!run_ok(a.get(), "XDump")) return -1;
  double const offset = (double)ftello(f);
  if (!transfer(a.get(), f, XDR_ENCODE, proc)) {
    array_fail(false, "XDump: writing %d elements failed", a->acs.vdim);
    return -1;
  }
  return offset;
}

template <class A>
double tamXAppend(Ptr<A> const& a, char const* fname, xdrproc_t proc) {
  if (!run_ok(a.get(), "XAppend")) return -1;
  FILE* f = fopen(fname, "a");
  if (!f) {
    array_fail(false, "XAppend: cannot open \"%s\" for appending", fname);
    return -1;
  }
  fseeko(f, 0, SEEK_END);
  double const offset = (double)ftello(f);
  bool ok = transfer(a.get(), f, XDR_ENCODE, proc);
  if (fclose(f) != 0) ok = false;
  if (!ok) {
    array_fail(false, "XAppend: writing %d elements to \"%s\" failed", a->acs.vdim, fname);
    return -1;
  }
  return offset;
}

template <class A>
int tamXDRHandler(A* a, FILE* f, xdrproc_t proc) {
  if (!run_ok(a, "XDR read")) return 1;
  if (!transfer(a, f, XDR_DECODE, proc)) {
    array_fail(false, "XDR read: the file ends before the %d elements of %s", a->acs.vdim, a->vtype);
    return 1;
  }
  return 0;
}

template <class A>
bool tamXLoad(Ptr<A> const& a, FILE* f, double offset, xdrproc_t proc) {
  if (fseeko(f, offset_of(offset), SEEK_SET) != 0)
    return array_fail(false, "XLoad: cannot seek to offset %.17g", offset);
  return tamXDRHandler(a.get(), f, proc) == 0;
}

template <class A>
bool tamXRestore(Ptr<A> const& a, char const* fname, double offset, xdrproc_t proc) {
  FILE* f = fopen(fname, "r");
  if (!f) return array_fail(false, "XRestore: cannot open \"%s\" for reading", fname);
  bool const ok = tamXLoad(a, f, offset, proc);
  fclose(f);
  if (!ok) return array_fail(false, "XRestore: reading \"%s\" at offset %.17g failed", fname, offset);
  return true;
}

#define ARRAY_XDR_INSTANCES(A)                                                  \
  template double tamXDump(Ptr<A> const&, FILE*, xdrproc_t);                    \
  template double tamXAppend(Ptr<A> const&, char const*, xdrproc_t);            \
  template bool tamXRestore(Ptr<A> const&, char const*, double, xdrproc_t);     \
  template int tamXDRHandler(A*, FILE*, xdrproc_t);                             \
  template bool tamXLoad(Ptr<A> const&, FILE*, double, xdrproc_t);

ARRAY_XDR_INSTANCES(TArray1<double>)
ARRAY_XDR_INSTANCES(TArray2<double>)
ARRAY_XDR_INSTANCES(TArray3<double>)
ARRAY_XDR_INSTANCES(TArray4<double>)
ARRAY_XDR_INSTANCES(TArray5<double>)
ARRAY_XDR_INSTANCES(TArray1<int>)
ARRAY_XDR_INSTANCES(TArray2<int>)
ARRAY_XDR_INSTANCES(TArray3<int>)
ARRAY_XDR_INSTANCES(TArray4<int>)
ARRAY_XDR_INSTANCES(TArray5<int>)
