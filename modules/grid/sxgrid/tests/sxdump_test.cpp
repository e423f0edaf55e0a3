// SimplexGrid 2.0 output of a Grid through the plain records, against golden
// files (comment lines, which carry the date, left out), with each dump
// modifier; modifiers hold for the next dump only.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "grid/sxgrid/tests/sxtest.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

using namespace sxtest;

namespace {

// Wraps a Grid with sxCreate2, applies a modifier, writes it with sxDump and compares the text,
// without its comment lines, with a golden file. A modifier is not an argument of the dump but
// state set beforehand, so each golden case dumps twice: the first text shows the modifier at
// work, the second that it is gone. Other tests check the printed reports and refusals, and the
// item counts for grids at very large coordinates.
std::string without_comments(std::string const& text) {
  std::istringstream in(text);
  std::string line, out;
  while (std::getline(in, line))
    if (line.empty() || line[0] != '#') out += line + "\n";
  return out;
}

// Captures standard output itself, so no other capture may be open when it is called.
std::string dump(sxGridStruct* g, std::string* said = nullptr) {
  vxtest::TempDir dir("sxdump");
  std::string const path = dir.file("out.sg");
  FILE* f = std::fopen(path.c_str(), "w");
  testing::internal::CaptureStdout();
  sxDump(g, f);
  std::string const s = testing::internal::GetCapturedStdout();
  if (said) *said = s;
  // Closing flushes the buffered text; reading the file back earlier could miss its end.
  std::fclose(f);
  return vxtest::read_file(path);
}

struct DumpCase {
  char const* name;  // also the golden file's, with ".sg"
  // A function rather than a grid, so that each grid is built when its test runs and not during
  // static initialisation.
  std::function<Ptr<Grid>()> grid;
  std::function<void(sxGridStruct*)> modify;
  // Differs from "plain" where the unmodified grid itself does: the feflow case has the extra face
  // (2,2,5), the last one the materials 12000 and 12001.
  char const* after = "plain";  // the golden of a second dump without modifiers
};
void PrintTo(DumpCase const& c, std::ostream* os) { *os << c.name; }
class SxDump : public ::testing::TestWithParam<DumpCase> {};

TEST_P(SxDump, AgainstGolden) {
  DumpCase const& c = GetParam();
  sxGridStruct* g = sxCreate2(c.grid());
  testing::internal::CaptureStdout();
  c.modify(g);
  // Ends the capture and drops the modifier's report, so that dump can start its own.
  testing::internal::GetCapturedStdout();
  std::string const text = dump(g);
  EXPECT_EQ(text.rfind("SimplexGrid 2.0\n#created by sxDump", 0), 0u);
  EXPECT_NE(text.find("\n#vandok2 0.44\n"), std::string::npos);
  std::string const golden = vxtest::path("SXGRID_FIXTURES") + "/dump_" + c.name + ".sg";
  EXPECT_EQ(without_comments(text), vxtest::read_file(golden)) << golden;
  // the next dump runs with the reset state again
  std::string const after = vxtest::path("SXGRID_FIXTURES") + "/dump_" + c.after + ".sg";
  // No modifier is called between the two dumps, so anything left over from the first would show
  // here.
  std::string const again = without_comments(dump(g));
  EXPECT_EQ(again, vxtest::read_file(after)) << after;
  sxDestroy(g);
}

// Indexed by cell number from 1, so entry 0 belongs to no cell. It has namespace scope so that a
// lambda without captures can use it.
int marks[3] = {0, 0, 1};  // only the second cell
DumpCase const dump_cases[] = {
    {"plain", [] { return twotet(); }, [](sxGridStruct*) {}},
    {"material2to0", [] { return twotet(); }, [](sxGridStruct* g) { sxDumpReplaceMaterial(g, sxCells, 2, 0); }},
    {"material2to7", [] { return twotet(); }, [](sxGridStruct* g) { sxDumpReplaceMaterial(g, sxCells, 2, 7); }},
    {"faces3to0", [] { return twotet(); },
     [](sxGridStruct* g) { sxDumpReplaceMaterial(g, sxBoundaryFaces, 3, 0); }},
    {"clipx", [] { return twotet(); }, [](sxGridStruct* g) { sxDumpClip(g, 1, 0.5, 2); }},
    {"marks", [] { return twotet(); }, [](sxGridStruct* g) { sxDumpMarkComponent(g, sxCells, marks); }},
    {"feflow", [] { return twotet(5, 0, true); }, [](sxGridStruct*) { sxDumpUseFeflowMode(); }, "degenerate"},
    {"material12000", [] { return twotet(12000, 12001); },
     [](sxGridStruct* g) {
       sxDumpReplaceMaterial(g, sxCells, 12000, 0);  // refused: outside the maps
     },
     "material12000"},
};
INSTANTIATE_TEST_SUITE_P(SxDump, SxDump, ::testing::ValuesIn(dump_cases),
                         [](testing::TestParamInfo<DumpCase> const& i) { return std::string(i.param.name); });

TEST(SxDumpModifiers, ReportsAndRefusals) {
  sxGridStruct* g = sxCreate2(twotet());
  testing::internal::CaptureStdout();
  sxDumpReplaceMaterial(g, sxCells, 2, 7);
  sxDumpReplaceMaterial(g, sxBoundaryFaces, 3, 0);
  // Nodes are refused; only cells and boundary faces can have a material replaced.
  sxDumpReplaceMaterial(g, sxNodes, 3, 0);
  // The first value above the range; the next call takes the first one below it.
  sxDumpReplaceMaterial(g, sxCells, 10000, 1);
  sxDumpReplaceMaterial(g, sxBoundaryFaces, -1, 1);
  // Directions run from 1 to 3, so 4 is refused, and the call after it sets the range of y.
  sxDumpClip(g, 4, 0, 1);
  sxDumpClip(g, 2, 0, 1);
  std::string const said = testing::internal::GetCapturedStdout();
  for (char const* line : {"cell_mat[2]=7\n", "bface_mat[3]=0\n", "sxdump: unable to replace material\n",
                           "sxdump: material 10000 outside 0..9999 cannot be replaced\n",
                           "sxdump: material -1 outside 0..9999 cannot be replaced\n", "sxdump: wrong direction\n",
                           "clip: min[2]=0.000000e+00 max[2]=1.000000e+00\n"})
    EXPECT_NE(said.find(line), std::string::npos) << line << said;
  // All five nodes have y within 0..1, so the clip drops nothing. Of the faces with regions 1 1 2
  // 2 3 0, the fifth is turned to 0 by the replacement and the sixth is 0 already, which leaves 4
  // of 6.
  std::string report;
  dump(g, &report);
  for (char const* line : {"Starting dump\n", "nodes: old=5 new=5\n", "cells: old=2 new=2\n",
                           "bfaces: old=6 new=4\n", "Dump finished\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << report;
  sxDestroy(g);
}

}  // namespace

// Without a clip asked for, every node, cell and boundary face is written,
// wherever the grid lies.
struct FarCase {
  char const* name;
  double x0;
};
class SxDumpFar : public ::testing::TestWithParam<FarCase> {};

TEST_P(SxDumpFar, WritesEverything) {
  // At 1e31 neighbouring doubles lie about 1e15 apart, so x0 + 1 equals x0 and the triangles have
  // no width. They must be written all the same.
  sxGridStruct* g = sxCreate2(square(GetParam().x0));
  std::string const text = dump(g);
  EXPECT_NE(text.find("NODES\n4 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("CELLS\n2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("FACES\n4\n"), std::string::npos) << text;
  sxDestroy(g);
}

// All lie beyond 1e30 in magnitude, the value sxZMin and sxZMax give for a direction without
// coordinates, so a clip range with such bounds would lose these grids.
FarCase const far_cases[] = {{"beyond", 1e31}, {"before", -1e35}, {"across", -0.5e31}};
INSTANTIATE_TEST_SUITE_P(SxDump, SxDumpFar, ::testing::ValuesIn(far_cases),
                         [](testing::TestParamInfo<FarCase> const& i) { return std::string(i.param.name); });
