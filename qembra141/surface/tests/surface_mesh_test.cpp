// The surface stage on small PLCs after the Delaunay construction: the
// subfaces and their area per facet, the subsegments on the polygon edges
// (split where a vertex lies on an edge, made by flips where Delaunay edges
// cross one), holes and concavities carved, the rings around shared edges,
// merged coplanar facets, polygon warnings, duplicate points and facets
// without area.
#include "qembra141/surface/tests/surface_plc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qembra_141 {
namespace {

using namespace testing_surface;
using testing_mesh::occurrences;

typedef std::set<std::pair<int, int>> pairset;

// A PLC of one facet in the plane z = 0 with a free point above and beside
// it, so that the points span space and their box reaches beyond the
// facet.
plcdata flatfacet(std::vector<std::array<double, 2>> xy, plcfacet f) {
  plcdata p;
  for (const auto& q : xy) p.points.push_back({q[0], q[1], 0.0});
  p.points.push_back({5.0, 5.0, 3.0});
  p.facets = {f};
  p.markers = {1};
  return p;
}

// The edges of a closed polygon as sorted pairs.
pairset polygonedges(const std::vector<int>& v) {
  pairset out;
  for (size_t i = 0; i < v.size(); i++) {
    const int a = v[i], b = v[(i + 1) % v.size()];
    out.insert({a < b ? a : b, a < b ? b : a});
  }
  return out;
}

pairset unite(pairset a, const pairset& b) {
  a.insert(b.begin(), b.end());
  return a;
}

struct facetexpect {
  int facet;
  int subfaces;
  double area;
};

struct meshrow {
  const char* name;
  plcdata plc;
  std::vector<facetexpect> facets;
  pairset subsegments;
};
void PrintTo(const meshrow& r, std::ostream* os) { *os << r.name; }

plcdata regulartetrahedron() {
  plcdata p;
  p.points = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
  p.facets = {{{{1, 2, 3}}, {}}, {{{1, 2, 4}}, {}}, {{{1, 3, 4}}, {}}, {{{2, 3, 4}}, {}}};
  p.markers = {1, 2, 3, 4};
  return p;
}

// A square of side 4 with the square [1, 3]^2 inside, with or without a
// hole point in it.
plcdata holedsquare(std::array<double, 3> hole) {
  return flatfacet({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {3, 1}, {3, 3}, {1, 3}},
                   {{{1, 2, 3, 4}, {5, 6, 7, 8}}, {hole}});
}

std::vector<meshrow> meshrows() {
  const double s3 = std::sqrt(3.0) * 2.0;  // area of a face of the regular tetrahedron
  std::vector<meshrow> rows;
  {
    meshrow r{"cube", unitcubeplc(), {}, {}};
    for (int f = 1; f <= 6; f++) {
      r.facets.push_back({f, 2, 1.0});
      r.subsegments = unite(r.subsegments, polygonedges(r.plc.facets[f - 1].polygons[0]));
    }
    rows.push_back(r);
  }
  {
    // Single triangles: three subsegments each, nothing carved.
    meshrow r{"triangles", regulartetrahedron(), {{1, 1, s3}, {2, 1, s3}, {3, 1, s3}, {4, 1, s3}},
              {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}};
    rows.push_back(r);
  }
  // The hole takes the inner square away; a hole point outside the box of
  // the points changes nothing.
  rows.push_back({"hole", holedsquare({2, 2, 0}), {{1, 8, 12.0}},
                  unite(polygonedges({1, 2, 3, 4}), polygonedges({5, 6, 7, 8}))});
  rows.push_back({"hole_outside_box", holedsquare({20, 2, 0}), {{1, 10, 16.0}},
                  unite(polygonedges({1, 2, 3, 4}), polygonedges({5, 6, 7, 8}))});
  // A hole point in the box and the facet's plane but beyond its hull.
  rows.push_back({"hole_outside_hull", holedsquare({4.5, 4.5, 0}), {{1, 10, 16.0}},
                  unite(polygonedges({1, 2, 3, 4}), polygonedges({5, 6, 7, 8}))});
  // The concavity of an L is reached from the hull and carved.
  rows.push_back({"concave_l",
                  flatfacet({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {{{1, 2, 3, 4, 5, 6}}, {}}),
                  {{1, 4, 3.0}},
                  polygonedges({1, 2, 3, 4, 5, 6})});
  // The diagonal 1-3 runs through vertex 5: two subsegments.
  rows.push_back({"segment_through_vertex",
                  flatfacet({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}}, {{{1, 2, 3, 4}, {1, 3}, {5}}, {}}),
                  {{1, 4, 4.0}},
                  unite(polygonedges({1, 2, 3, 4}), {{1, 5}, {3, 5}})});
  // The same with the vertex found as the apex of the first subface: the
  // diagonal runs the other way.
  rows.push_back({"segment_through_vertex_reversed",
                  flatfacet({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}}, {{{1, 2, 3, 4}, {3, 1}, {5}}, {}}),
                  {{1, 4, 4.0}},
                  unite(polygonedges({1, 2, 3, 4}), {{1, 5}, {3, 5}})});
  // The Delaunay edge 5-6 crosses the diagonal 1-3, which flips make.
  rows.push_back({"segment_by_flips",
                  flatfacet({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1.5, 2.5}, {2.5, 1.5}},
                            {{{1, 2, 3, 4}, {1, 3}, {5}, {6}}, {}}),
                  {{1, 6, 16.0}},
                  unite(polygonedges({1, 2, 3, 4}), {{1, 3}})});
  // Two vertices make one segment; a repeated pair (a, a) makes none.
  rows.push_back({"two_vertex_polygons",
                  flatfacet({{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 2}},
                            {{{1, 2, 3, 4}, {5, 6}, {6, 6}}, {}}),
                  {{1, 6, 9.0}},
                  unite(polygonedges({1, 2, 3, 4}), {{5, 6}})});
  return rows;
}

