// Repair of queued elements on a lattice cut by facets: a queued
// subsegment is split (edge split, or the cavity insertion with -X), a
// queued subface and a bad tetrahedron get their circumcentres, a stale
// entry and a circumcentre outside the mesh insert nothing, a zero budget
// stops the loops and what it leaves waiting is unlinked when the stage's
// pools go; the mesh stays sound with its exact volume and areas.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "qembra141/cavity/tests/cavity_fixture.h"
#include "qembra141/refine/refine_pools.h"
#include "qembra141/refine/tests/refine_fixture.h"

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
typedef qembramesh Q;

// The subsegment of the lattice from (i0, j0, k0) to (i1, j1, k1).
Q::face latticeseg(builtmesh& bm, int i0, int j0, int k0, int i1, int j1, int k1) {
  const Q::point a = bm.pts[i0 + 3 * (j0 + 3 * k0)], b = bm.pts[i1 + 3 * (j1 + 3 * k1)];
  for (const auto& chain : bm.subsegs)
    for (Q::shellface s : chain)
      if (s[3] == a && s[4] == b) return Q::face{s, 0};
  return Q::face{nullptr, 0};
}

mpq_class planearea(builtmesh& bm, int axis, double value) {
  mpq_class area = 0;
  for (Q::shellface s : testing_mesh::liveshells(bm.m, bm.m.subfacepool)) {
    if (s[3][axis] == value && s[4][axis] == value && s[5][axis] == value) {
      area += testing_mesh::planararea(s[3], s[4], s[5], axis);
    }
  }
  return area;
}

// The quality driver sizes every point before the repair starts; here no
// point has a size (0).
void nosizes(builtmesh& bm) {
  for (Q::point p : bm.pts) p[bm.m.pointmtrindex] = 0.0;
}

void expectsound(builtmesh& bm) {
  mpq_class volume;
  EXPECT_EQ(testing_mesh::audit(bm.m, &volume), "");
  EXPECT_EQ(volume, 8);
  EXPECT_EQ(planearea(bm, 2, 1.0), 4);
  EXPECT_EQ(planearea(bm, 0, 1.0), 2);
}

struct segcase {
  const char* name;
  const char* switches;
  bool cavity;
};
void PrintTo(const segcase& c, std::ostream* os) { *os << c.name; }

class SegmentRepair : public ::testing::TestWithParam<segcase> {};

TEST_P(SegmentRepair, QueuedSubsegmentIsSplitOnItsLine) {
  testing_mesh::meshinput d = testing_mesh::partitionedlattice();
  d.switches = GetParam().switches;
  builtmesh bm(d);
  testing_mesh::orderrings(bm);
  testing_mesh::refinepools pools(bm.m);
  nosizes(bm);
  bm.m.steinersleft = -1;
  Q::face seg = latticeseg(bm, 1, 0, 1, 1, 1, 1);
  ASSERT_NE(seg.sh, nullptr);
  const long points = bm.m.pointpool->livecount, segs = bm.m.subsegpool->livecount;
  bm.m.enqueuebadseg(&seg, false);
  std::string out;
  EXPECT_EQ(testing_mesh::thrown([&] { bm.m.repairencsegs(false, false); }, &out), 0);
  EXPECT_NE(out.find("  Get an enc-seg (10, 13)\n"), std::string::npos) << out;
  EXPECT_EQ(bm.m.badsegpool->livecount, 0);
  EXPECT_GT(bm.m.pointpool->livecount, points);
  EXPECT_EQ(bm.m.subsegpool->livecount - segs, bm.m.pointpool->livecount - points);
  // The segment's first piece now ends at a new point between its ends.
  const Q::point mid = seg.sh[4];
  EXPECT_EQ(mid[0], 1.0);
  EXPECT_EQ(mid[2], 1.0);
  EXPECT_GT(mid[1], 0.0);
  EXPECT_LT(mid[1], 1.0);
  EXPECT_EQ(bm.m.pointtype(mid), 4);
  EXPECT_EQ(bm.m.bowatsegcount > 0, GetParam().cavity);
  expectsound(bm);
}

INSTANTIATE_TEST_SUITE_P(Modes, SegmentRepair,
                         ::testing::Values(segcase{"EdgeSplit", "pqVV", false},
                                           segcase{"CavityInsertion", "pqXVV", true}),
                         [](const ::testing::TestParamInfo<segcase>& i) { return std::string(i.param.name); });

