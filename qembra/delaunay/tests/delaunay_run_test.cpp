// The Delaunay construction of point sets: whole runs checked by the mesh's
// own checks and, on small sets, property by property in exact rationals
// from the written files; flat and trivial sets; the random insertion
// order, duplicates, the lifted point of a flat set and repeatability.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <set>

#include "qembra/delaunay/tests/delaunay_fixture.h"
#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/predicates/predicates.h"
#include "qembra/tests/meshbuilder.h"
#include "qembra/tests/tracedumps.h"
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

const char* const kConsistent = "  In my studied opinion, the mesh appears to be consistent.\n";
const char* const kDelaunay = "  The mesh is Delaunay.\n";

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

enum checking { CHECKSONLY, EXACT, EXACTGENERAL };

struct setcase {
  const char* name;
  pointset (*make)();
  checking level;
  int duplicates;
};
void PrintTo(const setcase& c, std::ostream* os) { *os << c.name; }

const setcase setcases[] = {
    {"random_40", [] { return randompoints(40, 11); }, EXACTGENERAL, 0},
    {"random_3000", [] { return randompoints(3000, 12); }, CHECKSONLY, 0},
    {"cube_corners", [] { return latticeset(2, 1.0); }, EXACT, 0},
    {"lattice_5", [] { return latticeset(5, 0.25); }, EXACT, 0},
    {"lattice_12", [] { return latticeset(12, 0.5); }, CHECKSONLY, 0},
    {"cospherical_30", cosphericalset, EXACT, 0},
    {"repeated_random_30", [] { return repeatedset(randompoints(30, 13)); }, EXACT, 30},
    {"repeated_lattice_3", [] { return repeatedset(latticeset(3, 1.0)); }, EXACT, 27},
};

class PointSet : public ::testing::TestWithParam<setcase> {};

TEST_P(PointSet, ConsistentDelaunayAndExactlyChecked) {
  const setcase& c = GetParam();
  exactinit();
  vxtest::TempDir dir("delaunay");
  const pointset pts = c.make();
  runoutcome r = runpoints("CC", pts, dir.file("set.1"));
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(occurrences(r.printed, "Constructing Delaunay tetrahedralization.\n"), 1);
  EXPECT_EQ(occurrences(r.printed, kConsistent), 1) << r.printed;
  EXPECT_EQ(occurrences(r.printed, kDelaunay), 1) << r.printed;
  EXPECT_EQ(occurrences(r.printed, "is identical with point"), c.duplicates);
  for (const char* suffix : {".node", ".ele", ".face"}) {
    EXPECT_TRUE(exists(dir.file(std::string("set.1") + suffix))) << suffix;
  }
  writtenmesh w;
  ASSERT_TRUE(readwritten(dir.file("set.1"), &w));
  ASSERT_FALSE(w.tets.empty());
  std::set<int> used;
  for (const auto& t : w.tets) used.insert(t.begin(), t.end());
  EXPECT_EQ(used.size(), pts.size() - c.duplicates);
  if (c.level == CHECKSONLY) return;
  EXPECT_EQ(exactdelaunayfault(w, pts), "");
  if (c.level != EXACTGENERAL) return;
  std::set<std::array<int, 4>> want = emptyspheretets(pts);
  std::vector<std::array<int, 4>> wanted(want.begin(), want.end());
  EXPECT_EQ(asinputpositions(w, pts), wanted);
}

INSTANTIATE_TEST_SUITE_P(Sets, PointSet, ::testing::ValuesIn(setcases),
                         rowname<::testing::TestParamInfo<setcase>>);

