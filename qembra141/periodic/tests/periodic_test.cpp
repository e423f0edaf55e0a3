// Periodic groups on a reconstructed unit cube whose opposite sides are
// paired by translations: the facet table and its inverse maps, symmetric
// points on the partner facet and segment, the segment pairs (direct and
// composed through two groups) with their index, and singular maps refused.
#include "qembra141/reconstruct/tests/reconrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh::point point;
typedef qembramesh::face face;
typedef qembramesh::pbcdata pbcdata;

struct group {
  int marker1, marker2;
  double m[4][4];
};

group translation(int m1, int m2, double dx, double dy, double dz) {
  group g{m1, m2, {{1, 0, 0, dx}, {0, 1, 0, dy}, {0, 0, 1, dz}, {0, 0, 0, 1}}};
  return g;
}

// The cube of five tetrahedra with the hull triangles of x = 0, x = 1,
// y = 0, y = 1 given with markers 1, 2, 3, 4 (the others 0) and the groups.
meshinput periodiccube() {
  meshinput d = cube5();
  d.triangles = hulltriangles(d);
  return d;
}

std::function<void(qembraio&)> withgroups(const meshinput& d, std::vector<group> groups,
                                          std::vector<int> pairs = {}) {
  return [d, groups, pairs](qembraio& in) {
    in.facemarkerlist = new int[in.numberoffaces];
    for (int f = 0; f < in.numberoffaces; f++) {
      int marker = 0;
      for (int axis = 0; axis < 2; axis++) {
        for (int side = 0; side < 2; side++) {
          bool on = true;
          for (int c : d.triangles[f]) on = on && d.points[c][axis] == side;
          if (on) marker = 1 + 2 * axis + side;
        }
      }
      in.facemarkerlist[f] = marker;
    }
    in.numberofpbcgroups = (int)groups.size();
    in.pbcgrouplist = new qembraio::pbcgroup[groups.size()];
    for (size_t i = 0; i < groups.size(); i++) {
      qembraio::pbcgroup& g = in.pbcgrouplist[i];
      g.facetmarker1 = groups[i].marker1;
      g.facetmarker2 = groups[i].marker2;
      std::copy(&groups[i].m[0][0], &groups[i].m[0][0] + 16, &g.transformmatrix[0][0]);
      g.numberofpointpairs = i == 0 ? (int)pairs.size() / 2 : 0;
      g.pointpairlist = nullptr;
      if (g.numberofpointpairs > 0) {
        g.pointpairlist = new int[pairs.size()];
        std::copy(pairs.begin(), pairs.end(), g.pointpairlist);
      }
    }
  };
}

int index(const reconrun& r, point p) { return r.m.pointmark(p) - r.in.firstnumber; }

std::set<int> corners(const reconrun& r, const face& s) {
  return {index(r, s.sh[3]), index(r, s.sh[4]), index(r, s.sh[5])};
}

void apply(const double m[4][4], const double* p, double* q) {
  for (int i = 0; i < 3; i++) q[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3];
}

face subfacewith(const reconrun& r, std::set<int> want) {
  for (qembramesh::shellface s : r.subfaces()) {
    if (corners(r, face{s, 0}) == want) return face{s, 0};
  }
  return face{};
}

// The table holds both maps; the subfaces of the paired facets carry the
// group, all others -1; the given point pairs are partners.
TEST(PeriodicCube, GroupTableAndInverse) {
  const meshinput d = periodiccube();
  reconrun r(d, "rQ", withgroups(d, {translation(1, 2, 1, 0, 0)}, {0, 1}));
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(audit(r), "");
  ASSERT_NE(r.m.facetpbctable, nullptr);
  const pbcdata& g = r.m.facetpbctable[0];
  EXPECT_EQ(g.fmark[0], 1);
  EXPECT_EQ(g.fmark[1], 2);
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 4; j++) {
      const double back = i == j ? 1.0 : (i == 0 && j == 3 ? -1.0 : 0.0);
      EXPECT_EQ(g.transmat[1][i][j], back) << i << "," << j;
    }
  }
  for (qembramesh::shellface s : r.subfaces()) {
    const int marker = r.facetmarker(s);
    EXPECT_EQ(r.m.shellpbcgroup(s), marker == 1 || marker == 2 ? 0 : -1);
  }
  EXPECT_EQ(r.facetmarker(g.ss[0].sh), 1);
  EXPECT_EQ(r.facetmarker(g.ss[1].sh), 2);
  point p0 = nullptr, p1 = nullptr;
  r.m.pointpool->traversalinit();
  while (point p = r.m.pointtraverse()) {
    if (index(r, p) == 0) p0 = p;
    if (index(r, p) == 1) p1 = p;
  }
  EXPECT_EQ(r.m.point2pbcpt(p0), p1);
  EXPECT_EQ(r.m.point2pbcpt(p1), p0);
}

