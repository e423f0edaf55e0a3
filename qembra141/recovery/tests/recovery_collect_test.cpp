// Subface collections in one facet: the region connected to a named
// subface (its border subsegments deleted on request), and the subfaces
// whose circumcircle holds a new point strictly inside, never across a
// segment. The facet is a square ABCD (four cocircular corners) split
// along AC, with the triangle AEB below AB and a triangle far away.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh Q;

const std::vector<std::array<double, 3>> facetpoints = {
    {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, -5, 0}, {30, 0, 0}, {40, 0, 0}, {30, 10, 0}};
// T0 = ABC, T1 = ACD, T2 = AEB, T3 far away.
const std::vector<std::array<int, 3>> facettriangles = {{0, 1, 2}, {0, 2, 3}, {0, 4, 1}, {5, 6, 7}};

// The triangle numbers of a list of subfaces.
std::set<int> trianglesof(builtmesh& bm, Q::list& l) {
  std::set<int> out;
  for (int i = 0; i < l.len(); i++) {
    const Q::shellface s = static_cast<Q::face*>(l[i])->sh;
    for (size_t k = 0; k < bm.subfaces.size(); k++) {
      if (bm.subfaces[k] == s) out.insert((int)k);
    }
  }
  return out;
}

std::string markedsubfaces(builtmesh& bm) {
  std::string bad;
  for (Q::shellface s : bm.subfaces) {
    if (Q::sinfected(Q::face{s, 0})) bad += "a subface stays marked\n";
  }
  return bad;
}

// The subsegments left, by their ends' input positions.
std::set<std::array<int, 2>> segmentsleft(builtmesh& bm) {
  std::set<std::array<int, 2>> out;
  bm.m.subsegpool->traversalinit();
  while (Q::shellface s = bm.m.shellfacetraverse(bm.m.subsegpool)) {
    int a = bm.position(s[3]), b = bm.position(s[4]);
    if (b < a) std::swap(a, b);
    out.insert({a, b});
  }
  return out;
}

// The subsegment a subface's edge from a to b carries (null: none).
Q::shellface segmentat(builtmesh& bm, int tri, int a, int b) {
  Q::face s{bm.subfaces[tri], 0};
  bm.m.findedge(&s, bm.pts[a], bm.pts[b]);
  Q::face seg;
  Q::sspivot(s, seg);
  return seg.sh == bm.m.dummysh ? nullptr : seg.sh;
}

struct regioncase {
  const char* name;
  bool removeseg;
  std::set<std::array<int, 2>> left;
};
void PrintTo(const regioncase& c, std::ostream* os) { *os << c.name; }

const regioncase regioncases[] = {
    {"KeepSegments", false, {{0, 1}, {2, 3}, {0, 3}, {5, 6}}},
    // CD and DA border the region; AB lies between two of its subfaces.
    {"DeleteBorderSegments", true, {{0, 1}, {5, 6}}},
};

class RecoveryCollectRegion : public ::testing::TestWithParam<regioncase> {};

TEST_P(RecoveryCollectRegion, CollectsTheConnectedSubfaces) {
  const regioncase& c = GetParam();
  meshinput d;
  d.points = facetpoints;
  d.triangles = facettriangles;
  d.segments = {{0, 1}, {2, 3}, {3, 0}, {5, 6}};
  d.switches = "pQ";
  builtmesh bm(d);
  Q& m = bm.m;
  const Q::shellface ab = segmentat(bm, 0, 0, 1);
  ASSERT_NE(ab, nullptr);
  m.dummysh[0] = Q::encode(bm.subfaces[1], 0);
  Q::list region(sizeof(Q::face), nullptr);
  m.retrievenewsubs(&region, c.removeseg);

  EXPECT_EQ(region.len(), 3);
  EXPECT_EQ(trianglesof(bm, region), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(markedsubfaces(bm), "");
  EXPECT_EQ(segmentsleft(bm), c.left);
  EXPECT_EQ(m.subsegpool->livecount, (long)c.left.size());
  // AB stays on both sides; the border edges of ACD lose theirs with it.
  EXPECT_EQ(segmentat(bm, 0, 0, 1), ab);
  EXPECT_EQ(segmentat(bm, 2, 0, 1), ab);
  EXPECT_EQ(segmentat(bm, 1, 2, 3) != nullptr, !c.removeseg);
  EXPECT_EQ(segmentat(bm, 1, 3, 0) != nullptr, !c.removeseg);
  EXPECT_NE(segmentat(bm, 3, 5, 6), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RecoveryCollect, RecoveryCollectRegion, ::testing::ValuesIn(regioncases),
                         [](const ::testing::TestParamInfo<regioncase>& i) {
                           return std::string(i.param.name);
                         });

TEST(RecoveryCollect, RegionWithoutANamedSubfaceIsAnInternalError) {
  meshinput d;
  d.points = facetpoints;
  d.triangles = facettriangles;
  d.switches = "pQ";
  builtmesh bm(d);
  Q::list region(sizeof(Q::face), nullptr);
  bm.m.dummysh[0] = Q::encode(bm.m.dummysh, 0);
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.retrievenewsubs(&region, false); }, &out), 2);
  EXPECT_NE(out.find("Internal error in retrievenewsubs():"), std::string::npos) << out;
}