// Duplicates are warned about with both numbers: the later one in the
// insertion order names the earlier one.
TEST(Duplicates, WarningsNameBothCopies) {
  exactinit();
  vxtest::TempDir dir("delaunay");
  const pointset pts = repeatedset(randompoints(10, 21));
  runoutcome r = runpoints("", pts, dir.file("set.1"));
  ASSERT_EQ(r.code, 0) << r.printed;
  std::set<std::pair<int, int>> pairs;
  const char* key = "Warning:  Point ";
  for (size_t at = r.printed.find(key); at != std::string::npos;
       at = r.printed.find(key, at + 1)) {
    int p = -1, q = -1;
    ASSERT_EQ(std::sscanf(r.printed.c_str() + at, "Warning:  Point %d is identical with point %d.",
                          &p, &q), 2);
    pairs.insert({std::min(p, q), std::max(p, q)});
  }
  std::set<std::pair<int, int>> want;
  for (int i = 0; i < 10; i++) want.insert({i, i + 10});
  EXPECT_EQ(pairs, want);
  EXPECT_NE(r.printed.find("Jettisoning redundants points.\n"), std::string::npos);
}

struct flatcase {
  const char* name;
  pointset (*make)();
  int code;
  const char* message;
};
void PrintTo(const flatcase& c, std::ostream* os) { *os << c.name; }

// Flat sets end the construction with the message and no tetrahedron;
// a set without extent is refused before it, when the points are copied.
const flatcase flatcases[] = {
    {"coplanar", [] { return planeset(6); }, 0, "\nAll points seem to be coplanar.\n"},
    {"collinear", [] { return lineset(7); }, 0, "\nAll points seem to be collinear.\n"},
    {"two_points", [] { return lineset(2); }, 0, "\nAll points seem to be collinear.\n"},
    {"one_point", [] { return lineset(1); }, 1, "Error:  The point set is trivial.\n"},
    {"identical", [] { return pointset(5, xyz{1, 2, 3}); }, 1,
     "Error:  The point set is trivial.\n"},
};

class FlatSet : public ::testing::TestWithParam<flatcase> {};

TEST_P(FlatSet, MessageAndNoTetrahedron) {
  const flatcase& c = GetParam();
  exactinit();
  vxtest::TempDir dir("delaunay");
  runoutcome r = runpoints("", c.make(), dir.file("set.1"));
  EXPECT_EQ(r.code, c.code) << r.printed;
  EXPECT_EQ(occurrences(r.printed, c.message), 1) << r.printed;
  EXPECT_FALSE(exists(dir.file("set.1.ele")));
  qembraio out;
  out.initialize();
  r = runpoints("Q", c.make(), "", &out);
  EXPECT_EQ(r.code, c.code) << r.printed;
  EXPECT_EQ(out.numberoftetrahedra, 0);
  if (std::strcmp(c.name, "coplanar") == 0) {
    EXPECT_EQ(out.mesh_dim, 2);
  }
  out.deinitialize();
}

INSTANTIATE_TEST_SUITE_P(Sets, FlatSet, ::testing::ValuesIn(flatcases),
                         rowname<::testing::TestParamInfo<flatcase>>);

// Every point scaled by `f` (a power of two keeps the set's geometry
// exactly).
pointset scaled(pointset pts, double f) {
  for (xyz& p : pts) {
    for (double& v : p) v *= f;
  }
  return pts;
}

// Random points with every coordinate in [f, 2f).
pointset randomoctave(int n, unsigned seed, double f) {
  pointset pts = randompoints(n, seed);
  for (xyz& p : pts) {
    for (double& v : p) v = (1.0 + v) * f;
  }
  return pts;
}

// Five corners of a unit box and a sixth point with one coordinate `v`.
pointset withbadpoint(double v) {
  return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {0.5, v, 0.5}};
}

// Six points around 1e100 whose in-sphere products leave the double range.
pointset sixnear1e100() {
  return {{6.2509546660466701e+99, 8.9721380096957551e+99, 7.7568569024519352e+99},
          {2.2520718999059187e+99, 3.0016628491122545e+99, 8.7355344539626193e+99},
          {5.2653045655747245e+97, 8.2122841838276632e+99, 7.9706942875204625e+99},
          {4.6793495284372076e+99, 3.0303242681931354e+99, 2.7842561210077333e+99},
          {2.5486958765412462e+99, 4.4507630588264661e+99, 5.0454825895795332e+99},
          {5.5349735207449249e+99, 9.9550028343439269e+99, 7.9266191921375312e+99}};
}

