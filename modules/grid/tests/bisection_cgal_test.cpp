// Tetrahedral refinement on a Delaunay grid of seeded random points: rounds
// in node and cell mode under moving indicators, each round checked for
// conformity and kept measures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "grid/tests/bisection_check.h"
#include "grid/tests/cgaldelaunay.h"

namespace {

struct DelaunayCase {
  char const* name;
  int flag;
  bool front;
};

void PrintTo(DelaunayCase const& c, std::ostream* os) { *os << c.name; }

double moving(DelaunayCase const& c, std::vector<double> const& x, int round) {
  // The rounds asked for are 0 to 5, so the centre of the band moves from 0.1 to 0.85. The 0.05
  // bounds the expression, not a distance, as the coefficients have no unit length.
  if (c.front) return std::fabs(x[0] - 0.5 * x[1] + 0.3 * x[2] - 0.1 - 0.15 * round) < 0.05 ? 1 : 0;
  // The radius grows from 0.06 to 0.26 about a fixed centre, so a node once inside stays marked.
  return std::hypot(x[0] - 0.55, x[1] - 0.35, x[2] - 0.5) < 0.06 + 0.04 * round ? 1 : 0;
}

class BisectionDelaunay : public testing::TestWithParam<DelaunayCase> {};

}  // namespace

TEST_P(BisectionDelaunay, RandomPointsStayConformingRoundByRound) {
  DelaunayCase const c = GetParam();
  // The generator's seed is fixed, so all cases start from the same grid; false skips the Voronoi
  // volumes.
  Ptr<Grid> g = cgaldelaunay::delaunay(60, false).g;
  // Counted before refine_rounds, whose preparation already bisects tetrahedra.
  int const n0 = gCellNodes(g)->nrow();
  testing::internal::CaptureStdout();
  g = refine_rounds(g, c.flag, 6, [&](std::vector<double> const& x, int r) { return moving(c, x, r); });
  testing::internal::GetCapturedStdout();
  // An indicator that marked almost nothing would still pass the conformity checks; the growth
  // rules that out.
  EXPECT_GT(gCellNodes(g)->nrow(), 3 * n0);
}

INSTANTIATE_TEST_SUITE_P(Rows, BisectionDelaunay,
                         testing::Values(DelaunayCase{"ball_nodes", 1, false}, DelaunayCase{"ball_cells", 0, false},
                                         DelaunayCase{"front_nodes", 1, true}, DelaunayCase{"front_cells", 0, true}),
                         [](testing::TestParamInfo<DelaunayCase> const& i) { return std::string(i.param.name); });
