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
