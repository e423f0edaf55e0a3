// Small meshes for the Steiner stage: facet and segment Steiner points on
// the hull and inside, and a point whose star no tetrahedralization of its
// vertices fills.
#ifndef QEMBRA141_STEINER_TESTS_STEINER_MESHES_H
#define QEMBRA141_STEINER_TESTS_STEINER_MESHES_H

#include <vector>

#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {

// A mesh and the input positions of its facet Steiner points (the builder
// types segment points itself).
struct steinermesh {
  meshinput data;
  std::vector<int> facetpoints;
  int volumepoint = -1;
};

// Triangle A B C on z = 0 with point 3 inside it, joined to D above: the
// point lies on a hull facet.
steinermesh hullfacetpoint();
// The same triangle joined to D above and E below: the point lies on an
// inner facet.
steinermesh innerfacetpoint();
// Point 2 in the middle of the hull segment A B, where the facets A B C
// (z = 0) and A B D meet.
steinermesh hullsegmentpoint();
// The lattice with a half facet on z = 1 (x from 0 to 1) whose edge at
// x = 1 lies inside the volume: the point 13 in the middle of that segment
// has a single subface around the segment.
steinermesh finsegmentpoint();
// A prism of two triangles, twisted so that it is convex (`convex`) or
// that no tetrahedra on its six corners fill it, joined to a point inside.
steinermesh twistedprism(bool convex);

}  // namespace testing_mesh
}  // namespace qembra_141

#endif
