// Opening the graphic module's Lua side: the order of its steps, once per
// process and state, and the end of the process at the first failing step.
#include "swigluagraphic/swl_graphic_open.h"

#include "luacxx/luacxxu.h"
#include "stdcxx/error.h"
#include "stdsys/file.h"
#include "vxtest/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char* const wrappers[] = {"graphic", "gnuplot", "glviewer", "glwindow",
                                "ggview",  "skorvat2", "lforms"};

// A program directory whose resources hold stand-ins for the wrapper
// scripts; each writes its name and which bindings it sees to stderr.
struct FakeResources {
  vxtest::TempDir dir{"swl_graphic"};
  // Without lforms the last script is absent, so opening gets through the other six and fails
  // there.
  explicit FakeResources(bool with_lforms) {
    std::filesystem::create_directories(dir.file("bin"));
    std::filesystem::create_directories(dir.file("Resources/graphic"));
    for (const char* w : wrappers) {
      if (!with_lforms && std::string(w) == "lforms")
        continue;
      // The doubled backslash leaves \n for Lua to interpret. For gnuplot the script prints
      // "gnuplot:table:nil" when mgraphic is in and lforms is not.
      dir.write(std::string("Resources/graphic/wrap_") + w + ".lua",
                std::string("io.stderr:write('") + w +
                    ":' .. type(mgraphic) .. ':' .. type(lforms) .. '\\n')\n");
    }
    fileInitReset();
    const char* argv[] = {"prog"};
    // No file bin/prog is created; the path only places the program beside the Resources
    // directory.
    fileInitWith(1, argv, dir.file("bin/prog").c_str());
  }
  ~FakeResources() { fileInitReset(); }
};

lua_State* new_state() {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  return L;
}

TEST(SwlGraphicOpen, RunsItsStepsInOrderOncePerState) {
  FakeResources res(true);
  lua_State* L = new_state();
  testing::internal::CaptureStderr();
  EXPECT_EQ(1, luacxx_open_static(L, swl_graphic_open, "mgraphic"));
  // The lforms table is missing for the first six scripts and present for the seventh, so that
  // binding must be opened between skorvat2 and the last script.
  EXPECT_EQ(
      "graphic:table:nil\ngnuplot:table:nil\nglviewer:table:nil\nglwindow:table:nil\n"
      "ggview:table:nil\nskorvat2:table:nil\nlforms:table:table\n",
      testing::internal::GetCapturedStderr());
  testing::internal::CaptureStderr();
  EXPECT_EQ(1, luacxx_open_static(L, swl_graphic_open, "mgraphic"));
  EXPECT_EQ("", testing::internal::GetCapturedStderr());  // the same state: not again

  // The first state is still open here, and the refusal depends on that.
  lua_State* L2 = new_state();
  char expected[200];
  // Formatting the pointer with %p here gives the same spelling as the message, whatever form the
  // platform uses.
  std::snprintf(expected, sizeof expected,
                "static module already loaded in another lua_State; called: "
                "luacxx_open_static(L=%p,mgraphic)",
                static_cast<void*>(L2));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(0, luacxx_open_static(L2, swl_graphic_open, "mgraphic"));
  // Empty stderr shows that no wrapper script ran in the refused state; the refusal itself goes to
  // stdout.
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr(expected));
  lua_close(L2);
  lua_close(L);
}

TEST(SwlGraphicOpen, OpensTheProgramsOwnResources) {
  fileInitReset();
  const char* argv[] = {"prog"};
  fileInit(1, argv);
  lua_State* L = new_state();
  EXPECT_EQ(1, luacxx_open_static(L, swl_graphic_open, "mgraphic"));
  luaL_dostring(L, "_kinds = type(mgraphic) .. ' ' .. type(lforms)");
  lua_getglobal(L, "_kinds");
  // Compared before lua_close, since the string lives in the state.
  EXPECT_STREQ("table table", lua_tostring(L, -1));
  lua_close(L);
  fileInitReset();
}

// Shows on stderr, when a report is composed, its message and which
// bindings are in.
struct ReportProbe {
  lua_State* L;
  // The slot holds this object's address, so the probe must stay in place while connected.
  Slot1<ReportProbe, ErrorMsg&> slot{this, &ReportProbe::on};
  void on(ErrorMsg& m) {
    luaL_dostring(L, "io.stderr:write('at report: lforms ' .. type(lforms) .. '\\n')");
    std::fprintf(stderr, "report: %s\n", m.msg ? m.msg : "");
  }
};

TEST(SwlGraphicOpenDeathTest, MissingLastScriptEndsTheProcessAfterTheBindings) {
  // This style runs the test binary again for the child, so the child builds its own resource
  // directory.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  FakeResources res(false);
  // If opening returned, the child would print "went on" and exit with 0, failing both the exit
  // code and the text check. The probe's line proves that lforms was already a table when the
  // error was reported.
  EXPECT_EXIT(
      {
        lua_State* L = new_state();
        ReportProbe probe{L};
        sig_error.connect(probe.slot);
        luacxx_open_static(L, swl_graphic_open, "mgraphic");
        std::fprintf(stderr, "went on\n");
        std::exit(0);
      },
      testing::ExitedWithCode(1),
      testing::AllOf(testing::HasSubstr("skorvat2:table:nil\nat report: lforms table\n"),
                     testing::HasSubstr("failed: luacxx_open(L, \"graphic/wrap_lforms.lua\")"),
                     testing::Not(testing::HasSubstr("went on"))));
}

}  // namespace
