// Small meshes for the Steiner stage.
#include "qembra141/steiner/tests/steiner_meshes.h"

#include <algorithm>
#include <set>

namespace qembra_141 {
namespace testing_mesh {

// The three tetrahedra share the edge 3-4, so once point 3 is gone the single tetrahedron 0 1 2 4
// fills the same volume.
steinermesh hullfacetpoint() {
  steinermesh s;
  s.data.points = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}, {1, 1, 3}};
  s.data.tets = {{0, 1, 3, 4}, {1, 2, 3, 4}, {2, 0, 3, 4}};
  s.data.triangles = hulltriangles(s.data);
  s.data.segments = {{0, 1}, {1, 2}, {2, 0}, {0, 4}, {1, 4}, {2, 4}};
  s.data.switches = "pQ";
  s.facetpoints = {3};
  return s;
}

steinermesh innerfacetpoint() {
  steinermesh s;
  s.data.points = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}, {1, 1, 3}, {1, 1, -3}};
  s.data.tets = {{0, 1, 3, 4}, {1, 2, 3, 4}, {2, 0, 3, 4},
                 {0, 1, 3, 5}, {1, 2, 3, 5}, {2, 0, 3, 5}};
  s.data.triangles = hulltriangles(s.data);
  // These three faces each lie between an upper and a lower tetrahedron, so they are not on the
  // hull and must be added by hand.
  s.data.triangles.insert(s.data.triangles.end(), {{0, 1, 3}, {1, 2, 3}, {2, 0, 3}});
  s.data.segments = {{0, 1}, {1, 2}, {2, 0}, {0, 4}, {1, 4}, {2, 4}, {0, 5}, {1, 5}, {2, 5}};
  s.data.switches = "pQ";
  s.facetpoints = {3};
  return s;
}

steinermesh hullsegmentpoint() {
  steinermesh s;
  s.data.points = {{0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {1, 3, 0}, {1, 1, 3}};
  s.data.tets = {{0, 2, 3, 4}, {2, 1, 3, 4}};
  s.data.triangles = hulltriangles(s.data);
  // The chain 0, 2, 1 keeps both halves of A B in one segment, with point 2 as its inner point.
  s.data.segments = {{0, 2, 1}, {1, 3}, {3, 0}, {0, 4}, {1, 4}, {3, 4}};
  s.data.switches = "pQ";
  return s;
}

steinermesh finsegmentpoint() {
  steinermesh s;
  s.data = lattice(3);
  s.data.triangles = hulltriangles(s.data);
  static const int fc[4][3] = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
  // A face inside the lattice turns up in both tetrahedra beside it; the sorted corners identify
  // it, so it is added once.
  std::set<std::array<int, 3>> seen;
  for (const auto& t : s.data.tets) {
    for (const auto& f : fc) {
      std::array<int, 3> tri = {t[f[0]], t[f[1]], t[f[2]]};
      bool fin = true;
      // All three corners must pass: 9, 10 and 13 do, while a face reaching x = 2 does not.
      for (int v : tri) fin = fin && s.data.points[v][2] == 1 && s.data.points[v][0] <= 1;
      std::array<int, 3> key = tri;
      std::sort(key.begin(), key.end());
      if (fin && seen.insert(key).second) s.data.triangles.push_back(tri);
    }
  }
  // The fin meets the hull at x = 0 and at y = 0 and 2.
  s.data.segments = {{10, 13, 16}, {9, 12, 15}, {9, 10}, {15, 16}};
  s.data.switches = "pQ";
  return s;
}

steinermesh twistedprism(bool convex) {
  steinermesh s;
  // The top triangle is the bottom one turned by about 30 degrees.
  s.data.points = {{4, 0, 0}, {-2, 3, 0}, {-2, -3, 0}, {3, 2, 4},
                   {-3, 2, 4}, {0, -4, 4}, {0, 0, 2}};
  std::vector<std::array<int, 3>> faces = {{0, 2, 1}, {3, 4, 5}};
  for (int i = 0; i < 3; i++) {
    const int j = (i + 1) % 3;
    // Each side's four corners can be split along either diagonal; for i = 0 the convex prism uses
    // 1-3, the folded one 0-4.
    if (convex) {
      faces.push_back({i, j, 3 + i});
      faces.push_back({j, 3 + j, 3 + i});
    } else {
      // The diagonals that fold the sides inwards.
      faces.push_back({i, j, 3 + j});
      // The diagonals 1-3, 2-4 and 0-5 now run outside the prism. They pair up all six corners, so
      // any four corners include such a pair and no tetrahedron on them fits inside.
      faces.push_back({i, 3 + j, 3 + i});
    }
  }
  // Point 6 lies on the inner side of all eight faces, even the folded ones, so joining it to each
  // fills the prism.
  for (const auto& f : faces) s.data.tets.push_back({f[0], f[1], f[2], 6});
  s.data.triangles = faces;
  s.data.switches = "pQ";
  s.volumepoint = 6;
  return s;
}

}  // namespace testing_mesh
}  // namespace qembra_141
