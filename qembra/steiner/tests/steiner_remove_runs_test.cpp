// Whole runs with Steiner point removal. -Y: the mesh boundary keeps only
// input vertices, points on inner facets and segments staying with one -Y
// and going with two. -R: a refined cube written (with or without point
// markers) and read back (-r) is coarsened; no point is added, every
// marked point is kept, -Y keeps every boundary point, sizes (-m) decide
// where they are given, the segments meeting in a straight line are
// glued. Each mesh passes both consistency checks and the independent
// checker, and a rerun writes the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "qembrasamples/meshaudit.h"
#include "qembra/tests/plcsamples_fill.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef std::array<double, 3> xyz;

// The cube refined by "pq1.414a0.01s0" and written as `stem`; with
// `markers` the input gives point markers, so that the written points
// carry them (boundary points nonzero).
void writecube(const std::string& stem, bool markers) {
  qembraio in;
  in.initialize();
  fillsample(in, cubesample());
  if (markers) in.pointmarkerlist = new int[in.numberofpoints]();
  std::string printed;
  ASSERT_EQ(wholerun("pq1.414a0.01s0Q", &in, stem, nullptr, &printed), 0) << printed;
  in.deinitialize();
}

// The number that opens the first line ending in `tail`; -1 when none.
int printedcount(const std::string& printed, const std::string& tail) {
  const size_t at = printed.find(tail);
  if (at == std::string::npos) return -1;
  const size_t line = printed.rfind('\n', at);
  int n = -1;
  std::sscanf(printed.c_str() + (line == std::string::npos ? 0 : line + 1), "%d", &n);
  return n;
}

bool onboundary(const xyz& p) {
  for (double c : p) {
    if (c == 0.0 || c == 1.0) return true;
  }
  return false;
}

// On an edge of the unit cube, not at a corner.
bool inneredgepoint(const xyz& p) {
  int extreme = 0;
  for (double c : p) extreme += (c == 0.0 || c == 1.0) ? 1 : 0;
  return extreme == 2;
}

// The suffixes of the mesh files that differ between two runs.
std::string filesdiffer(const std::string& stem, const std::string& other) {
  std::string differ;
  for (const char* suffix : {".node", ".ele", ".face"}) {
    if (vxtest::read_file(stem + suffix) != vxtest::read_file(other + suffix)) differ += suffix;
  }
  return differ;
}

