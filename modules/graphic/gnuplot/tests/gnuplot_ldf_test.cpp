// A script under bin/ldf plots through the real gnuplot: a table of what
// gnuplot drew and a PNG picture show that the points, their quoted title
// and the slope arrived as sent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "vxtest/paths.h"
#include "vxtest/tempdir.h"
#include "wincxx/tests/pictures.h"

namespace {

// One block of the table: the points keep the order of their rows, and the title has lost the
// quotes around it, so a test can compare it with the plain text given to the plot call.
struct Curve {
  std::string title;
  std::vector<std::pair<double, double>> points;
};

// The curves of a gnuplot table file, in order.
std::vector<Curve> table_curves(std::string const& text) {
  std::vector<Curve> curves;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // rfind with start 0 can match only at the front, so this is a prefix test; 15 is the length
    // of that prefix.
    if (line.rfind("# Curve title: ", 0) == 0) {
      std::string t = line.substr(15);
      // Only the outermost pair of characters goes, so quotes inside a title survive: "A "q""
      // becomes A "q". A title shorter than two characters is kept whole, as it has no pair to
      // strip.
      curves.push_back({t.size() >= 2 ? t.substr(1, t.size() - 2) : t, {}});
      continue;
    }
    // Rows ahead of the first title have no curve to join, and back() on an empty vector is
    // undefined, so they are dropped with the blank and comment lines.
    if (line.empty() || line[0] == '#' || curves.empty())
      continue;
    // Reads the first two columns and ignores the rest of the row; a row that doesn't begin with
    // two numbers adds no point.
    std::istringstream row(line);
    double x, y;
    if (row >> x >> y)
      curves.back().points.push_back({x, y});
  }
  return curves;
}

TEST(GnuplotLdf, ScriptPlotsPointsAndSlope) {
  if (wFindExecutable("gnuplot").empty())
    GTEST_SKIP() << "gnuplot is not installed (scripts/install-deps.sh)";
  vxtest::TempDir dir("gnuplot_ldf");
  std::string dat = dir.file("t.dat"), png = dir.file("t.png");
  // The samples are (1,-2), (2,1), (3,6), (4,13) and (5,22). Both sets are plotted while the table
  // is open; after it is closed, the replot draws the stored sets again, this time into the
  // picture.
  std::string script = dir.write("plot.lua",
                                 "local x, y = mbase.da1Create(5), mbase.da1Create(5)\n"
                                 "for i = 1, 5 do x[i] = i; y[i] = i * i - 3 end\n"
                                 "local g = mgraphic.gnuplotCreate(10, 20, 400, 300, \"T\")\n"
                                 "mgraphic.gnuplotCmd(g, 'set table \"" + dat + "\"')\n"
                                 "mgraphic.gnuplotPlot(g, x, y, 'A \"q\"')\n"
                                 "mgraphic.gnuplotPlotSlope(g, 2, 0.5, \"s\")\n"
                                 "mgraphic.gnuplotCmd(g, 'unset table')\n"
                                 "mgraphic.gnuplotCmd(g, 'set terminal pngcairo size 400,300')\n"
                                 "mgraphic.gnuplotCmd(g, 'set output \"" + png + "\"')\n"
                                 "mgraphic.gnuplotRePlot(g)\n"
                                 "g = nil\n"
                                 "collectgarbage()\n");
  ASSERT_EQ(run_program({vxtest::path("LDF_PROGRAM"), script}), 0);
  std::vector<Curve> curves = table_curves(vxtest::read_file(dat));
  ASSERT_FALSE(curves.empty());
  // A replot lists every stored set again, so one curve can appear in the table several times. The
  // counts therefore only need to reach one, but each copy must hold the right values.
  int points = 0, slopes = 0;
  for (Curve const& c : curves) {
    if (c.title == "A \"q\"") {
      ++points;
      ASSERT_EQ(c.points.size(), 5u);
      // Index 1 must be the point (2,1). Exact comparison works because small whole numbers pass
      // through the text unchanged.
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c.points[size_t(i)].first, i + 1);
        EXPECT_EQ(c.points[size_t(i)].second, (i + 1) * (i + 1) - 3);
      }
    } else {
      ASSERT_EQ(c.title, "s");
      ++slopes;
      ASSERT_GT(c.points.size(), 2u);
      // The slope's values are rounded when written as text, hence a tolerance: x = 1 must give
      // 2.5 to within 0.001.
      for (auto const& p : c.points) EXPECT_NEAR(p.second, 2 * p.first + 0.5, 1e-3);
    }
  }
  EXPECT_GE(points, 1);
  EXPECT_GE(slopes, 1);
  Raster r = png_raster(png);
  ASSERT_EQ(r.w, 400);
  ASSERT_EQ(r.h, 300);
  // Counts pixels whose strongest and weakest channels differ by more than 80. White, black and
  // grey differ by 0, so background, frame and lettering in those shades don't count, while
  // (200,40,40) differs by 160 and does.
  int coloured = 0;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      Rgb c = r.at(x, y);
      int hi = std::max(c.r, std::max(c.g, c.b)), lo = std::min(c.r, std::min(c.g, c.b));
      coloured += hi - lo > 80;
    }
  EXPECT_GT(coloured, 200);
}

