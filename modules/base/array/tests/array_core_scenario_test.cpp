// One walk through the life of arrays and their views, meant to run under
// the address and undefined-behaviour sanitizers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "array/arrayclone.h"
#include "array/arraylib.h"
#include "array/arrayview.h"
#include "array/arrayxx.h"
#include "array/partition.h"
#include "debugcapture.h"

namespace {

// Shared by the whole file, so a test that counts releases sets it back to 0 first.
int frees = 0;
// Release function for attached buffers; they must come from malloc because it ends in std::free.
void counting_free(void* p, unsigned long) {
  ++frees;
  std::free(p);
}

// Each value names its own place, 10*row + column, so 23 can only be row 2, column 3 as long as
// there are fewer than 10 columns.
Ptr<TArray2<double>> numbered(int rows, int cols) {
  Ptr<TArray2<double>> a = da2Create(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) (*a)(i, j) = 10 * i + j;
  return a;
}

TEST(array_core_scenario, RowViewWritesParentAndOutlivesIt) {
  Ptr<TArray2<double>> a = numbered(3, 4);
  Ptr<TArray1<double>> row = da2Row(a, 2);
  ASSERT_TRUE(row);
  EXPECT_STREQ(row->vtype, "DArray1");
  EXPECT_EQ(row->nall(), 4);
  EXPECT_EQ(row->acs.step, 1);
  (*row)(3) = -1.5;
  EXPECT_EQ((*a)(2, 3), -1.5);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ((*row)(k), (*a)(2, k));
  EXPECT_FALSE(row->aclass);

  // The row shares the parent's storage block rather than pointing into the parent object, so
  // dropping the parent releases no elements.
  a = Ptr<TArray2<double>>();  // the parent goes, its elements stay
  EXPECT_EQ((*row)(1), 21);
  EXPECT_EQ((*row)(3), -1.5);
  EXPECT_EQ((*row)(4), 24);
}

TEST(array_core_scenario, ColumnViewHasParentStepAndClass) {
  Ptr<TArray2<double>> a = numbered(3, 4);
  a->aclass = Ptr<ArrayClassBase>(new ArrayClassBase());
  Ptr<TArray1<double>> col = da2Col(a, 2);
  ASSERT_TRUE(col);
  // Neighbours in a column are one whole row apart: the parent's step 1 times its 4 columns.
  EXPECT_EQ(col->acs.step, 4);
  EXPECT_EQ(col->acs.stride[0], 4);
  EXPECT_EQ(col->nall(), 3);
  EXPECT_EQ(col->aclass.get(), a->aclass.get());
  for (int i = 1; i <= 3; ++i) EXPECT_EQ((*col)(i), 10 * i + 2);
  (*col)(3) = 0.25;
  EXPECT_EQ((*a)(3, 2), 0.25);
}

TEST(array_core_scenario, Set0RefusesColumnView) {
  Ptr<TArray2<double>> a = numbered(3, 4);
  Ptr<TArray1<double>> col = da2Col(a, 2);
  // The column's elements lie 4 apart with other columns' values between them, and set0 stops on
  // such a view instead of clearing.
  EXPECT_DEATH(col->set0(), "set0");
}

TEST(array_core_scenario, AttachedBufferFreedOnceAfterLastView) {
  frees = 0;
  double* buf = static_cast<double*>(std::malloc(12 * sizeof(double)));
  for (int k = 0; k < 12; ++k) buf[k] = k;
  // With shift 1 the buffer has no guard element: buf[0] is element (1,1) and buf[11] is element
  // (3,4).
  Ptr<TArray2<double>> a(new TArray2<double>(3, 4, buf, 1, counting_free));
  EXPECT_TRUE(a->mem_owner());
  EXPECT_EQ((*a)(1, 1), 0);
  EXPECT_EQ((*a)(3, 4), 11);
  Ptr<TArray1<double>> row = da2Row(a, 3);
  Ptr<TArray1<double>> col = da2Col(a, 1);
  // Matrix, row and column hold the same storage; the count must stay 0 until the last of the
  // three is gone, whatever the order.
  a = Ptr<TArray2<double>>();
  EXPECT_EQ(frees, 0);
  EXPECT_EQ((*row)(4), 11);
  row = Ptr<TArray1<double>>();
  EXPECT_EQ(frees, 0);
  EXPECT_EQ((*col)(2), 4);
  col = Ptr<TArray1<double>>();
  EXPECT_EQ(frees, 1);
}

TEST(array_core_scenario, AttachXFreeAndDeleteReleaseTheirBuffers) {
  // The sanitizers report a leak or a mismatched release if either is wrong.
  int* ib = static_cast<int*>(std::malloc(4 * sizeof(int)));
  Ptr<TArray2<int>> ia = ia2AttachXFree(2, 2, ib, 1);
  Ptr<TArray1<int>> irow = ia2Row(ia, 2);
  ia = Ptr<TArray2<int>>();
  (*irow)(1) = 7;
  // Element (2,1) of the 2x2 matrix is v[3], and shift 1 puts that at ib[2].
  EXPECT_EQ(ib[2], 7);

  double* db = new double[5];
  // Shift 0 leaves db[0] in front of the data, so 4 elements need 5 doubles and element 1 is
  // db[1].
  Ptr<TArray1<double>> da = da1AttachXDelete(4, db, 0);
  (*da)(1) = 3;
  EXPECT_EQ(db[1], 3);
}

TEST(array_core_scenario, VectorOperations) {
  Ptr<TArray1<double>> x = da1Create(3), y = da1Create(3);
  for (int i = 1; i <= 3; ++i) (*x)(i) = i, (*y)(i) = 1;
  // Adds 2*x to y in place: 1,2,3 and 1,1,1 give 3,5,7, which the dot product below then uses.
  vaxpy(2.0, x, y);
  EXPECT_EQ((*y)(1), 3);
  EXPECT_EQ((*y)(2), 5);
  EXPECT_EQ((*y)(3), 7);
  EXPECT_EQ(vdot(x, y), 3 + 10 + 21);
  Ptr<TArray1<double>> z = da1Create(2);
  (*z)(1) = 3, (*z)(2) = 4;
  EXPECT_EQ(vnm2(z), 5);
}

TEST(array_core_scenario, CloneIsSeparateStorage) {
  Ptr<TArray2<double>> a = numbered(3, 4);
  Ptr<TArray2<double>> c = da2Clone(a);
  EXPECT_STREQ(c->vtype, "DArray2");
  EXPECT_EQ(c->nrow(), 3);
  EXPECT_EQ(c->ncol(), 4);
  EXPECT_NE(c->v, a->v);
  EXPECT_NE(c->mempat.get(), a->mempat.get());
  // The clone takes over shape and type; the elements are brought over by this separate copy.
  c->copy_v(*a);
  (*c)(2, 2) = -9;
  EXPECT_EQ((*a)(2, 2), 22);
}

TEST(array_core_scenario, GuardCheckFailsAfterOverwrite) {
  Ptr<TArray2<double>> a = numbered(3, 4);
  EXPECT_TRUE(da2Check0(a, "scenario", 1));
  a->v[0] = 0.0;  // element 0 is the guard in front of the data
  EXPECT_FALSE(da2Check0(a, "scenario", 2));
  // With the "memory" channel on, the storage names where its check found it.
  dbgSet("memory", 1);
  DebugCapture out;
  EXPECT_FALSE(da2Check0(a, "scenario", 3));
  dbgSet("memory", 0);
  char tail[64];
  // The printed address is that of the storage object, not of its elements.
  snprintf(tail, sizeof tail, "): %p:  prefix error\n", (void*)a->mempat.get());
  std::string const text = out.text();
  EXPECT_NE(text.find("modules/base/array/mem.h("), std::string::npos) << text;
  EXPECT_NE(text.find(tail), std::string::npos) << text;
}

TEST(array_core_scenario, EquidistantPartition) {
  Ptr<Partition> p = pCreateEquidist(10, 3);
  ASSERT_EQ(p->nparts, 3);
  // Sizes 4, 3, 3; the fourth start is one past the last index.
  int const want[] = {1, 5, 8, 11};
  for (int k = 1; k <= 4; ++k) EXPECT_EQ((*p->start)(k), want[k - 1]);
}

}  // namespace
