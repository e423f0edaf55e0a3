/*
 * A doubly linked list of fixed-size items kept in pool records, read through a cursor that
 * carries the number, from 1, of the item it stands on. A sentinel at each end bounds the chain.
 * Calls that take a position go through locate(), which moves the cursor and so displaces a
 * getitem() walk in progress.
 */
#include "qembra/mesh/mesh_containers.h"

#include <cstdlib>
#include <cstring>

namespace QEMBRA_NS {
namespace containers {

link::link(int isize, compfunc cmp, int itemcount) { linkinit(isize, cmp, itemcount); }

void link::linkinit(int isize, compfunc cmp, int itemcount) {
  // Two link words per node and room for the two sentinels in a block.
  poolinit(isize + 2 * (int)sizeof(void*), itemcount + 2, WORD_POINTER, 0);
  linkitemsize = isize;
  compare = cmp;
  clear();
}

void link::clear() {
  restart();
  headnode = static_cast<void**>(alloc());
  tailnode = static_cast<void**>(alloc());
  headnode[0] = tailnode;
  headnode[1] = nullptr;
  tailnode[0] = nullptr;
  tailnode[1] = headnode;
  // With no items the cursor waits on the tail sentinel as number 1, the very node the first add()
  // turns into item 1.
  cursor = tailnode;
  cursorpos = 1;
  count = 0;
}

// A move fails, changing nothing, when it meets a null link or ends on a
// sentinel.
bool link::move(int steps) {
  if (steps == 0) return true;
  int dir = steps > 0 ? 0 : 1;
  int n = steps > 0 ? steps : -steps;
  void** node = cursor;
  for (int i = 0; i < n; i++) {
    void** next = static_cast<void**>(node[dir]);
    if (next == nullptr) return false;
    node = next;
  }
  if (node[dir] == nullptr) return false;
  cursor = node;
  cursorpos += steps;
  return true;
}

// Starts from the nearest of the cursor, the first and the last item; ties
// prefer the front over the back and an end over the cursor.
bool link::locate(int pos) {
  if (pos < 1 || pos > count) return false;
  int dfirst = pos - 1;
  int dlast = count - pos;
  int dcur = pos > cursorpos ? pos - cursorpos : cursorpos - pos;
  // With 10 items and the cursor at 5, position 8 is 7 from the first, 2 from the last and 3 from
  // the cursor, so the walk goes back 2 from item 10.
  if (dlast < dfirst) {
    if (!(dcur < dlast)) {
      cursor = static_cast<void**>(tailnode[1]);
      cursorpos = count;
    }
  } else if (!(dcur < dfirst)) {
    cursor = static_cast<void**>(headnode[0]);
    cursorpos = 1;
  }
  return move(pos - cursorpos);
}

void* link::add(const void* item) {
  // The old tail sentinel becomes the new item and a fresh node takes over as sentinel, so a
  // cursor resting at the end now stands on that item.
  if (item != nullptr) std::memcpy(itemof(tailnode), item, (size_t)linkitemsize);
  void** node = static_cast<void**>(alloc());
  node[0] = nullptr;
  node[1] = tailnode;
  tailnode[0] = node;
  void** last = tailnode;
  tailnode = node;
  count++;
  return itemof(last);
}

void* link::insert(int pos, const void* item) {
  // A position outside 1 to count appends.
  if (!locate(pos)) return add(item);
  void** node = static_cast<void**>(alloc());
  if (item != nullptr) std::memcpy(itemof(node), item, (size_t)linkitemsize);
  void** prev = static_cast<void**>(cursor[1]);
  node[0] = cursor;
  node[1] = prev;
  prev[0] = node;
  cursor[1] = node;
  count++;
  // locate() left cursorpos at pos, which is now the new node's number.
  cursor = node;
  return itemof(node);
}

void link::unlink(void** node) {
  void** next = static_cast<void**>(node[0]);
  void** prev = static_cast<void**>(node[1]);
  // The sentinels guarantee both neighbours, so neither end needs a null test.
  prev[0] = next;
  next[1] = prev;
  dealloc(node);
  count--;
  cursor = next;
}

void* link::del(int pos) {
  if (count == 0 || !locate(pos)) return nullptr;
  void** node = cursor;
  unlink(node);
  return itemof(node);
}

void* link::deletenode(void** node) {
  unlink(node);
  return itemof(node);
}

void* link::getitem() {
  if (cursor == tailnode) return nullptr;
  void* item = itemof(cursor);
  cursor = static_cast<void**>(cursor[0]);
  cursorpos++;
  return item;
}

void* link::getnitem(int pos) {
  if (!locate(pos)) return nullptr;
  return itemof(cursor);
}

// Returns the first match's number; the cursor ends one past it.
int link::hasitem(const void* item) {
  cursor = static_cast<void**>(headnode[0]);
  cursorpos = 1;
  int number = 0;
  while (void* p = getitem()) {
    number++;
    if (compare != nullptr && compare(p, item) == 0) return number;
  }
  return -1;
}

}  // namespace containers
}  // namespace QEMBRA_NS
