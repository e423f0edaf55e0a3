// Cavity fronts and their placeholders, gluing fronts, carving a filling
// to its fronts and collecting new tetrahedra and subfaces.
#include <gtest/gtest.h>

#include <algorithm>

#include "qembra/flips/tests/flips_configs.h"
#include "qembra/predicates/predicates.h"
#include "qembra/recovery/tests/recovery_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// One tetrahedron with subfaces on the given faces (by their loc in the
// built record).
meshinput onetet() {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  d.tets = {{0, 1, 2, 3}};
  d.triangles = hulltriangles(d);
  d.switches = "pQ";
  return d;
}

std::array<point, 3> facepoints(const triface& f) {
  return {qembramesh::org(f), qembramesh::dest(f), qembramesh::apex(f)};
}

struct ceilingrow {
  const char* name;
  int ver;
};
void PrintTo(const ceilingrow& r, std::ostream* os) { *os << r.name; }

class CeilingOnHull : public ::testing::TestWithParam<ceilingrow> {};

TEST_P(CeilingOnHull, GetsAPlaceholderAcrossTheFace) {
  builtmesh bm(onetet());
  qembramesh& m = bm.m;
  triface t = {bm.tets[0], 0, GetParam().ver};
  face s;
  qembramesh::tetsubface(t, s);
  const long before = m.tetpool->livecount;
  facelist floor;
  trifacelist ceil, fronts;
  ceil.append(&t);
  m.initializecavity(&floor, &ceil, &fronts);

  ASSERT_EQ(fronts.len(), 1);
  triface p = *static_cast<triface*>(fronts[0]);
  EXPECT_EQ(p.loc, 0);
  EXPECT_EQ(p.ver, 0);
  EXPECT_TRUE(qembramesh::isplaceholder(p));
  EXPECT_EQ(m.tetpool->livecount, before + 1);
  EXPECT_EQ(livetets(m).size(), 1u) << "a placeholder is traversed";
  // Seen from outside, the face runs against the even version.
  triface even = t;
  even.ver &= ~1;
  std::array<point, 3> want = {qembramesh::dest(even), qembramesh::org(even), qembramesh::apex(even)};
  EXPECT_EQ(facepoints(p), want);
  EXPECT_TRUE(qembramesh::infected(t));
  triface n, back;
  qembramesh::tetneighbor(t, n);
  qembramesh::tetneighbor(p, back);
  EXPECT_EQ(n.tet, p.tet);
  EXPECT_EQ(back.tet, t.tet);
  EXPECT_EQ(back.loc, t.loc);
  face ps;
  triface side;
  qembramesh::tetsubface(p, ps);
  EXPECT_EQ(ps.sh, s.sh);
  EXPECT_EQ(ps.shver, s.shver ^ 1);
  qembramesh::subfacetet(ps, side);
  EXPECT_EQ(side.tet, p.tet);
}

INSTANTIATE_TEST_SUITE_P(Rows, CeilingOnHull,
                         ::testing::Values(ceilingrow{"even version", 0}, ceilingrow{"odd version", 1},
                                           ceilingrow{"even version 4", 4}),
                         [](const ::testing::TestParamInfo<ceilingrow>& i) { return rowname(i); });

TEST(Fronts, RealTetrahedraAcrossAreFrontsThemselves) {
  meshinput d = twotets();
  d.triangles = {{0, 1, 2}, {0, 1, 3}};
  d.switches = "pQ";
  builtmesh bm(d);
  qembramesh& m = bm.m;
  // The floor subface abc has a tetrahedron on both sides; so has the
  // ceiling face abc of abcd.
  face s = {bm.subfaces[0], 0};
  triface t = facehandle(bm, 0, 1, 2, 3);
  facelist floor;
  trifacelist ceil, fronts;
  floor.append(&s);
  ceil.append(&t);
  const long before = m.tetpool->livecount;
  m.initializecavity(&floor, &ceil, &fronts);
  EXPECT_EQ(m.tetpool->livecount, before);
  ASSERT_EQ(fronts.len(), 2);
  face r = s;
  qembramesh::sreverse(r);
  triface across;
  qembramesh::subfacetet(r, across);
  EXPECT_EQ(static_cast<triface*>(fronts[0])->tet, across.tet);
  EXPECT_EQ(static_cast<triface*>(fronts[0])->loc, across.loc);
  qembramesh::tetneighbor(t, across);
  EXPECT_EQ(static_cast<triface*>(fronts[1])->tet, across.tet);
  EXPECT_FALSE(qembramesh::infected(t));
}

