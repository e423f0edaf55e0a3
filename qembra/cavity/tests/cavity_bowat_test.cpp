// Cavities of a point: on the segment of three facets (one part per wedge,
// arrays grown in the caller's hands), in a facet (one part per side), in
// the volume (seeded by the caller), whole or stopped once given
// subsegments are on its boundary; trimming that cuts the tetrahedron
// beyond a swallowed segment or empties a part; release leaves no mark.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "qembra/cavity/tests/cavity_fixture.h"
#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;
typedef qembramesh::triface triface;
typedef qembramesh::list list;

// The subsegment of builder chain k (one edge) at version 0.
face segment(builtmesh& bm, int k) { return face{bm.subsegs[k][0], 0}; }

// Positions of the wedge between facets (0, 1, a) and (0, 1, b) of the
// book: the segment, the two apices and the centre between them.
std::set<int> wedge(int a, int b) {
  const int i = a - 2, n = b - 2;
  const int centre = (n == (i + 1) % 3) ? 5 + i : 5 + n;
  return {0, 1, a, b, centre};
}

bool inside(const std::array<int, 4>& tet, const std::set<int>& allowed) {
  for (int c : tet) {
    if (!allowed.count(c)) return false;
  }
  return true;
}

// Every boundary face either has no subface or one outside the point's
// subface cavity.
int markedceilfaces(qembramesh& m, list* ceil) {
  int bad = 0;
  for (int i = 0; i < ceil->len(); i++) {
    triface t = *static_cast<triface*>((*ceil)[i]);
    face s;
    qembramesh::tetsubface(t, s);
    if (s.sh != m.dummysh && qembramesh::infected(s)) bad++;
  }
  return bad;
}

