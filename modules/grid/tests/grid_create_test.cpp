// Grids from arrays: zones, counts, partitions and colours, the box, the
// queries, the status printout, extensions and the shape assertions.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "array/tests/debugcapture.h"
#include "stdsys/tests/dbgcapture.h"
#include "grid/tests/gridtest.h"
#include "grid/vcelltype.h"
#include "stdsys/dprintf.h"

namespace {

// n segments on a line (1-D grid), with the given cell regions.
struct Line {
  // The arrays stay reachable here after the grid is built, so a test can compare pointers and see
  // that the grid shares them.
  Ptr<DArray2> coord;
  Ptr<IArray2> cells, bfaces;
  Ptr<IArray1> regions, bregions;
};

// The number of regions sets the number of cells. For {3, 7} the nodes lie at 2, 1, 0, the cells
// are (1,2) and (2,3), and the boundary faces are nodes 1 and 3.
Line line_of(std::vector<int> const& regions) {
  Line l;
  int const n = (int)regions.size();
  std::vector<std::vector<double>> x;
  Rows c;
  // With falling coordinates, a box that took its minimum from the first node and its maximum from
  // the last would come out reversed.
  for (int i = 0; i <= n; ++i) x.push_back({(double)(n - i)});  // the first node is the largest
  for (int i = 1; i <= n; ++i) c.push_back({i, i + 1});
  l.coord = da2(x, 1);
  l.cells = ia2(c, 2);
  l.regions = ia1(regions);
  l.bfaces = ia2({{1}, {n + 1}}, 1);
  l.bregions = ia1({1, 2});
  return l;
}

// zone_cells holds the first cell of each zone plus a closing entry one past the last cell.
// nregion is the largest region number, not the number of different regions.
struct ZoneCase {
  char const* name;
  std::vector<int> regions;
  int n;  // 0: the five-argument form
  std::vector<int> zone_cells, zone_regions;
  int nregion;
};
void PrintTo(ZoneCase const& c, std::ostream* os) { *os << c.name; }
class GridCreateZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(GridCreateZones, ZonesAndCounts) {
  ZoneCase const& c = GetParam();
  Line l = line_of(c.regions);
  // Only 0 selects the short form. The limit -1 is nonzero and so reaches the six-argument call.
  Ptr<Grid> g = c.n ? gCreate(l.coord, l.cells, l.regions, l.bfaces, l.bregions, c.n)
                    : gCreate(l.coord, l.cells, l.regions, l.bfaces, l.bregions);
  EXPECT_EQ(values(g->zone_cells), c.zone_cells);
  EXPECT_EQ(values(g->zone_regions), c.zone_regions);
  EXPECT_EQ(g->nregion[gCell], c.nregion);
  EXPECT_EQ(g->nelem[gCell], (int)c.regions.size());
  EXPECT_EQ(g->nelem[gNode], (int)c.regions.size() + 1);
  EXPECT_EQ(g->nelem[gBFace], 2);
  EXPECT_EQ(g->nzone[gCell], (int)c.zone_regions.size());
  EXPECT_EQ(g->spacedim, 1);
  EXPECT_EQ(g->griddim, 1);
  EXPECT_EQ(g->coord_max[1], (double)c.regions.size());
  EXPECT_EQ(g->coord_min[1], 0.0);
  EXPECT_EQ(g->coord_min[2], 0.0);
  // The grid holds the caller's arrays.
  EXPECT_EQ(g->coord.get(), l.coord.get());
  EXPECT_EQ(gCellNodes(g).get(), l.cells.get());
  // The grid stores regions by zone, so this checks that they spread back to the caller's value
  // for each cell.
  EXPECT_EQ(values(gCellRegions(g)), c.regions);
  EXPECT_EQ(values(gBFaceRegions(g)), (std::vector<int>{1, 2}));
  // One partition, one colour.
  EXPECT_EQ(g->npartition, 1);
  // There is one node more than there are cells, and the closing entry is one past the last node:
  // 5 cells have 6 nodes and give {1, 7}.
  EXPECT_EQ(values(g->partition_nodes), (std::vector<int>{1, (int)c.regions.size() + 2}));
  EXPECT_EQ(values(g->color_partition), (std::vector<int>{1, 2}));
  EXPECT_EQ(gNColors(g), 1);
  EXPECT_EQ(g->partition[gCell]->nparts, g->nzone[gCell]);
  // The cell partition points to the same start array as zone_cells, so a change made in place
  // through one is seen through the other.
  EXPECT_EQ(g->partition[gCell]->start.get(), g->zone_cells.get());
  EXPECT_EQ(g->partition[gNode]->nindex, g->nelem[gNode]);
  int total = 0;
  // Region numbers without cells are visited too and must add 0, or the total would exceed the
  // number of cells.
  for (int r = 1; r <= c.nregion; ++r) total += gRegionNElements(g, gCell, r);
  EXPECT_EQ(total, (int)c.regions.size());
}

// The default limit is 250, so 600 cells split into 250, 250 and 100. With limit 2 the run 1, 1, 1
// becomes zones of 2 and 1 cells, and the run 2, 2 remains whole. Separate runs of one region stay
// separate zones.
ZoneCase const zone_cases[] = {
    {"cells_600_default_limit", std::vector<int>(600, 1), 0, {1, 251, 501, 601}, {1, 1, 1}, 1},
    {"runs_1_1_2_2_1", {1, 1, 2, 2, 1}, 0, {1, 3, 5, 6}, {1, 2, 1}, 2},
    {"regions_3_and_7", {3, 3, 7}, 0, {1, 3, 4}, {3, 7}, 7},
    {"limit_below_1_never_cuts", {1, 1, 1, 2}, -1, {1, 4, 5}, {1, 2}, 2},
    {"limit_cuts_runs", {1, 1, 1, 2, 2}, 2, {1, 3, 4, 6}, {1, 1, 2}, 2},
};
INSTANTIATE_TEST_SUITE_P(GridCreateZones, GridCreateZones, ::testing::ValuesIn(zone_cases),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(GridCreateQueries, RegionsAndZones) {
  Line l = line_of({1, 1, 2, 2, 1});
  Ptr<Grid> g = gCreate(l.coord, l.cells, l.regions, l.bfaces, l.bregions);
  // Region 1 is spread over zones 1 and 3, with 2 cells and 1 cell, so the count has to add up all
  // zones of the region.
  EXPECT_EQ(gRegionNElements(g, gCell, 1), 3);
  EXPECT_EQ(gRegionNElements(g, gCell, 2), 2);
  EXPECT_EQ(gRegionNElements(g, gNode, 1), 0);
  EXPECT_EQ(gZoneRegion(g, gBFace, 2), 2);
  EXPECT_EQ(gZoneRegion(g, gNode, 1), 0);
  EXPECT_EQ(gNZones(g, gFace), gNZones(g, gCell));
  EXPECT_EQ(gNZones(g, gEdge), 0);
  EXPECT_EQ(gNRegions(g, gFace), 0);
  EXPECT_EQ(gNRegions(g, gBFace), 2);
  EXPECT_EQ(gZoneNElements(g, gBFace, 1), 1);
  Line s = line_of({3, 7});
  Ptr<Grid> h = gCreate(s.coord, s.cells, s.regions, s.bfaces, s.bregions);
  // These numbers lie below the largest region, 7, but own no cells. They are valid to ask for and
  // answer 0.
  for (int r : {1, 2, 4, 5, 6}) EXPECT_EQ(gRegionNElements(h, gCell, r), 0);
  EXPECT_EQ(gRegionNElements(h, gCell, 7), 1);
}

TEST(GridCreateQueries, RezoningKeepsRegionPoints) {
  // 25 cells stay below the default limit and start as one zone. A limit of 10 then cuts them into
  // 10, 10 and 5.
  Line l = line_of(std::vector<int>(25, 1));
  Ptr<Grid> g = gCreate(l.coord, l.cells, l.regions, l.bfaces, l.bregions);
  g->regionpoints = da2({{0.5}}, 1);
  g->regionnumbers = ia1({1});
  Ptr<Grid> r = gPartitionRLE(g, 10);
  EXPECT_EQ(values(r->zone_cells), (std::vector<int>{1, 11, 21, 26}));
  // Rezoning returns a new grid, and the zones of the one passed in must not change.
  EXPECT_EQ(values(g->zone_cells), (std::vector<int>{1, 26}));
  EXPECT_EQ(r->regionpoints.get(), g->regionpoints.get());
  EXPECT_EQ(r->regionnumbers.get(), g->regionnumbers.get());
  // Region volumes were never set on g, so the new grid has none either, while the points and
  // numbers that were set are shared.
  EXPECT_FALSE(r->regionvolumes);
  EXPECT_EQ(r->coord.get(), g->coord.get());
}

TEST(GridCreateQueries, MetisEntriesOnlySayNo) {
  Line l = line_of({1, 2});
  DebugCapture cap;
  // The extra last argument picks the form that also warns. The zones still come out by run
  // length, one for each of the two regions.
  Ptr<Grid> g = gCreate(l.coord, l.cells, l.regions, l.bfaces, l.bregions, 4, 0);
  EXPECT_EQ(values(g->zone_cells), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(gPartitionMETIS(g, 4, 0).get(), g.get());
  EXPECT_EQ(gRPartitionMETIS(g, 4, ia1({}), ia1({}), 0).get(), g.get());
  EXPECT_EQ(gFPartitionMETIS(g, 1, 2, 3, 4).get(), g.get());
  std::string const msg = "grid_warning: METIS not available. Ignore partitioning.";
  std::string t = cap.text();
  // One warning is expected from each of the four calls above: gCreate, gPartitionMETIS,
  // gRPartitionMETIS and gFPartitionMETIS.
  size_t count = 0;
  for (size_t p = t.find(msg); p != std::string::npos; p = t.find(msg, p + 1)) ++count;
  EXPECT_EQ(count, 4u) << t;
}

// Two triangles of a unit square, pre-partitioned into the given zones.
Ptr<Grid> prepartitioned(std::vector<int> partition_zone, std::vector<int> colors) {
  Rectangle r = rectangle(2, 1, 1);  // four triangles
  // Each of the four cells is its own zone, and the six boundary faces form one zone. The node
  // starts {1, 2, 3, 5, 7} divide the six nodes into parts of 1, 1, 2 and 2.
  return gCreateP(r.coord, r.cells, ia1({1, 2, 3, 4, 5}), ia1({1, 1, 2, 2}), r.bfaces, ia1({1, 7}),
                  ia1({1}), ia1({1, 2, 3, 5, 7}), ia1(partition_zone), ia1({1, 1, 1, 1, 2}),
                  colors.empty() ? Ptr<IArray1>() : ia1(colors));
}

TEST(GridCreateP, ColoursAndPartitions) {
  // Colours {1, 5} would put all four partitions into one colour. The grid instead gives each
  // partition its own colour.
  Ptr<Grid> g = prepartitioned({1, 2, 3, 4, 5}, {1, 5});
  EXPECT_EQ(g->npartition, 4);
  EXPECT_EQ(values(g->color_partition), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(gNColors(g), 4);
  // Two colours of two partitions each are kept as given.
  Ptr<Grid> h = prepartitioned({1, 2, 3, 4, 5}, {1, 3, 5});
  EXPECT_EQ(values(h->color_partition), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(gNColors(h), 2);
  // Four zone starts describe three partitions, and without a colour array each becomes one
  // colour.
  Ptr<Grid> k = prepartitioned({1, 3, 4, 5}, {});
  EXPECT_EQ(gNColors(k), 3);
  EXPECT_EQ(k->partition[gNode]->nparts, 3);
  EXPECT_EQ(k->spacedim, 2);
  EXPECT_EQ(k->griddim, 2);
  EXPECT_EQ(k->coord_max[1], 2.0);
}

TEST(GridCreateStatus, Printout) {
  Rectangle r = rectangle(2, 1, 1);
  Ptr<Grid> g = gCreate(r.coord, r.cells, r.regions, r.bfaces, r.bregions);
  std::string const sep(76, '-');
  {
    DebugCapture cap;
    gPrintStatus(g);
    // The address differs from run to run, so it is replaced by a fixed letter before the text is
    // compared.
    std::string t = std::regex_replace(cap.text(), std::regex("ptr= 0x[0-9a-f]+"), "ptr= P");
    EXPECT_EQ(t, sep + "\n" +
                     "        grid: ptr= P refcount=2  spacedim=2  griddim=2 partitions=1\n"
                     "        grid: Domain: [0,2]x[0,1]x[0,0]\n"
                     "        grid:  Partitions:        1  Colors:    1  \n"
                     "        grid:       Nodes:        6 \n"
                     "        grid:       Cells:        4 Regions:    2 Zones:    2\n"
                     "        grid: Bound.Faces:        6 Regions:    2 Zones:    2\n" +
                     sep + "\n");
  }
  // The counts are set by hand. The printout above had no line for edges or zone nodes, and now
  // both must appear.
  g->nelem[gEdge] = 9;
  g->nelem[gZNode] = 3;
  {
    DebugCapture cap;
    gPrintStatus(g);
    EXPECT_NE(cap.text().find("grid:  Edges:        9\n        grid: ZNodes:        3\n"), std::string::npos);
  }
  dbgSet("grid", 0);
  {
    DebugCapture cap;
    gPrintStatus(g);
    EXPECT_EQ(cap.text(), "");
  }
  // The level belongs to the debug facility and not to this test, so it is set back to 1 for the
  // tests that follow.
  dbgSet("grid", 1);
}

TEST(GridModule, TablesAndInitialisation) {
  gInitialize();
  EXPECT_STREQ(gNameOfItemType(gNull), "gNULL");
  EXPECT_STREQ(gNameOfItemType(gBZNode), "gBZNode");
  EXPECT_EQ(g_dim_of_item[3][gZFace], -1);
  EXPECT_EQ(g_dim_of_item[0][gFace], -1);
  EXPECT_EQ(g_dim_of_item[2][gRFace], 1);
  // A tetrahedron has 6 edges, and a triangular face has 3.
  EXPECT_EQ(g_NElemItems[3][gCell][1], 6);
  EXPECT_EQ(g_NElemItems[3][gFace][1], 3);
  EXPECT_EQ(g_NElemItems[2][gZFace][0], 0);
  EXPECT_EQ(g_NElemItems[3][gBZNode][0], 0);
  EXPECT_EQ(vCellInit(), 0);  // filled by the module's set-up
  ASSERT_EQ(g_element_graph(3)->type, 4);
  // The raw pointer holds no count. It is used only for comparing addresses after gFinish, to show
  // that the same graph object comes back.
  ElementGraph* tet = g_element_graph(3).get();
  gFinish();
  EXPECT_TRUE(g_elementgraph.empty());
  gInitialize();  // runs once: the list stays empty
  EXPECT_TRUE(g_elementgraph.empty());
  // Operations fetch the graphs from the cache again.
  EXPECT_EQ(g_element_graph(3).get(), tet);
  EXPECT_EQ(g_element_graph(1)->type, 2);
}

// Two separate types let get_extension be tested on choosing by type.
struct Ext : Grid::Extension {};
struct OtherExt : Grid::Extension {};

TEST(GridExtensions, AttachOnceFirstMatchUsable) {
  Ptr<Grid> g = gCreate0();
  Ptr<Grid::Extension> a(new Ext), b(new Ext), o(new OtherExt);
  g->add_extension(a);
  // Adding the same object again, or an empty pointer, must leave the list as it is. The count of
  // 2 is the local a plus one list entry.
  g->add_extension(a);
  g->add_extension(Ptr<Grid::Extension>());
  EXPECT_EQ(g->extensions.size(), 1u);
  EXPECT_EQ(a.refcount(), 2);
  g->add_extension(o);
  g->add_extension(b);
  // Both a and b are of type Ext, and a wins because it was added first.
  EXPECT_EQ(g->get_extension<Ext>().get(), a.get());
  EXPECT_EQ(g->get_extension<OtherExt>().get(), o.get());
  {
    Ptr<Ext> e = g->get_extension<Ext>();  // shares the count
    EXPECT_EQ(e.refcount(), 3);
  }
  b->usable = true;
  Ptr<Grid> h = gCreate0();
  EXPECT_FALSE(h->get_extension<Ext>());
  // Only b is marked usable, so only b is carried over, and g keeps its three entries.
  h->add_usebale_extensions(*g);
  ASSERT_EQ(h->extensions.size(), 1u);
  EXPECT_EQ(h->extensions[0].get(), b.get());
  EXPECT_EQ(g->extensions.size(), 3u);
  // This drops a from slot 0. The next extension fills that slot, so the size stays 3 instead of
  // growing to 4.
  g->extensions[0] = Ptr<Grid::Extension>();  // an empty entry takes the next one
  g->add_extension(Ptr<Grid::Extension>(new OtherExt));
  EXPECT_EQ(g->extensions.size(), 3u);
  g->clear_extensions();
  // Clearing g releases its share of b. The local pointer and the entry in h remain.
  EXPECT_EQ(b.refcount(), 2);
}

// expr is a piece of a regular expression, which is why brackets and the plus sign are escaped in
// the table.
struct ShapeCase {
  char const* name;
  int coord_cols, cell_cols, bface_cols, nregions, nbregions;
  char const* expr;
};
void PrintTo(ShapeCase const& c, std::ostream* os) { *os << c.name; }
class GridCreateDeath : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(GridCreateDeath, ShapeAssertions) {
  // In this style the child process starts the test program anew instead of carrying on from a
  // fork, which is more reliable when threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ShapeCase const& c = GetParam();
  auto run = [&c] {
    // The row counts of 4 nodes, 2 cells and 3 boundary faces are fixed. A case is consistent only
    // with 2 cell regions and 3 boundary regions.
    gCreate(Ptr<DArray2>(new DArray2(4, c.coord_cols)), ia2Create(2, c.cell_cols), ia1Create(c.nregions),
            ia2Create(3, c.bface_cols), ia1Create(c.nbregions));
  };
  std::string re = std::string("modules/grid/grid\\.cpp\\([0-9]+\\): assertion for ' ") + c.expr +
                   " ' failed\n.*modules/grid/grid\\.cpp\\([0-9]+\\): abort called";
  // A death test matches only the child's stderr, so the debug output has to be sent there before
  // the failing call.
  EXPECT_DEATH((dbg_to_stderr(), run()), re);
}

// Each row breaks one rule and keeps the others. With 2 coordinate columns a cell needs 3 nodes
// and a boundary face 2, so cell_columns passes 2 and bface_columns passes 3.
ShapeCase const shape_cases[] = {
    {"cell_columns", 2, 2, 2, 2, 3, "ia2NCol\\(cell_nodes\\)==da2NCol\\(coord\\)\\+1"},
    {"bface_columns", 2, 3, 3, 2, 3, "ia2NCol\\(bface_nodes\\)==da2NCol\\(coord\\)"},
    {"regions_short", 2, 3, 2, 1, 3, "ia2NRow\\(cell_nodes\\)==ia1NAll\\(cell_regions\\)"},
    {"bregions_short", 2, 3, 2, 2, 2, "ia2NRow\\(bface_nodes\\)==ia1NAll\\(bface_bregions\\)"},
};
INSTANTIATE_TEST_SUITE_P(GridCreateDeath, GridCreateDeath, ::testing::ValuesIn(shape_cases),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
