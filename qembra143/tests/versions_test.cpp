// Generator versions 1.4.2 and 1.4.3 side by side: one source, both public
// headers in one translation unit. Each row of the table writes generator
// input files, runs both versions on them from the same state (each in a
// child forked from this process) and compares what they write: the same
// files and lines, or exactly the differences the versions are known for.
#include "qembra142/qembramesh.h"
#include "qembra143/qembramesh.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <deque>
#include <string>
#include <vector>

#include "qembra143/tests/versions_samples.h"
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace {

using versions_samples::kCubePoly;

// ------------------------------------------------------------ inputs

typedef std::map<std::string, std::string> files;  // name -> text

files cube() { return {{"cube.poly", kCubePoly}}; }

// Bottom and top of the cube form a periodic pair (z + 1).
files periodiccube() {
  return {{"cube.poly", kCubePoly},
          {"cube.pbc", "1\n1 2\n[\n1 0 0 0\n0 1 0 0\n0 0 1 1\n0 0 0 1\n]\n0\n"}};
}

// Two squares that cross each other along a line (for -d).
files crossingsquares() {
  return {{"cross.poly",
           "8 3 0 0\n"
           "1 0 0 0\n2 2 0 0\n3 2 2 0\n4 0 2 0\n"
           "5 1 1 -1\n6 1 1 1\n7 1 -1 1\n8 1 -1 -1\n"
           "2 0\n1\n4 1 2 3 4\n1\n4 5 6 7 8\n0\n0\n"}};
}

// A single square encloses no volume. It is still a valid PLC: the flat
// point set gets a lifted point off its plane, the square is recovered, and
// carving the outside removes every tetrahedron; the run ends normally.
files lonesquare() {
  return {{"square.poly", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n1 0\n1\n4 1 2 3 4\n0\n0\n"}};
}

// The unit cube as a given mesh of six tetrahedra around its diagonal from
// point 1 to point 7.
files cubemesh() {
  return {{"cube6.node",
           "8 3 0 0\n"
           "1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n"
           "5 0 0 1\n6 1 0 1\n7 1 1 1\n8 0 1 1\n"},
          {"cube6.ele",
           "6 4 0\n"
           "1 1 2 3 7\n2 1 3 4 7\n3 1 4 8 7\n4 1 8 5 7\n5 1 5 6 7\n6 1 6 2 7\n"}};
}

// The cube with points to add inside it and on its bottom (-i).
files cubeaddedpoints() {
  return {{"cube.poly", kCubePoly},
          {"cube.a.node",
           "4 3 0 0\n1 0.5 0.5 0.5\n2 0.25 0.75 0.3\n3 0.4 0.6 0\n4 0.8 0.2 0.9\n"}};
}

// The cube with its bottom given once more as a facet of its own that
// also holds a point inside the square: the two facets' triangulations
// differ and no face of the tetrahedralization holds the bottom's region.
files overlappingfacets() {
  std::string poly = kCubePoly;
  poly.replace(0, 2, "9 ");
  poly.replace(poly.find("6 1\n"), 4, "9 0.3 0.6 0\n7 1\n");
  poly.replace(poly.rfind("0\n0\n"), 4, "2 0 7\n4 1 2 3 4\n1 9\n0\n0\n");
  return {{"overlap.poly", poly}};
}

// n points from a fixed 32-bit linear congruential sequence.
files randompoints(int n) {
  std::ostringstream s;
  s.precision(17);
  s << n << " 3 0 0\n";
  uint32_t state = 12345;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return (double)(state >> 8) / 16777216.0;
  };
  for (int i = 0; i < n; i++) {
    double x = next(), y = next(), z = next();
    s << i + 1 << " " << x << " " << y << " " << z << "\n";
  }
  return {{"points.node", s.str()}};
}

// ------------------------------------------------------------ runs

// What one version's run left behind: its files (the inputs excluded), what
// it printed and the integer it threw (0 for none).
struct runresult {
  files made;
  std::string printed;
  int code = 0;
};

template <class Behavior, class Io>
int onerun(const std::string& switches, const std::string& input,
           void (*tetrahedralize)(Behavior*, Io*, Io*, Io*, Io*)) {
  Behavior b;
  std::string prog = "qembra", sw = "-" + switches, name = input;
  char* argv[] = {&prog[0], &sw[0], &name[0]};
  Io in, addin;
  in.initialize();
  addin.initialize();
  int code = 0;
  try {
    if (!b.parse_commandline(3, argv)) throw 1;
    bool loaded = b.reconstruct ? in.load_tetmesh(b.infilename)
                  : b.plc       ? in.load_plc(b.infilename, (int)b.inputkind)
                                : in.load_node(b.infilename);
    if (!loaded) throw 1;
    // The added points of -i, read as the program reads them.
    if (b.insertpoints && !addin.load_node(b.addinfilename)) throw 1;
    tetrahedralize(&b, &in, nullptr, b.insertpoints ? &addin : nullptr, nullptr);
  } catch (int e) {
    code = e;
  }
  in.deinitialize();
  addin.deinitialize();
  return code;
}

int runversion(int version, const std::string& switches, const std::string& input) {
  if (version == 142) return onerun<qembra_142::qembrabehavior, qembra_142::qembraio>(switches, input,
                                                                   &qembra_142::tetrahedralize);
  return onerun<qembra_143::qembrabehavior, qembra_143::qembraio>(switches, input,
                                                                 &qembra_143::tetrahedralize);
}

files listfiles(const std::string& dir, const files& inputs) {
  files out;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n == "." || n == ".." || n == "printed.txt" || inputs.count(n)) continue;
      out[n] = vxtest::read_file(dir + "/" + n);
    }
    closedir(d);
  }
  return out;
}

