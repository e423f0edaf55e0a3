// Interpreter handles and the change-signal registry.
#include <cstdio>
#include <map>

#include "luacxx/luacxx.h"
#include "luacxx/luacxx_private.h"

// ---------------------------------------------------------------- wrappers

ls_wrap::~ls_wrap() {
  // Handles made from an existing lua_State pass false as owner and leave closing it to others.
  if (owner) lua_close(L);
}

namespace {
// One LuaBlocks serves all state_data objects with the same lua_State pointer; users counts them.
struct shared_blocks {
  LuaBlocks* blocks;
  int users;
};
std::map<lua_State*, shared_blocks>& blocks_by_state() {
  static std::map<lua_State*, shared_blocks> m;
  return m;
}
}  // namespace

state_data::state_data(Ptr<ls_wrap> const& w) : wrap(w) {
  // A pointer not seen before gets a zeroed entry, so blocks is null and users 0 until the lines
  // below fill them in.
  shared_blocks& s = blocks_by_state()[w->L];
  if (!s.blocks) s.blocks = new LuaBlocks(w);
  ++s.users;
  blocks = s.blocks;
}

state_data::~state_data() {
  auto it = blocks_by_state().find(wrap->L);
  // Only the last user goes on to delete the blocks. The entry goes with them, so a later
  // interpreter at the same address starts afresh.
  if (it == blocks_by_state().end() || --it->second.users > 0) return;
  delete it->second.blocks;
  blocks_by_state().erase(it);
}

// ---------------------------------------------------------------- handles

LuaState::LuaState()
    : wrap(new ls_wrap(lua_open(), true)),
      sdata(new state_data(wrap)),
      signals(new LuaSignals),
      sig_written(new Signal) {}

LuaState::LuaState(lua_State* L)
    : wrap(new ls_wrap(L, false)),
      sdata(new state_data(wrap)),
      signals(new LuaSignals),
      sig_written(new Signal) {}

// Shares the interpreter, and through state_data its blocks, but has a signal registry of its own:
// a signal registered through one handle is not found through another made this way.
LuaState::LuaState(Ptr<ls_wrap> const& w)
    : wrap(w), sdata(new state_data(wrap)), signals(new LuaSignals), sig_written(new Signal) {}

void LuaState::luaopen() {
  static const struct {
    lua_CFunction opener;
    const char* name;
  } libs[] = {{luaopen_base, "base"},     {luaopen_table, "table"}, {luaopen_io, "io"},
              {luaopen_os, "os"},         {luaopen_string, "string"}, {luaopen_math, "math"},
              {luaopen_debug, "debug"},   {luaopen_package, "luadlib"}};
  lua_State* l = L();
  int top = lua_gettop(l);
  for (auto const& lib : libs) luacxx_open(l, lib.opener, lib.name);
  // The prompts use the 5.0 name of the traceback handler.
  lua_getglobal(l, "debug");
  if (lua_istable(l, -1)) {
    lua_getfield(l, -1, "traceback");
    lua_setglobal(l, "_TRACEBACK");
  }
  lua_settop(l, top);
}

void LuaState::usropen(int (*opener)(lua_State*)) {
  int top = lua_gettop(L());
  luacxx_open(L(), opener, "LuaState::usropen(userinit)");
  lua_settop(L(), top);
}

void LuaState::debug() const {
  if (signals) signals->debug();
}

LuaObj LuaState::operator[](std::string const& key_path) const { return LuaObj(this, key_path); }

LuaObj LuaState::operator[](const char* key_path) const { return LuaObj(this, std::string(key_path)); }

LuaObj LuaState::operator[](unsigned char index) const {
  lua_State* l = L();
  lua_checkstack(l, 1);
  lua_pushvalue(l, index);
  LuaList list(0);
  {
    LuaStack tmp(sdata);
    tmp.push_top(1);
    list[1].assign(tmp, Ptr<LuaState>());
  }
  return LuaObj(list[1]);
}

// ---------------------------------------------------------------- registry

void LuaSignals::keysig_type::init(std::string const& path) {
  signal = Ptr<Signal>();
  // The "!" marks where a path begins, so the substring tests in changed match from the first
  // component: "!a." does not occur in "!b.a.c".
  key = "!" + path;
  signal = new Signal;
}

LuaSignals::keysig_type* LuaSignals::find(std::string const& key_path) const {
  std::string k = "!" + key_path;
  for (keysig_type* e = first; e; e = e->next)
    if (e->key == k) return e;
  return nullptr;
}

// Gives a null pointer for a key without a signal, whereas force_s creates one.
Ptr<Signal> LuaSignals::get_s(std::string const& key_path) const {
  keysig_type* e = find(key_path);
  return e ? e->signal : Ptr<Signal>();
}

Ptr<Signal> LuaSignals::get(Ptr<LuaStackLevel> const& level) const {
  return get_s(luacxx_access_key(*level));
}

Ptr<Signal> LuaSignals::force_s(std::string const& key_path) {
  if (keysig_type* e = find(key_path)) return e->signal;
  Ptr<keysig_type> e(new keysig_type(key_path));
  // entries keeps the elements alive, while first, next and last are plain pointers that chain
  // them in order of creation.
  entries.push_back(e);
  if (last)
    last->next = &*e;
  else
    first = &*e;
  last = &*e;
  return e->signal;
}

Ptr<Signal> LuaSignals::force(Ptr<LuaStackLevel> const& level) {
  return force_s(luacxx_access_key(*level));
}

std::string LuaSignals::changed_mark(Ptr<LuaStackLevel> const& level) const {
  return luacxx_access_key(*level);
}

// Fires the signals of the key, of the keys below it and of the keys above it,
// in the order in which the keys first got a signal. Entries that slots add
// meanwhile are left for the next change.
void LuaSignals::changed(std::string const& ch_key) {
  LX_ASSERT(ch_key != "");
  if (!first) return;
  // The last entry at the start of the emission; what slots append comes after it and is not
  // reached.
  keysig_type* stop = last;
  std::string p = "!" + ch_key;
  for (keysig_type* e = first; e; e = e->next) {
    std::string const& k = e->key;
    // For a change of "a.b" this fires "a.b", "a.b.c" and "a", but not "a.bc", because the added
    // dot demands a whole component.
    if (k == p || k.find(p + ".") != std::string::npos || p.find(k + ".") != std::string::npos) {
      // This copy holds the signal for the whole emission, whatever a slot does to the entry.
      Ptr<Signal> s = e->signal;
      (*s)();
    }
    if (e == stop) break;
  }
}

void LuaSignals::debug() const {
  unsigned n = 0;
  for (keysig_type* e = first; e; e = e->next) ++n;
  printf("LuaSignals:\n");
  // Prints the length of the chain beside the size of entries; force_s adds to both, so the two
  // numbers agree.
  printf(" n: %u  %i\n", n, static_cast<int>(entries.size()));
}
