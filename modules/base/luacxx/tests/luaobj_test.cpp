// Values reached by key path: reading, writing back, markers and nesting.
#include <gtest/gtest.h>

#include "counter.h"
#include "lua_fixture.h"

namespace {

using LuaObjTest = LuaFixture;

Ptr<LuaType> number(double d) { return Ptr<LuaType>(new LuaNumber(d)); }

TEST_F(LuaObjTest, MissingParentsAreMadeOnWriteBack) {
  {
    LuaObj z = S["x.y.z"];
    EXPECT_TRUE(z.is_nil());
    EXPECT_EQ(z.type(), "nil");
    double d = 7;
    EXPECT_FALSE(LuaObjGet(d, z));
    // A failed read leaves the target as it was, so callers can preset a default.
    EXPECT_EQ(d, 7);
    lua_getglobal(S.L(), "x");
    EXPECT_TRUE(lua_isnil(S.L(), -1));  // nothing written yet
    lua_pop(S.L(), 1);
    z = number(4);
  }
  EXPECT_EQ(num("x.y.z"), 4);
  run("p = 5");
  // A parent that is no table is replaced by one, so the 5 in p is lost.
  S["p.q"] = number(1);
  EXPECT_EQ(num("p.q"), 1);
}

TEST_F(LuaObjTest, IntegerComponentsUseRawAccess) {
  // The metatable answers 99 for missing keys and swallows writes, so any access that is not raw
  // would show in the checks below.
  run("t = setmetatable({}, {__index = function() return 99 end, __newindex = function() end})");
  run("rawset(t, 2, 'two')");
  std::string s;
  EXPECT_TRUE(LuaObjGet(s, S["t.#2"]));
  EXPECT_EQ(s, "two");
  EXPECT_TRUE(S["t.#3"].is_nil());  // __index is not consulted
  S["t.#3"] = number(3);               // nor __newindex
  EXPECT_EQ(num("rawget(t, 3)"), 3);
  EXPECT_EQ(num("t.anything"), 99);
}

TEST_F(LuaObjTest, InvalidIntegerComponentsAreReported) {
  IgnoreLuacxx ignore;
  for (const char* path : {"t.#0", "t.#abc"}) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(S[path].is_nil());
    std::string out = testing::internal::GetCapturedStdout();
    std::string comp = std::string(strchr(path, '#') + 1);
    EXPECT_NE(out.find("LuaState key invalid ( " + comp + ")"), std::string::npos) << out;
  }
}

TEST_F(LuaObjTest, EmptyComponentsEndThePath) {
  run("a = {b = 1}");
  // The path stops at the empty component, so "a..b" is the table `a` and not the value 1. An
  // empty path stands for the globals table.
  EXPECT_EQ(S["a..b"].type(), "table");
  EXPECT_EQ(S["a."].type(), "table");
  EXPECT_EQ(S[""].type(), "table");
  S[""] = Ptr<LuaType>(new LuaTable);  // the globals table: nothing is written
  EXPECT_EQ(num("a.b"), 1);
}

TEST_F(LuaObjTest, ReadingConvertsAsTheLanguageDoes) {
  run("v = {f = 2.9, m = -2.9, s = '3.5', one = 1, seven = 7, big = 1e20}");
  int i = 0;
  double d = 0;
  bool b = true;
  std::string s;
  EXPECT_TRUE(LuaObjGet(i, S["v.f"]));
  // Conversion to int cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
  EXPECT_EQ(i, 2);
  EXPECT_TRUE(LuaObjGet(i, S["v.m"]));
  EXPECT_EQ(i, -2);
  EXPECT_TRUE(LuaObjGet(d, S["v.s"]));
  EXPECT_EQ(d, 3.5);
  // A number is not taken as a bool, although Lua counts it as true in a condition, and b keeps
  // its value.
  EXPECT_FALSE(LuaObjGet(b, S["v.one"]));
  EXPECT_TRUE(b);
  EXPECT_TRUE(LuaObjGet(s, S["v.seven"]));
  EXPECT_EQ(s, "7");
  EXPECT_EQ(S["v.seven"].type(), "number");  // converted on a copy
  // 1e20 does not fit an int and is held at the largest one. A plain C++ cast would be undefined
  // here.
  EXPECT_TRUE(LuaObjGet(i, S["v.big"]));
  EXPECT_EQ(i, 2147483647);
}

