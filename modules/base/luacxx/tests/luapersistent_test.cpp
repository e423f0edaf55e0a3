// Settings kept as Lua source: format, round trip and the file's lifecycle.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "lua_fixture.h"
#include "luacxx/luacxxp.h"
#include "vxtest/tempdir.h"
#include "vxtest/paths.h"

namespace {

std::string read_file(std::string const& name) {
  std::ifstream f(name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class Settings : public ::testing::Test {
protected:
  vxtest::TempDir scratch{"luacxxp"};
  const std::string& dir = scratch.path();
  std::string file = scratch.file("settings.ini");
  void run_in(LuaState* s, const char* code) { ASSERT_EQ(luacxx_dostring(s->L(), code), 0); }
};

TEST_F(Settings, WorkedExampleMatchesTheGoldenFile) {
  {
    LuaStatePersistent p(file.c_str());
    run_in(p.pstate(), "on = true; range = {x = 10}");
  }
  std::string golden = read_file(vxtest::path("LUACXX_FIXTURES") + "/settings_worked.ini");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(read_file(file), golden);
}

// Everything the writer has to get right, built by one chunk in two states.
const char* const tricky =
    "cfg = {\n"
    "  flag = true, off = false, n = 3, half = 2.5, tenth = 0.1, big = 1e20, huge = 2^40,\n"
    "  third = 1/3, neg = -7, inf = 1/0,\n"
    "  list = {10, 'twenty', {x = 1}, false},\n"
    "  mixed = {1, 2, x = 'kept'},\n"
    "  holes = {[1] = 'a', [3] = 'c'},\n"
    "  nested = {inner = {deeper = {v = 'deep'}}, empty = {}},\n"
    "  quotes = 'say \"hi\" \\\\ \"\" \"\\\\',\n"
    "  lf = 'line1\\nline2', lead = '\\nleading', brackets = 'a]]b\\n]=]c[[d]',\n"
    "  tail = 'ends in ]\\n]', crlf = 'dos\\r\\nline', zero = 'a\\0b', ctl = '\\1\\2\\t',\n"
    "  ['with space'] = 1, ['end'] = 2, ['1abc'] = 3, [''] = 4, [5] = 'five', [2.5] = 'x',\n"
    "  [true] = 'yes', ['q\"k'] = 'quoted key', ['nl\\nkey'] = 'lf key',\n"
    "}\n"
    "top = 'top level'\n"
    "_G['my-viewer'] = {x = 1, ['3d'] = {on = true}}; _G['3d'] = 'three'; _G['end'] = 0.5\n"
    "_G[' 3 '] = 3; _G['0x10'] = 16; _G['a\\0b'] = 'nul'; _G['#1'] = 'hash'\n"
    "function skipped() end\n";

// The globals above that are no Lua names.
const char* const odd_globals[] = {"my-viewer", "3d", "end", " 3 ", "0x10", "#1"};

const char* const deep_equal =
    "function deep_equal(a, b)\n"
    "  if type(a) ~= type(b) then return false end\n"
    "  if type(a) ~= 'table' then return a == b end\n"
    "  for k, v in pairs(a) do if not deep_equal(v, b[k]) then return false end end\n"
    "  for k in pairs(b) do if a[k] == nil then return false end end\n"
    "  return true\n"
    "end\n"
    "local expected = {}\n"
    "expected._G = expected\n"
    "setfenv(loadstring(TRICKY), expected)()\n"
    "expected._G = nil\n"
    "local globals = {}\n"
    "for k, v in pairs(expected) do\n"
    "  if type(v) == 'function' then expected[k] = nil else globals[k] = _G[k] end\n"
    "end\n"
    "return deep_equal(expected, globals), skipped == nil\n";

TEST_F(Settings, EveryKeyAndStringReadsBackUnchanged) {
  // written by another process: only the file carries the values over
  EXPECT_EXIT(
      {
        {
          LuaStatePersistent p(file.c_str());
          luacxx_dostring(p.pstate()->L(), tricky);
        }
        exit(0);
      },
      testing::ExitedWithCode(0), "");
  LuaStatePersistent q(file.c_str());
  LuaState* s = q.pstate();
  (*s)["TRICKY"] = Ptr<LuaType>(new LuaString(tricky));
  LuaList r = s->Do(deep_equal);
  ASSERT_EQ(r.size(), 2u);
  bool equal = false, no_function = false;
  EXPECT_TRUE(LuaObjGet(equal, LuaObj(r[1])));
  EXPECT_TRUE(LuaObjGet(no_function, LuaObj(r[2])));
  EXPECT_TRUE(equal) << read_file(file);
  EXPECT_TRUE(no_function);
  EXPECT_FALSE(q.load_failed) << q.load_why;
  for (const char* name : odd_globals)
    EXPECT_NE(read_file(file).find("_G[" + luacxx_quoted_literal(name) + "] = "), std::string::npos) << name;
}

// "_G" in a file is the file's own globals; whatever it sets "_G" to, the
// settings state keeps its own.
TEST_F(Settings, AFileCannotReplaceTheGlobalsTable) {
  std::ofstream(file) << "_G.a = 1\n_G = 5\nb = 2\n";
  LuaStatePersistent p(file.c_str());
  LuaList r = p.pstate()->Do("return a, b, type(_G), _G.b");
  ASSERT_EQ(r.size(), 4u);
  double a = 0, b = 0, gb = 0;
  std::string type;
  EXPECT_TRUE(LuaObjGet(a, LuaObj(r[1])));
  EXPECT_TRUE(LuaObjGet(b, LuaObj(r[2])));
  EXPECT_TRUE(LuaObjGet(type, LuaObj(r[3])));
  EXPECT_TRUE(LuaObjGet(gb, LuaObj(r[4])));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(type, "table");
  EXPECT_EQ(gb, 2);
}

TEST_F(Settings, ValueForms) {
  LuaState s;
  s.usropen(luaopen_base);
  luacxx_dostring(s.L(),
                  "a = 3; b = 2.5; c = 0.1; d = 1e20; e = 2^40; f = 'x\"y\\\\z'; g = 'l\\nf';"
                  "h = {}; i = {1, 2}; j = {k = {}}; m = {1, 2, x = 3}");
  struct {
    const char* key;
    const char* form;
  } cases[] = {{"a", "3"},           {"b", "2.5"},        {"c", "0.1"},
               {"d", "1e+20"},       {"e", "1099511627776"}, {"f", "\"x\\\"y\\\\z\""},
               {"g", "[[l\nf]]"},    {"h", "{ \n}"},      {"i", "{ 1, 2, }"},
               {"j", "{ \n  k={ \n  }, \n}"}};
  for (auto const& c : cases) {
    std::ostringstream os;
    LuaObjDump(LuaObjRef(s.wrap, c.key), "", os);
    EXPECT_EQ(os.str(), c.form) << c.key;
  }
  std::ostringstream mixed;
  LuaObjDump(LuaObjRef(s.wrap, "m"), "m", mixed);
  EXPECT_NE(mixed.str().find("x=3, \n"), std::string::npos) << mixed.str();  // not lost
  EXPECT_NE(mixed.str().find("[1]=1, \n"), std::string::npos) << mixed.str();
}

TEST_F(Settings, AListHoldingAFunctionIsReported) {
  LuaState s;
  s.usropen(luaopen_base);
  luacxx_dostring(s.L(), "l = {print}");
  std::ostringstream os;
  EXPECT_EXIT(LuaObjDump(LuaObjRef(s.wrap, "l"), "l", os), testing::ExitedWithCode(1), "");
  IgnoreLuacxx ignore;
  testing::internal::CaptureStdout();
  LuaObjDump(LuaObjRef(s.wrap, "l"), "l", os);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("unknown type 'function'"), std::string::npos);
  EXPECT_EQ(os.str(), "l = { ERROR: unknown type: function\n, }\n");
  EXPECT_EQ(lua_gettop(s.L()), 0);
}

TEST_F(Settings, AFileThatWouldNotReadBackIsNotWritten) {
  {
    LuaStatePersistent p(file.c_str());
    run_in(p.pstate(), "v = 1");
  }
  IgnoreLuacxx ignore;
  testing::internal::CaptureStdout();
  {
    LuaStatePersistent p(file.c_str());
    run_in(p.pstate(), "l = {print}");
    EXPECT_FALSE(p.pout());
    EXPECT_FALSE(LuaStateDump(*p.pstate(), file));
  }
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("unknown type 'function'"), std::string::npos) << out;
  EXPECT_EQ(read_file(file), "v = 1\n\n");
  // Past the reader's limits: the writer asks the reader first. The
  // refusal of a write goes to standard error.
  testing::internal::CaptureStderr();
  {
    LuaStatePersistent p(file.c_str());
    (*p.pstate())["big"] = Ptr<LuaType>(new LuaString(std::string(5 << 20, 'y')));
    EXPECT_FALSE(p.pout());
    EXPECT_EQ(p.write_why, "it would not read back: it is too large");
  }
  out = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("File " + file + " is not written: it would not read back: it is too large.\n"),
            std::string::npos) << out;
  EXPECT_EQ(read_file(file), "v = 1\n\n");
}

