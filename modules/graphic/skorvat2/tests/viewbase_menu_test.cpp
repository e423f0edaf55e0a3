// The view-base toolbox's View menu in a shown viewer: its entries, marks,
// dividers and shortcuts, the keys its check items write and what the
// toolbox makes of them, the conditions that grey entries, and the toolbox's
// own switching of them.
#include "skorvat2/tests/std_viewer.h"

#include "skorvat2/viewbase_box.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

testing::Environment* const config_home = testing::AddGlobalTestEnvironment(new ScratchConfigHome);
testing::Environment* const installation = testing::AddGlobalTestEnvironment(new StdResources);

// The standard viewer with the view-base toolbox below the standard one.
struct MenuViewer {
  StdViewer s;
  Ptr<gToolBoxViewbase> vb;

  explicit MenuViewer(const char* settings = "v = {}") : s(settings), vb(new gToolBoxViewbase(s.L["v"])) {
    s.v->toolboxes.insert_below(Ptr<gToolBox>(vb), "", "win_basebox", -1);
    s.init_and_show();
  }
  ~MenuViewer() { vb = Ptr<gToolBoxViewbase>(); }
  MenuViewer(MenuViewer const&) = delete;
  MenuViewer& operator=(MenuViewer const&) = delete;

  Fl_Menu_Item* entry(std::string const& path) const { return s.v->menu->ppos(path); }
  // A pick through the menu bar, as a click on the entry makes it.
  void pick(std::string const& path) {
    Fl_Menu_Item* e = entry(path);
    ASSERT_NE(e, nullptr) << path;
    s.v->menubar->picked(e);
    ShownViewer::settle();
  }
  // A key pressed with Alt held, offered to the menu bar as a shortcut.
  void alt_key(char c) {
    key_event(c, FL_ALT);
    s.v->menubar->handle(FL_SHORTCUT);
    Fl::e_state = 0;
    ShownViewer::settle();
  }
  // A key typed into the viewer's window, delivered as the toolkit delivers
  // it: the widgets of the window, the mode buttons among them, before the
  // bar.
  void type_key(char c, int state) {
    key_event(c, state);
    Fl::handle(FL_KEYBOARD, s.v->main_window.get());
    Fl::e_state = 0;
    ShownViewer::settle();
  }
  static void key_event(char c, int state) {
    static char text[2];
    text[0] = c;
    Fl::e_keysym = c;
    Fl::e_state = state;
    Fl::e_text = text;
    Fl::e_length = 1;
  }
  // "1" for each entry of the View menu that can be picked, in menu order.
  std::string usable() const {
    std::string r;
    for (wMenuItem* e : vb->_m->switched())
      r += e->entry()->active() ? '1' : '0';
    return r + (vb->_m->settings.entry()->active() ? '1' : '0');
  }
};

const char* const view_entries[] = {"Plane...",  "Hide Plane",  "Plane Cut", "Plane Cut smooth",
                                    "Light On",  "Hide Title",  "Hide Legend", "Hide Box",
                                    "Hide Labels", "Hide Tics", "Shrink",    "Settings..."};

// Entries with their marks, dividers below them and shortcuts.
TEST(ViewMenu, EntriesDividersAndShortcuts) {
  MenuViewer m("v = {hide_box = true, frame = {hide_tics = 3}}");
  std::string listing;
  for (const char* text : view_entries) {
    Fl_Menu_Item* e = m.entry(std::string("View/") + text);
    ASSERT_NE(e, nullptr) << text;
    listing += text;
    if (e->flags & FL_MENU_VALUE)
      listing += "[x]";
    if (e->shortcut_)
      listing += "<" + std::to_string(e->shortcut_) + ">";
    if (e->flags & FL_MENU_DIVIDER)
      listing += "|";
    listing += ";";
  }
  EXPECT_EQ(listing, "Plane...;Hide Plane<" + std::to_string(0x80070) +
                         ">;Plane Cut;Plane Cut smooth|;Light On;Hide Title;Hide Legend<" +
                         std::to_string(0x80067) + ">;Hide Box[x]<" + std::to_string(0x80062) +
                         ">;Hide Labels<" + std::to_string(0x8006C) + ">;Hide Tics<" +
                         std::to_string(0x80074) + ">|;Shrink|;Settings...;");
  // The part wrote false wherever no boolean was; the hidden box cleared tics.
  for (const char* k : {"v.plane.gui.hide", "v.plane.gui.cut", "v.plane_cut_smooth", "v.light.light_on",
                        "v.win_gl_status.gl_hide_title", "v.hide_legend", "v.frame.hide_labels",
                        "v.frame.hide_tics", "v.shrink"}) {
    EXPECT_EQ(m.s.L[k].type(), "boolean") << k;
    EXPECT_FALSE(m.s.boolean(k)) << k;
  }
  EXPECT_TRUE(m.s.boolean("v.hide_box"));
}