class SurfaceMeshFacets : public ::testing::TestWithParam<meshrow> {};

TEST_P(SurfaceMeshFacets, SubfacesAndSubsegments) {
  const meshrow& r = GetParam();
  surfacerun run(r.plc, "Q");
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(checksurface(run.m), "");
  for (const facetexpect& e : r.facets) {
    EXPECT_EQ(subfacecount(run.m, e.facet), e.subfaces) << "facet " << e.facet;
    EXPECT_NEAR(facetarea(run.m, e.facet), e.area, 1e-12) << "facet " << e.facet;
  }
  EXPECT_EQ(subsegmentpairs(run.m), r.subsegments);
  EXPECT_EQ(run.segments, (long)r.subsegments.size());
  // Each segment got its own number.
  std::set<int> numbers;
  run.m.subsegpool->traversalinit();
  while (Q::shellface s = run.m.shellfacetraverse(run.m.subsegpool)) numbers.insert(run.m.shellmark(s));
  EXPECT_EQ(numbers.size(), r.subsegments.size());
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), (int)r.subsegments.size());
}

INSTANTIATE_TEST_SUITE_P(Plcs, SurfaceMeshFacets, ::testing::ValuesIn(meshrows()));

// Fins around the edge 1-2 (the z axis) in a scrambled facet order: the
// ring follows the angle around the edge, whatever order the facets came
// in; an edge of two facets has a ring of two that link to each other.
TEST(SurfaceMeshRings, OrderedByAngleAroundTheSegment) {
  plcdata p;
  p.points = {{0, 0, 0}, {0, 0, 2}};
  const double degrees[] = {0, 200, 90, 300, 45};
  for (double d : degrees) {
    const double a = d * std::acos(-1.0) / 180.0;
    p.points.push_back({std::cos(a), std::sin(a), 1.0});
  }
  for (int k = 0; k < 5; k++) p.facets.push_back({{{1, 2, 3 + k}}, {}});
  p.markers = {1, 2, 3, 4, 5};
  surfacerun run(p, "Q");
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(checksurface(run.m), "");
  const Q::face seg = subsegmentat(run.m, 1, 2);
  ASSERT_NE(seg.sh, nullptr);
  const std::vector<int> ring = ringapexes(run.m, seg);
  ASSERT_EQ(ring.size(), 5u);
  // From the first, the angle around the subsegment's direction grows
  // along the ring, so the ring is the angular order in one of its two
  // senses.
  Q& m = run.m;
  auto pt = [&](int number) { return run.bm->pts[number - 1]; };
  double last = 0.0;
  for (size_t k = 1; k < ring.size(); k++) {
    const double a = m.facedihedral(Q::sorg(seg), Q::sdest(seg), pt(ring[0]), pt(ring[k]));
    EXPECT_GT(a, last) << "position " << k;
    last = a;
  }
  const std::vector<int> byangle = {3, 7, 5, 4, 6};
  size_t start = 0;
  while (byangle[start] != ring[0]) start++;
  const bool forwards = ring[1] == byangle[(start + 1) % 5];
  for (size_t k = 0; k < 5; k++) {
    const size_t i = forwards ? (start + k) % 5 : (start + 5 - k) % 5;
    EXPECT_EQ(ring[k], byangle[i]) << "position " << k;
  }

  const Q::face side = subsegmentat(run.m, 1, 3);
  ASSERT_NE(side.sh, nullptr);
  EXPECT_EQ(ringapexes(run.m, side).size(), 1u);
}

