// Key paths: resolving a dotted path into (key, value) pairs on the value
// stack, following reference markers, and writing values back up the chain.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "luacxx/luacxx.h"
#include "luacxx/luacxx_private.h"

namespace {

// Turns a dotted path into pairs of key and value on the Lua stack, and stores values back along
// the same chain. set_keypath takes one component at a time, pushes a nil pair and has it filled
// from the value of the pair before; a reference marker on the way makes resolve_ref drop the
// pairs and start over at the marker's path. The last pair then holds the value the path names,
// which replace_val can overwrite. Tables created for missing parents exist only in their stack
// slots until write_back stores the pairs from last to first.
const char* const marker_text = "LuaType(LuaObjRef)";

// Reference markers may lead through other markers; a cycle of them is cut
// after this many steps.
const int max_ref_depth = 64;
// Counts the resolve_ref calls now nested through set_keypath; it returns to its old value as they
// unwind.
int ref_depth = 0;

}  // namespace

// Cuts the first component off key_path: "a.b.c" gives "a" and leaves "b.c". An empty result is
// the end mark for set_keypath, so the path "a..b" stops at a.
std::string next_key(std::string& key_path) {
  if (key_path.empty()) return "";
  size_t dot = key_path.find('.');
  std::string k;
  if (dot == std::string::npos) {
    k = key_path;
    key_path.clear();
  } else {
    k = key_path.substr(0, dot);
    key_path.erase(0, dot + 1);
  }
  return k;
}

void LuaStackLevel::grow_stack() const {
  int t = lua_gettop(L());
  if (t > 0 && !lua_checkstack(L(), t + 20))
    lx_fail(L(), "failed to grow the stack with size=%d with lua_checkstack(L,extra=%d)", t, t + 20);
}

unsigned char LuaStackLevel::val() const {
  // Without any pair the value is the table at tab_index itself.
  if (stack->size() >= 2) return stack->pos(-1);
  LX_ASSERT(tab_index);
  return tab_index;
}

unsigned char LuaStackLevel::val(int i) const {
  if (i == 0) {
    lx_fail(L(), "invalid index (=0) by LuaStackLevel::val(0)");
    return val();
  }
  // Negative numbers count from the last pair: of three pairs, -1 is pair 3, whose value is in
  // slot 6 and key in slot 5.
  if (i < 0) i += npairs() + 1;
  LX_ASSERT(i > 0);
  return stack->pos(2 * i);
}

// The two pushed values (key, value) replace the last pair.
void LuaStackLevel::replace_pair() {
  // The value is on top, so it goes first; the key follows.
  lua_replace(L(), stack->pos(-1));
  lua_replace(L(), stack->pos(-2));
}

unsigned char LuaStackLevel::parent_pos() const {
  // Slots -1 and -2 are the pair being filled and -3 is the value before it, so the new pair must
  // be pushed before this is asked.
  return use_tab_index ? tab_index : stack->pos(-3);
}

void LuaStackLevel::replace_global(std::string const& key) {
  LX_ASSERT(!use_tab_index && tab_index == 0);
  grow_stack();
  lua_State* l = L();
  // An empty path names the globals table itself; its nil key tells write_back that there is
  // nothing to store it under.
  if (key.empty()) {
    lua_pushnil(l);
    lua_pushvalue(l, LUA_GLOBALSINDEX);
  } else {
    lua_pushstring(l, key.c_str());
    lua_pushstring(l, key.c_str());
    lx_gettable(l, LUA_GLOBALSINDEX);
  }
  replace_pair();
}

