// The self-intersection check of 1.4.1 on subfaces made by hand: what it
// prints for crossing, duplicated and merely touching triangles, and that
// only the subfaces of the reported pairs stay, unmarked; and whole runs
// with -d on PLCs, whose output then holds the offending subfaces only.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "qembra141/qembramesh.h"
#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh Q;

struct detectcase {
  const char* name;
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<int, 3>> triangles;
  std::vector<int> markers;  // the boundary marker of each triangle
  const char* switches;
  const char* printed;      // everything the check prints
  std::vector<int> kept;    // positions of the triangles left, in pool order
};
void PrintTo(const detectcase& c, std::ostream* os) { *os << c.name; }

// Two squares crossing along y = 1, x in [3, 5], and two small triangles
// far apart in x and high in y. The first split (x = 4) cuts the crossing,
// so each crossing pair is tested in two boxes.
const std::vector<std::array<double, 3>> kSquares = {
    {0, 0, 0},     {8, 0, 0},     {8, 4, 0},     {0, 4, 0},       // square A in z = 0
    {3, 1, -1},    {5, 1, -1},    {5, 1, 1},     {3, 1, 1},       // square B in y = 1
    {0, 3, 0.5},   {1, 3, 0.5},   {0, 4, 0.5},                    // E, x in [0, 1]
    {7, 3, 0.5},   {8, 3, 0.5},   {8, 4, 0.5}};                   // F, x in [7, 8]
const std::vector<std::array<int, 3>> kSquareTriangles = {{0, 1, 2},  {0, 2, 3},  {4, 5, 6},
                                                          {4, 6, 7},  {8, 9, 10}, {11, 12, 13}};
const std::vector<int> kSquareMarkers = {1, 1, 2, 2, 3, 4};

const char* const kSquaresPrinted =
    "Detecting intersecting facets.\n"
    "  Facet #1 intersects facet #2 at triangles:\n"
    "    (   0,    1,    2) and (   4,    5,    6)\n"
    "  Facet #1 intersects facet #2 at triangles:\n"
    "    (   0,    1,    2) and (   4,    6,    7)\n"
    "\n!! Found 2 pairs of faces are intersecting.\n\n";

// The surface of a tetrahedron: faces meet only at edges and vertices.
const std::vector<std::array<double, 3>> kTetPoints = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const std::vector<std::array<int, 3>> kTetTriangles = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};

const detectcase cases[] = {
    {"crossing_squares", kSquares, kSquareTriangles, kSquareMarkers, "", kSquaresPrinted, {0, 2, 3}},
    {"crossing_squares_quiet", kSquares, kSquareTriangles, kSquareMarkers, "Q", "", {0, 2, 3}},
    // The same triangle twice (other corner order) beside a face sharing an
    // edge with it.
    {"duplicated_triangle", kTetPoints, {{0, 1, 2}, {1, 2, 0}, {0, 1, 3}}, {5, 7, 9}, "",
     "Detecting intersecting facets.\n"
     "  Facet #5 duplicates facet #7 at triangle:\n"
     "    (   0,    1,    2)\n"
     "\n!! Found 1 pairs of faces are intersecting.\n\n",
     {0, 1}},
    {"closed_surface", kTetPoints, kTetTriangles, {1, 2, 3, 4}, "",
     "Detecting intersecting facets.\n\nNo faces are intersecting.\n\n", {}},
    {"closed_surface_quiet", kTetPoints, kTetTriangles, {1, 2, 3, 4}, "Q", "", {}},
};

class DetectInterfaces : public ::testing::TestWithParam<detectcase> {};

struct handmade {
  builtmesh bm;
  explicit handmade(const detectcase& c, const std::string& more = "")
      : bm(input(c, more)) {
    for (size_t i = 0; i < c.markers.size(); i++) bm.m.setshellmark(bm.subfaces[i], c.markers[i]);
  }
  static meshinput input(const detectcase& c, const std::string& more) {
    meshinput d;
    d.points = c.points;
    d.triangles = c.triangles;
    d.switches = std::string("pd") + c.switches + more;
    return d;
  }
};

