// Points inserted into the volume of a lattice (inside a tetrahedron, on a
// face, on an edge, near the hull): the cavity is exactly the set of
// tetrahedra whose circumspheres hold the point, and the result is a sound
// mesh of the same exact volume with no face that breaks the empty-sphere
// rule; the trimming rules, the counters and the volume bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>

#include "qembra141/cavity/tests/cavity_fixture.h"
#include "qembra141/refine/tests/refine_fixture.h"
#include "qembra/tests/exactgeom.h"

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::cavityarrays;
using testing_mesh::meshinput;
using testing_mesh::xyz;
typedef qembramesh Q;

// Only the coordinates are written here. No tetrahedron refers to the point until an insertion
// joins it to the mesh, so the live tetrahedra stay as they were and the tests can still take
// their reference data.
Q::point newpoint(builtmesh& bm, const xyz& c) {
  Q::point p;
  bm.m.makepoint(&p);
  for (int k = 0; k < 3; k++) p[k] = c[k];
  return p;
}

// Each call makes a new heap list of triface records. The tests give their lists up through
// releasebowatcavity, after which the slot in the array reads null.
Q::list* tetlist() { return new Q::list((int)sizeof(Q::triface), nullptr, 256, 128); }

// The tetrahedra whose circumspheres hold p, exactly.
std::set<Q::tetrahedron> spheresholding(builtmesh& bm, const xyz& p) {
  std::set<Q::tetrahedron> out;
  for (Q::tetrahedron t : testing_mesh::livetets(bm.m)) {
    const xyz c[4] = {{t[4][0], t[4][1], t[4][2]}, {t[5][0], t[5][1], t[5][2]},
                      {t[6][0], t[6][1], t[6][2]}, {t[7][0], t[7][1], t[7][2]}};
    // Zero counts as inside: a sphere that passes exactly through p puts its tetrahedron in the
    // set. On a lattice, where many corners are cospherical, a strict comparison could give a
    // smaller set than the cavity under test.
    if (testing_mesh::insphereq(c[0], c[1], c[2], c[3], p) >= 0) out.insert(t);
  }
  return out;
}

// The volume split as refinement makes it: the located tetrahedron seeds
// the one quadrant.
void seedvolume(builtmesh& bm, Q::point p, cavityarrays& a) {
  Q::triface t;
  bm.m.locate(p, &t);
  t.ver = 0;
  a.tetlists[0] = tetlist();
  a.ceillists[0] = tetlist();
  // Infection is the mark of a cavity member, so the seed needs it as well as its place in the
  // list. The validation tests read the same mark to see whether a tetrahedron was dropped.
  Q::infect(t);
  a.tetlists[0]->append(&t);
  bm.m.formbowatcavityquad(p, a.tetlists[0], a.ceillists[0]);
}

// The expected location is asserted before the cavity is built, so a case cannot pass while
// testing another position than the one it is named for.
struct volumecase {
  const char* name;
  xyz at;
  Q::locateresult where;
};
// GoogleTest picks this up for the parameter type; without it a failing case would be shown as raw
// bytes.
void PrintTo(const volumecase& c, std::ostream* os) { *os << c.name; }

class VolumeInsertion : public ::testing::TestWithParam<volumecase> {};

