// The self-intersection check on small surfaces read from OFF and .smesh
// files: each facet becomes subfaces (a fan per polygon), the check runs,
// and its text and the subfaces it leaves are compared with the expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"
#include "qembra/tests/meshbuilder.h"
#include "vxtest/paths.h"

using namespace QEMBRA_NS;
using namespace QEMBRA_NS::testing_mesh;

namespace {

typedef qembramesh::face face;
typedef qembramesh::point point;
typedef qembramesh::shellface shellface;

std::string testdata(const std::string& f) { return vxtest::path("QEMBRA_INTERSECTION_TESTDATA") + "/" + f; }

// A surface mesh as the surface meshing would leave it for the check: the
// points of the file and one subface per fan triangle of each polygon,
// marked with the facet's 1-based number.
struct surface {
  qembraio in;
  qembrabehavior b;
  qembramesh m;
  std::vector<std::array<int, 3>> triangles;  // by subface, as point numbers

  surface(const std::string& file, int kind, const std::string& switches) {
    in.initialize();
    std::string out;
    bool ok = false;
    thrown([&] { ok = in.load_plc(file.c_str(), kind); }, &out);
    if (!ok) throw std::runtime_error("cannot read " + file + ": " + out);
    std::string sw = "pd" + switches;
    char* argv[1] = {&sw[0]};
    if (!b.parse_commandline(0, argv)) throw std::runtime_error("bad switches");
    m.input = &in;
    m.behavior = &b;
    m.initializepools();
    m.transfernodes();
    std::vector<point> pts;
    m.pointpool->traversalinit();
    while (point p = m.pointtraverse()) pts.push_back(p);
    for (int f = 0; f < in.numberoffacets; f++) {
      const qembraio::facet& fc = in.facetlist[f];
      for (int g = 0; g < fc.numberofpolygons; g++) {
        const qembraio::polygon& pg = fc.polygonlist[g];
        for (int k = 1; k + 1 < pg.numberofvertices; k++) {
          int v[3] = {pg.vertexlist[0], pg.vertexlist[k], pg.vertexlist[k + 1]};
          face s;
          m.makeshellface(m.subfacepool, &s);
          for (int j = 0; j < 3; j++) s.sh[3 + j] = pts[v[j] - in.firstnumber];
          m.setshellmark(s, f + 1);
          triangles.push_back({v[0], v[1], v[2]});
        }
      }
    }
  }
  ~surface() { in.deinitialize(); }

  // The corner numbers of the live subfaces, in pool order.
  std::vector<std::array<int, 3>> remaining() {
    std::vector<std::array<int, 3>> out;
    m.subfacepool->traversalinit();
    while (shellface s = m.shellfacetraverse(m.subfacepool)) {
      face f;
      f.sh = s;
      EXPECT_FALSE(qembramesh::infected(f)) << "a mark was left behind";
      out.push_back({m.pointmark(s[3]), m.pointmark(s[4]), m.pointmark(s[5])});
    }
    return out;
  }
};

struct DetectCase {
  const char* name;
  const char* file;
  int kind;
  const char* switches;
  const char* output;                     // exactly what the check prints
  std::vector<int> survivors;             // positions of the subfaces left
};
void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

class Detect : public ::testing::TestWithParam<DetectCase> {
protected:
  void SetUp() override { exactinit(); }
};

TEST_P(Detect, PrintsAndLeavesOnlyTheOffendingSubfaces) {
  const DetectCase& c = GetParam();
  surface s(testdata(c.file), c.kind, c.switches);
  std::string out;
  ASSERT_EQ(thrown([&] { s.m.detectinterfaces(); }, &out), 0);
  EXPECT_EQ(out, c.output);
  std::vector<std::array<int, 3>> want;
  for (int i : c.survivors) want.push_back(s.triangles[i]);
  EXPECT_EQ(s.remaining(), want);
  EXPECT_EQ(s.m.subfacepool->livecount, (long)c.survivors.size());
}

const char* const kNone = "Detecting intersecting facets.\n\nNo faces are intersecting.\n\n";

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Detect,
    ::testing::Values(
        DetectCase{"crossing", "crossing.off", INPUT_OFF, "",
                   "Detecting intersecting facets.\n"
                   "  Facet #1 intersects facet #2 at triangles:\n"
                   "    (   0,    1,    2) and (   3,    4,    5)\n"
                   "\n!! Found 1 pairs of faces are intersecting.\n\n",
                   {0, 1}},
        DetectCase{"shared_edge", "shared_edge.off", INPUT_OFF, "", kNone, {}},
        DetectCase{"shared_vertex", "shared_vertex.off", INPUT_OFF, "", kNone, {}},
        DetectCase{"duplicate", "duplicate.off", INPUT_OFF, "",
                   "Detecting intersecting facets.\n"
                   "  Facet #1 duplicates facet #2 at triangle:\n"
                   "    (   0,    1,    2)\n"
                   "\n!! Found 1 pairs of faces are intersecting.\n\n",
                   {0, 1}},
        DetectCase{"vertex_on_edge", "vertex_on_edge.off", INPUT_OFF, "",
                   "Detecting intersecting facets.\n"
                   "  Facet #1 intersects facet #2 at triangles:\n"
                   "    (   0,    1,    2) and (   3,    4,    5)\n"
                   "\n!! Found 1 pairs of faces are intersecting.\n\n",
                   {0, 1}},
        DetectCase{"coplanar_overlap", "coplanar_overlap.off", INPUT_OFF, "",
                   "Detecting intersecting facets.\n"
                   "  Facet #1 intersects facet #2 at triangles:\n"
                   "    (   0,    1,    2) and (   3,    4,    5)\n"
                   "\n!! Found 1 pairs of faces are intersecting.\n\n",
                   {0, 1}},
        DetectCase{"split_plane", "split_plane.off", INPUT_OFF, "VV",
                   "Detecting intersecting facets.\n"
                   "  Recur 2 faces. Bbox (1, 0, 0),(3, 4, 4). x-axis\n"
                   "  Checking intersecting faces.\n"
                   "  Facet #1 intersects facet #2 at triangles:\n"
                   "    (   0,    1,    2) and (   3,    4,    5)\n"
                   "\n!! Found 1 pairs of faces are intersecting.\n\n",
                   {0, 1}},
        // Both triangles cross the middle of x, the first axis: y divides
        // them, and neither is tested against the other.
        DetectCase{"other_axis_divides", "long_across.off", INPUT_OFF, "VV",
                   "Detecting intersecting facets.\n"
                   "  Recur 2 faces. Bbox (0, 0, 0),(4, 4, 0). x-axis\n"
                   "  Recur 1 faces. Bbox (0, 0, 0),(4, 2, 0). z-axis\n"
                   "  Checking intersecting faces.\n"
                   "  Recur 1 faces. Bbox (0, 2, 0),(4, 4, 0). z-axis\n"
                   "  Checking intersecting faces.\n"
                   "\nNo faces are intersecting.\n\n",
                   {}},
        // The pair A, B is tested in two boxes but counted and printed once.
        DetectCase{"several_boxes", "several_boxes.off", INPUT_OFF, "",
                   "Detecting intersecting facets.\n"
                   "  Facet #1 intersects facet #2 at triangles:\n"
                   "    (   0,    1,    2) and (   3,    4,    5)\n"
                   "\n!! Found 1 pairs of faces are intersecting.\n\n",
                   {0, 1}},
        DetectCase{"pierced_square", "pierced_square", INPUT_POLY, "",
                   "Detecting intersecting facets.\n"
                   "  Facet #1 intersects facet #2 at triangles:\n"
                   "    (   0,    1,    2) and (   4,    5,    6)\n"
                   "\n!! Found 1 pairs of faces are intersecting.\n\n",
                   {0, 2}},
        // Quiet: nothing printed, yet counted, marked and kept.
        DetectCase{"crossing_quiet", "crossing.off", INPUT_OFF, "Q", "", {0, 1}},
        DetectCase{"shared_edge_quiet", "shared_edge.off", INPUT_OFF, "Q", "", {}}),
    [](const ::testing::TestParamInfo<DetectCase>& i) { return std::string(i.param.name); });