struct rangecase {
  const char* name;
  pointset (*make)();
  const char* refusal;  // the start of the input error, or null: a Delaunay mesh
};
void PrintTo(const rangecase& c, std::ostream* os) { *os << c.name; }

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Coordinates at both ends of the range the run takes, and beyond it: each
// run either ends with a mesh that is Delaunay in exact arithmetic or is
// refused naming the point, and never hangs.
const rangecase rangecases[] = {
    {"times_1e100", [] { return scaled(randompoints(20, 61), 1e100); },
     "Error:  Point 0 has x coordinate "},
    {"times_1e150", [] { return scaled(randompoints(5, 62), 1e150); },
     "Error:  Point 0 has x coordinate "},
    {"times_1e-100", [] { return scaled(randompoints(6, 63), 1e-100); },
     "Error:  Point 0 has x coordinate "},
    {"times_1e-150", [] { return scaled(randompoints(20, 64), 1e-150); },
     "Error:  Point 0 has x coordinate "},
    {"six_near_1e100", sixnear1e100, "Error:  Point 0 has x coordinate "},
    {"nan", [] { return withbadpoint(kNaN); },
     "Error:  Point 5 has y coordinate nan, which is not a finite number.\n"},
    {"inf", [] { return withbadpoint(-kInf); },
     "Error:  Point 5 has y coordinate -inf, which is not a finite number.\n"},
    {"one_coordinate_1e200", [] { return withbadpoint(1e200); },
     "Error:  Point 5 has y coordinate 9.9999999999999997e+199; a coordinate must be 0 or of a "
     "magnitude from 2^-100 (7.889e-31) to 2^100 (1.268e+30).\n"},
    {"just_above_2^100", [] { return withbadpoint(std::nextafter(0x1p100, kInf)); },
     "Error:  Point 5 has y coordinate "},
    {"just_below_2^-100", [] { return withbadpoint(-std::nextafter(0x1p-100, 0.0)); },
     "Error:  Point 5 has y coordinate "},
    {"random_below_2^100", [] { return randomoctave(40, 65, 0x1p99); }, nullptr},
    {"random_above_2^-100", [] { return randomoctave(40, 66, 0x1p-100); }, nullptr},
    {"cospherical_times_2^97", [] { return scaled(cosphericalset(), 0x1p97); }, nullptr},
    {"cospherical_times_2^-100", [] { return scaled(cosphericalset(), 0x1p-100); }, nullptr},
    {"lattice_times_2^-100", [] { return latticeset(4, 0x1p-100); }, nullptr},
};

class InputRange : public ::testing::TestWithParam<rangecase> {};

TEST_P(InputRange, DelaunayOrRefusedInTime) {
  const rangecase& c = GetParam();
  exactinit();
  vxtest::TempDir dir("delaunay");
  const pointset pts = c.make();
  const std::string base = dir.file("set.1");
  // A run that never ends is killed: a guard, not a speed test.
  vxtest::ChildResult child = vxtest::run_in_child(
      [&](std::string& report) {
        runoutcome r = runpoints("CC", pts, base);
        report = std::to_string(r.code) + "\n" + r.printed;
      },
      60);
  ASSERT_EQ(child.status, 0) << "the run hung or crashed\n" << child.out << child.err;
  const size_t eol = child.report.find('\n');
  ASSERT_NE(eol, std::string::npos) << child.report;
  const int code = std::atoi(child.report.c_str());
  const std::string printed = child.report.substr(eol + 1);
  if (c.refusal != nullptr) {
    EXPECT_EQ(code, 1) << printed;
    EXPECT_EQ(printed.rfind(c.refusal, 0), 0u) << printed;
    EXPECT_FALSE(exists(base + ".ele"));
    return;
  }
  ASSERT_EQ(code, 0) << printed;
  EXPECT_EQ(occurrences(printed, kConsistent), 1) << printed;
  EXPECT_EQ(occurrences(printed, kDelaunay), 1) << printed;
  writtenmesh w;
  ASSERT_TRUE(readwritten(base, &w));
  ASSERT_FALSE(w.tets.empty());
  EXPECT_EQ(exactdelaunayfault(w, pts), "");
}

