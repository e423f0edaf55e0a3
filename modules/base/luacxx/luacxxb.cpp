// The value stack: registered blocks of interpreter stack slots.
#include "luacxx/luacxxb.h"

#include "luacxx/luacxx.h"
#include "luacxx/luacxx_private.h"

LuaBlocks::LuaBlocks(Ptr<ls_wrap> const& w) : wrap(w) {}

lua_State* LuaBlocks::L() const { return wrap->L; }

// Registers slots that already hold values and pushes nothing. With start 0 the block is the top n
// slots: at top 7 and n 2 it starts at 6. Blocks must be registered from bottom to top, because
// del_block relies on the list order.
block_data* LuaBlocks::use_block(unsigned char n, unsigned char start) {
  int first = start ? start : lua_gettop(L()) - n + 1;
  if (first < 1 || first + n - 1 > positions) {
    lx_fail(L(), "stack position %d out of the range 1..%d of the value stack", first + n - 1, positions);
    LX_ASSERT(first >= 1 && first + n - 1 <= positions);
  }
  Ptr<block_data> b(new block_data{static_cast<unsigned char>(first), n});
  list.push_back(b);
  return &*b;
}

// Each removal shifts the slots above down, so the same start is removed n times. Blocks made
// later then move down by n: deleting one slot at 3 turns starts 4 and 5 into 3 and 4.
void LuaBlocks::del_block(block_data* b) {
  // Slots above the top were already taken off (the interpreter reset its
  // stack): removing there would lower the top below live values.
  for (int i = 0; i < b->n && b->start <= lua_gettop(L()); ++i) lua_remove(L(), b->start);
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (&**it != b) continue;
    unsigned char n = b->n;
    for (auto later = std::next(it); later != list.end(); ++later) (*later)->start -= n;
    list.erase(it);
    return;
  }
}

LuaStack::LuaStack(Ptr<state_data> const& sd) : keep(sd), blocks(sd->blocks) {}

LuaStack::~LuaStack() {
  for (block_data* b : slots) blocks->del_block(b);
}

lua_State* LuaStack::L() const { return blocks->L(); }

void LuaStack::push_nil(unsigned char n) {
  lua_checkstack(L(), n);
  for (unsigned char i = 0; i < n; ++i) {
    lua_settop(L(), lua_gettop(L()) + 1);
    slots.push_back(blocks->use_block(1, 0));
  }
}

// Adopts n values already on the stack, deepest first: with top 9 and n 3 the levels get positions
// 7, 8 and 9.
void LuaStack::push_top(unsigned char n) {
  int top = lua_gettop(L());
  for (int i = n; i >= 1; --i)
    slots.push_back(blocks->use_block(1, static_cast<unsigned char>(top - i + 1)));
}

void LuaStack::pop_level() {
  LX_ASSERT(!slots.empty());
  block_data* b = slots.back();
  slots.pop_back();
  blocks->del_block(b);
}

// Negative indices count from the top level: with 3 levels, -1 gives 3 and -3 gives 1.
unsigned char LuaStack::absi(int i) const {
  LX_ASSERT(i != 0);  // index!=0
  if (i < 0) i += static_cast<int>(slots.size()) + 1;
  LX_ASSERT(i > 0);
  return static_cast<unsigned char>(i);
}

// The deepest of the n levels is copied first, so the values keep their order on dst.
void lua_move_to_top(LuaStack const& src, LuaStack& dst, unsigned char n) {
  LX_ASSERT(src.size() >= n);
  for (int i = n; i >= 1; --i) lx_push_copy(src.L(), src.pos(-i), dst.L());
}
