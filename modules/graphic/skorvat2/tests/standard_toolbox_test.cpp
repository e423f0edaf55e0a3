// The mouse-mode radio toolbox and the standard toolbox in a shown viewer:
// building, placement, navigation by mode, stereo, the menus.
#include "skorvat2/tests/std_viewer.h"

#include "luacxx/macro.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Both registrations run during static initialisation, top to bottom within one source file.
// Googletest sets environments up in order of registration, tears them down in reverse and deletes
// the objects itself, so the configuration home is ready before the installation is built and
// outlasts it.
testing::Environment* const config_home = testing::AddGlobalTestEnvironment(new ScratchConfigHome);
testing::Environment* const installation = testing::AddGlobalTestEnvironment(new StdResources);


// Joins the rotation entries inside Lua, by way of the scratch global m_, so that two states
// compare with one string comparison. There is no tolerance: a change that shows in the printed
// digits counts as a turn.
std::string matrix(StdViewer& s) {
  s.L.Do("m_ = table.concat(v.win_gl_status.rot_W, ' ')");
  return s.text("m_");
}

// The table starts with mode 41, the rectangle mode of a later test, and the expected value is 2:
// building selects rotate even over a mode that is already stored.
TEST(StandardToolbox, BuildsSetsRotateAndPlacesEightButtons) {
  StdViewer s("v = {tb_radio = 41}");
  s.init_and_show();
  wToolBoxDefault& g = *s.tb->wid;
  ASSERT_TRUE(g.ok());
  EXPECT_EQ(s.number("v.tb_radio"), 2);
  EXPECT_EQ(g.rb_rot->value(), 1);
  EXPECT_EQ(g.rb_zoomR->value(), 0);
  EXPECT_EQ(s.radio->w(), 70);
  EXPECT_EQ(s.radio->h(), 30);
  EXPECT_EQ(s.tb->w(), 70);
  EXPECT_EQ(s.tb->h(), 150);
  EXPECT_FALSE(s.radio->wid->reset->visible_focus());
  // The cells: the radio toolbox first, the standard one below it.
  int x = s.radio->wid->reset->x(), y = s.radio->wid->reset->y() + 30 + 10;
  // Offsets count from the toolbox's top left cell, which lies one 30 high radio row and a gap of
  // 10 below the reset button. Five rows of 30 make the height of 150, and the widths in a row add
  // up to 70, as 35 + 35 or 50 + 20. The small zoom button, for instance, is expected at x + 50, y
  // + 90.
  struct Row {
    Fl_Widget* w;
    int dx, dy, w_, h_;
  } rows[] = {{g.rb_sel.get(), 0, 0, 35, 30},     {g.bt_sync.get(), 35, 0, 35, 30},
              {g.rb_rot.get(), 0, 30, 50, 30},    {g.bt_rot.get(), 50, 30, 20, 30},
              {g.rb_trans.get(), 0, 60, 70, 30},  {g.rb_zoom.get(), 0, 90, 50, 30},
              {g.rb_zoomR.get(), 50, 90, 20, 30}, {g.rb_aspect.get(), 0, 120, 70, 30}};
  for (auto const& r : rows) {
    char want[64];
    std::snprintf(want, sizeof want, "%d,%d %dx%d", x + r.dx, y + r.dy, r.w_, r.h_);
    EXPECT_EQ(widget_box(r.w), want) << r.w->label();
    EXPECT_FALSE(r.w->visible_focus()) << r.w->label();
    // FLTK counts x and y from the enclosing window, so the boxes compared above depend on the
    // buttons standing directly in the main window and not in a nested one.
    EXPECT_EQ(r.w->window(), s.v->main_window.get());
  }
  // A script's mode shows on the buttons.
  s.set("v.tb_radio", 4.0);
  EXPECT_EQ(g.rb_zoom->value(), 1);
  EXPECT_EQ(g.rb_rot->value(), 0);
}