TEST(SurfaceMeshRings, TwoFacetsLinkToEachOther) {
  surfacerun run(unitcubeplc(), "Q");
  ASSERT_EQ(run.code, 0) << run.out;
  for (const auto& e : subsegmentpairs(run.m)) {
    const Q::face seg = subsegmentat(run.m, e.first, e.second);
    EXPECT_EQ(ringapexes(run.m, seg).size(), 2u) << e.first << "-" << e.second;
  }
}

struct mergerow {
  const char* name;
  std::vector<int> markers;
  const char* switches;
  bool merged;
};
void PrintTo(const mergerow& r, std::ostream* os) { *os << r.name; }

const mergerow mergerows[] = {
    {"equal_markers", {7, 7}, "Q", true},
    {"no_marker_list", {}, "Q", true},
    {"different_markers", {7, 8}, "Q", false},
    {"kept_apart_by_M", {7, 7}, "QM", false},
};

class SurfaceMeshMerge : public ::testing::TestWithParam<mergerow> {};

// Two squares side by side in z = 0 sharing the edge 2-5, and a fifth
// facet folded up from their far side, which never merges.
TEST_P(SurfaceMeshMerge, CoplanarFacetsLoseTheirCommonSegment) {
  const mergerow& r = GetParam();
  plcdata p;
  p.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 1}, {2, 1, 1}};
  p.facets = {{{{1, 2, 5, 6}}, {}}, {{{2, 3, 4, 5}}, {}}, {{{3, 4, 8, 7}}, {}}};
  p.markers = r.markers;
  if (!p.markers.empty()) p.markers.push_back(7);
  surfacerun run(p, r.switches);
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(checksurface(run.m), "");
  const pairset all = unite(unite(polygonedges({1, 2, 5, 6}), polygonedges({2, 3, 4, 5})),
                            polygonedges({3, 4, 8, 7}));
  pairset expected = all;
  if (r.merged) expected.erase({2, 5});
  EXPECT_EQ(subsegmentpairs(run.m), expected);
  EXPECT_EQ(run.segments, (long)expected.size());
  // The merged facets keep their own numbers and their area.
  EXPECT_NEAR(facetarea(run.m, 1) + facetarea(run.m, 2), 2.0, 1e-12);
  EXPECT_EQ(subfacecount(run.m, 1) + subfacecount(run.m, 2), 4);
  EXPECT_EQ(subfacecount(run.m, 3), 2);
}

INSTANTIATE_TEST_SUITE_P(Markers, SurfaceMeshMerge, ::testing::ValuesIn(mergerows));

