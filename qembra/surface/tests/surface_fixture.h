// Test support for the surface operations: checks of subsegment chains,
// snapshots that include subsegments, subfaces found by their corners, the
// edge-flip pass of a facet, the flip queue read back as edges, and PLCs
// meshed by the surface mesher alone.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_SURFACE_TESTS_SURFACE_FIXTURE_H
#define QEMBRA142_SURFACE_TESTS_SURFACE_FIXTURE_H

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembrasamples/plcsamples.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// validate() plus the subsegments: corners, both-way chain links, a live
// subface link whose edge carries the subsegment, and every subface's
// subsegment links to live subsegments on its own edge.
std::string checkshells(qembramesh& m);

// takesnapshot() plus every word of every live subsegment but word 0 (its
// subface link, which a split and its undo may move).
snapshot shellsnapshot(qembramesh& m);

// The live subface with corners i, j, k (positions), turned to run i -> j;
// a null record when there is none.
qembramesh::face subfaceat(builtmesh& bm, int i, int j, int k);
// A live subface with the edge i-j, turned to run i -> j.
qembramesh::face subfacewithedge(builtmesh& bm, int i, int j);
std::vector<qembramesh::shellface> livesubfacelist(qembramesh& m);
std::vector<qembramesh::shellface> livesubseglist(qembramesh& m);

// A subface alone at a segment links to itself there, as it does once any
// operation has touched that edge (the builder leaves such links empty).
void closelonesegments(qembramesh& m);

// Drains the queue: each edge entry as (recorded origin, recorded
// destination) in positions, (-1, -1) for an entry of no subface.
std::vector<std::array<int, 2>> drainedges(builtmesh& bm, qembramesh::queue& q);

// Drains the queue of edge entries: an edge still present, carrying no
// subsegment, with a neighbour whose far corner lies strictly inside the
// circle of its subface, is flipped. False when the pass has not ended
// after many flips (a wrong in-circle sign would flip forever).
bool edgeflippass(qembramesh& m, qembramesh::queue& q);

// Twice the signed area of (a, b, c) in the xy-plane; exact for the small
// halves the fixtures use.
double area2(const double* a, const double* b, const double* c);
// In-circle of d against (a, b, c) in the xy-plane, positive inside for a
// counter-clockwise (a, b, c); exact for the fixtures' coordinates.
double incircle2(const double* a, const double* b, const double* c, const double* d);

// Every edge without a subsegment between two subfaces of a facet in a
// plane z = const is locally Delaunay, by the exact planar in-circle
// test; "" when all are.
std::string locallydelaunay(qembramesh& m);

// A PLC written as data (the records every version's tests share).
using plcfacet = ::qembra_samples::plcfacet;
using plcinput = ::qembra_samples::plcinput;
// Fills an initialised structure with the PLC.
void fillplc(qembraio& in, const plcinput& plc);
// The unit cube numbered from 1, its faces marked 1 to 6 (bottom, top,
// front y = 0, back y = 1, left x = 0, right x = 1).
plcinput unitcube();

// The surface mesher run as a loader runs it: pools, points, meshsurface,
// nothing else; or, with `delaunay`, after the Delaunay step as a whole
// run has it. `prepare` fills the input (a PLC, a file read); `kind` is
// the input kind a file name would have set.
struct surfacerun {
  std::unique_ptr<poolmesh> pm;
  int code = 0;
  std::string printed;
  surfacerun(const char* switches, const std::function<void(qembraio&)>& prepare,
             bool delaunay = false, inputkindtype kind = INPUT_POLY);
  qembramesh& m() { return pm->m; }
  qembraio& in() { return pm->in; }
  // Corner point numbers of every live subface (sorted within each) with
  // its facet mark, and end numbers of every live subsegment (sorted).
  std::vector<std::array<int, 4>> subfaces();
  std::vector<std::array<int, 2>> subsegments();
};

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
