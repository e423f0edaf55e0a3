// The class descriptor every array can carry (which function space,
// partition, region species and grid it belongs to). The array module only
// shares, copies and releases it; the discretisation derives from it.
#ifndef ARRAY_ARRAYCLASS_H
#define ARRAY_ARRAYCLASS_H

#include "stdcxx/baseclassobj.h"

class ArrayClassBase {
 public:
  virtual ~ArrayClassBase() {}
};

#endif
