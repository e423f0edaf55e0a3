/*
 * Reads type name and element count through the base class, and compares two vectors by these and
 * their operation tables.
 */
#include "array/vector.h"

#include <cstring>

#include "stdcxx/vxassert.h"

char const* vtype(Ptr<Vector> v) { return v->vtype; }

int vdim(Ptr<Vector> v) { return v->vdim(); }

bool vassert(Ptr<Vector> v1, Ptr<Vector> v2) {
  // Each object holds its own copy of the name, so the text is compared, not the address.
  VX_ASSERT(!strcmp(v1->vtype,v2->vtype), "vassert");
  VX_ASSERT(v1->vlib==v2->vlib, "vassert");
  VX_ASSERT(v1->vdim()==v2->vdim(), "vassert");
  return true;
}
