// The watch over a running chunk: every chunk stays stoppable by its limit,
// the interrupt key and a termination request, whatever it does with hooks,
// coroutines and error handlers, and a close of the last window ends the
// program; scripts' own hooks still behave as the debug library's. Each
// stop runs in a child with a deadline.
#include <gtest/gtest.h>

#include "luacxx/luaaside.h"
#include "vxtest/child_display.h"
#include "vxtest/child_process.h"
#include "wincxx/wluawatch.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <lua.hpp>

#include <cstring>
#include <string>
#include <time.h>
#include <unistd.h>

namespace {

const int ended_status = 42;
const int closed_status = 43;
Fl_Window* window = nullptr;

void end_if_asked();
bool end_asked = false;

void end_if_asked() {
  if (end_asked)
    _exit(ended_status);
}

double thread_cpu() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// The ways to end, each a function the chunk calls where the user would act.
int press_ctrl_c(lua_State*) {
  wLuaWatch::interrupt();
  return 0;
}

int ask_end(lua_State*) {
  end_asked = true;
  return 0;
}

// The user's close of the last window, among the events a setting lets the
// program handle.
int close_window(lua_State*) {
  LuaAside aside;
  if (window)
    window->hide();
  Fl::check();
  return 0;
}

// A setting whose reaction takes the program a twentieth of a second.
int slow_setting(lua_State*) {
  LuaAside aside;
  for (double t = thread_cpu(); thread_cpu() - t < 0.05;) {
  }
  return 0;
}

lua_State* open_state() {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_register(L, "press_ctrl_c", press_ctrl_c);
  lua_register(L, "ask_end", ask_end);
  lua_register(L, "close_window", close_window);
  lua_register(L, "slow_setting", slow_setting);
  return L;
}

// Runs `code` under a watch; the error text, or "" when it ended.
std::string run_watched(lua_State* L, std::string const& code, bool limited) {
  wLuaWatch watch(L, false, limited, "the macro");
  if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
    std::string e = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_pop(L, 1);
    return e;
  }
  return "";
}

std::string with(std::string text, std::string const& mark, std::string const& by) {
  for (size_t at; (at = text.find(mark)) != std::string::npos;)
    text.replace(at, mark.size(), by);
  return text;
}

struct Macro {
  const char* name;
  const char* code;  // ACT stands where the user acts, in the loop
  bool slow;         // a loop of slow settings: its limit is the two minutes of the whole run
};

struct Way {
  const char* name;
  const char* act;
  const char* error;  // the chunk's error, or null: the program ends
  int status;         // then with this status
};

const Macro macros[] = {
    {"endless_loop", "while true do ACT end", false},
    {"coroutine_removing_its_hook", "coroutine.resume(coroutine.create(function() debug.sethook() "
                                    "while true do ACT end end))",
     false},
    {"wrapped_coroutine_replacing_its_hook",
     "coroutine.wrap(function() debug.sethook(function() end, '', 1e9) while true do ACT end end)()", false},
    {"hook_removed_on_the_chunk_from_a_coroutine",
     "local main = coroutine.running() coroutine.wrap(function() debug.sethook(main) end)() "
     "while true do ACT end",
     false},
    {"coroutine_made_before_the_watch", "coroutine.resume(made_before)", false},
    {"loop_in_a_scripts_hook", "debug.sethook(function() debug.sethook() while true do ACT end end, '', 1) local a = 1", false},
    {"loop_in_an_error_handler", "xpcall(function() while true do ACT end end, function() while true do ACT end end)",
     false},
    {"endless_settings_on_a_slow_redraw", "while true do slow_setting() ACT end", true},
};

const Way ways[] = {
    {"limit", "", "the macro runs too long", 0},
    {"ctrl_c", "press_ctrl_c()", "interrupted", 0},
    {"termination", "ask_end()", nullptr, ended_status},
    {"close", "close_window()", nullptr, closed_status},
};

class WatchStops : public testing::TestWithParam<std::tuple<Macro, Way>> {};

