// Refinement of grids: the 1-D midpoint rule and the record the 2-D and
// 3-D path hands to the front end.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <limits>
#include <vector>

#include "exactcheck.h"
#include "grid/tests/gridfixtures.h"
#include "frontend_recorder.h"
#include "gridgen/gridgridgen.h"
#include "gridgen/gridrefine.h"
#include "gridgen/qembra/qembrawrap.h"
#include "gridgen/simplegen2d.h"
#include "gridgen/simplegen3d.h"
#include "reports.h"
#include "vxtest/paths.h"

namespace {

// Nodes at the given positions (any order), cells between the listed
// node pairs, the first and last node as boundary points.
Ptr<Grid> line(std::vector<double> const& x, std::vector<int> const& pairs) {
  int nn = (int)x.size(), nc = (int)pairs.size() / 2;
  Ptr<DArray2> coord = da2Create(nn, 1);
  for (int i = 1; i <= nn; ++i) (*coord)(i, 1) = x[i - 1];
  Ptr<IArray2> cells = ia2Create(nc, 2);
  Ptr<IArray1> regions = ia1Create(nc);
  for (int k = 1; k <= nc; ++k)
    (*cells)(k, 1) = pairs[2 * k - 2], (*cells)(k, 2) = pairs[2 * k - 1], (*regions)(k) = 1;
  Ptr<IArray2> bf = ia2Create(2, 1);
  Ptr<IArray1> br = ia1Create(2);
  (*bf)(1, 1) = 1, (*bf)(2, 1) = nn, (*br)(1) = 1, (*br)(2) = 2;
  return gCreate(coord, cells, regions, bf, br);
}

Ptr<TArray1<double>> bounds(std::vector<double> const& h) {
  Ptr<TArray1<double>> a = da1Create((int)h.size());
  for (size_t k = 0; k < h.size(); ++k) (*a)(k + 1) = h[k];
  return a;
}

std::vector<double> coords(Ptr<Grid> const& g) {
  std::vector<double> v;
  for (int i = 1; i <= g->coord->nrow(); ++i) v.push_back((*g->coord)(i, 1));
  return v;
}

struct SplitRow {
  double bound;
  int nodes;
};

TEST(Refine1d, FewestEqualPiecesWithinTheBound) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  for (SplitRow r : {SplitRow{0.85, 3}, SplitRow{0.9, 3}, SplitRow{0.95, 3}, SplitRow{1, 2}, SplitRow{0.5, 3},
                     SplitRow{0.45, 4}, SplitRow{0.125, 9}, SplitRow{nan, 2}, SplitRow{0, 2}, SplitRow{-1, 2}}) {
    Ptr<Grid> g = gref1d(line({0, 1}, {1, 2}), bounds({r.bound}));
    ASSERT_TRUE(g) << r.bound;
    EXPECT_EQ(g->coord->nrow(), r.nodes) << r.bound;
    EXPECT_EQ(gCellNodes(g)->nrow(), r.nodes - 1);
  }
}

TEST(Refine1d, NewNodesFollowTheOldOnesInCellOrder) {
  // Nodes 0, 4, 1 with cells (1,3) and (3,2): lengths 1 and 3.
  Ptr<Grid> g = gRefine(line({0, 4, 1}, {1, 3, 3, 2}), bounds({0.5, 1}), "ignored");
  ASSERT_TRUE(g);
  EXPECT_EQ(coords(g), (std::vector<double>{0, 4, 1, 0.5, 2, 3}));
  EXPECT_EQ(rows_of(gCellNodes(g)), (Rows{{1, 4}, {3, 5}, {4, 3}, {5, 6}, {6, 2}}));
}

// Property rows of the repro's kind: cells of different lengths, regions
// (region 0 among them) and bounds; after refinement every cell keeps within
// the bound of the old cell it lies in and has that cell's region, the
// cells fill the old ones exactly and the boundary points keep theirs.
struct Refine1dCase {
  char const* name;
  std::vector<double> x;     // nodes
  std::vector<int> regions;  // of the cells (i, i+1)
  std::vector<double> h;     // bounds
};
void PrintTo(Refine1dCase const& c, std::ostream* os) { *os << c.name; }
class Refine1dProperty : public ::testing::TestWithParam<Refine1dCase> {};

