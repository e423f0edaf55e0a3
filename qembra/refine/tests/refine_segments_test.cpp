// Repair of encroached subsegments: the split point (middle, rules 2 and 3
// next to one acute end, the small shift), the refusal by local sizes, -Y
// and length bounds, and whole repairs of a mesh whose segments are
// encroached: by edge splits, by cavities (-X), within a budget, and
// keeping hull segments with -Y.
#include <gtest/gtest.h>

#include <cmath>

#include "qembra/cavity/tests/cavity_fixture.h"
#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/regions/tests/regions_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::badface badface;
typedef qembramesh::face face;
typedef std::array<double, 3> xyz;

// Two points and a reference point, one of the ends acute or none.
meshinput splitends(const xyz& e1, const xyz& e2, const xyz& r) {
  meshinput d;
  d.points = {e1, e2, r};
  d.switches = "pq";
  return d;
}

struct splitcase {
  const char* name;
  xyz e1, e2, r;
  int acute;          // -1 none, 0 or 1 the acute end, 2 both
  bool useref;
  int rule;           // 0 middle, 2 or 3
  double fromcentre;  // the expected distance from the centre end
};
void PrintTo(const splitcase& c, std::ostream* os) { *os << c.name; }

class RefineSplitPoint : public ::testing::TestWithParam<splitcase> {};

TEST_P(RefineSplitPoint, PlacedByTheRuleAndShiftedSlightly) {
  const splitcase& c = GetParam();
  builtmesh bm(splitends(c.e1, c.e2, c.r));
  qembramesh& m = bm.m;
  for (int k = 0; k < 2; k++) {
    if (c.acute == k || c.acute == 2) m.setpointtype(bm.pts[k], qembramesh::ACUTEPOINT);
  }
  double* ref = c.useref ? bm.pts[2] : nullptr;
  const double* z = c.acute == 1 ? bm.pts[1] : bm.pts[0];
  double p[3];
  const long r2 = m.r2count, r3 = m.r3count;
  m.getsplitpoint(bm.pts[0], bm.pts[1], ref, p);
  EXPECT_EQ(m.r2count - r2, c.rule == 2 ? 1 : 0);
  EXPECT_EQ(m.r3count - r3, c.rule == 3 ? 1 : 0);
  // On the segment, at the rule's place, moved away from the centre end by
  // less than a thousandth of a.
  const double L = vec::dist(bm.pts[0], bm.pts[1]);
  EXPECT_NEAR(vec::dist(bm.pts[0], p) + vec::dist(p, bm.pts[1]), L, 1e-12);
  const double d = vec::dist(z, p);
  double unshifted[3];
  const double* f = z == bm.pts[0] ? bm.pts[1] : bm.pts[0];
  for (int k = 0; k < 3; k++) unshifted[k] = z[k] + c.fromcentre / L * (f[k] - z[k]);
  const double a = c.rule == 0 ? L / 2.0 : vec::dist(ref, unshifted);
  EXPECT_GE(d, c.fromcentre - 1e-12);
  EXPECT_LT(d, c.fromcentre + 0.001 * a);
}

const double A2 = std::sqrt(5.0);                   // |(2, 1, 0)|
const double A3 = std::sqrt(1.9 * 1.9 + 0.01);      // |(1.9, 0.1, 0)|
const double D3 = std::sqrt((A3 - 1.9) * (A3 - 1.9) + 0.01);
const splitcase kSplit[] = {
    {"no_reference_middle", {0, 0, 0}, {4, 0, 0}, {1, 1, 0}, 0, false, 0, 2.0},
    {"two_acute_ends_middle", {0, 0, 0}, {4, 0, 0}, {1, 1, 0}, 2, true, 0, 2.0},
    {"no_acute_end_middle", {0, 0, 0}, {4, 0, 0}, {1, 1, 0}, -1, true, 0, 2.0},
    {"rule2_reference_distance", {0, 0, 0}, {10, 0, 0}, {2, 1, 0}, 0, true, 2, A2},
    {"rule2_from_the_far_end", {10, 0, 0}, {0, 0, 0}, {2, 1, 0}, 1, true, 2, A2},
    {"rule3_reference_close_to_it", {0, 0, 0}, {2, 0, 0}, {1.9, 0.1, 0}, 0, true, 3, A3 - D3},
    {"rule3_half_the_distance", {0, 0, 0}, {2, 0, 0}, {1.5, 1.5, 0}, 0, true, 3,
     std::sqrt(4.5) / 2.0},
};
INSTANTIATE_TEST_SUITE_P(Rows, RefineSplitPoint, ::testing::ValuesIn(kSplit),
                         rowname<::testing::TestParamInfo<splitcase>>);

