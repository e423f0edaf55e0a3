// Points inserted on a facet (inside the volume and on the hull) and on a
// segment (rings of three and two subfaces) of a lattice cut by facets:
// the subfaces and the subsegment are split and carried, the new rings keep
// the order about the segment, the arrays grow to the ring, and the mesh is
// sound, of the same exact volume and facet areas, with no marks left.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "qembra141/cavity/tests/cavity_fixture.h"
#include "qembra/tests/exactgeom.h"

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::cavityarrays;
using testing_mesh::xyz;
typedef qembramesh Q;

Q::point newpoint(builtmesh& bm, const xyz& c) {
  Q::point p;
  bm.m.makepoint(&p);
  for (int k = 0; k < 3; k++) p[k] = c[k];
  return p;
}

Q::point latticepoint(builtmesh& bm, int i, int j, int k) { return bm.pts[i + 3 * (j + 3 * k)]; }

// The exact area of the subfaces in the plane `axis` = value.
mpq_class facetarea(builtmesh& bm, int axis, double value, int* count) {
  mpq_class area = 0;
  *count = 0;
  for (Q::shellface s : testing_mesh::liveshells(bm.m, bm.m.subfacepool)) {
    if (s[3][axis] != value || s[4][axis] != value || s[5][axis] != value) continue;
    area += testing_mesh::planararea(s[3], s[4], s[5], axis);
    (*count)++;
  }
  return area;
}

struct facetcase {
  const char* name;
  int axis;             // the facet's plane: coordinate axis ...
  double value;         // ... = value
  int corner[3];        // a subface of the facet by lattice positions
  bool hull;
};
void PrintTo(const facetcase& c, std::ostream* os) { *os << c.name; }

class FacetInsertion : public ::testing::TestWithParam<facetcase> {};

