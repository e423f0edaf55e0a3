// Mouse interaction, views, the zoom rectangle and the multi-select of a GL
// window, driven through its slots and through synthetic FLTK events.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <memory>

#include "gl_painters.h"
#include "wincxx/wglwindow.h"

namespace {

Ptr<LuaType> N(double d) { return Ptr<LuaType>(new LuaNumber(d)); }
Ptr<LuaType> B(bool b) { return Ptr<LuaType>(new LuaBool(b)); }

struct Win {
  LuaState L;
  std::unique_ptr<Fl_Window> top;
  wGlWindow* w;
  Win(int width = 400, int height = 300, const char* init = "s = {}") {
    L.luaopen();
    L.Do(init);
    top.reset(new Fl_Window(width, height));
    w = new wGlWindow(L["s"], 0, 0, width, height);
    top->end();
  }
  ~Win() {
    delete w;
    top.reset();
  }
  double num(const char* expr) {
    L.Do(std::string("_r = ") + expr);
    double d = -999;
    LuaObjGet(d, L["_r"]);
    return d;
  }
};

wGlVector3 apply(wGlMatrix4 const& m, double x, double y, double z) {
  wGlVector4 q = m * wGlVector4(x, y, z, 1);
  return wGlVector3(q[0], q[1], q[2]);
}

struct RotCase {
  const char* name;
  int mode;
  double dx, dy;
  double from[3], to[3];
};

void PrintTo(RotCase const& c, std::ostream* os) { *os << c.name; }

class GlInteractRot : public testing::TestWithParam<RotCase> {};

TEST_P(GlInteractRot, DragTurnsTheModel) {
  RotCase const& c = GetParam();
  Win win;
  win.w->rot_mode = c.mode;
  win.w->on_rot(c.dx, c.dy);
  wGlVector3 p = apply(win.w->rot_W, c.from[0], c.from[1], c.from[2]);
  EXPECT_NEAR(p.x, c.to[0], 1e-12);
  EXPECT_NEAR(p.y, c.to[1], 1e-12);
  EXPECT_NEAR(p.z, c.to[2], 1e-12);
  // What the window holds is what its settings hold.
  EXPECT_NEAR(win.num("s.rot_W[5]"), win.w->rot_W.el[4], 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlInteractRot,
    testing::Values(RotCase{"z_quarter_turn", 0, 0.25, 0, {1, 0, 0}, {0, 1, 0}},
                    RotCase{"x_half_turn", 0, 0, 0.5, {0, 1, 0}, {0, -1, 0}},
                    RotCase{"own_axis_ignores_horizontal", 1, 0.3, 0, {0, 1, 0}, {0, 1, 0}},
                    RotCase{"own_x_axis_quarter", 1, 0, 0.25, {0, 1, 0}, {0, 0, 1}},
                    RotCase{"unknown_mode_keeps_matrix", 7, 0.25, 0.25, {1, 0, 0}, {1, 0, 0}},
                    RotCase{"negative_mode_keeps_matrix", -1, 0.1, 0.1, {0, 0, 1}, {0, 0, 1}}));

TEST(GlInteract, TrackballDragWritesRotW) {
  Win win;
  win.w->rot_mode = 4;
  win.w->on_rot(0.1, 0);
  // A horizontal drag turns about the vertical axis: x gains a z part.
  EXPECT_GT(std::fabs(apply(win.w->rot_W, 1, 0, 0).z), 0.1);
  EXPECT_NEAR(win.num("s.rot_W[3]"), win.w->rot_W.el[2], 1e-12);
}

TEST(GlInteract, ZoomClampedAndNoTranslationAtZeroZoom) {
  Win win;
  win.w->on_zoom(0.3, -2.0);
  EXPECT_EQ(win.w->zoom_factor, 0);
  EXPECT_EQ(win.num("s.zoom_factor"), 0);
  win.w->on_trans(0.5, 0.5);
  EXPECT_EQ(win.w->trans_x, 0);
  EXPECT_EQ(win.num("s.trans_y"), 0);
  EXPECT_TRUE(std::isfinite(win.w->trans_x));
  win.w->on_zoom(0, 2);
  win.w->on_trans(0.25, 0.1);
  // 100 and 30 pixels at 4 / 300 world units a pixel (the orthographic
  // volume is 4 high), halved by the zoom.
  EXPECT_NEAR(win.num("s.trans_x"), 2.0 / 3, 1e-12);
  EXPECT_NEAR(win.num("s.trans_y"), 0.2, 1e-12);
}

TEST(GlInteract, AspectClampedAndResetsLeaveIt) {
  Win win;
  win.w->on_aspect(-3, 0.5);
  EXPECT_EQ(win.num("s.aspxy"), 0);
  EXPECT_EQ(win.num("s.aspz"), 1.5);
  win.w->on_zoom(0, 1);
  win.w->on_trans(0.1, 0.1);
  win.w->on_rot(0.1, 0.2);
  win.w->reset_mouse_modelview();
  EXPECT_EQ(win.num("s.zoom_factor"), 1);
  EXPECT_EQ(win.num("s.trans_x"), 0);
  EXPECT_EQ(win.num("s.rot_W[2]"), 0);
  EXPECT_EQ(win.num("s.aspz"), 1.5);
}

TEST(GlViews, GridTilesTheWidget) {
  Win win(600, 400);
  win.w->v_rect(2, 3);
  std::vector<int> cover(600 * 400, 0);
  for (int n = 1; n <= 6; ++n) {
    wGlWindow* v = win.w->vget(n);
    ASSERT_TRUE(v) << n;
    EXPECT_EQ(v->vw(), 200);
    EXPECT_EQ(v->vh(), 200);
    for (int y = v->vy(); y < v->vy() + v->vh(); ++y)
      for (int x = v->vx(); x < v->vx() + v->vw(); ++x) ++cover[size_t(y) * 600 + x];
  }
  EXPECT_EQ(std::count(cover.begin(), cover.end(), 1), 600 * 400);
  wGlWindow* v4 = win.w->vget(4);
  EXPECT_EQ(v4->vir(), 2);
  EXPECT_EQ(v4->vic(), 1);
  EXPECT_EQ(v4->vx(), 0);
  EXPECT_EQ(v4->vy(), 0);
  EXPECT_EQ(win.w->vget(3)->vx(), 400);
  EXPECT_EQ(win.w->vget(3)->vy(), 200);
  EXPECT_EQ(win.w->vget(7), nullptr);
}

TEST(GlViews, SecondViewReadsTheSubTableOneBelowItsIndex) {
  Win win(400, 300, "s = {v1 = {zoom_factor = 3}}");
  win.w->v_rect(1, 2);
  ASSERT_TRUE(win.w->vget(2));
  EXPECT_EQ(win.w->vget(2)->zoom_factor, 3);
  Ptr<wMouseHandleClip> first = win.w->clip_handle;
  win.w->v_rect(1, 2);
  EXPECT_NE(win.w->clip_handle.p, first.p);
  EXPECT_EQ(win.w->vget(3), nullptr);
  // The replaced clip handle left the list: only the new one is in it.
  ASSERT_TRUE(win.w->handles);
  EXPECT_EQ(win.w->handles->handles.size(), 1u);
  win.w->v_rect(1, 1);
  EXPECT_FALSE(win.w->clip_handle);
  EXPECT_FALSE(win.w->multi_select);
  EXPECT_EQ(win.w->handles->handles.size(), 0u);
  EXPECT_EQ(win.w->vget(2), nullptr);
}

TEST(GlViews, ShrinkKeepsTheFirstViews) {
  Win win;
  win.w->v_rect(2, 2);
  win.w->v_rect(1, 2);
  EXPECT_TRUE(win.w->vget(2));
  EXPECT_EQ(win.w->vget(3), nullptr);
  EXPECT_EQ(win.w->vget(2)->ncol, 2);
  EXPECT_EQ(win.w->vget(2)->nrow, 1);
}

TEST(GlViews, OnlySelectedViewsFollowTheHead) {
  Win win;
  win.w->v_rect(1, 2);
  win.w->rot_mode = win.w->vget(2)->rot_mode = 0;
  win.w->on_vselected();
  EXPECT_FALSE(win.w->vselected);
  EXPECT_EQ(win.num("s.vselected and 1 or 0"), 0);
  win.w->on_rot(0.25, 0);
  EXPECT_NEAR(apply(win.w->rot_W, 1, 0, 0).x, 1, 1e-12);
  EXPECT_NEAR(apply(win.w->vget(2)->rot_W, 1, 0, 0).y, 1, 1e-12);
  win.w->on_vselected();
  EXPECT_EQ(win.num("s.vselected and 1 or 0"), 1);
}

TEST(GlViews, SyncCopiesViewParametersButNotTheRotation) {
  Win win;
  win.w->v_rect(1, 3);
  wGlWindow* v2 = win.w->vget(2);
  v2->zoom_factor = 4;
  v2->trans_x = 0.5;
  v2->rot_mode = 0;
  v2->on_rot(0.25, 0);
  v2->on_vsync();
  for (int n : {1, 3}) {
    wGlWindow* v = win.w->vget(n);
    EXPECT_EQ(v->zoom_factor, 4) << n;
    EXPECT_EQ(v->trans_x, 0.5) << n;
    EXPECT_NEAR(apply(v->rot_W, 1, 0, 0).x, 1, 1e-12) << n;
  }
}

TEST(GlViews, LegendSplitWrittenWithoutItsOwnHandler) {
  Win win;
  win.w->on_legend(0.7);
  EXPECT_EQ(win.w->gl_legsplit, 0.7);
  EXPECT_EQ(win.num("s.gl_legsplit"), 0.7);
}

struct Pair {
  double a = 0, b = 0;
  int calls = 0;
  void on(double x, double y) {
    a = x;
    b = y;
    ++calls;
  }
};

TEST(GlZoomRect, ReleaseTranslatesAndMultipliesByTheRatio) {
  Win win;
  wGlZoomRect z;
  z.viewport[2] = 400;
  z.viewport[3] = 300;
  Pair t, zoom;
  Slot2<Pair, double, double> st(&t, &Pair::on), sz(&zoom, &Pair::on);
  z.sig_trans.connect(st);
  z.sig_zoom.connect(sz);
  z.sig_trans.connect(win.w->sl_trans);
  z.sig_zoom.connect(win.w->sl_zoom);
  z.on_rect_drag({100, 100, 100, 50});
  z.on_rect({100, 100, 100, 50});
  EXPECT_DOUBLE_EQ(t.a, 0.125);
  EXPECT_NEAR(t.b, -1.0 / 12, 1e-15);
  // min(300 / 50, 400 / 100) = 4 times the zoom of 1: an increment of 3.
  EXPECT_EQ(zoom.a, 0);
  EXPECT_EQ(zoom.b, 3);
  EXPECT_EQ(win.w->zoom_factor, 4);
  EXPECT_EQ(z.w, -1);
  // No area, no zoom.
  z.on_rect_drag({10, 10, 0, 50});
  z.on_rect({10, 10, 0, 50});
  EXPECT_EQ(zoom.calls, 1);
  EXPECT_EQ(z.w, -1);
}

TEST(GlMultiSelect, BorderInsetsOfASingleView) {
  Win win(600, 400);
  win.w->v_rect(1, 1);
  ASSERT_TRUE(win.w->multi_select);
  wGlMultiSelect& m = *win.w->multi_select;
  m.calc_border();
  EXPECT_DOUBLE_EQ(m.left, 1.0 / 300);
  EXPECT_DOUBLE_EQ(m.top, 1.0 / 200);
  EXPECT_DOUBLE_EQ(m.right, 1.0 / 600);
  EXPECT_DOUBLE_EQ(m.bottom, 1.0 / 200);
}

void event(wGlWindow* w, int type, int x, int y) {
  Fl::e_x = x;
  Fl::e_y = y;
  w->widget->handle(type);
}

TEST(GlMultiSelect, SelectModeClickTogglesTheClickedView) {
  Win win(400, 300);
  win.w->v_rect(1, 2);
  win.w->multi_select->sl_vselect_mode(true);
  wGlWindow* v2 = win.w->vget(2);
  event(win.w, FL_MOVE, 300, 100);
  EXPECT_TRUE(v2->multi_select->inside);
  EXPECT_FALSE(win.w->multi_select->inside);
  event(win.w, FL_PUSH, 300, 100);
  event(win.w, FL_RELEASE, 300, 100);
  EXPECT_FALSE(v2->vselected);
  EXPECT_TRUE(win.w->vselected);
  EXPECT_EQ(win.num("s.v1.vselected and 1 or 0"), 0);
  event(win.w, FL_MOVE, 100, 100);
  EXPECT_FALSE(v2->multi_select->inside);
  EXPECT_TRUE(win.w->multi_select->inside);
  // Click mode wins: the click synchronises and leaves click mode.
  win.w->multi_select->sl_vsync_clickmode();
  win.w->zoom_factor = 2.5;
  v2->vselected = true;
  event(win.w, FL_PUSH, 100, 100);
  event(win.w, FL_RELEASE, 100, 100);
  EXPECT_TRUE(win.w->vselected);
  EXPECT_EQ(v2->zoom_factor, 2.5);
  EXPECT_FALSE(win.w->multi_select->click_mode);
}

struct ShownWin : Win {
  NdcSquare sq;
  Slot<NdcSquare> sl{&sq, &NdcSquare::draw};
  ShownWin() : Win(400, 300, "s = {} g = {{0, false, 0}, {0, false, 0}, {0, false, 0}}") {
    w->sig_gl_signal.connect(sl);
    top->show();
    top->wait_for_expose();
    w->widget->wait_for_expose();
    Fl::flush();
  }
  // Writes an element of entry i of the grab list, as the grab dialog does.
  void grab_set(int i, int k, Ptr<LuaType> v) {
    LuaObj g = L["g"];
    LuaObj e(g, i);
    LuaObj(e, k) = v;
  }
  void frame() {
    w->on_invalidate();
    w->widget->redraw();
    Fl::flush();
  }
  bool red(int x, int y) {
    w->widget->make_current();
    unsigned char p[3];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
    return p[0] == 255 && p[1] == 0 && p[2] == 0;
  }
};

TEST(GlGrab, RecordedGrabShowsBesideTheChangedModel) {
  ShownWin s;
  s.w->set_grabobj(LuaObjRef(s.L["g"]));
  s.frame();  // makes the block of grab lists
  EXPECT_EQ(s.num("g[2][2] and 1 or 0"), 0);
  // Grab 1 and grab 3 requested too: the highest number wins.
  s.grab_set(1, 1, N(1));
  s.grab_set(2, 1, N(1));
  s.frame();
  s.grab_set(2, 2, B(true));
  s.sq.x = 0.5;
  s.frame();
  EXPECT_TRUE(s.red(90, 150)) << "grab 2 keeps the old place";
  EXPECT_TRUE(s.red(340, 150)) << "the live model moved";
  // A reset empties the grab although it stays visible.
  s.grab_set(2, 3, N(1));
  s.frame();
  EXPECT_FALSE(s.red(90, 150));
  EXPECT_TRUE(s.red(340, 150));
  EXPECT_EQ(s.num("g[2][2] and 1 or 0"), 1);
}

TEST(GlGrab, ClearEmptiesEveryGrab) {
  ShownWin s;
  s.w->set_grabobj(LuaObjRef(s.L["g"]));
  s.frame();
  s.grab_set(3, 1, N(1));
  s.grab_set(3, 2, B(true));
  s.frame();
  s.sq.x = 0.5;
  s.frame();
  EXPECT_TRUE(s.red(90, 150));
  s.w->grab_clear();
  s.frame();
  EXPECT_FALSE(s.red(90, 150));
  EXPECT_EQ(s.num("g[3][2] and 1 or 0"), 1);
}

// The pass of a vector picture replays the grabs but leaves the requests to
// the next frame on screen; a new grab list has its block before a replay.
TEST(GlGrab, VectorPictureLeavesRequestsToTheScreen) {
  ShownWin s;
  s.w->set_grabobj(LuaObjRef(s.L["g"]));
  s.frame();
  s.grab_set(2, 1, N(1));
  s.grab_set(2, 2, B(true));
  s.w->widget->make_current();
  s.w->enable_fb();
  ASSERT_TRUE(s.w->fb->render());
  s.frame();
  s.sq.x = 0.5;
  s.frame();
  EXPECT_TRUE(s.red(90, 150)) << "grab 2 taken by the frame on screen";
  EXPECT_TRUE(s.red(340, 150));
  s.L.Do("g[4] = {0, false, 0}");
  s.w->set_grabobj(LuaObjRef(s.L["g"]));
  s.grab_set(4, 2, B(true));
  s.w->widget->make_current();
  EXPECT_TRUE(s.w->fb->render());
  s.w->disable_fb();
  s.frame();
  EXPECT_FALSE(s.red(90, 150)) << "the new list starts empty";
}

TEST(GlViews, BothViewsOfAOneByTwoGridReadBack) {
  ShownWin s;
  s.w->v_rect(1, 2);
  NdcSquare other;
  other.x = -0.2;
  Slot<NdcSquare> sl(&other, &NdcSquare::draw);
  s.w->vget(2)->sig_gl_signal.connect(sl);
  s.frame();
  // Each view's square sits in its own half: neither view's clear wipes the other.
  EXPECT_TRUE(s.red(30, 150)) << "view 1";
  EXPECT_TRUE(s.red(200 + 100, 150)) << "view 2";
}

// ------------------------------------------ the model under the pointer

// A red square 0.1 wide at (0.3, 0.2) in the model's origin plane.
struct Marker {
  void draw() {
    glDisable(GL_LIGHTING);
    glColor3d(1, 0, 0);
    glRectd(0.25, 0.15, 0.35, 0.25);
  }
};

// Red pixels of the back buffer, GL window coordinates; the centre is that
// of the covered area (a pixel spans [x, x + 1)).
struct RedArea {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  double cx() const { return (x0 + x1 + 1) * 0.5; }
  double cy() const { return (y0 + y1 + 1) * 0.5; }
  int width() const { return x1 - x0 + 1; }
  bool empty() const { return x1 < 0; }
};

// A shown 640 x 480 window, its model a marker, with a whole-widget mouse
// handle as the viewer's tools add it.
struct MarkerWin : Win {
  Marker marker;
  Slot<Marker> sl{&marker, &Marker::draw};
  wMouseHandle* mouse = new wMouseHandle;
  MarkerWin(int projection, double legsplit)
      : Win(640, 480,
            ("s = {projection_mode = " + std::to_string(projection) +
             ", gl_legsplit = " + std::to_string(legsplit) + "}")
                .c_str()) {
    w->sig_gl_signal.connect(sl);
    wAddHandle(w->handles, Ptr<wHandle>(mouse));
    top->show();
    top->wait_for_expose();
    w->widget->wait_for_expose();
    frame();
  }
  void frame() {
    w->on_invalidate();
    w->widget->redraw();
    Fl::flush();
  }
  RedArea red() {
    int W = w->widget->w(), H = w->widget->h();
    std::vector<unsigned char> p(size_t(W) * H * 3);
    w->widget->make_current();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, p.data());
    RedArea a;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        unsigned char const* q = &p[(size_t(y) * W + x) * 3];
        if (q[0] == 255 && q[1] == 0 && q[2] == 0) {
          a.x0 = std::min(a.x0, x);
          a.y0 = std::min(a.y0, y);
          a.x1 = std::max(a.x1, x);
          a.y1 = std::max(a.y1, y);
        }
      }
    return a;
  }
  // Pointer positions are FLTK's: from the top left.
  void mouse_event(int type, int x, int y) { event(w, type, x, y); }
};