TEST_P(Refine1dProperty, EveryCellWithinItsBoundAndRegion) {
  Refine1dCase const& c = GetParam();
  int const nn = (int)c.x.size(), nc = nn - 1;
  std::vector<int> pairs;
  for (int i = 1; i < nn; ++i) pairs.push_back(i), pairs.push_back(i + 1);
  Ptr<Grid> g = line(c.x, pairs);
  g = gCreate(g->coord, gCellNodes(g), ia1(c.regions), gBFaceNodes(g), gBFaceRegions(g));
  Ptr<Grid> r = gRefine(g, bounds(c.h), "");
  ASSERT_TRUE(r);
  std::vector<double> const x = coords(r);
  Rows const cells = rows_of(gCellNodes(r));
  std::vector<int> const reg = values(gCellRegions(r));
  std::vector<double> covered((size_t)nc, 0);
  for (size_t t = 0; t < cells.size(); ++t) {
    double const a = x[(size_t)cells[t][0] - 1], b = x[(size_t)cells[t][1] - 1], mid = (a + b) / 2;
    int home = 0;
    for (int k = 1; k <= nc && !home; ++k)
      if (mid > std::min(c.x[(size_t)k - 1], c.x[(size_t)k]) && mid < std::max(c.x[(size_t)k - 1], c.x[(size_t)k]))
        home = k;
    ASSERT_NE(home, 0) << "cell " << t + 1;
    EXPECT_LE(std::fabs(b - a), c.h[(size_t)home - 1]) << "cell " << t + 1;
    EXPECT_GT(std::fabs(b - a), 0) << "cell " << t + 1;
    EXPECT_EQ(reg[t], c.regions[(size_t)home - 1]) << "cell " << t + 1;
    covered[(size_t)home - 1] += std::fabs(b - a);
  }
  for (int k = 1; k <= nc; ++k)
    EXPECT_NEAR(covered[(size_t)k - 1], std::fabs(c.x[(size_t)k] - c.x[(size_t)k - 1]), 1e-14) << "old cell " << k;
  EXPECT_EQ(rows_of(gBFaceNodes(r)), (Rows{{1}, {nn}}));
  EXPECT_EQ(values(gBFaceRegions(r)), (std::vector<int>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Refine1dProperty,
    ::testing::Values(Refine1dCase{"quarters_two_regions", {0, 0.25, 0.5, 0.75, 1}, {1, 1, 2, 2},
                                   {0.05, 0.05, 0.05, 0.05}},
                      Refine1dCase{"region_zero_kept", {0, 1, 3, 3.5}, {0, 1, 0}, {0.3, 2, 0.07}},
                      Refine1dCase{"uneven_bounds", {-2, -1.9, 0, 7}, {3, 1, 4}, {1, 0.013, 0.7}},
                      Refine1dCase{"falling_nodes", {5, 4, 2.5, 0}, {2, 2, 1}, {0.4, 0.25, 1e-3}}),
    [](::testing::TestParamInfo<Refine1dCase> const& i) { return std::string(i.param.name); });

TEST(Refine1d, BoundsForEveryCellOnly) {
  Reports rep("gridio");
  EXPECT_FALSE(gref1d(line({0, 1, 2}, {1, 2, 2, 3}), bounds({0.1})));
  EXPECT_NE(rep.with("gref1d: 1 cell bounds for 2 cells"), "");
  EXPECT_FALSE(gref1d(line({0, 1, 2}, {1, 2, 2, 3}), Ptr<TArray1<double>>()));
}

TEST(RefineFrontEnd, GridArraysAndBoundsGoToTheFrontEnd) {
  RecordingDrivers rec;
  Ptr<DArray2> x = da2Create(3, 2);
  (*x)(2, 1) = 1, (*x)(3, 2) = 1;
  Ptr<IArray2> c = ia2Create(1, 3);
  (*c)(1, 1) = 1, (*c)(1, 2) = 2, (*c)(1, 3) = 3;
  Ptr<IArray1> r = ia1Create(1);
  (*r)(1) = 2;
  Ptr<IArray2> f = ia2Create(3, 2);
  Ptr<IArray1> fr = ia1Create(3);
  for (int i = 1; i <= 3; ++i) (*f)(i, 1) = i, (*f)(i, 2) = i % 3 + 1, (*fr)(i) = i;
  Ptr<Grid> g = gCreate(x, c, r, f, fr);
  Ptr<TArray1<double>> area = bounds({0.01});
  rec.answer = ggCreateG(g);
  Ptr<Grid> out = gRefine(g, area, "pqraQ");
  EXPECT_TRUE(out);
  ASSERT_EQ(rec.only_flags(), "pqraQ");
  Ptr<GridGenIO> in = rec.calls[0].in;
  EXPECT_EQ(in->cellvolumes.p, area.p);
  EXPECT_EQ(in->points.p, g->coord.p);
  EXPECT_EQ(in->cells.p, gCellNodes(g).p);
  EXPECT_EQ((*in->cellregions)(1), 2);
}

// Refinement of a rectangle's grid under per-cell bounds (half of each
// cell's area), with and without p and q: every new triangle lies in one
// old cell (the one holding its centroid) and keeps within that cell's
// bound, and the areas sum to the rectangle's.
double tri_area(Ptr<Grid> const& g, int c, double* centroid) {
  Ptr<IArray2> const& cells = gCellNodes(g);
  double p[3][2];
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 2; ++j) p[k][j] = (*g->coord)((*cells)(c, k + 1), j + 1);
  if (centroid)
    for (int j = 0; j < 2; ++j) centroid[j] = (p[0][j] + p[1][j] + p[2][j]) / 3;
  return std::fabs((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0])) / 2;
}

