// The self-intersection check of 1.4.1 on subfaces made by hand: what it
// prints for crossing, duplicated and merely touching triangles, and that
// only the subfaces of the reported pairs stay, unmarked.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
