// N-dimensional arrays of int, double and complex<double>, rank 1 to 5,
// 1-based indices, row-major storage, shared through Ptr.
#ifndef ARRAY_ARRAY_H
#define ARRAY_ARRAY_H

#include <complex>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "array/arrayclass.h"
#include "array/arrayerror.h"
#include "array/mem.h"
#include "array/memacs.h"
#include "array/vector.h"
#include "stdcxx/ptr.h"
#include "stdcxx/vxassert.h"

typedef std::complex<double> double_complex;

// Element-type tag: "I"/0 for int, "D"/1 for double, "Z"/2 otherwise.
template <class T>
struct cTypePerformer {
  char name[2];
  int code;
  // Decided at compile time: every array, rows and views included, makes
  // one, and comparing type names at run time costs string comparisons.
  cTypePerformer() {
    if (std::is_same<T, int>::value) {
      name[0] = 'I', code = 0;
    } else if (std::is_same<T, double>::value) {
      name[0] = 'D', code = 1;
    } else {
      name[0] = 'Z', code = 2;
    }
    name[1] = 0;
  }
};

// Largest element count of one array: own storage needs count*step + 1
// elements, which must stay within int.
int const array_max_elements = 2147483646;

// Checks extents (none negative, product within array_max_elements);
// reports through array_fail and returns false otherwise.
bool array_extents_ok(int dim, int const* n, int step = 1);

// Selects the view constructor of the array classes.
struct ArrayViewTag {};

// Elements are reached through v, the element pointer, and acs, the map that turns 1-based indices
// into a position in v. Own storage keeps its elements from v[1] on; v[0] is no element. After
// renew_mem exactly one of mempat (own block) and memvirt (attached memory) is set, while a view
// copies both handles from its source and so keeps the block alive. Changing acs without matching
// storage makes the accessors reach outside it.
template <class T>
class TArray : public Vector {
 public:
  typedef T value_type;

  Ptr<BaseClassObj> owner;
  cTypePerformer<T> ctype;
  Ptr<ArrayClassBase> aclass;
  MemAccess2 acs;
  Ptr<MemDynamicPAT<T>> mempat;
  Ptr<MemDynamicVIRTUAL<T>> memvirt;
  T* v = nullptr;

  TArray() {}
  explicit TArray(int n1) { int const n[] = {n1}; init(1, n, nullptr, 0, nullptr, false); }
  TArray(int n1, int n2) { int const n[] = {n1, n2}; init(2, n, nullptr, 0, nullptr, false); }
  TArray(int n1, int n2, int n3) { int const n[] = {n1, n2, n3}; init(3, n, nullptr, 0, nullptr, false); }
  TArray(int n1, int n2, int n3, int n4) {
    int const n[] = {n1, n2, n3, n4};
    init(4, n, nullptr, 0, nullptr, false);
  }
  TArray(int n1, int n2, int n3, int n4, int n5) {
    int const n[] = {n1, n2, n3, n4, n5};
    init(5, n, nullptr, 0, nullptr, false);
  }
  explicit TArray(MemAccess2 const& m) { init_map(m, nullptr, 0, nullptr, false); }
  // The constructors with mem wrap the caller's memory instead of allocating. A null mem fails the
  // assertion in init; passing f is what makes mem_owner() true.
  TArray(int n1, T* mem, int shift, MemFreeFn f) {
    int const n[] = {n1};
    init(1, n, mem, shift, f, true);
  }
  TArray(int n1, int n2, T* mem, int shift, MemFreeFn f) {
    int const n[] = {n1, n2};
    init(2, n, mem, shift, f, true);
  }
  TArray(int n1, int n2, int n3, T* mem, int shift, MemFreeFn f) {
    int const n[] = {n1, n2, n3};
    init(3, n, mem, shift, f, true);
  }
  TArray(int n1, int n2, int n3, int n4, T* mem, int shift, MemFreeFn f) {
    int const n[] = {n1, n2, n3, n4};
    init(4, n, mem, shift, f, true);
  }
  TArray(int n1, int n2, int n3, int n4, int n5, T* mem, int shift, MemFreeFn f) {
    int const n[] = {n1, n2, n3, n4, n5};
    init(5, n, mem, shift, f, true);
  }
  TArray(MemAccess2 const& m, T* mem, int shift, MemFreeFn f) { init_map(m, mem, shift, f, true); }
  TArray(TArray const& a);
  // A view of src's storage under the index map m, with v its element
  // pointer: what a row is. It has no array class of its own, and is made
  // at once in that state, as scripts make one for every row they read.
  TArray(TArray const& src, MemAccess2 const& m, T* view, ArrayViewTag)
      : acs(m), mempat(src.mempat), memvirt(src.memvirt), v(view) {
    // Must follow the setting of acs, because the name carries the rank. The copied mempat also
    // raises the count that change_count tests, which stops the source from being resized under
    // this view.
    set_vector_default();
  }
  TArray& operator=(TArray const&) = delete;
  ~TArray() override {}