struct PickCase {
  const char* name;
  const char* settings;
  const char* entry;
  const char* key;
};

void PrintTo(PickCase const& c, std::ostream* os) { *os << c.name; }

class ViewMenuPicks : public testing::TestWithParam<PickCase> {};

// Each check item writes its key and follows writes of it.
TEST_P(ViewMenuPicks, PickTogglesTheKeyAndTheMarkFollowsTheKey) {
  PickCase const& c = GetParam();
  MenuViewer m(c.settings);
  std::string path = std::string("View/") + c.entry;
  m.pick(path);
  EXPECT_TRUE(m.s.boolean(c.key));
  EXPECT_TRUE(m.entry(path)->value());
  m.pick(path);
  EXPECT_FALSE(m.s.boolean(c.key));
  m.s.set(c.key, true);
  EXPECT_TRUE(m.entry(path)->value()) << "a script's write sets the mark";
}

const char* const all_on =
    "v = {have_plane = true, have_light = true, have_shrink = true, win_gl_status = {have_legend = true}}";

INSTANTIATE_TEST_SUITE_P(
    Checks, ViewMenuPicks,
    testing::Values(PickCase{"hide_plane", all_on, "Hide Plane", "v.plane.gui.hide"},
                    PickCase{"plane_cut", all_on, "Plane Cut", "v.plane.gui.cut"},
                    PickCase{"light_on", all_on, "Light On", "v.light.light_on"},
                    PickCase{"hide_title", all_on, "Hide Title", "v.win_gl_status.gl_hide_title"},
                    PickCase{"hide_legend", all_on, "Hide Legend", "v.hide_legend"},
                    PickCase{"hide_box", all_on, "Hide Box", "v.hide_box"},
                    PickCase{"hide_labels", all_on, "Hide Labels", "v.frame.hide_labels"},
                    PickCase{"hide_tics", all_on, "Hide Tics", "v.frame.hide_tics"},
                    PickCase{"shrink", all_on, "Shrink", "v.shrink"}),
    [](testing::TestParamInfo<PickCase> const& i) { return std::string(i.param.name); });

// The toolbox acts on what the items write: the box and the plane stop
// drawing while hidden, and a hidden box greys its labels and tics.
TEST(ViewMenu, HidingThroughTheMenuStopsTheDrawing) {
  MenuViewer m(all_on);
  m.s.set("v.frame.hide_tics", true);
  m.pick("View/Hide Box");
  EXPECT_TRUE(m.vb->_frame->sl_draw_gl_object.isblocked());
  EXPECT_FALSE(m.s.boolean("v.frame.hide_tics"));
  EXPECT_EQ(m.usable(), "111011110011");
  m.pick("View/Hide Box");
  EXPECT_FALSE(m.vb->_frame->sl_draw_gl_object.isblocked());
  EXPECT_EQ(m.usable(), "111011111111");
  m.pick("View/Hide Plane");
  EXPECT_TRUE(m.vb->_plane->sl_draw_gl_object.isblocked());
  m.pick("View/Hide Plane");
  EXPECT_FALSE(m.vb->_plane->sl_draw_gl_object.isblocked());
}

struct GreyCase {
  const char* name;
  const char* settings;
  const char* flag;  // set once the viewer is shown, as a script sets it
  bool value;
  const char* usable;  // Plane... to Shrink, then Settings...
};

void PrintTo(GreyCase const& c, std::ostream* os) { *os << c.name; }

class ViewMenuConditions : public testing::TestWithParam<GreyCase> {};

