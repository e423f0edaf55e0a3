// The planar driver on the 2-D mesher, judged by the exact checker: every
// row keeps its input points first, covers its domain's area exactly and
// turns each input segment into a chain of output segments with its marker.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exactcheck.h"
#include "gridgen/triangle/triangle.h"
#include "gridgen/triwrap.h"
#include "reports.h"
#include "stdsys/dprintf.h"

namespace {

Ptr<GridGenIO> polygon(std::initializer_list<std::pair<double, double>> corners, int marker0) {
  Ptr<GridGenIO> gg = ggCreate();
  int n = (int)corners.size();
  gg->points = da2Create(n, 2);
  gg->facets = ia2Create(n, 2);
  gg->facetregions = ia1Create(n);
  int i = 1;
  for (auto const& c : corners) {
    (*gg->points)(i, 1) = c.first, (*gg->points)(i, 2) = c.second;
    (*gg->facets)(i, 1) = i, (*gg->facets)(i, 2) = i % n + 1;
    (*gg->facetregions)(i) = marker0 ? marker0 + i - 1 : 1;
    ++i;
  }
  return gg;
}

Ptr<GridGenIO> square() { return polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1); }

// The square with a hole [0.25, 0.75]^2 and region 7 with area bound 0.01.
Ptr<GridGenIO> square_hole_region() {
  Ptr<GridGenIO> gg = polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.25, 0.25}, {0.75, 0.25},
                               {0.75, 0.75}, {0.25, 0.75}},
                              1);
  (*gg->facets)(4, 2) = 1;  // two loops: 1-2-3-4 and 5-6-7-8
  (*gg->facets)(8, 2) = 5;
  gg->regionpoints = da2Create(2, 2);
  (*gg->regionpoints)(1, 1) = (*gg->regionpoints)(1, 2) = 0.5;
  (*gg->regionpoints)(2, 1) = (*gg->regionpoints)(2, 2) = 0.1;
  gg->regionnumbers = ia1Create(2);
  (*gg->regionnumbers)(1) = 0, (*gg->regionnumbers)(2) = 7;
  gg->regionvolumes = da1Create(2);
  (*gg->regionvolumes)(1) = 0, (*gg->regionvolumes)(2) = 0.01;
  return gg;
}

// A triangle with a corner of about 4.9 degrees at the origin.
Ptr<GridGenIO> sharp() { return polygon({{0, 0}, {1, 0}, {1, 0.0859375}}, 1); }

bool outside_hole(double const* c) {
  return !(c[0] > 0.25 && c[0] < 0.75 && c[1] > 0.25 && c[1] < 0.75);
}

// A constant size that the criterion compares edges with.
struct ConstantSize : ggEdgeRef {
  double h;
  explicit ConstantSize(double hh) : h(hh) {}
  double maxlength(int, double*) override { return h; }
};

struct PlaneCase {
  const char* name;
  Ptr<GridGenIO> (*fixture)();
  const char* switches;
  double domain;
  double tol;       // 0: areas and segment points exact
  double minangle;  // 0: not checked
  double maxarea;   // 0: not checked
  double size;      // > 0: the constant size criterion, longest edge bound
  std::set<int> regions;
  std::map<int, double> lengths;  // marker -> total length
};

void PrintTo(PlaneCase const& c, std::ostream* os) { *os << c.name; }

