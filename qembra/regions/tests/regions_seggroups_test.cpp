// Periodic groups of a surface-meshed unit cube: the segment groups built
// from one or two facet pairs (with the records composition adds), and the
// images of points on the partner facet, found from the remembered
// subface or by the search whose tolerance widens in three rounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "qembra/regions/tests/regions_fixture.h"
#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;
typedef qembramesh::pbcdata pbcdata;

struct group {
  int marker1, marker2;
  double m[4][4];
};

// Maps (x, y, z) to (x, y, z) + t.
group shifted(int a, int b, double tx, double ty, double tz) {
  return {a, b, {{1, 0, 0, tx}, {0, 1, 0, ty}, {0, 0, 1, tz}, {0, 0, 0, 1}}};
}
// The bottom turned a quarter about the cube's vertical axis and lifted
// onto the top: (x, y, z) -> (1 - y, x, z + 1).
const group kTurnedUp = {1, 2, {{0, -1, 0, 1}, {1, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 1}}};

std::function<void(qembraio&)> periodiccube(const std::vector<group>& groups) {
  return [groups](qembraio& in) {
    fillplc(in, unitcube());
    in.numberofpbcgroups = (int)groups.size();
    in.pbcgrouplist = new qembraio::pbcgroup[groups.size()]();
    for (size_t g = 0; g < groups.size(); g++) {
      in.pbcgrouplist[g].facetmarker1 = groups[g].marker1;
      in.pbcgrouplist[g].facetmarker2 = groups[g].marker2;
      std::memcpy(in.pbcgrouplist[g].transmat, groups[g].m, sizeof groups[g].m);
    }
  };
}

struct groupcase {
  const char* name;
  std::vector<group> groups;
  int records;
  int composed;  // records with facet markers 0 and 0
};
void PrintTo(const groupcase& c, std::ostream* os) { *os << c.name; }

// One pair relates the four sides of the bottom to those of the top. Two
// pairs (bottom-top, front-back) relate 4 + 4 segments; the four edges
// along x lie on both pairs and form a cycle whose two diagonals only
// composition adds.
const groupcase groupcases[] = {
    {"one_pair", {shifted(1, 2, 0, 0, 1)}, 4, 0},
    {"one_pair_reversed", {shifted(2, 1, 0, 0, -1)}, 4, 0},
    {"one_pair_turned", {kTurnedUp}, 4, 0},
    {"two_pairs", {shifted(1, 2, 0, 0, 1), shifted(3, 4, 0, 1, 0)}, 10, 2},
    {"three_pairs", {shifted(1, 2, 0, 0, 1), shifted(3, 4, 0, 1, 0), shifted(5, 6, 1, 0, 0)},
     18, 6},
};

class SegmentGroups : public ::testing::TestWithParam<groupcase> {};