TEST(StandardToolbox, WithoutRadioToolboxReportsAndGoesOnWithoutButtons) {
  StdViewer s("v = {}", false);
  s.init_and_show();
  // The collector clears the fatal flag of the report, which is why initialisation can run on to
  // the checks below.
  EXPECT_EQ(s.reports.count("tool-box gToolBoxRadio required for gToolBoxDefault"), 1);
  EXPECT_FALSE(s.tb->wid);
  // Nothing is expected of this drag but that it returns: with no buttons there is no toolbox
  // widget to ask for a mode.
  s.drag(100, 100, 20, 0);
}

TEST(StandardToolbox, DragFollowsTheModeAndResetRestores) {
  StdViewer s;
  s.init_and_show();
  std::string start = matrix(s);
  s.drag(100, 100, 30, 10);
  std::string turned = matrix(s);
  EXPECT_NE(turned, start);
  // From here the same drag of (30, 10) is repeated in mode 3, so a different outcome can come
  // from the mode alone. The matrix has to stay at the turned value while trans_x moves.
  s.set("v.tb_radio", 3.0);
  double tx = s.number("v.win_gl_status.trans_x");
  s.drag(100, 100, 30, 10);
  EXPECT_EQ(matrix(s), turned);
  EXPECT_NE(s.number("v.win_gl_status.trans_x"), tx);
  s.press(*s.radio->wid->reset);
  EXPECT_EQ(s.number("v.win_gl_status.trans_x"), 0);
}

// The wheel zooms whatever the mode; a drag changes only its own mode's
// value, once per drag however often the mode was set.
struct ModeCase {
  const char* name;
  int mode;
  const char* moved;  // the key a drag changes; null: none of them
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModeCase; without it a failing case would be printed as raw bytes.
void PrintTo(ModeCase const& c, std::ostream* os) { *os << c.name; }

class ModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeTest, DragAndWheel) {
  ModeCase const& c = GetParam();
  StdViewer s;
  s.init_and_show();
  s.set("v.tb_radio", double(c.mode));
  // Applies the selected mode two more times, so that the expectations below also hold after
  // repeated selection.
  s.tb->on_radio();
  s.tb->on_radio();
  const char* keys[] = {"trans_x", "zoom_factor", "aspxy"};
  auto read = [&](const char* k) { return s.number((std::string("v.win_gl_status.") + k).c_str()); };
  double before[3];
  for (int i = 0; i < 3; ++i)
    before[i] = read(keys[i]);
  std::string m = matrix(s);
  s.drag(100, 100, 40, 20);
  // Both sides are truth values: a key must have changed exactly when it is the one named by the
  // case. For "translate" that gives true for trans_x and false for the other two, for "select"
  // false for all three. The null test comes first because a std::string must not be built from a
  // null pointer.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(read(keys[i]) != before[i], c.moved && std::string(c.moved) == keys[i]) << keys[i];
  EXPECT_EQ(matrix(s) != m, c.moved && std::string(c.moved) == "rot_W");
  // Read after the drag, so that in the zoom case the wheel's change is measured apart from the
  // drag's.
  double z = read("zoom_factor");
  s.wheel(3);
  EXPECT_NE(read("zoom_factor"), z);
}

// The names become part of the test names, where googletest accepts letters, digits and
// underscores, hence the underscores in the last one. That case stands for a mode value in which a
// drag here must leave all four values alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeTest,
    testing::Values(ModeCase{"select", 1, nullptr}, ModeCase{"rotate", 2, "rot_W"},
                    ModeCase{"translate", 3, "trans_x"}, ModeCase{"zoom", 4, "zoom_factor"},
                    ModeCase{"aspect", 5, "aspxy"},
                    ModeCase{"plane_of_another_toolbox", 10, nullptr}),
    [](testing::TestParamInfo<ModeCase> const& i) { return std::string(i.param.name); });