TEST(Repair, ZeroBudgetInsertsNothingAndLeavesTheEntries) {
  builtmesh bm(testing_mesh::partitionedlattice());
  testing_mesh::refinepools pools(bm.m);
  bm.m.steinersleft = 0;
  Q::face seg = latticeseg(bm, 1, 0, 1, 1, 1, 1);
  bm.m.enqueuebadseg(&seg, false);
  Q::triface t{bm.tets[0], 0, 0};
  const double cent[3] = {0.5, 0.5, 0.5};
  bm.m.enqueuebadtet(&t, 10.0, cent);
  const long points = bm.m.pointpool->livecount;
  bm.m.repairencsegs(true, true);
  bm.m.repairencsubs(true);
  bm.m.repairbadtets();
  EXPECT_EQ(bm.m.pointpool->livecount, points);
  EXPECT_EQ(bm.m.badsegpool->livecount, 1);
  EXPECT_EQ(bm.m.badtetpool->livecount, 1);
}

// A record a spent budget left waiting goes with the stage's pools, and
// its subsegment no longer links to it.
TEST(Repair, WaitingLinkGoesWithTheStagePools) {
  builtmesh bm(testing_mesh::partitionedlattice());
  bm.m.steinersleft = 0;
  Q::face seg = latticeseg(bm, 1, 0, 1, 1, 1, 1);
  {
    stagepools pools(bm.m);
    pools.makesegs();
    pools.makesubs();
    bm.m.enqueuebadseg(&seg, false);
    bm.m.repairencsegs(false, false);
    ASSERT_EQ(bm.m.badsegpool->livecount, 1);
    ASSERT_NE(Q::shellqueue(seg.sh), nullptr);
  }
  EXPECT_EQ(bm.m.badsegpool, nullptr);
  EXPECT_EQ(Q::shellqueue(seg.sh), nullptr);
}

TEST(Repair, StaleSubsegmentEntryIsDroppedWithoutAPoint) {
  builtmesh bm(testing_mesh::partitionedlattice());
  testing_mesh::refinepools pools(bm.m);
  nosizes(bm);
  bm.m.steinersleft = -1;
  Q::face seg = latticeseg(bm, 1, 0, 1, 1, 1, 1);
  bm.m.enqueuebadseg(&seg, false);
  // As if the subsegment had been split since it was queued.
  Q::shellqueue(seg.sh)->fdest = bm.pts[0];
  const long points = bm.m.pointpool->livecount;
  bm.m.repairencsegs(false, false);
  EXPECT_EQ(bm.m.pointpool->livecount, points);
  EXPECT_EQ(bm.m.badsegpool->livecount, 0);
  EXPECT_EQ(Q::shellqueue(seg.sh), nullptr);
}

TEST(Repair, BadTetrahedronGetsItsCircumcentreOrNothingWhenOutside) {
  testing_mesh::meshinput d = testing_mesh::lattice(3);
  d.switches = "q";
  builtmesh bm(d);
  testing_mesh::refinepools pools(bm.m);
  nosizes(bm);
  bm.m.steinersleft = -1;
  // Outside: the walk leaves the mesh, the point is discarded.
  Q::triface t{bm.tets[0], 0, 0};
  const double far[3] = {5.0, 5.0, 5.0};
  const long points = bm.m.pointpool->livecount;
  bm.m.enqueuebadtet(&t, 10.0, far);
  bm.m.repairbadtets();
  EXPECT_EQ(bm.m.pointpool->livecount, points);
  EXPECT_EQ(bm.m.badtetpool->livecount, 0);
  // The centre of the first cell, on its diagonal.
  const double cent[3] = {0.5, 0.5, 0.5};
  bm.m.enqueuebadtet(&t, 10.0, cent);
  bm.m.repairbadtets();
  EXPECT_EQ(bm.m.badtetpool->livecount, 0);
  EXPECT_EQ(bm.m.pointpool->livecount, points + 1);
  EXPECT_EQ(bm.m.bowatvolcount, 1);
  mpq_class volume;
  EXPECT_EQ(testing_mesh::audit(bm.m, &volume), "");
  EXPECT_EQ(volume, 8);
}

