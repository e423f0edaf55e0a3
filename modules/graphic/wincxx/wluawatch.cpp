// The watch over a running Lua chunk (see wluawatch.h).
#include "wincxx/wluawatch.h"

#include "luacxx/luaaside.h"
#include "stdcxx/error.h"
#include "wincxx/wluahookkeep.h"

#include <FL/Fl.H>
#include <algorithm>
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
// The whole run, the program's reactions to its settings included: 2,000
// settings of a mesh of 95,000 tetrahedra take about a minute.
const double max_total_seconds = 120.0;
const double pump_every = 0.05;

void (*end_check)() = nullptr;
void (*end_at_close)() = nullptr;

// Registry key: the interpreter is guarded (its hook stays between chunks).
char guard_key;

bool guarded(lua_State* L) {
  lua_pushlightuserdata(L, &guard_key);
  lua_rawget(L, LUA_REGISTRYINDEX);
  bool const on = lua_toboolean(L, -1);
  lua_pop(L, 1);
  return on;
}

bool same_interpreter(lua_State* a, lua_State* b) {
  return a == b || lua_topointer(a, LUA_REGISTRYINDEX) == lua_topointer(b, LUA_REGISTRYINDEX);
}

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
std::vector<lua_State*> wLuaWatch::resumed;
int wLuaWatch::in_events = 0;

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
  if (t && !resumed.empty())
    t = resumed.back();
  if (t != p.target) {
    p.target = t;
    p.cv.notify_one();
  }
}

wLuaWatch::wLuaWatch(lua_State* l, bool p, bool lim, const char* w)
    : L(l), outer(innermost), pump(p), limited(lim), what(w), had_window(Fl::first_window() != nullptr) {
  wLuaHookKeep::install(l);
  cpu_start = clock_of(CLOCK_THREAD_CPUTIME_ID);
  wall_start = last_pump = clock_of(CLOCK_MONOTONIC);
  aside_cpu_start = LuaAside::cpu();
  aside_wall_start = LuaAside::wall();
  {
    Poke& pk = poke();
    std::lock_guard<std::mutex> lock(pk.m);
    old_hook = lua_gethook(l);
    old_mask = lua_gethookmask(l);
    old_count = lua_gethookcount(l);
    innermost = this;
    if (!pk.started) {
      pk.started = true;
      std::thread(poke_loop).detach();
    }
    poke_target();
  }
  keep(L, L);
}

bool wLuaWatch::pumps() const {
  for (const wLuaWatch* w = this; w; w = w->outer)
    if (w->pump)
      return true;
  return false;
}

// A hook of somebody else's that was there before comes back; otherwise
// the thread keeps what it should have without this chunk.
wLuaWatch::~wLuaWatch() {
  bool const closed = !pump && had_window && !Fl::first_window();
  {
    std::lock_guard<std::mutex> lock(poke().m);
    innermost = outer;
    if (old_hook && old_hook != hook)
      lua_sethook(L, old_hook, old_mask, old_count);
    poke_target();
  }
  if (!old_hook || old_hook == hook)
    keep(L, L);
  // A close that came with the chunk's last setting ends the program now:
  // the loop would wait for an event that never comes.
  if (closed && !outer && end_at_close) {
    if (end_first) {
      std::function<void()> f;
      f.swap(end_first);
      f();
    }
    end_at_close();
  }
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
  wLuaHookKeep::install(L);
  lua_pushlightuserdata(L, &guard_key);
  lua_pushboolean(L, 1);
  lua_rawset(L, LUA_REGISTRYINDEX);
  keep(L, L);
}

void wLuaWatch::on_request(void (*f)()) { end_check = f; }

void wLuaWatch::on_last_close(void (*f)()) { end_at_close = f; }

void wLuaWatch::ending() {
  for (wLuaWatch* w = innermost; w; w = w->outer)
    if (w->end_first) {
      std::function<void()> f;
      f.swap(w->end_first);
      f();
    }
}

