// The view-base toolbox's cutting-plane controls in a shown viewer: F1 and
// Alt+x/y/z injected as key releases, the cut through its alias, the plane
// dialog and the split view it switches, the plane's mouse edit modes, the
// redraws when the plane moves, and the plane queries.
#include "skorvat2/tests/base_viewer.h"

#include "wincxx/wglmathlua.h"
#include "wincxx/wkeyboardhandle.h"
#include "wincxx/wmousehandle.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Namespace-scope initialisers run before main, so both environments are registered before
// googletest starts. It owns the two objects, sets them up in registration order and tears them
// down in reverse.
testing::Environment* const config_home = testing::AddGlobalTestEnvironment(new ScratchConfigHome);
testing::Environment* const installation = testing::AddGlobalTestEnvironment(new StdResources);

// A box round the origin cut by the plane z = 0, with the cut kept in
// plane_cut and reached through plane.gui.cut as the viewer assembly makes it.
std::string plane_box(const char* extra = "") {
  // The extra text lands among the constructor's fields just ahead of plane, so a non-empty one
  // has to end with its own comma, as "have_plane = false," does. The plane's corners Bmin and
  // Bmax refer to the frame's by path and hold no numbers of their own.
  return std::string("v = { have_plane = true, light = {light_on = false}, ") + extra +
         "  plane = { data = { P = {0,0,0}, Pn = {0,0,1}, sn = 0 },"
         "            gui = { cut = {'LuaType(LuaObjRef)', 'v.plane_cut'} } },"
         "  frame = { Bmin = {-0.5,-0.5,-0.5}, Bmax = {0.5,0.5,0.5} } }"
         " v.plane.data.Bmin = {'LuaType(LuaObjRef)', 'v.frame.Bmin'}"
         " v.plane.data.Bmax = {'LuaType(LuaObjRef)', 'v.frame.Bmax'}";
}

// A key released over the viewer's window, as the X server reports it:
// no widget takes it, so the global shortcuts see it.
void key_up(BaseViewer& b, int key, int state = 0) {
  // FLTK handlers read the key and the modifiers from these globals and not from arguments, so
  // they have to be set before the dispatch. Clearing them afterwards keeps a held Alt or Shift
  // from leaking into the next event.
  Fl::e_keysym = key;
  Fl::e_state = state;
  Fl::handle(FL_KEYUP, b.s.v->main_window.get());
  Fl::e_keysym = 0;
  Fl::e_state = 0;
}

// The expression is evaluated into the Lua global r_, which each call overwrites. Because of
// tostring, booleans and nil come back as the words "true", "false" and "nil", so tests compare
// plain text.
std::string lua(BaseViewer& b, const char* expr) {
  b.s.L.Do(std::string("r_ = tostring(") + expr + ")");
  return b.s.text("r_");
}

// Joins the three components with commas, so a normal of {1,2,3} reads "1,2,3".
const char* const normal = "table.concat(v.plane.data.Pn, ',')";

struct KeyCase {
  const char* name;
  const char* extra;  // settings beside the plane box
  int key, state;
  const char* probe;
  const char* expected;
};

// googletest finds this overload by the argument's type, so it has to stay in the namespace of
// KeyCase. Failures then show the case's name and not a dump of the struct's bytes.
void PrintTo(KeyCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ViewbaseKeys, ReleaseActsOnThePlane) {
  KeyCase const& c = GetParam();
  BaseViewer b(plane_box(c.extra).c_str());
  // No Alt key sets a normal of 1,2,3, so an untouched plane can be told from one turned to any of
  // the three axes. Keeping {0,0,1} from the box would make alt_z pass without doing anything.
  b.s.L.Do("v.plane.data.Pn = {1,2,3}");
  key_up(b, c.key, c.state);
  EXPECT_EQ(lua(b, c.probe), c.expected);
}

