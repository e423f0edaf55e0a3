// Facet recovery on small Delaunay tetrahedralizations with subfaces made by
// the builder: afterwards every subface is a face bonded on both sides, each
// facet is still covered by its subfaces, the mesh is valid with its volume
// unchanged; duplicated subfaces are dropped with a warning, intersecting and
// overlapping facets and an exhausted Steiner budget are refused.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "qembra141/insertion/tests/meshcheck.h"
#include "qembra141/recovery/tests/recovery_cavity_fixture.h"
#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh Q;
typedef std::array<double, 3> xyz;

// The subfaces' markers (one per triangle).
std::function<void(qembraio&)> markers(std::vector<int> marks) {
  return [marks](qembraio& in) {
    in.facemarkerlist = new int[marks.size()];
    for (size_t i = 0; i < marks.size(); i++) in.facemarkerlist[i] = marks[i];
  };
}

std::set<Q::point> cornerset(const Q::face& s) { return {Q::sorg(s), Q::sdest(s), Q::sapex(s)}; }

// Faults of the subfaces: one still marked, not a face of a live
// tetrahedron, or not bonded to the tetrahedra on both sides of its face.
std::string subfacefaults(Q& m) {
  std::string bad;
  m.subfacepool->traversalinit();
  while (Q::shellface sh = m.shellfacetraverse(m.subfacepool)) {
    Q::face s{sh, 0};
    const std::set<Q::point> c = cornerset(s);
    if (Q::sinfected(s)) bad += "a subface is still marked\n";
    int sides = 0;
    for (int side = 0; side < 2; side++) {
      s.shver = side;
      Q::triface t;
      Q::stpivot(s, t);
      if (t.tet == m.dummytet) continue;
      sides++;
      if (t.tet[4] == nullptr) {
        bad += "a subface names a dead tetrahedron\n";
        continue;
      }
      if (std::set<Q::point>{Q::org(t), Q::dest(t), Q::apex(t)} != c) {
        bad += "a subface names a face with other corners\n";
      }
      Q::triface n;
      Q::sym(t, n);
      if (n.tet == m.dummytet) sides++;  // a hull face has one side
    }
    if (sides != 2) bad += "a subface is not bonded on both sides\n";
  }
  return bad;
}