bool holds(Ptr<Grid> const& g, int c, double const* x) {
  Ptr<IArray2> const& cells = gCellNodes(g);
  double s[3];
  for (int k = 0; k < 3; ++k) {
    int const a = (*cells)(c, k + 1), b = (*cells)(c, (k + 1) % 3 + 1);
    double const ax = (*g->coord)(a, 1), ay = (*g->coord)(a, 2);
    double const bx = (*g->coord)(b, 1), by = (*g->coord)(b, 2);
    s[k] = (bx - ax) * (x[1] - ay) - (by - ay) * (x[0] - ax);
  }
  return (s[0] >= 0 && s[1] >= 0 && s[2] >= 0) || (s[0] <= 0 && s[1] <= 0 && s[2] <= 0);
}

// The first of the `n` cells of g that holds x, 0 when none does.
int holder(Ptr<Grid> const& g, int n, double const* x) {
  for (int o = 1; o <= n; ++o)
    if (holds(g, o, x)) return o;
  return 0;
}

class RefineBounds : public ::testing::TestWithParam<const char*> {};

TEST_P(RefineBounds, EveryNewCellWithinItsOldCellsBound) {
  Ptr<Grid> g = gGenerateRect(0, 0, 2, 1, 30);
  ASSERT_TRUE(g);
  int const n = gCellNodes(g)->nrow();
  Ptr<TArray1<double>> b = da1Create(n);
  for (int c = 1; c <= n; ++c) (*b)(c) = tri_area(g, c, nullptr) / 2;
  Ptr<Grid> r = gRefine(g, b, GetParam());
  ASSERT_TRUE(r);
  int const m = gCellNodes(r)->nrow();
  EXPECT_GE(m, 2 * n);
  long double sum = 0;
  for (int c = 1; c <= m; ++c) {
    double x[2];
    double const a = tri_area(r, c, x);
    sum += a;
    int const home = holder(g, n, x);
    ASSERT_NE(home, 0) << "triangle " << c << " outside the old grid";
    EXPECT_LE(a, (*b)(home) * (1 + 1e-12)) << "triangle " << c << " in old cell " << home;
  }
  EXPECT_NEAR((double)sum, 2.0, 1e-13);
}

INSTANTIATE_TEST_SUITE_P(Switches, RefineBounds, ::testing::Values("raQ", "praQ", "praqQ", "pqraAQ"));

