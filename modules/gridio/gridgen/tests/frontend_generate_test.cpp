// The generation front end (dispatch, switch strings, refusals) through the
// recording driver seam, and the identification of coincident points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exactcheck.h"
#include "frontend_recorder.h"
#include "gridgen/gridgen1d/gridgen1d.h"
#include "gridgen/qembra/qembrawrap.h"
#include "reports.h"
#include "stdsys/dprintf.h"
#include "stdsys/tests/dbgcapture.h"

namespace {

Ptr<GridGenIO> points_record(int n, int dim) {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2Create(n, dim);
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= dim; ++k) (*gg->points)(i, k) = i + 0.1 * k;
  return gg;
}

struct SwitchRow {
  const char* name;
  int dim;
  bool volumes;
  bool verbose;
  double area, quality;
  const char* flags;
};

void PrintTo(SwitchRow const& r, std::ostream* os) { *os << r.name; }

class FrontendSwitches : public ::testing::TestWithParam<SwitchRow> {};

TEST_P(FrontendSwitches, BuiltFromAreaAndQuality) {
  SwitchRow const& r = GetParam();
  Ptr<GridGenIO> in = points_record(4, r.dim);
  if (r.volumes) in->regionvolumes = da1Create(1);
  RecordingDrivers rec;
  dbgSet("gridgen-debug", r.verbose ? 1 : 0);
  ggGenerate(in, r.area, r.quality);
  dbgSet("gridgen-debug", 0);
  EXPECT_EQ(rec.only_flags(), r.flags);
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].dim, r.dim);
  EXPECT_EQ(rec.calls[0].in.p, in.p);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FrontendSwitches,
    ::testing::Values(SwitchRow{"PlanarAll", 2, true, false, 0.5, 30, "pALQaa0.5q30"},
                      SwitchRow{"SpatialVerboseQuality", 3, false, true, 0, 1.414, "pAaVq1.414"},
                      SwitchRow{"PlanarNothing", 2, false, false, 0, 0, "pALQ"},
                      SwitchRow{"PlanarVolumesOnly", 2, true, false, 0, 0, "pALQa"},
                      SwitchRow{"SpatialArea", 3, true, false, 1e-3, -1, "pAaQaa0.001"}));

TEST(Frontend, SwitchStringGoesByDimensionWithItsContext) {
  RecordingDrivers rec;
  ggGenerate(points_record(3, 2), "pzQ");
  ggGenerate(points_record(4, 3), "pq1.2");
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_EQ(rec.calls[0].dim, 2);
  EXPECT_EQ(rec.calls[0].flags, "pzQ");
  EXPECT_NE(rec.calls[0].context.find("ggGenerate(in,pzQ)"), std::string::npos)
      << rec.calls[0].context;
  EXPECT_EQ(rec.calls[1].dim, 3);
  EXPECT_NE(rec.calls[1].context.find("ggGenerate(in,pq1.2)"), std::string::npos);
}

struct SizeTwo : ggEdgeRef {
  double maxlength(int, double*) override { return 2; }
};

// Both criterion forms reach the drivers; an edge criterion is accepted as is.
// In space the version with the size hook is selected.
TEST(Frontend, CriterionFormsReachTheDrivers) {
  RecordingDrivers rec;
  Ptr<ggEdgeRef> edge(new SizeTwo);
  Ptr<ggSimplexRef> simplex = edge;
  use_version(143);
  ggGenerate(points_record(3, 2), "pu", edge);
  ggGenerate(points_record(4, 3), "pu", simplex);
  ggGenerate(points_record(4, 3), "pqQ", simplex);
  ggQembraVersion142();
  ASSERT_EQ(rec.calls.size(), 3u);
  EXPECT_TRUE(rec.calls[0].with_ref);
  EXPECT_EQ(rec.calls[0].dim, 2);
  EXPECT_TRUE(rec.calls[1].with_ref);
  EXPECT_EQ(rec.calls[1].dim, 3);
  // In space the generator's hook takes the criterion; u, the planar
  // mesher's switch for it, is no switch of the generator.
  EXPECT_EQ(rec.calls[0].flags, "pu");
  EXPECT_EQ(rec.calls[1].flags, "p");
  EXPECT_EQ(rec.calls[2].flags, "pqQ");
}