double area(const Q::face& s) {
  const double *a = Q::sorg(s), *b = Q::sdest(s), *c = Q::sapex(s);
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// The area the subfaces of each marker cover.
std::map<int, double> facetareas(Q& m) {
  std::map<int, double> areas;
  m.subfacepool->traversalinit();
  while (Q::shellface sh = m.shellfacetraverse(m.subfacepool)) areas[m.shellmark(sh)] += area(Q::face{sh, 0});
  return areas;
}

struct facetcase {
  const char* name;
  std::vector<xyz> points;
  std::vector<std::array<int, 3>> triangles;
  std::vector<int> marks;
  std::vector<std::vector<int>> segments;
  int sides;  // cavity sides filled (none: rearranged or present)
  std::vector<const char*> printed;
};
void PrintTo(const facetcase& c, std::ostream* os) { *os << c.name; }

// Points far around the facets, so that the cavities' ceilings are not on
// the hull.
const std::vector<xyz> far = {{-30, -30, -30}, {40, -30, -30}, {5, 40, -30}, {5, 5, 40}};
std::vector<xyz> with(std::vector<xyz> p) {
  p.insert(p.end(), far.begin(), far.end());
  return p;
}

const facetcase facetcases[] = {
    // A hull triangle of the bipyramid: its face is there.
    {"PresentFacet",
     {{0, 0, 0}, {10, 0, 0}, {5, 8, 0}, {5, 3, 6}},
     {{0, 1, 2}},
     {1},
     {{0, 1}, {1, 2}, {2, 0}},
     0,
     {"Constraining facets.\n"}},
    // The edge between the two apexes crosses the triangle: the cavity of
    // the three tetrahedra around it is filled on both sides.
    {"CutByAnEdgeOnTheHull",
     {{0, 0, 0}, {10, 0, 0}, {5, 8, 0}, {5, 3, 1}, {5, 3, -1}},
     {{0, 1, 2}},
     {1},
     {{0, 1}, {1, 2}, {2, 0}},
     2,
     {"    Recover subface (", "    Delaunizing cavity ("}},
    {"CutByAnEdgeInside",
     with({{0, 0, 0}, {10, 0, 0}, {5, 8, 0}, {5, 3, 1}, {5, 3, -1}}),
     {{0, 1, 2}},
     {1},
     {{0, 1}, {1, 2}, {2, 0}},
     2,
     {"    Recover subface (", "    Delaunizing cavity ("}},
    // A square crossed by an edge inside one triangle: the tetrahedra around
    // the edge cross both triangles, so both make the floor of the cavity.
    {"SquareCutByAnEdge",
     with({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {6, 3, 0.5}, {6, 3, -0.5}}),
     {{0, 1, 2}, {0, 2, 3}},
     {1, 1},
     {{0, 1, 2, 3, 0}},
     2,
     {"    Add missing subface (0, 2, 3).\n", "    Delaunizing cavity (2 floors, "}},
    // A rhombus cut along its long diagonal, where the tetrahedralization
    // has the short one: flat, so the region is rebuilt on the faces there.
    {"FlatRegionRearranged",
     {{-10, 0, 0}, {0, -3, 0}, {10, 0, 0}, {0, 3, 0}, {1, 0.5, 20}, {1, 0.5, -20}},
     {{0, 1, 2}, {0, 2, 3}},
     {1, 1},
     {{0, 1, 2, 3, 0}},
     0,
     {"    Recover subface (", "    Add missing subface ("}},
    // The same with a present subface of the facet beside the region: the
    // new subfaces grow from that neighbour's edge too.
    {"FlatRegionBesideAPresentSubface",
     {{-10, 0, 0}, {0, -3, 0}, {10, 0, 0}, {0, 3, 0}, {1, 0.5, 20}, {1, 0.5, -20}, {-7, -9, 0}},
     {{0, 1, 2}, {0, 2, 3}, {0, 6, 1}},
     {1, 1, 1},
     {{0, 6, 1, 2, 3, 0}},
     0,
     {"    Queuing subface (0, 1, 2).\n    Queuing subface (0, 2, 3).\n    Recover",
      "    Add missing subface ("}},
};

class RecoveryFacetsCases : public ::testing::TestWithParam<facetcase> {};

TEST_P(RecoveryFacetsCases, EverySubfaceBecomesABondedFace) {
  const facetcase& c = GetParam();
  meshinput d;
  d.points = c.points;
  d.triangles = c.triangles;
  d.segments = c.segments;
  d.switches = "pQ";
  d.prepare = markers(c.marks);
  builtmesh bm(d);
  prepare(bm, 2);
  Q& m = bm.m;
  bm.b.quiet = 0;
  bm.b.verbose = 3;
  const mpq_class volume = exactvolume6(m);
  const std::map<int, double> areas = facetareas(m);
  std::string out;
  ASSERT_EQ(thrown([&] { m.constrainedfacets(); }, &out), 0) << out;
  SCOPED_TRACE(out);
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(subfacefaults(m), "");
  EXPECT_EQ(exactvolume6(m), volume);
  const std::map<int, double> after = facetareas(m);
  ASSERT_EQ(after.size(), areas.size());
  for (const auto& a : areas) EXPECT_NEAR(after.at(a.first), a.second, 1e-9 * a.second) << a.first;
  EXPECT_EQ(m.respectsubfaces, 1);
  EXPECT_EQ(out.rfind("Constraining facets.\n", 0), 0u);
  for (const char* line : c.printed) EXPECT_NE(out.find(line), std::string::npos) << line;
  EXPECT_EQ(occurrences(out, "    Delaunizing cavity ("), c.sides);
  EXPECT_EQ(m.maxcavfaces > 0, c.sides > 0);
}

INSTANTIATE_TEST_SUITE_P(RecoveryFacets, RecoveryFacetsCases, ::testing::ValuesIn(facetcases));

// Nothing missing: only the stage's line, and at -V the cavity statistics,
// all zero.
TEST(RecoveryFacets, PresentFacetsPrintOnlyTheStatistics) {
  meshinput d;
  d.points = {{0, 0, 0}, {10, 0, 0}, {5, 8, 0}, {5, 3, 6}};
  d.triangles = {{0, 1, 2}, {0, 1, 3}};
  d.switches = "pQ";
  builtmesh bm(d);
  prepare(bm, 2);
  bm.b.quiet = 0;
  bm.b.verbose = 1;
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.constrainedfacets(); }, &out), 0) << out;
  const std::string stats = "  The biggest cavity: 0 faces, 0 vertices\n  Enlarged 0 times\n";
  EXPECT_EQ(out.substr(0, 21), "Constraining facets.\n");
  EXPECT_EQ(out.substr(out.size() - stats.size()), stats);
  EXPECT_EQ(out.find("Recover"), std::string::npos);
  EXPECT_EQ(subfacefaults(bm.m), "");
}