TEST_P(WatchStops, EveryChunk) {
  Macro const& m = std::get<0>(GetParam());
  Way const& w = std::get<1>(GetParam());
  if (m.slow && !w.act[0])
    GTEST_SKIP() << "two minutes: the desk's settings loop shows it";
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    wLuaWatch::on_request(end_if_asked);
    wLuaWatch::on_last_close([] { _exit(closed_status); });
    if (!vxtest::child_open_display()) {
      report = "no display";
      return;
    }
    window = new Fl_Window(100, 100, "watched");
    window->show();
    Fl::check();
    lua_State* L = open_state();
    // A coroutine made while nothing watched the interpreter.
    std::string before = with("made_before = coroutine.create(function() while true do ACT end end)", "ACT", w.act);
    luaL_dostring(L, before.c_str());
    report = run_watched(L, with(m.code, "ACT", w.act), true);
    report += "|" + run_watched(L, "x = 1", true);
    lua_close(L);
  });
  // An error through coroutine.wrap carries the caller's place first.
  if (w.error)
    EXPECT_TRUE(r.report.size() > 1 && r.report.find(std::string(w.error) + "|") == r.report.size() - strlen(w.error) - 1)
        << r.report << r.err;
  else
    EXPECT_EQ(r.status, w.status) << r.report << r.err;
}

INSTANTIATE_TEST_SUITE_P(Table, WatchStops, testing::Combine(testing::ValuesIn(macros), testing::ValuesIn(ways)),
                         [](testing::TestParamInfo<std::tuple<Macro, Way>> const& i) {
                           return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// A script's own hooks under the watch and without it: called for their
// events, shown by debug.gethook, removed by debug.sethook(), raising as
// the debug library's do.
struct HookCase {
  const char* name;
  const char* code;  // leaves its finding in r
  const char* r;
};

class ScriptHooks : public testing::TestWithParam<HookCase> {};

TEST_P(ScriptHooks, BehaveAsTheLibrarys) {
  HookCase const& c = GetParam();
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    // Watched, then in an interpreter the watch never saw: the library's own.
    for (bool watched : {true, false}) {
      lua_State* L = open_state();
      std::string e = watched ? run_watched(L, c.code, false) : (luaL_dostring(L, c.code) ? lua_tostring(L, -1) : "");
      lua_settop(L, 0);
      lua_getglobal(L, "r");
      report += std::string(lua_tostring(L, -1) ? lua_tostring(L, -1) : "nil") + (e.empty() ? "" : " (" + e + ")") + "|";
      lua_close(L);
    }
  });
  EXPECT_EQ(r.report, std::string(c.r) + "|" + c.r + "|") << r.err;
}

const HookCase hook_cases[] = {
    {"line_hook_sees_each_line", "local n = 0 debug.sethook(function(e, l) n = n + 1 end, 'l')\n"
                                 "local a = 1\nlocal b = 2\ndebug.sethook() r = tostring(n)",
     "3"},
    {"gethook_shows_the_scripts_own",
     "local f = function() end debug.sethook(f, 'cr', 7) local g, m, c = debug.gethook() "
     "debug.sethook() local h = debug.gethook() r = tostring(g == f) .. m .. c .. tostring(h)",
     "truecr7nil"},
    {"count_hook_every_thousand",
     "local n = 0 debug.sethook(function() n = n + 1 end, '', 1000) for i = 1, 100000 do end "
     "debug.sethook() r = tostring(n >= 100 and n <= 400)",
     "true"},
    {"hook_of_another_thread", "local co = coroutine.create(function() local a = 1 end) local n = 0 "
                               "debug.sethook(co, function() n = n + 1 end, 'l') coroutine.resume(co) "
                               "r = tostring(n > 0) .. tostring(debug.gethook() == nil)",
     "truetrue"},
    {"raising_hook_stops_the_code",
     "r = tostring(pcall(function() debug.sethook(function() debug.sethook() error('from the hook') end, 'l')\nlocal a = 1 end)) "
     "debug.sethook()",
     "false"},
    {"xpcall_handler_sees_the_error_where_it_came",
     "local ok, e = xpcall(function() error('boom') end, function(m) return debug.traceback('h:' .. m) end) "
     "r = tostring(ok) .. tostring(e:find('^h:.*boom\\nstack traceback:') ~= nil)",
     "falsetrue"},
    {"wrap_raises_with_the_callers_place",
     "local ok, e = pcall(coroutine.wrap(function() error('boom') end)) r = tostring(e:find(':1: boom$') ~= nil)",
     "true"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScriptHooks, testing::ValuesIn(hook_cases),
                         [](testing::TestParamInfo<HookCase> const& i) { return std::string(i.param.name); });

}  // namespace
