// Test-only PLCs for the surface stage: a PLC written as data (the shared
// samples' form: points, facets as polygons with hole points, markers), a
// run of the Delaunay construction and the surface stage on it, and what
// the surface mesh then holds: subfaces and their area per facet, the
// subsegments as point-number pairs, the ring around a segment, and a
// check of every link between subfaces and subsegments.
#ifndef QEMBRA141_SURFACE_TESTS_SURFACE_PLC_H
#define QEMBRA141_SURFACE_TESTS_SURFACE_PLC_H

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qembra141/tests/meshbuilder.h"
#include "qembrasamples/plcsamples.h"

namespace qembra_141 {
namespace testing_surface {

typedef qembramesh Q;

// PLCs as the samples every version shares write them.
typedef qembra_samples::plcfacet plcfacet;
typedef qembra_samples::plcinput plcdata;

// The unit cube, points 1-4 the bottom counter-clockwise, 5-8 the top;
// facets bottom, top, y = 0, x = 1, y = 1, x = 0.
plcdata unitcubeplc();

// The PLC meshed up to the surface stage with the switches (-p added):
// the Delaunay tetrahedralization, then meshsurface(), with what they
// printed and the integer thrown (0: none). `stl` runs it as input read
// from an STL file; `prepare` adds to the filled structure (periodic
// groups).
struct surfacerun {
  surfacerun(const plcdata& plc, const std::string& switches, bool stl = false,
             std::function<void(qembraio&)> prepare = nullptr);
  std::unique_ptr<testing_mesh::builtmesh> bm;
  Q& m;
  int code = 0;
  long segments = -1;  // what meshsurface() returned
  std::string out;
};

// The live subfaces of facet `facet`, and their total area.
int subfacecount(Q& m, int facet);
double facetarea(Q& m, int facet);
// Every live subsegment as a sorted pair of point numbers.
std::set<std::pair<int, int>> subsegmentpairs(Q& m);
// The live subsegment with ends a and b (point numbers), turned to run
// a -> b; a null record when there is none.
Q::face subsegmentat(Q& m, int a, int b);
// The apexes (point numbers) of the ring at the subsegment, in ring order
// from the subface its first link names, each subface turned to the
// subsegment's direction; empty when the ring does not close.
std::vector<int> ringapexes(Q& m, const Q::face& seg);
// Every fault of the links between subfaces and subsegments, one line
// each: a subsegment link naming no live subsegment on that edge, a
// neighbour without the edge or not linking back, a ring that does not
// close or holds a subface without the subsegment, a subsegment whose
// first link names no live subface on its edge. Empty when none.
std::string checksurface(Q& m);

}  // namespace testing_surface
}  // namespace qembra_141

#endif
