// The plane dialogs: bindings of the design file's widgets, inputs written
// on Enter as numeric strings, the wide and narrow forms, the axis buttons,
// a design file lacking a widget, and the normal dialog built in code.
#include "skorvat2/glplane_win.h"
#include "skorvat2/tests/lua_table.h"
#include "skorvat2/tests/plane_dialog_helpers.h"
#include "skorvat2/tests/view_objects_harness.h"

#include "stdcxx/tests/report_catcher.h"
#include "vxtest/tempdir.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

// Registered while statics are initialised, so its SetUp runs before the first test. The dialogs
// read their design file from the resource directory found there.
testing::Environment* const files = testing::AddGlobalTestEnvironment(new FileInitOnce);

// A plane dialog bound to v.plane. The state is declared first and therefore closed last, after
// the dialog that reads and writes its tables.
struct Dialog {
  LuaState L;
  std::unique_ptr<wPlaneDialog> d;
  explicit Dialog(const char* plane = "{ data = { P = {1,2,3}, Pn = {0,0,1}, sn = 3 }, gui = {} }") {
    L.luaopen();
    L.Do(std::string("v = { plane = ") + plane + " }");
    d.reset(new wPlaneDialog(L["v.plane"]));
  }
  ~Dialog() {
    // The window goes before the dialog object. The pointer is null if no window was made or a
    // test has already deleted it, and deleting null does nothing.
    delete d->window;
    d.reset();
  }
  std::string lua(std::string const& chunk) { return lua_results(L, chunk); }
};

TEST(PlaneDialog, EmptySwitchesBecomeFalseAndTheWindowOpensNarrow) {
  Dialog t;
  ASSERT_NE(t.d->window, nullptr);
  // The gui table started out empty, so these values were written when the dialog was built.
  EXPECT_EQ(t.lua("local g = v.plane.gui return tostring(g.view), tostring(g.hide), "
                  "tostring(g.cut), tostring(g.more), g.radio"),
            "false false false false 0");
  EXPECT_EQ(t.d->window->w(), 150);
  EXPECT_FALSE(child<wRadioRound>(t.d->window, "Move")->active());
  EXPECT_FALSE(child<wRadioRound>(t.d->window, "Spin + tilt")->active());
  EXPECT_TRUE(child<wRadioRound>(t.d->window, "Shift")->active());
  EXPECT_TRUE(child<wRadioRound>(t.d->window, "Tilt")->active());
  // Written through the object layer, which fires the change signal; that signal is what makes the
  // two buttons active.
  t.L["v.plane.gui.view"] = Ptr<LuaType>(new LuaBool(true));
  EXPECT_TRUE(child<wRadioRound>(t.d->window, "Move")->active());
  EXPECT_TRUE(child<wRadioRound>(t.d->window, "Spin + tilt")->active());
  EXPECT_TRUE(t.d->b_resetP);
  EXPECT_TRUE(t.d->b_invert);
}

TEST(PlaneDialog, MoreWidensAndNarrowsKeepingPositionAndHeight) {
  Dialog t;
  wWindow* w = t.d->window;
  // Position and height differ from what the dialog opened with, so a width change that also
  // restored those would be noticed.
  w->resize(30, 40, w->w(), 300);
  child<wButtonCheck>(w, "More >>")->value(1);
  // In FLTK value() only sets the state; the callback has to be run by hand to act as a click.
  child<wButtonCheck>(w, "More >>")->do_callback();
  EXPECT_EQ(t.lua("return tostring(v.plane.gui.more)"), "true");
  EXPECT_EQ(w->w(), 385);
  EXPECT_EQ(w->x(), 30);
  EXPECT_EQ(w->y(), 40);
  EXPECT_EQ(w->h(), 300);
  t.L["v.plane.gui.more"] = Ptr<LuaType>(new LuaBool(false));
  EXPECT_EQ(w->w(), 150);
  // A string counts as true in Lua, but here only a real boolean true widens the window.
  t.L["v.plane.gui.more"] = Ptr<LuaType>(new LuaString("wide"));
  EXPECT_EQ(w->w(), 150) << "not a boolean: narrow";
}