TEST(StandardToolbox, RectangleModeDrawsTheBandOnlyWhileOn) {
  StdViewer s;
  s.init_and_show();
  s.set("v.tb_radio", 41.0);
  // The slot draws the band, so its connection is what tells whether the band can appear. It has
  // to follow the mode in both directions: connected by 41, let go again by 2.
  EXPECT_TRUE(s.tb->zoom_rect->sl_gl_draw_rect.isconnected());
  std::string m = matrix(s);
  double z = s.number("v.win_gl_status.zoom_factor");
  s.drag(100, 100, 60, 40);
  EXPECT_NE(s.number("v.win_gl_status.zoom_factor"), z);
  EXPECT_EQ(matrix(s), m);
  s.set("v.tb_radio", 2.0);
  EXPECT_FALSE(s.tb->zoom_rect->sl_gl_draw_rect.isconnected());
}

TEST(StandardToolbox, InitWritesStereoDefaultsWithoutAskingForStereo) {
  // The first three values are the opposite of the expected defaults, so leaving the table
  // untouched would fail the test. A stored stereo = true must not lead to a request either, since
  // a refused one puts up a box, as the next test shows.
  StdViewer s("v = {win_gl_status = {stereo = true, have_stereo = false, projection_multiview = 8}}");
  s.init_and_show();
  EXPECT_TRUE(s.answers.asked.empty());
  EXPECT_FALSE(s.boolean("v.win_gl_status.stereo"));
  EXPECT_TRUE(s.boolean("v.win_gl_status.have_stereo"));
  EXPECT_EQ(s.number("v.win_gl_status.projection_multiview"), 0);
  EXPECT_FALSE(s.boolean("v.win_gl_status.projection_multiview_running"));
}

TEST(StandardToolbox, StereoRefusedTellsOnceAndWithdrawsTheOffer) {
  StdViewer s;
  s.init_and_show();
  s.set("v.win_gl_status.stereo", true);
  // ASSERT, because the next lines index the first entry. The key also ends up false again, and a
  // single box in all shows that the way back raised no second one.
  ASSERT_EQ(s.answers.asked.size(), 1u);
  EXPECT_EQ(s.answers.asked[0].kind, wDialogRequest::message);
  EXPECT_EQ(s.answers.asked[0].text, "Stereo not supported on this graphic card\n");
  EXPECT_FALSE(s.boolean("v.win_gl_status.stereo"));
  EXPECT_FALSE(s.boolean("v.win_gl_status.have_stereo"));
  EXPECT_EQ(s.gl().widget->mode() & FL_STEREO, 0);
}

// Where the graphics grant stereo, stereo and multiview exclude each other.
TEST(StandardToolbox, StereoGrantedEndsMultiviewAndMultiviewEndsStereo) {
  StdViewer s;
  s.init_and_show();
  // The check is a global that later tests use as well, so it is put back at the end. Keep to
  // EXPECT in between: a failing ASSERT would return before the restoring line and leave stereo
  // granted for the tests that follow.
  auto saved = glv2StereoCanDo;
  glv2StereoCanDo = [](Fl_Gl_Window&, int) { return true; };
  s.set("v.win_gl_status.projection_multiview", 8.0);
  // Remembered before idle redraw is switched on, because something else may already be connected
  // to the signal; the end state is compared with this and not with false.
  bool idle_before = sig_idle.isconnected();
  s.set("v.win_gl_status.projection_idle_redraw", true);
  EXPECT_TRUE(s.boolean("v.win_gl_status.projection_multiview_running"));
  EXPECT_TRUE(sig_idle.isconnected());
  s.set("v.win_gl_status.stereo", true);
  EXPECT_TRUE(s.boolean("v.win_gl_status.stereo"));
  EXPECT_EQ(s.number("v.win_gl_status.projection_multiview"), 0);
  EXPECT_FALSE(s.boolean("v.win_gl_status.projection_multiview_running"));
  EXPECT_FALSE(s.boolean("v.win_gl_status.projection_idle_redraw"));
  // The idle redraw is left as it was found.
  EXPECT_EQ(sig_idle.isconnected(), idle_before);
  EXPECT_NE(s.gl().widget->mode() & FL_STEREO, 0);
  // Now the other way round: asking for two views must take the stereo bit out of the GL window's
  // mode as well as clear the key.
  s.set("v.win_gl_status.projection_multiview", 2.0);
  EXPECT_FALSE(s.boolean("v.win_gl_status.stereo"));
  EXPECT_EQ(s.gl().widget->mode() & FL_STEREO, 0);
  EXPECT_TRUE(s.boolean("v.win_gl_status.projection_multiview_running"));
  glv2StereoCanDo = saved;
  EXPECT_TRUE(s.answers.asked.empty());
}