// Runs the versions of `order` one after the other in one child forked from
// this process, each in a directory of its own holding the inputs.
std::vector<runresult> runinchild(const std::vector<int>& order, const std::string& switches,
                                  const files& inputs, const std::string& input) {
  vxtest::TempDir top("versions");
  std::vector<std::string> dirs;
  for (size_t i = 0; i < order.size(); i++) {
    dirs.push_back(top.file("run" + std::to_string(i)));
    EXPECT_EQ(::mkdir(dirs.back().c_str(), 0777), 0);
    for (const auto& f : inputs) std::ofstream(dirs.back() + "/" + f.first, std::ios::binary) << f.second;
  }
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    for (size_t i = 0; i < order.size(); i++) {
      if (::chdir(dirs[i].c_str()) != 0) return;
      std::fflush(stdout);
      if (std::freopen("printed.txt", "w", stdout) == nullptr) return;
      report += std::to_string(runversion(order[i], switches, input)) + " ";
      std::fflush(stdout);
    }
  });
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<runresult> out(order.size());
  std::istringstream codes(r.report);
  for (size_t i = 0; i < order.size(); i++) {
    codes >> out[i].code;
    out[i].made = listfiles(dirs[i], inputs);
    out[i].printed = vxtest::read_file(dirs[i] + "/printed.txt");
  }
  return out;
}

