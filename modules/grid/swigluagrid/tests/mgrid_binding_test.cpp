// The binding as the program's other parts use it: a grid pushed from C++
// under the helper's type name reaches the commands, and the script run
// by the interpreter passes.
#include <gtest/gtest.h>

#include <string>

#include "grid/tests/gridtest.h"
#include "luacxx/luacxx.h"
#include "luacxx/tests/lua_eval.h"
#include "luacxx/swigext_lua.h"
#include "swigluabase/swl_base_open.h"
#include "swigluagrid/mgrid_checks.h"
#include "swigluagrid/swl_grid_open.h"
#include "vxtest/paths.h"

namespace {

struct Rig {
  LuaState L;
  Rig() {
    L.luaopen();
    L.usropen(swl_base_open);
    L.usropen(swl_grid_open);
  }
  std::string eval(std::string const& chunk) { return lua_eval(L.L(), chunk); }
};

TEST(MgridBinding, GridPushedUnderTheHelpersTypeName) {
  Rig r;
  Rectangle x = rectangle(2, 1, 1);
  Ptr<Grid> g = gCreate(x.coord, x.cells, x.regions, x.bfaces, x.bregions);
  lua_State* S = r.L.L();
  _swigext_pushuserdata(S, new Ptr<Grid>(g), grid_ptr_type().c_str(), 1);
  lua_setglobal(S, "g");
  EXPECT_EQ(r.eval("return swig_type(g)"), "Ptr< Grid > *");
  EXPECT_EQ(r.eval("return gNElements(g, gCell) .. ' ' .. g.nzone[gCell]"), "4 2");
  // The table g.nzone held the grid until it was collected.
  r.eval("collectgarbage() collectgarbage()");
  EXPECT_EQ(g.refcount(), 2);
  // An array made by the grid goes to mbase and back.
  EXPECT_EQ(r.eval("local a = gCellRegions(g) mbase.ia1Set(a, 1, 5) return mbase.ia1Get(a, 1)"), "5");
  EXPECT_EQ(r.eval("return tostring(rawget(_G, 'Grid') == nil)"), "true");
}

TEST(MgridBinding, ScriptPasses) {
  Rig r;
  std::string path = vxtest::path("MGRID_SCRIPTS") + "/mgrid_rectangle.lua";
  EXPECT_EQ(r.eval("dofile('" + path + "') return 'done'"), "done");
}

TEST(MgridBinding, BoxScriptPasses) {
  Rig r;
  std::string path = vxtest::path("MGRID_SCRIPTS") + "/mgrid_box.lua";
  EXPECT_EQ(r.eval("dofile('" + path + "') return 'done'"), "done");
}

// A kind without degrees of freedom is a Lua error with the text the C++
// operation stops with; the grid is left as it was.
TEST(MgridBinding, PrepareDOFOfABoundaryFaceIsALuaError) {
  Rig r;
  Rectangle x = rectangle(2, 1, 1);
  Ptr<Grid> g = gCreate(x.coord, x.cells, x.regions, x.bfaces, x.bregions);
  lua_State* S = r.L.L();
  _swigext_pushuserdata(S, new Ptr<Grid>(g), grid_ptr_type().c_str(), 1);
  lua_setglobal(S, "g");
  EXPECT_EQ(r.eval("gPrepareDOF(g, gBFace)"), "error: gPrepareDOF: gItemType dof not available");
  EXPECT_EQ(r.eval("gPrepareDOF(g, gEdge) return gNElements(g, gEdge)"), "9");
}

// Scripts that once crashed, read freed memory or went on silently: each
// row ends in a Lua error naming the fault, or in the right result.
struct ScriptRow {
  char const* name;
  char const* chunk;
  char const* expected;
};

ScriptRow const kScriptRows[] = {
    {"repeated node in a triangle", "F.square(nil, {{1, 2, 2}, {1, 3, 4}})",
     "error: gCreate: cell_nodes: cell 1 names node 2 twice"},
    {"repeated node in a tetrahedron", "F.cube({1, 2, 2, 8})", "error: gCreate: cell_nodes: cell 1 names node 2 twice"},
    {"edited cell meets the next command",
     "local g = F.square() mbase.ia2Set(gCellNodes(g), 1, 3, 2) return vsCreateEdgewise(g)",
     "error: vsCreateEdgewise: cell_nodes: cell 1 names node 2 twice"},
    {"NaN coordinate", "F.square({{0, 0}, {1, 0}, {0/0, 1}, {0, 1}})",
     "error: gCreate: coord: node 3 has a coordinate that is not finite"},
    {"infinite coordinate", "F.square({{0, 0}, {1, 0}, {1, 1}, {0, -1/0}})",
     "error: gCreate: coord: node 4 has a coordinate that is not finite"},
    {"field tables outlive their grid",
     "local n, row = F.square().nelem, F.square().adj[gCell] collectgarbage() collectgarbage() "
     "local junk = {} for i = 1, 200 do junk[i] = F.square() end "
     "n[gCell] = n[gCell] + 1 row[gNode] = mbase.ia2Create(1, 3) "
     "return n[gCell] .. ' ' .. mbase.ia2NRow(row[gNode])",
     "3 1"},
    {"nitem tables outlive their grid",
     "local t = F.square().nitem[gCell] collectgarbage() collectgarbage() t[gNode] = 7 return t[gNode]", "7"},
    {"dereferenced space outlives its pointer",
     "etRegisterElemTypeBuildIn() local s = PtrgSpace___deref__(gsCreate(F.square(), etFindLagrangeSimplex(2, 1))) "
     "collectgarbage() collectgarbage() local k = {} for i = 1, 100 do k[i] = F.square() end "
     "return gSpace_TotalNumberOfDOF(s)",
     "4"},
    {"dereferenced grid outlives its pointer",
     "local g = F.square():__deref__() collectgarbage() collectgarbage() return g.nelem[gCell]", "2"},
    // the checks behind the commands hand out no grid of their own, which
    // would outlive the script's pointer to it
    {"checks are no commands", "return tostring(mg_derived) .. tostring(mg_region_table) .. tostring(mg_locate_check)",
     "nilnilnil"},
    {"NaN query point first", "return F.locate({{0/0, 0.1}, {0.5, 0.7}, {0.9, 0.3}})", "0 2 1"},
    {"infinite query points", "return F.locate({{-1/0, -1/0}, {0.5, 0.7}, {1/0, 1/0}})", "0 2 0"},
    {"order-0 space on triangles",
     "etRegisterElemTypeBuildIn() return PtrgSpace_TotalNumberOfDOF(gsCreate(F.square(), etFindLagrangeSimplex(2, 0)))",
     "2"},
    {"grid filled member by member",
     "local g, s = new_Grid(), F.square() g.coord = s.coord g.adj[gCell][gNode] = s.adj[gCell][gNode] "
     "g.adj[gBFace][gNode] = s.adj[gBFace][gNode] g.zone_cells = s.zone_cells g.zone_regions = s.zone_regions "
     "g.bzone_bfaces = s.bzone_bfaces g.bzone_bregions = s.bzone_bregions "
     "local p = PtrGrid(g) gPrepareEdges(p) return gNElements(p, gCell) .. ' ' .. gNElements(p, gEdge)",
     "2 5"},
    // cells and boundary faces of region 0 lie outside every region: the
    // commands take them, region 0 first in the quick partitioning
    {"cells outside every region",
     "local g = gCreate(F.arr2d({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 'd'), F.arr2d({{1, 2, 3}, {1, 3, 4}}), F.ia1({2, 0}), "
     "F.arr2d({{1, 2}, {2, 3}, {3, 4}, {4, 1}}), F.ia1({1, 0, 0, 1})) "
     "local q = gPartitionQD(g, 1) gPrepareRNodes(g) gPrepareBFNormals(g) gBisectionPrepare(gCloneCopy(g)) "
     "return gRegionNElements(g, gCell, 0) .. ' ' .. mbase.ia1Get(gCellRegions(q), 1) .. ' ' .. "
     "mbase.ia1Get(gBFaceRegions(q), 1) .. ' ' .. mbase.da1NRow(gHMin(g)) .. ' ' .. gNElements(g, gRNode)",
     "1 0 0 2 3"},
    // the largest int as a region number: what is indexed by region is
    // grouped without a table, and a table of regions is refused naming it
    {"region the largest int",
     "local g = gCreate(F.arr2d({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 'd'), F.arr2d({{1, 2, 3}, {1, 3, 4}}), "
     "F.ia1({2147483647, 1}), F.arr2d({{1, 2}, {2, 3}, {3, 4}, {4, 1}}), F.ia1({1, 1, 1, 1})) "
     "local q = gPartitionQD(g, 1) gPrepareRNodes(q) gPrepareREdges(g) "
     "return gNZones(q, gCell) .. ' ' .. gNRegions(q, gCell) .. ' ' .. gNElements(q, gRNode) .. ' ' .. "
     "mbase.ia1Get(gCellRegions(q), 2)",
     "2 2147483647 6 2147483647"},
    {"sizes per region beyond a table",
     "return gHMax(gCreate(F.arr2d({{0, 0}, {1, 0}, {1, 1}}, 'd'), F.arr2d({{1, 2, 3}}), F.ia1({2147483647}), "
     "F.arr2d({{1, 2}, {2, 3}, {3, 1}}), F.ia1({1, 1, 1})))",
     "error: gHMax: region 2147483647 is beyond the 2147483646 entries of a table of regions"},
    {"negative region", "return F.square(nil, nil, {1, -2})", "error: gCreate: cell_regions: region -2 below 0 at entry 2"},
    {"empty grid filled with nothing", "return PtrGrid(new_Grid())", "error: PtrGrid: argument 'g' is an empty grid"},
    {"gCreateP without partitions",
     "local s = F.square() local g = gCreateP(s.coord, s.adj[gCell][gNode], s.zone_cells, s.zone_regions, "
     "s.adj[gBFace][gNode], s.bzone_bfaces, s.bzone_bregions, nil, nil, nil, nil) "
     "return gNElements(g, gCell) .. ' ' .. gNPartitions(g) .. ' ' .. gNColors(g)",
     "2 1 1"},
    {"wrong argument type", "return qfFindOrder('x', 1)", "error: qfFindOrder: argument 1 incorrect/missing"},
    {"nil for a grid", "return gNElements(nil, gCell)", "error: gNElements: argument 1 incorrect/missing"},
    {"no form of an overloaded command", "return gCreate(1, 2, 3)", "error: No matching function for overloaded 'gCreate'"},
    {"one prefix", "return gsCreateFV(F.square(), gRNode)", "error: gsCreateFV: unsupported item type"},
    // Numbers for an int are whole and within its range; strings are never nil.
    {"fraction for an item type", "return gNElements(F.square(), 1.5)",
     "error: gNElements: argument 2 is not a whole number"},
    {"NaN for an item type", "return gNElements(F.square(), 0/0)", "error: gNElements: argument 2 out of the int range"},
    {"infinite item type", "return gNZones(F.square(), -1/0)", "error: gNZones: argument 2 out of the int range"},
    {"item type beyond int", "return gNRegions(F.square(), 2^40)", "error: gNRegions: argument 2 out of the int range"},
    {"fraction for a partition count", "return gPartitionRLE(F.square(), 2.5)",
     "error: gPartitionRLE: argument 2 is not a whole number"},
    {"fraction for a zone", "return gZoneNElements(F.square(), gCell, 1.25)",
     "error: gZoneNElements: argument 3 is not a whole number"},
    {"NaN order for the quadrature finder", "return qfFindOrder(3, 0/0)",
     "error: qfFindOrder: argument 2 out of the int range"},
    {"nil formula name", "return qfFindIdent(nil)", "error: qfFindIdent: argument 1 is nil"},
    {"nil dump path", "vsDump(vsCreateEdgewise(F.square()), nil)", "error: vsDump: argument 2 is nil"},
    {"nil conversion name", "return qb2sg(nil)", "error: qb2sg: argument 1 is nil"},
    {"nil grid name", "local g = new_Grid() g.grid_name = nil", "error: Grid_grid_name_set: argument 2 is nil"},
};

class MgridScriptRows : public testing::TestWithParam<ScriptRow> {};

void PrintTo(ScriptRow const& r, std::ostream* os) { *os << r.name; }

TEST_P(MgridScriptRows, EndInAnErrorOrTheRightResult) {
  Rig r;
  std::string const fix = vxtest::path("MGRID_SCRIPTS") + "/mgrid_fix.lua";
  r.eval("F = dofile('" + fix + "')");
  ScriptRow const& row = GetParam();
  testing::internal::CaptureStdout();
  std::string const got = r.eval(row.chunk);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(got, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, MgridScriptRows, testing::ValuesIn(kScriptRows));

}  // namespace