TEST(StandardToolbox, SceneDefaultsOnlyWhereSwitchesAreNil) {
  StdViewer fresh;
  fresh.init_and_show();
  EXPECT_FALSE(fresh.boolean("v.room.on"));
  EXPECT_EQ(fresh.number("v.room.left"), -1.5);
  EXPECT_EQ(fresh.number("v.room.color_back.#1"), 0.8);
  EXPECT_EQ(fresh.number("v.logo.p.#1"), 0.69);
  EXPECT_TRUE(fresh.boolean("v.logo.ratio_fix"));
  // A switch that is false is not nil, so the whole group counts as configured: left and w stay
  // nil instead of being filled in around it.
  StdViewer kept("v = {logo = {on = false}, room = {on = false}}");
  kept.init_and_show();
  EXPECT_TRUE(kept.L["v.room.left"].is_nil());
  EXPECT_TRUE(kept.L["v.logo.w"].is_nil());
}

// The menu entries in order, with their marks, dividers and shortcut.
TEST(StandardToolbox, MenusAndTheirKeys) {
  StdViewer s;
  s.init_and_show();
  mToolBoxDefault& m = *s.tb->mnu;
  std::string entries;
  for (wMenuElem* e : std::initializer_list<wMenuElem*>{
           &m.dump, &m.macro, &m.close, &m.display_list, &m.condensed, &m.antialias, &m.grab,
           &m.glsize, &m.projection, &m.scene, &m.invalidate_on_move, &m.redraw_on_move,
           &m.hide_on_move}) {
    // Builds one string from label, check mark and divider, so that a single comparison covers
    // order, texts and flags. A checked entry that ends a group would read "Name[x]|;".
    Fl_Menu_Item* i = e->entry();
    entries += e->text;
    if (i->flags & FL_MENU_VALUE)
      entries += "[x]";
    if (i->flags & FL_MENU_DIVIDER)
      entries += "|";
    entries += ";";
  }
  // The texts are compared letter for letter, so a label changed in the menu has to change here
  // too.
  EXPECT_EQ(entries,
            "Dump ...;Macro ...;Close;Display List[x];Condensed Window[x];Antialias Lines|;"
            "Object Manager;OpenGL Size...;Projection...;Scene...|;Inavlidate on move[x];"
            "Redraw on move;Hide on move;");
  EXPECT_EQ(m.grab.entry()->shortcut_, FL_F + 2);
  EXPECT_TRUE(s.boolean("v.win_gl_status.display_list"));
  // boolean() gives false for a missing key as well, so the type is what shows that the key was
  // written.
  EXPECT_TRUE(s.L["v.win_gl_status.gl_line_smooth"].type() == "boolean");
  EXPECT_EQ(s.number("v.win_gl_status.redraw_mode"), 0);
  // Values 0, 1 and 2 stand for the last three entries in their order. Writing the key moves the
  // mark, and updating an entry writes its number back to the key.
  s.set("v.win_gl_status.redraw_mode", 1.0);
  EXPECT_TRUE(m.redraw_on_move.entry()->flags & FL_MENU_VALUE);
  EXPECT_FALSE(m.invalidate_on_move.entry()->flags & FL_MENU_VALUE);
  m.hide_on_move.do_update();
  EXPECT_EQ(s.number("v.win_gl_status.redraw_mode"), 2);
}