// The same centre encroaches upon hull subfaces of the cut lattice: it is
// not inserted, the elements it encroaches upon are repaired instead.
TEST(Repair, EncroachingCircumcentreRepairsTheSubfacesInstead) {
  testing_mesh::meshinput d = testing_mesh::partitionedlattice();
  d.switches = "pq";
  builtmesh bm(d);
  testing_mesh::orderrings(bm);
  testing_mesh::refinepools pools(bm.m);
  nosizes(bm);
  bm.m.steinersleft = -1;
  Q::triface t{bm.tets[0], 0, 0};
  const double cent[3] = {0.5, 0.5, 0.5};
  const long points = bm.m.pointpool->livecount;
  bm.m.enqueuebadtet(&t, 10.0, cent);
  bm.m.repairbadtets();
  EXPECT_EQ(bm.m.bowatvolcount, 0);
  for (Q::point p : testing_mesh::livepoints(bm.m)) {
    EXPECT_FALSE(p[0] == 0.5 && p[1] == 0.5 && p[2] == 0.5);
  }
  EXPECT_GT(bm.m.pointpool->livecount, points);
  EXPECT_EQ(bm.m.badsubpool->livecount, 0);
  EXPECT_EQ(bm.m.badsegpool->livecount, 0);
  expectsound(bm);
}

// A centre that is a vertex already (the sphere of a tetrahedron that is
// not Delaunay, as in a mesh read back) cannot go in; the tetrahedron is
// split at its centroid instead, in any pass.
TEST(Repair, CircumcentreOnAVertexSplitsAtTheCentroidInstead) {
  testing_mesh::meshinput d = testing_mesh::lattice(3);
  d.switches = "q";
  builtmesh bm(d);
  testing_mesh::refinepools pools(bm.m);
  nosizes(bm);
  bm.m.steinersleft = -1;
  ASSERT_FALSE(bm.m.centroidsplits);
  ASSERT_FALSE(bm.m.spreadpasses);
  Q::triface t{bm.tets[0], 0, 0};
  mpq_class centroid[3] = {0, 0, 0};
  for (int i = 0; i < 4; i++) {
    for (int k = 0; k < 3; k++) centroid[k] += mpq_class(Q::tetcorner(t.tet, i)[k]) / 4;
  }
  const long points = bm.m.pointpool->livecount;
  const double corner[3] = {1.0, 1.0, 1.0};
  bm.m.enqueuebadtet(&t, 10.0, corner);
  std::string out;
  EXPECT_EQ(testing_mesh::thrown([&] { bm.m.repairbadtets(); }, &out), 0) << out;
  EXPECT_EQ(bm.m.badtetpool->livecount, 0);
  ASSERT_EQ(bm.m.pointpool->livecount, points + 1);
  int atcentroid = 0;
  for (Q::point p : testing_mesh::livepoints(bm.m)) {
    atcentroid += mpq_class(p[0]) == centroid[0] && mpq_class(p[1]) == centroid[1] &&
                  mpq_class(p[2]) == centroid[2];
  }
  EXPECT_EQ(atcentroid, 1);
  mpq_class volume;
  EXPECT_EQ(testing_mesh::audit(bm.m, &volume), "");
  EXPECT_EQ(volume, 8);
}

TEST(Repair, QueuedSubfaceGetsItsCircumcentreAndTheFacetKeepsItsArea) {
  testing_mesh::meshinput d = testing_mesh::partitionedlattice();
  d.switches = "pq";
  builtmesh bm(d);
  testing_mesh::orderrings(bm);
  testing_mesh::refinepools pools(bm.m);
  nosizes(bm);
  bm.m.steinersleft = -1;
  Q::face s{nullptr, 0};
  for (Q::shellface sh : bm.subfaces) {
    if (sh[3][2] == 1.0 && sh[4][2] == 1.0 && sh[5][2] == 1.0) s.sh = sh;
  }
  ASSERT_NE(s.sh, nullptr);
  const long points = bm.m.pointpool->livecount;
  bm.m.enqueueencsub(&s, nullptr, 2, nullptr);
  bm.m.repairencsubs(false);
  EXPECT_EQ(bm.m.badsubpool->livecount, 0);
  EXPECT_EQ(bm.m.badsegpool->livecount, 0);
  EXPECT_GT(bm.m.pointpool->livecount, points);
  expectsound(bm);
}

}  // namespace
}  // namespace qembra_141
