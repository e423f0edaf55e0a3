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

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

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

// Each version's point reader on one file: the same points, read into its
// own exchange structure.
template <class IO>
int loadpoints(const std::string& base) {
  IO io;
  io.initialize();
  testing::internal::CaptureStdout();
  bool ok = io.load_node(base.c_str());
  testing::internal::GetCapturedStdout();
  int n = ok && io.pointlist[3 * 4 + 2] == 1.0 ? io.numberofpoints : -1;
  io.deinitialize();
  return n;
}

TEST(Versions, EachVersionReadsPointsIntoItsOwnStructure) {
  char dir[] = "/tmp/qembraversionsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string base = std::string(dir) + "/tet";
  FILE* f = fopen((base + ".node").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("5 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 1 1 1\n", f);
  fclose(f);
  EXPECT_EQ(loadpoints<qembra_141::qembraio>(base), 5);
  EXPECT_EQ(loadpoints<qembra_142::qembraio>(base), 5);
  EXPECT_EQ(loadpoints<qembra_143::qembraio>(base), 5);
  std::remove((base + ".node").c_str());
  rmdir(dir);
}

}  // namespace
