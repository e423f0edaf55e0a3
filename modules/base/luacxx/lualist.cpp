// Argument lists, calls of Lua values and running chunks with results.
#include "luacxx/luacxx.h"
#include "luacxx/luacxx_private.h"

LuaList::LuaList(unsigned char n) : LS(new std::vector<lualist_data>) {
  if (n) force_LS(n);
}

// Copies share one vector of elements: a value assigned through one list is seen through the
// other.
LuaList::LuaList(LuaList const& l) : LS(l.LS) {}

// A view of one element, counted from 1: i = 3 gives iLS 2. It shares the vector, so assigning to
// the view changes the list.
LuaList::LuaList(LuaList const* l, unsigned char i) : LS(l->LS), iLS(int(i) - 1) {}

unsigned char LuaList::size() const { return static_cast<unsigned char>(LS->size()); }

void LuaList::reset_args() const { LS->clear(); }

unsigned char LuaList::force_LS(unsigned char n) const {
  while (LS->size() < n) LS->push_back(lualist_data());
  return size();
}

// Makes this object share the other list's elements and drops any view; no element is written,
// unlike in the assignments of values below.
LuaList& LuaList::operator=(LuaList const& l) {
  if (&l != this) LS = l.LS;
  iLS = -1;
  return *this;
}

// Writing past the end lengthens the list: a first write to element 3 makes three elements, and
// the two left empty are passed as nil in a call.
lualist_data& LuaList::element() const {
  LX_ASSERT(iLS >= 0 && iLS < 255);  // only a view of one element is assigned
  force_LS(static_cast<unsigned char>(iLS + 1));
  return (*LS)[iLS];
}

// The value stays outside Lua until a call pushes it. The old stack must go, since a call looks at
// stack before value. Such an element cannot be turned into a LuaObj, which needs a stack.
LuaList const& LuaList::operator=(Ptr<LuaType> const& v) const {
  lualist_data& e = element();
  e.stack = Ptr<LuaStack>();
  e.value = v;
  return *this;
}

LuaList const& LuaList::operator=(LuaObj const& o) const {
  lualist_data& e = element();
  Ptr<LuaStack> s(new LuaStack(o.level->stack->keep));
  lua_checkstack(o.L(), 1);
  lua_pushvalue(o.L(), o.pos());
  s->push_top(1);
  e.stack = s;
  // Keeps a state that belongs to the outermost temporary alive for as long as the element refers
  // to it.
  e.state = o.get_top().own_state;
  e.value = Ptr<LuaType>();
  return *this;
}

LuaList const& LuaList::assign(LuaStack const& src, Ptr<LuaState> const& ls) const {
  lualist_data& e = element();
  Ptr<LuaStack> s(new LuaStack(src.keep));
  lua_move_to_top(src, *s, 1);
  s->push_top(1);
  e.stack = s;
  e.state = ls;
  e.value = Ptr<LuaType>();
  return *this;
}

// Empties s from the top down, because assign takes the top level and pop_level then uncovers the
// next. With three levels, element 3 is filled first, which gives the list its full length at
// once.
LuaList move_stack_to_list(LuaStack& s, Ptr<LuaState> const& ls) {
  LuaList l(0);
  for (int k = s.size(); k >= 1; --k) {
    l[static_cast<unsigned char>(k)].assign(s, ls);
    s.pop_level();
  }
  return l;
}

namespace {
void list_fail(const char* text) {
  if (lua_State* L = luacxx_lua_state(false))
    lx_fail(L, "%s", text);
  else
    printf("%s\n", text);
}
}  // namespace

LuaObj::LuaObj(LuaList const& o) {
  if (!o.LS || o.LS->empty()) {
    list_fail("arg or ret value list empty (LuaList)");
    LX_ASSERT((*o.LS).size());
  }
  if (!(0 <= o.iLS && o.iLS < int((*o.LS).size()))) {
    list_fail("invalid access index in arg or ret value list (LuaList)");
    LX_ASSERT(0 <= o.iLS && o.iLS < int((*o.LS).size()));
  }
  lualist_data const& e = (*o.LS)[o.iLS];
  LuaStack* s = e.stack ? &*e.stack : nullptr;
  LX_ASSERT(s);
  // Two slots, as for an entry of a table; only the value slot is filled and the table slot stays
  // nil.
  level = new LuaStackLevel(s->keep);
  level->stack->push_nil(2);
  lua_move_to_top(*s, *level->stack, 1);
  lua_replace(L(), level->val());
}

// An empty list comes back for a value that is no function, for a failed call and for a call
// without results alike. Arguments are pushed in list order, from their own stack or as typed
// values.
LuaList LuaObj::operator()(LuaList const& args, int nret) const {
  if (!is_function()) return LuaList(0);
  lua_State* l = L();
  int top = lua_gettop(l);
  lua_checkstack(l, args.size() + 2);
  lua_pushvalue(l, pos());
  for (lualist_data const& e : *args.LS) {
    if (e.stack)
      lx_push_copy(e.stack->L(), e.stack->pos(-1), l);
    else if (e.value)
      e.value->pushobj(l);
    else
      lua_pushnil(l);
  }
  if (lua_pcall(l, args.size(), nret, 0) != 0) {
    lx_fail_top(l);
    lua_settop(l, top);
    return LuaList(0);
  }
  // Counted from the stack height before the call, as nret may ask for all results.
  int n = lua_gettop(l) - top;
  if (n <= 0) return LuaList(0);
  // List sizes are an unsigned char: of 300 results the first 255 are kept and the rest are cut
  // off the stack.
  if (n > 255) {
    lx_fail(l, "too many results (%d) for a value list (LuaList)", n);
    lua_settop(l, top + 255);
    n = 255;
  }
  LuaStack results(level->stack->keep);
  results.push_top(static_cast<unsigned char>(n));
  return move_stack_to_list(results, get_top().own_state);
}

namespace {
// t0 is the stack height from before the chunk ran: everything above it is a result, or on failure
// is dropped so that the stack is level again.
LuaList results_of(LuaState& s, int t0, int status) {
  lua_State* l = s.L();
  if (status != 0) {
    lua_settop(l, t0);
    return LuaList(0);
  }
  int n = lua_gettop(l) - t0;
  if (n == 0) return LuaList(0);
  if (n > 255) {
    lx_fail(l, "too many results (%d) for a value list (LuaList)", n);
    lua_settop(l, t0 + 255);
    n = 255;
  }
  LuaStack stack(s.sdata);
  stack.push_top(static_cast<unsigned char>(n));
  return move_stack_to_list(stack, Ptr<LuaState>());
}
}  // namespace

LuaList LuaState::Do(std::string const& code) {
  ErrorCallStack ecs("LuaState::Do(%s)  (%p)", code.c_str(), static_cast<void*>(L()));
  int t0 = lua_gettop(L());
  int status = luacxx_dostring(L(), code.c_str());
  return results_of(*this, t0, status);
}

LuaList LuaState::Do(std::string const& code, std::function<bool(const char*)> const& first) {
  ErrorCallStack ecs("LuaState::Do(%s)  (%p)", code.c_str(), static_cast<void*>(L()));
  int t0 = lua_gettop(L());
  int status = luacxx_dostring(L(), code.c_str(), first);
  return results_of(*this, t0, status);
}

LuaList LuaState::DoFile(std::string const& file) {
  ErrorCallStack ecs("LuaState::DoFile(%s)  (%p)", file.c_str(), static_cast<void*>(L()));
  int t0 = lua_gettop(L());
  int status = luacxx_dofile(L(), file.c_str());
  return results_of(*this, t0, status);
}
