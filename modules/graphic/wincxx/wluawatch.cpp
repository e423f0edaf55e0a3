// The watch over a running Lua chunk (see wluawatch.h).
#include "wincxx/wluawatch.h"

#include <FL/Fl.H>
#include <time.h>

namespace {

const int hook_every = 1000;  // instructions between two looks
// The state-file loader's limits; a start-up macro is data-like too.
const long max_instructions = 1000000;
const double max_cpu_seconds = 1.0;
// A chunk that sleeps in a loop spends no processor time.
const double max_wall_seconds = 30.0;
const double pump_every = 0.05;

void (*end_check)() = nullptr;

double clock_of(clockid_t id) {
  timespec ts;
  clock_gettime(id, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

}  // namespace

wLuaWatch* wLuaWatch::innermost = nullptr;

wLuaWatch::wLuaWatch(lua_State* l, bool p, bool lim, const char* w)
    : L(l), old_hook(lua_gethook(l)), old_mask(lua_gethookmask(l)), old_count(lua_gethookcount(l)),
      outer(innermost), pump(p), limited(lim), what(w) {
  cpu_start = clock_of(CLOCK_THREAD_CPUTIME_ID);
  wall_start = last_pump = clock_of(CLOCK_MONOTONIC);
  innermost = this;
  // A chunk that spends its time in calls that wait (a sleep in a loop) runs
  // few instructions: where the toolkit's events are handled, or a limit
  // holds, every call is a moment to look as well, so the interrupt key and
  // the limit come within a call.
  bool calls = pumps() || limited;
  lua_sethook(L, hook, calls ? LUA_MASKCOUNT | LUA_MASKCALL : LUA_MASKCOUNT, hook_every);
}

bool wLuaWatch::pumps() const {
  for (const wLuaWatch* w = this; w; w = w->outer)
    if (w->pump)
      return true;
  return false;
}

wLuaWatch::~wLuaWatch() {
  innermost = outer;
  lua_sethook(L, old_hook, old_mask, old_count);
}

// Every chunk of the chain is stopped: an outer command that called the
// one running asked for it too, and would otherwise go on.
bool wLuaWatch::interrupt() {
  if (!innermost)
    return false;
  for (wLuaWatch* w = innermost; w; w = w->outer)
    w->interrupt_asked = true;
  return true;
}

void wLuaWatch::guard(lua_State* L) { lua_sethook(L, hook, LUA_MASKCOUNT, hook_every); }

void wLuaWatch::on_request(void (*f)()) { end_check = f; }

void wLuaWatch::hook(lua_State* L, lua_Debug* ar) {
  if (end_check)
    end_check();
  if (innermost)
    innermost->check(L, ar->event == LUA_HOOKCOUNT);
}

// Raises on the running chunk's own thread (L), not on the watched one: a
// coroutine's error goes to its resume, as any error in it does.
// The request stays: a chunk that catches the error with pcall meets it
// again at the next look, until it ends.
void wLuaWatch::check(lua_State* co, bool counted) {
  if (counted && !was_stopped)
    instructions += hook_every;
  double const wall = clock_of(CLOCK_MONOTONIC);
  if (pumps() && wall - last_pump > pump_every) {
    last_pump = wall;
    Fl::check();
    if (end_check)
      end_check();
  }
  if (interrupt_asked)
    stop(co, "interrupted");
  if (limited && (instructions > max_instructions || wall - wall_start > max_wall_seconds ||
                  clock_of(CLOCK_THREAD_CPUTIME_ID) - cpu_start > max_cpu_seconds))
    stop(co, "%s runs too long");
}

// From the first stop on, every instruction and every call raises: an error
// that a pcall (or a resume) inside the loop caught is raised again at the
// next instruction outside it, and a call to pcall raises before it protects
// anything, so the chunk ends however it catches errors.
void wLuaWatch::stop(lua_State* co, const char* format) {
  was_stopped = true;
  lua_sethook(co, hook, LUA_MASKCOUNT | LUA_MASKCALL, 1);
  if (co != L)
    lua_sethook(L, hook, LUA_MASKCOUNT | LUA_MASKCALL, 1);
  // The message alone, wherever the look came: at a call it would name a line.
  lua_pushfstring(co, format, what);
  lua_error(co);
}
