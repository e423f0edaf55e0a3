// Whole runs with Steiner point removal: a refined cube written with point
// markers and read back (-r) is coarsened (-R); no point is added, every
// marked point is kept, -Y keeps every boundary point, the segments meeting
// in a straight line are glued; each mesh passes both consistency checks
// and the independent checker, and a rerun writes the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "qembra142/tests/meshaudit.h"
#include "qembra142/tests/plcsamples.h"
#include "vxtest/tempdir.h"

namespace qembra_142 {
namespace testing_mesh {
namespace {

const char kConsistent[] = "  In my studied opinion, the mesh appears to be consistent.";
const char kConnected[] = "  Mesh boundaries connected correctly.";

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

struct coarsenrow {
  const char* name;
  bool markers;          // the written cube carries point markers
  const char* switches;  // of the run on it
  bool boundarykept;     // every point on the cube's boundary stays
};
void PrintTo(const coarsenrow& r, std::ostream* os) { *os << r.name; }

class SteinerCoarsenRuns : public ::testing::TestWithParam<coarsenrow> {};

// The row's run on a read mesh, written as `outstem`.
std::string coarsen(const coarsenrow& row, const std::string& outstem, qembraio& mesh) {
  std::string printed;
  EXPECT_EQ(wholerun(row.switches, &mesh, outstem, nullptr, &printed), 0) << printed;
  EXPECT_NE(printed.find(kConsistent), std::string::npos) << printed;
  EXPECT_NE(printed.find(kConnected), std::string::npos) << printed;
  return printed;
}

TEST_P(SteinerCoarsenRuns, RemovesInnerPointsOnly) {
  const coarsenrow& row = GetParam();
  vxtest::TempDir dir("steiner");
  const std::string stem = dir.file("cube");
  writecube(stem, row.markers);
  auditedmesh before;
  ASSERT_EQ(readaudited(stem, before), "");
  qembraio mesh;
  mesh.initialize();
  ASSERT_TRUE(mesh.load_tetmesh(stem.c_str()));
  ASSERT_EQ(mesh.pointmarkerlist != nullptr, row.markers);
  std::vector<int> markers;
  if (row.markers) markers.assign(mesh.pointmarkerlist, mesh.pointmarkerlist + mesh.numberofpoints);
  const std::string printed = coarsen(row, dir.file("coarse"), mesh);
  mesh.deinitialize();

  const int removed = printedcount(printed, " points are removed.\n");
  EXPECT_GT(removed, 0) << printed;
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
  qembraio again;
  again.initialize();
  ASSERT_TRUE(again.load_tetmesh(stem.c_str()));
  coarsen(row, dir.file("again"), again);
  again.deinitialize();
  for (const char* suffix : {".node", ".ele", ".face"}) {
    EXPECT_EQ(vxtest::read_file(dir.file("again") + suffix),
              vxtest::read_file(dir.file("coarse") + suffix))
        << suffix;
  }
}

const coarsenrow coarsenrows[] = {
    {"MarkedBoundaryPointsAreProtected", true, "rRVCC", true},
    {"WithYNoBoundaryPointIsTouched", false, "rRYVCC", true},
};

INSTANTIATE_TEST_SUITE_P(Rows, SteinerCoarsenRuns, ::testing::ValuesIn(coarsenrows),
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
}  // namespace qembra_142
