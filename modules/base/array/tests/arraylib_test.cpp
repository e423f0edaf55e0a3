// Vector kernels, dispatch, operators of rank-1 double arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "array/arraylib.h"
#include "array/arrayview.h"

namespace {

// Array elements are numbered from 1, so the fill starts at i = 1. An empty list gives an array of
// 0 elements and skips the loop.
Ptr<TArray1<double>> vec(std::initializer_list<double> v) {
  Ptr<TArray1<double>> a = da1Create((int)v.size());
  int i = 1;
  for (double x : v) (*a)(i++) = x;
  return a;
}

Ptr<TArray1<double_complex>> zvec(std::initializer_list<double_complex> v) {
  Ptr<TArray1<double_complex>> a = za1Create((int)v.size());
  int i = 1;
  for (double_complex x : v) (*a)(i++) = x;
  return a;
}

// The count is checked first because a failed ASSERT_EQ returns from this helper, so the loop
// can't index past the end of a short array; the calling test still goes on. The values are
// compared exactly, so callers should pick numbers that doubles hold exactly.
void expect_values(Ptr<TArray1<double>> const& a, std::initializer_list<double> want) {
  ASSERT_EQ(a->nall(), (int)want.size());
  int i = 1;
  for (double w : want) EXPECT_EQ((*a)(i++), w) << "element " << i - 1;
}

TEST(ArrayKernels, DoubleKernels) {
  Ptr<TArray1<double>> z = vec({0, 0});
  // Computes x + a * y for each element: 1 + 2 * 1 = 3 and 1 + 2 * 2 = 5.
  vlin1(vec({1, 1}), 2.0, vec({1, 2}), z);
  expect_values(z, {3, 5});
  vlin2(vec({1, 1}), 2.0, vec({1, 2}), 3.0, vec({1, 1}), z);
  expect_values(z, {6, 8});
  Ptr<TArray1<double>> x = vec({1, 2}), y = vec({0, 0});
  vcopy(x, y);
  expect_values(y, {1, 2});
  expect_values(x, {1, 2});
  EXPECT_EQ(vdot(vec({1, 2, 3}), vec({4, 5, 6})), 32);
  EXPECT_EQ(vamax(vec({1, -7, 3})), 7);
  EXPECT_EQ(vamax(vec({-2, 2})), 2);
  EXPECT_EQ(vamax(vec({})), 0);
  // The NaN stands before a larger number on purpose: a maximum kept by plain comparisons could
  // drop it and answer 5.
  EXPECT_TRUE(std::isnan(vamax(vec({NAN, 5}))));
  vset(4.0, x);
  vscal(0.5, x);
  expect_values(x, {2, 2});
}

TEST(ArrayKernels, MatrixIsOneRunOfElements) {
  Ptr<TArray2<double>> m = da2Create(2, 3);
  vset(1.0, m);
  Ptr<TArray2<double>> c = vclone(m);
  ASSERT_TRUE(c);
  EXPECT_STREQ(c->vtype, "DArray2");
  EXPECT_NE(c->v, m->v);
  vset(2.0, c);
  EXPECT_EQ(vdot(m, c), 12);
  // Through the base class pointer the clone must still come out as a rank-2 double array, not as
  // a bare run of elements.
  Ptr<Vector> v(m);
  Ptr<Vector> vc = vclone(v);
  EXPECT_TRUE(ptr_dynamic_cast<TArray2<double>>(vc));
}

TEST(ArrayKernels, ComplexKernels) {
  // The product takes no conjugate: i * i = -1, where a conjugating dot would give 1.
  EXPECT_EQ(zadot(zvec({{0, 1}}).get(), zvec({{0, 1}}).get()), double_complex(-1, 0));
  EXPECT_EQ(zaamax(zvec({{3, 4}, {0, 1}}).get()), double_complex(5, 0));
  Ptr<TArray1<double_complex>> y = zvec({{1, 1}});
  // i * (2 + 3i) = -3 + 2i, and adding the old y = 1 + i gives -2 + 3i.
  zaaxpy(double_complex(0, 1), zvec({{2, 3}}).get(), y.get());
  EXPECT_EQ((*y)(1), double_complex(1 - 3, 1 + 2));
  zascal(double_complex(0, 2), y.get());
  EXPECT_EQ((*y)(1), double_complex(-6, -4));
  Ptr<TArray1<double_complex>> z = zvec({{0, 0}});
  zalin2(zvec({{1, 0}}).get(), double_complex(0, 1), zvec({{1, 0}}).get(), double_complex(2, 0),
         zvec({{0, 1}}).get(), z.get());
  EXPECT_EQ((*z)(1), double_complex(1, 3));
  Ptr<Vector> zc = vclone(Ptr<Vector>(z));
  EXPECT_STREQ(zc->vtype, "ZArray1");
}

TEST(ArrayKernels, DispatchRefusesWhatKernelsCannotDo) {
  Ptr<TArray2<double>> m = da2Create(3, 4);
  // The cases are plain function pointers, so their lambdas can't capture anything and get the
  // matrix as an argument.
  struct Case {
    char const* what;
    void (*run)(Ptr<TArray2<double>> const&);
  } const cases[] = {
      {"different lengths", [](Ptr<TArray2<double>> const&) { vaxpy(1.0, vec({1, 2}), vec({1, 2, 3})); }},
      {"shorter third", [](Ptr<TArray2<double>> const&) { vlin1(vec({1, 2}), 1.0, vec({1, 2}), vec({1})); }},
      {"strided view", [](Ptr<TArray2<double>> const& a) { vset(1.0, Ptr<Vector>(da2Col(a, 2))); }},
      {"int vector", [](Ptr<TArray2<double>> const&) { vset(1.0, Ptr<Vector>(ia1Create(2))); }},
      {"complex dot", [](Ptr<TArray2<double>> const&) { vdot(Ptr<Vector>(za1Create(2)), Ptr<Vector>(za1Create(2))); }},
      {"mixed types", [](Ptr<TArray2<double>> const&) { vcopy(Ptr<Vector>(vec({1})), Ptr<Vector>(za1Create(1))); }},
      {"empty vector", [](Ptr<TArray2<double>> const&) { vscal(1.0, Ptr<Vector>()); }},
  };
  for (Case const& c : cases) {
    // A new capture for each case keeps one refusal from counting for the next.
    ArrayErrorCapture cap;
    c.run(m);
    EXPECT_TRUE(cap.failed()) << c.what;
  }
  // Without a capture the refusal is a fatal report: the program ends with status 1.
  EXPECT_EXIT(vaxpy(1.0, vec({1, 2}), vec({1, 2, 3})), ::testing::ExitedWithCode(1), "");
}

TEST(ArrayKernels, Operators) {
  Ptr<TArray1<double>> a = vec({1, 2});
  expect_values(*a * 2.0, {2, 4});
  expect_values(a, {1, 2});
  // The left operand sets the length: the 30 has no partner and is ignored. The reverse, a right
  // operand that is too short, is refused below and yields a null pointer.
  expect_values(*a + vec({10, 20, 30}), {11, 22});
  expect_values(*a - vec({1, 1}), {0, 1});
  ArrayErrorCapture cap;
  EXPECT_FALSE(*a + vec({1}));
  EXPECT_TRUE(cap.failed());
}

TEST(ArrayKernels, VassertComparesTypeTableAndCount) {
  EXPECT_TRUE(vassert(Ptr<Vector>(vec({1, 2})), Ptr<Vector>(vec({3, 4}))));
  // Both arrays have 6 double elements, so only the type name can tell them apart. The last
  // argument must match the text the dying process prints, which shows which comparison failed.
  EXPECT_DEATH(vassert(Ptr<Vector>(da1Create(6)), Ptr<Vector>(da2Create(2, 3))), "vtype");
  EXPECT_DEATH(vassert(Ptr<Vector>(da1Create(6)), Ptr<Vector>(da1Create(5))), "vdim");
}

TEST(ArrayKernels, DownCasts) {
  Ptr<Vector> v(ia1Create(3));
  // Element type and rank must both match, or the cast gives null.
  EXPECT_FALSE(ptr_dynamic_cast<TArray1<double>>(v));
  EXPECT_FALSE(ptr_dynamic_cast<TArray2<int>>(v));
  EXPECT_TRUE(ptr_dynamic_cast<TArray1<int>>(v));
  EXPECT_FALSE(PtrCast<TArray2<int>>(v));
}

}  // namespace
