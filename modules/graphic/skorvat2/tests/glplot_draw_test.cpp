// The plotting layer drawn by a second-generation viewer: the axis line,
// arrow and tic marks of a plot, its curve and its opaque and transparent
// fills at computed pixels, a label that gives way with its half-long mark,
// an axis whose table breaks its rules, the three-axis frame of a unit cube,
// and the texts an EPS picture keeps, also of a plot hosted in a
// first-generation GL window.
#include "skorvat/gleps.h"
#include "skorvat/glw.h"
#include "skorvat2/glplot.h"
#include "skorvat2/glplot_frame.h"
#include "skorvat2/tests/glplot_harness.h"
#include "stdcxx/tests/report_catcher.h"
#include "wincxx/wglmathlua.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

testing::Environment* const config_home = testing::AddGlobalTestEnvironment(new ScratchConfigHome);

const char* const plot_table =
    "f1 = {} for i = 0, 40 do local x = i / 40 f1[#f1 + 1] = {x, x * x} end "
    "p = { scale_x = 3, scale_y = 3, center = true,"
    "  axis = { {range_all = false, range_min = 0, range_max = 1, tics_mode = 0, tics_n = 10},"
    "           {range_all = false, range_min = 0, range_max = 1, axis_show = false} },"
    "  funcs = { f1, {{0.6, 0.9}, {1.0, 0.9}} },"
    "  func_styles = { {line_color = {1, 0, 0}, line_thickness = 3, fill = true, fill_transparent = false},"
    "                  {line = false, fill = true, fill_above = true, fill_color = {0, 0, 1}} } }";

struct Plotted : PlotViewer {
  Ptr<DrawGlPlot> plot;
  Plotted() : PlotViewer(plot_table) {
    plot = new DrawGlPlot(LuaObjRef(L["p"]));
    plot->readobj_funcs();
    show_and_connect(plot->gl_draw_slot);
  }
  ~Plotted() { plot = Ptr<DrawGlPlot>(); }
  // A point of the plot in data units (the axes map [0, 1] onto 3).
  wGlVector3 d(double x, double y) { return wGlVector3(3 * x, 3 * y, 0); }
  std::array<int, 3> px(double x, double y) { return at(plot->transform, d(x, y)); }
  bool near_px(double x, double y, std::array<int, 3> const& c) { return near(plot->transform, d(x, y), c); }
  double ticlen() const { return plot->axis_x.ticlen; }
  // Whether one of the three pixels in the row of an object point holds a
  // black (or, with `want` false, none does).
  bool black_in_row(wGlVector3 const& p, bool want = true) {
    wGlVector3 q = win(plot->transform, p);
    for (int dx = -1; dx <= 1; ++dx)
      if (black(gl_back_pixel(widget(), int(q.x) + dx, int(q.y))))
        return want;
    return !want;
  }
};