PlaneCase const plane_cases[] = {
    {"square_pq", square, "pqQ", 1, 0, 20, 0, 0, {1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
    {"hole_region", square_hole_region, "pAaqQ", 0.75, 0, 20, 0.01, 0, {7},
     {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0.5}, {6, 0.5}, {7, 0.5}, {8, 0.5}}},
    {"global_area_exponent", square, "pqa1e-03Q", 1, 0, 20, 1e-3, 0, {1}, {}},
    {"angle_30_ends", square, "pq30Q", 1, 0, 20, 0, 0, {1}, {}},
    {"sharp_corner_ends", sharp, "pqQ", 0.04296875, 1e-15, 0, 0, 0, {1}, {}},
    {"size_function", square, "pquQ", 1, 0, 20, 0, 0.1, {1}, {}},
};

class TriangulateDriver : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(TriangulateDriver, MeshKeepsItsDomain) {
  PlaneCase const& c = GetParam();
  Ptr<GridGenIO> in = c.fixture();
  Ptr<GridGenIO> out;
  if (c.size > 0) {
    out = ggTriangle(in, c.switches, Ptr<ggSimplexRef>(new ConstantSize(c.size)));
  } else {
    out = ggTriangle(in, c.switches);
  }
  ASSERT_TRUE(out);
  PlaneSummary s = summarize2d(*in, *out, c.domain, c.tol);
  EXPECT_EQ(s.flat, 0);
  EXPECT_EQ(s.clockwise, 0);
  EXPECT_TRUE(s.area_exact) << s.area;
  EXPECT_TRUE(s.inputs_first);
  EXPECT_TRUE(s.chains);
  if (c.minangle > 0) {
    EXPECT_GE(s.minangle, c.minangle);
  }
  if (c.maxarea > 0) {
    EXPECT_LE(s.maxarea, c.maxarea);
  }
  if (c.size > 0) {
    EXPECT_LE(s.maxedge, c.size);
  }
  std::set<int> regions;
  for (int t = 1; t <= out->cells->nrow(); ++t) regions.insert((*out->cellregions)(t));
  EXPECT_EQ(regions, c.regions);
  for (auto const& [marker, length] : c.lengths)
    EXPECT_NEAR(s.markerlength[marker], length, 1e-12) << marker;
  if (in->regionpoints) {
    EXPECT_EQ(out->regionpoints.p, in->regionpoints.p);
    for (int t = 1; t <= out->cells->nrow(); ++t) {
      double g[2] = {0, 0};
      for (int k = 1; k <= 3; ++k)
        for (int i = 0; i < 2; ++i) g[i] += (*out->points)((*out->cells)(t, k), i + 1) / 3;
      ASSERT_TRUE(outside_hole(g)) << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TriangulateRows, TriangulateDriver, ::testing::ValuesIn(plane_cases),
                         [](auto const& info) { return std::string(info.param.name); });

// Hostile planar inputs (from the hostile-input set and of our own): each
// ends with the refusal naming its cause, or with a valid mesh that keeps
// to a size and reaches the angle the input allows.
struct Hostile {
  const char* name;
  std::vector<std::pair<double, double>> points;
  std::vector<std::pair<int, int>> segments;  // empty: the closed loop of the points
  std::vector<std::pair<double, double>> holes;
  const char* switches;
  const char* refusal;  // "" when it must mesh
  double domain;        // the area meshed
  double tol;           // 0: exact
  double minangle;      // reached at least (0: not checked)
  int maxpoints;        // at most (0: not checked)
  const char* warning = "";  // the missed angle told, "" none
};

void PrintTo(Hostile const& c, std::ostream* os) { *os << c.name; }

Ptr<GridGenIO> hostile_record(Hostile const& c) {
  Ptr<GridGenIO> gg = ggCreate();
  int n = (int)c.points.size();
  gg->points = da2Create(n, 2);
  for (int i = 1; i <= n; ++i) (*gg->points)(i, 1) = c.points[i - 1].first, (*gg->points)(i, 2) = c.points[i - 1].second;
  std::vector<std::pair<int, int>> segs = c.segments;
  if (segs.empty())
    for (int i = 1; i <= n; ++i) segs.push_back({i, i % n + 1});
  gg->facets = ia2Create((int)segs.size(), 2);
  gg->facetregions = ia1Create((int)segs.size());
  for (int k = 1; k <= (int)segs.size(); ++k) {
    (*gg->facets)(k, 1) = segs[k - 1].first, (*gg->facets)(k, 2) = segs[k - 1].second;
    (*gg->facetregions)(k) = 1;
  }
  if (!c.holes.empty()) {
    int h = (int)c.holes.size();
    gg->regionpoints = da2Create(h, 2);
    gg->regionnumbers = ia1Create(h);
    gg->regionvolumes = da1Create(h);
    for (int i = 1; i <= h; ++i) {
      (*gg->regionpoints)(i, 1) = c.holes[i - 1].first, (*gg->regionpoints)(i, 2) = c.holes[i - 1].second;
      (*gg->regionnumbers)(i) = 0, (*gg->regionvolumes)(i) = 0;
    }
  }
  return gg;
}

std::vector<std::pair<double, double>> scaled(std::vector<std::pair<double, double>> p, double s) {
  for (auto& q : p) q.first *= s, q.second *= s;
  return p;
}

// A three-tooth comb, teeth 0.001 wide: every corner inside is 90 degrees
// or more.
std::vector<std::pair<double, double>> comb() {
  std::vector<std::pair<double, double>> p = {{0, 0}};
  for (int i = 0; i < 3; ++i) {
    p.push_back({i / 3.0, 1});
    p.push_back({i / 3.0 + 0.001, 1});
    p.push_back({i / 3.0 + 0.001, 0.01});
  }
  p.push_back({1, 0.01});
  p.push_back({1, 0});
  return p;
}

double comb_area() {
  double a = 0;
  auto p = comb();
  for (std::size_t i = 0; i < p.size(); ++i) {
    auto const &u = p[i], &v = p[(i + 1) % p.size()];
    a += u.first * v.second - v.first * u.second;
  }
  return std::fabs(a) / 2;
}

const char* const kFixed = "no new point can widen";

// The unit square and n segments across it, each crossing every other at
// an angle of about 1e-5 degrees.
std::vector<std::pair<double, double>> unit_with_fan(int n) {
  std::vector<std::pair<double, double>> p = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 1; i <= n; ++i) {
    p.push_back({0.05, 0.5 + i * 1e-7});
    p.push_back({0.95, 0.5 - i * 1e-7});
  }
  return p;
}

// The unit square and two segments across it crossing at (0.5, 0.5), their
// ends at heights lo and hi.
std::vector<std::pair<double, double>> unit_crossed(double lo, double hi) {
  return {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.1, lo}, {0.9, hi}, {0.1, hi}, {0.9, lo}};
}
std::vector<std::pair<int, int>> const crossed_segments = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {7, 8}};

