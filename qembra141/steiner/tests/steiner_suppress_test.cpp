// Suppression of Steiner points on small meshes: a facet point on the
// hull and inside, a segment point on the hull, a point of the volume, and
// a point whose hole no tetrahedra on its neighbours fill, which must leave
// the mesh word for word as it was; every result checked in rationals.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <functional>
#include <string>

#include "qembra141/cavity/tests/cavity_fixture.h"
#include "qembra141/insertion/tests/meshcheck.h"
#include "qembra141/steiner/steiner_local.h"
#include "qembra141/steiner/tests/steiner_fixture.h"
#include "qembra141/steiner/tests/steiner_meshes.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

// The work lists of a suppression, as the stage makes them.
struct work {
  Q::list fronts{(int)sizeof(Q::triface), nullptr};
  Q::list misfronts{(int)sizeof(Q::triface), nullptr};
  Q::list ring{(int)sizeof(Q::face), nullptr};
  Q::list newsegsubs{(int)sizeof(Q::face), nullptr};
  Q::list points{(int)sizeof(Q::point), nullptr};
  Q::list constraints{2 * (int)sizeof(Q::point), nullptr};
  Q::queue flipqueue{(int)sizeof(Q::badface)};
  Q::memorypool viri{(int)sizeof(Q::shellface), 1024, WORD_POINTER, 0};
  bool empty() const {
    return fronts.len() == 0 && misfronts.len() == 0 && ring.len() == 0 && newsegsubs.len() == 0 &&
           points.len() == 0 && constraints.len() == 0 && flipqueue.empty() && viri.livecount == 0;
  }
};

// A subface of the mesh with p as a corner, turned so that p is its apex.
Q::face subfaceat(Q& m, Q::point p) {
  m.subfacepool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subfacepool)) {
    for (int v = 0; v < 6; v += 2) {
      if (Q::sapex(Q::face{s, v}) == p) return Q::face{s, v};
    }
  }
  return Q::face{nullptr, 0};
}

// The subsegment that ends at p, in version 0.
Q::face subsegmentto(Q& m, Q::point p) {
  m.subsegpool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subsegpool)) {
    if (s[4] == p) return Q::face{s, 0};
  }
  return Q::face{nullptr, 0};
}

struct suppressrow {
  const char* name;
  std::function<steinermesh()> mesh;
  int point;                 // input position of the point to suppress
  char kind;                 // 'f' facet, 's' segment, 'v' volume
  bool removed;
  long tets, subfaces, subsegs;  // live afterwards
  long hullfaces;
};
void PrintTo(const suppressrow& r, std::ostream* os) { *os << r.name; }

const suppressrow suppressrows[] = {
    {"hull facet point", hullfacetpoint, 3, 'f', true, 1, 4, 6, 4},
    {"inner facet point", innerfacetpoint, 3, 'f', true, 2, 7, 9, 6},
    {"hull segment point", hullsegmentpoint, 2, 's', true, 1, 4, 6, 4},
    {"volume point in a convex prism", [] { return twistedprism(true); }, 6, 'v', true, 4, 8, 0, 8},
    // No tetrahedra on the six corners fill the folded prism.
    {"volume point in a folded prism", [] { return twistedprism(false); }, 6, 'v', false, 8, 8, 0,
     8},
};

class SteinerSuppress : public ::testing::TestWithParam<suppressrow> {
protected:
  void SetUp() override { exactinit(); }
};

bool suppress(builtmesh& bm, const suppressrow& row, work& w) {
  Q& m = bm.m;
  Q::point p = bm.pts[row.point];
  if (row.kind == 'f') {
    Q::face h = subfaceat(m, p);
    EXPECT_NE(h.sh, nullptr);
    return m.suppressfacetpoint(&h, &w.fronts, &w.misfronts, &w.points, &w.constraints, &w.viri,
                                &w.flipqueue);
  }
  if (row.kind == 's') {
    Q::face seg = subsegmentto(m, p);
    EXPECT_NE(seg.sh, nullptr);
    return m.suppresssegpoint(&seg, &w.ring, &w.newsegsubs, &w.fronts, &w.misfronts, &w.points,
                              &w.constraints, &w.viri, &w.flipqueue);
  }
  return m.suppressvolpoint(p, &w.fronts, &w.misfronts, &w.points, &w.flipqueue);
}

