// The single-tetrahedron generators run through each runnable generator
// version: total volume, boundary area per face region, volume bound and
// kept boundary triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "exactcheck.h"
#include "gridgen/gridgridgen.h"
#include "gridgen/gridrefine.h"
#include "gridgen/qembra/qembragen.h"
#include "gridgen/qembra/qembrawrap.h"
#include "gridgen/simplegen3d.h"
#include "reports.h"

namespace {

double tet_volume(TArray2<double>& x, TArray2<int>& c, int i) {
  double u[3][3];
  for (int e = 0; e < 3; ++e)
    for (int k = 0; k < 3; ++k) u[e][k] = x(c(i, e + 1), k + 1) - x(c(i, 4), k + 1);
  return std::fabs(u[0][0] * (u[1][1] * u[2][2] - u[1][2] * u[2][1]) -
                   u[0][1] * (u[1][0] * u[2][2] - u[1][2] * u[2][0]) +
                   u[0][2] * (u[1][0] * u[2][1] - u[1][1] * u[2][0])) /
         6;
}

double triangle_area(TArray2<double>& x, TArray2<int>& f, int i) {
  double a[3], b[3];
  for (int k = 0; k < 3; ++k) {
    a[k] = x(f(i, 2), k + 1) - x(f(i, 1), k + 1);
    b[k] = x(f(i, 3), k + 1) - x(f(i, 1), k + 1);
  }
  double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) / 2;
}

struct Measures {
  double volume = 0, largest = 0;
  std::map<int, double> areas;
  int nbfaces = 0;
};

Measures measure(Ptr<Grid> const& g) {
  Measures m;
  TArray2<double>& x = *g->coord;
  TArray2<int>& cells = *gCellNodes(g);
  for (int i = 1; i <= cells.nrow(); ++i) {
    double v = tet_volume(x, cells, i);
    m.volume += v;
    m.largest = std::max(m.largest, v);
  }
  TArray2<int>& faces = *gBFaceNodes(g);
  Ptr<IArray1> regions = gBFaceRegions(g);
  m.nbfaces = faces.nrow();
  for (int i = 1; i <= faces.nrow(); ++i) m.areas[(*regions)(i)] += triangle_area(x, faces, i);
  return m;
}

class SimpleRuns : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { use_version(GetParam()); }
  void TearDown() override { ggQembraVersion142(); }
};

std::string version_name(::testing::TestParamInfo<int> const& i) {
  return "Version" + std::to_string(i.param);
}

void expect_unit_faces(Measures const& m) {
  EXPECT_NEAR(m.volume, 1.0 / 6, 1e-12);
  ASSERT_EQ(m.areas.size(), 4u);
  EXPECT_NEAR(m.areas.at(1), std::sqrt(3.0) / 2, 1e-12);
  for (int r = 2; r <= 4; ++r) EXPECT_NEAR(m.areas.at(r), 0.5, 1e-12) << r;
}

TEST_P(SimpleRuns, TetrahedronWithVolumeBound) {
  Ptr<Grid> g = gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10);
  ASSERT_TRUE(g);
  Measures m = measure(g);
  expect_unit_faces(m);
  EXPECT_LE(m.largest, 1.0 / 60 * (1 + 1e-12));
  ASSERT_TRUE(g->regionvolumes);
  EXPECT_NEAR((*g->regionvolumes)(1), 1.0 / 60, 1e-15);
}

TEST_P(SimpleRuns, EdgePointPolygons) {
  Ptr<Grid> g = gGenerateTetrahedron2(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 3);
  ASSERT_TRUE(g);
  expect_unit_faces(measure(g));
}

TEST_P(SimpleRuns, SubdividedFacesAreKept) {
  Ptr<Grid> g = gGenerateTetrahedron3(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 2);
  ASSERT_TRUE(g);
  Measures m = measure(g);
  expect_unit_faces(m);
  EXPECT_EQ(m.nbfaces, 64);
}

struct Wide : ggEdgeRef {
  double maxlength(int, double*) override { return 10; }
};

