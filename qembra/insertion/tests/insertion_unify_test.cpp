// Duplicate points: a point nearer than the tolerance times the bounding
// box diagonal to a vertex near its location is unified with it.
#include <gtest/gtest.h>

#include <cmath>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::triface triface;

// The box (0,0,0)-(2,3,6), diagonal 7, split into five tetrahedra; the
// last point is the one tested, at x from the vertex (0, 0, 0) along the
// hull edge to (2, 0, 0).
meshinput box(double x) {
  meshinput d = cube5();
  for (auto& p : d.points) {
    p[0] *= 2;
    p[1] *= 3;
    p[2] *= 6;
  }
  d.points.push_back({x, 0, 0});
  return d;
}

struct unifycase {
  const char* name;
  double x;          // distance from the vertex, in units of 2^-20
  const char* switches;
  bool stl;
  bool unified;
  const char* printed;
  int counted;
};
void PrintTo(const unifycase& c, std::ostream* os) { *os << c.name; }

class Unify : public ::testing::TestWithParam<unifycase> {};

TEST_P(Unify, AgainstTheToleranceOfTheDiagonal) {
  exactinit();
  const unifycase& c = GetParam();
  meshinput in = box(std::ldexp(c.x, -20));
  in.switches = c.switches;
  builtmesh bm(in);
  qembramesh& m = bm.m;
  ASSERT_EQ(m.diagonal, 7.0);
  if (c.stl) bm.b.inputkind = INPUT_STL;
  qembramesh::point p = bm.pts.back();
  triface t;
  t.tet = m.dummytet;
  qembramesh::locateresult loc = m.locate(p, &t);
  ASSERT_EQ(loc, qembramesh::ONEDGE);
  bool got = false;
  std::string out;
  EXPECT_EQ(thrown([&] { got = m.unifypoint(p, &t, loc, std::ldexp(1.0, -20)); }, &out), 0);
  EXPECT_EQ(got, c.unified);
  EXPECT_EQ(out, c.printed);
  EXPECT_EQ(m.duplicatecount, c.counted);
  EXPECT_EQ(m.pointtype(p), c.unified ? qembramesh::DUPLICATEPOINT : qembramesh::VOLUMEPOINT);
  if (c.unified) {
    EXPECT_EQ(m.point2ppt(p), bm.pts[0]);
  }
}

const unifycase kUnify[] = {
    {"exactly eps away stays", 7, "p", false, false, "", 0},
    {"just inside is unified", 6.5, "p", false, true, "Warning:  Point 8 is unified to point 0.\n",
     1},
    {"quiet counts silently", 6.5, "pQ", false, true, "", 1},
    {"stl input is silent and uncounted", 6.5, "p", true, true, "", 0},
};
INSTANTIATE_TEST_SUITE_P(Points, Unify, ::testing::ValuesIn(kUnify),
                         rowname<::testing::TestParamInfo<unifycase>>);

TEST(Unify, ZeroToleranceNeverUnifies) {
  exactinit();
  builtmesh bm(box(std::ldexp(1.0, -30)));
  triface t;
  t.tet = bm.m.dummytet;
  qembramesh::point p = bm.pts.back();
  qembramesh::locateresult loc = bm.m.locate(p, &t);
  EXPECT_FALSE(bm.m.unifypoint(p, &t, loc, 0.0));
}

// insertsite: a vertex is a duplicate site, a point outside is refused,
// both leave the mesh alone; an approximate location snaps a point a hair
// off a face onto it.
TEST(InsertSite, DuplicateOutsideAndApproximate) {
  exactinit();
  meshinput in = cube5();
  in.points.push_back({0, 0, 0});
  in.points.push_back({2, 2, 2});
  in.points.push_back({0.25, 0.25, 0.5 + std::ldexp(1.0, -40)});
  builtmesh bm(in);
  qembramesh& m = bm.m;
  m.checksubfaces = 0;
  snapshot before = takesnapshot(m);
  flipqueue q;
  triface t;
  EXPECT_EQ(m.insertsite(bm.pts[8], &t, false, &q), qembramesh::DUPLICATESITE);
  t.tet = nullptr;
  EXPECT_EQ(m.insertsite(bm.pts[9], &t, false, &q), qembramesh::OUTSIDESITE);
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(takesnapshot(m), before);
  t.tet = nullptr;
  EXPECT_EQ(m.insertsite(bm.pts[10], &t, false, &q), qembramesh::INSERTINTET);
  EXPECT_EQ(validate(m), "");
  builtmesh again(in);
  again.m.checksubfaces = 0;
  t.tet = nullptr;
  EXPECT_EQ(again.m.insertsite(again.pts[10], &t, true, &q), qembramesh::INSERTONFACE);
  EXPECT_EQ(validate(again.m), "");
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