// The two squares at z = 0 (markers 7) and their copy at z = 1 (markers
// 8): without periodic groups both pairs merge; with the layers a periodic
// pair, no facet merges and every segment has its partner one unit up.
TEST(SurfaceMeshMergePeriodic, PeriodicFacetsStaySeparate) {
  plcdata p;
  for (double z : {0.0, 1.0}) {
    for (const auto& q : std::vector<std::array<double, 2>>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}) {
      p.points.push_back({q[0], q[1], z});
    }
  }
  p.facets = {{{{1, 2, 5, 6}}, {}}, {{{2, 3, 4, 5}}, {}}, {{{7, 8, 11, 12}}, {}}, {{{8, 9, 10, 11}}, {}}};
  p.markers = {7, 7, 8, 8};
  surfacerun plain(p, "Q");
  ASSERT_EQ(plain.code, 0) << plain.out;
  EXPECT_EQ(plain.segments, 12);

  surfacerun run(p, "Q", false, [](qembraio& in) {
    in.numberofpbcgroups = 1;
    in.pbcgrouplist = new qembraio::pbcgroup[1];
    qembraio::pbcgroup& g = in.pbcgrouplist[0];
    g.facetmarker1 = 7;
    g.facetmarker2 = 8;
    for (int r = 0; r < 4; r++) {
      for (int c = 0; c < 4; c++) g.transformmatrix[r][c] = r == c ? 1.0 : 0.0;
    }
    g.transformmatrix[2][3] = 1.0;
    g.numberofpointpairs = 0;
    g.pointpairlist = nullptr;
  });
  ASSERT_EQ(run.code, 0) << run.out;
  ASSERT_EQ(run.m.haspbc, 1);
  EXPECT_EQ(checksurface(run.m), "");
  EXPECT_EQ(run.segments, 14);
  EXPECT_EQ(subsegmentpairs(run.m).count({2, 5}), 1u);
  EXPECT_EQ(subsegmentpairs(run.m).count({8, 11}), 1u);
  ASSERT_NE(run.m.segpbctable, nullptr);
  EXPECT_EQ(run.m.segpbctable->len(), 7);
}

// Four triangles around a centre: every spoke goes, the centre keeps no
// segment and the square is one Delaunay triangulation again.
TEST(SurfaceMeshMergeFan, AllSpokesGo) {
  plcdata p;
  p.points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 0}, {1, 1, 3}};
  p.facets = {{{{1, 2, 5}}, {}}, {{{2, 3, 5}}, {}}, {{{3, 4, 5}}, {}}, {{{4, 1, 5}}, {}}};
  p.markers = {1, 1, 1, 1};
  surfacerun run(p, "Q");
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(checksurface(run.m), "");
  EXPECT_EQ(subsegmentpairs(run.m), polygonedges({1, 2, 3, 4}));
  EXPECT_EQ(run.m.pointtype(run.bm->pts[4]), Q::FACET_VERTEX);
  double total = 0.0;
  for (int f = 1; f <= 4; f++) total += facetarea(run.m, f);
  EXPECT_NEAR(total, 4.0, 1e-12);
}

struct warningrow {
  const char* name;
  std::vector<std::vector<int>> top;  // the polygons of the cube's top facet
  const char* switches;
  const char* warning;                // the whole warning, or "" for none
  pairset topsegments;
};
void PrintTo(const warningrow& r, std::ostream* os) { *os << r.name; }

std::vector<warningrow> warningrows() {
  const pairset top = polygonedges({5, 6, 7, 8});
  return {
      {"invalid_first_vertex", {{5, 6, 7, 8}, {99, 5}}, "",
       "Warning:  Invalid the 1st vertex 99 of polygon 2 in facet 2.\n", top},
      {"invalid_vertex", {{5, 6, 0, 7, 8}}, "", "Warning:  Invalid vertex 0 in polygon 1 in facet 2.\n", top},
      {"identical_verts", {{5, 6, 6, 7, 8}}, "", "Warning:  Polygon 1 has two identical verts in facet 2.\n",
       top},
      {"identical_closing_vertex", {{5, 6, 7, 8, 5}}, "",
       "Warning:  Polygon 1 has two identical verts in facet 2.\n", top},
      // Two vertices repeated: no warning.
      {"repeated_pair", {{5, 6, 7, 8}, {5, 5}}, "", "", top},
      {"quiet", {{5, 6, 0, 7, 7, 8}, {-3}}, "Q", "", top},
  };
}

