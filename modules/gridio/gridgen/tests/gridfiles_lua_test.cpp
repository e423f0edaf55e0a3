// Lua grid scripts: the layout of the text and XDR scripts, and the reader,
// which opens the path it is given as a file whatever characters it holds
// and answers a script without a grid with an empty result; a script is
// data, in which no file, program, module or compiled code is in reach.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "gridgen/gridfile_dispatch.h"
#include "gridgen/gridfile_lua.h"
#include "gridgen/tests/gridfiles_fixtures.h"
#include "stdcxx/error.h"
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace {

using namespace gftest;

Ptr<Grid> square() {
  return gCreate(da2({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2), ia2({{1, 2, 3}, {1, 3, 4}}, 3), ia1({1, 1}),
                 ia2({{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 2), ia1({1, 2, 3, 4}));
}

std::string const zero = " 0.0000000000000000e+00", one = " 1.0000000000000000e+00";

TEST(LuaScript, TextBlocksRowByRow) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file("square.grid");
  gWriteGrid(square(), path.c_str());
  std::string const text = vxtest::read_file(path);
  std::string const head = "-- Created by gfile of vandok2 0.44\n-- Creation date: ";
  EXPECT_EQ(text.substr(0, head.size()), head);
  std::string const coord = "\n_grid={}\n_grid.coord=da2Create(4,2)\nData{_grid.coord}\n$\n" + zero + zero + "\n" +
                            one + zero + "\n" + one + one + "\n" + zero + one + "\n$\n" +
                            "_grid.cell_nodes=ia2Create(2,3)\nData{_grid.cell_nodes}\n$\n 1 2 3\n 1 3 4\n$\n" +
                            "_grid.zone_cells=ia1Create(2)\nData{_grid.zone_cells}\n$\n1\n3\n$\n";
  EXPECT_NE(text.find(coord), std::string::npos) << text;
  std::string const tail =
      "return gCreateP(\n _grid.coord,\n _grid.cell_nodes,\n _grid.zone_cells,\n _grid.zone_regions,\n"
      " _grid.bface_nodes,\n _grid.bzone_bfaces,\n _grid.bzone_bregions,\n _grid.partition_nodes,\n"
      " _grid.partition_zone,\n _grid.partition_bzone,\n _grid.color_partition\n)\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(LuaScript, ArrayWithoutRowsHasAnEmptyBlock) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file("open.grid");
  gWriteGrid(gCreate(da2({{0, 0}, {1, 0}, {0, 1}}, 2), ia2({{1, 2, 3}}, 3), ia1({1}), ia2Create(0, 2), ia1Create(0)),
             path.c_str());
  EXPECT_NE(vxtest::read_file(path).find("\n_grid.bface_nodes=ia2Create(0,2)\nData{_grid.bface_nodes}\n$\n$\n"),
            std::string::npos);
  Ptr<Grid> g = gRead(path.c_str());
  ASSERT_TRUE(g);
  EXPECT_EQ(gBFaceNodes(g)->nrow(), 0);
}

TEST(LuaScript, XdrBlocksAsOneVector) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file("square.xgrid");
  gWriteXGrid(square(), path.c_str());
  std::string const text = vxtest::read_file(path);
  EXPECT_EQ(text.rfind("-- Created by gfile 0.44\n-- Creation date: ", 0), 0u);
  std::string const block = "_grid.coord=da2Create(4,2)\nData{_grid.coord, encoding='xdr'}\n$\n";
  size_t const at = text.find(block);
  ASSERT_NE(at, std::string::npos);
  std::string const data = text.substr(at + block.size(), 8 * 8);
  // Big-endian doubles row by row: node 2 is (1, 0), 1.0 = 3f f0 00 ...
  EXPECT_EQ((unsigned char)data[16], 0x3f);
  EXPECT_EQ((unsigned char)data[17], 0xf0);
  std::string const next = "$\n_grid.cell_nodes=ia2Create(2,3)\n";
  EXPECT_EQ(text.substr(at + block.size() + 64, next.size()), next);
  EXPECT_NE(text.find("Data{_grid.cell_nodes,encoding='xdr'}\n$\n"), std::string::npos);
}

// Names that Lua source or a shell would take apart are plain file names
// to the reader. Each runs in a child in a directory of its own.
struct OddName {
  char const* name;
  std::string file;
};

void PrintTo(OddName const& c, std::ostream* os) { *os << c.name; }

OddName const odd_names[] = {
    {"leading_bar", "|touch hacked #.grid"},
    {"quote", "q\"); os.exit(3) --.grid"},
    {"bracket_and_quote", "]] os.exit(3) --[[\".xgrid"},
    {"long", std::string(200, 'n') + ".grid"},
};

class OddNameTest : public ::testing::TestWithParam<OddName> {};

TEST_P(OddNameTest, IsReadAsAFile) {
  vxtest::TempDir dir("gridfiles");
  std::string const sub = dir.file(std::string(100, 'd'));  // the whole path is far beyond 104 characters
  ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
  std::string const path = sub + "/" + GetParam().file;
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    if (chdir(sub.c_str()) != 0) return;
    gWrite(plane_grid(), GetParam().file.c_str());
    Ptr<Grid> g = gRead(GetParam().file.c_str());
    report = g ? std::to_string(g->coord->nrow()) + " " + g->grid_name : "none";
    Ptr<Grid> h = gRead(path.c_str());
    report += h ? " absolute " + std::to_string(strlen(h->grid_name)) : " none";
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // The name a grid carries keeps at most 255 characters.
  EXPECT_EQ(r.report, "12 " + GetParam().file + " absolute " + std::to_string(std::min<size_t>(path.size(), 255)));
  EXPECT_NE(access((sub + "/hacked").c_str(), F_OK), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, OddNameTest, ::testing::ValuesIn(odd_names),
                         [](::testing::TestParamInfo<OddName> const& i) { return std::string(i.param.name); });

// Scripts that return no grid.
struct NoGrid {
  char const* name;
  char const* script;
  char const* message;
};

void PrintTo(NoGrid const& c, std::ostream* os) { *os << c.name; }

NoGrid const no_grids[] = {
    {"nil", "return nil\n", "Missing return value in return Grid(_gfile_read_script())\n"},
    {"nothing", "x = 1\n", "Missing return value in return Grid(_gfile_read_script())\n"},
    {"number", "return 5\n", "Wrong return type in  return Grid(_gfile_read_script()): should be Ptr< Grid > *\n"},
    {"array", "return ia1Create(3)\n",
     "Wrong return type in  return Grid(_gfile_read_script()): should be Ptr< Grid > *\n"},
};

class NoGridTest : public ::testing::TestWithParam<NoGrid> {};

TEST_P(NoGridTest, GivesAnEmptyResult) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.write("hand.geom", GetParam().script);
  vxtest::ChildResult r =
      vxtest::run_in_child([&](std::string& report) { report = gRead(path.c_str()) ? "grid" : "empty"; });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.report, "empty");
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Scripts, NoGridTest, ::testing::ValuesIn(no_grids),
                         [](::testing::TestParamInfo<NoGrid> const& i) { return std::string(i.param.name); });

TEST(LuaScript, HandWrittenGeometryScript) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.write(
      "tri.geom",
      "x = da2Create(3,2)\nData{x}\n$\n0 0\n1 0\n0 1\n$\n"
      "c = ia2Create(1,3)\nData{c}\n$\n1 2 3\n$\n"
      "r = ia1Create(1)\nData{r}\n$\n1\n$\n"
      "b = ia2Create(3,2)\nData{b}\n$\n1 2\n2 3\n3 1\n$\n"
      "br = ia1Create(3)\nData{br}\n$\n1\n2\n3\n$\n"
      "return gCreate(x, c, r, b, br)\n");
  Ptr<Grid> g = gRead(path.c_str());
  ASSERT_TRUE(g);
  EXPECT_EQ(rows_of(gCellNodes(g)), (Rows{{1, 2, 3}}));
  EXPECT_EQ(values(gBFaceRegions(g)), (std::vector<int>{1, 2, 3}));
}

