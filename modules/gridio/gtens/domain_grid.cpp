// The grids of the tensor-product domains: node numbering, the splits of
// rectangles into two and of hexahedra into six simplices, and the boundary
// faces in their fixed order, each item with its region from the masks.
#include <array>
#include <vector>

#include "gtens/domain.h"
#include "stdcxx/error.h"

namespace {

typedef std::vector<double> List;

// Half the distance to the next value; the last takes half the distance
// to the one before it.
List tolerances(List const& c) {
  List t(c.size());
  for (size_t m = 0; m + 1 < c.size(); ++m) t[m] = (c[m + 1] - c[m]) / 2;
  t.back() = (c.back() - c[c.size() - 2]) / 2;
  return t;
}

// The arrays gCreate takes, filled item by item; items are appended in
// their numbering order.
struct GridArrays {
  Ptr<DArray2> coord, tol;
  std::vector<std::vector<int>> cells, faces;
  std::vector<int> cregions, fregions;

  GridArrays(std::vector<List> const& c) {
    int n = 1;
    for (List const& l : c) n *= (int)l.size();
    coord = da2Create(n, (int)c.size());
    tol = da2Create(n, (int)c.size());
  }
  void node(int k, std::vector<size_t> const& idx, std::vector<List> const& c, std::vector<List> const& t) {
    for (size_t d = 0; d < c.size(); ++d) {
      (*coord)(k, (int)d + 1) = c[d][idx[d]];
      (*tol)(k, (int)d + 1) = t[d][idx[d]];
    }
  }
  Ptr<Grid> grid(int zonesize) const {
    int const d = coord->ncol();
    return gCreate(coord, table(cells, d + 1), list(cregions), table(faces, d), list(fregions), zonesize);
  }
  static Ptr<IArray2> table(std::vector<std::vector<int>> const& rows, int m) {
    Ptr<IArray2> a = ia2Create((int)rows.size(), m);
    for (size_t i = 0; i < rows.size(); ++i)
      for (int j = 0; j < m; ++j) (*a)((int)i + 1, j + 1) = rows[i][(size_t)j];
    return a;
  }
  static Ptr<IArray1> list(std::vector<int> const& v) {
    Ptr<IArray1> a = ia1Create((int)v.size());
    for (size_t i = 0; i < v.size(); ++i) (*a)((int)i + 1) = v[i];
    return a;
  }
};

std::vector<List> tolerances_of(std::vector<List> const& c) {
  std::vector<List> t;
  for (List const& l : c) t.push_back(tolerances(l));
  return t;
}

}  // namespace

Ptr<Grid> Domain1d::getGrid(MaskList::eSearchOrder order, int zonesize) {
  if (!usable()) return ErrorMsg("gtens", false, "getGrid of a refused domain"), Ptr<Grid>();
  std::vector<List> const c = ascending();
  std::vector<List> const t = tolerances_of(c);
  int const nx = (int)c[0].size();
  GridArrays a(c);
  for (int m = 1; m <= nx; ++m) a.node(m, {(size_t)m - 1}, c, t);
  for (int m = 1; m < nx; ++m) {
    a.cells.push_back({m, m + 1});
    a.cregions.push_back(masks->getRegionID(a.coord, a.tol, (unsigned long)m, (unsigned long)m + 1, order));
  }
  for (int m : {1, nx}) {
    a.faces.push_back({m});
    a.fregions.push_back(masks->getRegionID(c[0][(size_t)m - 1], t[0][(size_t)m - 1], order));
  }
  return a.grid(zonesize);
}