// Numbers read back as the same double, the sign of zero and the numbers
// closest to zero included. Each form is read between two zeros in one chunk,
// where the interpreter shares equal constants.
TEST_F(Settings, NumbersReadBackBitForBit) {
  const double cases[] = {0.0,     -0.0,   1e-31, -1e-31, 1e-30,  9.99e-31, 2.2250738585072014e-308,
                          5e-324,  -5e-324, 1e-300, 0.1,  -7,     3,        2147483647.0,
                          -2147483648.0, 4294967296.0, 1e20, 1.0 / 3};
  LuaState s;
  s.usropen(luaopen_base);
  for (double x : cases) {
    lua_pushnumber(s.L(), x);
    lua_setglobal(s.L(), "x");
    std::ostringstream form;
    LuaObjDump(LuaObjRef(s.wrap, "x"), "", form);
    LuaState back;
    back.usropen(luaopen_base);
    std::string chunk = "before = 0; x = " + form.str() + "; after = 0\n";
    ASSERT_EQ(luacxx_dostring(back.L(), chunk.c_str()), 0) << chunk;
    double got = 1, before = 1, after = 1;
    EXPECT_TRUE(LuaObjGet(got, back["x"]));
    EXPECT_TRUE(LuaObjGet(before, back["before"]));
    EXPECT_TRUE(LuaObjGet(after, back["after"]));
    EXPECT_EQ(std::memcmp(&got, &x, sizeof x), 0) << chunk;
    EXPECT_FALSE(std::signbit(before) || std::signbit(after)) << chunk;
  }
}

