// Writers: exact formats, and files that read back into equal structures.
#include "qembra/qembraio.h"
#include "qembra/tests/io_testutil.h"

#include <gtest/gtest.h>

#include <string>

using namespace qiotest;
using QEMBRA_NS::qembraio;

namespace {

// Checks the writers by two routes. The round-trip tests load a file, save the structure, load the
// saved copy into a second structure and compare the two; the writer tests fill a structure by
// hand and compare the saved text or the printed message. Calls run inside capture, whose Outcome
// gives the kind of result and the printed text. Names are passed without a suffix and the writers
// add .node, .ele and so on, so the files of one mesh share a base name.
template <class T>
void expectarray(const T *a, const T *b, int n, const char *what) {
  // A null list is never indexed: two nulls agree, one null is a mismatch and ends the comparison.
  // A null list and an allocated one differ even when n is 0.
  if (a == nullptr || b == nullptr) {
    EXPECT_EQ(a == nullptr, b == nullptr) << what;
    return;
  }
  // EXPECT_EQ carries on after a mismatch, so one run shows every differing index. Doubles are
  // compared exactly, which holds only if the writer prints enough digits to restore the same
  // value.
  for (int i = 0; i < n; i++) EXPECT_EQ(a[i], b[i]) << what << "[" << i << "]";
}

// Every field the writers cover.
void expectsamemesh(const qembraio &a, const qembraio &b) {
  EXPECT_EQ(a.firstnumber, b.firstnumber);
  EXPECT_EQ(a.mesh_dim, b.mesh_dim);
  EXPECT_EQ(a.numberofpoints, b.numberofpoints);
  EXPECT_EQ(a.numberofpointattributes, b.numberofpointattributes);
  EXPECT_EQ(a.numberofpointmtrs, b.numberofpointmtrs);
  EXPECT_EQ(a.numberoftetrahedra, b.numberoftetrahedra);
  EXPECT_EQ(a.numberofcorners, b.numberofcorners);
  EXPECT_EQ(a.numberoftetrahedronattributes, b.numberoftetrahedronattributes);
  EXPECT_EQ(a.numberoftrifaces, b.numberoftrifaces);
  EXPECT_EQ(a.numberofedges, b.numberofedges);
  expectarray(a.pointlist, b.pointlist, a.numberofpoints * 3, "pointlist");
  expectarray(a.pointattributelist, b.pointattributelist,
              a.numberofpoints * a.numberofpointattributes, "attributes");
  expectarray(a.pointmarkerlist, b.pointmarkerlist, a.numberofpoints, "markers");
  expectarray(a.pointmtrlist, b.pointmtrlist,
              a.numberofpoints * a.numberofpointmtrs, "metrics");
  // The stride is the corner count, not a fixed 4; with 4 corners, 5 tetrahedra make 20 indices.
  expectarray(a.tetrahedronlist, b.tetrahedronlist,
              a.numberoftetrahedra * a.numberofcorners, "tetrahedra");
  expectarray(a.tetrahedronattributelist, b.tetrahedronattributelist,
              a.numberoftetrahedra * a.numberoftetrahedronattributes,
              "tetrahedron attributes");
  expectarray(a.trifacelist, b.trifacelist, a.numberoftrifaces * 3, "faces");
  expectarray(a.trifacemarkerlist, b.trifacemarkerlist, a.numberoftrifaces,
              "face markers");
  expectarray(a.edgelist, b.edgelist, a.numberofedges * 2, "edges");
}

TEST(IoRoundTrip, CubeMeshThroughTheWriters) {
  ScratchDir dir;
  IO first, second;
  std::string cube = testdata("cube5");
  Outcome o = capture([&] { return first.load_tetmesh(cube.c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_EQ(first.numberofpoints, 8);
  EXPECT_EQ(first.numberoftetrahedra, 5);
  // Six cube sides of two triangles each give 12 faces; 12 cube edges and one diagonal per side
  // give 18 edges.
  EXPECT_EQ(first.numberoftrifaces, 12);
  EXPECT_EQ(first.numberofedges, 18);
  EXPECT_EQ(first.firstnumber, 1);
  EXPECT_EQ(first.numberofpointmtrs, 1);
  ASSERT_NE(first.tetrahedronvolumelist, nullptr);
  // Index 4 is the last of the 5 tetrahedra, as 11 below is the last of the 12 faces, so a list
  // filled only in part is noticed.
  EXPECT_DOUBLE_EQ(first.tetrahedronvolumelist[4], 0.5);
  EXPECT_EQ(first.trifacemarkerlist[11], 6);

  std::string out = dir.file("cube5");
  // The outcome is dropped: a save that went wrong shows up when the copy fails to load or
  // differs.
  capture([&] {
    first.save_nodes(out.c_str());
    first.save_elements(out.c_str());
    first.save_faces(out.c_str());
    first.save_edges(out.c_str());
    return true;
  });
  o = capture([&] { return second.load_tetmesh(out.c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  expectsamemesh(first, second);
  // No writer saves volume bounds.
  EXPECT_EQ(second.tetrahedronvolumelist, nullptr);
}

TEST(IoWriters, ExactFormats) {
  ScratchDir dir;
  IO io;
  io.numberofpoints = 4;
  // 0.1 must print as 0.1, not 0.10000000000000001, while 1.0 / 3 keeps 16 digits.
  io.pointlist = new double[12]{0, 0, 0, 0.1, 0, 0, 0, 1, 0, 0, 0, 1.0 / 3};
  io.numberofpointmtrs = 1;
  io.pointmtrlist = new double[4]{1, 2, 3, 4};
  io.numberoftetrahedra = 1;
  io.tetrahedronlist = new int[4]{0, 1, 2, 3};
  io.numberoftetrahedronattributes = 1;
  // Ten significant digits, more than the six a stream or %g prints by default, which would give
  // 2.12346.
  io.tetrahedronattributelist = new double[1]{2.123456789};
  io.numberoftrifaces = 1;
  io.trifacelist = new int[3]{0, 1, 2};
  io.numberofedges = 1;
  io.edgelist = new int[2]{0, 1};
  // This list puts a 1 in the .edge header and a last column in the record; the faces get no
  // marker list, so their header has 0 and their record ends after the vertices.
  io.edgemarkerlist = new int[1]{-1};
  io.neighborlist = new int[4]{-1, -1, -1, -1};
  std::string base = dir.file("w");
  Outcome o = capture([&] {
    io.save_nodes(base.c_str());
    io.save_elements(base.c_str());
    io.save_faces(base.c_str());
    io.save_edges(base.c_str());
    io.save_neighbors(base.c_str());
    return true;
  });
  // The .mtr line stands second though no call names it: save_nodes writes the metrics as well as
  // the points.
  EXPECT_EQ(o.out, "Saving nodes to " + base + ".node\nSaving metrics to " + base +
                       ".mtr\nSaving elements to " + base +
                       ".ele\nSaving faces to " + base + ".face\nSaving edges to " +
                       base + ".edge\nSaving neighbors to " + base + ".neigh\n");
  EXPECT_EQ(readfile(base + ".node"),
            "4  3  0  0\n0  0  0  0\n1  0.1  0  0\n2  0  1  0\n"
            "3  0  0  0.3333333333333333\n");
  EXPECT_EQ(readfile(base + ".mtr"), "4  1\n1 \n2 \n3 \n4 \n");
  EXPECT_EQ(readfile(base + ".ele"), "1  4  1\n0      0      1      2      3  2.123456789\n");
  EXPECT_EQ(readfile(base + ".face"), "1  0\n0      0      1      2\n");
  EXPECT_EQ(readfile(base + ".edge"), "1  1\n0     0     1  -1\n");
  EXPECT_EQ(readfile(base + ".neigh"), "1  4\n0     -1     -1     -1     -1\n");
}

TEST(IoWriters, PolyFacetsWrapLongPolygonsAndNumberFromFirstnumber) {
  ScratchDir dir;
  IO io;
  io.firstnumber = 1;
  io.numberoffacets = 1;
  io.facetlist = new qembraio::facet[1]();
  qembraio::facet &f = io.facetlist[0];
  f.numberofpolygons = 1;
  f.polygonlist = new qembraio::polygon[1]();
  // The first line holds the count and 9 vertices, a later line up to 10, so 23 vertices break as
  // 9 + 10 + 4.
  f.polygonlist[0].numberofvertices = 23;
  f.polygonlist[0].vertexlist = new int[23];
  for (int i = 0; i < 23; i++) f.polygonlist[0].vertexlist[i] = i + 1;
  f.numberofholes = 1;
  f.holelist = new double[3]{0.5, 0.25, 0.125};
  io.numberofholes = 1;
  io.holelist = new double[3]{1, 2, 3};
  io.numberofregions = 1;
  io.regionlist = new double[5]{1, 2, 3, 4, 5};
  std::string base = dir.file("p");
  capture([&] {
    io.save_poly(base.c_str());
    return true;
  });
  // Sections follow in the order points, facets, holes, regions. The base 1 shows in the "# 1"
  // after the facet's counts and in the index before the facet hole, the hole and the region.
  EXPECT_EQ(readfile(base + ".poly"),
            "0  3  0  0\n"
            "1  0\n"
            "1  1  0  # 1\n"
            "23    1  2  3  4  5  6  7  8  9\n"
            "    10  11  12  13  14  15  16  17  18  19\n"
            "    20  21  22  23\n"
            "1  0.5  0.25  0.125\n"
            "1\n1  1  2  3\n"
            "1\n1  1  2  3  4  5\n");
}

// A 2-D PLC keeps its coordinates, segments and holes through save and load.
TEST(IoRoundTrip, TwoDimensionalPoly) {
  ScratchDir dir;
  dir.write("tri2d.poly",
            "3  2  0  0\n1  0 0\n2  4 0\n3  0 4\n"
            "3  0\n1  1 2\n2  2 3\n3  3 1\n"
            "1\n1  0.5 0.5\n");
  IO first, second;
  std::string in = dir.file("tri2d"), out = dir.file("copy");
  Outcome o = capture([&] { return first.load_poly(in.c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  // The three segments become one facet of three two-vertex polygons; ASSERT guards the indexing
  // that follows.
  ASSERT_EQ(first.numberoffacets, 1);
  ASSERT_EQ(first.facetlist[0].numberofpolygons, 3);
  EXPECT_EQ(first.facetlist[0].polygonlist[2].vertexlist[0], 3);
  // Holes are stored as three values even in 2-D, with z set to 0.
  EXPECT_EQ(first.facetlist[0].holelist[2], 0.0);
  capture([&] {
    first.save_nodes(out.c_str());
    first.save_poly(out.c_str());
    return true;
  });
  EXPECT_EQ(readfile(out + ".node"), "3  2  0  0\n1  0  0\n2  4  0\n3  0  4\n");
  o = capture([&] { return second.load_poly(out.c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_EQ(second.mesh_dim, 2);
  // 3 points of 3 stored coordinates, z included, make 9, although the file holds two a point.
  expectarray(first.pointlist, second.pointlist, 9, "points");
  ASSERT_EQ(second.numberoffacets, 1);
  const qembraio::facet &a = first.facetlist[0], &b = second.facetlist[0];
  ASSERT_EQ(b.numberofpolygons, 3);
  for (int k = 0; k < 3; k++) {
    expectarray(a.polygonlist[k].vertexlist, b.polygonlist[k].vertexlist, 2,
                "segment");
  }
  ASSERT_EQ(b.numberofholes, 1);
  expectarray(a.holelist, b.holelist, 3, "hole");
}

TEST(IoWriters, UncreatableFileIsReportedNotWritten) {
  IO io;
  io.numberofpoints = 0;
  Outcome o = capture([&] {
    io.save_nodes("/nonexistent/dir/x");
    return true;
  });
  EXPECT_NE(o.out.find("File I/O Error:  Cannot create file /nonexistent/dir/x.node.\n"),
            std::string::npos);
}

}  // namespace

namespace {

// A count whose list was never filled must not be read through a null list.
TEST(IoWriters, AttributeCountWithoutList) {
  ScratchDir dir;
  IO io;
  io.numberofpoints = 1;
  io.pointlist = new double[3]{1, 2, 3};
  // The counts say 2 and 1 while the lists are null: the headers below must then declare 0
  // attributes, or a reader would look for values that the records do not have.
  io.numberofpointattributes = 2;
  io.numberoftetrahedronattributes = 1;
  std::string base = dir.file("a");
  capture([&] {
    io.save_nodes(base.c_str());
    io.save_elements(base.c_str());
    return true;
  });
  EXPECT_EQ(readfile(base + ".node"), "1  3  0  0\n0  1  2  3\n");
  EXPECT_EQ(readfile(base + ".ele"), "0  4  0\n");
}

}  // namespace
