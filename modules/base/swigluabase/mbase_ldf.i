// The data-file handlers on binding userdata (declared in arrayldf_ud.h).
// They live in the wrapper, where the arrays' binding types are known; the
// userdata itself is read by _swigext_cast alone.
%{
#include "swigluabase/arrayldf_ud.h"

#include "luacxx/swigext_lua.h"

namespace {

// The array A held by the Ptr<A> in a binding userdata of exactly that
// type; null (reported) for anything else.
template <class A>
A* mb_userdata_array(void* userdata, swig_type_info* want, char const* what) {
  if (Ptr<A>* p = static_cast<Ptr<A>*>(_swigext_cast(userdata, want->name)))
    if (A* a = p->get()) return a;
  array_fail(false, "data block: the user data is no %s", what);
  return nullptr;
}

}  // namespace

#define MB_LINE_HANDLERS(t, T, r, Name)                                                        \
  int t##a##r##LineHandlerV(void* ud, int line, int ntok, char const** tok) {                  \
    TArray##r<T>* a = mb_userdata_array<TArray##r<T> >(ud, SWIGTYPE_p_PtrT_TArray##r##T_##T##_t_t, Name); \
    return a ? tamLineHandlerV(a, line, ntok, tok) : 1;                                        \
  }                                                                                            \
  int t##a##r##LineHandlerF(void* ud, int line, int ntok, char const** tok) {                  \
    TArray##r<T>* a = mb_userdata_array<TArray##r<T> >(ud, SWIGTYPE_p_PtrT_TArray##r##T_##T##_t_t, Name); \
    return a ? tamLineHandlerF(a, line, ntok, tok) : 1;                                        \
  }                                                                                            \
  int t##a##r##LineDoneF(void* ud, int nlines) {                                               \
    TArray##r<T>* a = mb_userdata_array<TArray##r<T> >(ud, SWIGTYPE_p_PtrT_TArray##r##T_##T##_t_t, Name); \
    return a ? tamLineDoneF(a, nlines) : 1;                                                    \
  }

MB_LINE_HANDLERS(d, double, 1, "PtrDArray1")
MB_LINE_HANDLERS(d, double, 2, "PtrDArray2")
MB_LINE_HANDLERS(i, int, 1, "PtrIArray1")
MB_LINE_HANDLERS(i, int, 2, "PtrIArray2")
#undef MB_LINE_HANDLERS

#define MB_XDR_HANDLER(t, T, r, Name, proc)                                                     \
  int t##a##r##XDRHandler(void* ud, FILE* f) {                                                 \
    TArray##r<T>* a = mb_userdata_array<TArray##r<T> >(ud, SWIGTYPE_p_PtrT_TArray##r##T_##T##_t_t, Name); \
    return a ? tamXDRHandler(a, f, (xdrproc_t)proc) : 1;                                       \
  }

MB_XDR_HANDLER(d, double, 1, "PtrDArray1", xdr_double)
MB_XDR_HANDLER(d, double, 2, "PtrDArray2", xdr_double)
MB_XDR_HANDLER(d, double, 3, "PtrDArray3", xdr_double)
MB_XDR_HANDLER(d, double, 4, "PtrDArray4", xdr_double)
MB_XDR_HANDLER(d, double, 5, "PtrDArray5", xdr_double)
MB_XDR_HANDLER(i, int, 1, "PtrIArray1", xdr_int)
MB_XDR_HANDLER(i, int, 2, "PtrIArray2", xdr_int)
MB_XDR_HANDLER(i, int, 3, "PtrIArray3", xdr_int)
MB_XDR_HANDLER(i, int, 4, "PtrIArray4", xdr_int)
MB_XDR_HANDLER(i, int, 5, "PtrIArray5", xdr_int)
#undef MB_XDR_HANDLER
%}
