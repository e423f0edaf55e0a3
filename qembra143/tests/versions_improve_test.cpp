// Refinement of 1.4.3 beside 1.4.2 on whole runs: the caller's tetrahedron
// test (1.4.3 only), -m without sizes, regions frozen by a negative volume
// bound and -Y with -q. Every case runs its list of runs in one child
// process, once in the given order and once reversed; each run writes into
// a directory of its own, and the two orders must write the same.
#include "qembra142/qembramesh.h"
#include "qembra143/qembramesh.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "qembra143/tests/versions_samples.h"
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace {

using versions_samples::kCubePoly;

typedef std::map<std::string, std::string> files;  // name -> text

// [0, 2] x [0, 1]^2 cut by the square x = 1; the left region has volume
// bound -1 and a free vertex 0.03 above its floor, the right one 0.01.
const char* const kTwoRegionsPoly =
    "13 3 0 0\n"
    "1 0 0 0\n2 1 0 0\n3 2 0 0\n4 0 1 0\n5 1 1 0\n6 2 1 0\n"
    "7 0 0 1\n8 1 0 1\n9 2 0 1\n10 0 1 1\n11 1 1 1\n12 2 1 1\n"
    "13 0.5 0.5 0.03\n"
    "11 1\n"
    "1 0 1\n4 1 2 5 4\n"
    "1 0 1\n4 2 3 6 5\n"
    "1 0 2\n4 7 8 11 10\n"
    "1 0 2\n4 8 9 12 11\n"
    "1 0 3\n4 1 2 8 7\n"
    "1 0 3\n4 2 3 9 8\n"
    "1 0 4\n4 4 5 11 10\n"
    "1 0 4\n4 5 6 12 11\n"
    "1 0 5\n4 1 4 10 7\n"
    "1 0 6\n4 3 6 12 9\n"
    "1 0 7\n4 2 5 11 8\n"
    "0\n"
    "2\n"
    "1 0.5 0.5 0.5 1 -1\n"
    "2 1.5 0.5 0.5 2 0.01\n";

// The caller's tetrahedron tests of these runs (1.4.3 only), by number.
enum usertest { NONE, VOLUME_ABOVE_0005, LEFT_ABOVE_0002 };

int calls = 0;  // in the child: calls of the installed test

bool volumeabove0005(double*, double*, double*, double*, double*, double v) {
  calls++;
  return v > 0.005;
}
bool leftabove0002(double* a, double* b, double* c, double* d, double*, double v) {
  calls++;
  return (a[0] + b[0] + c[0] + d[0]) / 4.0 < 0.5 && v > 0.002;
}

struct runspec {
  int version;
  const char* switches;
  const char* input;          // the name on the command line
  usertest test = NONE;
  const char* first = nullptr;  // switches of a run before, on in.poly
};

struct runresult {
  files made;
  std::string printed;
  int code = 0;
  int calls = 0;
};

template <class Behavior, class Io>
int onerun(const std::string& switches, const std::string& input, usertest test,
           void (*tetrahedralize)(Behavior*, Io*, Io*, Io*, Io*)) {
  Behavior b;
  std::string prog = "qembra", sw = "-" + switches, name = input;
  char* argv[] = {&prog[0], &sw[0], &name[0]};
  Io in;
  in.initialize();
  int code = 0;
  try {
    if (!b.parse_commandline(3, argv)) throw 1;
    bool loaded = b.plc ? in.load_plc(b.infilename, (int)b.inputkind)
                        : b.reconstruct ? in.load_tetmesh(b.infilename)
                                        : in.load_node(b.infilename);
    if (!loaded) throw 1;
    if constexpr (std::is_same<Io, qembra_143::qembraio>::value) {
      if (test == VOLUME_ABOVE_0005) in.tetunsuitable = volumeabove0005;
      if (test == LEFT_ABOVE_0002) in.tetunsuitable = leftabove0002;
    }
    tetrahedralize(&b, &in, nullptr, nullptr, nullptr);
  } catch (int e) {
    code = e;
  }
  in.deinitialize();
  return code;
}

int runversion(int version, const std::string& switches, const std::string& input,
               usertest test) {
  if (version == 142) {
    return onerun<qembra_142::qembrabehavior, qembra_142::qembraio>(switches, input, test,
                                                                   &qembra_142::tetrahedralize);
  }
  return onerun<qembra_143::qembrabehavior, qembra_143::qembraio>(switches, input, test,
                                                                 &qembra_143::tetrahedralize);
}

files listfiles(const std::string& dir, const files& before) {
  files out;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n == "." || n == ".." || n == "printed.txt" || before.count(n)) continue;
      out[n] = vxtest::read_file(dir + "/" + n);
    }
    closedir(d);
  }
  return out;
}

