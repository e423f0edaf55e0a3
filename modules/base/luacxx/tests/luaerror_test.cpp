// Lua errors raised while objects of the layer are alive.
#include <gtest/gtest.h>

#include "lua_fixture.h"

namespace {

using LuaErrorTest = LuaFixture;

// Reading x under `mid` raises the error inside its __index. The first read has no IgnoreLuacxx
// alive, so the report ends the process with status 1. With one alive the report is only printed,
// and the path reads as nil.
TEST_F(LuaErrorTest, ErrorInsideANestedPathLeavesNoSlotBehind) {
  run("deep = {mid = setmetatable({}, {__index = function(t, k) error('no key ' .. k) end})}");
  EXPECT_EXIT(S["deep.mid.x.y"].is_nil(), testing::ExitedWithCode(1), "");
  IgnoreLuacxx ignore;
  testing::internal::CaptureStdout();
  {
    LuaObj deep = S["deep"];
    LuaObj y = deep["mid.x.y"];
    EXPECT_TRUE(y.is_nil());
    // The write has to pass the same failing lookup of x, so the stack check after the block
    // covers reading and writing back.
    y = Ptr<LuaType>(new LuaNumber(1));
  }
  EXPECT_NE(testing::internal::GetCapturedStdout().find("no key x"), std::string::npos);
  EXPECT_EQ(lua_gettop(S.L()), top0);
}

// A bound function that holds objects of the layer when a Lua error leaves it.
int native_with_objects(lua_State* L) {
  // With {inner = 5} the error is raised while arg, inner, h and g are all alive.
  LuaObj arg(L, 1);
  LuaObj inner = arg["inner"];
  LuaState h(L);
  LuaObj g = h["some.global.path"];
  lua_pushnumber(L, inner.table_getn());  // `inner` no table: a Lua error
  return 1;
}

TEST_F(LuaErrorTest, ErrorLeavingABoundFunctionUnwindsItsObjects) {
  lua_register(S.L(), "native", native_with_objects);
  IgnoreLuacxx ignore;
  testing::internal::CaptureStdout();
  EXPECT_EQ(S.Do("return native({inner = 5})").size(), 0u);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("table expected"), std::string::npos);
  // The same state must still take calls after the failed one.
  EXPECT_EQ(S.Do("return native({inner = {1, 2}})").size(), 1u);
  EXPECT_EQ(num("native({inner = {1, 2, 3}})"), 3);
}

TEST_F(LuaErrorTest, ErrorInAWriteBackMetamethodIsReported) {
  run("ro = setmetatable({}, {__newindex = function() error('read only') end})");
  IgnoreLuacxx ignore;
  testing::internal::CaptureStdout();
  S["ro.k"] = Ptr<LuaType>(new LuaNumber(1));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("read only"), std::string::npos);
  // __newindex raised before anything was stored, so the key is still nil.
  EXPECT_TRUE(S["ro.k"].is_nil());
}

}  // namespace
