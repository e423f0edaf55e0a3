// Whole runs on point sets into the exchange structure: the structure's
// counts and numbering, the tetrahedralization checked in rationals (every
// face in at most two tetrahedra, the faces in one on the hull, no point
// inside a circumsphere), the messages of degenerate sets, the output
// switches and the checks.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "qembra141/pipeline/pipeline.h"
#include "qembra141/tests/meshbuilder.h"
#include "qembra/tests/exactgeom.h"
#include "qembra/tests/scratchfiles.h"
#include "vxtest/tempdir.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef std::vector<xyz> cloud;

// An exchange structure that frees its lists.
struct exchange {
  qembraio io;
  exchange() { io.initialize(); }
  ~exchange() { io.deinitialize(); }
  exchange(const exchange&) = delete;
  exchange& operator=(const exchange&) = delete;
};

void fill(qembraio& in, const cloud& pts, int firstnumber = 0) {
  meshinput d;
  for (const xyz& p : pts) d.points.push_back(p);
  d.firstnumber = firstnumber;
  fillinput(in, d);
}

// A run of the switch-string form: the integer thrown (0 when none) and
// what it printed.
int run(const char* switches, qembraio& in, qembraio* out, std::string* printed) {
  return thrown([&] { tetrahedralize(switches, &in, out, nullptr); }, printed);
}

// The points of the output by index.
std::vector<xyz> outpoints(const qembraio& out) {
  std::vector<xyz> p;
  for (int i = 0; i < out.numberofpoints; i++) {
    p.push_back({out.pointlist[3 * i], out.pointlist[3 * i + 1], out.pointlist[3 * i + 2]});
  }
  return p;
}

// What is wrong with the output as a Delaunay tetrahedralization of its
// points, one line per fault ("" when nothing is).
std::string delaunayfaults(const qembraio& out) {
  std::string faults;
  const std::vector<xyz> p = outpoints(out);
  const int n = out.numberofpoints, base = out.firstnumber;
  std::map<std::array<int, 3>, int> faces;
  std::set<int> used;
  int sign = 0;
  for (int t = 0; t < out.numberoftetrahedra; t++) {
    int c[4];
    for (int k = 0; k < 4; k++) {
      c[k] = out.tetrahedronlist[out.numberofcorners * t + k] - base;
      if (c[k] < 0 || c[k] >= n) return "tetrahedron " + std::to_string(t) + ": corner out of range\n";
      used.insert(c[k]);
    }
    const int o = orientq(p[c[0]], p[c[1]], p[c[2]], p[c[3]]);
    if (o == 0) faults += "tetrahedron " + std::to_string(t) + " is flat\n";
    if (sign != 0 && o != sign) faults += "tetrahedron " + std::to_string(t) + " turned\n";
    sign = o;
    for (int skip = 0; skip < 4; skip++) {
      std::array<int, 3> f;
      for (int k = 0, j = 0; k < 4; k++) {
        if (k != skip) f[j++] = c[k];
      }
      std::sort(f.begin(), f.end());
      faces[f]++;
    }
    for (int e = 0; e < n; e++) {
      if (e == c[0] || e == c[1] || e == c[2] || e == c[3]) continue;
      if (insphereq(p[c[0]], p[c[1]], p[c[2]], p[c[3]], p[e]) > 0) {
        faults += "point " + std::to_string(e) + " inside tetrahedron " + std::to_string(t) + "\n";
      }
    }
  }
  for (const auto& f : faces) {
    if (f.second > 2) faults += "a face of three tetrahedra\n";
    if (f.second != 1) continue;
    // A face of one tetrahedron lies on the hull: every point on one side.
    int below = 0, above = 0;
    for (int e = 0; e < n; e++) {
      const int s = orientq(p[f.first[0]], p[f.first[1]], p[f.first[2]], p[e]);
      below += s < 0;
      above += s > 0;
    }
    if (below > 0 && above > 0) faults += "an open face inside the hull\n";
  }
  if (out.numberoftetrahedra > 0 && (int)used.size() != n) faults += "a point in no tetrahedron\n";
  return faults;
}

// Points of a seeded random cloud in the unit cube.
cloud randomcloud(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  cloud c;
  for (int i = 0; i < n; i++) c.push_back({u(gen), u(gen), u(gen)});
  return c;
}

cloud cubecorners() {
  cloud c;
  for (int i = 0; i < 8; i++) c.push_back({(double)(i & 1), (double)((i >> 1) & 1), (double)(i >> 2)});
  return c;
}