TEST_P(SteinerSuppress, RemovesThePointOrLeavesTheMeshAsItWas) {
  const suppressrow& row = GetParam();
  const steinermesh sm = row.mesh();
  builtmesh bm(sm.data);
  Q& m = bm.m;
  // The corners of the boundary are typed as the construction types them.
  for (Q::point p : bm.pts) {
    if (m.pointtype(p) == Q::UNUSED_POINT) m.setpointtype(p, Q::FACET_VERTEX);
  }
  for (int i : sm.facetpoints) m.setpointtype(bm.pts[i], Q::FACET_STEINER);
  if (sm.volumepoint >= 0) m.setpointtype(bm.pts[sm.volumepoint], Q::VOLUME_STEINER);
  mpq_class before, after;
  ASSERT_EQ(audit(m, &before), "");
  const picture original = takepicture(m);
  const long unused = m.unusedcount;
  work w;
  const bool removed = suppress(bm, row, w);
  EXPECT_EQ(removed, row.removed);
  EXPECT_TRUE(w.empty()) << "the work lists are left empty";
  EXPECT_EQ(audit(m, &after), "");
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(meshchecks(m), "");
  EXPECT_EQ(after, before);
  EXPECT_EQ(m.tetpool->livecount, row.tets);
  EXPECT_EQ(m.subfacepool->livecount, row.subfaces);
  EXPECT_EQ(m.subsegpool->livecount, row.subsegs);
  EXPECT_EQ(m.hullfacecount, row.hullfaces);
  if (row.removed) {
    EXPECT_EQ(m.pointtype(bm.pts[row.point]), Q::UNUSED_POINT);
    EXPECT_EQ(m.unusedcount, unused + 1);
    m.tetpool->traversalinit();
    while (Q::tetrahedron t = m.tetrahedrontraverse()) {
      for (int c = 0; c < 4; c++) EXPECT_NE(t[4 + c], bm.pts[row.point]);
    }
  } else {
    const picture now = takepicture(m);
    EXPECT_TRUE(now == original) << differences(original, now);
    EXPECT_EQ(m.unusedcount, unused);
  }
}

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerSuppress, ::testing::ValuesIn(suppressrows));

// A facet suppression carried through both sides and then given back as
// a failed one is: the mesh is word for word as before, the relocated
// points (if a side needed one) are gone again.
struct givebackrow {
  const char* name;
  std::function<steinermesh()> mesh;
  int point;
};
void PrintTo(const givebackrow& r, std::ostream* os) { *os << r.name; }

const givebackrow givebackrows[] = {
    {"hull facet point", hullfacetpoint, 3},
    {"inner facet point", innerfacetpoint, 3},
    {"lattice bottom point", [] {
       steinermesh s;
       s.data = partitionedlattice();
       s.data.switches = "pQ";
       return s;
     },
     4},
};

class SteinerGiveBack : public ::testing::TestWithParam<givebackrow> {
protected:
  void SetUp() override { exactinit(); }
};

TEST_P(SteinerGiveBack, FilledSidesAndPolygonGivenBackWordForWord) {
  const givebackrow& row = GetParam();
  builtmesh bm(row.mesh().data);
  Q& m = bm.m;
  const Q::point s = bm.pts[row.point];
  m.setpointtype(s, Q::FACET_STEINER);
  const picture original = takepicture(m);
  const long points = m.pointpool->livecount, relocated = m.relocatedcount;
  double* const entry = m.dummytet[0];
  work w;
  const steiner::worklists wl{&w.fronts, &w.misfronts, &w.points, &w.constraints, &w.viri,
                              &w.flipqueue};
  Q::face h = subfaceat(m, s);
  ASSERT_NE(h.sh, nullptr);
  steiner::polygonwork poly;
  steiner::retriangulate(m, s, h, poly, wl, nullptr);
  steiner::sidework sides[2];
  int filled = 0;
  for (int k = 0; k < 2; k++) {
    Q::face side = h;
    if (k == 1) Q::sesym(side);
    Q::triface t;
    Q::stpivot(side, t);
    if (t.tet == m.dummytet) continue;
    steiner::takestar(m, s, t, sides[k], &w.points);
    double n[3];
    m.orientnewsubs(&poly.newsubs, &side, n);
    ASSERT_TRUE(steiner::fillside(m, s, t, &poly.newsubs, n, sides[k], wl));
    filled++;
  }
  EXPECT_GT(filled, 0);
  EXPECT_TRUE(w.empty());
  steiner::undopolygon(m, poly);
  for (steiner::sidework& side : sides) steiner::undoside(m, side);
  m.dummytet[0] = entry;
  const picture now = takepicture(m);
  EXPECT_TRUE(now == original) << differences(original, now);
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(meshchecks(m), "");
  EXPECT_EQ(m.pointpool->livecount, points);
  EXPECT_EQ(m.relocatedcount, relocated);
}

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerGiveBack, ::testing::ValuesIn(givebackrows));

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