std::vector<std::pair<double, double>> const lshape = {{0, 0}, {1, 0}, {1, 1}, {0.3, 1}, {0.3, 0.4}, {0, 0.4}};
std::vector<std::pair<double, double>> const unit = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
double const nan = std::nan("");

Hostile const hostile_cases[] = {
    {"collinear", {{0, 0}, {1, 0}, {2, 0}}, {{1, 2}}, {}, "pQ", "the points are collinear: no triangle", 0, 0, 0, 0},
    {"coincident", {{0, 0}, {0, 0}, {0, 0}}, {}, {}, "pQ", "all points coincide: no triangle", 0, 0, 0, 0},
    {"open_chain", unit, {{1, 2}, {2, 3}, {3, 4}}, {}, "pQ", "the segments enclose no area", 0, 0, 0, 0},
    {"hole_on_boundary", unit, {}, {{0.5, 0}}, "pQ", "hole 1 leaves no triangle", 0, 0, 0, 0},
    {"nan_point", {{0, 0}, {1, nan}, {0, 1}}, {}, {}, "pQ", "point 2 has a coordinate that is not a finite number", 0, 0, 0, 0},
    {"nan_hole", unit, {}, {{nan, 0.5}}, "pQ", "region point 1 has a coordinate that is not a finite number", 0, 0, 0, 0},
    {"sliver_height_1e9th", {{0, 0}, {1, 0}, {0.5, 1e-9}}, {}, {}, "pqQ", "", 0.5e-9, 0, 0, 1000, kFixed},
    {"sliver_height_1e6th", {{0, 0}, {1, 0}, {0.5, 1e-6}}, {}, {}, "pqQ", "", 0.5e-6, 0, 0, 1000, kFixed},
    {"spike", {{0, 0}, {1, 0}, {1, 1}, {0.5 + 1e-8, 1}, {0.5, 2}, {0.5 - 1e-8, 1}, {0, 1}}, {}, {}, "pqQ", "", 1 + 1e-8, 1e-12, 0, 1000, kFixed},
    // Without Q the missed angle is reported too.
    {"spike_told", {{0, 0}, {1, 0}, {1, 1}, {0.5 + 1e-8, 1}, {0.5, 2}, {0.5 - 1e-8, 1}, {0, 1}}, {}, {}, "pq", "", 1 + 1e-8, 1e-12, 0, 1000, kFixed},
    // Sides kept whole (Y) under an area bound: a triangle on a side of
    // length 1 with area 0.01 is at most 0.02 high, so the angle is the
    // switches' doing, not the input's.
    {"kept_sides_under_an_area_bound", unit, {}, {}, "pq30a0.01Y", "", 1, 1e-12, 0, 0,
     "which the segments kept whole (Y) and the area bound force"},
    {"crossing_tiny_angle",
     {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.1, 0.5}, {0.9, 0.5 + 1e-6}, {0.1, 0.5 + 1e-6}, {0.9, 0.5}},
     {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {7, 8}}, {}, "pqQ", "", 1, 1e-12, 0, 1000, kFixed},
    // Four segments crossing one another at angles below the arithmetic's
    // reach: the mesh stays valid and the caller hears where it stopped;
    // the rest of the square is refined, graded towards the crossing.
    {"crossings_beyond_rounding", unit_with_fan(4), {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}, {}, "pqQ", "", 1, 1e-12, 0, 5000, "to split (the first near"},
    {"span_beyond_digits", {{0, 0}, {1e200, 0}, {0, 1e-200}}, {}, {}, "pqQ", "lose their digits", 0, 0, 0, 0},
    {"subnormal_triangle", {{0, 0}, {1e-310, 0}, {0, 1e-310}}, {}, {}, "pQ", "", 0, 0, 0, 0},
    {"comb_q20", comb(), {}, {}, "pqQ", "", comb_area(), 1e-12, 20, 0},
    {"comb_q30", comb(), {}, {}, "pq30Q", "", comb_area(), 1e-12, 30, 0},
    {"lshape_1e80_q30", scaled(lshape, 1e80), {}, {}, "pq30Q", "", 0.82e160, 1e148, 30, 0},
    {"lshape_1e150_q30", scaled(lshape, 1e150), {}, {}, "pq30Q", "", 0.82e300, 1e288, 30, 0},
    {"lshape_1e100th_q30", scaled(lshape, 1e-100), {}, {}, "pq30Q", "", 0.82e-200, 1e-212, 30, 0},
    {"square_1e308", scaled(unit, 1e308), {}, {}, "pqQ", "", 0, 0, 20, 0},
    // Segments crossing at about 1e-14 degrees: the circumcentre of a
    // triangle beside the crossing lies far outside the square, where
    // rounding hides the segment it encroaches; it is never inserted. The
    // pieces beside the crossing are too small to split, and the caller
    // hears where.
    {"crossing_circumcentre_outside", unit_crossed(0.49999999999999994, 0.5000000000000001), crossed_segments, {}, "pq33Q", "", 1, 1e-12, 0, 1000, "too small beside the domain to split"},
    // The area bound is missed where refinement stopped, and the caller hears it.
    {"crossing_area_missed", unit_crossed(0.49999999999999994, 0.5000000000000001), crossed_segments, {}, "pq30a0.01Q", "", 1, 1e-12, 0, 1000, "exceed their area bound"},
    // Bounds asking for more triangles than the output can number are
    // refused before any point is made, also where the bound underflows
    // the scaled range.
    {"area_bound_beyond_count", unit, {}, {}, "pqa1e-300Q", "the area bounds ask for more than", 0, 0, 0, 0},
    {"area_bound_at_1e200", scaled(lshape, 1e200), {}, {}, "pqa0.01Q", "the area bounds ask for more than", 0, 0, 0, 0},
    // Four triangles of 45 degrees already meet the bound: nothing is added.
    {"diagonals_kept", unit, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}}, {}, "pqQ", "", 1, 1e-12, 45, 6},
};

