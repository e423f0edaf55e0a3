// The viewer's vector picture against its raster picture of the same frame,
// both written through the dump dialog's engine: the EPS rendered by the
// PostScript interpreter shows the facets in the colours of the PNG and
// nothing of theirs beyond the model's outline.
#include "vixmoor_tools/tests/program_viewer.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

}  // namespace