INSTANTIATE_TEST_SUITE_P(Sets, InputRange, ::testing::ValuesIn(rangecases),
                         rowname<::testing::TestParamInfo<rangecase>>);

// Moves into a directory for the lifetime of the guard.
class cwdguard {
public:
  explicit cwdguard(const std::string& dir) {
    if (getcwd(saved_, sizeof saved_) == nullptr) saved_[0] = '\0';
    ok_ = chdir(dir.c_str()) == 0;
  }
  ~cwdguard() {
    if (saved_[0] != '\0' && chdir(saved_) != 0) std::perror("chdir");
  }
  bool ok() const { return ok_; }

private:
  char saved_[PATH_MAX];
  bool ok_;
};

// Without a structure for the result and without an input file name the
// run writes the files of the name it makes up, in the working directory.
TEST(WholeRun, IntoTheStructureOrIntoFiles) {
  exactinit();
  const pointset pts = randompoints(200, 31);
  pointinput in(pts);
  qembraio out;
  out.initialize();
  std::string printed;
  ASSERT_EQ(thrown([&] { tetrahedralize("", &in, &out); }, &printed), 0) << printed;
  EXPECT_EQ(out.numberofpoints, 200);
  EXPECT_GT(out.numberoftetrahedra, 0);
  EXPECT_NE(out.tetrahedronlist, nullptr);
  EXPECT_GT(out.numberoftrifaces, 0);

  vxtest::TempDir dir("delaunay");
  {
    cwdguard here(dir.path());
    ASSERT_TRUE(here.ok());
    ASSERT_EQ(thrown([&] { tetrahedralize("", &in, nullptr); }, &printed), 0) << printed;
    EXPECT_NE(printed.find("Writing qembra-tmpfile.1.node.\n"), std::string::npos) << printed;
  }
  for (const char* name : {"qembra-tmpfile.1.node", "qembra-tmpfile.1.ele", "qembra-tmpfile.1.face"}) {
    EXPECT_TRUE(exists(dir.file(name))) << name;
  }
  writtenmesh w;
  ASSERT_TRUE(readwritten(dir.file("qembra-tmpfile.1"), &w));
  EXPECT_EQ((int)w.tets.size(), out.numberoftetrahedra);
  out.deinitialize();
}

// Nothing depends on where records happen to lie: two runs write the same
// bytes.
TEST(WholeRun, RepeatedRunsWriteTheSameFiles) {
  exactinit();
  const pointset pts = repeatedset(latticeset(4, 1.0));
  vxtest::TempDir dir("delaunay");
  for (const char* base : {"a.1", "b.1"}) {
    // A mesh made in between moves the second run's records elsewhere.
    std::unique_ptr<poolmesh> spacer(new poolmesh(""));
    runoutcome r = runpoints("nQ", pts, dir.file(base));
    ASSERT_EQ(r.code, 0) << r.printed;
  }
  for (const char* suffix : {".node", ".ele", ".face", ".neigh"}) {
    std::string a = vxtest::read_file(dir.file(std::string("a.1") + suffix));
    EXPECT_FALSE(a.empty()) << suffix;
    EXPECT_EQ(a, vxtest::read_file(dir.file(std::string("b.1") + suffix))) << suffix;
  }
}

