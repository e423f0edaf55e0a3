// Public header of generator version 1.4.1 (namespace qembra_141): the
// meshing entries, the switches and the exchange structure, with the robust
// predicates and the containers it shares with 1.4.2 and 1.4.3. The shared
// headers are read with QEMBRA_VERSION set to 141 for the length of this
// header, so a translation unit may include this beside the other versions'
// public headers in any order.
#pragma push_macro("QEMBRA_VERSION")
#pragma push_macro("QEMBRA_NS")
#undef QEMBRA_VERSION
#define QEMBRA_VERSION 141
#include "qembra142/mesh/mesh_containers.h"
#include "qembra142/predicates/predicates.h"
#pragma pop_macro("QEMBRA_NS")
#pragma pop_macro("QEMBRA_VERSION")

#ifndef QEMBRA141_QEMBRAMESH_H
#define QEMBRA141_QEMBRAMESH_H

#include "qembra141/io/behavior.h"
#include "qembra141/qembraio.h"

namespace qembra_141 {

// One meshing run on `in` as the switches say; the result goes to `out`, or
// to files named after the output name when `out` is null. `bgmin` is the
// background mesh (read with -b only); points added with -i come from `in`.
// Failures are thrown integers: 0 nothing to do, 1 bad input, 2 internal.
void tetrahedralize(qembrabehavior* b, qembraio* in, qembraio* out, qembraio* bgmin);
// The same after parsing `switches` (the switch-string form); a string the
// parser refuses throws 1.
void tetrahedralize(const char* switches, qembraio* in, qembraio* out, qembraio* bgmin);

}  // namespace qembra_141

#endif