// The View menu writes false into the cut's key when it builds, so a key
// that does nothing leaves false there.
INSTANTIATE_TEST_SUITE_P(
    Keys, ViewbaseKeys,
    testing::Values(
        KeyCase{"f1_cuts", "", FL_F + 1, 0, "v.plane_cut", "true"},
        KeyCase{"f1_with_num_lock", "", FL_F + 1, FL_NUM_LOCK, "v.plane_cut", "true"},
        KeyCase{"f1_with_shift_does_nothing", "", FL_F + 1, FL_SHIFT, "v.plane_cut", "false"},
        KeyCase{"f1_without_plane_does_nothing", "have_plane = false,", FL_F + 1, 0, "v.plane_cut",
                "false"},
        KeyCase{"f1_plane_not_a_boolean", "have_plane = 1,", FL_F + 1, 0, "v.plane_cut", "false"},
        KeyCase{"alt_x", "have_plane = false,", 'x', FL_ALT, normal, "1,0,0"},
        KeyCase{"alt_y", "", 'y', FL_ALT, normal, "0,1,0"},
        KeyCase{"alt_z", "", 'z', FL_ALT, normal, "0,0,1"},
        KeyCase{"z_alone_does_nothing", "", 'z', 0, normal, "1,2,3"}),
    [](testing::TestParamInfo<KeyCase> const& i) { return std::string(i.param.name); });

// Target for a slot that counts how often a signal fires, which shows repeated notifications that
// the final value alone would hide.
struct Counter {
  int n = 0;
  void hit() { ++n; }
};

TEST(ViewbasePlane, F1FlipsTheCutOnceAlsoAfterASecondInit) {
  BaseViewer b(plane_box().c_str());
  Counter heard;
  // The counter is declared before the slot and so outlives it, and the viewer is declared before
  // both, so the slot is gone before the viewer is torn down.
  Slot<Counter> sl(&heard, &Counter::hit);
  b.s.L["v.plane_cut"].force_changed_signal()->connect(sl);
  // If this second init hooked up F1 again, one release would flip the cut twice: the key would
  // read false again and the counter 2, where true and 1 are expected.
  b.vb->called_in_init();
  key_up(b, FL_F + 1);
  EXPECT_EQ(lua(b, "v.plane_cut"), "true");
  EXPECT_EQ(heard.n, 1) << "the alias's write reaches the key's listeners";
  // The GL widget, once it has the focus, leaves the release to the list.
  Fl::focus(b.s.gl().widget);
  key_up(b, FL_F + 1);
  EXPECT_EQ(lua(b, "v.plane_cut"), "false");
  b.s.set("v.plane.gui.cut", true);
  EXPECT_EQ(lua(b, "v.plane_cut"), "true");
  // Two key releases and one write through plane.gui.cut make three notifications, with the cut
  // going true, false, true.
  EXPECT_EQ(heard.n, 3);
}

// Whether the plane view is clipped by a GL clip plane while the model's
// drawing ends.
struct ClipProbe {
  // seen tells a probe that never ran from one that ran and found no clipping, since clipped is
  // false in both cases.
  bool seen = false, clipped = false;
  void probe() {
    seen = true;
    // The query needs a current GL context, so it is made from a signal raised during drawing and
    // not from the test body.
    clipped = glIsEnabled(GL_CLIP_PLANE0);
  }
};

// Both buttons have to be active for true; the result is false as soon as one of them is not.
bool std_buttons_active(BaseViewer& b) {
  return b.s.tb->wid->rb_sel->active() && b.s.tb->wid->bt_sync->active();
}

