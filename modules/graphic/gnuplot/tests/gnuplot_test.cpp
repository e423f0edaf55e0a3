// The plot stand-in: a command is answered with the note and goes nowhere;
// what gnuplotCmd refuses.
#include "gnuplot/gnuplot.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(GnuPlotStandIn, CommandPrintsTheNote) {
  Ptr<GnuPlot> plot(new GnuPlot);
  testing::internal::CaptureStdout();
  gnuplotCmd(plot, "plot sin(x)", 1, "ignored");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "GnuPlot::cmd() is not available in this build\n");
}

TEST(GnuPlotStandIn, EmptyPlotOrTextIsRefused) {
  EXPECT_THROW(gnuplotCmd(Ptr<GnuPlot>(), "plot x"), std::invalid_argument);
  EXPECT_THROW(gnuplotCmd(Ptr<GnuPlot>(new GnuPlot), nullptr), std::invalid_argument);
}

}  // namespace
