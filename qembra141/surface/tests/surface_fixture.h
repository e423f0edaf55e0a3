// Test-only helpers of the facet stages: a mesh of points alone (no
// tetrahedra) ready for a facet triangulation, points laid into planes of
// several attitudes, and exact checks in rationals (GMP) that a facet's
// subfaces triangulate the convex hull of its vertices and that every edge
// is locally Delaunay in the plane.
#ifndef QEMBRA141_SURFACE_TESTS_SURFACE_FIXTURE_H
#define QEMBRA141_SURFACE_TESTS_SURFACE_FIXTURE_H

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_surface {

typedef qembramesh Q;
typedef std::array<double, 2> uv;
typedef std::array<double, 3> xyz;

// Planes a facet's points are laid into: (u, v) is taken to a point of the
// plane by a similarity, so circles stay circles and integers stay exact.
enum plane { FLAT_XY, SHIFTED_YZ, TILTED };
xyz inplane(plane p, const uv& q);
const char* planename(plane p);

// A mesh of the given points with the switches (-p added), no tetrahedra,
// every point a VOLUME_VERTEX (as after the Delaunay construction), an
// empty above-point table for `facets` facets and a flip queue.
struct facetmesh {
  facetmesh(const std::vector<xyz>& points, const std::string& switches, int facets = 1);
  std::unique_ptr<testing_mesh::builtmesh> bm;
  Q& m;
  Q::queue flipqueue;
  std::vector<Q::point> pts;
  // The points at the given positions as a vertex list of a facet.
  std::unique_ptr<Q::list> vertexlist(const std::vector<int>& order) const;
};

// Sign of the exact orientation (orient3d's sign).
int orientsign(const double* a, const double* b, const double* c, const double* d);
// Positive when d, in the plane of a, b, c, lies strictly inside their
// circumcircle, 0 on it, negative outside (exact).
int incirclesign(const double* a, const double* b, const double* c, const double* d);

// The live subfaces whose marker is `facet`.
std::vector<Q::face> subfacesof(Q& m, int facet);
// Every failure of the facet's subfaces against the vertices, one line
// each; empty when they triangulate the convex hull of the vertices with
// symmetric neighbour links, every vertex used (copies of one place count
// once) and, when asked, every interior edge locally Delaunay.
std::string checkfacet(Q& m, int facet, const std::vector<Q::point>& vertices, bool delaunay = true);

// A subface's corners as a sorted triple, for comparing triangulations.
std::array<Q::point, 3> corners(const Q::face& s);

}  // namespace testing_surface
}  // namespace qembra_141

#endif