TEST_P(VolumeInsertion, CavityIsTheSphereSetAndTheResultIsSound) {
  const volumecase& c = GetParam();
  meshinput d = testing_mesh::lattice(3);
  d.switches = "VV";
  builtmesh bm(d);
  // Counted before the insertion, because the final size is checked as this number less the
  // removed tetrahedra plus the new ones.
  const size_t before = testing_mesh::livetets(bm.m).size();
  Q::point p = newpoint(bm, c.at);
  Q::triface where;
  ASSERT_EQ(bm.m.locate(p, &where), c.where);
  // Taken while the mesh is unchanged: the comparison goes by record address, and the insertion
  // replaces these records.
  const std::set<Q::tetrahedron> oracle = spheresholding(bm, c.at);

  cavityarrays a(1);
  seedvolume(bm, p, a);
  std::set<Q::tetrahedron> cavity;
  for (int i = 0; i < a.tetlists[0]->len(); i++) {
    cavity.insert(static_cast<Q::triface*>((*a.tetlists[0])[i])->tet);
  }
  EXPECT_EQ(cavity, oracle);
  // The bound of -1.0 leaves dihedral angles out of it, so nothing has reason to leave a cavity
  // that is exactly the sphere set, and the update and failure counters must both stay at zero.
  ASSERT_TRUE(bm.m.trimbowatcavity(p, nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists, -1.0));
  // Both lengths are read now because the insertion empties the tetrahedron list. Each boundary
  // face gives one new tetrahedron with p as a corner: a cavity of one tetrahedron with four faces
  // would remove 1 and make 4, a gain of 3.
  const int removed = a.tetlists[0]->len(), made = a.ceillists[0]->len();
  std::string out;
  EXPECT_EQ(testing_mesh::thrown([&] {
              bm.m.bowatinsertsite(p, nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists, nullptr,
                                   nullptr, false, false, false);
            }, &out), 0);
  char line[160];
  std::snprintf(line, sizeof line, "    Insert point %d (%.12g, %.12g, %.12g) in volume.\n",
                bm.m.pointmark(p), c.at[0], c.at[1], c.at[2]);
  EXPECT_EQ(out, line);
  EXPECT_EQ(a.tetlists[0]->len(), 0);
  bm.m.releasebowatcavity(nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists);

  mpq_class volume;
  EXPECT_EQ(testing_mesh::audit(bm.m, &volume), "");
  // The lattice with three points a side spans 2 in each direction, so its volume is 2 * 2 * 2 =
  // 8. The sum is rational, so plain equality holds without a tolerance.
  EXPECT_EQ(volume, 8);
  EXPECT_EQ(testing_mesh::nondelaunayfaces(bm.m), 0);
  const std::vector<Q::tetrahedron> after = testing_mesh::livetets(bm.m);
  EXPECT_EQ(after.size(), before - removed + made);
  int atp = 0;
  // The chain of comparisons yields 0 or 1, so a tetrahedron adds at most one to the count
  // whichever corner p is.
  for (Q::tetrahedron t : after) atp += t[7] == p || t[4] == p || t[5] == p || t[6] == p;
  EXPECT_EQ(atp, made);
  EXPECT_EQ(bm.m.bowatvolcount, 1);
  EXPECT_EQ(bm.m.updvolcount + bm.m.failvolcount, 0);
}

// The coordinates fix the position: x = y puts the point on a diagonal face, x = y = z on a cell's
// diagonal edge, x = 1 on the plane between two cells, and (1, 1, 0.25) on the edge from (1, 1, 0)
// to (1, 1, 1). The last case lies 0.1, 0.3 and 0.05 from the planes x = 0, y = 2 and z = 2.
INSTANTIATE_TEST_SUITE_P(
    Lattice, VolumeInsertion,
    ::testing::Values(volumecase{"InTetrahedron", {0.3, 0.55, 0.8}, Q::INTETRAHEDRON},
                      volumecase{"OnDiagonalFace", {0.5, 0.5, 0.8}, Q::ONFACE},
                      volumecase{"OnCellFace", {1.0, 0.3, 0.6}, Q::ONFACE},
                      volumecase{"OnEdge", {0.5, 0.5, 0.5}, Q::ONEDGE},
                      volumecase{"OnLatticeEdge", {1.0, 1.0, 0.25}, Q::ONEDGE},
                      volumecase{"NearTheHull", {0.1, 1.7, 1.95}, Q::INTETRAHEDRON}),
    [](const ::testing::TestParamInfo<volumecase>& i) { return std::string(i.param.name); });

// A cavity of one tetrahedron and its four faces.
struct onetet {
  // Builds the cavity by hand, with no search by circumsphere, so that a test can pair it with a
  // point the search would not have matched to it, such as one outside the tetrahedron.
  explicit onetet(builtmesh& bm) : a(1) {
    Q::triface t{bm.tets[0], 0, 0};
    a.tetlists[0] = tetlist();
    a.ceillists[0] = tetlist();
    Q::infect(t);
    a.tetlists[0]->append(&t);
    for (t.loc = 0; t.loc < 4; t.loc++) a.ceillists[0]->append(&t);
  }
  cavityarrays a;
};

