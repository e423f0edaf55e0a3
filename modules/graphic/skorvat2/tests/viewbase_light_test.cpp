// The view-base toolbox's light and legend controls and its drawing in a
// shown viewer: the light's hooks on the camera stage, the legend's room
// against the flag hide_legend, the box and the plane section on screen
// while blocked and unblocked, and the navigator's sizes from a view.
#include "skorvat2/tests/base_viewer.h"
#include "skorvat2/tests/gl_probe.h"


#include <FL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string lua(BaseViewer& b, const char* expr) {
  b.s.L.Do(std::string("r_ = tostring(") + expr + ")");
  return b.s.text("r_");
}

// The light's hooks on the main view's camera stage in connection order,
// "light" and "rays", with the count of connects where above one.
std::string camera_hooks(BaseViewer& b) {
  wGlLight& l = *b.vb->_light;
  std::string r;
  for (_ConIter i(&b.s.gl().sig_gl_camera); i; ++i) {
    const char* name = i.other_base() == &l.sl_gl_light       ? "light"
                       : i.other_base() == &l.sl_gl_spotlight ? "rays"
                                                              : nullptr;
    if (!name)
      continue;
    r += std::string(r.empty() ? "" : " ") + name;
    if (i.cur->multiplicity > 1)
      r += "x" + std::to_string(i.cur->multiplicity);
  }
  return r;
}

// Steps: L light_on true, l false, R rays true, r false, o on_light_on,
// i a second init, m light mouse mode.
struct LightCase {
  const char* name;
  const char* steps;
  const char* hooks;
};

