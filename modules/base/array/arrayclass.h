// The class descriptor every array can carry (which function space,
// partition, region species and grid it belongs to). The array module only
// shares, copies and releases it; the discretisation derives from it.
#ifndef ARRAY_ARRAYCLASS_H
#define ARRAY_ARRAYCLASS_H

class ArrayClassBase {
 public:
  virtual ~ArrayClassBase() {}
};

// An object an array keeps alive through its `owner` reference; known only
// by its virtual destructor.
class BaseClassObj {
 public:
  virtual ~BaseClassObj() {}
};

#endif