// A rotation with a shift: both maps compose to the identity.
TEST(PeriodicCube, InverseOfAGeneralMap) {
  const meshinput d = periodiccube();
  group twist{1, 2, {{0, -1, 0, 2}, {1, 0, 0, -0.5}, {0, 0, 2, 3}, {0, 0, 0, 1}}};
  reconrun r(d, "rQ", withgroups(d, {twist}));
  // The map does not take the facet onto its partner: no image is found,
  // and no segment pair is made.
  ASSERT_EQ(r.code, 0) << r.printed;
  const pbcdata& g = r.m.facetpbctable[0];
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 4; j++) {
      double s = 0.0;
      for (int k = 0; k < 4; k++) s += g.transmat[0][i][k] * g.transmat[1][k][j];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-15) << i << "," << j;
    }
  }
  EXPECT_EQ(r.m.segpbctable->len(), 0);
}

// A point of facet x = 0 (or x = 1) and its image, with where it lies.
struct symcase {
  const char* name;
  double p[3];
  qembramesh::locateresult result;
  std::set<int> at;  // the vertex (origin), edge or subface reached
};

void PrintTo(const symcase& c, std::ostream* os) { *os << c.name; }

class PeriodicSymPoint : public ::testing::TestWithParam<symcase> {};

TEST_P(PeriodicSymPoint, ImageOnThePartnerFacet) {
  const symcase& c = GetParam();
  const meshinput d = periodiccube();
  reconrun r(d, "rQ", withgroups(d, {translation(1, 2, 1, 0, 0)}));
  ASSERT_EQ(r.code, 0) << r.printed;
  const bool fromleft = c.p[0] == 0.0;
  face from = fromleft ? subfacewith(r, {0, 3, 4}) : subfacewith(r, {1, 2, 6});
  ASSERT_NE(from.sh, nullptr);
  // A cached handle on the wrong facet makes the search scan the pool.
  pbcdata& g = r.m.facetpbctable[0];
  g.ss[fromleft ? 1 : 0] = subfacewith(r, {0, 1, 3});
  double p[3] = {c.p[0], c.p[1], c.p[2]}, q[3];
  face there;
  const qembramesh::locateresult loc = r.m.getsubpbcsympoint(p, &from, q, &there);
  EXPECT_EQ(loc, c.result);
  EXPECT_EQ(q[0], fromleft ? 1.0 : 0.0);
  EXPECT_EQ(q[1], c.p[1]);
  EXPECT_EQ(q[2], c.p[2]);
  ASSERT_NE(there.sh, nullptr);
  EXPECT_EQ(r.facetmarker(there.sh), fromleft ? 2 : 1);
  EXPECT_EQ(g.ss[fromleft ? 1 : 0].sh, there.sh);
  std::set<int> at;
  if (loc == qembramesh::ONVERTEX) {
    at = {index(r, qembramesh::sorg(there))};
  } else if (loc == qembramesh::ONEDGE) {
    at = {index(r, qembramesh::sorg(there)), index(r, qembramesh::sdest(there))};
  } else {
    at = corners(r, there);
  }
  EXPECT_EQ(at, c.at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodicSymPoint,
    ::testing::Values(symcase{"inside_a_subface", {0, 0.3, 0.2}, qembramesh::ONFACE, {1, 2, 6}},
                      symcase{"on_the_partner_diagonal", {0, 0.5, 0.5}, qembramesh::ONEDGE, {1, 6}},
                      symcase{"on_a_corner", {0, 0, 0}, qembramesh::ONVERTEX, {1}},
                      symcase{"back_inside", {1, 0.7, 0.6}, qembramesh::ONFACE, {3, 4, 7}},
                      symcase{"back_on_an_edge", {1, 1, 0.25}, qembramesh::ONEDGE, {3, 7}}),
    [](const ::testing::TestParamInfo<symcase>& i) { return std::string(i.param.name); });

// The records whose two subsegments the maps carry onto each other.
void expectmapsmatch(const reconrun& r) {
  for (int i = 0; i < r.m.segpbctable->len(); i++) {
    const auto* g = static_cast<const pbcdata*>((*r.m.segpbctable)[i]);
    double mid[2][3], image[3];
    for (int s = 0; s < 2; s++) {
      EXPECT_EQ(r.m.shellmark(g->ss[s].sh), g->segid[s]);
      for (int k = 0; k < 3; k++) mid[s][k] = 0.5 * (g->ss[s].sh[3][k] + g->ss[s].sh[4][k]);
    }
    for (int s = 0; s < 2; s++) {
      apply(g->transmat[s], mid[s], image);
      for (int k = 0; k < 3; k++) EXPECT_EQ(image[k], mid[1 - s][k]) << "record " << i;
    }
  }
}

// One group: the four edges of x = 0 paired with those of x = 1; the
// index gives each paired segment its record and the others none.
TEST(PeriodicCube, SegmentPairsAndIndex) {
  const meshinput d = periodiccube();
  reconrun r(d, "rQ", withgroups(d, {translation(1, 2, 1, 0, 0)}));
  ASSERT_EQ(r.code, 0) << r.printed;
  ASSERT_NE(r.m.segpbctable, nullptr);
  ASSERT_EQ(r.m.segpbctable->len(), 4);
  expectmapsmatch(r);
  std::set<int> paired;
  for (int i = 0; i < 4; i++) {
    const auto* g = static_cast<const pbcdata*>((*r.m.segpbctable)[i]);
    EXPECT_EQ(std::set<int>({g->fmark[0], g->fmark[1]}), std::set<int>({1, 2}));
    paired.insert(g->segid[0]);
    paired.insert(g->segid[1]);
  }
  EXPECT_EQ(paired.size(), 8u);
  const long n = r.m.subsegpool->livecount;
  ASSERT_EQ(n, 12);
  EXPECT_EQ(r.m.segpbcindex[0], 0);
  for (int s = 1; s <= n; s++) {
    const int from = r.m.segpbcindex[s - 1], to = r.m.segpbcindex[s];
    ASSERT_EQ(to - from, paired.count(s) ? 1 : 0) << "segment " << s;
    if (to > from) {
      const auto* g = static_cast<const pbcdata*>((*r.m.segpbctable)[r.m.segpbclist[from]]);
      EXPECT_TRUE(g->segid[0] == s || g->segid[1] == s);
    }
  }
  // A point a quarter along a paired subsegment lands on its partner.
  const auto* g = static_cast<const pbcdata*>((*r.m.segpbctable)[0]);
  face seg = g->ss[1];
  double p[3], q[3];
  for (int k = 0; k < 3; k++) p[k] = 0.75 * seg.sh[3][k] + 0.25 * seg.sh[4][k];
  face there;
  EXPECT_EQ(r.m.getsegpbcsympoint(p, &seg, q, &there, 0), qembramesh::ONEDGE);
  EXPECT_EQ(there.sh, g->ss[0].sh);
  EXPECT_EQ(q[0], p[0] - 1.0);
  EXPECT_EQ(q[1], p[1]);
  EXPECT_EQ(q[2], p[2]);
}

// Two groups share the four edges parallel to z: besides the direct pairs
// they are paired across the cube's diagonals, with markers 0, 0.
TEST(PeriodicCube, TwoGroupsComposePairs) {
  const meshinput d = periodiccube();
  reconrun r(d, "rQ",
             withgroups(d, {translation(1, 2, 1, 0, 0), translation(3, 4, 0, 1, 0)}));
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(audit(r), "");
  ASSERT_EQ(r.m.segpbctable->len(), 10);
  expectmapsmatch(r);
  int composed = 0;
  for (int i = 0; i < 10; i++) {
    const auto* g = static_cast<const pbcdata*>((*r.m.segpbctable)[i]);
    if (g->fmark[0] != 0 || g->fmark[1] != 0) continue;
    composed++;
    for (int s = 0; s < 2; s++) EXPECT_NE(g->ss[s].sh[3][2], g->ss[s].sh[4][2]);  // along z
    EXPECT_EQ(std::fabs(g->transmat[0][0][3]), 1.0);
    EXPECT_EQ(std::fabs(g->transmat[0][1][3]), 1.0);
  }
  EXPECT_EQ(composed, 2);
  // Each z edge is in three records, the others in one or none.
  int total = 0;
  for (int s = 1; s <= r.m.subsegpool->livecount; s++) {
    total += r.m.segpbcindex[s] - r.m.segpbcindex[s - 1];
  }
  EXPECT_EQ(total, 20);
}

// A group whose matrix has no inverse is refused before anything maps.
struct singularcase {
  const char* name;
  double m[4][4];
};

void PrintTo(const singularcase& c, std::ostream* os) { *os << c.name; }

class PeriodicSingular : public ::testing::TestWithParam<singularcase> {};

TEST_P(PeriodicSingular, Refused) {
  const meshinput d = periodiccube();
  group g{1, 2, {}};
  std::copy(&GetParam().m[0][0], &GetParam().m[0][0] + 16, &g.m[0][0]);
  reconrun r(d, "rQ", withgroups(d, {translation(3, 4, 0, 1, 0), g}));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.printed.find("Error:  The transformation matrix of periodic group 1 (facets 1 and 2) "
                           "is singular.\n"),
            std::string::npos)
      << r.printed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodicSingular,
    ::testing::Values(
        singularcase{"zero_row", {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}}},
        singularcase{"flattening", {{1, 0, 0, 1}, {0, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 0, 1}}},
        singularcase{"all_zero", {}}),
    [](const ::testing::TestParamInfo<singularcase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
