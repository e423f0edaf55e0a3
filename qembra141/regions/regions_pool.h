// The infection pools of the hole and region stage: one tetrahedron pointer
// per item, 1024 to a block, visited in the order they were added (the
// block size and the reading of an item are the shared source's).
#ifndef QEMBRA141_REGIONS_POOL_H
#define QEMBRA141_REGIONS_POOL_H

#include "qembra/regions/regions_internal.h"

namespace qembra_141 {
namespace regions {

inline void addtet(qembramesh::memorypool* pool, qembramesh::tetrahedron t) {
  *static_cast<qembramesh::tetrahedron*>(pool->alloc()) = t;
}

// A record freed to its pool has no corners.
inline bool deadtet(qembramesh::tetrahedron t) { return t[4] == nullptr; }

}  // namespace regions
}  // namespace qembra_141

#endif
