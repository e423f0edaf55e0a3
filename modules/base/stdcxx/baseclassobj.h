// An object another object keeps alive through a shared reference without
// knowing its type; known only by its virtual destructor.
#ifndef STDCXX_BASECLASSOBJ_H
#define STDCXX_BASECLASSOBJ_H

class BaseClassObj {
 public:
  virtual ~BaseClassObj() {}
};

#endif
