// Signals and slots.
//
// A signal and a slot are both endpoints (SigSlotBase). A connection is a
// pair of nodes, one in each endpoint's ring, pointing at each other; it dies
// with either endpoint. Emitting a signal calls, in connection order, the
// call operator of every endpoint it sends to. Nodes removed while any
// emission runs are only unpaired and queued; they are freed when the
// outermost emission ends, so slots may disconnect, connect, or delete
// endpoints (the emitting signal included) while they are called.
// Everything here belongs to one thread.
#ifndef STDCXX_SIG_H
#define STDCXX_SIG_H

#include <cstdint>

#include "stdcxx/ptr.h"

class SigSlotBase;

// One node of a connection.
class _Connection {
 public:
  enum : uint32_t { receiving = 1u, exclusive = 2u };

  SigSlotBase* base;      // endpoint whose ring holds the node; null when unlinked
  _Connection* partner;   // node of the same connection in the other ring
  _Connection* prev;
  _Connection* next;
  _Connection* next_free; // non-null exactly while waiting to be freed
  int16_t suppress;       // suppressed while above 0
  int16_t multiplicity;   // connects of the pair not yet disconnected
  uint32_t flags;

  _Connection();
  // A lone node, then linked at the end of where's ring.
  explicit _Connection(_Connection* where);
  virtual ~_Connection() {}
  _Connection(_Connection const&) = delete;
  _Connection& operator=(_Connection const&) = delete;

  void link(_Connection* where);
  void unlink();
  bool isend() const;
  void connect(_Connection* other, bool excl);
  void disconnect();
  bool executable() const;

  // Cuts the node's connection and queues it (and its former partner) for
  // freeing; this is how a node is deleted. A node already waiting is not
  // processed again.
  void remove();

  static void lock_delete();
  static void unlock_delete();
  static void do_delete();

 private:
  void lower_ring_suppression();
  void queue_free();
};

// Ring head of an endpoint.
class _StartConnection : public _Connection {
 public:
  Ptr<int> block_token;  // the head's reference plus one per block() token
  bool block_on_call;
  explicit _StartConnection(SigSlotBase* owner);
};

class SigSlotBase {
 public:
  mutable _StartConnection* start;  // ring head; null until first needed

  constexpr SigSlotBase() : start(nullptr) {}
  // Connections are not part of an endpoint's value: copies start unconnected.
  SigSlotBase(SigSlotBase const&) : start(nullptr) {}
  SigSlotBase& operator=(SigSlotBase const&) { return *this; }
  virtual ~SigSlotBase();

  void connect(SigSlotBase const& other, bool exclusive = false) const;
  void disconnect(SigSlotBase const& other, bool force = false) const;
  void disconnect() const;
  bool isconnected() const;
  _Connection* find(SigSlotBase const& other) const;
  Ptr<int> block() const;
  bool isblocked() const;
  bool blockoncall() const;
  void blockoncall(bool on);
  void rotateconnections() const;
  void createstart() const;
};

// Walks every node of a ring after its head.
struct _ConIter {
  _Connection* cur;
  _Connection* start;
  explicit _ConIter(SigSlotBase const* s);
  explicit operator bool() const { return cur && cur != start; }
  _ConIter& operator++() {
    cur = cur->next;
    return *this;
  }
  SigSlotBase* other_base() const {
    return cur->partner ? cur->partner->base : nullptr;
  }
  void erase();
  void rotate();
};

// Walks the executable nodes of an endpoint for an emission. It holds the
// deletion lock for its lifetime, and a block token while the endpoint
// blocks on call.
struct _ExecIter : _ConIter {
  Ptr<int> held_block;
  bool blocked;
  explicit _ExecIter(SigSlotBase const* s);
  ~_ExecIter();
  _ExecIter(_ExecIter const&) = delete;
  _ExecIter& operator=(_ExecIter const&) = delete;
  explicit operator bool() const { return !blocked && _ConIter::operator bool(); }
  _ExecIter& operator++();

