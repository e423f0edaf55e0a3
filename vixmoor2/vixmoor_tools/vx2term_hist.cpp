// Reading the terminal's history file as data (see vx2term_hist.h).
#include "vixmoor_tools/vx2term_hist.h"

#include <cstdio>
#include <string>
#include <vector>

#include "luacxx/luadata.h"
#include "stdsys/file.h"

namespace {

const char* const hist_name = "vixmoor2_hist.ini";
// Bounds the loop below, whatever count the file gives in "n".
const int max_entries = 100000;

// The strings of wterm.hlist[1..wterm.n], from the environment on top of S.
void history_strings(lua_State* S, std::vector<std::string>& out, std::string& why) {
  lua_getfield(S, -1, "wterm");
  // A file without "wterm" is no error: why stays empty, and the history is simply empty.
  if (lua_isnil(S, -1)) return;
  if (!lua_istable(S, -1)) {
    why = "\"wterm\" is not a table";
    return;
  }
  lua_getfield(S, -1, "n");
  int n = lua_isnumber(S, -1) ? (int)lua_tonumber(S, -1) : 0;
  // "n" is now on top, so the wterm table is at -2.
  lua_getfield(S, -2, "hlist");
  if (n <= 0 || !lua_istable(S, -1)) return;
  if (n > max_entries) n = max_entries;
  for (int i = 1; i <= n; i++) {
    // Gaps and non-strings are skipped, and store() renumbers the rest: n = 3 with hlist[2]
    // missing yields entries 1 and 2.
    lua_rawgeti(S, -1, i);
    size_t len = 0;
    // Only real strings: lua_tolstring would turn a number into one.
    if (lua_type(S, -1) == LUA_TSTRING) {
      const char* s = lua_tolstring(S, -1, &len);
      out.push_back(std::string(s, len));
    }
    // Brings hlist back to -1, where the next lua_rawgeti expects it.
    lua_pop(S, 1);
  }
}

bool read_entries(const std::string& path, std::vector<std::string>& out, std::string& why) {
  LuaDataChunk data;
  bool ok = data.run_file(path) && data.take([&](lua_State* S) { history_strings(S, out, why); });
  if (!ok) why = data.why();
  // history_strings reports a wrong "wterm" only through why, while take may still succeed; hence
  // the second test.
  ok = ok && why.empty();
  // All or nothing: a failed read hands back no partial list.
  if (!ok) out.clear();
  return ok;
}

void store(lua_State* L, const std::vector<std::string>& entries) {
  lua_newtable(L);
  lua_pushnumber(L, (lua_Number)entries.size());
  lua_setfield(L, -2, "n");
  lua_newtable(L);
  for (size_t i = 0; i < entries.size(); i++) {
    // The explicit length keeps strings with embedded zero bytes whole.
    lua_pushlstring(L, entries[i].data(), entries[i].size());
    lua_rawseti(L, -2, (int)i + 1);
  }
  lua_setfield(L, -2, "hlist");
  lua_setglobal(L, "wterm");
}

}  // namespace

// Without a preference directory the path is empty, which vx2term_read_history treats like a file
// that does not exist.
std::string vx2term_history_file() {
  const char* dir = filePrefDir();
  return dir ? std::string(dir) + "/" + hist_name : std::string();
}

// Sets the global "wterm" in every case, with n = 0 and an empty hlist when nothing was read.
// False means that an existing file could not be read; a missing one still gives true.
bool vx2term_read_history(const std::string& path, LuaState& into) {
  std::vector<std::string> entries;
  bool ok = true;
  if (!path.empty() && fileExist(path.c_str())) {
    std::string why;
    ok = read_entries(path, entries, why);
    if (!ok) {
      std::printf("Notice:  terminal history %s not read (%s).\n", path.c_str(), why.c_str());
      std::fflush(stdout);
    }
  }
  lua_State* L = into.L();
  int top = lua_gettop(L);
  store(L, entries);
  lua_settop(L, top);
  return ok;
}