Ptr<Grid> Domain2d::getGrid(MaskList::eSearchOrder order, int zonesize) {
  if (!usable()) return ErrorMsg("gtens", false, "getGrid of a refused domain"), Ptr<Grid>();
  std::vector<List> const c = ascending();
  std::vector<List> const t = tolerances_of(c);
  int const nx = (int)c[0].size(), ny = (int)c[1].size();
  GridArrays a(c);
  auto id = [ny](int i, int j) { return (i - 1) * ny + j; };
  for (int i = 1; i <= nx; ++i)
    for (int j = 1; j <= ny; ++j) a.node(id(i, j), {(size_t)i - 1, (size_t)j - 1}, c, t);
  auto region = [&](int p, int q) {
    return masks->getRegionID(a.coord, a.tol, (unsigned long)p, (unsigned long)q, order);
  };
  // Each rectangle is cut along its diagonal A-C, which decides its region;
  // both triangles run counter-clockwise (B lies above A, D to its right).
  for (int i = 1; i < nx; ++i)
    for (int j = 1; j < ny; ++j) {
      int const A = id(i, j), B = A + 1, C = A + ny + 1, D = A + ny;
      int const r = region(A, C);
      a.cells.push_back({A, C, B});
      a.cells.push_back({A, D, C});
      a.cregions.insert(a.cregions.end(), {r, r});
    }
  auto edge = [&](int p, int q) {
    a.faces.push_back({p, q});
    a.fregions.push_back(region(p, q));
  };
  for (int j = 1; j < ny; ++j) edge(j, j + 1);
  for (int j = 1; j < ny; ++j) edge(id(nx, j), id(nx, j) + 1);
  for (int i = 1; i < nx; ++i) edge(id(i, 1), id(i + 1, 1));
  for (int i = 1; i < nx; ++i) edge(id(i, ny), id(i + 1, ny));
  return a.grid(zonesize);
}

namespace {

// The six tetrahedra of a hexahedron around its main diagonal 000-111,
// corners as x, y and z offsets.
int const tetrahedra[6][4] = {{0b111, 0b001, 0b011, 0b000}, {0b101, 0b001, 0b111, 0b000},
                              {0b000, 0b101, 0b100, 0b111}, {0b000, 0b110, 0b111, 0b100},
                              {0b110, 0b010, 0b000, 0b111}, {0b111, 0b011, 0b010, 0b000}};

}  // namespace

Ptr<Grid> Domain3d::getGrid(MaskList::eSearchOrder order, int zonesize) {
  if (!usable()) return ErrorMsg("gtens", false, "getGrid of a refused domain"), Ptr<Grid>();
  std::vector<List> const c = ascending();
  std::vector<List> const t = tolerances_of(c);
  int const n[3] = {(int)c[0].size(), (int)c[1].size(), (int)c[2].size()};
  GridArrays a(c);
  auto id = [&n](int i, int j, int k) { return (i - 1) * n[1] * n[2] + (j - 1) * n[2] + k; };
  for (int i = 1; i <= n[0]; ++i)
    for (int j = 1; j <= n[1]; ++j)
      for (int k = 1; k <= n[2]; ++k)
        a.node(id(i, j, k), {(size_t)i - 1, (size_t)j - 1, (size_t)k - 1}, c, t);
  auto region = [&](int p, int q) {
    return masks->getRegionID(a.coord, a.tol, (unsigned long)p, (unsigned long)q, order);
  };
  for (int i = 1; i < n[0]; ++i)
    for (int j = 1; j < n[1]; ++j)
      for (int k = 1; k < n[2]; ++k) {
        auto corner = [&](int abc) { return id(i + (abc >> 2 & 1), j + (abc >> 1 & 1), k + (abc & 1)); };
        int const r = region(corner(0b000), corner(0b111));
        for (auto const& tet : tetrahedra) {
          a.cells.push_back({corner(tet[0]), corner(tet[1]), corner(tet[2]), corner(tet[3])});
          a.cregions.push_back(r);
        }
      }
  // A boundary rectangle with corners by the offsets (u, v) in its plane's
  // two directions is cut along 00-11 into (00, 01, 11) and (11, 10, 00).
  auto rectangle = [&](auto node) {
    int const p00 = node(0, 0), p01 = node(0, 1), p10 = node(1, 0), p11 = node(1, 1);
    int const r = region(p00, p11);
    a.faces.push_back({p00, p01, p11});
    a.faces.push_back({p11, p10, p00});
    a.fregions.insert(a.fregions.end(), {r, r});
  };
  for (int i : {1, n[0]})
    for (int j = 1; j < n[1]; ++j)
      for (int k = 1; k < n[2]; ++k) rectangle([&](int u, int v) { return id(i, j + u, k + v); });
  for (int k : {1, n[2]})
    for (int i = 1; i < n[0]; ++i)
      for (int j = 1; j < n[1]; ++j) rectangle([&](int u, int v) { return id(i + u, j + v, k); });
  for (int j : {1, n[1]})
    for (int i = 1; i < n[0]; ++i)
      for (int k = 1; k < n[2]; ++k) rectangle([&](int u, int v) { return id(i + u, j, k + v); });
  return a.grid(zonesize);
}