TEST(PlaneDialog, InputWritesItsTextOnEnterOnly) {
  Dialog t;
  wEditText* sn = child<wEditText>(t.d->window, "sn:");
  EXPECT_STREQ(sn->value(), "3");
  EXPECT_EQ(sn->type(), FL_FLOAT_INPUT);
  // Editing alone runs the callback with an ordinary key and must leave the number 3 in place.
  // Only Enter writes, and then the text itself, so the type of the key changes to string.
  type_pending(sn, "0.5");
  EXPECT_EQ(t.lua("return type(v.plane.data.sn), v.plane.data.sn"), "number 3");
  press_enter(sn);
  EXPECT_EQ(t.lua("return type(v.plane.data.sn), v.plane.data.sn"), "string 0.5");
}

struct TypedCase {
  const char* name;
  const char* field;  // the input's label
  const char* typed;
  const char* after;  // the key afterwards: type and value
  const char* shown;  // the field afterwards
};

void PrintTo(TypedCase const& c, std::ostream* os) { *os << c.name; }

class PlaneDialogTyped : public testing::TestWithParam<TypedCase> {};

// A number field takes only a number: any other text leaves the key as it
// was and the field shows the key again, with no report and no change
// signal.
TEST_P(PlaneDialogTyped, OnlyNumbersReachTheKey) {
  TypedCase const& c = GetParam();
  Dialog t;
  // Set up before anything is typed, so that a report made while refusing the text would be
  // caught.
  ReportCatcher reports({});
  int changes = 0;
  Counter counter{&changes};
  Slot<Counter> slot(&counter, &Counter::hit);
  // The row for ny listens on the whole vector Pn but reads back its second element, the one this
  // input edits.
  const char* key = std::string(c.field) == "sn:" ? "v.plane.data.sn" : "v.plane.data.Pn";
  t.L[key].force_changed_signal()->connect(slot);
  wEditText* e = child<wEditText>(t.d->window, c.field);
  type_pending(e, c.typed);
  press_enter(e);
  std::string read = std::string(c.field) == "sn:"
                         ? t.lua("return type(v.plane.data.sn), v.plane.data.sn")
                         : t.lua("return type(v.plane.data.Pn[2]), v.plane.data.Pn[2]");
  EXPECT_EQ(read, c.after);
  EXPECT_STREQ(e->value(), c.shown);
  // Text that is still shown after Enter was accepted and must have signalled exactly once. For
  // "1e" the field falls back to "3", so no signal is expected.
  EXPECT_EQ(changes, std::string(c.typed) == c.shown ? 1 : 0);
  EXPECT_EQ(reports.messages, "");
}

// Accepted text is kept as typed: -2.5e-1 is not rewritten as -0.25. 1e999 is well formed but too
// large for a double, so it is refused like the malformed rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaneDialogTyped,
    testing::Values(TypedCase{"two_points", "sn:", "0.5.25", "number 3", "3"},
                    TypedCase{"empty", "sn:", "", "number 3", "3"},
                    TypedCase{"sign_only", "sn:", "-", "number 3", "3"},
                    TypedCase{"exponent_cut", "sn:", "1e", "number 3", "3"},
                    TypedCase{"not_finite", "sn:", "1e999", "number 3", "3"},
                    TypedCase{"number", "sn:", "0.25", "string 0.25", "0.25"},
                    TypedCase{"exponent", "sn:", "-2.5e-1", "string -2.5e-1", "-2.5e-1"},
                    TypedCase{"element_refused", "ny:", "1..2", "number 0", "0"},
                    TypedCase{"element_taken", "ny:", "2", "string 2", "2"}),
    [](testing::TestParamInfo<TypedCase> const& i) { return std::string(i.param.name); });