// The insertion order is the shuffle drawn from the generator's sequence
// starting at 1: position r = s mod i for the i-th point, s stepping as
// s = (1366 s + 150889) mod 714025.
TEST(InsertionOrder, ShuffleOfTheSequence) {
  exactinit();
  const int n = 12;
  std::vector<int> order(n, -1);
  unsigned long s = 1;
  for (int i = 1; i <= n; i++) {
    s = (s * 1366 + 150889) % 714025;
    int r = (int)(s % (unsigned long)i);
    order[i - 1] = order[r];
    order[r] = i - 1;
  }
  vxtest::TempDir dir("delaunay");
  runoutcome r = runpoints("VVV", randompoints(n, 41), dir.file("set.1"));
  ASSERT_EQ(r.code, 0) << r.printed;
  int c[4];
  const size_t at = r.printed.find("  Create the first tet (");
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(std::sscanf(r.printed.c_str() + at, "  Create the first tet (%d, %d, %d, %d).", &c[0],
                        &c[1], &c[2], &c[3]), 4);
  std::multiset<int> first(c, c + 4), want(order.begin(), order.begin() + 4);
  EXPECT_EQ(first, want);
  std::vector<int> inserted;
  for (size_t k = r.printed.find("  Insert point "); k != std::string::npos;
       k = r.printed.find("  Insert point ", k + 1)) {
    int p = -1;
    char where = 0;
    if (std::sscanf(r.printed.c_str() + k, "  Insert point %d %c", &p, &where) == 2 &&
        (where == 'o' || where == 'i')) {
      inserted.push_back(p);
    }
  }
  EXPECT_EQ(inserted, std::vector<int>(order.begin() + 4, order.end()));
}

// The construction called on a mesh of its own (no whole run).
struct directmesh {
  std::unique_ptr<poolmesh> pm;
  std::string printed;
  int code = 0;
  long hull = -1;
};

directmesh direct(const char* switches, const pointset& pts, inputkindtype kind = INPUT_NONE) {
  directmesh d;
  d.pm.reset(new poolmesh(switches, [&](qembraio& in) { fillpoints(in, pts); }));
  d.pm->b.inputkind = kind;
  if (!pts.empty()) d.pm->m.transfernodes();
  d.code = thrown([&] { d.hull = d.pm->m.delaunizevertices(); }, &d.printed);
  return d;
}

std::set<qembramesh::point> cornersof(qembramesh& m) {
  std::set<qembramesh::point> used;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) used.insert(t + 4, t + 8);
  return used;
}

// A new mesh links no subfaces yet; its symbolic perturbation is on.
// With -VVVV every change of a tetrahedron is traced with the changed
// record itself: the label, then the record's printout on the same line.
struct tracerow {
  const char* name;
  pointset points;
  std::set<std::string> labels;  // each seen at least once, all well formed
};
void PrintTo(const tracerow& r, std::ostream* os) { *os << r.name; }

class Trace : public ::testing::TestWithParam<tracerow> {};

