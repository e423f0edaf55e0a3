// Lua source read as data in a bounded, bare interpreter (see luadata.h).
#include "luacxx/luadata.h"

#include "luacxx/luadatalimit.h"

#include "stdsys/textline.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Far more than a settings file or a history ever holds; a file past these
// is not one.
const long max_file_bytes = 4L << 20;
const size_t max_memory = 64u << 20;
// A file that leaves less than this free has filled the budget: reading its
// values could not be relied on.
const size_t reserve = 1u << 20;
// Processor time, so that a loaded machine does not cut a good file short;
// far beyond what reading a settings file takes.
const double max_seconds = 1.0;
const int max_depth = 200;
const char* const env_key = "luadata.env";

struct Budget {
  size_t used = 0;     // bytes held now
  size_t churned = 0;  // bytes allocated in all
  bool over_churn = false;
};

}  // namespace

struct LuaDataChunk::Limits {
  Budget budget;
  long instructions = 0;
  double start = 0;
};

namespace {

using Limits = LuaDataChunk::Limits;

double now() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Refuses to grow the sandbox beyond max_memory, or to allocate more than
// luadata_max_churn in all (a loop doubling or copying a string would otherwise
// take all memory or minutes within the instruction limit).
void* bounded_alloc(void* ud, void* ptr, size_t osize, size_t nsize) {
  Budget* b = static_cast<Budget*>(ud);
  if (nsize == 0) {
    std::free(ptr);
    b->used -= osize;
    return nullptr;
  }
  if (nsize > osize) {
    if (b->used + (nsize - osize) > max_memory) return nullptr;
    if (b->churned + (nsize - osize) > luadata_max_churn) {
      b->over_churn = true;
      return nullptr;
    }
  }
  void* p = std::realloc(ptr, nsize);
  if (p) {
    b->used = b->used - osize + nsize;
    if (nsize > osize) b->churned += nsize - osize;
  }
  return p;
}

Limits* limits_of(lua_State* S) {
  void* ud = nullptr;
  lua_getallocf(S, &ud);
  // The budget is the first member: the allocator sees only it.
  return reinterpret_cast<Limits*>(ud);
}

// Called at every instruction: one instruction may copy or compare tens of
// megabytes without allocating (equal strings are found, not made), so the
// clock is read every few instructions, not every few thousand.
void stop_endless(lua_State* S, lua_Debug*) {
  Limits* l = limits_of(S);
  if (LuaDataLimit::step(l->instructions) || ((l->instructions & 15) == 0 && now() - l->start > max_seconds))
    luaL_error(S, "the file runs too long");
}

// Loads and runs the chunk (upvalue-free: text and name come as light
// userdata) with an empty environment, which is kept in the registry. The
// environment is its own "_G": the writer assigns a global whose name is no
// Lua name through it.
struct Source {
  std::string const* text;
  const char* name;
};

int run_protected(lua_State* S) {
  Source* src = static_cast<Source*>(lua_touserdata(S, 1));
  lua_settop(S, 0);
  if (luaL_loadbuffer(S, src->text->data(), src->text->size(), src->name) != 0) lua_error(S);
  lua_newtable(S);
  lua_pushvalue(S, -1);
  lua_setfield(S, -2, "_G");
  lua_pushvalue(S, -1);
  lua_setfield(S, LUA_REGISTRYINDEX, env_key);
  lua_setfenv(S, -2);
  lua_sethook(S, stop_endless, LUA_MASKCOUNT, 1);
  lua_call(S, 0, 0);
  lua_sethook(S, nullptr, 0, 0);
  return 0;
}

struct Taker {
  std::function<void(lua_State*)> const* f;
};

int take_protected(lua_State* S) {
  Taker* t = static_cast<Taker*>(lua_touserdata(S, 1));
  lua_settop(S, 0);
  lua_getfield(S, LUA_REGISTRYINDEX, env_key);
  (*t->f)(S);
  return 0;
}

// Copies plain values from the sandbox S to D; the memo table of D (at
// index `memo`) maps each sandbox table to its copy.
struct Copier {
  lua_State* S;
  lua_State* D;
  int memo;

  // The key on top of S pushed onto D; false (nothing pushed) for a key
  // that is not plain.
  bool push_plain() {
    switch (lua_type(S, -1)) {
      case LUA_TBOOLEAN:
        lua_pushboolean(D, lua_toboolean(S, -1));
        return true;
      case LUA_TNUMBER:
        lua_pushnumber(D, lua_tonumber(S, -1));
        return true;
      case LUA_TSTRING: {
        size_t n = 0;
        const char* s = lua_tolstring(S, -1, &n);
        lua_pushlstring(D, s, n);
        return true;
      }
      default:
        return false;
    }
  }

  bool push(int depth) {
    if (lua_type(S, -1) == LUA_TTABLE) {
      push_table(depth);
      return true;
    }
    return push_plain();
  }

