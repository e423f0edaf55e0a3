// Index maps, storage blocks, creation, views and in-place reshaping.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "array/arrayclone.h"
#include "array/arrayreshape.h"
#include "array/arrayview.h"
#include "array/arrayxx.h"
#include "debugcapture.h"
#include "vxtest/sanitizer.h"

namespace {

// Expected map of an array with step 1. Only the first dim entries of n and stride count; ncol is
// the second extent, or 1 for a vector.
struct MapCase {
  int dim;
  int n[5];
  int stride[5];
  int offset;
  int vdim;
  int ncol;
};

// For extents 2,3,4 the strides are 12,4,1 with sum 17, hence offset -16. For 3,0 the zero extent
// makes stride[0] 0 as well, so the sum is 1 and the offset 0.
TEST(ArrayIndexMap, StridesOffsetAndCounts) {
  MapCase const cases[] = {
      {1, {5}, {1}, 0, 5, 1},
      {2, {2, 3}, {3, 1}, -3, 6, 3},
      {3, {2, 3, 4}, {12, 4, 1}, -16, 24, 3},
      {2, {3, 0}, {0, 1}, 0, 0, 0},
  };
  for (MapCase const& c : cases) {
    MemAccess2 m = maMake(c.dim, 1, c.n);
    for (int k = 0; k < c.dim; ++k) EXPECT_EQ(m.stride[k], c.stride[k]) << c.dim << " k=" << k;
    for (int k = c.dim; k < 5; ++k) EXPECT_EQ(m.n[k], 0);
    EXPECT_EQ(m.offset, c.offset);
    EXPECT_EQ(m.vdim, c.vdim);
    Ptr<TArray<double>> a(new TArray<double>(m));
    EXPECT_EQ(a->ncol(), c.ncol);
    EXPECT_EQ(a->nrow(), c.n[0]);
    // Index 0 is no extent number and answers -1, while an extent past the rank answers 0, as
    // b->n(2) does for a vector in the next test.
    EXPECT_EQ(a->n(0), -1);
  }
}

TEST(ArrayIndexMap, AccessorsAgree) {
  Ptr<TArray2<double>> a = da2Create(2, 3);
  // Extents 2,3 give offset -3 and strides 3,1, so (2,1) is -3 + 2*3 + 1 = 4.
  EXPECT_EQ(&(*a)(2, 1), a->v + 4);
  EXPECT_EQ(&a->a2c(2, 1), a->v + 4);
  EXPECT_EQ(a->getVal77(), a->v + 1);
  Ptr<TArray1<int>> b = ia1Create(5);
  EXPECT_EQ(&(*b)(5), b->v + 5);
  EXPECT_EQ(b->n(2), 0);
  Ptr<TArray3<double>> c = da3Create(3, 2, 2);
  EXPECT_EQ(&(*c)(2, 1, 2), &c->a3c(2, 1, 2));
  // The last element sits at the element count, 3*2*2 = 12, because the first one is v[1].
  EXPECT_EQ(&(*c)(3, 2, 2), c->v + 12);
}

TEST(ArrayIndexMap, RowAndColumnMaps) {
  int const n2[] = {2, 3}, n3[] = {2, 3, 4};
  MemAccess2 r = maRow(maMake(2, 1, n2));
  EXPECT_EQ(r.dim, 1);
  EXPECT_EQ(r.n[0], 3);
  EXPECT_EQ(r.step, 1);
  EXPECT_EQ(r.offset, 0);
  // The column steps over the 3 elements of a row: stride 3, offset 1 - 3 = -2, so its elements
  // are v[1] and v[4] of the view's own base.
  MemAccess2 c = maCol(maMake(2, 1, n2));
  EXPECT_EQ(c.n[0], 2);
  EXPECT_EQ(c.step, 3);
  EXPECT_EQ(c.stride[0], 3);
  EXPECT_EQ(c.offset, -2);
  // Fixing the first index drops extent 2 and leaves a 3x4 map, whose strides 4,1 are those of the
  // source's last two indices.
  MemAccess2 r3 = maRow(maMake(3, 1, n3));
  EXPECT_EQ(r3.dim, 2);
  EXPECT_EQ(r3.stride[0], 4);
  EXPECT_EQ(r3.stride[1], 1);
  MemAccess back = maCreate(r3);
  MemAccess2 again = maCreate(back);
  // A byte comparison works because the map consists of ints only, with no padding; it also covers
  // the unused entries, which must come back as 0.
  EXPECT_EQ(0, std::memcmp(&again, &r3, sizeof r3));
  // A row of a vector would have rank 0, which maRow refuses by aborting.
  EXPECT_DEATH(maRow(maMake(1, 1, n2)), "1<=c.dim && c.dim<=4");
}

TEST(ArrayStorage, GuardValuesAndTypeNames) {
  Ptr<TArray2<double>> d = da2Create(2, 3);
  EXPECT_STREQ(d->vtype, "DArray2");
  // Six elements and the guard element 0 in front of them.
  EXPECT_EQ(d->mempat->count, 7);
  EXPECT_EQ(d->v[0], 1.23456789012345e+122);
  uint64_t bits;
  // The guard is also compared by its bits; memcpy reads them without accessing a double through
  // an integer pointer.
  std::memcpy(&bits, d->v, 8);
  EXPECT_EQ(bits, 0x5947E7A6BFEABA3AULL);

  // An array without elements still owns its guard, so the check has something to test.
  Ptr<TArray1<int>> i = ia1Create(0);
  EXPECT_STREQ(i->vtype, "IArray1");
  EXPECT_EQ(i->mempat->count, 1);
  EXPECT_EQ(i->v[0], 2121212121);
  EXPECT_TRUE(ia1Check(i));

  Ptr<TArray4<double_complex>> z = za4Create(1, 1, 1, 2);
  EXPECT_STREQ(z->vtype, "ZArray4");
  // Byte 8 is where the imaginary part of the guard starts. Its pattern differs from the double
  // guard only in the sign bit.
  std::memcpy(&bits, reinterpret_cast<char*>(z->v) + 8, 8);
  EXPECT_EQ(bits, 0xD947E7A6BFEABA3AULL);

  MemDynamicPAT<int> p(5);
  // count includes the guard, nelem does not.
  EXPECT_EQ(p.count, 6);
  EXPECT_EQ(p.nelem(), 5);
  EXPECT_EQ(p.v[0], 2121212121);
}

TEST(ArrayStorage, FailedReallocationAbortsWithItsTwoLines) {
#ifdef VX_ADDRESS_SANITIZER
  GTEST_SKIP() << "the sanitizer's allocator stops such a request itself";
#endif
  MemDynamicPAT<double> p(1);
  auto to_stderr = [](void*, char const* s) { fputs(s, stderr); };
  // 2^60 doubles are 2^63 bytes, more than an allocation can supply. The redirection is inside the
  // statement because that runs in the death test's child process, so the parent's output is
  // untouched.
  EXPECT_DEATH((dbgRedirectOutput(nullptr, to_stderr), p.resize(1UL << 60)),
               "modules/base/array/mem\\.h\\([0-9]+\\): assertion for ' this->v ' failed\n"
               "modules/base/array/mem\\.h\\([0-9]+\\): abort called\n");
}

// What note_free was last called with; tests compare it after the array has gone out of scope.
int last_freed_count = -1;
void* last_freed = nullptr;
// Only records the call. The buffers attached with it are local arrays, which must not be freed.
void note_free(void* p, unsigned long n) {
  last_freed = p;
  last_freed_count = (int)n;
}

TEST(ArrayStorage, AttachShifts) {
  double b0[10], b1[11];
  {
    // Shift 1 means that the buffer starts with element 1, so 10 elements need exactly 10 doubles.
    Ptr<TArray1<double>> a(new TArray1<double>(10, b0, 1, note_free));
    EXPECT_EQ(&(*a)(1), &b0[0]);
    EXPECT_EQ(&(*a)(10), &b0[9]);
  }
  EXPECT_EQ(last_freed, b0);
  EXPECT_EQ(last_freed_count, 10);
  {
    // Shift 0 means that the buffer has a place for element 0, so 10 elements need 11 doubles.
    Ptr<TArray1<double>> a(new TArray1<double>(10, b1, 0, note_free));
    EXPECT_EQ(&(*a)(1), &b1[1]);
  }
  // The release function gets the pointer that was attached, not the address of element 1.
  EXPECT_EQ(last_freed, b1);
  double b[4] = {1, 2, 3, 4};
  {
    // Attached without a release function, the buffer stays the caller's and is still usable after
    // the array is gone.
    Ptr<TArray1<double>> a = da1Attach(4, b, 1);
    EXPECT_FALSE(a->mem_owner());
    EXPECT_EQ((*a)(4), 4);
  }
  EXPECT_EQ(b[3], 4);
  EXPECT_DEATH(za3Attach(2, 2, 2, nullptr, 1), "mem");
}

TEST(ArrayStorage, CreateEmptyHasNoStorage) {
  int const n[] = {3};
  // Type name and extents are set from the map, but no storage block comes with them.
  Ptr<TArray1<double>> a = da1CreateEmpty(maMake(1, 1, n));
  EXPECT_STREQ(a->vtype, "DArray1");
  EXPECT_EQ(a->nall(), 3);
  EXPECT_FALSE(a->mem_owner());
}

// Two negative extents and one product, 10^10, past the int range. A refused creation still
// returns an array, with 0 elements, so the caller gets no null pointer.
TEST(ArrayStorage, BadExtentsAreRefused) {
  struct {
    int n1, n2;
  } const cases[] = {{-1, 3}, {3, -2}, {100000, 100000}};
  for (auto const& c : cases) {
    ArrayErrorCapture cap;
    Ptr<TArray2<double>> a = da2Create(c.n1, c.n2);
    EXPECT_TRUE(cap.failed()) << c.n1 << "x" << c.n2;
    EXPECT_EQ(a->nall(), 0);
  }
}

TEST(ArrayStorage, NoElementsButStridesBeyondInt) {
  // A zero extent makes the count 0 while the other extents still make the
  // strides (and the offset) too large for the index map.
  struct {
    int n[5];
    bool fits;
  } const cases[] = {
      {{0, 100000, 100000}, false},
      {{0, 46341, 46341}, false},
      {{0, 46340, 46340}, true},
      {{100000, 100000, 0}, true},  // strides 0 before the zero extent
      {{0, 1, 2147483646}, false},  // the offset would be below the int range
      {{0, 1, 1073741822}, true},
  };
  for (auto const& c : cases) {
    // 46341 squared is 2147488281, past the limit 2147483646, while 46340 squared is 2147395600
    // and fits even with the other strides added. For 0,1,2147483646 each single stride fits up to
    // the second, but their sum 2147483647 does not.
    EXPECT_EQ(maFits(3, 1, c.n), c.fits) << c.n[0] << "," << c.n[1] << "," << c.n[2];
    ArrayErrorCapture cap;
    Ptr<TArray3<double>> a = da3Create(c.n[0], c.n[1], c.n[2]);
    EXPECT_EQ(cap.failed(), !c.fits);
    EXPECT_EQ(a->nall(), 0);
    // Extents are passed from index 1 on; entry 0 is a placeholder.
    unsigned long ext[4] = {0, (unsigned long)c.n[0], (unsigned long)c.n[1], (unsigned long)c.n[2]};
    Ptr<TArray3<double>> b = da3Create(1, 1, 1);
    EXPECT_EQ(b->resize(ext), c.fits);
    // The source is empty and the product of the extents is 0, so the counts agree and only the
    // strides decide.
    EXPECT_EQ(bool(da3Format(da1Create(0), c.n[0], c.n[1], c.n[2])), c.fits);
  }
  int const step_too_big[] = {2, 2};
  // The step 2^30 times the last extent 2 makes the first stride 2^31.
  EXPECT_FALSE(maFits(2, 1073741824, step_too_big));
}

TEST(ArrayViews, FormatAndAll) {
  Ptr<TArray1<double>> x = da1Create(6);
  for (int i = 1; i <= 6; ++i) (*x)(i) = i;
  Ptr<TArray2<double>> f = da2Format(x, 2, 3);
  ASSERT_TRUE(f);
  // Rows of 3 are laid over the vector, so (2,1) is its 4th element and (1,2) its 2nd.
  EXPECT_EQ((*f)(2, 1), 4);
  (*f)(1, 2) = 20;
  EXPECT_EQ((*x)(2), 20);
  EXPECT_FALSE(da2Format(x, 2, 4));
  // The product of -2 and -3 is 6, the vector's length, so comparing counts alone would let this
  // through.
  EXPECT_FALSE(da2Format(x, -2, -3));

  Ptr<TArray3<int>> c = ia3Create(2, 3, 4);
  for (int k = 1; k <= 24; ++k) c->v[k] = k;
  Ptr<TArray1<int>> all = ia3All(c);
  EXPECT_EQ(all->nall(), 24);
  // With strides 12,4,1 and offset -16, element (2,1,1) is -16 + 24 + 4 + 1 = 13.
  EXPECT_EQ((*all)(13), (*c)(2, 1, 1));
  Ptr<TArray2<int>> row = ia3Row(c, 2);
  EXPECT_EQ(row->nrow(), 3);
  EXPECT_EQ(row->ncol(), 4);
  EXPECT_EQ((*row)(3, 4), (*c)(2, 3, 4));
  // The second view is built from the first one's map; its element 2 must still be the one in the
  // original array.
  Ptr<TArray1<int>> rr = ia2Row(row, 3);  // a view of a view
  EXPECT_EQ((*rr)(2), (*c)(2, 3, 2));
}

// The int matrix views the grid's numbering steps hand on as tables.
TEST(ArrayViews, IntFormatAndAllShareStorage) {
  Ptr<TArray1<int>> x = ia1Create(12);
  for (int k = 1; k <= 12; ++k) (*x)(k) = k;
  Ptr<TArray2<int>> v = ia2Format(x, 4, 3);
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)(2, 1), (*x)(4));
  (*v)(2, 1) = 40;
  EXPECT_EQ((*x)(4), 40);
  // 5*3 = 15 elements are more than the vector's 12.
  EXPECT_FALSE(ia2Format(x, 5, 3));
  // A table without rows is valid and keeps its column count.
  Ptr<TArray2<int>> none = ia2Format(ia1Create(0), 0, 3);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->nrow(), 0);
  EXPECT_EQ(none->ncol(), 3);

  Ptr<TArray2<int>> a = ia2Create(2, 3);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) (*a)(i, j) = 3 * (i - 1) + j;
  Ptr<TArray1<int>> all = ia2All(a);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ((*all)(k), k);
  (*all)(4) = 9;
  EXPECT_EQ((*a)(2, 1), 9);
  a = Ptr<TArray2<int>>();  // the view keeps the storage
  EXPECT_EQ((*all)(6), 6);
}