void PrintTo(LightCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseLight : public testing::TestWithParam<LightCase> {};

TEST_P(ViewbaseLight, CameraStageHoldsTheHooksAsked) {
  BaseViewer b;
  for (const char* s = GetParam().steps; *s; ++s) {
    switch (*s) {
      case 'L': b.s.set("v.light.light_on", true); break;
      case 'l': b.s.set("v.light.light_on", false); break;
      case 'R': b.s.set("v.light.rays", true); break;
      case 'r': b.s.set("v.light.rays", false); break;
      case 'o': b.vb->on_light_on(); break;
      case 'i': b.vb->called_in_init(); break;
      case 'm': b.s.set("v.tb_radio", 12.0); break;
    }
  }
  EXPECT_EQ(camera_hooks(b), GetParam().hooks);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ViewbaseLight,
    testing::Values(LightCase{"off", "o", ""},
                    LightCase{"off_with_rays", "Ro", ""},
                    LightCase{"on", "Lo", "light"},
                    LightCase{"on_with_rays", "LRo", "light rays"},
                    LightCase{"on_twice", "LRoo", "light rays"},
                    LightCase{"on_after_a_second_init", "Lio", "light"},
                    LightCase{"off_after_a_second_init", "io", ""},
                    LightCase{"rays_while_off", "R", "light rays"},
                    LightCase{"rays_while_off_then_off", "Ro", ""},
                    LightCase{"rays_dropped", "LRor", "light"},
                    LightCase{"light_mode_then_on", "mLo", "light"}),
    [](testing::TestParamInfo<LightCase> const& i) { return std::string(i.param.name); });

// Steps: H hide the legend, S show it (each as the menu item does: the
// flag, then on_hide_legend), =r the split ratio r set from the legend
// page, ~ a ratio that is no number, m the viewer's menus shown.
struct LegendCase {
  const char* name;
  const char* settings;
  std::vector<std::string> steps;
  const char* state;  // gl_legsplit, hide_legend, gl_legsplit_hide
};

void PrintTo(LegendCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseLegend : public testing::TestWithParam<LegendCase> {};

TEST_P(ViewbaseLegend, RoomFollowsTheFlagAndTheFlagTheRoom) {
  LegendCase const& c = GetParam();
  BaseViewer b(c.settings);
  for (std::string const& s : c.steps) {
    if (s == "H" || s == "S") {
      b.s.set("v.hide_legend", s == "H");
      b.vb->on_hide_legend();
    } else if (s == "m") {
      b.vb->called_in_show_for_mnu();
    } else if (s == "~") {
      b.s.set("v.win_gl_status.gl_legsplit", "wide");
    } else {
      b.s.set("v.win_gl_status.gl_legsplit", std::atof(s.c_str() + 1));
    }
  }
  EXPECT_EQ(lua(b, "v.win_gl_status.gl_legsplit .. ' ' .. tostring(v.hide_legend) .. ' ' .. "
                   "tostring(v.win_gl_status.gl_legsplit_hide)"),
            c.state);
  EXPECT_EQ(b.s.gl().gl_legsplit, b.s.number("v.win_gl_status.gl_legsplit"));
}

const char* const split_07 = "v = { win_gl_status = { gl_legsplit = 0.7 } }";

INSTANTIATE_TEST_SUITE_P(
    Steps, ViewbaseLegend,
    testing::Values(LegendCase{"hidden", split_07, {"H"}, "1 true 0.7"},
                    LegendCase{"hidden_and_shown", split_07, {"H", "S"}, "0.7 false nil"},
                    LegendCase{"hidden_twice", split_07, {"H", "H"}, "1 true 0.7"},
                    LegendCase{"hidden_twice_and_shown", split_07, {"H", "H", "S"}, "0.7 false nil"},
                    LegendCase{"shown_without_ratio", split_07, {"~", "S"}, "0.78 false nil"},
                    LegendCase{"full_ratio_hides", split_07, {"=1.0"}, "1 true nil"},
                    LegendCase{"smaller_ratio_shows", split_07, {"=1.0", "=0.5"}, "0.5 false nil"},
                    LegendCase{"edge_ratio_has_room", split_07, {"=1.0", "=0.999"}, "0.999 false nil"},
                    LegendCase{"edge_ratio_is_saved", split_07, {"=0.999", "H"}, "1 true 0.999"},
                    LegendCase{"shown_after_full_ratio", split_07, {"=1.0", "S"}, "1 false nil"},
                    LegendCase{"hidden_when_the_menus_show",
                               "v = { hide_legend = true, win_gl_status = { gl_legsplit = 0.6 } }", {"m"},
                               "1 true 0.6"}),
    [](testing::TestParamInfo<LegendCase> const& i) { return std::string(i.param.name); });

// ------------------------------------------------------------ pixels

// The unit box round the origin, face-on, cut by the plane z = 0: the box's
// edges black, the section the plane's grey; flat colours unless the light
// is asked for.
std::string unit_box(bool light_on) {
  return std::string("v = { have_plane = true, logo = {on = false}, room = {on = false},"
                     "  win_gl_status = { gl_line_smooth = false },"
                     "  light = { light_on = ") +
         (light_on ? "true" : "false") +
         " },"
         "  plane = { data = { P = {0,0,0}, Pn = {0,0,1}, sn = 0 }, gui = {} },"
         "  frame = { Bmin = {-0.5,-0.5,-0.5}, Bmax = {0.5,0.5,0.5}, hide_tics = true,"
         "            hide_labels = true } }"
         " v.plane.data.Bmin = {'LuaType(LuaObjRef)', 'v.frame.Bmin'}"
         " v.plane.data.Bmax = {'LuaType(LuaObjRef)', 'v.frame.Bmax'}";
}

// Keeps the matrices after the view-base drawing and whether GL lighting
// was on there.
struct AfterDraw {
  wGlTransform seen;
  bool lit = false;
  void probe() {
    seen.gl_matrix_update();
    lit = glIsEnabled(GL_LIGHTING);
  }
};

struct Picture {
  BaseViewer& b;
  AfterDraw after;
  Slot<AfterDraw> sl{&after, &AfterDraw::probe};
  explicit Picture(BaseViewer& v) : b(v) { b.s.gl().sig_gl_post_draw.connect(sl); }

  bool near(wGlVector3 const& p, std::array<int, 3> const& c) {
    return pixel_near(b.s.gl().widget, after.seen, p, c);
  }
  std::array<int, 3> under(wGlVector3 const& p) { return pixel_under(b.s.gl().widget, after.seen, p); }
};

std::array<int, 3> const black{0, 0, 0};
// The middle of the front face's lower edge, and a point of the section
// inside the box.
wGlVector3 const edge_mid(0, -0.5, 0.5), section_point(0.25, 0.25, 0);

// Steps as BaseViewer::step reads them.
struct PixelCase {
  const char* name;
  const char* steps;
  bool box_drawn, section_drawn;
};

void PrintTo(PixelCase const& c, std::ostream* os) { *os << c.name; }

class ViewbasePixels : public testing::TestWithParam<PixelCase> {};

TEST_P(ViewbasePixels, BoxAndSectionDrawOnlyWhileUnblocked) {
  PixelCase const& c = GetParam();
  BaseViewer b(unit_box(false).c_str());
  // As the program does whenever its menus are shown.
  b.vb->on_light_on();
  Picture pic(b);
  b.s.frame();
  ASSERT_TRUE(pic.near(edge_mid, black));
  ASSERT_TRUE(grey(pic.under(section_point)));
  for (const char* s = c.steps; *s; ++s)
    b.step(*s);
  b.s.frame();
  EXPECT_EQ(pic.near(edge_mid, black), c.box_drawn);
  if (!c.box_drawn) {
    EXPECT_TRUE(white(pic.under(edge_mid)));
  }
  EXPECT_EQ(grey(pic.under(section_point)), c.section_drawn);
  if (!c.section_drawn) {
    EXPECT_TRUE(white(pic.under(section_point)));
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ViewbasePixels,
                         testing::Values(PixelCase{"blocked", "b", false, false},
                                         PixelCase{"blocked_twice_unblocked_once", "bbu", true, true},
                                         PixelCase{"hidden_plane_after_unblock", "Pbu", true, false}),
                         [](testing::TestParamInfo<PixelCase> const& i) { return std::string(i.param.name); });

TEST(ViewbaseLight, LightingIsOnAfterTheDrawingUntilBlocked) {
  BaseViewer b(unit_box(true).c_str());
  Picture pic(b);
  b.s.frame();
  EXPECT_TRUE(pic.after.lit);
  b.vb->block();
  b.s.frame();
  EXPECT_FALSE(pic.after.lit);
  b.vb->unblock();
  b.s.frame();
  EXPECT_TRUE(pic.after.lit);
  b.s.set("v.light.light_on", false);
  b.vb->on_light_on();
  b.s.frame();
  EXPECT_FALSE(pic.after.lit);
}

// ------------------------------------------------------------ sizes

// A view of a GL widget of w x h in ncol columns at a zoom; "-" for the
// keys that stay unwritten.
struct SizeCase {
  const char* name;
  int w, h, ncol;
  double zoom;
  const char* written;  // rw rwx rwy scale_sense_glwin
};

void PrintTo(SizeCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseRefSystem : public testing::TestWithParam<SizeCase> {};

TEST_P(ViewbaseRefSystem, SizesInPixelsOverTheZoom) {
  SizeCase const& c = GetParam();
  LuaState L;
  L.luaopen();
  L.Do("gui = {}");
  wGlWindow view(0, 0, c.w, c.h);
  view.ncol = c.ncol;
  view.zoom_factor = c.zoom;
  set_size_of_refsystem(&view, L["gui"]);
  set_scale_sense(&view, L["gui"]);
  set_size_of_refsystem(nullptr, L["gui"]);
  set_scale_sense(nullptr, L["gui"]);
  L.Do("local function s(x) return x and string.format('%g', x) or '-' end "
       "r_ = s(gui.rw) .. ' ' .. s(gui.rwx) .. ' ' .. s(gui.rwy) .. ' ' .. s(gui.scale_sense_glwin)");
  std::string r;
  LuaObjGet(r, L["r_"]);
  EXPECT_EQ(r, c.written);
  view.widget->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewbaseRefSystem,
    testing::Values(SizeCase{"unit_zoom", 600, 500, 1, 1.0, "200 600 500 1"},
                    SizeCase{"zoom_two", 600, 500, 1, 2.0, "100 300 250 2"},
                    SizeCase{"whole_pixels_first", 501, 800, 1, 1.0, "200 501 800 1"},
                    SizeCase{"two_columns", 1000, 400, 2, 1.0, "160 1000 400 1"},
                    SizeCase{"zoom_zero", 600, 500, 1, 0.0, "- - - -"},
                    SizeCase{"zoom_negative", 600, 500, 1, -1.0, "- - - -"},
                    SizeCase{"zoom_nan", 600, 500, 1, std::nan(""), "- - - -"},
                    SizeCase{"zoom_infinite", 600, 500, 1, HUGE_VAL, "- - - -"}),
    [](testing::TestParamInfo<SizeCase> const& i) { return std::string(i.param.name); });

}  // namespace