struct pointcase {
  const char* name;
  cloud points;
  const char* switches;
  int thrown;
  int points_out;   // -1: as many as given
  int tets;         // -1: any positive number
  std::vector<const char*> printed;
};
void PrintTo(const pointcase& c, std::ostream* os) { *os << c.name; }

const pointcase pointcases[] = {
    {"one_point", {{1, 2, 3}}, "Q", 1, 0, 0, {"Error:  The point set is trivial.\n"}},
    {"five_copies", cloud(5, xyz{1, 1, 1}), "Q", 1, 0, 0, {"Error:  The point set is trivial.\n"}},
    {"collinear", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {5, 5, 5}}, "", 0, -1, 0,
     {"\nAll points seem to be collinear.\n"}},
    {"coplanar", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.3, 0.6, 0}}, "", 0, -1, 0,
     {"\nAll points seem to be coplanar.\n"}},
    {"tetrahedron", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, "Q", 0, 4, 1, {}},
    // Eight cospherical corners: any tetrahedralization with empty
    // spheres will do.
    {"cube_corners", cubecorners(), "Q", 0, 8, -1, {}},
    {"exact_duplicate", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0.2, 0.2, 0.2}},
     "Q", 0, 5, -1, {}},
    // The last point sees three hull faces of the first tetrahedron.
    {"outside_the_hull", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 2, 2}}, "Q", 0, 5, -1, {}},
    {"random_cloud", randomcloud(60, 7), "Q", 0, 60, -1, {}},
    // -V adds the construction's own lines; the mesh is the same.
    {"random_cloud_verbose", randomcloud(60, 7), "V", 0, 60, -1,
     {"Constructing Delaunay tetrahedralization.\n", "  Creating initial tetrahedralization.\n",
      "  Incrementally inserting points.\n", " Flips (T23 "}},
};

class PointSets : public ::testing::TestWithParam<pointcase> {};

TEST_P(PointSets, RunIntoTheStructure) {
  const pointcase& c = GetParam();
  exchange in, out;
  fill(in.io, c.points);
  std::string printed;
  ASSERT_EQ(run(c.switches, in.io, &out.io, &printed), c.thrown) << printed;
  for (const char* want : c.printed) {
    EXPECT_NE(printed.find(want), std::string::npos) << want << "\n" << printed;
  }
  if (std::string(c.switches) == "Q" && c.thrown == 0) {
    EXPECT_EQ(printed, "");
  }
  if (c.thrown != 0) {
    EXPECT_EQ(out.io.pointlist, nullptr);
    EXPECT_EQ(out.io.tetrahedronlist, nullptr);
    return;
  }
  EXPECT_EQ(out.io.numberofpoints, c.points_out < 0 ? (int)c.points.size() : c.points_out);
  if (c.tets < 0) {
    EXPECT_GT(out.io.numberoftetrahedra, 0);
  } else {
    EXPECT_EQ(out.io.numberoftetrahedra, c.tets);
  }
  EXPECT_EQ(out.io.numberofcorners, 4);
  EXPECT_EQ(out.io.firstnumber, in.io.firstnumber);
  EXPECT_EQ(delaunayfaults(out.io), "");
}

INSTANTIATE_TEST_SUITE_P(Runs, PointSets, ::testing::ValuesIn(pointcases));

// An exact duplicate is named with the point it repeats (whichever the
// random order met first) and left out of the output.
TEST(Run, ExactDuplicateIsReportedAndDropped) {
  exchange in, out;
  fill(in.io, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0.2, 0.2, 0.2}});
  std::string printed;
  ASSERT_EQ(run("", in.io, &out.io, &printed), 0) << printed;
  const bool named = printed.find("Warning:  Point 4 is identical with point 1.\n") != std::string::npos ||
                     printed.find("Warning:  Point 1 is identical with point 4.\n") != std::string::npos;
  EXPECT_TRUE(named) << printed;
  EXPECT_NE(printed.find("Jettisoning redundants points.\n"), std::string::npos) << printed;
  EXPECT_EQ(out.io.numberofpoints, 5);
  EXPECT_EQ(delaunayfaults(out.io), "");
}

// The run's own lines without -Q, in their order, around a sound mesh.
TEST(Run, TimingLinesAndStatistics) {
  exchange in, out;
  fill(in.io, randomcloud(30, 3));
  std::string printed;
  ASSERT_EQ(run("", in.io, &out.io, &printed), 0) << printed;
  size_t at = 0;
  for (const char* want : {"Constructing Delaunay tetrahedralization.\n", "Delaunay seconds:  ",
                           "\n\nOutput seconds:  ", "Total running seconds:  ", "\nStatistics:\n\n",
                           "  Input points: 30\n"}) {
    const size_t found = printed.find(want, at);
    ASSERT_NE(found, std::string::npos) << want << "\n" << printed;
    at = found;
  }
  for (const char* absent : {"Segment and facet seconds:", "Hole seconds:", "Repair seconds:",
                             "Add points seconds:", "Quality seconds:", "NOT writing"}) {
    EXPECT_EQ(printed.find(absent), std::string::npos) << absent;
  }
}

