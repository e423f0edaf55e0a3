// The start of every version's Delaunay fill of a cavity: the cavity
// counted in the run's statistics and named at -VV, and the lists the fill
// grows emptied.
#include <cstdio>

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::startcavityfill(list* floorlist, list* ceillist, list* ceilptlist,
                                 list* floorptlist, list* frontlist, list* misfrontlist,
                                 list* newtetlist) {
  const long vertices = floorptlist->len() + (ceilptlist != nullptr ? ceilptlist->len() : 0);
  const long faces = floorlist->len() + ceillist->len();
  if (behavior->verbose > 1) {
    std::printf("    Delaunizing cavity (%d floors, %d ceilings, %ld vertices).\n",
                floorlist->len(), ceillist->len(), vertices);
  }
  if (faces > maxcavfaces) maxcavfaces = faces;
  if (vertices > maxcavverts) maxcavverts = vertices;
  frontlist->clear();
  misfrontlist->clear();
  newtetlist->clear();
}

}  // namespace QEMBRA_NS
