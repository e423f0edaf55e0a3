// Small builders shared by the grid tests: arrays and incidences from
// literal rows, rows read back, and the two-dimensional grids of the cases.
#ifndef GRID_TESTS_GRIDTEST_H
#define GRID_TESTS_GRIDTEST_H

#include <initializer_list>
#include <vector>

#include "grid/adjacency.h"
#include "grid/grid.h"

typedef std::vector<std::vector<int>> Rows;

inline Ptr<IArray1> ia1(std::vector<int> const& v) {
  Ptr<IArray1> a = ia1Create((int)v.size());
  for (size_t k = 0; k < v.size(); ++k) a->v[k + 1] = v[k];
  return a;
}

inline Ptr<IArray2> ia2(Rows const& rows, int width) {
  Ptr<IArray2> a = ia2Create((int)rows.size(), width);
  for (size_t i = 0; i < rows.size(); ++i)
    for (int j = 0; j < width; ++j) (*a)((int)i + 1, j + 1) = rows[i][(size_t)j];
  return a;
}

inline Ptr<DArray2> da2(std::vector<std::vector<double>> const& rows, int width) {
  Ptr<DArray2> a(new DArray2((int)rows.size(), width));
  for (size_t i = 0; i < rows.size(); ++i)
    for (int j = 0; j < width; ++j) (*a)((int)i + 1, j + 1) = rows[i][(size_t)j];
  return a;
}

inline std::vector<int> values(Ptr<IArray1> const& a) {
  std::vector<int> v;
  for (int k = 1; k <= a->nall(); ++k) v.push_back((*a)(k));
  return v;
}

inline Rows rows_of(Adjacency const& a) {
  Rows r((size_t)a.n);
  for (int i = 1; i <= a.n; ++i) {
    AdRow s = adRow(a, i);
    for (int k = 0; k < s.len; ++k) r[(size_t)i - 1].push_back(a.ja->v[s.first + k]);
  }
  return r;
}

// Compressed form of the rows.
inline Ptr<Adjacency> compressed(Rows const& rows, int m) {
  int nja = 0;
  for (auto const& r : rows) nja += (int)r.size();
  Ptr<Adjacency> a = adCreateV((int)rows.size(), m, nja);
  int k = 1;
  for (size_t i = 0; i < rows.size(); ++i) {
    a->ia->v[i + 1] = k;
    for (int c : rows[i]) a->ja->v[k++] = c;
  }
  a->ia->v[rows.size() + 1] = k;
  return a;
}

// Fixed form over a two-dimensional array (all rows of one length).
inline Ptr<Adjacency> fixed(Rows const& rows, int m) {
  int const w = rows.empty() ? 1 : (int)rows[0].size();
  return adCreateFA2(ia2(rows, w), m);
}

// A w x h rectangle of unit squares, each cut into two triangles; cells in
// the first `left` columns are region 1, the others region 2. Boundary edges
// carry region 1 (bottom/top) or 2 (sides).
struct Rectangle {
  Ptr<DArray2> coord;
  Ptr<IArray2> cells, bfaces;
  Ptr<IArray1> regions, bregions;
};

inline Rectangle rectangle(int w, int h, int left) {
  Rectangle r;
  std::vector<std::vector<double>> xy;
  for (int j = 0; j <= h; ++j)
    for (int i = 0; i <= w; ++i) xy.push_back({(double)i, (double)j});
  auto id = [w](int i, int j) { return j * (w + 1) + i + 1; };
  Rows cells, bf;
  std::vector<int> reg, breg;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      cells.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
      cells.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
      reg.push_back(i < left ? 1 : 2);
      reg.push_back(i < left ? 1 : 2);
    }
  for (int i = 0; i < w; ++i) {
    bf.push_back({id(i, 0), id(i + 1, 0)});
    bf.push_back({id(i, h), id(i + 1, h)});
    breg.push_back(1);
    breg.push_back(1);
  }
  for (int j = 0; j < h; ++j) {
    bf.push_back({id(0, j), id(0, j + 1)});
    bf.push_back({id(w, j), id(w, j + 1)});
    breg.push_back(2);
    breg.push_back(2);
  }
  r.coord = da2(xy, 2);
  r.cells = ia2(cells, 3);
  r.bfaces = ia2(bf, 2);
  r.regions = ia1(reg);
  r.bregions = ia1(breg);
  return r;
}

#endif