// An element typed into the normal reaches every listener of Pn.
TEST(PlaneDialog, ElementInputFiresTheVectorsSignal) {
  Dialog t;
  int changes = 0;
  Counter counter{&changes};
  Slot<Counter> slot(&counter, &Counter::hit);
  t.L["v.plane.data.Pn"].force_changed_signal()->connect(slot);
  wEditText* ny = child<wEditText>(t.d->window, "ny:");
  type_pending(ny, "2");
  press_enter(ny);
  EXPECT_EQ(changes, 1);
  // Only the edited element turned into a string; its neighbours are still the original numbers.
  EXPECT_EQ(t.lua("local n = v.plane.data.Pn return n[1], type(n[2]), n[2], n[3]"),
            "0 string 2 1");
}

TEST(PlaneDialog, AxisButtonsWriteNewTables) {
  Dialog t;
  // Keeps a second reference to the first table, so a button that changed it in place would be
  // found out.
  t.L.Do("old = v.plane.data.Pn");
  const char* labels[] = {"x", "y", "z"};
  const char* expected[] = {"1 0 0", "0 1 0", "0 0 1"};
  for (int i = 0; i < 3; ++i) {
    wButton* b = child<wButton>(t.d->window, labels[i]);
    b->do_callback();
    EXPECT_EQ(t.lua("local n = v.plane.data.Pn return n[1], n[2], n[3]"), expected[i]);
    // The z button writes the same numbers that old holds, so only comparing the tables themselves
    // shows that a new one was made.
    EXPECT_EQ(t.lua("return tostring(old ~= v.plane.data.Pn), old[1], old[2], old[3]"),
              "true 0 0 1")
        << "the old table is left as it was";
  }
}

TEST(PlaneDialog, RadioButtonsWriteTheDragMode) {
  Dialog t;
  // Move and Spin + tilt are inactive until view is on.
  t.L["v.plane.gui.view"] = Ptr<LuaType>(new LuaBool(true));
  const char* labels[] = {"Shift", "Move", "Tilt", "Spin + tilt"};
  // radio starts at 0, so the loop begins at 3 and reaches 0 last; in that order each value
  // expected differs from the one before it.
  for (int i = 3; i >= 0; --i) {
    wRadioRound* r = child<wRadioRound>(t.d->window, labels[i]);
    r->do_callback();
    EXPECT_EQ(t.lua("return v.plane.gui.radio"), std::to_string(i)) << labels[i];
  }
}

TEST(PlaneDialog, WindowFieldEmptiesWhenTheWindowGoes) {
  Dialog t;
  wWindow* w = t.d->window;
  // Assigning the same window again must not stop the field from following its deletion.
  t.d->window = w;
  delete w;
  EXPECT_EQ(t.d->window, nullptr);
}

// A design file without some named widgets opens with the others.
TEST(PlaneDialog, DesignFileLackingWidgetsStillOpens) {
  vxtest::TempDir dir("plane_design");
  // Read before OtherResources switches directories; afterwards the same name would lead to the
  // temporary copy.
  std::string fl = read_resource(wPlaneDialog_design);
  ASSERT_FALSE(fl.empty());
  for (const char* name : {"e_sn", "b_more", "b_001", "r_move_P"}) fl = without_widget(fl, name);
  // Declared after dir and before the dialog: on the way out the dialog goes first, then the
  // normal directories come back, then the temporary files go.
  OtherResources other(dir, fl);
  testing::internal::CaptureStderr();
  Dialog t;
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(t.d->window, nullptr);
  EXPECT_NE(err.find("wPlaneDialog: e_sn missing in graphic/skorvat2/plane.fl"), std::string::npos)
      << err;
  EXPECT_EQ(t.d->window->w(), 150);
  // The false for more comes from binding its check button, so without the button the key stays
  // nil. Window width and sn do not depend on the lost widgets.
  EXPECT_EQ(t.lua("return tostring(v.plane.gui.more), v.plane.data.sn"), "nil 3")
      << "no check button made the switch; the offset has no input";
  wEditText* px = child<wEditText>(t.d->window, "Px:");
  type_pending(px, "7");
  press_enter(px);
  EXPECT_EQ(t.lua("return v.plane.data.P[1]"), "7");
}

