// Lua functions as slots of program signals.
#include "luacxx/luacxx.h"
#include "luacxx/luacxx_private.h"

// A bare endpoint has nothing to run: a script may make one, call it or
// connect it to a signal, and like a slot without a function it does nothing.
void LuaSigSlotBase::operator()(LuaObjRef const&) {}

namespace {
// Signals connected in a ring emit each other without end, and the stack
// would end the process; as deep as Lua lets its own C calls nest, the
// emission is refused instead.
int const emit_depth_max = 200;
thread_local int emit_depth = 0;
// A slot's function runs through the interpreter, whose own C calls nest
// only about as deep as the limit above, two for each signal and slot: a
// slot counts as several emissions, so that a ring through Lua functions
// (a slot emitting its own signal) meets the refusal before the
// interpreter's own overflow.
int const slot_weight = 3;
char const* const depth_refusal = "stack overflow: signals emit each other more than";

struct EmitDepth {
  int const weight;
  explicit EmitDepth(int w = 1) : weight(w) { emit_depth += weight; }
  ~EmitDepth() { emit_depth -= weight; }
  EmitDepth(EmitDepth const&) = delete;
  EmitDepth& operator=(EmitDepth const&) = delete;
};

// The refusal reaches the first emission through every level between, each
// of which would wrap it in its own report and context lines: it leaves
// each emission as its one line, so the script sees the depth message.
void keep_refusal_one_line(ErrorFatal& e) {
  size_t const at = e.text.find(depth_refusal);
  if (at == std::string::npos) return;
  size_t const end = e.text.find('\n', at);
  e.text = "ErrorMsg at luacxx: " + e.text.substr(at, end == std::string::npos ? end : end - at);
}
}  // namespace

void LuaSignal::operator()(LuaObjRef const& arg) {
  ErrorCallStack ecs("LuaSignal::operator()(arg)");
  if (emit_depth >= emit_depth_max)
    ErrorMsg("luacxx", true, "stack overflow: signals emit each other more than %d deep", emit_depth_max);
  EmitDepth depth;
  try {
    Signal1<LuaObjRef const&>::operator()(arg);
  } catch (ErrorFatal& e) {
    keep_refusal_one_line(e);
    throw;
  }
}

// The value stays in the interpreter it came from, anchored in its registry
// (with the thread it came from), so that it lives as long as this holder.
LuaKept::LuaKept(LuaObjRef const& r) : wrap(r.state.wrap), L(r.state.L()) {
  {
    LuaObj o = *r;
    lua_checkstack(L, 2);
    lua_pushvalue(L, o.pos());
  }
  ref = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_pushthread(L);
  thread_ref = luaL_ref(L, LUA_REGISTRYINDEX);
}

LuaKept::~LuaKept() {
  luaL_unref(L, LUA_REGISTRYINDEX, ref);
  luaL_unref(L, LUA_REGISTRYINDEX, thread_ref);
}

bool LuaKept::push(lua_State* to) const {
  if (!luacxx_same_universe(L, to)) return false;
  lua_checkstack(to, 1);
  lua_rawgeti(to, LUA_REGISTRYINDEX, ref);
  return true;
}

LuaSlot::~LuaSlot() {
  func_ref = Ptr<LuaKept>();
  arg_ref = Ptr<LuaKept>();
}

void LuaSlot::set(LuaObjRef const& func) {
  func_ref = Ptr<LuaKept>();
  arg_ref = Ptr<LuaKept>();
  func_ref = new LuaKept(func);
}

void LuaSlot::set2(LuaObjRef const& func, LuaObjRef const& arg0) {
  set(func);
  arg_ref = new LuaKept(arg0);
}

namespace {
// Sets a global of `to` to a kept value; false (reported) when the value lives
// in an unrelated interpreter.
bool set_global(LuaKept const& kept, lua_State* to, const char* name) {
  if (!kept.push(to)) {
    lx_fail(to, "can not move a value between diffrent Lua states (%s)", name);
    return false;
  }
  lua_pushstring(to, name);
  lua_insert(to, -2);
  lx_settable(to, LUA_GLOBALSINDEX);
  return true;
}
}  // namespace

// The function runs in its own interpreter: on the argument's thread when the
// argument belongs to the same interpreter, else on the thread it was kept
// from, with a copy of the argument (plain values only cross interpreters).
void LuaSlot::operator()(LuaObjRef const& arg) {
  if (isblocked() || !func_ref) return;
  bool same = luacxx_same_universe(arg.state.L(), func_ref->L);
  Ptr<ls_wrap> wrap = same ? arg.state.wrap : func_ref->wrap;
  lua_State* I = wrap->L;
  func_ref->push(I);
  bool callable = lua_isfunction(I, -1);
  lua_pop(I, 1);
  if (!callable) return;
  ErrorCallStack ecs("LuaSlot::operator()(arg)");
  EmitDepth depth(slot_weight);
  Ptr<int> held;
  if (blockoncall()) held = block();
  if (!set_global(*func_ref, I, "_LuaSlot_func_")) return;
  LuaState h(wrap);
  LuaList args(0);
  unsigned char next = 1;
  if (arg_ref) {
    if (!set_global(*arg_ref, I, "_LuaSlot_arg0_")) return;
    args[next++] = LuaObj(&h, "_LuaSlot_arg0_");
  }
  args[next] = Ptr<LuaType>(new LuaCopy(arg));
  LuaObj f(&h, "_LuaSlot_func_");
  f(args, 0);
}
