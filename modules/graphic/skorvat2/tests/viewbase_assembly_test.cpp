// Viewer assembly: which toolboxes the append functions add, in which order
// and under which keys, what a second call does, and the key aliases the
// view-base toolbox gets; then an assembled viewer built and shown.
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

// A viewer on `v` whose toolbox list is built by the steps of a case.
struct BareViewer {
  LuaState L;
  Ptr<GLViewer2> v;
  CollectedReports reports;

  explicit BareViewer(const char* settings) {
    L.luaopen();
    L.Do(settings);
    v = new GLViewer2(L["v"], false);
  }
  ~BareViewer() {
    v = Ptr<GLViewer2>();
    ToolBoxInsertPost::This.clear();
  }
  BareViewer(BareViewer const&) = delete;
  BareViewer& operator=(BareViewer const&) = delete;

  LuaObjRef table() { return LuaObjRef(L["v"]); }
  // Steps: N navigation set, V view-base toolbox, r a radio toolbox and
  // b a view-base toolbox inserted by hand.
  void run(const char* steps) {
    for (const char* s = steps; *s; ++s) {
      if (*s == 'N')
        glv2AppendOpenGLNavi(table(), v);
      if (*s == 'V')
        glv2AppendViewbase(table(), v);
      if (*s == 'r')
        v->toolboxes.insert_below(Ptr<gToolBox>(new gToolBoxRadio(L["v"])), "", "hand_radio", -1);
      if (*s == 'b')
        v->toolboxes.insert_below(Ptr<gToolBox>(new gToolBoxViewbase(L["v"])), "", "hand_base", -1);
    }
  }
  // The list as "kind:key" words in list order.
  std::string layout() const {
    std::string r;
    for (auto const& e : v->toolboxes.entries) {
      gToolBox* t = e->tb.get();
      const char* kind = dynamic_cast<gToolBoxViewbase*>(t) ? "viewbase"
                         : dynamic_cast<gToolBoxDefault*>(t) ? "standard"
                         : dynamic_cast<gToolBoxRadio*>(t)   ? "radio"
                                                             : "other";
      r += (r.empty() ? "" : " ") + std::string(kind) + ":" + e->ident;
    }
    return r;
  }
  std::string lua(std::string const& expr) { return lua_results(L, "return tostring(" + expr + ")"); }
};

struct AppendCase {
  const char* name;
  const char* settings;
  const char* steps;
  const char* layout;
  const char* display_list;  // tostring of win_gl_status.display_list
  const char* bmin;          // tostring of the raw plane.data.Bmin[2]
  int reports;               // of the missing standard toolbox
};