TEST_P(Trace, FourVsDumpTheChangedRecords) {
  exactinit();
  const tracerow& row = GetParam();
  vxtest::TempDir dir("delaunay");
  runoutcome r = runpoints("VVVV", row.points, dir.file("set.1"));
  ASSERT_EQ(r.code, 0) << r.printed;
  const std::multiset<std::string> dumps = tracedumps(r.printed);
  EXPECT_EQ(std::set<std::string>(dumps.begin(), dumps.end()), row.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, Trace,
    ::testing::Values(
        tracerow{"random",
                 randompoints(12, 41),
                 {"    Creating tetra ", "    Updating edab ", "    Updating edbc ",
                  "    Creating edca ", "    Updating abcd ", "    Updating bace "}},
        tracerow{"lattice",
                 latticeset(3, 1.0),
                 {"    Creating tetra ", "    Updating abvd ", "    Creating bcvd ",
                  "    Creating cavd ", "    Updating bots[0] ", "    Creating newtops[0] ",
                  "    Updating bots[1] ", "    Creating newtops[1] ", "    Updating edab ",
                  "    Updating edbc ", "    Creating edca ", "    Updating abcd ",
                  "    Updating bace ", "    Updating abce ", "    Updating bade ",
                  "    Updating bacf ", "    Updating abdf "}}),
    [](const ::testing::TestParamInfo<tracerow>& i) { return std::string(i.param.name); });

TEST(Direct, FlagsOfANewMesh) {
  qembramesh m;
  EXPECT_EQ(m.checksubfaces, 0);
  EXPECT_EQ(m.checksubsegs, 0);
  EXPECT_EQ(m.symbolicperturbation, 1);
  EXPECT_EQ(m.randomseed, 1u);
}

TEST(Direct, EmptyPointSetBuildsNothing) {
  exactinit();
  directmesh d = direct("", {});
  EXPECT_EQ(d.code, 0);
  EXPECT_EQ(d.printed, "Constructing Delaunay tetrahedralization.\n");
  EXPECT_EQ(d.pm->m.tetpool->livecount, 0);
  EXPECT_EQ(d.hull, 0);
  EXPECT_EQ(d.pm->b.regular, 0);
}

// A flat set under -p gets a point above its plane at the mean half
// extent of the box; the set counts as two-dimensional all the same. 1.4.2
// makes it the current above point, 1.4.3 keeps it as the mesh's
// artificial point and leaves the above point unset.
TEST(Direct, LiftedPointOfAFlatSet) {
  exactinit();
  directmesh d = direct("p", planeset(4));
  ASSERT_EQ(d.code, 0) << d.printed;
  qembramesh& m = d.pm->m;
  EXPECT_EQ(d.printed.find("coplanar"), std::string::npos) << d.printed;
  EXPECT_EQ(d.pm->in.mesh_dim, 2);
  const bool apart = version::kVersion >= 143;
  qembramesh::point lifted = apart ? m.artificialpoint : m.abovepoint;
  EXPECT_EQ(apart ? m.abovepoint : m.artificialpoint, nullptr);
  ASSERT_NE(lifted, nullptr);
  const double* q = lifted;
  // Box 3 x 3 x 9: h = (1.5 + 1.5 + 4.5) / 3; plane z = x + 2y.
  EXPECT_NEAR(std::fabs(q[0] + 2 * q[1] - q[2]) / std::sqrt(6.0), 2.5, 1e-12);
  EXPECT_EQ(m.pointmark(lifted), 16);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(nonlocallydelaunay(m), 0);
  std::set<qembramesh::point> used = cornersof(m);
  EXPECT_EQ(used.size(), 17u);
  for (qembramesh::point p : used) EXPECT_EQ(m.pointtype(p), qembramesh::VOLUMEPOINT);
  EXPECT_EQ(d.hull, m.hullfacecount);
}

struct dupcase {
  const char* name;
  const char* switches;
  inputkindtype kind;
  bool warned;
};
void PrintTo(const dupcase& c, std::ostream* os) { *os << c.name; }

const dupcase dupcases[] = {
    {"plain", "", INPUT_NONE, true},
    {"quiet", "Q", INPUT_NONE, false},
    {"stl_input", "", INPUT_STL, false},
    {"plc_links", "p", INPUT_NONE, true},
};

class Duplicate : public ::testing::TestWithParam<dupcase> {};

// Every copy is counted and kept out of the mesh as type 1; the warning
// is left out for -Q and for STL files, which repeat shared corners.
TEST_P(Duplicate, CountedTypedAndLinked) {
  const dupcase& c = GetParam();
  exactinit();
  const pointset base = randompoints(15, 51);
  directmesh d = direct(c.switches, repeatedset(base), c.kind);
  ASSERT_EQ(d.code, 0) << d.printed;
  qembramesh& m = d.pm->m;
  EXPECT_EQ(m.duplicatecount, 15);
  EXPECT_EQ(occurrences(d.printed, "is identical with point"), c.warned ? 15 : 0);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(cornersof(m).size(), 15u);
  int dups = 0;
  m.pointpool->traversalinit();
  while (qembramesh::point p = m.pointtraverse()) {
    if (m.pointtype(p) != qembramesh::DUPLICATEPOINT) continue;
    dups++;
    if (!m.behavior->plc) continue;
    qembramesh::point v = m.point2ppt(p);
    ASSERT_NE(v, nullptr);
    EXPECT_NE(v, p);
    EXPECT_TRUE(v[0] == p[0] && v[1] == p[1] && v[2] == p[2]);
  }
  EXPECT_EQ(dups, 15);
}

INSTANTIATE_TEST_SUITE_P(Runs, Duplicate, ::testing::ValuesIn(dupcases),
                         rowname<::testing::TestParamInfo<dupcase>>);

struct startcase {
  const char* name;
  pointset pts;
  double eps;
  const char* message;  // null: a tetrahedralization is built
};
void PrintTo(const startcase& c, std::ostream* os) { *os << c.name; }

const startcase startcases[] = {
    {"one_point", {{0, 0, 0}}, 1e-8, "\nAll points seem to be identical.\n"},
    {"within_tolerance", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 2.0,
     "\nAll points seem to be identical.\n"},
    {"two_points", {{0, 0, 0}, {1, 0, 0}}, 1e-8, "\nAll points seem to be collinear.\n"},
    {"within_tolerance_of_a_line", {{0, 0, 0}, {1, 0, 0}, {2, 1e-9, 0}, {3, 0, 1e-9}}, 1e-8,
     "\nAll points seem to be collinear.\n"},
    // At angles whose cosines are within the tolerance of one, yet a
    // million times farther off the line than the tolerance: flat, not on
    // a line.
    {"off_a_line_by_the_angle_alone", {{0, 0, 0}, {1, 0, 0}, {2, 1e-6, 0}, {3, 0, 1e-6}}, 1e-8,
     "\nAll points seem to be coplanar.\n"},
    {"nearly_coplanar", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1e-12}}, 1e-8,
     "\nAll points seem to be coplanar.\n"},
    {"positive_first_four", {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 1}}, 1e-8,
     nullptr},
};

