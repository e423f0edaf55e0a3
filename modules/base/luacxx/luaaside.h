// The time a running Lua chunk spends waiting for the program's reaction to
// what it asked (the redraws a played-back setting causes), kept apart so
// that a chunk's limit counts only its own work.
#pragma once

class LuaAside {
public:
  LuaAside();
  ~LuaAside();
  LuaAside(LuaAside const&) = delete;
  LuaAside& operator=(LuaAside const&) = delete;

  // Processor and wall seconds spent aside since the program started;
  // a span still open counts up to now.
  static double cpu();
  static double wall();
  // An aside span is open.
  static bool active() { return depth > 0; }

private:
  static int depth;
};