void wLuaWatch::keep(lua_State* l, lua_State* co) {
  int smask = 0, scount = 0;
  bool const script = wLuaHookKeep::script_hook(l, co, smask, scount);
  bool const watched = (innermost && same_interpreter(l, innermost->L)) || guarded(l);
  bool const stopped = watched && innermost && innermost->was_stopped && same_interpreter(l, innermost->L);
  lua_Hook h = nullptr;
  int mask = 0, count = 0;
  if (watched) {
    h = hook;
    mask = (smask & ~LUA_MASKCOUNT) | LUA_MASKCOUNT | (stopped ? LUA_MASKCALL : 0);
    count = stopped ? 1 : script && scount > 0 ? std::min(scount, hook_every) : hook_every;
  } else if (script) {
    h = hook;
    mask = smask;
    count = scount;
  } else if (lua_gethook(co) != hook) {
    return;  // somebody else's hook
  }
  std::lock_guard<std::mutex> lock(poke().m);
  if (lua_gethook(co) != h || lua_gethookmask(co) != mask || lua_gethookcount(co) != count)
    lua_sethook(co, h, mask, count);
}

wLuaWatch::Resumed::Resumed(lua_State* co) : on(co != nullptr) {
  if (!on)
    return;
  std::lock_guard<std::mutex> lock(poke().m);
  resumed.push_back(co);
  poke_target();
}

wLuaWatch::Resumed::~Resumed() {
  if (!on)
    return;
  std::lock_guard<std::mutex> lock(poke().m);
  resumed.pop_back();
  poke_target();
}

// A look the helper thread asked for puts the ordinary count back, on the
// running thread and on the watched one (a coroutine made just after the
// poke took the asked count over); the watch looks first, so that a
// script's hook that raises or never ends cannot keep it from looking.
void wLuaWatch::hook(lua_State* l, lua_Debug* ar) {
  wLuaHookKeep::hook_begins();
  bool const asked = poked.exchange(false);
  int const ran = lua_gethookcount(l);
  keep(l, l);
  if (innermost && innermost->L != l && same_interpreter(l, innermost->L))
    keep(l, innermost->L);
  bool const counted = ar->event == LUA_HOOKCOUNT;
  if (counted || (innermost && innermost->was_stopped)) {
    if (end_check)
      end_check();
    if (innermost)
      innermost->check(l, counted && !asked, ran);
  }
  wLuaHookKeep::call_script_hook(l, ar, ran);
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
    ++in_events;
    Fl::check();
    --in_events;
  }
  if (end_check)
    end_check();
  if (shown && !Fl::first_window())
    end_on_close();
}

void wLuaWatch::end_on_close() {
  if (end_at_close)
    end_at_close();
  interrupt();
}

// Raises on the running chunk's own thread (L), not on the watched one: a
// coroutine's error goes to its resume, as any error in it does.
// The request stays: a chunk that catches the error with pcall meets it
// again at the next look, until it ends.
// A chunk that handles no events itself sees the last window go in the
// program's reaction to one of its settings: that close ends it too.
void wLuaWatch::check(lua_State* co, bool counted, int ran) {
  bool const aside = LuaAside::active();
  if (counted && !was_stopped && !aside)
    instructions += ran;
  double const wall = clock_of(CLOCK_MONOTONIC);
  if (pumps() && wall - last_pump > pump_every) {
    last_pump = wall;
    pump_events();
  } else if (!pumps() && !aside) {
    bool const shown = Fl::first_window() != nullptr;
    if (had_window && !shown)
      end_on_close();
    had_window = shown;
  }
  if (interrupt_asked)
    stop(co, "interrupted");
  if (limited && !aside && over_limit(wall))
    stop(co, "%s runs too long");
}

// The chunk's own time: what it spent aside is taken off; the whole run
// has a bound of its own.
bool wLuaWatch::over_limit(double wall) {
  if (instructions > max_instructions)
    return true;
  if (wall - wall_start > max_total_seconds)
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
  wLuaHookKeep::raise(co);
}