// Runs each version of `versions` in a child of its own. The children are
// forked one right after the other, with no allocation in between, so that
// both start from the same state of this process (pool blocks at the same
// places, so faces and edges are owned by the same records).
std::vector<runresult> runeach(const std::vector<int>& versions, const std::string& switches,
                               const files& inputs, const std::string& input) {
  vxtest::TempDir top("versions");
  std::vector<std::string> dirs;
  for (size_t i = 0; i < versions.size(); i++) {
    dirs.push_back(top.file("run" + std::to_string(i)));
    EXPECT_EQ(::mkdir(dirs.back().c_str(), 0777), 0);
    for (const auto& f : inputs) std::ofstream(dirs.back() + "/" + f.first, std::ios::binary) << f.second;
  }
  std::vector<pid_t> pids(versions.size(), -1);
  std::fflush(stdout);
  for (size_t i = 0; i < versions.size(); i++) {
    pids[i] = ::fork();
    if (pids[i] == 0) {
      ::alarm(300);  // a guard against a hang only
      if (::chdir(dirs[i].c_str()) != 0 || std::freopen("printed.txt", "w", stdout) == nullptr) {
        ::_exit(100);
      }
      int code = runversion(versions[i], switches, input);
      std::fflush(stdout);
      ::_exit(code);
    }
  }
  std::vector<runresult> out(versions.size());
  for (size_t i = 0; i < versions.size(); i++) {
    int status = 0;
    EXPECT_EQ(::waitpid(pids[i], &status, 0), pids[i]);
    EXPECT_TRUE(WIFEXITED(status)) << "version " << versions[i] << " status " << status;
    out[i].code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out[i].made = listfiles(dirs[i], inputs);
    out[i].printed = vxtest::read_file(dirs[i] + "/printed.txt");
  }
  return out;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

std::vector<std::vector<std::string>> words(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  for (const std::string& l : lines(text)) {
    std::istringstream s(l);
    std::vector<std::string> w;
    for (std::string x; s >> x;) w.push_back(x);
    out.push_back(w);
  }
  return out;
}

// ------------------------------------------------------------ differences

// How the files of 1.4.3 (b) may differ from those of 1.4.2 (a).
typedef void (*difference)(const runresult& a, const runresult& b);

void same(const runresult& a, const runresult& b) {
  EXPECT_EQ(a.printed, b.printed);
  ASSERT_EQ(a.made.size(), b.made.size());
  for (const auto& f : a.made) {
    ASSERT_TRUE(b.made.count(f.first)) << f.first;
    EXPECT_TRUE(f.second == b.made.at(f.first)) << f.first << " differs";
  }
}

// All files but `except` are equal.
void sameexcept(const runresult& a, const runresult& b, const std::string& except) {
  ASSERT_EQ(a.made.size(), b.made.size());
  for (const auto& f : a.made) {
    ASSERT_TRUE(b.made.count(f.first)) << f.first;
    if (f.first != except) { EXPECT_TRUE(f.second == b.made.at(f.first)) << f.first << " differs"; }
  }
}

// -P: only 1.4.2 warns about it.
void pswitch(const runresult& a, const runresult& b) {
  EXPECT_EQ(a.printed, "Warning:  Unknown switch -P.\n" + b.printed);
  EXPECT_EQ(b.printed.find("Warning"), std::string::npos) << b.printed;
  sameexcept(a, b, "");
}

// -h: the help texts differ in the version block.
void help(const runresult& a, const runresult& b) {
  std::vector<std::string> la = lines(a.printed), lb = lines(b.printed);
  ASSERT_EQ(la.size(), lb.size());
  std::vector<std::string> differing;
  for (size_t i = 0; i < la.size(); i++) {
    if (la[i] != lb[i]) differing.push_back(la[i] + " | " + lb[i]);
  }
  EXPECT_EQ(differing, (std::vector<std::string>{
                           "Version 1.4.2 (April 16, 2007). | Version 1.4.3 (October, 2008).",
                           "Copyright 2002 - 2007 | Copyright 2002 - 2008"}));
}

// -ee: every edge reversed; an edge between two facets of the cube takes the
// other facet's marker.
void edges(const runresult& a, const runresult& b) {
  sameexcept(a, b, "cube.1.edge");
  auto wa = words(a.made.at("cube.1.edge")), wb = words(b.made.at("cube.1.edge"));
  ASSERT_EQ(wa.size(), wb.size());
  EXPECT_EQ(wa[0], wb[0]);
  int othermarker = 0;
  for (size_t i = 1; i < wa.size(); i++) {
    if (wa[i][0] == "#") {
      EXPECT_EQ(wa[i], wb[i]);
      continue;
    }
    ASSERT_EQ(wa[i].size(), 4u);
    ASSERT_EQ(wb[i].size(), 4u);
    EXPECT_EQ(wa[i][0], wb[i][0]);
    EXPECT_EQ(wa[i][1], wb[i][2]) << "line " << i;
    EXPECT_EQ(wa[i][2], wb[i][1]) << "line " << i;
    if (wa[i][3] != wb[i][3]) {
      othermarker++;
      EXPECT_NE(wa[i][3], "0");
      EXPECT_NE(wb[i][3], "0");
    }
  }
  // Every piece of the twelve cube ridges lies between two facets of
  // different markers (boundary recovery may split a ridge).
  EXPECT_GE(othermarker, 12) << a.made.at("cube.1.edge") << b.made.at("cube.1.edge");
}

// -v: Voronoi faces with their cells swapped and their edge cycle
// reversed; the other Voronoi files are equal.
void voronoi(const runresult& a, const runresult& b) {
  sameexcept(a, b, "cube.1.v.face");
  auto wa = words(a.made.at("cube.1.v.face")), wb = words(b.made.at("cube.1.v.face"));
  ASSERT_EQ(wa.size(), wb.size());
  EXPECT_EQ(wa[0], wb[0]);
  for (size_t i = 1; i < wa.size(); i++) {
    if (wa[i][0] == "#") continue;
    ASSERT_GE(wa[i].size(), 4u);
    ASSERT_EQ(wa[i].size(), wb[i].size());
    EXPECT_EQ(wa[i][0], wb[i][0]);
    EXPECT_EQ(wa[i][1], wb[i][2]);
    EXPECT_EQ(wa[i][2], wb[i][1]);
    EXPECT_EQ(wa[i][3], wb[i][3]);
    std::vector<std::string> ea(wa[i].begin() + 4, wa[i].end()), eb(wb[i].begin() + 4, wb[i].end());
    std::vector<std::string> reversed(ea.rbegin(), ea.rend());
    // The same cycle turned the other way (its first edge may differ).
    bool found = false;
    for (size_t k = 0; k < eb.size() && !found; k++) {
      std::vector<std::string> r(reversed.begin() + k, reversed.end());
      r.insert(r.end(), reversed.begin(), reversed.begin() + k);
      found = r == eb;
    }
    EXPECT_TRUE(found) << "line " << i;
  }
}

struct versioncase {
  const char* name;
  files (*inputs)();
  const char* input;  // the name given on the command line
  const char* switches;
  int code;             // thrown by both versions
  const char* printed;  // part of what both print (null: nothing checked)
  difference diff;
};
void PrintTo(const versioncase& c, std::ostream* os) { *os << c.name; }

files tenthousand() { return randompoints(10000); }

const versioncase versioncases[] = {
    {"random_points", tenthousand, "points.node", "nfeQ", 0, nullptr, same},
    {"cube", cube, "cube.poly", "pQ", 0, nullptr, same},
    {"cube_quality", cube, "cube.poly", "pq1.414a0.01gGOQ", 0, nullptr, same},
    {"cube_second_order", cube, "cube.poly", "po2Q", 0, nullptr, same},
    {"crossing_squares", crossingsquares, "cross.poly", "pdQ", 0, nullptr, same},
    {"lone_square", lonesquare, "square.poly", "pQ", 0, nullptr, same},
    {"periodic_cube", periodiccube, "cube.poly", "pQ", 0, nullptr, same},
    {"P_switch", cube, "cube.poly", "pPQ", 0, nullptr, pswitch},
    {"help", cube, "cube.poly", "h", 0, nullptr, help},
    {"edges", cube, "cube.poly", "peeQ", 0, nullptr, edges},
    {"voronoi", cube, "cube.poly", "pvQ", 0, nullptr, voronoi},
};

// The construction stages on every sample PLC of the 1.4.2 tests, on a
// given mesh and on added points: the same files and lines in both
// versions. The cube mesh with per-tetrahedron bounds and no volume list
// (-ra) has "no bound" everywhere in both, so both refine it alike.
files cubesample() { return versions_samples::plcsamplefiles("cube"); }
files holedbox() { return versions_samples::plcsamplefiles("holedbox"); }
files tworegions() { return versions_samples::plcsamplefiles("tworegions"); }
files tworegionsbounded() {
  return versions_samples::plcsamplefiles("tworegions", {0.05, 0.01});
}
files wedge() { return versions_samples::plcsamplefiles("wedge"); }
files latticecube() { return versions_samples::plcsamplefiles("latticecube"); }
files bumpysphere() { return versions_samples::plcsamplefiles("bumpysphere"); }
files periodicsample() { return versions_samples::plcsamplefiles("periodiccube"); }
files twistedprism() { return versions_samples::plcsamplefiles("twistedprism"); }
files crossedfacet() { return versions_samples::plcsamplefiles("crossedfacet"); }

// Overlapping facets are refused alike, naming two of their subfaces: an
// input error (1), the test process lives on.
const char* const kOverlapLines =
    "Error:  Invalid PLC.\n"
    "  Two subfaces (1, 2, 3) and (2, 3, 9)\n"
    "  are found intersecting each other.\n"
    "  Hint:  Use -d switch to find all overlapping facets.\n";

const versioncase constructioncases[] = {
    {"sample_cube", cubesample, "cube.poly", "pQ", 0, nullptr, same},
    {"sample_cube_A", cubesample, "cube.poly", "pAQ", 0, nullptr, same},
    {"holed_box", holedbox, "holedbox.poly", "pQ", 0, nullptr, same},
    {"holed_box_A", holedbox, "holedbox.poly", "pAQ", 0, nullptr, same},
    {"two_regions", tworegions, "tworegions.poly", "pQ", 0, nullptr, same},
    {"two_regions_A", tworegions, "tworegions.poly", "pAQ", 0, nullptr, same},
    {"wedge", wedge, "wedge.poly", "pQ", 0, nullptr, same},
    {"wedge_A", wedge, "wedge.poly", "pAQ", 0, nullptr, same},
    {"lattice_cube", latticecube, "latticecube.poly", "pQ", 0, nullptr, same},
    {"lattice_cube_A", latticecube, "latticecube.poly", "pAQ", 0, nullptr, same},
    {"bumpy_sphere", bumpysphere, "bumpysphere.poly", "pQ", 0, nullptr, same},
    {"bumpy_sphere_A", bumpysphere, "bumpysphere.poly", "pAQ", 0, nullptr, same},
    {"periodic_sample", periodicsample, "periodiccube.poly", "pQ", 0, nullptr, same},
    {"periodic_sample_A", periodicsample, "periodiccube.poly", "pAQ", 0, nullptr, same},
    {"twisted_prism", twistedprism, "twistedprism.poly", "pQ", 0, nullptr, same},
    {"twisted_prism_A", twistedprism, "twistedprism.poly", "pAQ", 0, nullptr, same},
    {"crossed_facet", crossedfacet, "crossedfacet.poly", "pQ", 0, nullptr, same},
    {"crossed_facet_A", crossedfacet, "crossedfacet.poly", "pAQ", 0, nullptr, same},
    {"cube_mesh", cubemesh, "cube6", "rQ", 0, nullptr, same},
    {"cube_mesh_quality", cubemesh, "cube6", "rq1.414Q", 0, nullptr, same},
    {"cube_mesh_bounds_unlisted", cubemesh, "cube6", "rq1.414aa0.02Q", 0, nullptr, same},
    {"two_regions_bounded", tworegionsbounded, "tworegions.poly", "pq1.414AaQ", 0, nullptr,
     same},
    {"added_points", cubeaddedpoints, "cube.poly", "piQ", 0, nullptr, same},
    {"overlapping_facets", overlappingfacets, "overlap.poly", "pQ", 1, kOverlapLines, same},
};

class Versions : public ::testing::TestWithParam<versioncase> {};

// Each version alone, in children forked from the same state.
TEST_P(Versions, EachInAChildOfItsOwn) {
  const versioncase& c = GetParam();
  std::vector<runresult> ab = runeach({142, 143}, c.switches, c.inputs(), c.input);
  const runresult &a = ab[0], &b = ab[1];
  EXPECT_EQ(a.code, c.code) << a.printed;
  EXPECT_EQ(b.code, c.code) << b.printed;
  if (c.printed != nullptr) {
    EXPECT_NE(a.printed.find(c.printed), std::string::npos) << a.printed;
    EXPECT_NE(b.printed.find(c.printed), std::string::npos) << b.printed;
  }
  if (c.code == 0 && c.switches[0] != 'h') { EXPECT_FALSE(a.made.empty()); }
  c.diff(a, b);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Versions, ::testing::ValuesIn(versioncases));
INSTANTIATE_TEST_SUITE_P(Construction, Versions, ::testing::ValuesIn(constructioncases));

// Every sample through the improvement stages: quality without sliver
// splitting, quality alone, and -Y without quality. No bound is frozen and
// -Y meets no -q here, so both versions write the same.
struct plcsample {
  const char* name;
  files (*inputs)();
  const char* input;
};
const plcsample plcsamplelist[] = {
    {"sample_cube", cubesample, "cube.poly"},         {"holed_box", holedbox, "holedbox.poly"},
    {"two_regions", tworegions, "tworegions.poly"},   {"wedge", wedge, "wedge.poly"},
    {"lattice_cube", latticecube, "latticecube.poly"}, {"bumpy_sphere", bumpysphere, "bumpysphere.poly"},
    {"periodic_sample", periodicsample, "periodiccube.poly"},
    {"twisted_prism", twistedprism, "twistedprism.poly"},
    {"crossed_facet", crossedfacet, "crossedfacet.poly"},
};

std::vector<versioncase> improvementcases() {
  static std::deque<std::string> names;  // the rows' names live as long as the rows
  const std::pair<const char*, const char*> runs[] = {
      {"quality", "pq1.414s0Q"}, {"q", "pqQ"}, {"Y", "pYQ"}};
  std::vector<versioncase> out;
  for (const plcsample& s : plcsamplelist)
    for (const auto& r : runs) {
      names.push_back(std::string(s.name) + "_" + r.first);
      out.push_back({names.back().c_str(), s.inputs, s.input, r.second, 0, nullptr, same});
    }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Improvement, Versions, ::testing::ValuesIn(improvementcases()));

// 1.4.3 run again, in a child of its own and twice in one process, writes
// the same bytes.
class Rerun143 : public ::testing::TestWithParam<versioncase> {};

TEST_P(Rerun143, SameBytesEveryTime) {
  const versioncase& c = GetParam();
  std::vector<runresult> alone = runeach({143, 143}, c.switches, c.inputs(), c.input);
  EXPECT_EQ(alone[0].code, c.code);
  same(alone[0], alone[1]);
  std::vector<runresult> twice = runinchild({143, 143}, c.switches, c.inputs(), c.input);
  for (const runresult& r : twice) same(alone[0], r);
}

const versioncase reruncases[] = {
    {"bumpy_sphere", bumpysphere, "bumpysphere.poly", "pQ", 0, nullptr, same},
    {"twisted_prism", twistedprism, "twistedprism.poly", "pAQ", 0, nullptr, same},
    {"cube_mesh_bounds_unlisted", cubemesh, "cube6", "rq1.414aa0.02Q", 0, nullptr, same},
    {"two_regions_bounded", tworegionsbounded, "tworegions.poly", "pq1.414AaQ", 0, nullptr,
     same},
};

INSTANTIATE_TEST_SUITE_P(Construction, Rerun143, ::testing::ValuesIn(reruncases));

// Both versions in one process, in either order: each writes what it writes
// alone (no state of one version reaches the other). Small inputs, whose
// pools stay within one block, so that record addresses follow allocation
// order in every run.
struct pairedcase {
  const char* name;
  files (*inputs)();
  const char* input;
  const char* switches;
};
void PrintTo(const pairedcase& c, std::ostream* os) { *os << c.name; }

files hundredpoints() { return randompoints(100); }

const pairedcase pairedcases[] = {
    {"random_points", hundredpoints, "points.node", "nfeeQ"},
    {"cube_quality", cube, "cube.poly", "pq1.414a0.05nnfevQ"},
    {"periodic_cube", periodiccube, "cube.poly", "pQ"},
};

class VersionsInOneProcess : public ::testing::TestWithParam<pairedcase> {};

TEST_P(VersionsInOneProcess, EitherOrder) {
  const pairedcase& c = GetParam();
  std::vector<runresult> ab = runeach({142, 143}, c.switches, c.inputs(), c.input);
  const runresult &a = ab[0], &b = ab[1];
  for (const std::vector<int>& order : {std::vector<int>{142, 143}, std::vector<int>{143, 142}}) {
    SCOPED_TRACE("order " + std::to_string(order[0]) + ", " + std::to_string(order[1]));
    std::vector<runresult> both = runinchild(order, c.switches, c.inputs(), c.input);
    for (size_t i = 0; i < 2; i++) {
      const runresult& alone = order[i] == 142 ? a : b;
      EXPECT_EQ(both[i].code, alone.code);
      same(alone, both[i]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, VersionsInOneProcess, ::testing::ValuesIn(pairedcases));

}  // namespace