TEST_P(DetectInterfaces, PrintsThePairsAndKeepsOnlyTheirSubfaces) {
  const detectcase& c = GetParam();
  handmade h(c);
  Q& m = h.bm.m;
  std::string out;
  ASSERT_EQ(thrown([&] { m.detectinterfaces(); }, &out), 0);
  EXPECT_EQ(out, c.printed);
  std::vector<Q::shellface> want, left;
  for (int i : c.kept) want.push_back(h.bm.subfaces[i]);
  m.subfacepool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subfacepool)) {
    EXPECT_FALSE(Q::sinfected(Q::face{s, 0})) << "a kept subface is still marked";
    left.push_back(s);
  }
  EXPECT_EQ(left, want);
  EXPECT_EQ(m.subfacepool->livecount, (long)c.kept.size());
}

INSTANTIATE_TEST_SUITE_P(DetectSurfaces, DetectInterfaces, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<detectcase>& i) {
                           return std::string(i.param.name);
                         });

// The boxes the squares go through: the first split cuts the crossing, the
// four final boxes are tested directly and two of them hold both crossing
// pairs, yet each pair is printed and counted once.
TEST(DetectBoxes, PairsInTwoBoxesAreCountedOnce) {
  handmade h(cases[0], "VV");
  std::string out;
  ASSERT_EQ(thrown([&] { h.bm.m.detectinterfaces(); }, &out), 0);
  EXPECT_EQ(out.find("  Recur 6 faces. Bbox (0, 0, -1),(8, 4, 1). x-axis\n"
                     "  Recur 5 faces. Bbox (0, 0, -1),(4, 4, 1). y-axis\n"
                     "  Recur 4 faces. Bbox (0, 0, -1),(4, 2, 1). z-axis\n"
                     "  Checking intersecting faces.\n"
                     "  Facet #1 intersects facet #2"),
            std::string("Detecting intersecting facets.\n").size())
      << out;
  EXPECT_EQ(occurrences(out, "  Checking intersecting faces.\n"), 4) << out;
  EXPECT_EQ(occurrences(out, "intersects facet"), 2) << out;
  EXPECT_EQ(occurrences(out, "!! Found 2 pairs of faces are intersecting."), 1) << out;
}

// ------------------------------------------------------------ whole runs

struct plccase {
  const char* name;
  std::vector<std::array<double, 3>> points;    // numbered from 1
  std::vector<std::vector<int>> facets;         // one polygon each
  const char* pairline;   // the line each pair prints ("" for none)
  int pairs;              // -1: at least one, as many as pair lines
  int minfaces, maxfaces; // output subfaces
};
void PrintTo(const plccase& c, std::ostream* os) { *os << c.name; }

// The input structure of a PLC: its points, and each facet one polygon
// marked with its 1-based position.
void fillplc(qembraio& in, const plccase& c) {
  in.initialize();
  in.firstnumber = 1;
  in.numberofpoints = (int)c.points.size();
  in.pointlist = new double[3 * c.points.size()];
  for (size_t i = 0; i < c.points.size(); i++) {
    for (int k = 0; k < 3; k++) in.pointlist[3 * i + (size_t)k] = c.points[i][(size_t)k];
  }
  in.numberoffacets = (int)c.facets.size();
  in.facetlist = new qembraio::facet[c.facets.size()];
  in.facetmarkerlist = new int[c.facets.size()];
  for (size_t f = 0; f < c.facets.size(); f++) {
    qembraio::facet& g = in.facetlist[f];
    g.numberofpolygons = 1;
    g.polygonlist = new qembraio::polygon[1];
    g.polygonlist[0].numberofvertices = (int)c.facets[f].size();
    g.polygonlist[0].vertexlist = new int[c.facets[f].size()];
    std::copy(c.facets[f].begin(), c.facets[f].end(), g.polygonlist[0].vertexlist);
    g.holelist = nullptr;
    g.numberofholes = 0;
    in.facetmarkerlist[f] = (int)f + 1;
  }
}