// The faces of exactly one tetrahedron: the mesh's boundary.
std::vector<std::array<int, 3>> boundaryfaces(const auditedmesh& m) {
  std::map<std::array<int, 3>, int> count;
  static const int faces[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
  for (const auto& t : m.tets) {
    for (const auto& f : faces) {
      std::array<int, 3> k = {t[f[0]], t[f[1]], t[f[2]]};
      std::sort(k.begin(), k.end());
      count[k]++;
    }
  }
  std::vector<std::array<int, 3>> out;
  for (const auto& c : count) {
    if (c.second == 1) out.push_back(c.first);
  }
  return out;
}

// Every written point and every corner of a mesh boundary face, from the
// input or not.
struct pointorigins {
  int boundarysteiner = 0;  // corners of boundary faces not from the input
  int steiner = 0;          // written points not from the input
};
pointorigins origins(const auditedmesh& m, const plcsample& s) {
  const std::set<xyz> input(s.plc.points.begin(), s.plc.points.end());
  pointorigins o;
  for (const xyz& p : m.points) o.steiner += input.count(p) ? 0 : 1;
  for (const auto& f : boundaryfaces(m)) {
    for (int v : f) o.boundarysteiner += input.count(m.points[v]) ? 0 : 1;
  }
  return o;
}

struct boundaryrow {
  const char* name;
  std::function<plcsample()> make;
  const char* switches;
  bool innerstays;     // Steiner points inside the volume stay
  bool unsuppressed;   // some could not be removed
};
void PrintTo(const boundaryrow& r, std::ostream* os) { *os << r.name; }

class SteinerBoundaryRuns : public ::testing::TestWithParam<boundaryrow> {};

std::string boundaryrun(const plcsample& s, const boundaryrow& row, const std::string& stem) {
  qembraio in;
  in.initialize();
  fillsample(in, s);
  std::string printed;
  EXPECT_EQ(wholerun(row.switches, &in, stem, nullptr, &printed), 0) << printed;
  in.deinitialize();
  EXPECT_NE(printed.find(kConsistent), std::string::npos) << printed;
  EXPECT_NE(printed.find(kConnected), std::string::npos) << printed;
  return printed;
}

TEST_P(SteinerBoundaryRuns, BoundaryKeepsInputVerticesOnly) {
  const boundaryrow& row = GetParam();
  const plcsample s = row.make();
  vxtest::TempDir dir("steiner");
  const std::string printed = boundaryrun(s, row, dir.file("mesh"));
  EXPECT_GT(printedcount(printed, " points removed from boundary"), 0) << printed;
  EXPECT_EQ(printed.find("  !! ") != std::string::npos, row.unsuppressed) << printed;
  auditedmesh m;
  ASSERT_EQ(readaudited(dir.file("mesh"), m), "");
  EXPECT_EQ(auditvolume(m, s.volume), "");
  EXPECT_EQ(auditboundary(m, s), "");
  const pointorigins o = origins(m, s);
  EXPECT_EQ(o.boundarysteiner, 0);
  if (row.innerstays) {
    EXPECT_GT(o.steiner, 0) << "the points inside stay";
  } else {
    EXPECT_EQ(o.steiner, 0) << printed;
  }
  boundaryrun(s, row, dir.file("again"));
  EXPECT_EQ(filesdiffer(dir.file("again"), dir.file("mesh")), "");
}

// The cube with a square facet inside gets Steiner points on the square's
// segments, which lie inside the volume and bound that one facet only:
// they are not tried with one -Y and cannot be removed with two. The cut
// of the hexagonal prism gets one inside it, which only two -Y remove.
// The other samples get Steiner points on their outer boundary only.
const boundaryrow boundaryrows[] = {
    {"WedgeOneY", wedge, "pYVCC", false, false},
    {"HoledBoxOneY", holedbox, "pYVCC", false, false},
    {"TwoRegionsOneY", tworegions, "pYVCC", false, false},
    {"TwoRegionsTwoY", tworegions, "pYYVCC", false, false},
    {"HexagonalCutOneY", hexregions, "pYVCC", true, false},
    {"HexagonalCutTwoY", hexregions, "pYYVCC", false, false},
    {"InnerSquareOneY", crossedfacet, "pYVCC", true, false},
    {"InnerSquareTwoY", crossedfacet, "pYYVCC", true, true},
};

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerBoundaryRuns, ::testing::ValuesIn(boundaryrows),
                         [](const ::testing::TestParamInfo<boundaryrow>& i) {
                           return std::string(i.param.name);
                         });

struct coarsenrow {
  const char* name;
  bool markers;          // the written cube carries point markers
  double size;           // of every point, for -m (0: no sizes)
  const char* switches;  // of the run on it
  bool boundarykept;     // every point on the cube's boundary stays
  bool removes;          // some point goes
};
void PrintTo(const coarsenrow& r, std::ostream* os) { *os << r.name; }

class SteinerCoarsenRuns : public ::testing::TestWithParam<coarsenrow> {};

// The row's run on the mesh written as `stem`, its result written as
// `outstem`; the markers the mesh was read with go to `markers`.
std::string coarsen(const coarsenrow& row, const std::string& stem, const std::string& outstem,
                    std::vector<int>* markers = nullptr) {
  qembraio mesh;
  mesh.initialize();
  EXPECT_TRUE(mesh.load_tetmesh(stem.c_str()));
  EXPECT_EQ(mesh.pointmarkerlist != nullptr, row.markers);
  if (markers != nullptr && mesh.pointmarkerlist != nullptr) {
    markers->assign(mesh.pointmarkerlist, mesh.pointmarkerlist + mesh.numberofpoints);
  }
  if (row.size > 0.0) {
    mesh.numberofpointmtrs = 1;
    mesh.pointmtrlist = new double[mesh.numberofpoints];
    for (int i = 0; i < mesh.numberofpoints; i++) mesh.pointmtrlist[i] = row.size;
  }
  std::string printed;
  EXPECT_EQ(wholerun(row.switches, &mesh, outstem, nullptr, &printed), 0) << printed;
  mesh.deinitialize();
  EXPECT_NE(printed.find(kConsistent), std::string::npos) << printed;
  EXPECT_NE(printed.find(kConnected), std::string::npos) << printed;
  return printed;
}

