// Point location in built meshes against a brute-force classification over
// all tetrahedra (volume), subfaces (facets) and subsegments (segments),
// from several starts; the tolerance snap table; the ray and face searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"
#include "qembra/tests/meshbuilder.h"

using namespace QEMBRA_NS;
using namespace QEMBRA_NS::testing_mesh;

namespace {

typedef qembramesh::triface triface;
typedef qembramesh::face face;
typedef qembramesh::point point;
typedef qembramesh::tetrahedron tetrahedron;
typedef std::array<double, 3> P3;

const char* name(int r) {
  static const char* n[] = {"INTET", "ONFACE", "ONEDGE", "ONVERTEX", "OUTSIDE"};
  return n[r];
}

// ------------------------------------------------------------ brute force

// Where p lies, found over all tetrahedra: the smallest feature (corner
// set) of a tetrahedron that holds p, or OUTSIDE with no corners.
struct Where {
  int result;
  std::set<point> corners;
};

Where bruteforce(const builtmesh& b, const double* p) {
  static const int fc[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
  for (tetrahedron t : b.tets) {
    point c[4] = {t[4], t[5], t[6], t[7]};
    int zeros = 0;
    bool inside = true;
    std::set<point> feature(c, c + 4);
    for (int i = 0; i < 4; i++) {
      // Face opposite corner i: p on corner i's side, or on the face.
      double sp = orient3d(c[fc[i][0]], c[fc[i][1]], c[fc[i][2]], p);
      double sc = orient3d(c[fc[i][0]], c[fc[i][1]], c[fc[i][2]], c[i]);
      if (sp == 0.0) {
        zeros++;
        feature.erase(c[i]);
      } else if ((sp > 0) != (sc > 0)) {
        inside = false;
      }
    }
    if (inside) return Where{zeros, feature};
  }
  return Where{qembramesh::OUTSIDE, {}};
}

// The corners the handle names for a result.
std::set<point> handlefeature(int r, const triface& t) {
  switch (r) {
    case qembramesh::INTET:
      return {t.tet[4], t.tet[5], t.tet[6], t.tet[7]};
    case qembramesh::ONFACE:
      return {qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t)};
    case qembramesh::ONEDGE:
      return {qembramesh::org(t), qembramesh::dest(t)};
    case qembramesh::ONVERTEX:
      return {qembramesh::org(t)};
  }
  return {};
}

// Query points of a mesh: corners, edge midpoints, face and tetrahedron
// centroids and points beyond the hull.
std::vector<P3> queries(const meshinput& d) {
  std::set<P3> out;
  for (const auto& t : d.tets) {
    P3 g = {0, 0, 0};
    for (int i = 0; i < 4; i++) {
      const P3& a = d.points[t[i]];
      out.insert(a);
      for (int k = 0; k < 3; k++) g[k] += a[k] / 4;
      for (int j = i + 1; j < 4; j++) {
        const P3& b = d.points[t[j]];
        out.insert({(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2});
        for (int l = j + 1; l < 4; l++) {
          const P3& c = d.points[t[l]];
          out.insert({(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3});
        }
      }
    }
    out.insert(g);
  }
  for (P3 far : {P3{24, 24, 24}, P3{-12, 6, 6}, P3{6, -3, 4}, P3{6, 6, 84}, P3{-36, -36, -36},
                 P3{108, 6, 3}})
    out.insert(far);
  return std::vector<P3>(out.begin(), out.end());
}

struct MeshCase {
  const char* name;
  meshinput (*make)();
  int startstride;  // every n-th tetrahedron serves as a start
};
void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

// Coordinates times 12, so that edge midpoints and face and tetrahedron
// centroids are exact: a point meant to lie on a face does.
meshinput scaled(meshinput d) {
  for (auto& p : d.points)
    for (double& x : p) x *= 12;
  return d;
}
meshinput cube5x12() { return scaled(cube5()); }
meshinput lattice4x12() { return scaled(lattice(4)); }

class Locate : public ::testing::TestWithParam<MeshCase> {
protected:
  void SetUp() override { exactinit(); }
};

void expectlocation(builtmesh& b, const P3& q, int r, const triface& t, const std::string& what) {
  Where w = bruteforce(b, q.data());
  ASSERT_EQ(name(r), std::string(name(w.result))) << what;
  if (r != qembramesh::OUTSIDE) {
    EXPECT_EQ(handlefeature(r, t), w.corners) << what;
    if (r == qembramesh::ONVERTEX) {
      point o = qembramesh::org(t);
      EXPECT_TRUE(o[0] == q[0] && o[1] == q[1] && o[2] == q[2]) << what;
    }
    return;
  }
  // At a hull face whose plane separates p from the mesh.
  triface n;
  qembramesh::tetneighbor(t, n);
  EXPECT_EQ(n.tet, b.m.dummytet) << what;
  double sp = orient3d(qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t), q.data());
  double so = orient3d(qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t),
                       qembramesh::oppo(t));
  EXPECT_LT(sp * so, 0.0) << what;
}

TEST_P(Locate, WalkAndSamplingAgreeWithBruteForce) {
  builtmesh b(GetParam().make());
  std::vector<P3> qs = queries(b.data);
  for (size_t s = 0; s < b.tets.size(); s += GetParam().startstride) {
    for (const P3& q : qs) {
      P3 p = q;
      std::string what = "start " + std::to_string(s) + " at (" + std::to_string(q[0]) + ", " +
                         std::to_string(q[1]) + ", " + std::to_string(q[2]) + ")";
      triface t;
      t.tet = b.tets[s];
      int r = b.m.preciselocate(p.data(), &t, b.m.tetpool->livecount);
      expectlocation(b, q, r, t, "preciselocate " + what);
      triface u;
      u.tet = b.tets[s];
      b.m.recenttet.tet = b.tets[(s * 7 + 3) % b.tets.size()];
      r = b.m.locate(p.data(), &u);
      expectlocation(b, q, r, u, "locate " + what);
    }
  }
}

// Within the coplanarity tolerance of the hull the search still finds the
// place; nothing stays infected.
TEST_P(Locate, HullwalkFindsPlacesAndLeavesNoMarks) {
  builtmesh b(GetParam().make());
  for (const P3& q : queries(b.data)) {
    P3 p = q;
    triface t;
    t.tet = b.tets[0];
    int r = b.m.hullwalk(p.data(), &t);
    Where w = bruteforce(b, q.data());
    EXPECT_EQ(std::string(name(r)), name(w.result));
    if (r != qembramesh::OUTSIDE) {
      EXPECT_EQ(handlefeature(r, t), w.corners);
    } else {
      EXPECT_EQ(t.tet, b.tets[0]);  // an exhausted search leaves the handle
    }
    for (tetrahedron tt : b.tets) {
      triface h;
      h.tet = tt;
      ASSERT_FALSE(qembramesh::infected(h));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Meshes, Locate,
                         ::testing::Values(MeshCase{"cube5", cube5x12, 1},
                                           MeshCase{"lattice4", lattice4x12, 23}),
                         [](const ::testing::TestParamInfo<MeshCase>& i) {
                           return std::string(i.param.name);
                         });

TEST(LocateCube5, NamedPoints) {
  exactinit();
  builtmesh b(cube5());
  struct {
    P3 p;
    const char* expect;
  } rows[] = {{{0.5, 0.5, 0.5}, "INTET"}, {{0, 0, 0}, "ONVERTEX"}, {{2, 2, 2}, "OUTSIDE"}};
  for (auto& row : rows) {
    triface t;
    EXPECT_EQ(std::string(name(b.m.locate(row.p.data(), &t))), row.expect);
  }
}

TEST(LocateCube5, FailedStartWarns) {
  exactinit();
  builtmesh b(cube5());
  b.m.dummytet[0] = qembramesh::encode(b.m.dummytet, 0);
  P3 p = {0.5, 0.5, 0.5};
  triface t;
  std::string out;
  int r = -1;
  EXPECT_EQ(thrown([&] { r = b.m.locate(p.data(), &t); }, &out), 0);
  EXPECT_EQ(r, qembramesh::OUTSIDE);
  EXPECT_EQ(out, "Warning:  Point location failed.\n");
}

// A flat start tetrahedron with p in its plane gives a failed location
// instead of a walk on meaningless signs.
TEST(LocateCube5, FlatStartIsAFailedLocation) {
  exactinit();
  builtmesh b(cube5());
  point save = b.tets[0][7];
  // Squash the start onto the plane of its other three corners.
  P3 flat;
  for (int k = 0; k < 3; k++) flat[k] = (b.tets[0][4][k] + b.tets[0][5][k]) / 2;
  b.tets[0][7] = flat.data();
  P3 p = {b.tets[0][4][0], b.tets[0][4][1], b.tets[0][4][2]};
  triface t;
  t.tet = b.tets[0];
  EXPECT_EQ(b.m.preciselocate(p.data(), &t, 100), qembramesh::OUTSIDE);
  b.tets[0][7] = save;
}

// A placeholder standing beyond a cavity front has only the corners of its
// face 0: as a start, or as the recent tetrahedron, location falls back to
// the hull tetrahedron instead of reading its missing corner.
TEST(LocateCube5, PlaceholderStartFallsBackToTheHull) {
  exactinit();
  builtmesh b(cube5());
  triface fake;
  b.m.maketetrahedron(&fake);
  for (int c = 4; c < 7; c++) fake.tet[c] = b.tets[0][c];
  P3 p = {0.5, 0.5, 0.5};
  triface t = fake;
  EXPECT_EQ(std::string(name(b.m.preciselocate(p.data(), &t, 100))), "INTET");
  b.m.recenttet = fake;
  t = fake;
  EXPECT_EQ(std::string(name(b.m.locate(p.data(), &t))), "INTET");
}

TEST(LocateCube5, WalkBoundEndsOutside) {
  exactinit();
  builtmesh b(lattice(4));
  P3 p = {2.9, 2.8, 2.7};
  triface t;
  t.tet = b.tets[0];
  EXPECT_EQ(b.m.preciselocate(p.data(), &t, 1), qembramesh::OUTSIDE);
  EXPECT_EQ(b.m.preciselocate(p.data(), &t, 0), qembramesh::OUTSIDE);
}

// The sample size: the smallest s with 11 s^4 >= the live count.
TEST(LocateSampling, SampleSizeAndDraws) {
  exactinit();
  struct {
    int tets;
    int samplesize;
    int draws;  // random numbers drawn by one locate
  } rows[] = {{11, 1, 0}, {176, 2, 0}, {177, 3, 0}, {8189, 6, 4}};
  for (auto& row : rows) {
    builtmesh b(cube5());
    // Copies of the first tetrahedron, unbonded: their centroid is never
    // strictly closer than the start's.
    for (int i = (int)b.tets.size(); i < row.tets; i++) {
      triface h;
      b.m.maketetrahedron(&h);
      for (int k = 4; k < 8; k++) h.tet[k] = b.tets[0][k];
    }
    ASSERT_EQ(b.m.tetpool->livecount, row.tets);
    uint32_t seed = b.m.randomseed;
    for (int i = 0; i < row.draws; i++) seed = (seed * 1366u + 150889u) % 714025u;
    P3 p = {0.25, 0.25, 0.25};
    triface t;
    t.tet = b.tets[0];
    b.m.recenttet.tet = b.tets[0];
    b.m.locate(p.data(), &t);
    EXPECT_EQ(b.m.samplesize, row.samplesize) << row.tets;
    EXPECT_EQ(b.m.randomseed, seed) << row.tets;
  }
}

// ------------------------------------------------------------ adjustlocate

struct AdjustCase {
  const char* zeros;  // which of f1..f4 vanish: "1100" = f1 and f2
  int result;
  const char* org;    // expected corners of the handle, by the names a, b, c, d
  const char* dest;
  const char* apex;
};
void PrintTo(const AdjustCase& c, std::ostream* os) { *os << "zeros_" << c.zeros; }

// One tetrahedron whose corners are multiples of 12, so that the centroids
// of its faces and edges are exact.
meshinput onetet() {
  meshinput d;
  d.points = {{0, 0, 0}, {12, 0, 0}, {0, 12, 0}, {0, 0, 12}};
  d.tets = {{0, 1, 2, 3}};
  return d;
}

class Adjust : public ::testing::TestWithParam<AdjustCase> {
protected:
  void SetUp() override { exactinit(); }
};

// f1..f4 vanish on faces abc, abd, bcd, cad: p then has no weight on d, c,
// a, b. The other corners share equal weights.
TEST_P(Adjust, SnapsToTheVanishingFaces) {
  const AdjustCase& c = GetParam();
  builtmesh b(onetet());
  triface t;
  t.tet = b.tets[0];
  t.loc = 0;
  t.ver = 0;
  point corner[4] = {qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t),
                     qembramesh::oppo(t)};
  const int dropped[4] = {3, 2, 0, 1};  // f_i = 0 drops this corner
  bool keep[4] = {true, true, true, true};
  for (int i = 0; i < 4; i++) {
    if (c.zeros[i] == '1') keep[dropped[i]] = false;
  }
  int k = 0;
  P3 p = {0, 0, 0};
  for (int i = 0; i < 4; i++) k += keep[i];
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 3 && keep[i]; j++) p[j] += corner[i][j] / k;
  }
  t.ver = 1;  // an odd version is made even first
  int r = b.m.adjustlocate(p.data(), &t, qembramesh::INTET, 0.0);
  EXPECT_EQ(std::string(name(r)), name(c.result));
  auto named = [&](const char* n) { return corner[n[0] - 'a']; };
  if (c.org[0] != 0) {
    EXPECT_EQ(qembramesh::org(t), named(c.org));
  }
  if (c.dest[0] != 0) {
    EXPECT_EQ(qembramesh::dest(t), named(c.dest));
  }
  if (c.apex[0] != 0) {
    EXPECT_EQ(qembramesh::apex(t), named(c.apex));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Adjust,
    ::testing::Values(AdjustCase{"0000", qembramesh::INTET, "", "", ""},
                      AdjustCase{"0001", qembramesh::ONFACE, "c", "a", "d"},
                      AdjustCase{"0010", qembramesh::ONFACE, "b", "c", "d"},
                      AdjustCase{"0011", qembramesh::ONEDGE, "c", "d", ""},
                      AdjustCase{"0100", qembramesh::ONFACE, "a", "b", "d"},
                      AdjustCase{"0101", qembramesh::ONEDGE, "d", "a", ""},
                      AdjustCase{"0110", qembramesh::ONEDGE, "b", "d", ""},
                      AdjustCase{"0111", qembramesh::ONVERTEX, "d", "", ""},
                      AdjustCase{"1000", qembramesh::ONFACE, "a", "b", "c"},
                      AdjustCase{"1001", qembramesh::ONEDGE, "c", "a", ""},
                      AdjustCase{"1010", qembramesh::ONEDGE, "b", "c", ""},
                      AdjustCase{"1011", qembramesh::ONVERTEX, "c", "", ""},
                      AdjustCase{"1100", qembramesh::ONEDGE, "a", "b", ""},
                      AdjustCase{"1101", qembramesh::ONVERTEX, "a", "", ""},
                      AdjustCase{"1110", qembramesh::ONVERTEX, "b", "", ""}),
    [](const ::testing::TestParamInfo<AdjustCase>& i) {
      return std::string("zeros_") + i.param.zeros;
    });

TEST(AdjustTolerance, NearFaceBecomesOnFaceAndBeyondIsOutside) {
  exactinit();
  builtmesh b(onetet());
  triface t;
  t.tet = b.tets[0];
  point a = qembramesh::org(t), bb = qembramesh::dest(t), c = qembramesh::apex(t),
        dd = qembramesh::oppo(t);
  P3 p, q;
  for (int k = 0; k < 3; k++) {
    double g = (a[k] + bb[k] + c[k]) / 3;
    p[k] = g + 1e-11 * (dd[k] - g);  // just inside, within the tolerance
    q[k] = g - 1e-3 * (dd[k] - g);   // clearly beyond face abc
  }
  EXPECT_EQ(b.m.adjustlocate(p.data(), &t, qembramesh::INTET, 0.0), qembramesh::INTET);
  EXPECT_EQ(b.m.adjustlocate(p.data(), &t, qembramesh::INTET, 1e-8), qembramesh::ONFACE);
  t.loc = 0;
  t.ver = 0;
  EXPECT_EQ(b.m.adjustlocate(q.data(), &t, qembramesh::INTET, 1e-8), qembramesh::OUTSIDE);
}

// ------------------------------------------------------------ facets

// The bottom facet z = 0 of the 4 x 4 x 4 lattice as subfaces, with its
// border y = 0 and one diagonal as segments.
meshinput bottomfacet() {
  meshinput d = lattice(4);
  std::set<std::array<int, 3>> seen;
  for (const auto& t : d.tets) {
    static const int fc[4][3] = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
    for (const auto& f : fc) {
      std::array<int, 3> tri = {t[f[0]], t[f[1]], t[f[2]]};
      if (d.points[tri[0]][2] != 0 || d.points[tri[1]][2] != 0 || d.points[tri[2]][2] != 0) continue;
      std::array<int, 3> key = tri;
      std::sort(key.begin(), key.end());
      if (seen.insert(key).second) d.triangles.push_back(tri);
    }
  }
  d.switches = "p";
  d.segments = {{0, 1, 2, 3}, {0, 5, 10, 15}, {0, 4, 8, 12}};
  return d;
}

class Facet : public ::testing::Test {
protected:
  void SetUp() override {
    exactinit();
    b.m.abovepoint = above.data();
    b.m.dummysh[0] = qembramesh::encode(b.subfaces[7], 0);
  }
  builtmesh b{bottomfacet()};
  P3 above = {1.5, 1.5, 1};
};

TEST_F(Facet, LocatesubAgainstBruteForce) {
  // Corners, edge midpoints and centroids of every bottom triangle, plus
  // points outside the square.
  for (size_t i = 0; i < b.subfaces.size(); i++) {
    point c[3] = {b.subfaces[i][3], b.subfaces[i][4], b.subfaces[i][5]};
    std::vector<std::pair<P3, std::set<point>>> rows;
    for (int j = 0; j < 3; j++) {
      rows.push_back({{c[j][0], c[j][1], 0}, {c[j]}});
      point e = c[(j + 1) % 3];
      rows.push_back({{(c[j][0] + e[0]) / 2, (c[j][1] + e[1]) / 2, 0}, {c[j], e}});
    }
    rows.push_back({{(c[0][0] + c[1][0] + c[2][0]) / 3, (c[0][1] + c[1][1] + c[2][1]) / 3, 0},
                    {c[0], c[1], c[2]}});
    for (auto& row : rows) {
      for (size_t s = 0; s < b.subfaces.size(); s += 5) {
        face f;
        f.sh = b.subfaces[s];
        int r = b.m.locatesub(row.first.data(), &f, 0, 0.0);
        std::set<point> got;
        if (r == qembramesh::ONVERTEX) got = {qembramesh::sorg(f)};
        if (r == qembramesh::ONEDGE) got = {qembramesh::sorg(f), qembramesh::sdest(f)};
        if (r == qembramesh::ONFACE) got = {qembramesh::sorg(f), qembramesh::sdest(f), qembramesh::sapex(f)};
        EXPECT_EQ(got.size(), row.second.size()) << name(r);
        if (row.second.size() == 1) {
          EXPECT_EQ(qembramesh::sorg(f)[0], row.first[0]);
          EXPECT_EQ(qembramesh::sorg(f)[1], row.first[1]);
        } else {
          EXPECT_EQ(got, row.second);
        }
      }
    }
  }
}

TEST_F(Facet, OutsideStopsAtTheBorderOrTheSegment) {
  P3 beyond = {1.5, -1, 0}, inside = {1.2, 0.7, 0};
  face f;
  f.sh = b.m.dummysh;  // start from the dummy's word 0
  EXPECT_EQ(b.m.locatesub(beyond.data(), &f, 0, 0.0), qembramesh::OUTSIDE);
  // The handle's edge has p beyond it and lies on the border y = 0.
  EXPECT_EQ(qembramesh::sorg(f)[1], 0.0);
  EXPECT_EQ(qembramesh::sdest(f)[1], 0.0);
  // A point past the diagonal segment, from a subface below it: with
  // stopatseg the walk ends at the segment; without, it goes on.
  face g;
  for (size_t i = 0; i < b.subfaces.size(); i++) {
    point* c = reinterpret_cast<point*>(b.subfaces[i] + 3);
    if (c[0][0] + c[1][0] + c[2][0] > c[0][1] + c[1][1] + c[2][1] + 1) {
      g.sh = b.subfaces[i];
      break;
    }
  }
  P3 above_diag = {0.3, 2.5, 0};
  face h = g;
  EXPECT_EQ(b.m.locatesub(above_diag.data(), &h, 1, 0.0), qembramesh::OUTSIDE);
  EXPECT_EQ(qembramesh::sorg(h)[0], qembramesh::sorg(h)[1]);  // on the diagonal
  EXPECT_EQ(qembramesh::sdest(h)[0], qembramesh::sdest(h)[1]);
  h = g;
  EXPECT_EQ(b.m.locatesub(above_diag.data(), &h, 0, 0.0), qembramesh::ONFACE);
  h = g;
  EXPECT_EQ(b.m.locatesub(inside.data(), &h, 0, 0.0), qembramesh::ONFACE);
}

TEST_F(Facet, ToleranceSnapsOnlyNearTheEdge) {
  // The coplanar tolerance grows with the distance of the point tested: a
  // point far past the border (the circumcentre of a subface with nearly
  // collinear corners) once passed as on it and was inserted there, off
  // the facet. Within the edge's rounding it still counts as on the edge.
  // It grows with the distance of the facet's point above too: with that
  // point a thousand edges off the facet, a point a tenth of an edge off a
  // segment passed as on it, and a circumcentre across a segment of a
  // printer bed's side was inserted there, off the surface.
  const P3 near = {1.5, 1.5, 1}, far = {1.5, 1.5, 1e3};
  struct {
    const char* what;
    P3 p;
    P3 above;
    int expected;
  } rows[] = {
      {"a rounding inside the border", {1.5, 1e-12, 0}, near, qembramesh::ONEDGE},
      {"a tenth past the border", {1.5, -0.1, 0}, near, qembramesh::OUTSIDE},
      {"a thousand past the border", {1.5, -1e3, 0}, near, qembramesh::OUTSIDE},
      {"a million past the border", {1.5, -1e6, 0}, near, qembramesh::OUTSIDE},
      {"far off beside the square", {-3e7, 1.5, 0}, near, qembramesh::OUTSIDE},
      {"a rounding inside the border, seen from far", {1.5, 1e-12, 0}, far, qembramesh::ONEDGE},
      {"a tenth past the border, seen from far", {1.5, -0.1, 0}, far, qembramesh::OUTSIDE},
      {"a twentieth beside the diagonal, seen from far", {1.5, 1.45, 0}, far,
       qembramesh::ONFACE},
  };
  for (auto& row : rows) {
    b.m.abovepoint = row.above.data();
    face f;
    f.sh = b.m.dummysh;  // the walk may cross the diagonal segment
    const int r = b.m.locatesub(row.p.data(), &f, 0, 1e-6);
    EXPECT_EQ(r, row.expected) << row.what << ": " << name(r);
  }
}

TEST_F(Facet, NoStartSubfaceIsAFailedLocation) {
  b.m.dummysh[0] = qembramesh::encode(b.m.dummysh, 0);
  P3 p = {1, 1, 0};
  face f;
  f.sh = b.m.dummysh;
  EXPECT_EQ(b.m.locatesub(p.data(), &f, 0, 0.0), qembramesh::OUTSIDE);
}

TEST_F(Facet, AdjustlocatesubSnapsToCornersAndEdges) {
  face f;
  f.sh = b.subfaces[0];
  point o = qembramesh::sorg(f), d = qembramesh::sdest(f), a = qembramesh::sapex(f);
  b.m.diagonal = std::sqrt(27.0);
  struct {
    double wo, wd, wa;  // barycentric weights of the query
    int precise;
    int result;
    point org;
  } rows[] = {{1 - 2e-10, 1e-10, 1e-10, qembramesh::ONFACE, qembramesh::ONVERTEX, o},
              {1e-10, 1 - 2e-10, 1e-10, qembramesh::ONFACE, qembramesh::ONVERTEX, d},
              {1e-10, 1e-10, 1 - 2e-10, qembramesh::ONFACE, qembramesh::ONVERTEX, a},
              {0.5, 0.5, 0, qembramesh::ONEDGE, qembramesh::ONEDGE, o},
              {0, 0.5, 0.5, qembramesh::ONFACE, qembramesh::ONEDGE, d},
              {0.5, 0, 0.5, qembramesh::ONFACE, qembramesh::ONEDGE, a},
              {0.3, 0.3, 0.4, qembramesh::ONFACE, qembramesh::ONFACE, o}};
  for (auto& row : rows) {
    P3 p;
    for (int k = 0; k < 3; k++) p[k] = row.wo * o[k] + row.wd * d[k] + row.wa * a[k];
    face g = f;
    int r = b.m.adjustlocatesub(p.data(), &g, (qembramesh::locateresult)row.precise, 1e-8);
    EXPECT_EQ(std::string(name(r)), name(row.result));
    EXPECT_EQ(qembramesh::sorg(g), row.org);
  }
}

// ------------------------------------------------------------ segments

TEST_F(Facet, LocatesegComparesOneCoordinate) {
  struct {
    int chain;
    P3 p;
    int result;
    int subseg;  // index in the chain of the handle's subsegment
  } rows[] = {
      {0, {1.5, 0, 0}, qembramesh::ONEDGE, 1},
      {0, {2, 0, 0}, qembramesh::ONVERTEX, -1},
      {0, {0, 0, 0}, qembramesh::ONVERTEX, -1},
      {0, {5, 0, 0}, qembramesh::OUTSIDE, 2},
      {0, {-1, 0, 0}, qembramesh::OUTSIDE, 0},
      // The diagonal |dx| = |dy| > |dz| compares y: x does not matter.
      {1, {9, 2.5, 0}, qembramesh::ONEDGE, 2},
      {1, {1, 1, 0}, qembramesh::ONVERTEX, -1},
      // Parallel to y: y alone decides.
      {2, {7, 0.5, 3}, qembramesh::ONEDGE, 0},
  };
  for (auto& row : rows) {
    for (size_t s = 0; s < b.subsegs[row.chain].size(); s++) {
      face seg;
      seg.sh = b.subsegs[row.chain][s];
      int r = b.m.locateseg(row.p.data(), &seg);
      EXPECT_EQ(std::string(name(r)), name(row.result)) << row.chain << " from " << s;
      if (r == qembramesh::ONVERTEX) {
        // Either subsegment at the vertex, with the vertex as origin.
        EXPECT_EQ(qembramesh::sorg(seg)[0], row.p[0]);
        EXPECT_EQ(qembramesh::sorg(seg)[1], row.p[1]);
      } else {
        EXPECT_EQ(seg.sh, b.subsegs[row.chain][row.subseg]) << row.chain << " from " << s;
        EXPECT_EQ(seg.shver, 0);
      }
    }
  }
}

TEST_F(Facet, AdjustlocatesegSnapsToTheEnds) {
  face seg;
  seg.sh = b.subsegs[0][1];  // (1,0,0) -> (2,0,0)
  // An eighth of the length: exact, so the boundary case is the one meant.
  P3 neard = {1.875, 0, 0}, nearo = {1.125, 0, 0}, mid = {1.5, 0, 0}, justout = {1.8125, 0, 0};
  face g = seg;
  EXPECT_EQ(b.m.adjustlocateseg(neard.data(), &g, qembramesh::ONEDGE, 0.125), qembramesh::ONVERTEX);
  EXPECT_EQ(qembramesh::sorg(g)[0], 2.0);  // reversed
  EXPECT_EQ(g.shver, 1);
  g = seg;
  EXPECT_EQ(b.m.adjustlocateseg(nearo.data(), &g, qembramesh::ONEDGE, 0.125), qembramesh::ONVERTEX);
  EXPECT_EQ(qembramesh::sorg(g)[0], 1.0);
  g = seg;
  EXPECT_EQ(b.m.adjustlocateseg(mid.data(), &g, qembramesh::ONEDGE, 0.125), qembramesh::ONEDGE);
  EXPECT_EQ(b.m.adjustlocateseg(justout.data(), &g, qembramesh::ONEDGE, 0.125), qembramesh::ONEDGE);
}

// ------------------------------------------------------------ searches

TEST_F(Facet, GetsearchtetUsesHandleLinksOrLocation) {
  point p1 = b.pts[21], p2 = b.pts[42];
  triface t;
  point tend = nullptr;
  b.m.getsearchtet(p1, p2, &t, &tend);  // no handle, no link: located
  EXPECT_EQ(qembramesh::org(t), p1);
  EXPECT_EQ(tend, p2);
  ASSERT_NE(b.m.point2tet(p1), nullptr);
  EXPECT_EQ(qembramesh::decodeptr(b.m.point2tet(p1)), t.tet);
  // Next time the link answers; a handle at p2's tetrahedron names p2.
  triface u;
  b.m.getsearchtet(p1, p2, &u, &tend);
  EXPECT_EQ(qembramesh::org(u), p1);
  triface w;
  b.m.getsearchtet(p2, p1, &w, &tend);  // p2 unlinked, p1 linked
  EXPECT_EQ(qembramesh::org(w), p1);
  EXPECT_EQ(tend, p2);
  // A point of no tetrahedron cannot be located.
  point stray;
  b.m.makepoint(&stray);
  stray[0] = 0.5;
  stray[1] = 0.5;
  stray[2] = 0.5;
  triface x;
  std::string out;
  EXPECT_EQ(thrown([&] { b.m.getsearchtet(stray, p2, &x, &tend); }, &out), 2);
  EXPECT_NE(out.find("Internal error in getsearchtet():  Failed to locate point\n"),
            std::string::npos);
}

TEST(Finddirection, RaysFromAnInteriorVertex) {
  exactinit();
  builtmesh b(lattice(4));
  point o = b.pts[1 + 4 * (1 + 4 * 1)];  // (1, 1, 1)
  std::vector<P3> targets;
  for (int i = -2; i <= 4; i++)
    for (int j = -2; j <= 4; j++)
      for (int k = -2; k <= 4; k++) {
        if (i == 1 && j == 1 && k == 1) continue;
        targets.push_back({i * 0.75 + 0.25, j * 0.5 + 0.5, k * 1.0});
        targets.push_back({(double)i, (double)j, (double)k});
      }
  int seen[6] = {0, 0, 0, 0, 0, 0};
  for (const P3& q : targets) {
    triface t;
    point tend;
    b.m.getsearchtet(o, o, &t, &tend);
    int r = b.m.finddirection(&t, const_cast<double*>(q.data()), b.m.tetpool->livecount);
    seen[r]++;
    ASSERT_EQ(qembramesh::org(t), o);
    point d = qembramesh::dest(t), a = qembramesh::apex(t);
    P3 ray = {q[0] - o[0], q[1] - o[1], q[2] - o[2]};
    P3 tip = {o[0] + ray[0], o[1] + ray[1], o[2] + ray[2]};
    if (r == qembramesh::RAYFACE) {
      t.ver &= ~1;
      point dd = qembramesh::dest(t), aa = qembramesh::apex(t), e = qembramesh::oppo(t);
      EXPECT_LT(orient3d(o, dd, aa, tip.data()), 0.0);
      EXPECT_LT(orient3d(o, e, dd, tip.data()), 0.0);
      EXPECT_LT(orient3d(aa, e, o, tip.data()), 0.0);
    } else if (r == qembramesh::RAYEDGE) {
      EXPECT_EQ(orient3d(o, d, a, tip.data()), 0.0);
      // Strictly between the edges o-d and o-a of the face.
      P3 n;
      double u[3] = {d[0] - o[0], d[1] - o[1], d[2] - o[2]};
      double v[3] = {a[0] - o[0], a[1] - o[1], a[2] - o[2]};
      n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
      P3 up = {o[0] + n[0], o[1] + n[1], o[2] + n[2]};
      double s1 = orient3d(o, d, up.data(), tip.data()), s2 = orient3d(o, d, up.data(), a);
      double s3 = orient3d(o, a, up.data(), tip.data()), s4 = orient3d(o, a, up.data(), d);
      EXPECT_GT(s1 * s2, 0.0);
      EXPECT_GT(s3 * s4, 0.0);
    } else if (r == qembramesh::RAYDEST || r == qembramesh::RAYAPEX ||
               r == qembramesh::RAYOPPO) {
      t.ver &= ~1;
      point c = r == qembramesh::RAYDEST   ? qembramesh::dest(t)
                : r == qembramesh::RAYAPEX ? qembramesh::apex(t)
                                           : qembramesh::oppo(t);
      double u[3] = {c[0] - o[0], c[1] - o[1], c[2] - o[2]};
      // Parallel and the same way.
      EXPECT_EQ(u[1] * ray[2] - u[2] * ray[1], 0.0);
      EXPECT_EQ(u[2] * ray[0] - u[0] * ray[2], 0.0);
      EXPECT_EQ(u[0] * ray[1] - u[1] * ray[0], 0.0);
      EXPECT_GT(u[0] * ray[0] + u[1] * ray[1] + u[2] * ray[2], 0.0);
    }
  }
  EXPECT_GT(seen[qembramesh::RAYFACE], 0);
  EXPECT_GT(seen[qembramesh::RAYEDGE], 0);
  EXPECT_GT(seen[qembramesh::RAYDEST] + seen[qembramesh::RAYAPEX] + seen[qembramesh::RAYOPPO], 0);
}

TEST(Finddirection, ExtensionOfTheEdgeIsRaydest) {
  exactinit();
  builtmesh b(cube5());
  triface t;
  t.tet = b.tets[4];
  point o = qembramesh::org(t), d = qembramesh::dest(t);
  P3 q = {2 * d[0] - o[0], 2 * d[1] - o[1], 2 * d[2] - o[2]};
  EXPECT_EQ(b.m.finddirection(&t, q.data(), 10), qembramesh::RAYDEST);
  EXPECT_EQ(qembramesh::dest(t), d);
}

// Every edge of a lattice is found from every tetrahedron round either
// end, the handle on a face of the tetrahedron that holds it and running
// from the end asked first: face 0 of the tetrahedron found holds the edge
// for only half the pairs of its corners. A pair of corners of no common
// tetrahedron is no edge.
TEST(Edgeinstar, EveryEdgeFromEveryTetrahedronRoundItsEnd) {
  exactinit();
  builtmesh b(lattice(3));
  std::set<std::pair<point, point>> edges;
  for (tetrahedron h : b.tets) {
    for (int i = 0; i < 4; i++) {
      for (int j = 0; j < 4; j++) {
        if (i != j) edges.insert({qembramesh::tetcorner(h, i), qembramesh::tetcorner(h, j)});
      }
    }
  }
  for (tetrahedron start : b.tets) {
    for (int i = 0; i < 4; i++) {
      const point a = qembramesh::tetcorner(start, i);
      for (point c : b.pts) {
        if (c == a) continue;
        triface t{nullptr, 0, 0};
        bool found = false;
        std::string out;
        ASSERT_EQ(thrown([&] { found = b.m.edgeinstar(a, c, start, &t); }, &out), 0) << out;
        ASSERT_EQ(found, edges.count({a, c}) == 1);
        if (!found) continue;
        EXPECT_EQ(qembramesh::org(t), a);
        EXPECT_EQ(qembramesh::dest(t), c);
      }
    }
  }
}

TEST(Findface, EveryFaceFromSeveralStarts) {
  exactinit();
  builtmesh b(lattice(4));
  int n = 0;
  for (size_t i = 0; i < b.tets.size(); i += 5) {
    triface f;
    f.tet = b.tets[i];
    for (f.loc = 0; f.loc < 4; f.loc++) {
      for (f.ver = 0; f.ver < 6; f.ver++) {
        point pa = qembramesh::org(f), pb = qembramesh::dest(f), pc = qembramesh::apex(f);
        triface t;
        t.tet = b.tets[(i * 31 + f.loc * 7 + f.ver) % b.tets.size()];
        std::string out;
        EXPECT_EQ(thrown([&] { EXPECT_EQ(b.m.findface(&t, pa, pb, pc), 1); }, &out), 0);
        EXPECT_EQ(out, "");  // found locally, no brute force
        EXPECT_EQ(qembramesh::org(t), pa);
        EXPECT_EQ(qembramesh::dest(t), pb);
        EXPECT_EQ(qembramesh::apex(t), pc);
        n++;
      }
    }
  }
  EXPECT_GT(n, 100);
}

TEST(Findface, AtTheFaceReturnsAtOnce) {
  exactinit();
  builtmesh b(cube5());
  triface t;
  t.tet = b.tets[2];
  t.loc = 1;
  t.ver = 3;
  triface u = t;
  uint32_t seed = b.m.randomseed;
  EXPECT_EQ(b.m.findface(&u, qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t)), 1);
  EXPECT_EQ(u.tet, t.tet);
  EXPECT_EQ(u.loc, t.loc);
  EXPECT_EQ(u.ver, t.ver);
  EXPECT_EQ(b.m.randomseed, seed);
}

// A face that is not there: the brute-force scan runs (announced with
// -VV), fails with the internal error, and restores the point types.
TEST(Findface, MissingFaceIsAnInternalErrorAndLeavesNoMarks) {
  exactinit();
  meshinput d = cube5();
  d.switches = "VV";
  builtmesh b(d);
  point pa = b.pts[0], pb = b.pts[2], pc = b.pts[5];  // no face of cube5
  std::vector<qembramesh::pointkind> kinds;
  for (point p : b.pts) kinds.push_back(b.m.pointtype(p));
  triface t;
  std::string out;
  EXPECT_EQ(thrown([&] { b.m.findface(&t, pa, pb, pc); }, &out), 2);
  EXPECT_NE(out.find("Warning in findface():  Perform a brute-force searching.\n"),
            std::string::npos);
  EXPECT_NE(out.find("Internal error:  Fail to find the indicated face.\n"), std::string::npos);
  for (size_t i = 0; i < b.pts.size(); i++) EXPECT_EQ(b.m.pointtype(b.pts[i]), kinds[i]);
}

}  // namespace