// Numbering from 1 stays from 1; the same input gives the same mesh.
TEST(Run, NumberingFromOneAndRepeatable) {
  const cloud c = randomcloud(40, 11);
  exchange in1, out1, in2, out2;
  fill(in1.io, c, 1);
  fill(in2.io, c, 1);
  std::string printed;
  ASSERT_EQ(run("Q", in1.io, &out1.io, &printed), 0) << printed;
  ASSERT_EQ(run("Q", in2.io, &out2.io, &printed), 0) << printed;
  EXPECT_EQ(out1.io.firstnumber, 1);
  EXPECT_EQ(delaunayfaults(out1.io), "");
  ASSERT_EQ(out1.io.numberoftetrahedra, out2.io.numberoftetrahedra);
  EXPECT_TRUE(std::equal(out1.io.tetrahedronlist, out1.io.tetrahedronlist + 4 * out1.io.numberoftetrahedra,
                         out2.io.tetrahedronlist));
}

double closestpair(const std::vector<xyz>& p) {
  double best = HUGE_VAL;
  for (size_t i = 0; i < p.size(); i++) {
    for (size_t j = i + 1; j < p.size(); j++) {
      double d = 0.0;
      for (int k = 0; k < 3; k++) d += (p[i][k] - p[j][k]) * (p[i][k] - p[j][k]);
      best = std::min(best, std::sqrt(d));
    }
  }
  return best;
}

// Sliver smoothing on random points under a quality and a volume bound
// ends, and its split points keep their distance: no two points of the
// result are much closer than the closest two given.
TEST(Run, SmoothingEndsWithoutCrowdingPoints) {
  const struct {
    const char* switches;
    int points;
    unsigned seed;
  } rows[] = {{"qa0.005Q", 100, 3}, {"qQ", 200, 5}};
  for (const auto& r : rows) {
    const cloud c = randomcloud(r.points, r.seed);
    exchange in, out;
    fill(in.io, c);
    std::string printed;
    ASSERT_EQ(run(r.switches, in.io, &out.io, &printed), 0) << printed;
    EXPECT_GT(out.io.numberoftetrahedra, 0) << r.switches;
    EXPECT_GE(closestpair(outpoints(out.io)), 0.5 * closestpair(c)) << r.switches;
  }
}

// -z numbers every list from 0, and the structure's first number says so:
// a caller reading corners against firstnumber finds the right points.
TEST(Run, ZeroBasedListsSayTheirBase) {
  const cloud c = randomcloud(40, 11);
  for (const char* switches : {"zQ", "nzQ"}) {
    exchange in, out;
    fill(in.io, c, 1);
    std::string printed;
    ASSERT_EQ(run(switches, in.io, &out.io, &printed), 0) << printed;
    const qembraio& o = out.io;
    EXPECT_EQ(o.firstnumber, 0) << switches;
    ASSERT_GT(o.numberoftetrahedra, 0);
    const int* corners = o.tetrahedronlist;
    const int n = 4 * o.numberoftetrahedra;
    EXPECT_EQ(*std::min_element(corners, corners + n), 0) << switches;
    EXPECT_EQ(*std::max_element(corners, corners + n), o.numberofpoints - 1) << switches;
    EXPECT_EQ(delaunayfaults(o), "") << switches;
  }
}

// -f: every face once, (4T + H) / 2 of them with H the hull faces of the
// default output.
TEST(Run, AllFacesAndHullFaces) {
  const cloud c = randomcloud(25, 5);
  exchange in1, hull, in2, all;
  fill(in1.io, c);
  fill(in2.io, c);
  std::string printed;
  ASSERT_EQ(run("Q", in1.io, &hull.io, &printed), 0) << printed;
  ASSERT_EQ(run("Qf", in2.io, &all.io, &printed), 0) << printed;
  EXPECT_EQ(all.io.numberoffaces, (4 * all.io.numberoftetrahedra + hull.io.numberoffaces) / 2);
  std::set<std::array<int, 3>> seen;
  for (int i = 0; i < all.io.numberoffaces; i++) {
    std::array<int, 3> f = {all.io.facelist[3 * i], all.io.facelist[3 * i + 1], all.io.facelist[3 * i + 2]};
    std::sort(f.begin(), f.end());
    EXPECT_TRUE(seen.insert(f).second);
  }
}

