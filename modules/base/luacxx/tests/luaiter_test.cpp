// Table iteration.
#include <gtest/gtest.h>

#include <map>

#include "lua_fixture.h"

namespace {

using LuaIterTest = LuaFixture;

TEST_F(LuaIterTest, VisitsEveryEntryWithKeysAsTextAndNumber) {
  run("t = {[3] = 'three', ['12'] = 'twelve', abc = 'x', [2.9] = 'y'}");
  std::map<std::string, int> seen;
  LuaObj t = S["t"];
  ASSERT_TRUE(t.has_iter());
  for (LuaIter it(t); it.valid; it.step()) {
    // ikey() turns '12' into 12, cuts 2.9 to 2 and gives 0 for 'abc'. skey() must not turn the key
    // into text in place, because Lua's next would no longer find a number key such as 3.
    seen[it.skey()] = it.ikey();
    LuaObj v = *it;
    v = Ptr<LuaType>(new LuaNumber(0));  // a copy: the table is unchanged
  }
  EXPECT_EQ(seen, (std::map<std::string, int>{{"3", 3}, {"12", 12}, {"abc", 0}, {"2.9", 2}}));
  std::string s;
  EXPECT_TRUE(LuaObjGet(s, t[3]));
  EXPECT_EQ(s, "three");
}

TEST_F(LuaIterTest, EmptyTableIsNotValid) {
  run("e = {}");
  LuaIter it(S["e"]);
  EXPECT_FALSE(it.valid);
  // Without an entry the keys are -1 and "", which a table can also hold, so only valid tells the
  // end.
  EXPECT_EQ(it.ikey(), -1);
  EXPECT_EQ(it.skey(), "");
}

TEST_F(LuaIterTest, GlobalsIncludeTheLibraries) {
  bool string_lib = false, g = false;
  for (LuaIter it(S); it.valid; it.step()) {
    string_lib |= it.skey() == "string";
    g |= it.skey() == "_G";
  }
  EXPECT_TRUE(string_lib && g);
}

TEST_F(LuaIterTest, IntegerIterationStopsAtTheFirstNil) {
  run("l = {10, 20, nil, 40}; h = {nil, 2}");
  std::vector<double> got;
  LuaObj l = S["l"];
  // The loop moves index itself, then step() loads that entry. It ends at index 3, so 40 is never
  // reached.
  for (LuaIterI it(l); it.valid; ++it.index, it.step()) {
    double d = 0;
    LuaObjGet(d, *it);
    got.push_back(d);
  }
  EXPECT_EQ(got, (std::vector<double>{10, 20}));
  EXPECT_FALSE(LuaIterI(S["h"]).valid);
}

TEST_F(LuaIterTest, LoopBodiesMayUseTheirOwnObjects) {
  run("cfg = {a = {v = 1}, b = {v = 2}}");
  double sum = 0;
  LuaObj cfg = S["cfg"];
  for (LuaIter it(cfg); it.valid; it.step()) {
    double d = 0;
    LuaObj entry = *it;
    LuaObjGet(d, entry["v"]);
    // This opens a second path from the globals while `it` and `entry` are alive, and must not
    // disturb their stack slots.
    LuaObjGet(d, S["cfg." + it.skey() + ".v"]);
    sum += d;
  }
  EXPECT_EQ(sum, 3);
}

}  // namespace
