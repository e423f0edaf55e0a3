// Test support for the refinement cavities.
#include "qembra/cavity/tests/cavity_fixture.h"

#include <algorithm>

namespace QEMBRA_NS {
namespace testing_mesh {

// Builds the small meshes the cavity tests run on and reads results back in a form they can
// compare. The three builders only fill a meshinput with positions into its point list, which a
// test hands to a builtmesh. The readers then work on that live mesh, turning tetrahedra into
// corner positions and counting the marks left on it.
typedef qembramesh::triface triface;

meshinput bookvolume() {
  meshinput d;
  d.points = {{0, 0, 0},  {0, 0, 4},   {4, 0, 2},    {-2, 4, 2},  {-2, -4, 2},
              {0.5, 1, 2}, {-1, 0, 2}, {0.5, -1, 2}, {0, 0, 2},   {1.5, 0, 2}};
  for (int i = 0; i < 3; i++) {
    const int a = 2 + i, n = 2 + (i + 1) % 3, c = 5 + i;
    // Splits the tetrahedron (0, 1, a, n) at its centre c; the last wedge wraps round, so i = 2
    // gives a = 4, n = 2, c = 7.
    d.tets.push_back({0, 1, a, c});
    d.tets.push_back({0, 1, n, c});
    d.tets.push_back({0, a, n, c});
    d.tets.push_back({1, a, n, c});
  }
  d.triangles = {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}};
  d.segments = {{0, 1}};
  for (int i = 0; i < 3; i++) {
    const int a = 2 + i, n = 2 + (i + 1) % 3;
    d.triangles.push_back({0, a, n});
    d.triangles.push_back({1, a, n});
    d.segments.push_back({0, a});
    d.segments.push_back({1, a});
    d.segments.push_back({a, n});
  }
  d.switches = "p";
  return d;
}

meshinput ringvolume(const std::vector<std::array<double, 3>>& extra) {
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}, {1, 0, 1}, {1, -2, 0.5}, {1, 0, -1}};
  for (const auto& p : extra) d.points.push_back(p);
  const int ring[4] = {2, 3, 4, 5};
  d.triangles = {{0, 1, 2}};
  d.segments = {{0, 1}, {0, 2}, {1, 2}};
  for (int i = 0; i < 4; i++) {
    const int x = ring[i], y = ring[(i + 1) % 4];
    d.tets.push_back({0, 1, x, y});
    d.triangles.push_back({0, x, y});
    d.triangles.push_back({1, x, y});
    d.segments.push_back({x, y});
    // Apex 2 is skipped because 0-2 and 1-2 are already listed as edges of the facet.
    if (x != 2) {
      d.segments.push_back({0, x});
      d.segments.push_back({1, x});
    }
  }
  d.switches = "p";
  return d;
}

meshinput segmentedcube(const std::vector<std::array<double, 3>>& extra) {
  meshinput d = cube5();
  d.triangles = hulltriangles(d);
  for (int i = 0; i < 4; i++) {
    d.segments.push_back({i, (i + 1) % 4});
    d.segments.push_back({4 + i, 4 + (i + 1) % 4});
    d.segments.push_back({i, 4 + i});
  }
  // Appended last so that the corners keep positions 0 to 7 and the first extra point is 8.
  for (const auto& p : extra) d.points.push_back(p);
  d.switches = "p";
  return d;
}

// Restarts the traversal of both pools, so don't call it inside a loop over either. Three marked
// tetrahedra and one marked subface give 4.
int countmarks(qembramesh& m) {
  int marks = 0;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) {
    triface h;
    h.tet = t;
    if (qembramesh::infected(h)) marks++;
  }
  if (m.subfacepool == nullptr) return marks;  // a mesh without shells
  m.subfacepool->traversalinit();
  while (qembramesh::shellface s = m.shellfacetraverse(m.subfacepool)) {
    if (qembramesh::infected(qembramesh::face{s, 0})) marks++;
  }
  return marks;
}

std::array<int, 4> tetcorners(builtmesh& bm, qembramesh::tetrahedron t) {
  std::array<int, 4> c;
  for (int i = 0; i < 4; i++) c[i] = bm.position(qembramesh::tetcorner(t, i));
  // Sorted so that equal corner sets compare equal whatever their stored order: 5, 0, 2, 1 becomes
  // {0, 1, 2, 5}.
  std::sort(c.begin(), c.end());
  return c;
}

std::set<std::array<int, 4>> tetsof(builtmesh& bm, qembramesh::list* l) {
  std::set<std::array<int, 4>> out;
  // Entries must be triface handles; several faces of one tetrahedron collapse into one element.
  for (int i = 0; i < l->len(); i++) out.insert(tetcorners(bm, static_cast<triface*>((*l)[i])->tet));
  return out;
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