// A facet given twice: the second copy of each subface is reported and
// deleted, and nothing (rings, subsegments, points) names it any more.
TEST(RecoveryFacets, DuplicatedSubfaceIsWarnedAndDeleted) {
  meshinput d;
  d.points = {{0, 0, 0}, {10, 0, 0}, {5, 8, 0}, {5, 3, 6}, {5, 3, -6}};
  d.triangles = {{0, 1, 2}, {1, 0, 2}};
  d.segments = {{0, 1}, {1, 2}};
  d.switches = "pQ";
  d.prepare = markers({3, 7});
  builtmesh bm(d);
  prepare(bm, 7);
  Q& m = bm.m;
  for (int i = 0; i < 3; i++) m.setpoint2sh(bm.pts[i], Q::encode(bm.subfaces[1], 0));
  bm.b.quiet = 0;
  std::string out;
  ASSERT_EQ(thrown([&] { m.constrainedfacets(); }, &out), 0) << out;
  EXPECT_EQ(out,
            "Constraining facets.\n"
            "Warning:  Two subfaces are found duplicated at (0, 1, 2)\n"
            "  Subface of facet #7 is deleted.\n");
  EXPECT_EQ(m.subfacepool->livecount, 1);
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(subfacefaults(m), "");
  for (int i = 0; i < 3; i++) EXPECT_EQ(Q::decodeptr(m.point2sh(bm.pts[i])), bm.subfaces[0]);
  // Quiet: deleted all the same, without the lines.
  meshinput q = d;
  q.switches = "pQ";
  builtmesh bq(q);
  prepare(bq, 7);
  ASSERT_EQ(thrown([&] { bq.m.constrainedfacets(); }, &out), 0) << out;
  EXPECT_EQ(out, "");
  EXPECT_EQ(bq.m.subfacepool->livecount, 1);
}

// The walks around an edge are bounded: a ring of subfaces that never leads
// back is a fault reported as such, not an endless run.
TEST(RecoveryFacets, BrokenSubfaceRingIsAnInternalError) {
  meshinput d;
  d.points = {{0, 0, 0}, {10, 0, 0}, {5, 8, 0}, {5, 3, 6}, {5, 3, -6}};
  d.triangles = {{0, 1, 2}, {1, 0, 2}};
  d.segments = {{0, 1}, {1, 2}};
  d.switches = "pQ";
  builtmesh bm(d);
  prepare(bm, 2);
  // The first subface's link at the edge 2-0 names itself.
  for (int v = 0; v < 6; v += 2) {
    const Q::face f{bm.subfaces[0], v};
    if (Q::sorg(f) == bm.pts[2] && Q::sdest(f) == bm.pts[0]) {
      Q::setspivot(f, f);
    }
  }
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.constrainedfacets(); }, &out), 2);
  EXPECT_NE(out.find("Internal error in insertsubface():  The subfaces around an edge form no ring.\n"
                     "  This is a fault of the mesh generator."),
            std::string::npos)
      << out;
}

// Facets that cross or overlap are refused with their four lines; the stage
// throws 1 and leaves the process alone.
struct refusalcase {
  const char* name;
  std::vector<xyz> points;
  std::vector<std::array<int, 3>> triangles;
  std::vector<int> marks;
  std::vector<std::vector<int>> segments;
  const char* lines;
};
void PrintTo(const refusalcase& c, std::ostream* os) { *os << c.name; }

