// Counted element blocks of the arrays: own storage with a guard element in
// front of the data, and a caller's buffer used in place with a release
// callback.
#ifndef ARRAY_MEM_H
#define ARRAY_MEM_H

#include <complex>
#include <cstring>
#include <typeinfo>

typedef void (*MemFreeFn)(void*, unsigned long);

// The memory hooks of own storage (through the toolbox's memory tracker).
void* default_memalloc(unsigned long size);
void default_memfree(void* p, unsigned long n);
void* default_memrealloc(void* p, unsigned long size);
// Asks the tracker whether the frame of a block it handed out is intact.
bool default_memcheck(void* p);

// Guard values written in front of own storage.
int const guard_int = 2121212121;
double const guard_double = 1.23456789012345e+122;

// Writes the guard value of T into *dst (sizeof(T) bytes).
template <class T>
void mem_guard_value(T* dst) {
  if (typeid(T) == typeid(int)) {
    std::memcpy(static_cast<void*>(dst), &guard_int, sizeof(int));
  } else if (typeid(T) == typeid(double)) {
    std::memcpy(static_cast<void*>(dst), &guard_double, sizeof(double));
  } else {
    double const z[2] = {guard_double, -guard_double};
    std::memcpy(static_cast<void*>(dst), z, sizeof z < sizeof(T) ? sizeof z : sizeof(T));
  }
}

template <class T>
class MemDynamic {
 public:
  int count = 0;
  void* (*memalloc)(unsigned long) = nullptr;
  MemFreeFn memfree = nullptr;
  void* (*memrealloc)(void*, unsigned long) = nullptr;
  T* v = nullptr;

  MemDynamic() = default;
  MemDynamic(int c, void* (*a)(unsigned long), MemFreeFn f, void* (*r)(void*, unsigned long))
      : count(c), memalloc(a), memfree(f), memrealloc(r) {
    v = static_cast<T*>(memalloc(static_cast<unsigned long>(count) * sizeof(T)));
  }
  MemDynamic(MemDynamic const&) = delete;
  MemDynamic& operator=(MemDynamic const&) = delete;
  virtual unsigned long memsize() const { return sizeof(*this) + (unsigned long)count * sizeof(T); }
  virtual int nelem() const { return count; }
  virtual ~MemDynamic() {
    if (memfree) memfree(v, (unsigned long)count);
  }
};

// A 16-byte block holding the guard value of T; exists to copy it from.
template <class T>
class MemPattern : public MemDynamic<char> {
 public:
  MemPattern() : MemDynamic<char>(16, default_memalloc, default_memfree, default_memrealloc) {
    static_assert(sizeof(T) <= 16, "guard pattern is 16 bytes");
    if (v) mem_guard_value(reinterpret_cast<T*>(v));
  }
};

// Own storage: element 0 is the guard, elements 1..n the data.
template <class T>
class MemDynamicPAT : public MemDynamic<T> {
 public:
  explicit MemDynamicPAT(int n)
      : MemDynamic<T>(n + 1, default_memalloc, default_memfree, default_memrealloc) {
    if (this->v) mem_guard_value(this->v);
  }
  int nelem() const override { return this->count - 1; }
  bool check() const;
  void resize(unsigned long n);
};

// Attached storage: a caller's buffer. v = buffer - max(shift, 0); at release
// the callback gets v + shift and the element count.
template <class T>
class MemDynamicVIRTUAL : public MemDynamic<T> {
 public:
  int shift = 0;
  // The buffer's own address, kept beside v: v points in front of the
  // buffer, and a leak checker that scans live memory knows a block only by
  // an address inside it, so without this a buffer still in use at exit
  // would be reported as lost.
  T* buffer = nullptr;
  static void* null_memalloc(unsigned long) { return nullptr; }
  MemDynamicVIRTUAL(int count, T* b, int s, MemFreeFn f)
      : MemDynamic<T>(count, null_memalloc, f, default_memrealloc), shift(s), buffer(b) {
    this->v = b - (s > 0 ? s : 0);
  }
  ~MemDynamicVIRTUAL() override { this->v += shift; }
};

// Prints the guard failures of own storage on the "memory" channel, with
// the source position of the check.
void mem_report(char const* fmt, void const* block, char const* file, int line);

template <class T>
bool MemDynamicPAT<T>::check() const {
  bool ok = true;
  MemPattern<T> pat;
  if (!this->v || !pat.v || std::memcmp(this->v, pat.v, sizeof(T)) != 0) {
    mem_report("%s(%d): %p:  prefix error\n", this, __FILE__, __LINE__);
    ok = false;
  }
  if (!this->v || !default_memcheck(this->v)) {
    mem_report("%s(%d): %p:  memory error\n", this, __FILE__, __LINE__);
    ok = false;
  }
  return ok;
}

void mem_resize_failed(char const* file, int line) __attribute__((noreturn));

template <class T>
void MemDynamicPAT<T>::resize(unsigned long n) {
  this->count = static_cast<int>(n + 1);
  T* nv = static_cast<T*>(this->memrealloc(this->v, (n + 1) * sizeof(T)));
  if (!nv) mem_resize_failed(__FILE__, __LINE__);
  this->v = nv;
  mem_guard_value(this->v);
}

#endif