class SurfaceMeshWarnings : public ::testing::TestWithParam<warningrow> {};

TEST_P(SurfaceMeshWarnings, BadPolygonVerticesArePassedOver) {
  const warningrow& r = GetParam();
  plcdata p = unitcubeplc();
  p.facets[1].polygons = r.top;
  surfacerun run(p, r.switches);
  ASSERT_EQ(run.code, 0) << run.out;
  if (r.warning[0] != '\0') {
    EXPECT_NE(run.out.find(r.warning), std::string::npos) << run.out;
    EXPECT_EQ(occurrences(run.out, "Warning:"), 1) << run.out;
  } else {
    EXPECT_EQ(run.out.find("Warning:"), std::string::npos) << run.out;
  }
  EXPECT_EQ(checksurface(run.m), "");
  EXPECT_EQ(subfacecount(run.m, 2), 2);
  EXPECT_NEAR(facetarea(run.m, 2), 1.0, 1e-12);
  EXPECT_EQ(subsegmentpairs(run.m).size(), 12u);
  for (const auto& e : r.topsegments) EXPECT_EQ(subsegmentpairs(run.m).count(e), 1u);
}

INSTANTIATE_TEST_SUITE_P(Polygons, SurfaceMeshWarnings, ::testing::ValuesIn(warningrows()));

// A cube as STL gives it: 12 triangles with three points of their own.
// The copies become the points they duplicate, the coplanar triangles
// merge (STL has no markers) and the copies are removed.
TEST(SurfaceMeshDuplicates, StlCopiesAreReplacedAndJettisoned) {
  const plcdata cube = unitcubeplc();
  plcdata p;
  for (const plcfacet& f : cube.facets) {
    const std::vector<int>& q = f.polygons[0];
    for (const auto& tri : {std::vector<int>{q[0], q[1], q[2]}, std::vector<int>{q[0], q[2], q[3]}}) {
      std::vector<int> own;
      for (int v : tri) {
        p.points.push_back(cube.points[v - 1]);
        own.push_back((int)p.points.size());
      }
      p.facets.push_back({{own}, {}});
    }
  }
  surfacerun run(p, "", true);
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out.find("Warning:"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Jettisoning redundants points.\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.bm->in.numberofpoints, 8);
  EXPECT_EQ(checksurface(run.m), "");
  EXPECT_EQ(run.m.subfacepool->livecount, 12);
  EXPECT_EQ(run.segments, 12);
  // Every polygon now names one of the eight kept points.
  std::set<int> named;
  for (int i = 0; i < run.bm->in.numberoffacets; i++) {
    const qembraio::polygon& pg = run.bm->in.facetlist[i].polygonlist[0];
    for (int k = 0; k < pg.numberofvertices; k++) named.insert(pg.vertexlist[k]);
  }
  EXPECT_EQ(named.size(), 8u);
  double total = 0.0;
  for (int f = 1; f <= 12; f++) total += facetarea(run.m, f);
  EXPECT_NEAR(total, 6.0, 1e-12);
  // No above point of a facet is a removed point.
  for (int f = 0; f <= 12; f++) {
    const Q::point a = run.m.facetabovepts[f];
    if (a != nullptr) {
      EXPECT_NE(run.m.pointtype(a), Q::DEAD_POINT);
    }
  }
}