// The runs in `order` (positions in `runs`), one after the other in one
// child, each in a directory of its own holding the inputs; results by
// position in `runs`.
std::vector<runresult> runall(const std::vector<runspec>& runs, const std::vector<size_t>& order,
                              const files& inputs) {
  vxtest::TempDir top("improve");
  std::vector<std::string> dirs;
  for (size_t i = 0; i < runs.size(); i++) {
    dirs.push_back(top.file("run" + std::to_string(i)));
    EXPECT_EQ(::mkdir(dirs.back().c_str(), 0777), 0);
    for (const auto& f : inputs) {
      std::ofstream(dirs.back() + "/" + f.first, std::ios::binary) << f.second;
    }
  }
  // What a first run writes counts as input of the run that follows it.
  std::vector<files> given(runs.size(), inputs);
  vxtest::ChildResult r = vxtest::run_in_child(
      [&](std::string& report) {
        for (size_t i : order) {
          const runspec& s = runs[i];
          if (::chdir(dirs[i].c_str()) != 0) return;
          std::fflush(stdout);
          if (std::freopen("printed.txt", "w", stdout) == nullptr) return;
          if (s.first != nullptr) runversion(s.version, s.first, "in.poly", NONE);
          std::fflush(stdout);
          if (std::freopen("printed.txt", "w", stdout) == nullptr) return;
          calls = 0;
          const int code = runversion(s.version, s.switches, s.input, s.test);
          report += std::to_string(i) + " " + std::to_string(code) + " " + std::to_string(calls) + " ";
          std::fflush(stdout);
        }
      },
      600);
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<runresult> out(runs.size());
  std::istringstream codes(r.report);
  for (size_t k = 0; k < runs.size(); k++) {
    size_t i = 0;
    codes >> i;
    if (i >= runs.size()) break;
    codes >> out[i].code >> out[i].calls;
  }
  for (size_t i = 0; i < runs.size(); i++) {
    out[i].made = listfiles(dirs[i], inputs);
    out[i].printed = vxtest::read_file(dirs[i] + "/printed.txt");
  }
  return out;
}

// ------------------------------------------------------------ reading

std::vector<std::vector<double>> numberlines(const std::string& text) {
  std::vector<std::vector<double>> out;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) {
    if (l.empty() || l[0] == '#') continue;
    std::istringstream w(l);
    std::vector<double> v;
    for (double x; w >> x;) v.push_back(x);
    if (!v.empty()) out.push_back(v);
  }
  return out;
}

// The points of a .node file (by number) and the tetrahedra of an .ele file.
struct mesh {
  std::map<int, std::array<double, 3>> points;
  std::vector<std::array<int, 4>> tets;
};
mesh readmesh(const runresult& r, const std::string& stem) {
  mesh m;
  auto node = numberlines(r.made.count(stem + ".node") ? r.made.at(stem + ".node") : "");
  for (size_t i = 1; i < node.size(); i++) m.points[(int)node[i][0]] = {node[i][1], node[i][2], node[i][3]};
  auto ele = numberlines(r.made.count(stem + ".ele") ? r.made.at(stem + ".ele") : "");
  for (size_t i = 1; i < ele.size(); i++) m.tets.push_back({(int)ele[i][1], (int)ele[i][2], (int)ele[i][3], (int)ele[i][4]});
  return m;
}

double volume(const mesh& m, const std::array<int, 4>& t, double* cx) {
  const auto &a = m.points.at(t[0]), &b = m.points.at(t[1]), &c = m.points.at(t[2]),
             &d = m.points.at(t[3]);
  double u[3], v[3], w[3];
  for (int k = 0; k < 3; k++) {
    u[k] = b[k] - a[k];
    v[k] = c[k] - a[k];
    w[k] = d[k] - a[k];
  }
  *cx = (a[0] + b[0] + c[0] + d[0]) / 4.0;
  return std::fabs(u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                   u[2] * (v[0] * w[1] - v[1] * w[0])) /
         6.0;
}

// A file's lines without its comment lines (the trailer names the switches).
std::string withoutcomments(const std::string& text) {
  std::istringstream s(text);
  std::string out;
  for (std::string l; std::getline(s, l);) {
    if (!l.empty() && l[0] == '#') continue;
    out += l + "\n";
  }
  return out;
}

// What a run printed without its timing lines.
std::string untimed(const std::string& text) {
  std::istringstream s(text);
  std::string out;
  for (std::string l; std::getline(s, l);) {
    if (l.find("seconds") != std::string::npos) continue;
    out += l + "\n";
  }
  return out;
}

// ------------------------------------------------------------ cases

