// The small meshes the output tests write: the cube with markers and
// attributes, with region attributes, and with one periodic pair of facets.
#ifndef QEMBRA141_OUTPUT_TESTS_OUTPUT_FIXTURES_H
#define QEMBRA141_OUTPUT_TESTS_OUTPUT_FIXTURES_H

#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {

// cubefrom1 and markedcube are the shared test meshes (meshbuilder_data.h).
meshinput markedcubefrom1();
// The marked cube with a hole and two regions (attributes 2.9 and -1.5).
meshinput markedcubewithregions();
// The cube with a facet marker list but no subfaces.
meshinput facetmarkersonly();
// Tetrahedron attributes 10 + i; with -A the finished mesh holds the region
// attribute 100 + i after them.
meshinput regioncube();
// The hull triangles as subfaces, bottom facet marker 1, top 2, sides 3;
// one periodic group maps the bottom onto the top (z + 1). Points 2 and 3
// are facet points linked to their images 6 and 7; the bottom edge 0-1 and
// the top edge 4-5 are segments paired by a segment-periodic record.
meshinput periodiccube();
meshinput periodiccubefrom1();

// What the construction would have left that the builder does not make:
// the point sizes (-q), the region attributes (-A), the periodic links and
// records.
void finishmesh(builtmesh& bm);

}  // namespace testing_mesh
}  // namespace qembra_141

#endif
