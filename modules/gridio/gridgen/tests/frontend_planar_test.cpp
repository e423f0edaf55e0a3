// The 2-D generators run through the planar mesher: areas, regions,
// boundary lengths, bounds and angles of the triangles they make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "gridgen/gggenerate.h"
#include "gridgen/gridgridgen.h"
#include "gridgen/gridrefine.h"
#include "gridgen/simplegen2d.h"

namespace {

struct Planar {
  double area = 0, largest = 0, smallest_angle = 180;
  std::set<int> cellregions;
  std::map<int, double> lengths;  // boundary length per region
};

double dist(TArray2<double>& x, int a, int b) {
  return std::hypot(x(a, 1) - x(b, 1), x(a, 2) - x(b, 2));
}

Planar measure(Ptr<Grid> const& g) {
  Planar m;
  TArray2<double>& x = *g->coord;
  TArray2<int>& c = *gCellNodes(g);
  Ptr<IArray1> cr = gCellRegions(g);
  for (int i = 1; i <= c.nrow(); ++i) {
    int p[3] = {c(i, 1), c(i, 2), c(i, 3)};
    double a = std::fabs((x(p[1], 1) - x(p[0], 1)) * (x(p[2], 2) - x(p[0], 2)) -
                         (x(p[2], 1) - x(p[0], 1)) * (x(p[1], 2) - x(p[0], 2))) / 2;
    m.area += a;
    m.largest = std::max(m.largest, a);
    m.cellregions.insert((*cr)(i));
    for (int k = 0; k < 3; ++k) {
      double l0 = dist(x, p[(k + 1) % 3], p[(k + 2) % 3]);
      double l1 = dist(x, p[k], p[(k + 1) % 3]), l2 = dist(x, p[k], p[(k + 2) % 3]);
      double cosk = (l1 * l1 + l2 * l2 - l0 * l0) / (2 * l1 * l2);
      m.smallest_angle = std::min(m.smallest_angle, std::acos(cosk) * 180 / M_PI);
    }
  }
  TArray2<int>& f = *gBFaceNodes(g);
  Ptr<IArray1> fr = gBFaceRegions(g);
  for (int i = 1; i <= f.nrow(); ++i) m.lengths[(*fr)(i)] += dist(x, f(i, 1), f(i, 2));
  return m;
}

TEST(PlanarRuns, RectangleAreasRegionsAndAngles) {
  Ptr<Grid> g = gGenerateRect(2, 1, 0, 0, 50);
  ASSERT_TRUE(g);
  Planar m = measure(g);
  EXPECT_NEAR(m.area, 2, 1e-12);
  EXPECT_EQ(m.cellregions, std::set<int>{1});
  EXPECT_LE(m.largest, 0.04 * (1 + 1e-12));
  EXPECT_GE(m.smallest_angle, 20);
  ASSERT_EQ(m.lengths.size(), 4u);
  double const want[4] = {2, 1, 2, 1};
  for (int r = 1; r <= 4; ++r) EXPECT_NEAR(m.lengths[r], want[r - 1], 1e-12) << r;
}

TEST(PlanarRuns, TriangleEdgesKeepTheirRegions) {
  Ptr<Grid> g = gGenerateTriangle2(0, 0, 1, 0, 0, 1, 3);
  ASSERT_TRUE(g);
  Planar m = measure(g);
  EXPECT_NEAR(m.area, 0.5, 1e-12);
  ASSERT_EQ(m.lengths.size(), 6u);
  for (int r = 1; r <= 6; ++r) EXPECT_GT(m.lengths[r], 0) << r;
}

struct Constant : ggEdgeRef {
  double h;
  explicit Constant(double v) : h(v) {}
  double maxlength(int, double*) override { return h; }
};

TEST(PlanarRuns, EdgeCriterionBoundsTheLongestEdges) {
  Ptr<GridGenIO> rec = ggRectRecord(0, 0, 1, 1, 1);
  Ptr<ggEdgeRef> ref(new Constant(0.15));
  Ptr<GridGenIO> out = ggGenerate(rec, "pqQu", ref);
  ASSERT_TRUE(out);
  TArray2<double>& x = *out->points;
  TArray2<int>& c = *out->cells;
  for (int i = 1; i <= c.nrow(); ++i) {
    double l = std::max({dist(x, c(i, 1), c(i, 2)), dist(x, c(i, 2), c(i, 3)),
                         dist(x, c(i, 3), c(i, 1))});
    EXPECT_LE(l, 0.15) << i;
  }
}

TEST(PlanarRuns, RefinedCellsWithinHalfTheirAreas) {
  Ptr<Grid> g = gGenerateRect(0, 0, 1, 1, 10);
  ASSERT_TRUE(g);
  TArray2<double>& x = *g->coord;
  TArray2<int>& c = *gCellNodes(g);
  Ptr<TArray1<double>> half = da1Create(c.nrow());
  double largest_bound = 0;
  for (int i = 1; i <= c.nrow(); ++i) {
    double a = std::fabs((x(c(i, 2), 1) - x(c(i, 1), 1)) * (x(c(i, 3), 2) - x(c(i, 1), 2)) -
                         (x(c(i, 3), 1) - x(c(i, 1), 1)) * (x(c(i, 2), 2) - x(c(i, 1), 2))) / 2;
    (*half)(i) = a / 2;
    largest_bound = std::max(largest_bound, a / 2);
  }
  Ptr<Grid> fine = gRefine(g, half, "raQ");
  ASSERT_TRUE(fine);
  Planar m = measure(fine);
  EXPECT_NEAR(m.area, 1, 1e-12);
  EXPECT_GT(gCellNodes(fine)->nrow(), c.nrow());
  EXPECT_LE(m.largest, largest_bound * (1 + 1e-12));  // no cell above the largest bound
}

}  // namespace
