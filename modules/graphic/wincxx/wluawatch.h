// Keeps a Lua chunk the user started stoppable while it runs. A count hook
// looks, every few thousand instructions, at a pending termination request
// (which then ends the program as at the prompt), at the interrupt key, at
// an optional limit, and, for a console's command, lets the toolkit handle
// its events now and then, so that the window stays usable and the
// interrupt key reaches it. A chunk that spends its time in calls that wait
// runs few instructions: a helper thread asks for a look at the next
// instruction every few hundredths of a second while a chunk is watched, so
// no call needs a look of its own. Closing the last window while a chunk
// runs ends the chunk with the program (see on_last_close). The hook stays
// on every thread of the chunk whatever the chunk does with hooks
// (wluahookkeep.h).
#pragma once

#include <lua.hpp>

#include <atomic>
#include <functional>
#include <vector>

class wLuaWatch {
public:
  // `pump`: handle the toolkit's events every few hundredths of a second.
  // `limited`: stop the chunk, as the state-file loader does, after a
  // million instructions or a second of processor time (or half a minute
  // however spent), with the Lua error "<what> runs too long". What the
  // chunk spends aside (LuaAside: the program's reaction to a setting) is
  // not counted there, but the whole run, aside included, is bounded by
  // two minutes.
  wLuaWatch(lua_State* L, bool pump, bool limited = false, const char* what = "the chunk");
  ~wLuaWatch();
  wLuaWatch(wLuaWatch const&) = delete;
  wLuaWatch& operator=(wLuaWatch const&) = delete;

  // The chunk was stopped by the interrupt key or by its limit.
  bool stopped() const { return was_stopped; }
  // What the program does first when it ends while this chunk runs (a
  // termination request, a close of the last window).
  void on_end(std::function<void()> take_back) { end_first = std::move(take_back); }
  // Runs, once each, what the running chunks asked to be done first at the
  // program's end, the innermost first.
  static void ending();

  // Stops the running chunks with the Lua error "interrupted" at their next
  // check, and at every check after it; false when no chunk runs.
  static bool interrupt();
  static bool running() { return innermost != nullptr; }
  // The toolkit's events are being handled for a running chunk (what they
  // do is the user's, not the chunk's).
  static bool handling_events() { return in_events > 0; }
  // The function the hook calls to end the program on a pending
  // termination request (it does not return then).
  static void on_request(void (*end_if_requested)());
  // The function that ends the program when the user closes the last
  // window while a chunk runs (it does not return): among the events a
  // console's command lets the toolkit handle, or those a macro's setting
  // does; without one, the close stops the chunk as the interrupt key does.
  static void on_last_close(void (*end_program)());
  // Keeps a pending termination request looked at whatever Lua code of `L`
  // runs, a callback from the toolkit's loop included; a chunk's watch
  // puts this back when it ends.
  static void guard(lua_State* L);

  // Puts on thread `co` of L's interpreter the hook it should have: the
  // watch's (count, or every call and instruction once stopped) while the
  // interpreter is watched or guarded, with the hook its script set.
  static void keep(lua_State* L, lua_State* co);
  // The coroutine resumed while it lives: the thread the helper thread pokes.
  struct Resumed {
    explicit Resumed(lua_State* co);
    ~Resumed();
    Resumed(Resumed const&) = delete;
    Resumed& operator=(Resumed const&) = delete;
    bool on;
  };

private:
  static void hook(lua_State* L, lua_Debug*);
  // `counted`: called after a full count of `ran` instructions, not at a
  // look the helper thread asked for.
  void check(lua_State* L, bool counted, int ran);
  void end_on_close();
  void pump_events();
  bool pumps() const;
  void stop(lua_State* co, const char* format);
  bool over_limit(double wall);
  // The helper thread's body and the state it pokes (under its lock).
  static void poke_loop();
  static void poke_target();

  lua_State* L;
  lua_Hook old_hook;
  int old_mask, old_count;
  wLuaWatch* outer;
  bool pump, limited;
  const char* what;
  long instructions = 0;
  double cpu_start, wall_start, last_pump;
  double aside_cpu_start, aside_wall_start;
  bool interrupt_asked = false;
  bool was_stopped = false;
  bool had_window;
  std::function<void()> end_first;
  static wLuaWatch* innermost;
  static std::vector<lua_State*> resumed;
  static int in_events;
  static std::atomic<bool> poked;
};