void LuaStackLevel::replace_keyval(std::string const& key) {
  grow_stack();
  lua_State* l = L();
  // A key that is written as an integer ("3", "0x10") is read as one, so
  // that what is stored under it comes back; a userdata still sees the text.
  int p0 = parent_pos();
  if (lua_type(l, p0) != LUA_TUSERDATA && !lua_islightuserdata(l, p0)) {
    lua_pushlstring(l, key.data(), key.size());
    int index = 0;
    bool integer = lx_integer_key(l, -1, index);
    lua_pop(l, 1);
    if (integer) {
      replace_keyval(index);
      return;
    }
  }
  lua_pushstring(l, key.c_str());
  lua_pushstring(l, key.c_str());
  int p = parent_pos();
  if (lua_istable(l, p)) {
    lx_gettable(l, p);
  } else if ((lua_type(l, p) == LUA_TUSERDATA || lua_islightuserdata(l, p)) &&
             lua_getmetatable(l, p)) {
    // Removes the second copy of the key; the first stays below as the key of the new pair.
    lua_remove(l, -2);  // key mt
    lua_pushstring(l, "__index");
    lua_rawget(l, -2);
    lua_remove(l, -2);  // key __index
    if (lua_isfunction(l, -1)) {
      lua_pushvalue(l, p);
      lua_pushvalue(l, -3);
      if (lua_pcall(l, 2, 1, 0) != 0) {
        lx_fail_top(l);
        lua_pushnil(l);
      }
    } else {
      lua_pop(l, 1);
      lua_pushnil(l);
    }
  } else {
    // A parent that cannot be indexed, such as nil, is replaced by an empty table in its stack
    // slot only. Reading "a.b" with no global a therefore leaves the global unset unless
    // write_back follows.
    lua_newtable(l);
    lua_replace(l, p);
    lua_pop(l, 1);
    lua_pushnil(l);
  }
  replace_pair();
}

void LuaStackLevel::replace_keyval(int index) {
  grow_stack();
  lua_State* l = L();
  lua_pushnumber(l, index);
  int p = parent_pos();
  if (lua_istable(l, p)) {
    lua_rawgeti(l, p, index);
  } else {
    lua_newtable(l);
    lua_replace(l, p);
    lua_pushnil(l);
  }
  replace_pair();
}

void LuaStackLevel::apply_key(std::string const& k) {
  if (k[0] != '#') {
    replace_keyval(k);
    return;
  }
  std::string num = k;
  // "#3" becomes " 3", since strtol skips the leading blank.
  num[0] = ' ';
  // As atoi reads it, but an index past int is invalid rather than undefined.
  errno = 0;
  long wide = strtol(num.c_str(), nullptr, 10);
  // "#5000000000" does not fit an int and becomes 0, the same as text without digits; both are
  // reported as invalid.
  int index = (errno == ERANGE || wide < INT_MIN || wide > INT_MAX) ? 0 : static_cast<int>(wide);
  if (index == 0) lx_fail(L(), "LuaState key invalid (%s)", num.c_str());
  replace_keyval(index);
}

void LuaStackLevel::set_keypath(std::string const& key_path, bool resolve, bool global_first) {
  std::string rest = key_path;
  std::string k = next_key(rest);
  stack->push_nil(2);
  if (!use_tab_index && global_first) {
    replace_global(k);
  } else {
    apply_key(k);
    // Only the first component is looked up in the table at tab_index; later ones go by the value
    // of the previous pair.
    use_tab_index = false;
  }
  k = next_key(rest);
  // A marker is followed only if more components remain, so a path that ends at a marker yields
  // the marker table itself.
  if (!k.empty() && resolve) resolve_ref(val());
  while (!k.empty()) {
    stack->push_nil(2);
    apply_key(k);
    k = next_key(rest);
    if (!k.empty() && resolve) resolve_ref(val());
  }
}

void LuaStackLevel::resolve_ref(int position) {
  ref_path = "";
  lua_State* l = L();
  if (!lua_istable(l, position)) return;
  grow_stack();
  // The path is pushed first, leaving the marker text at -1 and the path at -2.
  lua_rawgeti(l, position, 2);
  lua_rawgeti(l, position, 1);
  bool marker = lua_isstring(l, -1) && lua_isstring(l, -2) && strcmp(lua_tostring(l, -1), marker_text) == 0;
  if (!marker) {
    lua_pop(l, 2);
    return;
  }
  // Copied into a string before the pop, after which Lua need not keep the text alive.
  std::string path = lua_tostring(l, -2);
  lua_pop(l, 2);
  if (ref_depth >= max_ref_depth) {
    lx_fail(l, "reference markers lead in a cycle at (%s)", path.c_str());
    return;
  }
  // From here position is no longer valid; the new pairs start from the globals and lead to the
  // marker's target, where the caller goes on with its next component.
  release_all();
  ++ref_depth;
  set_keypath(path, true, true);
  --ref_depth;
  // Set last, because a marker met inside the nested set_keypath clears and rewrites ref_path.
  ref_path = path;
}