// Versions without the size hook refuse a size function in space, naming the
// version, and run nothing; the plane takes it under any version.
TEST(Frontend, SizeFunctionInSpaceNeedsTheVersionWithTheHook) {
  Ptr<ggSimplexRef> ref(new SizeTwo);
  for (int v : {141, 142}) {
    RecordingDrivers rec;
    use_version(v);
    Reports rep("gridio");
    EXPECT_FALSE(ggGenerate(points_record(4, 3), "pquQ", ref));
    std::string const want = std::string("ggGenerate: generator version ") + (v == 141 ? "1.4.1" : "1.4.2") +
                             " takes no size function; ggQembraVersion143() selects the version that does";
    EXPECT_NE(rep.with(want), "") << v;
    EXPECT_TRUE(rec.calls.empty()) << v;
    ggGenerate(points_record(3, 2), "pqu", ref);
    EXPECT_EQ(rec.calls.size(), 1u) << v;
  }
  ggQembraVersion142();
}

TEST(Frontend, WithoutGeneratorEmptyAndOnlyTheNumberFormSaysSo) {
  RecordingDrivers rec;
  Ptr<ggSimplexRef> ref(new SizeTwo);
  for (Ptr<GridGenIO> in : {points_record(3, 4), ggCreate()}) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ggGenerate(in, "pQ"));
    EXPECT_FALSE(ggGenerate(in, "pQ", ref));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ggGenerate(points_record(3, 4), 1.0, 1.0));
  EXPECT_FALSE(ggGenerate(ggCreate(), 1.0, 1.0));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "No Mesh generator available for dimension 4\n"
            "No Mesh generator available for dimension 0\n");
  EXPECT_TRUE(rec.calls.empty());
}

Ptr<GridGenIO> line_record() {
  Ptr<GridGenIO> gg = ggCreate1D(0, 2, 0.5);
  gg->cells = Ptr<TArray2<int>>();
  gg->cellregions = Ptr<TArray1<int>>();
  return gg;
}

TEST(Frontend, LineGoesToTheLineGeneratorExceptWithACriterion) {
  RecordingDrivers rec;
  // Each half is an exact multiple 2 of the step: three cells each.
  EXPECT_EQ(ggGenerate(line_record(), "a0.25")->cells->nrow(), 6);
  EXPECT_EQ(ggGenerate(line_record(), 0.25, 30)->cells->nrow(), 6);
  IgnoreFatal ignore;
  Reports rep("grid");
  EXPECT_FALSE(ggGenerate(line_record(), "a0.25", Ptr<ggSimplexRef>(new SizeTwo)));
  EXPECT_NE(rep.with("1D is not supported (param 1)"), "");
  EXPECT_TRUE(rec.calls.empty());
}

// ---- identification -------------------------------------------------------

struct IdentRow {
  const char* name;
  std::vector<double> xy;  // 2-D points
  double tol;
  std::vector<double> kept;
  std::vector<int> map;  // image of each input point
};

void PrintTo(IdentRow const& r, std::ostream* os) { *os << r.name; }

class Identify : public ::testing::TestWithParam<IdentRow> {};

