// Grids of the derived-item, geometry and copy tests: small grids with
// hand-set zones, a box of tetrahedra, and rows read back from arrays.
#ifndef GRID_TESTS_GRIDFIXTURES_H
#define GRID_TESTS_GRIDFIXTURES_H

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "array/arrayview.h"
#include "grid/tests/gridtest.h"

inline Rows rows_of(Ptr<IArray2> const& a) {
  Rows r;
  for (int i = 1; i <= a->nrow(); ++i) {
    std::vector<int> row;
    for (int j = 1; j <= a->ncol(); ++j) row.push_back((*a)(i, j));
    r.push_back(row);
  }
  return r;
}

inline std::vector<double> dvalues(Ptr<DArray1> const& a) {
  std::vector<double> v;
  for (int k = 1; k <= a->nall(); ++k) v.push_back((*a)(k));
  return v;
}

// A grid with the zones and boundary zones given as start arrays; one
// partition, one colour.
inline Ptr<Grid> zoned(Ptr<DArray2> coord, Rows const& cells, std::vector<int> const& zone_cells,
                       std::vector<int> const& zone_regions, Rows const& bfaces,
                       std::vector<int> const& bzone_bfaces, std::vector<int> const& bzone_bregions) {
  int const w = coord->ncol();
  return gCreateP(coord, ia2(cells, w + 1), ia1(zone_cells), ia1(zone_regions), ia2(bfaces, w),
                  ia1(bzone_bfaces), ia1(bzone_bregions), Ptr<IArray1>(), Ptr<IArray1>(), Ptr<IArray1>(),
                  Ptr<IArray1>());
}

// Two triangles (1,2,3) and (2,4,3) on the unit square, the four sides as
// boundary faces; zones and regions as given.
inline Ptr<Grid> two_triangles(std::vector<int> const& zone_cells, std::vector<int> const& zone_regions,
                               std::vector<int> const& bzone_bfaces = {1, 5},
                               std::vector<int> const& bzone_bregions = {1}) {
  return zoned(da2({{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 2), {{1, 2, 3}, {2, 4, 3}}, zone_cells, zone_regions,
               {{1, 2}, {2, 4}, {4, 3}, {3, 1}}, bzone_bfaces, bzone_bregions);
}

// Cells of a k x k x k box of unit cubes, each cut into six tetrahedra
// around its main diagonal (corner bits: 1 x, 2 y, 4 z; paths 0 -> a ->
// a|b -> 7); cells in the lower half of x are region 1, the others 2.
struct BoxCells {
  Ptr<DArray2> coord;
  Rows cells;
  std::vector<int> regions;
};

inline BoxCells box_cells(int k) {
  BoxCells b;
  int const n1 = k + 1;
  auto id = [n1](int i, int j, int l) { return (l * n1 + j) * n1 + i + 1; };
  std::vector<std::vector<double>> x;
  for (int l = 0; l <= k; ++l)
    for (int j = 0; j <= k; ++j)
      for (int i = 0; i <= k; ++i) x.push_back({(double)i, (double)j, (double)l});
  b.coord = da2(x, 3);
  int const paths[6][2] = {{1, 2}, {1, 4}, {2, 1}, {2, 4}, {4, 1}, {4, 2}};
  for (int l = 0; l < k; ++l)
    for (int j = 0; j < k; ++j)
      for (int i = 0; i < k; ++i)
        for (auto const& p : paths) {
          int const corner[4] = {0, p[0], p[0] | p[1], 7};
          std::vector<int> c;
          for (int v : corner) c.push_back(id(i + (v & 1), j + ((v >> 1) & 1), l + ((v >> 2) & 1)));
          b.cells.push_back(c);
          b.regions.push_back(2 * i < k ? 1 : 2);
        }
  return b;
}

// The sorted node sets of the local faces of the cells, with the number of
// cells holding each: found by brute force, independent of the grid module.
inline std::map<std::vector<int>, int> face_count(Rows const& cells) {
  std::map<std::vector<int>, int> m;
  for (auto const& c : cells)
    for (size_t skip = 0; skip < c.size(); ++skip) {
      std::vector<int> f;
      for (size_t v = 0; v < c.size(); ++v)
        if (v != skip) f.push_back(c[v]);
      std::sort(f.begin(), f.end());
      ++m[f];
    }
  return m;
}

// A grid from cells and regions whose boundary faces are the faces of one
// cell (boundary region 1), zoned by run length with at most n cells a zone.
inline Ptr<Grid> closed_grid(Ptr<DArray2> coord, Rows const& cells, std::vector<int> const& regions, int n) {
  Rows bf;
  for (auto const& f : face_count(cells))
    if (f.second == 1) bf.push_back(f.first);
  int const w = coord->ncol();
  return gCreate(coord, ia2(cells, w + 1), ia1(regions), ia2(bf, w), ia1(std::vector<int>(bf.size(), 1)), n);
}

#endif