TEST_P(FacetInsertion, SubfacesSplitAndCarriedMeshSound) {
  const facetcase& c = GetParam();
  builtmesh bm(testing_mesh::partitionedlattice());
  testing_mesh::orderrings(bm);
  const long hullbefore = bm.m.hullfacecount;
  // The subface with the given corners and a point at its centroid, in
  // its plane exactly.
  Q::face sh{nullptr, 0};
  const std::set<Q::point> want = {bm.pts[c.corner[0]], bm.pts[c.corner[1]], bm.pts[c.corner[2]]};
  for (Q::shellface s : bm.subfaces)
    if (std::set<Q::point>{s[3], s[4], s[5]} == want) sh.sh = s;
  ASSERT_NE(sh.sh, nullptr);
  xyz at;
  for (int k = 0; k < 3; k++) at[k] = (sh.sh[3][k] + sh.sh[4][k] + sh.sh[5][k]) / 3.0;
  at[c.axis] = c.value;
  Q::point p = newpoint(bm, at);
  int before;
  const mpq_class area = facetarea(bm, c.axis, c.value, &before);

  cavityarrays a(2);
  int n = 0;
  bm.m.formbowatcavity(p, nullptr, &sh, &n, &a.nmax, a.sublists, a.subceillists, a.tetlists,
                       a.ceillists);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(a.tetlists[1]->len() == 0, c.hull);
  ASSERT_TRUE(bm.m.trimbowatcavity(p, nullptr, n, a.sublists, a.subceillists, a.tetlists,
                                   a.ceillists, -1.0));
  const int oldsubs = a.sublists[0]->len(), newsubs = a.subceillists[0]->len();
  bm.m.bowatinsertsite(p, nullptr, n, a.sublists, a.subceillists, a.tetlists, a.ceillists, nullptr,
                       nullptr, false, false, false);
  for (int i = 0; i < newsubs; i++) {
    EXPECT_EQ(static_cast<Q::face*>((*a.subceillists[0])[i])->sh[5], p);
  }
  bm.m.releasebowatcavity(nullptr, n, a.sublists, a.subceillists, a.tetlists, a.ceillists);

  mpq_class volume;
  EXPECT_EQ(testing_mesh::audit(bm.m, &volume), "");
  EXPECT_EQ(volume, 8);
  EXPECT_EQ(testing_mesh::nondelaunayfaces(bm.m), 0);
  int after;
  EXPECT_EQ(facetarea(bm, c.axis, c.value, &after), area);
  EXPECT_EQ(after, before - oldsubs + newsubs);
  EXPECT_EQ(newsubs - oldsubs, 2);  // a fan about an inner point of a polygon
  EXPECT_EQ(bm.m.hullfacecount - hullbefore, c.hull ? newsubs - oldsubs : 0);
  EXPECT_EQ(bm.m.bowatsubcount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Partitioned, FacetInsertion,
    ::testing::Values(facetcase{"InnerFacet", 2, 1.0, {9, 10, 13}, false},
                      facetcase{"HullFacet", 0, 0.0, {0, 3, 12}, true}),
    [](const ::testing::TestParamInfo<facetcase>& i) { return std::string(i.param.name); });

struct segmentcase {
  const char* name;
  int from[3], to[3];  // the subsegment by lattice coordinates
  int ring;
  int capacity;
};
void PrintTo(const segmentcase& c, std::ostream* os) { *os << c.name; }

class SegmentInsertion : public ::testing::TestWithParam<segmentcase> {};

// The sides about a subsegment, in ring order from its subface link: each
// subface named by the signs of its centroid's offset from `mid` across the
// segment's axis (the same for a facet's old and new subfaces).
std::vector<int> ringsides(Q::shellface seg, const double* mid) {
  int along = 0;
  for (int k = 0; k < 3; k++)
    if (seg[3][k] != seg[4][k]) along = k;
  std::vector<int> out;
  Q::face cur = Q::shellword(seg, 0);
  const Q::shellface first = cur.sh;
  do {
    int code = 0;
    for (int k = 0; k < 3; k++) {
      if (k == along) continue;
      const double off = cur.sh[3][k] + cur.sh[4][k] + cur.sh[5][k] - 3 * mid[k];
      code = 3 * code + (off > 0) - (off < 0) + 1;
    }
    out.push_back(code);
    Q::face next;
    Q::spivot(cur, next);
    cur = next;
  } while (cur.sh != first && out.size() < 10);
  return out;
}

bool samecycle(std::vector<int> a, const std::vector<int>& b) {
  for (size_t i = 0; i < a.size(); i++) {
    if (a == b) return true;
    std::rotate(a.begin(), a.begin() + 1, a.end());
  }
  return false;
}

TEST_P(SegmentInsertion, SegmentSplitRingsCarriedMeshSound) {
  const segmentcase& c = GetParam();
  builtmesh bm(testing_mesh::partitionedlattice());
  testing_mesh::orderrings(bm);
  const Q::point g0 = latticepoint(bm, c.from[0], c.from[1], c.from[2]);
  const Q::point g1 = latticepoint(bm, c.to[0], c.to[1], c.to[2]);
  Q::face seg{nullptr, 0};
  for (const auto& chain : bm.subsegs)
    for (Q::shellface s : chain)
      if (s[3] == g0 && s[4] == g1) seg.sh = s;
  ASSERT_NE(seg.sh, nullptr);
  const Q::face next = Q::shellword(seg.sh, 1);
  const double mid[3] = {(g0[0] + g1[0]) / 2, (g0[1] + g1[1]) / 2, (g0[2] + g1[2]) / 2};
  const std::vector<int> markers = ringsides(seg.sh, mid);
  ASSERT_EQ((int)markers.size(), c.ring);
  const long segsbefore = bm.m.subsegpool->livecount;
  Q::point p = newpoint(bm, {mid[0], mid[1], mid[2]});

  cavityarrays a(c.capacity);
  int n = 0;
  bm.m.formbowatcavity(p, &seg, nullptr, &n, &a.nmax, a.sublists, a.subceillists, a.tetlists,
                       a.ceillists);
  ASSERT_EQ(n, c.ring);
  EXPECT_EQ(a.nmax, std::max(c.ring, c.capacity));
  ASSERT_TRUE(bm.m.trimbowatcavity(p, &seg, n, a.sublists, a.subceillists, a.tetlists, a.ceillists, -1.0));
  bm.m.bowatinsertsite(p, &seg, n, a.sublists, a.subceillists, a.tetlists, a.ceillists, nullptr,
                       nullptr, false, false, false);
  bm.m.releasebowatcavity(&seg, n, a.sublists, a.subceillists, a.tetlists, a.ceillists);

  mpq_class volume;
  EXPECT_EQ(testing_mesh::audit(bm.m, &volume), "");
  EXPECT_EQ(volume, 8);
  EXPECT_EQ(testing_mesh::nondelaunayfaces(bm.m), 0);
  EXPECT_EQ(bm.m.subsegpool->livecount, segsbefore + 1);
  // The chain: g0 -> p -> g1 -> on as before.
  EXPECT_EQ(seg.sh[3], g0);
  EXPECT_EQ(seg.sh[4], p);
  const Q::face half = Q::shellword(seg.sh, 1);
  ASSERT_NE(half.sh, bm.m.dummysh);
  EXPECT_EQ(half.sh[3], p);
  EXPECT_EQ(half.sh[4], g1);
  EXPECT_EQ(Q::shellword(half.sh, 2).sh, seg.sh);
  EXPECT_EQ(Q::shellword(half.sh, 1).sh, next.sh);
  if (next.sh != bm.m.dummysh) {
    EXPECT_TRUE(Q::shellword(next.sh, 1).sh == half.sh || Q::shellword(next.sh, 2).sh == half.sh);
  }
  // Each half ringed by as many new subfaces, in the old cyclic order.
  for (Q::shellface h : {seg.sh, half.sh}) {
    const std::vector<int> now = ringsides(h, mid);
    EXPECT_EQ(now.size(), markers.size());
    EXPECT_TRUE(samecycle(now, markers));
    Q::face cur = Q::shellword(h, 0);
    for (size_t i = 0; i < now.size(); i++) {
      Q::face s;
      Q::sspivot(Q::face{cur.sh, cur.shver}, s);
      EXPECT_EQ(s.sh, h);
      EXPECT_TRUE(cur.sh[3] == p || cur.sh[4] == p || cur.sh[5] == p);
      Q::face nx;
      Q::spivot(cur, nx);
      cur = nx;
    }
  }
  EXPECT_EQ(bm.m.bowatsegcount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Partitioned, SegmentInsertion,
    ::testing::Values(segmentcase{"InnerRingOfThreeGrown", {1, 0, 1}, {1, 1, 1}, 3, 1},
                      segmentcase{"HullRingOfThree", {0, 1, 1}, {0, 2, 1}, 3, 4},
                      segmentcase{"CubeEdgeRingOfTwo", {0, 0, 0}, {0, 1, 0}, 2, 2}),
    [](const ::testing::TestParamInfo<segmentcase>& i) { return std::string(i.param.name); });

TEST(CavityRelease, ReleaseWithoutInsertionLeavesTheMeshAsItWas) {
  builtmesh bm(testing_mesh::partitionedlattice());
  testing_mesh::orderrings(bm);
  Q::face seg{bm.subsegs[0][0], 0};
  for (const auto& chain : bm.subsegs)
    for (Q::shellface s : chain)
      if (s[3] == latticepoint(bm, 1, 0, 1) && s[4] == latticepoint(bm, 1, 1, 1)) seg.sh = s;
  Q::point p = newpoint(bm, {1.0, 0.5, 1.0});
  const long tets = bm.m.tetpool->livecount, subs = bm.m.subfacepool->livecount;
  cavityarrays a(1);
  int n = 0;
  bm.m.formbowatcavity(p, &seg, nullptr, &n, &a.nmax, a.sublists, a.subceillists, a.tetlists,
                       a.ceillists);
  ASSERT_EQ(n, 3);
  bm.m.releasebowatcavity(&seg, n, a.sublists, a.subceillists, a.tetlists, a.ceillists);
  for (int i = 0; i < n; i++) {
    EXPECT_EQ(a.sublists[i], nullptr);
    EXPECT_EQ(a.tetlists[i], nullptr);
  }
  mpq_class volume;
  EXPECT_EQ(testing_mesh::audit(bm.m, &volume), "");
  EXPECT_EQ(bm.m.tetpool->livecount, tets);
  EXPECT_EQ(bm.m.subfacepool->livecount, subs);
}

}  // namespace
}  // namespace qembra_141
