// The binding core, buttons, radio groups, valuators and debug switches,
// with the toolkit callbacks called as the toolkit would call them.
#include "event_helpers.h"
#include "report_helpers.h"
#include <FL/Fl_Box.H>
#include "wincxx/wincxxdbg.h"
#include "wincxx/wmousehandle.h"
#include "wincxx/wradio.h"
#include "wincxx/wvaluator.h"
#include "wincxx/wwindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives widgets without a display loop: a test sets a widget's value, calls its callback, and
// compares the widget, the bound Lua key and a log of emitted signals. The opposite direction is
// tested by writing the key and reading the widgets bound to it. Error reports are caught as text,
// and a broken invariant is checked in a child process. Some state, such as the macro prefix and
// the debug switches, belongs to the process and outlives a test.
double num(LuaState& L, const char* key) {
  double d = -999;
  LuaObjGet(d, L[key]);
  return d;
}

LuaObjRef R(LuaState& L, const char* key) { return LuaObjRef(L[key]); }
// Writing through L[key] is what notifies the bound widgets; the tests rely on this to see them
// follow.
void set(LuaState& L, const char* key, Ptr<LuaType> v) { L[key] = v; }
Ptr<LuaType> N(double d) { return Ptr<LuaType>(new LuaNumber(d)); }
Ptr<LuaType> B(bool b) { return Ptr<LuaType>(new LuaBool(b)); }
Ptr<LuaType> S(std::string s) { return Ptr<LuaType>(new LuaString(s)); }
// A real LuaNil value, not an empty Ptr.
Ptr<LuaType> Nil() { return Ptr<LuaType>(new LuaNil); }

// Logs one letter per call, so repeated evaluations with the same result still show up.
struct Probe : wActivate {
  std::string log;
  void activate() override { log += "A"; }
  void deactivate() override { log += "D"; }
};

TEST(Activate, ConditionsAndInversion) {
  LuaState L;
  L.Do("a = true; b = false");
  Probe p;
  p.set_activeobj(L["a"]);
  p.set_activeobj_not(L["b"]);
  EXPECT_EQ(p.log, "AA");  // each addition evaluates at once
  p.set_activeobj_not(L["a"]);  // same key again: nothing, not even evaluation
  EXPECT_EQ(p.log, "AA");
  set(L, "b", B(true));
  EXPECT_EQ(p.log, "AAD");
  set(L, "a", Nil());  // not a boolean: does not count
  set(L, "b", B(false));
  // Two writes, two letters: with a no longer counting, b is still true and its inverted condition
  // gives D; b turning false then gives A.
  EXPECT_EQ(p.log, "AADDA");
  p.set_not(true);
  // set_not() only stores the inversion; it takes effect at the next evaluation, here on_active().
  EXPECT_EQ(p.log, "AADDA");
  p.on_active();
  EXPECT_EQ(p.log, "AADDAD");
  p.set_not(false);
  p.clear_activeobj();
  set(L, "b", B(true));  // a removed key still evaluates the empty list
  // With no conditions left and the inversion off, the result counts as met, hence the last A.
  EXPECT_EQ(p.log, "AADDADA");
  EXPECT_FALSE(p.is_entry(R(L, "b")));
}

TEST(Activate, FalseConditionGreysAtOnce) {
  LuaState L;
  L.Do("flag = false");
  wCounter c(0, 0, 50, 20);
  EXPECT_TRUE(c.active());
  // No change in Lua is needed: adding the condition evaluates it and greys the counter.
  c.set_activeobj(L["flag"]);
  EXPECT_FALSE(c.active());
  set(L, "flag", B(true));
  EXPECT_TRUE(c.active());
}