// Texts with line breaks, backquotes or quotes (a label, a data-set title,
// the window title) stay data inside their command, and a style, axes or
// formula that could run something is refused: no shell escape creates its
// file. An empty data set keeps the plot command whole, so the formula
// beside it and a later replot are drawn.
TEST(GnuplotLdf, TextsRunNothingAndEmptySetsKeepThePlot) {
  if (wFindExecutable("gnuplot").empty())
    GTEST_SKIP() << "gnuplot is not installed (scripts/install-deps.sh)";
  vxtest::TempDir dir("gnuplot_ldf");
  // A common prefix: each text in the script adds its own word, so a file that appears names the
  // text that ran.
  std::string made = dir.file("made_by_");
  std::string first = dir.file("first.png"), later = dir.file("later.png");
  // The doubled backslashes leave \n for Lua to turn into a real line break. With the immediate
  // flag off, p draws only at its explicit replots, into first and then later; the closing "set
  // output" ends the second picture's file.
  std::string script = dir.write(
      "inj.lua",
      "local g = mgraphic\n"
      "local p = g.gnuplotCreate(0, 0, 300, 200, 'win\\n!touch " + made + "window #')\n"
      "g.gnuplotCmd(p, 'set terminal pngcairo size 300,200')\n"
      "g.gnuplotCmd(p, 'set output \"" + first + "\"')\n"
      "g.gnuplotImmediate(p, 0)\n"
      "g.gnuplotSetXLabel(p, 'time\\n!touch " + made + "xlabel #')\n"
      "g.gnuplotSetYLabel(p, 'v\\r\\n!touch " + made + "ylabel #')\n"
      "g.gnuplotPlot(p, mbase.da1Create(0), mbase.da1Create(0), 'empty\\n!touch " + made +
          "title #')\n"
      "g.gnuplotPlotEquation(p, 'sin(x)', 'eq\\n!touch " + made + "eqtitle #')\n"
      "g.gnuplotRePlot(p)\n"
      "local q = g.gnuplotCreate(0, 0, 300, 200, \"`touch " + made + "qwindow`'\")\n"
      "g.gnuplotCmd(q, 'set terminal unknown')\n"
      "g.gnuplotSetXLabel(q, \"x `touch " + made + "bxlabel` '\")\n"
      "g.gnuplotSetYLabel(q, \"y '`touch " + made + "bylabel`' $(touch " + made + "dylabel)\")\n"
      "g.gnuplotPlotSlope(q, 1, 0, \"it's `touch " + made + "btitle`\")\n"
      "assert(not pcall(g.gnuplotSetStyle, q, 'lines; !touch " + made + "style'))\n"
      "assert(not pcall(g.gnuplotSetAxes, q, 'x1y1; !touch " + made + "axes'))\n"
      "assert(not pcall(g.gnuplotPlotEquation, q, 'x; !touch " + made + "formula', ''))\n"
      "assert(not pcall(g.gnuplotPlotEquation, q, 'system(\"touch " + made + "system\")', ''))\n"
      "g.gnuplotPlot(q, mbase.da1Create(1), mbase.da1Create(1), '<touch " + made + "gpval #')\n"
      "g.gnuplotRePlot(q)\n"
      "for _, f in ipairs({'GPVAL_LAST_PLOT[22:]', 'a=GPVAL_LAST_PLOT[22:], a', 'GPVAL_LAST_PLOT'}) do\n"
      "  assert(not pcall(g.gnuplotPlotEquation, q, f, ''))\n"
      "  assert(not pcall(g.PtrGnuPlot_equation, q, f, ''))\n"
      "end\n"
      "g.gnuplotRePlot(q)\n"
      "q = nil collectgarbage()\n"
      "g.gnuplotCmd(p, 'set output \"" + later + "\"')\n"
      "g.gnuplotPlotSlope(p, 1, 0, 'later')\n"
      "g.gnuplotRePlot(p)\n"
      "g.gnuplotCmd(p, 'set output')\n"
      "p = nil\n"
      "collectgarbage()\n");
  ASSERT_EQ(run_program({vxtest::path("LDF_PROGRAM"), script}), 0);
  // These words must match the ones the script appends to the prefix: a misspelt one would name a
  // file nothing could create, and its check would pass without testing anything.
  for (const char* what : {"window", "xlabel", "ylabel", "title", "eqtitle", "qwindow", "bxlabel",
                           "bylabel", "dylabel", "btitle", "style", "axes", "formula", "system", "gpval"})
    EXPECT_NE(access((made + what).c_str(), F_OK), 0) << "made_by_" << what;
  // The second picture shows that p still took commands after the plot with the empty set.
  for (std::string const& png : {first, later}) {
    Raster r = png_raster(png);
    EXPECT_EQ(r.w, 300) << png;
    EXPECT_EQ(r.h, 200) << png;
  }
}

}  // namespace