// An edge criterion goes to the driver and to gGenerate as it is, under the
// version whose generator takes one; the others refuse it in gGenerate.
TEST_P(SimpleRuns, EdgeCriterionAcceptedAsIs) {
  double const c[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  Ptr<ggEdgeRef> ref(new Wide);
  Ptr<GridGenIO> out = ggQembra(ggTetrahedronRecord(c, 10), "paqQ", ref);
  ASSERT_TRUE(out);
  if (GetParam() != 143) {
    Reports rep("gridio");
    EXPECT_FALSE(gGenerate(ggTetrahedronRecord(c, 10), "paqQ", ref));
    EXPECT_NE(rep.with("takes no size function"), "");
    return;
  }
  Ptr<Grid> g = gGenerate(ggTetrahedronRecord(c, 10), "paqQ", ref);
  ASSERT_TRUE(g);
  expect_unit_faces(measure(g));
  EXPECT_EQ(gCellNodes(g)->nrow(), out->cells->nrow());
}

// Bounds of half each cell's volume: the refined grid keeps the volume and
// has no tetrahedron above the largest bound. Version 1.4.1 relaxes a given
// mesh's own bounds by 1.2 at every split so that refinement ends: there
// every cell is still smaller than the largest one given.
TEST_P(SimpleRuns, RefinedUnderHalfTheVolumes) {
  Ptr<Grid> g = gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10);
  ASSERT_TRUE(g);
  TArray2<int>& c = *gCellNodes(g);
  Ptr<TArray1<double>> half = da1Create(c.nrow());
  double largest_bound = 0;
  for (int i = 1; i <= c.nrow(); ++i) {
    (*half)(i) = tet_volume(*g->coord, c, i) / 2;
    largest_bound = std::max(largest_bound, (*half)(i));
  }
  Ptr<Grid> fine = gRefine(g, half, "raQ");
  ASSERT_TRUE(fine);
  Measures m = measure(fine);
  EXPECT_NEAR(m.volume, 1.0 / 6, 1e-12);
  EXPECT_GT(gCellNodes(fine)->nrow(), c.nrow());
  if (GetParam() == 141) {
    EXPECT_LT(m.largest, 2 * largest_bound);
  } else {
    EXPECT_LE(m.largest, largest_bound * (1 + 1e-12));
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, SimpleRuns, ::testing::Values(141, 142, 143), version_name);

// Every tetrahedron of the three generators keeps the volume bound, also
// where the surface hands the generator each corner three times (the edge
// points of gGenerateTetrahedron2); volumes exact, their sum the whole.
struct BoundRow {
  const char* name;
  std::function<Ptr<Grid>()> make;
  double bound;
};

BoundRow const bound_rows[] = {
    {"Tetrahedron10", [] { return gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10); },
     1.0 / 60},
    {"Tetrahedron2Edges5", [] { return gGenerateTetrahedron2(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 5); },
     1.0 / 6 / 25},
    {"Tetrahedron2Edges6", [] { return gGenerateTetrahedron2(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 6); },
     1.0 / 6 / 45},
    {"Tetrahedron3Level3", [] { return gGenerateTetrahedron3(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 3); },
     1.0 / 6 / 112},
};

class SimpleBounds : public ::testing::TestWithParam<std::tuple<int, BoundRow>> {
 protected:
  void SetUp() override { use_version(std::get<0>(GetParam())); }
  void TearDown() override { ggQembraVersion142(); }
};

TEST_P(SimpleBounds, EveryCellWithinTheBound) {
  BoundRow const& row = std::get<1>(GetParam());
  Ptr<Grid> g = row.make();
  ASSERT_TRUE(g);
  Ptr<GridGenIO> gg = ggCreateG(g);
  MeshSummary const s = summarize(*gg);
  EXPECT_EQ(s.flat, 0);
  EXPECT_EQ(s.mixed_orientation, 0);
  EXPECT_NEAR(s.volume, 1.0 / 6, 1e-15);
  std::vector<double> const v = cell_volumes(*gg);
  for (size_t t = 0; t < v.size(); ++t)
    EXPECT_LE(v[t], row.bound * (1 + 1e-12)) << "tetrahedron " << t + 1;
}

INSTANTIATE_TEST_SUITE_P(Rows, SimpleBounds,
                         ::testing::Combine(::testing::Values(141, 142, 143),
                                            ::testing::ValuesIn(bound_rows)),
                         [](::testing::TestParamInfo<std::tuple<int, BoundRow>> const& i) {
                           return std::get<1>(i.param).name + std::string("_Version") +
                                  std::to_string(std::get<0>(i.param));
                         });

}  // namespace
