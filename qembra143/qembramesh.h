// Public header of generator version 1.4.3: the mesh, the switches and the
// exchange structure in namespace qembra_143. The declarations are those of
// the shared source (qembra/qembramesh.h), compiled once more for version
// 143 with this folder's version.h; a translation unit may include this and
// 1.4.2's public header in either order.
#pragma push_macro("QEMBRA_VERSION")
#pragma push_macro("QEMBRA_NS")
#undef QEMBRA_VERSION
#define QEMBRA_VERSION 143
#include "qembra143/version.h"
#include "qembra/qembramesh.h"
#pragma pop_macro("QEMBRA_NS")
#pragma pop_macro("QEMBRA_VERSION")
