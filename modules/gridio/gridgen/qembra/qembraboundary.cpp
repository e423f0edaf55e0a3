// Whether the boundary of a tetrahedral mesh is free of encroached segments
// and triangles, by generator 1.4.1's own tests on the mesh rebuilt from the
// record's tetrahedra and faces, whatever version is selected.
#include "gridgen/qembra/qembragen.h"

#include "gridgen/qembra/qembrawrap.h"
#include "stdcxx/error.h"

namespace {

// Subsegments (or subfaces) of the pool whose diametral ball holds a mesh
// point, tested with no test point, no reference point and no queueing.
long encroached_segments(qembra_141::qembramesh& m) {
  long n = 0;
  m.subsegpool->traversalinit();
  qembra_141::qembramesh::face s;
  for (s.sh = m.shellfacetraverse(m.subsegpool); s.sh; s.sh = m.shellfacetraverse(m.subsegpool)) {
    s.shver = 0;
    if (m.checkseg4encroach(&s, nullptr, nullptr, false)) ++n;
  }
  return n;
}

long encroached_subfaces(qembra_141::qembramesh& m) {
  long n = 0;
  m.subfacepool->traversalinit();
  qembra_141::qembramesh::face s;
  for (s.sh = m.shellfacetraverse(m.subfacepool); s.sh; s.sh = m.shellfacetraverse(m.subfacepool)) {
    s.shver = 0;
    if (m.checksub4encroach(&s, nullptr, false)) ++n;
  }
  return n;
}

}  // namespace

bool ggQembraDelaunyOnBoundary(Ptr<GridGenIO> gg) {
  // The mesh is rebuilt from the record's cells, with its facets as their
  // faces: the rebuilding frees a facet list, which a record only lends.
  if (!gg->cells || gg->facetpolygonlist) {
    ErrorMsg("qembrawrap",
             gg->cells ? "record: the boundary test takes the faces of the cells as facets of 3 columns, not as facet polygons"
                       : "record: the boundary test rebuilds a mesh from its cells, and this record has none",
             ErrorRaising());
    return false;
  }
  QembraIO io(qembra_version_141, gg);
  if (io.failed) return false;  // the record was refused, and that was said
  qembra_141::qembrabehavior b;
  char flags[] = "rCCC";
  char* argv[] = {flags};
  if (!b.parse_commandline(0, argv)) throw 1;
  qembra_141::qembramesh m;
  m.input = io.qio141.p;
  m.behavior = &b;
  qembra_141::exactinit();
  m.initializepools();
  m.transfernodes();
  m.reconstructmesh();
  return encroached_segments(m) + encroached_subfaces(m) > 0;
}
