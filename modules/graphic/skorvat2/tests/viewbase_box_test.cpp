// The view-base toolbox in a shown viewer beside the radio and standard
// toolboxes: its mode buttons, what its init fills in and wires, and the
// block tokens that stop and restart the drawing of its view objects.
#include "skorvat2/tests/base_viewer.h"

#include "wincxx/wkeyboardhandle.h"
#include "wincxx/wmousehandle.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Initialised with the other globals, which registers the environment before main runs the tests.
// googletest then owns the object, sets it up before the first test and deletes it at the end, so
// the pointer is not used again.
testing::Environment* const config_home = testing::AddGlobalTestEnvironment(new ScratchConfigHome);
testing::Environment* const installation = testing::AddGlobalTestEnvironment(new StdResources);

TEST(ViewbaseToolbox, ButtonsStackInTheColumnAndMoveTogether) {
  BaseViewer b;
  wToolBoxViewbase& g = *b.vb->_w;
  // One column of three buttons, each 70 wide and 30 high, hence 3 * 30 = 90.
  EXPECT_EQ(b.vb->w(), 70);
  EXPECT_EQ(b.vb->h(), 90);
  // Distances rather than absolute positions, because where the toolbox starts depends on its
  // neighbours in the viewer.
  EXPECT_EQ(g.b_plane->y() - g.b_light->y(), 30);
  EXPECT_EQ(g.b_shrink->y() - g.b_plane->y(), 30);
  // The buttons must follow the group: from y = 20 they land on 20, 50 and 80.
  b.vb->move(10, 20);
  EXPECT_EQ(widget_box(g.b_light), "10,20 70x30");
  EXPECT_EQ(widget_box(g.b_plane), "10,50 70x30");
  EXPECT_EQ(widget_box(g.b_shrink), "10,80 70x30");
  int x = b.vb->_x, y = b.vb->_y;
  // The position is shifted by 5 so that a create which did act would show in _x and _y and not
  // only in the group pointer.
  b.vb->g_wid_create(x + 5, y + 5);
  EXPECT_EQ(b.vb->_w.get(), &g) << "a second create keeps the group";
  EXPECT_EQ(b.vb->_x, x);
  EXPECT_EQ(b.vb->_y, y);
}

struct ModeCase {
  const char* name;
  // Must match the button's label exactly, with the & that marks the shortcut letter.
  const char* label;
  int mode;
};

