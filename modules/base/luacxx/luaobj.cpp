// Lua values: typed values and the LuaObj temporaries.
#include <climits>
#include <cmath>
#include <cstdio>

#include "luacxx/luacxx.h"
#include "luacxx/luacxx_private.h"

// Must push exactly one value: assignments replace one slot with it, and calls count it as one
// argument.
void LuaTypeX::pushobj(lua_State* L) const {
  switch (kind) {
    case 1: lua_pushnumber(L, number); break;
    case 2: lua_pushboolean(L, boolean); break;
    case 3: lua_pushstring(L, text.c_str()); break;
    default: LX_ASSERT(0);
  }
}

// ---------------------------------------------------------------- making

LuaObj::LuaObj(LuaState const* state, std::string const& key_path)
    : level(new LuaStackLevel(state->sdata)),
      signals(state->signals),
      sig_written(state->sig_written),
      key_path_hist(key_path) {
  if (key_path.find('.') == std::string::npos) {
    level->stack->push_nil(2);
    level->replace_global(key_path);
    level->resolve_ref(level->val());
  } else {
    level->set_keypath(key_path, true, true);
  }
}

// A child works on the same level as its parent and keeps a plain pointer to it, so the parent
// must outlive it, as the temporaries of one expression do. Clearing the_top marks the parent as
// covered until the child's destructor sets it again.
void LuaObj::init_from(LuaObj const& o) {
  level = o.level;
  signals = o.signals;
  sig_written = o.sig_written;
  parent = &o;
  root_index = o.root_index;
  o.the_top = false;
  if (root_index) {
    level->tab_index = root_index;
    // Only the first step below the root object starts from the table at the given stack index;
    // the constructors clear the flag once the entry is read.
    if (!o.parent) level->use_tab_index = true;
  }
}

LuaObj::LuaObj(LuaObj const& o, std::string const& key) {
  init_from(o);
  key_path_hist = o.key_path_hist.empty() ? key : o.key_path_hist + "." + key;
  if (key.find('.') == std::string::npos) {
    level->stack->push_nil(2);
    level->replace_keyval(key);
    if (level->tab_index == 0) level->resolve_ref(level->val());
    level->use_tab_index = false;
  } else {
    int before = level->npairs();
    level->set_keypath(key, false, false);
    // A dotted key adds several pairs of slots at once. Their number is kept so that the
    // destructor releases just these and leaves the parent's pairs in place.
    set_keypath_npush = level->npairs() - before;
    LX_ASSERT(set_keypath_npush >= 2);
  }
}

LuaObj::LuaObj(LuaObj const& o, int index) {
  init_from(o);
  char buf[32];
  // Number keys are marked in the path: item 3 of "a" becomes "a.#3".
  snprintf(buf, sizeof buf, "#%i", index);
  key_path_hist = o.key_path_hist.empty() ? std::string(buf) : o.key_path_hist + "." + buf;
  level->stack->push_nil(2);
  level->replace_keyval(index);
  if (level->tab_index == 0) level->resolve_ref(level->val());
  level->use_tab_index = false;
}

// Uses the value where it lies on the caller's stack and reserves no slots for it; the LuaState
// made here is owned by this object alone, and children reach it through get_top().
LuaObj::LuaObj(lua_State* L, unsigned char index) : own_state(new LuaState(L)), root_index(index) {
  level = new LuaStackLevel(own_state->sdata);
  level->tab_index = index;
  signals = own_state->signals;
  sig_written = own_state->sig_written;
}

// Objects of a chain must go in reverse order of making, as temporaries do; a named LuaObj can
// break that, which the_top detects. Each object releases its own pairs, then the root releases
// the whole level, while a child makes its parent the top again.
LuaObj::~LuaObj() {
  if (!the_top) {
    printf("ERROR luacxx: local LuaObj not allowed!\n");
    fflush(stdout);
    LX_ASSERT(the_top);
  }
  if (own_state) return;
  if (level->npairs() > 0) level->release_pairs(set_keypath_npush >= 2 ? set_keypath_npush : 1);
  if (!parent)
    level->release_all();
  else
    parent->the_top = true;
}

// ---------------------------------------------------------------- reading

lua_State* LuaObj::L() const { return level->L(); }

Ptr<ls_wrap> LuaObj::LS() const { return level->stack->blocks->wrap; }

