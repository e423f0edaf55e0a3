// Kept references, copies and alias markers.
#include <gtest/gtest.h>

#include "counter.h"
#include "lua_fixture.h"

namespace {

using LuaRefTest = LuaFixture;

// Wraps a new LuaNumber in a Ptr<LuaType>, the form the assignments through references below take;
// the Ptr owns the object.
Ptr<LuaType> number(double d) { return Ptr<LuaType>(new LuaNumber(d)); }

TEST(LuaObjRefDefault, OwnsAnInterpreterThatCopiesShare) {
  LuaObjRef a, b;
  EXPECT_NE(a.state.L(), b.state.L());
  EXPECT_FALSE(a.is_stackobj());
  LuaObjRef c(a);
  // The copy has the same lua_State and the same signal registry as a, so the 5 written through c
  // is read back through a.
  EXPECT_EQ(c.state.L(), a.state.L());
  EXPECT_EQ(&*c.state.signals, &*a.state.signals);
  *c = number(5);
  double d = 0;
  EXPECT_TRUE(LuaObjGet(d, *a));
  EXPECT_EQ(d, 5);
  EXPECT_TRUE(a == b);  // same path, different interpreters
}

TEST_F(LuaRefTest, KeyPathReferencesFollowReplacedTables) {
  run("a = {b = 1}");
  Ptr<LuaObjRef> r;
  {
    // The LuaObj lives only in this block; the reference made from it keeps the key path "a.b" and
    // does not need the LuaObj afterwards.
    LuaObj ab = S["a.b"];
    r = new LuaObjRef(ab);
  }
  EXPECT_EQ(r->key_path, "a.b");
  EXPECT_FALSE(r->is_stackobj());
  EXPECT_EQ(&*r->state.signals, &*S.signals);
  // The whole table a is replaced. Dereferencing r walks the path again and finds 2, not the 1 of
  // the table it was made from.
  run("a = {b = 2}");
  EXPECT_EQ(num("0"), 0);
  double d = 0;
  EXPECT_TRUE(LuaObjGet(d, **r));
  EXPECT_EQ(d, 2);
  // Key paths compare with case: "A.b" is not "a.b".
  LuaObjRef upper(S.wrap, "A.b");
  EXPECT_FALSE(upper == *r);
}

TEST_F(LuaRefTest, StackReferencesAddressTheirSlot) {
  lua_pushstring(S.L(), "arg");
  {
    // The unsigned char argument picks the constructor for a stack position. The pushed string has
    // to stay in that slot while r is used, so the block ends before the lua_pop.
    LuaObjRef r(S.L(), static_cast<unsigned char>(lua_gettop(S.L())));
    EXPECT_TRUE(r.is_stackobj());
    std::string s;
    EXPECT_TRUE(LuaObjGet(s, *r));
    EXPECT_EQ(s, "arg");
    // With this in scope the three misuses below (copy, compare, position 0) print their reports
    // to standard output and the test runs on.
    IgnoreLuacxx ignore;
    testing::internal::CaptureStdout();
    LuaObjRef copy(r);
    EXPECT_FALSE(copy.is_stackobj());
    EXPECT_FALSE(r == copy);
    LuaObjRef zero(S.L(), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("LuaObjRef(po): copy of reference not allowed for stack objects"), std::string::npos);
    EXPECT_NE(out.find("compare of reference not allowed for stack objects"), std::string::npos);
    EXPECT_NE(out.find("LuaObjRef(L,lindex==0): stack position 0 not allowed"), std::string::npos);
  }
  lua_pop(S.L(), 1);
}

TEST_F(LuaRefTest, RefMakesAnAliasAndAnotherRefReplacesIt) {
  run("frame = {bounds = {xmin = 0}}; other = {y = 1}; x = {}");
  LuaObjRef frame(S.wrap, "frame.bounds");
  // The marker is stored in x.r as a table whose entry 1 is the text "LuaType(LuaObjRef)", as the
  // raw Lua read below shows.
  S["x.r"] = Ptr<LuaType>(new LuaRef(frame));
  std::string path;
  EXPECT_TRUE(LuaObjGet(path, LuaObj(S.Do("return x.r[1]")[1])));
  EXPECT_EQ(path, "LuaType(LuaObjRef)");
  {
    // Looking up a key below the marker continues at its target, so x.r.xmin becomes
    // frame.bounds.xmin and the 3 lands there.
    LuaObj xr = S["x.r.xmin"];
    EXPECT_EQ(LuaObjRef(xr).key_path, "frame.bounds.xmin");
    xr = number(3);
  }
  EXPECT_EQ(num("frame.bounds.xmin"), 3);
  // a second marker replaces the first instead of writing into frame.bounds
  LuaObjRef other(S.wrap, "other");
  {
    LuaObj x = S["x"];
    LuaObj r = x["r"];
    EXPECT_TRUE(LuaObjRefGet(path, r));
    EXPECT_EQ(path, "frame.bounds");
    r = Ptr<LuaType>(new LuaRef(other));
  }
  double y = 0;
  EXPECT_TRUE(LuaObjGet(y, S["x.r.y"]));
  EXPECT_EQ(y, 1);
  // Had the second marker been written through the first, its text would now sit in
  // frame.bounds[1].
  EXPECT_EQ(num("frame.bounds[1] == nil and 1 or 0"), 1);
  path = "unchanged";
  // On a table that is no marker the call returns false and leaves the output string as it was.
  EXPECT_FALSE(LuaObjRefGet(path, S["other"]));
  EXPECT_EQ(path, "unchanged");
}

TEST_F(LuaRefTest, CopyStoresTheValueAcrossInterpreters) {
  run("src = 'copied'; tab = {}");
  LuaState other;
  LuaObjRef src(S.wrap, "src"), tab(S.wrap, "tab");
  other["dst"] = Ptr<LuaType>(new LuaCopy(src));
  std::string s;
  EXPECT_TRUE(LuaObjGet(s, other["dst"]));
  EXPECT_EQ(s, "copied");
  // Within one interpreter a table is stored by identity: same and tab are one table, not two
  // equal ones.
  S["same"] = Ptr<LuaType>(new LuaCopy(tab));
  EXPECT_EQ(num("same == tab and 1 or 0"), 1);
  IgnoreLuacxx ignore;
  testing::internal::CaptureStdout();
  // A table cannot cross interpreters: the move is reported, the target reads as nil and the stack
  // stays balanced.
  other["t"] = Ptr<LuaType>(new LuaCopy(tab));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("can not move a table between diffrent Lua states"),
            std::string::npos);
  EXPECT_TRUE(other["t"].is_nil());
  EXPECT_EQ(lua_gettop(other.L()), 0);
}

}  // namespace