// Bounds that are no positive number (NaN, zero, negative) mean no bound,
// alike on the planar and the spatial road, as an infinite one bounds
// nothing: the given cells come back as they were, whatever mix of those
// bounds a grid holds.
TEST(RefineBoundsNone, SameOnBothRoads) {
  double const nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Row {
    char const* name;
    std::vector<double> cycle;  // the bounds of cells 1, 2, ... in turn
  } const rows[] = {{"nan", {nan}}, {"inf", {inf}}, {"zero", {0}}, {"negative", {-1}},
                    {"nan beside none", {nan, -1, 0}}};
  use_version(143);
  Ptr<Grid> const roads[] = {gGenerateRect(0, 0, 1, 1, 4),
                             gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10)};
  for (Row const& row : rows)
    for (Ptr<Grid> const& g : roads) {
      ASSERT_TRUE(g);
      int const n = gCellNodes(g)->nrow();
      Ptr<TArray1<double>> b = da1Create(n);
      for (int c = 1; c <= n; ++c) (*b)(c) = row.cycle[(size_t)(c - 1) % row.cycle.size()];
      Ptr<Grid> r = gRefine(g, b, "raQ");
      ASSERT_TRUE(r) << row.name;
      EXPECT_EQ(gCellNodes(r)->nrow(), n) << row.name << " in dimension " << gSpaceDim(g);
    }
  ggQembraVersion142();
}

// The same in space, under each generator version: the tetrahedra of a
// refined grid keep the bound (half the volume) of the given cell holding
// their centroid, although the generator relaxes given bounds while it
// refines, and their exact volumes add up to the whole. p with r is
// refused by the switch rules of every version.
struct Space {
  int version;
  const char* flags;
};

class RefineBounds3d : public ::testing::TestWithParam<Space> {
 protected:
  void SetUp() override { use_version(GetParam().version); }
  void TearDown() override { ggQembraVersion142(); }
};

bool holds3(GridGenIO const& gg, int t, double const* x) {
  double const* p[4];
  for (int v = 0; v < 4; ++v) p[v] = &(*gg.points)((*gg.cells)(t, v + 1), 1);
  double s[4];
  for (int k = 0; k < 4; ++k) {
    double const* q[4] = {p[0], p[1], p[2], p[3]};
    q[k] = x;
    double u[3], w[3], z[3];
    for (int i = 0; i < 3; ++i) u[i] = q[0][i] - q[3][i], w[i] = q[1][i] - q[3][i], z[i] = q[2][i] - q[3][i];
    s[k] = u[0] * (w[1] * z[2] - w[2] * z[1]) - u[1] * (w[0] * z[2] - w[2] * z[0]) +
           u[2] * (w[0] * z[1] - w[1] * z[0]);
  }
  bool pos = true, neg = true;
  for (double v : s) pos = pos && v >= 0, neg = neg && v <= 0;
  return pos || neg;
}

// The first tetrahedron of `old` that holds the centroid of tetrahedron t
// of `fine`, 0 when none does.
int holder3(GridGenIO const& old, GridGenIO const& fine, int t) {
  double x[3] = {0, 0, 0};
  for (int v = 1; v <= 4; ++v)
    for (int k = 0; k < 3; ++k) x[k] += (*fine.points)((*fine.cells)(t, v), k + 1) / 4;
  for (int o = 1; o <= old.cells->nrow(); ++o)
    if (holds3(old, o, x)) return o;
  return 0;
}

TEST_P(RefineBounds3d, EveryNewCellWithinItsOldCellsBound) {
  Ptr<Grid> g = gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10);
  ASSERT_TRUE(g);
  Ptr<GridGenIO> old = ggCreateG(g);
  std::vector<double> const ov = cell_volumes(*old);
  int const n = (int)ov.size();
  Ptr<TArray1<double>> b = da1Create(n);
  for (int c = 1; c <= n; ++c) (*b)(c) = ov[c - 1] / 2;
  Ptr<Grid> r = gRefine(g, b, GetParam().flags);
  ASSERT_TRUE(r);
  Ptr<GridGenIO> fine = ggCreateG(r);
  MeshSummary const s = summarize(*fine);
  EXPECT_EQ(s.flat, 0);
  EXPECT_EQ(s.mixed_orientation, 0);
  EXPECT_NEAR(s.volume, 1.0 / 6, 1e-15);
  std::vector<double> const fv = cell_volumes(*fine);
  EXPECT_GE((int)fv.size(), 2 * n);
  for (int t = 1; t <= (int)fv.size(); ++t) {
    int const home = holder3(*old, *fine, t);
    ASSERT_NE(home, 0) << "tetrahedron " << t << " outside the old grid";
    EXPECT_LE(fv[t - 1], (*b)(home) * (1 + 1e-12)) << "tetrahedron " << t << " in old cell " << home;
  }
}