// Outside STL, a duplicate the construction found is replaced too.
TEST(SurfaceMeshDuplicates, FoundCopiesAreReplaced) {
  plcdata p = unitcubeplc();
  p.points.push_back(p.points[0]);  // point 9 copies point 1
  p.facets[0].polygons = {{9, 2, 3, 4}};
  surfacerun run(p, "");
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(occurrences(run.out, " is identical with point "), 1) << run.out;
  const int bottomfirst = run.bm->in.facetlist[0].polygonlist[0].vertexlist[0];
  const int sidefirst = run.bm->in.facetlist[2].polygonlist[0].vertexlist[0];
  EXPECT_EQ(bottomfirst, sidefirst);
  EXPECT_EQ(checksurface(run.m), "");
  EXPECT_EQ(run.segments, 12);
  for (int f = 1; f <= 6; f++) EXPECT_NEAR(facetarea(run.m, f), 1.0, 1e-12) << f;
}

// Points on one line make no facet: the input is refused, naming it.
TEST(SurfaceMeshInvalid, CollinearFacetIsRefused) {
  plcdata p = unitcubeplc();
  p.points.push_back({2, 0, 0});
  p.points.push_back({3, 0, 0});
  p.facets.push_back({{{1, 2, 9, 10}}, {}});
  p.markers.push_back(7);
  surfacerun run(p, "Q");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find("Error:  Invalid PLC.\n  Facet 7 ("), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(") is not a valid polygon.\n"), std::string::npos) << run.out;
}

// A direction search from a corner of a facet towards a point beyond it
// runs onto the facet's boundary: an internal error.
TEST(SurfaceSegmentWalk, DirectionOffTheFacetIsAnInternalError) {
  plcdata p = flatfacet({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{{1, 2, 3, 4}}, {}});
  p.points.push_back({-1.0, 0.5, 0.0});  // point 6, in the plane, outside
  surfacerun run(p, "Q");
  ASSERT_EQ(run.code, 0) << run.out;
  Q& m = run.m;
  m.abovepoint = m.facetabovepts[1];
  ASSERT_NE(m.abovepoint, nullptr);
  Q::face h{nullptr, 0};
  m.subfacepool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subfacepool)) {
    Q::face f{s, 0};
    if (h.sh == nullptr && m.findorg(&f, run.bm->pts[0])) h = f;
  }
  ASSERT_NE(h.sh, nullptr);
  std::string out;
  EXPECT_EQ(testing_mesh::thrown([&] { m.finddirectionsub(&h, run.bm->pts[5]); }, &out), 2);
  EXPECT_EQ(out.rfind("Internal error in finddirectionsub():  Unable to find a\n"
                      "  subface leading from 1 to 6.\n", 0), 0u) << out;
}

struct walkrow {
  const char* name;
  plcdata plc;
  const char* insert;  // the line of the segment
  bool flips;          // whether flips follow it before the next segment
};
void PrintTo(const walkrow& r, std::ostream* os) { *os << r.name; }

std::vector<walkrow> walkrows() {
  const std::vector<std::array<double, 2>> crossed = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1.5, 2.5}, {2.5, 1.5}};
  const std::vector<std::array<double, 2>> centred = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}};
  return {
      {"crossed_by_a_delaunay_edge", flatfacet(crossed, {{{1, 3}, {1, 2, 3, 4}, {5}, {6}}, {}}),
       "    Insert seg (1, 3).\n", true},
      {"along_delaunay_edges", flatfacet(centred, {{{1, 3}, {1, 2, 3, 4}, {5}}, {}}),
       "    Insert seg (1, 3).\n", false},
  };
}

class SurfaceSegmentRecovery : public ::testing::TestWithParam<walkrow> {};

// A segment that Delaunay edges cross is made by flips; one along existing
// edges is found by the walk alone.
TEST_P(SurfaceSegmentRecovery, FlipsOnlyWhereAnEdgeCrosses) {
  const walkrow& r = GetParam();
  surfacerun run(r.plc, "VVV");
  ASSERT_EQ(run.code, 0);
  const size_t at = run.out.find(r.insert);
  ASSERT_NE(at, std::string::npos) << run.out;
  const size_t next = run.out.find("    Insert seg (", at + 1);
  const std::string between = run.out.substr(at, next - at);
  EXPECT_EQ(between.find("Flip sub edge") != std::string::npos, r.flips) << between;
  EXPECT_EQ(subsegmentpairs(run.m).count({1, 3}) + subsegmentpairs(run.m).count({1, 5}), 1u);
  EXPECT_EQ(checksurface(run.m), "");
}

