// The first-generation viewer on the X server: defaults and decoration,
// menus and the state text, mouse controls driven through the GL area's
// event handler, tics and the plane, the dialogs answered through the
// widget layer's answerer, picture dumps and the glv functions.
#include "skorvat/glv.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "skorvat/glprintf.h"
#include "skorvat/gltext.h"
#include "vxtest/tempdir.h"
#include "wincxx/tests/event_helpers.h"
#include "wincxx/tests/pictures.h"
#include "wincxx/wdialog.h"

namespace {

// Answers the dialogs a test expects, in order; any other request fails the
// test and is cancelled. `act` runs on the dialog window before an answer.
struct Answers {
  // One expected request: the kind it must have, the answer handed back, and a hook that may be
  // empty.
  struct Step {
    wDialogRequest::Kind kind;
    wDialogAnswer answer;
    std::function<void(wDialogRequest const&)> act;
  };
  std::deque<Step> steps;
  std::vector<std::string> messages;
  // The answerer that was installed before; the destructor puts it back, so a failing test leaves
  // no pointer to a dead Answers behind.
  wDialogAnswerer old;
  Answers() {
    // The lambda holds `this`, so the object must stay where it was built for as long as its
    // answerer is installed.
    old = wDialogSetAnswerer([this](wDialogRequest const& r) { return answer(r); });
  }
  ~Answers() { wDialogSetAnswerer(old); }
  // Queues one step. The text is read by answer kind: a button label such as "Grab 3", a chosen
  // file, or three colour channels as in "0 0.5 1".
  void expect(wDialogRequest::Kind k, wDialogAnswer::Kind a, std::string text = "",
              std::function<void(wDialogRequest const&)> act = nullptr) {
    steps.push_back({k, {a, text}, act});
  }
  // Called from inside the code that opened the dialog, so what it returns decides how that dialog
  // call goes on.
  wDialogAnswer answer(wDialogRequest const& r) {
    // Messages are recorded before the queue is checked, so the text of an unexpected one can be
    // read as well.
    if (r.kind == wDialogRequest::message)
      messages.push_back(r.text);
    // Only the kind is compared, not title or text. On a mismatch the waiting step stays in the
    // queue, and the test's later check for an empty queue fails too.
    if (steps.empty() || steps.front().kind != r.kind) {
      ADD_FAILURE() << "unexpected dialog: " << r.title << " " << r.text;
      return {wDialogAnswer::cancel, ""};
    }
    // The step is copied and popped before its hook runs. A hook that opens a further dialog
    // re-enters this function and must meet the next step, not its own.
    Step s = steps.front();
    steps.pop_front();
    // A null `act` becomes an empty std::function, which tests false here; calling it would throw.
    if (s.act)
      s.act(r);
    return s.answer;
  }
};

// Gives a test one shown three-dimensional viewer of 400 by 300, not paused, and a temporary
// directory of its own. The interactive flag and the viewer chain are process-wide, so set-up and
// tear-down bring them back to a known state.
class Viewer : public ::testing::Test {
protected:
  void SetUp() override {
    // Set before the viewer is built, so that a lookup of the user's configuration directory goes
    // to the temporary directory and not to the home of whoever runs the test.
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    // A static member: the zero also holds for viewers that the tests create later.
    GLViewer::dump_pause = 0;
    // The flag can only be flipped, so it is read first; an unconditional toggle would pause a
    // viewer that was running.
    if (GLWindow::interactive())
      GLWindow::toggle_interactive();
    v = new GLViewer(0, 0, 400, 300, "view");
    v->volume(0, 1, 0, 2, 0, 1);
    v->show();
    settle();
  }
  // Deletes whatever viewer `v` names at the end, so a test that deletes the viewer itself has to
  // put a new one, or null, in its place.
  void TearDown() override {
    delete v;
    // Tests that pause the viewer need not undo it; the flag would otherwise carry over into tests
    // that do not use this fixture.
    if (GLWindow::interactive())
      GLWindow::toggle_interactive();
    settle();
  }
  // Puts the position into the toolkit's event state first, then calls the GL area's handler
  // directly. The result is the handler's: 1 for a used event, 0 for one passed on.
  int event(int e, int x, int y) {
    set_event(x, y);
    return v->glhandle(e);
  }
  // The fixture deletes the viewer itself, so the handle is made with PtrUncounted; a counting
  // handle would be a second owner.
  Ptr<glViewer> handle() { return Ptr<glViewer>(static_cast<glViewer*>(v), PtrUncounted); }
  // Calls a menu entry's callback as the menu bar would.
  void choose(const char* menu, const char* entry) {
    // An ASSERT in a helper leaves the helper, not the test: after a missing entry the test goes
    // on and fails again at its own checks.
    Fl_Menu_Item* it = v->find_entry(menu, entry);
    ASSERT_NE(it, nullptr);
    ASSERT_NE(v->menubar, nullptr);
    it->do_callback(v->menubar, it->user_data());
  }
  // Built before SetUp and destroyed after TearDown, so the directory outlives the viewer that was
  // pointed at it.
  vxtest::TempDir dir{"glviewer"};
  GLViewer* v = nullptr;
};

// Searches depth first and returns the first button whose label equals the text exactly, or null.
// Markup characters count as part of the label, and widgets derived from Fl_Button are found as
// well.
Fl_Button* find_button(Fl_Group* g, std::string const& label) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    // A button may have no label at all; building the comparison from a null pointer would crash,
    // hence the test before it.
    if (Fl_Button* b = dynamic_cast<Fl_Button*>(c))
      if (b->label() && label == b->label())
        return b;
    // as_group() is null for a widget that is no group, which ends the descent there.
    if (Fl_Group* sub = c->as_group())
      if (Fl_Button* b = find_button(sub, label))
        return b;
  }
  return nullptr;
}

// The first widget of type W, or of a type derived from it, in depth-first order. A child is
// tested before its own children, so a matching group wins over what it contains.
template <class W>
W* find_widget(Fl_Group* g) {
  for (int i = 0; i < g->children(); ++i) {
    if (W* w = dynamic_cast<W*>(g->child(i)))
      return w;
    if (Fl_Group* sub = g->child(i)->as_group())
      if (W* w = find_widget<W>(sub))
        return w;
  }
  return nullptr;
}

TEST_F(Viewer, NewViewerHasItsDefaultsAndDecoration) {
  // A minimum of 1 above a maximum of 0 marks a function range that has not been set.
  EXPECT_EQ(v->fmin(), 1.0);
  EXPECT_EQ(v->fmax(), 0.0);
  EXPECT_EQ(v->light_z(), 6.0);
  EXPECT_STREQ(v->axis_label[0], "x");
  EXPECT_STREQ(v->axis_label[3], "f");
  EXPECT_EQ(v->does_lists(), 1);
  EXPECT_STREQ(v->get_extension_name(), "");
  EXPECT_STREQ(v->dump_name, "skorvat");
  EXPECT_EQ(v->dump_count, 1);
  EXPECT_EQ(v->deco_size, 26);
  ASSERT_NE(v->continue_button, nullptr);
  EXPECT_STREQ(v->continue_button->label(), "@>>");
  EXPECT_EQ(v->continue_button->value(), 1);
  // The decoration takes three units of deco_size from the width and one from the height: 3 * 26 =
  // 78 on the left, 400 - 78 = 322 across and 300 - 26 = 274 down.
  EXPECT_EQ(v->glwindow->x(), 78);
  EXPECT_EQ(v->glwindow->w(), 322);
  EXPECT_EQ(v->glwindow->h(), 274);
  EXPECT_STREQ(v->active_control->label(), "&rot");
  // The slider is moved off its default, so that the 0.5 read after redecorate() shows that
  // rebuilding the decoration does not carry the old position over.
  v->sensitivity->value(0.9);
  v->redecorate();
  EXPECT_EQ(v->sensitivity->value(), 0.5);
  unsigned char r, g, b;
  Fl::get_color(FL_BACKGROUND_COLOR, r, g, b);
  // The three channels are packed into one number, so one comparison covers red 128, green 153 and
  // blue 174.
  EXPECT_EQ(int(r) * 65536 + g * 256 + b, 128 * 65536 + 153 * 256 + 174);
}