TEST(ViewbasePlane, ViewSwitchSplitsAndClosingTheDialogJoins) {
  BaseViewer b(plane_box().c_str());
  wGlWindow& g = b.s.gl();
  b.vb->on_plane();
  ASSERT_TRUE(b.vb->_plane_dialog && b.vb->_plane_dialog->window);
  // Kept as a bare address for the comparisons below, so that showing the dialog again can be told
  // from building another one.
  wPlaneDialog* dialog = b.vb->_plane_dialog.get();
  b.vb->on_plane();
  EXPECT_EQ(b.vb->_plane_dialog.get(), dialog) << "a second Plane... shows the same dialog";
  b.s.set("v.plane.gui.view", true);
  wGlWindow* v2 = g.vget(2);
  ASSERT_NE(v2, nullptr);
  EXPECT_TRUE(g.vselected);
  EXPECT_FALSE(v2->vselected);
  EXPECT_TRUE(std_buttons_active(b));
  Ptr<wKeyboardHandle> keys = wGetHandle<wKeyboardHandle>(g.handles);
  // find tells whether a slot is connected to the key-release signal. The same lookup is made
  // after the dialog is shut, where the tilt slot must be gone.
  EXPECT_TRUE(keys->sig_up.find(b.vb->_plane_navi->sl_nav) && keys->sig_up.find(v2->sl_redraw))
      << "the arrows tilt the plane and redraw its view";
  ClipProbe probe;
  Slot<ClipProbe> sl(&probe, &ClipProbe::probe);
  v2->sig_gl_nodisp.connect(sl);
  b.s.frame();
  ASSERT_TRUE(probe.seen);
  EXPECT_TRUE(probe.clipped) << "cut off: the plane view is clipped";
  key_up(b, FL_F + 1);
  // seen stays true from the first frame, but clipped was true as well, so it can turn false here
  // only if the probe ran again.
  b.s.frame();
  EXPECT_FALSE(probe.clipped) << "cut on: the scene is cut, the view not clipped";
  // A mode other than 0 is set first, so that the 0 read after the shut shows a real reset.
  b.s.set("v.plane.gui.radio", 3.0);
  dialog->window->do_shut();
  ShownViewer::settle();
  // Closing the dialog removes the second view, so the pointer v2 is not used from here on.
  EXPECT_EQ(g.vget(2), nullptr);
  EXPECT_TRUE(g.vselected);
  EXPECT_EQ(b.s.number("v.plane.gui.radio"), 0);
  EXPECT_EQ(lua(b, "v.plane.gui.view"), "false");
  EXPECT_FALSE(std_buttons_active(b));
  EXPECT_FALSE(keys->sig_up.find(b.vb->_plane_navi->sl_nav));
  EXPECT_EQ(b.vb->_plane_dialog->window, nullptr);
  b.vb->on_plane();
  EXPECT_NE(b.vb->_plane_dialog.get(), dialog) << "a shut dialog is made anew";
  EXPECT_NE(b.vb->_plane_dialog->window, nullptr);
}

TEST(ViewbasePlane, ViewerWindowsShutTakeTheDialogAlong) {
  BaseViewer b(plane_box().c_str());
  b.vb->on_plane();
  b.s.set("v.plane.gui.view", true);
  // The viewer's shut signal is raised directly, without touching the dialog, so the dialog and
  // the split have to end as a consequence of it.
  b.s.v->shut_sync.sig_shut_all();
  ShownViewer::settle();
  EXPECT_EQ(b.vb->_plane_dialog->window, nullptr);
  EXPECT_EQ(b.s.gl().vget(2), nullptr);
  // The box sets no plane_win_pos, so a table found here was written while the windows were open
  // or being shut.
  EXPECT_TRUE(b.s.L["v.plane_win_pos"].has_iter()) << "the dialog's place is kept";
}

// The viewer, its toolboxes and windows go while the dialog is open and
// the view split (the sanitizer run watches what is left behind).
TEST(ViewbasePlane, ViewerGoesWithTheSplitViewOn) {
  BaseViewer b(plane_box().c_str());
  b.vb->on_plane();
  b.s.set("v.plane.gui.view", true);
  b.s.frame();
  // The split has to be standing at this point, otherwise the teardown at the end of the scope
  // would not meet the state it is meant to take down.
  EXPECT_NE(b.s.gl().vget(2), nullptr);
}