  void push_table(int depth) {
    if (depth > max_depth) luaL_error(S, "tables nested more than %d deep", max_depth);
    void* id = const_cast<void*>(lua_topointer(S, -1));
    lua_pushlightuserdata(D, id);
    lua_rawget(D, memo);
    if (!lua_isnil(D, -1)) return;
    lua_pop(D, 1);
    luaL_checkstack(S, 4, "tables nested too deeply");
    if (!lua_checkstack(D, 4)) luaL_error(S, "tables nested too deeply");
    lua_newtable(D);
    lua_pushlightuserdata(D, id);
    lua_pushvalue(D, -2);
    lua_rawset(D, memo);
    lua_pushnil(S);
    while (lua_next(S, -2)) {
      lua_pushvalue(S, -2);  // a copy: lua_tolstring must not touch the key lua_next goes on from
      bool key = push_plain();
      lua_pop(S, 1);
      if (key) {
        if (push(depth + 1)) lua_rawset(D, -3);
        else lua_pop(D, 1);
      }
      lua_pop(S, 1);
    }
  }
};

bool is_globals_name(lua_State* S, int pos) {
  size_t n = 0;
  const char* s = lua_tolstring(S, pos, &n);
  return n == 2 && s[0] == '_' && s[1] == 'G';
}

// Why a text is no data file before it is run ("" when it may be run): too
// large, or compiled code, whose code the interpreter does not check.
std::string refusal_of(std::string const& text) {
  if ((long)text.size() > max_file_bytes) return "it is too large";
  if (!text.empty() && text[0] == LUA_SIGNATURE[0]) return "it is compiled code";
  return "";
}

}  // namespace

LuaDataChunk::LuaDataChunk() {}

LuaDataChunk::~LuaDataChunk() {
  if (S) lua_close(S);
  delete limits;
}

bool LuaDataChunk::run_file(std::string const& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why_ = "it cannot be opened";
    return false;
  }
  bool const ran_ok = run_stream(f, path);
  std::fclose(f);
  return ran_ok;
}

bool LuaDataChunk::run_stream(FILE* f, std::string const& path) {
  std::string text;
  char buf[65536];
  size_t n;
  while ((long)text.size() <= max_file_bytes && (n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  if (std::ferror(f) != 0) {
    why_ = "it cannot be read";
    return false;
  }
  // The line rule of every text reader: a byte-order mark dropped, a zero
  // byte refused with the line that holds it; CR and CRLF end lines for the
  // interpreter as they do for the reader of lines. A text too large, or
  // compiled code (which holds zero bytes at once), is refused as such.
  size_t line = 0;
  TextLine const got = refusal_of(text).empty() ? textline_check_text(text, line) : TextLine::line;
  if (got != TextLine::line) {
    why_ = "line " + std::to_string(line) + " " + textline_refusal(got);
    return false;
  }
  // Messages name the file by its base name: the callers' reports give the path.
  size_t slash = path.rfind('/');
  return run_text(text, ("@" + path.substr(slash == std::string::npos ? 0 : slash + 1)).c_str());
}

bool LuaDataChunk::run_text(std::string const& text, const char* chunkname) {
  // Also here: the writers check their text with this reader.
  why_ = refusal_of(text);
  if (!why_.empty()) return false;
  if (S || limits) {
    why_ = "a second file in one reader";
    return false;
  }
  Limits* l = new Limits;
  limits = l;
  S = lua_newstate(bounded_alloc, &l->budget);
  if (!S) {
    why_ = "not enough memory";
    return false;
  }
  l->start = now();
  Source src{&text, chunkname};
  int status = lua_cpcall(S, run_protected, &src);
  lua_sethook(S, nullptr, 0, 0);
  if (status != 0) {
    why_ = l->budget.over_churn ? "not enough memory: it allocates too much in all"
           : lua_tostring(S, -1) ? lua_tostring(S, -1)
                                 : "it failed";
    return false;
  }
  if (l->budget.used + reserve > max_memory) {
    why_ = "it fills the memory budget";
    return false;
  }
  ran = true;
  return true;
}

bool LuaDataChunk::take(std::function<void(lua_State*)> const& f) {
  if (!ran) {
    if (why_.empty()) why_ = "nothing was read";
    return false;
  }
  Taker t{&f};
  if (lua_cpcall(S, take_protected, &t) != 0) {
    why_ = lua_tostring(S, -1) ? lua_tostring(S, -1) : "its values cannot be read";
    lua_pop(S, 1);
    return false;
  }
  return true;
}

bool LuaDataChunk::copy_globals(lua_State* into) {
  int top = lua_gettop(into);
  lua_newtable(into);
  Copier c{nullptr, into, top + 1};
  bool ok = take([&](lua_State* sandbox) {
    c.S = sandbox;
    lua_pushnil(sandbox);
    while (lua_next(sandbox, 1)) {
      // "_G" is the interpreter's own, whatever the file set it to.
      if (lua_type(sandbox, -2) == LUA_TSTRING && !is_globals_name(sandbox, -2)) {
        size_t n = 0;
        const char* c_name = lua_tolstring(sandbox, -2, &n);
        std::string name(c_name, n);
        if (c.push(1)) {
          lua_pushlstring(into, name.data(), name.size());
          lua_insert(into, -2);
          lua_settable(into, LUA_GLOBALSINDEX);
        }
      }
      lua_pop(sandbox, 1);
    }
  });
  lua_settop(into, top);
  return ok;
}