TEST(WidgetBuf, SavesWhatIsThere) {
  char label[] = "Label", tip[] = "Tip";
  Fl_Box a(0, 0, 1, 1, label), b(0, 0, 1, 1);
  b.tooltip(tip);
  wWidgetBuf wa(&a), wb(&b);
  wa.wb_save_strings();
  wb.wb_save_strings();
  // FLTK keeps the pointers it is given for labels and tips, so without the saved copies the
  // widgets would now show "Xabel" and "Xip". Saving must come before the buffers change.
  label[0] = tip[0] = 'X';
  EXPECT_STREQ(a.label(), "Label");
  // A string that was never set stays null rather than becoming an empty copy.
  EXPECT_EQ(a.tooltip(), nullptr);
  EXPECT_EQ(b.label(), nullptr);
  EXPECT_STREQ(b.tooltip(), "Tip");
}

TEST(CheckButton, BoundBoolean) {
  LuaState L;
  wButtonCheck a(R(L, "flag"), 0, 0, 20, 20, "a");
  wButtonCheck b(R(L, "flag"), 0, 0, 20, 20, "b");
  bool f = true;
  EXPECT_TRUE(LuaObjGet(f, L["flag"]));  // nil repaired to false
  EXPECT_FALSE(f);
  a.value(1);
  // value() alone changes only the widget; the callback writes the key, and b follows through it.
  a.do_callback();
  EXPECT_TRUE(LuaObjGet(f, L["flag"]));
  EXPECT_TRUE(f);
  EXPECT_EQ(b.value(), 1);
  set(L, "flag", Nil());
  EXPECT_EQ(a.value(), 0);
  // Only binding repairs nil to false. A later nil clears the buttons but stays in the key.
  EXPECT_TRUE(L["flag"].is_nil());
  set(L, "flag", B(true));
  set(L, "flag", N(3));  // neither nil nor boolean: keeps its state
  EXPECT_EQ(a.value(), 1);
}

TEST(CheckButton, UnboundEmitsOnToggle) {
  wButtonCheck c(0, 0, 20, 20, "c");
  Trace t;
  Slot<Trace> hit(&t, &Trace::hit);
  c.sig_pressed.connect(hit);
  c.value(1);
  c.do_callback();
  c.value(0);
  c.do_callback();
  // One hit for switching on and one for switching off; the value() calls add none.
  EXPECT_EQ(t.log, "hit;hit;");
}

TEST(Button, PressRestoresPrefix) {
  macro_level_prefix("at-build");
  wButton b(0, 0, 20, 20, "b");
  Trace t;
  Slot<Trace> hit(&t, &Trace::hit);
  b.sig_pressed.connect(hit);
  macro_level_prefix("later");
  b.do_callback();
  EXPECT_EQ(t.log, "hit;");
  // The button keeps the prefix in force when it was built and puts it back on a press, replacing
  // "later".
  EXPECT_EQ(macro_level_prefix(), "at-build");
  // The prefix is global, so it is cleared for the tests that follow.
  macro_level_prefix(nullptr);
}

TEST(Button, HandlesSeeOnlyEventsTheButtonUsed) {
  wButton b(0, 0, 40, 20, "b");
  Ptr<wMouseHandle> h(new wMouseHandle);
  wAddHandle(b.handles, Ptr<wHandle>(h));
  Trace t;
  Slot<Trace> push(&t, &Trace::push);
  Slot2<Trace, double, double> wheel(&t, &Trace::two);
  h->sig_push.connect(push);
  h->sig_wheel.connect(wheel);
  set_event(5, 5, FL_BUTTON1);
  EXPECT_EQ(b.handle(FL_PUSH), 1);
  // Set by hand because no real wheel event stands behind the call. The connected wheel slot would
  // log it if the button passed it on.
  Fl::e_dy = 1;
  EXPECT_EQ(b.handle(FL_MOUSEWHEEL), 0);  // the button does not use the wheel
  EXPECT_EQ(t.log, "push;");
  EXPECT_TRUE(b.handles->handled);
}