TEST_P(ViewMenuConditions, EntriesAreUsableOnlyWhileTheirFlagsAreTrue) {
  GreyCase const& c = GetParam();
  MenuViewer m(c.settings);
  if (c.flag)
    m.s.set(c.flag, c.value);
  EXPECT_EQ(m.usable(), c.usable);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ViewMenuConditions,
    testing::Values(
        GreyCase{"missing_flags_grey_nothing_but_smooth", "v = {}", nullptr, false, "111011111111"},
        GreyCase{"no_plane", "v = {have_plane = false}", "v.have_plane_cut_smooth", true, "000011111111"},
        GreyCase{"plane_without_smooth_cut", "v = {have_plane = true}", nullptr, false, "111011111111"},
        GreyCase{"plane_with_smooth_cut", "v = {have_plane = true}", "v.have_plane_cut_smooth", true,
                 "111111111111"},
        GreyCase{"no_light", all_on, "v.have_light", false, "111001111111"},
        GreyCase{"no_legend", all_on, "v.win_gl_status.have_legend", false, "111011011111"},
        GreyCase{"no_shrink", all_on, "v.have_shrink", false, "111011111101"}),
    [](testing::TestParamInfo<GreyCase> const& i) { return std::string(i.param.name); });

// The toolbox's own switch greys the entries whatever their flags say.
TEST(ViewMenu, ToolboxActivityGreysAllButSettings) {
  MenuViewer m(all_on);
  m.s.set("v.have_plane_cut_smooth", true);
  m.vb->deactivate();
  EXPECT_EQ(m.usable(), "000000000001");
  m.vb->activate();
  EXPECT_EQ(m.usable(), "111111111111");
}

struct KeyCase {
  const char* name;
  const char* settings;
  char key;
  const char* toggled;
  const char* untouched;
};

void PrintTo(KeyCase const& c, std::ostream* os) { *os << c.name; }

class ViewMenuShortcuts : public testing::TestWithParam<KeyCase> {};

TEST_P(ViewMenuShortcuts, AltKeyTogglesTheFirstUsableEntryCarryingIt) {
  KeyCase const& c = GetParam();
  MenuViewer m(c.settings);
  m.alt_key(c.key);
  EXPECT_TRUE(m.s.boolean(c.toggled));
  EXPECT_FALSE(m.s.boolean(c.untouched));
  m.alt_key(c.key);
  EXPECT_FALSE(m.s.boolean(c.toggled));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ViewMenuShortcuts,
    testing::Values(
        KeyCase{"p_hides_the_plane", "v = {have_plane = true, win_gl_status = {have_legend = true}}", 'p',
                "v.plane.gui.hide", "v.hide_legend"},
        KeyCase{"g_hides_the_legend", "v = {have_plane = true, win_gl_status = {have_legend = true}}", 'g',
                "v.hide_legend", "v.plane.gui.hide"},
        KeyCase{"b_hides_the_box", "v = {}", 'b', "v.hide_box", "v.frame.hide_labels"},
        KeyCase{"l_hides_labels", "v = {}", 'l', "v.frame.hide_labels", "v.hide_box"},
        KeyCase{"t_hides_tics", "v = {}", 't', "v.frame.hide_tics", "v.hide_box"}),
    [](testing::TestParamInfo<KeyCase> const& i) { return std::string(i.param.name); });

// The viewer deletes its menu when its window is shut; the entries' keys
// live on in the table, and their writes must reach no entry any more. The
// settings window is shut with the viewer.
TEST(ViewMenu, ShutViewerLetsGoOfTheEntriesAndTheSettingsWindow) {
  MenuViewer m(all_on);
  m.pick("View/Settings...");
  ASSERT_TRUE(m.vb->_settings_win);
  m.s.v->main_window->do_shut();
  ShownViewer::settle();
  EXPECT_FALSE(m.vb->_settings_win);
  EXPECT_FALSE(m.vb->_m);
  m.s.set("v.hide_box", true);
  m.s.set("v.have_plane", false);
  m.vb->deactivate();
  EXPECT_TRUE(m.vb->_frame->sl_draw_gl_object.isblocked());
}

