// Opening the grid binding modules: the steps in order, once per state, and
// the end of the process at the first failing step with a report that
// names the opener and the step; no later step runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "luacxx/luacxxu.h"
#include "stdsys/file.h"
#include "swigluabase/swl_base_open.h"
#include "swigluagrid/swl_grid_open.h"
#include "swigluagridio/swl_gridio_open.h"
#include "swiglualdf/swl_ldf_open.h"
#include "vxtest/tempdir.h"

namespace {

// A program directory whose resources hold the listed scripts as stand-ins
// that write their name and whether the module table exists to stderr.
struct FakeResources {
  vxtest::TempDir dir{"mgridio_open"};
  explicit FakeResources(std::initializer_list<char const*> scripts) {
    std::filesystem::create_directories(dir.file("bin"));
    std::filesystem::create_directories(dir.file("Resources/gridio"));
    std::filesystem::create_directories(dir.file("Resources/grid"));
    std::filesystem::create_directories(dir.file("Resources/ldf"));
    for (char const* s : scripts)
      dir.write(std::string("Resources/") + s + ".lua",
                std::string("io.stderr:write('") + s + ":' .. type(mgridio) .. type(mgrid) .. '\\n')\n");
    fileInitReset();
    const char* argv[] = {"prog"};
    fileInitWith(1, argv, dir.file("bin/prog").c_str());
  }
  // Back to the test program's own resources for the tests that follow.
  ~FakeResources() {
    fileInitReset();
    const char* argv[] = {"mgridio_test"};
    fileInit(1, argv);
  }
};

extern "C" int luaopen_mbase(lua_State* L);

// The array classes are registered before mgridio, as every opener of the
// program does: the binding links its types once per process, so a first
// opening without them would leave its arrays without their class.
lua_State* new_state() {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  luaopen_mbase(L);
  lua_settop(L, 0);
  return L;
}

TEST(MgridioOpen, RunsItsStepsInOrderOncePerState) {
  FakeResources res({"gridio/wrap_gridgen", "gridio/wrap_gridext"});
  lua_State* L = new_state();
  testing::internal::CaptureStderr();
  EXPECT_EQ(1, luacxx_open_static(L, swl_gridio_open, "mgridio"));
  EXPECT_EQ("gridio/wrap_gridgen:tablenil\ngridio/wrap_gridext:tablenil\n",
            testing::internal::GetCapturedStderr());
  testing::internal::CaptureStderr();
  EXPECT_EQ(1, luacxx_open_static(L, swl_gridio_open, "mgridio"));
  EXPECT_EQ("", testing::internal::GetCapturedStderr());  // the same state: not again
  lua_close(L);
}

struct FailCase {
  char const* name;
  int (*opener)(lua_State*);
  std::initializer_list<char const*> present;
  char const* ran;       // the output of the last step that ran
  char const* report;    // a substring of the fatal report
  char const* not_ran;   // the output of a step that must not run ("" for none)
};
void PrintTo(FailCase const& c, std::ostream* os) { *os << c.name; }

FailCase const fail_cases[] = {
    {"gridio_first_script_missing", swl_gridio_open, {"gridio/wrap_gridext"}, "missing resource file",
     "modules/gridio/swigluagridio/swl_gridio_open.cpp:16: swl_gridio_open: "
     "Assertion `luacxx_open(L,\"gridio/wrap_gridgen.lua\")' failed", "gridio/wrap_gridext:"},
    {"gridio_second_script_missing", swl_gridio_open, {"gridio/wrap_gridgen"}, "gridio/wrap_gridgen:tablenil",
     "modules/gridio/swigluagridio/swl_gridio_open.cpp:17: swl_gridio_open: "
     "Assertion `luacxx_open(L,\"gridio/wrap_gridext.lua\")' failed", ""},
    {"ldf_middle_script_missing", swl_ldf_open, {"ldf/wrap_mldf", "ldf/wrap_array"}, "ldf/wrap_mldf:nilnil",
     "swl_ldf_open: luacxx_open(L,\"ldf/wrap_swigext.lua\")", "ldf/wrap_array:"},
    {"grid_script_missing", swl_grid_open, {}, "missing resource file",
     "failed: luacxx_open(L, \"grid/wrap_grid.lua\") (swl_grid_open)", ""},
};

class OpenerDeathTest : public ::testing::TestWithParam<FailCase> {};

TEST_P(OpenerDeathTest, FailedStepEndsTheProcessNamingOpenerAndStep) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  FailCase const& c = GetParam();
  FakeResources res(c.present);
  auto matcher = testing::AllOf(testing::HasSubstr(c.report), testing::Not(testing::HasSubstr("went on")));
  EXPECT_DEATH(
      {
        lua_State* L = new_state();
        // The missing-file notice goes to stdout: show it where the matcher looks.
        dup2(2, 1);
        c.opener(L);
        std::fprintf(stderr, "went on\n");
        std::exit(0);
      },
      testing::AllOf(matcher, testing::HasSubstr(c.ran)));
  if (*c.not_ran) {
    EXPECT_DEATH(
        {
          lua_State* L = new_state();
          c.opener(L);
          std::exit(0);
        },
        testing::Not(testing::HasSubstr(c.not_ran)));
  }
}

INSTANTIATE_TEST_SUITE_P(Openers, OpenerDeathTest, ::testing::ValuesIn(fail_cases),
                         [](auto const& i) { return std::string(i.param.name); });

}  // namespace