TEST(ArrayViews, OutOfRangeAndUnsupportedViewsAreRefused) {
  Ptr<TArray2<double>> a = da2Create(3, 4);
  Ptr<TArray3<double>> b = da3Create(2, 2, 2);
  ArrayErrorCapture cap;
  // Indices just outside 1..3 and 1..4 give a null view. The rank 3 column is refused although its
  // index 1 is in range, because its elements would not be equally spaced.
  EXPECT_FALSE(da2Row(a, 0));
  EXPECT_FALSE(da2Row(a, 4));
  EXPECT_FALSE(da2Col(a, 5));
  EXPECT_FALSE(da3Col(b, 1));
  EXPECT_TRUE(cap.failed());
}

TEST(ArrayViews, ColumnOfSingleColumnMatrixIsContiguous) {
  Ptr<TArray2<double>> a = da2Create(3, 1);
  Ptr<TArray1<double>> c = da2Col(a, 1);
  // The step is the parent's step times one column, so set0 accepts this view.
  EXPECT_EQ(c->acs.step, 1);
  c->set0();
  EXPECT_EQ((*a)(3, 1), 0);
}

TEST(ArrayCopy, CopyVCases) {
  Ptr<TArray1<double>> six = da1Create(6);
  for (int i = 1; i <= 6; ++i) (*six)(i) = i;
  Ptr<TArray2<double>> m = da2Create(2, 3);
  // Elements are copied in storage order without regard to shape: the vector's 4th value lands at
  // (2,1).
  m->copy_v(*six);
  EXPECT_EQ((*m)(2, 1), 4);
  // An empty source leaves the target as it was.
  m->copy_v(*da1Create(0));
  EXPECT_EQ((*m)(1, 1), 1);
  EXPECT_DEATH(m->copy_v(*da1Create(7)), "copy_v");
  // The column has only 2 elements, so it is the step of 3 and not the size that stops the copy.
  EXPECT_DEATH(six->copy_v(*da2Col(m, 1)), "copy_v");
  // The copy constructor copies the elements into its own storage.
  TArray<double> copy(*six);
  EXPECT_EQ(copy(6), 6);
  EXPECT_NE(copy.v, six->v);
}