// The book of three facets, its outer corners and wedge centres moved off
// one plane (so that no five points are cospherical with the spine's
// middle): the spine 0-1 is encroached by the wedges' centres; its hull
// segments lie on the outer faces. A segment constraint gives the
// subsegments their length-bound slot.
std::unique_ptr<builtmesh> book(const std::string& switches, bool constrained = false) {
  meshinput d = bookvolume();
  const double z[6] = {2.3, 1.8, 2.1, 2.2, 1.7, 2.05};
  for (int i = 0; i < 6; i++) d.points[2 + i][2] = z[i];
  d.switches = switches;
  if (constrained) d.segmentconstraints = {0, 1, 4.0};
  std::unique_ptr<builtmesh> bm(new builtmesh(d));
  bm->m.unifysegments();
  bm->m.steinerbudget = bm->b.steinerlimit;
  return bm;
}

struct acceptcase {
  const char* name;
  const char* switches;
  int a, b;            // the subsegment's ends
  double sizes[2];     // local sizes of its ends
  bool withref;
  double lengthbound;  // > 0: a length bound on the subsegment
  bool accept;
  int near, rejected;  // counters
};
void PrintTo(const acceptcase& c, std::ostream* os) { *os << c.name; }

class RefineAcceptSegPoint : public ::testing::TestWithParam<acceptcase> {};

TEST_P(RefineAcceptSegPoint, LocalSizesYAndBounds) {
  const acceptcase& c = GetParam();
  auto bm = book(c.switches, c.lengthbound > 0.0);
  qembramesh& m = bm->m;
  face seg{nullptr, 0};
  m.subsegpool->traversalinit();
  while (qembramesh::shellface g = m.shellfacetraverse(m.subsegpool)) {
    const int x = bm->position(g[3]), y = bm->position(g[4]);
    if ((x == c.a && y == c.b) || (x == c.b && y == c.a)) seg = face{g, 0};
  }
  ASSERT_NE(seg.sh, nullptr);
  ASSERT_EQ(m.hasconstraints, c.lengthbound > 0.0 ? 1 : 0);
  if (c.lengthbound > 0.0) m.setareabound(seg, c.lengthbound);
  const double* e1 = qembramesh::sorg(seg);
  const double* e2 = qembramesh::sdest(seg);
  bm->pts[c.a][m.pointmtrindex] = c.sizes[0];
  bm->pts[c.b][m.pointmtrindex] = c.sizes[1];
  // A candidate a quarter of the way from the first end.
  double p[3];
  for (int k = 0; k < 3; k++) p[k] = e1[k] + 0.25 * (e2[k] - e1[k]);
  EXPECT_EQ(m.acceptsegpt(p, c.withref ? bm->pts[5] : nullptr, &seg), c.accept);
  EXPECT_EQ(m.nearsegptcount, c.near);
  EXPECT_EQ(m.rejsegptcount, c.rejected);
}

