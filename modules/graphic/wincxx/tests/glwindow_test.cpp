// The GL window's frames under an X server: stage order, display-list
// recording and replay, redraw modes, legend width, multi-view idle sequence,
// stereo passes through a faked context, and pixels read back from GL.
#include "gl_painters.h"
#include "glstages.h"
#include "report_helpers.h"
#include "shown_glwindow.h"
#include "wincxx/wgltransform.h"
#include "wincxx/wglwindow.h"
#include "wincxx/wincxxdbg.h"
#include "wincxx/wmousehandle.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test shows a window through Shown, alters it with a setting written to s.L or a handler
// call, draws, and then checks what the frame left behind. Slots connected to the window's stage
// signals gather that evidence, as StageLog text, counts, matrices or view numbers, and some tests
// read pixels instead. The log grows until take() hands it over and empties it, so a discarded
// take() marks where the frames under test begin. frame() draws on every call, while Fl::flush()
// draws only what has been marked for redraw, which is how tests tell a requested frame from none.
Ptr<LuaType> N(double d) { return Ptr<LuaType>(new LuaNumber(d)); }

using Shown = ShownGlWindow;

TEST(GlWindowFrame, StagesOfOneFrameInOrder) {
  Shown s;
  StageLog log(*s.w);
  s.w->on_invalidate();
  s.frame();
  EXPECT_EQ(log.take(),
            "camera camera_post unit pre_draw signal nodisp post_draw post_ortho overlay ");
  // A write through L reaches the window before the next frame. The missing "signal" in the text
  // below shows that a new split adds the legend but leaves the recorded model list valid.
  s.L["s"]["gl_legsplit"] = N(0.5);
  s.frame();
  EXPECT_EQ(log.take(), "camera camera_post unit pre_draw nodisp post_draw post_ortho legend overlay ");
  // 0.999 still counts as no legend, so the test for one is not simply a split below 1.
  s.L["s"]["gl_legsplit"] = N(0.999);
  s.frame();
  EXPECT_EQ(log.count("legend"), 0);
}

TEST(GlWindowFrame, DisplayListsRecordOnceAndReplay) {
  Shown s;
  StageLog log(*s.w);
  s.w->on_invalidate();
  s.frame();
  s.frame();
  // "signal" is recorded into the list and runs once for two frames, while "nodisp" stays outside
  // it and runs in both.
  EXPECT_EQ(log.count("signal"), 1);
  EXPECT_EQ(log.count("nodisp"), 2);
  s.w->on_invalidate();
  s.frame();
  EXPECT_EQ(log.count("signal"), 2);
  // Without display lists every frame runs the model stage.
  s.L["s"]["display_list"] = Ptr<LuaType>(new LuaBool(false));
  // Emptying the log here makes the next count cover just the two frames without lists; otherwise
  // it would be 4.
  log.take();
  s.frame();
  s.frame();
  EXPECT_EQ(log.count("signal"), 2);
  EXPECT_EQ(static_cast<HGlWindow*>(s.w->widget)->view_lists, nullptr);
}