class TriangulateHostile : public ::testing::TestWithParam<Hostile> {};

TEST_P(TriangulateHostile, RefusedNamingTheCauseOrMeshedWithinBounds) {
  Hostile const& c = GetParam();
  Ptr<GridGenIO> in = hostile_record(c);
  Reports reports("triwrap");
  Ptr<GridGenIO> out = ggTriangle(in, c.switches);
  if (*c.refusal) {
    EXPECT_FALSE(out);
    ASSERT_EQ(reports.msgs.size(), 1u);
    EXPECT_NE(reports.msgs[0].find(c.refusal), std::string::npos) << reports.msgs[0];
    return;
  }
  ASSERT_TRUE(out);
  // A missed bound is reported unless the switches ask for quiet (Q); the
  // mesher keeps it for the caller either way.
  bool const quiet = std::string(c.switches).find('Q') != std::string::npos;
  if (*c.warning) {
    EXPECT_NE(std::string(triangulate_warning()).find(c.warning), std::string::npos) << triangulate_warning();
    if (quiet) {
      EXPECT_TRUE(reports.msgs.empty()) << reports.msgs[0];
    } else {
      ASSERT_EQ(reports.msgs.size(), 1u);
      EXPECT_NE(reports.msgs[0].find(c.warning), std::string::npos) << reports.msgs[0];
    }
  } else {
    EXPECT_TRUE(reports.msgs.empty()) << reports.msgs[0];
  }
  if (c.domain > 0) {
    PlaneSummary s = summarize2d(*in, *out, c.domain, c.tol);
    EXPECT_EQ(s.flat, 0);
    EXPECT_EQ(s.clockwise, 0);
    EXPECT_TRUE(s.area_exact) << s.area;
    EXPECT_TRUE(s.inputs_first);
    if (c.minangle > 0) {
      EXPECT_GE(s.minangle, c.minangle);
    }
  }
  if (c.maxpoints > 0) {
    EXPECT_LT(out->points->nrow(), c.maxpoints);
  }
}