// Cells of region 0 (outside every region) beside cells of region 3: each
// refined cell has the region of the given cell holding its centroid.
TEST_P(RefineBounds3d, RegionZeroStaysZero) {
  Ptr<Grid> g0 = gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10);
  ASSERT_TRUE(g0);
  Ptr<GridGenIO> old = ggCreateG(g0);
  int const n = old->cells->nrow();
  Ptr<IArray1> reg = ia1Create(n);
  for (int t = 1; t <= n; ++t) (*reg)(t) = (*old->points)((*old->cells)(t, 1), 1) < 0.3 ? 0 : 3;
  // Faces in x < 0.3 get region 0 as well.
  Ptr<IArray1> freg = ia1Create(gBFaceNodes(g0)->nrow());
  for (int f = 1; f <= freg->nall(); ++f)
    (*freg)(f) = (*g0->coord)((*gBFaceNodes(g0))(f, 1), 1) < 0.3 ? 0 : (*gBFaceRegions(g0))(f);
  Ptr<Grid> g = gCreate(g0->coord, gCellNodes(g0), reg, gBFaceNodes(g0), freg);
  std::vector<double> const ov = cell_volumes(*old);
  Ptr<TArray1<double>> b = da1Create(n);
  for (int c = 1; c <= n; ++c) (*b)(c) = ov[(size_t)c - 1] / 2;
  Ptr<Grid> r = gRefine(g, b, GetParam().flags);
  ASSERT_TRUE(r);
  Ptr<GridGenIO> fine = ggCreateG(r);
  std::set<int> seen;
  for (int t = 1; t <= fine->cells->nrow(); ++t) {
    int const home = holder3(*old, *fine, t);
    ASSERT_NE(home, 0) << "tetrahedron " << t;
    EXPECT_EQ((*gCellRegions(r))(t), (*reg)(home)) << "tetrahedron " << t;
    seen.insert((*gCellRegions(r))(t));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 3}));
  // Boundary faces: those of the given grid, split, each region covering
  // the same area; here regions 0 and 1 to 4 on the tetrahedron's faces.
  auto areas = [](Ptr<Grid> const& h) {
    std::map<int, double> a;
    Ptr<IArray2> const& f = gBFaceNodes(h);
    for (int k = 1; k <= f->nrow(); ++k) {
      double const* p[3] = {&(*h->coord)((*f)(k, 1), 1), &(*h->coord)((*f)(k, 2), 1), &(*h->coord)((*f)(k, 3), 1)};
      double u[3], v[3];
      for (int i = 0; i < 3; ++i) u[i] = p[1][i] - p[0][i], v[i] = p[2][i] - p[0][i];
      a[(*gBFaceRegions(h))(k)] += 0.5 * std::sqrt(std::pow(u[1] * v[2] - u[2] * v[1], 2) +
                                                   std::pow(u[2] * v[0] - u[0] * v[2], 2) +
                                                   std::pow(u[0] * v[1] - u[1] * v[0], 2));
    }
    return a;
  };
  std::map<int, double> const before = areas(g), after = areas(r);
  ASSERT_EQ(before.size(), after.size());
  for (auto const& b : before) EXPECT_NEAR(after.at(b.first), b.second, 1e-12) << "face region " << b.first;
}

std::string space_name(::testing::TestParamInfo<Space> const& i) {
  return "Version" + std::to_string(i.param.version) + "_" + i.param.flags;
}

INSTANTIATE_TEST_SUITE_P(Switches, RefineBounds3d,
                         ::testing::Values(Space{141, "raQ"}, Space{142, "raQ"}, Space{143, "raQ"},
                                           Space{141, "rqaAQ"}, Space{142, "rqaAQ"},
                                           Space{143, "rqaAQ"}),
                         space_name);

class RefusedInSpace : public RefineBounds3d {};

TEST_P(RefusedInSpace, PWithRIsRefused) {
  Ptr<Grid> g = gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10);
  ASSERT_TRUE(g);
  Ptr<TArray1<double>> b = da1Create(gCellNodes(g)->nrow());
  for (int c = 1; c <= b->nall(); ++c) (*b)(c) = 0.001;
  Reports reports;
  EXPECT_FALSE(gRefine(g, b, GetParam().flags));
  std::string const want = std::string("switches \"") + GetParam().flags + "\" refused";
  EXPECT_NE(reports.with(want), "") << want;
}

INSTANTIATE_TEST_SUITE_P(Switches, RefusedInSpace,
                         ::testing::Values(Space{141, "praQ"}, Space{142, "praQ"},
                                           Space{143, "praqQ"}),
                         space_name);