TEST(Radio, LuaBoundGroup) {
  LuaState L;
  L.Do("mode = 2");
  wRadio r(R(L, "mode"));
  wRadioButton m0(r, 0, 0, 10, 10, "zero", 0);
  wRadioRound m2(r, 0, 0, 10, 10, "two", 2);
  wRadioButton m8(r, 0, 0, 10, 10, "eight", 8);
  // The button with value 2 lights up as it joins, because the key already holds 2.
  EXPECT_EQ(m2.Fl_Round_Button::value(), 1);
  EXPECT_EQ(m0.Fl_Button::value(), 0);
  m8.Fl_Button::do_callback();
  EXPECT_EQ(num(L, "mode"), 8);
  EXPECT_EQ(m8.Fl_Button::value(), 1);
  EXPECT_EQ(m2.Fl_Round_Button::value(), 0);

  struct Case {
    Ptr<LuaType> v;
    int expected;
  };
  // Numbers are cut towards zero, so -2.7 gives -2 and not -3. A numeric string counts as its
  // number; other text and nil give 0. The final 5 belongs to no button, which is why all three
  // are off afterwards.
  const Case cases[] = {{N(2.7), 2}, {N(-2.7), -2}, {S("3"), 3}, {S("x"), 0}, {Nil(), 0}, {N(5), 5}};
  for (auto const& c : cases) {
    set(L, "mode", c.v);
    EXPECT_EQ(r.value(), c.expected);
  }
  EXPECT_EQ(m0.Fl_Button::value() + m2.Fl_Round_Button::value() + m8.Fl_Button::value(), 0);
  r.value(0);
  EXPECT_EQ(num(L, "mode"), 0);
  EXPECT_EQ(m0.Fl_Button::value(), 1);
}

TEST(Radio, UnboundGroupAndReports) {
  ReportCatcher reports;

  int v = 1;
  Signal changed;
  Trace t;
  Slot<Trace> hit(&t, &Trace::hit);
  changed.connect(hit);
  // This group works on a C++ int and a signal instead of a Lua key, so v must outlive its use by
  // the group.
  wRadio r(v, &changed);
  wRadioButton a(r, 0, 0, 10, 10, "A", 0);
  wRadioButton b(r, 0, 0, 10, 10, "B", 1);
  EXPECT_EQ(b.Fl_Button::value(), 1);
  wRadioButton dup(r, 0, 0, 10, 10, "C", 1);
  wRadioButton loose(0, 0, 10, 10, "D");
  loose.do_callback();
  // The second initialisation is reported, yet the new value is taken: pressing a later stores 5,
  // not 0.
  a.radio_init(r, 5);
  EXPECT_EQ(reports.messages,
            "no unique value 1 of radio 'C' (wRadioBase)|"
            "radio button initialization required, use rbase_init() (wRadioBase)|"
            "radio button already initialized (wRadioBase) |");
  r.value(3);  // unbound: no signal
  EXPECT_EQ(t.log, "");
  // Only a press emits the signal, unlike the assignment from code above.
  a.do_callback();
  EXPECT_EQ(v, 5);
  EXPECT_EQ(t.log, "hit;");
}

TEST(Radio, MembersAndGroupsForgetEachOther) {
  auto group = std::make_unique<wRadio>();
  auto a = std::make_unique<wRadioButton>(*group, 0, 0, 10, 10, "a", 0);
  {
    wRadioRound b(*group, 0, 0, 10, 10, "b", 1);
  }
  // Selects the value of the button that has just been destroyed; a group still holding it would
  // touch freed memory.
  group->value(1);  // the destroyed member is no longer reached
  EXPECT_EQ(a->Fl_Button::value(), 0);
  EXPECT_EQ(group->buttons.size(), 1u);
  // The reverse order: the group goes first and must clear the pointer in the surviving button.
  group.reset();
  EXPECT_EQ(a->rb_radio, nullptr);
}

