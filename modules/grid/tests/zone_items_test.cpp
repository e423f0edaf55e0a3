// Zone and region items of the two-triangle grid under several zonings, the
// boundary-zone nodes, the zone-edge zone nodes, what is built once, and
// the dispatch by item kind.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "grid/gridfaces.h"
#include "grid/gridzones.h"
#include "grid/tests/gridfixtures.h"
#include "stdsys/tests/dbgcapture.h"

namespace {

// Checks the gPrepare calls against literal tables: a test builds a small grid, prepares a kind of
// item and compares offsets, item-to-node or item-to-edge columns and cell rows. Item numbers are
// 1-based. An offset list has one entry more than there are zones, so zone z owns the numbers from
// entry z up to, but not including, entry z+1. The parameterised tests read their expectations
// from case tables; the others alter a grid between calls, use a degenerate cell or check the
// dispatch.
std::vector<int> column(Ptr<IArray2> const& a) { return values(ia2All(a)); }

// One zoning and the tables it must give. zone_cells is an offset list: {1, 2, 3} puts cell 1 in
// zone 1 and cell 2 in zone 2. zone_regions holds one region number per zone.
struct ZoneCase {
  char const* name;
  std::vector<int> zone_cells, zone_regions;
  std::vector<int> zone_znodes, znode_nodes;
  Rows cell_znodes;
  std::vector<int> zone_rnodes, rnode_nodes;
  Rows cell_rnodes;
  std::vector<int> zone_redges, redge_edges;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ZoneCase; without it a failure would print the object's raw bytes.
void PrintTo(ZoneCase const& c, std::ostream* os) { *os << c.name; }
class ZoneItems : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneItems, NodesAndRegionItems) {
  ZoneCase const& c = GetParam();
  Ptr<Grid> g = two_triangles(c.zone_cells, c.zone_regions);
  gPrepareZNodes(g);
  EXPECT_EQ(values(g->zone_znodes), c.zone_znodes);
  EXPECT_EQ(column(g->adj[gZNode][gNode]), c.znode_nodes);
  EXPECT_EQ(rows_of(g->adj[gCell][gZNode]), c.cell_znodes);
  EXPECT_EQ(g->nelem[gZNode], (int)c.znode_nodes.size());
  gPrepareRNodes(g);
  EXPECT_EQ(values(g->zone_rnodes), c.zone_rnodes);
  EXPECT_EQ(column(g->adj[gRNode][gNode]), c.rnode_nodes);
  EXPECT_EQ(rows_of(g->adj[gCell][gRNode]), c.cell_rnodes);
  EXPECT_EQ(g->nelem[gRNode], (int)c.rnode_nodes.size());
  gPrepareREdges(g);  // prepares the edges: (1,2) (1,3) (2,3) (2,4) (3,4)
  EXPECT_EQ(values(g->zone_redges), c.zone_redges);
  EXPECT_EQ(column(g->adj[gREdge][gEdge]), c.redge_edges);
  // A region edge carries both end nodes of its edge, in the same order. Items count from 1 but
  // the expected vector from 0, hence r - 1.
  for (int r = 1; r <= g->nelem[gREdge]; ++r)
    for (int k = 1; k <= 2; ++k)
      EXPECT_EQ((*g->adj[gREdge][gNode])(r, k), (*g->adj[gEdge][gNode])(c.redge_edges[(size_t)r - 1], k));
  // Every cell's region edge is a region edge of its own edge.
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j)
      EXPECT_EQ((*g->adj[gREdge][gEdge])((*g->adj[gCell][gREdge])(i, j), 1), (*g->adj[gCell][gEdge])(i, j));
}

// Cell 1 has nodes 1, 2, 3 and cell 2 has 2, 4, 3. Two zones give 3 + 3 zone nodes, but zones of
// one region share region nodes: in TwoZonesOneRegion zone 2 adds only node 4, so the offsets are
// 1, 4, 5. Edges follow the local order, 3, 2, 1 and then 5, 3, 4; the second 3 is dropped when
// the region already has it.
ZoneCase const zone_cases[] = {
    {"OneZone", {1, 3}, {1}, {1, 5}, {1, 2, 3, 4}, {{1, 2, 3}, {2, 4, 3}}, {1, 5}, {1, 2, 3, 4},
     {{1, 2, 3}, {2, 4, 3}}, {1, 6}, {3, 2, 1, 5, 4}},
    {"TwoZonesOneRegion", {1, 2, 3}, {1, 1}, {1, 4, 7}, {1, 2, 3, 2, 4, 3}, {{1, 2, 3}, {4, 5, 6}}, {1, 4, 5},
     {1, 2, 3, 4}, {{1, 2, 3}, {2, 4, 3}}, {1, 4, 6}, {3, 2, 1, 5, 4}},
    // zone 1's region items come first although its region is visited second
    {"ZoneOneInRegionTwo", {1, 2, 3}, {2, 1}, {1, 4, 7}, {1, 2, 3, 2, 4, 3}, {{1, 2, 3}, {4, 5, 6}}, {1, 4, 7},
     {1, 2, 3, 2, 4, 3}, {{1, 2, 3}, {4, 5, 6}}, {1, 4, 7}, {3, 2, 1, 5, 3, 4}},
    // the largest int as a region number: no table is indexed by it
    {"RegionLargestInt", {1, 2, 3}, {2147483647, 1}, {1, 4, 7}, {1, 2, 3, 2, 4, 3}, {{1, 2, 3}, {4, 5, 6}},
     {1, 4, 7}, {1, 2, 3, 2, 4, 3}, {{1, 2, 3}, {4, 5, 6}}, {1, 4, 7}, {3, 2, 1, 5, 3, 4}},
};
// The case name becomes the test's suffix, so it must be unique and hold only characters
// GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(ZoneItems, ZoneItems, ::testing::ValuesIn(zone_cases),
                         [](auto const& i) { return std::string(i.param.name); });

