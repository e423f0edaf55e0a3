// Argument lists, calls and chunk results.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "lua_fixture.h"
#include "vxtest/tempdir.h"

namespace {

using LuaListTest = LuaFixture;

// A value that does not read as a number leaves d at -1, which none of the expected values here
// equals.
double number_of(LuaList const& view) {
  double d = -1;
  LuaObjGet(d, LuaObj(view));
  return d;
}

TEST_F(LuaListTest, ElementsAreSharedBetweenViews) {
  LuaList l(0);
  EXPECT_EQ(l.size(), 0);
  EXPECT_EQ(LuaList(2).size(), 2);
  // Writing past the end grows the list, here from 0 to 3 elements.
  l[3] = Ptr<LuaType>(new LuaNumber(30));
  EXPECT_EQ(l.size(), 3);
  l[1] = Ptr<LuaType>(new LuaNumber(10));
  LuaList const& cl = l;
  // operator[] gives a view that shares the element, so the write reaches l even through a const
  // reference. The nil sits between 10 and 30 on purpose.
  cl[2] = S["missing"];
  run("function count(...) return select('#', ...), ... end");
  // The second argument is the number of results wanted: the count and the three values. A count
  // of 3 shows that the nil in the middle was passed on.
  LuaList r = S["count"](l, 4);
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(number_of(r[1]), 3);
  EXPECT_EQ(number_of(r[2]), 10);
  EXPECT_TRUE(LuaObj(r[3]).is_nil());
  EXPECT_EQ(number_of(r[4]), 30);
}

TEST_F(LuaListTest, CallsPadAndCutResults) {
  run("function one() return 1 end; function three() return 1, 2, 3 end");
  LuaList r = S["one"](LuaList(0), 2);
  ASSERT_EQ(r.size(), 2);
  EXPECT_TRUE(LuaObj(r[2]).is_nil());
  EXPECT_EQ(S["three"](LuaList(0), 2).size(), 2);
  EXPECT_EQ(S["three"](LuaList(0), 0).size(), 0);
  run("n = 5");
  // Calling a number or nil gives an empty list, not one padded to the size asked for. No
  // IgnoreLuacxx is alive here, so a fatal report would end the test.
  EXPECT_EQ(S["n"](LuaList(0), 1).size(), 0);
  EXPECT_EQ(S["nothing"](LuaList(0), 1).size(), 0);
}

TEST_F(LuaListTest, CallErrorsAreReported) {
  run("function bad() error('inside') end");
  EXPECT_EXIT(S["bad"](LuaList(0), 0), testing::ExitedWithCode(1), "");
  IgnoreLuacxx ignore;
  testing::internal::CaptureStdout();
  // After an error the list is empty too, although one result was asked for.
  EXPECT_EQ(S["bad"](LuaList(0), 1).size(), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("inside"), std::string::npos);
}

TEST_F(LuaListTest, MoveStackToListKeepsOrder) {
  LuaStack s(S.sdata);
  for (double v : {10.0, 20.0, 30.0}) lua_pushnumber(S.L(), v);
  // s takes over the three numbers already on the stack. Moving them to the list empties s, and
  // the lowest slot, 10, becomes element 1.
  s.push_top(3);
  LuaList l = move_stack_to_list(s, Ptr<LuaState>());
  EXPECT_EQ(s.size(), 0);
  ASSERT_EQ(l.size(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(number_of(l[i]), 10 * i);
}

TEST_F(LuaListTest, DoReturnsTypedResultsAndRestoresTheStack) {
  {
    // The results occupy stack slots while r lives, so the block has to end before the height is
    // compared.
    LuaList r = S.Do("return 1,'s',true");
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(LuaObj(r[1]).type(), "number");
    std::string s;
    EXPECT_TRUE(LuaObjGet(s, LuaObj(r[2])));
    EXPECT_EQ(s, "s");
    bool b = false;
    EXPECT_TRUE(LuaObjGet(b, LuaObj(r[3])));
    EXPECT_TRUE(b);
  }
  EXPECT_EQ(lua_gettop(S.L()), top0);
  // A chunk that returns nothing gives size 0, just like one that fails to compile. Only the
  // report tells them apart.
  EXPECT_EQ(S.Do("g = 1").size(), 0);
  IgnoreLuacxx ignore;
  testing::internal::CaptureStdout();
  EXPECT_EQ(S.Do("x = = 1").size(), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ErrorMsg at luacxx: "), std::string::npos);
  EXPECT_NE(out.find(" by: LuaState::Do(x = = 1)  ("), std::string::npos) << out;
}

TEST_F(LuaListTest, DoFileRunsAFile) {
  vxtest::TempDir dir("luacxx_dofile");
  LuaList r = S.DoFile(dir.write("f.lua", "return 4, 5\n").c_str());
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(number_of(r[2]), 5);
}

TEST_F(LuaListTest, ReadingAWholeListOrAnEmptyOneIsRefused) {
  LuaList l(0);
  // A LuaObj is made from one element, as in LuaObj(r[1]). An empty list, a whole list and an
  // element holding a typed value each end the process.
  EXPECT_DEATH(LuaObj{l}, "size");
  l[1] = S["x"];
  EXPECT_DEATH(LuaObj{LuaList(l)}, "iLS");
  LuaList typed(0);
  typed[1] = Ptr<LuaType>(new LuaNumber(1));
  EXPECT_DEATH(LuaObj{typed[1]}, "s");
}

}  // namespace

namespace {

// Lists of several handles on one interpreter released in scrambled order:
// every value still reads right, and the stack ends where it began.
TEST_F(LuaListTest, ValuesSurviveReleasesInAnyOrder) {
  run("function id(...) return ... end");
  // Both handles share one interpreter, so their lists lie interleaved on the same Lua stack.
  LuaState other_handle(S.wrap);
  unsigned seed = 12345;
  for (int round = 0; round < 20; ++round) {
    std::vector<std::unique_ptr<LuaList>> lists;
    std::vector<double> first;
    for (int i = 0; i < 8; ++i) {
      LuaState& h = (i % 2) ? other_handle : S;
      char code[64];
      snprintf(code, sizeof code, "return %d, %d", 100 * round + i, -i);
      // For i = 0, 3 and 6 the values also pass through id(), whose argument list is released
      // while its results stay.
      lists.emplace_back(new LuaList(i % 3 == 0 ? h["id"](h.Do(code), 2) : h.Do(code)));
      first.push_back(100 * round + i);
    }
    while (!lists.empty()) {
      // The fixed seed gives the same release order in every run. Unsigned overflow wraps, and the
      // shift skips the low bits, which repeat quickly in such a generator.
      seed = seed * 1103515245u + 12345u;
      size_t k = (seed >> 8) % lists.size();
      lists.erase(lists.begin() + k);
      first.erase(first.begin() + k);
      // Releasing a list from the middle moves the slots above it, so every survivor is read again
      // after each release.
      for (size_t j = 0; j < lists.size(); ++j) EXPECT_EQ(number_of((*lists[j])[1]), first[j]);
    }
    EXPECT_EQ(lua_gettop(S.L()), top0);
  }
}

}  // namespace