// -n: neighbours agree both ways; -1 across the hull.
TEST(Run, NeighboursAreSymmetric) {
  exchange in, out;
  fill(in.io, randomcloud(30, 9));
  std::string printed;
  ASSERT_EQ(run("Qn", in.io, &out.io, &printed), 0) << printed;
  ASSERT_NE(out.io.neighborlist, nullptr);
  const int base = out.io.firstnumber;
  int hullsides = 0;
  for (int t = 0; t < out.io.numberoftetrahedra; t++) {
    for (int k = 0; k < 4; k++) {
      const int u = out.io.neighborlist[4 * t + k];
      if (u == -1) {
        hullsides++;
        continue;
      }
      const int* back = out.io.neighborlist + 4 * (u - base);
      EXPECT_NE(std::find(back, back + 4, t + base), back + 4) << t << " " << u;
    }
  }
  EXPECT_GT(hullsides, 0);
}

// -e without -p: no subsegments, so no edges.
TEST(Run, EdgesNeedAPiecewiseLinearComplex) {
  exchange in, out;
  fill(in.io, randomcloud(20, 13));
  std::string printed;
  ASSERT_EQ(run("Qe", in.io, &out.io, &printed), 0) << printed;
  EXPECT_EQ(out.io.numberofedges, 0);
  EXPECT_GT(out.io.numberoftetrahedra, 0);
}