  int vdim() const override { return acs.vdim; }
  int dim() const override { return acs.dim; }
  virtual int ncol() const { return acs.dim == 1 ? 1 : acs.n[1]; }
  int nall() const { return acs.vdim; }
  int nrow() const { return acs.n[0]; }
  // Extent k (1..5); -1 for k = 0; 0 for any other k.
  int n(int k) const { return k == 0 ? -1 : (k >= 1 && k <= 5 ? acs.n[k - 1] : 0); }

  T& operator()(int i1) { return v[acs.offset + i1 * acs.stride[0]]; }
  // The accessors do not check their indices; inside() does that. With step 1 and 4 columns the
  // map has stride[0] = 4, stride[1] = 1 and offset = -4, so element (1,1) is v[-4 + 4 + 1] = v[1]
  // and (2,3) is v[-4 + 8 + 3] = v[7].
  T& operator()(int i1, int i2) { return v[acs.offset + i1 * acs.stride[0] + i2 * acs.stride[1]]; }
  T& operator()(int i1, int i2, int i3) {
    return v[acs.offset + i1 * acs.stride[0] + i2 * acs.stride[1] + i3 * acs.stride[2]];
  }
  T& operator()(int i1, int i2, int i3, int i4) {
    return v[acs.offset + i1 * acs.stride[0] + i2 * acs.stride[1] + i3 * acs.stride[2] +
             i4 * acs.stride[3]];
  }
  T& operator()(int i1, int i2, int i3, int i4, int i5) {
    return v[acs.offset + i1 * acs.stride[0] + i2 * acs.stride[1] + i3 * acs.stride[2] +
             i4 * acs.stride[3] + i5 * acs.stride[4]];
  }
  T const& operator()(int i1) const { return const_cast<TArray*>(this)->operator()(i1); }
  T const& operator()(int i1, int i2) const { return const_cast<TArray*>(this)->operator()(i1, i2); }
  T const& operator()(int i1, int i2, int i3) const {
    return const_cast<TArray*>(this)->operator()(i1, i2, i3);
  }
  T const& operator()(int i1, int i2, int i3, int i4) const {
    return const_cast<TArray*>(this)->operator()(i1, i2, i3, i4);
  }
  T const& operator()(int i1, int i2, int i3, int i4, int i5) const {
    return const_cast<TArray*>(this)->operator()(i1, i2, i3, i4, i5);
  }

  // Contiguous accessors: the last index is not multiplied by its stride.
  T& a1c(int i1) { return v[acs.offset + i1]; }
  // Agrees with operator() only when the last stride is 1; on a view with a larger one it lands on
  // other elements.
  T& a2c(int i1, int i2) { return v[acs.offset + i1 * acs.stride[0] + i2]; }
  T& a3c(int i1, int i2, int i3) {
    return v[acs.offset + i1 * acs.stride[0] + i2 * acs.stride[1] + i3];
  }
  T& a4c(int i1, int i2, int i3, int i4) {
    return v[acs.offset + i1 * acs.stride[0] + i2 * acs.stride[1] + i3 * acs.stride[2] + i4];
  }
  T& a5c(int i1, int i2, int i3, int i4, int i5) {
    return v[acs.offset + i1 * acs.stride[0] + i2 * acs.stride[1] + i3 * acs.stride[2] +
             i4 * acs.stride[3] + i5];
  }

  T* getVal() const { return v; }
  // Address of the first element of a contiguous array, for code that counts from 0; getVal()
  // points one place before it.
  T* getVal77() const { return v + 1; }
  // Element index into v of the 1-based indices idx[0..dim-1].
  long index_of(int const* idx) const {
    long p = acs.offset;
    for (int k = 0; k < acs.dim; ++k) p += (long)idx[k] * acs.stride[k];
    return p;
  }
  // True when every index lies within its extent.
  bool inside(int const* idx) const {
    for (int k = 0; k < acs.dim; ++k)
      if (idx[k] < 1 || idx[k] > acs.n[k]) return false;
    return true;
  }
  bool contiguous() const { return acs.step == 1; }

