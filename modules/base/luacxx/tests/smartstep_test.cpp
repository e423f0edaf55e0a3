// Step sequences in both forms: counting, running numbers, copies, removals
// releasing the objects their steps address, clearing and stored values.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <memory>

#include "luacxx/luacxxp.h"
#include "luacxx/smartstep.h"
#include "smart_fixture.h"

namespace {

class Steps : public LuaFixture {
protected:
  vxtest::TempDir tmp{"smartstep"};
  std::string file = tmp.file("run.lua");
  std::string sdf = file + ".sdf";

  LuaObjRef ref(const char* path) { return LuaObjRef(S[path]); }
  // Appends the step that the Lua expression builds.
  void append(SmartStep& s, const char* lua_table) {
    run((std::string("step_in = ") + lua_table).c_str());
    s.append(ref("step_in"));
  }
  // Reads step i into a fresh table and returns `expr` over it (as `t`).
  std::string read(SmartStep& s, int i, const char* expr) {
    run("t = {}");
    if (!s.read(ref("t"), i)) return "absent";
    return text(expr);
  }
  std::string text(const char* expr) {
    LuaList r = S.Do(std::string("return tostring(") + expr + ")");
    std::string out;
    if (r.size() > 0) LuaObjGet(out, LuaObj(r[1]));
    return out;
  }
  // The running numbers of the file's list, position by position up to 6.
  std::string numbers() {
    return lua_eval_file(file,
                         "(function() local o = {} for i = 1, 6 do "
                         "o[i] = tsol and tsol[i] and tostring(tsol[i].step) or '-' end "
                         "return table.concat(o, ' ') end)()");
  }
  // Five steps, each owning the data file of the object it addresses.
  void five_with_data(SmartStep& s) {
    Ptr<SmartData> smd = s.get_smd();
    for (int i = 1; i <= 5; ++i) {
      int addr = -1;
      touch(smd->write_member(addr, nullptr));
      std::string t = "{addr_x = " + std::to_string(addr) + ", label = 's" + std::to_string(i) + "'}";
      append(s, t.c_str());
    }
  }
};

TEST_F(Steps, MissingFileHasNoStepsAndTheFirstAppendWritesIt) {
  SmartStep s(file.c_str());
  EXPECT_EQ(listing(tmp.path()), "");  // construction touches nothing
  EXPECT_EQ(s.nsteps(), 0);
  EXPECT_EQ(listing(tmp.path()), "");
  append(s, "{x = 1.5, name = 'a \"q\" \\\\ ]] b\\nc', ok = true, arr = {1, 'two', false}}");
  EXPECT_EQ(s.nsteps(), 1);
  EXPECT_EQ(listing(tmp.path()), "run.lua");
  EXPECT_EQ(numbers(), "1 - - - - -");
  EXPECT_EQ(lua_eval_file(file, "tsol[1].name"), "a \"q\" \\ ]] b\nc");
  EXPECT_EQ(read(s, 1, "t.x .. '|' .. tostring(t.ok) .. '|' .. t.arr[2] .. '|' .. tostring(t.arr[3])"),
            "1.5|true|two|false");
}

TEST_F(Steps, RunningNumbersFollowTheLastStep) {
  std::ofstream(file) << "tsol = { { step = 7 }, }\n";
  SmartStep s(file.c_str());
  append(s, "{}");
  EXPECT_EQ(numbers(), "7 8 - - - -");
  append(s, "{step = 20}");  // the step's own entry is copied after the number
  append(s, "{}");
  EXPECT_EQ(numbers(), "7 8 20 21 - -");
}

struct RemainCase {
  const char* name;
  bool restart;  // the removal runs on a fresh sequence, as a later run would
};
void PrintTo(RemainCase const& c, std::ostream* os) { *os << c.name; }

class StepRemain : public Steps, public ::testing::WithParamInterface<RemainCase> {};

// After a restart the objects are known only by the addresses the steps
// keep; they are released all the same.
TEST_P(StepRemain, KeepsTheNewestStepsAndReleasesTheOthersData) {
  auto s = std::make_unique<SmartStep>(file.c_str());
  five_with_data(*s);
  EXPECT_EQ(listing(sdf), "smart.sdi smart_0.dat smart_1.dat smart_2.dat smart_3.dat smart_4.dat");
  if (GetParam().restart) s = std::make_unique<SmartStep>(file.c_str());
  s->remain_last(2);
  EXPECT_EQ(s->nsteps(), 2);
  EXPECT_EQ(listing(sdf), "smart.sdi smart_3.dat smart_4.dat");
  EXPECT_EQ(sdi_summary(sdf), "new=5 alloc={3,4} free={0,1,2}");
  EXPECT_EQ(numbers(), "4 5 - - - -");
  EXPECT_EQ(read(*s, 1, "t.label .. t.addr_x"), "s43");
  s->remain_last(5);  // at most that many: nothing to remove
  EXPECT_EQ(s->nsteps(), 2);
  s.reset();
  SmartStep later(file.c_str());  // counts afresh from the file
  EXPECT_EQ(later.nsteps(), 2);
  append(later, "{}");
  EXPECT_EQ(numbers(), "4 5 6 - - -");
  // A fresh allocator reads what the removal recorded.
  int addr = -1;
  later.get_smd()->write_member(addr, nullptr);
  EXPECT_EQ(addr, 2);  // two freed: the last one freed comes back
}

INSTANTIATE_TEST_SUITE_P(Runs, StepRemain,
                         ::testing::Values(RemainCase{"same_run", false}, RemainCase{"after_restart", true}),
                         [](::testing::TestParamInfo<RemainCase> const& i) { return std::string(i.param.name); });

struct RemoveCase {
  const char* name;
  int istep, nitems;
  bool removed;
  const char* numbers;  // running numbers left, by position
  const char* files;    // data files left
};
void PrintTo(RemoveCase const& c, std::ostream* os) { *os << c.name; }

class StepRemoval : public Steps, public ::testing::WithParamInterface<RemoveCase> {};

// Steps numbered 1..4; step n addresses object n-1 by a plain and object
// n+3 by a typed address, and every step object 8, which goes only with the
// last step that holds it.
TEST_P(StepRemoval, ReleasesExactlyTheRemovedStepsAddresses) {
  SmartStep s(file.c_str());
  Ptr<SmartData> smd = s.get_smd();
  for (int i = 0; i < 9; ++i) {
    int addr = -1;
    touch(smd->write_member(addr, nullptr));
  }
  for (int i = 0; i < 4; ++i) {
    std::string t = "{addr_obj = " + std::to_string(i) + ", mesh = {_addr = " + std::to_string(i + 4) +
                    ", _type = 'Mesh'}, vals = {1, 2, 3}, addr_shared = 8}";
    append(s, t.c_str());
  }
  ino_t before = inode(file);
  RemoveCase const& c = GetParam();
  EXPECT_EQ(s.remove(c.istep, c.nitems), c.removed);
  if (!c.removed) {
    EXPECT_EQ(inode(file), before);  // not rewritten
  }
  EXPECT_EQ(numbers(), c.numbers);
  EXPECT_EQ(listing(sdf), std::string("smart.sdi") + (*c.files ? " " : "") + c.files);
  EXPECT_EQ(s.read_nsteps(), c.removed ? 4 - c.nitems : 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepRemoval,
    ::testing::Values(
        RemoveCase{"last", 4, 1, true, "1 2 3 - - -",
                   "smart_0.dat smart_1.dat smart_2.dat smart_4.dat smart_5.dat smart_6.dat smart_8.dat"},
        RemoveCase{"middle_two", 2, 2, true, "1 4 - - - -",
                   "smart_0.dat smart_3.dat smart_4.dat smart_7.dat smart_8.dat"},
        RemoveCase{"first", 1, 1, true, "2 3 4 - - -",
                   "smart_1.dat smart_2.dat smart_3.dat smart_5.dat smart_6.dat smart_7.dat smart_8.dat"},
        RemoveCase{"all", 1, 4, true, "- - - - - -", ""},
        RemoveCase{"beyond_the_end", 3, 3, false, "1 2 3 4 - -",
                   "smart_0.dat smart_1.dat smart_2.dat smart_3.dat smart_4.dat smart_5.dat smart_6.dat "
                   "smart_7.dat smart_8.dat"},
        RemoveCase{"no_items", 2, 0, false, "1 2 3 4 - -",
                   "smart_0.dat smart_1.dat smart_2.dat smart_3.dat smart_4.dat smart_5.dat smart_6.dat "
                   "smart_7.dat smart_8.dat"},
        RemoveCase{"position_zero", 0, 1, false, "1 2 3 4 - -",
                   "smart_0.dat smart_1.dat smart_2.dat smart_3.dat smart_4.dat smart_5.dat smart_6.dat "
                   "smart_7.dat smart_8.dat"},
        // Position plus count past the int range is as far beyond the end.
        RemoveCase{"count_int_max", 2, 2147483647, false, "1 2 3 4 - -",
                   "smart_0.dat smart_1.dat smart_2.dat smart_3.dat smart_4.dat smart_5.dat smart_6.dat "
                   "smart_7.dat smart_8.dat"},
        RemoveCase{"position_int_max", 2147483647, 2, false, "1 2 3 4 - -",
                   "smart_0.dat smart_1.dat smart_2.dat smart_3.dat smart_4.dat smart_5.dat smart_6.dat "
                   "smart_7.dat smart_8.dat"}),
    [](::testing::TestParamInfo<RemoveCase> const& i) { return std::string(i.param.name); });

TEST_F(Steps, MovedStepsKeepTheirEntriesAndLoseNone) {
  SmartStep s(file.c_str());
  append(s, "{a = 1, arr = {1, 2, 3}, only_first = true}");
  append(s, "{b = 2, arr = {9}, m = {_addr = 12, _type = 'T'}}");
  EXPECT_TRUE(s.remove(1, 1));
  EXPECT_EQ(read(s, 1, "tostring(t.a) .. t.b .. #t.arr .. t.arr[1] .. tostring(t.only_first) .. t.m._addr .. t.m._type"),
            "nil219nil12T");
  EXPECT_EQ(read(s, 2, "t"), "absent");
}

TEST_F(Steps, ReadingLeavesWhatTheStepLacks) {
  SmartStep s(file.c_str());
  append(s, "{arr = {1, 2}}");
  run("t = {arr = {7, 8, 9}, own = 'x'}");
  EXPECT_TRUE(s.read(ref("t"), 1));
  EXPECT_EQ(text("t.arr[1] .. t.arr[2] .. t.arr[3] .. t.own"), "129x");
  run("u = {keep = 1}");
  EXPECT_FALSE(s.read(ref("u"), 2));
  EXPECT_EQ(text("u.keep"), "1");
}

TEST_F(Steps, RefusedStepsAndEntries) {
  SmartStep s(file.c_str());
  IgnoreLuacxx luacxx;
  ErrorMsgIgnore("vandok2");
  Reports r;
  run("step_in = 5");
  s.append(ref("step_in"));
  append(s, "{first = 1, deep = {1, {2}}}");
  ErrorMsgIgnore(nullptr);
  ASSERT_EQ(r.msgs.size(), 2u);
  EXPECT_EQ(r.wheres[0], "vandok2");
  EXPECT_EQ(r.msgs[0], "expect a table (param 1)");
  EXPECT_EQ(r.msgs[1], "corrupt smart data file. table item with depth>1 not allowed. key <deep> (param 1)");
  // The partial step stays, with its number; the count does not move.
  EXPECT_EQ(numbers(), "1 - - - - -");
  EXPECT_EQ(s.nsteps(), 0);
  EXPECT_EQ(s.read_nsteps(), 1);
}

TEST_F(Steps, UserdataIsSkippedWithAWarning) {
  SmartStep s(file.c_str());
  lua_newuserdata(S.L(), 8);
  lua_setglobal(S.L(), "ud");
  testing::internal::CaptureStdout();
  append(s, "{u = ud, v = 1}");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "SmartStep::append(..): warning: skipped userdata");
  EXPECT_EQ(read(s, 1, "tostring(t.u) .. t.v"), "nil1");
}

struct AddrCase {
  const char* name;
  const char* value;  // Lua expression
  int addr;           // what the two-argument form reads; -1: nothing
  const char* type;   // null: no typed address
  int one_arg;        // what the one-argument form returns (-1 after its report)
};
void PrintTo(AddrCase const& c, std::ostream* os) { *os << c.name; }

class StepAddr : public Steps, public ::testing::WithParamInterface<AddrCase> {};

TEST_P(StepAddr, ReadsPlainAndTypedAddresses) {
  AddrCase const& c = GetParam();
  run((std::string("v = ") + c.value).c_str());
  int addr = -1;
  EXPECT_EQ(SmartStep::read_addr(ref("v"), addr), c.addr != -1);
  EXPECT_EQ(addr, c.addr);
  EXPECT_EQ(SmartStep::is_addr_type(ref("v")), c.type != nullptr);
  const char* t = SmartStep::read_type(ref("v"));
  EXPECT_EQ(t ? std::string(t) : "(null)", c.type ? c.type : "(null)");
  IgnoreLuacxx ignore;
  Reports r;
  EXPECT_EQ(SmartStep::read_addr(ref("v")), c.one_arg);
  EXPECT_EQ(r.msgs, c.one_arg >= 0 ? std::vector<std::string>() : std::vector<std::string>({"addr read failed"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, StepAddr,
                         ::testing::Values(AddrCase{"number", "12", 12, nullptr, 12},
                                           AddrCase{"numeric_string", "'7'", 7, nullptr, 7},
                                           AddrCase{"typed", "{_addr = 5, _type = 'Grid'}", 5, "Grid", 5},
                                           AddrCase{"typed_without_type", "{_addr = 3}", 3, "", 3},
                                           AddrCase{"text", "'x'", -1, nullptr, -1},
                                           AddrCase{"other_table", "{addr = 1}", -1, nullptr, -1},
                                           AddrCase{"negative", "-4", -4, nullptr, -1},
                                           AddrCase{"beyond_int", "1e300", -1, nullptr, -1},
                                           AddrCase{"typed_beyond_int", "{_addr = 2^31, _type = 'Grid'}", -1, "Grid", -1},
                                           AddrCase{"not_a_number", "0/0", -1, nullptr, -1}),
                         [](::testing::TestParamInfo<AddrCase> const& i) { return std::string(i.param.name); });

TEST_F(Steps, WritingAddresses) {
  run("v = {}; w = 0");
  SmartStep::write_addr_type(ref("v"), 5, "Grid");
  EXPECT_EQ(text("v._addr .. v._type"), "5Grid");
  SmartStep::write_addr_type(ref("w"), 5, "");
  EXPECT_EQ(text("type(w) .. w"), "number5");
  EXPECT_TRUE(SmartStep::is_addr_untyped("the_addr_x"));
  EXPECT_FALSE(SmartStep::is_addr_untyped("address"));
  run("v = {_addr = 9, _type = 'T'}");
  const char* first = SmartStep::read_type(ref("v"));
  run("v = {_addr = 9, _type = 'U'}");
  SmartStep::read_type(ref("v"));
  EXPECT_STREQ(first, "U");  // one buffer for all
}

TEST_F(Steps, ClearEmptiesDirectoryAndListButCreatesNothing) {
  {
    SmartStep s(file.c_str());
    s.clear();
    EXPECT_EQ(listing(tmp.path()), "");
  }
  SmartStep s(file.c_str());
  five_with_data(s);
  s.set_svalue("title", "kept");
  s.get_smd()->remove_first_root_member();  // ends the member access of the writes
  s.clear();
  EXPECT_EQ(listing(sdf), "smart.sdi");
  EXPECT_EQ(sdi_summary(sdf), "new=0 alloc={} free={}");
  EXPECT_EQ(lua_eval_file(file, "tostring(tsol) .. title"), "nilkept");
  EXPECT_EQ(s.nsteps(), 0);
}

TEST_F(Steps, StoredValues) {
  SmartStep s(file.c_str());
  s.set_svalue("meta.name", "run \"1\"");
  run("v = {dt = 0.25, list = {1, 2}, sub = {x = 'y'}}");
  s.set_value("params", ref("v"));
  const char* a = s.get_svalue("meta.name");
  EXPECT_STREQ(a, "run \"1\"");
  EXPECT_EQ(s.get_svalue("params.dt"), std::string("0.25"));  // numbers read as text
  EXPECT_STREQ(a, "0.25");                                    // one buffer for all
  EXPECT_EQ(s.get_svalue("absent"), nullptr);
  LuaObjRef got = s.get_value("params");
  std::string x;
  LuaObjGet(x, *LuaObjRef(got.state.wrap, "params.sub.x"));
  EXPECT_EQ(x, "y");
  EXPECT_EQ(lua_eval_file(file, "params.list[2] .. meta.name"), "2run \"1\"");
}

// What a run stored reads back in the next one: every key is held exactly
// (also through a plain interpreter, which reads the file as Lua source) or
// refused by name, and a refusal leaves the file as it was.
struct KeyCase {
  const char* name;
  const char* key;
  const char* refusal;  // null: held
  bool read_refused = false;  // get_value refuses it for the same reason
};

// A key path deeper than the value stack can walk.
const std::string too_many_components = [] {
  std::string k;
  for (int i = 0; i < 130; ++i) k += "a.";
  return k + "b";
}();
void PrintTo(KeyCase const& c, std::ostream* os) { *os << c.name; }

class StepKeys : public Steps, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(StepKeys, AreHeldExactlyOrRefusedByName) {
  KeyCase const& c = GetParam();
  SmartStep(file.c_str()).set_svalue("keep", "important");
  ino_t before = inode(file);
  run("v = {n = 1.5, s = 'x'}");
  std::string refused;
  try {
    SmartStep(file.c_str()).set_value(c.key, ref("v"));
  } catch (StepRefused const& e) {
    refused = e.what();
  }
  if (c.refusal) {
    std::string expected = "set_value: key " + luacxx_quoted_literal(c.key) + " cannot be stored: " + c.refusal;
    EXPECT_EQ(refused.find(expected), 0u) << refused;
    EXPECT_EQ(inode(file), before);
    if (c.read_refused) {
      refused.clear();
      try {
        SmartStep(file.c_str()).get_value(c.key);
      } catch (StepRefused const& e) {
        refused = e.what();
      }
      expected = "get_value: key " + luacxx_quoted_literal(c.key) + " cannot be read: " + c.refusal;
      EXPECT_EQ(refused.find(expected), 0u) << refused;
    }
  } else {
    EXPECT_EQ(refused, "");
    LuaObjRef got = SmartStep(file.c_str()).get_value(c.key);
    LuaObj o = *got;
    double n = 0;
    std::string x;
    EXPECT_TRUE(LuaObjGet(n, o["n"])) << vxtest::read_file(file);
    EXPECT_TRUE(LuaObjGet(x, o["s"]));
    EXPECT_EQ(n, 1.5);
    EXPECT_EQ(x, "x");
  }
  EXPECT_EQ(lua_eval_file(file, "keep"), "important") << vxtest::read_file(file);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StepKeys,
    ::testing::Values(
        KeyCase{"hex", "0x10", nullptr}, KeyCase{"negative", "-1", nullptr}, KeyCase{"blanks", " 3 ", nullptr},
        KeyCase{"zero", "0", nullptr}, KeyCase{"nan", "nan", nullptr}, KeyCase{"inf", "inf", nullptr},
        KeyCase{"beyond_int", "1e10", nullptr}, KeyCase{"viewer_id", "my-viewer", nullptr},
        KeyCase{"reserved_word", "end", nullptr}, KeyCase{"hash_global", "#3", nullptr},
        KeyCase{"field_nan", "a.nan", nullptr}, KeyCase{"field_hex", "a.0x10", nullptr},
        KeyCase{"field_blanks", "a. 3 ", nullptr}, KeyCase{"field_beyond_int", "a.1e10", nullptr},
        KeyCase{"field_negative", "a.-1", nullptr}, KeyCase{"field_index", "a.#2", nullptr},
        KeyCase{"field_not_a_name", "my-viewer.3d", nullptr}, KeyCase{"through_globals", "_G.g", nullptr},
        KeyCase{"empty", "", "it is empty", true},
        KeyCase{"empty_component", "a..b", "it has an empty component", true},
        KeyCase{"trailing_dot", "a.", "it has an empty component", true},
        KeyCase{"leading_dot", ".a", "it has an empty component", true},
        KeyCase{"own_list", "tsol", "the list \"tsol\" is the sequence's own"},
        KeyCase{"own_step_number", "tsol.#1.step", "the list \"tsol\" is the sequence's own"},
        KeyCase{"version", "_VERSION", "the name \"_VERSION\" is the interpreter's own"},
        KeyCase{"globals", "_G", "the name \"_G\" is the interpreter's own"},
        KeyCase{"library", "coroutine.x", "the name \"coroutine\" is the interpreter's own"},
        KeyCase{"index_zero", "b.#0", "its component \"#0\" is no index"},
        KeyCase{"index_text", "b.#x", "its component \"#x\" is no index"},
        KeyCase{"index_beyond_int", "b.#99999999999", "its component \"#99999999999\" is no index"},
        KeyCase{"too_many_components", too_many_components.c_str(), "it has more than 100 components", true}),
    [](::testing::TestParamInfo<KeyCase> const& i) { return std::string(i.param.name); });

// The writer holds to the reader's limits: a value the next read would
// refuse, or that has no written form, is refused naming the key, and what
// was stored before stays readable.
struct LimitCase {
  const char* name;
  const char* value;  // Lua expression
  const char* refusal;
  // "set_value" stores the value under "big"; "append" appends the step
  // {big = value}.
  const char* op = "set_value";
  // Text the sequence file holds before the operation, "" for the stored
  // "keep" (a hand-damaged file is kept as it is).
  const char* damaged = "";
};
void PrintTo(LimitCase const& c, std::ostream* os) { *os << c.name; }

class StepLimits : public Steps, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(StepLimits, AreRefusedAndTheFileKeepsWhatItHeld) {
  LimitCase const& c = GetParam();
  SmartStep s(file.c_str());
  std::string op = c.op;
  if (*c.damaged) {
    std::ofstream(file) << c.damaged;
  } else {
    s.set_svalue("keep", "important");
  }
  ino_t before = inode(file);
  run((std::string("v = ") + c.value).c_str());
  run("st = {big = v}");
  std::string refused;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  try {
    if (op == "append")
      s.append(ref("st"));
    else
      s.set_value("big", ref("v"));
  } catch (StepRefused const& e) {
    refused = e.what();
  }
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(refused.find(op + ": "), 0u) << refused;
  EXPECT_NE(refused.find(c.refusal), std::string::npos) << refused;
  EXPECT_EQ(inode(file), before);
  if (*c.damaged) {
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.damaged);  // as the user left it
    return;
  }
  EXPECT_STREQ(SmartStep(file.c_str()).get_svalue("keep"), "important");
  EXPECT_TRUE(SmartStep(file.c_str()).get_value("big").state.L() != nullptr);
  EXPECT_EQ(lua_eval_file(file, "tostring(big) .. tostring(tsol) .. keep"), "nilnilimportant");
  EXPECT_EQ(SmartStep(file.c_str()).read_nsteps(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, StepLimits,
    ::testing::Values(
        LimitCase{"too_large", "string.rep('y', 5 * 2^20)",
                  "is not stored (it would not read back: it is too large); " },
        LimitCase{"too_many_constants", "(function() local t = {} for i = 1, 140000 do t['k' .. i] = i + 0.5 end return t end)()",
                  "is not stored (it would not read back: constant table overflow)"},
        LimitCase{"nested_too_deeply", "(function() local t = {v = 1} for i = 1, 60 do t = {t = t} end return t end)()",
                  "is not stored (a value in it has no written form)"},
        LimitCase{"function", "print", "cannot be stored: a value of type function has no written form"},
        LimitCase{"function_inside", "{1, {x = print}}", "cannot be stored: a value of type function has no written form"},
        LimitCase{"table_inside_itself", "(function() local t = {} t.t = t return t end)()",
                  "cannot be stored: a table that holds itself has no written form"},
        LimitCase{"table_key", "{[{}] = 1}", "cannot be stored: a key of type table has no written form"},
        LimitCase{"step_too_large", "string.rep('y', 5 * 2^20)",
                  "append: the step is not stored (it would not read back: it is too large); ", "append"},
        LimitCase{"step_function", "print",
                  "append: key \"big\" cannot be stored: a value of type function has no written form", "append"},
        LimitCase{"step_table_inside_itself", "(function() local t = {} t.t = t return t end)()",
                  "append: key \"big\" cannot be stored: a table that holds itself has no written form", "append"},
        LimitCase{"step_into_a_file_that_did_not_load", "1",
                  "append: the step is not stored (it did not load); ", "append", "keep = 'imp"},
        LimitCase{"value_into_a_file_that_did_not_load", "1",
                  "set_value: key \"big\" is not stored (it did not load); ", "set_value", "keep = 'imp"}),
    [](::testing::TestParamInfo<LimitCase> const& i) { return std::string(i.param.name); });

// A step file is read by the line rule of every text reader; one that did
// not load (a zero byte, a pipe or a device, never opened) answers a read
// with a refusal naming it, and a write with what it left.
struct ReadCase {
  const char* name;
  const char* text;  // "|": a FIFO; "@": a link to /dev/zero
  size_t size;       // of text, which may hold a zero byte
  const char* a;     // the value read under "a", or the refusal of get_value
};
void PrintTo(ReadCase const& c, std::ostream* os) { *os << c.name; }

class StepReads : public Steps, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(StepReads, FollowTheLineRule) {
  ReadCase const& c = GetParam();
  std::string const t(c.text, c.size);
  if (t == "|")
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  else if (t == "@")
    ASSERT_EQ(symlink("/dev/zero", file.c_str()), 0);
  else
    std::ofstream(file, std::ios::binary) << t;
  SmartStep s(file.c_str());
  std::string got, set;
  testing::internal::CaptureStderr();
  try {
    LuaObjGet(got, *s.get_value("a"));
  } catch (StepRefused const& e) {
    got = e.what();
  }
  try {
    s.set_svalue("b", "2");
    set = "stored";
  } catch (StepRefused const& e) {
    set = e.what();
  }
  std::string const err = testing::internal::GetCapturedStderr();
  std::string const want = c.a;
  if (want.find("did not load") == std::string::npos) {
    EXPECT_EQ(got, want);
    EXPECT_EQ(set, "stored");
    EXPECT_EQ(lua_eval_file(file, "a .. b"), want + "2");
    return;
  }
  EXPECT_EQ(got, "get_value: step file " + file + " " + want) << err;
  EXPECT_EQ(set, "set_svalue: key \"b\" is not stored (it did not load); " + file + " keeps what it held");
  EXPECT_NE(err.find("Step file " + file + " " + want), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StepReads,
    ::testing::Values(ReadCase{"byte_order_mark", "\xEF\xBB\xBF" "a = 1\n", 9, "1"},
                      ReadCase{"crlf", "a = 1\r\nc = 3\r\n", 14, "1"},
                      ReadCase{"lone_cr", "c = 3\ra = 1\r", 12, "1"},
                      ReadCase{"zero_byte_in_a_comment", "-- \0\na = 1\n", 11,
                               "did not load (line 1 holds a zero byte; a text file holds none)"},
                      ReadCase{"fifo", "|", 1,
                               "did not load (it is not a regular file (a pipe or a device); it is not read)"},
                      ReadCase{"device", "@", 1,
                               "did not load (it is not a regular file (a pipe or a device); it is not read)"}),
    [](::testing::TestParamInfo<ReadCase> const& i) { return std::string(i.param.name); });

// The refusal of set_svalue("x", "1") on the file `path`, and what went to
// standard error.
std::pair<std::string, std::string> refusal_of_set(std::string const& path) {
  std::string refused;
  testing::internal::CaptureStderr();
  try {
    SmartStep(path.c_str()).set_svalue("x", "1");
  } catch (StepRefused const& e) {
    refused = e.what();
  }
  return {refused, testing::internal::GetCapturedStderr()};
}

// A file that this process holds (a window's settings) is refused at once,
// naming this process, never waited for as another one's. A write that
// cannot make the file says so, not that it kept something.
TEST_F(Steps, AHeldOrUnmadeFileIsRefusedAtOnceSayingWhy) {
  {
    LuaStatePersistent window(file.c_str());
    ASSERT_EQ(luacxx_dostring(window.pstate()->L(), "x = 0"), 0);
    ASSERT_TRUE(window.hold.held());
    auto [refused, err] = refusal_of_set(file);
    EXPECT_EQ(refused, "set_svalue: key \"x\" is not stored (it is held by this process); " + file +
                           " keeps what it held");
    EXPECT_NE(err.find("Step file " + file + " is held by this process"), std::string::npos) << err;
  }
  std::string const missing = tmp.file("no/such/run.lua");
  auto [refused, err] = refusal_of_set(missing);
  EXPECT_EQ(refused, "set_svalue: key \"x\" is not stored (it cannot be written: No such file or directory); " +
                         missing + " is not made");
  EXPECT_NE(err.find("Cannot open file for write: " + missing), std::string::npos) << err;
}

// An address file that is a pipe is not opened: the directory starts empty.
TEST_F(Steps, AnAddressFileThatIsAPipeIsNotOpened) {
  ASSERT_EQ(mkdir(sdf.c_str(), 0700), 0);
  ASSERT_EQ(mkfifo((sdf + "/smart.sdi").c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  SmartData smd(sdf.c_str());
  std::string const err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(smd.n_root_members(), 0);
  EXPECT_NE(err.find("Step-data address file " + sdf + "/smart.sdi did not load (it is not a regular file"),
            std::string::npos)
      << err;
}

// Files of earlier runs, whose keys are Lua names, read as before.
TEST_F(Steps, AFileOfAnEarlierRunReadsAsBefore) {
  std::ofstream(file) << "tsol = { { \n  step=1, \n  x=2, \n}, }\nmeta = { \n  name=\"run\", \n}\n"
                         "list = { 10, 20, }\n\n";
  SmartStep s(file.c_str());
  EXPECT_EQ(s.nsteps(), 1);
  EXPECT_STREQ(s.get_svalue("meta.name"), "run");
  EXPECT_STREQ(s.get_svalue("list.#2"), "20");
  EXPECT_STREQ(s.get_svalue("list.2"), "20");  // written as an index, read as one
  s.set_svalue("meta.more", "m");
  EXPECT_EQ(lua_eval_file(file, "meta.name .. meta.more .. list[1] .. tsol[1].x"), "runm102");
}

TEST_F(Steps, ReferenceFormKeepsTheListInTheTable) {
  run("seq = {}");
  SmartStep s(ref("seq"), sdf);
  append(s, "{x = 1}");
  append(s, "{x = 2}");
  EXPECT_EQ(text("#seq.tsol .. seq.tsol[2].step .. seq.tsol[2].x"), "222");
  EXPECT_TRUE(s.remove(1));
  EXPECT_EQ(text("#seq.tsol .. seq.tsol[1].x"), "12");
  s.set_svalue("note", "n");
  EXPECT_EQ(text("seq.note"), "n");
  EXPECT_EQ(listing(tmp.path()), "");  // nothing of the list goes to disk
  s.clear();
  EXPECT_EQ(text("seq.tsol"), "nil");
}

TEST_F(Steps, CountSignalFollowsChanges) {
  Counter changed;
  SmartStep s(file.c_str());
  s.sig_nsteps_changed.connect(changed.sl);
  append(s, "{}");
  append(s, "{}");
  s.remove(1);
  s.remove(5);
  EXPECT_EQ(changed.calls, 3);
}

}  // namespace
