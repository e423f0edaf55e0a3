// The record of the user's own start-up macros (see viewbase_tools_macrotrust.h).
// The record is Lua source (startup_macros = {["viewer_1"] = "..."}) read
// as data like every settings file.
#include "skorvat2/viewbase_tools_macrotrust.h"

#include "luacxx/luacxxp.h"
#include "luacxx/luadata.h"
#include "stdsys/file.h"

#include <map>

namespace {

// Keeps a table from viewer name to macro text in a Lua source file next to the state file. The
// lookup and the update each read the whole file afresh through one reader, so no copy is held
// between calls, and an update writes all entries back, not just the changed one.
std::map<std::string, std::string> read_record(std::string const& file) {
  std::map<std::string, std::string> out;
  if (!fileExist(file.c_str()))
    return out;
  LuaDataChunk data;
  // A record that does not read trusts nothing; it is rewritten whole.
  if (!data.run_file(file))
    return out;
  data.take([&](lua_State* S) {
    lua_getfield(S, -1, "startup_macros");
    if (!lua_istable(S, -1))
      return;
    lua_pushnil(S);
    while (lua_next(S, -2)) {
      // The key's type is tested before lua_tostring below, which would turn a number key into a
      // string in place and so confuse lua_next.
      if (lua_type(S, -2) == LUA_TSTRING && lua_type(S, -1) == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(S, -1, &n);
        out[lua_tostring(S, -2)] = std::string(s, n);
      }
      lua_pop(S, 1);
    }
  });
  return out;
}

}  // namespace

std::string macro_trust_file(std::string const& state_file) { return state_file + ".startup"; }

bool macro_trusted(std::string const& file, std::string const& viewer, std::string const& code) {
  auto rec = read_record(file);
  auto it = rec.find(viewer);
  return it != rec.end() && it->second == code;
}

void macro_trust(std::string const& file, std::string const& viewer, std::string const& code) {
  auto rec = read_record(file);
  auto it = rec.find(viewer);
  // No write when nothing changes: an empty code for a viewer without an entry, or the text
  // already recorded. Past this test an empty code means that `it` is valid, which the erase
  // needs.
  if (code.empty() ? it == rec.end() : (it != rec.end() && it->second == code))
    return;
  if (code.empty())
    rec.erase(it);
  else
    rec[viewer] = code;
  std::string text = "-- start-up macros set in this program, by viewer\nstartup_macros = {\n";
  for (auto const& e : rec)
    text += "  [" + luacxx_quoted_literal(e.first) + "] = " + luacxx_quoted_literal(e.second) + ",\n";
  text += "}\n";
  luacxx_write_file(file, text);
}

std::string macro_startup_question(std::string const& state_file) {
  return "Run the start-up macro of " + state_file + "?";
}
