// A facet crossed by a mesh edge is recovered from end to end: the missing
// region and its cavity, each side filled by the volume-insertion driver,
// fronts tagged and carved, missing fronts flipped into place and glued,
// the old cavity removed and the flips repaired. An abandoned try leaves
// no auxiliary subface behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "qembra/predicates/predicates.h"
#include "qembra/recovery/tests/recovery_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// One side of the cavity, up to its fronts and the tagged new tetrahedra.
struct sidestate {
  trifacelist fronts, newtets;
  std::vector<bool> tagged;
};

void fillandtag(builtmesh& bm, cavitylists& c, bool positive, sidestate& st) {
  qembramesh& m = bm.m;
  list& sidepts = positive ? c.pospts : c.negpts;
  point inside = *static_cast<point*>(sidepts[0]);
  // Each floor subface faces the side being filled.
  facelist floor;
  for (face s : items<face>(c.crosssh)) {
    if (orient3d(qembramesh::sorg(s), qembramesh::sdest(s), qembramesh::sapex(s), inside) > 0.0) {
      qembramesh::sreverse(s);
    }
    floor.append(&s);
  }
  m.initializecavity(&floor, positive ? &c.posfaces : &c.negfaces, &st.fronts);

  // The points off the facet first: the facet's own are coplanar.
  std::vector<point> pts = items<point>(sidepts);
  for (point p : items<point>(c.horiz)) pts.push_back(p);
  fillcavity(bm, pts, &st.newtets);

  for (triface f : items<triface>(st.fronts)) {
    triface g = findface(m, qembramesh::org(f), qembramesh::dest(f), qembramesh::apex(f), f.tet);
    st.tagged.push_back(g.tet != nullptr);
    if (g.tet != nullptr) m.insertauxsubface(&f, &g);
  }
}

// Fronts missing from the filling are flipped into it, then glued.
void recoverfronts(builtmesh& bm, sidestate& st, qembramesh::queue* flipq) {
  qembramesh& m = bm.m;
  std::vector<triface> fronts = items<triface>(st.fronts);
  for (size_t i = 0; i < fronts.size(); i++) {
    if (st.tagged[i]) continue;
    triface f = fronts[i];
    point p = qembramesh::org(f), q = qembramesh::dest(f), r = qembramesh::apex(f);
    for (int round = 0;; round++) {
      ASSERT_LT(round, 8) << "front " << i << " is not recovered";
      triface g = findface(m, p, q, r, f.tet);
      if (g.tet != nullptr) {
        m.gluefronts(&f, &g);
        break;
      }
      // A face of the filling that crosses the front.
      bool flipped = false;
      for (qembramesh::tetrahedron t : livetets(m)) {
        triface h = {t, 0, 0};
        if (qembramesh::infected(h)) continue;
        for (h.loc = 0; h.loc < 4 && !flipped; h.loc++) {
          if (m.tri_tri_inter(qembramesh::org(h), qembramesh::dest(h), qembramesh::apex(h), p, q,
                              r) != qembramesh::INTER_CROSSING) {
            continue;
          }
          triface cross = h;
          flipped = m.constrainedflip(&cross, &f, flipq);
        }
        if (flipped) break;
      }
      ASSERT_TRUE(flipped) << "no flip brings front " << i << " closer";
    }
  }
}

void recoverside(builtmesh& bm, cavitylists& c, bool positive, qembramesh::queue* flipq) {
  sidestate st;
  fillandtag(bm, c, positive, st);
  trifacelist outside;
  bm.m.carvecavity(&st.newtets, &outside, flipq);
  recoverfronts(bm, st, flipq);
}

// The kite with its region and cavity formed.
class FacetRecovery : public ::testing::Test {
protected:
  void SetUp() override {
    exactinit();
    formkitecavity(k, c);
  }
  kitemesh k;
  cavitylists c;
  builtmesh& bm = *k.bm;
  qembramesh& m = bm.m;
};

TEST_F(FacetRecovery, ACrossedFacetBecomesFacesOfTheMesh) {
  EXPECT_EQ(c.crosstets.len(), 4);
  EXPECT_EQ(c.crosssh.len(), 2);
  EXPECT_TRUE(std::all_of(c.work.begin(), c.work.end(), [](int w) { return w == 0; }));

  flipqueue flipq;
  recoverside(bm, c, false, &flipq);
  recoverside(bm, c, true, &flipq);
  if (::testing::Test::HasFatalFailure()) return;
  for (triface t : items<triface>(c.crosstets)) m.tetrahedrondealloc(t.tet);
  m.repairflips(&flipq);
  EXPECT_TRUE(flipq.empty());

  // Both region subfaces sit between two tetrahedra of the mesh.
  for (face s : k.missing) {
    for (s.shver = 0; s.shver < 2; s.shver++) {
      triface t;
      qembramesh::subfacetet(s, t);
      ASSERT_NE(t.tet, m.dummytet);
      ASSERT_FALSE(qembramesh::isdead(t.tet));
    }
  }
  canonical want;
  want.tets = {{0, 1, 2, 4}, {0, 2, 3, 4}, {0, 1, 2, 5}, {0, 2, 3, 5}};
  canonical got = canonicalform(bm);
  EXPECT_EQ(got.tets, want.tets);
  EXPECT_EQ(got.subfaces.count({0, 1, 2}), 1u);
  EXPECT_EQ(got.subfaces.count({0, 2, 3}), 1u);
  EXPECT_EQ(got.subfaces.size(), 10u);  // eight hull subfaces and the facet
  // No placeholder and no auxiliary subface is left over.
  EXPECT_EQ(m.tetpool->livecount, (long)livetets(m).size());
  EXPECT_EQ(m.subfacepool->livecount, 10);
  EXPECT_EQ(c.missingq.len(), 0);
  EXPECT_EQ(m.checkmesh(), 0);
  EXPECT_EQ(m.checkshells(), 0);
  m.hullfacecount = counthull(m);
  EXPECT_EQ(validate(m), "");
  EXPECT_TRUE(std::all_of(c.work.begin(), c.work.end(), [](int w) { return w == 0; }));
}

TEST_F(FacetRecovery, AnAbandonedTryLeavesNoAuxiliarySubface) {
  const long subfaces = m.subfacepool->livecount;
  sidestate st;
  fillandtag(bm, c, false, st);
  ASSERT_GT(std::count(st.tagged.begin(), st.tagged.end(), true), 0);
  ASSERT_GT(m.subfacepool->livecount, subfaces);

  // A null item and a freed one are passed over.
  triface none;
  st.newtets.append(&none);
  m.detachauxsubfaces(&st.newtets);
  EXPECT_EQ(m.subfacepool->livecount, subfaces);
  for (triface t : items<triface>(st.newtets)) {
    if (t.tet == nullptr) continue;
    for (t.loc = 0; t.loc < 4; t.loc++) {
      face s;
      qembramesh::tetsubface(t, s);
      EXPECT_EQ(s.sh, m.dummysh);
    }
  }
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