// The navigator's slots that the mouse handle's drag signals reach, in
// connection order: "drag(...) sense(...)".
std::string drags(BaseViewer& b) {
  Ptr<wMouseHandle> m = wGetHandle<wMouseHandle>(b.s.gl().handles);
  wGlPlaneNavi& n = *b.vb->_plane_navi;
  // Slots are recognised by address. The order of this table does not affect the result, because
  // the text follows the order of the signal's own connections.
  std::vector<std::pair<SigSlotBase const*, const char*>> names = {
      {&n.sl_scale, "scale"}, {&n.sl_mov, "mov"}, {&n.sl_nav_mn, "nav_mn"},
      {&n.sl_rot, "rot"},     {&n.sl_nav, "nav"}};
  auto list = [&](SigSlotBase const& sig) {
    std::string r;
    // Walks the connections and compares the slot at the far end with the table. Slots that are
    // not listed are skipped, so other users of the drag signals do not appear. With rot and then
    // nav on the sense signal and nothing on the other, the text is "drag() sense(rot nav)".
    for (_ConIter i(&sig); i; ++i)
      for (auto const& e : names)
        if (i.other_base() == e.first)
          r += std::string(r.empty() ? "" : " ") + e.second;
    return r;
  };
  return "drag(" + list(m->sig_drag) + ") sense(" + list(m->sig_drag_sense) + ")";
}

// Steps: m<digit> sets the mouse mode (1 = 10, 2 = 2), r<digit> sets the
// plane's edit mode, d opens the plane dialog.
struct EditCase {
  const char* name;
  const char* steps;
  // The exact text drags() has to return once the steps have run, connection order included.
  const char* wired;
};

