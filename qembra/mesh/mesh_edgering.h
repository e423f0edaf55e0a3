// The walk around a mesh edge that every version's stages share: every
// tetrahedron at the edge, turning both ways from the start where the edge
// lies on the hull. It steps with the mesh's own turn (nextface).
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_MESH_MESH_EDGERING_H
#define QEMBRA_MESH_MESH_EDGERING_H

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

// How a walk around an edge ended: the test held at every tetrahedron, it
// failed at one, or the ring never closed (a broken mesh).
enum class edgering { every, notevery, unclosed };

// Asks `holds` of each tetrahedron at t's edge (as a triface at that edge)
// and stops at the first that fails it. The walk turns one way until it
// comes back to t's apex or meets the hull, then from t the other way.
template <class Test>
edgering aroundedge(qembramesh& m, const qembramesh::triface& t, Test holds) {
  const qembramesh::point first = qembramesh::apex(t);
  qembramesh::triface spin = t;
  bool reversed = false;
  for (long steps = 0; steps <= 2 * m.tetpool->livecount + 2; steps++) {
    if (!holds(spin)) return edgering::notevery;
    if (!m.nextface(spin)) {
      if (reversed) return edgering::every;
      reversed = true;
      spin = t;
      qembramesh::reverseedge(spin);
      continue;
    }
    if (!reversed && qembramesh::apex(spin) == first) return edgering::every;
  }
  return edgering::unclosed;
}

}  // namespace QEMBRA_NS

#endif