// -o2: ten nodes a tetrahedron, the six new ones at the edges' midpoints.
TEST(Run, SecondOrderNodesSitOnTheEdges) {
  exchange in, out;
  fill(in.io, cubecorners());
  std::string printed;
  ASSERT_EQ(run("Qo2", in.io, &out.io, &printed), 0) << printed;
  ASSERT_EQ(out.io.numberofcorners, 10);
  const std::vector<xyz> p = outpoints(out.io);
  static const int ends[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
  std::set<int> nodes;
  for (int t = 0; t < out.io.numberoftetrahedra; t++) {
    const int* c = out.io.tetrahedronlist + 10 * t;
    for (int j = 0; j < 6; j++) {
      const xyz& a = p[c[ends[j][0]]];
      const xyz& b = p[c[ends[j][1]]];
      const xyz& m = p[c[4 + j]];
      for (int k = 0; k < 3; k++) EXPECT_DOUBLE_EQ(m[k], 0.5 * (a[k] + b[k]));
      nodes.insert(c[4 + j]);
    }
  }
  EXPECT_EQ(out.io.numberofpoints, 8 + (int)nodes.size());
}

// -i: the added points become vertices; one on a vertex and one outside
// are dropped with their warnings.
TEST(Run, AddedPoints) {
  exchange in, out;
  fill(in.io, cubecorners());
  const double add[] = {0.5, 0.5, 0.5, 0.25, 0.5, 0.75, 1, 1, 1, 3, 3, 3};
  in.io.numberofaddpoints = 4;
  in.io.addpointlist = new double[12];
  std::copy(add, add + 12, in.io.addpointlist);
  std::string printed;
  ASSERT_EQ(run("Qi", in.io, &out.io, &printed), 0) << printed;
  EXPECT_EQ(out.io.numberofpoints, 10);
  EXPECT_EQ(delaunayfaults(out.io), "");

  exchange in2, out2;
  fill(in2.io, cubecorners());
  in2.io.numberofaddpoints = 4;
  in2.io.addpointlist = new double[12];
  std::copy(add, add + 12, in2.io.addpointlist);
  ASSERT_EQ(run("i", in2.io, &out2.io, &printed), 0) << printed;
  EXPECT_NE(printed.find("Insert additional points into mesh.\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Warning: Point (1, 1, 1) falls on a vertex.\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Warning: Point (3, 3, 3) lies outside the mesh.\n"), std::string::npos) << printed;
}

// -C: quiet checks of a sound mesh print nothing; without -Q their
// opening and success lines.
TEST(Run, ChecksOfASoundMesh) {
  exchange in, out;
  fill(in.io, randomcloud(30, 17));
  std::string printed;
  ASSERT_EQ(run("QCC", in.io, &out.io, &printed), 0) << printed;
  EXPECT_EQ(printed, "");
  exchange in2, out2;
  fill(in2.io, randomcloud(30, 17));
  ASSERT_EQ(run("CCC", in2.io, &out2.io, &printed), 0) << printed;
  EXPECT_NE(printed.find("  Checking consistency of mesh...\n"
                         "  In my studied opinion, the mesh appears to be consistent.\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("  Checking Delaunay property of the mesh...\n  The mesh is Delaunay.\n"),
            std::string::npos)
      << printed;
  // A plain Delaunay run is not checked for conformity.
  EXPECT_EQ(printed.find("conforming"), std::string::npos) << printed;
}

// -r: the given tetrahedra rebuilt, then repaired; the timing line of the
// reconstruction comes first, and the five tetrahedra come out.
TEST(Run, ReconstructionRunsThroughTheRepair) {
  exchange in, out;
  fillinput(in.io, cube5());
  std::string printed;
  ASSERT_EQ(run("r", in.io, &out.io, &printed), 0) << printed;
  const size_t rebuilt = printed.find("Mesh reconstruction seconds:  ");
  ASSERT_NE(rebuilt, std::string::npos) << printed;
  EXPECT_EQ(printed.find("Hole seconds:"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Repairing mesh.\n", rebuilt), std::string::npos) << printed;
  EXPECT_NE(printed.find("Repair seconds:  ", rebuilt), std::string::npos) << printed;
  EXPECT_EQ(out.io.numberofpoints, 8);
  EXPECT_EQ(out.io.numberoftetrahedra, 5);
}

// -b with -m: the background cube carries f = x + 2y + 3z at its corners;
// every point of the run gets f by linear interpolation, exactly up to
// rounding, and the sizes are written as its metrics.
TEST(Run, BackgroundMeshSizes) {
  exchange in, out, bg;
  cloud c = randomcloud(20, 21);
  for (xyz& p : c)
    for (double& v : p) v = 0.05 + 0.9 * v;
  fill(in.io, c);
  meshinput bgdata = cube5();
  for (const auto& p : bgdata.points) bgdata.pointattributes.push_back({p[0] + 2 * p[1] + 3 * p[2]});
  fillinput(bg.io, bgdata);
  qembrabehavior b;
  char sw[] = "Qbm";
  char* argv[1] = {sw};
  ASSERT_TRUE(b.parse_commandline(0, argv));
  std::string printed;
  ASSERT_EQ(thrown([&] { tetrahedralize(&b, &in.io, &out.io, &bg.io); }, &printed), 0) << printed;
  ASSERT_EQ(out.io.numberofpoints, 20);
  ASSERT_EQ(out.io.numberofpointattributes, 1);
  for (int i = 0; i < 20; i++) {
    const double* p = out.io.pointlist + 3 * i;
    EXPECT_NEAR(out.io.pointattributelist[i], p[0] + 2 * p[1] + 3 * p[2], 1e-12) << i;
  }
  EXPECT_EQ(delaunayfaults(out.io), "");
}

using qembra_tests::filesin;

// Without an output structure the run writes files named after the output
// name.
TEST(Run, FilesOrNone) {
  vxtest::TempDir dir("run141");
  for (const char* sw : {"Q"}) {
    exchange in;
    fill(in.io, cubecorners());
    qembrabehavior b;
    std::vector<char> text(sw, sw + std::strlen(sw) + 1);
    char* argv[1] = {text.data()};
    ASSERT_TRUE(b.parse_commandline(0, argv));
    std::snprintf(b.outfilename, sizeof b.outfilename, "%s", dir.file(sw).c_str());
    std::string printed;
    const int code = thrown([&] { tetrahedralize(&b, &in.io, nullptr, nullptr); }, &printed);
    EXPECT_EQ(code, 0) << printed;
  }
  EXPECT_EQ(filesin(dir.path()), (std::set<std::string>{"Q.node", "Q.ele", "Q.face"}));
}

// Refusals before any meshing: conflicting switches, and -b without a
// background mesh.
TEST(Run, RefusedSwitches) {
  exchange in, out;
  fill(in.io, cubecorners());
  std::string printed;
  EXPECT_EQ(run("pr", in.io, &out.io, &printed), 1) << printed;
  EXPECT_EQ(printed, "Error:  Switch -r cannot use together with -p.\n");
  // The version switch: the parser's 0 comes through, nothing is meshed.
  bool caught = false;
  ::testing::internal::CaptureStdout();
  try {
    tetrahedralize("v", &in.io, &out.io, nullptr);
  } catch (int code) {
    caught = code == 0;
  }
  ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(caught);
  qembrabehavior b;
  char sw[] = "Qb";
  char* argv[1] = {sw};
  ASSERT_TRUE(b.parse_commandline(0, argv));
  EXPECT_EQ(thrown([&] { tetrahedralize(&b, &in.io, &out.io, nullptr); }, &printed), 1);
  EXPECT_EQ(printed, "Error:  Switch -b needs a background mesh, and none was given.\n");
  EXPECT_EQ(out.io.pointlist, nullptr);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