TEST_F(Viewer, VolumesColourTableSlotsAndList) {
  // With one dimension given, the two bounds checked come out at half the extent either side of
  // zero: 4 / 2 gives -2 and 2.
  v->volume(0, 4);
  EXPECT_EQ(v->dim(), 1);
  EXPECT_EQ(v->imin(1), -2);
  EXPECT_EQ(v->imax(2), 2);
  v->volume(0, 4, 0, 2);
  EXPECT_EQ(v->dim(), 2);
  EXPECT_EQ(v->imin(2), 0);
  EXPECT_EQ(v->imax(2), 2);
  // Three colours repeat from index 1 on, so index 4 equals index 1. Index 0 stands outside the
  // cycle and stays black, which the zero sum of its channels shows.
  v->color_table(3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(v->color(4)[k], v->color(1)[k]);
  EXPECT_NE(v->color(1)[0], v->color(2)[0]);
  EXPECT_EQ(v->color(0)[0] + v->color(0)[1] + v->color(0)[2], 0);
  v->color(300, 1, 1, 1);  // ignored
  // The slots are filled by hand to make the exchange visible: the first grab brings 3 into slot
  // 0, the second puts 0 back. Object 3 still counts as grabbed after that; only reset() clears
  // the mark.
  v->list_slot[0] = 0;
  v->list_slot[3] = 3;
  v->grab(3);
  EXPECT_EQ(v->list_slot[0], 3);
  v->grab(3);
  EXPECT_EQ(v->list_slot[0], 0);
  EXPECT_EQ(v->object_grabbed(3), 1);
  v->reset(3);
  EXPECT_EQ(v->object_grabbed(3), 0);
  // Viewers form a chain from `_anchor` through `next`. A new one goes behind the fixture's, and
  // deleting it has to clear the link to it.
  GLViewer* second = new GLViewer(0, 0, 200, 200, "second");
  EXPECT_EQ(GLViewer::_anchor, v);
  EXPECT_EQ(v->next, second);
  delete second;
  EXPECT_EQ(v->next, nullptr);
}

TEST(GlViewerColour, FullChannelStaysFull) {
  unsigned char r, g, b;
  Fl::get_color(fl_rgb_color3d(1.0, 1.0, 1.0), r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 255);
  // Compared as a colour value, not by channels: a plain 0 is FLTK's foreground colour index, so
  // black has to come back as FL_BLACK.
  EXPECT_EQ(fl_rgb_color3d(0, 0, 0), FL_BLACK);
  // Values beyond the range are clamped and a NaN gives 0. The 128 pins the rounding: 0.5 * 255 is
  // 127.5, which plain truncation would turn into 127.
  Fl::get_color(fl_rgb_color3d(1e300, NAN, 0.5), r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 128);
  EXPECT_EQ(fl_rgb_color3d(-1e300, NAN, -HUGE_VAL), FL_BLACK);
}

TEST_F(Viewer, PausedStateShowsOnTheContinueButton) {
  // SetUp leaves the viewer running, so the first toggle pauses it. The button shows the opposite
  // of the interactive flag: 0 while paused, 1 while the calculation runs.
  GLViewer::toggle_interactive();
  EXPECT_EQ(GLWindow::interactive(), 1);
  EXPECT_EQ(v->continue_button->value(), 0);
  EXPECT_STREQ(v->continue_button->tooltip(), "Continue calculation or exit.");
  GLViewer::toggle_interactive();
  EXPECT_EQ(v->continue_button->value(), 1);
}

// Menus -------------------------------------------------------------------

TEST_F(Viewer, StandardMenusCarryTheirShortcutsAndChecks) {
  EXPECT_EQ(v->find_entry("File", "Dump PPM")->shortcut(), 0xC0064);
  EXPECT_EQ(v->find_entry("File", "Exit")->shortcut(), 0xFFC7);
  // A checked entry reports 4, the value of FL_MENU_VALUE, rather than 1; an unchecked one reports
  // 0.
  for (const char* on : {"Z Section", "Perspective", "Antialias Lines", "Diffusive Light"})
    EXPECT_EQ(v->submenu_entry_state("View", on), 4) << on;
  for (const char* off : {"X Section", "Hide Box", "Outline", "Orthogonal", "Hide on Move"})
    EXPECT_EQ(v->submenu_entry_state("View", off), 0) << off;
  // A name may be written with underscores where the label has blanks. The state call would not
  // tell a missing entry apart here, so find_entry() confirms that the name does resolve.
  EXPECT_EQ(v->submenu_entry_state("View", "Hide_on_Move"), 0);
  EXPECT_NE(v->find_entry("View", "Hide_on_Move"), nullptr);
  // Three results are possible: 1 for active, 0 for inactive, and -1 where the menu or the entry
  // does not exist.
  EXPECT_EQ(v->submenu_entry_active("View", "Nothing"), -1);
  v->add_submenu_entry("Nothing", "x", 0, 0, nullptr, nullptr);  // dropped
  v->add_submenu("Grid");
  v->add_submenu_entry("Grid", "Boundary", 0, FL_MENU_TOGGLE, nullptr, nullptr);
  v->submenu_entry_deactivate("Grid", "Boundary");
  EXPECT_EQ(v->submenu_entry_active("Grid", "Boundary"), 0);
  v->submenu_entry_activate("Grid", "Boundary");
  EXPECT_EQ(v->submenu_entry_active("Grid", "Boundary"), 1);
}

// A script's entry never holds a submenu, whatever flags it names: the
// toolkit would walk into items that are not there on the next key press.
TEST_F(Viewer, ScriptEntriesKeepTheirFlagsButNeverASubmenu) {
  // The flags a script asks for and those its entry must end up with.
  struct Row {
    const char* label;
    int flags;
    int kept;
  };
  // The two submenu bits are taken out and the other flags pass through: a checked toggle with
  // FL_SUBMENU stays a checked toggle, and -1 keeps every bit but those two.
  const Row rows[] = {{"Inline", FL_SUBMENU, 0},
                      {"Pointer", FL_SUBMENU_POINTER, 0},
                      {"Toggle", FL_MENU_TOGGLE | FL_MENU_VALUE | FL_SUBMENU, FL_MENU_TOGGLE | FL_MENU_VALUE},
                      {"All", -1, ~(FL_SUBMENU | FL_SUBMENU_POINTER)}};
  v->add_submenu("Script");
  for (Row const& r : rows)
    v->add_submenu_entry("Script", r.label, 0, r.flags, nullptr, nullptr);
  // The flags are read in a second loop, once the whole menu stands, so that adding a later entry
  // cannot have changed an earlier one unnoticed.
  for (Row const& r : rows)
    EXPECT_EQ(v->find_entry("Script", r.label)->flags, r.kept) << r.label;
  // A plain "q" key press is put together by hand in FLTK's event variables. No entry has that
  // key, so the search has to visit the whole menu and come back with null.
  Fl::e_keysym = 'q';
  Fl::e_state = 0;
  Fl::e_text = const_cast<char*>("q");
  Fl::e_length = 1;
  EXPECT_EQ(v->menubar->menu()->test_shortcut(), nullptr);
}

// `label` is the text as the menu holds it, `name` the text a caller asks for; the two are not
// interchangeable.
struct MatchRow {
  const char* label;
  const char* name;
  int match;
};

TEST(GlViewerLabels, MatchSkipsAmpersandAndTakesUnderscoreForBlank) {
  // The underscore rule works one way: "Hide_on" in the name finds "Hide on" in the label, not the
  // reverse. Letter case counts, and so does the full length, so neither "tra" for "tran" nor
  // "tran" for "tra" matches.
  const MatchRow rows[] = {{"&tran", "tran", 1},         {"li&ght", "light", 1},
                           {"Hide on Move", "Hide_on_Move", 1}, {"Hide on Move", "Hide on Move", 1},
                           {"Hide_on", "Hide on", 0},     {"Hide Tics", "Hide_tics", 0},
                           {"tran", "tra", 0},            {"tra", "tran", 0}};
  for (MatchRow const& r : rows)
    EXPECT_EQ(glvLabelMatch(r.label, r.name), r.match) << r.label << " / " << r.name;
  // glvKey() goes the other way, from label to name: it drops the ampersand and writes underscores
  // for blanks. These names are the keys of the state text.
  EXPECT_EQ(glvKey("Hide on &Move"), "Hide_on_Move");
}

TEST_F(Viewer, ResetExtensionRebuildsOnceAndKeepsChecks) {
  // With a third argument the call sets the check, without one it reads it.
  v->submenu_entry_state("View", "Hide Box", 1);
  // The result tells whether anything was rebuilt. Name and dimension both count: the same pair
  // again gives 0, the same name with dimension 2 gives 1.
  EXPECT_EQ(v->reset_extension("a", 3), 1);
  EXPECT_EQ(v->reset_extension("a", 3), 0);
  EXPECT_EQ(v->reset_extension("a", 2), 1);
  // ASSERT, because the next two lines index the list.
  ASSERT_EQ(v->mouse_controls.size(), 2u);
  EXPECT_STREQ(v->mouse_controls[0]->label(), "&tran");
  EXPECT_STREQ(v->mouse_controls[1]->label(), "&zoom");
  // The check on "Hide Box" was made before two rebuilds and has to survive both, while
  // "Perspective" has no entry in the two-dimensional menu.
  EXPECT_EQ(v->submenu_entry_state("View", "Hide Box"), 4);
  EXPECT_EQ(v->find_entry("View", "Perspective"), nullptr);
  v->redecorate();
  settle();
}

// State text -----------------------------------------------------------------

TEST_F(Viewer, StateDumpOfANewViewer) {
  // The last zero byte is part of the text and has to be appended as a character, because a string
  // built from a literal stops at the first zero. A check is written as 1, not as the 4 that
  // submenu_entry_state() reports.
  const std::string golden = std::string(
      "#\n# skorvat/glviewer state file 0.44\n#\n[MOUSE]\nrot 0 0\ntran 0.333333 0\nzoom 1 1\n"
      "light 0.5 12\n\n[File]\nDump_EPS 0\nReset_State 0\n\n[View]\nX_Section 0\nY_Section 0\n"
      "Z_Section 1\nSet_Plane_Position 0\nHide_Plane 0\nHide_Tics 0\nHide_Box 0\nHide_Legend 0\n"
      "Outline 0\nHide_on_Move 0\nOrthogonal 0\nPerspective 1\nAntialias_Lines 1\n"
      "Specular_Light 0\nDiffusive_Light 1\n\n[Options]\nLight_Settings 0\n") + '\0';
  EXPECT_EQ(v->_state_dump(), golden);
}

TEST_F(Viewer, DumpChangeLoadRestoresControlsAndChecks) {
  // Taken from the untouched viewer, so loading it must undo the four changes that follow: rot
  // back to 0 and zoom to 1, "Hide Tics" unchecked, "Perspective" checked.
  std::string saved = v->_state_dump();
  v->mouse_control("rot")->x = 33;
  v->mouse_control("zoom")->y = 7;
  v->submenu_entry_state("View", "Hide Tics", 1);
  v->submenu_entry_state("View", "Perspective", 0);
  v->_state_load(saved);
  EXPECT_EQ(v->mouse_control("rot")->x, 0);
  EXPECT_EQ(v->mouse_control("zoom")->y, 1);
  EXPECT_EQ(v->submenu_entry_state("View", "Hide Tics"), 0);
  EXPECT_EQ(v->submenu_entry_state("View", "Perspective"), 4);
}

TEST_F(Viewer, DefaultTextMatchesOnlyItsOwnLetterCase) {
  // The default text is pinned by its length, 398 bytes in all; a change to its wording has to be
  // made here too.
  EXPECT_EQ(GLViewer::default_state().size(), 32u + 4u + 362u);
  // These settings are moved off their defaults, so the reset has work to do. "Hide Tics" is the
  // exception: it is already 0, and its check shows only that the reset does not turn it on.
  v->submenu_entry_state("View", "Perspective", 0);
  v->submenu_entry_state("View", "Orthogonal", 1);
  v->submenu_entry_state("View", "Outline", 1);
  v->submenu_entry_state("View", "Hide Tics", 0);
  v->mouse_control("rot")->x = 5;
  v->state_reset();
  EXPECT_EQ(v->submenu_entry_state("View", "Perspective"), 4);
  EXPECT_EQ(v->submenu_entry_state("View", "Orthogonal"), 0);
  EXPECT_EQ(v->submenu_entry_state("View", "Outline"), 0);
  EXPECT_EQ(v->submenu_entry_state("View", "Hide Tics"), 0);
  EXPECT_EQ(v->mouse_control("rot")->x, 0);
}

// One state text, with the check of "Hide Box" and the x of "rot" that a new viewer must show
// after reading it. Both are 0 beforehand, so 0 means that the line had no effect.
struct StateRow {
  const char* name;
  std::string text;
  int hide_box;  // checked state of "Hide Box" afterwards
  double rot_x;
};

// GoogleTest finds this by the argument's type and prints the row's name; without it a failure
// would show the bytes of the struct. The other row types below have one for the same reason.
void PrintTo(StateRow const& r, std::ostream* os) { *os << r.name; }

// Viewer already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StateReading : public Viewer, public ::testing::WithParamInterface<StateRow> {};

TEST_P(StateReading, FollowsTheReadingRules) {
  v->_state_load(GetParam().text);
  // Both sides are reduced to true or false, because a checked entry reads 4 while the table says
  // 1.
  EXPECT_EQ(v->submenu_entry_state("View", "Hide Box") != 0, GetParam().hide_box != 0);
  EXPECT_EQ(v->mouse_control("rot")->x, GetParam().rot_x);
}

// A section name must stand alone on its line: "[MOUSE] " with a trailing blank is looked up as a
// menu, so its rot line moves nothing. Lines before a section, in an unknown menu or after "#"
// have no effect, and a pair that is not finite leaves the last good one, rot 3. The long lines
// check that nothing is cut: the line after 200 letters is still read as its own, and 150 zeros
// followed by 7 read as 7.
INSTANTIATE_TEST_SUITE_P(
    Rules, StateReading,
    ::testing::Values(
        StateRow{"section_line", "[View]\nHide_Box 1\n", 1, 0},
        StateRow{"before_any_section", "Hide_Box 1\n[View]\n", 0, 0},
        StateRow{"mouse_with_blank_is_a_menu", "[MOUSE] \nrot 9 9\n", 0, 0},
        StateRow{"mouse_section", "[MOUSE]\nrot 9 1\nlevel 4 4\n", 0, 9},
        StateRow{"unknown_menu", "[Nothing]\nHide_Box 1\n", 0, 0},
        StateRow{"comment_and_empty", "#\n\n[View]\n# Hide_Box 1\n", 0, 0},
        StateRow{"non_finite_pair_skipped", "[MOUSE]\nrot 3 1\nrot nan inf\nrot 1 -inf\n", 0, 3},
        StateRow{"crlf_line_ends", "[MOUSE]\r\nrot 30 40\r\n\r\n[View]\r\nHide_Box 1\r\n", 1, 30},
        StateRow{"cr_line_ends", "[MOUSE]\rrot 30 40\r[View]\rHide_Box 1", 1, 30},
        StateRow{"byte_order_mark", "\xEF\xBB\xBF[MOUSE]\nrot 30 40\n[View]\nHide_Box 1\n", 1, 30},
        StateRow{"byte_order_mark_only_first", "[View]\n\xEF\xBB\xBFHide_Box 1\n", 0, 0},
        StateRow{"long_line_read_whole",
                 "[View]\n" + std::string(200, 'x') + " 1\nHide_Box 1\n[MOUSE]\nrot " +
                     std::string(150, '0') + "7 0\n",
                 1, 7}),
    [](auto const& info) { return std::string(info.param.name); });

// A state file is applied whole or not at all: one that holds a zero byte
// before its end changes nothing and says so; the dump's own end marker
// and the line ends of other systems read as written.
struct StateFileRow {
  // One file's bytes, the result glvRestoreState() must give, and what must be seen afterwards in
  // the control and on the error stream.
  const char* name;
  std::string text;
  int restored;
  double rot_x;  // afterwards; 5 when nothing was applied
  // A part of the expected error text. An empty string is found in any output, so the rows with ""
  // do not check that nothing was printed.
  const char* message;
};

void PrintTo(StateFileRow const& r, std::ostream* os) { *os << r.name; }

class StateFiles : public Viewer, public ::testing::WithParamInterface<StateFileRow> {};

TEST_P(StateFiles, AppliedWholeOrNotAtAll) {
  StateFileRow const& r = GetParam();
  std::string path = dir.write("t.glv", r.text);
  // 5 is neither the default 0 nor the 30 in the files, so a refused file that was half applied,
  // or that reset the control, would show.
  v->mouse_control("rot")->x = 5;
  // Only the restoring call runs under the capture, and the text is fetched before the checks, so
  // their own failure reports are not swallowed.
  testing::internal::CaptureStderr();
  EXPECT_EQ(glvRestoreState(handle(), path.c_str()), r.restored);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(v->mouse_control("rot")->x, r.rot_x);
  EXPECT_NE(err.find(r.message), std::string::npos) << err;
}

// The UTF-16 row gives its length, 10, because the string would otherwise end at its first zero
// byte. A zero as the last byte is the dump's own end marker and is accepted; one in the middle
// refuses the file, and rot stays at 5 although its line comes earlier. A pair that is no number
// is milder: the line is skipped with a message, the rest applies and the result is still 1. Line
// numbers count a CRLF as one line end.
INSTANTIATE_TEST_SUITE_P(
    Files, StateFiles,
    ::testing::Values(
        StateFileRow{"crlf", "[MOUSE]\r\nrot 30 40\r\nzoom 2 2\r\n", 1, 30, ""},
        StateFileRow{"byte_order_mark", "\xEF\xBB\xBF[MOUSE]\nrot 30 40\n", 1, 30, ""},
        StateFileRow{"lone_returns", "[MOUSE]\rrot 30 40\rzoom 2 2\r", 1, 30, ""},
        StateFileRow{"utf16", std::string("\xFF\xFE[\0M\0]\0\n\0", 10), 0, 5,
                     "line 1 is text in UTF-16; only UTF-8 text is read: nothing is restored"},
        StateFileRow{"dump_end_marker", std::string("[MOUSE]\nrot 30 40\n") + '\0', 1, 30, ""},
        StateFileRow{"zero_byte_inside", std::string("[MOUSE]\nrot 30 40\nzo") + '\0' + "om 2 2\n",
                     0, 5, "line 3 holds a zero byte: nothing is restored"},
        StateFileRow{"pair_that_is_no_number", "\xEF\xBB\xBF[MOUSE]\r\nrot 30 40\r\nzoom inf 1\r\n", 1,
                     30, "state file: line 3: zoom inf 1 is not a number pair: skipped"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(Viewer, SaveAndRestoreStateFiles) {
  std::string path = dir.file("s.glv");
  v->submenu_entry_state("View", "Hide Plane", 1);
  EXPECT_EQ(glvSaveState(handle(), path.c_str()), 1);
  // The check is taken off again after saving, so the 4 read below can only come from the file.
  v->submenu_entry_state("View", "Hide Plane", 0);
  EXPECT_EQ(glvRestoreState(handle(), path.c_str()), 1);
  EXPECT_EQ(v->submenu_entry_state("View", "Hide Plane"), 4);
  // The directory does not exist, so the file cannot be created, and the call reports 0.
  EXPECT_EQ(glvSaveState(handle(), dir.file("no/such/s.glv").c_str()), 0);
}

// A state or picture file that the system stops part way (a file size
// limit) is refused with its reason; the older file stays whole and no
// temporary is left beside it.
TEST_F(Viewer, FailedWritesKeepTheOlderFile) {
  // A file name and the call that writes it, so state, PPM and EPS go through the same steps.
  struct Row {
    const char* name;
    std::function<bool(GLViewer*, std::string const&)> write;
  };
  const Row rows[] = {
      {"s.glv", [](GLViewer* g, std::string const& p) { return g->state_save(p.c_str()); }},
      {"p.ppm", [](GLViewer* g, std::string const& p) { return g->dump_ppm(p.c_str()); }},
      {"p.eps", [](GLViewer* g, std::string const& p) { return g->dump_eps(p.c_str()); }},
  };
  v->glredraw();
  v->glwindow->flush();
  // The signal's default action would end the whole test process before the write could return an
  // error.
  std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
  for (const Row& row : rows) {
    std::string path = dir.file(row.name);
    dir.write(row.name, "older\n");
    struct rlimit was;
    getrlimit(RLIMIT_FSIZE, &was);
    // Only the soft limit is lowered. The hard limit keeps its value, because an ordinary process
    // could not raise it again. 16 bytes leave room for "older\n" but for none of the three files.
    struct rlimit small = {16, was.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept in a variable and the limit lifted before anything is checked: it applies
    // to every regular file the process writes, a redirected test log included.
    bool written = row.write(v, path);
    setrlimit(RLIMIT_FSIZE, &was);
    EXPECT_FALSE(written) << row.name;
    EXPECT_EQ(v->write_failure(), ": File too large") << row.name;
    EXPECT_EQ(vxtest::read_file(path), "older\n") << row.name;
  }
  std::signal(SIGXFSZ, SIG_DFL);
  // grep gives 0 when it finds a matching name, so a status other than 0 means that no temporary
  // is left.
  EXPECT_NE(std::system(("ls -a '" + dir.path() + "' | grep -q vixmoor-out").c_str()), 0)
      << "a temporary was left";
  // Each write to this Linux device fails with "no space", which checks the reason text for a
  // second cause without any limit set.
  EXPECT_EQ(glvSaveState(handle(), "/dev/full"), 0);
  EXPECT_EQ(v->write_failure(), ": No space left on device");
}

// A state file is kept within the controls' bounds, and only a readable
// file is one.
TEST_F(Viewer, RestoredStatesStayInsideTheControlBounds) {
  glvMouseControl* zoom = v->mouse_control("zoom");
  ASSERT_NE(zoom, nullptr);
  // Read before the loads, so that the comparison is with the bounds as they stood at the start.
  double lo_x = zoom->min_x, hi_y = zoom->max_y;
  // 1e308 is finite and so passes as a number pair; it is the control's bounds that bring it down.
  v->_state_load("[MOUSE]\nzoom 1e308 1e308\n");
  EXPECT_EQ(zoom->x, zoom->max_x);
  EXPECT_EQ(zoom->y, hi_y);
  v->_state_load("[MOUSE]\nzoom -1e308 1\n");
  EXPECT_EQ(zoom->x, lo_x);
  // The path is a directory: on Linux it can be opened for reading, but the read itself fails.
  EXPECT_EQ(glvRestoreState(handle(), dir.path().c_str()), 0);
}

// Mouse -----------------------------------------------------------------------

struct DragRow {
  // A drag of dx, dy pixels from a starting state with the slider at a given place, and the state
  // the control must end in.
  const char* name;
  const char* control;
  double slider;
  double start_x, start_y;
  int dx, dy;
  double want_x, want_y;
};

void PrintTo(DragRow const& r, std::ostream* os) { *os << r.name; }

class Dragging : public Viewer, public ::testing::WithParamInterface<DragRow> {};

TEST_P(Dragging, MovesTheActiveControl) {
  DragRow const& r = GetParam();
  glvMouseControl* c = v->mouse_control(r.control);
  // A new viewer has no "plane" control, so that one is added on first use; the other names in the
  // table exist already.
  if (!c)
    c = v->add_predef_mouse_control(r.control);
  // The control is made active directly, without its button, so the rows test the dragging alone.
  v->active_control = c;
  c->x = r.start_x;
  c->y = r.start_y;
  v->sensitivity->value(r.slider);
  GLWindow::toggle_interactive();  // paused: the press only sets the cursor
  event(FL_PUSH, 100, 100);
  event(FL_DRAG, 100 + r.dx, 100 + r.dy);
  event(FL_RELEASE, 100 + r.dx, 100 + r.dy);
  // The tolerance grows with the wanted value: 1e-6 at 0 and about 0.003 at 3162, where an
  // absolute 1e-6 would be needlessly strict.
  EXPECT_NEAR(c->x, r.want_x, 1e-6 * (1 + std::fabs(r.want_x)));
  EXPECT_NEAR(c->y, r.want_y, 1e-6 * (1 + std::fabs(r.want_y)));
}

// At slider 0.5 a pixel counts once, at 1.0 it counts 10^2.5 or about 316 times: ten pixels move
// rot by 10 or by 3162. For tran and plane a pixel is worth 0.01, so 30 pixels take the plane from
// -0.5 to -0.2, and the 300 pixels across leave its x alone. Drags beyond the bounds stop there:
// zoom at 0.01 and 2000, plane at 0.
INSTANTIATE_TEST_SUITE_P(
    Controls, Dragging,
    ::testing::Values(DragRow{"rot_middle", "rot", 0.5, 0, 0, 10, 0, 10, 0},
                      DragRow{"tran_middle", "tran", 0.5, 0, 0, 10, 0, 0.1, 0},
                      DragRow{"rot_fast", "rot", 1.0, 0, 0, 10, 0, 10 * std::pow(10.0, 2.5), 0},
                      DragRow{"zoom_low", "zoom", 0.5, 1, 1, -1000, -1000, 0.01, 0.01},
                      DragRow{"zoom_high", "zoom", 1.0, 1, 1, 10000, 10000, 2000, 2000},
                      DragRow{"plane", "plane", 0.5, 0, -0.5, 300, 30, 0, -0.2},
                      DragRow{"plane_clamped", "plane", 0.5, 0, -0.5, 0, 900, 0, 0},
                      DragRow{"light_left", "light", 0.5, 0.5, 12, -200, 0, 1, 12}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(Viewer, PlaneDragsInvalidateAndReleaseCallsBackOnceMore) {
  glvMouseControl* c = v->add_predef_mouse_control("plane");
  int calls = 0;
  // The lambda captures nothing, so it converts to a plain function pointer; the counter travels
  // through the data argument.
  c->callback([](Ptr<glViewer>, void* d, double, double) { ++*static_cast<int*>(d); }, &calls);
  v->active_control = c;
  GLWindow::toggle_interactive();
  event(FL_PUSH, 10, 10);
  // Drawing makes the object valid, which gives the drag below something to invalidate.
  v->glwindow->flush();
  EXPECT_EQ(v->object_valid(), 1);
  event(FL_DRAG, 10, 20);
  EXPECT_EQ(v->object_valid(), 0);
  // One call for the drag and one more for the release, so a callback also learns the final
  // position.
  EXPECT_EQ(calls, 1);
  event(FL_RELEASE, 10, 20);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(v->moving, 0);
}

TEST_F(Viewer, PressPausesAndKeysAct) {
  ASSERT_EQ(GLWindow::interactive(), 0);
  // The first press pauses a running viewer. The second must leave it paused, so a press sets the
  // flag and does not flip it.
  event(FL_PUSH, 10, 10);
  EXPECT_EQ(GLWindow::interactive(), 1);
  EXPECT_EQ(v->moving, 1);
  event(FL_PUSH, 10, 10);
  EXPECT_EQ(GLWindow::interactive(), 1);
  event(FL_RELEASE, 10, 10);
  set_key(' ');
  // The blank key continues the calculation and so clears the flag again.
  EXPECT_EQ(v->glhandle(FL_KEYDOWN), 1);
  EXPECT_EQ(GLWindow::interactive(), 0);
  v->sensitivity->value(1.0);
  // At the upper end "+" changes nothing. A step is 0.05, so "-" goes from 1.0 to 0.95, and the
  // shifted key further down brings it back.
  v->key('+');
  EXPECT_EQ(v->sensitivity->value(), 1.0);
  v->key('-');
  EXPECT_NEAR(v->sensitivity->value(), 0.95, 1e-12);
  // "+" typed on the main keyboard: the key is the one that carries it.
  char plus[] = "+";
  Fl::e_text = plus;
  Fl::e_length = 1;
  set_key('=', FL_SHIFT);
  EXPECT_EQ(v->glhandle(FL_KEYDOWN), 1);
  EXPECT_NEAR(v->sensitivity->value(), 1.0, 1e-12);
  // `plus` is a local array, so the global pointer must not keep its address past the end of the
  // test.
  Fl::e_text = nullptr;
  Fl::e_length = 0;
  glvMouseControl* rot = v->mouse_control("rot");
  // An arrow key moves the active control, rot in a new viewer, by one unit: one press right gives
  // x 1 and two presses down give y 2.
  v->key(FL_Right);
  v->key(FL_Down);
  v->key(FL_Down);
  EXPECT_EQ(rot->x, 1);
  EXPECT_EQ(rot->y, 2);
  // A key without a meaning gives 0, so that others may use it. Focus has to be accepted with 1,
  // or FLTK would send the area no key presses.
  EXPECT_EQ(v->key('q'), 0);
  EXPECT_EQ(v->glhandle(FL_FOCUS), 1);
  EXPECT_EQ(v->glhandle(FL_ENTER), 0);
}

TEST_F(Viewer, ControlFunctionsIgnoreAMissingName) {
  double x = 5, y = 5;
  glvSetMouseControlState(handle(), "nothing", 1, 1);
  glvConstrainMouseControl(handle(), "nothing", 0, 1, 0, 1);
  // For a missing control the getter writes 0 over the caller's 5, so a script never reads a
  // leftover value. The two setters before it have to return without doing anything.
  glvGetMouseControlState(handle(), "nothing", &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(v->add_predef_mouse_control("nothing"), nullptr);
}

// Drawing ---------------------------------------------------------------------

struct TicRow {
  // A range with the tics and the axis scale that autotics() must choose for it.
  const char* name;
  double a, b;
  std::vector<double> tics;
  double scale;
};

void PrintTo(TicRow const& r, std::ostream* os) { *os << r.name; }

class Tics : public ::testing::TestWithParam<TicRow> {};

TEST_P(Tics, ChooseSteps) {
  TicRow const& r = GetParam();
  // -1 is no valid count or scale, so a result that was not written at all is noticed.
  int n = -1;
  double tics[16], scale = -1;
  autotics(r.a, r.b, &n, tics, &scale);
  // ASSERT, because the loop indexes the wanted tics by the count that autotics() returned.
  ASSERT_EQ(n, int(r.tics.size()));
  for (int k = 0; k < n; ++k) EXPECT_NEAR(tics[k], r.tics[k], 1e-12) << k;
  EXPECT_EQ(scale, r.scale);
}

// The scale is a power of ten that goes with the range: 1 up to 1, 100 up to 100, 0.1 up to 0.7.
// An empty range still gives three tics, all at 0, with a scale of 0. The last tic need not lie on
// the upper end: 0.3 to 0.7 stops at 0.6.
INSTANTIATE_TEST_SUITE_P(Ranges, Tics,
                         ::testing::Values(TicRow{"unit", 0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}, 1},
                                           TicRow{"hundred", 0, 100, {0, 20, 40, 60, 80, 100}, 100},
                                           TicRow{"empty", 0, 0, {0, 0, 0}, 0},
                                           TicRow{"inner", 0.3, 0.7, {0.3, 0.4, 0.5, 0.6}, 0.1}),
                         [](auto const& info) { return std::string(info.param.name); });

// Tic labels keep two digits where those tell the tics apart, and take the
// fewest more that do far from zero against the step.
struct TicLabelRow {
  const char* name;
  double a, b;
  // Significant digits, not decimals.
  int digits;
};

void PrintTo(TicLabelRow const& r, std::ostream* os) { *os << r.name; }

class TicLabels : public ::testing::TestWithParam<TicLabelRow> {};

TEST_P(TicLabels, TellNeighboursApart) {
  TicLabelRow const& r = GetParam();
  int n = -1;
  double tics[16], scale = -1;
  autotics(r.a, r.b, &n, tics, &scale);
  // The digits are chosen once for the whole axis, from its tics, scale and range, so the labels
  // of one axis share their precision.
  int digits = tic_label_digits(tics, n, scale, r.a, r.b);
  EXPECT_EQ(digits, r.digits);
  for (int k = 1; k < n; ++k) {
    // Equal tics, as the empty range gives, rightly have equal labels.
    if (tics[k] == tics[k - 1])
      continue;
    EXPECT_NE(tic_label(tics[k - 1], digits, scale), tic_label(tics[k], digits, scale)) << k;
  }
  // Each label, read with its axis scale as a reader of the picture reads
  // it, is a value of the range.
  char ex[16];
  // The scale is turned into an exponent to glue behind the label: "+0.2" with a scale of 100
  // becomes "+0.2e2" and reads as 20.
  std::snprintf(ex, sizeof ex, "e%d", int(std::lround(std::log10(scale))));
  for (int k = 0; k < n && r.a < r.b; ++k) {
    std::string label = tic_label(tics[k], digits, scale);
    double back = std::strtod((label + ex).c_str(), nullptr);
    // Rounding to a few digits could push an end label just outside the range; this catches it.
    // The loop condition leaves out empty ranges.
    EXPECT_TRUE(back >= r.a && back <= r.b) << label << " reads " << back;
  }
}

// The digits follow from the first place where neighbours differ. 500000 and 500020 part at the
// fifth digit, so two digits would print both alike; 123456789.0 and 123456789.2 part at the
// tenth. Above 1 neighbouring doubles lie 2^-52 apart, and 17 digits are enough to tell any two
// doubles from each other.
INSTANTIATE_TEST_SUITE_P(
    Ranges, TicLabels,
    ::testing::Values(TicLabelRow{"unit", 0, 1, 2}, TicLabelRow{"hundred", 0, 100, 2},
                      TicLabelRow{"negative", -7, -3, 2}, TicLabelRow{"empty", 0, 0, 2},
                      TicLabelRow{"survey_metres", 500000, 500100, 5},
                      TicLabelRow{"nine_digits", 123456789, 123456790, 10},
                      TicLabelRow{"far_from_zero", 1e15, 1e15 + 1, 17},
                      TicLabelRow{"far_below_zero", -1e20, -1e20 + 1e5, 16},
                      TicLabelRow{"eight_ulps_above_one", 1, 1 + 8 * 0x1p-52, 17},
                      TicLabelRow{"a_third", 1.0 / 3, 2.0 / 3, 2}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(GlViewerTicLabels, HundredReadsAsScaledLabel) {
  int n;
  double tics[16], scale;
  autotics(0, 100, &n, tics, &scale);
  char label[32], name[32];
  // The second tic of 0 to 100 is 20, and 20 / 100 prints as "+0.2"; the factor goes behind the
  // axis name instead, as "x[1.0e+02]". The test formats both texts itself from what autotics()
  // returns.
  std::snprintf(label, sizeof label, "%+1.2g", tics[1] / scale);
  std::snprintf(name, sizeof name, "%s[%.1e]", "x", scale);
  EXPECT_STREQ(label, "+0.2");
  EXPECT_STREQ(name, "x[1.0e+02]");
}

// The frame's texts as a feedback pass records them: each with the window
// pixel its raster position fell on, and its box as the text is drawn.
struct PrintedText {
  std::string text;
  // Lower left and upper right corner in window pixels, with y growing upwards.
  double x0, y0, x1, y1;
};

// The window x range the frame's lines cover, and whether every feedback
// value was a finite number.
struct LineSpan {
  // The span starts inside out, so the first line end sets both values. If no line is drawn, x1 -
  // x0 stays far below zero and a check for a minimum width fails.
  double x0 = 1e30, x1 = -1e30;
  bool finite = true;
};

// Renders the frame into GL's feedback buffer and walks through its tokens. A text shows up as a
// pass-through token with the index of its string, and its place comes from the raster position
// token before it, so the loop carries the last position along. With `span` given it also collects
// the extent of the lines.
std::vector<PrintedText> printed_texts(GLViewer* v, LineSpan* span = nullptr) {
  Ptr<glWindow> w(static_cast<glWindow*>(v->glwindow), PtrUncounted);
  glwRenderFB(w);
  v->glwindow->make_current();
  // The text widths below are measured with this font. It needs a current context and has to be
  // the one the labels are drawn with, or the boxes would not match the picture.
  gl_font(glGetFontId(), glGetFontSize());
  std::vector<PrintedText> out;
  float* b = glwGetFB(w);
  const int vertex = 7;  // x, y, z and four colour values
  double px = 0, py = 0;
  // A pass of its own over the raw buffer, because the token walk skips most coordinates and all
  // colours.
  for (int i = 0; span && i < glwGetFBSize(w); ++i) span->finite = span->finite && std::isfinite(b[i]);
  for (int i = 0; i < glwGetFBSize(w);) {
    int token = int(b[i]);
    if (token == GL_PASS_THROUGH_TOKEN) {
      // The string's index comes back as a float like everything else in the buffer. The text is
      // copied, so the result does not depend on the buffer that is reset at the end.
      const char* t = glwGetFBString(w, int(b[i + 1]));
      std::string text = t ? t : "";
      // The raster position lies on the baseline, so the box starts one descent below it.
      double base = py - glTextDescent();
      out.push_back({text, px, base, px + glTextWidth(text.c_str()), base + glTextHeight()});
      i += 2;
    } else if (token == GL_DRAW_PIXEL_TOKEN || token == GL_BITMAP_TOKEN ||
               token == GL_POINT_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
      px = b[i + 1];
      py = b[i + 2];
      // A token and one vertex: 1 + 7 = 8 values.
      i += 1 + vertex;
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      for (int e = 0; span && e < 2; ++e) {
        // The x of the two ends lies 1 and 8 values behind the token.
        span->x0 = std::min(span->x0, double(b[i + 1 + e * vertex]));
        span->x1 = std::max(span->x1, double(b[i + 1 + e * vertex]));
      }
      i += 1 + 2 * vertex;
    } else if (token == GL_POLYGON_TOKEN) {
      // Polygons state their vertex count in the value after the token: a triangle takes 2 + 7 * 3
      // = 23 values.
      i += 2 + vertex * int(b[i + 1]);
    } else {
      // The length of an unknown token is not known either, so the walk cannot find the next one
      // and stops.
      ADD_FAILURE() << "unknown feedback token " << token;
      break;
    }
  }
  glwResetFB(w);
  return out;
}

// Tic labels that would run together are thinned, and axis names are moved
// clear of them: no two texts of the frame touch, whatever the window's
// size, and each axis keeps its ends' labels apart from the rest.
struct LabelRow {
  const char* name;
  int w, h;
  int dim;
  // The upper bound also drives the label texts: at 100 the axis name carries a factor behind it
  // and so needs more room.
  double hi;  // the volume runs from 0 to hi on every axis
  const char* xname;
};

void PrintTo(LabelRow const& r, std::ostream* os) { *os << r.name; }

class FrameLabels : public Viewer, public testing::WithParamInterface<LabelRow> {};

TEST_P(FrameLabels, NeverTouch) {
  LabelRow const& r = GetParam();
  v->resize(0, 0, r.w, r.h);
  if (r.dim == 2)
    v->volume(0, r.hi, 0, r.hi);
  else
    v->volume(0, r.hi, 0, r.hi, 0, r.hi);
  glvSetAxisLabel(handle(), 1, r.xname);
  glvSetAxisLabel(handle(), 2, r.xname);
  v->object();
  settle();
  std::vector<PrintedText> texts = printed_texts(v);
  int tics = 0;
  bool named = false;
  for (auto const& t : texts) {
    // Tic labels are printed with their sign, which tells them from the axis names.
    tics += t.text[0] == '+' || t.text[0] == '-';
    // Only the first eight characters have to match at the start of a text, because a scale may
    // follow the name.
    named = named || t.text.rfind(std::string(r.xname).substr(0, 8), 0) == 0;
  }
  // Without these two checks a frame that drew no text at all would pass the overlap test.
  EXPECT_GE(tics, 4) << r.name;
  EXPECT_TRUE(named) << r.name;
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      PrintedText const& a = texts[i];
      PrintedText const& b = texts[j];
      // Two boxes overlap when they do so in x and in y. The comparisons are strict, so boxes that
      // merely share an edge are allowed.
      bool touch = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
      EXPECT_FALSE(touch) << "'" << a.text << "' at " << a.x0 << "," << a.y0 << " and '" << b.text
                          << "' at " << b.x0 << "," << b.y0;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FrameLabels,
    testing::Values(LabelRow{"unit_cube_500x400", 500, 400, 3, 1, "x"},
                    LabelRow{"unit_cube_long_names", 500, 400, 3, 1, "a long axis name"},
                    LabelRow{"hundreds_300x200", 300, 200, 3, 100, "x"},
                    LabelRow{"plane_500x400", 500, 400, 2, 1, "a long axis name"}),
    [](testing::TestParamInfo<LabelRow> const& i) { return std::string(i.param.name); });

TEST_F(Viewer, PlaneEquation) {
  double a, b, c, d = 99;
  // Without a plane control the result is -1 and the caller's values stay as they were, hence the
  // 99.
  EXPECT_EQ(v->get_plane(&a, &b, &c, &d), -1);
  EXPECT_EQ(d, 99);
  v->add_predef_mouse_control("plane")->y = -0.25;
  v->volume(0, 1, 0, 1, 0, 2);
  // The result is the index of the axis the plane is normal to, here 2 for z. The control holds a
  // fraction of the volume: -0.25 of the extent 2 gives d = -0.5.
  EXPECT_EQ(v->get_plane(&a, &b, &c, &d), 2);
  EXPECT_EQ(c, 1);
  EXPECT_DOUBLE_EQ(d, -0.5);
  // With the check on "Z Section" gone the plane falls back to axis 0, so a is 1.
  v->submenu_entry_state("View", "Z Section", 0);
  EXPECT_EQ(v->get_plane(&a, &b, &c, &d), 0);
  EXPECT_EQ(a, 1);
}

void count_draw(Ptr<glViewer>, void* data) { ++*static_cast<int*>(data); }

TEST_F(Viewer, ObjectCompiledOnceWhileValid) {
  int calls = 0;
  v->object(count_draw, &calls);
  // Three redraws may run the draw function only once, as the compiled object is replayed while it
  // is valid. invalidate_object() makes the next redraw run it again.
  for (int k = 0; k < 3; ++k) {
    v->glredraw();
    v->glwindow->flush();
  }
  EXPECT_EQ(calls, 1);
  v->invalidate_object();
  v->glredraw();
  v->glwindow->flush();
  EXPECT_EQ(calls, 2);
}

// Takes a plain pointer where count_draw takes a handle, so this goes through another overload of
// object(). The viewer has to arrive as the right address after the conversion.
void note_viewer(GLViewer* v, void* data) { *static_cast<GLViewer**>(data) = v; }

TEST_F(Viewer, ObjectGivenAPlainViewerPointerGetsTheViewer) {
  GLViewer* seen = nullptr;
  v->object(note_viewer, &seen);
  v->glredraw();
  v->glwindow->flush();
  EXPECT_EQ(seen, v);
}

// Fills 0 to 10 by 0 to 1, the coordinates a legend function draws in, so that the legend's edge
// can be found in the picture.
void red_legend(Ptr<glViewer>, void*) {
  glColor3d(1, 0, 0);
  glBegin(GL_QUADS);
  glVertex2d(0, 0);
  glVertex2d(10, 0);
  glVertex2d(10, 1);
  glVertex2d(0, 1);
  glEnd();
}

Raster picture(GLViewer* v, std::string const& path) {
  // The dump shows what was drawn last, so pending changes such as a menu check are drawn before
  // it is taken.
  v->glredraw();
  v->glwindow->flush();
  EXPECT_TRUE(v->dump_ppm(path.c_str()));
  return ppm_raster(vxtest::read_file(path));
}

TEST_F(Viewer, LegendTakesTheRightFifthUnlessHidden) {
  v->legend(red_legend, nullptr);
  Raster r = picture(v, dir.file("legend.ppm"));
  ASSERT_EQ(r.w, 322);
  Rgb red{255, 0, 0};
  // The legend starts at 0.8 * 322, about pixel 257: pixel 259 is red and pixel 254 is not. Row
  // 137 is the middle of the 274 rows.
  EXPECT_EQ(r.at(int(0.8 * 322) + 2, 137), red);
  EXPECT_FALSE(r.at(int(0.8 * 322) - 3, 137) == red);
  v->submenu_entry_state("View", "Hide Legend", 1);
  r = picture(v, dir.file("hidden.ppm"));
  EXPECT_EQ(r.count(red), 0);
}

TEST_F(Viewer, FrameWithoutControlsUsesTheirInitialStates) {
  Raster before = picture(v, dir.file("before.ppm"));
  // The list holds owning pointers, so the controls are deleted before it is cleared, and
  // active_control is set to null because it pointed at one of them.
  for (glvMouseControl* c : v->mouse_controls) delete c;
  v->mouse_controls.clear();
  v->active_control = nullptr;
  Raster after = picture(v, dir.file("after.ppm"));
  // Equal bytes show that the frame falls back to the states a new viewer's controls start with.
  // Drags and keys without an active control must still be taken without a crash.
  EXPECT_EQ(before.rgb, after.rgb);
  EXPECT_EQ(event(FL_DRAG, 5, 5), 1);
  EXPECT_EQ(v->key(FL_Left), 1);
}

// Dialogs and dumps ---------------------------------------------------------------

TEST_F(Viewer, ObjectManagerGrabViewReset) {
  Answers ans;
  // The window opens again after each button and ends only with cancel, so two grabs and the look
  // at the buttons need three steps.
  for (const char* b : {"Grab 3", "Grab 3"})
    ans.expect(wDialogRequest::modal_window, wDialogAnswer::button, b);
  ans.expect(wDialogRequest::modal_window, wDialogAnswer::cancel, "", [](wDialogRequest const& r) {
    Fl_Group* w = r.window;
    EXPECT_TRUE(find_button(w, "Reset 3")->active());
    EXPECT_NE(find_button(w, "Hide 3"), nullptr);
  });
  choose("View", "Object Manager");
  // Two grabs leave the object marked as grabbed; the Reset button in the second round takes the
  // mark away and disables "View 3".
  EXPECT_EQ(v->object_grabbed(3), 1);
  EXPECT_EQ(v->object_visible(3), 1);
  ans.expect(wDialogRequest::modal_window, wDialogAnswer::button, "Reset 3");
  ans.expect(wDialogRequest::modal_window, wDialogAnswer::cancel, "", [](wDialogRequest const& r) {
    Fl_Button* view = find_button(r.window, "View 3");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->active());
  });
  choose("View", "Object Manager");
  EXPECT_EQ(v->object_grabbed(3), 0);
  // An answer left in the queue means that a dialog the test expected did not open. The tests
  // below end with the same check.
  EXPECT_TRUE(ans.steps.empty());
}

TEST_F(Viewer, PlaneDialogAcceptsInsideAndAlertsOutside) {
  Answers ans;
  ans.expect(wDialogRequest::message, wDialogAnswer::cancel);
  choose("View", "Set Plane Position");
  EXPECT_EQ(ans.messages.back(), "This viewer does not contain a cut plane!");
  glvMouseControl* plane = v->add_predef_mouse_control("plane");
  v->volume(0, 1, 0, 1, 0, 2);
  // Makes a hook that types the text into the dialog's number field, which happens before "OK" is
  // given as the answer.
  auto type = [](const char* text) {
    return [text](wDialogRequest const& r) { find_widget<Fl_Float_Input>(r.window)->value(text); };
  };
  // 2.5 lies outside the volume's 0 to 2, so an alert follows and the dialog opens once more.
  // There 0.5 is accepted and stored as a fraction of the extent: -0.5 / 2 = -0.25.
  ans.expect(wDialogRequest::modal_window, wDialogAnswer::button, "OK", type("2.5"));
  ans.expect(wDialogRequest::message, wDialogAnswer::cancel);
  ans.expect(wDialogRequest::modal_window, wDialogAnswer::button, "OK", type("0.5"));
  choose("View", "Set Plane Position");
  EXPECT_NE(ans.messages.back().find("New Plane Position needs to fit the given interval [0.000000, 2.000000]!"),
            std::string::npos);
  EXPECT_DOUBLE_EQ(plane->y, -0.25);
  EXPECT_EQ(v->object_valid(), 0);
  EXPECT_TRUE(ans.steps.empty());
}

// OK on the untouched field leaves the plane where it is, in volumes whose
// positions six decimals do not hold.
TEST_F(Viewer, PlaneDialogUntouchedKeepsThePosition) {
  glvMouseControl* plane = v->add_predef_mouse_control("plane");
  // The plane stands in the middle of the volume, at 1, 1.5e-7 and 1.5e300. Printed with six
  // decimals the second would read 0.000000, and OK would move the plane to the edge.
  const double tops[] = {2, 3e-7, 3e300};
  for (double top : tops) {
    SCOPED_TRACE(top);
    // Made anew for each volume, so messages and steps of one round cannot hide those of the next.
    Answers ans;
    v->volume(0, 1, 0, 1, 0, top);
    plane->x = 0;
    plane->y = -0.5;
    ans.expect(wDialogRequest::modal_window, wDialogAnswer::button, "OK");
    choose("View", "Set Plane Position");
    EXPECT_DOUBLE_EQ(plane->y, -0.5);
    EXPECT_TRUE(ans.messages.empty());
    EXPECT_TRUE(ans.steps.empty());
  }
}

TEST_F(Viewer, LightDialogWithoutLightAlerts) {
  Answers ans;
  // The two-dimensional extension comes without a light control, while the menu entry is still
  // there and has to answer with a message.
  v->reset_extension("flat", 2);
  v->redecorate();
  ans.expect(wDialogRequest::message, wDialogAnswer::cancel);
  choose("Options", "Light Settings");
  EXPECT_EQ(ans.messages.back(), "This viewer does not contain a light control!");
  v->reset_extension("space", 3);
  v->redecorate();
  // Lies below what the third slider shows: it opens at 3.0, not at 1.0.
  v->light_z(1.0);
  ans.expect(wDialogRequest::modal_window, wDialogAnswer::button, "Close", [](wDialogRequest const& r) {
    std::vector<Fl_Slider*> s;
    Fl_Group* g = r.window;
    for (int i = 0; i < g->children(); ++i)
      if (Fl_Slider* sl = dynamic_cast<Fl_Slider*>(g->child(i)))
        s.push_back(sl);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[2]->value(), 3.0);
    s[2]->value(8.0);
    // Setting an FLTK slider's value from code does not run its callback, so it is called here as
    // a user's drag would.
    s[2]->do_callback();
  });
  choose("Options", "Light Settings");
  EXPECT_EQ(v->light_z(), 8.0);
}

// A viewer deleted from inside its open dialogs: the dialogs close
// without touching it again.
TEST_F(Viewer, DestroyedWhileItsDialogsAreOpen) {
  Answers ans;
  v->add_predef_mouse_control("plane");
  v->redecorate();
  for (const char* entry : {"Object Manager", "Set Plane Position", "Light Settings"}) {
    ans.expect(wDialogRequest::modal_window, wDialogAnswer::cancel, "",
               [this](wDialogRequest const&) {
                 // Deleted from the hook, that is while the dialog's own code is still waiting for
                 // its answer. Setting `v` to null lets the check below see that the hook ran.
                 delete v;
                 v = nullptr;
               });
    Fl_Menu_Item* it = v->find_entry(entry[0] == 'L' ? "Options" : "View", entry);
    ASSERT_NE(it, nullptr);
    it->do_callback(v->menubar, it->user_data());
    EXPECT_EQ(v, nullptr) << entry;
    // The chain must be empty again, or the next viewer would be linked behind a deleted one.
    EXPECT_EQ(GLViewer::_anchor, nullptr);
    // Every round needs a live viewer with a plane, and TearDown deletes the last one.
    v = new GLViewer(0, 0, 400, 300, "again");
    v->volume(0, 1, 0, 2, 0, 1);
    v->add_predef_mouse_control("plane");
    v->redecorate();
  }
  EXPECT_TRUE(ans.steps.empty());
}

// The file the user chose and the picture count before it, then the base name and count for the
// next dump.
struct NameRow {
  const char* chosen;
  int count_before;
  const char* base;
  int count_after;
};

TEST_F(Viewer, DumpNamesFollowTheChosenFile) {
  // A name ending in a dash and digits continues a series and keeps the count; its digits are not
  // read, so "x-7.eps" leaves 9 at 9. Any other name starts a new series at 1. The base ends at
  // the first dot, so "a.b.ppm" gives "a".
  const NameRow rows[] = {{"pic-00003.ppm", 4, "pic", 4},
                          {"a.b.ppm", 4, "a", 1},
                          {"x-7.eps", 9, "x", 9},
                          {"pic.ppm", 2, "pic", 1},
                          {"dir.d/plain", 5, "dir", 1}};
  for (NameRow const& r : rows) {
    v->dump_count = r.count_before;
    v->dump_next_name(r.chosen);
    EXPECT_STREQ(v->dump_name, r.base) << r.chosen;
    EXPECT_EQ(v->dump_count, r.count_after) << r.chosen;
  }
}

TEST_F(Viewer, InteractiveDumpWritesAndNumbers) {
  Answers ans;
  std::string path = dir.file("pic-00003.ppm");
  v->dump_count = 3;
  ans.expect(wDialogRequest::file_chooser, wDialogAnswer::path, path, [](wDialogRequest const& r) {
    // The suggested name is the base, a dash and the count in five digits.
    EXPECT_EQ(r.start, "skorvat-00003.ppm");
    EXPECT_EQ(r.filter, "*.ppm");
    EXPECT_EQ(r.title, "Select ppm file name.");
  });
  ans.expect(wDialogRequest::message, wDialogAnswer::cancel);
  choose("File", "Dump PPM");
  EXPECT_EQ(ans.messages.back(), "Picture dumped to " + path + "\n");
  EXPECT_EQ(v->dump_count, 4);
  EXPECT_EQ(std::string(v->dump_name), dir.file("pic"));
  Raster r = ppm_raster(vxtest::read_file(path));
  EXPECT_EQ(r.w, 322);
  EXPECT_EQ(r.h, 274);
  // A failed dump must leave count and base name alone, so the next suggestion still follows the
  // last picture that was written.
  ans.expect(wDialogRequest::file_chooser, wDialogAnswer::path, dir.file("no/such.eps"));
  ans.expect(wDialogRequest::message, wDialogAnswer::cancel);
  choose("File", "Dump EPS");
  EXPECT_EQ(ans.messages.back(),
            "Cannot write the picture " + dir.file("no/such.eps") + ": No such file or directory");
  EXPECT_EQ(v->dump_count, 4);
  EXPECT_EQ(std::string(v->dump_name), dir.file("pic"));
  // A cancelled chooser ends the matter quietly: no message step is queued, so one would fail the
  // test.
  ans.expect(wDialogRequest::file_chooser, wDialogAnswer::cancel);
  choose("File", "Dump PPM");
  EXPECT_TRUE(ans.steps.empty());
}

TEST_F(Viewer, ColourChoosersEditInPlace) {
  Answers ans;
  // The colour comes back in the same answer kind as a file path, as three channels separated by
  // blanks.
  ans.expect(wDialogRequest::color, wDialogAnswer::path, "0 0.5 1");
  choose("Options", "Box and Tics Color");
  EXPECT_EQ(v->frame_color[1], 0.5);
  EXPECT_TRUE(ans.steps.empty());
}

TEST_F(Viewer, StateFileThroughTheMenu) {
  Answers ans;
  std::string path = dir.file("view.glv");
  ans.expect(wDialogRequest::file_chooser, wDialogAnswer::path, path, [](wDialogRequest const& r) {
    EXPECT_EQ(r.start, "view.glv");
    EXPECT_EQ(r.title, "Select state file.");
  });
  choose("File", "Save State");
  // The file holds the dump byte for byte, its closing zero included.
  EXPECT_EQ(vxtest::read_file(path), v->_state_dump());
  std::string broken = dir.write("broken.glv", std::string("[MOUSE]\nrot 30 40\nzo") + '\0' + "om 2 2\n");
  ans.expect(wDialogRequest::file_chooser, wDialogAnswer::path, broken);
  ans.expect(wDialogRequest::message, wDialogAnswer::cancel);
  testing::internal::CaptureStderr();
  choose("File", "Load State");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("line 3 holds a zero byte"), std::string::npos);
  EXPECT_EQ(ans.messages.back(), "Cannot read the state file " + broken);
  // The rot line stands before the zero byte, so this shows that nothing was applied from a file
  // that was refused later on.
  EXPECT_NE(v->mouse_control("rot")->x, 30);
  EXPECT_TRUE(ans.steps.empty());
}

// glv functions ---------------------------------------------------------------------

TEST_F(Viewer, GlvFunctionsOnAWindow) {
  Ptr<glViewer> h = handle();
  EXPECT_EQ(glvGetSubMenuEntryState(h, "View", "Perspective"), 4);
  EXPECT_EQ(glvIsExtension(h, ""), 1);
  glvSetFMinMax(h, 0, 1);
  EXPECT_EQ(glvGetFMax(h), 1);
  // The title buffer keeps 255 characters, so the other 45 are cut. The text goes in through "%s"
  // because glvSetTitle() takes a format.
  glvSetTitle(h, "%s", std::string(300, 't').c_str());
  EXPECT_EQ(std::string(v->title_text), std::string(255, 't'));
  // The plain-text call reads no arguments: "%s" and "%n" stay as they are, and only a doubled
  // percent sign is reduced to one.
  glvSetTitleText(h, "%s and %n 100%%");
  EXPECT_STREQ(v->title_text, "%s and %n 100%");
  glvSetLabelText(h, std::string(300, 'l').c_str());
  EXPECT_EQ(std::string(v->label()).size(), 255u);
  EXPECT_EQ(glvDumpPPM(h, dir.file("no/such.ppm").c_str()), 0);
}

// A viewer the user has closed: the pause ends instead of waiting for a
// button nobody can press, and pictures are refused rather than written
// black.
TEST_F(Viewer, ClosedViewerEndsThePauseAndWritesNoPicture) {
  Ptr<glViewer> h = handle();
  std::string ppm = dir.file("after.ppm"), eps = dir.file("after.eps");
  // A dump that works while the window is shown proves that the later refusals come from hiding
  // it. The picture is removed again, so that the check at the end can tell whether a new one was
  // written.
  EXPECT_EQ(glvDumpPPM(h, ppm.c_str()), 1);
  std::remove(ppm.c_str());
  v->hide();
  settle();
  testing::internal::CaptureStderr();
  // Has to return by itself; if it waited for the continue button the test would hang here.
  glvWait();
  EXPECT_EQ(GLWindow::interactive(), 0);
  EXPECT_EQ(glvDumpPPM(h, ppm.c_str()), 0);
  EXPECT_EQ(glvDumpEPS(h, eps.c_str()), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no window shown: the pause ends"), std::string::npos) << err;
  EXPECT_NE(err.find("window not shown"), std::string::npos) << err;
  EXPECT_NE(access(ppm.c_str(), F_OK), 0);
  EXPECT_NE(access(eps.c_str(), F_OK), 0);
}

// A viewer smaller than its decoration has no picture to dump.
TEST_F(Viewer, ViewerWithoutPixelsRefusesDumps) {
  // Both sizes are smaller than the decoration: 60 by 20 less 78 and 26 leaves nothing for the GL
  // area.
  for (int size : {0, 20}) {
    GLViewer* tiny = new GLViewer(0, 0, 3 * size, size, "tiny");
    tiny->show();
    settle();
    Ptr<glViewer> h(static_cast<glViewer*>(tiny), PtrUncounted);
    std::string ppm = dir.file("tiny.ppm");
    testing::internal::CaptureStderr();
    EXPECT_EQ(glvDumpPPM(h, ppm.c_str()), 0) << size;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("window without pixels"), std::string::npos) << err;
    EXPECT_NE(access(ppm.c_str(), F_OK), 0) << size;
    delete tiny;
  }
}

// A viewer asked for more than the screen holds is brought within the
// maximum of its size range, at creation or at a resize; its GL area and
// its pictures follow. Sizes of 0 stand for the screen's less 20.
struct ViewerSizeRow {
  const char* name;
  bool resized;  // asked of the fixture's 400 by 300 viewer
  int w, h;
  int want_w, want_h;
  const char* note;
};

void PrintTo(ViewerSizeRow const& r, std::ostream* os) { *os << r.name; }

class ViewerSizes : public Viewer, public testing::WithParamInterface<ViewerSizeRow> {};

TEST_P(ViewerSizes, StayWithinTheScreen) {
  ViewerSizeRow const& r = GetParam();
  testing::internal::CaptureStderr();
  // Either the fixture's viewer or a new one; the end of the test deletes only the new one, as
  // TearDown sees to the other.
  GLViewer* g = v;
  if (r.resized)
    g->resize(0, 0, r.w, r.h);
  else
    g = new GLViewer(0, 0, r.w, r.h, "sized");
  g->show();
  settle();
  std::string err = testing::internal::GetCapturedStderr();
  int W = r.want_w ? r.want_w : Fl::w() - 20, H = r.want_h ? r.want_h : Fl::h() - 20;
  EXPECT_EQ(g->w(), W);
  EXPECT_EQ(g->h(), H);
  // The GL area has to follow the corrected size, not the one asked for, and the dump below has to
  // match it pixel for pixel.
  EXPECT_EQ(g->glwindow->w(), W - 3 * g->deco_size);
  EXPECT_EQ(g->glwindow->h(), H - g->deco_size);
  EXPECT_NE(err.find(r.note), std::string::npos) << err;
  Ptr<glViewer> h(static_cast<glViewer*>(g), PtrUncounted);
  std::string ppm = dir.file("sized.ppm");
  EXPECT_EQ(glvDumpPPM(h, ppm.c_str()), 1);
  Raster shown = ppm_raster(vxtest::read_file(ppm));
  EXPECT_EQ(shown.w, g->glwindow->w());
  EXPECT_EQ(shown.h, g->glwindow->h());
  if (g != v)
    delete g;
}

// X carries window sizes in 16 bits, so 100000 would not survive as it is. Only the side that is
// too large is changed: 100000 by 300 keeps its height of 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerSizes,
    testing::Values(
        ViewerSizeRow{"largest_int", false, 2147483647, 2147483647, 0, 0,
                      "viewer: width 2147483647 is beyond what the display holds"},
        ViewerSizeRow{"beyond_16_bits", false, 100000, 300, 0, 300,
                      "viewer: width 100000 is beyond what the display holds"},
        ViewerSizeRow{"resized_tall", true, 400, 100000, 400, 0,
                      "viewer: height 100000 is beyond what the display holds"}),
    [](testing::TestParamInfo<ViewerSizeRow> const& i) { return std::string(i.param.name); });

// Every volume the viewer takes is drawn: its frame spreads over the window
// (far from zero too), its texts are numbers and never touch, and no
// feedback value is anything but a number. The rest is refused or widened
// with a message naming the cause.
struct VolumeRow {
  const char* name;
  double x0, x1;
  double want0, want1;  // the bounds afterwards (the old 0, 1 of x when refused)
  const char* message;  // in the message ("" for none)
  // For volumes taken without comment this is the function's own name, so any message that names
  // the function fails the row.
  const char* wrong;    // never in the message
};

void PrintTo(VolumeRow const& r, std::ostream* os) { *os << r.name; }

class Volumes : public Viewer, public ::testing::WithParamInterface<VolumeRow> {};

// The frame as the window first draws it: spread over the window, every
// feedback value a number, its texts numbers that never touch.
void expect_frame_drawn(GLViewer* v) {
  v->glwindow->wait_for_expose();
  v->object();
  settle();
  LineSpan span;
  std::vector<PrintedText> texts = printed_texts(v, &span);
  EXPECT_TRUE(span.finite);
  // The GL area is 322 pixels wide. A frame whose coordinates had collapsed through rounding would
  // shrink to a line or a point.
  EXPECT_GT(span.x1 - span.x0, 40) << "the frame spreads over the window";
  for (size_t i = 0; i < texts.size(); ++i) {
    // "nan" and "inf" contain one of these letters, while the numbers and the one-letter axis
    // names of a frame contain neither.
    EXPECT_EQ(texts[i].text.find_first_of("ni"), std::string::npos) << texts[i].text;
    for (size_t j = i + 1; j < texts.size(); ++j) {
      PrintedText const& a = texts[i];
      PrintedText const& b = texts[j];
      EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
          << "'" << a.text << "' and '" << b.text << "'";
    }
  }
}

TEST_P(Volumes, KeepTheFrameDrawable) {
  VolumeRow const& r = GetParam();
  testing::internal::CaptureStderr();
  // All three axes get the same bounds, so checking x afterwards covers the rule.
  glvSetVolume3D(handle(), r.x0, r.x1, r.x0, r.x1, r.x0, r.x1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(v->vmin[0], r.want0);
  EXPECT_EQ(v->vmax[0], r.want1);
  EXPECT_NE(err.find(r.message), std::string::npos) << err;
  EXPECT_EQ(err.find(r.wrong), std::string::npos) << err;
  expect_frame_drawn(v);
}

const double inf = HUGE_VAL;

// A zero extent is widened by half the value either way: 4 becomes 2 to 6, and 0 becomes -0.5 to
// 0.5. At 1.7e308 the upper half would overflow, so only the lower bound moves. An extent has to
// be finite as well as its bounds: -1e308 to 1e308 spans 2e308, more than a double holds. The
// smallest extent taken is 1e-300 itself.
INSTANTIATE_TEST_SUITE_P(
    Bounds, Volumes,
    ::testing::Values(
        VolumeRow{"nan", NAN, 1, 0, 1, "not finite: the volume is not changed", "overflows"},
        VolumeRow{"infinite", 0, inf, 0, 1, "not finite", "overflows"},
        VolumeRow{"huge_extent", -1e308, 1e308, 0, 1, "the x extent of -1e+308, 1e+308 overflows",
                  "not finite"},
        VolumeRow{"largest_bounds", -1.7e308, 1.7e308, 0, 1, "overflows", "not finite"},
        VolumeRow{"near_largest", 1e308, 1.7e308, 1e308, 1.7e308, "", "glvSetVolume3D"},
        VolumeRow{"reversed", 3, 2, 2, 3, "reversed: they are swapped", "not changed"},
        VolumeRow{"zero_extent", 4, 4, 2, 6, "the x extent is zero: widened", "not changed"},
        VolumeRow{"zero_at_origin", 0, 0, -0.5, 0.5, "widened", "not changed"},
        VolumeRow{"zero_at_subnormal", 5e-324, 5e-324, -0.5, 0.5, "widened to -0.5, 0.5",
                  "not changed"},
        VolumeRow{"zero_at_largest", 1.7e308, 1.7e308, 8.5e307, 1.7e308,
                  "widened to 8.5e+307, 1.7e+308", "not changed"},
        VolumeRow{"subnormal_extent", 0, 5e-324, 0, 1, "the x extent 4.94066e-324 of 0, "
                  "4.94066e-324 is below 1e-300", "not finite"},
        VolumeRow{"tiny_extent", 0, 1e-310, 0, 1, "is below 1e-300", "not finite"},
        VolumeRow{"smallest_extent", 0, 1e-300, 0, 1e-300, "", "glvSetVolume3D"},
        VolumeRow{"far_from_zero", 1e15, 1e15 + 1, 1e15, 1e15 + 1, "", "glvSetVolume3D"},
        VolumeRow{"far_by_few_digits", 1e300, 1e300 * (1 + 1e-15), 1e300, 1e300 * (1 + 1e-15), "",
                  "glvSetVolume3D"},
        VolumeRow{"far_below_zero", -1.7e308, -1e308, -1.7e308, -1e308, "", "glvSetVolume3D"},
        VolumeRow{"survey_metres", 500000, 500100, 500000, 500100, "", "glvSetVolume3D"},
        VolumeRow{"nine_digits", 123456789, 123456790, 123456789, 123456790, "", "glvSetVolume3D"},
        VolumeRow{"far_below_zero_narrow", -1e20, -1e20 + 1e5, -1e20, -1e20 + 1e5, "",
                  "glvSetVolume3D"},
        VolumeRow{"tiny_far_from_zero", 1e-290, 1e-290 + 1e-298, 1e-290, 1e-290 + 1e-298, "",
                  "glvSetVolume3D"}),
    [](auto const& info) { return std::string(info.param.name); });

// The function range of a line or plane plot is drawn as an axis of its
// own: one the frame cannot divide into tics is refused, naming the cause.
struct FunctionRangeRow {
  const char* name;
  int dim;
  double f0, f1;
  // Whether the new range must be in force afterwards; a refused one leaves the viewer's old
  // range.
  bool kept;
  const char* message;
};

void PrintTo(FunctionRangeRow const& r, std::ostream* os) { *os << r.name; }

class FunctionRanges : public Viewer, public ::testing::WithParamInterface<FunctionRangeRow> {};

TEST_P(FunctionRanges, KeepTheFrameDrawable) {
  FunctionRangeRow const& r = GetParam();
  if (r.dim == 1)
    glvSetVolume1D(handle(), 0, 1);
  else
    glvSetVolume2D(handle(), 0, 1, 0, 1);
  // Where this control cannot be added the call gives null and the step is left out.
  if (glvMouseControl* c = v->add_predef_mouse_control("vscale"))
    c->y = 0.5;
  testing::internal::CaptureStderr();
  glvSetFMinMax(handle(), r.f0, r.f1);
  std::string err = testing::internal::GetCapturedStderr();
  // The viewer starts at 1 and 0, which differs from the refused rows, so a range that slipped
  // through would be seen.
  EXPECT_EQ(v->fmin() == r.f0 && v->fmax() == r.f1, r.kept);
  EXPECT_NE(err.find(r.message), std::string::npos) << err;
  expect_frame_drawn(v);
}

// A minimum above the maximum, as in the "unset" row, is accepted without a message, being how a
// new viewer marks a range it does not have.
INSTANTIATE_TEST_SUITE_P(
    Ranges, FunctionRanges,
    ::testing::Values(
        FunctionRangeRow{"unit_line", 1, 0, 1, true, ""},
        FunctionRangeRow{"unit_plane", 2, 0, 1, true, ""},
        FunctionRangeRow{"unset", 1, 1, 0, true, ""},
        FunctionRangeRow{"far_from_zero", 1, 1e15, 1e15 + 1, true, ""},
        FunctionRangeRow{"subnormal_line", 1, 0, 5e-324, false,
                         "the function extent 4.94066e-324 of 0, 4.94066e-324 is below 1e-300"},
        FunctionRangeRow{"subnormal_plane", 2, -1e-310, 0, false, "is below 1e-300"},
        FunctionRangeRow{"overflowing", 1, -1e308, 1e308, false,
                         "the function extent of -1e+308, 1e+308 overflows"},
        FunctionRangeRow{"infinite", 2, 0, HUGE_VAL, false, "not finite"}),
    [](auto const& info) { return std::string(info.param.name); });

// The title is the window's own copy, and its EPS header comment one line.
TEST_F(Viewer, TitleIsCopiedAndOneLineInTheEpsHeader) {
  std::string* text = new std::string("report\n(FROM THE TITLE) = flush");
  GLViewer* t = new GLViewer(0, 0, 300, 200, text->c_str());
  // The caller's text is overwritten and freed before the label is read; a viewer that had kept
  // the pointer would show Z's or freed memory.
  std::fill(text->begin(), text->end(), 'Z');
  delete text;
  EXPECT_STREQ(t->label(), "report\n(FROM THE TITLE) = flush");
  t->show();
  settle();
  std::string eps = dir.file("title.eps");
  Ptr<glViewer> h(static_cast<glViewer*>(t), PtrUncounted);
  ASSERT_EQ(glvDumpEPS(h, eps.c_str()), 1);
  std::string head = vxtest::read_file(eps).substr(0, 200);
  // Only the first line of the title may follow "%%Title:". The second would stand outside the
  // comment, and a PostScript interpreter would run it as code.
  EXPECT_EQ(head.find("%!PS-Adobe-2.0 EPSF-2.0\n%%Title: report\n%%Creator:"), 0u) << head;
  delete t;
}

// Axis labels keep 15 bytes, titles 255: a character the cut would split
// is left out whole, bytes that begin no character are kept as they are.
struct CutRow {
  const char* name;
  std::string text, kept;
};

void PrintTo(CutRow const& r, std::ostream* os) { *os << r.name; }

class TextCut : public Viewer, public ::testing::WithParamInterface<CutRow> {};

TEST_P(TextCut, LosesWholeCharactersOnly) {
  CutRow const& r = GetParam();
  glvSetAxisLabel(handle(), 1, r.text.c_str());
  EXPECT_EQ(std::string(v->axis_label[0]), r.kept);
  // 240 filler bytes leave 15 of the title's 255, the same room as an axis label has, so one
  // wanted text serves both limits.
  glvSetTitleText(handle(), std::string(240, 'a').append(r.text).c_str());
  EXPECT_EQ(std::string(v->title_text), std::string(240, 'a').append(r.kept));
  glvSetTitle(handle(), "%s%s", std::string(240, 'b').c_str(), r.text.c_str());
  EXPECT_EQ(std::string(v->title_text), std::string(240, 'b').append(r.kept));
  glvSetLabel(handle(), "%s%s", std::string(240, 'c').c_str(), r.text.c_str());
  EXPECT_EQ(std::string(v->label_text), std::string(240, 'c').append(r.kept));
}

// "Temperatur in " takes 14 bytes and the degree sign two, so byte 16 would be cut off and the
// whole sign goes. With 13 bytes before a two-byte character all 15 fit. The lone Latin-1 bytes
// begin no UTF-8 character, so the first is kept as byte 15. The literal is split before "C"
// because C is a hex digit and would become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextCut,
    ::testing::Values(CutRow{"fits", "L\xc3\xa4nge", "L\xc3\xa4nge"},
                      CutRow{"ascii_cut", "abcdefghijklmnopq", "abcdefghijklmno"},
                      CutRow{"two_bytes_split", "Temperatur in \xc2\xb0" "C", "Temperatur in "},
                      CutRow{"three_bytes_split", "Preis in EUR \xe2\x82\xac", "Preis in EUR "},
                      CutRow{"four_bytes_split", "abcdefghijkl\xf0\x9f\x98\x80", "abcdefghijkl"},
                      CutRow{"ends_on_a_whole_character", "abcdefghijklm\xc3\xa4x",
                             "abcdefghijklm\xc3\xa4"},
                      CutRow{"latin1_bytes_kept", "abcdefghijklmn\xe4\xe4", "abcdefghijklmn\xe4"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(GlViewerBatch, BareViewerWithoutWindowOrFile) {
  vxtest::TempDir dir("glviewer_batch");
  glvSetBatch(1);
  Ptr<glViewer> v = glvCreate(0, 0, 300, 200, "batch");
  // In batch mode the handle holds a viewer that is no GLViewer, so the glv calls below must work
  // without any window behind them.
  EXPECT_EQ(dynamic_cast<GLViewer*>(v.p), nullptr);
  glvSetTitle(v, "none");
  glvShow();
  // Must return at once, as no button exists that could end a pause.
  glvWait();
  EXPECT_EQ(glvGetDim(v), 0);
  EXPECT_EQ(glvSaveState(v, dir.file("s.glv").c_str()), 0);
  EXPECT_TRUE(vxtest::read_file(dir.file("s.glv")).empty());
  // The switch is global; left on, it would also make the next glvCreate() give a bare viewer.
  glvSetBatch(0);
  Ptr<glViewer> w = glvCreate(0, 0, 300, 200, "windowed");
  // Scripts see these values as numbers, so they are checked as numbers; 4 is the same value that
  // submenu_entry_state() gives for a checked entry.
  EXPECT_EQ(XFL_MENU_VALUE, 4);
  EXPECT_EQ(XFL_ALT, 0x80000);
  EXPECT_NE(dynamic_cast<GLViewer*>(w.p), nullptr);
}

}  // namespace
