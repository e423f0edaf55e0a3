// Generator 1.4.1 behind the drivers: selecting it, point sets meshed with
// and without added points, its generator files written and read back, and
// the encroachment check of a mesh's boundary, which uses 1.4.1 whatever
// version is selected.
#include <gtest/gtest.h>

#include <string>

#include "exactcheck.h"
#include "gridgen/qembra/qembragen.h"
#include "gridgen/qembra/qembrawrap.h"
#include "vxtest/tempdir.h"

namespace {

class DriverQembra141 : public ::testing::Test {
 protected:
  void SetUp() override { ggQembraVersion141(); }
  void TearDown() override { ggQembraVersion142(); }
};

Ptr<TArray2<double>> rows(std::initializer_list<std::array<double, 3>> xyz) {
  Ptr<TArray2<double>> a = da2Create((int)xyz.size(), 3);
  int i = 1;
  for (auto const& p : xyz) {
    for (int k = 0; k < 3; ++k) (*a)(i, k + 1) = p[k];
    ++i;
  }
  return a;
}

// The eight corners of the unit cube and its centre.
Ptr<GridGenIO> cube_points() {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = rows({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                     {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0.5, 0.5, 0.5}});
  return gg;
}

TEST_F(DriverQembra141, SelectedAloneAmongTheThree) {
  EXPECT_TRUE(ggIsQembraVersion141());
  EXPECT_FALSE(ggIsQembraVersion142());
  EXPECT_FALSE(ggIsQembraVersion143());
  EXPECT_EQ(ggQembraVersion(), qembra_version_141);
}

TEST_F(DriverQembra141, PointSetFillsItsHull) {
  Ptr<GridGenIO> out = ggQembra(cube_points(), "Q");
  ASSERT_TRUE(out);
  EXPECT_EQ(out->points->nrow(), 9);
  MeshSummary s = summarize(*out);
  EXPECT_EQ(s.flat, 0);
  EXPECT_EQ(s.mixed_orientation, 0);
  EXPECT_NEAR(s.volume, 1.0, 1e-12);
}

TEST_F(DriverQembra141, ReferencePointsAreAddedWithI) {
  Ptr<GridGenIO> in = cube_points();
  in->refpoints = rows({{0.25, 0.25, 0.25}, {0.75, 0.5, 0.25}});
  double const* before = in->refpoints->getVal();
  Ptr<GridGenIO> out = ggQembra(in, "iQ");
  ASSERT_TRUE(out);
  EXPECT_EQ(out->points->nrow(), 11);
  EXPECT_NEAR(summarize(*out).volume, 1.0, 1e-12);
  // The input keeps its own array.
  EXPECT_EQ(in->refpoints->getVal(), before);
  EXPECT_EQ((*in->refpoints)(2, 1), 0.75);
}

TEST_F(DriverQembra141, DumpAndLoadTheMesh) {
  vxtest::TempDir dir("gridgen141");
  Ptr<GridGenIO> mesh = ggQembra(cube_points(), "Q");
  ASSERT_TRUE(mesh);
  ggDumpQembra(mesh, dir.file("cube.out.ele").c_str());
  Ptr<GridGenIO> back = ggLoadQembra(dir.file("cube.out.ele").c_str());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->points->nrow(), mesh->points->nrow());
  ASSERT_EQ(back->cells->nrow(), mesh->cells->nrow());
  for (int t = 1; t <= mesh->cells->nrow(); ++t)
    for (int k = 1; k <= 4; ++k) ASSERT_EQ((*back->cells)(t, k), (*mesh->cells)(t, k)) << t;
  // A run on the node file alone meshes the points again.
  Ptr<GridGenIO> again = ggQembraF(dir.file("cube.out.node").c_str(), "Q");
  ASSERT_TRUE(again);
  EXPECT_NEAR(summarize(*again).volume, 1.0, 1e-12);
}

// A tetrahedron split at an inner point; `inner` decides whether the point
// lies in the diametral ball of the bottom face.
Ptr<GridGenIO> split_tetrahedron(std::array<double, 3> inner) {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = rows({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}, inner});
  gg->cells = ia2Create(4, 4);
  int const cells[4][4] = {{1, 2, 3, 5}, {1, 2, 5, 4}, {2, 3, 5, 4}, {1, 5, 3, 4}};
  for (int t = 0; t < 4; ++t)
    for (int k = 0; k < 4; ++k) (*gg->cells)(t + 1, k + 1) = cells[t][k];
  gg->cellregions = ia1Create(4);
  for (int t = 1; t <= 4; ++t) (*gg->cellregions)(t) = 1;
  gg->facets = ia2Create(4, 3);
  int const faces[4][3] = {{1, 2, 3}, {1, 2, 4}, {2, 3, 4}, {1, 3, 4}};
  for (int f = 0; f < 4; ++f)
    for (int k = 0; k < 3; ++k) (*gg->facets)(f + 1, k + 1) = faces[f][k];
  gg->facetregions = ia1Create(4);
  for (int f = 1; f <= 4; ++f) (*gg->facetregions)(f) = f;
  return gg;
}

TEST_F(DriverQembra141, BoundaryEncroachmentWhateverVersionIsSelected) {
  struct Row {
    const char* name;
    std::array<double, 3> inner;
    bool encroached;
  } const table[] = {
      {"centroid_far_from_every_face", {1, 1, 1}, false},
      {"just_above_the_bottom_face", {1, 1, 0.05}, true},
  };
  for (qembra_version v : {qembra_version_142, qembra_version_141}) {
    if (v == qembra_version_142) ggQembraVersion142();
    for (Row const& r : table) {
      EXPECT_EQ(ggQembraDelaunyOnBoundary(split_tetrahedron(r.inner)), r.encroached) << r.name;
    }
    EXPECT_EQ(ggQembraVersion(), v);
  }
}

}  // namespace