TEST(Valuators, SliderBindingClampAndRange) {
  LuaState L;
  L.Do("alpha = 5");
  wSlider s(R(L, "alpha"), 0, 0, 100, 20);
  wSlider t(R(L, "alpha"), 0, 0, 100, 20);
  EXPECT_EQ(s.value(), 5);  // no clamp when binding
  s.value(0.4);
  s.do_callback();
  EXPECT_EQ(num(L, "alpha"), 0.4);
  EXPECT_EQ(t.value(), 0.4);
  s.value(7);
  s.do_callback();
  // The callback limits 7 to the slider's initial upper bound of 1 before writing the key.
  EXPECT_EQ(num(L, "alpha"), 1);
  s.value(7);
  s.range(0.1, 5.0, false);
  // With false the new range leaves the key alone. With true the widget's own 7 is limited to 5
  // and written; the key's 1 already lay within 0.1 to 5 and would have stayed.
  EXPECT_EQ(num(L, "alpha"), 1);
  s.range(0.1, 5.0, true);
  EXPECT_EQ(num(L, "alpha"), 5);
  set(L, "alpha", S("zz"));
  // Text that is no number leaves the slider where it was, while "0.25" is converted.
  EXPECT_EQ(s.value(), 5);
  set(L, "alpha", S("0.25"));
  EXPECT_EQ(s.value(), 0.25);
  // Makes the current value the lower end of the range.
  s.on_set_range_lhs();
  EXPECT_EQ(s.minimum(), 0.25);
}

TEST(Valuators, CounterDialValueInput) {
  LuaState L;
  L.Do("c = 0.5; d = 0; v = 3");
  wCounter c(R(L, "c"), 0, 0, 100, 20);
  c.range(2, 4);
  // Unlike range(..., false) on the slider, setting this range writes the key at once: 0.5 is
  // raised to 2.
  EXPECT_EQ(num(L, "c"), 2);
  EXPECT_EQ(c.step(), 1);
  c.on_value(0.3);  // outside the range: kept inside on write
  EXPECT_EQ(num(L, "c"), 2);

  wDial d(R(L, "d"), 0, 0, 30, 30);
  d.value(7);
  d.do_callback();
  EXPECT_EQ(num(L, "d"), 7);  // no clamp of its own

  wValueInput vi(R(L, "v"), 0, 0, 50, 20);
  vi.set_range(0, 10);
  // 3 lies within 0 to 10 and is untouched; the narrower 0 to 1 then pulls it down to 1.
  EXPECT_EQ(num(L, "v"), 3);
  vi.set_range(0, 1);
  EXPECT_EQ(num(L, "v"), 1);

  wCounter fresh(0, 0, 100, 20);
  EXPECT_EQ(fresh.value(), 0);
  // An unbound counter steps by 0.1, whereas the bound one above has step 1 after range().
  EXPECT_DOUBLE_EQ(fresh.increment(fresh.value(), 1), 0.1);
}

TEST(Valuators, UnboundSliderEmits) {
  wSlider s(0, 0, 100, 20);
  Trace t;
  Slot<Trace> hit(&t, &Trace::hit);
  s.sig_changed.connect(hit);
  s.value(3);
  s.do_callback();
  EXPECT_EQ(t.log, "hit;");
  // Unbound, the callback leaves 3 as it is, where the bound slider's 7 became 1.
  EXPECT_EQ(s.value(), 3);
}

// A toolkit callback reached without its widget is reported by name.
TEST(Callbacks, WithoutWidgetReportTheirName) {
  ReportCatcher reports;
  wSlider slider(0, 0, 10, 10);
  wDial dial(0, 0, 10, 10);
  wCounter counter(0, 0, 10, 10);
  wValueInput input(0, 0, 10, 10);
  wButton button(0, 0, 10, 10, "b");
  wButtonCheck check(0, 0, 10, 10, "c");
  wRadioRound round(0, 0, 10, 10, "r");
  wWindow window(10, 10, "w");
  // An FLTK window collects widgets created after it until end() is called.
  window.end();
  struct Case {
    Fl_Widget* w;
    const char* message;
  };
  const Case cases[] = {
      {&slider, "wSlider_callback()"},     {&dial, "wDial_callback()"},
      {&counter, "wCounter_callback()"},   {&input, "wValueInput_callback()"},
      {&button, "wButton_callback()"},     {&check, "wButtonCheck_callback()"},
      {static_cast<Fl_Round_Button*>(&round), "wButton_callback()"},
      {&window, "wWindow_callback()"},
  };
  for (auto const& c : cases) {
    reports.messages.clear();
    // The null second argument stands where the callback expects its widget, so it can only report
    // its name.
    c.w->callback()(c.w, nullptr);
    EXPECT_EQ(reports.messages, std::string(c.message) + "|");
  }
}

