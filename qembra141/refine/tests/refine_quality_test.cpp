// Quality tests against hand-computed values: radius-edge ratios and their
// buckets, volume bounds (one maximum, per region), sizes from a background
// mesh, flat tetrahedra, the smallest angle and area of subfaces (skinny
// ones by area only), and subsegment length bounds.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "qembra141/refine/tests/refine_fixture.h"

namespace qembra_141 {
namespace {

using namespace testing_mesh;
typedef qembramesh::face face;
typedef qembramesh::triface triface;
typedef std::array<double, 3> xyz;

meshinput onetet(const std::array<xyz, 4>& c, const std::string& switches) {
  meshinput d;
  d.points.assign(c.begin(), c.end());
  d.tets = {{0, 1, 2, 3}};
  d.switches = switches;
  return d;
}

// Circumradius^2 0.75, shortest edge 1: key 0.75, volume 1/6.
const std::array<xyz, 4> kCorner = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Circumcentre (1, 1, 0.5): key 2.25 / 1, volume 2/3.
const std::array<xyz, 4> kPyramid = {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 1}}};
// Circumcentre (1, 1, 0.1): key 2.01 / 0.04 = 50.25, volume 2/15.
const std::array<xyz, 4> kFlat = {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0.2}}};

struct tetrow {
  const char* name;
  std::array<xyz, 4> corners;
  const char* switches;
  double volumebound;         // with -a and no number
  std::array<double, 4> sizes;  // with -b (all 0: no background mesh)
  bool bad;
  double key;
  int bucket;
};
void PrintTo(const tetrow& r, std::ostream* os) { *os << r.name; }

class RefineTetQuality : public ::testing::TestWithParam<tetrow> {};

TEST_P(RefineTetQuality, RatioVolumeAndSize) {
  const tetrow& r = GetParam();
  const bool background = std::string(r.switches).find('b') != std::string::npos;
  meshinput bgdata = cube5();
  bgdata.switches = "r";
  bgdata.pointattributes.assign(8, {1.0});
  builtmesh bg(bgdata);
  meshinput d = onetet(r.corners, r.switches);
  if (background) {
    for (double s : r.sizes) d.pointattributes.push_back({s});
  }
  builtmesh bm(d, background ? &bg.m : nullptr);
  refinepools pools(bm.m);
  triface t{bm.tets[0], 0, 0};
  if (bm.b.regionvolume) bm.m.setvolumebound(t.tet, r.volumebound);
  EXPECT_EQ(bm.m.checktet4badqual(&t, true), r.bad);
  auto served = pools.draintets();
  ASSERT_EQ(served.size(), r.bad ? 1u : 0u);
  if (r.bad) {
    EXPECT_DOUBLE_EQ(served[0].key, r.key);
    EXPECT_EQ(bm.m.badtetbucket(served[0].key), r.bucket);
    EXPECT_EQ(served[0].tt.tet, t.tet);
  }
}