TEST(ZoneEdges, TwoZonesAndTheirZoneNodes) {
  Ptr<Grid> g = two_triangles({1, 2, 3}, {1, 1});
  gPrepareZEdges(g);
  EXPECT_EQ(values(g->zone_zedges), (std::vector<int>{1, 4, 7}));
  EXPECT_EQ(column(g->adj[gZEdge][gEdge]), (std::vector<int>{3, 2, 1, 5, 3, 4}));
  EXPECT_EQ(rows_of(g->adj[gCell][gZEdge]), (Rows{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(rows_of(g->adj[gZEdge][gNode]), (Rows{{2, 3}, {1, 3}, {1, 2}, {3, 4}, {2, 3}, {2, 4}}));
  EXPECT_EQ(g->nelem[gZEdge], 6);
  gPrepareZEdgeZNodes(g);  // prepares the zone nodes it lacks
  // Zone 2 numbers its nodes 2, 4, 3 as 4, 5, 6. Zone edge 4 joins nodes 3 and 4 and so reads {6,
  // 5}; edge 2-3 appears once per zone, as {2, 3} and as {4, 6}.
  EXPECT_EQ(rows_of(g->adj[gZEdge][gZNode]), (Rows{{2, 3}, {1, 3}, {1, 2}, {6, 5}, {4, 6}, {4, 5}}));
  Ptr<IArray2> first = g->adj[gZEdge][gZNode];
  gPrepareZEdgeZNodes(g);
  // A second call replaces this table, unlike the zone nodes, which are built once. Holding the
  // old array in first keeps its address from being reused.
  EXPECT_NE(g->adj[gZEdge][gZNode].get(), first.get());
}

// The local edge of a cell with a repeated node has edge 0; its zone edge
// reads the nodes 0 and is left out of the zone-edge zone nodes.
TEST(ZoneEdges, RepeatedNodeGivesEdgeZero) {
  // Cell 2 is {2, 3, 3}: its local edges join 3-3, 3-2 and 2-3, giving edge 0 and then edge 3
  // twice.
  Ptr<Grid> g = zoned(da2({{0, 0}, {1, 0}, {0, 1}}, 2), {{1, 2, 3}, {2, 3, 3}}, {1, 3}, {1}, {}, {1, 1}, {1});
  gPrepareZEdgeZNodes(g);
  EXPECT_EQ(column(g->adj[gZEdge][gEdge]), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(rows_of(g->adj[gZEdge][gNode]), (Rows{{2, 3}, {1, 3}, {1, 2}, {0, 0}}));
  // Edge 0 takes a number of its own, 4, while edge 3 is already zone edge 1, hence {4, 1, 1}.
  EXPECT_EQ(rows_of(g->adj[gCell][gZEdge]), (Rows{{1, 2, 3}, {4, 1, 1}}));
  EXPECT_EQ(rows_of(g->adj[gZEdge][gZNode]).size(), 4u);
}

// One boundary zoning. bzone_bfaces is an offset list over the four boundary faces, as zone_cells
// is over cells.
struct BZoneCase {
  char const* name;
  std::vector<int> bzone_bfaces, bzone_bregions, bzone_bznodes, bznode_nodes;
  Rows bface_bznodes;
};
void PrintTo(BZoneCase const& c, std::ostream* os) { *os << c.name; }
class ZoneBoundaryNodes : public ::testing::TestWithParam<BZoneCase> {};

TEST_P(ZoneBoundaryNodes, NumberedPerBoundaryZone) {
  BZoneCase const& c = GetParam();
  Ptr<Grid> g = two_triangles({1, 3}, {1}, c.bzone_bfaces, c.bzone_bregions);
  gPrepareBZNodes(g);
  EXPECT_EQ(values(g->bzone_bznodes), c.bzone_bznodes);
  EXPECT_EQ(column(g->adj[gBZNode][gNode]), c.bznode_nodes);
  EXPECT_EQ(rows_of(g->adj[gBFace][gBZNode]), c.bface_bznodes);
  EXPECT_EQ(g->nelem[gBZNode], (int)c.bznode_nodes.size());
}

// The faces run 1-2, 2-4, 4-3, 3-1. With two zones, faces 1 and 2 number nodes 1, 2, 4 as 1 to 3,
// and faces 3 and 4 number nodes 4, 3, 1 as 4 to 6, so nodes 1 and 4 count twice.
BZoneCase const bzone_cases[] = {
    {"OneZone", {1, 5}, {1}, {1, 5}, {1, 2, 4, 3}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}},
    {"TwoZones", {1, 3, 5}, {1, 2}, {1, 4, 7}, {1, 2, 4, 4, 3, 1}, {{1, 2}, {2, 3}, {4, 5}, {5, 6}}},
};
INSTANTIATE_TEST_SUITE_P(ZoneBoundaryNodes, ZoneBoundaryNodes, ::testing::ValuesIn(bzone_cases),
                         [](auto const& i) { return std::string(i.param.name); });

TEST(ZoneItemsOnce, LaterZoningLeavesTheItems) {
  Ptr<Grid> g = two_triangles({1, 3}, {1});
  gPrepareZNodes(g);
  // Built afresh, this zoning would give six zone nodes with offsets 1, 4, 7; the first result has
  // to survive instead.
  g->zone_cells = ia1({1, 2, 3});
  g->zone_regions = ia1({1, 2});
  gPrepareZNodes(g);
  EXPECT_EQ(values(g->zone_znodes), (std::vector<int>{1, 5}));
  EXPECT_EQ(g->nelem[gZNode], 4);
}

// A zone whose region is outside 1..nregion gets no region items; its
// cells' rows read 0.
TEST(ZoneItemsOnce, ZoneOutsideTheRegionsIsSkipped) {
  Ptr<Grid> g = two_triangles({1, 2, 3}, {1, 1});
  (*g->zone_regions)(2) = 5;  // nregion stays 1
  gPrepareRNodes(g);
  // Equal last offsets mean that zone 2 owns an empty range.
  EXPECT_EQ(values(g->zone_rnodes), (std::vector<int>{1, 4, 4}));
  EXPECT_EQ(rows_of(g->adj[gCell][gRNode]), (Rows{{1, 2, 3}, {0, 0, 0}}));
}

TEST(ZoneDOF, DispatchByKind) {
  struct Row {
    gItemType t;
    gItemType made_row, made_col;
  };
  Row const rows[] = {{gCell, gCell, gCell},   {gFace, gCell, gFace},    {gEdge, gCell, gEdge},
                      {gRNode, gCell, gRNode}, {gREdge, gCell, gREdge},  {gZNode, gCell, gZNode},
                      {gZEdge, gCell, gZEdge}, {gBZNode, gBFace, gBZNode}};
  for (Row const& r : rows) {
    // Each kind gets a new grid, so a table left by an earlier kind cannot satisfy the check.
    Ptr<Grid> g = two_triangles({1, 3}, {1});
    gPrepareDOF(g, r.t);
    EXPECT_TRUE(g->adj[r.made_row][r.made_col]) << gNameOfItemType(r.t);
    EXPECT_TRUE(gDOFAvailable(r.t));
  }
  Ptr<Grid> g = two_triangles({1, 3}, {1});
  // Flattens the adjacency matrix to one flag per table, so that comparing two snapshots shows
  // whether any table appeared or vanished.
  auto present = [&g] {
    std::vector<bool> p;
    for (auto const& row : g->adj)
      for (auto const& a : row) p.push_back((bool)a);
    return p;
  };
  std::vector<bool> const before = present();
  // Nodes need no preparation: the kind is accepted and no table is added.
  gPrepareDOF(g, gNode);
  EXPECT_EQ(present(), before);
}

// The parameter is a plain int, cast at the call, so that 13 and -1 can be tried beside the named
// kinds.
class ZoneDOFDeathTest : public ::testing::TestWithParam<int> {};

TEST_P(ZoneDOFDeathTest, KindsWithoutDOFsStop) {
  EXPECT_FALSE(gDOFAvailable(GetParam()));
  Ptr<Grid> g = two_triangles({1, 3}, {1});
  // The statement runs in the child process, so redirecting the debug output there leaves the
  // parent's alone. The inner parentheses make the comma expression one macro argument.
  EXPECT_DEATH((dbg_to_stderr(), gPrepareDOF(g, (gItemType)GetParam())),
               "modules/grid/gridzones\\.cpp\\([0-9]+\\): die: gItemType dof not available \n"
               ".*modules/grid/gridzones\\.cpp\\([0-9]+\\): abort called");
}
INSTANTIATE_TEST_SUITE_P(ZoneDOFDeathTest, ZoneDOFDeathTest,
                         ::testing::Values(gNull, gBFace, gRFace, gZFace, 13, -1));

}  // namespace