class StartTetrahedron : public ::testing::TestWithParam<startcase> {};

// The search for four points that span a tetrahedron, with the caller's
// tolerance; the first tetrahedron is always negatively oriented.
TEST_P(StartTetrahedron, FoundOrReported) {
  const startcase& c = GetParam();
  exactinit();
  poolmesh pm("");
  qembramesh& m = pm.m;
  // Points made one by one: a set of one point has no box to copy it by.
  std::vector<qembramesh::point> a;
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  for (const xyz& c3 : c.pts) {
    qembramesh::point p;
    m.makepoint(&p);
    for (int k = 0; k < 3; k++) {
      p[k] = c3[k];
      lo[k] = std::min(lo[k], c3[k]);
      hi[k] = std::max(hi[k], c3[k]);
    }
    a.push_back(p);
  }
  m.diagonal = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                         (hi[2] - lo[2]) * (hi[2] - lo[2]));
  flipqueue q;
  bool built = false;
  std::string out;
  ASSERT_EQ(thrown([&] {
              built = m.incrflipdelaunay(nullptr, a.data(), (long)a.size(), true, false, c.eps, &q);
            }, &out), 0);
  if (c.message != nullptr) {
    EXPECT_FALSE(built);
    EXPECT_EQ(out, c.message);
    EXPECT_EQ(m.tetpool->livecount, 0);
    return;
  }
  EXPECT_TRUE(built);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(m.hullfacecount, 6);
  EXPECT_EQ(cornersof(m).size(), c.pts.size());
  // orient3d(0,1,2,3) of the given order is positive: the first two swap.
  EXPECT_EQ(m.pointmark(a[0]), 1);
  EXPECT_EQ(m.pointmark(a[1]), 0);
}

INSTANTIATE_TEST_SUITE_P(Sets, StartTetrahedron, ::testing::ValuesIn(startcases),
                         rowname<::testing::TestParamInfo<startcase>>);

// A measurement, not a test: run with --gtest_also_run_disabled_tests.
// The run prints its own laps (construction, output) before the total.
TEST(Benchmark, DISABLED_HundredThousandRandomPoints) {
  exactinit();
  const pointset pts = randompoints(100000, 61);
  pointinput in(pts);
  qembraio out;
  out.initialize();
  auto start = std::chrono::steady_clock::now();
  tetrahedralize("", &in, &out);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("tetrahedralize: %d points, %d tetrahedra, %.3f s\n", out.numberofpoints,
              out.numberoftetrahedra, took.count());
  EXPECT_GT(out.numberoftetrahedra, 0);
  out.deinitialize();
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
