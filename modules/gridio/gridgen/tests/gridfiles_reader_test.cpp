// The token readers on hand-written files: sections in any order after
// "DIMENSION", comment lines anywhere, line breaks of no meaning, and what
// each keyword fills.
#include <gtest/gtest.h>

#include "gridgen/gridfile_dispatch.h"
#include "gridgen/tests/gridfiles_fixtures.h"
#include "stdsys/dprintf.h"
#include "stdsys/tokenstream.h"
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace {

using namespace gftest;

// One file text and the grid it must give. The extension selects the reader; the lists are in the
// order the grid holds them, and the two region lists run parallel to cells and bfaces.
struct ReaderCase {
  char const* name;
  char const* extension;
  char const* text;
  // Row after row: with 2 coordinates per node, {0, 0, 1, 0, 1, 1} is three nodes.
  std::vector<double> coord;
  Rows cells;
  std::vector<int> regions;
  Rows bfaces;
  std::vector<int> bregions;
};

void PrintTo(ReaderCase const& c, std::ostream* os) { *os << c.name; }

// The first two entries are also used by index further down, as a psg and an sg text, so new cases
// go after them. In the first, ZONECELLS "2 1 3" holds two starts: the one zone runs over cells 1
// to 2, and its region 7 is given to both. In the mesh with Triangles twice, the later section
// replaces the earlier one, leaving {1, 2, 3} of region 6.
ReaderCase const reader_cases[] = {
    {"psg_any_order",
     "psg",
     "PartitionedSimplexGrid 1.0\n# head\nDIMENSION\n2\nBFACENODES\n4\n1 2\n2 3\n3 4\n4 1\n"
     "# between sections\nNODES 4 2 0 0 1 0 1 1 0 1\nCELLNODES 2 1 2 3 1 3 4\nZONECELLS 2 1 3\nZONEREGIONS 1 7\n"
     "BZONEBFACES 5 1 2 3 4 5\nBZONEBREGIONS 4 1 2 3 4\nPARTITIONZONE 2 1 2\nPARTITIONNODES 2 1 5\n"
     "PARTITIONBZONE 2 1 5\nCOLORPARTITION 2 1 2\nEND\n",
     {0, 0, 1, 0, 1, 1, 0, 1},
     {{1, 2, 3}, {1, 3, 4}},
     {7, 7},
     {{1, 2}, {2, 3}, {3, 4}, {4, 1}},
     {1, 2, 3, 4}},
    {"sg_two_blanks_in_head_space_cells",
     "sg",
     "SimplexGrid  2.0\n#vandok2 0.44\n#Mon Jan  1 00:00:00 2024\nDIMENSION\n3\n"
     "FACES\n1\n1 2 3 4 0 0 4 4 4\nNODES\n4 3\n0 0 0\n1 0 0\n0 1 0\n0 0 1\nCELLS\n1\n1 2 3 4 5 0 0 0 0\nEND\n",
     {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1},
     {{1, 2, 3, 4}},
     {5},
     {{1, 2, 3}},
     {4}},
    {"mesh_triangles_in_space_are_faces",
     "mesh",
     "MeshVersionFormatted 2\nDimension\n3\nVertices\n4\n0 0 0 1\n1 0 0 1\n0 1 0 1\n0 0 1 1\n"
     "Triangles\n2\n1 2 3 8\n1 2 4 9\nTetrahedra 1 1 2 3 4 3\nEnd\n",
     {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1},
     {{1, 2, 3, 4}},
     {3},
     {{1, 2, 3}, {1, 2, 4}},
     {8, 9}},
    {"mesh_comment_and_section_twice",
     "mesh",
     "MeshVersionFormatted 1\n# note\nDimension 2\nVertices 3\n0 0 0\n1 0 0\n0 1 0\n"
     "Triangles 1\n3 2 1 4\nTriangles 1\n1 2 3 6\nEdges 1 1 2 5\nEnd\n",
     {0, 0, 1, 0, 0, 1},
     {{1, 2, 3}},
     {6},
     {{1, 2}},
     {5}},
    // Files without boundary elements, as peers write meshes of cells only:
    // the boundary list is empty.
    {"mesh_cells_only",
     "mesh",
     "MeshVersionFormatted 2\nDimension 3\nVertices\n4\n0 0 0 1\n1 0 0 1\n0 1 0 1\n0 0 1 1\n"
     "Tetrahedra\n1\n1 2 3 4 3\nEnd\n",
     {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1},
     {{1, 2, 3, 4}},
     {3},
     {},
     {}},
    {"sg_without_faces",
     "sg",
     "SimplexGrid 2.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLS\n1\n1 2 3 2 0 0 0\nEND\n",
     {0, 0, 1, 0, 0, 1},
     {{1, 2, 3}},
     {2},
     {},
     {}},
    {"psg_without_boundary",
     "psg",
     "PartitionedSimplexGrid 1.0\nDIMENSION\n2\nNODES\n3 2\n0 0\n1 0\n0 1\nCELLNODES\n1\n1 2 3\n"
     "ZONECELLS\n2\n1\n2\nZONEREGIONS\n1\n4\nEND\n",
     {0, 0, 1, 0, 0, 1},
     {{1, 2, 3}},
     {4},
     {},
     {}},
    // Numbers as the decimals they are written as: zero padding is no
    // octal, a '+' and an exponent are taken, a subnormal is kept, and a
    // carriage return separates like a blank.
    {"sg_numbers_as_written",
     "sg",
     "SimplexGrid 2.0\r\nDIMENSION\r\n+2\r\nNODES\r\n3 02\r\n-0 4.9e-324\r\n1e-1 +0.5\r\n010 1E+2\r\n"
     "CELLS\r\n1\r\n001 02 3 010 0 0 0\r\nFACES\r\n1\r\n1 2 07 0 0 7 7\r\nEND\r\n",
     {-0.0, 4.9e-324, 0.1, 0.5, 10, 100},
     {{1, 2, 3}},
     {10},
     {{1, 2}},
     {7}},
    {"mesh_zero_padded_indices",
     "mesh",
     "MeshVersionFormatted 1\nDimension 2\nVertices\n003\n0 0 0\n1 0 0\n0 1 0\nTriangles\n1\n003 001 002 007\nEnd\n",
     {0, 0, 1, 0, 0, 1},
     {{3, 1, 2}},
     {7},
     {},
     {}},
    // Region 0 holds what lies outside every region; it is read as written.
    {"mesh_region_0",
     "mesh",
     "MeshVersionFormatted 1\nDimension 2\nVertices\n3\n0 0 0\n1 0 0\n0 1 0\nTriangles\n1\n1 2 3 0\nEdges\n1\n1 2 0\nEnd\n",
     {0, 0, 1, 0, 0, 1},
     {{1, 2, 3}},
     {0},
     {{1, 2}},
     {0}},
    // A grid script's data blocks: the same decimals.
    {"grid_numbers_as_written",
     "grid",
     GFTEST_GRID_SCRIPT("-0 4.9e-324\n1e-1 +0.5\n010 1E+2\n", "001 02 3\n"),
     {-0.0, 4.9e-324, 0.1, 0.5, 10, 100},
     {{1, 2, 3}},
     {4},
     {{1, 2}, {2, 3}, {3, 1}},
     {1, 1, 1}},
    {"sg_line",
     "sg",
     "SimplexGrid 2.0\nDIMENSION\n1\nNODES\n2 1\n0\n1\nCELLS\n1\n1 2 1 0 0\nFACES\n2\n1 1 0 0 1\n2 2 0 0 2\nEND\n",
     {0, 1},
     {{1, 2}},
     {1},
     {{1}, {2}},
     {1, 2}},
    // Lone returns end lines as newlines do.
    {"sg_lone_returns",
     "sg",
     "SimplexGrid 2.0\r# head\rDIMENSION\r1\rNODES\r2 1\r0\r1\rCELLS\r1\r1 2 1 0 0\rFACES\r2\r1 1 0 0 1\r2 2 0 0 2\rEND\r",
     {0, 1},
     {{1, 2}},
     {1},
     {{1}, {2}},
     {1, 2}},
    // Empty sections of any kind hold nothing a grid could miss.
    {"mesh_empty_sections_skipped",
     "mesh",
     "MeshVersionFormatted 2\nDimension 3\nVertices\n4\n0 0 0 1\n1 0 0 1\n0 1 0 1\n0 0 1 1\nCorners 0\nEdges\n0\n"
     "Tetrahedra 1 1 2 3 4 3\nHexahedra 0\nNormals\n0\nTriangles 1 1 2 3 8\nEnd\n",
     {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1},
     {{1, 2, 3, 4}},
     {3},
     {{1, 2, 3}},
     {8}},
};

// Carries the parameter for the test below. The plain TEST cases that share the name ReaderTest
// derive from ::testing::Test and have no GetParam().
class ReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTest, FillsTheGrid) {
  ReaderCase const& c = GetParam();
  vxtest::TempDir dir("gridfiles");
  // write returns the path of the new file; its extension decides which reader gRead takes.
  Ptr<Grid> g = gRead(dir.write(std::string("in.") + c.extension, c.text).c_str());
  ASSERT_TRUE(g);
  // Exact comparison of doubles: a decimal such as 4.9e-324 must arrive as the very double the
  // compiler makes of it, not merely close.
  EXPECT_EQ(reals(g->coord), c.coord);
  EXPECT_EQ(rows_of(gCellNodes(g)), c.cells);
  EXPECT_EQ(list(gCellRegions(g)), c.regions);
  // A file without boundary sections must give empty lists here, not a failed read.
  EXPECT_EQ(rows_of(gBFaceNodes(g)), c.bfaces);
  EXPECT_EQ(list(gBFaceRegions(g)), c.bregions);
}