TEST_P(SteinerCoarsenRuns, RemovesOnlyWhatItMay) {
  const coarsenrow& row = GetParam();
  vxtest::TempDir dir("steiner");
  const std::string stem = dir.file("cube");
  writecube(stem, row.markers);
  auditedmesh before;
  ASSERT_EQ(readaudited(stem, before), "");
  std::vector<int> markers;
  const std::string printed = coarsen(row, stem, dir.file("coarse"), &markers);

  const int removed = printedcount(printed, " points are removed.\n");
  EXPECT_EQ(removed > 0, row.removes) << printed;
  auditedmesh after;
  ASSERT_EQ(readaudited(dir.file("coarse"), after), "");
  EXPECT_EQ(auditvolume(after, 1.0), "");
  EXPECT_EQ(auditboundary(after, cubesample()), "");
  EXPECT_EQ(after.points.size() + removed, before.points.size()) << printed;

  const std::set<xyz> was(before.points.begin(), before.points.end());
  const std::set<xyz> is(after.points.begin(), after.points.end());
  for (const xyz& p : after.points) EXPECT_TRUE(was.count(p)) << "a point was added";
  for (size_t i = 0; i < before.points.size(); i++) {
    const bool marked = !markers.empty() && markers[i] != 0;
    if (marked || (row.boundarykept && onboundary(before.points[i]))) {
      EXPECT_TRUE(is.count(before.points[i])) << "point " << i + 1 << " was removed";
    }
  }

  // The same run again writes the same bytes.
  coarsen(row, stem, dir.file("again"));
  EXPECT_EQ(filesdiffer(dir.file("again"), dir.file("coarse")), "");
}

// Without markers the refined cube coarsens back to its corners; with
// sizes (-m) a point goes where its neighbours are nearer than its size.
const coarsenrow coarsenrows[] = {
    {"MarkedBoundaryPointsAreProtected", true, 0.0, "rRVCC", true, true},
    {"WithYNoBoundaryPointIsTouched", false, 0.0, "rRYVCC", true, true},
    {"UnmarkedCubeCoarsens", false, 0.0, "rRVCC", false, true},
    {"SizesBelowTheSpacingKeepEveryPoint", false, 0.001, "rRmVCC", false, false},
    {"SizesAboveTheSpacingRemovePoints", false, 0.3, "rRmVCC", false, true},
};

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerCoarsenRuns, ::testing::ValuesIn(coarsenrows),
                         [](const ::testing::TestParamInfo<coarsenrow>& i) {
                           return std::string(i.param.name);
                         });

// The read mesh has each subsegment as a segment of its own: at every
// point inside a cube edge two of them meet in a straight line and are
// glued, and nowhere else.
TEST(SteinerSegmentGluing, GluesSegmentsMeetingInAStraightLine) {
  vxtest::TempDir dir("steiner");
  const std::string stem = dir.file("cube");
  writecube(stem, true);
  auditedmesh before;
  ASSERT_EQ(readaudited(stem, before), "");
  qembraio mesh;
  mesh.initialize();
  ASSERT_TRUE(mesh.load_tetmesh(stem.c_str()));
  std::string printed;
  ASSERT_EQ(wholerun("rRVV", &mesh, dir.file("coarse"), nullptr, &printed), 0) << printed;
  mesh.deinitialize();

  std::set<int> joints;
  const std::string head = "\n  Glue two insegs (";
  for (size_t at = printed.find(head); at != std::string::npos; at = printed.find(head, at + 1)) {
    int a = 0, w = 0, v = 0;
    ASSERT_EQ(std::sscanf(printed.c_str() + at + head.size(), "%d, %d) at %d.", &a, &w, &v), 3);
    const xyz &pa = before.points[a - 1], &pw = before.points[w - 1], &pv = before.points[v - 1];
    EXPECT_TRUE(inneredgepoint(pv)) << v;
    // a, v and w on one cube edge: the coordinates at 0 or 1 agree.
    for (int k = 0; k < 3; k++) {
      if (pv[k] == 0.0 || pv[k] == 1.0) {
        EXPECT_EQ(pa[k], pv[k]);
        EXPECT_EQ(pw[k], pv[k]);
      }
    }
    EXPECT_TRUE(joints.insert(v).second) << "glued twice at " << v;
  }
  int inner = 0;
  for (const xyz& p : before.points) inner += inneredgepoint(p) ? 1 : 0;
  EXPECT_GT(inner, 0);
  EXPECT_EQ((int)joints.size(), inner) << printed;
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