TEST(BowatCavity, SegmentOfThreeFacetsGivesOnePartPerWedge) {
  builtmesh bm(bookvolume());
  qembramesh& m = bm.m;
  ASSERT_EQ(m.checkmesh(), 0);
  cavityarrays ca(1);
  list** callerarray = ca.tetlists;
  face seg = segment(bm, 0);
  int n = 0;
  m.behavior->verbose = 3;
  std::string out;
  ASSERT_EQ(thrown(
                [&] {
                  m.formbowatcavity(bm.pts[8], &seg, nullptr, &n, &ca.nmax, ca.sublists,
                                    ca.subceillists, ca.tetlists, ca.ceillists);
                },
                &out),
            0);
  m.behavior->verbose = 0;
  ASSERT_EQ(n, 3);
  EXPECT_NE(out.find("    Collect CBC(8): 1 subfaces, 2 edges.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("    Collect BC_i(8): "), std::string::npos) << out;
  // The grown arrays are the caller's now.
  EXPECT_EQ(ca.nmax, 3);
  EXPECT_NE(ca.tetlists, callerarray);
  std::set<std::array<int, 4>> all;
  for (int i = 0; i < n; i++) {
    ASSERT_NE(ca.sublists[i], nullptr);
    ASSERT_NE(ca.tetlists[i], nullptr);
    ASSERT_EQ(ca.sublists[i]->len(), 1) << "part " << i;
    const int a = bm.position(qembramesh::sapex(*static_cast<face*>((*ca.sublists[i])[0])));
    const int b =
        bm.position(qembramesh::sapex(*static_cast<face*>((*ca.sublists[(i + 1) % n])[0])));
    EXPECT_EQ(b, 2 + (a - 2 + 1) % 3) << "facets in cycle order";
    // The segment itself is no boundary edge; the facet's other two are.
    EXPECT_EQ(ca.subceillists[i]->len(), 2);
    auto tets = tetsof(bm, ca.tetlists[i]);
    EXPECT_FALSE(tets.empty());
    for (const auto& t : tets) {
      EXPECT_TRUE(inside(t, wedge(a, b))) << "part " << i << " leaves its wedge";
      EXPECT_TRUE(all.insert(t).second) << "a tetrahedron in two parts";
    }
    EXPECT_EQ(markedceilfaces(m, ca.ceillists[i]), 0);
  }
  // Every tetrahedron at the segment holds the point inside its
  // circumsphere.
  for (qembramesh::tetrahedron t : bm.tets) {
    auto c = tetcorners(bm, t);
    if (c[0] == 0 && c[1] == 1) {
      EXPECT_TRUE(all.count(c)) << c[2] << " " << c[3];
    }
  }

  EXPECT_TRUE(m.trimbowatcavity(bm.pts[8], &seg, n, ca.sublists, ca.subceillists, ca.tetlists,
                                ca.ceillists, -1.0));
  EXPECT_GT(countmarks(m), 0);
  m.releasebowatcavity(&seg, n, ca.sublists, ca.subceillists, ca.tetlists, ca.ceillists);
  EXPECT_EQ(countmarks(m), 0);
  for (int i = 0; i < n; i++) {
    EXPECT_EQ(ca.sublists[i], nullptr);
    EXPECT_EQ(ca.subceillists[i], nullptr);
    EXPECT_EQ(ca.tetlists[i], nullptr);
    EXPECT_EQ(ca.ceillists[i], nullptr);
  }
  EXPECT_EQ(m.checkmesh(), 0);
}

TEST(BowatCavity, PointInFacetGivesOnePartPerSide) {
  builtmesh bm(bookvolume());
  qembramesh& m = bm.m;
  cavityarrays ca(2);
  list** callerarray = ca.tetlists;
  face sh{bm.subfaces[0], 0};  // facet (0, 1, 2)
  int n = 0;
  m.formbowatcavity(bm.pts[9], nullptr, &sh, &n, &ca.nmax, ca.sublists, ca.subceillists,
                    ca.tetlists, ca.ceillists);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(ca.tetlists, callerarray) << "enough capacity: the arrays stay";
  ASSERT_NE(ca.sublists[0], nullptr);
  EXPECT_EQ(ca.sublists[1], nullptr);
  EXPECT_EQ(ca.sublists[0]->len(), 1);
  // One part on each side of the facet: the wedges towards facets 1 and 2.
  const double* p0 = bm.pts[0];
  const double* p1 = bm.pts[1];
  const double* p2 = bm.pts[2];
  int sides[2] = {0, 0};
  for (int i = 0; i < 2; i++) {
    auto tets = tetsof(bm, ca.tetlists[i]);
    ASSERT_FALSE(tets.empty()) << "part " << i;
    for (const auto& t : tets) {
      // Side of the facet's plane, taken from a corner off it.
      for (int c : t) {
        double o = orientation(p0, p1, p2, bm.pts[c]);
        if (o != 0.0) {
          int s = o > 0 ? 1 : -1;
          if (sides[i] == 0) sides[i] = s;
          EXPECT_EQ(sides[i], s) << "part " << i << " crosses the facet";
        }
      }
    }
  }
  EXPECT_EQ(sides[0], -sides[1]);
  EXPECT_TRUE(m.trimbowatcavity(bm.pts[9], nullptr, n, ca.sublists, ca.subceillists, ca.tetlists,
                                ca.ceillists, -1.0));
  m.releasebowatcavity(nullptr, n, ca.sublists, ca.subceillists, ca.tetlists, ca.ceillists);
  EXPECT_EQ(countmarks(m), 0);
  EXPECT_EQ(ca.tetlists[1], nullptr);
}

// A facet whose cavity swallows every tetrahedron around one of its
// segments loses the one that meets the facet's plane beyond the segment.
TEST(BowatTrim, SwallowedSegmentLosesTheTetrahedronBeyondIt) {
  builtmesh bm(ringvolume({{1, 0.25, 0}}));
  qembramesh& m = bm.m;
  cavityarrays ca(2);
  face sh{bm.subfaces[0], 0};  // the facet (a, b, c)
  int n = 0;
  m.formbowatcavity(bm.pts[6], nullptr, &sh, &n, &ca.nmax, ca.sublists, ca.subceillists,
                    ca.tetlists, ca.ceillists);
  ASSERT_EQ(n, 2);
  // One side grows around a-b through all four tetrahedra.
  const int full = ca.tetlists[0]->len() == 4 ? 0 : 1;
  ASSERT_EQ(ca.tetlists[full]->len(), 4);
  EXPECT_EQ(ca.tetlists[1 - full]->len(), 0);
  EXPECT_TRUE(m.trimbowatcavity(bm.pts[6], nullptr, n, ca.sublists, ca.subceillists,
                                ca.tetlists, ca.ceillists, -1.0));
  // (a, b, e, d) reaches below the facet's plane beyond a-b.
  std::set<std::array<int, 4>> kept = tetsof(bm, ca.tetlists[full]);
  std::set<std::array<int, 4>> expect = {{0, 1, 2, 3}, {0, 1, 3, 4}, {0, 1, 2, 5}};
  EXPECT_EQ(kept, expect);
  EXPECT_EQ(countmarks(m), 3 + 1);
  m.releasebowatcavity(nullptr, n, ca.sublists, ca.subceillists, ca.tetlists, ca.ceillists);
  EXPECT_EQ(countmarks(m), 0);
}

// The wider growth takes at least the tetrahedra of the ordinary one, and
// its boundary faces are exactly the faces towards unmarked neighbours or
// unmarked subfaces.
TEST(BowatCavity, WiderGrowthCoversTheOrdinaryOne) {
  builtmesh bm(bookvolume());
  qembramesh& m = bm.m;
  std::set<std::array<int, 4>> grown[2];
  for (int wide = 0; wide < 2; wide++) {
    cavityarrays ca(1, false);
    triface t;
    t.tet = bm.tets[0];  // (0, 1, 2, 5)
    qembramesh::infect(t);
    ca.tetlists[0] = new list((int)sizeof(triface), nullptr);
    ca.ceillists[0] = new list((int)sizeof(triface), nullptr);
    ca.tetlists[0]->append(&t);
    if (wide) {
      m.formbowatcavitysegquad(bm.pts[8], ca.tetlists[0], ca.ceillists[0]);
    } else {
      m.formbowatcavityquad(bm.pts[8], ca.tetlists[0], ca.ceillists[0]);
    }
    grown[wide] = tetsof(bm, ca.tetlists[0]);
    for (int i = 0; i < ca.ceillists[0]->len(); i++) {
      triface f = *static_cast<triface*>((*ca.ceillists[0])[i]);
      face s;
      qembramesh::tetsubface(f, s);
      triface u;
      qembramesh::tetneighbor(f, u);
      const bool bounds = s.sh != m.dummysh ? !qembramesh::infected(s)
                                            : (u.tet == m.dummytet || !qembramesh::infected(u));
      EXPECT_TRUE(bounds) << (wide ? "wide" : "ordinary") << " entry " << i;
    }
    m.releasebowatcavity(nullptr, 1, nullptr, nullptr, ca.tetlists, ca.ceillists);
    EXPECT_EQ(countmarks(m), 0);
  }
  for (const auto& t : grown[0]) EXPECT_TRUE(grown[1].count(t));
}

// The boundary faces of the cavity of point 8 grown from tetrahedron
// (0, 1, 2, 5), stopped at the subsegments (none: grown whole).
struct grownboundary {
  bool stopped;
  std::vector<std::pair<qembramesh::tetrahedron, int>> faces;
};
grownboundary growuntil(builtmesh& bm, const std::vector<qembramesh::shellface>* stopat) {
  qembramesh& m = bm.m;
  cavityarrays ca(1, false);
  triface t;
  t.tet = bm.tets[0];
  qembramesh::infect(t);
  ca.tetlists[0] = new list((int)sizeof(triface), nullptr);
  ca.ceillists[0] = new list((int)sizeof(triface), nullptr);
  ca.tetlists[0]->append(&t);
  grownboundary g{false, {}};
  if (stopat != nullptr) {
    g.stopped = m.formbowatcavityquaduntil(bm.pts[8], ca.tetlists[0], ca.ceillists[0], *stopat);
  } else {
    m.formbowatcavityquad(bm.pts[8], ca.tetlists[0], ca.ceillists[0]);
  }
  for (int i = 0; i < ca.ceillists[0]->len(); i++) {
    const triface f = *static_cast<triface*>((*ca.ceillists[0])[i]);
    g.faces.push_back({f.tet, f.loc});
  }
  m.releasebowatcavity(nullptr, 1, nullptr, nullptr, ca.tetlists, ca.ceillists);
  EXPECT_EQ(countmarks(m), 0);
  return g;
}

// Where on the full boundary each subsegment is first met: the index of
// the first face with an edge between its ends.
std::map<qembramesh::shellface, size_t> firstmet(builtmesh& bm, const grownboundary& full) {
  std::map<qembramesh::shellface, size_t> first;
  for (size_t i = 0; i < full.faces.size(); i++) {
    const triface f{full.faces[i].first, full.faces[i].second, 0};
    const qembramesh::point c[3] = {qembramesh::org(f), qembramesh::dest(f), qembramesh::apex(f)};
    for (const auto& chain : bm.subsegs) {
      for (qembramesh::shellface sh : chain) {
        const face g{sh, 0};
        for (int k = 0; k < 3; k++) {
          const qembramesh::point a = c[k], b = c[(k + 1) % 3];
          const bool on = (a == qembramesh::sorg(g) && b == qembramesh::sdest(g)) ||
                          (b == qembramesh::sorg(g) && a == qembramesh::sdest(g));
          if (on && !first.count(sh)) first[sh] = i;
        }
      }
    }
  }
  return first;
}

// Stopped at subsegments, the growth lists the full cavity's first
// boundary faces, in its order, up to the face where the last of them is
// met (a test on them finds every one); a subsegment the boundary never
// meets lets it grow whole.
TEST(BowatCavity, GrowthStopsOnceEverySubsegmentIsOnTheBoundary) {
  builtmesh bm(bookvolume());
  const grownboundary full = growuntil(bm, nullptr);
  const std::map<qembramesh::shellface, size_t> first = firstmet(bm, full);
  ASSERT_GE(first.size(), 2u);
  auto earliest = first.begin(), latest = first.begin();
  for (auto it = first.begin(); it != first.end(); ++it) {
    if (it->second < earliest->second) earliest = it;
    if (it->second > latest->second) latest = it;
  }
  ASSERT_LT(earliest->second, latest->second);
  const std::vector<qembramesh::shellface> one = {earliest->first};
  const std::vector<qembramesh::shellface> both = {latest->first, earliest->first};
  for (const auto& [stopat, upto] : {std::pair{one, earliest->second}, {both, latest->second}}) {
    const grownboundary part = growuntil(bm, &stopat);
    EXPECT_TRUE(part.stopped);
    ASSERT_EQ(part.faces.size(), upto + 1);
    for (size_t i = 0; i <= upto; i++) EXPECT_EQ(part.faces[i], full.faces[i]) << "face " << i;
  }
  qembramesh::shellface unmet = nullptr;
  for (const auto& chain : bm.subsegs) {
    for (qembramesh::shellface sh : chain) {
      if (!first.count(sh)) unmet = sh;
    }
  }
  ASSERT_NE(unmet, nullptr);
  const std::vector<qembramesh::shellface> never = {earliest->first, unmet};
  const grownboundary whole = growuntil(bm, &never);
  EXPECT_FALSE(whole.stopped);
  EXPECT_EQ(whole.faces, full.faces);
}

// The volume case: the caller seeds one tetrahedron; trimming fails when
// the point does not see all of its faces from inside.
struct volumecase {
  const char* name;
  std::array<double, 3> p;
  bool usable;
};
void PrintTo(const volumecase& c, std::ostream* os) { *os << c.name; }

class BowatVolume : public ::testing::TestWithParam<volumecase> {};

TEST_P(BowatVolume, OnlyTetrahedronFailingValidationGivesFalse) {
  const volumecase& c = GetParam();
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, c.p};
  d.tets = {{0, 1, 2, 3}};
  d.triangles = hulltriangles(d);
  builtmesh bm(d);
  qembramesh& m = bm.m;
  // The point lies within the circumsphere in every row.
  ASSERT_GE(insphere(bm.pts[1], bm.pts[0], bm.pts[2], bm.pts[3], bm.pts[4]) *
                -orientation(bm.pts[0], bm.pts[1], bm.pts[2], bm.pts[3]),
            0.0);
  cavityarrays ca(1, false);
  int n = 0;
  m.formbowatcavity(bm.pts[4], nullptr, nullptr, &n, &ca.nmax, ca.sublists, ca.subceillists,
                    ca.tetlists, ca.ceillists);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(ca.tetlists[0]->len(), 0);
  triface t;
  t.tet = bm.tets[0];
  qembramesh::infect(t);
  ca.tetlists[0]->append(&t);
  m.formbowatcavityquad(bm.pts[4], ca.tetlists[0], ca.ceillists[0]);
  EXPECT_EQ(ca.ceillists[0]->len(), 4);
  EXPECT_EQ(m.trimbowatcavity(bm.pts[4], nullptr, n, nullptr, nullptr, ca.tetlists, ca.ceillists,
                              -1.0),
            c.usable);
  EXPECT_EQ(ca.tetlists[0]->len(), c.usable ? 1 : 0);
  m.releasebowatcavity(nullptr, n, nullptr, nullptr, ca.tetlists, ca.ceillists);
  EXPECT_EQ(countmarks(m), 0);
}

const volumecase kVolume[] = {
    {"inside", {0.25, 0.25, 0.25}, true},
    {"beyond a face", {1, 1, -0.1}, false},
    {"on a face plane", {0.5, 0.5, 0}, false},
};
INSTANTIATE_TEST_SUITE_P(Rows, BowatVolume, ::testing::ValuesIn(kVolume),
                         rowname<::testing::TestParamInfo<volumecase>>);

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