// A free floor subface facing the tetrahedron gets a placeholder beyond
// it; gluing that placeholder to the tetrahedron's face leaves the subface
// on the face, the face on the hull and the placeholder freed.
TEST(Fronts, GluingAPlaceholderToARealFront) {
  exactinit();
  meshinput d = onetet();
  d.triangles.erase(d.triangles.begin());
  builtmesh bm(d);
  qembramesh& m = bm.m;
  const std::array<int, 3> tri = hulltriangles(onetet())[0];
  face s = freesubface(bm, tri[0], tri[1], tri[2]);
  triface t = findface(m, s.sh[3], s.sh[4], s.sh[5]);
  if (orient3d(qembramesh::sorg(s), qembramesh::sdest(s), qembramesh::sapex(s), qembramesh::oppo(t)) > 0) {
    qembramesh::sreverse(s);
  }
  facelist floor;
  trifacelist ceil, fronts;
  floor.append(&s);
  m.initializecavity(&floor, &ceil, &fronts);
  triface p = *static_cast<triface*>(fronts[0]);
  ASSERT_TRUE(qembramesh::isplaceholder(p));
  std::array<point, 3> rev = {qembramesh::sdest(s), qembramesh::sorg(s), qembramesh::sapex(s)};
  EXPECT_EQ(facepoints(p), rev);

  m.gluefronts(&p, &t);
  EXPECT_EQ(m.tetpool->livecount, 1);
  face onface;
  qembramesh::tetsubface(t, onface);
  EXPECT_EQ(onface.sh, s.sh);
  triface a, b;
  qembramesh::subfacetet(s, a);
  face r = s;
  qembramesh::sreverse(r);
  qembramesh::subfacetet(r, b);
  EXPECT_EQ(a.tet, t.tet);
  EXPECT_EQ(b.tet, m.dummytet);
  EXPECT_EQ(qembramesh::decodeptr(m.dummytet[0]), t.tet);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(m.checkshells(), 0);
}

// A real front glued to the placeholder on its hull face: the placeholder
// goes, the face is a hull face again and keeps its subface.
TEST(Fronts, GluingARealFrontToAPlaceholder) {
  exactinit();
  builtmesh bm(onetet());
  qembramesh& m = bm.m;
  triface t = {bm.tets[0], 2, 0};
  face s;
  qembramesh::tetsubface(t, s);
  facelist floor;
  trifacelist ceil, fronts;
  ceil.append(&t);
  m.initializecavity(&floor, &ceil, &fronts);
  triface p = *static_cast<triface*>(fronts[0]);
  qembramesh::uninfect(t);
  m.gluefronts(&t, &p);
  EXPECT_EQ(m.tetpool->livecount, 1);
  triface n;
  qembramesh::tetneighbor(t, n);
  EXPECT_EQ(n.tet, m.dummytet);
  face onface;
  qembramesh::tetsubface(t, onface);
  EXPECT_EQ(onface.sh, s.sh);
  triface back;
  qembramesh::subfacetet(onface, back);
  EXPECT_EQ(back.tet, t.tet);
  face other = onface;
  qembramesh::sreverse(other);
  qembramesh::subfacetet(other, back);
  EXPECT_EQ(back.tet, m.dummytet);
  EXPECT_EQ(qembramesh::decodeptr(m.dummytet[0]), t.tet);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(m.checkshells(), 0);
}

// Two tetrahedra filling more than a cavity bounded by the face abc: the
// one beyond the front goes, the other joins the front's subface.
TEST(Carve, TheFillingBeyondAFrontIsRemoved) {
  exactinit();
  meshinput d = twotets();
  d.triangles = {{0, 1, 3}};
  d.switches = "pQ";
  builtmesh bm(d);
  qembramesh& m = bm.m;
  face s = freesubface(bm, 0, 1, 2);
  if (orient3d(s.sh[3], s.sh[4], s.sh[5], bm.pts[3]) > 0) qembramesh::sreverse(s);
  facelist floor;
  trifacelist ceil, fronts, newtets, outside;
  floor.append(&s);
  m.initializecavity(&floor, &ceil, &fronts);
  triface front = *static_cast<triface*>(fronts[0]);
  triface abc = facehandle(bm, 0, 1, 2, 3);
  m.insertauxsubface(&front, &abc);
  const long subfaces = m.subfacepool->livecount;
  for (qembramesh::tetrahedron r : bm.tets) {
    triface h = {r, 0, 0};
    newtets.append(&h);
  }
  flipqueue q;
  m.carvecavity(&newtets, &outside, &q);

  ASSERT_EQ(outside.len(), 1);
  EXPECT_EQ(static_cast<triface*>(outside[0])->tet, bm.tets[1]);
  EXPECT_EQ(livetets(m), std::vector<qembramesh::tetrahedron>{bm.tets[0]});
  EXPECT_EQ(m.tetpool->livecount, 1) << "the placeholder is left";
  EXPECT_EQ(m.subfacepool->livecount, subfaces - 1) << "the tag is left";
  face onface;
  qembramesh::tetsubface(abc, onface);
  EXPECT_EQ(onface.sh, s.sh);
  EXPECT_TRUE(q.empty()) << "a hull face was queued";
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(qembramesh::decodeptr(m.point2tet(bm.pts[i])), bm.tets[0]);
  }
  // carvecavity keeps no hull count (in a run its cavity lies inside the mesh): reset it.
  m.hullfacecount = counthull(m);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(m.checkshells(), 0);
}