int count(std::string const& text, const char* part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(PlotDraw, AxisTicsCurveAndFills) {
  Plotted s;
  double L = s.ticlen();
  for (int k = 0; k <= 20; ++k)
    EXPECT_TRUE(s.near_px(k / 20.0, 0, {0, 0, 0})) << "axis line at " << k / 20.0;
  EXPECT_TRUE(black(s.at(s.plot->transform, {3 + 0.8 * L, 0, 0}))) << "arrow head beyond the end";
  EXPECT_FALSE(black(s.at(s.plot->transform, {3 + 2.4 * L, 0, 0}))) << "arrow tip";
  for (int k = 1; k <= 9; ++k) {
    EXPECT_TRUE(s.black_in_row({0.3 * k, 0.75 * L, 0})) << "tic mark " << k;
    EXPECT_TRUE(s.black_in_row({0.3 * k + 0.15, 0.75 * L, 0}, false)) << "between tics " << k;
    EXPECT_TRUE(s.black_in_row({0.3 * k, 1.3 * L, 0}, false)) << "tic " << k << " is one tic length long";
  }
  EXPECT_TRUE(s.black_in_row({0, 1.3 * L, 0})) << "the zero tic is longer";
  ASSERT_EQ(s.plot->axis_x.tics.size(), 10u);
  EXPECT_TRUE(s.near_px(0.5, 0.25, {255, 0, 0})) << "the curve";
  EXPECT_TRUE(close_to(s.px(0.5, 0.1), {128, 128, 128})) << "opaque fill below the curve";
  EXPECT_TRUE(close_to(s.px(0.5, 0.4), {255, 255, 255})) << "nothing above the curve";
  // 35 % blue over white and over the grey fill.
  EXPECT_TRUE(close_to(s.px(0.7, 0.95), {166, 166, 255}));
  EXPECT_TRUE(close_to(s.px(0.99, 0.93), {83, 83, 172}));
  EXPECT_TRUE(close_to(s.px(0.5, 0.95), {255, 255, 255})) << "the second function starts at 0.6";
  s.widget()->make_current();
  EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending is left as it was";
}

TEST(PlotDraw, CollidingLabelIsDroppedAndItsMarkHalved) {
  Plotted s;
  double L = s.ticlen();
  wGlVector3 w = s.win(s.plot->transform, {1.5, 0, 0});
  std::vector<wRectT<double> > blocker{{w.x - 2, w.y - 60, 4, 55}};
  s.plot->axis_x.label_rects_avoid = &blocker;
  s.frame(false);
  EXPECT_EQ(s.plot->axis_x.label_rects.size(), 9u);
  EXPECT_TRUE(s.black_in_row({1.5, 0.35 * L, 0})) << "half a mark";
  EXPECT_TRUE(s.black_in_row({1.5, 0.75 * L, 0}, false)) << "no more than half";
  EXPECT_TRUE(s.black_in_row({1.2, 0.75 * L, 0})) << "a labelled neighbour";
  std::string eps = s.eps();
  // The y axis has labels of the same values.
  EXPECT_EQ(count(eps, "(0.5)"), 1);
  EXPECT_EQ(count(eps, "(0.4)"), 2);
  EXPECT_EQ(count(eps, "(0.6)"), 2);
  s.plot->axis_x.label_rects_avoid = nullptr;
}

TEST(PlotDraw, EpsKeepsTheTicLabels) {
  Plotted s;
  std::string eps = s.eps();
  for (int k = 0; k <= 9; ++k) {
    char label[16];
    std::snprintf(label, sizeof label, "(0.%d)", k);
    // The y axis's "0.0" gives way to the x axis's, which is drawn first.
    EXPECT_EQ(count(eps, label), k == 0 ? 1 : 2) << label;
  }
  EXPECT_EQ(count(eps, "(1.0)"), 0);
}

// An axis table that breaks the axis's rules shows the axis line and no
// tics; a plot with an axis without extent draws no function.
TEST(PlotDraw, AxisWithBrokenRulesDrawsWithoutTics) {
  for (const char* change : {"p.axis[1].range_min = 2", "p.axis[1].range_max = 0", "p.axis[1].tics_n = 0",
                             "p.axis[1].tics_mode = 1 p.axis[1].tics_dt = 0"}) {
    SCOPED_TRACE(change);
    Plotted s;
    s.L.Do(change);
    s.plot->axis_x.readobj_slot();
    s.frame(false);
    EXPECT_TRUE(s.plot->axis_x.tics.empty());
    EXPECT_TRUE(s.plot->axis_x.label_rects.empty());
    EXPECT_TRUE(s.near_px(0.5, 0, {0, 0, 0})) << "the axis line";
    EXPECT_FALSE(s.plot->axis_y.tics.empty());
  }
}

namespace {

struct Framed : PlotViewer {
  Ptr<DrawFrame2> frame2;
  wGlTransform seen;
  Slot<Framed> sl_capture{this, &Framed::capture};
  explicit Framed(const char* box) : PlotViewer(std::string("c = ") + box) {
    frame2 = new DrawFrame2(LuaObjRef(L["c"]));
    init_and_show();
    v->w_gl->rot_x = 0.08;
    v->w_gl->rot_z = 0.06;
    v->w_gl->sig_gl_post_draw.connect(frame2->gl_draw_slot);
    v->w_gl->sig_gl_post_draw.connect(sl_capture);
    frame(false);
  }
  ~Framed() { frame2 = Ptr<DrawFrame2>(); }
  void capture() { seen.gl_matrix_update(); }
};

}  // namespace

TEST(Frame2Draw, CubeAxesStartAtBmin) {
  Framed s("{Bmin = {0, 0, 0}, Bmax = {1, 1, 1}, hide_labels = true}");
  ASSERT_EQ(s.frame2->dim, 3);
  for (double t : {0.15, 0.5, 0.85}) {
    EXPECT_TRUE(s.near(s.seen, {t, 0, 0}, {0, 0, 0})) << "x at " << t;
    EXPECT_TRUE(s.near(s.seen, {0, t, 0}, {0, 0, 0})) << "y at " << t;
    EXPECT_TRUE(s.near(s.seen, {0, 0, t}, {0, 0, 0})) << "z at " << t;
  }
  EXPECT_TRUE(white(s.at(s.seen, {0.5, 0.5, 0.5}))) << "no edge through the box";
}

TEST(Frame2Draw, InvalidCornersAreReportedAndDrawingGoesOn) {
  ReportCatcher reports({"DrawFrame2"});
  Framed s("{Bmin = {0, 0, 0}, Bmax = {1, 'x', 1}}");
  EXPECT_NE(reports.messages.find("no valid data from readobj()"), std::string::npos);
}

TEST(PlotDraw, GridLinesMirrorAndKeptTics) {
  Plotted s;
  double L = s.ticlen();
  s.L.Do("p.axis[1].ticlines_dotted = false");
  s.L["p.axis.#1.ticlines_show"] = Ptr<LuaType>(new LuaBool(true));
  s.L["p.axis.#1.axis_mirror"] = Ptr<LuaType>(new LuaBool(true));
  s.frame(false);
  EXPECT_TRUE(s.black_in_row({1.5, 2.0, 0})) << "solid grid line at 0.5";
  EXPECT_TRUE(s.black_in_row({0, 2.0, 0}, false)) << "none at the axis start";
  EXPECT_TRUE(s.near_px(0.5, 1, {0, 0, 0})) << "mirrored axis line";
  EXPECT_TRUE(s.black_in_row({1.5, 3 - 0.75 * L, 0})) << "mirrored tic mark";
  EXPECT_TRUE(s.black_in_row({1.65, 3 - 0.75 * L, 0}, false));

  s.L["p.axis.#1.ticlines_dotted"] = Ptr<LuaType>(new LuaBool(true));
  s.frame(false);
  int dark = 0, n = 0;
  for (double y = 1.2; y < 2.9; y += 0.01, ++n) dark += s.black_in_row({1.5, y, 0});
  // Dashes a third of a tic length long, 1.5 tic lengths apart.
  EXPECT_GT(dark, n / 10) << "dashes";
  EXPECT_LT(dark, n / 2) << "with gaps";

  std::vector<std::string> before;
  for (auto const& t : s.plot->axis_x.tics) before.push_back(t.lines[0]);
  s.L["p.axis.#1.tics_mode"] = Ptr<LuaType>(new LuaNumber(3));
  s.L["p.axis.#1.range_max"] = Ptr<LuaType>(new LuaNumber(2));
  s.frame(false);
  std::vector<std::string> after;
  for (auto const& t : s.plot->axis_x.tics) after.push_back(t.lines[0]);
  EXPECT_EQ(after, before) << "tic mode 3 keeps the tics of the last frame";
}

namespace {

// The title "Parabola" and the first function's name "square" on a line.
void title_and_name(Plotted& s) {
  s.L.Do("p.title = 'Parabola'");
  s.L["p.func_styles.#1.name"] = Ptr<LuaType>(new LuaString("square"));
  s.L["p.func_styles.#1.name_show"] = Ptr<LuaType>(new LuaBool(true));
  s.L["p.func_styles.#1.nameline"] = Ptr<LuaType>(new LuaBool(true));
}

}  // namespace

TEST(PlotDraw, MarkersNamesTitleAndFittedSize) {
  Plotted s;
  title_and_name(s);
  s.L["p.func_styles.#1.point_color"] = Ptr<LuaType>(new LuaGlVector3(wGlVector3(0, 1, 0)));
  s.L["p.func_styles.#1.point_thickness"] = Ptr<LuaType>(new LuaNumber(5));
  s.L["p.func_styles.#1.point"] = Ptr<LuaType>(new LuaBool(true));
  s.plot->readobj_slot();
  s.frame(false);
  // A marker of radius 5 pixels round the data point (0.5, 0.25).
  wGlVector3 m = s.win(s.plot->transform, s.d(0.5, 0.25));
  EXPECT_TRUE(close_to(gl_back_pixel(s.widget(), int(m.x), int(m.y) - 3), {0, 255, 0})) << "inside the marker";
  EXPECT_FALSE(close_to(gl_back_pixel(s.widget(), int(m.x), int(m.y) - 8), {0, 255, 0})) << "outside it";
  std::string eps = s.eps();
  EXPECT_NE(eps.find("(Parabola)"), std::string::npos);
  EXPECT_NE(eps.find("(square)"), std::string::npos);

  s.L["p.fit_size"] = Ptr<LuaType>(new LuaBool(true));
  s.frame(false);
  double w = s.widget()->w(), h = s.widget()->h();
  EXPECT_NEAR(s.plot->axis_x.length, 3 * w / h, 1e-9);
  EXPECT_EQ(s.plot->axis_y.cross_length, s.plot->axis_x.length);
}

namespace {

// A client of a first-generation GL window drawing a plot: its own
// projection, the plot (3 by 3 units, centred) in the middle.
void plot_in_glw(glWindow* w, void* plot) {
  // The toolkit's size: a feedback pass may come before the first draw.
  int ww, wh;
  w->window_size(&ww, &wh);
  glViewport(0, 0, ww, wh);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-2.5, 2.5, -2.5, 2.5, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3d(0, 0, 0);
  static_cast<DrawGlPlot*>(plot)->gl_draw_slot();
}

std::string glw_eps(Ptr<glWindow> const& win) {
  vxtest::TempDir dir("glplot_glw_eps");
  FILE* f = std::fopen(dir.file("w.eps").c_str(), "w");
  glepsDumpSorted(win, f, 0);
  std::fclose(f);
  return vxtest::read_file(dir.file("w.eps"));
}

// The page positions "x y M" the EPS writer moves to before a text.
std::vector<std::pair<double, double> > text_at(std::string const& eps, const char* text) {
  std::vector<std::pair<double, double> > places;
  std::string const key = std::string("\n") + text + " ";
  for (size_t at = eps.find(key); at != std::string::npos; at = eps.find(key, at + 1)) {
    double x = NAN, y = NAN;
    std::sscanf(eps.c_str() + eps.rfind('\n', at - 1) + 1, "%lf %lf M", &x, &y);
    places.push_back({x, y});
  }
  return places;
}

}  // namespace

// The same plot in a first-generation GL window: that window's EPS writer
// keeps the plot's title, function name and tic labels as the viewer's
// EPS picture does (it once kept lines and fills only).
TEST(PlotDraw, FirstGenerationWindowEpsKeepsThePlotTexts) {
  Plotted s;
  title_and_name(s);
  s.plot->readobj_slot();
  s.frame(false);
  std::string viewer = s.eps();
  Ptr<glWindow> win = glwCreate(720, 20, 500, 500, "plot host");
  glwData(win, plot_in_glw, s.plot.p);
  Fl::flush();
  std::string window = glw_eps(win);
  ASSERT_EQ(window.rfind("%!PS-Adobe", 0), 0u);
  for (const char* text : {"(Parabola)", "(square)", "(0.0)", "(0.5)", "(0.9)"}) {
    EXPECT_NE(viewer.find(text), std::string::npos) << "viewer: " << text;
    EXPECT_NE(window.find(text), std::string::npos) << "first-generation window: " << text;
  }
  // In their places on the 500 point page, where the plot spans 100..400:
  // the title above its middle, the x axis's "0.0" below its origin, the y
  // axis's "0.9" left of its top.
  auto title = text_at(window, "(Parabola)"), zero = text_at(window, "(0.0)"), top = text_at(window, "(0.9)");
  ASSERT_EQ(title.size(), 1u);
  ASSERT_EQ(zero.size(), 1u);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_GT(title[0].second, 400);
  EXPECT_NEAR(title[0].first, 230, 40);
  EXPECT_NEAR(zero[0].first, 95, 15);
  EXPECT_NEAR(zero[0].second, 85, 15);
  EXPECT_NEAR(top[0].first, 75, 15);
  EXPECT_NEAR(top[0].second, 365, 15);
  EXPECT_EQ(window.find("nan"), std::string::npos);
}
