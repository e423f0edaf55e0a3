// The viewer's vector picture against its raster picture of the same frame,
// both written through the dump dialog's engine: the EPS rendered by the
// PostScript interpreter shows the facets in the colours of the PNG and
// nothing of theirs beyond the model's outline; the legend's titles on
// screen stand and read as the page writes them.
#include "vixmoor_tools/tests/program_viewer.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>

#include "skorvat2/viewbase_tools.h"
#include "skorvat2/wdumpgui.h"
#include "wincxx/tests/pictures.h"

namespace {

// The matrices the model is drawn with, taken at the stage after it.
struct ModelMatrices {
  double mv[16], pr[16];
  int vp[4];
  void grab() {
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
  }
};

// A single picture through the dump dialog's engine, as File > Dump does.
void dump(const char* format, std::string const& path) {
  gToolBoxDefault& tb = *wGetToolBox<gToolBoxDefault>(pv_viewer()->toolboxes);
  tb.dump_gui->on_dump();
  pv_settle();
  glv2Key(pv_viewer()->po, "dump.dump_name") = Ptr<LuaType>(new LuaString(format));
  glv2Key(pv_viewer()->po, "dump.fname") = Ptr<LuaType>(new LuaString(path));
  tb.dump_gui->on_dump_single_dump();
  // The picture is taken in the next frame.
  pv_settle();
  tb.dump_gui->shut_dialog();
  pv_settle();
}

struct P3 {
  double x, y, z;
};

struct FacetCase {
  const char* name;
  const char* file;
  double rot_x, rot_z;        // the view, in turns
  std::vector<P3> centres;    // of the boundary facets
};

void PrintTo(FacetCase const& c, std::ostream* os) { *os << c.name; }

bool chromatic(Rgb p) {
  return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60;
}

std::string rgb_text(Rgb p) {
  return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}

class ProgramViewerEps : public testing::TestWithParam<FacetCase> {};

// The cutting plane is shown, translucent and crossing the model off the
// facet centres, so that facets behind it are seen through it.
TEST_P(ProgramViewerEps, FacetsAsOnScreen) {
  FacetCase const& c = GetParam();
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, c.file, [&](std::string& rep) {
    GLViewer2& v = *pv_viewer();
    glv2Key(v.po, "plane.gui.hide") = Ptr<LuaType>(new LuaBool(false));
    glv2Key(v.po, "plane.data.sn") = Ptr<LuaType>(new LuaNumber(0.3));
    wGlWindow& g = *v.w_gl;
    g.rot_x = c.rot_x;
    g.rot_z = c.rot_z;
    ModelMatrices m;
    Slot<ModelMatrices> sl(&m, &ModelMatrices::grab);
    g.sig_gl_post_draw.connect(sl);
    g.sl_invalidate_redraw();
    pv_settle();
    dump("PNG-Compressed", dirs.work + "/f.png");
    dump("EPS-Vector", dirs.work + "/f.eps");
    Raster png = png_raster(dirs.work + "/f.png");
    Raster eps = eps_raster(dirs.work + "/f.eps", dirs.work + "/f.ppm", png.w);
    rep += "size=" + std::to_string(png.w) + "x" + std::to_string(png.h) + " " +
           std::to_string(eps.w) + "x" + std::to_string(eps.h) + "\n";
    if (png.w == 0 || eps.w != png.w || std::abs(eps.h - png.h) > 1)
      return;
    int i = 0;
    for (P3 const& p : c.centres) {
      double wx, wy, wz;
      gluProject(p.x, p.y, p.z, m.mv, m.pr, m.vp, &wx, &wy, &wz);
      int x = int(wx), y = png.h - 1 - int(wy);
      // Edges may fall a pixel apart: the screen's colour is looked for in
      // the page's pixel and its eight neighbours.
      Rgb a = png.at(x, y), b = eps.at(x, std::min(y, eps.h - 1));
      bool same = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          Rgb q = eps.at(std::clamp(x + dx, 0, eps.w - 1), std::clamp(y + dy, 0, eps.h - 1));
          same |= std::abs(a.r - q.r) <= 8 && std::abs(a.g - q.g) <= 8 && std::abs(a.b - q.b) <= 8;
        }
      rep += "centre" + std::to_string(++i) + "=" + (same ? "same" : "differs") + " at " +
             std::to_string(x) + "," + std::to_string(y) + " screen " + rgb_text(a) + " page " +
             rgb_text(b) + "\n";
    }
    // The model's outline on screen, widened by two pixels; the legend's
    // strip is left out.
    int model_w = g.scene_vw();
    int stray = 0;
    for (int y = 0; y < std::min(png.h, eps.h); ++y)
      for (int x = 0; x < model_w; ++x) {
        if (!chromatic(eps.at(x, y)))
          continue;
        bool inside = false;
        for (int dy = -2; dy <= 2 && !inside; ++dy)
          for (int dx = -2; dx <= 2 && !inside; ++dx) {
            int px = x + dx, py = y + dy;
            inside = px >= 0 && py >= 0 && px < png.w && py < png.h &&
                     !(png.at(px, py) == Rgb{255, 255, 255});
          }
        stray += !inside;
      }
    rep += "stray=" + std::to_string(stray) + "\n";
  });
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::string size = report_value(r.report, "size");
  ASSERT_NE(report_value(r.report, "stray"), "<none>") << size << r.out << r.err;
  for (size_t i = 1; i <= c.centres.size(); ++i) {
    std::string got = report_value(r.report, "centre" + std::to_string(i));
    EXPECT_EQ(got.substr(0, 4), "same") << "facet " << i << ": " << got;
  }
  EXPECT_EQ(report_value(r.report, "stray"), "0") << "facet colour outside the model's outline";
  EXPECT_EQ(report_value(r.report, "unexpected question"), "<none>");
}