LuaObj const& LuaObj::get_top() const {
  LuaObj const* o = this;
  while (o->parent) o = o->parent;
  return *o;
}

std::string LuaObj::type() const {
  if (!level) return "";
  return lua_typename(L(), lua_type(L(), pos()));
}

bool LuaObj::is_nil() const { return lua_isnil(L(), pos()); }
bool LuaObj::is_function() const { return lua_isfunction(L(), pos()); }
bool LuaObj::is_userdata() const { return lua_isuserdata(L(), pos()); }
bool LuaObj::has_iter() const { return level && lua_istable(L(), pos()); }

// Raises a Lua error when the value is no table. With nils among the items the length may be that
// of any border, not the count of items.
int LuaObj::table_getn() const {
  luaL_checktype(L(), pos(), LUA_TTABLE);
  return static_cast<int>(lua_objlen(L(), pos()));
}

void LuaObj::pushobj(lua_State* to) const { lx_push_copy(L(), pos(), to); }

bool LuaObjGet(bool& b, LuaObj const& o) {
  if (!lua_isboolean(o.L(), o.pos())) return false;
  b = lua_toboolean(o.L(), o.pos());
  return true;
}

// Strings that read as numbers are accepted too: "12" gives 12. On failure d is left as it was.
bool LuaObjGet(double& d, LuaObj const& o) {
  if (!lua_isnumber(o.L(), o.pos())) return false;
  d = lua_tonumber(o.L(), o.pos());
  return true;
}

// Truncates toward zero; numbers beyond the int range are clamped to it and
// NaN gives 0.
int LuaNumberInt(double d) {
  if (std::isnan(d)) return 0;
  // Compared before the cast, because casting a double outside the int range is undefined: 3e9
  // gives INT_MAX, 2.9 gives 2.
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

bool LuaObjGet(int& i, LuaObj const& o) {
  double d;
  if (!LuaObjGet(d, o)) return false;
  i = LuaNumberInt(d);
  return true;
}

// A number is converted on a copy, so that the object's slot keeps its type.
bool LuaObjGet(std::string& s, LuaObj const& o) {
  lua_State* l = o.L();
  if (!lua_isstring(l, o.pos())) return false;
  lua_checkstack(l, 1);
  lua_pushvalue(l, o.pos());
  size_t n = 0;
  const char* c = lua_tolstring(l, -1, &n);
  // Copied with its length, so zero bytes inside survive, and before the pop, while the slot still
  // holds the string.
  s.assign(c, n);
  lua_pop(l, 1);
  return true;
}

// ---------------------------------------------------------------- writing

LuaObj& LuaObj::operator=(Ptr<LuaType> const& v) {
  bool marker = v && (dynamic_cast<LuaRef*>(&*v) || dynamic_cast<LuaRefDel*>(&*v));
  if (marker && !level->ref_path.empty()) {
    // Replace the marker itself instead of writing into the referenced value.
    level->release_all();
    // The walk begins again from the full path, which is why key_path_hist is carried along from
    // object to object.
    level->set_keypath(key_path_hist, false, true);
  }
  lua_checkstack(L(), 2);
  if (v)
    v->pushobj(L());
  else
    lua_pushnil(L());
  lua_replace(L(), pos());
  write_back();
  return *this;
}

// Stores the other object's value in the Lua variable this one stands for; it does not make this
// object refer to the other's variable.
LuaObj& LuaObj::operator=(LuaObj const& o) {
  level->replace_val(o.level);
  write_back();
  return *this;
}

// The slot already holds the new value; this passes it on to the level. The access key is worked
// out before the write and used after it, so changed() runs when the new value is stored.
// sig_written is called after every assignment, whether or not a change was signalled.
void LuaObj::write_back() {
  std::string key;
  if (signals) key = luacxx_access_key(*level);
  if (level->write_back()) {
    LX_ASSERT(signals);  // lsigs
    signals->changed(key);
  }
  if (sig_written) (*sig_written)();
}

// Null for objects without signals, such as those built from a list element.
Ptr<Signal> LuaObj::changed_signal() const {
  if (!signals) return Ptr<Signal>();
  return signals->get(level);
}

Ptr<Signal> LuaObj::force_changed_signal() const {
  if (!signals) return Ptr<Signal>();
  return signals->force(level);
}
