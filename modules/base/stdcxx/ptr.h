// Counted smart pointers.
//
// A Ptr<T> is in one of three modes, fixed when it takes an object:
//   owning    - a count record with `del` set; the last release deletes the object
//   counted   - a count record without `del`; the last release frees the record only
//   uncounted - no record at all; the pointer never frees anything
// All copies of a pointer share its record, which is the identity of the
// shared object. Counts are plain ints guarded by `ptr_allow_smart`: while it
// is off, any count change is a fatal assertion instead of a silent race.
#ifndef STDCXX_PTR_H
#define STDCXX_PTR_H

#include "stdcxx/vxassert.h"

// Count changes and the creation of counted or owning pointers are allowed.
extern bool ptr_allow_smart;
// ptr_dynamic_cast and PtrCast assert that the cast yields an object.
extern bool ptrcast_check;

struct PtrRefcount {
  mutable int count;
  bool del;
  void (*cb)(void*);  // called just before the object is deleted
  void* cb_data;

  explicit PtrRefcount(bool d) : count(1), del(d), cb(nullptr), cb_data(nullptr) {}

  void incref() const {
    VX_ASSERT(ptr_allow_smart, "incref");
    ++count;
  }
  // True when the count reached 0 and the object is to be deleted.
  bool decref() const {
    VX_ASSERT(ptr_allow_smart, "decref");
    --count;
    return count == 0 && del;
  }
};

// Polymorphic base of every pointer type: heap copies of pointers of any type
// can be kept as PtrBase*, compared by their records and deleted through it.
class PtrBase {
 public:
  PtrRefcount* rc;
  constexpr PtrBase() : rc(nullptr) {}
  virtual ~PtrBase() {}
};

// Frees a count record whose count reached 0 (out of line: it runs once per
// shared object, and keeps the inline release small).
void ptr_free_record(PtrRefcount* rc);

enum PtrType { PtrOwned = 0, PtrCounted = 1, PtrUncounted = 2 };

// Deletes an object on behalf of a pointer (through its virtual destructor
// where T has one). Specialise for types that need another way.
template <class T>
void PtrDelete(T* obj) {
  delete obj;
}

template <class T>
class Ptr : public PtrBase {
 public:
  T* p;

  constexpr Ptr() : p(nullptr) {}

  // Owning; a null object gives an empty pointer and asserts nothing.
  Ptr(T* obj) : p(obj) {
    if (obj) {
      rc = new PtrRefcount(true);
      VX_ASSERT(ptr_allow_smart, "Ptr");
    }
  }

  // Counted: points at an object that lives elsewhere.
  explicit Ptr(T const& obj) : p(const_cast<T*>(&obj)) {
    rc = new PtrRefcount(false);
    VX_ASSERT(ptr_allow_smart, "Ptr");
  }

  Ptr(T* obj, PtrType mode) : p(obj) {
    if (mode == PtrOwned || mode == PtrCounted) {
      VX_ASSERT(ptr_allow_smart, "Ptr");
      if (obj) rc = new PtrRefcount(mode == PtrOwned);
    }
  }

  Ptr(Ptr const& q) : p(q.p) {
    rc = q.rc;
    if (rc && p) rc->incref();
  }

  // Up-casting copy: shares the record of q.
  template <class S>
  Ptr(Ptr<S> const& q) : p(q.p) {
    rc = q.rc;
    if (rc && p) rc->incref();
  }

  ~Ptr() override { unref(); }

  // Releases this pointer's reference; leaves `rc` as it was.
  void unref() {
    if (p && rc && rc->decref()) {
      if (rc->cb) rc->cb(rc->cb_data);
      PtrDelete<T>(p);
      p = nullptr;
    }
    if (rc && rc->count == 0) ptr_free_record(rc);
  }

  // Stores obj under the current record, counting it.
  void doref(T* obj) {
    p = obj;
    if (p && rc) rc->incref();
  }

  Ptr& operator=(Ptr const& q) {
    if (&q == this) return *this;
    if (p && rc) VX_ASSERT(ptr_allow_smart, "decref");
    // Take q's reference before releasing ours: q may live inside the object
    // we release (p = p->next), and our release may free q's object.
    Ptr held(q);
    unref();
    rc = held.rc;
    p = held.p;
    held.rc = nullptr;
    held.p = nullptr;
    return *this;
  }

  // The mode for obj follows the pointer's present state.
  Ptr& operator=(T* obj) {
    if (obj == p) return *this;
    PtrType mode = PtrOwned;
    if (rc && !rc->del) mode = PtrCounted;
    if (!rc && p) mode = PtrUncounted;
    Ptr tmp(obj, mode);
    return *this = tmp;
  }

  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  T* get() const { return p; }
  operator T*() const { return p; }
  bool isnull() const { return p == nullptr; }
  // The record's count, or -1 without a record.
  int refcount() const { return rc ? rc->count : -1; }
};

// An uncounted pointer as a type of its own; its copies share whatever
// record their source has.
template <class T>
class PtrWeak : public Ptr<T> {
 public:
  PtrWeak() {}
  PtrWeak(T* obj) : Ptr<T>(obj, PtrUncounted) {}
  PtrWeak(Ptr<T> const& q) : Ptr<T>(q) {}
  PtrWeak(PtrWeak const& q) : Ptr<T>(q) {}
  PtrWeak& operator=(PtrWeak const& q) {
    Ptr<T>::operator=(q);
    return *this;
  }
  PtrWeak& operator=(T* obj) {
    Ptr<T>::operator=(obj);
    return *this;
  }
};

template <class T, class S>
T* ptr_dynamic_cast(Ptr<S> const& q) {
  T* p = q.p ? dynamic_cast<T*>(q.p) : nullptr;
  if (ptrcast_check) VX_ASSERT(p, "ptr_dynamic_cast");
  return p;
}

// The cast object under q's record: it shares q's count and mode.
template <class T, class S>
Ptr<T> PtrCast(Ptr<S> const& q) {
  Ptr<T> r;
  T* p = ptr_dynamic_cast<T>(q);
  if (p) {
    r.rc = q.rc;
    r.doref(p);
  }
  return r;
}

#endif
