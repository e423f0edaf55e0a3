// Items of the cavity lists read back as handles: subface lists hold
// `face`, tetrahedron lists `triface` (sizes from sizeof, never literals).
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_CAVITY_CAVITY_LISTS_H
#define QEMBRA142_CAVITY_CAVITY_LISTS_H

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {
namespace cavitylists {

inline qembramesh::face subitem(qembramesh::list* l, int i) {
  return *static_cast<qembramesh::face*>((*l)[i]);
}
inline qembramesh::triface tetitem(qembramesh::list* l, int i) {
  return *static_cast<qembramesh::triface*>((*l)[i]);
}

}  // namespace cavitylists
}  // namespace QEMBRA_NS

#endif