// Where p lies against the circumcircle of abc in the plane z = 0, in
// rationals: > 0 strictly inside, 0 on it.
int incircle(const double* a, const double* b, const double* c, const double* p) {
  mpq_class m[3][3];
  const double* r[3] = {a, b, c};
  for (int i = 0; i < 3; i++) {
    const mpq_class x = mpq_class(r[i][0]) - mpq_class(p[0]);
    const mpq_class y = mpq_class(r[i][1]) - mpq_class(p[1]);
    m[i][0] = x;
    m[i][1] = y;
    m[i][2] = x * x + y * y;
  }
  const mpq_class det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                        m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  const mpq_class turn = (mpq_class(b[0]) - mpq_class(a[0])) * (mpq_class(c[1]) - mpq_class(a[1])) -
                         (mpq_class(b[1]) - mpq_class(a[1])) * (mpq_class(c[0]) - mpq_class(a[0]));
  return sgn(det) * sgn(turn);
}

struct circlecase {
  const char* name;
  std::array<double, 3> newpt;
  bool segmentab;
  double abovez;
  std::set<int> result;  // from T0
};
void PrintTo(const circlecase& c, std::ostream* os) { *os << c.name; }

const circlecase circlecases[] = {
    {"InsideAcrossDiagonal", {5, 1, 0}, true, 10, {0, 1}},
    {"InsideAcrossDiagonalBelow", {5, 1, 0}, true, -10, {0, 1}},
    // AEB's circle holds the point too, but AB is a segment.
    {"AcrossNoSegment", {5, 1, 0}, false, 10, {0, 1, 2}},
    {"AcrossNoSegmentBelow", {5, 1, 0}, false, -10, {0, 1, 2}},
    // (12, 6) lies on the circle through A, B, C, D.
    {"OnTheCircle", {12, 6, 0}, true, 10, {0}},
    {"OnTheCircleBelow", {12, 6, 0}, false, -10, {0}},
    {"JustInsideTheCircle", {11, 6, 0}, true, 10, {0, 1}},
    {"JustInsideTheCircleBelow", {11, 6, 0}, false, -10, {0, 1}},
};

class RecoveryCollectCircle : public ::testing::TestWithParam<circlecase> {};

TEST_P(RecoveryCollectCircle, AddsOnlyNeighboursWhoseCircleHoldsThePoint) {
  const circlecase& c = GetParam();
  meshinput d;
  d.points = facetpoints;
  d.triangles = facettriangles;
  if (c.segmentab) d.segments = {{0, 1}};
  d.switches = "pQ";
  builtmesh bm(d);
  Q& m = bm.m;
  double above[3] = {5, 5, c.abovez};
  double newpt[3] = {c.newpt[0], c.newpt[1], c.newpt[2]};
  m.abovepoint = above;
  Q::list cavity(sizeof(Q::face), nullptr);
  Q::face seed{bm.subfaces[0], 0};
  cavity.append(&seed);
  m.collectcavsubs(newpt, &cavity);

  EXPECT_EQ(trianglesof(bm, cavity), c.result);
  EXPECT_EQ(cavity.len(), (int)c.result.size());
  EXPECT_EQ(markedsubfaces(bm), "");
  // The exact oracle agrees with each decision at the seed's neighbours.
  for (int t : {1, 2}) {
    const auto& tri = facettriangles[t];
    const int in = incircle(bm.pts[tri[0]], bm.pts[tri[1]], bm.pts[tri[2]], newpt);
    const bool crossable = t == 1 || !c.segmentab;
    EXPECT_EQ(c.result.count(t) == 1, crossable && in > 0) << "triangle " << t;
  }
  if (std::string(c.name).find("OnTheCircle") == 0) {
    EXPECT_EQ(incircle(bm.pts[0], bm.pts[2], bm.pts[3], newpt), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(RecoveryCollect, RecoveryCollectCircle, ::testing::ValuesIn(circlecases),
                         [](const ::testing::TestParamInfo<circlecase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