void PrintTo(AppendCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseAssembly : public testing::TestWithParam<AppendCase> {};

TEST_P(ViewbaseAssembly, AddsTheToolboxesOnce) {
  AppendCase const& c = GetParam();
  BareViewer b(c.settings);
  b.run(c.steps);
  EXPECT_EQ(b.layout(), c.layout);
  EXPECT_EQ(b.lua("(v.win_gl_status or {}).display_list"), c.display_list);
  EXPECT_EQ(b.lua("type(((v.plane or {}).data or {}).Bmin) == 'table' and v.plane.data.Bmin[2]"), c.bmin);
  EXPECT_EQ(b.reports.count("tool-box gToolBoxDefault required for gToolBoxViewbase"), c.reports);
}

const char* const full = "radio:win_tool_pos_radio standard:win_tool_pos viewbase:win_basebox";

INSTANTIATE_TEST_SUITE_P(
    Steps, ViewbaseAssembly,
    testing::Values(
        AppendCase{"empty_viewer", "v = {}", "NV", full, "true", "v.frame.Bmin", 0},
        AppendCase{"second_calls_add_nothing", "v = {}", "NVNV", full, "true", "v.frame.Bmin", 0},
        AppendCase{"display_list_false_kept", "v = {win_gl_status = {display_list = false}}", "N",
                   "radio:win_tool_pos_radio standard:win_tool_pos", "false", "false", 0},
        AppendCase{"display_list_true_kept", "v = {win_gl_status = {display_list = true}}", "N",
                   "radio:win_tool_pos_radio standard:win_tool_pos", "true", "false", 0},
        // Only the standard toolbox is looked for.
        AppendCase{"radio_alone_gets_a_second", "v = {}", "rN",
                   "radio:hand_radio radio:win_tool_pos_radio standard:win_tool_pos", "true", "false", 0},
        AppendCase{"viewbase_without_standard", "v = {}", "V", "viewbase:win_basebox", "nil",
                   "v.frame.Bmin", 1},
        AppendCase{"viewbase_anywhere_counts", "v = {}", "bNV",
                   "viewbase:hand_base radio:win_tool_pos_radio standard:win_tool_pos", "true", "false", 0},
        AppendCase{"old_reference_replaced",
                   "v = {plane = {data = {Bmin = {'LuaType(LuaObjRef)', 'elsewhere'}}}, elsewhere = {}}",
                   "NV", full, "true", "v.frame.Bmin", 0}),
    [](testing::TestParamInfo<AppendCase> const& i) { return std::string(i.param.name); });

struct AliasCase {
  const char* name;
  const char* from;
  const char* to;
};

void PrintTo(AliasCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseAliases : public testing::TestWithParam<AliasCase> {};

// The referring key holds the marker table, and a write through it lands on
// the referenced key, whose listeners hear it.
TEST_P(ViewbaseAliases, WriteThroughReachesTheReferencedKey) {
  AliasCase const& c = GetParam();
  BareViewer b("v = {}");
  b.run("NV");
  std::string from = std::string("v.") + c.from;
  EXPECT_EQ(b.lua(from + "[1]"), "LuaType(LuaObjRef)");
  EXPECT_EQ(b.lua(from + "[2]"), std::string("v.") + c.to);
  int heard = 0;
  struct Hit {
    int* n;
    void hit() { ++*n; }
  } hit{&heard};
  Slot<Hit> sl(&hit, &Hit::hit);
  glv2Key(b.table(), c.to).force_changed_signal()->connect(sl);
  glv2Key(b.table(), c.from) = Ptr<LuaType>(new LuaString("written"));
  EXPECT_EQ(b.lua(std::string("v.") + c.to), "written");
  EXPECT_EQ(heard, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ViewbaseAliases,
    testing::Values(AliasCase{"bmin", "plane.data.Bmin", "frame.Bmin"},
                    AliasCase{"bmax", "plane.data.Bmax", "frame.Bmax"},
                    AliasCase{"cut", "plane.gui.cut", "plane_cut"},
                    AliasCase{"font_title", "gl_font_title", "win_gl_status.gl_font_title"},
                    AliasCase{"font_object", "gl_font_object", "win_gl_status.gl_font_object"}),
    [](testing::TestParamInfo<AliasCase> const& i) { return std::string(i.param.name); });

// Built and shown, the assembled viewer has the view-base buttons in the
// radio group and its plane works on the frame's box.
TEST(ViewbaseAssemblyShown, ButtonsJoinTheGroupAndThePlaneSeesTheBox) {
  LuaState L;
  CollectedReports reports;
  Answers answers;
  L.luaopen();
  L.Do("v = {frame = {Bmin = {-1,-2,-3}, Bmax = {1,2,3}},"
       "  plane = {data = {P = {0,0,0}, Pn = {0,0,1}, sn = 0}}}");
  Ptr<GLViewer2> v = assembled_viewer(L, "v");
  Ptr<gToolBoxViewbase> vb = wGetToolBox<gToolBoxViewbase>(v->toolboxes);
  ASSERT_TRUE(vb && vb->_w);
  vb->_w->b_plane->do_callback();
  ShownViewer::settle();
  double mode = 0;
  EXPECT_TRUE(LuaObjGet(mode, L["v.tb_radio"]));
  EXPECT_EQ(mode, 10);
  wGlVector3 bmin;
  EXPECT_TRUE(LuaObjGet(bmin, glv2Key(LuaObjRef(L["v"]), "plane.data.Bmin")));
  EXPECT_EQ(bmin.z, -3);
  for (std::string const& m : reports.messages)
    ADD_FAILURE() << m;
  vb = Ptr<gToolBoxViewbase>();
  v = Ptr<GLViewer2>();
  ShownViewer::settle();
}

}  // namespace
