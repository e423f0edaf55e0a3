// Test support for the facet recovery: owned lists of the cavity steps, a
// mesh whose quadrilateral facet is crossed by a mesh edge, free-standing
// subfaces, the test-only volume-insertion driver that fills a cavity's
// vertices inside the same mesh, and lookups of faces by corners.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_RECOVERY_TESTS_RECOVERY_FIXTURE_H
#define QEMBRA142_RECOVERY_TESTS_RECOVERY_FIXTURE_H

#include <array>
#include <memory>
#include <vector>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {

typedef qembramesh::list list;
typedef qembramesh::triface triface;
typedef qembramesh::face face;
typedef qembramesh::point point;

// Lists of tetrahedron handles, subface handles and points.
struct trifacelist : list {
  trifacelist() : list((int)sizeof(qembramesh::triface), nullptr, 8, 8) {}
};
struct facelist : list {
  facelist() : list((int)sizeof(qembramesh::face), nullptr, 8, 8) {}
};
struct pointlist : list {
  pointlist() : list((int)sizeof(qembramesh::point), nullptr, 8, 8) {}
};

// Everything the region and cavity steps fill, owned together.
struct cavitylists {
  facelist missing, crosssh;
  trifacelist crossedges, crosstets, posfaces, negfaces;
  pointlist equat, horiz, pospts, negpts;
  qembramesh::queue missingq{(int)sizeof(qembramesh::face)};
  std::vector<int> work = std::vector<int>(64, 0);
};

// A kite a, b, c, d (positions 0..3) in the plane z = 0 with its long
// diagonal ac, and p, q (4, 5) above and below a point of abc: four
// tetrahedra around the edge pq, hull subfaces on the eight outer faces
// (positions 0..7 of `subfaces`) and the facet's subfaces abc and acd
// (`missing`), free-standing, sharing the edge ac. `extra` are further
// triangles that are faces of the tetrahedra (made subfaces too).
struct kitemesh {
  std::unique_ptr<builtmesh> bm;
  std::vector<qembramesh::face> missing;
  explicit kitemesh(const std::vector<std::array<int, 3>>& extra = {},
                    const std::string& switches = "pQ");
};

// The kite's missing region grown from abc and the cavity around pq.
void formkitecavity(kitemesh& k, cavitylists& c);

// A subface (i, j, k) attached to no tetrahedron.
qembramesh::face freesubface(builtmesh& bm, int i, int j, int k);

// Fills the given points with tetrahedra in the same mesh: an enclosing
// tetrahedron of four new points, insertion of every point with flip
// passes, then the tetrahedra at the enclosing points and those points
// removed. `newtets` receives every tetrahedron made.
void fillcavity(builtmesh& bm, const std::vector<qembramesh::point>& points, list* newtets);

// A face (i, j, k) of a live tetrahedron other than `not_in` that is not
// infected; the handle at version 0 (null tet when none).
qembramesh::triface findface(qembramesh& m, qembramesh::point i, qembramesh::point j,
                             qembramesh::point k, qembramesh::tetrahedron not_in = nullptr);

// The number of faces whose neighbour is the outer space.
long counthull(qembramesh& m);

// Items of a list, copied.
template <class T>
std::vector<T> items(list& l) {
  std::vector<T> out;
  for (int i = 0; i < l.len(); i++) out.push_back(*static_cast<T*>(l[i]));
  return out;
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