// Switching between one window and three moves the menu bar, not the menu.
TEST(ViewMenu, EntriesServeAfterTheLayoutSwitch) {
  MenuViewer m(all_on);
  m.s.tb->mnu->condensed.sig_picked();
  ShownViewer::settle();
  ASSERT_TRUE(m.s.v->gl_frame_window);
  ASSERT_TRUE(m.vb->_m);
  m.pick("View/Hide Box");
  EXPECT_TRUE(m.s.boolean("v.hide_box"));
  EXPECT_TRUE(m.vb->_frame->sl_draw_gl_object.isblocked());
}

TEST(ViewMenu, SettingsEntryOpensOneWindowAndRefreshShutsIt) {
  MenuViewer m;
  m.pick("View/Settings...");
  ASSERT_TRUE(m.vb->_settings_win);
  wWindow* first = m.vb->_settings_win.get();
  m.pick("View/Settings...");
  EXPECT_EQ(m.vb->_settings_win.get(), first) << "a second pick raises the open window";
  m.s.set("v.hide_legend", true);
  m.vb->refresh();
  EXPECT_FALSE(m.vb->_settings_win);
  EXPECT_TRUE(m.entry("View/Hide Legend")->value());
  ShownViewer::settle();
}

struct TypedCase {
  const char* name;
  const char* settings;
  char key;
  int state;
  const char* after;  // plane.gui.hide, hide_legend, whether the plane mode is on
};

void PrintTo(TypedCase const& c, std::ostream* os) { *os << c.name; }

class ViewMenuTyped : public testing::TestWithParam<TypedCase> {};

// The menu's shortcut wins over the label letter of "&plane"; the letter
// still selects the mode where no menu entry carries the key.
TEST_P(ViewMenuTyped, MenuShortcutBeforeTheButtonsLetter) {
  TypedCase const& c = GetParam();
  MenuViewer m(c.settings);
  m.type_key(c.key, c.state);
  m.s.L.Do("r_ = tostring(v.plane.gui.hide) .. ' ' .. tostring(v.hide_legend) .. ' ' .. tostring(v.tb_radio == 10)");
  EXPECT_EQ(m.s.text("r_"), c.after);
}

const char* const plane_and_legend = "v = {have_plane = true, win_gl_status = {have_legend = true}}";

INSTANTIATE_TEST_SUITE_P(
    Keys, ViewMenuTyped,
    testing::Values(TypedCase{"alt_p_hides_the_plane", plane_and_legend, 'p', FL_ALT, "true false false"},
                    TypedCase{"alt_g_hides_the_legend", plane_and_legend, 'g', FL_ALT,
                              "false true false"},
                    // Each key toggles its own entry only, whichever entries are usable.
                    TypedCase{"alt_p_leaves_the_legend_without_plane",
                              "v = {have_plane = false, win_gl_status = {have_legend = true}}", 'p', FL_ALT,
                              "false false false"},
                    TypedCase{"alt_g_leaves_the_plane_without_legend",
                              "v = {have_plane = true, win_gl_status = {have_legend = false}}", 'g', FL_ALT,
                              "false false false"},
                    TypedCase{"p_selects_the_plane_mode", plane_and_legend, 'p', 0, "false false true"}),
    [](testing::TestParamInfo<TypedCase> const& i) { return std::string(i.param.name); });

// Where `to` hears `from`: the number of connections and the multiplicity
// of each, "" when it does not.
std::string hearing(SigSlotBase const& from, SigSlotBase const& to) {
  std::string r;
  for (_ConIter i(&from); i; ++i)
    if (i.other_base() == &to)
      r += std::string(r.empty() ? "" : " ") + "x" + std::to_string(i.cur->multiplicity);
  return r;
}

// A signal of the View menu or of a key, and a listener of the toolbox or
// of its GL window.
struct WireCase {
  const char* name;
  std::function<SigSlotBase const&(MenuViewer&)> from, to;
};

void PrintTo(WireCase const& c, std::ostream* os) { *os << c.name; }

class ViewMenuWiring : public testing::TestWithParam<WireCase> {};

// Menu and init wire their parts once each: no pair is made by both, and
// showing the menus again adds nothing.
TEST_P(ViewMenuWiring, EachPairIsConnectedOnce) {
  MenuViewer m(all_on);
  m.vb->called_in_show_for_mnu();
  EXPECT_EQ(hearing(GetParam().from(m), GetParam().to(m)), "x1");
}

