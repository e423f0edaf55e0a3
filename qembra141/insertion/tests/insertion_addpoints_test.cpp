// Insertion of additional points into the cube of five tetrahedra: points
// inside, on faces and on edges become vertices of a mesh that stays
// Delaunay (exact in-sphere test in rationals); points on a vertex or
// outside are dropped with their warnings.
#include "qembra141/tests/meshbuilder.h"
#include "qembra/tests/exactgeom.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::insphereq;
using testing_mesh::meshinput;
using testing_mesh::orientq;
using testing_mesh::thrown;
using testing_mesh::xyz;
typedef qembramesh Q;
typedef Q::triface triface;
typedef Q::point point;

xyz coords(const double* p) { return {p[0], p[1], p[2]}; }

// The cube with the given points to add (and -Q unless `loud`).
meshinput cubewith(const std::vector<xyz>& added, const char* switches) {
  meshinput d = testing_mesh::cube5();
  d.switches = switches;
  d.prepare = [added](qembraio& in) {
    in.numberofaddpoints = (int)added.size();
    in.addpointlist = new double[3 * added.size() + 1];
    for (size_t i = 0; i < added.size(); i++)
      for (int k = 0; k < 3; k++) in.addpointlist[3 * i + k] = added[i][k];
  };
  return d;
}

// Faults of the mesh: a tetrahedron not negatively oriented, an asymmetric
// bond, or (with `delaunay`) a face whose far corner lies inside the
// tetrahedron's sphere.
std::string insertionfault(builtmesh& bm, bool delaunay = true) {
  Q& m = bm.m;
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) {
    if (orientq(coords(t[4]), coords(t[5]), coords(t[6]), coords(t[7])) >= 0) {
      return "a tetrahedron is not oriented";
    }
    for (int loc = 0; loc < 4; loc++) {
      triface h = {t, loc, 0}, n, back;
      Q::sym(h, n);
      if (n.tet == m.dummytet) continue;
      Q::sym(n, back);
      if (back.tet != t || back.loc != loc) return "a bond is not symmetric";
      if (delaunay && insphereq(coords(t[4]), coords(t[5]), coords(t[6]), coords(t[7]),
                                coords(Q::oppo(n))) > 0) {
        return "a face is not locally Delaunay";
      }
    }
  }
  return "";
}

// The points that are corners of live tetrahedra, by coordinates.
std::set<xyz> vertices(builtmesh& bm) {
  std::set<xyz> out;
  bm.m.tetpool->traversalinit();
  while (Q::tetrahedron t = bm.m.tetrahedrontraverse()) {
    for (int i = 0; i < 4; i++) out.insert(coords(t[4 + i]));
  }
  return out;
}

// The live point at p, null when none.
point livepoint(builtmesh& bm, const xyz& p) {
  bm.m.pointpool->traversalinit();
  while (point q = bm.m.pointtraverse()) {
    if (coords(q) == p) return q;
  }
  return nullptr;
}

struct addcase {
  const char* name;
  xyz p;
  int type;             // the point's type after insertion; -1: dropped
  const char* printed;  // the stage's warning, "" for none
  // Whether the mesh ends Delaunay: not when the point lies just outside
  // the hull, where the mesh no longer fills the hull of its vertices.
  bool delaunay;
};

void PrintTo(const addcase& c, std::ostream* os) { *os << c.name; }

class InsertAddPoints : public ::testing::TestWithParam<addcase> {};

TEST_P(InsertAddPoints, InsertsOrDropsThePointWithItsWarning) {
  const addcase& c = GetParam();
  builtmesh bm(cubewith({c.p}, ""));
  const long points = bm.m.pointpool->livecount;
  const long tets = bm.m.tetpool->livecount;
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.insertaddpoints(); }, &out), 0);
  EXPECT_NE(out.find("Insert additional points into mesh.\n"), std::string::npos) << out;
  EXPECT_EQ(insertionfault(bm, c.delaunay), "");
  point q = livepoint(bm, c.p);
  if (c.type < 0) {
    EXPECT_NE(out.find(c.printed), std::string::npos) << out;
    EXPECT_EQ(bm.m.pointpool->livecount, points);
    EXPECT_EQ(bm.m.tetpool->livecount, tets);
    // A point on a vertex leaves only the vertex there.
    if (q != nullptr) {
      EXPECT_LT(bm.position(q), 8);
    }
  } else {
    EXPECT_EQ(testing_mesh::occurrences(out, "Warning"), 0) << out;
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(bm.m.pointtype(q), c.type);
    EXPECT_EQ(vertices(bm).count(c.p), 1u);
    EXPECT_EQ(bm.m.pointpool->livecount, points + 1);
    EXPECT_GT(bm.m.tetpool->livecount, tets);
  }
}

