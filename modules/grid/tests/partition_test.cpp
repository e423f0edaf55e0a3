// Run-length zoning and quick partitioning against closed forms and
// invariants: zone sizes, regions, cell coordinate sets and areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include "array/arrayview.h"
#include "grid/partquickdirty.h"
#include "grid/partrle.h"
#include "grid/tests/gridtest.h"

namespace {

struct Inputs {
  Ptr<DArray2> coord;
  Ptr<IArray2> cells, bfaces;
  Ptr<IArray1> regions, bregions;
};

// A strip of triangles with the given cell regions; boundary faces get the
// given boundary regions (one per face of the lower edge).
Inputs strip(std::vector<int> const& regions, std::vector<int> const& bregions) {
  int const n = (int)regions.size();
  std::vector<std::vector<double>> xy;
  for (int i = 0; i <= n; ++i) xy.push_back({(double)i, (double)(i % 2)});
  for (int i = 0; i <= n; ++i) xy.push_back({(double)i + 0.5, 3.0 + (double)(i % 3)});
  Rows c, b;
  for (int i = 1; i <= n; ++i) c.push_back({i, i + 1, n + 1 + i + (i % 2)});
  for (size_t k = 0; k < bregions.size(); ++k) b.push_back({(int)k + 1, (int)k + 2});
  return Inputs{da2(xy, 2), ia2(c, 3), ia2(b, 2), ia1(regions), ia1(bregions)};
}

// Run lengths of equal regions, in order.
std::vector<std::pair<int, int>> runs(std::vector<int> const& r) {
  std::vector<std::pair<int, int>> out;
  for (int x : r)
    if (!out.empty() && out.back().first == x)
      ++out.back().second;
    else
      out.push_back({x, 1});
  return out;
}

// Closed form: a run of L items gives ceil(L/n) zones (one for n < 1), n
// items each but the last. Zone starts and zone regions.
std::pair<std::vector<int>, std::vector<int>> expected_runs(std::vector<int> const& regions, int n) {
  std::vector<int> starts{1}, zregions;
  int pos = 1;
  for (auto run : runs(regions)) {
    int const zones = n >= 1 ? (run.second - 1) / n + 1 : 1;
    for (int z = 0; z < zones; ++z) {
      pos += n >= 1 ? std::min(n, run.second - z * n) : run.second;
      starts.push_back(pos);
      zregions.push_back(run.first);
    }
  }
  return {starts, zregions};
}

struct ZoneCase {
  char const* name;
  std::vector<int> regions;
  int n;
};
void PrintTo(ZoneCase const& c, std::ostream* os) { *os << c.name << " n=" << c.n; }

class PartitionRLE : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(PartitionRLE, CeilOfRunOverLimit) {
  ZoneCase const& c = GetParam();
  Inputs in = strip(c.regions, {4, 4, 5});
  Ptr<Grid> g = gPartRLE(in.coord, in.cells, in.regions, in.bfaces, in.bregions, c.n);
  EXPECT_EQ(g->coord.get(), in.coord.get());
  EXPECT_EQ(gCellNodes(g).get(), in.cells.get());
  auto cells = expected_runs(c.regions, c.n), faces = expected_runs({4, 4, 5}, c.n);
  EXPECT_EQ(values(g->zone_cells), cells.first);
  EXPECT_EQ(values(g->zone_regions), cells.second);
  EXPECT_EQ(values(g->bzone_bfaces), faces.first);
  EXPECT_EQ(values(g->bzone_bregions), faces.second);
  EXPECT_FALSE(g->partition_zone);
  EXPECT_EQ(g->nelem[gCell], 0);  // not finished
}

ZoneCase const rle_cases[] = {
    {"runs", {1, 1, 2, 2, 1}, 10}, {"run_of_n", {3, 3, 3}, 3},      {"run_of_n_plus_1", {3, 3, 3, 3}, 3},
    {"no_limit", {1, 1, 1, 2}, 0}, {"negative_limit", {1, 1, 1, 2}, -4}, {"limit_1", {2, 2, 1}, 1},
    {"long_run", std::vector<int>(37, 6), 5}, {"empty", {}, 7}, {"leading_region_zero", {0, 0, 1, 0}, 10},
    {"largest_int_limit", {2, 1, 2, 2}, 2147483647},
};
INSTANTIATE_TEST_SUITE_P(PartitionRLE, PartitionRLE, ::testing::ValuesIn(rle_cases),
                         [](auto const& info) { return std::string(info.param.name) + "_" + std::to_string(info.index); });

// ---- quick partitioning ------------------------------------------------------

double area(DArray2& x, int a, int b, int c) {
  return 0.5 * std::fabs((x(b, 1) - x(a, 1)) * (x(c, 2) - x(a, 2)) - (x(c, 1) - x(a, 1)) * (x(b, 2) - x(a, 2)));
}

// The coordinate set of every cell, per region, as sorted text.
std::multiset<std::string> cell_shapes(Grid& g, std::vector<int> const& regions) {
  std::multiset<std::string> out;
  IArray2& c = *g.adj[gCell][gNode];
  DArray2& x = *g.coord;
  for (int i = 1; i <= c.nrow(); ++i) {
    std::vector<std::string> pts;
    for (int k = 1; k <= c.ncol(); ++k)
      pts.push_back(std::to_string(x(c(i, k), 1)) + "," + std::to_string(x(c(i, k), 2)));
    std::sort(pts.begin(), pts.end());
    std::string s = std::to_string(regions[(size_t)i - 1]);
    for (auto const& p : pts) s += " " + p;
    out.insert(s);
  }
  return out;
}

class PartitionQuick : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(PartitionQuick, GroupsByRegionKeepsCells) {
  ZoneCase const& c = GetParam();
  Inputs in = strip(c.regions, {5, 4, 5});
  std::vector<int> const cells_before = values(ia2All(in.cells)), x_before = values(in.regions);
  Ptr<Grid> g = gPartQuickDirty(in.coord, in.cells, in.regions, in.bfaces, in.bregions, c.n);
  // Inputs unchanged, no array shared.
  EXPECT_EQ(values(ia2All(in.cells)), cells_before);
  EXPECT_EQ(values(in.regions), x_before);
  EXPECT_NE(g->coord.get(), in.coord.get());
  ASSERT_TRUE(gCellNodes(g));