void PrintTo(EditCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseEditModes : public testing::TestWithParam<EditCase> {};

TEST_P(ViewbaseEditModes, DragReachesTheNavigatorByEditMode) {
  BaseViewer b(plane_box().c_str());
  // Steps are read two characters at a time, so d needs a filler: "r3m1d r1" is r3, m1, "d " and
  // r1. The string must have an even length, or the loop would step over its terminator.
  for (const char* s = GetParam().steps; *s; s += 2) {
    // Only m and r use the digit; for d the filler gives a meaningless number that is not read.
    int d = s[1] - '0';
    if (*s == 'm') b.s.set("v.tb_radio", d == 1 ? 10.0 : double(d));
    if (*s == 'r') b.s.set("v.plane.gui.radio", double(d));
    if (*s == 'd') b.vb->on_plane();
  }
  EXPECT_EQ(drags(b), GetParam().wired);
}

// Entering mouse mode 10 wires the drag by the edit mode set at that time. A later change of edit
// mode rewires it only once the dialog has been opened: r1 after r3m1 leaves "rot nav", while r1
// after r3m1d gives "mov". In mouse mode 2 the change connects nothing.
INSTANTIATE_TEST_SUITE_P(
    Steps, ViewbaseEditModes,
    testing::Values(EditCase{"scale_by_default", "m1", "drag(scale) sense()"},
                    EditCase{"move", "r1m1", "drag(mov) sense()"},
                    EditCase{"in_plane_axes", "r2m1", "drag() sense(nav_mn)"},
                    EditCase{"spin_then_tilt", "r3m1", "drag() sense(rot nav)"},
                    EditCase{"unknown_mode", "r7m1", "drag() sense()"},
                    EditCase{"rewired_after_the_dialog", "r3m1d r1", "drag(mov) sense()"},
                    EditCase{"not_rewired_before_the_dialog", "r3m1r1", "drag() sense(rot nav)"},
                    EditCase{"not_in_another_mouse_mode", "r3m1d m2r1", "drag() sense()"}),
    [](testing::TestParamInfo<EditCase> const& i) { return std::string(i.param.name); });

TEST(ViewbasePlane, PlaneModeDrawsTheAxesOnlyWhileAButtonIsHeld) {
  BaseViewer b(plane_box().c_str());
  b.s.set("v.tb_radio", 10.0);
  Ptr<wMouseHandle> m = wGetHandle<wMouseHandle>(b.s.gl().handles);
  // The handle's signals are raised directly, so no mouse event or pointer position is involved.
  m->sig_push();
  EXPECT_TRUE(b.vb->_plane_navi->draw_axis_mn);
  m->sig_release();
  EXPECT_FALSE(b.vb->_plane_navi->draw_axis_mn);
  EXPECT_EQ(b.s.number("v.plane.gui.scale_sense_glwin"), b.s.gl().zoom_factor);
}

// What a move of the plane (a new offset) asks of the main view.
struct MoveCase {
  const char* name;
  // hidden and cut are the settings made before the move; redrawn and rebuilt are what the move
  // must cause.
  bool hidden, cut;
  bool redrawn, rebuilt;
};

void PrintTo(MoveCase const& c, std::ostream* os) { *os << c.name; }

class ViewbasePlaneMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(ViewbasePlaneMoves, RedrawRebuildsOnlyACutScene) {
  MoveCase const& c = GetParam();
  BaseViewer b(plane_box().c_str());
  b.s.set("v.plane.gui.hide", c.hidden);
  b.s.set("v.plane.gui.cut", c.cut);
  wGlWindow& g = b.s.gl();
  // Drawing after the two settings leaves valid lists and no pending damage, and the asserts
  // confirm it. Whatever is pending further down is then due to the new offset alone.
  b.s.frame();
  ASSERT_TRUE(g.list_valid);
  ASSERT_FALSE(g.widget->damage());
  b.s.set("v.plane.data.sn", 0.25);
  // Nothing is drawn between the write and the checks, so damage and an invalid list still stand
  // as requests. Damage means the widget is to be redrawn, an invalid list that the scene has to
  // be built again as well.
  EXPECT_EQ(g.widget->damage() != 0, c.redrawn);
  EXPECT_EQ(!g.list_valid, c.rebuilt);
}

// A rebuild depends on the cut alone, and a redraw is needed when the plane is shown or the scene
// is cut. A hidden plane that cuts nothing changes no picture, so moving it asks for neither.
INSTANTIATE_TEST_SUITE_P(Menu, ViewbasePlaneMoves,
                         testing::Values(MoveCase{"shown", false, false, true, false},
                                         MoveCase{"shown_cut", false, true, true, true},
                                         MoveCase{"hidden", true, false, false, false},
                                         MoveCase{"hidden_cut", true, true, true, true}),
                         [](testing::TestParamInfo<MoveCase> const& i) { return std::string(i.param.name); });

// A drag in the shrink mouse mode rebuilds the lists only while the shrunk
// drawing is shown.
struct ShrinkCase {
  const char* name;
  bool shrink;
  bool rebuilt;
};

void PrintTo(ShrinkCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseShrinkDrag : public testing::TestWithParam<ShrinkCase> {};

TEST_P(ViewbaseShrinkDrag, RebuildsWhileShrunk) {
  BaseViewer b(plane_box().c_str());
  b.s.set("v.shrink", GetParam().shrink);
  b.s.set("v.tb_radio", 11.0);
  // Drawn after both settings, so that an invalid list found later comes from the drag and not
  // from setting shrink or the mouse mode.
  b.s.frame();
  ASSERT_TRUE(b.s.gl().list_valid);
  wGetHandle<wMouseHandle>(b.s.gl().handles)->sig_drag_sense(0.1, 0.1);
  EXPECT_EQ(!b.s.gl().list_valid, GetParam().rebuilt);
}

INSTANTIATE_TEST_SUITE_P(Flag, ViewbaseShrinkDrag,
                         testing::Values(ShrinkCase{"shrunk", true, true}, ShrinkCase{"whole", false, false}),
                         [](testing::TestParamInfo<ShrinkCase> const& i) { return std::string(i.param.name); });

TEST(ViewbasePlane, RefreshShutsTheDialogAndEndsTheSplit) {
  BaseViewer b(plane_box().c_str());
  b.vb->on_plane();
  b.s.set("v.plane.gui.view", true);
  ASSERT_NE(b.s.gl().vget(2), nullptr);
  // refresh is called with the split on and the dialog open, and has to undo both and set the view
  // key back to false.
  b.vb->refresh();
  ShownViewer::settle();
  EXPECT_EQ(b.vb->_plane_dialog->window, nullptr);
  EXPECT_EQ(b.s.gl().vget(2), nullptr);
  EXPECT_EQ(lua(b, "v.plane.gui.view"), "false");
}

TEST(ViewbasePlane, ZoomFollowsEveryFrameUnlessBlocked) {
  BaseViewer b(plane_box().c_str());
  b.s.gl().zoom_factor = 1.5;
  b.s.frame();
  EXPECT_EQ(b.s.number("v.plane.gui.scale_sense_glwin"), 1.5);
  b.vb->block();
  // While blocked, a frame no longer copies the zoom: 3 is drawn, yet the key keeps 1.5. Both
  // values are exact in binary, so comparing for equality is sound.
  b.s.gl().zoom_factor = 3;
  b.s.frame();
  EXPECT_EQ(b.s.number("v.plane.gui.scale_sense_glwin"), 1.5);
}

// Six significant digits from %g hide rounding in the last places, so a normalised 3/5 prints as
// 0.6 and the cases can be written as short text.
std::string numbers(double const* d, int n) {
  std::string r;
  char buf[32];
  for (int i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%s%g", i ? " " : "", d[i]);
    r += buf;
  }
  return r;
}

// The plane as the model's query and a drawing code's normal query see it;
// the buffers start as 9s.
struct QueryCase {
  const char* name;
  const char* data;  // Lua fields of plane.data
  // The unit normal followed by the negated offset. The offset is not divided by the normal's
  // length: {0,0,2} with sn = 3 gives 0 0 1 -3 and not -1.5.
  const char* coeff;
  const char* normal;
  // How many times the coefficient query reports missing data. A zero normal leaves the buffer
  // alone too, but without a report.
  int reports;
};

void PrintTo(QueryCase const& c, std::ostream* os) { *os << c.name; }

class ViewbasePlaneQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(ViewbasePlaneQuery, AnswersThroughTheBuffer) {
  QueryCase const& c = GetParam();
  BaseViewer b;
  b.s.L.Do(std::string("v.plane.data = {") + c.data + "}");
  Signal1<double*> ask;
  ask.connect(b.vb->sl_plane_request);
  double coeff[4] = {9, 9, 9, 9};
  ask(coeff);
  EXPECT_EQ(numbers(coeff, 4), c.coeff);
  // Counted before the normal is asked for, so the number belongs to the coefficient query alone.
  EXPECT_EQ(b.s.reports.count("no valid plane data sn and Pn (on_plane_request)"), c.reports);
  Signal1<wGlVector3&> ask_normal;
  ask_normal.connect(b.vb->sl_plane_L_request);
  wGlVector3 n(9, 9, 9);
  // This query does not need the offset: with Pn = {1,0,0} and no sn it answers 1 0 0, while the
  // coefficients stay at 9.
  ask_normal(n);
  double nd[3] = {n.x, n.y, n.z};
  EXPECT_EQ(numbers(nd, 3), c.normal);
}

INSTANTIATE_TEST_SUITE_P(
    Planes, ViewbasePlaneQuery,
    testing::Values(QueryCase{"long_normal", "Pn = {0,0,2}, sn = 3", "0 0 1 -3", "0 0 1", 0},
                    QueryCase{"tilted", "Pn = {3,0,4}, sn = 1", "0.6 0 0.8 -1", "0.6 0 0.8", 0},
                    QueryCase{"offset_typed", "Pn = {0,1,0}, sn = '2.5'", "0 1 0 -2.5", "0 1 0", 0},
                    QueryCase{"zero_normal", "Pn = {0,0,0}, sn = 1", "9 9 9 9", "9 9 9", 0},
                    QueryCase{"no_normal", "sn = 1", "9 9 9 9", "9 9 9", 1},
                    QueryCase{"no_offset", "Pn = {1,0,0}", "9 9 9 9", "1 0 0", 1},
                    QueryCase{"normal_not_numbers", "Pn = {1,'a',0}, sn = 1", "9 9 9 9", "9 9 9", 1}),
    [](testing::TestParamInfo<QueryCase> const& i) { return std::string(i.param.name); });

TEST(ViewbasePlane, PointAndAxesQueriesKeepTheVectorWhenUnset) {
  BaseViewer b("v = { plane = { data = {}, gui = { mn_M = {1,0,0}, mn_N = {0,'x',1} } } }");
  wGlVector3 p(9, 9, 9), m(9, 9, 9), n(9, 9, 9);
  b.vb->sl_plane_P_request(p);
  b.vb->sl_plane_M_request(m);
  b.vb->sl_plane_N_request(n);
  // Three untouched 9s sum to 27, and mn_M gives 1. The 'x' in mn_N must reject the whole vector;
  // taking over just its first 0 would give 18.
  EXPECT_EQ(p.x + p.y + p.z, 27);
  EXPECT_EQ(m.x + m.y + m.z, 1);
  EXPECT_EQ(n.x + n.y + n.z, 27);
}

struct ResetCase {
  const char* name;
  const char* frame;
  const char* point;
  int reports;
};

void PrintTo(ResetCase const& c, std::ostream* os) { *os << c.name; }

class ViewbasePlaneReset : public testing::TestWithParam<ResetCase> {};

TEST_P(ViewbasePlaneReset, PointGoesToTheBoxCentre) {
  ResetCase const& c = GetParam();
  BaseViewer b(plane_box().c_str());
  // Replaces the whole frame table, so a corner the case leaves out is really missing and not left
  // over from the box.
  b.s.L.Do(std::string("v.frame = {") + c.frame + "}");
  b.vb->on_plane_resetP();
  EXPECT_EQ(lua(b, "table.concat(v.plane.data.P, ' ')"), c.point);
  EXPECT_EQ(b.s.reports.count("no valid frame data Bmin and Bmax (on_plane_resetP)"), c.reports);
}

// The centre is the mean of the corners, (0+2)/2, (0+4)/2 and (0+6)/2, hence 1 2 3. With either
// corner missing, P keeps the 0 0 0 from the box and one report is made.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ViewbasePlaneReset,
    testing::Values(ResetCase{"box", "Bmin = {0,0,0}, Bmax = {2,4,6}", "1 2 3", 0},
                    ResetCase{"no_upper_corner", "Bmin = {0,0,0}", "0 0 0", 1},
                    ResetCase{"no_lower_corner", "Bmax = {2,4,6}", "0 0 0", 1}),
    [](testing::TestParamInfo<ResetCase> const& i) { return std::string(i.param.name); });

TEST(ViewbasePlane, InvertMirrorsNormalAndOffset) {
  BaseViewer b(plane_box().c_str());
  b.s.set("v.plane.data.sn", 0.25);
  b.vb->on_plane();
  b.s.press(*b.vb->_plane_dialog->b_invert);
  // Negating both normal and offset describes the same plane seen from its other side: z = 0.25
  // becomes -z = -0.25. The normal is compared with a tolerance, the offset exactly.
  wGlVector3 n;
  ASSERT_TRUE(LuaObjGet(n, b.s.L["v.plane.data.Pn"]));
  EXPECT_NEAR(n.x, 0, 1e-12);
  EXPECT_NEAR(n.y, 0, 1e-12);
  EXPECT_NEAR(n.z, -1, 1e-12);
  EXPECT_EQ(b.s.number("v.plane.data.sn"), -0.25);
}

}  // namespace