const refusalcase refusalcases[] = {
    // A square in z = 0 and one in x = 5 through it.
    {"CrossingSquares",
     with({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 2, -5}, {5, 8, -5}, {5, 8, 5}, {5, 2, 5}}),
     {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}},
     {1, 1, 2, 2},
     {{0, 1, 2, 3, 0}, {4, 5, 6, 7, 4}},
     "  are found intersecting each other.\n  Hint:  Use -d switch to find all intersecting facets.\n"},
    // The rhombus twice, cut along each diagonal.
    {"OverlappingFacets",
     {{-10, 0, 0}, {0, -3, 0}, {10, 0, 0}, {0, 3, 0}, {1, 0.5, 20}, {1, 0.5, -20}},
     {{0, 1, 2}, {0, 2, 3}, {0, 1, 3}, {1, 2, 3}},
     {1, 1, 2, 2},
     {{0, 1, 2, 3, 0}},
     "Error:  Invalid PLC.\n  Facet #2 and facet #1 overlap each other.\n"
     "  It might be caused by a facet is defined more than once.\n"
     "  Hint:  Use -d switch to find all overlapping facets.\n"},
    // A triangle over part of a larger one, with a corner inside it: the
    // faces over the larger one have a corner that is not its vertex.
    {"FacetOverPartOfAnother",
     {{-10, 0, 0}, {10, 0, 0}, {0, 12, 0}, {0, 4, 0}, {1, 3, 20}, {1, 3, -20}},
     {{0, 1, 2}, {0, 1, 3}},
     {1, 2},
     {{0, 1, 2, 0}, {0, 3, 1}},
     "Error:  Invalid PLC.\n  Facet #2 and facet #1 overlap each other.\n"
     "  It might be caused by a facet is defined more than once.\n"
     "  Hint:  Use -d switch to find all overlapping facets.\n"},
};

class RecoveryFacetsRefusals : public ::testing::TestWithParam<refusalcase> {};

TEST_P(RecoveryFacetsRefusals, PrintTheirLinesAndThrowOne) {
  const refusalcase& c = GetParam();
  meshinput d;
  d.points = c.points;
  d.triangles = c.triangles;
  d.segments = c.segments;
  d.switches = "pQ";
  d.prepare = markers(c.marks);
  builtmesh bm(d);
  prepare(bm, 2);
  bm.b.quiet = 0;
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.constrainedfacets(); }, &out), 1);
  EXPECT_NE(out.find(c.lines), std::string::npos) << out;
  EXPECT_EQ(occurrences(out, "Error:  Invalid PLC.\n"), 1) << out;
}

INSTANTIATE_TEST_SUITE_P(RecoveryFacets, RecoveryFacetsRefusals, ::testing::ValuesIn(refusalcases));

// The crossing report names the region's first subface, then the subface
// met around the crossing edges.
TEST(RecoveryFacets, CrossingReportNamesBothSubfaces) {
  const refusalcase& c = refusalcases[0];
  meshinput d;
  d.points = c.points;
  d.triangles = c.triangles;
  d.segments = c.segments;
  d.switches = "pQ";
  d.prepare = markers(c.marks);
  builtmesh bm(d);
  prepare(bm, 2);
  bm.b.quiet = 0;
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.constrainedfacets(); }, &out), 1);
  const size_t at = out.find("  Two subfaces (");
  ASSERT_NE(at, std::string::npos) << out;
  int a[6];
  ASSERT_EQ(std::sscanf(out.c_str() + at, "  Two subfaces (%d, %d, %d) and (%d, %d, %d)", &a[0], &a[1],
                        &a[2], &a[3], &a[4], &a[5]),
            6);
  // One triangle from each square (points 0-3 and 4-7).
  const bool firstlow = a[0] < 4 && a[1] < 4 && a[2] < 4;
  const bool secondlow = a[3] < 4 && a[4] < 4 && a[5] < 4;
  const bool secondhigh = a[3] >= 4 && a[4] >= 4 && a[5] >= 4 && a[3] < 8 && a[4] < 8 && a[5] < 8;
  EXPECT_TRUE(firstlow ? secondhigh : secondlow) << out;
}