  // Per region: one block of zones of ceil(L/n), each at most n cells.
  std::map<int, int> count;
  for (int r : c.regions) ++count[r];
  std::vector<int> starts{1}, zregions;
  int pos = 1;
  for (auto rc : count) {
    int const zones = c.n >= 1 ? (rc.second - 1) / c.n + 1 : 1;
    for (int z = 0; z < zones; ++z) {
      pos += c.n >= 1 ? std::min(c.n, rc.second - z * c.n) : rc.second;
      starts.push_back(pos);
      zregions.push_back(rc.first);
    }
  }
  EXPECT_EQ(values(g->zone_cells), starts);
  EXPECT_EQ(values(g->zone_regions), zregions);

  // Same cells (coordinate sets with their regions) and per-region areas.
  finish_grid(g);
  std::vector<int> new_regions = values(gCellRegions(g));
  EXPECT_TRUE(std::is_sorted(new_regions.begin(), new_regions.end()));
  EXPECT_EQ(cell_shapes(*g, new_regions), cell_shapes(*gCreate(in.coord, in.cells, in.regions, in.bfaces, in.bregions), c.regions));
  std::map<int, double> a_old, a_new;
  for (int i = 1; i <= in.cells->nrow(); ++i)
    a_old[c.regions[(size_t)i - 1]] += area(*in.coord, (*in.cells)(i, 1), (*in.cells)(i, 2), (*in.cells)(i, 3));
  IArray2& nc = *gCellNodes(g);
  for (int i = 1; i <= nc.nrow(); ++i) a_new[new_regions[(size_t)i - 1]] += area(*g->coord, nc(i, 1), nc(i, 2), nc(i, 3));
  for (auto const& r : a_old) EXPECT_NEAR(a_new[r.first], r.second, 1e-12);