TEST(PlaneDialog, MissingDesignFileGivesNoWindow) {
  vxtest::TempDir dir("plane_design");
  OtherResources other(dir, "");
  testing::internal::CaptureStderr();
  Dialog t;
  std::string err = testing::internal::GetCapturedStderr();
  // The dialog object exists without a window, and the destructor of Dialog relies on this null.
  EXPECT_EQ(t.d->window, nullptr);
  EXPECT_NE(err.find("the design file missing"), std::string::npos) << err;
}

// ------------------------------------------------------------ normal dialog

std::string normal_and_offset(LuaState& L) {
  // The values are compared as text, so spelling counts: 1.0 and 1 are different results in the
  // tests below.
  return lua_results(L, "local d = v.plane.data return d.Pn[1], d.Pn[2], d.Pn[3], d.sn");
}

struct NormalCase {
  const char* name;
  const char* x;
  const char* y;
  const char* z;
  // 0, 1 and 2 stand for the positive x, y and z axes, 3 for any other direction.
  int state;
};

void PrintTo(NormalCase const& c, std::ostream* os) { *os << c.name; }

class PlaneNormalDialogState : public testing::TestWithParam<NormalCase> {};

TEST_P(PlaneNormalDialogState, PositiveAxesWithinAMillionth) {
  NormalCase const& c = GetParam();
  LuaState L;
  L.luaopen();
  // The components are strings, the form in which the inputs of the plane dialog store them.
  L.Do(std::string("v = { plane = { data = { Pn = {'") + c.x + "','" + c.y + "','" + c.z +
       "'}, sn = 0 } } }");
  wPlaneNormalDialog d(L["v.plane"]);
  EXPECT_EQ(d.current_state(), c.state);
  // The constructor has already taken the state over into the radio buttons' value.
  EXPECT_EQ(d.radio_value, c.state);
}

// 1.0000005 is off by 0.0000005, less than a millionth, and still counts as y. The direction
// matters, so -1 on x is free (3). Text after a number is ignored: 1abc reads as 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, PlaneNormalDialogState,
    testing::Values(NormalCase{"x", "1", "0", "0", 0},
                    NormalCase{"nearly_y", "0", "1.0000005", "0", 1},
                    NormalCase{"z", "0", "0", "1", 2}, NormalCase{"diagonal", "0.7", "0.7", "0", 3},
                    NormalCase{"minus_x", "-1", "0", "0", 3},
                    NormalCase{"text_after_number", "1abc", "0", "0", 0}),
    [](testing::TestParamInfo<NormalCase> const& i) { return std::string(i.param.name); });

TEST(PlaneNormalDialog, DefaultsAndAxisChoice) {
  LuaState L;
  L.luaopen();
  L.Do("v = { plane = { data = {} } }");
  wPlaneNormalDialog d(L["v.plane"]);
  // Missing keys are filled in when the dialog is built: the normal along x and offset zero, which
  // matches the radio value 0.
  EXPECT_EQ(normal_and_offset(L), "1.0 0.0 0.0 0.0");
  EXPECT_EQ(d.radio_value, 0);
  EXPECT_STREQ(d.label(), "Plane");
  EXPECT_EQ(d.w(), 260);
  d.radio_value = 2;
  // Setting radio_value alone writes nothing; the signal makes the dialog act on it. The axis is
  // written as 0 0 1, while the offset keeps its default 0.0.
  d.radio.sig_changed();
  EXPECT_EQ(normal_and_offset(L), "0 0 1 0.0");
  L.Do("before = v.plane.data.Pn");
  d.radio_value = 3;
  d.radio.sig_changed();
  // Compares the tables themselves, so even a new table with equal numbers would fail.
  EXPECT_EQ(lua_results(L, "return tostring(before == v.plane.data.Pn)"), "true")
      << "free writes nothing";
}

}  // namespace