// The spine 0-1 has length 4: the candidate lies 1 from one end, 3 from
// the other.
const acceptcase kAccept[] = {
    {"no_sizes", "pq", 0, 1, {0, 0}, false, 0, true, 0, 0},
    {"sizes_clear_of_it", "pq", 0, 1, {0.9, 2.9}, false, 0, true, 0, 0},
    {"too_close_to_an_end", "pq", 0, 1, {1.1, 0}, false, 0, false, 0, 1},
    {"too_close_with_a_reference", "pq", 0, 1, {1.1, 0}, true, 0, true, 1, 0},
    {"length_bound_overrides_sizes", "pq", 0, 1, {5, 5}, false, 3.0, true, 0, 0},
    {"length_bound_met", "pq", 0, 1, {5, 5}, false, 4.5, false, 0, 1},
    // Where the version lets -Y rule refinement, it keeps hull segments
    // (-YY every segment) unsplit.
    {"Y_keeps_a_hull_segment", "pqY", 0, 2, {0, 0}, false, 0,
     version::kAcceptIgnoresNoSplitBoundary, 0, 0},
    {"Y_splits_an_inner_segment", "pqY", 0, 1, {0, 0}, false, 0, true, 0, 0},
    {"YY_keeps_every_segment", "pqYY", 0, 1, {0, 0}, false, 0,
     version::kAcceptIgnoresNoSplitBoundary, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Rows, RefineAcceptSegPoint, ::testing::ValuesIn(kAccept),
                         rowname<::testing::TestParamInfo<acceptcase>>);

struct repaircase {
  const char* name;
  const char* switches;
  int budget;  // -1: none
  long added;  // new points
};
void PrintTo(const repaircase& c, std::ostream* os) { *os << c.name; }

class RefineRepairSegments : public ::testing::TestWithParam<repaircase> {};

int encroachedsegments(qembramesh& m) {
  int k = 0;
  m.subsegpool->traversalinit();
  while (qembramesh::shellface g = m.shellfacetraverse(m.subsegpool)) {
    face s{g, 0};
    k += m.checkseg4encroach(&s, nullptr, nullptr, false);
  }
  return k;
}

// The unit cube whose twelve edges are bounded to length 0.3: each is
// encroached until it is split into four pieces (1, 1/2, 1/4), 36 points
// in all; the right angles give no cascade.
TEST_P(RefineRepairSegments, BoundedEdgesOfACube) {
  const repaircase& c = GetParam();
  meshinput d = segmentedcube();
  d.switches = c.switches;
  d.segmentconstraints = {0, 1, 0.3};
  builtmesh bm(d);
  qembramesh& m = bm.m;
  m.unifysegments();
  m.subsegpool->traversalinit();
  while (qembramesh::shellface g = m.shellfacetraverse(m.subsegpool)) {
    m.setareabound(face{g, 0}, 0.3);
  }
  m.steinerbudget = c.budget;
  const long points = m.pointpool->livecount;
  const double volume = meshvolume(m);
  ASSERT_EQ(encroachedsegments(m), 12);
  m.encsegpool = new qembramesh::memorypool((int)sizeof(badface), 4092, WORD_POINTER, 0);
  m.tallencsegs(nullptr, 0, nullptr);
  m.repairencsegs(false, false);
  delete m.encsegpool;
  m.encsegpool = nullptr;
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(carvedmeshfault(m), "");
  EXPECT_NEAR(meshvolume(m), volume, 1e-12);
  EXPECT_EQ(m.pointpool->livecount - points, c.added);
  if (c.budget < 0 && c.added > 0) {
    EXPECT_EQ(encroachedsegments(m), 0);
    EXPECT_EQ(m.subsegpool->livecount, 48);
  }
  if (c.budget >= 0) {
    EXPECT_EQ(m.steinerbudget, 0);
  }
  // Every new point lies on a cube edge and names its subsegment.
  m.pointpool->traversalinit();
  while (double* p = m.pointtraverse()) {
    if (m.pointtype(p) != qembramesh::SEGSTEINERPOINT) continue;
    int onface = 0;
    for (int k = 0; k < 3; k++) onface += (p[k] == 0.0 || p[k] == 1.0);
    EXPECT_EQ(onface, 2) << p[0] << " " << p[1] << " " << p[2];
    EXPECT_NE(m.point2sh(p), nullptr);
  }
}

const repaircase kRepair[] = {
    {"edge_splits", "pq", -1, 36},
    {"cavities_with_X", "pqX", -1, 36},
    {"reference_points_with_D", "pqD", -1, 36},
    {"budget_of_five", "pq", 5, 5},
    {"budget_spent", "pq", 0, 0},
    {"Y_keeps_the_hull_segments", "pqY", -1, version::kAcceptIgnoresNoSplitBoundary ? 36 : 0},
    {"YY_splits_nothing", "pqYY", -1, version::kAcceptIgnoresNoSplitBoundary ? 36 : 0},
};
INSTANTIATE_TEST_SUITE_P(Rows, RefineRepairSegments, ::testing::ValuesIn(kRepair),
                         rowname<::testing::TestParamInfo<repaircase>>);

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