const plccase plccases[] = {
    // Square A in z = 0 and square B in y = 1 crossing it inside.
    {"crossing_squares",
     {{0, 0, 0}, {8, 0, 0}, {8, 4, 0}, {0, 4, 0}, {3, 1, -1}, {5, 1, -1}, {5, 1, 1}, {3, 1, 1}},
     {{1, 2, 3, 4}, {5, 6, 7, 8}},
     "  Facet #1 intersects facet #2 at triangles:\n", -1, 2, 4},
    // The surface of a tetrahedron with its first face given twice.
    {"duplicated_facet",
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
     {{1, 2, 3}, {1, 2, 4}, {2, 3, 4}, {1, 3, 4}, {1, 2, 3}},
     "  Facet #1 duplicates facet #5 at triangle:\n", 1, 2, 2},
    // The unit cube with its two space diagonals as two-point facets,
    // crossing at its centre: the pair is named by the segments' ends, and
    // no subface crosses another.
    {"crossing_segments",
     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
     {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}, {1, 7}, {2, 8}},
     "  Segment (1, 7) intersects segment (2, 8).\n", 1, 0, 0},
    // The cube with a two-point facet ending inside its top face (facet
    // 2): the subface it ends in is kept.
    {"segment_into_facet",
     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1},
      {0.3, 0.4, 0.2}, {0.4, 0.7, 1}},
     {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}, {9, 10}},
     "  Segment (9, 10) intersects facet #2 at triangle:\n", 1, 1, 1},
    {"closed_surface",
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
     {{1, 2, 3}, {1, 2, 4}, {2, 3, 4}, {1, 3, 4}},
     "", 0, 0, 0},
};

class DetectWholeRun : public ::testing::TestWithParam<plccase> {};

TEST_P(DetectWholeRun, WritesOnlyTheOffendingSubfaces) {
  const plccase& c = GetParam();
  qembraio in, out;
  fillplc(in, c);
  out.initialize();
  std::string printed;
  EXPECT_EQ(thrown([&] { tetrahedralize("pd", &in, &out, nullptr); }, &printed), 0) << printed;
  const size_t at = printed.find("Detecting intersecting facets.\n");
  ASSERT_NE(at, std::string::npos) << printed;
  const int lines = *c.pairline ? occurrences(printed, c.pairline) : 0;
  if (c.pairs >= 0) {
    EXPECT_EQ(lines, c.pairs) << printed;
  } else {
    EXPECT_GE(lines, 1) << printed;
  }
  if (lines == 0) {
    EXPECT_NE(printed.find("\nNo faces are intersecting.\n\n", at), std::string::npos) << printed;
  } else {
    EXPECT_NE(printed.find("\n!! Found " + std::to_string(lines) +
                               " pairs of faces are intersecting.\n\n", at),
              std::string::npos)
        << printed;
  }
  // No carving, repair or tetrahedra: the subfaces are the output.
  EXPECT_EQ(printed.find("Removing unwanted tetrahedra."), std::string::npos) << printed;
  EXPECT_EQ(out.numberoftetrahedra, 0);
  EXPECT_GE(out.numberoffaces, c.minfaces);
  EXPECT_LE(out.numberoffaces, c.maxfaces);
  for (int i = 0; i < out.numberoffaces && out.facemarkerlist != nullptr; i++) {
    const int mark = out.facemarkerlist[i];
    EXPECT_TRUE(c.pairline[0] != '\0' && (mark == 1 || mark == 2 || mark == 5)) << mark;
  }
  in.deinitialize();
  out.deinitialize();
}

INSTANTIATE_TEST_SUITE_P(DetectPlcs, DetectWholeRun, ::testing::ValuesIn(plccases),
                         [](const ::testing::TestParamInfo<plccase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
