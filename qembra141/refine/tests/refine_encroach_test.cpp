// Encroachment: a test point against the diametral spheres of a subsegment
// and of a subface (inside, on, just outside within the tolerance, outside),
// the vertices around a subsegment and on both sides of a subface, the
// reference vertex of the largest circle, and the passes that never queue
// an element twice.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "qembra141/refine/tests/refine_fixture.h"

namespace qembra_141 {
namespace {

using namespace testing_mesh;
typedef qembramesh::face face;
typedef qembramesh::triface triface;
typedef std::array<double, 3> xyz;

// The subsegment A(0,0,0)-B(2,0,0) (sphere centre (1,0,0), radius 1) in
// the hull of two tetrahedra A B V0 V1 and A B V1 V2: the faces at AB have
// the apexes V0, V1 and V2 in turn, the first and the last on the hull.
meshinput fan(const xyz& v0, const xyz& v1, const xyz& v2) {
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, v0, v1, v2};
  d.tets = {{0, 1, 2, 3}, {0, 1, 3, 4}};
  d.triangles = hulltriangles(d);
  d.segments = {{0, 1}};
  d.switches = "r";
  return d;
}
meshinput farfan() { return fan({1, 3, 0}, {1, 0, 3}, {1, -3, 0}); }

// The subface A(0,0,0) B(4,0,0) C(0,3,0): circumcentre (2,1.5,0), radius
// 2.5; a tetrahedron with corner (2,1.5,above) over it and, when below is
// not 0, one with (2,1.5,-below) under it.
meshinput layer(double above, double below) {
  meshinput d;
  d.points = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {2, 1.5, above}};
  d.tets = {{0, 1, 2, 3}};
  if (below != 0.0) {
    d.points.push_back({2, 1.5, -below});
    d.tets.push_back({0, 1, 2, 4});
  }
  d.triangles = {{0, 1, 2}};
  d.switches = "r";
  return d;
}

struct pointrow {
  const char* name;
  bool subface;  // else the subsegment
  xyz p;
  bool encroached;
};
void PrintTo(const pointrow& r, std::ostream* os) { *os << r.name; }

class RefineEncroachPoint : public ::testing::TestWithParam<pointrow> {};