// ---- planar refinement keeps boundary faces, markers and regions --------------

// A mesh file of three counts (nodes, triangles, boundary edges), then the
// node rows (x, y, label), triangle rows (three nodes, region) and edge rows
// (two nodes, marker).
Ptr<Grid> read_msh(std::string const& path) {
  std::ifstream in(path);
  int nv = 0, nt = 0, nb = 0;
  in >> nv >> nt >> nb;
  Ptr<DArray2> x = da2Create(nv, 2);
  int label;
  for (int i = 1; i <= nv; ++i) in >> (*x)(i, 1) >> (*x)(i, 2) >> label;
  Ptr<IArray2> c = ia2Create(nt, 3);
  Ptr<IArray1> r = ia1Create(nt);
  for (int i = 1; i <= nt; ++i) in >> (*c)(i, 1) >> (*c)(i, 2) >> (*c)(i, 3) >> (*r)(i);
  Ptr<IArray2> f = ia2Create(nb, 2);
  Ptr<IArray1> m = ia1Create(nb);
  for (int i = 1; i <= nb; ++i) in >> (*f)(i, 1) >> (*f)(i, 2) >> (*m)(i);
  if (!in) return Ptr<Grid>();
  return gCreate(x, c, r, f, m);
}

// The coarsen test's lattice: [0,2] x [0,1] in 4 x 2 squares cut in two,
// regions `left` and 2 left and right of x = 1, the outer sides as faces of
// markers 1 to 4 and the interface x = 1 as faces of marker 5.
Ptr<Grid> two_regions(int left = 1) {
  int const N = 4, M = 2;
  auto id = [](int i, int j) { return j * (N + 1) + i + 1; };
  Ptr<DArray2> x = da2Create((N + 1) * (M + 1), 2);
  for (int j = 0; j <= M; ++j)
    for (int i = 0; i <= N; ++i) (*x)(id(i, j), 1) = i / 2.0, (*x)(id(i, j), 2) = j / 2.0;
  Rows cells, faces;
  std::vector<int> regions, markers;
  for (int j = 0; j < M; ++j)
    for (int i = 0; i < N; ++i) {
      cells.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
      cells.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
      regions.insert(regions.end(), 2, i < N / 2 ? left : 2);
    }
  for (int i = 0; i < N; ++i) {
    faces.push_back({id(i, 0), id(i + 1, 0)}), markers.push_back(1);
    faces.push_back({id(i + 1, M), id(i, M)}), markers.push_back(3);
  }
  for (int j = 0; j < M; ++j) {
    faces.push_back({id(N, j), id(N, j + 1)}), markers.push_back(2);
    faces.push_back({id(0, j + 1), id(0, j)}), markers.push_back(4);
    faces.push_back({id(N / 2, j), id(N / 2, j + 1)}), markers.push_back(5);
  }
  return gCreate(x, ia2(cells, 3), ia1(regions), ia2(faces, 2), ia1(markers));
}

struct PlanarCase {
  char const* name;
  std::function<Ptr<Grid>()> grid;
  double bound;
  char const* flags;
};
void PrintTo(PlanarCase const& c, std::ostream* os) { *os << c.name; }
class RefinePlanarKeeps : public ::testing::TestWithParam<PlanarCase> {};

// The old face a new face lies on (both ends on its segment), or 0.
int face_under(Ptr<Grid> const& old, double const* p, double const* q) {
  Ptr<IArray2> const& f = gBFaceNodes(old);
  for (int k = 1; k <= f->nrow(); ++k) {
    double const* a = &(*old->coord)((*f)(k, 1), 1);
    double const* b = &(*old->coord)((*f)(k, 2), 1);
    double const L2 = (b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]);
    auto on = [&](double const* z) {
      double const cross = (b[0] - a[0]) * (z[1] - a[1]) - (b[1] - a[1]) * (z[0] - a[0]);
      double const t = ((b[0] - a[0]) * (z[0] - a[0]) + (b[1] - a[1]) * (z[1] - a[1])) / L2;
      return std::fabs(cross) <= 1e-9 * L2 && t >= -1e-9 && t <= 1 + 1e-9;
    };
    if (on(p) && on(q)) return k;
  }
  return 0;
}

