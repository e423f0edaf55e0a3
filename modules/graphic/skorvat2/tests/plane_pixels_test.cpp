// The drawn plane and the navigator in a shown GL window: the translucent
// section and its rim, a dialog edit that moves it, the normal typed as
// zeros, and the plane view with its clip and its first-frame capture.
#include "skorvat2/tests/view_objects_harness.h"

#include "skorvat2/glplane_win.h"
#include "skorvat2/tests/plane_dialog_helpers.h"
#include "skorvat2/tests/shown_viewer.h"
#include "stdcxx/tests/report_catcher.h"

#include <gtest/gtest.h>

namespace {

testing::Environment* const config_home =
    testing::AddGlobalTestEnvironment(new ScratchConfigHome);
testing::Environment* const files = testing::AddGlobalTestEnvironment(new FileInitOnce);

const double lift = 0.001 * std::sqrt(3.0);

TEST(PlanePixels, SectionIsTranslucentGreyWithARimOutsideTheBox) {
  ViewObjects s(unit_box_plane);
  s.frame();
  EXPECT_TRUE(grey(s.at({0.5, 0.5, 0.5 + lift}))) << "centre";
  EXPECT_TRUE(grey(s.at({1.03, 0.5, 0.5 + lift}))) << "rim";
  EXPECT_TRUE(white(s.at({1.08, 0.5, 0.5 + lift}))) << "beyond the rim";
  EXPECT_TRUE(white(s.at({-0.08, 0.5, 0.5 + lift}))) << "beyond the rim";
}

// The dialog on the harness's plane table, its window deleted at the end.
struct OpenDialog {
  wPlaneDialog d;
  explicit OpenDialog(ViewObjects& s) : d(s.L["v.plane"]) {}
  ~OpenDialog() { delete d.window; }
  void enter(const char* label, const char* text) {
    wEditText* e = child<wEditText>(d.window, label);
    ASSERT_NE(e, nullptr) << label;
    type_pending(e, text);
    press_enter(e);
  }
};

// Seen turned about x, the planes z = 0.5 and z = 0.25 each cover a band
// the other misses.
TEST(PlanePixels, OffsetTypedIntoTheDialogMovesTheSection) {
  ViewObjects s(unit_box_plane, "rot_x = 0.05");
  OpenDialog dialog(s);
  const wGlVector3 old_only(0.5, -0.03, 0.5 + lift), new_only(0.5, 1.03, 0.25 + lift);
  s.frame();
  EXPECT_TRUE(grey(s.at(old_only)));
  EXPECT_TRUE(white(s.at(new_only)));
  dialog.enter("sn:", "0.25");
  s.frame();
  EXPECT_TRUE(white(s.at(old_only)));
  EXPECT_TRUE(grey(s.at(new_only)));
  EXPECT_TRUE(grey(s.at({0.5, 0.5, 0.25 + lift})));
}

TEST(PlanePixels, NormalTypedAsZerosDrawsNothingAndKeepsTheOffsetFinite) {
  ReportCatcher reports({"DrawPlane", "wGlPlaneNavi"});
  ViewObjects s(unit_box_plane);
  OpenDialog dialog(s);
  s.frame();
  dialog.enter("nx:", "0");
  dialog.enter("ny:", "0");
  dialog.enter("nz:", "0");
  s.frame();
  EXPECT_TRUE(white(s.at({0.5, 0.5, 0.5 + lift})));
  EXPECT_TRUE(white(s.at({1.03, 0.5, 0.5 + lift})));
  double sn = NAN;
  EXPECT_TRUE(LuaObjGet(sn, s.L["v.plane.data.sn"]));
  EXPECT_TRUE(std::isfinite(sn));
  EXPECT_EQ(reports.messages, "") << "an unusable normal is skipped without a report";
  dialog.enter("nz:", "1");
  s.frame();
  EXPECT_TRUE(grey(s.at({0.5, 0.5, 0.5 + lift}))) << "a usable normal draws again";
}

// The plane and the frame share one box: the plane reads the frame's keys.
TEST(PlanePixels, PlaneFollowsTheFramesBox) {
  ViewObjects s(unit_box_plane);
  s.set("v.frame.Bmax", wGlVector3(2, 1, 1));
  EXPECT_EQ(s.plane->bmax.x, 2);
  s.frame();
  EXPECT_TRUE(grey(s.at({1.5, 0.5, 0.5 + lift})));
}

TEST(PlanePixels, InvalidDataIsReportedByTheDrawingObject) {
  ReportCatcher reports({"DrawPlane", "DrawFrame", "wGlPlaneNavi"});
  ViewObjects s(unit_box_plane);
  s.L["v.frame.Bmin"] = Ptr<LuaType>(new LuaString("none"));
  s.frame();
  EXPECT_NE(reports.messages.find("no valid data from readobj()|no valid data from readobj()|"),
            std::string::npos)
      << reports.messages;
}

// A redraw does not report the same fault again: each drawing object
// reports its invalid data once, and again only after the data were valid
// in between.
TEST(PlanePixels, InvalidDataIsReportedOncePerCause) {
  ReportCatcher reports({"DrawPlane", "DrawFrame", "wGlPlaneNavi"});
  ViewObjects s(unit_box_plane);
  s.L["v.frame.Bmin"] = Ptr<LuaType>(new LuaString("none"));
  for (int i = 0; i < 3; ++i)
    s.frame();
  const std::string twice = "no valid data from readobj()|no valid data from readobj()|";
  EXPECT_EQ(reports.messages, twice);
  s.set("v.frame.Bmin", wGlVector3(0, 0, 0));
  s.frame();
  EXPECT_EQ(reports.messages, twice) << "valid data draw without a report";
  s.L["v.frame.Bmin"] = Ptr<LuaType>(new LuaString("none"));
  s.frame();
  s.frame();
  EXPECT_EQ(reports.messages, twice + twice) << "a new fault is reported anew";
}

// The drawn plane switches blending on for itself only.
TEST(PlanePixels, BlendingIsLeftAsFound) {
  ViewObjects s(unit_box_plane);
  s.w->widget->make_current();
  for (bool on : {false, true}) {
    if (on)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    s.plane->on_draw_gl_object();
    EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, on);
  }
}