struct ViewCase {
  const char* name;
  int projection;  // 0 orthographic, 1 perspective
  double legsplit;
  int rect_w, rect_h;  // the zoom rectangle dragged round the marker
  double sense;
};

void PrintTo(ViewCase const& c, std::ostream* os) { *os << c.name; }

class GlPointerFollow : public testing::TestWithParam<ViewCase> {};

TEST_P(GlPointerFollow, TranslateDragKeepsTheGrabbedPointUnderThePointer) {
  ViewCase const& c = GetParam();
  MarkerWin s(c.projection, c.legsplit);
  s.w->on_sense(c.sense);
  s.mouse->sig_drag.connect(s.w->sl_trans);
  RedArea before = s.red();
  ASSERT_FALSE(before.empty());
  int x = int(before.cx()), y = 480 - int(before.cy());
  s.mouse_event(FL_PUSH, x, y);
  s.mouse_event(FL_DRAG, x + 40, y - 10);
  s.mouse_event(FL_DRAG, x + 90, y - 60);
  s.mouse_event(FL_RELEASE, x + 90, y - 60);
  s.frame();
  RedArea after = s.red();
  ASSERT_FALSE(after.empty());
  // The sensitivity scales the move.
  EXPECT_NEAR(after.cx() - before.cx(), 90 * c.sense, 1);
  EXPECT_NEAR(after.cy() - before.cy(), 60 * c.sense, 1);
}

