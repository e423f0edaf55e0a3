// Files whose bytes are fixed, compared whole with the creation time masked:
// the Medit file, the SimplexGrid file without its region-0 cell, the
// element files with node markers, and the shape of the dump.
#include <gtest/gtest.h>

#include <sstream>

#include "gridgen/gridfile_dispatch.h"
#include "gridgen/gridfile_dump.h"
#include "gridgen/gridfile_eleb.h"
#include "gridgen/gridfile_mesh.h"
#include "gridgen/gridfile_sg.h"
#include "gridgen/tests/gridfiles_fixtures.h"
#include "vxtest/tempdir.h"

namespace {

using namespace gftest;

// The time lines ("# Creation date: ..." and the line after "#vandok2 ...")
// become "<time>".
std::string masked(std::string const& text) {
  std::istringstream in(text);
  std::string line, out;
  bool after_version = false;
  while (std::getline(in, line)) {
    if (line.rfind("# Creation date: ", 0) == 0) line = "# Creation date: <time>";
    else if (after_version && line.rfind("#", 0) == 0) line = "#<time>";
    after_version = line.rfind("#vandok2 ", 0) == 0;
    out += line + "\n";
  }
  return out;
}

std::string read_masked(std::string const& path) { return masked(vxtest::read_file(path)); }

// Four nodes of the unit square, cells (1,2,3) and (1,3,4) of region 1,
// the sides as boundary edges of regions 1 to 4.
Ptr<Grid> square() {
  return gCreate(da2({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2), ia2({{1, 2, 3}, {1, 3, 4}}, 3), ia1({1, 1}),
                 ia2({{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 2), ia1({1, 2, 3, 4}));
}

TEST(Golden, MeshOfTheSquare) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file("square.mesh");
  gWriteMesh(square(), path.c_str());
  EXPECT_EQ(read_masked(path),
            "MeshVersionFormatted 2\n\n"
            "# Created by gfile of vandok2 0.44\n"
            "# Creation date: <time>\n"
            "Dimension  2\n\n"
            "Vertices\n4\n0 0  0\n1 0  0\n1 1  0\n0 1  0\n\n"
            "Triangles\n2\n1 2 3  1\n1 3 4  1\n\n"
            "Edges\n4\n1 2  1\n2 3  2\n3 4  3\n4 1  4\n\n"
            "End\n");
}

TEST(Golden, MeshLinesInSpace) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file("tet.mesh");
  gWriteMesh(gCreate(da2({{0.5, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}, 3), ia2({{1, 2, 3, 4}}, 4), ia1({7}),
                     ia2({{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}}, 3), ia1({1, 1, 1, 1})),
             path.c_str());
  std::string const text = vxtest::read_file(path);
  EXPECT_NE(text.find("Dimension  3\n\nVertices\n4\n0.5 0 1  0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nTetrahedra\n1\n1 2 3 4  7\n\nTriangles\n4\n1 2 3  1\n"), std::string::npos) << text;
}

// The cell of region 0 and node 2, which only it uses, are left out; the
// other nodes are renumbered in their order.
TEST(Golden, SimplexGridWithoutRegionZero) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file("cut.sg");
  gWriteSG(gCreate(da2({{0, 0}, {2, 0}, {1, 0}, {1, 1}, {0, 1}}, 2), ia2({{1, 3, 4}, {1, 4, 5}, {3, 2, 4}}, 3),
                   ia1({1, 1, 0}), ia2({{1, 3}, {3, 4}, {4, 5}, {5, 1}}, 2), ia1({1, 2, 3, 4})),
           path.c_str());
  std::string const zero = "0.00000000000000000000e+00 ", one = "1.00000000000000000000e+00 ";
  std::string const text = read_masked(path);
  std::string const body = text.substr(text.find("DIMENSION"));
  EXPECT_NE(text.find("\n#vandok2 0.44\n#<time>\n"), std::string::npos) << text;
  EXPECT_EQ(body, "DIMENSION\n2\nNODES\n4 2\n" + zero + zero + "\n" + one + zero + "\n" + one + one + "\n" + zero +
                      one + "\n" + "CELLS\n2\n1 2 3 1 0 0 0 \n1 3 4 1 0 0 0 \n" +
                      "FACES\n4\n1 2 1 0 0 1 1 \n2 3 2 0 0 2 2 \n3 4 3 0 0 3 3 \n4 1 4 0 0 4 4 \nEND\n");
}

std::string const ele_head = "# Created by gWriteELE of vandok2 0.44\n# Creation date: <time>\n";

TEST(Golden, ElementFilesWithNodeMarkers) {
  vxtest::TempDir dir("gridfiles");
  gWrite(square(), dir.file("a.b.eleb").c_str());
  EXPECT_EQ(read_masked(dir.file("a.b.node")), ele_head + "4 2 0 1\n1 0 0 4\n2 1 0 2\n3 1 1 3\n4 0 1 4\n");
  EXPECT_EQ(read_masked(dir.file("a.b.ele")), ele_head + "2 3 1\n1 1 2 3 1\n2 1 3 4 1\n");
  EXPECT_EQ(read_masked(dir.file("a.b.edge")), ele_head + "4 1\n1 1 2 1\n2 2 3 2\n3 3 4 3\n4 4 1 4\n0\n");
}

// The plane grid as .ele: the same files without the node markers.
TEST(Golden, ElementFilesWithoutMarkers) {
  vxtest::TempDir dir("gridfiles");
  gWrite(square(), dir.file("a.ele").c_str());
  EXPECT_EQ(read_masked(dir.file("a.node")), ele_head + "4 2 0 0\n1 0 0 \n2 1 0 \n3 1 1 \n4 0 1 \n");
  EXPECT_EQ(read_masked(dir.file("a.ele")), ele_head + "2 3 1\n1 1 2 3 1\n2 1 3 4 1\n");
  EXPECT_EQ(read_masked(dir.file("a.edge")), ele_head + "4 1\n1 1 2 1\n2 2 3 2\n3 3 4 3\n4 4 1 4\n0\n");
}

TEST(Golden, InnerNodeCarriesNoMarker) {
  vxtest::TempDir dir("gridfiles");
  Ptr<Grid> g = closed_grid(da2({{0, 0}, {2, 0}, {1, 2}, {1, 0.5}}, 2), {{1, 2, 4}, {2, 3, 4}, {3, 1, 4}},
                            {1, 1, 1}, 8);
  gWriteELEB(g, dir.file("x.eleb").c_str());
  EXPECT_NE(vxtest::read_file(dir.file("x.node")).find("\n4 1 0.5 0\n"), std::string::npos);
}

TEST(Golden, DumpOpensWithThePictureAndListsEveryIncidence) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file("square.dump");
  gWrite(square(), path.c_str());
  std::string const text = vxtest::read_file(path);
  std::string const picture =
      "        (4)                (3)     \n"
      "        / \\                / \\     \n"
      "       2   4              2   1    \n"
      "      / [3] \\            /     \\   \n"
      "    (2)--6--(1)        (1)--3--(2) \n"
      "    / \\ [4] / \\      \n"
      "   2   3   5   4     \n"
      "  / [1] \\ / [2] \\    \n"
      "(4)--1--(3)--1--(4)  \n";
  EXPECT_EQ(text.substr(0, picture.size()), picture);
  size_t at = picture.size();
  for (char const* t : {"Coordintes:", "CellNodes:", "CellEdges:", "CellFaces:", "FaceNodes:", "BFaceNodes:",
                        "BFaceEdges:", "BFaceFacets:", "EdgeNodes:"}) {
    size_t const next = text.find(std::string("------------------\n") + t + "\n", at);
    ASSERT_NE(next, std::string::npos) << t;
    at = next;
  }
  EXPECT_NE(text.find("Coordintes:\n1:  0.00000e+00  0.00000e+00\n"), std::string::npos) << text;
  EXPECT_NE(text.find("CellNodes:\n1:     1     2     3\n"), std::string::npos) << text;
  // Five edges of two numbers each, and nothing after them.
  std::string const edges = text.substr(at);
  std::istringstream rows(edges.substr(edges.find("EdgeNodes:\n") + 11));
  std::string row;
  int n = 0;
  while (std::getline(rows, row)) {
    int a, b;
    char extra;
    EXPECT_EQ(sscanf(row.c_str(), "%*d: %d %d %c", &a, &b, &extra), 2) << row;
    ++n;
  }
  EXPECT_EQ(n, 5);
}

}  // namespace