INSTANTIATE_TEST_SUITE_P(TriangulateRows, TriangulateHostile, ::testing::ValuesIn(hostile_cases),
                         [](auto const& info) { return std::string(info.param.name); });

// Records what the installed criterion receives; never refines.
struct Recorder : ggSimplexRef {
  int calls = 0;
  double got[3] = {0, 0, 0};
  double measure = 0;
  int unsuitable(int dim, double**, double* l, double m) override {
    EXPECT_EQ(dim, 2);
    if (!calls++) {
      for (int i = 0; i < 3; ++i) got[i] = l[i];
      measure = m;
    }
    return 0;
  }
};

TEST(TriangulateDriverHook, LengthsOriginApexDestinationApexOriginDestination) {
  double o[2] = {0, 0}, d[2] = {4, 0}, a[2] = {0, 3};
  EXPECT_EQ(triunsuitable(o, d, a, 6), 0);  // nothing installed
  Recorder* rec = new Recorder;
  Ptr<ggSimplexRef> ref(rec);
  Ptr<GridGenIO> in = polygon({{0, 0}, {4, 0}, {0, 3}}, 1);
  Ptr<GridGenIO> out = ggTriangle(in, "puQ", ref);
  ASSERT_TRUE(out);
  ASSERT_GT(rec->calls, 0);
  EXPECT_EQ(rec->got[0], 3.0);
  EXPECT_EQ(rec->got[1], 5.0);
  EXPECT_EQ(rec->got[2], 4.0);
  EXPECT_EQ(rec->measure, 6.0);
  EXPECT_EQ(triunsuitable(o, d, a, 6), 0);  // the slot is empty again
}

std::string debug_text;
void collect(void*, const char* line) { debug_text += line; }

TEST(TriangulateDriverInput, PolygonListIsReportedAndIgnored) {
  Ptr<GridGenIO> in = square();
  in->facetpolygonlist = ia1Create(3);
  debug_text.clear();
  dbgRedirectOutput(nullptr, collect);
  Ptr<GridGenIO> out = ggTriangle(in, "pQ");
  dbgRedirectOutput(nullptr, nullptr);
  ASSERT_TRUE(out);
  EXPECT_NE(debug_text.find("Error: facet polygon list is no valid input data in 2D\nin:\n"),
            std::string::npos);
  EXPECT_NE(debug_text.find("numberofpoints=4\n"), std::string::npos);
  EXPECT_NE(debug_text.find("numberofedges=0\n"), std::string::npos);
  EXPECT_TRUE(summarize2d(*in, *out, 1).area_exact);
}