  // A view adds the whole shared block, not only its own part, so a sum over an array and its
  // views counts that block repeatedly.
  unsigned long memsize() const {
    unsigned long s = sizeof(*this);
    if (mempat) {
      s += (unsigned long)mempat->count * sizeof(T);
    } else if (memvirt) {
      s += (unsigned long)memvirt->count * sizeof(T);
    }
    return s;
  }
  // An own block counts as owned, also when seen through a view; attached memory counts only when
  // a release function came with it.
  bool mem_owner() const {
    if (mempat) return true;
    return memvirt && memvirt->memfree;
  }

  // "DArray2" and the like. Every row and view names itself when it is
  // made, so the usual one-digit rank is written without formatting.
  void set_vector_vtype() {
    if (acs.dim < 0 || acs.dim > 9) {
      snprintf(vtype, sizeof vtype, "%sArray%i", ctype.name, acs.dim);
      return;
    }
    // Rank 2 of double gives 'D' at 0, "Array" at 1 to 5, '2' at 6 and the terminator at 7. The
    // memcpy brings no terminator of its own.
    vtype[0] = ctype.name[0];
    std::memcpy(vtype + 1, "Array", 5);
    vtype[6] = static_cast<char>('0' + acs.dim);
    vtype[7] = 0;
  }
  void set_vector_default();

  T* renew_mem(T* mem, int shift, MemFreeFn f);

  void set0();
  void copy_v(TArray const& src);
  bool resize(unsigned long const* n);
  bool extend(unsigned long* n);

  void print_block(char const* name, int perline, int const* first, int const* last);
  void print_rows(int first, int last);

 private:
  void init(int dim, int const* n, T* mem, int shift, MemFreeFn f, bool attach);
  void init_map(MemAccess2 const& m, T* mem, int shift, MemFreeFn f, bool attach);
  bool change_count(MemAccess2 const& m);
  bool sized_map(unsigned long const* n, MemAccess2& m) const;
};

template <class T>
class TArray1 : public TArray<T> {
 public:
  TArray1() {
    // Gives rank and name but leaves v null and picks no vector library; da1CreateEmpty and
    // tamClone rely on this and fill in the rest.
    this->acs = maMake(1, 1, TArray1<T>::zero_extents());
    this->set_vector_vtype();
  }
  explicit TArray1(int n1) : TArray<T>(n1) {}
  TArray1(int n1, T* mem, int shift, MemFreeFn f) : TArray<T>(n1, mem, shift, f) {}
  TArray1(TArray<T> const& src, MemAccess2 const& m, T* view, ArrayViewTag tag)
      : TArray<T>(src, m, view, tag) {}
  ~TArray1() override {}
  // Arithmetic of double vectors; each returns a new array.
  Ptr<TArray1<T>> operator*(double a) const;
  Ptr<TArray1<T>> operator+(Ptr<TArray1<T>> const& y) const;
  Ptr<TArray1<T>> operator-(Ptr<TArray1<T>> const& y) const;

  // Long enough for the largest rank, so one array serves the default constructors and the
  // fallbacks after refused extents or a failed allocation.
  static int const* zero_extents() {
    static int const z[5] = {0, 0, 0, 0, 0};
    return z;
  }
};

template <class T>
class TArray2 : public TArray<T> {
 public:
  TArray2() {
    this->acs = maMake(2, 1, TArray1<T>::zero_extents());
    this->set_vector_vtype();
  }
  TArray2(int n1, int n2) : TArray<T>(n1, n2) {}
  TArray2(int n1, int n2, T* mem, int shift, MemFreeFn f) : TArray<T>(n1, n2, mem, shift, f) {}
  TArray2(TArray<T> const& src, MemAccess2 const& m, T* view, ArrayViewTag tag)
      : TArray<T>(src, m, view, tag) {}
  ~TArray2() override {}
};

template <class T>
class TArray3 : public TArray<T> {
 public:
  TArray3() {
    this->acs = maMake(3, 1, TArray1<T>::zero_extents());
    this->set_vector_vtype();
  }
  TArray3(int n1, int n2, int n3) : TArray<T>(n1, n2, n3) {}
  TArray3(int n1, int n2, int n3, T* mem, int shift, MemFreeFn f)
      : TArray<T>(n1, n2, n3, mem, shift, f) {}
  TArray3(TArray<T> const& src, MemAccess2 const& m, T* view, ArrayViewTag tag)
      : TArray<T>(src, m, view, tag) {}
  ~TArray3() override {}
};