// Text put in front of a grid the program wrote: what a received file
// might try. Each is refused as a Lua error, and nothing it names is made.
struct Reach {
  char const* name;
  char const* code;
  char const* message;
};

void PrintTo(Reach const& c, std::ostream* os) { *os << c.name; }

Reach const reaches[] = {
    {"os", "os.execute('touch made')\n", "attempt to index global 'os' (a nil value)"},
    {"io", "io.open('made', 'w'):write('x')\n", "attempt to index global 'io' (a nil value)"},
    {"require", "require('os').execute('touch made')\n", "attempt to call global 'require' (a nil value)"},
    {"dofile", "dofile('made')\n", "attempt to call global 'dofile' (a nil value)"},
    {"loadstring", "loadstring('os.execute(\"touch made\")')()\n", "attempt to call global 'loadstring'"},
    {"debug", "debug.getregistry()\n", "attempt to index global 'debug' (a nil value)"},
    {"the globals", "getfenv(0).os.execute('touch made')\n", "attempt to call global 'getfenv'"},
    {"a module", "mbase.fileOpen('made', 'w')\n", "attempt to index global 'mbase' (a nil value)"},
    {"through Data", "Data{io}\n", "Data: no array given"},
    {"an endless loop", "while true do end\n", "the file runs too long"},
    {"compiled code", "\x1bLuaQ\n", "line 1: compiled code is not read from a data file"},
    {"a string method", "local r = ('a'):rep(40):find(('a*'):rep(40) .. 'b')\n", "attempt to index a string value"},
    {"loops in many chunks", "for i = 1, 600000 do end\n$\nfor i = 1, 600000 do end\n$\n", "the file runs too long"},
    {"doubled strings", "local s = 'x' for i = 1, 40 do s = s .. s end\n", "the file allocates too much memory"},
};