TEST_P(Identify, FirstOccurrenceWithinReachWins) {
  IdentRow const& r = GetParam();
  int n = (int)r.xy.size() / 2;
  Ptr<GridGenIO> in = ggCreate();
  in->points = da2Create(n, 2);
  in->cells = ia2Create(1, n);  // one row naming every point
  for (int i = 1; i <= n; ++i) {
    (*in->points)(i, 1) = r.xy[2 * i - 2];
    (*in->points)(i, 2) = r.xy[2 * i - 1];
    (*in->cells)(1, i) = i;
  }
  Ptr<GridGenIO> out = ggIdentifyPoints(in, r.tol);
  std::vector<double> kept;
  for (int k = 1; k <= out->points->nrow(); ++k)
    kept.push_back((*out->points)(k, 1)), kept.push_back((*out->points)(k, 2));
  EXPECT_EQ(kept, r.kept);
  std::vector<int> map;
  for (int i = 1; i <= n; ++i) map.push_back((*out->cells)(1, i));
  EXPECT_EQ(map, r.map);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Identify,
    ::testing::Values(
        IdentRow{"ZeroToleranceMergesNothing", {1, 1, 1, 1}, 0, {1, 1, 1, 1}, {1, 2}},
        IdentRow{"NegativeToleranceAsItsSize", {1, 1, 1, 1.05}, -0.1, {1, 1}, {1, 1}},
        IdentRow{"DistanceEqualToToleranceStays", {0, 0, 0.5, 0}, 0.5, {0, 0, 0.5, 0}, {1, 2}},
        // The third point is compared with the first only: the second is gone.
        IdentRow{"ChainDoesNotPropagate", {0, 0, 0.6, 0, 1.2, 0}, 0.7, {0, 0, 1.2, 0}, {1, 1, 2}},
        IdentRow{"EarliestOfSeveralCandidates", {0, 0, 1, 0, 0.5, 0}, 0.6, {0, 0, 1, 0}, {1, 2, 1}}));

TEST(IdentifyArrays, EveryColumnRenumberedAndRegionsShared) {
  Ptr<GridGenIO> in = ggCreate();
  in->points = da2Create(5, 3);
  double const xyz[5][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  for (int i = 1; i <= 5; ++i)
    for (int k = 1; k <= 3; ++k) (*in->points)(i, k) = xyz[i - 1][k - 1];
  // A polygon facet of five corners: more columns than the dimension.
  in->facets = ia2Create(1, 5);
  in->cells = ia2Create(1, 5);
  in->facetpolygonlist = ia1Create(5);
  for (int k = 1; k <= 5; ++k)
    (*in->facets)(1, k) = k, (*in->cells)(1, k) = 6 - k, (*in->facetpolygonlist)(k) = k;
  in->cellregions = ia1Create(1);
  in->facetregions = ia1Create(1);
  in->regionpoints = da2Create(1, 3);
  in->facetholes = ia1Create(1);
  in->refpoints = da2Create(1, 3);
  DbgCapture cap;
  dbgSet("gridgen", 1);
  Ptr<GridGenIO> out = ggIdentifyPoints(in, 1e-9);
  dbgSet("gridgen", 0);
  EXPECT_NE(cap.take().find("identified 2 points of 5\n"), std::string::npos);
  std::vector<int> f, c, l;
  for (int k = 1; k <= 5; ++k)
    f.push_back((*out->facets)(1, k)), c.push_back((*out->cells)(1, k)),
        l.push_back((*out->facetpolygonlist)(k));
  EXPECT_EQ(f, (std::vector<int>{1, 2, 1, 3, 2}));
  EXPECT_EQ(c, (std::vector<int>{2, 3, 1, 2, 1}));
  EXPECT_EQ(l, f);
  EXPECT_EQ(out->cellregions.p, in->cellregions.p);
  EXPECT_EQ(out->facetregions.p, in->facetregions.p);
  EXPECT_EQ(out->regionpoints.p, in->regionpoints.p);
  EXPECT_EQ(out->facetholes.p, in->facetholes.p);
  EXPECT_FALSE(out->refpoints);
  EXPECT_NE(out->facets.p, in->facets.p);
  EXPECT_FALSE(ggIdentifyPoints(ggCreate(), 1));  // nothing to identify
}

}  // namespace