std::function<SigSlotBase const&(MenuViewer&)> changes(const char* path) {
  return [path](MenuViewer& m) -> SigSlotBase const& { return *m.s.L[path].force_changed_signal(); };
}

template <class S>
std::function<SigSlotBase const&(MenuViewer&)> toolbox(S gToolBoxViewbase::*slot) {
  return [slot](MenuViewer& m) -> SigSlotBase const& { return (*m.vb).*slot; };
}

std::function<SigSlotBase const&(MenuViewer&)> redraw() {
  return [](MenuViewer& m) -> SigSlotBase const& { return m.s.gl().sl_redraw; };
}

std::function<SigSlotBase const&(MenuViewer&)> invalidate() {
  return [](MenuViewer& m) -> SigSlotBase const& { return m.s.gl().sl_invalidate_redraw; };
}

using VB = gToolBoxViewbase;

INSTANTIATE_TEST_SUITE_P(
    Pairs, ViewMenuWiring,
    testing::Values(
        WireCase{"settings_entry", [](MenuViewer& m) -> SigSlotBase const& { return m.vb->_m->settings.sig_picked; },
                 toolbox(&VB::sl_settings)},
        WireCase{"plane_entry", [](MenuViewer& m) -> SigSlotBase const& { return m.vb->_m->plane.sig_picked; },
                 toolbox(&VB::sl_plane)},
        WireCase{"hide_box", changes("v.hide_box"), toolbox(&VB::sl_hide_box)},
        WireCase{"hide_labels", changes("v.frame.hide_labels"), redraw()},
        WireCase{"hide_tics", changes("v.frame.hide_tics"), redraw()},
        WireCase{"hide_plane", changes("v.plane.gui.hide"), toolbox(&VB::sl_hide_plane)},
        WireCase{"hide_legend", changes("v.hide_legend"), toolbox(&VB::sl_hide_legend)},
        WireCase{"hide_legend_redraws", changes("v.hide_legend"), redraw()},
        WireCase{"hide_title", changes("v.win_gl_status.gl_hide_title"), redraw()},
        WireCase{"shrink", changes("v.shrink"), invalidate()},
        WireCase{"light_on", changes("v.light.light_on"), toolbox(&VB::sl_light_on)},
        WireCase{"cut_clips", changes("v.plane.gui.cut"), toolbox(&VB::sl_plane_clip)},
        WireCase{"cut_rebuilds", changes("v.plane.gui.cut"), invalidate()},
        WireCase{"smooth_cut", changes("v.plane_cut_smooth"), invalidate()},
        WireCase{"legend_split", changes("v.win_gl_status.gl_legsplit"), toolbox(&VB::sl_legend_changed)},
        WireCase{"legend_split_redraws", changes("v.win_gl_status.gl_legsplit"), redraw()},
        WireCase{"plane_moves", changes("v.plane.data.sn"), toolbox(&VB::sl_plane_changed)},
        WireCase{"rays", changes("v.light.rays"), toolbox(&VB::sl_light_rays)},
        WireCase{"light_setting", changes("v.light.intensity"), toolbox(&VB::sl_light_changed)}),
    [](testing::TestParamInfo<WireCase> const& i) { return std::string(i.param.name); });

struct Heard {
  int n = 0;
  void hit() { ++n; }
};

// Showing the menus brings light, legend and box in line by the handlers:
// it changes no key, so the keys' other listeners hear nothing.
TEST(ViewMenu, ShowingTheMenusChangesNoKey) {
  MenuViewer m("v = {hide_legend = true, light = {light_on = true}}");
  Heard heard;
  Slot<Heard> sl(&heard, &Heard::hit);
  for (const char* k : {"v.light.light_on", "v.hide_legend", "v.hide_box"})
    m.s.L[k].force_changed_signal()->connect(sl);
  m.vb->called_in_show_for_mnu();
  EXPECT_EQ(heard.n, 0);
  EXPECT_EQ(m.s.gl().gl_legsplit, 1.0);
  EXPECT_TRUE(m.s.gl().sig_gl_camera.find(m.vb->_light->sl_gl_light));
}

}  // namespace