TEST(StandardToolbox, CondensedEntrySwitchesTheLayoutAndRefreshFollows) {
  StdViewer s;
  s.init_and_show();
  // A new viewer is condensed, as the mark in the menu test shows. The first pick gives the GL
  // widget a frame window of its own, the second takes it away; the mark is read after refresh().
  s.tb->mnu->condensed.sig_picked();
  ShownViewer::settle();
  EXPECT_TRUE(s.v->gl_frame_window);
  s.tb->refresh();
  EXPECT_FALSE(s.tb->mnu->condensed.entry()->flags & FL_MENU_VALUE);
  s.tb->mnu->condensed.sig_picked();
  ShownViewer::settle();
  EXPECT_FALSE(s.v->gl_frame_window);
  s.tb->refresh();
  EXPECT_TRUE(s.tb->mnu->condensed.entry()->flags & FL_MENU_VALUE);
}

// The sync click: the drag that ends it moves nothing, and afterwards the
// mode's navigation is back.
TEST(StandardToolbox, SyncClickHoldsTheViewForOneClick) {
  StdViewer s;
  s.init_and_show();
  wButton& sync = *s.tb->wid->bt_sync;
  // do_callback() does not toggle a button as a real click does, so the pressed state is set by
  // hand first.
  sync.value(1);
  s.press(sync);
  EXPECT_FALSE(s.tb->wid->rb_sel->active());
  std::string m = matrix(s);
  s.drag(100, 100, 30, 10);
  EXPECT_EQ(matrix(s), m);
  EXPECT_EQ(sync.value(), 0);
  EXPECT_TRUE(s.tb->wid->rb_sel->active());
  s.drag(100, 100, 30, 10);
  EXPECT_NE(matrix(s), m);
}

TEST(StandardToolbox, CloseShutsTheViewerWithItsDialogs) {
  StdViewer s;
  s.init_and_show();
  s.tb->on_glsize();
  // Makes sure that the dialog existed, so that its absence at the end means it was closed.
  ASSERT_TRUE(s.tb->glsize_dialog);
  s.tb->mnu->close.sig_picked();
  ShownViewer::settle();
  EXPECT_FALSE(s.v->main_window);
  EXPECT_FALSE(s.tb->glsize_dialog);
}

// The viewer deletes its menu when its window is shut; the keys of the
// check and radio entries live on in the table, and their writes must reach
// no entry any more. Shown again, the viewer's new menu has entries of its
// own that follow the keys, and its Close entry shuts the viewer.
TEST(StandardToolbox, ShutViewerLetsGoOfTheMenuEntries) {
  StdViewer s;
  s.init_and_show();
  s.v->main_window->do_shut();
  ShownViewer::settle();
  EXPECT_FALSE(s.v->menu);
  EXPECT_FALSE(s.tb->mnu);
  // These writes come while no menu exists. An entry that was still listening to its key would be
  // used here after its deletion.
  s.set("v.win_gl_status.display_list", false);
  s.set("v.win_gl_status.gl_line_smooth", true);
  s.set("v.win_gl_status.redraw_mode", 2.0);
  s.tb->refresh();
  s.init_and_show();
  ASSERT_TRUE(s.tb->mnu);
  // The new entries take their state from what was written in between: display list off, line
  // smoothing on, and 2 for the hide entry.
  EXPECT_FALSE(s.tb->mnu->display_list.entry()->value());
  EXPECT_TRUE(s.tb->mnu->antialias.entry()->value());
  EXPECT_TRUE(s.tb->mnu->hide_on_move.entry()->value());
  s.set("v.win_gl_status.redraw_mode", 1.0);
  EXPECT_TRUE(s.tb->mnu->redraw_on_move.entry()->value());
  s.tb->mnu->close.sig_picked();
  ShownViewer::settle();
  EXPECT_FALSE(s.v->main_window);
}

TEST(StandardToolbox, SingleViewDisablesSelectionButtons) {
  StdViewer s;
  s.init_and_show();
  // The buttons exist in a viewer built this way, as the first test shows; they are merely
  // deactivated.
  EXPECT_FALSE(s.tb->wid->rb_sel->active());
  EXPECT_FALSE(s.tb->wid->bt_sync->active());
}

}  // namespace
