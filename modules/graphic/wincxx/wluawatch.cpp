// The watch over a running Lua chunk (see wluawatch.h).
#include "wincxx/wluawatch.h"

#include "luacxx/luaaside.h"
#include "stdcxx/error.h"

#include <FL/Fl.H>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <time.h>

namespace {

const int hook_every = 2000;  // instructions between two looks
// The state-file loader's limits; a start-up macro is data-like too.
const long max_instructions = 1000000;
const double max_cpu_seconds = 1.0;
// A chunk that sleeps in a loop spends no processor time.
const double max_wall_seconds = 30.0;
const double pump_every = 0.05;

void (*end_check)() = nullptr;
void (*end_at_close)() = nullptr;

double clock_of(clockid_t id) {
  timespec ts;
  clock_gettime(id, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// The helper thread's lock guards every change of a watched state's hook
// and the state it pokes. Made once and never destroyed: the thread may
// still wait on it while the process ends.
struct Poke {
  std::mutex m;
  std::condition_variable cv;
  lua_State* target = nullptr;
  bool started = false;
};

Poke& poke() {
  static Poke* p = new Poke;
  return *p;
}

}  // namespace

wLuaWatch* wLuaWatch::innermost = nullptr;
std::atomic<bool> wLuaWatch::poked{false};

// Setting a hook from outside the running interpreter is what a signal
// handler does at the stand-alone prompt: the interpreter reads the hook
// fields at its next instruction and calls the hook.
void wLuaWatch::poke_loop() {
  Poke& p = poke();
  std::unique_lock<std::mutex> lock(p.m);
  for (;;) {
    if (!p.target) {
      p.cv.wait(lock);
      continue;
    }
    auto period = std::chrono::duration<double>(pump_every);
    if (p.cv.wait_for(lock, period) == std::cv_status::timeout && p.target) {
      poked = true;
      lua_sethook(p.target, hook, LUA_MASKCOUNT, 1);
    }
  }
}

// Called under the lock: the innermost chunk, unless it is stopped (then
// every instruction looks already).
void wLuaWatch::poke_target() {
  Poke& p = poke();
  lua_State* t = innermost && !innermost->was_stopped ? innermost->L : nullptr;
  if (t != p.target) {
    p.target = t;
    p.cv.notify_one();
  }
}

wLuaWatch::wLuaWatch(lua_State* l, bool p, bool lim, const char* w)
    : L(l), outer(innermost), pump(p), limited(lim), what(w) {
  cpu_start = clock_of(CLOCK_THREAD_CPUTIME_ID);
  wall_start = last_pump = clock_of(CLOCK_MONOTONIC);
  aside_cpu_start = LuaAside::cpu();
  aside_wall_start = LuaAside::wall();
  Poke& pk = poke();
  std::lock_guard<std::mutex> lock(pk.m);
  old_hook = lua_gethook(l);
  old_mask = lua_gethookmask(l);
  old_count = lua_gethookcount(l);
  innermost = this;
  lua_sethook(L, hook, LUA_MASKCOUNT, hook_every);
  if (!pk.started) {
    pk.started = true;
    std::thread(poke_loop).detach();
  }
  poke_target();
}

bool wLuaWatch::pumps() const {
  for (const wLuaWatch* w = this; w; w = w->outer)
    if (w->pump)
      return true;
  return false;
}

wLuaWatch::~wLuaWatch() {
  std::lock_guard<std::mutex> lock(poke().m);
  innermost = outer;
  lua_sethook(L, old_hook, old_mask, old_count);
  poke_target();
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

void wLuaWatch::guard(lua_State* L) {
  std::lock_guard<std::mutex> lock(poke().m);
  lua_sethook(L, hook, LUA_MASKCOUNT, hook_every);
}

void wLuaWatch::on_request(void (*f)()) { end_check = f; }

void wLuaWatch::on_last_close(void (*f)()) { end_at_close = f; }

// A look the helper thread asked for puts the ordinary count back, on the
// watched state and on a coroutine that took the asked count over at its
// creation.
void wLuaWatch::hook(lua_State* L, lua_Debug* ar) {
  bool asked = poked.exchange(false);
  if (!innermost || !innermost->was_stopped) {
    std::lock_guard<std::mutex> lock(poke().m);
    for (lua_State* s : {L, innermost ? innermost->L : L})
      if (lua_gethookcount(s) != hook_every || lua_gethookmask(s) != LUA_MASKCOUNT)
        lua_sethook(s, hook, LUA_MASKCOUNT, hook_every);
  }
  if (end_check)
    end_check();
  if (innermost)
    innermost->check(L, ar->event == LUA_HOOKCOUNT && !asked);
}

// The events are handled for the console; a close of the last window among
// them leaves nobody to see the command or press the interrupt key: the
// program ends as after any close, or, where nobody said how, the command
// stops.
void wLuaWatch::pump_events() {
  bool shown = Fl::first_window() != nullptr;
  {
    // What the events do (a menu action) reports as itself, not as part
    // of the chunk.
    ErrorCallStackApart apart;
    Fl::check();
  }
  if (end_check)
    end_check();
  if (shown && !Fl::first_window()) {
    if (end_at_close)
      end_at_close();
    interrupt();
  }
}

// Raises on the running chunk's own thread (L), not on the watched one: a
// coroutine's error goes to its resume, as any error in it does.
// The request stays: a chunk that catches the error with pcall meets it
// again at the next look, until it ends.
void wLuaWatch::check(lua_State* co, bool counted) {
  bool const aside = LuaAside::active();
  if (counted && !was_stopped && !aside)
    instructions += hook_every;
  double const wall = clock_of(CLOCK_MONOTONIC);
  if (pumps() && wall - last_pump > pump_every) {
    last_pump = wall;
    pump_events();
  }
  if (interrupt_asked)
    stop(co, "interrupted");
  if (limited && !aside && over_limit(wall))
    stop(co, "%s runs too long");
}

// The chunk's own time: what it spent aside is taken off.
bool wLuaWatch::over_limit(double wall) {
  if (instructions > max_instructions)
    return true;
  if (wall - wall_start - (LuaAside::wall() - aside_wall_start) > max_wall_seconds)
    return true;
  double cpu = clock_of(CLOCK_THREAD_CPUTIME_ID) - cpu_start - (LuaAside::cpu() - aside_cpu_start);
  return cpu > max_cpu_seconds;
}

// From the first stop on, every instruction and every call raises: an error
// that a pcall (or a resume) inside the loop caught is raised again at the
// next instruction outside it, and a call to pcall raises before it protects
// anything, so the chunk ends however it catches errors.
void wLuaWatch::stop(lua_State* co, const char* format) {
  {
    std::lock_guard<std::mutex> lock(poke().m);
    was_stopped = true;
    lua_sethook(co, hook, LUA_MASKCOUNT | LUA_MASKCALL, 1);
    if (co != L)
      lua_sethook(L, hook, LUA_MASKCOUNT | LUA_MASKCALL, 1);
    poke_target();
  }
  // The message alone, wherever the look came: at a call it would name a line.
  lua_pushfstring(co, format, what);
  lua_error(co);
}