const std::array<double, 4> kNoSizes = {0, 0, 0, 0};
INSTANTIATE_TEST_SUITE_P(
    Tetrahedra, RefineTetQuality,
    ::testing::Values(
        tetrow{"well_shaped", kCorner, "rq", 0, kNoSizes, false, 0, 0},
        tetrow{"flat_default_bound", kFlat, "rq", 0, kNoSizes, true, 50.25, 63},
        tetrow{"flat_bound_7", kFlat, "rq7", 0, kNoSizes, true, 50.25, 2},
        tetrow{"flat_bound_8", kFlat, "rq8", 0, kNoSizes, false, 0, 0},
        tetrow{"pyramid_bound_1_2", kPyramid, "rq1.2", 0, kNoSizes, true, 2.25, 1},
        tetrow{"ratio_equal_to_bound", kPyramid, "rq1.5", 0, kNoSizes, false, 0, 0},
        tetrow{"ratio_equal_volume_above_max", kPyramid, "rq1.5a0.5", 0, kNoSizes, true, 0, 0},
        tetrow{"volume_below_max", kPyramid, "rq1.5a1", 0, kNoSizes, false, 0, 0},
        tetrow{"region_bound_below_volume", kPyramid, "rq1.5a", 0.5, kNoSizes, true, 0, 0},
        tetrow{"region_bound_above_volume", kPyramid, "rq1.5a", 1.0, kNoSizes, false, 0, 0},
        tetrow{"region_bound_none", kPyramid, "rq1.5a", 0.0, kNoSizes, false, 0, 0},
        // s = sqrt(0.75) / sqrt(2) = 0.612..., and sqrt(0.75) = 0.866 with -R1.
        tetrow{"size_below_radius_share", kCorner, "rqb", 0, {1, 1, 1, 0.5}, true, 0, 0},
        tetrow{"size_zero_ignored", kCorner, "rqb", 0, {1, 1, 1, 0}, false, 0, 0},
        tetrow{"sizes_large", kCorner, "rqb", 0, {1, 1, 1, 1}, false, 0, 0},
        tetrow{"size_first_ratio_1", kCorner, "rqbR1", 0, {1, 0.8, 1, 1}, true, 0, 0},
        tetrow{"size_first_ratio_0", kCorner, "rqbR0", 0, {0.1, 0.1, 0.1, 0.1}, false, 0, 0}),
    [](const ::testing::TestParamInfo<tetrow>& i) { return std::string(i.param.name); });

// A tetrahedron whose rows are singular has no circumcentre: it is not bad
// and is never queued, even when every volume would be too large.
TEST(RefineQuality, SingularTetrahedronIsNotBad) {
  for (int collapse = 0; collapse < 2; collapse++) {
    builtmesh bm(onetet(kCorner, "rqa1e-9"));
    refinepools pools(bm.m);
    qembramesh::point top = bm.pts[3];
    if (collapse == 0) {
      top[2] = 0.0;  // all four corners in one plane
    } else {
      top[0] = top[1] = top[2] = 0.0;  // on the first corner
    }
    triface t{bm.tets[0], 0, 0};
    EXPECT_FALSE(bm.m.checktet4badqual(&t, true)) << collapse;
    EXPECT_EQ(bm.m.badtetpool->livecount, 0) << collapse;
    bm.m.tallbadtetrahedrons();
    EXPECT_EQ(bm.m.dequeuebadtet(), nullptr) << collapse;
  }
}

TEST(RefineQuality, PassOverAllTetrahedraQueuesTheBadOnes) {
  meshinput d = cube5();
  d.switches = "rqa0.2";  // the four corner tetrahedra have 1/6, the middle one 1/3
  builtmesh bm(d);
  refinepools pools(bm.m);
  bm.m.tallbadtetrahedrons();
  auto served = pools.draintets();
  ASSERT_EQ(served.size(), 1u);
  EXPECT_EQ(served[0].tt.tet, bm.tets[4]);
  EXPECT_EQ(served[0].key, 0.0);
}

const double kDeg = 3.141592653589793 / 180.0;
xyz polar(double degrees) { return {std::cos(degrees * kDeg), std::sin(degrees * kDeg), 0}; }

struct subrow {
  const char* name;
  std::array<xyz, 3> corners;
  std::array<int, 3> order;  // corner order of the subface
  bool skinny;
  double areabound;  // with length and area bounds in use; < 0: none
  bool bad;
};
void PrintTo(const subrow& r, std::ostream* os) { *os << r.name; }

class RefineSubQuality : public ::testing::TestWithParam<subrow> {};