TEST(Collect, NewTetrahedraCompactedThenSpread) {
  meshinput d = twotets();
  d.switches = "pQ";
  builtmesh bm(d);
  qembramesh& m = bm.m;
  triface dead;
  m.maketetrahedron(&dead);
  qembramesh::settetcorner(dead.tet, 0, bm.pts[0]);
  m.tetrahedrondealloc(dead.tet);
  triface none, first = {bm.tets[0], 0, 0};

  trifacelist onlydead;
  onlydead.append(&none);
  onlydead.append(&dead);
  m.retrievenewtets(&onlydead);
  EXPECT_EQ(onlydead.len(), 0);

  // The dead first item takes the last one's place.
  trifacelist l;
  l.append(&dead);
  l.append(&first);
  m.retrievenewtets(&l);
  ASSERT_EQ(l.len(), 2);
  EXPECT_EQ(static_cast<triface*>(l[0])->tet, bm.tets[0]);
  EXPECT_EQ(static_cast<triface*>(l[1])->tet, bm.tets[1]);
  EXPECT_EQ(validate(m), "") << "a mark is left";

  // A placeholder of a cavity front (the corners of its face 0 only),
  // listed as a start, is no tetrahedron of the mesh: it is dropped too.
  triface fake;
  m.maketetrahedron(&fake);
  for (int c = 0; c < 3; c++) qembramesh::settetcorner(fake.tet, c, bm.pts[c]);
  trifacelist withfake;
  withfake.append(&fake);
  withfake.append(&first);
  m.retrievenewtets(&withfake);
  ASSERT_EQ(withfake.len(), 2);
  for (int i = 0; i < withfake.len(); i++) {
    EXPECT_NE(static_cast<triface*>(withfake[i])->tet, fake.tet);
  }
  m.tetrahedrondealloc(fake.tet);
  EXPECT_EQ(validate(m), "") << "a mark is left";
}

struct subsrow {
  const char* name;
  bool remove;
  long subsegsleft;
};
void PrintTo(const subsrow& r, std::ostream* os) { *os << r.name; }

class NewSubfaces : public ::testing::TestWithParam<subsrow> {};

// Two subfaces sharing the segment 0-2, the segment 0-1 on the open
// boundary of the first.
TEST_P(NewSubfaces, CollectedAcrossEdgesAndOpenSubsegmentsRemoved) {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  d.triangles = {{0, 1, 2}, {0, 2, 3}};
  d.segments = {{0, 1}, {0, 2}};
  d.switches = "pQ";
  builtmesh bm(d);
  qembramesh& m = bm.m;
  m.dummysh[0] = qembramesh::encode(bm.subfaces[0], 0);
  facelist l;
  m.retrievenewsubs(&l, GetParam().remove);
  ASSERT_EQ(l.len(), 2);
  EXPECT_EQ(static_cast<face*>(l[1])->sh, bm.subfaces[1]);
  EXPECT_EQ(m.subsegpool->livecount, GetParam().subsegsleft);
  face e = {bm.subfaces[0], 0}, seg;
  m.findedge(&e, bm.pts[0], bm.pts[2]);
  qembramesh::ssubseg(e, seg);
  EXPECT_EQ(seg.sh, bm.subsegs[1][0]) << "the shared subsegment must stay";
  for (face f : items<face>(l)) EXPECT_FALSE(qembramesh::infected(f));
}

INSTANTIATE_TEST_SUITE_P(Rows, NewSubfaces,
                         ::testing::Values(subsrow{"kept", false, 2}, subsrow{"removed", true, 1}),
                         [](const ::testing::TestParamInfo<subsrow>& i) { return rowname(i); });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