// A point off face 0 of the tetrahedron by `t` times the distance of its
// fourth corner (negative: beyond the face).
xyz offface(builtmesh& bm, double t) {
  // With t = 0 the result is the centroid of face 0, with t = 1 the opposite corner. With t = 0.25
  // it is the centroid of the whole tetrahedron, three quarters of the face centre plus a quarter
  // of the corner, and so strictly inside.
  Q::triface h{bm.tets[0], 0, 0};
  xyz c;
  for (int k = 0; k < 3; k++) {
    const double centre = (Q::org(h)[k] + Q::dest(h)[k] + Q::apex(h)[k]) / 3.0;
    c[k] = centre + t * (Q::oppo(h)[k] - centre);
  }
  return c;
}

TEST(CavityValidation, FaceCoplanarWithThePointOrBeyondItIsInvalid) {
  builtmesh bm(testing_mesh::lattice(2));
  for (double t : {0.0, -0.25}) {
    // A fresh cavity is needed in each round, since the failed validation takes the infection mark
    // off the tetrahedron.
    onetet c(bm);
    Q::point p = newpoint(bm, offface(bm, t));
    EXPECT_FALSE(bm.m.validatebowatcavityquad(p, c.a.ceillists[0], -1.0)) << t;
    EXPECT_FALSE(Q::infected(Q::triface{bm.tets[0], 0, 0}));
  }
  onetet c(bm);
  Q::point inside = newpoint(bm, offface(bm, 0.25));
  EXPECT_TRUE(bm.m.validatebowatcavityquad(inside, c.a.ceillists[0], -1.0));
  EXPECT_TRUE(Q::infected(Q::triface{bm.tets[0], 0, 0}));
  bm.m.releasebowatcavity(nullptr, 1, nullptr, nullptr, c.a.tetlists, c.a.ceillists);
}

// The bound is a cosine, and cosine falls as the angle grows, so a larger bound is stricter. cos
// 179.9 is about -0.9999985 and still admits the flat tetrahedron; cos 170 is about -0.985 and
// rejects it. The rejecting call stands last, as a failure may change the marks that the other
// calls start from.
TEST(CavityValidation, DihedralBoundOnlyWhenAboveMinusOne) {
  builtmesh bm(testing_mesh::lattice(2));
  onetet c(bm);
  // Close to face 0: the tetrahedron of that face and the point is flat,
  // its largest dihedral angle near 180 degrees.
  Q::point p = newpoint(bm, offface(bm, 0.01));
  EXPECT_TRUE(bm.m.validatebowatcavityquad(p, c.a.ceillists[0], -1.0));
  EXPECT_TRUE(bm.m.validatebowatcavityquad(p, c.a.ceillists[0], std::cos(179.9 * M_PI / 180.0)));
  EXPECT_FALSE(bm.m.validatebowatcavityquad(p, c.a.ceillists[0], std::cos(170.0 * M_PI / 180.0)));
  bm.m.releasebowatcavity(nullptr, 1, nullptr, nullptr, c.a.tetlists, c.a.ceillists);
}

TEST(CavityTrim, VanishedQuadrantFailsIsCountedAndReleasesClean) {
  builtmesh bm(testing_mesh::lattice(2));
  onetet c(bm);
  Q::point p = newpoint(bm, offface(bm, -0.5));
  // The point lies beyond face 0, so the only tetrahedron is dropped and nothing is left to fill.
  // That counts as a failure and not also as an update.
  EXPECT_FALSE(bm.m.trimbowatcavity(p, nullptr, 1, nullptr, nullptr, c.a.tetlists, c.a.ceillists, -1.0));
  EXPECT_EQ(bm.m.failvolcount, 1);
  EXPECT_EQ(bm.m.updvolcount, 0);
  // The lists still have to be released after a failed trimming. The audit below then finds a
  // sound mesh, because no tetrahedron was replaced.
  bm.m.releasebowatcavity(nullptr, 1, nullptr, nullptr, c.a.tetlists, c.a.ceillists);
  EXPECT_EQ(c.a.tetlists[0], nullptr);
  mpq_class volume;
  EXPECT_EQ(testing_mesh::audit(bm.m, &volume), "");
}