const std::vector<P3> cube_centres = {{0.5, 0.5, 0}, {0.5, 0.5, 1}, {0.5, 0, 0.5},
                                      {1, 0.5, 0.5}, {0.5, 1, 0.5}, {0, 0.5, 0.5}};
const double third = 1.0 / 3;
const std::vector<P3> tet_centres = {{third, third, 0},         {third, 0, third},
                                     {0, third, third},         {2 * third, 2 * third, third},
                                     {2 * third, third, 2 * third}, {third, 2 * third, 2 * third}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerEps,
    testing::Values(FacetCase{"cube_from_above", "cube.poly", 0.1, 0.07, cube_centres},
                    FacetCase{"cube_from_below", "cube.poly", 0.3, 0.6, cube_centres},
                    FacetCase{"two_regions", "tet.ele", 0.13, 0.3, tet_centres}),
    [](testing::TestParamInfo<FacetCase> const& i) { return std::string(i.param.name); });

// ------------------------------------------------------------ legend text

// The ink (dark pixels) of a band of a picture: its box, and per column
// whether the column holds ink.
struct Ink {
  int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
  std::vector<bool> column;
};

bool dark(Rgb p) { return p.r < 100 && p.g < 100 && p.b < 100; }

Ink ink(Raster const& r, int x0, int x1, int y0, int y1) {
  Ink k;
  k.column.assign(size_t(std::max(0, x1 - x0)), false);
  for (int y = std::max(0, y0); y < std::min(r.h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(r.w, x1); ++x)
      if (dark(r.at(x, y))) {
        k.x0 = std::min(k.x0, x);
        k.x1 = std::max(k.x1, x);
        k.y0 = std::min(k.y0, y);
        k.y1 = std::max(k.y1, y);
        k.column[size_t(x - x0)] = true;
      }
  return k;
}

// The text's place on the page: "x y M" before "(text) LBshow", in window
// pixels from the bottom left.
bool text_place(std::string const& eps, std::string const& text, double& x, double& y) {
  size_t at = eps.find("M\n(" + text + ") LBshow");
  if (at == std::string::npos)
    return false;
  size_t line = eps.rfind('\n', at - 1);
  return std::sscanf(eps.c_str() + line + 1, "%lf %lf", &x, &y) == 2;
}

struct GlyphCase {
  const char* name;
  const char* file;
  const char* text;
};

void PrintTo(GlyphCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerLegendText : public testing::TestWithParam<GlyphCase> {};

// The legend's titles on screen stand where the page writes them, at the
// page's size, with the gap of the blank after the number and the dot of
// each "i" (the word on screen read "6boundarles").
TEST_P(ProgramViewerLegendText, ReadsAsOnThePage) {
  GlyphCase const& c = GetParam();
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, c.file, [&](std::string& rep) {
    dump("PNG-Compressed", dirs.work + "/f.png");
    dump("EPS-Vector", dirs.work + "/f.eps");
    Raster png = png_raster(dirs.work + "/f.png");
    Raster page = eps_raster(dirs.work + "/f.eps", dirs.work + "/f.ppm", png.w);
    std::ifstream in(dirs.work + "/f.eps");
    std::string eps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    double tx = 0, ty = 0;
    if (png.w == 0 || page.w != png.w || !text_place(eps, c.text, tx, ty)) {
      rep += "found=no\n";
      return;
    }
    // The band from a font's height above the baseline to just below it.
    int bx = int(tx), base = png.h - 1 - int(ty);
    Ink s = ink(png, bx - 3, bx + 160, base - 18, base + 3);
    Ink p = ink(page, bx - 3, bx + 160, base - 18, base + 3);
    rep += "found=yes\n";
    rep += "left=" + std::to_string(s.x0 - bx) + " page " + std::to_string(p.x0 - bx) + "\n";
    rep += "bottom=" + std::to_string(s.y1 - base) + " page " + std::to_string(p.y1 - base) + "\n";
    rep += "height=" + std::to_string(s.y1 - s.y0) + " page " + std::to_string(p.y1 - p.y0) + "\n";
    // Blank column runs between the first and the last inked column.
    std::vector<int> gaps;
    int first = s.x0 - (bx - 3), last = s.x1 - (bx - 3), run = 0, word = -1;
    for (int i = first; i <= last; ++i) {
      if (!s.column[size_t(i)]) {
        ++run;
        continue;
      }
      if (run > 0) {
        gaps.push_back(run);
        if (word < 0)
          word = i;
      }
      run = 0;
    }
    rep += "first_gap=" + std::to_string(gaps.empty() ? 0 : gaps[0]) + "\n";
    rep += "widest_later_gap=" +
           std::to_string(gaps.size() < 2 ? 0 : *std::max_element(gaps.begin() + 1, gaps.end())) +
           "\n";
    // Columns of the word whose ink starts at its top, then breaks, then
    // goes on: the dot above an i's stem.
    int top = 1 << 30, dotted = 0;
    for (int x = (bx - 3) + std::max(word, 0); x <= s.x1; ++x)
      for (int y = s.y0; y <= s.y1; ++y)
        if (dark(png.at(x, y)))
          top = std::min(top, y);
    for (int x = (bx - 3) + std::max(word, 0); x <= s.x1; ++x) {
      int y = top;
      while (y <= top + 2 && !dark(png.at(x, y))) ++y;
      if (y > top + 2)
        continue;
      while (y <= s.y1 && dark(png.at(x, y))) ++y;
      int gap = y;
      while (y <= s.y1 && !dark(png.at(x, y))) ++y;
      dotted += y > gap && y <= s.y1;
    }
    rep += "dotted=" + std::to_string(dotted) + "\n";
  });
  ASSERT_EQ(report_value(r.report, "found"), "yes") << r.out << r.err;
  auto number = [&](const char* key) { return std::atoi(report_value(r.report, key).c_str()); };
  auto page = [&](const char* key) {
    std::string v = report_value(r.report, key);
    return std::atoi(v.substr(v.find("page ") + 5).c_str());
  };
  EXPECT_NEAR(number("left"), 0, 3) << "the text starts at the raster position";
  EXPECT_NEAR(number("left"), page("left"), 3);
  EXPECT_NEAR(number("bottom"), page("bottom"), 2) << "on the baseline";
  EXPECT_NEAR(number("height"), page("height"), 2) << "at the page's font size";
  EXPECT_GE(number("first_gap"), 3) << "a blank between number and word";
  EXPECT_GT(number("first_gap"), number("widest_later_gap")) << "the only blank";
  EXPECT_GE(number("dotted"), 1) << "an i with its dot";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerLegendText,
    testing::Values(GlyphCase{"six_boundaries", "cube.poly", "6 boundaries"},
                    GlyphCase{"two_materials", "tet.ele", "2 materials"}),
    [](testing::TestParamInfo<GlyphCase> const& i) { return std::string(i.param.name); });

}  // namespace
