// Public header of generator version 1.4.2: the mesh, the switches and the
// exchange structure in namespace qembra_142, declared by the source the
// versions share (qembra/qembramesh.h) with this folder's version.h. A
// translation unit may include this beside the other versions' public
// headers in any order.
#pragma push_macro("QEMBRA_VERSION")
#pragma push_macro("QEMBRA_NS")
#undef QEMBRA_VERSION
#define QEMBRA_VERSION 142
#include "qembra142/version.h"
#include "qembra/qembramesh.h"
#pragma pop_macro("QEMBRA_NS")
#pragma pop_macro("QEMBRA_VERSION")
