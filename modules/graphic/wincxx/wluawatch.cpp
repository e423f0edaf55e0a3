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
  lua_sethook(L, hook, LUA_MASKCOUNT, hook_every);
}

wLuaWatch::~wLuaWatch() {
  innermost = outer;
  lua_sethook(L, old_hook, old_mask, old_count);
}

bool wLuaWatch::interrupt() {
  if (!innermost)
    return false;
  innermost->interrupt_asked = true;
  return true;
}

void wLuaWatch::on_request(void (*f)()) { end_check = f; }

void wLuaWatch::hook(lua_State* L, lua_Debug*) {
  if (end_check)
    end_check();
  if (innermost)
    innermost->check(L);
}

// Raises on the running chunk's own thread (L), not on the watched one: a
// coroutine's error goes to its resume, as any error in it does.
void wLuaWatch::check(lua_State* co) {
  instructions += hook_every;
  double const wall = clock_of(CLOCK_MONOTONIC);
  if (pump && wall - last_pump > pump_every) {
    last_pump = wall;
    Fl::check();
    if (end_check)
      end_check();
  }
  if (interrupt_asked) {
    interrupt_asked = false;
    was_stopped = true;
    luaL_error(co, "interrupted");
  }
  if (limited && (instructions > max_instructions || wall - wall_start > max_wall_seconds ||
                  clock_of(CLOCK_THREAD_CPUTIME_ID) - cpu_start > max_cpu_seconds)) {
    was_stopped = true;
    luaL_error(co, "%s runs too long", what);
  }
}