struct ModeCase {
  const char* name;
  int mode;
  const char* during;  // model stage of a frame drawn while the button is held
  const char* after;   // model stage of the frame after the release
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(ModeCase const& c, std::ostream* os) { *os << c.name; }

class GlWindowRedrawMode : public ::testing::TestWithParam<ModeCase> {};

// Reduces a log to the model part of a frame. Log entries end in a space, so that space is part of
// the search; "replay" means neither stage ran, and a frame with both would give "hiddensignal",
// which matches no case.
std::string model_stage(std::string const& log) {
  std::string r;
  for (const char* s : {"hidden", "signal"})
    if (log.find(std::string(s) + " ") != std::string::npos)
      r += s;
  return r.empty() ? "replay" : r;
}

// A press, a change while dragging, a redraw, and the release.
TEST_P(GlWindowRedrawMode, InteractionFramesAndTheFrameAfterRelease) {
  ModeCase const& c = GetParam();
  Shown s;
  s.L["s"]["redraw_mode"] = N(c.mode);
  StageLog log(*s.w);
  // This frame records the display list, so a later replay has something to show; its log is
  // dropped.
  s.frame();
  log.take();
  s.w->on_redraw_mode();
  s.w->on_invalidate_redraw();
  Fl::flush();
  EXPECT_EQ(model_stage(log.take()), c.during);
  // The release draws what the drag put off. Mode 0 already recorded the model during the drag, so
  // this frame replays it; modes 1 and 2 did not, so the model stage runs now.
  s.w->on_flush();
  Fl::flush();
  EXPECT_EQ(model_stage(log.take()), c.after);
  EXPECT_FALSE(s.w->reduced);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlWindowRedrawMode,
                         ::testing::Values(ModeCase{"renew", 0, "signal", "replay"},
                                           ModeCase{"replay", 1, "replay", "signal"},
                                           ModeCase{"reduced", 2, "hidden", "signal"}));

TEST(GlWindowFrame, MouseHandleDrivesModeTwoThroughTheWidget) {
  Shown s("s = {redraw_mode = 2}");
  StageLog log(*s.w);
  s.frame();
  log.take();
  wMouseHandle* mh = new wMouseHandle;
  // The handle list takes ownership through the Ptr; mh stays valid for the connections below only
  // while that list holds it.
  wAddHandle(s.w->handles, Ptr<wHandle>(mh));
  mh->sig_push.connect(s.w->sl_redraw_mode);
  mh->sig_drag.connect(s.w->sl_invalidate_redraw);
  mh->sig_release.connect(s.w->sl_flush);
  // FLTK handlers read the pointer position from these globals, so the test sets them by hand
  // before each synthetic event.
  Fl::e_x = 10;
  Fl::e_y = 10;
  // Returning 1 claims the press; FLTK sends the drag and release events to the widget that did
  // so.
  EXPECT_EQ(s.w->widget->handle(FL_PUSH), 1);
  Fl::e_x = 20;
  s.w->widget->handle(FL_DRAG);
  Fl::flush();
  EXPECT_EQ(log.take(), "camera camera_post unit pre_draw hidden post_draw post_ortho overlay ");
  s.w->widget->handle(FL_RELEASE);
  Fl::flush();
  EXPECT_EQ(log.take(), "camera camera_post unit pre_draw signal nodisp post_draw post_ortho overlay ");
}

TEST(GlWindowFrame, FrozenLegendKeepsItsPixelWidth) {
  // The legend starts with a quarter of 400 pixels, which is 100. At a width of 800 the scene gets
  // 700, so the split has to become 700 / 800 = 0.875, both in the window and in the table.
  Shown s("s = {gl_legsplit = 0.75, legend_freeze = true}", 400, 300);
  Counter own;
  Slot<Counter> probe(&own, &Counter::hit);
  LuaObj(s.L["s"], "gl_legsplit").force_changed_signal()->connect(probe);
  s.frame();
  s.top->size(800, 300);
  s.w->widget->size(800, 300);
  s.settle();
  s.frame();
  EXPECT_DOUBLE_EQ(s.w->gl_legsplit, 0.875);
  double written = 0;
  ASSERT_TRUE(LuaObjGet(written, s.L["s"]["gl_legsplit"]));
  EXPECT_DOUBLE_EQ(written, 0.875);
  EXPECT_GE(own.n, 1);  // other listeners hear the write
}

TEST(GlWindowFrame, PixelsOfModelLegendAndClearColourAndAReplayedFrame) {
  Shown s("s = {gl_legsplit = 0.5, clear_color = {0, 1, 0}}");
  Painter red;
  Slot<Painter> sl_draw(&red, &Painter::model), sl_legend(&red, &Painter::legend);
  s.w->sig_gl_signal.connect(sl_draw);
  s.w->sig_gl_legend.connect(sl_legend);
  // Forces a new recording, so the painters just connected are called instead of an older list
  // being replayed.
  s.w->on_invalidate();
  s.frame();
  // The scene is the left half (200 x 300); the ortho volume is 4 high.
  auto centre = s.pixel(100, 150), corner = s.pixel(5, 5), legend = s.pixel(300, 150);
  EXPECT_EQ(centre, (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(corner, (std::array<int, 3>{0, 255, 0}));
  // x = 300 is the middle of the right half, which runs from 200 to 400 at a split of 0.5.
  EXPECT_EQ(legend, (std::array<int, 3>{0, 0, 255}));
  s.frame();  // replayed from the display list
  EXPECT_EQ(s.pixel(100, 150), centre);
  EXPECT_EQ(s.pixel(5, 5), corner);
  // Lua indices start at 1, so entries 2 and 3 are green and blue. The background changes while
  // the model pixel stays red, with no invalidation needed.
  s.L["s"]["clear_color"][2] = N(0);
  s.L["s"]["clear_color"][3] = N(1);
  s.frame();
  EXPECT_EQ(s.pixel(5, 5), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(s.pixel(100, 150), centre);
}

TEST(GlWindowFrame, StereoPassesOnlyOnAStereoContext) {
  Shown s("s = {stereo = true, projection_mode = 1}");
  StageLog log(*s.w);
  wDbgSet("OpenGL", true);
  testing::internal::CaptureStdout();
  s.frame();
  std::string out = testing::internal::GetCapturedStdout();
  // Switched off before the first check, so the debug channel does not stay on for later tests.
  wDbgSet("OpenGL", false);
  EXPECT_NE(out.find("OpenGL:   warning: g_have_stereo(0) != have_stereo\n"), std::string::npos) << out;
  EXPECT_EQ(log.count("camera"), 1);
  // Projection mode 1 gives a wGlCamera. The pointer is borrowed from the scene and holds only
  // while the window keeps that scene.
  auto* cam = dynamic_cast<wGlCamera*>(s.w->scene.get());
  ASSERT_TRUE(cam);
  // The probe is a static shared by all windows. It is put back before the ASSERT on the number of
  // passes, because a failing ASSERT leaves the function at once and would keep the faked answer
  // for later tests.
  bool (*saved)() = wGlWindow::gl_stereo_probe;
  wGlWindow::gl_stereo_probe = [] { return true; };
  std::vector<double> lefts;
  struct Rec {
    wGlCamera* c;
    std::vector<double>* v;
    void hit() { v->push_back(c->left); }
  } rec{cam, &lefts};
  Slot<Rec> sl(&rec, &Rec::hit);
  s.w->sig_gl_camera.connect(sl);
  s.frame();
  wGlWindow::gl_stereo_probe = saved;
  ASSERT_EQ(lefts.size(), 2u);
  EXPECT_LT(lefts[1], lefts[0]);  // left image shifted one way, right the other
}

TEST(GlWindowFrame, MultiviewSequenceOneViewPerIdleCall) {
  Shown s;
  std::vector<int> views;
  struct Rec {
    wGlWindow* w;
    std::vector<int>* v;
    // Reading the number inside the camera stage stores the view being drawn at that moment.
    void hit() { v->push_back(w->scene->multiview_i()); }
  } rec{s.w, &views};
  Slot<Rec> sl(&rec, &Rec::hit);
  s.w->sig_gl_camera.connect(sl);
  s.L["s"]["projection_multiview"] = N(2);
  s.w->on_projection_multiview();
  // The sequence counts as running before any idle call. The first idle call and flush draw view 1
  // and leave it running; the second pair draws view 2 and ends it.
  ASSERT_TRUE(s.w->multiview_idle_redraw_in_process());
  sig_idle();
  Fl::flush();
  EXPECT_TRUE(s.w->multiview_idle_redraw_in_process());
  sig_idle();
  Fl::flush();
  EXPECT_FALSE(s.w->multiview_idle_redraw_in_process());
  EXPECT_EQ(views, (std::vector<int>{1, 2}));
  // A count of 1: the sequence ends instead of redrawing on every idle call.
  s.L["s"]["projection_multiview"] = N(1);
  s.frame();
  s.w->on_projection_multiview();
  sig_idle();
  Fl::flush();
  EXPECT_FALSE(s.w->multiview_idle_redraw_in_process());
  s.L["s"]["projection_multiview"] = N(0);
}

TEST(GlWindowFrame, DumpStageFollowsTheRecordMode) {
  Shown s;
  Counter dumps;
  Slot<Counter> sl(&dumps, &Counter::hit);
  s.w->sig_gl_dump.connect(sl);
  s.frame();
  s.frame();
  EXPECT_EQ(dumps.n, 2);  // record 0: every frame
  s.L["s"]["record"] = N(2);
  s.frame();
  EXPECT_EQ(dumps.n, 2);  // replayed frame
  s.w->on_invalidate();
  s.frame();
  EXPECT_EQ(dumps.n, 3);
  s.L["s"]["record"] = N(3);
  s.frame();
  // A request is used up by one frame: in mode 3 the frame before it and the second one after it
  // add nothing, so the count goes from 3 to 4.
  s.w->on_dump_request();
  s.frame();
  s.frame();
  EXPECT_EQ(dumps.n, 4);  // only the requested frame
}

TEST(GlWindowFrame, RedrawOverlayOfASingleViewRequestsNothing) {
  Shown s;
  StageLog log(*s.w);
  s.frame();
  log.take();
  s.w->on_redraw_overlay();
  Fl::flush();
  EXPECT_EQ(log.take(), "");
  // The same flush after a plain redraw does draw, which shows that the empty log above came from
  // the missing request.
  s.w->on_redraw();
  Fl::flush();
  EXPECT_NE(log.take(), "");
}

TEST(GlWindowLifecycle, ReparentingMakesANewWidgetAtTheSamePlace) {
  Shown s;
  // Constructing an Fl_Window makes it the current group until end(), so add_to_current_group()
  // puts the new widget here. As an FLTK group it also deletes that widget when it goes out of
  // scope.
  Fl_Window other(400, 300);
  Fl_Widget* old = s.w->widget;
  s.w->add_to_current_group();
  other.end();
  EXPECT_NE(s.w->widget, old);
  EXPECT_EQ(s.w->widget->parent(), &other);
  EXPECT_EQ(s.w->widget->w(), 400);
  // The old widget lives on in its group, detached from the window.
  EXPECT_EQ(static_cast<HGlWindow*>(old)->owner, nullptr);
  Fl_Widget* now = s.w->widget;
  delete s.w;  // the head lets go of the widget it made; the group keeps it
  s.w = nullptr;
  EXPECT_EQ(static_cast<HGlWindow*>(now)->owner, nullptr);
  // Gives the fixture a live window again before it is torn down.
  s.w = new wGlWindow();
}

// The title comes after the stages (glyphs depend on the server's fonts).
TEST(GlWindowFrame, TitleComesAfterTheStagesAndLeavesThemAlone) {
  Shown s;
  StageLog log(*s.w);
  s.w->sl_title(std::string("a title"));
  EXPECT_EQ(s.w->title, "a title");
  s.w->on_invalidate();
  s.frame();
  EXPECT_EQ(log.take(),
            "camera camera_post unit pre_draw signal nodisp post_draw post_ortho overlay ");
  s.L["s"]["gl_hide_title"] = Ptr<LuaType>(new LuaBool(true));
  s.frame();
  EXPECT_EQ(s.pixel(3, 292), (std::array<int, 3>{255, 255, 255}));
}

// A snapshot taken at the model stage maps the model origin to the middle
// of the scene viewport, and back.
TEST(GlWindowFrame, TransformSnapshotOfTheModelStage) {
  Shown s("s = {gl_legsplit = 0.5, zoom_factor = 2}");
  struct Snap {
    wGlTransform t;
    void take() { t.gl_matrix_update(); }
  } snap;
  Slot<Snap> sl(&snap, &Snap::take);
  // By pre_draw the camera and unit stages have run, so the snapshot holds the matrices the model
  // is drawn with.
  s.w->sig_gl_pre_draw.connect(sl);
  s.frame();
  ASSERT_TRUE(snap.t.gl_matrix_update_called);
  EXPECT_EQ(snap.t.viewport[2], 200);
  EXPECT_EQ(snap.t.viewport[3], 300);
  wGlVector3 q, p;
  snap.t.transform_obj2win(wGlVector3(0, 0, 0), q);
  EXPECT_NEAR(q.x, 100, 1e-9);
  EXPECT_NEAR(q.y, 150, 1e-9);
  // The orthographic volume is 4 high; zoom 2 makes one unit 150 pixels.
  snap.t.transform_obj2win(wGlVector3(1, 0, 0), p);
  // 300 pixels over 4 units is 75 pixels per unit, and zoom 2 doubles that to 150.
  EXPECT_NEAR(p.x - q.x, 150, 1e-9);
  snap.t.transform_win2obj(q, p);
  EXPECT_NEAR(p.norm(), 0, 1e-9);
}

TEST(GlWindowLifecycle, TheHeadDeletesEachViewBehindItOnce) {
  Shown s;
  Counter deleted;
  Slot<Counter> sl(&deleted, &Counter::hit);
  wGlWindow* v2 = new wGlWindow();
  wGlWindow* v3 = new wGlWindow();
  s.w->next = v2;
  v2->next = v3;
  v2->view_index = 2;
  v3->view_index = 3;
  // All three views share the head's widget, as views of one window.
  v2->widget = v3->widget = s.w->widget;
  v2->sig_delete.connect(sl);
  v3->sig_delete.connect(sl);
  EXPECT_EQ(s.w->vget(3), v3);
  // The search runs forward along next from the view it is called on, so the head cannot be found
  // from v2.
  EXPECT_EQ(v2->vget(1), nullptr);
  delete s.w;
  s.w = new wGlWindow();
  EXPECT_EQ(deleted.n, 2);
}

TEST(GlWindowDeathTest, DumpGateOutsideAFrameStops) {
  wGlWindow w;
  Counter c;
  Slot<Counter> sl(&c, &Counter::hit);
  w.sig_gl_dump.connect(sl);
  // This window has never drawn, so the counter check fails. The death runs in a child process,
  // and the text is matched against its error output.
  EXPECT_DEATH(w.gl_dump_queued(), "invalidate_redraw_call>=0");
}

TEST(GlWindowDisplayList, ListsStartEmptyAndCheckTheirNumbers) {
  Shown s;
  // GL calls act on the current context, so this has to come before the lists are created or
  // errors are read.
  s.w->widget->make_current();
  // glGetError() hands back and clears one error at a time; a leftover would otherwise be blamed
  // on dl_call() below.
  while (glGetError() != GL_NO_ERROR) {
    // errors left by the frames drawn so far (fonts the server lacks)
  }
  wGlDisplayList dl(3);
  // Calling a list that has nothing recorded is valid and raises no GL error. With a range of 3
  // the valid numbers are 1 to 3, so 0 and 4 are the nearest ones outside.
  dl.dl_call(1);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_DEATH(dl.dl_call(0), "1<=ilist && ilist<=_range");
  EXPECT_DEATH(dl.dl_call(4), "1<=ilist && ilist<=_range");
}

TEST(GlWindowFrame, NoDrawingCodeRunsWhileAReportIsUp) {
  Shown s;
  StageLog log(*s.w);
  struct Inside {
    Shown* s;
    // Tries to draw from within the report itself; frame() must come back without running a single
    // stage.
    void on(ErrorMsg&) {
      s->frame();
    }
  } inside{&s};
  Slot1<Inside, ErrorMsg&> sl(&inside, &Inside::on);
  ReportCatcher catcher;
  sig_error.connect(sl);
  ErrorMsg("wincxx", false, "x");
  EXPECT_EQ(log.take(), "");
}

}  // namespace