template <class T>
class TArray4 : public TArray<T> {
 public:
  TArray4() {
    this->acs = maMake(4, 1, TArray1<T>::zero_extents());
    this->set_vector_vtype();
  }
  TArray4(int n1, int n2, int n3, int n4) : TArray<T>(n1, n2, n3, n4) {}
  TArray4(int n1, int n2, int n3, int n4, T* mem, int shift, MemFreeFn f)
      : TArray<T>(n1, n2, n3, n4, mem, shift, f) {}
  TArray4(TArray<T> const& src, MemAccess2 const& m, T* view, ArrayViewTag tag)
      : TArray<T>(src, m, view, tag) {}
  ~TArray4() override {}
};

template <class T>
class TArray5 : public TArray<T> {
 public:
  TArray5() {
    this->acs = maMake(5, 1, TArray1<T>::zero_extents());
    this->set_vector_vtype();
  }
  TArray5(int n1, int n2, int n3, int n4, int n5) : TArray<T>(n1, n2, n3, n4, n5) {}
  TArray5(int n1, int n2, int n3, int n4, int n5, T* mem, int shift, MemFreeFn f)
      : TArray<T>(n1, n2, n3, n4, n5, mem, shift, f) {}
  ~TArray5() override {}
};

// The rank class of rank R.
template <class T, int R> struct TArrayOfRank;
template <class T> struct TArrayOfRank<T, 1> { typedef TArray1<T> type; };
template <class T> struct TArrayOfRank<T, 2> { typedef TArray2<T> type; };
template <class T> struct TArrayOfRank<T, 3> { typedef TArray3<T> type; };
template <class T> struct TArrayOfRank<T, 4> { typedef TArray4<T> type; };
template <class T> struct TArrayOfRank<T, 5> { typedef TArray5<T> type; };

// ---- member definitions -------------------------------------------------

// Extents out of range are reported (fatal) and leave an empty array.
template <class T>
void TArray<T>::init(int dim, int const* n, T* mem, int shift, MemFreeFn f, bool attach) {
  // Without this a null mem would be taken as a request to allocate, since renew_mem tells the two
  // cases apart by mem alone.
  if (attach) VX_ASSERT(mem, "TArray");
  acs = maMake(dim, 1, array_extents_ok(dim, n) ? n : TArray1<T>::zero_extents());
  renew_mem(mem, shift, f);
  set_vector_default();
}

template <class T>
void TArray<T>::init_map(MemAccess2 const& m, T* mem, int shift, MemFreeFn f, bool attach) {
  if (attach) VX_ASSERT(mem, "TArray");
  acs = m;
  // A refused map may have a bad rank or step, so the fallback is rank 1 and step 1 instead of m's
  // own rank with zero extents.
  if (!array_extents_ok(m.dim, m.n, m.step)) acs = maMake(1, 1, TArray1<T>::zero_extents());
  renew_mem(mem, shift, f);
  set_vector_default();
}

template <class T>
TArray<T>::TArray(TArray const& a) : Vector() {
  // A deep copy: the new array gets its own block even when the source is attached or a view. The
  // base is default-constructed, hence name and library are copied by hand; the class descriptor
  // is shared and owner stays empty. A source with step above 1 passes that step on, and copy_v
  // then refuses, leaving the elements uncopied.
  acs = a.acs;
  renew_mem(nullptr, 0, nullptr);
  copy_v(a);
  std::memcpy(vtype, a.vtype, sizeof vtype);
  vlib = a.vlib;
  aclass = a.aclass;
}

template <class T>
T* TArray<T>::renew_mem(T* mem, int shift, MemFreeFn f) {
  // Both handles are dropped first, so that one alone is set afterwards and an old block without
  // other holders is released before the new one is allocated. Old contents are not carried over.
  mempat = Ptr<MemDynamicPAT<T>>();
  memvirt = Ptr<MemDynamicVIRTUAL<T>>();
  // For a map that passed array_extents_ok this product is at most 2147483646 and fits an int. 10
  // elements at step 2 ask for 20 places.
  int const count = acs.vdim * acs.step;
  if (mem) {
    memvirt = Ptr<MemDynamicVIRTUAL<T>>(new MemDynamicVIRTUAL<T>(count, mem, shift, f));
    v = memvirt->v;
    return v;
  }
  mempat = Ptr<MemDynamicPAT<T>>(new MemDynamicPAT<T>(count));
  v = mempat->v;
  if (!v) {
    array_fail(true, "cannot allocate an array of %d elements", count);
    // With zero extents vdim is 0, so set0 on this array, or copy_v from it, stops before using
    // the null pointer. The rank is kept.
    acs = maMake(acs.dim, 1, TArray1<T>::zero_extents());
  }
  return v;
}

