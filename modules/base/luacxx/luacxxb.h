// The value stack: registered blocks of interpreter stack slots.
//
// The object layer never keeps pointers into Lua tables. Every value it works
// on is copied onto the interpreter's stack, and every slot it occupies is
// registered here, so the owner can give it back in any order and the
// positions of the blocks above stay right.
#pragma once

#include <list>
#include <vector>

#include "lua.hpp"
#include "stdcxx/ptr.h"

class ls_wrap;
class state_data;

// One registered block: stack positions start .. start+n-1.
struct block_data {
  unsigned char start;
  unsigned char n;
};

// The blocks of one interpreter, in creation order, which is also their order
// on the stack from bottom to top.
class LuaBlocks {
public:
  static constexpr int positions = 255;  // block positions are kept in one byte

  Ptr<ls_wrap> wrap;
  std::list<Ptr<block_data>> list;

  explicit LuaBlocks(Ptr<ls_wrap> const& w);
  lua_State* L() const;
  block_data* use_block(unsigned char n, unsigned char start = 0);
  void del_block(block_data* b);
};

// A value stack: an ordered sequence of one-block levels, bottom first.
class LuaStack {
public:
  Ptr<state_data> keep;  // keeps the bookkeeping alive as long as the levels
  LuaBlocks* blocks;
  std::vector<block_data*> slots;

  explicit LuaStack(Ptr<state_data> const& sd);
  ~LuaStack();
  LuaStack(LuaStack const&) = delete;
  LuaStack& operator=(LuaStack const&) = delete;

  void push_nil(unsigned char n);
  void push_top(unsigned char n);
  void pop_level();  // releases the top level
  unsigned char absi(int i) const;
  unsigned char pos(int i) const { return slots[absi(i) - 1]->start; }
  unsigned char size() const { return static_cast<unsigned char>(slots.size()); }
  lua_State* L() const;
};

// Pushes copies of the values of src's last n levels onto dst's interpreter,
// registering nothing.
void lua_move_to_top(LuaStack const& src, LuaStack& dst, unsigned char n);
