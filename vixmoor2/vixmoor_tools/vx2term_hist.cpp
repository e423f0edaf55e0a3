// Reading the terminal's history file as data (see vx2term_hist.h).
#include "vixmoor_tools/vx2term_hist.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stdsys/file.h"

namespace {

const char* const hist_name = "vixmoor2_hist.ini";
// Far more than a history ever holds; a file past these is not one.
const long max_file_bytes = 4L << 20;
const size_t max_memory = 64u << 20;
const int max_instructions = 1000000;
const int max_entries = 100000;

struct Budget {
  size_t used = 0;
};

// Refuses to grow the sandbox beyond max_memory (a loop doubling a string
// would otherwise take all memory within the instruction limit).
void* bounded_alloc(void* ud, void* ptr, size_t osize, size_t nsize) {
  Budget* b = static_cast<Budget*>(ud);
  if (nsize == 0) {
    std::free(ptr);
    b->used -= osize;
    return nullptr;
  }
  if (nsize > osize && b->used + (nsize - osize) > max_memory) return nullptr;
  void* p = std::realloc(ptr, nsize);
  if (p) b->used = b->used - osize + nsize;
  return p;
}

void stop_endless(lua_State* L, lua_Debug*) { luaL_error(L, "the history runs too long"); }

bool read_whole(const std::string& path, std::string& text, std::string& why) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = "it cannot be opened";
    return false;
  }
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && (long)text.size() <= max_file_bytes)
    text.append(buf, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) why = "it cannot be read";
  else if ((long)text.size() > max_file_bytes) why = "it is too large";
  // A compiled chunk is never data: the interpreter does not check its code.
  else if (!text.empty() && text[0] == LUA_SIGNATURE[0]) why = "it is compiled code";
  return why.empty();
}

// Runs the text in `S` with an empty environment; the environment is left
// on the stack. False, with the reason, when the run failed.
bool run_as_data(lua_State* S, const std::string& text, std::string& why) {
  if (luaL_loadbuffer(S, text.data(), text.size(), "=history") != 0) {
    why = lua_tostring(S, -1) ? lua_tostring(S, -1) : "it does not parse";
    return false;
  }
  lua_newtable(S);
  lua_pushvalue(S, -1);
  lua_insert(S, -3);  // environment, chunk, environment
  lua_setfenv(S, -2);
  lua_sethook(S, stop_endless, LUA_MASKCOUNT, max_instructions);
  int status = lua_pcall(S, 0, 0, 0);
  lua_sethook(S, nullptr, 0, 0);
  if (status != 0) {
    why = lua_tostring(S, -1) ? lua_tostring(S, -1) : "it failed";
    return false;
  }
  return true;
}

// The strings of wterm.hlist[1..wterm.n], from the environment on top of S.
bool history_strings(lua_State* S, std::vector<std::string>& out, std::string& why) {
  lua_getfield(S, -1, "wterm");
  if (lua_isnil(S, -1)) return true;
  if (!lua_istable(S, -1)) {
    why = "\"wterm\" is not a table";
    return false;
  }
  lua_getfield(S, -1, "n");
  int n = lua_isnumber(S, -1) ? (int)lua_tonumber(S, -1) : 0;
  lua_getfield(S, -2, "hlist");
  if (n <= 0 || !lua_istable(S, -1)) return true;
  if (n > max_entries) n = max_entries;
  for (int i = 1; i <= n; i++) {
    lua_rawgeti(S, -1, i);
    size_t len = 0;
    // Only real strings: lua_tolstring would turn a number into one.
    if (lua_type(S, -1) == LUA_TSTRING) {
      const char* s = lua_tolstring(S, -1, &len);
      out.push_back(std::string(s, len));
    }
    lua_pop(S, 1);
  }
  return true;
}

bool read_entries(const std::string& path, std::vector<std::string>& out, std::string& why) {
  std::string text;
  if (!read_whole(path, text, why)) return false;
  Budget budget;
  lua_State* S = lua_newstate(bounded_alloc, &budget);
  if (!S) {
    why = "no memory";
    return false;
  }
  bool ok = run_as_data(S, text, why) && history_strings(S, out, why);
  lua_close(S);
  if (!ok) out.clear();
  return ok;
}

void store(lua_State* L, const std::vector<std::string>& entries) {
  lua_newtable(L);
  lua_pushnumber(L, (lua_Number)entries.size());
  lua_setfield(L, -2, "n");
  lua_newtable(L);
  for (size_t i = 0; i < entries.size(); i++) {
    lua_pushlstring(L, entries[i].data(), entries[i].size());
    lua_rawseti(L, -2, (int)i + 1);
  }
  lua_setfield(L, -2, "hlist");
  lua_setglobal(L, "wterm");
}

}  // namespace

std::string vx2term_history_file() {
  const char* dir = filePrefDir();
  return dir ? std::string(dir) + "/" + hist_name : std::string();
}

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
