// Temporary stand-in until the base core lands; removed then.
#pragma once
#include <cassert>
struct PtrRefcount { int count = 1; bool del = true; };
class PtrBase { public: PtrRefcount* rc = nullptr; virtual ~PtrBase() {} };
template <class T> class Ptr : public PtrBase {
public:
  T* p = nullptr;
  Ptr() {}
  Ptr(T* o) : p(o) { if (o) rc = new PtrRefcount; }
  Ptr(Ptr const& q) : p(q.p) { rc = q.rc; if (rc && p) rc->count++; }
  ~Ptr() override { unref(); }
  void unref() {
    if (p && rc && --rc->count == 0) { if (rc->del) delete p; delete rc; }
    p = nullptr; rc = nullptr;
  }
  Ptr& operator=(Ptr const& q) {
    if (&q == this) return *this;
    if (q.rc) q.rc->count++;
    unref(); p = q.p; rc = q.rc; return *this;
  }
  Ptr& operator=(T* o) { if (o == p) return *this; unref(); if (o) { p = o; rc = new PtrRefcount; } return *this; }
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  operator T*() const { return p; }
  int refcount() const { return rc ? rc->count : -1; }
};