// The boxes the several_boxes fixture goes through: the pair A, B is
// checked in two of them.
TEST(DetectBoxes, PairInTwoBoxesIsCheckedTwiceButCountedOnce) {
  exactinit();
  surface s(testdata("several_boxes.off"), INPUT_OFF, "VV");
  std::string out;
  ASSERT_EQ(thrown([&] { s.m.detectinterfaces(); }, &out), 0);
  size_t checks = 0, reports = 0;
  for (size_t at = out.find("Checking intersecting faces."); at != std::string::npos;
       at = out.find("Checking intersecting faces.", at + 1))
    checks++;
  for (size_t at = out.find("intersects facet"); at != std::string::npos;
       at = out.find("intersects facet", at + 1))
    reports++;
  EXPECT_GE(checks, 3u);
  EXPECT_EQ(reports, 1u);
  EXPECT_NE(out.find("!! Found 1 pairs of faces are intersecting."), std::string::npos);
  EXPECT_NE(out.find("  Recur 4 faces. Bbox (0, 0, 0),(4, 4, 4). x-axis\n"), std::string::npos);
}

// Called directly, the box split keeps its own set of reported pairs, and a
// second run starts afresh.
TEST(DetectBoxes, DirectCallsCountEachPairOnce) {
  exactinit();
  surface s(testdata("several_boxes.off"), INPUT_OFF, "Q");
  for (int run = 0; run < 2; run++) {
    shellface* arr = new shellface[4];
    int n = 0;
    s.m.subfacepool->traversalinit();
    while (shellface f = s.m.shellfacetraverse(s.m.subfacepool)) arr[n++] = f;
    int count = 0;
    s.m.interecursive(arr, n, 0, 0, 4, 0, 4, 0, 4, &count);
    EXPECT_EQ(count, 1) << "run " << run;
  }
}

// Every subface touches the middle plane: all pairs are tested at the
// first level, and a pool with no subface reports none.
TEST(DetectBoxes, NoProgressTestsAllPairsAtOnce) {
  exactinit();
  surface s(testdata("crossing.off"), INPUT_OFF, "VV");
  std::string out;
  ASSERT_EQ(thrown([&] { s.m.detectinterfaces(); }, &out), 0);
  EXPECT_EQ(out.find("  Recur 2 faces. Bbox (0, 0, -1),(4, 4, 2). x-axis\n  Checking intersecting faces.\n"),
            std::string("Detecting intersecting facets.\n").size());
}

}  // namespace
