// The macro recorder: keys, recording lines, registration rules and playback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <memory>

#include "counter.h"
#include "lua_fixture.h"
#include "luacxx/macro.h"

namespace {

// Reports as the handlers see them: message and context lines.
struct Reports {
  // Each report adds one entry to both vectors, so the same index gives a message and its context.
  std::vector<std::string> msgs, contexts;
  ErrorHandler<Reports> h{this, &Reports::on_handler};
  void on_handler(ErrorMsg& m) {
    // The message pointer may be null, and a std::string cannot be built from a null pointer.
    msgs.push_back(m.msg ? m.msg : "");
    std::string ctx;
    ErrorCallStackGet(ctx);
    contexts.push_back(ctx);
  }
};

// The recorder's registry is global to the process, so it is emptied before and after each test;
// otherwise keys and levels would carry over. Each test starts with an empty macro.code, recording
// off and x = 0.
class Macro : public LuaFixture {
protected:
  void SetUp() override {
    LuaFixture::SetUp();
    macro_reset();
    run("macro = {code = '', record = false}; x = 0; s = ''");
  }
  void TearDown() override {
    macro_reset();
    LuaFixture::TearDown();
  }
  LuaObjRef ref(const char* path) { return LuaObjRef(S[path]); }
  // Tells the recorder which Lua values hold the recorded text and the on/off switch. Tests call
  // it before record(), whose change notification is what opens a recording.
  void bind() {
    macro_code(ref("macro.code"));
    macro_record(ref("macro.record"));
  }
  // Written through the object layer and not by a Lua chunk, so that the change is signalled to
  // the recorder.
  void record(bool on) { S["macro"]["record"] = Ptr<LuaType>(new LuaBool(on)); }
  std::string code() {
    std::string c;
    LuaObjGet(c, S["macro.code"]);
    return c;
  }
  void set(const char* path, LuaType* v) { S[path] = Ptr<LuaType>(v); }
};

TEST_F(Macro, KeysJoinPrefixAndLevels) {
  EXPECT_EQ(macro_level(), "");
  macro_level_prefix("P");
  // The prefix and each level are followed by a slash, so a key is made by simply appending its
  // name.
  EXPECT_EQ(macro_level(), "P/");
  macro_level_push("A");
  macro_level_push("B");
  EXPECT_EQ(macro_level() + "T", "P/A/B/T");
  // A null prefix removes the prefix alone; the pushed levels A and B stay.
  macro_level_prefix(nullptr);
  EXPECT_EQ(macro_level(), "A/B/");
  macro_register_active(false);  // a dialog built unregistered pushes and pops nothing
  macro_level_push("Dialog");
  macro_level_pop();
  // Registration is still inactive, so this pop and the one before it are ignored like the push
  // was. Were they counted, A and B would be gone.
  macro_level_pop();
  EXPECT_EQ(macro_level(), "A/B/");
  macro_register_active(true);
  macro_level_pop();
  macro_level_pop();
  macro_level_pop();  // one more than was pushed: the stack stays empty
  EXPECT_EQ(macro_level(), "");
}

TEST_F(Macro, RecordsOnlyWhileTheSwitchIsOn) {
  Signal press;
  macro_register(press, "K");
  bind();
  // The signal is registered and the recorder bound, but the switch is still off, so nothing is
  // written.
  press();
  EXPECT_EQ(code(), "");
  record(true);
  EXPECT_EQ(code(), "mcr_version(\"0.44\")\n");
  press();
  record(true);  // every notification that finds it on opens a recording
  EXPECT_EQ(code(), "mcr_version(\"0.44\")\nmcr_sig(\"K\")\nmcr_version(\"0.44\")\n");
  record(false);
  press();
  EXPECT_EQ(code(), "mcr_version(\"0.44\")\nmcr_sig(\"K\")\nmcr_version(\"0.44\")\n");
  Signal later;  // registered while recording is on: records at once
  record(true);
  macro_register(later, "L");
  later();
  // The line for "L" must directly follow the version line that switching on again has just
  // written.
  EXPECT_NE(code().find("mcr_version(\"0.44\")\nmcr_sig(\"L\")\n"), std::string::npos);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The expected line leaves out its newline, which the test adds.
struct LineCase {
  const char* name;
  const char* lua_value;  // assigned to x
  const char* line;       // expected line, "" for none
};
// GoogleTest finds this function through the argument's namespace and shows the case by name
// instead of by its bytes.
void PrintTo(LineCase const& c, std::ostream* os) { *os << c.name; }

class MacroLines : public Macro, public ::testing::WithParamInterface<LineCase> {};

TEST_P(MacroLines, ValueChangeWritesOneLine) {
  macro_register(ref("x"), "K");
  bind();
  record(true);
  // Holds the version line written when recording began, so the check covers only what the
  // assignment adds.
  std::string before = code();
  // Written through the object layer, as a bound widget writes it.
  LuaList r = S.Do(std::string("return ") + GetParam().lua_value);
  S["x"] = LuaObj(r[1]);
  std::string line = GetParam().line;
  EXPECT_EQ(code(), before + (line.empty() ? "" : line + "\n"));
}

// Numbers take the shortest form that reads back the same: 0.1 needs no more digits, 1/3 needs
// seventeen. 3000000000 does not fit a 32-bit int and must still come out whole. Negative zero is
// written as -1/(1/0), minus one divided by infinity, which keeps the sign. The string '42' keeps
// its quotes so that it does not come back as a number, and a table writes no line.
INSTANTIATE_TEST_SUITE_P(
    Forms, MacroLines,
    ::testing::Values(LineCase{"integral", "3.0", "mcr_obj(\"K\", 3)"},
                      LineCase{"fraction", "2.5", "mcr_obj(\"K\", 2.5)"},
                      LineCase{"tiny", "1e-31", "mcr_obj(\"K\", 1e-31)"},
                      LineCase{"negzero", "-0.0", "mcr_obj(\"K\", -1/(1/0))"},
                      LineCase{"beyond_int", "3000000000", "mcr_obj(\"K\", 3000000000)"},
                      LineCase{"negative", "-7", "mcr_obj(\"K\", -7)"},
                      LineCase{"fourteen_digits", "0.1", "mcr_obj(\"K\", 0.1)"},
                      LineCase{"needs_all_digits", "1/3", "mcr_obj(\"K\", 0.33333333333333331)"},
                      LineCase{"bool_true", "true", "mcr_obj(\"K\", true)"},
                      LineCase{"bool_false", "false", "mcr_obj(\"K\", false)"},
                      LineCase{"numeric_string", "'42'", "mcr_obj(\"K\", \"42\")"},
                      LineCase{"nil", "nil", "mcr_obj_nil(\"K\")"},
                      LineCase{"escaped_string", "'a\"b\\\\c\\nd]]'", "mcr_obj(\"K\", \"a\\\"b\\\\c\\nd]]\")"},
                      LineCase{"table", "{1}", ""}),
    [](::testing::TestParamInfo<LineCase> const& i) { return std::string(i.param.name); });

// The values a two-value signal last carried.
struct Drag {
  // Each emission overwrites both values, so a test resets them before it looks for a new one.
  double a = 0, b = 0;
  Slot2<Drag, double, double> sl{this, &Drag::on};
  void on(double x, double y) { a = x, b = y; }
};

struct Sig2Case {
  const char* name;
  double a, b;
  const char* args;  // as recorded; "..." stands for a start too long to spell out
};
void PrintTo(Sig2Case const& c, std::ostream* os) { *os << c.name; }

class MacroSig2 : public Macro, public ::testing::WithParamInterface<Sig2Case> {};

// Six decimals where "%f" holds the value, the exact number form where it
// cannot; either way the recorded line plays back the values emitted.
TEST_P(MacroSig2, RecordsSixDecimalsAndPlaysBackEqual) {
  Sig2Case const& c = GetParam();
  Signal2<double, double> drag;
  Drag seen;
  drag.connect(seen.sl);
  macro_register(drag, "K");
  bind();
  record(true);
  std::string before = code();
  drag(c.a, c.b);
  // Only the text added by this one emission.
  std::string line = code().substr(before.size());
  std::string args = c.args;
  if (args.compare(0, 3, "...") == 0) {
    args.erase(0, 3);
    // The 2 stands for the closing parenthesis and the newline, so the tail compared is exactly
    // the expected arguments plus those two characters.
    EXPECT_EQ(line.substr(line.size() - args.size() - 2), args + ")\n") << line;
  } else {
    EXPECT_EQ(line, "mcr_sig(\"K\", " + args + ")\n");
  }
  // Switched off first, so that playing the signal back below is not recorded in turn.
  record(false);
  // Replaces mcr_sig inside Lua with a function that keeps its arguments. The recorded line is
  // then read by the Lua parser itself, and the numbers it yields are passed to the C++ mcr_sig.
  run("function mcr_sig(k, a, b) got_a, got_b = a, b end");
  run(line.c_str());
  // Clears what the first emission left, which would otherwise satisfy the checks without any
  // playback.
  seen.a = seen.b = 0;
  mcr_sig("K", num("got_a"), num("got_b"));
  // Compared exactly, with no tolerance: playback has to return the very value that was emitted.
  EXPECT_EQ(seen.a, c.a);
  EXPECT_EQ(seen.b, c.b);
}

// The cases sit on both sides of the switch in format: 1e191 is still written out with six
// decimals, 1e192 in exponent form. Infinity is written as the division 1/0, which Lua evaluates
// to it.
INSTANTIATE_TEST_SUITE_P(
    Values, MacroSig2,
    ::testing::Values(Sig2Case{"six_decimals", 0.5, -2, "0.500000,-2.000000"},
                      Sig2Case{"widest_fixed", 1e191, -0.25, "...0.000000,-0.250000"},
                      Sig2Case{"too_wide_for_fixed", 1e192, -1e300, "1e+192,-1e+300"},
                      Sig2Case{"largest", DBL_MAX, -DBL_MAX, "1.7976931348623157e+308,-1.7976931348623157e+308"},
                      Sig2Case{"infinite", HUGE_VAL, -HUGE_VAL, "1/0,-1/0"}),
    [](::testing::TestParamInfo<Sig2Case> const& i) { return std::string(i.param.name); });

TEST_F(Macro, KeysAreWrittenAsEscapedLiterals) {
  Signal press;
  // The key holds a quote, a backslash and a newline. Each is escaped in the recorded line, so the
  // key reads back unchanged and the command stays on one line.
  macro_register(press, "a\"b\\c\nd");
  bind();
  record(true);
  press();
  EXPECT_EQ(code(), "mcr_version(\"0.44\")\nmcr_sig(\"a\\\"b\\\\c\\nd\")\n");
}

TEST_F(Macro, ReregisteringAKeyKeepsItsPositionAndDropsTheOldSignal) {
  Signal first, other, second;
  macro_register(first, "K");
  macro_register(other, "O");
  macro_register(second, "K");
  // Three registrations leave two entries: the second "K" takes over the first one's place at the
  // front, ahead of "O".
  ASSERT_EQ(macro_regis.entries.size(), 2u);
  EXPECT_EQ(macro_regis.entries.front()->key, "K");
  EXPECT_EQ(macro_regis.entries.front()->sig, &second);
  bind();
  record(true);
  std::string before = code();
  // The first signal still exists, but its key now belongs to another, so emitting it records
  // nothing.
  first();
  EXPECT_EQ(code(), before);
  second();
  EXPECT_EQ(code(), before + "mcr_sig(\"K\")\n");
}

TEST_F(Macro, InactiveRegistrationRegistersNothing) {
  Signal press;
  // The flag is global, so it is switched back on before the lookups and the last registration.
  macro_register_active(false);
  macro_register(press, "K");
  macro_register(ref("x"), nullptr);
  macro_register_active(true);
  EXPECT_FALSE(mcr_registered("K"));
  EXPECT_FALSE(mcr_registered("x"));
  macro_register(ref("x"), nullptr);  // a null key means the value's own key path
  EXPECT_TRUE(mcr_registered("x"));
}

TEST_F(Macro, PlaybackWritesValuesAndFiresSigMacroAfterTheChange) {
  macro_register(ref("x"), "P/x");
  std::vector<std::string> order;
  struct Listener {
    std::vector<std::string>* order;
    std::string name;
    Slot<Listener> sl{this, &Listener::on};
    void on() { order->push_back(name); }
  } changed{&order, "changed"}, played{&order, "macro"};
  S["x"].force_changed_signal()->connect(changed.sl);
  sig_macro.connect(played.sl);
  // One key takes a number, a boolean, a string and nil in turn; registering x does not tie it to
  // a type.
  mcr_obj("P/x", 2.5);
  EXPECT_EQ(num("x"), 2.5);
  mcr_obj("P/x", true);
  EXPECT_EQ(num("x == true and 1 or 0"), 1);
  mcr_obj("P/x", "text");
  EXPECT_EQ(num("x == 'text' and 1 or 0"), 1);
  mcr_obj_nil("P/x");
  EXPECT_EQ(num("x == nil and 1 or 0"), 1);
  // Each playback gives one pair, the value's own change signal first and sig_macro second, so a
  // sig_macro listener already sees the new value. Setting nil counts as a change too.
  EXPECT_EQ(order, std::vector<std::string>({"changed", "macro", "changed", "macro", "changed", "macro",
                                             "changed", "macro"}));
}

struct BadCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can capture nothing and reach the
  // registered objects only by key.
  void (*play)();
  const char* message;
  const char* context;
};
void PrintTo(BadCase const& c, std::ostream* os) { *os << c.name; }

class MacroRefusals : public Macro, public ::testing::WithParamInterface<BadCase> {};

// The macro goes on after each of these: the report is not fatal, the
// command reaches nothing and sig_macro stays silent.
TEST_P(MacroRefusals, ReportAndReachNothing) {
  Counter played, pressed, dragged;
  sig_macro.connect(played.sl);
  Signal press;
  press.connect(pressed.sl);
  Signal2<double, double> drag;
  drag.connect(dragged.sl);
  macro_register(press, "sig");
  macro_register(drag, "sig2");
  macro_register(ref("x"), "val");
  {
    // Both signals are destroyed at the end of this block while their keys stay registered.
    // Playing "gone" must therefore give a different message from playing a key that was never
    // known.
    auto gone = std::make_unique<Signal>();
    macro_register(*gone, "gone");
    auto gone2 = std::make_unique<Signal2<double, double>>();
    macro_register(*gone2, "gone2");
  }
  // Created after the registrations, so that just the reports of the played command are counted.
  Reports r;
  GetParam().play();
  // Stops the test unless there is exactly one report, since the lines below read element 0.
  ASSERT_EQ(r.msgs.size(), 1u);
  EXPECT_EQ(r.msgs[0], GetParam().message);
  EXPECT_NE(r.contexts[0].find(GetParam().context), std::string::npos) << r.contexts[0];
  EXPECT_EQ(played.calls, 0);
  EXPECT_EQ(pressed.calls, 0);
  EXPECT_EQ(dragged.calls, 0);
  // x still has the 0 from SetUp, so the refused command wrote nothing.
  EXPECT_EQ(num("x"), 0);
}

// The message is compared whole, while the context only has to occur in the call stack text.
// Contexts show the key's value but only placeholder names for numbers, such as val_1 or
// double_val.
INSTANTIATE_TEST_SUITE_P(
    Cases, MacroRefusals,
    ::testing::Values(
        BadCase{"unknown_sig", [] { mcr_sig("nope"); }, "marco key unknown (param 1)", "mcr_sig(nope)"},
        BadCase{"unknown_sig2", [] { mcr_sig("nope", 1, 2); }, "marco key unknown (param 1)",
                "mcr_sig(nope,val_1,val_2)"},
        BadCase{"unknown_obj", [] { mcr_obj("nope", 1.0); }, "marco key unknown (param 1)",
                "mcr_obj(nope,double_val)"},
        BadCase{"unknown_nil", [] { mcr_obj_nil("nope"); }, "marco key unknown (param 1)", "mcr_obj_nil(nope)"},
        BadCase{"obj_on_signal", [] { mcr_obj("sig", 1.0); }, "marco key is no value (param 1)",
                "mcr_obj(sig,double_val)"},
        BadCase{"sig_on_value", [] { mcr_sig("val"); }, "marco key is no signal without values (param 1)",
                "mcr_sig(val)"},
        BadCase{"one_value_form_on_two", [] { mcr_sig("sig2"); },
                "marco key is no signal without values (param 1)", "mcr_sig(sig2)"},
        BadCase{"two_value_form_on_one", [] { mcr_sig("sig", 1, 2); },
                "marco key is no signal of two values (param 1)", "mcr_sig(sig,val_1,val_2)"},
        BadCase{"destroyed_signal", [] { mcr_sig("gone"); },
                "marco key names a signal that no longer exists (param 1)", "mcr_sig(gone)"},
        BadCase{"destroyed_signal2", [] { mcr_sig("gone2", 1, 2); },
                "marco key names a signal that no longer exists (param 1)", "mcr_sig(gone2,val_1,val_2)"}),
    [](::testing::TestParamInfo<BadCase> const& i) { return std::string(i.param.name); });

TEST_F(Macro, PlaybackEmitsTheRegisteredSignals) {
  Counter pressed;
  Signal press;
  press.connect(pressed.sl);
  Drag drag_seen;
  Signal2<double, double> drag;
  drag.connect(drag_seen.sl);
  macro_register(press, "b");
  macro_register(drag, "m");
  // The key alone selects the target: the call without values emits press, the one with two
  // numbers passes them on to drag.
  mcr_sig("b");
  mcr_sig("m", 0.5, -2);
  EXPECT_EQ(pressed.calls, 1);
  EXPECT_EQ(drag_seen.a, 0.5);
  EXPECT_EQ(drag_seen.b, -2);
  EXPECT_TRUE(mcr_registered("b"));
  EXPECT_FALSE(mcr_registered("later"));
}

// Nothing to check but the return: a version that differs ends the process, as the next test
// shows.
TEST(MacroVersion, MatchingVersionPasses) { mcr_version("0.44"); }

TEST(MacroVersionDeathTest, OtherVersionEndsTheProcessWithStatusOne) {
  // The death test matches its pattern against standard error only, so the child sends standard
  // output there before the call. This happens in the child process and leaves the parent's output
  // alone.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        mcr_version("0.43");
      },
      ::testing::ExitedWithCode(1), "marco version differs \\(param 1\\); require: 0.44");
}

}  // namespace