// The rectangle's centre goes to the centre of the scene's viewport (the
// view without the legend) and its relatively larger side fills the view.
TEST_P(GlPointerFollow, ZoomRectangleFillsTheViewAroundItsCentre) {
  ViewCase const& c = GetParam();
  MarkerWin s(c.projection, c.legsplit);
  s.w->on_sense(c.sense);
  s.w->on_zoom(0, 0.5);
  wGlZoomRect z;
  s.mouse->sig_rect.connect(z.sl_rect_drag);
  s.mouse->sig_rect_done.connect(z.sl_rect);
  s.w->sig_gl_post_draw.connect(z.sl_gl_draw_rect);
  z.sig_trans.connect(s.w->sl_trans);
  z.sig_zoom.connect(s.w->sl_zoom);
  s.frame();  // the rectangle learns the viewport
  RedArea before = s.red();
  ASSERT_FALSE(before.empty());
  int left = int(before.cx()) - c.rect_w / 2, top = 480 - int(before.cy()) - c.rect_h / 2;
  s.mouse_event(FL_PUSH, left, top);
  s.mouse_event(FL_DRAG, left + c.rect_w, top + c.rect_h);
  s.mouse_event(FL_RELEASE, left + c.rect_w, top + c.rect_h);
  s.frame();
  RedArea after = s.red();
  ASSERT_FALSE(after.empty());
  double sw = int(640 * c.legsplit), ratio = std::min(480.0 / c.rect_h, sw / c.rect_w);
  EXPECT_NEAR(s.w->zoom_factor, 1.5 * ratio, 1e-9);
  // The marker sat a little off the rectangle's centre; that offset grows
  // with the zoom, the centre itself is the view's.
  double rect_cx = left + c.rect_w * 0.5, rect_cy = 480 - (top + c.rect_h * 0.5);
  EXPECT_NEAR(after.cx() - (before.cx() - rect_cx) * ratio, sw / 2, 2);
  EXPECT_NEAR(after.cy() - (before.cy() - rect_cy) * ratio, 240, 2);
  EXPECT_NEAR(after.width(), before.width() * ratio, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlPointerFollow,
    testing::Values(ViewCase{"ortho_whole_view", 0, 1.0, 120, 90, 1},
                    ViewCase{"ortho_legend", 0, 0.8, 120, 90, 1},
                    ViewCase{"ortho_legend_tall_rectangle", 0, 0.8, 40, 160, 1},
                    ViewCase{"ortho_legend_half_sensitivity", 0, 0.8, 120, 90, 0.5},
                    ViewCase{"perspective_whole_view", 1, 1.0, 120, 90, 1},
                    ViewCase{"perspective_legend", 1, 0.8, 120, 90, 1}));

}  // namespace
