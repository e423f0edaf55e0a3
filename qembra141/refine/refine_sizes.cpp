// Point sizes for refinement without a background mesh: the local feature
// size of every vertex, and the size of a new point from its neighbours.
#include <cmath>
#include <cstdio>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

double qembramesh::refinesize(point p) const {
  if (behavior->usebgmesh && bgm != nullptr) {
    return bgm->input->numberofpointattributes > 0 ? p[3] : 0.0;
  }
  return behavior->quality ? p[pointmtrindex] : 0.0;
}

}  // namespace qembra_141
