// Generator 1.4.1 behind the drivers: selecting it, point sets meshed with
// and without added points, its generator files written and read back, and
// the encroachment check of a mesh's boundary, which uses 1.4.1 whatever
// version is selected.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "exactcheck.h"
#include "gridgen/qembra/qembragen.h"
#include "gridgen/qembra/qembrawrap.h"
#include "vxtest/child_process.h"
#include "vxtest/paths.h"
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

// A near-regular tetrahedron: no corner lies in the diametral ball of an
// edge or face it is not on.
std::initializer_list<std::array<double, 3>> const kCorners = {
    {0, 0, 0}, {2, 0, 0}, {1, 1.7320508075688772, 0}, {1, 0.5773502691896258, 1.632993161855452}};

// The tetrahedron as one cell, or split into four at `inner`.
Ptr<GridGenIO> tetrahedron_mesh(bool split, std::array<double, 3> inner) {
  Ptr<GridGenIO> gg = ggCreate();
  std::vector<std::array<double, 3>> xyz(kCorners);
  if (split) xyz.push_back(inner);
  gg->points = da2Create((int)xyz.size(), 3);
  for (size_t i = 0; i < xyz.size(); ++i)
    for (int k = 0; k < 3; ++k) (*gg->points)((int)i + 1, k + 1) = xyz[i][k];
  std::vector<std::array<int, 4>> cells;
  if (split)
    cells = {{1, 2, 3, 5}, {1, 2, 5, 4}, {2, 3, 5, 4}, {1, 5, 3, 4}};
  else
    cells = {{1, 2, 3, 4}};
  gg->cells = ia2Create((int)cells.size(), 4);
  gg->cellregions = ia1Create((int)cells.size());
  for (size_t t = 0; t < cells.size(); ++t) {
    for (int k = 0; k < 4; ++k) (*gg->cells)((int)t + 1, k + 1) = cells[t][k];
    (*gg->cellregions)((int)t + 1) = 1;
  }
  gg->facets = ia2Create(4, 3);
  gg->facetregions = ia1Create(4);
  int const faces[4][3] = {{1, 2, 3}, {1, 2, 4}, {2, 3, 4}, {1, 3, 4}};
  for (int f = 0; f < 4; ++f) {
    for (int k = 0; k < 3; ++k) (*gg->facets)(f + 1, k + 1) = faces[f][k];
    (*gg->facetregions)(f + 1) = f + 1;
  }
  return gg;
}

TEST_F(DriverQembra141, BoundaryEncroachmentWhateverVersionIsSelected) {
  struct Row {
    const char* name;
    bool split;
    std::array<double, 3> inner;
    bool encroached;
  } const table[] = {
      {"one_tetrahedron", false, {0, 0, 0}, false},
      {"split_just_above_the_bottom_face", true, {1, 0.5773502691896258, 0.05}, true},
  };
  for (qembra_version v : {qembra_version_142, qembra_version_141}) {
    if (v == qembra_version_142) ggQembraVersion142();
    for (Row const& r : table)
      EXPECT_EQ(ggQembraDelaunyOnBoundary(tetrahedron_mesh(r.split, r.inner)), r.encroached) << r.name;
    EXPECT_EQ(ggQembraVersion(), v);
    ggQembraVersion141();
  }
}

// A given mesh of a flat box (4 x 4 x 0.25, side markers 1-6, made by
// 1.4.2) refined by 1.4.1 from its files: the box filled exactly, every
// side's area under its marker, and the volume bound kept.
TEST_F(DriverQembra141, GivenMeshRefinedFromItsFiles) {
  vxtest::TempDir dir("gridgen141");
  double const lo[3] = {0, 0, 0}, hi[3] = {4, 4, 0.25};
  ggQembraVersion142();
  Ptr<GridGenIO> given = ggQembra(box_record(lo, hi), "pQ");
  ASSERT_TRUE(given);
  ggDumpQembra(given, dir.file("box.ele").c_str());
  ggQembraVersion141();
  struct Row {
    const char* switches;
    double maxvolume;  // 0: no bound
  } const rows[] = {{"rQ", 0}, {"rq1.414Q", 0}, {"ra0.02Q", 0.02}};
  for (Row const& r : rows) {
    SCOPED_TRACE(r.switches);
    Ptr<GridGenIO> out = ggQembraF(dir.file("box.ele").c_str(), r.switches);
    ASSERT_TRUE(out);
    MeshSummary s = summarize(*out);
    EXPECT_EQ(s.flat, 0);
    EXPECT_EQ(s.mixed_orientation, 0);
    EXPECT_NEAR(s.volume, 4.0, 1e-12);
    // Two sides of area 16, four of area 1, each under its own marker.
    std::multiset<long> areas;
    for (int m = 1; m <= 6; ++m) areas.insert(std::lround(s.markerarea[m] * 1e9));
    EXPECT_EQ(areas, (std::multiset<long>{1000000000, 1000000000, 1000000000, 1000000000,
                                          16000000000, 16000000000}));
    if (r.maxvolume > 0) { EXPECT_LE(s.maxvolume, r.maxvolume); }
  }
}

// The tetrahedra -V counts above the volume bound on lines that name the
// rule keeping them; a bare count is added to `bare`.
int named_above_volume(std::string const& out, int* bare) {
  const std::string tag = " tetrahedra remain above the volume bound";
  int named = 0;
  for (size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at + 1)) {
    size_t begin = out.rfind('\n', at);
    begin = begin == std::string::npos ? 0 : begin + 1;
    const int n = std::atoi(out.c_str() + begin);
    *bare += out.compare(at + tag.size(), 2, " (") == 0 ? 0 : n;
    named += n;
  }
  return named;
}

// Beside a quadrilateral and a triangle whose corners lie 1e-7 apart, the
// last pass's centroids encroach subfaces whose centres lie off their
// facets, and both splits are refused: every tetrahedron left above the
// volume bound is counted at -V under that rule, none under a bare count.
TEST_F(DriverQembra141, VolumeBoundLeftIsNamed) {
  const std::string poly = vxtest::path("QEMBRA_WALK_FIXTURES") + "/corners_near_1e-7_turned.poly";
  const double bound = 0.001;
  vxtest::ChildResult r = vxtest::run_in_child(
      [&](std::string& report) {
        ggQembraVersion141();
        Ptr<GridGenIO> out = ggQembraF(poly.c_str(), "pqa0.001V");
        if (!out) {
          report = "nil";
          return;
        }
        int above = 0;
        for (int c = 1; c <= out->cells->nrow(); ++c) {
          double p[4][3];
          for (int i = 0; i < 4; ++i) {
            for (int k = 0; k < 3; ++k) p[i][k] = (*out->points)((*out->cells)(c, i + 1), k + 1);
          }
          double u[3], v[3], w[3];
          for (int k = 0; k < 3; ++k) {
            u[k] = p[1][k] - p[0][k];
            v[k] = p[2][k] - p[0][k];
            w[k] = p[3][k] - p[0][k];
          }
          const double det = u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                             u[2] * (v[0] * w[1] - v[1] * w[0]);
          if (std::fabs(det) / 6 > bound * (1 + 1e-9)) above++;
        }
        report = std::to_string(above);
      },
      600);
  ASSERT_EQ(r.status, 0) << output_tail(r.out) << r.err;
  ASSERT_NE(r.report, "nil") << output_tail(r.out) << r.err;
  int bare = 0;
  EXPECT_EQ(named_above_volume(r.out, &bare), std::atoi(r.report.c_str())) << output_tail(r.out);
  EXPECT_EQ(bare, 0) << output_tail(r.out);
}

}  // namespace