TEST_F(LuaObjTest, ChildObjectsNestAndGiveBackTheirPairs) {
  run("a = {b = {c = {d = 5}}, n = 1}");
  LuaObj a = S["a"];
  {
    LuaObj cd = a["b.c"];
    // One pair is held for each component of "b.c", on top of what `a` holds.
    EXPECT_EQ(cd.set_keypath_npush, 2u);
    LuaObj d = cd["d"];
    double v = 0;
    EXPECT_TRUE(LuaObjGet(v, d));
    EXPECT_EQ(v, 5);
    EXPECT_EQ(d.get_key_path_hist(), "a.b.c.d");
    // The top is the outermost object, also for a child of a child.
    EXPECT_EQ(&d.get_top(), &a);
    d = number(6);
  }
  // With both children gone, `a` reads its own value again and is once more the top.
  EXPECT_EQ(a.type(), "table");
  EXPECT_TRUE(a.the_top);
  {
    // An integer index names the same element as the path component "#1".
    LuaObj n = a[1];
    n = Ptr<LuaType>(new LuaString("first"));
  }
  std::string s;
  EXPECT_TRUE(LuaObjGet(s, S["a.#1"]));
  EXPECT_EQ(s, "first");
  EXPECT_EQ(num("a.b.c.d"), 6);
}

// A child builds on its parent's part of the stack, so children must go first. Deleting `a` while
// b is alive ends the process.
TEST_F(LuaObjTest, ParentDestroyedFirstIsRefused) {
  EXPECT_DEATH(
      {
        auto* a = new LuaObj(&S, "a");
        LuaObj b(*a, std::string("b"));
        delete a;
      },
      "the_top");
}

TEST_F(LuaObjTest, TypedValuesAndNilDeleteKeys) {
  S["k.t"] = Ptr<LuaType>(new LuaTable);
  EXPECT_EQ(S["k.t"].type(), "table");
  S["k.b"] = Ptr<LuaType>(new LuaBool(true));
  S["k.x"] = Ptr<LuaType>(new LuaTypeX(std::string("s")));
  S["k.y"] = Ptr<LuaType>(new LuaTypeX(3));
  // The sum is 1 for the true bool, 1 for the length of "s" and 3 for the number.
  EXPECT_EQ(num("(k.b and 1 or 0) + #k.x + k.y"), 5);
  S["k.t"] = Ptr<LuaType>(new LuaNil);
  EXPECT_EQ(num("next(k, nil) and 0 or 0"), 0);
  EXPECT_TRUE(S["k.t"].is_nil());
}

TEST_F(LuaObjTest, ChangeSignalFiresOnceForTheWrittenPath) {
  Counter c;
  // The signal belongs to the path, not to the object: it is connected through one temporary,
  // before a.b exists, and fired by a write through another.
  S["a.b"].force_changed_signal()->connect(c.sl);
  S["a.b"] = number(1);
  EXPECT_EQ(c.calls, 1);
  // Without force_ a signal is only looked up, so a path nobody asked for has none.
  EXPECT_FALSE(S["a.c"].changed_signal());
  EXPECT_TRUE(S["a.b"].changed_signal());
}

TEST_F(LuaObjTest, MarkersAreFollowedInsideThePath) {
  // A marker is a table holding the tag and then the path it stands for. Here a.x is read as b.x.
  run("b = {x = 1}; a = {'LuaType(LuaObjRef)', 'b'}");
  EXPECT_EQ(num("0"), 0);
  double d = 0;
  EXPECT_TRUE(LuaObjGet(d, S["a.x"]));
  EXPECT_EQ(d, 1);
  {
    LuaObj ax = S["a.x"];
    EXPECT_EQ(luacxx_access_key(*ax.level), "b.x");
  }
  // A marker at the end of the path is not followed on reading, so this is the marker table
  // itself.
  EXPECT_EQ(S["a"].type(), "table");
  std::string path;
  EXPECT_TRUE(LuaObjRefGet(path, S["a"]));  // a global marker is followed
  EXPECT_EQ(path, "b");
  run("r = {'LuaType(LuaObjRef)', 's'}");
  Counter c;
  S["s"].force_changed_signal()->connect(c.sl);
  // A write does follow a marker at the end: s gets the 8, and the signal of s fires.
  S["r"] = number(8);
  EXPECT_EQ(num("s"), 8);
  EXPECT_EQ(c.calls, 1);
}