INSTANTIATE_TEST_SUITE_P(Files, ReaderTest, ::testing::ValuesIn(reader_cases),
                         [](::testing::TestParamInfo<ReaderCase> const& i) { return std::string(i.param.name); });

// The lists of starts are kept with their closing entry: PARTITIONNODES "2 1 5" becomes {1, 5},
// one partition of nodes 1 to 4, and COLORPARTITION {1, 2} is one colour holding partition 1.
TEST(ReaderTest, PartitionsComeAsWritten) {
  vxtest::TempDir dir("gridfiles");
  Ptr<Grid> g = gRead(dir.write("in.psg", reader_cases[0].text).c_str());
  ASSERT_TRUE(g);
  EXPECT_EQ(list(g->partition_nodes), (std::vector<int>{1, 5}));
  EXPECT_EQ(list(g->color_partition), (std::vector<int>{1, 2}));
  EXPECT_EQ(list(g->bzone_bregions), (std::vector<int>{1, 2, 3, 4}));
}

// Reading a file says nothing unless the keyword lines are asked for.
TEST(ReaderTest, KeywordLinesOnlyWhenAsked) {
  vxtest::TempDir dir("gridfiles");
  std::string const psg = dir.write("in.psg", reader_cases[0].text), sg = dir.write("in.sg", reader_cases[1].text);
  // Reads in a child process, so the debug setting made for one run cannot reach the other or
  // later tests, and the output can be captured. Reading psg, sg and psg again covers a change of
  // format in both directions within one process.
  auto read_both = [&](bool asked) {
    return vxtest::run_in_child([&, asked](std::string&) {
      if (asked) dbgSet("tokenstream-debug", 1);
      gRead(psg.c_str());
      gRead(sg.c_str());
      gRead(psg.c_str());
    });
  };
  vxtest::ChildResult quiet = read_both(false);
  EXPECT_EQ(quiet.status, 0);
  // Checked on both streams joined: the keyword lines must be absent from standard output and
  // standard error alike.
  EXPECT_EQ((quiet.out + quiet.err).find("tokenstream-debug"), std::string::npos) << quiet.out << quiet.err;
  vxtest::ChildResult asked = read_both(true);
  // asked.out alone is searched: with the setting on, the lines belong on standard output.
  EXPECT_NE(asked.out.find("tokenstream-debug: \"PartitionedSimplexGrid\" in line 1.\n"), std::string::npos)
      << asked.out;
  EXPECT_NE(asked.out.find("tokenstream-debug: \"SimplexGrid\" in line 1.\n"), std::string::npos) << asked.out;
}