TEST(TriangulateDriverInput, RefusedLettersGiveMessageAndEmptyResult) {
  for (const char* sw : {"pzQ", "po2Q", "pvQ", "pNQ", "pEQ", "pPQ", "pBQ", "peQ", "pnQ", "pkQ"}) {
    Reports reports("triwrap");
    EXPECT_FALSE(ggTriangle(square(), sw)) << sw;
    std::string m = reports.with(std::string("ggTriangle(switches=\"") + sw + "\")");
    EXPECT_NE(m, "") << sw;
    std::string letter = std::string(sw).substr(1, sw[1] == 'o' ? 2 : 1);
    EXPECT_NE(m.find("'" + letter + "'"), std::string::npos) << m;
  }
}

TEST(TriangulateDriverInput, WithoutCellsEveryTriangleIsRegionOne) {
  Ptr<GridGenIO> out = ggTriangle(square(), "pQ");
  ASSERT_TRUE(out);
  for (int t = 1; t <= out->cells->nrow(); ++t) EXPECT_EQ((*out->cellregions)(t), 1);
}

TEST(TriangulateDriverInput, RefinesGivenTrianglesKeepingRegions) {
  Ptr<GridGenIO> coarse = ggTriangle(square(), "pQ");
  ASSERT_TRUE(coarse);
  for (int t = 1; t <= coarse->cells->nrow(); ++t) (*coarse->cellregions)(t) = 4;
  Ptr<GridGenIO> fine = ggTriangle(coarse, "rqa0.01Q");
  ASSERT_TRUE(fine);
  EXPECT_GT(fine->cells->nrow(), coarse->cells->nrow());
  for (int t = 1; t <= fine->cells->nrow(); ++t) ASSERT_EQ((*fine->cellregions)(t), 4);
  EXPECT_TRUE(summarize2d(*coarse, *fine, 1).area_exact);
}

// The planar driver refuses a record lacking a companion before meshing.
TEST(TriangulateDriverInput, LackingCompanionsAreRefused) {
  Reports reports("triwrap");
  Ptr<GridGenIO> in = square();
  in->regionpoints = da2Create(1, 2);
  EXPECT_FALSE(ggTriangle(in, "pQ"));
  in = square();
  in->cells = ia2Create(2, 3);
  EXPECT_FALSE(ggTriangle(in, "rQ"));
  ASSERT_EQ(reports.msgs.size(), 2u);
  EXPECT_EQ(reports.msgs[0], "record: regionpoints (1 rows) without regionnumbers");
  EXPECT_EQ(reports.msgs[1], "record: cells (2 rows) without cellregions");
}

// A region bound that is not a number and points without segments under p
// are refused naming the entry and what is missing.
TEST(TriangulateDriverInput, RefusalsNameTheEntry) {
  Reports reports("triwrap");
  Ptr<GridGenIO> in = square();
  in->regionpoints = da2Create(2, 2);
  (*in->regionpoints)(1, 1) = (*in->regionpoints)(1, 2) = 0.5;
  (*in->regionpoints)(2, 1) = (*in->regionpoints)(2, 2) = 0.25;
  in->regionnumbers = ia1Create(2);
  (*in->regionnumbers)(1) = 3, (*in->regionnumbers)(2) = 4;
  in->regionvolumes = da1Create(2);
  (*in->regionvolumes)(1) = 0.01, (*in->regionvolumes)(2) = std::nan("");
  EXPECT_FALSE(ggTriangle(in, "pAaQ"));
  in = square();
  in->facets = Ptr<TArray2<int>>();
  in->facetregions = Ptr<TArray1<int>>();
  EXPECT_FALSE(ggTriangle(in, "pQ"));
  ASSERT_EQ(reports.msgs.size(), 2u);
  EXPECT_EQ(reports.msgs[0], "record: regionvolumes: entry 2 (region 4) is a bound that is not a finite number");
  EXPECT_NE(reports.msgs[1].find("was given points and no segments"), std::string::npos) << reports.msgs[1];
}

}  // namespace
