// Table iteration with the table, key and value kept in reserved slots.
#include "luacxx/luacxx.h"
#include "luacxx/luacxx_private.h"

namespace {
// The current value (the top level of an iterator's stack) as an object.
LuaObj value_object(LuaStack const& stack) {
  LuaList l(0);
  l[1].assign(stack, Ptr<LuaState>());
  return LuaObj(l[1]);
}
}  // namespace

// The outermost object's own_state is held in state, so a LuaState wrapped for one temporary
// object lasts as long as the loop. The three nils are the slots for table, key and value; the nil
// key makes the first lua_next begin at the first entry.
LuaIter::LuaIter(LuaObj const& o) : state(o.get_top().own_state) {
  stack = new LuaStack(o.level->stack->keep);
  stack->push_nil(3);
  lua_pushvalue(o.L(), o.pos());
  lua_replace(o.L(), tab());
  step();
}

LuaIter::LuaIter(LuaState const& s) : stack(new LuaStack(s.sdata)) {
  stack->push_nil(3);
  lua_pushvalue(s.L(), LUA_GLOBALSINDEX);
  lua_replace(s.L(), tab());
  step();
}

LuaIter::~LuaIter() {
  stack = Ptr<LuaStack>();
  state = Ptr<LuaState>();
}

void LuaIter::step() {
  lua_State* l = stack->L();
  lua_checkstack(l, 2);
  if (!lua_istable(l, tab())) {  // nothing to visit in a value that is no table
    valid = false;
    return;
  }
  // lua_next pops the key it is given, so it gets a copy. At the end it pushes nothing; otherwise
  // the value lies on top and must be stored before the key.
  lua_pushvalue(l, key());
  if (lua_next(l, tab()) == 0) {
    valid = false;
    return;
  }
  lua_replace(l, val());
  lua_replace(l, key());
  valid = true;
}

int LuaIter::ikey() const {
  if (!valid) return -1;
  lua_State* l = stack->L();
  lua_checkstack(l, 1);
  lua_pushvalue(l, key());
  double d = lua_tonumber(l, -1);
  lua_pop(l, 1);
  return static_cast<int>(d);
}

std::string LuaIter::skey() const {
  if (!valid) return "";
  lua_State* l = stack->L();
  lua_checkstack(l, 1);
  // lua_tolstring turns a number into a string in place; done to the key slot itself, that would
  // confuse the next lua_next.
  lua_pushvalue(l, key());
  size_t n = 0;
  const char* s = lua_tolstring(l, -1, &n);
  std::string out = s ? std::string(s, n) : std::string();
  lua_pop(l, 1);
  return out;
}

LuaObj LuaIter::operator*() const { return value_object(*stack); }

LuaIterI::LuaIterI(LuaObj const& o) : stack(new LuaStack(o.level->stack->keep)) {
  stack->push_nil(2);
  lua_pushvalue(o.L(), o.pos());
  lua_replace(o.L(), tab());
  step();
}

LuaIterI::~LuaIterI() { stack = Ptr<LuaStack>(); }

// Reads the item at index without advancing: loops do ++it.index first. The first nil ends the
// walk, so { 1, 2, nil, 4 } gives two items.
void LuaIterI::step() {
  lua_State* l = stack->L();
  if (!lua_istable(l, tab())) {
    valid = false;
    return;
  }
  lua_checkstack(l, 1);
  lua_rawgeti(l, tab(), index);
  lua_replace(l, val());
  valid = !lua_isnil(l, val());
}

LuaObj LuaIterI::operator*() const { return value_object(*stack); }
