// The binding module "vixmoor2" as scripts use it: the model pushed as main
// pushes `p`, its commands and attributes, and the argument checks that keep
// a wrong call from reaching the model.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "luacxx/luacxx.h"
#include "luacxx/tests/lua_eval.h"
#include "luacxx/swigext_lua.h"
#include "swigluavixmoor2/swigext_vixmoor2.h"
#include "vx2model/vx2model.h"

namespace {

// An interpreter of the test's own with the module and `p`.
struct Rig {
  LuaState L;
  Ptr<vixmoor2> model{new vixmoor2};
  Rig() {
    L.luaopen();
    L.usropen(luaopen_swigext_vixmoor2);
    L["p"] = Ptr<LuaType>(new LuaSwig<vixmoor2>(model, "vixmoor2"));
  }
  std::string eval(std::string const& chunk) { return lua_eval(L.L(), chunk); }
};

TEST(Binding, PointerTypeIsTheOneTheViewerChecks) {
  Rig g;
  EXPECT_EQ(g.eval("return swig_type(p)"), "Ptr< vixmoor2 > *");
  lua_State* S = g.L.L();
  lua_getglobal(S, "p");
  void* out = nullptr;
  ASSERT_TRUE(_swigext_touserdata(S, -1, &out, PtrOfT("vixmoor2").c_str()));
  EXPECT_EQ(static_cast<Ptr<vixmoor2>*>(out)->get(), g.model.get());
  lua_pop(S, 1);
}

struct ScriptCase {
  const char* name;
  const char* chunk;
  const char* result;  // exact, or after "error: " a part of the message
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class Script : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Script, Result) {
  const ScriptCase& c = GetParam();
  Rig g;
  std::string r = g.eval(c.chunk);
  std::string want = c.result;
  if (want.compare(0, 7, "error: ") == 0) {
    ASSERT_EQ(r.compare(0, 7, "error: "), 0) << r;
    EXPECT_NE(r.find(want.substr(7)), std::string::npos) << r;
  } else {
    EXPECT_EQ(r, want);
  }
}

const ScriptCase script_cases[] = {
    {"set_reaches_model", "p:set('verbose', '3') return p.verbose", "3"},
    {"switch_written", "p.switch_edge = 0 return p.switch_edge + p.switch_facetfill", "0"},
    {"kinds", "return vixmoor2.vx2_file_object('a.ele') == vixmoor2.MESH", "true"},
    {"failed_load_returns_false", "return p:load_plc('missing.poly')", "false"},
    {"missing_point_raises", "return p:distance(1, 2)", "error: distance: point 1 does not exist"},
    {"converter_returns_its_flag", "return p:conv_ghs3d('missing.faces')", "false"},
    {"find_with_too_few", "return p:find_tet(1, 2, 3)", "error: find_tet"},
    {"number_expected", "return p:find_pt('x')", "error: find_pt"},
    {"overload_by_count", "return p:create_sphere(1, 2, 3)", "error: create_sphere"},
    {"sphere_by_centre", "return p:create_sphere(0, 0, 0, 2).radius", "2"},
    {"name_copy_bounded",
     "local s = p:create_sphere(0, 0, 0, 1) s.name = string.rep('x', 100) return #s.name", "63"},
    {"nil_record", "p:draw_sphere(nil, 3, 'x')", "error: argument 2 is nil"},
    {"lists_read_only", "p.pointlistlen = 3", "error: immutable"},
    {"empty_pointer", "vixmoor2.Ptrvixmoor2():set('verbose', '1')", "error: empty"},
    {"nil_object", "p.set(nil, 'verbose', '1')", "error: empty"},
    {"model_object_nil", "vixmoor2.vixmoor2.set(nil, 'verbose', '1')", "error: nil"},
};
INSTANTIATE_TEST_SUITE_P(Model, Script, ::testing::ValuesIn(script_cases));

}  // namespace
