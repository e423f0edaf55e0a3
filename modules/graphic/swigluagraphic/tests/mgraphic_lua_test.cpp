// The GL vector, matrix and window classes as Lua scripts see them.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

// Runs Lua chunks against the vector, matrix and window bindings and judges them by the error text
// that comes back. Value checks are asserts inside the chunk, so a false one reaches C++ as a
// non-empty string where "" is expected. The error cases go the other way: each chunk must fail,
// with a given fragment in its text. Every test gets its own Lua state from the fixture, with the
// standard libraries opened for assert, math and collectgarbage.
extern "C" int luaopen_mgraphic(lua_State* L);

namespace {

class MgraphicLua : public ::testing::Test {
protected:
  lua_State* L = luaL_newstate();
  void SetUp() override {
    luaL_openlibs(L);
    luaopen_mgraphic(L);
    // Drops whatever opening the module left on the stack, so a chunk starts with an empty one.
    lua_settop(L, 0);
  }
  void TearDown() override { lua_close(L); }
  // Runs a chunk; the error text, or "" on success.
  std::string run(const char* chunk) {
    if (luaL_dostring(L, chunk) == 0)
      return "";
    // The copy has to come before the pop: the characters belong to Lua and may be collected once
    // the string is off the stack.
    std::string e = lua_tostring(L, -1);
    lua_pop(L, 1);
    return e;
  }
};

// Traced values: 9 + 16 + 144 = 169 gives the norm 13, and gl_idx(1, 2) agrees with 1 + 2 * 4 = 9,
// column-major order. Element (2, 3) being 12 shows that the constructor takes its numbers row by
// row. The translation applied twice moves z by 3 + 3 = 6. Turning a matrix after lu_prepare()
// must drop the prepared state, or later solves would use old factors.
TEST_F(MgraphicLua, VectorsAndMatricesWork) {
  EXPECT_EQ(run(R"(
    local V, M = mgraphic.wGlVector3, mgraphic.wGlMatrix4
    local v = V(3, 4, 12)
    assert(v:norm() == 13 and v:sqare() == 169)
    local w = (v + V(1, 1, 1)) - V(0, 1, 0)
    assert(w[0] == 4 and w[2] == 13)
    local s = v * 2
    assert(s.z == 24)
    v[1] = 5
    assert(v.y == 5)
    local m = M(1,2,3,4, 5,6,7,8, 9,10,11,12, 13,14,15,16)
    assert(m:gl_idx(1, 2) == 9)
    local i = M() i:diag(1)
    assert(m:mul(0, 0, i) == 1 and m:mul(2, 3, i) == 12)
    local r = M() r:rotz(math.pi / 2)
    local p = r:mult(V(1, 0, 0))
    assert(math.abs(p.x) < 1e-12 and math.abs(p.y - 1) < 1e-12)
    local t = M() t:trans(1, 2, 3)
    local q = M(t) q:mult_rhs(t)
    assert(q:mult(V(0, 0, 0)).z == 6)
    local inv = t:inverse()
    assert(inv:mult(V(1, 2, 3)):norm() < 1e-12)
    assert(t:lu_prepare() and t:lu_prepared())
    t:rotx(1)
    assert(not t:lu_prepared())
  )"),
            "");
}

struct BadCall {
  const char* name;
  const char* chunk;
  const char* message;  // part of the error text
};

// Must stay in the namespace of BadCall, where googletest finds it by argument-dependent lookup.
void PrintTo(BadCall const& c, std::ostream* os) { *os << c.name; }

class MgraphicLuaErrors : public MgraphicLua, public ::testing::WithParamInterface<BadCall> {};

TEST_P(MgraphicLuaErrors, RaiseLuaErrors) {
  BadCall const& c = GetParam();
  std::string e = run(c.chunk);
  // A chunk that wrongly succeeds gives "", in which no message is found, so it fails here too.
  EXPECT_NE(e.find(c.message), std::string::npos) << e;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MgraphicLuaErrors,
    ::testing::Values(
        BadCall{"index_high", "return mgraphic.wGlVector3(1,2,3)[3]", "index out of range"},
        BadCall{"index_low", "mgraphic.wGlVector3(1,2,3)[-1] = 0", "index out of range"},
        BadCall{"mul_index", "local m = mgraphic.wGlMatrix4() m:mul(4, 0, m)", "index out of range"},
        BadCall{"gl_idx_index", "mgraphic.wGlMatrix4():gl_idx(0, 4)", "index out of range"},
        BadCall{"wrong_type", "mgraphic.wGlMatrix4():rotz('x')", "rotz"},
        BadCall{"wrong_class", "mgraphic.wGlMatrix4():mult(mgraphic.wGlMatrix4())", "mult"},
        BadCall{"wrong_count", "mgraphic.wGlVector3(1, 2)", "wGlVector3"},
        BadCall{"nil_modelview", "mgraphic.wGlWindow_modelview_set(mgraphic.new_wGlWindow(), nil)",
                "wGlWindow_modelview_set: argument 2 is nil"},
        BadCall{"nil_modelview_member", "mgraphic.wGlWindow().modelview = nil",
                "argument 2 is nil"}));

// Element (0, 0) of the matrix times itself goes from 1 to 2 * 2 = 4 after the scale, seen through
// a fresh read of modelview, so m refers to the window's matrix. Assignment copies instead:
// changing t afterwards leaves the translation's y of 2.
TEST_F(MgraphicLua, ScriptWindowModelviewIsTheWindowsOwnMatrix) {
  EXPECT_EQ(run(R"(
    local w = mgraphic.wGlWindow()
    local m = w.modelview
    assert(m:mul(0, 0, m) == 1)
    m:scale(2)
    assert(w.modelview:mul(0, 0, w.modelview) == 4)
    local t = mgraphic.wGlMatrix4() t:trans(1, 2, 3)
    w.modelview = t
    t:diag(5)
    assert(w.modelview:mult(mgraphic.wGlVector3(0, 0, 0)).y == 2)
    w = nil m = nil
    collectgarbage()
  )"),
            "");
}

// Passes if neither the reset nor collecting the window raises an error.
TEST_F(MgraphicLua, ScriptResetsTheMouseModelview) {
  EXPECT_EQ(run(R"(
    local w = mgraphic.wGlWindow()
    w:reset_mouse_modelview()
    w = nil
    collectgarbage()
  )"),
            "");
}

}  // namespace