TEST(ArrayClone, ShapeStepAndStorage) {
  Ptr<TArray2<double>> m = da2Create(3, 4);
  Ptr<TArray1<double>> col = da1Clone(da2Col(m, 2));
  EXPECT_EQ(col->nall(), 3);
  EXPECT_EQ(col->acs.step, 4);
  // The clone keeps the column's step, so its block holds 3*4 places and the guard, although only
  // 3 of them are elements.
  EXPECT_EQ(col->mempat->count, 13);
  double buf[4];
  Ptr<TArray1<double>> att(new TArray1<double>(4, buf, 1, note_free));
  last_freed = nullptr;
  Ptr<TArray1<double>> c = da1Clone(att);
  // The buffer is released as soon as the original goes, which shows that the clone does not hold
  // on to it but has storage of its own.
  att = Ptr<TArray1<double>>();
  EXPECT_EQ(last_freed, buf);
  EXPECT_TRUE(c->mempat);
  (*c)(4) = 1;
}

TEST(ArrayClone, CheckReportsWrongRank) {
  Ptr<TArray2<double>> wrong(new TArray2<double>());
  // Puts a rank 3 map into a matrix type, a state the check must notice.
  wrong->acs = maMake(3, 1, TArray1<double>::zero_extents());
  DebugCapture out;
  EXPECT_FALSE(da2Check(wrong));
  // The message names the array header by its module path, wherever the
  // tree was checked out.
  EXPECT_EQ(out.text().find("modules/base/array/arrayclone.h("), out.text().find("modules/"));
  EXPECT_NE(out.text().find("wrong array dim 3. Expected: 2\n"), std::string::npos) << out.text();
  EXPECT_EQ(out.text().find("/modules/"), std::string::npos) << out.text();
  EXPECT_TRUE(da2Check(da2Create(2, 2)));
}

