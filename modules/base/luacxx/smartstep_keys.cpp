// Step sequences: which key paths and values a sequence can store so that the
// next read gives them back, and the refusal of the others.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

#include "luacxx/luacxxp.h"
#include "luacxx/smartstep_place.h"

namespace {

std::vector<std::string> components(std::string const& key_path) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    size_t dot = key_path.find('.', from);
    out.push_back(key_path.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
    if (dot == std::string::npos) return out;
    from = dot + 1;
  }
}

// "#" and a whole number within int other than 0: what the key-path reader
// takes as an index without a report.
bool is_index(std::string const& c) {
  if (c.size() < 2) return false;
  const char* digits = c.c_str() + 1;
  char* end = nullptr;
  errno = 0;
  long v = strtol(digits, &end, 10);
  return *digits != ' ' && *end == '\0' && errno != ERANGE && v != 0 && v >= INT_MIN && v <= INT_MAX;
}

// Globals the file never holds: the interpreter makes them itself, and the
// writer leaves them out.
bool interpreter_global(std::string const& name, size_t n_components) {
  if (name == "_G") return n_components == 1;  // below it lie the file's own globals
  return name == "_VERSION" || name == "_LOADED" || name == "coroutine";
}

struct ValueCheck {
  lua_State* L;
  std::set<const void*> open;

  std::string key(int pos) const {
    int t = lua_type(L, pos);
    if (t == LUA_TSTRING || t == LUA_TNUMBER || t == LUA_TBOOLEAN) return "";
    return std::string("a key of type ") + lua_typename(L, t) + " has no written form";
  }

  std::string value(int pos) {
    int t = lua_type(L, pos);
    if (t == LUA_TNIL || t == LUA_TBOOLEAN || t == LUA_TNUMBER || t == LUA_TSTRING) return "";
    if (t != LUA_TTABLE) return std::string("a value of type ") + lua_typename(L, t) + " has no written form";
    const void* id = lua_topointer(L, pos);
    if (!open.insert(id).second) return "a table that holds itself has no written form";
    if (!lua_checkstack(L, 3)) return "tables nested too deeply";
    int top = lua_gettop(L);
    std::string why;
    lua_pushnil(L);
    while (why.empty() && lua_next(L, pos) != 0) {
      why = key(top + 1);
      if (why.empty()) why = value(top + 2);
      lua_pop(L, 1);
    }
    lua_settop(L, top);
    open.erase(id);
    return why;
  }
};

}  // namespace

// Walking a key path takes value-stack positions per component, and the
// stack has 255: a deeper path would end the walk with a fatal report.
const size_t max_components = 100;

std::string step_key_refusal(std::string const& key_path, bool at_globals, bool storing) {
  // A read of such a path would end at the empty part and give a value
  // other than the one named (the path "t..x" would give the table t).
  if (key_path.empty()) return "it is empty";
  std::vector<std::string> comps = components(key_path);
  if (comps.size() > max_components) return "it has more than " + std::to_string(max_components) + " components";
  for (size_t i = 0; i < comps.size(); ++i) {
    std::string const& c = comps[i];
    if (c.empty()) return "it has an empty component";
    // The first component at the globals is a name, also with a "#".
    if (c[0] == '#' && !(i == 0 && at_globals) && !is_index(c))
      return "its component " + luacxx_quoted_literal(c) + " is no index (# and a whole number other than 0)";
  }
  if (storing && at_globals && interpreter_global(comps[0], comps.size()))
    return "the name " + luacxx_quoted_literal(comps[0]) + " is the interpreter's own";
  // The list and the running numbers of its steps change through append,
  // remove and clear only, which keep the step count right.
  if (storing && comps[0] == step_list_key) return "the list " + luacxx_quoted_literal(comps[0]) + " is the sequence's own";
  return "";
}

std::string step_value_refusal(LuaObj const& value) {
  ValueCheck check{value.L(), {}};
  int top = lua_gettop(value.L());
  std::string why = check.value(value.pos());
  lua_settop(value.L(), top);
  return why;
}
