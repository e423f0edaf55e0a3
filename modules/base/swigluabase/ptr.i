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
// the pointer, so the object lives as long as Lua holds what it got. A module
// using this includes "luacxx/swigext_keep.h".
%define PTR_DEREF_KEEPS(T)
%typemap(out) T* operator-> %{
  SWIG_NewPointerObj(L, (void*)$1, $descriptor, 0);
  swigext_keep_ref(L, -1, new Ptr<T >(*arg1));
  SWIG_arg++;
%}
%enddef
