// Sharp segments and feature-point sizes: a wedge whose 30 degree edge and
// cap corners make five of its nine segments sharp at 65 degrees (all nine
// at 80, none at 25), a cube with none; the sizes of the wedge's vertices
// against their nearest neighbours (a point on a sharp segment standing for
// the segment's far end), limited by -a, and interpolated on the segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "qembra/cavity/tests/cavity_fixture.h"
#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/geometry/geometry_vec.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;
const double kPi = 3.141592653589793;

// A prism of height 1 over the triangle (0, 0), (1, 0), (cos 30, sin 30):
// angles 30, 75 and 75 degrees. Bottom 0, 1, 2; top 3, 4, 5; with
// `steiner`, point 6 halves the edge 0-3 as a point added on it.
meshinput wedgemesh(const std::string& switches, bool steiner) {
  meshinput d;
  const double c = std::cos(kPi / 6.0), n = std::sin(kPi / 6.0);
  d.points = {{0, 0, 0}, {1, 0, 0}, {c, n, 0}, {0, 0, 1}, {1, 0, 1}, {c, n, 1}};
  d.tets = {{0, 1, 2, 3}, {1, 2, 3, 4}, {2, 3, 4, 5}};
  std::vector<int> vertical = {0, 3};
  if (steiner) {
    d.points.push_back({0, 0, 0.5});
    d.tets[0] = {0, 1, 2, 6};
    d.tets.push_back({6, 1, 2, 3});
    vertical = {0, 6, 3};
  }
  d.triangles = hulltriangles(d);
  d.segments = {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}, vertical, {1, 4}, {2, 5}};
  d.switches = switches;
  return d;
}

// The end positions of the sharp subsegments.
std::set<std::pair<int, int>> sharpends(builtmesh& bm) {
  std::set<std::pair<int, int>> out;
  qembramesh& m = bm.m;
  m.subsegpool->traversalinit();
  while (qembramesh::shellface g = m.shellfacetraverse(m.subsegpool)) {
    if (m.shelltype(face{g, 0}) != qembramesh::SHARP) continue;
    const int a = bm.position(g[3]), b = bm.position(g[4]);
    out.insert({std::min(a, b), std::max(a, b)});
  }
  return out;
}

struct sharpcase {
  const char* name;
  bool cube;
  double angle;
  std::set<std::pair<int, int>> sharp;
  const char* countline;  // null: none printed
  double minface, mindihedral;  // degrees
};
void PrintTo(const sharpcase& c, std::ostream* os) { *os << c.name; }

class RefineSharpSegments : public ::testing::TestWithParam<sharpcase> {};

TEST_P(RefineSharpSegments, ByDihedralAndCornerAngles) {
  const sharpcase& c = GetParam();
  meshinput d = c.cube ? segmentedcube() : wedgemesh("pq", false);
  d.switches = "pq";
  builtmesh bm(d);
  qembramesh& m = bm.m;
  m.unifysegments();
  bm.b.verbose = 1;
  std::string out;
  EXPECT_EQ(thrown([&] { m.marksharpsegments(c.angle); }, &out), 0);
  bm.b.verbose = 0;
  EXPECT_EQ(out.rfind("  Marking sharp segments.\n", 0), 0u) << out;
  EXPECT_EQ(occurrences(out, "sharp segments.\n"), c.countline != nullptr ? 2 : 1) << out;
  if (c.countline != nullptr) EXPECT_NE(out.find(c.countline), std::string::npos) << out;
  EXPECT_EQ(sharpends(bm), c.sharp);
  EXPECT_NEAR(m.mininputfaceangle * 180.0 / kPi, c.minface, 1e-9);
  EXPECT_NEAR(m.mininputfacetdihedral * 180.0 / kPi, c.mindihedral, 1e-9);
}

const std::set<std::pair<int, int>> kAll = {{0, 1}, {1, 2}, {0, 2}, {3, 4}, {4, 5},
                                            {3, 5}, {0, 3}, {1, 4}, {2, 5}};
const sharpcase kSharp[] = {
    {"wedge_at_65", false, 65, {{0, 1}, {0, 2}, {3, 4}, {3, 5}, {0, 3}}, "  5 sharp segments.\n",
     30, 30},
    {"wedge_at_80", false, 80, kAll, "  9 sharp segments.\n", 30, 30},
    {"wedge_at_25", false, 25, {}, nullptr, 30, 30},
    {"cube_at_65", true, 65, {}, nullptr, 90, 90},
};
INSTANTIATE_TEST_SUITE_P(Rows, RefineSharpSegments, ::testing::ValuesIn(kSharp),
                         rowname<::testing::TestParamInfo<sharpcase>>);