TEST_P(RefineEncroachPoint, TestPointAgainstTheDiametralSphere) {
  const pointrow& r = GetParam();
  builtmesh bm(r.subface ? layer(5, 0) : farfan());
  refinepools pools(bm.m);
  double p[3] = {r.p[0], r.p[1], r.p[2]};
  bool got;
  if (r.subface) {
    face s = subfaceof(bm, 0, 1, 2);
    got = bm.m.checksub4encroach(&s, p, true);
  } else {
    face s = subsegment(bm, 0, 1);
    qembramesh::point ref = bm.pts[4];
    got = bm.m.checkseg4encroach(&s, p, &ref, true);
    EXPECT_EQ(ref, bm.pts[4]) << "a test point leaves the reference place alone";
  }
  EXPECT_EQ(got, r.encroached);
  const long queued = r.subface ? bm.m.badsubpool->livecount : bm.m.badsegpool->livecount;
  EXPECT_EQ(queued, r.encroached ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Points, RefineEncroachPoint,
    ::testing::Values(
        pointrow{"seg_inside", false, {1, 0.5, 0.5}, true},
        pointrow{"seg_on", false, {1, 0, 1}, true},
        pointrow{"seg_on_end", false, {2, 0, 0}, true},
        pointrow{"seg_outside_within_tolerance", false, {1, 1 + 5e-9, 0}, true},
        pointrow{"seg_outside", false, {1, 1 + 1e-6, 0}, false},
        pointrow{"seg_beyond_end", false, {2.5, 0, 0}, false},
        pointrow{"sub_inside", true, {2, 1.5, 2}, true},
        pointrow{"sub_on", true, {2, 1.5, 2.5}, true},
        pointrow{"sub_on_below", true, {2, 1.5, -2.5}, true},
        pointrow{"sub_outside_within_tolerance", true, {2, 1.5, 2.5 + 1e-8}, true},
        pointrow{"sub_outside", true, {2, 1.5, 2.5 + 1e-6}, false},
        pointrow{"sub_far_in_plane", true, {5, 5, 0}, false}),
    [](const ::testing::TestParamInfo<pointrow>& i) { return std::string(i.param.name); });

struct fanrow {
  const char* name;
  xyz v0, v1, v2;
  bool encroached;
  int reference;  // input position of the reference vertex, -1 none
};
void PrintTo(const fanrow& r, std::ostream* os) { *os << r.name; }

class RefineEncroachFan : public ::testing::TestWithParam<fanrow> {};

// The spin from the subsegment's tetrahedron reaches one hull face and
// starts again the other way, so an inside vertex on either open side, or
// between them, is found; with a reference place the vertex of the largest
// circle through the subsegment wins.
TEST_P(RefineEncroachFan, VerticesAroundTheSubsegment) {
  const fanrow& r = GetParam();
  builtmesh bm(fan(r.v0, r.v1, r.v2));
  refinepools pools(bm.m);
  face s = subsegment(bm, 0, 1);
  EXPECT_EQ(bm.m.checkseg4encroach(&s, nullptr, nullptr, false), r.encroached);
  qembramesh::point ref = bm.pts[0];
  EXPECT_EQ(bm.m.checkseg4encroach(&s, nullptr, &ref, true), r.encroached);
  EXPECT_EQ(ref, r.reference < 0 ? nullptr : bm.pts[r.reference]);
  EXPECT_EQ(bm.m.badsegpool->livecount, r.encroached ? 1 : 0);
  if (r.encroached) {
    const qembramesh::badface* b = qembramesh::shellqueue(s.sh);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ss.sh, s.sh);
    EXPECT_EQ(b->forg, bm.pts[0]);
    EXPECT_EQ(b->fdest, bm.pts[1]);
    EXPECT_EQ(b->fapex, nullptr);
    // Asked again, it is encroached but not queued a second time.
    EXPECT_TRUE(bm.m.checkseg4encroach(&s, nullptr, nullptr, true));
    EXPECT_EQ(bm.m.badsegpool->livecount, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fans, RefineEncroachFan,
    ::testing::Values(
        fanrow{"none_inside", {1, 3, 0}, {1, 0, 3}, {1, -3, 0}, false, -1},
        fanrow{"first_hull_side", {1, 0.5, 0}, {1, 0, 3}, {1, -3, 0}, true, 2},
        fanrow{"middle", {1, 3, 0}, {1, 0, 0.5}, {1, -3, 0}, true, 3},
        fanrow{"last_hull_side", {1, 3, 0}, {1, 0, 3}, {1, -0.5, 0}, true, 4},
        fanrow{"largest_circle_last", {1, 0.9, 0}, {1, 0, 3}, {1, -0.3, 0}, true, 4},
        fanrow{"largest_circle_first", {1, 0.3, 0}, {1, 0, 3}, {1, -0.9, 0}, true, 2},
        fanrow{"largest_circle_middle", {1, 0.9, 0}, {1, 0, 0.2}, {1, -0.5, 0}, true, 3}),
    [](const ::testing::TestParamInfo<fanrow>& i) { return std::string(i.param.name); });

struct siderow {
  const char* name;
  double above, below;
  int encroacher;  // input position, -1 none
};
void PrintTo(const siderow& r, std::ostream* os) { *os << r.name; }

class RefineEncroachSides : public ::testing::TestWithParam<siderow> {};

TEST_P(RefineEncroachSides, CornersOppositeTheSubface) {
  const siderow& r = GetParam();
  builtmesh bm(layer(r.above, r.below));
  refinepools pools(bm.m);
  face s = subfaceof(bm, 0, 1, 2);
  for (int side = 0; side < 2; side++) {
    // Starting from either side gives the same answer.
    face h = s;
    h.shver = side;
    EXPECT_EQ(bm.m.checksub4encroach(&h, nullptr, true), r.encroacher >= 0) << "side " << side;
  }
  auto served = pools.drainsubfaces();
  ASSERT_EQ(served.size(), r.encroacher >= 0 ? 1u : 0u);
  if (r.encroacher >= 0) {
    EXPECT_EQ(served[0].second, 0);
    EXPECT_EQ(served[0].first.foppo, bm.pts[r.encroacher]);
    EXPECT_NEAR(served[0].first.cent[0], 2.0, 1e-15);
    EXPECT_NEAR(served[0].first.cent[1], 1.5, 1e-15);
    EXPECT_NEAR(served[0].first.cent[2], 0.0, 1e-15);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, RefineEncroachSides,
    ::testing::Values(siderow{"above", 1, 5, 3}, siderow{"below", 5, 1, 4},
                      siderow{"neither", 5, 5, -1}, siderow{"hull_far", 5, 0, -1},
                      siderow{"hull_on_sphere", 2.5, 0, 3}),
    [](const ::testing::TestParamInfo<siderow>& i) { return std::string(i.param.name); });

TEST(RefineEncroach, EdgeEncroachmentByTheAngleAtThePoint) {
  builtmesh bm(farfan());
  double a[3] = {0, 0, 0}, b[3] = {2, 0, 0};
  double in[3] = {1, 0.5, 0}, on[3] = {1, 1, 0}, out[3] = {1, 2, 0};
  EXPECT_TRUE(bm.m.isedgeencroached(a, b, in, false));
  EXPECT_FALSE(bm.m.isedgeencroached(a, b, on, false));
  EXPECT_TRUE(bm.m.isedgeencroached(a, b, on, true));
  EXPECT_FALSE(bm.m.isedgeencroached(a, b, out, true));
}

// The passes queue what is encroached once; a second pass finds everything
// queued already and reports no growth.
TEST(RefineEncroach, PassesQueueEachElementOnce) {
  builtmesh bm(fan({1, 0.5, 0}, {1, 0, 3}, {1, -3, 0}));
  refinepools pools(bm.m);
  EXPECT_TRUE(bm.m.tallencsegs(nullptr, 0, nullptr));
  EXPECT_EQ(bm.m.badsegpool->livecount, 1);
  EXPECT_NE(qembramesh::shellqueue(subsegment(bm, 0, 1).sh), nullptr);
  EXPECT_FALSE(bm.m.tallencsegs(nullptr, 0, nullptr));
  EXPECT_EQ(bm.m.badsegpool->livecount, 1);

  // The pass over all subfaces queues exactly those that the direct test
  // calls encroached.
  long expected = 0;
  for (qembramesh::shellface sh : bm.subfaces) {
    face f{sh, 0};
    if (bm.m.checksub4encroach(&f, nullptr, false)) expected++;
  }
  EXPECT_EQ(bm.m.tallencsubs(nullptr, 0, nullptr), expected > 0);
  EXPECT_EQ(bm.m.badsubpool->livecount, expected);
  EXPECT_FALSE(bm.m.tallencsubs(nullptr, 0, nullptr));
  EXPECT_EQ(bm.m.badsubpool->livecount, expected);
}

// With lists, only the faces of the listed tetrahedra count, and a test
// point decides instead of the mesh vertices.
TEST(RefineEncroach, PassesOverListedFacesWithATestPoint) {
  builtmesh bm(farfan());
  refinepools pools(bm.m);
  qembramesh::list tets(sizeof(triface), nullptr);
  triface t{bm.tets[0], 0, 0};
  // Find the face of the first tetrahedron that holds A and B.
  for (t.loc = 0; t.loc < 4; t.loc++) {
    const qembramesh::point c[3] = {qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t)};
    int hits = 0;
    for (auto p : c) hits += (p == bm.pts[0] || p == bm.pts[1]) ? 1 : 0;
    if (hits == 2) break;
  }
  ASSERT_LT(t.loc, 4);
  tets.append(&t);
  qembramesh::list* lists[1] = {&tets};
  double far[3] = {1, 5, 5}, near[3] = {1, 0.1, 0.1};
  EXPECT_FALSE(bm.m.tallencsegs(far, 1, lists));
  EXPECT_TRUE(bm.m.tallencsegs(near, 1, lists));
  EXPECT_FALSE(bm.m.tallencsegs(near, 1, lists));
  EXPECT_EQ(bm.m.badsegpool->livecount, 1);

  // The same from the subfaces at the subsegment.
  builtmesh bm2(farfan());
  refinepools pools2(bm2.m);
  qembramesh::list subs(sizeof(face), nullptr);
  face s = subfaceof(bm2, 0, 1, 2);
  subs.append(&s);
  EXPECT_FALSE(bm2.m.tallencsegsfsubs(far, &subs));
  EXPECT_TRUE(bm2.m.tallencsegsfsubs(near, &subs));
  EXPECT_EQ(bm2.m.badsegpool->livecount, 1);
}

TEST(RefineEncroach, QueuingMessageOfAnEncroachedSubsegment) {
  meshinput d = farfan();
  d.switches = "rVVV";
  builtmesh bm(d);
  refinepools pools(bm.m);
  face s = subsegment(bm, 0, 1);
  double p[3] = {1, 0.2, 0};
  std::string out;
  thrown([&] { bm.m.checkseg4encroach(&s, p, nullptr, true); }, &out);
  EXPECT_NE(out.find("    Queuing encroaching subsegment (0, 1).\n"), std::string::npos) << out;
}

// A subsegment linked to no subface has no vertices around it to test; a
// test point is still measured against its sphere.
TEST(RefineEncroach, SubsegmentOutsideAnyMesh) {
  builtmesh bm(farfan());
  qembramesh::face s;
  bm.m.makeshellface(bm.m.subsegpool, &s);
  s.sh[3] = bm.pts[2];
  s.sh[4] = bm.pts[4];
  EXPECT_FALSE(bm.m.checkseg4encroach(&s, nullptr, nullptr, false));
  double centre[3] = {1, 0, 0};
  EXPECT_TRUE(bm.m.checkseg4encroach(&s, centre, nullptr, false));
}

}  // namespace
}  // namespace qembra_141
