// Surface meshing of whole PLCs: facets of every shape the polygons can
// take (a triangle, two points, invalid and repeated vertex numbers,
// points on a line, holes), the merging of coplanar facets, the cube read
// from its files, and STL input with and without the Delaunay step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "qembra/surface/tests/surface_fixture.h"
#include "qembra/tests/io_testutil.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;
typedef qembramesh::point point;
typedef qembramesh::shellface shellface;

// Points 1-4 the unit square at z = 0, 5-8 the square (0.25, 0.75)^2
// inside it, 9-10 two points off the plane (so that no case's box is flat).
plcinput squares() {
  plcinput p;
  p.points = {{0, 0, 0},       {1, 0, 0},       {1, 1, 0},       {0, 1, 0},
              {0.25, 0.25, 0}, {0.75, 0.25, 0}, {0.75, 0.75, 0}, {0.25, 0.75, 0},
              {0, 0, 1},       {1, 1, 1}};
  return p;
}

plcinput withfacets(plcinput p, std::vector<plcfacet> facets, std::vector<int> markers = {}) {
  p.facets = std::move(facets);
  p.markers = std::move(markers);
  return p;
}

// Four points on the x axis and one off it.
plcinput online() {
  plcinput p;
  p.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 1, 1}};
  return p;
}

// Two unit squares side by side in z = 0 (points 1-6); bent, the second
// one stands upright on the shared edge (points 2, 7, 8, 5).
plcinput twosquares(std::vector<int> markers, bool bent) {
  plcinput p;
  p.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0},
              {1, 1, 0}, {2, 1, 0}, {1, 0, 1}, {1, 1, 1}};
  p.facets = {{{{1, 2, 5, 4}}, {}}, {{bent ? std::vector<int>{2, 7, 8, 5}
                                           : std::vector<int>{2, 3, 6, 5}},
                                    {}}};
  p.markers = std::move(markers);
  return p;
}

// The L-shaped hexagon whose reflex corner is so shallow that the
// Delaunay edges from the bottom arm cross its edge (4, 5).
plcinput lshape() {
  plcinput p;
  p.points = {{0, 0, 0}, {6, 0, 0}, {6, 0.5, 0}, {3, 0.5, 0}, {3, 6, 0}, {0, 6, 0}, {0, 0, 1}};
  p.facets = {{{{1, 2, 3, 4, 5, 6}}, {}}};
  return p;
}

// The unit square 1-4 with corner 3 lifted by h: alone, the points around
// its corners are its own.
plcinput liftedsquare(double h) {
  plcinput p;
  p.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, h}, {0, 1, 0}};
  p.facets = {{{{1, 2, 3, 4}}, {}}};
  return p;
}