// The size a feature point must get: the nearest corner of its
// tetrahedra, point 6 (on the edge 0-3) standing for the far end 0 or 3,
// and the bounding-box diagonal at most.
double nearestsize(builtmesh& bm, int p) {
  double best = bm.m.diagonal;
  for (qembramesh::tetrahedron t : livetets(bm.m)) {
    if (qembramesh::cornerslot(t, bm.pts[p]) < 0) continue;
    for (int k = 0; k < 4; k++) {
      int v = bm.position(t[4 + k]);
      if (v == p) continue;
      if (v == 6) v = p == 0 ? 3 : p == 3 ? 0 : 6;
      best = std::min(best, vec::dist(bm.pts[p], bm.pts[v]));
    }
  }
  return best;
}

struct sizecase {
  const char* name;
  const char* switches;
  double limit;  // the -a limit, or a large value
  double preset;  // a size point 0 has before
  // Point 6 comes as a plain segment vertex linked to its subsegment: the
  // deciding retypes it as a segment Steiner point (-Y keeps it, where
  // the version says so).
  bool retype = false;
};
void PrintTo(const sizecase& c, std::ostream* os) { *os << c.name; }

class RefineFeatureSizes : public ::testing::TestWithParam<sizecase> {};

TEST_P(RefineFeatureSizes, NearestNeighbourLimitedAndInterpolated) {
  const sizecase& c = GetParam();
  builtmesh bm(wedgemesh(c.switches, true));
  qembramesh& m = bm.m;
  m.unifysegments();
  // Point 6 was added on the edge 0-3.
  double* s6 = bm.pts[6];
  m.setpointtype(s6, c.retype ? qembramesh::SEGMENTPOINT : qembramesh::SEGSTEINERPOINT);
  m.subsegpool->traversalinit();
  while (qembramesh::shellface g = m.shellfacetraverse(m.subsegpool)) {
    if (g[3] == s6 || g[4] == s6) m.setpoint2sh(s6, qembramesh::encode(g, 0));
  }
  const int mtr = m.pointmtrindex;
  bm.pts[0][mtr] = c.preset;
  bm.pts[4][mtr] = 0.0;
  m.marksharpsegments(65);
  bm.b.verbose = 1;
  std::string out;
  EXPECT_EQ(thrown([&] { m.decidefeaturepointsizes(); }, &out), 0);
  bm.b.verbose = 0;
  EXPECT_EQ(out.rfind("  Deciding feature-point sizes.\n", 0), 0u) << out;
  const bool kept = c.retype && bm.b.nosplitboundary > 0 && version::kFeatureRetypeSkippedByY;
  EXPECT_EQ(m.pointtype(s6), kept ? qembramesh::SEGMENTPOINT : qembramesh::SEGSTEINERPOINT);
  if (kept) {  // a vertex of its own, a feature point with a size of its own
    EXPECT_NE(out.find("  7 feature points.\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Steiner feature points"), std::string::npos) << out;
    return;
  }
  EXPECT_NE(out.find("  6 feature points.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  1 Steiner feature points.\n"), std::string::npos) << out;
  for (int p = 0; p < 6; p++) {
    const double want = std::min(p == 0 && c.preset > 0 ? c.preset : nearestsize(bm, p), c.limit);
    EXPECT_NEAR(bm.pts[p][mtr], want, 1e-12) << "point " << p;
  }
  EXPECT_NEAR(s6[mtr], 0.5 * (bm.pts[0][mtr] + bm.pts[3][mtr]), 1e-12);
}

const sizecase kSizes[] = {
    {"nearest_neighbours", "pq", 1e9, 0.0},
    {"a_preset_size_kept", "pq", 1e9, 0.25},
    {"limited_by_a", "pqa0.01", std::cbrt(0.06), 0.0},
    {"segment_point_retyped", "pq", 1e9, 0.0, true},
    {"segment_point_retyped_unless_Y", "pqY", 1e9, 0.0, true},
};
INSTANTIATE_TEST_SUITE_P(Rows, RefineFeatureSizes, ::testing::ValuesIn(kSizes),
                         rowname<::testing::TestParamInfo<sizecase>>);

// Without a sharp segment no point keeps a size.
TEST(RefineFeatureSizesNone, EverySizeCleared) {
  meshinput d = segmentedcube();
  d.switches = "pq";
  builtmesh bm(d);
  qembramesh& m = bm.m;
  m.unifysegments();
  for (int p = 0; p < 8; p++) bm.pts[p][m.pointmtrindex] = 0.7;
  m.marksharpsegments(65);
  m.decidefeaturepointsizes();
  for (int p = 0; p < 8; p++) EXPECT_EQ(bm.pts[p][m.pointmtrindex], 0.0) << "point " << p;
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
