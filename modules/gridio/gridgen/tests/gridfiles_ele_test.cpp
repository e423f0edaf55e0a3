// Tetrahedral grids as .ele through each generator version: the
// generator's node, element and face files, read back by gRead; planar
// grids as the three files of their own, read back the same way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>

#include "gridgen/gridfile_dispatch.h"
#include "gridgen/qembra/qembrawrap.h"
#include "gridgen/tests/gridfiles_fixtures.h"
#include "stdcxx/error.h"
#include "vxtest/tempdir.h"

namespace {

using namespace gftest;

double total_volume(Ptr<Grid> const& g) {
  DArray2& x = *g->coord;
  IArray2& c = *gCellNodes(g);
  double v = 0;
  for (int i = 1; i <= c.nrow(); ++i) {
    double u[3][3];
    for (int e = 0; e < 3; ++e)
      for (int k = 0; k < 3; ++k) u[e][k] = x(c(i, e + 1), k + 1) - x(c(i, 4), k + 1);
    v += std::fabs(u[0][0] * (u[1][1] * u[2][2] - u[1][2] * u[2][1]) -
                   u[0][1] * (u[1][0] * u[2][2] - u[1][2] * u[2][0]) +
                   u[0][2] * (u[1][0] * u[2][1] - u[1][1] * u[2][0])) / 6;
  }
  return v;
}

class EleVersions : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (GetParam() == 141) ggQembraVersion141();
    if (GetParam() == 142) ggQembraVersion142();
    if (GetParam() == 143) ggQembraVersion143();
  }
  void TearDown() override { ggQembraVersion142(); }
};

TEST_P(EleVersions, GeneratorFilesReadBack) {
  vxtest::TempDir dir("gridfiles");
  Ptr<Grid> g = box_grid();
  gWrite(g, dir.file("x.ele").c_str());
  for (const char* ext : {".node", ".ele", ".face"})
    EXPECT_EQ(access(dir.file(std::string("x") + ext).c_str(), F_OK), 0) << ext;
  EXPECT_NE(access(dir.file("x.edge").c_str(), F_OK), 0);
  Ptr<Grid> back = gRead(dir.file("x.ele").c_str());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->coord->nrow(), g->coord->nrow());
  EXPECT_EQ(gCellNodes(back)->nrow(), gCellNodes(g)->nrow());
  EXPECT_EQ(gBFaceNodes(back)->nrow(), gBFaceNodes(g)->nrow());
  EXPECT_NEAR(total_volume(back), total_volume(g), 1e-12);
  for (int i = 1; i <= g->coord->nrow(); ++i)
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR((*back->coord)(i, k), (*g->coord)(i, k), 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Versions, EleVersions, ::testing::Values(141, 142, 143),
                         [](::testing::TestParamInfo<int> const& i) {
                           return "Version" + std::to_string(i.param);
                         });

// A planar grid written as .ele comes back with its coordinates, cells,
// regions and boundary edges; files that do not fit are refused naming the
// file and line.
TEST(PlanarEle, ReadsBackWhatIsWritten) {
  vxtest::TempDir dir("gridfiles");
  Ptr<Grid> g = gCreate(da2({{0, 0}, {1, 0}, {1, 1}, {0, 1.5}}, 2), ia2({{1, 2, 3}, {1, 3, 4}}, 3), ia1({1, 2}),
                        ia2({{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 2), ia1({1, 2, 3, 4}));
  std::string const path = dir.file("plane.ele");
  gWrite(g, path.c_str());
  Ptr<Grid> r = gRead(path.c_str());
  ASSERT_TRUE(r);
  EXPECT_EQ(reals(r->coord), reals(g->coord));
  EXPECT_EQ(rows_of(gCellNodes(r)), rows_of(gCellNodes(g)));
  EXPECT_EQ(values(gCellRegions(r)), values(gCellRegions(g)));
  EXPECT_EQ(rows_of(gBFaceNodes(r)), rows_of(gBFaceNodes(g)));
  EXPECT_EQ(values(gBFaceRegions(r)), values(gBFaceRegions(g)));
}

TEST(PlanarEle, FilesThatDoNotFitAreRefused) {
  struct {
    char const* name;
    char const* node;
    char const* ele;
    char const* edge;
    char const* message;
  } const cases[] = {
      {"node_outside", "3 2 0 0\n1 0 0\n2 1 0\n3 0 1\n", "1 3 1\n1 1 2 4 1\n", "0 1\n0\n",
       "t.ele: line 2: node 4 in row 1 of section triangle outside 1..3"},
      {"quadrilaterals", "3 2 0 0\n1 0 0\n2 1 0\n3 0 1\n", "1 4 1\n1 1 2 3 3 1\n", "0 1\n0\n",
       "t.ele: line 1: the rows have 4 corners, not 3"},
      {"no_edge_file", "3 2 0 0\n1 0 0\n2 1 0\n3 0 1\n", "1 3 1\n1 1 2 3 1\n", nullptr, "t.edge"},
  };
  for (auto const& c : cases) {
    vxtest::TempDir dir("gridfiles");
    dir.write("t.node", c.node);
    dir.write("t.ele", c.ele);
    if (c.edge) dir.write("t.edge", c.edge);
    ErrorRaiseScope scope;
    try {
      gRead(dir.file("t.ele").c_str());
      ADD_FAILURE() << c.name << " read";
    } catch (ErrorFatal const& e) {
      EXPECT_NE(e.text.find(c.message), std::string::npos) << c.name << ": " << e.text;
    }
  }
}

}  // namespace