TEST_P(RefinePlanarKeeps, FacesMarkersRegionsAndOrientation) {
  PlanarCase const& c = GetParam();
  Ptr<Grid> g = c.grid();
  ASSERT_TRUE(g);
  int const n = gCellNodes(g)->nrow();
  Ptr<TArray1<double>> b = da1Create(n);
  for (int k = 1; k <= n; ++k) (*b)(k) = c.bound;
  Ptr<Grid> r = gRefine(g, b, c.flags);
  ASSERT_TRUE(r);
  EXPECT_GT(gCellNodes(r)->nrow(), n);
  // Every new face lies on an old one and has its marker; the faces of each
  // marker cover the same length as before.
  std::map<int, double> before, after;
  Ptr<IArray2> const& of = gBFaceNodes(g);
  for (int k = 1; k <= of->nrow(); ++k) {
    double const* a = &(*g->coord)((*of)(k, 1), 1);
    double const* e = &(*g->coord)((*of)(k, 2), 1);
    before[(*gBFaceRegions(g))(k)] += std::hypot(e[0] - a[0], e[1] - a[1]);
  }
  Ptr<IArray2> const& nf = gBFaceNodes(r);
  ASSERT_GE(nf->nrow(), of->nrow());
  for (int k = 1; k <= nf->nrow(); ++k) {
    double const* p = &(*r->coord)((*nf)(k, 1), 1);
    double const* q = &(*r->coord)((*nf)(k, 2), 1);
    int const home = face_under(g, p, q);
    ASSERT_NE(home, 0) << "face " << k << " lies on no old face";
    EXPECT_EQ((*gBFaceRegions(r))(k), (*gBFaceRegions(g))(home)) << "face " << k;
    after[(*gBFaceRegions(r))(k)] += std::hypot(q[0] - p[0], q[1] - p[1]);
  }
  ASSERT_EQ(before.size(), after.size());
  for (auto const& m : before) EXPECT_NEAR(after[m.first], m.second, 1e-12 * m.second) << "marker " << m.first;
  // Every new triangle runs counter-clockwise, keeps the bound and the
  // region of the old cell holding its centroid; the areas add up.
  std::map<int, double> area_before, area_after;
  for (int k = 1; k <= n; ++k) area_before[(*gCellRegions(g))(k)] += std::fabs(tri_area(g, k, nullptr));
  for (int t = 1; t <= gCellNodes(r)->nrow(); ++t) {
    double x[2];
    double const a = tri_area(r, t, x);
    Ptr<IArray2> const& cn = gCellNodes(r);
    double const* p0 = &(*r->coord)((*cn)(t, 1), 1);
    double const* p1 = &(*r->coord)((*cn)(t, 2), 1);
    double const* p2 = &(*r->coord)((*cn)(t, 3), 1);
    EXPECT_GT((p1[0] - p0[0]) * (p2[1] - p0[1]) - (p1[1] - p0[1]) * (p2[0] - p0[0]), 0) << "triangle " << t;
    EXPECT_LE(a, c.bound * (1 + 1e-12)) << "triangle " << t;
    int const home = holder(g, n, x);
    ASSERT_NE(home, 0) << "triangle " << t;
    EXPECT_EQ((*gCellRegions(r))(t), (*gCellRegions(g))(home)) << "triangle " << t;
    area_after[(*gCellRegions(r))(t)] += a;
  }
  for (auto const& m : area_before)
    EXPECT_NEAR(area_after[m.first], m.second, 1e-12 * m.second) << "region " << m.first;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefinePlanarKeeps,
    ::testing::Values(PlanarCase{"aile_outside_mesh",
                                 [] { return read_msh(vxtest::path("GRIDGEN_FIXTURES") + "/aile.msh"); }, 0.2, "raQ"},
                      PlanarCase{"rect_r_only", [] { return gGenerateRect(0, 0, 2, 1, 20); }, 0.01, "raQ"},
                      PlanarCase{"rect_with_p", [] { return gGenerateRect(0, 0, 2, 1, 20); }, 0.01, "praQ"},
                      PlanarCase{"interface_markers", [] { return two_regions(); }, 0.005, "raQ"},
                      PlanarCase{"region_zero_kept", [] { return two_regions(0); }, 0.005, "raQ"}),
    [](::testing::TestParamInfo<PlanarCase> const& i) { return std::string(i.param.name); });

}  // namespace
