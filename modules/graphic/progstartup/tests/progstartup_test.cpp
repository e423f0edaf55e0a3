// The start-up module without a display: word splitting, argument words,
// the runner's `arg` table, layout heights, definitions, stored values,
// program selection and the state file.
#include "progstartup/progstartup.h"
#include "stdcxx/tests/report_catcher.h"
#include "startup_env.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include <ostream>
#include <unistd.h>

namespace {

// Brackets each word so that boundaries show in the comparison: the single word "a b" gives [a b],
// the two words "a" and "b" give [a][b], and an empty list gives an empty string.
std::string joined(std::vector<std::string> const& words) {
  std::string s;
  for (auto const& w : words)
    s += "[" + w + "]";
  return s;
}

// ------------------------------------------------------------ word splitting

struct SplitCase {
  // Becomes the suffix of the generated test name, so it has to be unique within the suite and
  // made of letters, digits and underscores.
  const char* name;
  const char* line;
  const char* words;  // each word in brackets
};
// GoogleTest finds this overload through the argument's type and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(SplitCase const& c, std::ostream* os) { *os << c.name; }

class WordSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(WordSplit, SingleBlanksSeparateAndAnEmptyWordEnds) {
  EXPECT_EQ(joined(progsParamSplit(GetParam().line)), GetParam().words);
}

// In "n=3  -v mesh.dat" the second blank closes an empty word right after n=3, so the list ends
// there with one word. In "a b " the empty word comes after b, so both words are kept.
INSTANTIATE_TEST_SUITE_P(Lines, WordSplit, testing::Values(
    SplitCase{"three_words", "n=3 -v mesh.dat", "[n=3][-v][mesh.dat]"},
    SplitCase{"double_blank_ends", "n=3  -v mesh.dat", "[n=3]"},
    SplitCase{"leading_blank_gives_none", " n=3 -v", ""},
    SplitCase{"empty", "", ""},
    SplitCase{"trailing_blank", "a b ", "[a][b]"},
    SplitCase{"tab_is_ordinary", "a\tb c", "[a\tb][c]"}),
    [](testing::TestParamInfo<SplitCase> const& i) { return std::string(i.param.name); });

// ------------------------------------------------------------ argument words

struct ComposeCase {
  const char* name;
  const char* defs;    // Lua expression
  // Stored entries are matched to the definitions by name, so their order in this table need not
  // be that of the definitions.
  const char* values;  // Lua expression
  const char* words;
};
void PrintTo(ComposeCase const& c, std::ostream* os) { *os << c.name; }

class ComposeValues : public testing::TestWithParam<ComposeCase> {};

// Builds both tables in one interpreter, composes the words and compares them in brackets. The
// result has to follow the order of the definitions, not that of the values.
TEST_P(ComposeValues, WordsFollowTypesFormatsAndNames) {
  LuaState S;
  S.luaopen();
  // The two assignments share one chunk; Lua needs no separator between statements, so the blank
  // before "values" is enough.
  S.Do(std::string("defs = ") + GetParam().defs + " values = " + GetParam().values);
  // Starts with a leftover word: every expected text lacks [stale], so the call has to replace the
  // vector's content rather than append to it, even when it composes nothing.
  std::vector<std::string> words{"stale"};
  progComposeValues(S["defs"], S["values"], words);
  EXPECT_EQ(joined(words), GetParam().words);
}

// With format '=' a value is joined to its name, so n and 3 become n=3. The file parameter has no
// format and gives the bare value, and the switch gives its switch_true text.
#define N3V_DEFS                                                               \
  "{{name='n', typ='int', format='='}, {name='v', typ='bool', switch_true='-v'}," \
  " {name='f', typ='file'}}"

INSTANTIATE_TEST_SUITE_P(Defs, ComposeValues, testing::Values(
    ComposeCase{"int_bool_file", N3V_DEFS,
                "{{name='n', value=3}, {name='v', value=true}, {name='f', value='mesh.dat'}}",
                "[n=3][-v][mesh.dat]"},
    ComposeCase{"values_found_by_name", N3V_DEFS,
                "{{name='f', value='mesh.dat'}, {name='n', value=3}, {name='v', value=true}}",
                "[n=3][-v][mesh.dat]"},
    ComposeCase{"double_six_decimals", "{{name='t', typ='double', format='='}}",
                "{{name='t', value=0.5}}", "[t=0.500000]"},
    ComposeCase{"double_too_wide_for_a_small_buffer", "{{name='t', typ='double'}}",
                "{{name='t', value=-123456789012345}}", "[-123456789012345.000000]"},
    ComposeCase{"bool_false_without_switch_false", "{{name='v', typ='bool', switch_true='-v'}}",
                "{{name='v', value=false}}", ""},
    ComposeCase{"bool_false_with_switch_false",
                "{{name='v', typ='bool', switch_true='-v', switch_false='-q'}}",
                "{{name='v', value=false}}", "[-q]"},
    ComposeCase{"string_with_blanks_is_one_word", "{{name='s', typ='string'}}",
                "{{name='s', value='a b'}}", "[a b]"},
    ComposeCase{"wrong_value_types_give_nothing",
                "{{name='n', typ='int'}, {name='v', typ='bool', switch_true='-v'}}",
                "{{name='n', value='many'}, {name='v', value=1}}", ""},
    ComposeCase{"unknown_type_skipped", "{{name='z', typ='colour'}, {name='n', typ='int'}}",
                "{{name='z', value=1}, {name='n', value=2}}", "[2]"},
    ComposeCase{"list_ends_at_missing_typ", "{{name='n', typ='int'}, {name='x'}, {name='m', typ='int'}}",
                "{{name='n', value=1}, {name='x', value=2}, {name='m', value=3}}", "[1]"},
    ComposeCase{"no_stored_value", "{{name='n', typ='int'}}", "{}", ""},
    // A number is passed as shown or not at all: never clamped, cut or
    // rounded to six decimals.
    ComposeCase{"int_typed_text", "{{name='n', typ='int'}}", "{{name='n', value='42'}}", "[42]"},
    ComposeCase{"int_limits", "{{name='n', typ='int'}, {name='m', typ='int'}}",
                "{{name='n', value=2147483647}, {name='m', value=-2147483648}}",
                "[2147483647][-2147483648]"},
    ComposeCase{"int_beyond_range", "{{name='n', typ='int'}, {name='m', typ='int'}}",
                "{{name='n', value=1e+20}, {name='m', value='99999999999'}}", ""},
    ComposeCase{"int_with_fraction", "{{name='n', typ='int'}}", "{{name='n', value=3.5}}", ""},
    ComposeCase{"double_typed_text", "{{name='t', typ='double'}}", "{{name='t', value='0.1'}}",
                "[0.100000]"},
    ComposeCase{"double_below_six_decimals", "{{name='t', typ='double'}, {name='u', typ='double'}}",
                "{{name='t', value=1e-7}, {name='u', value=0.1234567}}", "[1e-07][0.1234567]"},
    ComposeCase{"double_large", "{{name='t', typ='double'}}", "{{name='t', value=1e+20}}",
                "[100000000000000000000.000000]"},
    ComposeCase{"double_not_finite", "{{name='t', typ='double'}}", "{{name='t', value=1/0}}", ""},
    ComposeCase{"empty_definitions", "{}", "{}", ""}),
    [](testing::TestParamInfo<ComposeCase> const& i) { return std::string(i.param.name); });

// ------------------------------------------------------------ the runner's arg

struct ArgCase {
  const char* name;
  // Sets up the global arg that the run finds; it may also be nil, which has to be restored as
  // nil.
  const char* before;  // Lua statement run first
  const char* params;
  const char* seen;    // what the script saw: "n:#arg:words"
  // Can compare arg with the global before, which the test sets to the same table ahead of the
  // run.
  const char* after;   // Lua expression checked after the run
};
void PrintTo(ArgCase const& c, std::ostream* os) { *os << c.name; }

class RunnerArgs : public testing::TestWithParam<ArgCase> {};

// Runs a real script file that records what it finds in arg, then checks two things: the words it
// saw, and the state of the global arg once the run is over.
TEST_P(RunnerArgs, WordsReachTheScriptOnlyAsArg) {
  vxtest::TempDir dir("progstartup_args");
  // The script leaves its result in the global seen. It reports arg.n and #arg separately because
  // a leftover entry could make the two differ.
  std::string script = dir.write(
      "prog.lua", "seen = arg.n .. ':' .. #arg .. ':' .. table.concat(arg, ',')\n");
  LuaState S;
  S.luaopen();
  S.Do(GetParam().before);
  // Keeps a second reference to the table, so arg == before later tests that it is the same table
  // and not one with equal content.
  S.Do("before = arg");
  progRunWithArgs(S.L(), GetParam().params, script);
  std::string seen;
  EXPECT_TRUE(LuaObjGet(seen, S["seen"]));
  EXPECT_EQ(seen, GetParam().seen);
  // Wraps the expression in a chunk that stores its result, so that a false condition fails the
  // test with the expression's text as the message.
  S.Do(std::string("ok = (") + GetParam().after + ")");
  bool ok = false;
  EXPECT_TRUE(LuaObjGet(ok, S["ok"]) && ok) << GetParam().after;
  // One case carries words that would assign this global if the parameter text were pasted into a
  // quoted or long-bracket string of a chunk. It has to stay nil in every case.
  EXPECT_TRUE(S["injected"].is_nil());
}

// Unlike progsParamSplit, the runner skips repeated and leading blanks: "  a   b " still gives two
// words. An existing arg table is reused, so after the run it holds the new words, keeps its
// element 0 and has lost old entries: {'w','x','y','z'} run with "q" ends with one element.
INSTANTIATE_TEST_SUITE_P(Params, RunnerArgs, testing::Values(
    ArgCase{"empty_params", "arg = {}", "", "0:0:", "arg == before and arg.n == 0"},
    ArgCase{"three_words", "arg = {[0]='main.lua'}", "n=3 -v mesh.dat", "3:3:n=3,-v,mesh.dat",
            "arg == before and arg[0] == 'main.lua' and arg[3] == 'mesh.dat'"},
    ArgCase{"several_blanks", "arg = {}", "  a   b ", "2:2:a,b", "arg == before and arg.n == 2"},
    ArgCase{"stale_entries_cleared", "arg = {'w', 'x', 'y', 'z', n = 4}", "q", "1:1:q",
            "arg == before and #arg == 1 and arg[2] == nil"},
    ArgCase{"no_arg_table", "arg = nil", "a b", "2:2:a,b", "arg == nil"},
    ArgCase{"words_are_not_code", "arg = {}", "\"),injected=1,(\" ]]injected=1--",
            "2:2:\"),injected=1,(\",]]injected=1--", "arg == before and arg.n == 2"}),
    [](testing::TestParamInfo<ArgCase> const& i) { return std::string(i.param.name); });

// The script's error is reported on the luacxx channel and the call returns normally, so restoring
// arg must not depend on the script reaching its end.
TEST(RunnerArgs, AFailingScriptStillGetsArgBack) {
  vxtest::TempDir dir("progstartup_args");
  std::string script = dir.write("prog.lua", "error('broken program')\n");
  LuaState S;
  S.luaopen();
  S.Do("arg = {'old'} before = arg");
  // Has to exist before the run, since it collects the reports made during its lifetime.
  ReportCatcher reports({"luacxx"});
  progRunWithArgs(S.L(), "a b", script);
  EXPECT_NE(reports.messages.find("broken program"), std::string::npos) << reports.messages;
  bool same = false;
  S.Do("same = (arg == before)");
  EXPECT_TRUE(LuaObjGet(same, S["same"]) && same);
}

// ------------------------------------------------------------ layout heights

struct HeightCase {
  int height, d;
};
void PrintTo(HeightCase const& c, std::ostream* os) { *os << "H" << c.height; }

// The heights are process-wide variables, so each case puts them back to 25 and 20; otherwise
// later layout tests would start from the last height set here.
class WidgetHeight : public testing::TestWithParam<HeightCase> {
protected:
  void TearDown() override { progStartupReset(); }
};

// Checks the returned row height and both globals, since the layout code relies on the pair being
// changed together.
TEST_P(WidgetHeight, RowHeightIsTheFieldHeightOver1_25) {
  EXPECT_EQ(progParamWidgetH(GetParam().height), GetParam().d);
  EXPECT_EQ(prog_H, GetParam().height);
  EXPECT_EQ(prog_D, GetParam().d);
}

// 25 / 1.25 is 20 and 30 / 1.25 is 24. The height 4 gives 3.2, which has to come out as 3, showing
// that the fraction is dropped.
INSTANTIATE_TEST_SUITE_P(Heights, WidgetHeight,
                         testing::Values(HeightCase{25, 20}, HeightCase{30, 24}, HeightCase{4, 3}),
                         [](testing::TestParamInfo<HeightCase> const& i) {
                           return "H" + std::to_string(i.param.height);
                         });

// ------------------------------------------------------------ definitions

TEST(ParamDefinitions, NumberingRestartsOnlyOnANilList) {
  // The running parameter number is shared by the whole process, so it is reset before the first
  // definition and again at the end for the tests that follow.
  progParamIndexReset();
  LuaState S;
  S.luaopen();
  // The global defs is still nil here, which creates the list and starts the numbering at 1; the
  // switch after it becomes entry 2.
  progParamValue(LuaObjRef(S["defs"]), "count", "n", "int");
  progParamSwitch(LuaObjRef(S["defs"]), "v", "-v", nullptr);
  // The reference is made while the global is nil and used once it holds a table, so it has to
  // look up the global at the time of use.
  LuaObjRef other(S["other"]);
  S.Do("other = {}");
  // The list exists already, though it is empty, so the numbering goes on: the entry lands at
  // other[3] and other[1] stays nil.
  progParamValue(other, "size", "s", "double");
  // Joins the fields so that one comparison covers them all. The expected text reads n, int,
  // count, = for entry 1 and v, bool, -v, nil, nil for entry 2, where the null switch_false leaves
  // its field unset.
  S.Do("r = defs[1].name..defs[1].typ..defs[1].desc..defs[1].format.."
       "'|'..defs[2].name..defs[2].typ..defs[2].switch_true..tostring(defs[2].switch_false)"
       "..tostring(defs[2].format)..'|'..tostring(other[1])..other[3].name");
  std::string r;
  EXPECT_TRUE(LuaObjGet(r, S["r"]));
  EXPECT_EQ(r, "nintcount=|vbool-vnilnil|nils");
  progParamIndexReset();
}

TEST(ParamsGroupValues, AppendedInOrderThenFoundByName) {
  LuaState S;
  S.luaopen();
  S.Do("defs = {{name='n', typ='int', default=1}, {name='f', typ='file'}}");
  ParamsGroup g;
  // The global vals is nil at this point; the table comes into being with the first value
  // requested.
  g.values = new LuaObjRef(S["vals"]);
  *g.value(LuaObjRef(S["defs"][2])) = Ptr<LuaType>(new LuaString("x.dat"));
  *g.value(LuaObjRef(S["defs"][1])) = Ptr<LuaType>(new LuaNumber(5));
  // A second request for n has to find the stored 5, neither resetting it to the default 1 nor
  // adding a third entry.
  LuaObjRef again = g.value(LuaObjRef(S["defs"][1]));
  int n = 0;
  EXPECT_TRUE(LuaObjGet(n, *again));
  EXPECT_EQ(n, 5);
  // Entries stand in the order they were first requested, f before n, although the definitions
  // list n first. Hence 2, then f with x.dat, then n with 5.
  S.Do("r = #vals..vals[1].name..vals[1].value..vals[2].name..vals[2].value");
  std::string r;
  EXPECT_TRUE(LuaObjGet(r, S["r"]));
  EXPECT_EQ(r, "2fx.datn5");
}

// The settings file's interpreter is not the start-up script's: a default
// that cannot cross is reported with its program and parameter, and the
// parameter starts without a value; plain defaults cross by value.
TEST(ParamsGroupValues, ADefaultThatCannotCrossIsReported) {
  // S holds the definitions and T the stored values, so each default has to be carried from one
  // interpreter to the other.
  LuaState S, T;
  S.luaopen();
  T.luaopen();
  // The table and the function belong to their interpreter and can't be carried over; the number 4
  // can.
  S.Do("defs = {{name='f', typ='file', default={}}, {name='g', typ='file', default=print},"
       " {name='n', typ='int', default=4}}");
  ParamsGroup g;
  g.program = "mesher";
  g.values = new LuaObjRef(T["vals"]);
  testing::internal::CaptureStdout();
  // Each request adds an entry and tries to fill it with the default. The capture has to be
  // running already, as the reports go to standard output.
  for (int i = 1; i <= 3; ++i) g.value(LuaObjRef(S["defs"][i]));
  std::string out = testing::internal::GetCapturedStdout();
  for (const char* text :
       {"program 'mesher', parameter 'f': can not move a table between different Lua states",
        "program 'mesher', parameter 'g': can not move a function between different Lua states"})
    EXPECT_NE(out.find(text), std::string::npos) << out;
  // All three entries exist even where the default failed: f and g have a name and a nil value, n
  // has its 4.
  T.Do("r = #vals .. vals[1].name .. tostring(vals[1].value) .. vals[2].name .."
       " tostring(vals[2].value) .. vals[3].name .. vals[3].value");
  std::string r;
  EXPECT_TRUE(LuaObjGet(r, T["r"]));
  EXPECT_EQ(r, "3fnilgniln4");
}

// ------------------------------------------------------------ program selection

struct SelectCase {
  const char* name;
  const char* progs;  // Lua expression of the program table
  const char* gui;    // Lua expression of the dialog-state table
  // Index into the definitions starting at 1; 0 means that no program is selected.
  int id;
  // The flag as Lua text, so that true, false and an unset nil can be told apart.
  const char* params_valid;
};
void PrintTo(SelectCase const& c, std::ostream* os) { *os << c.name; }

class SelectedProgram : public testing::TestWithParam<SelectCase> {};

// Program a has two definitions, so the three rows are a, a and b. Looking a row up by name alone
// would map row 2 to the first a.
#define A_A_B "{progs={'a','b'}, defs={{name='a'}, {name='a'}, {name='b'}}}"

// Constructs the dialog object without showing it; the selection and the flag have to be right
// before any window exists.
TEST_P(SelectedProgram, RowsMapToDefinitions) {
  StartupEnv env;
  LuaState S;
  S.luaopen();
  S.Do(std::string("progs = ") + GetParam().progs + " gui = " + GetParam().gui);
  ProgParamsGUI g{LuaObjRef(S["progs"]), LuaObjRef(S["gui"])};
  EXPECT_EQ(g.get_selected_prog_id(), GetParam().id);
  S.Do("pv = tostring(gui.params_valid)");
  std::string pv;
  EXPECT_TRUE(LuaObjGet(pv, S["pv"]));
  EXPECT_EQ(pv, GetParam().params_valid);
}

// A bad row (0, 4 or text) selects nothing but leaves params_valid true. The flag turns false when
// no listed program has a definition, and a stored false doesn't survive when there is one.
INSTANTIATE_TEST_SUITE_P(Rows, SelectedProgram, testing::Values(
    SelectCase{"row1_first_a", A_A_B, "{prog=1}", 1, "true"},
    SelectCase{"row2_second_a", A_A_B, "{prog=2}", 2, "true"},
    SelectCase{"row3_b", A_A_B, "{prog=3}", 3, "true"},
    SelectCase{"row_out_of_range", A_A_B, "{prog=4}", 0, "true"},
    SelectCase{"row_zero", A_A_B, "{prog=0}", 0, "true"},
    SelectCase{"row_not_a_number", A_A_B, "{prog='x'}", 0, "true"},
    SelectCase{"stored_false_flag_cleared", A_A_B, "{prog=1, params_valid=false}", 1, "true"},
    SelectCase{"no_definitions", "{progs={'a'}, defs={{name='z'}}}", "{prog=1}", 0, "false"}),
    [](testing::TestParamInfo<SelectCase> const& i) { return std::string(i.param.name); });

// Calls the selection handler with no window open. Row 3 is b, so its entry in params_list becomes
// the current params, and the current directory is stored for b, which had none.
TEST(SelectedProgram, ClosedDialogTakesTheSelectionAndDirectory) {
  StartupEnv env;
  LuaState S;
  S.luaopen();
  S.Do("progs = " A_A_B " gui = {prog=3, params_list={b='x y'}}");
  ProgParamsGUI g{LuaObjRef(S["progs"]), LuaObjRef(S["gui"])};
  g.on_prog();
  EXPECT_EQ(g.e_name, "b");
  std::string params, wrkdir;
  EXPECT_TRUE(LuaObjGet(params, S["gui"]["params"]));
  EXPECT_EQ(params, "x y");
  EXPECT_TRUE(LuaObjGet(wrkdir, S["gui"]["wrkdir_list"]["b"]));
  EXPECT_EQ(wrkdir, env.work());
}

TEST(SelectedProgram, AWorkingDirectoryThatCannotBeEnteredIsInvalid) {
  StartupEnv env;
  LuaState S;
  S.luaopen();
  // Nothing creates this directory, so entering it fails.
  std::string gone = env.dir.path() + "/gone";
  S.Do("progs = " A_A_B " gui = {prog=1, wrkdir=" + luacxx_quoted_literal(gone) + "}");
  // The constructor itself tries to enter the stored directory and records the outcome in
  // wrkdir_valid.
  ProgParamsGUI g{LuaObjRef(S["progs"]), LuaObjRef(S["gui"])};
  bool valid = true;
  EXPECT_TRUE(LuaObjGet(valid, S["gui"]["wrkdir_valid"]));
  EXPECT_FALSE(valid);
  char buf[4096];
  // The working directory belongs to the whole process; a failed change has to leave it where it
  // was.
  EXPECT_EQ(std::string(getcwd(buf, sizeof buf)), env.work());
  S.Do("gui.wrkdir = " + luacxx_quoted_literal(env.dir.path()));
  // Reads gui.wrkdir again, so a corrected path sets the flag back to true and moves the process
  // there.
  g.change_wrkdir();
  EXPECT_TRUE(LuaObjGet(valid, S["gui"]["wrkdir_valid"]));
  EXPECT_TRUE(valid);
  EXPECT_EQ(std::string(getcwd(buf, sizeof buf)), env.dir.path());
}

// ------------------------------------------------------------ runner failures

TEST(RunnerFailures, NoDataFileStateIsReported) {
  StartupEnv env;
  LuaState S;
  S.luaopen();
  S.DoFile(StartupEnv::fixture("startup.lua"));
  S.Do("gui = {prog=1, params='a'}");
  ProgModuleState& m = prog_module();
  // Fills the holder by hand, because the slot handlers take the dialog and its tables from the
  // module state and not from arguments.
  m.prog_gui_state = new LuaObjRef(S["gui"]);
  m.progstartup_gui = new ProgParamsGUI(LuaObjRef(S["progstartup"]), LuaObjRef(S["gui"]));
  ReportCatcher reports({"wincxx"});
  // Calls both handlers directly, as the slots would. Each has to report and return when there is
  // no data-file state, so the same message is expected twice, each ended by a bar.
  m.on_prog_run();
  m.on_prog_info();
  EXPECT_EQ(reports.messages,
            "no data-file Lua state to run program 'graphic/test_prog.lua' in (progStartup)|"
            "no data-file Lua state to run program 'graphic/test_prog.lua' in (progStartup)|");
}

// ------------------------------------------------------------ state file

TEST(StateFile, ReadOnceKeptAndWrittenOnRelease) {
  StartupEnv env;
  progStateOpen();
  ProgModuleState& m = prog_module();
  LuaStatePersistent* state = m.prog_state.get();
  EXPECT_TRUE((**m.prog_gui_state).is_nil());
  (**m.prog_gui_state)["prog"] = Ptr<LuaType>(new LuaNumber(2));
  // Opening again has to keep the existing state; a second one would read the file anew and lose
  // the value just assigned.
  progStateOpen();
  EXPECT_EQ(m.prog_state.get(), state);
  // Drops the reference alone. The next open makes a new one on the same state, and the 2 is still
  // there because it lives in the interpreter and not in the reference.
  m.prog_gui_state = Ptr<LuaObjRef>();
  progStateOpen();
  int prog = 0;
  EXPECT_TRUE(LuaObjGet(prog, (**m.prog_gui_state)["prog"]));
  EXPECT_EQ(prog, 2);
  // Assigning a value writes nothing yet; the file is written when the state is released by the
  // reset below.
  EXPECT_EQ(vxtest::read_file(env.state_file()), "");
  progStartupReset();
  // Reads the file back in an independent interpreter, which shows that it is a Lua chunk that
  // sets the global gui.
  LuaState S;
  S.luaopen();
  S.DoFile(env.state_file());
  EXPECT_TRUE(LuaObjGet(prog, S["gui"]["prog"]));
  EXPECT_EQ(prog, 2);
  EXPECT_NE(env.state_file().find("/config/"), std::string::npos);
}

// A damaged settings file: one report naming it, the dialog's state starts
// empty (its defaults), and the file is left as it is when the state goes.
TEST(StateFile, ADamagedFileStartsWithDefaultsAndIsKept) {
  StartupEnv env;
  std::string damaged = vxtest::read_file(vxtest::path("PROGSTARTUP_FIXTURES") + "/prog_syntax.ini");
  // Stops here if the fixture is empty, since an empty file would not exercise the damaged case.
  ASSERT_FALSE(damaged.empty());
  {
    // The unnamed stream is flushed and closed at the end of the statement, so the file is
    // complete before progStateOpen reads it.
    std::ofstream(env.state_file()) << damaged;
  }
  // The capture spans both opening and release, so a second report made while the state goes would
  // be seen as well.
  testing::internal::CaptureStderr();
  progStateOpen();
  ProgModuleState& m = prog_module();
  EXPECT_TRUE((**m.prog_gui_state).is_nil());
  (**m.prog_gui_state)["prog"] = Ptr<LuaType>(new LuaNumber(2));
  progStartupReset();
  std::string out = testing::internal::GetCapturedStderr();
  std::string report = "Settings file " + env.state_file() + " did not load (";
  size_t at = out.find(report);
  EXPECT_NE(at, std::string::npos) << out;
  // Searches on from behind the first report; finding the path again would mean that the file was
  // reported twice.
  EXPECT_EQ(out.find(env.state_file(), at + report.size()), std::string::npos) << out;
  // Although prog was set to 2 in the meantime, the release must not write over a file that failed
  // to load.
  EXPECT_EQ(vxtest::read_file(env.state_file()), damaged);
}

// A pipe in place of the settings file is never opened: the dialog starts
// at once with its defaults, and the pipe stays a pipe.
TEST(StateFile, APipeIsNotOpened) {
  StartupEnv env;
  // Opening a pipe for reading blocks until a writer appears, and there is none here, so code that
  // opened it would hang this test.
  ASSERT_EQ(mkfifo(env.state_file().c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  progStateOpen();
  EXPECT_TRUE((**prog_module().prog_gui_state).is_nil());
  progStartupReset();
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("Settings file " + env.state_file() +
                     " did not load (it is not a regular file (a pipe or a device); it is not read)"),
            std::string::npos)
      << out;
  struct stat st;
  // lstat looks at the path itself, so it shows whether the release replaced the pipe with a
  // regular file.
  ASSERT_EQ(lstat(env.state_file().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace

namespace {

// ------------------------------------------------------------ parameter layout

struct LayoutCase {
  const char* name;
  int field_height;  // for progParamWidgetH
  const char* widgets;  // label x y w h [input type] per widget, in child order
  int height;
};
void PrintTo(LayoutCase const& c, std::ostream* os) { *os << c.name; }

// Each case changes the process-wide heights, so they are restored afterwards.
class ParamsLayout : public testing::TestWithParam<LayoutCase> {
protected:
  void TearDown() override { progStartupReset(); }
};

// Gives one line per widget, with an empty label for a null one. The input type is added to text
// fields alone, so the check box and the "..." button end after their height.
std::string describe(Fl_Widget* w) {
  std::string s = std::string(w->label() ? w->label() : "") + " " + std::to_string(w->x()) + " " +
                  std::to_string(w->y()) + " " + std::to_string(w->w()) + " " +
                  std::to_string(w->h());
  if (Fl_Input* in = dynamic_cast<Fl_Input*>(w))
    s += in->input_type() == FL_INT_INPUT     ? " int"
         : in->input_type() == FL_FLOAT_INPUT ? " float"
                                              : " text";
  return s + "\n";
}

TEST_P(ParamsLayout, RowsStackBelowTheWindow) {
  // Has to come before on_params, which takes its row positions and sizes from the current
  // heights.
  progParamWidgetH(GetParam().field_height);
  LuaState S;
  S.luaopen();
  S.Do("defs = {{name='n', typ='int', desc='count', format='='}, {name='v', typ='bool'},"
       " {name='f', typ='file'}, {name='t', typ='double'}, {name='s', typ='string'},"
       " {name='z', typ='colour'}}");
  // FLTK adds a new widget to the current group; clearing it keeps the window from becoming a
  // child of a group left open elsewhere.
  Fl_Group::current(nullptr);
  wWindow win(400, 300, "params");
  // The window's constructor made it the current group; this closes it again.
  win.end();
  ParamsGroup g;
  g.window = &win;
  g.defs = new LuaObjRef(S["defs"]);
  g.values = new LuaObjRef(S["vals"]);
  testing::internal::CaptureStdout();
  g.on_params();
  // The definition z has an unknown type: it is reported, gets no widget and doesn't disturb the
  // other rows.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "progstartup warning: unknown type <colour>");
  std::string widgets;
  for (int i = 0; i < win.children(); ++i)
    widgets += describe(win.child(i));
  EXPECT_EQ(widgets, GetParam().widgets);
  EXPECT_EQ(g.height, GetParam().height);
  // Six widgets but five parameters, as the "..." button belongs to the file parameter f and z is
  // left out.
  EXPECT_EQ(g.params.size(), 5u);
}

// With field height 25 and row height 20, the first row starts at 300 + 20 = 320. A text field
// follows after a gap of 20 and the check box after 10: 320 + 25 + 10 = 355. The file field gives
// up 25 of its 380 for the square button. The last row ends at 485 + 25 = 510, so the added height
// is 210.
INSTANTIATE_TEST_SUITE_P(Heights, ParamsLayout, testing::Values(
    LayoutCase{"default_heights", 25,
               "count 10 320 380 25 int\n"
               "v 10 355 380 20\n"
               "f 10 395 355 25 text\n"
               "... 365 395 25 25\n"
               "t 10 440 380 25 float\n"
               "s 10 485 380 25 text\n",
               210},
    LayoutCase{"field_height_30", 30,
               "count 10 324 376 30 int\n"
               "v 10 364 376 24\n"
               "f 10 412 346 30 text\n"
               "... 356 412 30 30\n"
               "t 10 466 376 30 float\n"
               "s 10 520 376 30 text\n",
               250}),
    [](testing::TestParamInfo<LayoutCase> const& i) { return std::string(i.param.name); });

}  // namespace

extern "C" int luaopen_mgraphic(lua_State* L);

namespace {

// ------------------------------------------------------------ script binding

struct BindingCase {
  const char* name;
  const char* args;      // LOG stands for the log file's path
  // The three flags as 1 or 0, the last telling whether a log file is open. "error" means that the
  // Lua call failed.
  const char* settings;  // "stdout stderr log" of the installed publisher, or "error"
  const char* log;       // the log file afterwards (it held "old\n")
};
void PrintTo(BindingCase const& c, std::ostream* os) { *os << c.name; }

class PublisherBinding : public testing::TestWithParam<BindingCase> {};

TEST_P(PublisherBinding, ZeroToFourArgumentsWithDefaults) {
  StartupEnv env;
  // Gives the log some earlier content, so that appending to it and replacing it can be told
  // apart.
  std::string log = env.dir.write("errors.log", "old\n");
  std::string args = GetParam().args;
  for (size_t i = args.find("LOG"); i != std::string::npos; i = args.find("LOG"))
    args.replace(i, 3, luacxx_quoted_literal(log));
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  luaopen_mgraphic(L);
  std::string chunk = "mgraphic.progSetErrorPublisherGUI(" + args + ")";
  // Stays as it is when the chunk raises an error, as with an argument of the wrong type.
  std::string settings = "error";
  if (luaL_dostring(L, chunk.c_str()) == 0) {
    // The publisher is a global of the process; the cast checks that the binding installed the GUI
    // kind.
    auto* p = dynamic_cast<ErrorPublisherGUI*>(error_publisher.get());
    settings = p ? std::to_string(p->to_stdout) + " " + std::to_string(p->to_stderr) + " " +
                       std::to_string(p->file != nullptr)
                 : "other";
  }
  // The interpreter closes first, so the installed publisher must not depend on it.
  lua_close(L);
  EXPECT_EQ(settings, GetParam().settings);
  error_publisher = Ptr<ErrorPublisher>();  // closes the log
  EXPECT_EQ(vxtest::read_file(log), GetParam().log);
}

// Without arguments, standard output is on and the rest is off. A log path alone opens the file
// for appending and keeps "old"; a false fourth argument empties it.
INSTANTIATE_TEST_SUITE_P(Args, PublisherBinding, testing::Values(
    BindingCase{"none", "", "1 0 0", "old\n"},
    BindingCase{"stdout_off", "false", "0 0 0", "old\n"},
    BindingCase{"stderr_on", "false, true", "0 1 0", "old\n"},
    BindingCase{"log_appended", "true, true, LOG", "1 1 1", "old\n"},
    BindingCase{"log_replaced", "true, false, LOG, false", "1 0 1", ""},
    BindingCase{"wrong_type", "'yes'", "error", "old\n"}),
    [](testing::TestParamInfo<BindingCase> const& i) { return std::string(i.param.name); });

TEST(PublisherBinding, WidgetHeightFromScripts) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  luaopen_mgraphic(L);
  // A failed assert makes luaL_dostring return a nonzero status, so this checks the value that the
  // script itself receives.
  EXPECT_EQ(luaL_dostring(L, "assert(mgraphic.progParamWidgetH(30) == 24)"), 0);
  lua_close(L);
  // The height is kept in the module and not in the interpreter, so it outlives lua_close and has
  // to be reset below.
  EXPECT_EQ(prog_H, 30);
  progStartupReset();
}

}  // namespace
