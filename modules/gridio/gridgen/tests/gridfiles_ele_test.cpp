// Tetrahedral grids as .ele through each generator version: the
// generator's node, element and face files, read back by gRead.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>

#include "gridgen/gridfile_dispatch.h"
#include "gridgen/qembra/qembrawrap.h"
#include "gridgen/tests/gridfiles_fixtures.h"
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

}  // namespace