void samefiles(const runresult& a, const runresult& b, bool comments) {
  EXPECT_EQ(a.code, 0) << a.printed;
  EXPECT_EQ(b.code, 0) << b.printed;
  if (comments) { EXPECT_EQ(untimed(a.printed), untimed(b.printed)); }
  ASSERT_FALSE(a.made.empty());
  ASSERT_EQ(a.made.size(), b.made.size());
  for (const auto& f : a.made) {
    ASSERT_TRUE(b.made.count(f.first)) << f.first;
    if (comments) {
      EXPECT_TRUE(f.second == b.made.at(f.first)) << f.first << " differs";
    } else {
      EXPECT_TRUE(withoutcomments(f.second) == withoutcomments(b.made.at(f.first)))
          << f.first << " differs";
    }
  }
}

// The runs' results; the check sees them by position in `runs`.
typedef void (*check)(const std::vector<runresult>& r);

struct improvecase {
  const char* name;
  const char* poly;  // the text of the input (written as in.poly)
  std::vector<runspec> runs;
  check verdict;
};
void PrintTo(const improvecase& c, std::ostream* os) { *os << c.name; }

void same(const std::vector<runresult>& r) { samefiles(r[0], r[1], true); }

// 1.4.3 with the test "volume above 0.005" writes what 1.4.2 writes for
// -a0.005; without -q the test is never called.
void likevolumebound(const std::vector<runresult>& r) {
  samefiles(r[0], r[1], false);
  EXPECT_GT(r[1].calls, 0);
  EXPECT_EQ(r[2].code, 0);
  EXPECT_EQ(r[2].calls, 0);
}

// Left of x = 0.5 every volume is at most 0.002, right of 0.75 not.
void leftrefined(const std::vector<runresult>& r) {
  ASSERT_EQ(r[0].code, 0) << r[0].printed;
  mesh m = readmesh(r[0], "in.1");
  ASSERT_FALSE(m.tets.empty());
  int leftover = 0, rightover = 0;
  for (const auto& t : m.tets) {
    double cx;
    const double v = volume(m, t, &cx);
    if (cx < 0.5 && v > 0.002) leftover++;
    if (cx > 0.75 && v > 0.002) rightover++;
  }
  EXPECT_EQ(leftover, 0);
  EXPECT_GT(rightover, 0);
}

// -m without sizes: 1.4.2 refuses the run naming the missing .mtr file,
// 1.4.3 runs unless a test is installed (then the points have one size
// each, none given, refused alike).
void mwithoutsizes(const std::vector<runresult>& r) {
  const std::string refusal = "Error:  The -m switch takes the sizes at the points from in.mtr, which "
                              "cannot be read.";
  EXPECT_EQ(r[0].code, 1);
  EXPECT_NE(r[0].printed.find(refusal), std::string::npos) << r[0].printed;
  EXPECT_EQ(r[1].code, 0) << r[1].printed;
  EXPECT_FALSE(r[1].made.empty());
  EXPECT_EQ(r[2].code, 1);
  EXPECT_NE(r[2].printed.find(refusal), std::string::npos) << r[2].printed;
  // Asked for bounds it then ignores, 1.4.3 says so.
  EXPECT_EQ(r[3].code, 0) << r[3].printed;
  EXPECT_NE(r[3].printed.find("Warning:  -m given but no point has a size: the -q and -a bounds "
                              "are not applied."),
            std::string::npos)
      << r[3].printed;
}

// The points left of the cut (x < 1): 1.4.3 keeps those of the plain run,
// 1.4.2 adds some.
std::vector<std::array<double, 3>> leftpoints(const runresult& r) {
  std::vector<std::array<double, 3>> out;
  for (const auto& p : readmesh(r, "in.1").points) {
    if (p.second[0] < 1.0) out.push_back(p.second);
  }
  std::sort(out.begin(), out.end());
  return out;
}
void frozenleft(const std::vector<runresult>& r) {
  for (const runresult& x : r) ASSERT_EQ(x.code, 0) << x.printed;
  const auto plain = leftpoints(r[2]);
  EXPECT_EQ(leftpoints(r[1]), plain);
  EXPECT_GT(leftpoints(r[0]).size(), plain.size());
  // The right region is refined by both.
  EXPECT_GT(readmesh(r[1], "in.1").points.size(), readmesh(r[2], "in.1").points.size());
  // 1.4.3 refuses a point that encroaches the frozen cut rather than make
  // it a hair beside it.
  for (const auto& p : readmesh(r[1], "in.1").points) {
    const double off = std::fabs(p.second[0] - 1.0);
    EXPECT_TRUE(off == 0.0 || off > 1e-3) << p.second[0];
  }
}

