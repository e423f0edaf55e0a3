// View sync between two assembled viewers: what each component copies from
// the master into the slave, under which conditions, and that the slave's
// rotation is its own table while the lights end up shared.
#include "skorvat2/tests/assembled_viewer.h"
#include "skorvat2/tests/lua_table.h"
#include "skorvat2/tests/std_viewer.h"

#include "skorvat2/viewbase_box.h"
#include "wincxx/wglmathlua.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

testing::Environment* const config_home = testing::AddGlobalTestEnvironment(new ScratchConfigHome);
testing::Environment* const installation = testing::AddGlobalTestEnvironment(new StdResources);

// Master v1 turned a quarter about z, moved and zoomed, its plane raised
// and cut; slave v2 at rest. Both have lights, plane and legend.
const char* const two_views =
    "local function view(t, z)"
    "  t.plane = {data = {P = {0,0,z}, Pn = {0,0,1}, sn = z}} t.frame = {Bmin = {-1,-1,-1}, Bmax = {1,1,1}}"
    "  t.have_light = true t.have_plane = true t.hide_legend = false t.win_gl_status.have_legend = true"
    "  return t end "
    "v1 = view({plane_cut = true, light = {intensity = 0.5},"
    "  win_gl_status = {trans_x = 0.5, zoom_factor = 2, gl_legsplit = 0.7,"
    "    rot_W = {0,1,0,0, -1,0,0,0, 0,0,1,0, 0,0,0,1}}}, 0.25) "
    "v2 = view({plane_cut = false, light = {intensity = 1}, win_gl_status = {trans_x = 0, zoom_factor = 1,"
    "  gl_legsplit = 0.8}}, 0)";

struct TwoViewers {
  LuaState L;
  CollectedReports reports;
  Answers answers;
  Ptr<GLViewer2> v1, v2;

  TwoViewers() {
    L.luaopen();
    L.Do(two_views);
    v1 = assembled_viewer(L, "v1");
    v2 = assembled_viewer(L, "v2");
  }
  ~TwoViewers() {
    v2 = Ptr<GLViewer2>();
    v1 = Ptr<GLViewer2>();
    ToolBoxInsertPost::This.clear();
    ShownViewer::settle();
  }
  TwoViewers(TwoViewers const&) = delete;
  TwoViewers& operator=(TwoViewers const&) = delete;

  // The sync command's call on the slave's toolboxes.
  void sync(const char* components) {
    L.Do(std::string("components_ = ") + components);
    v2->toolboxes.sync(LuaObjRef(L["components_"]), PtrWeak<GLViewer2>(v1));
    ShownViewer::settle();
  }
  std::string lua(std::string const& expr) { return lua_results(L, "return tostring(" + expr + ")"); }
};

// Of the slave: trans_x, zoom, plane_cut, P.z, plane.gui.view, light shared
// with the master, hide_legend, gl_legsplit.
const char* const slave_state =
    "table.concat({tostring(v2.win_gl_status.trans_x), tostring(v2.win_gl_status.zoom_factor),"
    "  tostring(v2.plane_cut), tostring(v2.plane.data.P[3]), tostring(v2.plane.gui.view),"
    "  tostring(v2.light == v1.light), tostring(v2.hide_legend), tostring(v2.win_gl_status.gl_legsplit)}, ' ')";

const char* const unchanged = "0 1 false 0 true false false 0.8";

struct SyncCase {
  const char* name;
  const char* before;  // plain Lua run before the sync, heard by no listener
  const char* components;
  const char* slave;
};

void PrintTo(SyncCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseSync : public testing::TestWithParam<SyncCase> {};

TEST_P(ViewbaseSync, CopiesTheComponentsSwitchedOn) {
  SyncCase const& c = GetParam();
  TwoViewers t;
  t.L.Do(std::string("v2.plane.gui = v2.plane.gui or {} v2.plane.gui.view = true ") + c.before);
  t.sync(c.components);
  EXPECT_EQ(t.lua(slave_state), c.slave);
  for (std::string const& m : t.reports.messages)
    ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(
    Components, ViewbaseSync,
    testing::Values(
        SyncCase{"none", "", "{}", unchanged},
        SyncCase{"first_entry_unnamed", "", "{{nil, true}, {'light', true}}", unchanged},
        SyncCase{"view_off_light_on", "", "{{'rot/trans/zoom', false}, {'light', true}}",
                 "0 1 false 0 true true false 0.8"},
        SyncCase{"view", "", "{{'rot/trans/zoom', true}}", "0.5 2 false 0 true false false 0.7"},
        SyncCase{"view_master_without_legend", "v1.win_gl_status.have_legend = false",
                 "{{'rot/trans/zoom', true}}", "0.5 2 false 0 true false true 1"},
        SyncCase{"view_slave_without_legend", "v2.win_gl_status.have_legend = false",
                 "{{'rot/trans/zoom', true}}", "0.5 2 false 0 true false false 0.8"},
        // The size and the legend come first; the rest needs the matrix.
        SyncCase{"view_rotation_no_matrix", "v1.win_gl_status.rot_W = 'turned'",
                 "{{'rot/trans/zoom', true}}", "0 1 false 0 true false false 0.7"},
        SyncCase{"plane", "", "{{'plane', true}}", "0 1 true 0.25 false false false 0.8"},
        SyncCase{"plane_master_without", "v1.have_plane = false", "{{'plane', true}}", unchanged},
        SyncCase{"plane_slave_without", "v2.have_plane = 1", "{{'plane', true}}", unchanged},
        SyncCase{"light_slave_without", "v2.have_light = nil", "{{'light', true}}", unchanged},
        SyncCase{"unknown_name", "", "{{'zoom', true}, {'light', true}}",
                 "0 1 false 0 true true false 0.8"}),
    [](testing::TestParamInfo<SyncCase> const& i) { return std::string(i.param.name); });

std::string matrix_text(wGlMatrix4 const& m) {
  std::string s;
  for (double e : m.el)
    s += std::to_string(e) + " ";
  return s;
}

TEST(ViewbaseSyncView, SlaveTakesSizeAndRotationInItsOwnTableAndSharesTheLights) {
  TwoViewers t;
  t.v1->resize_gl(320, 240);
  ASSERT_NE(t.v2->w_gl->widget->w(), 320);
  t.sync("{{'rot/trans/zoom', true}, {'light', true}}");
  EXPECT_EQ(t.v2->w_gl->widget->w(), 320);
  EXPECT_EQ(t.v2->w_gl->widget->h(), 240);
  EXPECT_EQ(t.lua("table.concat(v2.win_gl_status.rot_W, ',')"), "0,1,0,0,-1,0,0,0,0,0,1,0,0,0,0,1");
  EXPECT_EQ(t.lua("v2.win_gl_status.rot_W ~= v1.win_gl_status.rot_W"), "true");
  EXPECT_EQ(matrix_text(t.v2->w_gl->rot_W), matrix_text(t.v1->w_gl->rot_W));
  EXPECT_EQ(t.v2->w_gl->rot_W(1, 0), 1.0);
  EXPECT_FALSE(t.v2->w_gl->rot_W.lu_prepared());
  // A later write through either viewer shows in both.
  LuaObj(t.L["v1.light"], "intensity") = Ptr<LuaType>(new LuaNumber(0.25));
  EXPECT_EQ(t.lua("v2.light.intensity"), "0.25");
  LuaObj(t.L["v2.light"], "intensity") = Ptr<LuaType>(new LuaNumber(0.75));
  EXPECT_EQ(t.lua("v1.light.intensity"), "0.75");
}

}  // namespace