void array_set_vector_lib(Vector* a, int code);

template <class T>
void TArray<T>::set_vector_default() {
  array_set_vector_lib(this, ctype.code);
  set_vector_vtype();
}

template <class T>
void TArray<T>::set0() {
  // With a larger step the elements are not adjacent, and a block write would also clear what lies
  // between them, which belongs to the array viewed.
  if (acs.step > 1) {
    array_refuse("error in TArray<T>::set0(): not allowed for 'view' on an array. (stride>1)\n",
                 "set0", __FILE__, __LINE__);
    return;
  }
  // Element 1 sits at v[1]. Zero bytes are the value 0 for int, double and complex, and the guard
  // keeps the null v of an empty array out of memset.
  if (acs.vdim > 0) std::memset(static_cast<void*>(v + 1), 0, (size_t)acs.vdim * sizeof(T));
}

template <class T>
void TArray<T>::copy_v(TArray const& src) {
  // The copy is flat and compares counts, not shapes: a 2x6 source fits a 3x4 target, and a source
  // of 5 elements leaves places 6 to 12 of it unchanged. Only the first refusal that applies is
  // reported.
  char const* msg = nullptr;
  if (acs.step > 1) {
    msg = "error in TArray<T>::copy_v(src): not allowed for 'view' on an array. (this->stride>1)\n";
  } else if (src.acs.step > 1) {
    msg = "error in TArray<T>::copy_v(src): not allowed for 'view' on an array. (src.stride>1)\n";
  } else if (src.acs.vdim > acs.vdim) {
    msg = "error in TArray<T>::copy_v(src): incompatible dimensions\n";
  }
  if (msg) {
    array_refuse(msg, "copy_v", __FILE__, __LINE__);
    return;
  }
  // An empty source may have a null v, so leave before forming v + 1.
  if (src.acs.vdim <= 0) return;
  // memmove, because source and target may be overlapping views of one block.
  std::memmove(static_cast<void*>(v + 1), src.v + 1, (size_t)src.acs.vdim * sizeof(T));
}

// New map with the extents n[1..dim]; false (reported) when they are out of range.
template <class T>
bool TArray<T>::sized_map(unsigned long const* n, MemAccess2& m) const {
  int e[5] = {0, 0, 0, 0, 0};
  for (int k = 0; k < acs.dim; ++k) {
    // Must be tested before the cast: with a 64-bit unsigned long, 4294967301 would turn into 5 as
    // an int and pass the later check.
    if (n[k + 1] > (unsigned long)array_max_elements)
      return array_fail(false, "array extent %lu out of range", n[k + 1]);
    e[k] = (int)n[k + 1];
  }
  if (!array_extents_ok(acs.dim, e, acs.step)) return false;
  m = maMake(acs.dim, acs.step, e);
  return true;
}

// Reallocates own storage for the map m. Attached storage cannot change its
// element count (false, nothing reported); storage that a view shares, or a
// view into another array's block, is refused: the reallocation would leave
// the other holders with a stale element pointer.
template <class T>
bool TArray<T>::change_count(MemAccess2 const& m) {
  if (memvirt) return false;
  // With no storage of either kind, as after da1CreateEmpty, there is nothing to resize; this
  // counts as a broken invariant, not as a refusal.
  if (!mempat) vx_assert_fail("buf", "resize", __FILE__, __LINE__);
  // Both tests are needed. A row view raises the count while its source lives; once the source is
  // gone the count is back to 1, and only a differing v shows that this array is part of a larger
  // block.
  if (mempat.refcount() > 1 || v != mempat->v)
    return array_fail(false, "%s: cannot change the size of an array whose storage a view shares",
                      vtype);
  mempat->resize((unsigned long)acs.step * (unsigned long)m.vdim);
  v = mempat->v;
  return true;
}