TEST(ArrayReshape, ResizeCases) {
  Ptr<TArray2<double>> a = da2Create(2, 3);
  EXPECT_TRUE(da2Adjust(a, 2, 3));
  double buf[6] = {1, 2, 3, 4, 5, 6};
  Ptr<TArray2<double>> att = da2Attach(2, 3, buf, 1);
  // 3x2 needs the same 6 elements as 2x3, so the attached buffer can be relabelled: element (3,1)
  // is now the 5th value.
  EXPECT_TRUE(da2Adjust(att, 3, 2));
  EXPECT_EQ((*att)(3, 1), 5);
  // 8 elements would need a larger buffer, which an attached array cannot get; the shape stays as
  // it was.
  EXPECT_FALSE(da2Adjust(att, 2, 4));
  EXPECT_EQ(att->nrow(), 3);
}

TEST(ArrayReshape, ExtendKeepsRowsWhenAppending) {
  Ptr<TArray2<int>> a = ia2Create(4, 3);
  for (int k = 1; k <= 12; ++k) a->v[k] = k;
  // Asks for fewer rows than there are; extend keeps the 4 rows and writes the extent it settled
  // on back into n.
  unsigned long n[3] = {0, 2, 3};
  EXPECT_TRUE(a->extend(n));
  EXPECT_EQ(n[1], 4u);
  EXPECT_EQ(a->nrow(), 4);
  // Added rows come after the old ones and the strides stay the same, so every old element keeps
  // its indices.
  EXPECT_TRUE(ia2Extend(a, 6, 3));
  EXPECT_EQ(a->nrow(), 6);
  EXPECT_EQ((*a)(4, 3), 12);
  EXPECT_TRUE(ia2Extend(a, 6, 5));
  // With 5 columns (2,1) is v[6], the element that was (2,3) when there were 3 columns.
  EXPECT_EQ((*a)(2, 1), 6);  // storage order under the new extents
}

