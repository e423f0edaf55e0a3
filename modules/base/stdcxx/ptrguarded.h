// Pointers whose lifetime follows signals instead of a count.
//
// PtrGuarded<T> points at an object someone else owns and empties itself
// when the object's delete signal fires. PtrDel<T> is a guarded pointer with
// a slot: a signal connected to `slot` deletes the object.
// A watched T carries a public SignalDelete named `sig_delete` (widget
// classes get it from their wSignalDelete base).
#ifndef STDCXX_PTRGUARDED_H
#define STDCXX_PTRGUARDED_H

#include "stdcxx/sig.h"

template <class T>
class PtrGuarded {
 public:
  T* p;
  Slot<PtrGuarded<T>>* guard;  // owned; connected to the watched object's signal

  PtrGuarded() : p(nullptr), guard(nullptr) {}
  PtrGuarded(T* obj) : p(nullptr), guard(nullptr) { *this = obj; }
  // A copy watches with a guard of its own.
  PtrGuarded(PtrGuarded const& q) : p(nullptr), guard(nullptr) { *this = q.p; }
  ~PtrGuarded() { delete guard; }

  PtrGuarded& operator=(PtrGuarded const& q) { return *this = q.p; }
  PtrGuarded& operator=(T* obj) {
    if (p && guard) p->sig_delete.disconnect(*guard);
    p = obj;
    if (p) {
      if (!guard) guard = new Slot<PtrGuarded<T>>(this, &PtrGuarded::release);
      p->sig_delete.connect(*guard);
    }
    return *this;
  }

  // The guard's member: the watched object is going away.
  void release() { p = nullptr; }

  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  T* get() const { return p; }
  operator T*() const { return p; }
  bool isnull() const { return p == nullptr; }
};

template <class T>
class PtrDel {
 public:
  Slot<PtrDel<T>> slot;  // owners connect the signal that ends the object's use
  PtrGuarded<T> guarded;

  PtrDel() : slot(this, &PtrDel::del) {}
  PtrDel(PtrDel const&) = delete;
  PtrDel& operator=(PtrDel const&) = delete;

  PtrDel& operator=(T* obj) {
    guarded = obj;
    return *this;
  }

  // The object's delete signal empties the pointer through its guard.
  void del() {
    if (guarded.p) delete guarded.p;
  }

  T* operator->() const { return guarded.p; }
  T& operator*() const { return *guarded.p; }
  T* get() const { return guarded.p; }
  operator T*() const { return guarded.p; }
  bool isnull() const { return guarded.p == nullptr; }
};

#endif
