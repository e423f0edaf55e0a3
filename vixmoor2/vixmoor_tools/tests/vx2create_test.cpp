// A model made without a viewer: its interpreter has the toolbox family's
// modules and the model as `p`; a name the loader cannot take leaves an
// empty model, a name too long for it none at all; opening the modules a
// second time in the same state runs no opener.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "luacxx/luacxx.h"
#include "luacxx/tests/lua_eval.h"
#include "luacxx/luacxxu.h"
#include "stdsys/file.h"
#include "swigluabase/swl_base_open.h"
#include "vixmoor_tools/vx2create.h"
#include "vx2model/vx2model.h"
#include "vxtest/paths.h"

namespace {

class FileInit : public ::testing::Environment {
 public:
  void SetUp() override {
    static const char* argv[] = {"vx2create_test", nullptr};
    fileInit(1, argv);
  }
};
::testing::Environment* const file_init = ::testing::AddGlobalTestEnvironment(new FileInit);

std::string eval(Ptr<vixmoor2> const& p, std::string const& chunk) { return lua_eval(p->lstate.L(), chunk); }

TEST(VxCreate, MeshFileGivesALoadedModelAnsweringAsP) {
  Ptr<vixmoor2> p = vxCreate(vxtest::path("VX2SAMPLES") + "/tet.ele");
  ASSERT_TRUE(p);
  EXPECT_GT(p->pointlistlen, 0);
  EXPECT_GT(p->trianglelistlen, 0);
  EXPECT_EQ(eval(p, "p:set('verbose', '2') return p.verbose"), "2");
  EXPECT_EQ(p->verbose, 2);
  // The toolbox family's modules, mgridio among them, with its commands as globals.
  EXPECT_EQ(eval(p, "return type(mbase) .. type(mgrid) .. type(mldf) .. type(mgridio) .. type(mgraphic)"),
            "tabletabletabletabletable");
  EXPECT_EQ(eval(p, "return mbase.da1Get(createCoordList(5, 0, 1), 4)"), "0.75");
}

TEST(VxCreate, UnknownSuffixLeavesAnEmptyModel) {
  testing::internal::CaptureStdout();
  Ptr<vixmoor2> p = vxCreate("notes.txt");
  std::string const out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(p);
  EXPECT_THAT(out, testing::HasSubstr("No object loaded. Unknown format for (notes.txt)\n"));
  EXPECT_EQ(p->pointlistlen, 0);
  EXPECT_EQ(eval(p, "return p.pointlistlen"), "0");
}

TEST(VxCreate, NamesLongerThanTheLoaderTakesAreRefusedNotCut) {
  // 1023 characters reach the loader whole; 1024 are refused.
  std::string const fits = std::string(1019, 'a') + ".txt";
  testing::internal::CaptureStdout();
  Ptr<vixmoor2> p = vxCreate(fits);
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(p);
  // The loader's message is cut by its print buffer, not the name.
  EXPECT_THAT(out, testing::HasSubstr("Unknown format for (aaaaaaaa"));

  std::string const too_long = std::string(1020, 'a') + ".ele";
  testing::internal::CaptureStdout();
  EXPECT_FALSE(vxCreate(too_long));
  out = testing::internal::GetCapturedStdout();
  EXPECT_THAT(out, testing::HasSubstr("vxCreate: the file name is too long (1024 characters, at most 1023)"));
  EXPECT_THAT(out, testing::Not(testing::HasSubstr("No object loaded")));
}

TEST(Vandok2Open, SecondCallOnTheSameStateRunsNoOpener) {
  Ptr<vixmoor2> p = vxCreate("notes.txt");
  ASSERT_TRUE(p);
  std::string const before = luacxx_open_calls();
  EXPECT_THAT(before, testing::HasSubstr("mgridio"));
  EXPECT_EQ(vandok2_open(p->lstate.L()), 1);
  EXPECT_EQ(luacxx_open_calls(), before);
}

// A module already open in another state is a failure of vandok2_open:
// the program ends naming the call.
TEST(Vandok2OpenDeathTest, ModuleOpenInAnotherStateEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        lua_State* other = luaL_newstate();
        luaL_openlibs(other);
        luacxx_open_static(other, swl_base_open, "mbase");
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        vandok2_open(L);
        std::fprintf(stderr, "went on\n");
        std::exit(0);
      },
      "vandok2_open: Assertion `luacxx_open_static\\(L,swl_base_open,\"mbase\"\\)' failed");
}

}  // namespace
