// Connection nodes and their deferred freeing.
#include "stdcxx/sig.h"

// Nesting count of deletion locks: waiting nodes are freed only at 0.
static int c_disable_delete = 0;
// Nodes waiting to be freed, newest first, linked through next_free; null
// when none waits. The last one points at an end marker that is never null,
// so that a node is waiting exactly when its next_free is set.
static _Connection* c_free_connections = nullptr;
static char c_free_end_marker;

static _Connection* free_end() {
  return reinterpret_cast<_Connection*>(&c_free_end_marker);
}

_Connection::_Connection()
    : base(nullptr), partner(nullptr), prev(this), next(this),
      next_free(nullptr), suppress(0), multiplicity(0), flags(0) {}

_Connection::_Connection(_Connection* where) : _Connection() { link(where); }

void _Connection::link(_Connection* where) {
  if (!where || where == this || next == where) return;
  unlink();
  prev = where->prev;
  next = where;
  where->prev->next = this;
  where->prev = this;
  base = where->base;
}

void _Connection::unlink() {
  prev->next = next;
  next->prev = prev;
  prev = next = this;
  base = nullptr;
}

bool _Connection::isend() const { return !base || base->start == this; }

bool _Connection::executable() const {
  return suppress <= 0 && partner && partner->suppress <= 0 &&
         !(flags & receiving);
}

void _Connection::lower_ring_suppression() {
  _Connection* head = base->start;
  for (_Connection* n = head->next; n != head; n = n->next) --n->suppress;
}

void _Connection::connect(_Connection* other, bool excl) {
  partner = other;
  other->partner = this;
  other->flags |= receiving;
  if (!excl) return;
  flags |= exclusive;
  _Connection* head = base->start;
  for (_Connection* n = head->next; n != head; n = n->next) ++n->suppress;
  --suppress;
}

void _Connection::disconnect() {
  if (partner) {
    partner->flags &= ~receiving;
    partner->partner = nullptr;
  }
  flags &= ~receiving;
  partner = nullptr;
  if (flags & exclusive) {
    flags &= ~exclusive;  // lowered once, whatever happens later
    lower_ring_suppression();
  }
}

void _Connection::remove() {
  if (next_free) {
    do_delete();
    return;
  }
  _Connection* former = partner;
  disconnect();
  if (former) former->remove();
  queue_free();
  do_delete();
}

void _Connection::queue_free() {
  next_free = c_free_connections ? c_free_connections : free_end();
  c_free_connections = this;
}

void _Connection::lock_delete() { ++c_disable_delete; }

void _Connection::unlock_delete() {
  if (--c_disable_delete <= 0) {
    c_disable_delete = 0;
    do_delete();
  }
}

// Nodes are unlinked one by one, so rings stay consistent even when a ring
// head goes before the nodes of its ring.
void _Connection::do_delete() {
  while (c_disable_delete == 0 && c_free_connections) {
    _Connection* n = c_free_connections;
    c_free_connections = n->next_free == free_end() ? nullptr : n->next_free;
    n->unlink();
    delete n;
  }
}

_StartConnection::_StartConnection(SigSlotBase* owner)
    : block_token(new int(0)), block_on_call(false) {
  base = owner;
}