// The triangle 1-2-3 in z = 0 and, on its edge 1-2, a needle whose apex 4
// stands 1e-8 from that edge at about 11 degrees to the triangle's plane.
plcinput needlebeside() {
  plcinput p;
  p.points = {{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, {0.5, -1e-8, 2e-9}, {0, 0, 1}, {1, 1, 1}};
  p.facets = {{{{1, 2, 3}}, {}}, {{{1, 4, 2}}, {}}};
  return p;
}

struct facetcase {
  const char* name;
  plcinput plc;
  const char* switches;
  int code;
  int subfaces;
  std::vector<std::array<int, 2>> segments;
  std::vector<std::string> printed;  // each printed once
  long abovepoints;                  // above-point searches
};
void PrintTo(const facetcase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::array<int, 2>> kSquare = {{1, 2}, {1, 4}, {2, 3}, {3, 4}};
const std::vector<std::array<int, 2>> kSquares = {{1, 2}, {1, 4}, {2, 3}, {3, 4},
                                                  {5, 6}, {5, 8}, {6, 7}, {7, 8}};

const facetcase facetcases[] = {
    {"one_triangle", withfacets(squares(), {{{{1, 2, 3}}, {}}}), "pQ", 0, 1,
     {{1, 2}, {1, 3}, {2, 3}}, {}, 0},
    {"two_vertex_polygon", withfacets(squares(), {{{{1, 3}}, {}}}), "pQ", 0, 0, {{1, 3}}, {}, 0},
    // Two points that no polygon joins give nothing.
    {"two_single_vertices", withfacets(squares(), {{{{1}, {3}}, {}}}), "pQ", 0, 0, {}, {}, 0},
    {"single_vertex", withfacets(squares(), {{{{2}}, {}}}), "pQ", 0, 0, {}, {}, 0},
    {"empty_polygon", withfacets(squares(), {{{{}, {1, 2, 3, 4}}, {}}}), "pQ", 0, 2, kSquare, {},
     1},
    {"invalid_vertex", withfacets(squares(), {{{{1, 2, 11, 3, 4}}, {}}}), "p", 0, 2, kSquare,
     {"Warning:  Invalid vertex 11 in polygon 1 in facet 1.\n"}, 1},
    {"invalid_first_vertex", withfacets(squares(), {{{{0, 5, 6}, {1, 2, 3, 4}}, {}}}), "p", 0, 2,
     kSquare, {"Warning:  Invalid the 1st vertex 0 of polygon 1 in facet 1.\n"}, 1},
    {"invalid_vertex_quiet", withfacets(squares(), {{{{1, 2, -3, 3, 4}}, {}}}), "pQ", 0, 2,
     kSquare, {}, 1},
    {"repeated_vertices", withfacets(squares(), {{{{1, 2, 2, 3, 4, 1}}, {}}}), "pQ", 0, 2, kSquare,
     {}, 1},
    {"repeated_two_vertex_polygon", withfacets(squares(), {{{{1, 1}}, {}}}), "p", 0, 0, {}, {}, 0},
    {"collinear_points", withfacets(online(), {{{{1, 2, 3, 4}}, {}}}), "pQ", 1, 0, {},
     {"Error:  Invalid PLC.\n  Facet (1, 2, 3, ...) (1) is not a valid polygon.\n"}, 0},
    {"collinear_triangle", withfacets(online(), {{{{5, 5}}, {}}, {{{1, 3, 2}}, {}}}), "pQ", 1, 0,
     {}, {"Error:  Invalid PLC.\n  Facet (1, 3, 2) (2) is not a valid polygon.\n"}, 0},
    {"zero_tolerance", withfacets(online(), {{{{1, 2, 3, 4}}, {}}}), "pQT0", 1, 0, {},
     {"Error:  Invalid PLC.\n"}, 0},
    // The angle at the first point fails the first tolerances; a lower one
    // takes the triangle.
    {"thin_triangle",
     [] {
       plcinput p = online();
       p.points[2] = {2, 1e-6, 0};
       return withfacets(p, {{{{1, 2, 3}}, {}}});
     }(),
     "pQ", 0, 1, {{1, 2}, {1, 3}, {2, 3}}, {}, 0},
    {"coincident_points",
     [] {
       plcinput p = online();
       p.points.push_back({1, 0, 0});
       p.points.push_back({1, 0, 0});
       return withfacets(p, {{{{2, 6, 7}}, {}}});
     }(),
     "pQ", 1, 0, {}, {"  Facet (2, 6, 7) (1) is not a valid polygon.\n"}, 0},
    {"inner_polygon", withfacets(squares(), {{{{1, 2, 3, 4}, {5, 6, 7, 8}}, {}}}), "pQ", 0, 10,
     kSquares, {}, 1},
    {"hole", withfacets(squares(), {{{{1, 2, 3, 4}, {5, 6, 7, 8}}, {{0.5, 0.5, 0}}}}), "pQ", 0, 8,
     kSquares, {}, 1},
    {"hole_off_the_plane",
     withfacets(squares(), {{{{1, 2, 3, 4}, {5, 6, 7, 8}}, {{0.5, 0.5, 0.4}}}}), "pQ", 0, 8,
     kSquares, {}, 1},
    {"hole_outside_the_box",
     withfacets(squares(), {{{{1, 2, 3, 4}, {5, 6, 7, 8}}, {{5, 5, 0}}}}), "pQ", 0, 10, kSquares,
     {}, 1},
    {"merged_equal_markers", twosquares({7, 7}, false), "pQ", 0, 4,
     {{1, 2}, {1, 4}, {2, 3}, {3, 6}, {4, 5}, {5, 6}}, {}, 2},
    {"merged_without_markers", twosquares({}, false), "pQ", 0, 4,
     {{1, 2}, {1, 4}, {2, 3}, {3, 6}, {4, 5}, {5, 6}}, {}, 2},
    {"kept_with_M", twosquares({7, 7}, false), "pQM", 0, 4,
     {{1, 2}, {1, 4}, {2, 3}, {2, 5}, {3, 6}, {4, 5}, {5, 6}}, {}, 2},
    {"kept_with_Y", twosquares({7, 7}, false), "pQY", 0, 4,
     {{1, 2}, {1, 4}, {2, 3}, {2, 5}, {3, 6}, {4, 5}, {5, 6}}, {}, 2},
    {"kept_different_markers", twosquares({7, 8}, false), "pQ", 0, 4,
     {{1, 2}, {1, 4}, {2, 3}, {2, 5}, {3, 6}, {4, 5}, {5, 6}}, {}, 2},
    {"kept_bent", twosquares({7, 7}, true), "pQ", 0, 4,
     {{1, 2}, {1, 4}, {2, 5}, {2, 7}, {4, 5}, {5, 8}, {7, 8}}, {}, 2},
    // The coplanarity test scales by the mean edge length, which the needle
    // passes at any angle: the facets stay apart.
    {"needle_at_an_angle_kept", needlebeside(), "pQ", 0, 2,
     {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}}, {}, 0},
    // A facet not quite flat is triangulated with its corners where they
    // are; a corner of its own is never the point its planar tests look
    // from.
    {"lifted_corner_meshed", liftedsquare(1e-3), "pQ", 0, 2, kSquare, {}, 1},
    {"bent_polygon_refused", liftedsquare(0.2), "pQ", 1, 0, {},
     {"Error:  Polygon 1 of facet 1 is not planar.\n"}, 0},
    {"bent_inner_polygon_refused",
     [] {
       plcinput p = squares();
       p.points[6] = {0.75, 0.75, 0.3};
       return withfacets(p, {{{{1, 2, 3, 4}, {5, 6, 7, 8}}, {}}});
     }(),
     "pQ", 1, 0, {}, {"Error:  Polygon 2 of facet 1 is not planar.\n"}, 0},
    // A facet given again (either way round) is deleted with its
    // subsegments: alone, its copies once stood in the rings of the
    // first's edges, where the later stages walked without end.
    {"triangle_given_twice", withfacets(squares(), {{{{1, 2, 3}}, {}}, {{{3, 2, 1}}, {}}}), "p", 0,
     1, {{1, 2}, {1, 3}, {2, 3}},
     {"Warning:  Two subfaces are found duplicated at (1, 2, 3)\n",
      "  Subface of facet #2 is deleted.\n"},
     0},
    {"square_given_twice_quiet",
     withfacets(squares(), {{{{1, 2, 3, 4}}, {}}, {{{1, 2, 3, 4}}, {}}, {{{5, 6, 7}}, {}}}), "pQ",
     0, 3, {{1, 2}, {1, 4}, {2, 3}, {3, 4}, {5, 6}, {5, 7}, {6, 7}}, {}, 2},
    {"missing_edge_recovered", lshape(), "pQ", 0, 4,
     {{1, 2}, {1, 6}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, {}, 1},
    // What -V, -VV and -VVV add.
    {"facet_summary", withfacets(squares(), {{{{1, 2, 3, 4}, {5, 6, 7, 8}}, {{0.5, 0.5, 0}}}}),
     "pVV", 0, 8, kSquares, {"    8 vertices, 8 segments, 1 holes, shmark: 1.\n"}, 1},
    {"merging_reported", twosquares({7, 7}, false), "pVV", 0, 4,
     {{1, 2}, {1, 4}, {2, 3}, {3, 6}, {4, 5}, {5, 6}},
     {"  Merging coplanar facets.\n", "  Removing segment (2, 5).\n"}, 2},
    {"segment_insertion_reported", lshape(), "pVVV", 0, 4,
     {{1, 2}, {1, 6}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, {"    Insert seg (4, 5).\n"}, 1},
};

class FacetMeshing : public ::testing::TestWithParam<facetcase> {};

TEST_P(FacetMeshing, SubfacesSegmentsAndMessages) {
  const facetcase& c = GetParam();
  surfacerun r(c.switches, [&](qembraio& in) { fillplc(in, c.plc); });
  ASSERT_EQ(r.code, c.code) << r.printed;
  for (const std::string& want : c.printed) {
    EXPECT_EQ(occurrences(r.printed, want), 1) << want << " in\n" << r.printed;
  }
  if (c.code != 0) return;
  int warnings = 0;
  for (const std::string& want : c.printed) warnings += occurrences(want, "Warning:");
  EXPECT_EQ(occurrences(r.printed, "Warning:"), warnings) << r.printed;
  EXPECT_EQ((int)r.subfaces().size(), c.subfaces);
  EXPECT_EQ(r.subsegments(), c.segments);
  EXPECT_EQ(r.m().abovecount, c.abovepoints);
  EXPECT_EQ(checkshells(r.m()), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FacetMeshing, ::testing::ValuesIn(facetcases));

TEST(FacetMeshing, RepeatedVerticesWarnOncePerRepetition) {
  surfacerun r("p", [](qembraio& in) {
    fillplc(in, withfacets(squares(), {{{{1, 2, 2, 3, 4, 1}}, {}}}));
  });
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(occurrences(r.printed, "Warning:  Polygon 1 has two identical verts in facet 1.\n"),
            2)
      << r.printed;
}

// The hole point is moved onto the facet's plane, and no subface is left
// around it.
TEST(FacetMeshing, HolePointProjectedAndCarved) {
  surfacerun r("pQ", [](qembraio& in) {
    fillplc(in, withfacets(squares(), {{{{1, 2, 3, 4}, {5, 6, 7, 8}}, {{0.5, 0.5, 0.4}}}}));
  });
  ASSERT_EQ(r.code, 0) << r.printed;
  const double* h = r.in().facetlist[0].holelist;
  EXPECT_DOUBLE_EQ(h[0], 0.5);
  EXPECT_DOUBLE_EQ(h[1], 0.5);
  EXPECT_DOUBLE_EQ(h[2], 0.0);
  for (shellface sh : livesubfacelist(r.m())) {
    for (int k = 3; k < 6; k++) {
      const double* p = sh[k];
      EXPECT_TRUE(std::fabs(p[0] - 0.5) > 0.2 || std::fabs(p[1] - 0.5) > 0.2)
          << "a subface corner inside the hole";
    }
  }
}

// Merging leaves one Delaunay triangulation: the four subfaces of two
// squares, whatever diagonals they had, cover both; an end point of the
// removed segment with no other segment would become a facet vertex.
TEST(FacetMeshing, MergedFacetsKeepTheirMarks) {
  surfacerun r("pQ", [](qembraio& in) { fillplc(in, twosquares({7, 7}, false)); });
  ASSERT_EQ(r.code, 0) << r.printed;
  std::multiset<int> marks;
  for (const auto& s : r.subfaces()) marks.insert(s[3]);
  EXPECT_EQ(marks, (std::multiset<int>{1, 1, 2, 2}));
}

// After the Delaunay step a polygon naming a duplicate point names the point
// it duplicates: no subface or subsegment ends at a duplicate.
TEST(FacetMeshing, DuplicatePointsReplacedAfterDelaunay) {
  plcinput p = squares();
  p.points.push_back({1, 1, 0});  // 11, a copy of 3
  p.facets = {{{{1, 2, 11, 4}}, {}}, {{{1, 2, 3}}, {}}};
  surfacerun r("pQM", [&](qembraio& in) { fillplc(in, p); }, true);
  ASSERT_EQ(r.code, 0) << r.printed;
  qembramesh& m = r.m();
  EXPECT_EQ(m.duplicatecount, 1);
  for (qembramesh::shellface sh : livesubfacelist(m)) {
    for (int k = 3; k < 6; k++) EXPECT_NE(m.pointtype(sh[k]), qembramesh::DUPLICATEPOINT);
  }
  for (qembramesh::shellface sh : livesubseglist(m)) {
    for (int k = 3; k < 5; k++) EXPECT_NE(m.pointtype(sh[k]), qembramesh::DUPLICATEPOINT);
  }
  const int* first = r.in().facetlist[0].polygonlist[0].vertexlist;
  const int* second = r.in().facetlist[1].polygonlist[0].vertexlist;
  EXPECT_EQ(first[2], second[2]) << "both polygons name the kept copy";
  EXPECT_EQ(r.subfaces().size(), 3u);
}

// STL input loses its unused points after the facets are meshed, the above
// point made for a facet among them: the facet forgets it instead of
// keeping a freed point.
TEST(FacetMeshing, StlCleanupForgetsFreedAbovePoints) {
  surfacerun r("pQ", [](qembraio& in) { fillplc(in, withfacets(squares(), {{{{1, 2, 3, 4}}, {}}})); },
               false, INPUT_STL);
  ASSERT_EQ(r.code, 0) << r.printed;
  qembramesh& m = r.m();
  EXPECT_EQ(m.abovecount, 1);
  EXPECT_EQ(m.facetabovepoints[1], nullptr);
  EXPECT_EQ(m.abovepoint, nullptr);
  EXPECT_EQ(m.pointpool->livecount, 4);
  EXPECT_EQ(r.in().numberofpoints, 4);
  EXPECT_EQ(r.subfaces().size(), 2u);
  EXPECT_EQ(checkshells(m), "");
}

struct filecase {
  const char* name;
  const char* file;
  inputkindtype kind;
  const char* switches;
  bool delaunay;
  int subfaces;
  int subsegments;
  int livepoints;  // after the run
};
void PrintTo(const filecase& c, std::ostream* os) { *os << c.name; }

// The cube of the generator's own test files (a .poly by its base name):
// as a loader meshes it (no Delaunay step) and after the Delaunay step.
const filecase filecases[] = {
    // Each facet's above point is a new point without tetrahedra, a
    // corner of the cube after the Delaunay step.
    {"poly", "cube", INPUT_POLY, "pMQ", false, 12, 12, 8 + 6},
    {"poly_after_delaunay", "cube", INPUT_POLY, "pMQ", true, 12, 12, 8},
    {"off", "cube.off", INPUT_OFF, "pMQ", false, 12, 12, 8 + 6},
    // An STL file repeats every corner; without the Delaunay step nothing
    // tells the copies apart, so all stay and every triangle is a facet.
    {"stl", "cube.stl", INPUT_STL, "pMQ", false, 12, 36, 36},
    {"stl_merging", "cube.stl", INPUT_STL, "pQ", false, 12, 36, 36},
    // After it the copies are duplicates: replaced in the triangles and
    // removed, and the coplanar triangles merged across their diagonals.
    {"stl_after_delaunay", "cube.stl", INPUT_STL, "pQ", true, 12, 12, 8},
};

class CubeFiles : public ::testing::TestWithParam<filecase> {};

TEST_P(CubeFiles, TwelveTrianglesOnTheirFaces) {
  const filecase& c = GetParam();
  surfacerun r(
      c.switches,
      [&](qembraio& in) {
        std::string out;
        bool ok = false;
        thrown([&] { ok = in.load_plc(qiotest::testdata(c.file).c_str(), (int)c.kind); }, &out);
        ASSERT_TRUE(ok) << out;
      },
      c.delaunay, c.kind);
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ((int)r.subfaces().size(), c.subfaces);
  EXPECT_EQ((int)r.subsegments().size(), c.subsegments);
  EXPECT_EQ(r.m().pointpool->livecount, c.livepoints);
  EXPECT_EQ(checkshells(r.m()), "");
  // Every subface lies on a face of the unit cube.
  for (shellface sh : livesubfacelist(r.m())) {
    int onface = 0;
    for (int axis = 0; axis < 3; axis++) {
      for (double v : {0.0, 1.0}) {
        onface += sh[3][axis] == v && sh[4][axis] == v && sh[5][axis] == v;
      }
    }
    EXPECT_EQ(onface, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CubeFiles, ::testing::ValuesIn(filecases));

// The cube as the model loads it: two subfaces per facet, each facet's
// pair covering its square, the marker list reached by the facet mark.
TEST(CubeFiles, TwoSubfacesPerMarkedFacet) {
  surfacerun r("pMQ", [](qembraio& in) { fillplc(in, unitcube()); });
  ASSERT_EQ(r.code, 0) << r.printed;
  std::map<int, int> permarker;
  std::map<int, double> area;
  for (shellface sh : livesubfacelist(r.m())) {
    face s = {sh, 0};
    const int marker = r.in().facetmarkerlist[r.m().shellmark(s) - 1];
    permarker[marker]++;
    double u[3], v[3];
    for (int k = 0; k < 3; k++) {
      u[k] = sh[4][k] - sh[3][k];
      v[k] = sh[5][k] - sh[3][k];
    }
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                         u[0] * v[1] - u[1] * v[0]};
    area[marker] += 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  }
  EXPECT_EQ(permarker, (std::map<int, int>{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}));
  for (const auto& a : area) EXPECT_DOUBLE_EQ(a.second, 1.0) << "facet marked " << a.first;
  EXPECT_EQ(r.subsegments().size(), 12u);
  EXPECT_EQ(r.m().inputsegmentcount, 12);
  for (shellface sh : livesubseglist(r.m())) {
    face g = {sh, 0};
    EXPECT_GE(r.m().shellmark(g), 1);
  }
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
