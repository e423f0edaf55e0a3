// Endpoints, iterators and emission.
#include "stdcxx/sig.h"

namespace {
// Holds the deletion lock for a scope.
struct DeleteLock {
  DeleteLock() { _Connection::lock_delete(); }
  ~DeleteLock() { _Connection::unlock_delete(); }
};
}  // namespace

_ConIter::_ConIter(SigSlotBase const* s)
    : cur(s->start ? s->start->next : nullptr), start(s->start) {}

void _ConIter::erase() {
  if (!start) return;
  DeleteLock lock;
  // The successor is read before remove() touches the node, and the lock keeps removed nodes in
  // memory until the loop is done.
  for (_Connection* n = start->next; n != start;) {
    _Connection* following = n->next;
    n->remove();
    n = following;
  }
}

// Moves the oldest node of a ring to its end, when the ring holds two.
static void rotate_ring(_Connection* start) {
  // A ring of a, b, c becomes b, c, a; with fewer than two nodes nothing moves.
  if (!start || start->next == start || start->next->next == start) return;
  start->next->link(start);
}

void _ConIter::rotate() { rotate_ring(start); }

_ExecIter::_ExecIter(SigSlotBase const* s) : _ConIter(s), blocked(false) {
  if (start) {
    // Must be read before a token is taken: the head holds one reference, so a count of 2 means
    // someone else blocks. In the other order an endpoint that blocks on call would see its own
    // token and never emit.
    blocked = s->start->block_token.refcount() > 1;
    if (s->start->block_on_call) held_block = s->start->block_token;
  }
  _Connection::lock_delete();
  skip();
}

_ExecIter::~_ExecIter() { _Connection::unlock_delete(); }

void _ExecIter::skip() {
  while (cur && cur != start && !cur->executable()) cur = cur->next;
}

_ExecIter& _ExecIter::operator++() {
  cur = cur->next;
  skip();
  return *this;
}

SigSlotBase::~SigSlotBase() {
  if (!start) return;
  // One lock spans both steps, so the head outlives the emptying of its ring.
  DeleteLock lock;
  _ConIter(this).erase();
  start->remove();
  start = nullptr;
}

void SigSlotBase::createstart() const {
  if (!start) start = new _StartConnection(const_cast<SigSlotBase*>(this));
}

_Connection* SigSlotBase::find(SigSlotBase const& other) const {
  for (_ExecIter i(this); i; ++i)
    if (i.other_base() == &other) return i.cur;
  return nullptr;
}

void SigSlotBase::connect(SigSlotBase const& other, bool exclusive) const {
  if (_Connection* n = find(other)) {
    ++n->multiplicity;
    ++n->partner->multiplicity;
    return;
  }
  createstart();
  other.createstart();
  _Connection* mine = new _Connection(start);
  _Connection* theirs = new _Connection(other.start);
  mine->connect(theirs, exclusive);
  ++mine->multiplicity;
  ++theirs->multiplicity;
}

void SigSlotBase::disconnect(SigSlotBase const& other, bool force) const {
  _Connection* n = find(other);
  if (!n) return;
  // With a multiplicity of 2, the first call lowers both nodes to 1 and returns; the second
  // reaches 0 and removes the connection.
  if (!force && --n->multiplicity > 0 && --n->partner->multiplicity > 0)
    return;
  n->remove();
}

void SigSlotBase::disconnect() const { _ConIter(this).erase(); }

bool SigSlotBase::isconnected() const {
  for (_ConIter i(this); i; ++i)
    if (i.cur->partner) return true;
  return false;
}

Ptr<int> SigSlotBase::block() const {
  // The token lives in the head, so even an unconnected endpoint needs one. Returning it raises
  // the count from 1 to 2, and the endpoint stays blocked until the last copy is gone.
  createstart();
  return start->block_token;
}

bool SigSlotBase::isblocked() const {
  return start && start->block_token.refcount() > 1;
}

bool SigSlotBase::blockoncall() const { return start && start->block_on_call; }

void SigSlotBase::blockoncall(bool on) {
  createstart();
  start->block_on_call = on;
}

void SigSlotBase::rotateconnections() const { _ConIter(this).rotate(); }

void Signal::operator()() {
  // Endpoints that need an argument fail the cast and are passed over.
  for (_ExecIter i(this); i; ++i)
    if (auto* e = dynamic_cast<SigSlotBase0*>(i.other_base())) (*e)();
}

void Signal::oneshot() {
  _ExecIter i(this);
  if (!i.cur || i.cur == i.start) return;  // nothing executable
  // A blocked signal calls nothing here, yet its ring still turns.
  if (!i.blocked)
    if (auto* e = dynamic_cast<SigSlotBase0*>(i.other_base())) (*e)();
  // The slot may have destroyed this signal; its head then waits to be
  // freed (the iterator holds the deletion lock) and is not rotated.
  if (!i.start->next_free) rotate_ring(i.start);
}