// With the Steiner budget used up, segment recovery leaves a subsegment
// that is no edge; the facet at it cannot be recovered, which is an error,
// never a mesh that does not conform.
TEST(RecoveryFacets, ExhaustedSteinerBudgetIsAnError) {
  meshinput d;
  d.points = {{0, 0, 0},  {10, 0, 0},    {5, 6, 0},  {5, 1, 0.2}, {5, -0.5, 0.8}, {5, -0.5, -0.8},
              {0, 8, 5}, {10, -8, 5}, {3, -5, -6}, {7, 5, -6}};
  d.triangles = {{0, 1, 2}};
  d.segments = {{0, 1}, {1, 2}, {2, 0}};
  d.switches = "pQ";
  builtmesh bm(d);
  prepare(bm, 1);
  bm.m.steinersleft = 0;
  bm.b.quiet = 0;
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.constrainedfacets(); }, &out), 1);
  EXPECT_NE(out.find("Error:  The Steiner point limit -S is reached before segment (0, 1) is\n"
                     "  recovered; the facets at it cannot be recovered.\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(occurrences(out, "Error:"), 1) << out;
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141

namespace qembra_141 {
namespace testing_mesh {
namespace {

// A square facet triangulated as a grid in z = 0 among points scattered
// close to its plane, its border a segment: segment recovery and then facet
// recovery, as the run calls them. The facet ends as faces of the mesh,
// still flat and of the same area, the mesh valid with its volume kept.
struct cloudcase {
  const char* name;
  uint32_t seed;
  int points;
  double thickness;
};
void PrintTo(const cloudcase& c, std::ostream* os) { *os << c.name; }

const cloudcase cloudcases[] = {
    {"Thick1", 1, 20, 6.0}, {"Thick7", 7, 40, 2.0},     {"Thick25", 25, 40, 2.0},
    {"Thin3", 3, 100, 0.6}, {"Thin11", 11, 100, 0.6}, {"Thin42", 42, 100, 0.6},
};

meshinput gridfacet(const cloudcase& c) {
  uint32_t r = c.seed * 2654435761u;
  auto next = [&]() {
    r = r * 1664525u + 1013904223u;
    return (double)(r >> 8) / 16777216.0;
  };
  meshinput d;
  const int n = 4;
  for (int j = 0; j <= n; j++) {
    for (int i = 0; i <= n; i++) d.points.push_back({10.0 * i / n, 10.0 * j / n, 0});
  }
  std::vector<int> border;
  for (int j = 0; j < n; j++) {
    for (int i = 0; i < n; i++) {
      const int a = j * (n + 1) + i, b = a + 1, c2 = a + n + 2, e = a + n + 1;
      d.triangles.push_back({a, b, c2});
      d.triangles.push_back({a, c2, e});
    }
  }
  for (int i = 0; i <= n; i++) border.push_back(i);
  for (int j = 1; j <= n; j++) border.push_back(j * (n + 1) + n);
  for (int i = n - 1; i >= 0; i--) border.push_back(n * (n + 1) + i);
  for (int j = n - 1; j >= 0; j--) border.push_back(j * (n + 1));
  d.segments = {border};
  for (int i = 0; i < c.points; i++) {
    const double x = next() * 12 - 1, y = next() * 12 - 1, z = (next() - 0.5) * c.thickness;
    d.points.push_back({x, y, z});
  }
  d.switches = "pQ";
  d.prepare = markers(std::vector<int>(d.triangles.size(), 1));
  return d;
}

class RecoveryFacetsClouds : public ::testing::TestWithParam<cloudcase> {};

TEST_P(RecoveryFacetsClouds, FacetEndsAsFlatBondedFaces) {
  builtmesh bm(gridfacet(GetParam()));
  prepare(bm, 1);
  Q& m = bm.m;
  const mpq_class volume = exactvolume6(m);
  std::string out;
  ASSERT_EQ(thrown([&] {
              m.delaunizesegments();
              m.constrainedfacets();
            },
                   &out),
            0)
      << out;
  EXPECT_GT(m.maxcavfaces, 0);  // the points cut the facet: cavities were filled
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(subfacefaults(m), "");
  EXPECT_EQ(exactvolume6(m), volume);
  const std::map<int, double> areas = facetareas(m);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_NEAR(areas.at(1), 100.0, 1e-9);
  m.subfacepool->traversalinit();
  while (Q::shellface sh = m.shellfacetraverse(m.subfacepool)) {
    for (int k = 3; k < 6; k++) EXPECT_EQ(sh[k][2], 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(RecoveryFacets, RecoveryFacetsClouds, ::testing::ValuesIn(cloudcases));

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