TEST_P(RefineSubQuality, SmallestAngleAndArea) {
  const subrow& r = GetParam();
  meshinput d;
  d.points = {r.corners[0], r.corners[1], r.corners[2], {0.2, 0.1, 1}};
  d.tets = {{0, 1, 2, 3}};
  d.triangles = {{r.order[0], r.order[1], r.order[2]}};
  d.switches = "rq";
  if (r.areabound >= 0.0) d.segmentconstraints = {0, 1, 10.0};
  builtmesh bm(d);
  refinepools pools(bm.m);
  face s{bm.subfaces[0], 0};
  if (r.skinny) bm.m.setshelltype(s.sh, qembramesh::SKINNY_SHELL);
  if (r.areabound >= 0.0) bm.m.setareabound(s.sh, r.areabound);
  EXPECT_EQ(bm.m.checksub4badqual(&s, true), r.bad);
  auto served = pools.drainsubfaces();
  ASSERT_EQ(served.size(), r.bad ? 1u : 0u);
  if (r.bad) {
    EXPECT_EQ(served[0].second, 2);
    EXPECT_EQ(served[0].first.foppo, nullptr);
    EXPECT_EQ(served[0].first.cent[0], 0.0);
  }
}

// Isosceles triangles with the apex angle at (0,0,0): 10 degrees (area
// sin(10)/2 = 0.0868) is below the 20-degree minimum, 30 degrees is not;
// the right triangle 3-4-5 has area 6 and smallest angle 36.87 degrees.
const std::array<xyz, 3> kTen = {{{0, 0, 0}, {1, 0, 0}, polar(10)}};
const std::array<xyz, 3> kThirty = {{{0, 0, 0}, {1, 0, 0}, polar(30)}};
const std::array<xyz, 3> kRight = {{{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}};
INSTANTIATE_TEST_SUITE_P(
    Subfaces, RefineSubQuality,
    ::testing::Values(subrow{"ten_degrees_at_origin", kTen, {0, 1, 2}, false, -1, true},
                      subrow{"ten_degrees_at_apex", kTen, {1, 2, 0}, false, -1, true},
                      subrow{"ten_degrees_at_destination", kTen, {2, 0, 1}, false, -1, true},
                      subrow{"thirty_degrees", kThirty, {0, 1, 2}, false, -1, false},
                      subrow{"thirty_degrees_at_apex", kThirty, {1, 2, 0}, false, -1, false},
                      subrow{"skinny_by_angle", kTen, {0, 1, 2}, true, -1, false},
                      subrow{"skinny_above_area_bound", kTen, {0, 1, 2}, true, 0.05, true},
                      subrow{"skinny_below_area_bound", kTen, {0, 1, 2}, true, 0.1, false},
                      subrow{"area_above_bound", kRight, {0, 1, 2}, false, 5.0, true},
                      subrow{"area_below_bound", kRight, {2, 0, 1}, false, 7.0, false},
                      subrow{"area_no_bound", kRight, {0, 1, 2}, false, 0.0, false}),
    [](const ::testing::TestParamInfo<subrow>& i) { return std::string(i.param.name); });

// A subsegment of length 2 against its length bound, directly and through
// the pass over all subsegments (nothing encroaches upon it).
TEST(RefineQuality, SubsegmentLongerThanItsBound) {
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {1, 3, 0}, {1, 0, 3}, {1, -3, 0}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 3, 4}};
  d.triangles = hulltriangles(d);
  d.segments = {{0, 1}};
  d.segmentconstraints = {0, 1, 1.5};
  d.switches = "rqVVV";
  for (double bound : {1.5, 2.5}) {
    builtmesh bm(d);
    refinepools pools(bm.m);
    face s = subsegment(bm, 0, 1);
    bm.m.setareabound(s.sh, bound);
    std::string out;
    bool bad = false;
    thrown([&] { bad = bm.m.checkseg4badqual(&s, false); }, &out);
    EXPECT_EQ(bad, bound < 2.0) << bound;
    bool grew = false;
    thrown([&] { grew = bm.m.tallencsegs(nullptr, 0, nullptr); }, &out);
    EXPECT_EQ(grew, bound < 2.0) << bound;
    EXPECT_EQ(bm.m.badsegpool->livecount, bound < 2.0 ? 1 : 0);
    EXPECT_EQ(out.find("    Queuing badqual subsegment (0, 1).\n") != std::string::npos, bound < 2.0)
        << out;
  }
}

}  // namespace
}  // namespace qembra_141