TEST(CavityTrim, ShrunkCavityKeepsOrderAndCountsAnUpdate) {
  builtmesh bm(testing_mesh::lattice(3));
  Q::point p = newpoint(bm, {0.3, 0.55, 0.8});
  cavityarrays a(1);
  seedvolume(bm, p, a);
  std::vector<Q::tetrahedron> order;
  for (int i = 0; i < a.tetlists[0]->len(); i++) order.push_back(static_cast<Q::triface*>((*a.tetlists[0])[i])->tet);
  // With a strict dihedral bound some faces fail; those tetrahedra leave.
  ASSERT_TRUE(bm.m.trimbowatcavity(p, nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists,
                                   std::cos(150.0 * M_PI / 180.0)));
  std::vector<Q::tetrahedron> kept;
  for (int i = 0; i < a.tetlists[0]->len(); i++) kept.push_back(static_cast<Q::triface*>((*a.tetlists[0])[i])->tet);
  // Without a loss the order check below would compare a list with itself and prove nothing.
  ASSERT_LT(kept.size(), order.size());
  // The scan never moves back, so the kept list must be a subsequence of the first one. From A B C
  // D, keeping A C passes; C A fails, because the search for A starts at C and runs off the end.
  size_t at = 0;
  for (Q::tetrahedron t : kept) {
    while (at < order.size() && order[at] != t) at++;
    EXPECT_LT(at, order.size());
  }
  EXPECT_EQ(bm.m.updvolcount, 1);
  bm.m.bowatinsertsite(p, nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists, nullptr, nullptr,
                       false, false, false);
  bm.m.releasebowatcavity(nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists);
  mpq_class volume;
  EXPECT_EQ(testing_mesh::audit(bm.m, &volume), "");
  // Only soundness and volume are checked here, not the empty-sphere rule: the tetrahedra that
  // left the cavity stay in the mesh although their spheres hold p.
  EXPECT_EQ(volume, 8);
}

TEST(CavityInsertion, VertexListHoldsEachBoundaryCornerOnceAndNumbersComeBack) {
  builtmesh bm(testing_mesh::lattice(3));
  std::vector<int> numbers;
  // The numbers are noted before the insertion so that any use of the point marks while the vertex
  // list is gathered must be undone to pass.
  for (Q::point q : bm.pts) numbers.push_back(bm.m.pointmark(q));
  Q::point p = newpoint(bm, {1.0, 1.0, 0.25});
  cavityarrays a(1);
  seedvolume(bm, p, a);
  ASSERT_TRUE(bm.m.trimbowatcavity(p, nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists, -1.0));
  // Collected before the insertion, which replaces the entries of the boundary list with the new
  // tetrahedra.
  std::set<Q::point> corners;
  for (int i = 0; i < a.ceillists[0]->len(); i++) {
    Q::triface f = *static_cast<Q::triface*>((*a.ceillists[0])[i]);
    corners.insert({Q::org(f), Q::dest(f), Q::apex(f)});
  }
  Q::list verts((int)sizeof(Q::point), nullptr, 256, 128);
  bm.m.bowatinsertsite(p, nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists, &verts, nullptr,
                       false, false, false);
  bm.m.releasebowatcavity(nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists);
  std::set<Q::point> listed;
  for (int i = 0; i < verts.len(); i++) listed.insert(*static_cast<Q::point*>(verts[i]));
  // Equal sizes rule out a corner listed twice, which the set alone would hide; the next
  // comparison rules out missing and foreign corners.
  EXPECT_EQ((size_t)verts.len(), listed.size());
  EXPECT_EQ(listed, corners);
  for (size_t i = 0; i < bm.pts.size(); i++) EXPECT_EQ(bm.m.pointmark(bm.pts[i]), numbers[i]);
}