  // Boundary faces by boundary region, with the new node numbers.
  EXPECT_EQ(values(g->bzone_bregions), (std::vector<int>{4, 5}));
  EXPECT_EQ(values(gBFaceRegions(g)), (std::vector<int>{4, 5, 5}));
  DArray2& x = *g->coord;
  EXPECT_EQ(x((*gBFaceNodes(g))(1, 1), 1), 1.0);  // the old second face, from node 2

  // Repeatable.
  Ptr<Grid> h = gPartQuickDirty(in.coord, in.cells, in.regions, in.bfaces, in.bregions, c.n);
  EXPECT_EQ(values(ia2All(gCellNodes(h))), values(ia2All(gCellNodes(g))));
  EXPECT_EQ(values(h->zone_cells), values(g->zone_cells));
}

ZoneCase const qd_cases[] = {
    {"alternating", {2, 1, 2, 1}, 10}, {"one_region_limit_2", {1, 1, 1, 1, 1}, 2},
    {"missing_region", {3, 1, 3, 1, 3}, 2}, {"mixed", {2, 5, 2, 2, 5, 1, 1, 2, 5}, 2},
    {"no_limit", {2, 1, 2, 2, 1}, 0}, {"negative_limit", {3, 3, 1}, -1},
    // region 0 (outside every region) first, as a group of its own
    {"region_zero", {2, 0, 1, 0, 2}, 10}, {"region_zero_limit", {1, 0, 0, 0, 1}, 2},
    // the largest int as a region number: no table is indexed by it
    {"largest_int_region", {2147483647, 1, 2147483647, 0, 2147483647}, 2},
    // the largest int as the limit: one zone a region
    {"largest_int_limit", {2, 1, 2, 2}, 2147483647},
};
INSTANTIATE_TEST_SUITE_P(PartitionQuick, PartitionQuick, ::testing::ValuesIn(qd_cases),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(PartitionQuickNodes, ZoneOrderAndIsolatedNodeLast) {
  // Regions 2,1,2,1: new cell order 2,4,1,3.
  Inputs in = strip({2, 1, 2, 1}, {1});
  Ptr<Grid> g = gPartQuickDirty(in.coord, in.cells, in.regions, in.bfaces, in.bregions, 10);
  EXPECT_EQ(values(g->zone_cells), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(values(g->zone_regions), (std::vector<int>{1, 2}));
  // Strip nodes 1..5 below, 6..10 above; node 10 belongs to no cell.
  DArray2& x = *g->coord;
  EXPECT_EQ(x(10, 1), 4.5);
  EXPECT_EQ(x(10, 2), 3.0 + 4 % 3);
  // Nodes of zone 1 only come first, in their old order.
  std::set<int> zone1;
  for (int i = 1; i <= 2; ++i)
    for (int k = 1; k <= 3; ++k) zone1.insert((*gCellNodes(g))(i, k));
  std::set<int> zone2;
  for (int i = 3; i <= 4; ++i)
    for (int k = 1; k <= 3; ++k) zone2.insert((*gCellNodes(g))(i, k));
  for (int v : zone1)
    if (!zone2.count(v)) {
      for (int w : zone2) EXPECT_LT(v, w);
    }
}

TEST(PartitionQuickRezone, ThroughTheGrid) {
  Rectangle r = rectangle(5, 4, 2);
  Ptr<Grid> g = gCreate(r.coord, r.cells, r.regions, r.bfaces, r.bregions, 7);
  g->regionvolumes = Ptr<DArray1>(new DArray1(2));
  Ptr<Grid> q = gPartitionQD(g, 7);
  EXPECT_EQ(values(q->zone_regions), (std::vector<int>{1, 1, 1, 2, 2, 2, 2}));
  EXPECT_EQ(values(q->zone_cells), (std::vector<int>{1, 8, 15, 17, 24, 31, 38, 41}));
  EXPECT_EQ(gRegionNElements(q, gCell, 1), 16);
  EXPECT_EQ(q->regionvolumes.get(), g->regionvolumes.get());
  EXPECT_EQ(q->npartition, 1);
  EXPECT_EQ(gNColors(q), 1);
}

}  // namespace