TEST(ArrayReshape, InsertGrowsOwnStorageOnly) {
  Ptr<TArray1<double>> a = da1Create(5);
  EXPECT_TRUE(da1Insert(a, 7, 7.5));
  EXPECT_EQ(a->nall(), 7);
  EXPECT_EQ((*a)(7), 7.5);
  // An index inside the array sets that element; the length does not change.
  EXPECT_TRUE(da1Insert(a, 3, 3.5));
  EXPECT_EQ(a->nall(), 7);
  EXPECT_EQ((*a)(3), 3.5);
  double buf[5];
  Ptr<TArray1<double>> att = da1Attach(5, buf, 1);
  EXPECT_FALSE(da1Insert(att, 6, 1.0));
  EXPECT_EQ(att->nall(), 5);
}

TEST(ArrayReshape, SharedStorageIsNotReallocated) {
  Ptr<TArray2<double>> a = da2Create(2, 2);
  // While this view holds the storage, reallocating it for the matrix would leave the view with
  // the old block, so growth is refused from both sides.
  Ptr<TArray1<double>> row = da2Row(a, 2);
  ArrayErrorCapture cap;
  EXPECT_FALSE(da2Extend(a, 10, 2));
  EXPECT_TRUE(cap.failed());
  EXPECT_EQ(a->nrow(), 2);
  EXPECT_FALSE(da1Insert(row, 3, 1.0));
  unsigned long huge[3] = {0, (unsigned long)-1, 1};
  EXPECT_FALSE(a->resize(huge));
}

}  // namespace