TEST_F(LuaObjTest, MarkerCyclesAreCut) {
  IgnoreLuacxx ignore;
  // Each step makes the path longer: m1.x.y becomes m2.x.x.y, then m1.x.x.x.y, so following would
  // not end without a cut.
  run("m1 = {'LuaType(LuaObjRef)', 'm2.x'}; m2 = {'LuaType(LuaObjRef)', 'm1.x'}");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(S["m1.x.y"].is_nil());
  EXPECT_NE(testing::internal::GetCapturedStdout().find("reference markers lead in a cycle"),
            std::string::npos);
}

int ud_index(lua_State* L) {
  // As an __index function it gets the userdata as argument 1 and the key as argument 2.
  lua_pushfstring(L, "got %s", lua_tostring(L, 2));
  return 1;
}

TEST_F(LuaObjTest, UserdataKeysGoThroughIndexFunction) {
  lua_State* L = S.L();
  lua_newuserdata(L, 8);
  lua_newtable(L);
  lua_pushcfunction(L, ud_index);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  lua_setglobal(L, "u");
  std::string s;
  EXPECT_TRUE(LuaObjGet(s, S["u.name"]));
  EXPECT_EQ(s, "got name");
  // Integer components use raw access, which Lua has only for tables, so this is nil and __index
  // is not called.
  EXPECT_TRUE(S["u.#1"].is_nil());
  EXPECT_TRUE(S["u"].is_userdata());
}

TEST_F(LuaObjTest, StackPositionObjectsWriteIntoTheArgumentWithoutSignals) {
  run("arg = {}");
  lua_getglobal(S.L(), "arg");
  Counter c;
  S["arg.k"].force_changed_signal()->connect(c.sl);
  {
    LuaObj a(S.L(), static_cast<unsigned char>(lua_gettop(S.L())));
    EXPECT_EQ(a.type(), "table");
    // The object works on the argument table itself, so the global `arg` sees both writes. It has
    // no global path, so the signal of arg.k stays silent.
    a["k"] = number(3);
    a["sub.z"] = number(4);
  }
  lua_pop(S.L(), 1);
  EXPECT_EQ(num("arg.k + arg.sub.z"), 7);
  EXPECT_EQ(c.calls, 0);
}

TEST_F(LuaObjTest, StackPositionByHandleIsACopy) {
  lua_pushnumber(S.L(), 11);
  {
    // The unsigned char type marks the number as a stack position, while a plain integer, as in
    // a[1], is a key.
    LuaObj o = S[static_cast<unsigned char>(lua_gettop(S.L()))];
    double d = 0;
    EXPECT_TRUE(LuaObjGet(d, o));
    EXPECT_EQ(d, 11);
    o = number(12);
  }
  EXPECT_EQ(lua_tonumber(S.L(), -1), 11);
  lua_pop(S.L(), 1);
}

TEST_F(LuaObjTest, AssignmentCopiesFromAnotherObject) {
  run("src = {v = 'text'}");
  {
    LuaObj src = S["src.v"];
    LuaState other;
    other["dst"] = src;  // a string crosses interpreters by its text
    std::string s;
    EXPECT_TRUE(LuaObjGet(s, other["dst"]));
    EXPECT_EQ(s, "text");
  }
  S["copy"] = S["src"];
  // Within one interpreter the table itself is assigned: == on tables without __eq is true only
  // for the same table.
  EXPECT_EQ(num("copy == src and 1 or 0"), 1);
}

TEST_F(LuaObjTest, BlocksReleasedFromTheMiddleMoveTheOnesAbove) {
  LuaStack low(S.sdata), high(S.sdata);
  lua_pushnumber(S.L(), 1);
  low.push_top(1);
  lua_pushnumber(S.L(), 2);
  lua_pushnumber(S.L(), 3);
  high.push_top(2);
  // low holds slot top0 + 1 and high the two above it. Once low is released, high starts one slot
  // lower, so positions must be asked for again and not kept.
  EXPECT_EQ(high.pos(1), top0 + 2);
  low.pop_level();
  EXPECT_EQ(high.pos(1), top0 + 1);
  EXPECT_EQ(lua_tonumber(S.L(), high.pos(2)), 3);
}

TEST_F(LuaObjTest, PrintStackListsThePairs) {
  run("a = {b = 1}");
  LuaObj b = S["a.b"];
  testing::internal::CaptureStdout();
  b.level->print_stack();
  std::string out = testing::internal::GetCapturedStdout();
  // The path has two components, hence two levels, and the listing starts with the deepest one, b.
  EXPECT_EQ(out.find("levels 2============== (LuaStackLevel)\n  2  key=b(string) - val="), 0u) << out;
  EXPECT_NE(out.find("end stack==============\n"), std::string::npos);
}

}  // namespace
