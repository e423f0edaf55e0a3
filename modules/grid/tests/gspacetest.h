// The box grid of the space tests (cubes cut into six tetrahedra around the
// main diagonal, two regions).
#ifndef GRID_TESTS_GSPACETEST_H
#define GRID_TESTS_GSPACETEST_H

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "grid/elemtype.h"
#include "grid/gridfaces.h"
#include "grid/gspace.h"
#include "grid/tests/gridtest.h"

// Named apart from the cell box of gridfixtures.h: both live in grid_tests.
struct SpaceBoxGrid {
  Ptr<Grid> g;
  int nx, ny, nz;
  std::vector<std::array<double, 3>> x;  // node coordinates, from node 1 at [0]
  std::vector<std::array<int, 4>> cells;
};

// nx x ny x nz cubes of edge h; cubes with i < left are region 1, the others 2
// (so the cell zones alternate between the regions along the rows).
inline SpaceBoxGrid box(int nx, int ny, int nz, int left = 2, double h = 1.0) {
  SpaceBoxGrid b;
  b.nx = nx, b.ny = ny, b.nz = nz;
  auto id = [&](int i, int j, int k) { return (k * (ny + 1) + j) * (nx + 1) + i + 1; };
  for (int k = 0; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) b.x.push_back({h * i, h * j, h * k});
  std::vector<int> reg;
  int const perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        for (auto const& p : perms) {
          int c[3] = {i, j, k};
          std::array<int, 4> t;
          t[0] = id(c[0], c[1], c[2]);
          for (int s = 0; s < 3; ++s) {
            ++c[p[s]];
            t[(size_t)s + 1] = id(c[0], c[1], c[2]);
          }
          b.cells.push_back(t);
          reg.push_back(i < left ? 1 : 2);
        }
  std::map<std::array<int, 3>, int> faces;
  for (auto const& t : b.cells)
    for (int o = 0; o < 4; ++o) {
      std::array<int, 3> f;
      int n = 0;
      for (int v = 0; v < 4; ++v)
        if (v != o) f[(size_t)n++] = t[(size_t)v];
      std::sort(f.begin(), f.end());
      ++faces[f];
    }
  Rows bf, cl;
  std::vector<int> breg;
  for (auto const& f : faces)
    if (f.second == 1) bf.push_back({f.first[0], f.first[1], f.first[2]}), breg.push_back(1);
  for (auto const& t : b.cells) cl.push_back({t[0], t[1], t[2], t[3]});
  std::vector<std::vector<double>> xy;
  for (auto const& p : b.x) xy.push_back({p[0], p[1], p[2]});
  b.g = gCreate(da2(xy, 3), ia2(cl, 4), ia1(reg), ia2(bf, 3), ia1(breg));
  return b;
}

#endif
