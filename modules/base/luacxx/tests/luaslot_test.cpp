// Lua functions as slots of program signals.
#include <gtest/gtest.h>

#include "lua_fixture.h"

namespace {

using LuaSlotTest = LuaFixture;

TEST_F(LuaSlotTest, UnsetSlotIgnoresCalls) {
  // No function was set, yet the slot can be connected and called; the call must leave the Lua
  // stack at the height the fixture noted.
  LuaSlot slot;
  LuaSignal sig(slot);
  EXPECT_TRUE(sig.isconnected());
  sig(LuaObjRef(S.wrap, "x"));
  EXPECT_EQ(lua_gettop(S.L()), top0);
}

TEST_F(LuaSlotTest, SetRunsTheFunctionWithACopyOfTheValue) {
  // Both tables are in one interpreter, so f gets the table itself: got == value holds, and its
  // write to v.seen shows up in value.
  run("function f(v) got = v; v.seen = true end; value = {n = 3}");
  LuaSlot slot;
  slot.set(LuaObjRef(S.wrap, "f"));
  run("f = nil; collectgarbage('collect')");  // the slot keeps the function alive
  LuaSignal sig(slot);
  sig(LuaObjRef(S.wrap, "value"));
  EXPECT_EQ(num("got == value and got.n or -1"), 3);
  EXPECT_EQ(num("value.seen and 1 or 0"), 1);
}

TEST_F(LuaSlotTest, FixedFirstArgumentAndBlocking) {
  run("calls = 0; function f(a, v) calls = calls + 1; last = a .. ':' .. v end; a = 'fixed'; v = 'value'");
  LuaSlot slot;
  // The second reference becomes the first argument of each call and the emitted value the second,
  // which gives "fixed" .. ":" .. "value".
  slot.set2(LuaObjRef(S.wrap, "f"), LuaObjRef(S.wrap, "a"));
  LuaSignal sig;
  sig.connect(slot);
  sig(LuaObjRef(S.wrap, "v"));
  std::string last;
  EXPECT_TRUE(LuaObjGet(last, S["last"]));
  EXPECT_EQ(last, "fixed:value");
  {
    // While the token exists the emission does not reach f, so calls stays at 1 from the earlier
    // one.
    Ptr<int> token = slot.block();
    sig(LuaObjRef(S.wrap, "v"));
  }
  EXPECT_EQ(num("calls"), 1);
  sig.disconnect(slot);
  sig(LuaObjRef(S.wrap, "v"));
  EXPECT_EQ(num("calls"), 1);
}

TEST_F(LuaSlotTest, NonFunctionsAreIgnored) {
  run("f = 5");
  LuaSlot slot;
  slot.set(LuaObjRef(S.wrap, "f"));
  // f is the number 5; calling the slot does nothing and leaves nothing on the stack.
  slot(LuaObjRef(S.wrap, "x"));
  EXPECT_EQ(lua_gettop(S.L()), top0);
}

TEST_F(LuaSlotTest, TheFunctionRunsInItsOwnInterpreterWithACopy) {
  run("function f(v) got = v end");
  LuaSlot slot;
  slot.set(LuaObjRef(S.wrap, "f"));
  LuaState other;
  luacxx_dostring(other.L(), "s = 'from elsewhere'; t = {}");
  // The string belongs to the other interpreter, while f runs in S and stores it in S's global
  // got.
  slot(LuaObjRef(other.wrap, "s"));
  std::string got;
  EXPECT_TRUE(LuaObjGet(got, S["got"]));
  EXPECT_EQ(got, "from elsewhere");
  EXPECT_TRUE(other["_LuaSlot_func_"].is_nil());  // nothing went the other way
  IgnoreLuacxx ignore;
  testing::internal::CaptureStdout();
  // f still runs, with nil in place of the table: got held "from elsewhere" before this call and
  // is nil after it.
  slot(LuaObjRef(other.wrap, "t"));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("can not move a table between diffrent Lua states"),
            std::string::npos);
  EXPECT_TRUE(S["got"].is_nil());
  EXPECT_EQ(lua_gettop(other.L()), 0);
}

TEST_F(LuaSlotTest, ErrorsInTheFunctionAreFatal) {
  run("function f(v) error('slot failed') end");
  LuaSlot slot;
  slot.set(LuaObjRef(S.wrap, "f"));
  // The call runs in a child process, so the exit with status 1 does not end the test program. The
  // empty pattern accepts any error output.
  EXPECT_EXIT(slot(LuaObjRef(S.wrap, "x")), testing::ExitedWithCode(1), "");
}

}  // namespace
