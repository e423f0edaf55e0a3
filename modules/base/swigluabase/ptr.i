// Ptr<T> as the binding modules see it: a smart pointer, so that its Lua
// class offers the methods of its target. A binding module instantiates it
// with %template(Ptr<Name>) Ptr<T>; after %template(<Name>) T.
%{
#include "stdcxx/ptr.h"
%}

template <class T>
class Ptr {
 public:
  Ptr();
  ~Ptr();
  T* operator->() const;
};

// __deref__ of Ptr<T> hands out the object together with a counted copy of
// the pointer, so the object lives as long as Lua holds what it got, for
// every T: emptying or collecting the pointer never leaves the object's
// handle pointing into freed memory. A module using this includes
// "luacxx/swigext_keep.h".
%typemap(out) SWIGTYPE* operator-> %{
  SWIG_NewPointerObj(L, (void*)$1, $descriptor, 0);
  swigext_keep_ref(L, -1, new Ptr<$*1_ltype >(*arg1));
  SWIG_arg++;
%}
%define PTR_DEREF_KEEPS(T)
%typemap(out) T* operator-> %{
  SWIG_NewPointerObj(L, (void*)$1, $descriptor, 0);
  swigext_keep_ref(L, -1, new Ptr<T >(*arg1));
  SWIG_arg++;
%}
%enddef

// A member that is a counted pointer reads as a counted copy of it, so the
// script's value keeps the object alive, never a pointer into the owner
// that would outlive it.
%define PTR_MEMBER_COPY(T, member)
%typemap(out) Ptr<T >* member %{
  if ($1->get()) SWIG_NewPointerObj(L, new Ptr<T >(*$1), $descriptor, 1); else lua_pushnil(L);
  SWIG_arg++;
%}
%enddef
