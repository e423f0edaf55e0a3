// XDR element runs of the arrays: dumping, appending to and restoring from files.
#include "array/arrayxdr.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "stdsys/nowaitopen.h"

namespace {

// What a path is when no run can be found in it at an offset: an open or
// read would wait for a writer (a FIFO, a terminal) or get what was never
// written (a folder, a device). Null for a file.
char const* not_a_file(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return nullptr;
}

// Opens `fname` for reading a run (append false) or appending one, without
// waiting on a FIFO: a path that is no file is refused, naming what it is.
FILE* open_run_file(char const* fname, bool append, char const* op) {
  FILE* f = fileOpenNoWait(fname, append ? "a" : "r");
  if (!f) {
    int const error = errno;
    struct stat st;
    char const* kind = stat(fname, &st) == 0 ? not_a_file(st.st_mode) : nullptr;
    if (kind) array_fail(false, "%s: \"%s\" is %s, not a file", op, fname, kind);
    else array_fail(false, "%s: cannot open \"%s\" for %s: %s", op, fname, append ? "appending" : "reading",
                    std::strerror(error));
    return nullptr;
  }
  struct stat st;
  char const* kind = fstat(fileno(f), &st) == 0 ? not_a_file(st.st_mode) : nullptr;
  if (kind) {
    fclose(f);
    array_fail(false, "%s: \"%s\" is %s, not a file", op, fname, kind);
    return nullptr;
  }
  return f;
}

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
  // Element by element through a copy: a run that ends early never leaves
  // an element half new; the elements it holds no value for are 0, as the
  // rows a text block lacks are.
  bool ok = true;
  int i = 1;
  for (; ok && i <= a->acs.vdim; ++i) {
    typename A::value_type e = a->v[i];
    ok = proc(&xdr, &e);
    a->v[i] = ok ? e : typename A::value_type();
  }
  for (; i <= a->acs.vdim; ++i) a->v[i] = typename A::value_type();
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
    array_fail(false, "XDump: cannot write %d elements to %s", a->acs.vdim, array_write_failure(f).c_str());
    return -1;
  }
  return offset;
}

template <class A>
double tamXAppend(Ptr<A> const& a, char const* fname, xdrproc_t proc) {
  if (!run_ok(a.get(), "XAppend")) return -1;
  FILE* f = open_run_file(fname, true, "XAppend");
  if (!f) return -1;
  fseeko(f, 0, SEEK_END);
  double const offset = (double)ftello(f);
  errno = 0;
  bool ok = transfer(a.get(), f, XDR_ENCODE, proc);
  if (fclose(f) != 0) ok = false;
  if (!ok) {
    array_fail(false, "XAppend: writing %d elements to \"%s\" failed: %s", a->acs.vdim, fname,
               std::strerror(errno != 0 ? errno : EIO));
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
  FILE* f = open_run_file(fname, false, "XRestore");
  if (!f) return false;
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
