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

}  // namespace
