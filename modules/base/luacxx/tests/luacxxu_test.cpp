// Script loading, the open registry and moving values between interpreters.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "lua_fixture.h"
#include "luacxx/luacxxu.h"
#include "stdsys/file.h"
#include "vxtest/tempdir.h"

namespace {

// Shared by the tests of this process, so a test that checks it sets it to zero first;
// counting_opener is what raises it.
int opener_calls = 0;
int counting_opener(lua_State*) {
  ++opener_calls;
  return 0;
}

// A script file in a scratch directory that lives as long as the tests.
std::string temp_file(const char* text) {
  // Both statics last until the process ends; n gives each script a name of its own (script1.lua,
  // script2.lua), so a later call never overwrites an earlier script.
  static vxtest::TempDir dir("luacxx_test");
  static int n = 0;
  return dir.write("script" + std::to_string(++n) + ".lua", text);
}

TEST(LuacxxOpen, StaticModuleOpensOncePerProcess) {
  // A static module is process-wide: a test run repeated in one process
  // needs a module name of its own each time.
  static int run = 0;
  // The first run uses mtest1, a repeat in the same process mtest2; with a fixed name the repeat
  // would find the module already taken by an interpreter of the run before.
  const std::string name = "mtest" + std::to_string(++run);
  LuaState a, b;
  opener_calls = 0;
  EXPECT_EQ(luacxx_open_static(a.L(), counting_opener, name.c_str()), 0);
  EXPECT_EQ(luacxx_open_static(a.L(), counting_opener, name.c_str()), 1);
  EXPECT_EQ(opener_calls, 1);
  testing::internal::CaptureStdout();
  // A second interpreter gets 0 just as a first opening does, so the return value alone does not
  // tell them apart: the unchanged count and the printed report do.
  EXPECT_EQ(luacxx_open_static(b.L(), counting_opener, name.c_str()), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(opener_calls, 1);
  EXPECT_NE(out.find("static module already loaded in another lua_State; called: luacxx_open_static(L="),
            std::string::npos);
  // The line break after the name keeps mtest1 from matching a record of mtest10.
  EXPECT_NE(luacxx_open_calls().find("  (1 x) " + name + "\n"), std::string::npos);
}

// Hands out the same block for the first allocation of every interpreter
// made with it (the interpreter itself), so that a new interpreter surely
// has the address of a closed one.
struct SameAddress {
  // The interpreter is built at the start of this block, so it needs the alignment malloc would
  // give. A first request above 8192 bytes would go to the heap, and the address would no longer
  // be certain to repeat.
  alignas(std::max_align_t) char block[8192];
  bool used = false;
};
// Follows Lua's allocator contract: a null ptr asks for new memory, nsize 0 frees, anything else
// resizes. The block is recognised by its address before all else, so it never reaches free or
// realloc.
void* same_address_alloc(void* ud, void* ptr, size_t, size_t nsize) {
  SameAddress* s = static_cast<SameAddress*>(ud);
  if (ptr == s->block) {
    if (nsize == 0) s->used = false;
    return nsize == 0 ? nullptr : s->block;
  }
  if (!ptr && !s->used && nsize <= sizeof s->block) {
    s->used = true;
    return s->block;
  }
  if (nsize == 0) {
    std::free(ptr);
    return nullptr;
  }
  // With a null ptr realloc acts as malloc, so new heap blocks and resized ones both end here.
  return std::realloc(ptr, nsize);
}

TEST(LuacxxOpen, AClosedInterpreterIsForgotten) {
  static SameAddress memory;
  opener_calls = 0;
  lua_State* first = nullptr;
  for (int round = 1; round <= 2; ++round) {
    lua_State* L = lua_newstate(same_address_alloc, &memory);
    ASSERT_NE(L, nullptr);
    if (round == 1) first = L;
    // Closing round 1 clears `used`, so round 2 is handed the same block. Without equal addresses
    // the checks below would prove nothing about a reused one.
    ASSERT_EQ(L, first);
    EXPECT_EQ(luacxx_open_static(L, counting_opener, "mreused"), 0) << "round " << round;
    // Return value 0 is not enough, since a module held by another interpreter gives 0 too. The
    // count reaching 2 in round 2 shows that the opener really ran again.
    EXPECT_EQ(opener_calls, round);
    luacxx_open_state_name(L, "reused");
    lua_close(L);
    std::string calls = luacxx_open_calls();
    EXPECT_EQ(calls.find("mreused"), std::string::npos) << calls;
    EXPECT_EQ(calls.find("- reused\n"), std::string::npos) << calls;
  }
}

TEST(LuacxxOpen, WrapperScriptsRunAndAreCounted) {
  LuaState s;
  s.luaopen();
  const char* scripts[] = {"base/wrap_base.lua", "base/wrap_darray1.lua", "base/wrap_darray2.lua",
                           "base/wrap_iarray1.lua", "base/wrap_iarray2.lua"};
  for (const char* name : scripts) EXPECT_TRUE(luacxx_open(s.L(), name)) << name;
  EXPECT_TRUE(luacxx_open(s.L(), "base/wrap_base.lua"));
  std::string calls = luacxx_open_calls();
  // Scripts are listed without their directory and with two blanks after the count, static modules
  // with one; the search text has to match that exactly.
  EXPECT_NE(calls.find("  (2 x)  wrap_base.lua\n"), std::string::npos) << calls;
  EXPECT_NE(calls.find("  (1 x)  wrap_iarray2.lua\n"), std::string::npos) << calls;
  EXPECT_EQ(lua_gettop(s.L()), 0);
}

TEST(LuacxxOpen, MissingWrapperScriptIsNotRecorded) {
  LuaState s;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(luacxx_open(s.L(), "base/wrap_nonexistent.lua"));
  // Compares the whole output, so one additional printed line fails the test. Unlike a script that
  // does not parse, a missing one is reported without ending the process.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "missing resource file: luacxx_open(L,base/wrap_nonexistent.lua)\n");
  EXPECT_EQ(luacxx_open_calls().find("wrap_nonexistent"), std::string::npos);
}

// A program layout in a scratch directory whose resources hold a script
// that does not parse; the test's own layout comes back afterwards.
class BrokenResources : public ::testing::Test {
protected:
  // Must stay above root: members are initialised in declaration order, and root is bound to what
  // dir.path() returns.
  vxtest::TempDir dir{"luacxx_res"};
  const std::string& root = dir.path();
  void SetUp() override {
    // mkdir makes one level at a time, so /Resources has to come before /Resources/bad.
    for (const char* d : {"/bin", "/Resources", "/Resources/bad"}) mkdir((root + d).c_str(), 0700);
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // anything reads it.
    std::ofstream(root + "/Resources/bad/syntax.lua") << "x = = 1\n";
    std::string prog = root + "/bin/prog";
    const char* argv[] = {prog.c_str(), nullptr};
    fileInitReset();
    fileInitWith(1, argv, prog.c_str());
  }
  // Runs before the fixture's members are destroyed, so the process leaves the scratch layout
  // while dir still exists.
  void TearDown() override {
    fileInitReset();
    const char* argv[] = {"luacxx_test", nullptr};
    fileInit(1, argv);
  }
};

TEST_F(BrokenResources, AScriptThatDoesNotParseIsRecordedAndFatal) {
  LuaState s;
  // The statement runs in a child process, so its record is lost with the child; the count of 1
  // found below comes from the second call alone. It must precede `ignore`, under which the call
  // returns false instead of exiting.
  EXPECT_EXIT(luacxx_open(s.L(), "bad/syntax.lua"), testing::ExitedWithCode(1), "");
  IgnoreLuacxx ignore;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(luacxx_open(s.L(), "bad/syntax.lua"));
  EXPECT_EQ(lua_gettop(s.L()), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ErrorMsg at luacxx: "), std::string::npos) << out;
  EXPECT_NE(out.find("syntax.lua:1:"), std::string::npos) << out;
  // recorded once in this process, under this interpreter (whose address an
  // earlier test's interpreter may have had)
  std::string calls = luacxx_open_calls();
  char head[64];
  snprintf(head, sizeof head, "\n lua_State (%p) ", static_cast<void*>(s.L()));
  size_t rec = calls.find(head), item = calls.find("  (1 x)  syntax.lua\n");
  ASSERT_NE(rec, std::string::npos) << calls;
  EXPECT_NE(item, std::string::npos) << calls;
  EXPECT_LT(rec, item);
  // Searching again from one past the first hit shows that this interpreter has a single record.
  EXPECT_EQ(calls.find(head, rec + 1), std::string::npos);
}

TEST(LuacxxOpen, StateNameMakesARecord) {
  LuaState s;
  luacxx_open_state_name(s.L(), "persistent [x]");
  std::string calls = luacxx_open_calls();
  char head[64];
  snprintf(head, sizeof head, "\n lua_State (%p) - persistent [x]\n", static_cast<void*>(s.L()));
  EXPECT_NE(calls.find(head), std::string::npos) << calls;
}

TEST(LuacxxRun, ErrorsAreFatalReportsOfLuacxx) {
  LuaState s;
  s.luaopen();
  std::string bad = temp_file("x = = 1\n");
  EXPECT_EXIT(luacxx_dofile(s.L(), bad.c_str()), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(luacxx_dostring(s.L(), "error('boom')"), testing::ExitedWithCode(1), "");
  {
    IgnoreLuacxx ignore;
    testing::internal::CaptureStdout();
    EXPECT_NE(luacxx_dostring(s.L(), "error('boom')"), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ErrorMsg at luacxx: [string \"error('boom')\"]:1: boom"), std::string::npos) << out;
    // Drops whatever the failed call left, whose amount this test does not fix.
    lua_settop(s.L(), 0);
  }
  remove(bad.c_str());
}

TEST(LuacxxRun, FileResultsStayOnTheStack) {
  LuaState s;
  std::string f = temp_file("return 1, 'two'\n");
  EXPECT_EQ(luacxx_dofile(s.L(), f.c_str()), 0);
  EXPECT_EQ(lua_gettop(s.L()), 2);
  EXPECT_STREQ(lua_tostring(s.L(), 2), "two");
  remove(f.c_str());
}

TEST(LuacxxState, ProcessInterpreter) {
  // Holds only if nothing earlier in the process has set or made the process interpreter; `false`
  // asks for it without making one.
  EXPECT_EQ(luacxx_lua_state(false), nullptr);
  lua_State* own = lua_open();
  luacxx_lua_state(own);
  testing::internal::CaptureStdout();
  // The address is no interpreter, so this works only because a second registration is refused
  // before the pointer is used; the next check shows that `own` stayed.
  luacxx_lua_state(reinterpret_cast<lua_State*>(0x10));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "luacxx_lua_state(l): warning global state already defined\n");
  EXPECT_EQ(luacxx_lua_state(true), own);
  luacxx_lua_state_close();  // forgets it, leaves it open
  lua_pushnumber(own, 1);
  lua_close(own);
  lua_State* made = luacxx_lua_state(true);
  EXPECT_NE(made, nullptr);
  EXPECT_EQ(luacxx_lua_state(false), made);
  luacxx_lua_state_close();
  EXPECT_EQ(luacxx_lua_state(false), nullptr);
}

TEST(LuacxxMove, OnlyPlainValuesCrossInterpreters) {
  LuaState a, b;
  lua_State *A = a.L(), *B = b.L();
  lua_pushstring(A, "text");
  luacxx_xmove(A, B);
  EXPECT_EQ(lua_gettop(A), 0);
  ASSERT_EQ(lua_gettop(B), 1);
  EXPECT_STREQ(lua_tostring(B, 1), "text");
  lua_pushboolean(A, 1);
  lua_pushnumber(A, 2.5);
  // Each call moves the top value, so the number pushed last arrives first: 2.5 lands in slot 2 of
  // B and the boolean in slot 3.
  luacxx_xmove(A, B);
  luacxx_xmove(A, B);
  EXPECT_EQ(lua_tonumber(B, 2), 2.5);
  EXPECT_TRUE(lua_toboolean(B, 3));
  lua_settop(B, 0);
  lua_pushnumber(A, 7);
  // Source and target are the same, so the value stays where it is and the stack keeps its one
  // entry.
  luacxx_xmove(A, A);
  EXPECT_EQ(lua_gettop(A), 1);
  lua_settop(A, 0);
  {
    IgnoreLuacxx ignore;
    testing::internal::CaptureStdout();
    lua_newtable(A);
    luacxx_xmove(A, B);
    luaL_loadstring(A, "return 1");
    luacxx_xmove(A, B);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("can not move a table between diffrent Lua states"), std::string::npos);
    EXPECT_NE(out.find("can not move a function between diffrent Lua states"), std::string::npos);
    // A refused value is still taken off A, and B receives nil in its place, so both stacks have
    // the same heights as after a successful move.
    EXPECT_EQ(lua_gettop(A), 0);
    EXPECT_EQ(lua_gettop(B), 2);
    EXPECT_TRUE(lua_isnil(B, 1) && lua_isnil(B, 2));
  }
  // The block above has ended and with it the ignoring, so the same move is fatal again. It
  // happens in a child process and leaves A and B here unchanged.
  EXPECT_EXIT(
      {
        lua_newtable(A);
        luacxx_xmove(A, B);
      },
      testing::ExitedWithCode(1), "");
}

TEST(LuacxxMove, ThreadsOfOneInterpreterShareEverything) {
  LuaState a;
  // The new thread's slot on the main stack keeps it from being collected, so it must stay there
  // until the move is done. The two pointers differ but share one heap, which is why a table may
  // pass.
  lua_State* co = lua_newthread(a.L());
  lua_newtable(co);
  luacxx_xmove(co, a.L());
  EXPECT_TRUE(lua_istable(a.L(), -1));
  lua_settop(a.L(), 0);
}

int native_reporter(lua_State* L) {
  std::string* out = static_cast<std::string*>(lua_touserdata(L, lua_upvalueindex(1)));
  luacxx_call_stack(L, *out);
  return 0;
}

TEST(LuacxxDiagnostics, CallStackNamesFunctionsAndLines) {
  LuaState s;
  s.luaopen();
  std::string out;
  // Lua gets a bare address and does not own the string, so `out` has to live as long as `report`
  // may be called.
  lua_pushlightuserdata(s.L(), &out);
  lua_pushcclosure(s.L(), native_reporter, 1);
  lua_setglobal(s.L(), "report");
  ASSERT_EQ(luacxx_dostring(s.L(), "function outer()\n  report()\nend\nouter()\n"), 0);
  // a native function's piece has no line break: the caller's follows on its line
  EXPECT_EQ(out.find(" by: report [C]  by: outer ([string \"function outer()...\"]: 2)\n"), 0u) << out;
  std::string none;
  luacxx_call_stack(nullptr, none);
  EXPECT_EQ(none, "");
}

TEST(LuacxxErrors, PushedErrorsCarryTheirFormat) {
  LuaState s;
  lua_State* L = s.L();
  // Converts to lua_CFunction because it captures nothing. It needs no return statement, since the
  // raised error leaves the function.
  auto raise = [](lua_State* l) -> int { luacxx_pusherror_args(l, "ldf", "number", 2, "ldf_read"); };
  lua_pushcfunction(L, raise);
  ASSERT_NE(lua_pcall(L, 0, 0, 0), 0);
  // Copied into a string because Lua's own text may be collected once the stack is cleared.
  std::string msg = lua_tostring(L, -1);
  // A hex escape swallows every hex digit after it, so the character following \xAB must not be
  // one; here it is a blank or a dot.
  EXPECT_EQ(msg.find("ldf: expected type `number\xAB for arg`2\xAB in call of `ldf_read\xAB.\n"), 0u) << msg;
  EXPECT_NE(msg.find("luacxxu_test.cpp: "), std::string::npos);
  lua_settop(L, 0);
  auto raise_res = [](lua_State* l) -> int { luacxx_pusherror_res(l, "ldf", "string", "ldf_readstring"); };
  lua_pushcfunction(L, raise_res);
  ASSERT_NE(lua_pcall(L, 0, 0, 0), 0);
  msg = lua_tostring(L, -1);
  EXPECT_EQ(msg.find("ldf: return type `string\xAB form call of `ldf_readstring\xAB expected .\n"), 0u);
  lua_settop(L, 0);
  auto plain = [](lua_State* l) -> int { luacxx_pusherror(l, "ldf", "return type error"); };
  lua_pushcfunction(L, plain);
  ASSERT_NE(lua_pcall(L, 0, 0, 0), 0);
  // The plain form adds the leading name and the line break and nothing else, so the full text can
  // be compared.
  EXPECT_STREQ(lua_tostring(L, -1), "ldf: return type error\n");
  lua_settop(L, 0);
}

}  // namespace