class ReachTest : public ::testing::TestWithParam<Reach> {};

TEST_P(ReachTest, IsRefused) {
  vxtest::TempDir dir("gridfiles");
  for (char const* ext : {"grid", "xgrid", "geom"}) {
    std::string const path = dir.file(std::string("w.") + ext), made = dir.file("made");
    vxtest::ChildResult r = vxtest::run_in_child(
        [&](std::string& report) {
          if (chdir(dir.path().c_str()) != 0) return;
          gWriteGrid(square(), path.c_str());
          std::string const body = vxtest::read_file(path);
          dir.write(std::string("w.") + ext, GetParam().code + body);
          ErrorRaiseScope scope;
          try {
            report = gRead(path.c_str()) ? "grid" : "empty";
          } catch (ErrorFatal const& e) {
            report = e.text;
          }
        },
        60);
    EXPECT_EQ(r.status, 0) << ext << r.out << r.err;
    EXPECT_NE(r.report.find(GetParam().message), std::string::npos) << ext << ": " << r.report;
    EXPECT_NE(access(made.c_str(), F_OK), 0) << ext;
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ReachTest, ::testing::ValuesIn(reaches), [](::testing::TestParamInfo<Reach> const& i) {
  std::string n = i.param.name;
  std::replace(n.begin(), n.end(), ' ', '_');
  return n;
});

// What a hand-written script needs still reads: loops, the array commands
// and math fill the arrays.
TEST(LuaScript, HandWrittenScriptComputesItsArrays) {
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.write(
      "fan.geom",
      "local n = 5\nlocal x = da2Create(n + 1, 2)\n"
      "for i = 1, n do local a = 2 * math.pi * i / n da2Set(x, i, 1, math.cos(a)) da2Set(x, i, 2, math.sin(a)) end\n"
      "local c, r = ia2Create(n, 3), ia1Create(n)\n"
      "for i = 1, n do ia2Set(c, i, 1, n + 1) ia2Set(c, i, 2, i) ia2Set(c, i, 3, i % n + 1) ia1Set(r, i, 1) end\n"
      "local b, br = ia2Create(n, 2), ia1Create(n)\n"
      "for i = 1, n do ia2Set(b, i, 1, i) ia2Set(b, i, 2, i % n + 1) ia1Set(br, i, ia2NRow(b)) end\n"
      "return gCreate(x, c, r, b, br)\n");
  Ptr<Grid> g = gRead(path.c_str());
  ASSERT_TRUE(g);
  EXPECT_EQ(g->coord->nrow(), 6);
  EXPECT_EQ(rows_of(gCellNodes(g)).size(), 5u);
}

}  // namespace