template <class T>
bool TArray<T>::resize(unsigned long const* n) {
  // Unchanged extents succeed at once, even for attached or shared storage. The same count in
  // another shape, such as 2x6 to 3x4, only swaps the map: elements stay in place and are read
  // under new indices. acs is assigned last, so a refused request leaves the old map in force.
  bool differ = false;
  for (int k = 1; k <= acs.dim; ++k)
    if (n[k] != (unsigned long)acs.n[k - 1]) differ = true;
  if (!differ) return true;
  MemAccess2 m;
  if (!sized_map(n, m)) return false;
  if (m.vdim != acs.vdim && !change_count(m)) return false;
  acs = m;
  return true;
}

template <class T>
bool TArray<T>::extend(unsigned long* n) {
  // Extents do not shrink here, and n is updated for the caller: a 3x4 array asked for 5x2 gets n
  // = 5x4. Elements are not rearranged, so when the column count grows the old rows still sit at
  // their old places; the growing matrix line handler calls spread_rows for that.
  bool grow = false;
  for (int k = 1; k <= acs.dim; ++k) {
    if (n[k] > (unsigned long)acs.n[k - 1]) {
      grow = true;
    } else {
      n[k] = (unsigned long)acs.n[k - 1];
    }
  }
  if (!grow) return true;
  MemAccess2 m;
  if (!sized_map(n, m)) return false;
  if (m.vdim > acs.vdim && !change_count(m)) return false;
  acs = m;
  return true;
}

// Pairs with the definitions in array.cpp, so files that include this header need not instantiate
// the members defined above again.
extern template class TArray<int>;
extern template class TArray<double>;
extern template class TArray<double_complex>;

// ---- creation -----------------------------------------------------------

#define ARRAY_CREATE_FAMILY(t, T)                                                           \
  inline Ptr<TArray1<T>> t##a1Create(int n1) { return Ptr<TArray1<T>>(new TArray1<T>(n1)); } \
  inline Ptr<TArray2<T>> t##a2Create(int n1, int n2) {                                      \
    return Ptr<TArray2<T>>(new TArray2<T>(n1, n2));                                         \
  }                                                                                         \
  inline Ptr<TArray3<T>> t##a3Create(int n1, int n2, int n3) {                              \
    return Ptr<TArray3<T>>(new TArray3<T>(n1, n2, n3));                                     \
  }                                                                                         \
  inline Ptr<TArray4<T>> t##a4Create(int n1, int n2, int n3, int n4) {                      \
    return Ptr<TArray4<T>>(new TArray4<T>(n1, n2, n3, n4));                                 \
  }                                                                                         \
  inline Ptr<TArray5<T>> t##a5Create(int n1, int n2, int n3, int n4, int n5) {              \
    return Ptr<TArray5<T>>(new TArray5<T>(n1, n2, n3, n4, n5));                             \
  }                                                                                         \
  inline Ptr<TArray1<T>> t##a1Attach(int n1, T* mem, int shift) {                           \
    return Ptr<TArray1<T>>(new TArray1<T>(n1, mem, shift, nullptr));                        \
  }                                                                                         \
  inline Ptr<TArray2<T>> t##a2Attach(int n1, int n2, T* mem, int shift) {                   \
    return Ptr<TArray2<T>>(new TArray2<T>(n1, n2, mem, shift, nullptr));                    \
  }                                                                                         \
  inline Ptr<TArray3<T>> t##a3Attach(int n1, int n2, int n3, T* mem, int shift) {           \
    return Ptr<TArray3<T>>(new TArray3<T>(n1, n2, n3, mem, shift, nullptr));                \
  }                                                                                         \
  inline Ptr<TArray4<T>> t##a4Attach(int n1, int n2, int n3, int n4, T* mem, int shift) {   \
    return Ptr<TArray4<T>>(new TArray4<T>(n1, n2, n3, n4, mem, shift, nullptr));            \
  }                                                                                         \
  inline Ptr<TArray5<T>> t##a5Attach(int n1, int n2, int n3, int n4, int n5, T* mem,        \
                                     int shift) {                                           \
    return Ptr<TArray5<T>>(new TArray5<T>(n1, n2, n3, n4, n5, mem, shift, nullptr));        \
  }

// Each use defines ten functions. For double, da1Create to da5Create allocate, and da1Attach to
// da5Attach wrap memory that the caller must keep alive and release, as no release function is
// passed.
ARRAY_CREATE_FAMILY(d, double)
ARRAY_CREATE_FAMILY(i, int)
ARRAY_CREATE_FAMILY(z, double_complex)

// A rank-1 double array whose index map is m and which has no storage.
Ptr<TArray1<double>> da1CreateEmpty(MemAccess2 const& m);

#endif