std::string capture(void (*f)()) {
  testing::internal::CaptureStdout();
  f();
  // Flushed before the capture ends, or buffered text could be missing from the result.
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

TEST(DebugSwitches, RegistryAndLuaMirror) {
  wDbgSet("a", true);
  wDbgSet("b", false);
  LuaObjRef rows = wDbgSwitches();
  std::string name;
  bool on = false;
  // Rows count from 1 in order of registration, each holding the name and then the state, so this
  // reads the name of the second switch. It needs a and b to be the first ones registered in the
  // process.
  EXPECT_TRUE(LuaObjGet(name, LuaObj(LuaObj(*rows, 2), 1)));
  EXPECT_EQ(name, "b");
  EXPECT_TRUE(LuaObjGet(on, LuaObj(LuaObj(*rows, 1), 2)));
  EXPECT_TRUE(on);
  // The switch's name and a colon are put before the text. A switch that is off, unnamed or
  // unknown prints nothing.
  EXPECT_EQ(capture([] { wDbgPrintf("a", "n=%d\n", 3); }), "a: n=3\n");
  EXPECT_EQ(capture([] { wDbgPrintf("b", "x"); }), "");
  EXPECT_EQ(capture([] { wDbgPrintf("", "x"); }), "");
  EXPECT_EQ(capture([] { wDbgPrintf("never", "x"); }), "");

  // Toggling row 1 from Lua, as a check list does, silences the switch.
  *wDbgSwitch("a") = Ptr<LuaType>(new LuaBool(false));
  EXPECT_EQ(capture([] { wDbgPrintf("a", "x"); }), "");
  wDbgSet("a", true);
  EXPECT_EQ(capture([] { wDbgPrintf("a", "y"); }), "a: y");
  wDbgSet("a", false);
  EXPECT_EQ(capture([] { wDbgPrintf("a", "y"); }), "");

  // Setting a switch to the state it has writes nothing into Lua.
  Counter writes;
  // Counts the writes to the row: none for repeating false, one for the change to true.
  Slot<Counter> count(&writes, &Counter::hit);
  (*wDbgSwitch("a")).force_changed_signal()->connect(count);
  wDbgSet("a", false);
  EXPECT_EQ(writes.n, 0);
  wDbgSet("a", true);
  EXPECT_EQ(writes.n, 1);
  wDbgSet("a", false);
  (*wDbgSwitch("a")).force_changed_signal()->disconnect(count);
  EXPECT_TRUE(LuaObjGet(on, *wDbgSwitch("a")));
  EXPECT_FALSE(on);
}

// The registry writes only {name, boolean} rows; a row of another shape is
// a broken invariant once a switch changes from Lua.
TEST(DebugSwitchesDeathTest, ForeignRowIsABrokenInvariant) {
  // The damaged row exists only in the child process. The expected text is a regular expression,
  // so its brackets and star are escaped, with each backslash doubled for C++.
  EXPECT_DEATH(
      {
        wDbgSet("shape", true);
        LuaObjRef rows = wDbgSwitches();
        LuaObj(LuaObj(*rows, 1), 1) = Ptr<LuaType>(new LuaBool(true));
        *wDbgSwitch("shape") = Ptr<LuaType>(new LuaBool(false));
      },
      "Assertion `LuaObjGet\\(name,\\(\\*i\\)\\[1\\]\\)' failed");
}

}  // namespace