const addcase kAddCases[] = {
    {"inside", {0.3, 0.4, 0.45}, 7, "", true},
    {"centre", {0.5, 0.5, 0.5}, 7, "", true},
    {"on_an_inner_face", {2.0 / 3.0, 2.0 / 3.0, 1.0 / 3.0}, 8, "", true},
    {"on_a_hull_face", {0.25, 0.25, 0.0}, 8, "", true},
    {"on_a_hull_edge", {0.5, 0.0, 0.0}, 7, "", true},
    {"just_below_a_hull_face", {0.25, 0.5, -1e-13}, 8, "", false},
    {"on_a_vertex", {1.0, 1.0, 1.0}, -1, "Warning: Point (1, 1, 1) falls on a vertex.\n", true},
    {"outside", {2.0, 0.5, 0.5}, -1, "Warning: Point (2, 0.5, 0.5) lies outside the mesh.\n", true},
};

INSTANTIATE_TEST_SUITE_P(Insertion, InsertAddPoints, ::testing::ValuesIn(kAddCases),
                         [](const ::testing::TestParamInfo<addcase>& i) {
                           return std::string(i.param.name);
                         });

// With the cube's faces as subfaces and its edge 0-1 a segment: a point on
// the segment is a segment point, one on a subface a facet point, one
// inside a volume vertex.
struct surfacecase {
  const char* name;
  xyz p;
  int type;
};

void PrintTo(const surfacecase& c, std::ostream* os) { *os << c.name; }

class InsertAddPointsOnTheSurface : public ::testing::TestWithParam<surfacecase> {};

TEST_P(InsertAddPointsOnTheSurface, TypesThePointByWhatItLiesOn) {
  const surfacecase& c = GetParam();
  meshinput d = cubewith({c.p}, "pQ");
  d.triangles = testing_mesh::hulltriangles(d);
  d.segments = {{0, 1}};
  builtmesh bm(d);
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.insertaddpoints(); }, &out), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(insertionfault(bm), "");
  point q = livepoint(bm, c.p);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(bm.m.pointtype(q), c.type);
  EXPECT_EQ(vertices(bm).count(c.p), 1u);
}

const surfacecase kSurfaceCases[] = {
    {"on_the_segment", {0.5, 0.0, 0.0}, 4},
    {"on_a_subface", {0.25, 0.25, 0.0}, 6},
    {"inside", {0.3, 0.4, 0.45}, 7},
};

INSTANTIATE_TEST_SUITE_P(Insertion, InsertAddPointsOnTheSurface, ::testing::ValuesIn(kSurfaceCases),
                         [](const ::testing::TestParamInfo<surfacecase>& i) {
                           return std::string(i.param.name);
                         });

// Many points in a row, some dropped: each later point is still found (an
// outside point leaves the search to start again from the hull), and with
// -Q nothing is printed.
TEST(InsertAddPoints, ManyPointsQuietly) {
  std::vector<xyz> added;
  for (int i = 1; i < 5; i++)
    for (int j = 1; j < 5; j++)
      for (int k = 1; k < 5; k++) {
        added.push_back({0.2 * i + 0.01 * j, 0.2 * j + 0.01 * k, 0.2 * k});
      }
  added.insert(added.begin() + 10, xyz{5.0, 5.0, 5.0});
  added.insert(added.begin() + 20, xyz{0.0, 0.0, 0.0});
  builtmesh bm(cubewith(added, "Q"));
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.insertaddpoints(); }, &out), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(insertionfault(bm), "");
  const std::set<xyz> v = vertices(bm);
  EXPECT_EQ(v.size(), 8u + 64u);
  for (const xyz& p : added) {
    if (p[0] != 5.0 && p[0] != 0.0) {
      EXPECT_EQ(v.count(p), 1u) << p[0] << " " << p[1] << " " << p[2];
    }
  }
  EXPECT_EQ(v.count(xyz{5.0, 5.0, 5.0}), 0u);
}

// A point given with attributes takes its row of the attribute list.
TEST(InsertAddPoints, CopiesThePointAttributes) {
  meshinput d = cubewith({{0.3, 0.4, 0.45}, {0.6, 0.5, 0.4}}, "Q");
  d.pointattributes.assign(8, std::vector<double>{1.0, 2.0});
  auto fill = d.prepare;
  d.prepare = [fill](qembraio& in) {
    fill(in);
    in.addpointattributelist = new double[4]{10.0, 11.0, 20.0, 21.0};
  };
  builtmesh bm(d);
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.insertaddpoints(); }, &out), 0);
  point q = livepoint(bm, {0.6, 0.5, 0.4});
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q[3], 20.0);
  EXPECT_EQ(q[4], 21.0);
}

}  // namespace
}  // namespace qembra_141
