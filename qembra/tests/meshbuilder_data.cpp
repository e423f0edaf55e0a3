// The version-neutral test meshes and helpers.
#include "qembra/tests/meshbuilder_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace QEMBRA_NS {
namespace testing_mesh {

// Builds small meshes as plain data, with helpers to derive hull triangles, capture a run and
// count text. The other cubes are decorated copies of this one, and lattice() is a special case of
// boxlattice(). Positions start at 0 even when firstnumber is 1, because the builder adds the
// offset. Here four tetrahedra cut off corners 0, 2, 5 and 7 and the fifth fills the middle, so
// the volumes add up to 4 / 6 + 1 / 3 = 1.
meshinput cube5() {
  meshinput d;
  for (int i = 0; i < 8; i++) {
    // 0..3 the bottom square counter-clockwise, 4..7 the top one.
    static const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    d.points.push_back({xy[i % 4][0], xy[i % 4][1], (double)(i / 4)});
  }
  d.tets = {{0, 1, 3, 4}, {2, 3, 1, 6}, {5, 4, 6, 1}, {7, 6, 4, 3}, {1, 3, 4, 6}};
  return d;
}

meshinput cubefrom1() {
  meshinput d = cube5();
  d.firstnumber = 1;
  return d;
}

meshinput markedcube() {
  meshinput d = cube5();
  d.triangles = hulltriangles(d);
  d.segments = {{0, 1, 2}};
  for (size_t i = 0; i < d.points.size(); i++) d.pointattributes.push_back({0.5 * (double)i});
  for (size_t i = 0; i < d.tets.size(); i++) d.tetattributes.push_back({10.0 + (double)i});
  d.pointmarkers = {0, 0, 0, 0, 0, 0, 0, 9};
  // The 12 hull triangles get 100 to 105 in pairs. They come sorted by corners, so a pair need not
  // lie on one side of the cube: the first is 0-1-3 and 0-1-4.
  for (size_t i = 0; i < d.triangles.size(); i++) d.facetmarkers.push_back(100 + (int)i / 2);
  return d;
}

// n counts points, not cells: lattice(3) has 27 points, 8 unit cells and 48 tetrahedra.
meshinput lattice(int n) { return boxlattice({n - 1, n - 1, n - 1}, {n - 1.0, n - 1.0, n - 1.0}); }

meshinput boxlattice(const std::array<int, 3>& cells, const std::array<double, 3>& size) {
  meshinput d;
  const int nx = cells[0], ny = cells[1], nz = cells[2];
  auto id = [&](int i, int j, int k) { return i + (nx + 1) * (j + (ny + 1) * k); };
  // A side of no cells holds its points at 0.
  auto at = [&](int axis, int i) { return i == 0 ? 0.0 : size[axis] * i / cells[axis]; };
  for (int k = 0; k <= nz; k++)
    for (int j = 0; j <= ny; j++)
      for (int i = 0; i <= nx; i++) d.points.push_back({at(0, i), at(1, j), at(2, k)});
  // Each order of the axes gives one tetrahedron; in a single cell {0, 1, 2} yields 0, 1, 3, 7.
  // Neighbouring cells split their common square along the same diagonal, so the faces match.
  const int perm[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (int k = 0; k < nz; k++)
    for (int j = 0; j < ny; j++)
      for (int i = 0; i < nx; i++)
        for (const auto& p : perm) {
          // A monotone path from the cell's low corner to its high corner.
          int c[3] = {i, j, k};
          std::array<int, 4> t;
          t[0] = id(c[0], c[1], c[2]);
          for (int s = 0; s < 3; s++) {
            c[p[s]]++;
            t[s + 1] = id(c[0], c[1], c[2]);
          }
          d.tets.push_back(t);
        }
  return d;
}

std::vector<std::array<int, 3>> hulltriangles(const meshinput& data) {
  std::map<std::array<int, 3>, std::pair<int, std::array<int, 3>>> count;
  static const int fc[4][3] = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
  for (const auto& t : data.tets) {
    for (const auto& f : fc) {
      std::array<int, 3> tri = {t[f[0]], t[f[1]], t[f[2]]};
      std::array<int, 3> key = tri;
      std::sort(key.begin(), key.end());
      auto& e = count[key];
      e.first++;
      // Overwritten at each sighting, which does no harm as only faces seen once are returned, in
      // their tetrahedron's corner order.
      e.second = tri;
    }
  }
  std::vector<std::array<int, 3>> out;
  for (const auto& e : count) {
    if (e.second.first == 1) out.push_back(e.second.second);
  }
  return out;
}

// Only integers are caught, and a thrown 0 looks like no throw. `out` must not be null.
int thrown(const std::function<void()>& f, std::string* out) {
  ::testing::internal::CaptureStdout();
  int code = 0;
  try {
    f();
  } catch (int e) {
    code = e;
  }
  *out = ::testing::internal::GetCapturedStdout();
  return code;
}

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
