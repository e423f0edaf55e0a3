// Checks of refined and coarsened grids that do not use the grid module's
// own incidences: sides counted by brute force over the cell rows, cell
// measures from the coordinates, and the grid's rows read back.
#ifndef GRID_TESTS_BISECTION_CHECK_H
#define GRID_TESTS_BISECTION_CHECK_H

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid/bisection.h"
#include "grid/tests/gridfixtures.h"

// Everything a check reads from a grid, copied out once.
struct Mesh {
  int dim = 0;
  std::vector<std::vector<double>> x;  // per node
  Rows cells, faces;
  std::vector<int> cregions, fregions;
};

inline Mesh mesh_of(Ptr<Grid> const& g) {
  Mesh m;
  m.dim = g->coord->ncol();
  for (int i = 1; i <= g->coord->nrow(); ++i) {
    std::vector<double> p;
    for (int j = 1; j <= m.dim; ++j) p.push_back((*g->coord)(i, j));
    m.x.push_back(p);
  }
  m.cells = rows_of(gCellNodes(g));
  m.faces = rows_of(gBFaceNodes(g));
  m.faces.resize(gBFaceRegions(g)->nall());
  m.cregions = values(gCellRegions(g));
  m.fregions = values(gBFaceRegions(g));
  return m;
}

// Signed area (triangle) or six times the signed volume (tetrahedron).
inline double cell_measure(Mesh const& m, std::vector<int> const& c) {
  auto d = [&](int a, int k) { return m.x[(size_t)c[(size_t)a] - 1][(size_t)k] - m.x[(size_t)c[0] - 1][(size_t)k]; };
  if (m.dim == 2) return 0.5 * (d(1, 0) * d(2, 1) - d(1, 1) * d(2, 0));
  return (d(1, 0) * (d(2, 1) * d(3, 2) - d(2, 2) * d(3, 1)) - d(1, 1) * (d(2, 0) * d(3, 2) - d(2, 2) * d(3, 0)) +
          d(1, 2) * (d(2, 0) * d(3, 1) - d(2, 1) * d(3, 0))) / 6.0;
}

// Length of a boundary segment or area of a boundary triangle.
inline double face_measure(Mesh const& m, std::vector<int> const& f) {
  auto p = [&](int a) { return m.x[(size_t)f[(size_t)a] - 1]; };
  if (m.dim == 2) return std::hypot(p(1)[0] - p(0)[0], p(1)[1] - p(0)[1]);
  double u[3], v[3];
  for (int k = 0; k < 3; ++k) u[k] = p(1)[(size_t)k] - p(0)[(size_t)k], v[k] = p(2)[(size_t)k] - p(0)[(size_t)k];
  double const c0 = u[1] * v[2] - u[2] * v[1], c1 = u[2] * v[0] - u[0] * v[2], c2 = u[0] * v[1] - u[1] * v[0];
  return 0.5 * std::sqrt(c0 * c0 + c1 * c1 + c2 * c2);
}

// Empty when every side is in one or two cells, the sides of one cell are
// exactly the boundary faces (each once) and no cell has zero measure; with
// `interfaces`, a boundary face may also be a side of two cells (a face
// between regions).
inline std::string conformity(Mesh const& m, bool interfaces = false) {
  std::ostringstream out;
  std::map<std::vector<int>, int> sides = face_count(m.cells);
  std::map<std::vector<int>, int> faces;
  for (auto f : m.faces) {
    std::sort(f.begin(), f.end());
    ++faces[f];
  }
  for (auto const& s : sides) {
    if (s.second > 2) out << "side in " << s.second << " cells;";
    if (s.second == 1 && faces.count(s.first) == 0) out << "open side without a boundary face;";
  }
  for (auto const& f : faces) {
    if (f.second != 1) out << "boundary face given " << f.second << " times;";
    int const n = sides.count(f.first) ? sides.at(f.first) : 0;
    if (n != 1 && !(interfaces && n == 2)) out << "boundary face the side of " << n << " cells;";
  }
  for (auto const& c : m.cells)
    if (std::fabs(cell_measure(m, c)) < 1e-14) out << "cell of zero measure;";
  return out.str();
}

// The number of cells of negative signed measure (clockwise triangles,
// tetrahedra turned inside out).
inline int negative_cells(Mesh const& m) {
  int n = 0;
  for (auto const& c : m.cells) n += cell_measure(m, c) < 0 ? 1 : 0;
  return n;
}

// The sum of the signed cell measures.
inline double signed_measure(Mesh const& m) {
  double s = 0;
  for (auto const& c : m.cells) s += cell_measure(m, c);
  return s;
}

// Total measure per cell region, and per boundary region.
inline std::map<int, double> region_measures(Mesh const& m) {
  std::map<int, double> r;
  for (size_t i = 0; i < m.cells.size(); ++i) r[m.cregions[i]] += std::fabs(cell_measure(m, m.cells[i]));
  return r;
}
inline std::map<int, double> boundary_measures(Mesh const& m) {
  std::map<int, double> r;
  for (size_t i = 0; i < m.faces.size(); ++i) r[m.fregions[i]] += face_measure(m, m.faces[i]);
  return r;
}

inline void expect_same_measures(std::map<int, double> const& a, std::map<int, double> const& b) {
  ASSERT_EQ(a.size(), b.size());
  for (auto const& p : a) EXPECT_NEAR(b.at(p.first), p.second, 1e-12 * std::fabs(p.second)) << "region " << p.first;
}

// The indicator of a refinement round at a node (coordinates x).
typedef std::function<double(std::vector<double> const& x, int round)> RoundIndicator;

// Prepares g and refines it `rounds` times, in node mode (flag 1) or cell
// mode (flag 0), where the indicator of the round exceeds 1/2. After every
// round the grid must be conforming, keep its region and boundary
// measures and, when every input cell is positively oriented, have no
// cell of the other hand. Returns the refined grid.
inline Ptr<Grid> refine_rounds(Ptr<Grid> g, int flag, int rounds, RoundIndicator const& indicator) {
  Mesh const m0 = mesh_of(g);
  auto const vol = region_measures(m0), area = boundary_measures(m0);
  bool const positive = negative_cells(m0) == 0;
  gBisectionPrepare(g);
  for (int round = 0; round <= rounds; ++round) {
    Mesh const m = mesh_of(g);
    std::string const c = conformity(m);
    EXPECT_EQ(c.substr(0, 200), "") << "after round " << round << " of " << rounds;
    if (positive) {
      EXPECT_EQ(negative_cells(m), 0) << "after round " << round << " of " << rounds;
    }
    expect_same_measures(vol, region_measures(m));
    expect_same_measures(area, boundary_measures(m));
    if (!c.empty() || round == rounds) break;
    Ptr<DArray1> ind = da1Create((int)m.x.size());
    for (size_t i = 0; i < m.x.size(); ++i) (*ind)((int)i + 1) = indicator(m.x[i], round);
    g = gBisection(g, ind, 1.0, true, false, 0.1, 0.5, flag, 0, 0, 0, 0);
  }
  return g;
}

#endif