// A file on one line, far longer than the token stream's buffer: every
// number is read whole.
TEST(ReaderTest, OneLineFileReadsExactly) {
  int const n = 3000;
  std::vector<double> x;
  std::string text = "PartitionedSimplexGrid 1.0 DIMENSION 1 NODES " + std::to_string(n) + " 1";
  char buf[32];
  for (int i = 0; i < n; ++i) {
    // Most sevenths have no exact binary or short decimal form, so a number cut in two at a buffer
    // edge would show. %.17g writes enough digits for the same double to come back, which the
    // exact comparison below relies on.
    x.push_back(i / 7.0);
    snprintf(buf, sizeof buf, " %.17g", x.back());
    text += buf;
  }
  text += " CELLNODES " + std::to_string(n - 1);
  Rows cells;
  for (int i = 1; i < n; ++i) {
    // Cell i joins nodes i and i + 1, so 3000 nodes in a row give 2999 cells.
    cells.push_back({i, i + 1});
    text += " " + std::to_string(i) + " " + std::to_string(i + 1);
  }
  // One zone: its cells start at 1 and end before 3000, one past the last cell, and all have
  // region 3.
  text += " ZONECELLS 2 1 " + std::to_string(n) + " ZONEREGIONS 1 3 END\n";
  // Keeps the premise of the test true: with a smaller n the text might fit the buffer, and no
  // number would cross its edge.
  ASSERT_GT(text.size(), 4u * 16000);
  vxtest::TempDir dir("gridfiles");
  Ptr<Grid> g = gRead(dir.write("line.psg", text).c_str());
  ASSERT_TRUE(g);
  EXPECT_EQ(reals(g->coord), x);
  EXPECT_EQ(rows_of(gCellNodes(g)), cells);
  // Round brackets matter: they make 2999 entries of 3, where braces would make the two entries
  // 2999 and 3.
  EXPECT_EQ(list(gCellRegions(g)), std::vector<int>(n - 1, 3));
}

}  // namespace
