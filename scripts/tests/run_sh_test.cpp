// scripts/run.sh waits until the window has drawn: its wait, sourced from the
// script, polls a stand-in window (a screen grab that hands out prepared
// pictures in turn) until a picture is not one colour, or gives up with a
// message after its limit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

// A 16 x 16 picture: all black, or black with a red square (a drawn frame).
void write_picture(std::string const& path, bool drawn) {
  std::ofstream f(path, std::ios::binary);
  f << "P6\n16 16\n255\n";
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool red = drawn && x > 4 && x < 11 && y > 4 && y < 11;
      f << char(red ? 255 : 0) << char(0) << char(0);
    }
}

struct WaitCase {
  const char* name;
  const char* frames;  // what the window shows at each grab: u(niform), d(rawn), -(no picture)
  int limit;           // seconds; long for the rows that draw (a guard against a hang only)
  int status;
  const char* message;  // a part of standard error, or ""
};
void PrintTo(WaitCase const& c, std::ostream* os) { *os << c.name; }

class RunShWait : public testing::TestWithParam<WaitCase> {};

TEST_P(RunShWait, PollsUntilTheWindowHasDrawn) {
  WaitCase const& c = GetParam();
  vxtest::TempDir dir("run_sh_wait");
  write_picture(dir.path() + "/u.ppm", false);
  write_picture(dir.path() + "/d.ppm", true);
  // The stand-in grab: the n-th frame of the row (the last one repeats).
  std::string script =
      "source '" + vxtest::path("RUN_SH") + "'\n"
      "frames='" + c.frames + "'; n=0\n"
      "grab_screen() {\n"
      "  local i=$(( n < ${#frames} ? n : ${#frames} - 1 )); n=$((n + 1))\n"
      "  local f=\"${frames:$i:1}\"\n"
      "  [ \"$f\" = - ] && return 1\n"
      "  cp \"" + dir.path() + "/$f.ppm\" \"$1\"\n"
      "}\n"
      "wait_drawn '" + dir.path() + "/shot.ppm' " + std::to_string(c.limit) + "\n"
      "echo \"status=$? grabs=$n\"\n";
  std::string script_file = dir.write("drive.sh", script);
  FILE* p = popen(("bash '" + script_file + "' 2>&1").c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[512];
  size_t got;
  while ((got = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, got);
  pclose(p);
  EXPECT_NE(out.find("status=" + std::to_string(c.status) + " "), std::string::npos) << out;
  // The rows that draw are waited for up to the drawing grab, not beyond.
  if (c.status == 0) {
    EXPECT_NE(out.find("grabs=" + std::to_string(std::string(c.frames).size()) + "\n"), std::string::npos) << out;
  }
  if (*c.message)
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  else
    EXPECT_EQ(out.find("run.sh:"), std::string::npos) << out;
}

const WaitCase wait_cases[] = {
    {"drawn_at_once", "d", 60, 0, ""},
    // A loaded machine: the window is mapped, black, and draws later.
    {"drawn_late", "uuud", 60, 0, ""},
    {"no_picture_then_drawn", "--d", 60, 0, ""},
    {"never_drawn", "u", 2, 1, "run.sh: the window did not draw within 2 s"},
    {"never_a_picture", "-", 2, 1, "run.sh: the window did not draw within 2 s"},
};
INSTANTIATE_TEST_SUITE_P(Frames, RunShWait, testing::ValuesIn(wait_cases),
                         [](testing::TestParamInfo<WaitCase> const& i) { return std::string(i.param.name); });

}  // namespace
