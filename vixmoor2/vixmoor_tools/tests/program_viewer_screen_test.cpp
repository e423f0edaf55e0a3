// The program as a user starts it: the built binary on the test's X
// display, waited for by its window title, the screen read back, the view
// state left behind and what the Lua prompt printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "vxtest/paths.h"
#include "vxtest/tempdir.h"
#include "wincxx/wincximg.h"

namespace {

struct ScreenCase {
  const char* name;
  const char* args;   // after the program's name
  const char* title;  // the window waited for
  bool legend;        // the cube's six marker colours on the screen
  bool go_on;         // the interaction toolbox's continue button is pressed
  const char* out;    // on the standard output; null: not checked
};

void PrintTo(ScreenCase const& c, std::ostream* os) { *os << c.name; }

// One run through a shell (test-only: the lines are the test's own): the
// program in the background, its window waited for, the screen saved, the
// program ended. The status is xdotool's: 0 when the window appeared.
int run_program(vxtest::TempDir const& dir, ScreenCase const& c) {
  dir.write("in.lua", "print(p.pointlistlen)\n");
  std::string pattern = "^" + std::string(c.title) + "$";
  // The continue button is the first one of the toolbox column.
  std::string press = c.go_on ? "xdotool mousemove --window \"$w\" 45 53 click 1; sleep 2; " : "";
  std::string cmd = "cd '" + dir.path() + "' && export XDG_CONFIG_HOME='" + dir.path() +
                    "/config' && ('" + vxtest::path("VIXMOOR") + "' " + c.args +
                    " <in.lua >out.txt 2>&1 & pid=$!; "
                    "w=$(timeout 60 xdotool search --sync --name '" + pattern +
                    "' | head -n 1); found=$?; [ -n \"$w\" ] || found=1; "
                    "sleep 3; " + press +
                    "import -window root shot.png; kill $pid; wait $pid; exit $found)";
  int st = std::system(cmd.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Pixels of the picture within ±2 of each channel of `rgb`.
int count_near(wImg const& img, const int rgb[3]) {
  int n = 0, channels = img.type ? img.type->channels : 3;
  for (int y = 0; y < img.height; y++)
    for (int x = 0; x < img.width; x++) {
      const unsigned char* q = img.data + y * img.row_stride + x * img.column_stride;
      bool near = channels >= 3;
      for (int i = 0; near && i < 3; i++)
        near = std::abs(q[i] - rgb[i]) <= 2;
      n += near;
    }
  return n;
}

class ProgramViewerScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(ProgramViewerScreen, WindowScreenAndState) {
  ScreenCase const& c = GetParam();
  vxtest::TempDir dir("program_viewer_screen");
  std::system(("cp '" + vxtest::path("VX2SAMPLES") + "/cube.poly' '" + dir.path() + "/'").c_str());
  ASSERT_EQ(run_program(dir, c), 0) << "no window titled " << c.title << "\n"
                                    << vxtest::read_file(dir.file("out.txt"));
  Ptr<wImg> shot = wImgLoadPNG(dir.file("shot.png").c_str());
  ASSERT_TRUE(shot) << "no screenshot";
  // The hues of a series of six, marker by marker.
  const int want[6][3] = {{201, 29, 29}, {29, 201, 29},  {29, 29, 201},
                          {201, 143, 29}, {29, 201, 143}, {143, 29, 201}};
  for (int i = 0; i < 6; i++) {
    int n = count_near(*shot, want[i]);
    if (c.legend) {
      EXPECT_GT(n, 20) << "marker " << i + 1;
    } else {
      EXPECT_EQ(n, 0) << "marker " << i + 1;
    }
  }
  EXPECT_TRUE(std::ifstream(dir.file("config/org.vixmoor.vandok2_skorvat2-0.44/vixmoor21.ini")).good())
      << "no view state";
  if (c.out) {
    std::string out = vxtest::read_file(dir.file("out.txt"));
    EXPECT_NE(out.find(c.out), std::string::npos) << out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerScreen,
    testing::Values(ScreenCase{"cube", "cube.poly", "Vixmoor - cube.poly", true, false, nullptr},
                    ScreenCase{"no_file", "", "Vixmoor", false, false, nullptr},
                    ScreenCase{"prompt_after_continue", "-i cube.poly", "Vixmoor - cube.poly",
                               true, true, "\n8\n"}),
    [](testing::TestParamInfo<ScreenCase> const& i) { return std::string(i.param.name); });

}  // namespace
