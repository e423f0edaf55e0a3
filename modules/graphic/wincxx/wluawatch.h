// Keeps a Lua chunk the user started stoppable while it runs. A count hook
// looks, every few thousand instructions, at a pending termination request
// (which then ends the program as at the prompt), at the interrupt key, at
// an optional limit, and, for a console's command, lets the toolkit handle
// its events now and then, so that the window stays usable and the
// interrupt key reaches it.
#pragma once

#include <lua.hpp>

class wLuaWatch {
public:
  // `pump`: handle the toolkit's events every few hundredths of a second.
  // `limited`: stop the chunk, as the state-file loader does, after a
  // million instructions or a second of processor time (or half a minute
  // however spent), with the Lua error "<what> runs too long".
  wLuaWatch(lua_State* L, bool pump, bool limited = false, const char* what = "the chunk");
  ~wLuaWatch();
  wLuaWatch(wLuaWatch const&) = delete;
  wLuaWatch& operator=(wLuaWatch const&) = delete;

  // The chunk was stopped by the interrupt key or by its limit.
  bool stopped() const { return was_stopped; }

  // Stops the running chunks with the Lua error "interrupted" at their next
  // check, and at every check after it; false when no chunk runs.
  static bool interrupt();
  static bool running() { return innermost != nullptr; }
  // The function the hook calls to end the program on a pending
  // termination request (it does not return then).
  static void on_request(void (*end_if_requested)());
  // Keeps a pending termination request looked at whatever Lua code of `L`
  // runs, a callback from the toolkit's loop included; a chunk's watch
  // puts this back when it ends.
  static void guard(lua_State* L);

private:
  static void hook(lua_State* L, lua_Debug*);
  // `counted`: called after a count of instructions, not at a call.
  void check(lua_State* L, bool counted);
  bool pumps() const;
  void stop(lua_State* co, const char* format);

  lua_State* L;
  lua_Hook old_hook;
  int old_mask, old_count;
  wLuaWatch* outer;
  bool pump, limited;
  const char* what;
  long instructions = 0;
  double cpu_start, wall_start, last_pump;
  bool interrupt_asked = false;
  bool was_stopped = false;
  static wLuaWatch* innermost;
};