INSTANTIATE_TEST_SUITE_P(Facets, SurfaceSegmentRecovery, ::testing::ValuesIn(walkrows()));

// A segment start that is no vertex of the facet is found neither by
// point location nor among the facet's subfaces: an internal error.
TEST(SurfaceSegmentWalk, StartOffTheFacetIsAnInternalError) {
  surfacerun run(flatfacet({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{{1, 2, 3, 4}}, {}}), "Q");
  ASSERT_EQ(run.code, 0) << run.out;
  Q& m = run.m;
  m.abovepoint = m.facetabovepts[1];
  m.subfacepool->traversalinit();
  m.dummysh[0] = Q::encode(m.shellfacetraverse(m.subfacepool), 0);
  Q::queue flipqueue(sizeof(Q::badface));
  std::string out;
  // Point 5 is the free point above the facet.
  EXPECT_EQ(testing_mesh::thrown([&] { m.recoversegment(run.bm->pts[4], run.bm->pts[0], &flipqueue); }, &out),
            2);
  EXPECT_EQ(out.rfind("Internal error in recoversegment():  Vertex location failed.\n", 0), 0u) << out;
}

struct samplerow {
  qembra_samples::plcsample sample;
  const char* switches;
  bool stl;
  int code;
  std::vector<std::string> printed;  // each expected in the output
  bool covered;                      // every polygon edge carries subsegments
  long segments;                     // what the stage returns; -1: not checked
};
void PrintTo(const samplerow& r, std::ostream* os) { *os << r.sample.name; }

std::vector<samplerow> samplerows() {
  using namespace qembra_samples;
  std::vector<samplerow> rows;
  for (const plcsample& s : {cubesample(), holedbox(), tworegions(), wedge(), regulartet(), latticecube(),
                             lprism(), twistedprism(), crossedfacet(), pointonsegment(), hexregions(),
                             bumpysphere(1), crossingsquares(), holeoutside()}) {
    rows.push_back({s, "QM", false, 0, {}, true, -1});
  }
  // Overlapping polygon edges carry a subsegment from each facet; the
  // overlap is for facet recovery to refuse.
  rows.push_back({overlappingfacets(), "QM", false, 0, {}, false, -1});
  rows.push_back({facetonline(), "QM", false, 1, {"Error:  Invalid PLC.\n  Facet 7 ("}, false, -1});
  rows.push_back({repeatedvertex(), "M", false, 0, {"Warning:  Polygon 1 has two identical verts in facet 1.\n"},
                  true, 12});
  // Facet 7 keeps two vertices of its polygons: nothing is made of it.
  rows.push_back({indicesoutofrange(), "M", false, 0,
                  {"Warning:  Invalid the 1st vertex 0 of polygon 1 in facet 7.\n",
                   "Warning:  Invalid vertex 99 in polygon 2 in facet 7.\n"},
                  false, 12});
  // Without markers the two triangles of each side merge.
  rows.push_back({trianglecube(), "Q", true, 0, {}, false, 12});
  return rows;
}

double length(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Whether p lies on the segment ab (up to rounding).
bool onsegment(const double* p, const double* a, const double* b) {
  return std::fabs(length(a, p) + length(p, b) - length(a, b)) <= 1e-12 * length(a, b);
}

// The summed length of the subsegments on ab, which equals |ab| when
// subsegments cover it.
double coveredlength(Q& m, const double* a, const double* b) {
  double sum = 0.0;
  m.subsegpool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subsegpool)) {
    if (onsegment(s[3], a, b) && onsegment(s[4], a, b)) sum += length(s[3], s[4]);
  }
  return sum;
}

