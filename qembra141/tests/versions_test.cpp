// The three generator versions in one translation unit: each public header
// declares its own namespace, and the shared predicates answer alike in
// every one.
#include "qembra141/qembramesh.h"
#include "qembra142/qembramesh.h"
#include "qembra143/qembramesh.h"
// The public headers of 1.4.2 and 1.4.3 leave the predicates out: read them
// once per version.
#include "qembra142/predicates/predicates.h"
#pragma push_macro("QEMBRA_VERSION")
#pragma push_macro("QEMBRA_NS")
#undef QEMBRA_VERSION
#define QEMBRA_VERSION 143
#include "qembra142/predicates/predicates.h"
#pragma pop_macro("QEMBRA_NS")
#pragma pop_macro("QEMBRA_VERSION")

#include <gtest/gtest.h>

namespace {

TEST(Versions, EachVersionHasItsOwnPredicates) {
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
  const double below[3] = {0, 0, -1}, flat[3] = {0.25, 0.25, 0};
  EXPECT_NE((void*)&qembra_141::orient3d, (void*)&qembra_142::orient3d);
  EXPECT_NE((void*)&qembra_141::orient3d, (void*)&qembra_143::orient3d);
  for (auto f : {&qembra_141::orient3d, &qembra_142::orient3d, &qembra_143::orient3d}) {
    EXPECT_GT(f(a, b, c, below), 0.0);
    EXPECT_EQ(f(a, b, c, flat), 0.0);
  }
  EXPECT_EQ(qembra_141::exactinit(), 0x1p-53);
}

TEST(Versions, ComparisonsAreEachVersionsOwn) {
  int size = 0;
  qembra_141::compfunc f = nullptr;
  qembra_141::set_compfunc("double*", &size, &f);
  EXPECT_EQ(size, (int)sizeof(void*));
  EXPECT_EQ(f, &qembra_141::compare_2_unsignedlongs);
  qembra_142::compfunc g = nullptr;
  qembra_142::qembramesh::set_compfunc("int", &size, &g);
  EXPECT_EQ(g, &qembra_142::compare_2_ints);
  EXPECT_EQ(g, qembra_142::qembramesh::compare_2_ints);
}

}  // namespace
