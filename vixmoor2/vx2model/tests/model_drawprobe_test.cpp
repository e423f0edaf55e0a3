// The drawings in a real GL window: the test-only host draws the sample cube
// with its mode defaults and reads its legend back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "vxtest/child_process.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

// The host runs with a settings directory of its own.
vxtest::ChildResult probe(const std::vector<std::string>& args) {
  // The directory object lives until this function returns, so it is still there while the child
  // runs and its result is gathered.
  vxtest::TempDir config;
  return vxtest::run_in_child([&](std::string&) {
    // Set inside the child, before execv, so the host inherits it and the test process keeps its
    // own environment.
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    // argv holds bare pointers into exe and args, so both have to stay unchanged until execv is
    // called.
    std::vector<char*> argv;
    std::string exe = vxtest::path("DRAWPROBE");
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only when execv fails. 127 matches neither the 0 nor the 1 that the tests expect, so
    // a host that cannot be started never passes for one that refused its arguments.
    std::_Exit(127);
  });
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The cube's six facet markers, in the hues of a series of six.
TEST(ModelDrawProbe, CubeFrameMessagesAndLegendColours) {
  vxtest::TempDir dir;
  std::string png = dir.path() + "/cube.png";
  vxtest::ChildResult r =
      probe({vxtest::path("VX2SAMPLES_BUILT") + "/cube.poly", "--verbose", "--png", png});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::vector<std::string> out = lines(r.out);
  std::vector<std::string> frame, boxes;
  for (const std::string& l : out) {
    // Lines of other forms are passed over, so further output does not upset the two counts
    // checked below.
    if (l.compare(0, 4, "box ") == 0)
      boxes.push_back(l);
    else if (l.compare(0, 2, "  ") == 0)
      frame.push_back(l);
  }
  ASSERT_EQ(frame.size(), 3u) << r.out;
  EXPECT_EQ(frame[0], "  Draw 12 triangles with boundary marker.");
  EXPECT_EQ(frame[1], "  Draw segments.");
  // The time differs from run to run, so only the 16 characters before the number and the 9 after
  // it are compared.
  EXPECT_EQ(frame[2].compare(0, 16, "  Time elapsed: "), 0) << frame[2];
  EXPECT_EQ(frame[2].substr(frame[2].size() - 9), " seconds.") << frame[2];

  const int want[6][3] = {{201, 29, 29}, {29, 201, 29},  {29, 29, 201},
                          {201, 143, 29}, {29, 201, 143}, {143, 29, 201}};
  ASSERT_EQ(boxes.size(), 6u) << r.out;
  for (int i = 0; i < 6; i++) {
    int n = 0, c[3] = {-1, -1, -1};
    ASSERT_EQ(std::sscanf(boxes[i].c_str(), "box %d: %d %d %d", &n, &c[0], &c[1], &c[2]), 4);
    EXPECT_EQ(n, i + 1);
    // Each channel may be off by 2: a wanted 201 accepts 199 to 203.
    for (int k = 0; k < 3; k++) EXPECT_NEAR(c[k], want[i][k], 2) << boxes[i];
  }
  FILE* f = std::fopen(png.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char sig[4] = {};
  EXPECT_EQ(std::fread(sig, 1, 4, f), 4u);
  std::fclose(f);
  // A PNG file starts with a byte that is no letter, then P, N, G; hence the comparison from the
  // second byte.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

// Bad arguments and files that do not load end with status 1 and a message.
struct BadCase {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class ModelDrawProbeBad : public testing::TestWithParam<BadCase> {};

TEST_P(ModelDrawProbeBad, RefusedWithAMessage) {
  vxtest::ChildResult r = probe(GetParam().args);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// The tests create no x.poly, so the last two rows need the complaint about the argument even
// though there is no such file to load.
const BadCase kBad[] = {
    {"no_file", {}, "no file"},
    {"unknown_suffix", {"cube.txt"}, "cannot load cube.txt"},
    {"missing_file", {"/nonexistent/none.poly"}, "cannot load"},
    {"short_plane", {"x.poly", "--plane", "1,2,3"}, "--plane wants four numbers"},
    {"unknown_switch", {"x.poly", "--fast"}, "unknown argument --fast"},
};
INSTANTIATE_TEST_SUITE_P(Table, ModelDrawProbeBad, testing::ValuesIn(kBad));

}  // namespace