void LuaStackLevel::release_pairs(int n) {
  for (int i = 0; i < 2 * n && stack->size() > 0; ++i) stack->pop_level();
}

void LuaStackLevel::release_all() {
  while (stack->size() > 0) stack->pop_level();
}

void LuaStackLevel::export_key(int i, lua_State* to) const {
  // A pair's key lies just below its value.
  lx_push_copy(L(), val(i) - 1, to);
}

void LuaStackLevel::replace_val(Ptr<LuaStackLevel> const& o) {
  lua_State* from = o->L();
  int o_ntop = lua_gettop(from);
  grow_stack();
  lx_push_copy(from, o->val(), L());
  lua_replace(L(), val());
  LX_ASSERT(o_ntop == lua_gettop(o->stack->L()));
}

// Integer keys go in by raw access, every other key through the table's
// metamethods (in protected mode).
void LuaStackLevel::store_into(int table_pos, int key_pos, int value_pos) {
  lua_State* l = L();
  int index = 0;
  if (lx_integer_key(l, key_pos, index) && lua_istable(l, table_pos)) {
    lua_pushvalue(l, value_pos);
    lua_rawseti(l, table_pos, index);
    return;
  }
  lua_pushvalue(l, key_pos);
  lua_pushvalue(l, value_pos);
  lx_settable(l, table_pos);
}

bool LuaStackLevel::write_back() {
  grow_stack();
  int m = npairs();
  // Each value goes into the value of the pair before it. With three pairs, slot 6 is stored in
  // slot 4 under key 5, then slot 4 in slot 2 under key 3; pair 1 is handled below.
  for (int i = m; i >= 2; --i) store_into(stack->pos(2 * i - 2), stack->pos(2 * i - 1), stack->pos(2 * i));
  if (m == 0) return false;
  lua_State* l = L();
  if (tab_index == 0) {
    if (lua_isnil(l, stack->pos(1))) return false;
    lua_pushvalue(l, stack->pos(1));
    lua_pushvalue(l, stack->pos(2));
    lx_settable(l, LUA_GLOBALSINDEX);
    return true;
  }
  use_tab_index = true;
  store_into(tab_index, stack->pos(1), stack->pos(2));
  use_tab_index = false;
  return false;
}

void LuaStackLevel::print_stack() const {
  lua_State* l = L();
  int m = npairs();
  printf("levels %d============== (LuaStackLevel)\n", m);
  for (int i = m; i >= 1; --i) {
    int k = stack->pos(2 * i - 1), v = stack->pos(2 * i);
    const char* vt = lua_typename(l, lua_type(l, v));
    const char* kt = lua_typename(l, lua_type(l, k));
    if (lua_type(l, k) == LUA_TSTRING || lua_type(l, k) == LUA_TNUMBER) {
      // lua_tostring turns a number into a string in place, so it works on a copy and the key in
      // the pair keeps its type.
      lua_pushvalue(l, k);
      printf("  %d  key=%s(%s) - val=%p(%s)\n", i, lua_tostring(l, -1), kt, lua_topointer(l, v), vt);
      lua_pop(l, 1);
    } else {
      printf("  %d  key=%i(%s) - val=%p(%s)\n", i, 0, kt, lua_topointer(l, v), vt);
    }
  }
  printf("end stack==============\n");
  fflush(stdout);
}

std::string luacxx_access_key(LuaStackLevel& level) {
  lua_State* l = level.L();
  std::string out;
  char buf[32];
  for (int i = 1; i <= level.npairs(); ++i) {
    if (i > 1) out += ".";
    int k = level.stack->pos(2 * i - 1);
    int index = 0;
    if (lx_integer_key(l, k, index)) {
      // The "#" form is what apply_key reads back as an index, giving paths such as "a.#3.b".
      snprintf(buf, sizeof buf, "#%i", index);
      out += buf;
    } else if (lua_type(l, k) == LUA_TSTRING) {
      out += lua_tostring(l, k);
    } else if (lua_type(l, k) == LUA_TNUMBER) {
      // No path component reaches such a key; its text names it all the same.
      lua_pushvalue(l, k);
      out += lua_tostring(l, -1);
      lua_pop(l, 1);
    }
  }
  return out;
}