// What 1.4.3 leaves above the bounds for the frozen region is counted on
// a line of its own, apart from the protected vertices; 1.4.2 freezes
// nothing and has no such line.
void frozencounted(const std::vector<runresult>& r) {
  for (const runresult& x : r) ASSERT_EQ(x.code, 0) << x.printed;
  const std::string rule = "(their points would encroach a frozen subface or subsegment).\n";
  EXPECT_NE(r[1].printed.find(" tetrahedra remain above the radius-edge bound " + rule),
            std::string::npos)
      << r[1].printed;
  EXPECT_EQ(r[0].printed.find(rule), std::string::npos) << r[0].printed;
  // Every count line names its rule.
  for (const runresult& x : r) {
    EXPECT_EQ(x.printed.find("remain above the volume bound.\n"), std::string::npos) << x.printed;
  }
}

// -Y with -q: 1.4.2 keeps the boundary to the corners, 1.4.3 splits it.
int boundarypoints(const runresult& r) {
  int n = 0;
  for (const auto& p : readmesh(r, "in.1").points) {
    bool on = false;
    for (double x : p.second) on |= x == 0.0 || x == 1.0;
    n += on;
  }
  return n;
}
void yboundary(const std::vector<runresult>& r) {
  for (const runresult& x : r) ASSERT_EQ(x.code, 0) << x.printed;
  EXPECT_EQ(boundarypoints(r[0]), 8);
  EXPECT_GT(boundarypoints(r[1]), 8);
}

std::vector<runspec> both(const char* switches, const char* first = nullptr) {
  return {{142, switches, "in.poly", NONE, first}, {143, switches, "in.poly", NONE, first}};
}

const improvecase improvecases[] = {
    {"cube_quality", kCubePoly, both("pq1.414s0"), same},
    {"cube_q", kCubePoly, both("pq"), same},
    {"cube_Y", kCubePoly, both("pYV"), same},
    {"two_regions_q", kTwoRegionsPoly, both("pq1.414s0"), same},
    {"two_regions_Y", kTwoRegionsPoly, both("pYV"), same},
    {"cube_rebuilt_coarsened",
     kCubePoly,
     {{142, "rRV", "in.1", NONE, "pq1.414a0.01s0"}, {143, "rRV", "in.1", NONE, "pq1.414a0.01s0"}},
     same},
    {"user_test_volume",
     kCubePoly,
     {{142, "pqa0.005Q", "in.poly"},
      {143, "pqQ", "in.poly", VOLUME_ABOVE_0005},
      {143, "pQ", "in.poly", VOLUME_ABOVE_0005}},
     likevolumebound},
    {"user_test_left", kCubePoly, {{143, "pqQ", "in.poly", LEFT_ABOVE_0002}}, leftrefined},
    {"m_without_sizes",
     kCubePoly,
     {{142, "pqmQ", "in.poly"},
      {143, "pqmQ", "in.poly"},
      {143, "pqmQ", "in.poly", VOLUME_ABOVE_0005},
      {143, "pq1.2a0.01m", "in.poly"}},
     mwithoutsizes},
    {"region_bound_negative",
     kTwoRegionsPoly,
     {{142, "pq1.414Aas0Q", "in.poly"}, {143, "pq1.414Aas0Q", "in.poly"}, {143, "pAQ", "in.poly"}},
     frozenleft},
    {"region_bound_negative_counted", kTwoRegionsPoly, both("pq1.414Aas0V"), frozencounted},
    {"Y_with_quality", kCubePoly, both("pq1.414a0.02YQ"), yboundary},
};

class VersionsImprove : public ::testing::TestWithParam<improvecase> {};

TEST_P(VersionsImprove, BothOrdersInOneProcess) {
  const improvecase& c = GetParam();
  const files inputs = {{"in.poly", c.poly}};
  std::vector<size_t> order, reversed;
  for (size_t i = 0; i < c.runs.size(); i++) order.push_back(i);
  reversed.assign(order.rbegin(), order.rend());
  std::vector<runresult> r = runall(c.runs, order, inputs);
  std::vector<runresult> back = runall(c.runs, reversed, inputs);
  for (size_t i = 0; i < r.size(); i++) {
    SCOPED_TRACE("run " + std::to_string(i) + " in reversed order");
    EXPECT_EQ(back[i].code, r[i].code);
    EXPECT_EQ(back[i].calls, r[i].calls);
    EXPECT_EQ(untimed(back[i].printed), untimed(r[i].printed));
    EXPECT_TRUE(back[i].made == r[i].made);
  }
  c.verdict(r);
}

INSTANTIATE_TEST_SUITE_P(Inputs, VersionsImprove, ::testing::ValuesIn(improvecases));

}  // namespace