// Twice the area of a planar polygon (its normal's length, by Newell).
double polygonarea(const plcdata& plc, const std::vector<int>& v) {
  double n[3] = {0, 0, 0};
  for (size_t i = 0; i < v.size(); i++) {
    const auto& p = plc.points[v[i] - plc.firstnumber];
    const auto& q = plc.points[v[(i + 1) % v.size()] - plc.firstnumber];
    n[0] += (p[1] - q[1]) * (p[2] + q[2]);
    n[1] += (p[2] - q[2]) * (p[0] + q[0]);
    n[2] += (p[0] - q[0]) * (p[1] + q[1]);
  }
  return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

class SurfaceMeshSamples : public ::testing::TestWithParam<samplerow> {};

// The shared samples up to the surface stage: with -M every facet is the
// area of its polygons and every polygon edge is covered by subsegments.
TEST_P(SurfaceMeshSamples, FacetsAndSegmentsOfTheSamples) {
  const samplerow& r = GetParam();
  const plcdata& plc = r.sample.plc;
  surfacerun run(plc, r.switches, r.stl);
  ASSERT_EQ(run.code, r.code) << run.out;
  for (const std::string& line : r.printed) EXPECT_NE(run.out.find(line), std::string::npos) << line;
  if (r.code != 0) return;
  EXPECT_EQ(checksurface(run.m), "");
  if (r.segments >= 0) {
    EXPECT_EQ(run.segments, r.segments);
  }
  if (!r.covered) return;
  for (size_t f = 0; f < plc.facets.size(); f++) {
    double expected = 0.0;
    for (const std::vector<int>& pg : plc.facets[f].polygons) {
      if (pg.size() >= 3) expected += polygonarea(plc, pg);
      for (size_t k = 0; pg.size() >= 2 && k < (pg.size() == 2 ? 1 : pg.size()); k++) {
        const int a = pg[k], b = pg[(k + 1) % pg.size()];
        if (a == b) continue;
        const double* pa = plc.points[a - plc.firstnumber].data();
        const double* pb = plc.points[b - plc.firstnumber].data();
        EXPECT_NEAR(coveredlength(run.m, pa, pb), length(pa, pb), 1e-12 * length(pa, pb))
            << "facet " << f + 1 << " edge " << a << "-" << b;
      }
    }
    if (plc.facets[f].holes.empty()) {
      EXPECT_NEAR(facetarea(run.m, (int)f + 1), expected, 1e-9 * (1.0 + expected)) << "facet " << f + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, SurfaceMeshSamples, ::testing::ValuesIn(samplerows()));

// With quality meshing a subsegment takes the length bound of the first
// segment constraint naming its two ends, in either order.
TEST(SurfaceSegmentBounds, LengthBoundFromTheSegmentConstraints) {
  surfacerun run(unitcubeplc(), "qQ", false, [](qembraio& in) {
    in.numberofsegmentconstraints = 3;
    in.segmentconstraintlist = new double[9]{2, 1, 0.25, 1, 2, 0.5, 7, 8, 0.125};
  });
  ASSERT_EQ(run.code, 0) << run.out;
  ASSERT_TRUE(run.m.areaboundsinuse());
  const std::pair<std::pair<int, int>, double> expected[] = {
      {{1, 2}, 0.25}, {{7, 8}, 0.125}, {{2, 3}, 0.0}, {{5, 8}, 0.0}};
  for (const auto& e : expected) {
    const Q::face seg = subsegmentat(run.m, e.first.first, e.first.second);
    ASSERT_NE(seg.sh, nullptr);
    EXPECT_EQ(run.m.areabound(seg.sh), e.second) << e.first.first << "-" << e.first.second;
  }
}

// The verbose lines of one facet and its segments.
TEST(SurfaceMeshVerbose, FacetSegmentAndRingLines) {
  surfacerun run(holedsquare({2, 2, 0}), "VVV");
  ASSERT_EQ(run.code, 0);
  for (const char* line : {"Creating surface mesh.\n", "    8 vertices, 8 segments, 1 holes, shmark: 1.\n",
                           "    Insert seg (1, 2).\n", "  Unifying segments.\n",
                           "    Identifying 1 segments of (", "  Merging coplanar facets.\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace qembra_141
