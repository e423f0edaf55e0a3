// Test support for the flips and the splits: a validator of the whole
// mesh, snapshots of every link word, a canonical form by corners, handles
// found by corners and the flip queue read back as corner positions.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_FLIPS_TESTS_FLIPS_FIXTURE_H
#define QEMBRA142_FLIPS_TESTS_FLIPS_FIXTURE_H

#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// The first broken invariant, or "" for a sound mesh: neighbour links and
// back-links, shared corners, negative orientation, hull count and the
// face dummytet refers to, marks, subface back-links and subface rings.
std::string validate(qembramesh& m);

// Live tetrahedra (fourth corner set) in pool order.
std::vector<qembramesh::tetrahedron> livetets(qembramesh& m);

// Every word of every live tetrahedron and subface record, by record.
typedef std::map<const void*, std::vector<const void*>> snapshot;
snapshot takesnapshot(qembramesh& m);

// The tetrahedra and the subfaces by their corner positions (sorted).
struct canonical {
  std::set<std::array<int, 4>> tets;
  std::set<std::array<int, 3>> subfaces;  // attached faces with a subface
  bool operator==(const canonical& o) const { return tets == o.tets && subfaces == o.subfaces; }
};
canonical canonicalform(builtmesh& bm);

// Position of a point (input order), or -1.
int pos(builtmesh& bm, qembramesh::point p);
// The face (i, j, k) of the tetrahedron with the fourth corner l, turned to
// run i -> j; null tet when there is none.
qembramesh::triface facehandle(builtmesh& bm, int i, int j, int k, int l);
// Handle as positions (org, dest, apex, oppo).
std::array<int, 4> corners(builtmesh& bm, const qembramesh::triface& t);
// The flip queue drained, each face entry as (org, dest, apex, recorded
// opposite corner) in positions.
std::vector<std::array<int, 4>> drainfaces(builtmesh& bm, qembramesh::queue& q);

// The queue of badface items the flip steps use.
struct flipqueue : qembramesh::queue {
  flipqueue() : qembramesh::queue((int)sizeof(qembramesh::badface)) {}
};

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

namespace QEMBRA_NS {
namespace testing_mesh {

// Drains the flip queue: stale entries are skipped, a face failing the
// Delaunay test is classified and flipped when its class allows.
void flippass(qembramesh& m, qembramesh::queue& q);

// Incremental construction: the given points enter, in order, a mesh made
// of one enclosing tetrahedron (positions 0..3; the points follow from 4)
// through location, duplicate test, insertion and a flip pass.
std::unique_ptr<builtmesh> delaunay(const std::vector<std::array<double, 3>>& points,
                                    const std::string& switches = "");

// Subsegments per edge in the tetrahedra's shell words (the mesh needs
// shell words: switch p). An empty map is first filled with one new
// subsegment for every edge except `skip`; then every edge word of every
// live record is written from the map by the edge's corners (none where
// the map has no entry).
typedef std::map<std::pair<qembramesh::point, qembramesh::point>, double*> edgemap;
void writeedgewords(builtmesh& bm, edgemap& words, std::array<int, 2> skip = {-1, -1});

// True when every edge word already is what writeedgewords would write.
bool edgewordsfollowcorners(builtmesh& bm, edgemap& words);

// n points uniformly in the unit cube, the same for the same seed.
std::vector<std::array<double, 3>> randompoints(int n, unsigned seed);

// The fourth corner of the tetrahedron beyond the face (x, y, z) (input
// positions) seen from the one whose fourth corner is `inner`; -1 for none.
int beyond(builtmesh& bm, int x, int y, int z, int inner);

// A test row's name made fit for a test name.
template <class Info>
std::string rowname(const Info& info) {
  std::string s = info.param.name;
  for (char& c : s) {
    if (!isalnum((unsigned char)c)) c = '_';
  }
  return s;
}

// Interior faces whose opposite corner lies strictly inside the
// neighbour's circumsphere.
int nonlocallydelaunay(qembramesh& m);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