// Tables nested deeper than the value stack can follow have no written
// form: the report names the cause and the file keeps what it held, also
// when the save runs from the destructor.
struct DeepCase {
  const char* name;
  const char* make;  // Lua code that leaves the nested table in `deep`
};
void PrintTo(DeepCase const& c, std::ostream* os) { *os << c.name; }

class DeepSettings : public Settings, public ::testing::WithParamInterface<DeepCase> {};

TEST_P(DeepSettings, AreReportedAndLoseNothing) {
  {
    LuaStatePersistent p(file.c_str());
    run_in(p.pstate(), "v = 1");
  }
  EXPECT_EXIT(
      {
        {
          LuaStatePersistent p(file.c_str());
          luacxx_dostring(p.pstate()->L(), GetParam().make);
        }
        exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(read_file(file), "v = 1\n\n");
  LuaStatePersistent p(file.c_str());
  run_in(p.pstate(), GetParam().make);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(p.pout());
  std::ostringstream os;
  LuaObjDump(LuaObjRef(p.pstate()->wrap, "deep"), "deep", os);
  std::string const err = testing::internal::GetCapturedStderr();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("LuaObjDump: a table nested too deeply to be written is written as nil\n"),
            std::string::npos) << out;
  EXPECT_NE(err.find("is not written"), std::string::npos) << err;
  EXPECT_EQ(read_file(file), "v = 1\n\n");
  // the stream form stays Lua source, with nil where the writer stopped
  LuaState back;
  back.usropen(luaopen_base);
  EXPECT_EQ(luacxx_dostring(back.L(), os.str().c_str()), 0) << os.str();
  EXPECT_EQ(lua_gettop(p.pstate()->L()), 0);
  EXPECT_FALSE(LuaObjDump(LuaObjRef(p.pstate()->wrap, "deep"), "deep", (dir + "/dump.lua").c_str()));
}

const DeepCase deep_cases[] = {
    {"records60", "local t = {v = 1}; for i = 1, 60 do t = {t = t} end; deep = t"},
    {"lists100", "local t = {1}; for i = 1, 100 do t = {t} end; deep = t"},
    {"mixed300", "local t = {}; for i = 1, 300 do t = (i % 2 == 0) and {t} or {k = t, n = i} end; deep = t"},
};
INSTANTIATE_TEST_SUITE_P(Nesting, DeepSettings, ::testing::ValuesIn(deep_cases),
                         [](testing::TestParamInfo<DeepCase> const& i) { return std::string(i.param.name); });

TEST_F(Settings, NestingThatFitsIsWrittenWhole) {
  {
    LuaStatePersistent p(file.c_str());
    run_in(p.pstate(), "local t = {v = 'leaf'}; for i = 1, 40 do t = {t = t} end; deep = t");
  }
  LuaStatePersistent q(file.c_str());
  LuaList r = q.pstate()->Do("local t = deep; for i = 1, 40 do t = t.t end; return t.v");
  std::string leaf;
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(LuaObjGet(leaf, LuaObj(r[1])));
  EXPECT_EQ(leaf, "leaf");
}

// A fatal report ends the process without closing the file: what was
// written up to the report is in it.
TEST_F(Settings, ADumpToAFileKeepsItsTextBeforeAFatalReport) {
  LuaState s;
  s.usropen(luaopen_base);
  luacxx_dostring(s.L(), "l = {1, print}");
  EXPECT_EXIT(LuaObjDump(LuaObjRef(s.wrap, "l"), "l", file.c_str()), testing::ExitedWithCode(1), "");
  EXPECT_EQ(read_file(file), "l = { 1, ERROR: unknown type: function\n");
}

TEST_F(Settings, AStateWithEveryLibraryDumpsItsOwnGlobals) {
  LuaState full;
  full.luaopen();
  LuaState plain;
  plain.usropen(luaopen_base);
  for (LuaState* s : {&full, &plain}) luacxx_dostring(s->L(), "v = 1; mine = {package = 'p'}");
  luacxx_dostring(plain.L(), "package = {kept = true}");  // not the library: kept
  std::ostringstream f, p;
  LuaStateDump(full, f);
  LuaStateDump(plain, p);
  EXPECT_NE(f.str().find("v = 1\n"), std::string::npos) << f.str();
  EXPECT_EQ(f.str().find("package = "), std::string::npos) << f.str();
  EXPECT_NE(f.str().find("  package=\"p\", \n"), std::string::npos) << f.str();
  EXPECT_NE(p.str().find("package = { \n  kept=true, \n}\n"), std::string::npos) << p.str();
  EXPECT_EQ(lua_gettop(full.L()), 0);
}

TEST_F(Settings, SelfContainingTablesEnd) {
  LuaState s;
  s.usropen(luaopen_base);
  luacxx_dostring(s.L(), "t = {name = 'loop'}; t.self = t");
  std::ostringstream os;
  LuaObjDump(LuaObjRef(s.wrap, "t"), "", os);
  EXPECT_NE(os.str().find("self=nil"), std::string::npos) << os.str();
}

TEST_F(Settings, LifecycleOfTheFile) {
  {
    LuaStatePersistent never(file.c_str());  // never asked for its state
  }
  EXPECT_NE(access(file.c_str(), F_OK), 0);
  {
    LuaStatePersistent p(file.c_str());
    run_in(p.pstate(), "v = 1");
  }
  EXPECT_EQ(read_file(file), "v = 1\n\n");
  {
    auto reader = std::make_unique<LuaStatePersistent>(file.c_str());
    Ptr<int> token = reader->sl_pout.block();  // a reader: nothing is written back
    run_in(reader->pstate(), "v = 2");
    reader.reset();
  }
  EXPECT_EQ(read_file(file), "v = 1\n\n");
  {
    LuaStatePersistent p(file.c_str());
    struct Veto {
      Slot1<Veto, bool&> sl{this, &Veto::on};
      void on(bool& read) { read = false; }
    } veto;
    p.sig_pre_pstate.connect(veto.sl);
    LuaState* s = p.pstate();
    EXPECT_TRUE((*s)["v"].is_nil());
    run_in(s, "w = 'new'");
  }
  EXPECT_EQ(read_file(file), "w = \"new\"\n\n");
  LuaStatePersistent p(file.c_str());
  EXPECT_TRUE(p.clear_inifile());
  EXPECT_EQ(read_file(file), "\n");
  EXPECT_TRUE((*p.pstate())["w"].is_nil());
  EXPECT_FALSE(LuaStatePersistent("").pout());
  LuaStatePersistent unwritable((dir + "/missing/dir/s.ini").c_str());
  unwritable.pstate();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(unwritable.pout());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot open file for write: "), std::string::npos);
  // A dump that does not fit gives the reason of the write that failed,
  // though later parts of it were never tried.
  run_in(unwritable.pstate(), "big = {} for i = 1, 20000 do big[i] = i end");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(LuaObjDump(LuaObjRef(unwritable.pstate()->wrap, "big"), "big", "/dev/full"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot open file for write: /dev/full: No space left on device\n");
}

// A settings file that does not load is read as nothing: one report names
// the file and the reason, the state starts empty (the program's defaults),
// nothing in the file runs, and the file is never written over.
struct BrokenCase {
  const char* fixture;
  const char* reason;  // a part of the report's reason
};
void PrintTo(BrokenCase const& c, std::ostream* os) { *os << c.fixture; }

class BrokenSettings : public Settings, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSettings, AreReportedOnceReadAsNothingAndKept) {
  std::string original = read_file(vxtest::path("LUACXX_FIXTURES") + "/" + GetParam().fixture);
  ASSERT_FALSE(original.empty());
  std::ofstream(file) << original;
  std::string cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  testing::internal::CaptureStderr();
  std::string why;
  {
    LuaStatePersistent p(file.c_str());
    LuaState* s = p.pstate();
    EXPECT_TRUE((*s)["on"].is_nil());
    EXPECT_TRUE((*s)["viewer_1"].is_nil());
    EXPECT_TRUE((*s)["gui"].is_nil());
    EXPECT_EQ(lua_gettop(s->L()), 0);
    // The state is usable as a fresh one.
    run_in(s, "v = 1");
    EXPECT_FALSE(p.pout());
    why = p.load_why;
  }
  std::string out = testing::internal::GetCapturedStderr();
  std::filesystem::current_path(cwd);
  std::string report = "Settings file " + file + " did not load (";
  size_t at = out.find(report);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_NE(out.find(GetParam().reason, at), std::string::npos) << out;
  EXPECT_NE(out.find(why + "); it is kept as it is, and the settings of this run are not saved.\n", at),
            std::string::npos) << out;
  EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
  EXPECT_EQ(out.find(file, at + report.size()), std::string::npos) << "named twice:\n" << out;
  EXPECT_EQ(read_file(file), original);
  EXPECT_FALSE(std::filesystem::exists(dir + "/MARK_vs_exec"));
}

const BrokenCase broken_cases[] = {
    {"settings_broken.ini", "settings.ini:5: unexpected symbol near '='"},
    {"vs_syntax.ini", "settings.ini:2: unexpected symbol near '<eof>'"},
    {"vs_deep.ini", "too many syntax levels"},
    {"vs_exec.ini", "attempt to index global 'os'"},
    {"prog_syntax.ini", "settings.ini:2: unexpected symbol near '<eof>'"},
    {"vs_loop.ini", "runs too long"},
    {"vs_mem.ini", "not enough memory"},
};
INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenSettings, ::testing::ValuesIn(broken_cases),
                         [](testing::TestParamInfo<BrokenCase> const& i) {
                           std::string n = i.param.fixture;
                           return n.substr(0, n.find('.'));
                         });

// What is read is data only: values, tables (shared ones stay shared),
// nothing callable, nothing of the program's libraries.
TEST_F(Settings, AFileIsReadAsDataOnly) {
  std::ofstream(file) << "t = {1, 'two', k = {x = 0.5}}\nu = t.k\nt.self = t\n"
                         "f = function() end\nb = false\nn = 2^40 + 0.25\ns = 'a\\0b'\n";
  LuaStatePersistent p(file.c_str());
  LuaState* s = p.pstate();
  LuaList r = s->Do("return t[2], t.k.x, u == t.k, t.self == t, f == nil, b, n, #s");
  ASSERT_EQ(r.size(), 8u);
  std::string two;
  double x = 0, n = 0, len = 0;
  bool same = false, self = false, nofunc = false, b = true;
  EXPECT_TRUE(LuaObjGet(two, LuaObj(r[1])));
  EXPECT_TRUE(LuaObjGet(x, LuaObj(r[2])));
  EXPECT_TRUE(LuaObjGet(same, LuaObj(r[3])));
  EXPECT_TRUE(LuaObjGet(self, LuaObj(r[4])));
  EXPECT_TRUE(LuaObjGet(nofunc, LuaObj(r[5])));
  EXPECT_TRUE(LuaObjGet(b, LuaObj(r[6])));
  EXPECT_TRUE(LuaObjGet(n, LuaObj(r[7])));
  EXPECT_TRUE(LuaObjGet(len, LuaObj(r[8])));
  EXPECT_EQ(two, "two");
  EXPECT_EQ(x, 0.5);
  EXPECT_TRUE(same);
  EXPECT_TRUE(self);
  EXPECT_TRUE(nofunc);
  EXPECT_FALSE(b);
  EXPECT_EQ(n, std::ldexp(1.0, 40) + 0.25);
  EXPECT_EQ(len, 3);
  EXPECT_FALSE(p.load_failed);
}

TEST_F(Settings, AFileThatExistsButCannotBeOpenedIsLeftAlone) {
  ASSERT_EQ(symlink("settings.ini", file.c_str()), 0);  // a link to itself
  testing::internal::CaptureStderr();
  {
    LuaStatePersistent p(file.c_str());
    run_in(p.pstate(), "v = 1");
    EXPECT_FALSE(p.pout());
    EXPECT_EQ(p.load_why, "it cannot be opened: Too many levels of symbolic links");
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "Settings file " + file + " did not load (it cannot be opened: Too many levels of symbolic links); "
                "it is kept as it is"),
            std::string::npos);
  char target[64] = {};
  EXPECT_GT(readlink(file.c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "settings.ini");
}

TEST_F(Settings, SavingWritesThroughLinksAndKeepsPermissions) {
  std::string real = dir + "/real.ini";
  {
    std::ofstream(real) << "v = 1\n";
  }
  chmod(real.c_str(), 0640);
  ASSERT_EQ(symlink("real.ini", file.c_str()), 0);
  {
    LuaStatePersistent p(file.c_str());
    run_in(p.pstate(), "v = 2");
  }
  struct stat st;
  ASSERT_EQ(lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(read_file(real), "v = 2\n\n");
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  mode_t old = umask(022);
  std::string fresh = dir + "/fresh.ini";
  {
    LuaStatePersistent p(fresh.c_str());
    run_in(p.pstate(), "v = 3");
  }
  umask(old);
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A link to a file that does not exist yet is written through: the file it
// names is made, and the link stays.
TEST_F(Settings, ADanglingLinkIsWrittenThrough) {
  ASSERT_EQ(symlink("later.ini", file.c_str()), 0);
  {
    LuaStatePersistent p(file.c_str());
    run_in(p.pstate(), "v = 1");
  }
  struct stat st;
  ASSERT_EQ(lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(read_file(dir + "/later.ini"), "v = 1\n\n");
}

// One writer at a time: a second holder of the file in this process is told
// at once that this process holds it, reads it, and writes nothing, also
// after the first has written a new text; when the first is gone the file
// is free again. What a killed writer left beside the file goes at the next
// hold.
TEST_F(Settings, ASecondWriterIsRefusedAndLeftoversGo) {
  {
    std::ofstream(file) << "v = 1\n\n";
    std::ofstream(dir + "/.settings.ini.saving-Ab12Cd") << "v = ";
    std::ofstream(dir + "/.settings.ini.saving-kept") << "not ours";  // no name of the writer's
  }
  auto first = std::make_unique<LuaStatePersistent>(file.c_str());
  run_in(first->pstate(), "v = 2");
  EXPECT_FALSE(std::filesystem::exists(dir + "/.settings.ini.saving-Ab12Cd"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/.settings.ini.saving-kept"));
  EXPECT_TRUE(first->pout());
  testing::internal::CaptureStderr();
  {
    LuaStatePersistent second(file.c_str());
    second.hold_wait_ms = 60000;  // a hold of this process is never waited for
    std::string v;
    LuaObjGet(v, (*second.pstate())["v"]);
    EXPECT_EQ(v, "2");
    EXPECT_TRUE(second.in_use);
    run_in(second.pstate(), "v = 3");
    EXPECT_FALSE(second.pout());
    EXPECT_EQ(second.write_why, "it is held by this process");
    EXPECT_FALSE(second.clear_inifile());
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Settings file " + file + " is held by this process (a window or object of this run that saves "
            "it); this one reads it and does not save its settings in it.\n");
  EXPECT_EQ(read_file(file), "v = 2\n\n");
  first.reset();
  LuaStatePersistent third(file.c_str());
  third.pstate();
  EXPECT_FALSE(third.in_use);
}

// A holder in another process is named as such, and waited for only as
// long as the reader was told to wait.
TEST_F(Settings, AHolderInAnotherProcessIsNamed) {
  {
    std::ofstream(file) << "v = 1\n\n";
  }
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LuaFileHold h;
    char c = h.take(file, 0) == LuaFileHold::HELD ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  testing::internal::CaptureStderr();
  {
    LuaStatePersistent second(file.c_str());
    second.pstate();
    EXPECT_TRUE(second.in_use);
    EXPECT_FALSE(second.pout());
    EXPECT_EQ(second.write_why, "it is in use by another process");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Settings file " + file + " is in use by another process; this run reads it and does not save its "
            "settings in it.\n");
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
}

// A writer killed at any moment leaves the old text or the new one, also
// when the file has a second name.
TEST_F(Settings, AKilledWriterNeverTearsTheFile) {
  {
    std::ofstream(file) << "n = 0\n\n";
  }
  ASSERT_EQ(link(file.c_str(), (dir + "/second.ini").c_str()), 0);
  for (int kill_after_us : {0, 300, 1000, 3000, 7000, 15000, 30000, 60000}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = 1;; ++n) {
        LuaStatePersistent p(file.c_str());
        p.hold_wait_ms = 60000;
        lua_State* L = p.pstate()->L();
        lua_pushstring(L, std::string(1 << 20, char('a' + n % 26)).c_str());
        lua_setglobal(L, "big");
        lua_pushnumber(L, n);
        lua_setglobal(L, "n");
      }
    }
    usleep(kill_after_us);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::string text = read_file(file);
    LuaState back;
    back.usropen(luaopen_base);
    ASSERT_EQ(luacxx_dostring(back.L(), text.c_str()), 0) << kill_after_us;
    std::string big;
    LuaObjGet(big, back["big"]);
    EXPECT_TRUE(big.empty() || big == std::string(1 << 20, big[0])) << kill_after_us;
  }
}

// Saving replaces only a regular file that the directory lets us replace
// with an equal one; anything else is written in place.
TEST_F(Settings, AFifoStaysAFifo) {
  ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
  int reader = open(file.c_str(), O_RDONLY | O_NONBLOCK);  // lets the writer open it
  ASSERT_GE(reader, 0);
  LuaState s;
  s.usropen(luaopen_base);
  run_in(&s, "v = 1");
  EXPECT_TRUE(LuaStateDump(s, file));
  struct stat st;
  ASSERT_EQ(lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  char buf[64] = {};
  EXPECT_EQ(read(reader, buf, sizeof buf - 1), 7);
  EXPECT_STREQ(buf, "v = 1\n\n");
  close(reader);
}

TEST_F(Settings, AWritableFileInAReadOnlyDirectoryIsSaved) {
  std::string ro = dir + "/ro", inside = ro + "/s.ini";
  ASSERT_EQ(mkdir(ro.c_str(), 0755), 0);
  {
    std::ofstream(inside) << "v = 1\n\n";
  }
  ASSERT_EQ(chmod(inside.c_str(), 0666), 0);
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  bool root = geteuid() == 0;
  if (!root) {
    ASSERT_EQ(chmod(ro.c_str(), 0555), 0);
  }
  // root may write anywhere: the save runs as an ordinary user
  EXPECT_EXIT(
      {
        if (root && (setegid(65534) != 0 || seteuid(65534) != 0)) exit(3);
        if (euidaccess(ro.c_str(), W_OK) == 0) exit(4);
        LuaState s;
        s.usropen(luaopen_base);
        luacxx_dostring(s.L(), "v = 2");
        bool saved = LuaStateDump(s, inside);
        // the leak checker at exit needs the process's own rights back
        if (root && (seteuid(0) != 0 || setegid(0) != 0)) exit(5);
        exit(saved ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(read_file(inside), "v = 2\n\n");
  chmod(ro.c_str(), 0755);
}

TEST_F(Settings, SavingKeepsOwnerAndLinks) {
  {
    std::ofstream(file) << "v = 1\n\n";
  }
  std::string other = dir + "/other.ini";
  ASSERT_EQ(link(file.c_str(), other.c_str()), 0);
  bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
  }
  LuaState s;
  s.usropen(luaopen_base);
  run_in(&s, "v = 2");
  EXPECT_TRUE(LuaStateDump(s, file));
  // Replaced whole also with a second name, so a kill cannot tear it: the
  // other name keeps the old text.
  EXPECT_EQ(read_file(file), "v = 2\n\n");
  EXPECT_EQ(read_file(other), "v = 1\n\n");
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 1u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
  ASSERT_EQ(unlink(other.c_str()), 0);
  if (root) {
    run_in(&s, "v = 3");  // a single link: replaced, owner carried over
    EXPECT_TRUE(LuaStateDump(s, file));
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(read_file(file), "v = 3\n\n");
  }
}

TEST_F(Settings, ObjectDumpsAppendToAFile) {
  LuaState s;
  s.usropen(luaopen_base);
  luacxx_dostring(s.L(), "v = 'x'");
  ASSERT_TRUE(LuaObjDump(LuaObjRef(s.wrap, "v"), "v", file.c_str()));
  ASSERT_TRUE(LuaObjDump(LuaObjRef(s.wrap, "v"), "v", file.c_str()));
  EXPECT_EQ(read_file(file), "v = \"x\"\n\nv = \"x\"\n\n");
  testing::internal::CaptureStdout();
  LuaObjPrint(LuaObjRef(s.wrap, "v"), "name");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "name = \"x\"\n");
}

}  // namespace

namespace {

TEST_F(Settings, LuaFunctionsCheckTheirArguments) {
  LuaState s;
  s.luaopen();
  lua_register(s.L(), "LuaObjDump", luacxx_lua_LuaObjDump);
  lua_register(s.L(), "LuaObjPrint", luacxx_lua_LuaObjPrint);
  s["FILE"] = Ptr<LuaType>(new LuaString(file));
  testing::internal::CaptureStdout();
  LuaList r = s.Do("ok = LuaObjDump({a = 1}, 'v', FILE); LuaObjPrint(2.5, 'x')\n"
                   "return ok, pcall(LuaObjDump, 1, nil, FILE), select(2, pcall(LuaObjPrint, 1, {}))");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "x = 2.5\n");
  ASSERT_EQ(r.size(), 3u);
  bool ok = false, called = true;
  std::string msg;
  EXPECT_TRUE(LuaObjGet(ok, LuaObj(r[1])));
  EXPECT_TRUE(LuaObjGet(called, LuaObj(r[2])));
  EXPECT_TRUE(LuaObjGet(msg, LuaObj(r[3])));
  EXPECT_TRUE(ok);
  EXPECT_FALSE(called);
  EXPECT_EQ(msg, "argument 2 incorrect/missing");
  EXPECT_EQ(read_file(file), "v = { \n  a=1, \n}\n\n");
  r = LuaList(0);  // gives back the result slots
  EXPECT_EQ(lua_gettop(s.L()), 0);
}

}  // namespace