 private:
  void skip();
};

class SigSlotBase0 : public SigSlotBase {
 public:
  virtual void operator()() = 0;
};

template <class A>
class SigSlotBase1 : public SigSlotBase {
 public:
  virtual void operator()(A a) = 0;
};

template <class A, class B>
class SigSlotBase2 : public SigSlotBase {
 public:
  virtual void operator()(A a, B b) = 0;
};

class Signal : public SigSlotBase0 {
 public:
  void operator()() override;
  // Calls the first connection only and moves it to the end of the ring,
  // so that repeated one-shots take the connections in turn.
  void oneshot();
};

// Calls an endpoint that takes no argument or one argument of type A;
// false for an endpoint of any other kind.
template <class A>
bool sig_call_leading(SigSlotBase* e, A a) {
  if (auto* e0 = dynamic_cast<SigSlotBase0*>(e)) {
    (*e0)();
    return true;
  }
  if (auto* e1 = dynamic_cast<SigSlotBase1<A>*>(e)) {
    (*e1)(a);
    return true;
  }
  return false;
}

template <class A>
class Signal1 : public SigSlotBase1<A> {
 public:
  // Endpoints taking no argument are called without it; endpoints of any
  // other kind are not reached.
  void operator()(A a) override {
    for (_ExecIter i(this); i; ++i) sig_call_leading<A>(i.other_base(), a);
  }
};

template <class A, class B>
class Signal2 : public SigSlotBase2<A, B> {
 public:
  // Endpoints taking fewer leading arguments get only those.
  void operator()(A a, B b) override {
    for (_ExecIter i(this); i; ++i) {
      SigSlotBase* e = i.other_base();
      if (sig_call_leading<A>(e, a)) continue;
      if (auto* e2 = dynamic_cast<SigSlotBase2<A, B>*>(e)) (*e2)(a, b);
    }
  }
};

// A signal that its destructor emits: objects others watch carry one.
class SignalDelete : public Signal {
 public:
  SignalDelete() {}
  SignalDelete(SignalDelete const&) : Signal() {}
  ~SignalDelete() override { (*this)(); }
};

template <class T>
class Slot : public SigSlotBase0 {
 public:
  T* obj;
  void (T::*method)();
  Slot() : obj(nullptr), method(nullptr) {}
  Slot(T* o, void (T::*m)()) : obj(o), method(m) {}
  void operator()() override {
    if (isblocked() || !obj) return;
    Ptr<int> held;
    if (blockoncall()) held = block();
    (obj->*method)();
  }
};

template <class T, class A>
class Slot1 : public SigSlotBase1<A> {
 public:
  T* obj;
  void (T::*method)(A);
  Slot1() : obj(nullptr), method(nullptr) {}
  Slot1(T* o, void (T::*m)(A)) : obj(o), method(m) {}
  void operator()(A a) override {
    if (this->isblocked() || !obj) return;
    Ptr<int> held;
    if (this->blockoncall()) held = this->block();
    (obj->*method)(a);
  }
};

template <class T, class A, class B>
class Slot2 : public SigSlotBase2<A, B> {
 public:
  T* obj;
  void (T::*method)(A, B);
  Slot2() : obj(nullptr), method(nullptr) {}
  Slot2(T* o, void (T::*m)(A, B)) : obj(o), method(m) {}
  void operator()(A a, B b) override {
    if (this->isblocked() || !obj) return;
    Ptr<int> held;
    if (this->blockoncall()) held = this->block();
    (obj->*method)(a, b);
  }
};

class ErrorMsg;

// Process-wide signals.
extern Signal sig_idle;
extern Signal sig_init;
extern Signal sig_exit;
extern Signal1<ErrorMsg&> sig_error;
extern Signal1<char const*> sig_threadview_grp_begin;
extern Signal1<char const*> sig_threadview_grp_end;

#endif