// googletest finds this by argument lookup and prints the case's name in failure messages instead
// of the bytes of the struct.
void PrintTo(ModeCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseModes : public testing::TestWithParam<ModeCase> {};

TEST_P(ViewbaseModes, ButtonSetsTheMouseMode) {
  // The light button is grey while light_on is false, so the setting is needed for the light case
  // to react to a press.
  BaseViewer b("v = {light = {light_on = true}}");
  wRadioButton* button = find_labelled<wRadioButton>(b.s.v->main_window.get(), GetParam().label);
  ASSERT_NE(button, nullptr);
  // The button must not take the keyboard focus.
  EXPECT_EQ(button->visible_focus(), 0u);
  b.s.press(*button);
  EXPECT_EQ(b.s.number("v.tb_radio"), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ViewbaseModes,
                         testing::Values(ModeCase{"light", "lig&ht", 12},
                                         ModeCase{"plane", "&plane", 10},
                                         ModeCase{"shrink", "&shrink", 11}),
                         [](testing::TestParamInfo<ModeCase> const& i) { return std::string(i.param.name); });

TEST(ViewbaseToolbox, LightButtonNeedsTheLightOnAndTheFlags) {
  BaseViewer b("v = {have_light = true, light = {light_on = false}, have_shrink = false}");
  wToolBoxViewbase& g = *b.vb->_w;
  // have_light alone is not enough: light_on is false, so the button stays grey.
  EXPECT_FALSE(g.b_light->active());
  EXPECT_TRUE(g.b_plane->active()) << "a missing flag does not grey";
  EXPECT_FALSE(g.b_shrink->active());
  // With two of its three buttons grey the toolbox itself reads as inactive; below it reads as
  // active once both settings are true.
  EXPECT_FALSE(b.vb->active());
  b.s.set("v.light.light_on", true);
  EXPECT_TRUE(g.b_light->active());
  b.s.set("v.have_shrink", true);
  EXPECT_TRUE(b.vb->active());
  // Deactivating greys the three buttons whatever their settings say, and activating brings them
  // back, since by now the settings allow each of them.
  b.vb->deactivate();
  EXPECT_FALSE(g.b_light->active() || g.b_plane->active() || g.b_shrink->active());
  b.vb->activate();
  EXPECT_TRUE(g.b_light->active() && g.b_plane->active() && g.b_shrink->active());
}

struct InitCase {
  const char* name;
  const char* settings;
  const char* probe;  // a Lua expression over v
  const char* expected;
};

void PrintTo(InitCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseInit : public testing::TestWithParam<InitCase> {};

TEST_P(ViewbaseInit, FillsInOnlyWhatIsUnset) {
  InitCase const& c = GetParam();
  BaseViewer b(c.settings);
  // tostring turns numbers, booleans and strings alike into text, so one string comparison serves
  // every case: the number 4 arrives as "4". The result passes through the Lua global r_.
  b.s.L.Do((std::string("r_ = tostring(") + c.probe + ")").c_str());
  EXPECT_EQ(b.s.text("r_"), c.expected);
}

// Values already set survive, even one of another type such as the number 4 for a title. The
// exception is have_plane_cut_smooth, which init puts back to false although the settings gave
// true.
INSTANTIATE_TEST_SUITE_P(
    Settings, ViewbaseInit,
    testing::Values(
        InitCase{"title_nil", "v = {}", "v.gl_title == ''", "true"},
        InitCase{"title_kept", "v = {gl_title = 'mesh'}", "v.gl_title", "mesh"},
        InitCase{"title_other_type_kept", "v = {gl_title = 4}", "v.gl_title", "4"},
        InitCase{"font_title_nil", "v = {}", "type(v.win_gl_status.gl_font_title)", "table"},
        InitCase{"font_object_nil", "v = {}", "type(v.win_gl_status.gl_font_object)", "table"},
        InitCase{"smooth_reset", "v = {have_plane_cut_smooth = true}", "v.have_plane_cut_smooth",
                 "false"}),
    [](testing::TestParamInfo<InitCase> const& i) { return std::string(i.param.name); });

TEST(ViewbaseToolbox, SecondInitMakesNoNewObjects) {
  BaseViewer b("v = {have_plane_cut_smooth = true}");
  // Kept only to compare identity after the second init.
  DrawFrame* frame = b.vb->_frame.get();
  wGlPlaneNavi* navi = b.vb->_plane_navi.get();
  // The first init has already cleared this, so it is raised again; the false found below can then
  // only come from the second call.
  b.s.set("v.have_plane_cut_smooth", true);
  b.vb->called_in_init();
  EXPECT_EQ(b.vb->_frame.get(), frame);
  EXPECT_EQ(b.vb->_plane_navi.get(), navi);
  EXPECT_FALSE(b.s.boolean("v.have_plane_cut_smooth"));
  EXPECT_TRUE(b.s.v->w_gl->vselected);
}

// Steps as BaseViewer::step reads them.
struct BlockCase {
  const char* name;
  const char* settings;
  const char* steps;
  // One digit per object, 1 for blocked: "00010" has only the plane blocked.
  const char* blocked;  // unit, light, frame, plane, rays
};

void PrintTo(BlockCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(ViewbaseBlock, TokensNestAsTheStepsSay) {
  BlockCase const& c = GetParam();
  BaseViewer b(c.settings);
  for (const char* s = c.steps; *s; ++s)
    b.step(*s);
  EXPECT_EQ(b.blocked(), c.blocked);
}

// Blocking does not count: "bbu" ends at 00000, so one unblock undoes two blocks. Hiding is held
// apart from it: "Pbu" ends at 00010 because the unblock leaves the hidden plane blocked, and
// "Pbp" stays at 11111 because showing the plane does not lift the toolbox's block.
INSTANTIATE_TEST_SUITE_P(
    Steps, ViewbaseBlock,
    testing::Values(
        BlockCase{"fresh", "v = {}", "", "00000"},
        BlockCase{"blocked", "v = {}", "b", "11111"},
        BlockCase{"twice_then_once", "v = {}", "bbu", "00000"},
        BlockCase{"unblock_alone", "v = {}", "u", "00000"},
        BlockCase{"rays_drawn_when_asked", "v = {light = {rays = true}}", "b", "11110"},
        BlockCase{"rays_on_press", "v = {}", "bo", "11110"},
        BlockCase{"hidden_plane_stays_hidden", "v = {}", "Pbu", "00010"},
        BlockCase{"plane_shown_while_blocked", "v = {}", "Pbp", "11111"},
        BlockCase{"hidden_at_init", "v = {plane = {gui = {hide = true}}}", "bu", "00010"},
        BlockCase{"hidden_box_stays_hidden", "v = {}", "Bbu", "00100"}),
    [](testing::TestParamInfo<BlockCase> const& i) { return std::string(i.param.name); });

// The box round the origin cut by the plane z = 0: face-on at the start,
// the section covers the middle of the view; light off, flat colours.
const char* const centred_box =
    "v = { logo = {on = false}, room = {on = false}, light = {light_on = false},"
    "  plane = { data = { P = {0,0,0}, Pn = {0,0,1}, sn = 0 }, gui = {} },"
    "  frame = { Bmin = {-0.5,-0.5,-0.5}, Bmax = {0.5,0.5,0.5}, hide_tics = true, hide_labels = true } }"
    " v.plane.data.Bmin = v.frame.Bmin v.plane.data.Bmax = v.frame.Bmax";

// Steps as BaseViewer::step reads them; the middle pixel shows the section
// as in the first frame, or the white background.
struct SectionCase {
  const char* name;
  const char* steps;
  bool drawn;
};

void PrintTo(SectionCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseSection : public testing::TestWithParam<SectionCase> {};

TEST_P(ViewbaseSection, PlaneDrawsOnlyWithoutTokens) {
  SectionCase const& c = GetParam();
  BaseViewer b(centred_box);
  std::array<int, 3> const white{255, 255, 255};
  // The reference colour is read from the first frame, so the test does not depend on how the
  // section is coloured.
  std::array<int, 3> section = b.s.centre();
  // If the section were white too, a drawn and a missing plane would look the same and the cases
  // would prove nothing.
  ASSERT_NE(section, white) << "the section before any step";
  for (const char* s = c.steps; *s; ++s)
    b.step(*s);
  EXPECT_EQ(b.s.centre(), c.drawn ? section : white);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ViewbaseSection,
    testing::Values(SectionCase{"blocked", "b", false}, SectionCase{"twice_then_once", "bbu", true},
                    SectionCase{"hidden_then_unblocked", "Pbu", false}),
    [](testing::TestParamInfo<SectionCase> const& i) { return std::string(i.param.name); });

TEST(ViewbaseToolbox, HiddenBoxClearsItsSwitches) {
  // Both switches start as true so that the false read below shows they were cleared by hiding the
  // box.
  BaseViewer b("v = {frame = {hide_tics = true, hide_labels = true}}");
  b.s.set("v.hide_box", true);
  b.vb->on_hide_box();
  EXPECT_TRUE(b.vb->_frame->sl_draw_gl_object.isblocked());
  EXPECT_FALSE(b.s.boolean("v.frame.hide_tics"));
  EXPECT_FALSE(b.s.boolean("v.frame.hide_labels"));
  b.s.set("v.hide_box", false);
  b.vb->on_hide_box();
  EXPECT_FALSE(b.vb->_frame->sl_draw_gl_object.isblocked());
}

// What the mouse and the arrow keys drive after the modes were set in turn.
struct DriveCase {
  const char* name;
  const char* settings;
  // Set one after the other; the last one decides. Earlier entries check that leaving a mode
  // undoes it: after {12, 2} the light no longer follows and the rays are unhooked.
  std::vector<int> modes;
  // Emissions of sig_shrink, counted separately for one drag and one press of the right arrow.
  int shrink_drags, shrink_arrows;
  // The rays' slot can be hooked to the camera signal and still be blocked, so the two are checked
  // apart.
  bool light_follows, rays_hooked, rays_after_release;
};

void PrintTo(DriveCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseDrive : public testing::TestWithParam<DriveCase> {};

TEST_P(ViewbaseDrive, ModeDecidesWhatTheInputMoves) {
  DriveCase const& c = GetParam();
  BaseViewer b(c.settings);
  for (int m : c.modes)
    b.s.set("v.tb_radio", double(m));
  int drags = 0;
  struct Hit {
    int* n;
    void hit(double, double) { ++*n; }
  } hit{&drags};
  // Declared after the viewer and the counter, so it is destroyed before both of them.
  Slot2<Hit, double, double> sl(&hit, &Hit::hit);
  b.vb->sig_shrink.connect(sl);
  wGlWindow& g = b.s.gl();
  Ptr<wMouseHandle> mouse = wGetHandle<wMouseHandle>(g.handles);
  Ptr<wKeyboardHandle> keys = wGetHandle<wKeyboardHandle>(g.handles);
  double before = b.vb->_light->distance;
  // The handle's signal is emitted directly, without a real mouse event.
  mouse->sig_drag_sense(0.3, 0.2);
  EXPECT_EQ(drags, c.shrink_drags);
  EXPECT_EQ(b.vb->_light->distance != before, c.light_follows);
  keys->sig_right(1, 0);
  // The counter still includes the drag, whose share is taken off: in shrink mode 2 - 1 = 1.
  EXPECT_EQ(drags - c.shrink_drags, c.shrink_arrows);
  EXPECT_EQ(g.sig_gl_camera.find(b.vb->_light->sl_gl_spotlight) != nullptr, c.rays_hooked);
  // A full click, because the press shows the rays in light mode. After the release they stay
  // visible only where light.rays asks for them.
  mouse->sig_push();
  mouse->sig_release();
  EXPECT_EQ(!b.vb->_light->sl_gl_spotlight.isblocked(), c.rays_after_release);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ViewbaseDrive,
    testing::Values(
        DriveCase{"shrink", "v = {}", {11}, 1, 1, false, false, false},
        DriveCase{"light", "v = {}", {12}, 0, 0, true, true, false},
        DriveCase{"light_with_rays", "v = {light = {rays = true}}", {12}, 0, 0, true, true, true},
        DriveCase{"plane", "v = {}", {10}, 0, 0, false, false, false},
        DriveCase{"rotate_with_rays", "v = {light = {rays = true}}", {2}, 0, 0, false, true, true},
        DriveCase{"light_then_rotate", "v = {}", {12, 2}, 0, 0, false, false, false},
        DriveCase{"shrink_then_light", "v = {}", {11, 12}, 0, 0, true, true, false}),
    [](testing::TestParamInfo<DriveCase> const& i) { return std::string(i.param.name); });

TEST(ViewbaseToolbox, PressInLightModeShowsTheRaysUntilRelease) {
  BaseViewer b;
  b.s.set("v.tb_radio", 12.0);
  Ptr<wMouseHandle> mouse = wGetHandle<wMouseHandle>(b.s.gl().handles);
  // A release without a press comes first, to check that the rays are blocked before the press, so
  // the change seen next is due to the press.
  mouse->sig_release();
  EXPECT_TRUE(b.vb->_light->sl_gl_spotlight.isblocked());
  mouse->sig_push();
  EXPECT_FALSE(b.vb->_light->sl_gl_spotlight.isblocked());
  mouse->sig_release();
  EXPECT_TRUE(b.vb->_light->sl_gl_spotlight.isblocked());
}

struct ResetCase {
  const char* name;
  int mode;
  int emitted;
};

void PrintTo(ResetCase const& c, std::ostream* os) { *os << c.name; }

class ViewbaseReset : public testing::TestWithParam<ResetCase> {};

// The reset button belongs to the radio toolbox; the view-base toolbox passes its press on as
// sig_shrink_reset in mode 11 only.
TEST_P(ViewbaseReset, ShrinkResetOnlyInShrinkMode) {
  BaseViewer b;
  int n = 0;
  struct Hit {
    int* n;
    void hit() { ++*n; }
  } hit{&n};
  Slot<Hit> sl(&hit, &Hit::hit);
  b.vb->sig_shrink_reset.connect(sl);
  b.s.set("v.tb_radio", double(GetParam().mode));
  b.s.press(*b.s.radio->wid->reset);
  EXPECT_EQ(n, GetParam().emitted);
}

INSTANTIATE_TEST_SUITE_P(Modes, ViewbaseReset,
                         testing::Values(ResetCase{"shrink", 11, 1}, ResetCase{"plane", 10, 0},
                                         ResetCase{"rotate", 2, 0}),
                         [](testing::TestParamInfo<ResetCase> const& i) { return std::string(i.param.name); });

// Without the radio toolbox the init reports once and creates neither the button group nor the
// plane navigator.
TEST(ViewbaseToolbox, WithoutRadioToolboxReportsAndStaysInert) {
  BaseViewer b("v = {}", false);
  EXPECT_EQ(b.s.reports.count("tool-box gToolBoxRadio required for gToolBoxViewbase"), 1);
  EXPECT_FALSE(b.vb->_w);
  EXPECT_FALSE(b.vb->_plane_navi);
  // No expectations follow: these calls must simply get through with _w and _plane_navi still
  // null.
  b.vb->block();
  b.vb->unblock();
  b.vb->refresh();
}

}  // namespace