// With a flip queue the side faces are flipped where needed and the flips
// counted; with the tetrahedron check exactly the bad new tetrahedra are
// queued.
TEST(CavityInsertion, FlipQueueEmptiedAndBadNewTetrahedraQueued) {
  meshinput d = testing_mesh::lattice(3);
  d.switches = "q1.2";
  builtmesh bm(d);
  // Set up before the insertion, since the bad tetrahedra are queued during it and drained from
  // here afterwards.
  testing_mesh::refinepools pools(bm.m);
  Q::point p = newpoint(bm, {0.3, 0.55, 0.8});
  cavityarrays a(1);
  seedvolume(bm, p, a);
  ASSERT_TRUE(bm.m.trimbowatcavity(p, nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists, -1.0));
  Q::queue flips((int)sizeof(Q::badface));
  // The flip counters are running totals, so the flips of this insertion are the difference from
  // this sum.
  const long before = bm.m.flip23s + bm.m.flip32s + bm.m.flip22s + bm.m.flip44s;
  bm.m.bowatinsertsite(p, nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists, nullptr, &flips,
                       false, false, true);
  EXPECT_TRUE(flips.empty());
  EXPECT_EQ(bm.m.repairflipcount, bm.m.flip23s + bm.m.flip32s + bm.m.flip22s + bm.m.flip44s - before);
  std::set<Q::tetrahedron> bad;
  for (Q::tetrahedron t : testing_mesh::livetets(bm.m)) {
    Q::triface h{t, 0, 0};
    // The reference set comes from all live tetrahedra, not just the new ones, and is complete
    // before the queue is drained.
    if (bm.m.checktet4badqual(&h, false)) bad.insert(t);
  }
  std::set<Q::tetrahedron> queued;
  for (const Q::badface& b : pools.draintets()) queued.insert(b.tt.tet);
  // Two empty sets would be equal, so the comparison means something only if at least one
  // tetrahedron was queued.
  EXPECT_FALSE(queued.empty());
  EXPECT_EQ(queued, bad);
  for (Q::tetrahedron t : queued) EXPECT_TRUE(t[4] == p || t[5] == p || t[6] == p || t[7] == p);
  bm.m.releasebowatcavity(nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists);
  mpq_class volume;
  EXPECT_EQ(testing_mesh::audit(bm.m, &volume), "");
  EXPECT_EQ(volume, 8);
  EXPECT_EQ(testing_mesh::nondelaunayfaces(bm.m), 0);
}

struct boundcase {
  const char* name;
  const char* switches;
  double factor;
};
void PrintTo(const boundcase& c, std::ostream* os) { *os << c.name; }

class VolumeBound : public ::testing::TestWithParam<boundcase> {};

// New tetrahedra take their cavity tetrahedron's bound; a given mesh (-r)
// under its own bounds (no global bound) relaxes a positive one by 1.2.
TEST_P(VolumeBound, NewTetrahedraInheritTheBound) {
  const boundcase& c = GetParam();
  meshinput d = testing_mesh::lattice(3);
  d.switches = c.switches;
  builtmesh bm(d);
  // Odd tetrahedra get a bound of 2.0 and even ones -1.0, which stands for no bound and must come
  // through unscaled.
  for (size_t i = 0; i < bm.tets.size(); i++) bm.m.setvolumebound(bm.tets[i], i % 2 ? 2.0 : -1.0);
  Q::point p = newpoint(bm, {0.3, 0.55, 0.8});
  cavityarrays a(1);
  seedvolume(bm, p, a);
  ASSERT_TRUE(bm.m.trimbowatcavity(p, nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists, -1.0));
  std::vector<double> expected;
  for (int i = 0; i < a.ceillists[0]->len(); i++) {
    // Before the insertion an entry names a cavity tetrahedron, afterwards the new one at the same
    // index. The old bounds must therefore be read now, and the loop below may compare index by
    // index.
    const double b = bm.m.volumebound(static_cast<Q::triface*>((*a.ceillists[0])[i])->tet);
    expected.push_back(b > 0 ? b * c.factor : b);
  }
  bm.m.bowatinsertsite(p, nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists, nullptr, nullptr,
                       false, false, false);
  ASSERT_EQ(expected.size(), (size_t)a.ceillists[0]->len());
  for (int i = 0; i < a.ceillists[0]->len(); i++) {
    EXPECT_EQ(bm.m.volumebound(static_cast<Q::triface*>((*a.ceillists[0])[i])->tet), expected[i]) << i;
  }
  bm.m.releasebowatcavity(nullptr, 1, nullptr, nullptr, a.tetlists, a.ceillists);
}

// In the first case a bound of 2.0 becomes 2.0 * 1.2 = 2.4. With p in place of r, or with a global
// bound added, it stays 2.0; -1.0 is unchanged in all three.
INSTANTIATE_TEST_SUITE_P(BoundSwitches, VolumeBound,
                         ::testing::Values(boundcase{"GivenMesh", "ra", 1.2},
                                           boundcase{"Plc", "pa", 1.0},
                                           boundcase{"GivenMeshWithGlobalBound", "raa5", 1.0}),
                         [](const ::testing::TestParamInfo<boundcase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qembra_141