TEST_P(SegmentGroups, RelateEverySegmentOfAPairToItsImage) {
  const groupcase& c = GetParam();
  surfacerun r("pQ", periodiccube(c.groups));
  ASSERT_EQ(r.code, 0) << r.printed;
  qembramesh& m = r.m();
  // Periodic facets are never merged.
  EXPECT_EQ(r.subsegments().size(), 12u);
  ASSERT_NE(m.segmentpbcgroups, nullptr);
  EXPECT_EQ(m.segmentpbcgroups->len(), c.records);
  int composed = 0;
  for (int i = 0; i < m.segmentpbcgroups->len(); i++) {
    const pbcdata& d = *static_cast<const pbcdata*>((*m.segmentpbcgroups)[i]);
    composed += d.sidemark[0] == 0 && d.sidemark[1] == 0;
  }
  EXPECT_EQ(composed, c.composed);
  EXPECT_EQ(segmentgroupfault(m), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SegmentGroups, ::testing::ValuesIn(groupcases));

// Every subface of a paired facet carries its group, the others none; the
// group remembers a subface of each side.
TEST(SegmentGroups, SubfacesOfPairedFacetsCarryTheirGroup) {
  surfacerun r("pQ", periodiccube({shifted(3, 4, 0, 1, 0)}));
  ASSERT_EQ(r.code, 0) << r.printed;
  qembramesh& m = r.m();
  for (qembramesh::shellface sh : livesubfacelist(m)) {
    face s = {sh, 0};
    const int marker = r.in().facetmarkerlist[m.shellmark(s) - 1];
    EXPECT_EQ(m.shellpbcgroup(s), marker == 3 || marker == 4 ? 0 : -1) << marker;
  }
  for (int side = 0; side < 2; side++) {
    face h = m.subfacepbcgroups[0].sidehandle[side];
    ASSERT_NE(h.sh, m.dummysh);
    EXPECT_EQ(r.in().facetmarkerlist[m.shellmark(h) - 1], 3 + side);
  }
}

// A live subface of the facet with this marker.
face subfaceofmarker(surfacerun& r, int marker) {
  for (qembramesh::shellface sh : livesubfacelist(r.m())) {
    face s = {sh, 0};
    if (r.in().facetmarkerlist[r.m().shellmark(s) - 1] == marker) return s;
  }
  return face();
}

struct imagecase {
  const char* name;
  double lift;  // the top is at z = 1; the transformation lifts by this
  std::array<double, 3> p;
  qembramesh::locateresult loc;
};
void PrintTo(const imagecase& c, std::ostream* os) { *os << c.name; }

// Tolerances of the rounds: 100, 1000 and 10000 times -T (1e-8), relative
// to the cube's size; an image 5e-6 off the top is found in the second
// round, 5e-5 off in the third, 5e-3 off not at all.
const imagecase imagecases[] = {
    {"inside", 1.0, {0.25, 0.5, 0}, qembramesh::ONFACE},
    {"on_a_side", 1.0, {0.5, 0, 0}, qembramesh::ONEDGE},
    {"on_a_corner", 1.0, {1, 1, 0}, qembramesh::ONVERTEX},
    {"second_round", 1.0 + 5e-6, {0.25, 0.5, 0}, qembramesh::ONFACE},
    {"third_round", 1.0 + 5e-5, {0.25, 0.5, 0}, qembramesh::ONFACE},
    {"beyond_the_rounds", 1.0 + 5e-3, {0.25, 0.5, 0}, qembramesh::OUTSIDE},
};

class PartnerImage : public ::testing::TestWithParam<imagecase> {};

TEST_P(PartnerImage, LocatedOnThePartnerFacet) {
  const imagecase& c = GetParam();
  surfacerun r("pQ", periodiccube({shifted(1, 2, 0, 0, c.lift)}));
  ASSERT_EQ(r.code, 0) << r.printed;
  qembramesh& m = r.m();
  // (The group may have forgotten its bottom subface: the segment images
  // from the top are not found either when the lift is too far off.)
  face bottom = subfaceofmarker(r, 1);
  double p[3] = {c.p[0], c.p[1], c.p[2]}, q[3];
  face partner;
  EXPECT_EQ(m.getsubpbcsympoint(p, &bottom, q, &partner), c.loc);
  EXPECT_DOUBLE_EQ(q[0], c.p[0]);
  EXPECT_DOUBLE_EQ(q[1], c.p[1]);
  EXPECT_DOUBLE_EQ(q[2], c.lift);
  if (c.loc == qembramesh::OUTSIDE) {
    EXPECT_EQ(partner.sh, m.dummysh);
    EXPECT_EQ(m.subfacepbcgroups[0].sidehandle[1].sh, m.dummysh);
    return;
  }
  EXPECT_EQ(r.in().facetmarkerlist[m.shellmark(partner) - 1], 2);
  if (c.loc == qembramesh::ONVERTEX) {
    const double* v = qembramesh::sorg(partner);
    EXPECT_EQ(std::vector<double>(v, v + 3), (std::vector<double>{1, 1, 1}));
  }
  // A search remembers the subface it found; a guess that worked is kept.
  if (c.lift != 1.0) EXPECT_EQ(m.subfacepbcgroups[0].sidehandle[1].sh, partner.sh);
}

INSTANTIATE_TEST_SUITE_P(Cases, PartnerImage, ::testing::ValuesIn(imagecases));

// The walk from the remembered subface reaches the other subface of the
// top; the group goes on remembering the one it started from.
TEST(PartnerImage, WalkFromTheRememberedSubfaceLeavesItRemembered) {
  surfacerun r("pQ", periodiccube({shifted(1, 2, 0, 0, 1)}));
  ASSERT_EQ(r.code, 0) << r.printed;
  qembramesh& m = r.m();
  const face start = m.subfacepbcgroups[0].sidehandle[1];
  face bottom = subfaceofmarker(r, 1);
  // One point in each half of the top: one of them lies off `start`.
  std::set<qembramesh::shellface> found;
  for (std::array<double, 3> at : {std::array<double, 3>{0.8, 0.1, 0}, {0.1, 0.8, 0},
                                   std::array<double, 3>{0.9, 0.8, 0}, {0.2, 0.1, 0}}) {
    double p[3] = {at[0], at[1], at[2]}, q[3];
    face partner;
    ASSERT_EQ(m.getsubpbcsympoint(p, &bottom, q, &partner), qembramesh::ONFACE);
    found.insert(partner.sh);
    EXPECT_EQ(m.subfacepbcgroups[0].sidehandle[1].sh, start.sh);
  }
  EXPECT_EQ(found.size(), 2u);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
