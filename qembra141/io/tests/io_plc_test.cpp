// PLC inputs of 1.4.1: .poly with its companions, points from a .node file,
// .smesh, a 2-D outline through its writers, and the surface formats of
// other programs through load_plc.
#include "qembra141/io/behavior.h"
#include "qembra141/qembraio.h"
#include "qembra/tests/io_testutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qiotest;
using qembra_141::qembrabehavior;
using qembra_141::qembraio;

namespace {

// facet and polygon are positions from 0, while the vertices come back with the numbers they have
// in the file. Nothing is checked against the counts, so the caller must know that the polygon
// exists.
std::vector<int> vertices(const qembraio& io, int facet, int polygon) {
  const qembraio::polygon& p = io.facetlist[facet].polygonlist[polygon];
  return std::vector<int>(p.vertexlist, p.vertexlist + p.numberofvertices);
}

TEST(IoPoly, BoxWithConstraintsMetricsAndPeriodicGroup) {
  IO io;
  Outcome o = capture([&] { return io.load_plc(testdata("box").c_str(), qembrabehavior::INPUTPOLY); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_EQ(io.firstnumber, 1);
  EXPECT_EQ(io.numberofpoints, 8);
  EXPECT_EQ(io.pointmarkerlist[7], 6);
  ASSERT_EQ(io.numberoffacets, 6);
  EXPECT_EQ(io.facetmarkerlist[5], 6);
  EXPECT_EQ(vertices(io, 0, 0), (std::vector<int>{1, 2, 3, 4}));
  // The second polygon's vertices continue on the next line.
  ASSERT_EQ(io.facetlist[5].numberofpolygons, 2);
  EXPECT_EQ(vertices(io, 5, 0), (std::vector<int>{4, 1, 5, 8}));
  ASSERT_EQ(io.facetlist[4].numberofholes, 1);
  EXPECT_EQ(io.facetlist[4].holelist[0], 0.5);
  ASSERT_EQ(io.numberofholes, 1);
  EXPECT_EQ(io.holelist[0], 0.25);
  ASSERT_EQ(io.numberofregions, 2);
  // A region takes five values, so 4 is the last value of the first region, its volume bound, and
  // 9 (5 + 4) is that of the second, which gets the attribute when the file gives no bound.
  EXPECT_EQ(io.regionlist[4], 0.01);
  EXPECT_EQ(io.regionlist[9], 20.0);  // no bound: the attribute
  // .var: all three sections.
  ASSERT_EQ(io.numberoffacetconstraints, 1);
  EXPECT_EQ(io.facetconstraintlist[1], 0.05);
  ASSERT_EQ(io.numberofsegmentconstraints, 1);
  // A segment constraint takes three values, two endpoints and the length, so 2 is the length.
  EXPECT_EQ(io.segmentconstraintlist[2], 0.1);
  ASSERT_EQ(io.numberofnodeconstraints, 2);
  // A node constraint takes two values, the node and its edge length, so 2 is the node of the
  // second constraint, held as a floating-point number.
  EXPECT_EQ(io.nodeconstraintlist[2], 7.0);
  // .mtr: one value a point, in place of the attributes.
  EXPECT_EQ(io.numberofpointattributes, 1);
  EXPECT_EQ(io.pointattributelist[7], 0.8);
  // .pbc: the matrix row by row from the "[" line on, and the pairs.
  ASSERT_EQ(io.numberofpbcgroups, 1);
  const qembraio::pbcgroup& g = io.pbcgrouplist[0];
  EXPECT_EQ(g.facetmarker1, 3);
  EXPECT_EQ(g.facetmarker2, 5);
  // Of the 16 numbers after the "[" this is the eighth, the last of the second row; a matrix
  // stored column by column would have it at [3][1].
  EXPECT_EQ(g.transformmatrix[1][3], 1.0);
  EXPECT_EQ(g.transformmatrix[3][3], 1.0);
  ASSERT_EQ(g.numberofpointpairs, 2);
  // Two indices a pair, so 3 is the second point of the second pair.
  EXPECT_EQ(g.pointpairlist[3], 3);
  for (const char* name : {"box.poly.", "box.var.", "box.mtr.", "box.pbc."}) {
    EXPECT_NE(o.out.find(name), std::string::npos) << name;
  }
}

TEST(IoPoly, PointsFromTheNodeFileAndSmeshFacets) {
  IO io;
  Outcome o = capture([&] { return io.load_poly(testdata("box0").c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_NE(o.out.find("Opening " + testdata("box0.node") + "."), std::string::npos);
  EXPECT_EQ(io.firstnumber, 0);
  EXPECT_EQ(io.numberofpoints, 8);
  // The x of the point at position 6, as each point takes 3 values.
  EXPECT_EQ(io.pointlist[3 * 6], 2.0);
  EXPECT_EQ(io.numberoffacets, 2);
  // The list stays null though there are two facets, so code that reads markers must test the
  // pointer and not just numberoffacets.
  EXPECT_EQ(io.facetmarkerlist, nullptr);

  IO s;
  o = capture([&] { return s.load_poly(testdata("boxs").c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_NE(o.out.find("boxs.smesh."), std::string::npos);
  ASSERT_EQ(s.numberoffacets, 6);
  EXPECT_EQ(vertices(s, 2, 0), (std::vector<int>{1, 2, 6, 5}));
  EXPECT_EQ(s.facetmarkerlist[2], 3);
  EXPECT_EQ(s.facetmarkerlist[5], 6);
  EXPECT_EQ(s.facetlist[5].numberofholes, 0);
}

// A 2-D outline read, written and read again: its points, segments and
// hole keep every digit, though the lists hold 3 values a point and hole.
TEST(IoPoly, PlaneOutlineRoundTripKeepsEveryCoordinate) {
  IO in;
  Outcome o = capture([&] { return in.load_poly(testdata("square").c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  ASSERT_EQ(in.mesh_dim, 2);
  ASSERT_EQ(in.numberoffacets, 1);
  EXPECT_EQ(in.facetlist[0].numberofpolygons, 8);
  EXPECT_EQ(in.pointlist[5], 0.0);  // z of the second point
  ScratchDir dir;
  std::string copy = dir.file("copy");
  // Both files share one base name, since load_poly can take its points from the .node file beside
  // the .poly file.
  capture([&] {
    in.save_nodes(copy.c_str());
    in.save_poly(copy.c_str());
    return true;
  });
  IO back;
  o = capture([&] { return back.load_poly(copy.c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  ASSERT_EQ(back.numberofpoints, 8);
  // 24 is 8 points by 3 values, the z of each plane point included. The comparison is exact, so
  // the writers must give enough digits to restore every coordinate.
  for (int i = 0; i < 24; i++) EXPECT_EQ(back.pointlist[i], in.pointlist[i]) << i;
  ASSERT_EQ(back.facetlist[0].numberofpolygons, 8);
  for (int k = 0; k < 8; k++) EXPECT_EQ(vertices(back, 0, k), vertices(in, 0, k)) << k;
  ASSERT_EQ(back.facetlist[0].numberofholes, 1);
  for (int d = 0; d < 3; d++) {
    EXPECT_EQ(back.facetlist[0].holelist[d], in.facetlist[0].holelist[d]) << d;
  }
}

TEST(IoWriters, FileThatCannotBeCreatedIsReported) {
  IO io;
  // The structure is empty, with 0 points, so no list counts as missing and the writer gets as far
  // as creating the file. It has no result to return, so the failure shows in the printed text.
  std::string base = "/nonexistent-dir/out";
  Outcome o = capture([&] {
    io.save_nodes(base.c_str());
    return true;
  });
  EXPECT_NE(o.out.find("Saving nodes to " + base + ".node"), std::string::npos);
  EXPECT_NE(o.out.find("File I/O Error:  Cannot create file " + base + ".node."),
            std::string::npos)
      << o.out;
}

// What load_plc is expected to make of one file. corners is the count in each facet, so it is 0
// where there are no facets.
struct SurfaceCase {
  const char* name;
  const char* file;
  int kind;
  int points, facets, firstnumber, corners;
};

void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << c.name; }

class IoSurface : public testing::TestWithParam<SurfaceCase> {};

// The same cube gives other counts by format: OFF and PLY share 8 points between 6 squares, while
// STL lists the corners of each triangle, so 12 triangles give 36 points, none merged. With 0
// facets the loop does not run.
TEST_P(IoSurface, CubeThroughLoadPlc) {
  const SurfaceCase& c = GetParam();
  IO io;
  Outcome o = capture([&] { return io.load_plc(testdata(c.file).c_str(), c.kind); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_EQ(io.numberofpoints, c.points);
  ASSERT_EQ(io.numberoffacets, c.facets);
  EXPECT_EQ(io.firstnumber, c.firstnumber);
  for (int i = 0; i < c.facets; i++) {
    ASSERT_EQ(io.facetlist[i].numberofpolygons, 1);
    EXPECT_EQ(io.facetlist[i].polygonlist[0].numberofvertices, c.corners);
  }
}

// Medit: the triangles come first, so the quadrilaterals are not read.
const SurfaceCase kSurfaces[] = {
    {"Off", "cube.off", qembrabehavior::INPUTOFF, 8, 6, 0, 4},
    {"Ply", "cube.ply", qembrabehavior::INPUTPLY, 8, 6, 0, 4},
    {"Stl", "cube.stl", qembrabehavior::INPUTSTL, 36, 12, 1, 3},
    {"Medit", "cube.mesh", qembrabehavior::INPUTMEDIT, 8, 4, 1, 3},
    {"NodesOnly", "cube", qembrabehavior::INPUTNODES, 8, 0, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(IoSurface, IoSurface, testing::ValuesIn(kSurfaces),
                         [](const testing::TestParamInfo<SurfaceCase>& p) {
                           return std::string(p.param.name);
                         });

TEST(IoSurface, MeditKeepsTheFirstFaceBlockAndItsMarkers) {
  IO io;
  Outcome o = capture([&] { return io.load_medit(testdata("cube.mesh").c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_EQ(io.mesh_dim, 3);
  // Position 3 is the fourth triangle; its corners keep the file's numbering from 1, and its
  // marker stands at the same position of facetmarkerlist.
  EXPECT_EQ(vertices(io, 3, 0), (std::vector<int>{5, 7, 8}));
  EXPECT_EQ(io.facetmarkerlist[0], 7);
  EXPECT_EQ(io.facetmarkerlist[3], 8);
}

}  // namespace