// In silent mode the axes show while a mouse button is held (the push
// and release slots); the N axis runs from P to P + (0.8, 0, 0).
TEST(PlanePixels, ReferenceSystemShowsWhileAsked) {
  ViewObjects s(unit_box_plane);
  const wGlVector3 on_n_axis(1.2, 0.5, 0.5 + 0.002 * std::sqrt(3.0));
  s.frame();
  EXPECT_FALSE(s.near_colour(on_n_axis, {0, 0, 255}));
  s.navi->sl_draw_axis_mn_on();
  s.frame();
  EXPECT_TRUE(s.near_colour(on_n_axis, {0, 0, 255}));
  s.navi->sl_draw_axis_mn_off();
  s.frame();
  EXPECT_FALSE(s.near_colour(on_n_axis, {0, 0, 255}));
}

// Without a size the reference system is reported and drawn all the same,
// without giving GL a point size it refuses.
TEST(PlanePixels, ReferenceSystemWithoutSizeIsReported) {
  ReportCatcher reports({"wGlPlaneNavi"});
  ViewObjects s(unit_box_plane);
  s.w->widget->make_current();
  for (int i = 0; i < 10 && glGetError() != GL_NO_ERROR; ++i) {
  }
  s.navi->draw_ref_system(0);
  EXPECT_EQ(reports.messages, "no valid axis size (rwx)|");
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// ------------------------------------------------------------ plane view

// What the plane view's model stage draws: the unit square at z = 0.25 in
// blue and at z = 0.75 in red, the red one nearer the eye and drawn last.
struct TwoSquares {
  void draw() {
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor3d(0, 0, 1);
    glRectd(0, 0, 1, 1);
    glPushMatrix();
    glTranslated(0, 0, 0.75);
    glColor3d(1, 0, 0);
    glRectd(0, 0, 1, 1);
    glPopMatrix();
  }
};

struct ClipProbe {
  bool on = false;
  void look() { on = glIsEnabled(GL_CLIP_PLANE0) == GL_TRUE; }
};

struct PlaneView {
  ViewObjects s{unit_box_plane, "display_list = false"};
  TwoSquares squares;
  ClipProbe probe;
  wGlTransform seen2;
  Slot<TwoSquares> sl_squares{&squares, &TwoSquares::draw};
  Slot<ClipProbe> sl_probe{&probe, &ClipProbe::look};
  Slot<PlaneView> sl_capture{this, &PlaneView::capture};
  wGlWindow* v2;
  PlaneView() {
    v2 = s.plane_view_on();
    v2->sig_gl_signal.connect(sl_squares);
    v2->sig_gl_nodisp.connect(sl_probe);
    v2->sig_gl_post_draw.connect(sl_capture);
    s.frame();
  }
  void capture() { seen2.gl_matrix_update(); }
  std::array<int, 3> at(wGlVector3 const& p) {
    wGlVector3 q;
    seen2.transform_obj2win(p, q);
    return s.pixel(int(std::floor(q.x)), int(std::floor(q.y)));
  }
};

TEST(PlaneView, ModelIsClippedBehindThePlane) {
  PlaneView p;
  EXPECT_TRUE(p.probe.on) << "clip plane on at the stage after the model";
  EXPECT_FALSE(p.s.navi->first);
  std::array<int, 3> blue{0, 0, 255}, red{255, 0, 0};
  EXPECT_EQ(p.at({0.25, 0.25, 0.75}), blue) << "the red square lies above z = 0.5";
  p.v2->sig_gl_pre_draw.disconnect(p.s.navi->sl_gl_clip_plane);
  p.s.frame();
  EXPECT_FALSE(p.probe.on);
  EXPECT_EQ(p.at({0.25, 0.25, 0.75}), red) << "cutting off: nothing clipped";
}

TEST(PlaneView, DragMovesThePointWithinThePlaneAfterTheFirstFrame) {
  PlaneView p;
  ASSERT_TRUE(p.s.navi->nav_transform.gl_matrix_update_called);
  p.s.navi->on_mov(0.1, 0);
  wGlVector3 P(NAN, NAN, NAN);
  ASSERT_TRUE(LuaObjGet(P, p.s.L["v.plane.data.P"]));
  EXPECT_GT(P.x, 0.55);
  EXPECT_NEAR(P.y, 0.5, 1e-9);
  EXPECT_NEAR(P.z, 0.5, 1e-9) << "stays in the plane";
  double sn = 0;
  LuaObjGet(sn, p.s.L["v.plane.data.sn"]);
  EXPECT_EQ(sn, 0.5);
}

// Both modes attached: every hook of each mode reports the other.
TEST(PlaneView, MixedModesAreReported) {
  ReportCatcher reports({"wGlPlaneNavi"});
  PlaneView p;
  p.s.w->sig_gl_post_draw.connect(p.s.navi->sl_gl_post_silent);
  reports.messages.clear();
  p.s.frame();
  const std::string silent = "mix with silent mode not allowd (disconnect sl_gl_post_silent|";
  EXPECT_NE(reports.messages.find(silent + silent), std::string::npos) << reports.messages;
  EXPECT_NE(reports.messages.find(
                "mix with silent mode not allowd (disconnect sl_gl_pre and sl_gl_post|"),
            std::string::npos)
      << reports.messages;
}

}  // namespace
