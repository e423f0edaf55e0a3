// Every array seen as a flat vector of its elements, with the operation
// table of its element type.
#ifndef ARRAY_VECTOR_H
#define ARRAY_VECTOR_H

#include "stdcxx/ptr.h"

struct ArrayLib;

class Vector {
 public:
  ArrayLib const* vlib = nullptr;  // iaLib, daLib or zaLib
  char vtype[16] = "";             // type name, for example "DArray2"

  Vector() {}
  virtual int vdim() const = 0;
  virtual int dim() const = 0;
  virtual ~Vector() {}
};

char const* vtype(Ptr<Vector> v);
int vdim(Ptr<Vector> v);
// True when both have the same type name, table and element count;
// otherwise the program stops with the failed comparison.
bool vassert(Ptr<Vector> v1, Ptr<Vector> v2);

#endif
