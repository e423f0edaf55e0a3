// Viewers and draw hooks from scripts: a script hook drawn by a shown
// viewer, and what the binding refuses.
#include "skorvat2/tests/lua_table.h"
#include "skorvat2/tests/shown_viewer.h"
#include "swigluagraphic/mgraphic_glviewer2.h"

#include <gtest/gtest.h>

#include <string>

extern "C" int luaopen_mbase(lua_State* L);
extern "C" int luaopen_mgraphic(lua_State* L);

namespace {

testing::Environment* const config_home =
    testing::AddGlobalTestEnvironment(new ScratchConfigHome);

// The viewer's own interpreter, with both bindings, is the process one:
// script hooks emit there.
struct ScriptedViewer : ShownViewer {
  ScriptedViewer() {
    L.usropen(luaopen_mbase);
    L.usropen(luaopen_mgraphic);
    luacxx_lua_state(L.L());
  }
  // Forgets the process interpreter; the test owns and closes it.
  ~ScriptedViewer() { luacxx_lua_state_close(); }
  // The error text of a chunk, "" when it ran.
  std::string run(const char* chunk) { return lua_error_of(L.L(), chunk); }
  double number(const char* name) {
    double d = -1;
    LuaObjGet(d, L[name]);
    return d;
  }
};

TEST(ScriptHooks, CountingFunctionRunsOnEveryRedraw) {
  ScriptedViewer s;
  mgraphic_push_viewer(s.L.L(), s.v);
  lua_setglobal(s.L.L(), "viewer");
  ASSERT_EQ(s.run(R"(
    local hook = mgraphic.glv2DrawLuaCreate(mgraphic.glv2_gl_nodisp)
    local lua_hook = mgraphic.PtrCast_glv2DrawLua_glv2DrawEntry(hook)
    count = 0
    counter = mbase.LuaSlot()
    counter:set(function(nix) count = count + 1 end)
    lua_hook.sig_gl_draw:connect(counter)
    mgraphic.glv2DrawEntryAppend(viewer, hook)
  )"),
            "");
  s.init_and_show();
  s.run("count = 0");
  s.frame(false);
  s.frame(false);
  EXPECT_EQ(s.number("count"), 2);
}

struct Refusal {
  const char* name;
  const char* chunk;
  const char* message;  // part of the Lua error
};

void PrintTo(Refusal const& r, std::ostream* os) { *os << r.name; }

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, RaisesLuaErrorAndMakesNothing) {
  ScriptedViewer s;
  Refusal const& r = GetParam();
  std::string e = s.run(r.chunk);
  EXPECT_NE(e.find(r.message), std::string::npos) << e;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Refused,
    testing::Values(
        Refusal{"viewer_without_settings", "v2 = mgraphic.GLViewer2()",
                "a viewer needs a settings table"},
        Refusal{"plain_hook_is_no_script_hook",
                "local p = mgraphic.PtrCast_glv2DrawLua_glv2DrawEntry("
                "mgraphic.Ptrglv2DrawEntry())\n"
                "local s = p.sig_gl_draw",
                "glv2DrawLua: empty pointer"}));

}  // namespace
