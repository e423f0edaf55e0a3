// The three generator versions in one translation unit: each public header
// declares its own namespace, and the shared predicates answer alike in
// every one.
#include "qembra141/qembramesh.h"
#include "qembra142/qembramesh.h"
#include "qembra143/qembramesh.h"
// The public headers of 1.4.2 and 1.4.3 leave the predicates out: read them
// once per version.
#include "qembra/predicates/predicates.h"
#pragma push_macro("QEMBRA_VERSION")
#pragma push_macro("QEMBRA_NS")
#undef QEMBRA_VERSION
#define QEMBRA_VERSION 143
#include "qembra/predicates/predicates.h"
#pragma pop_macro("QEMBRA_NS")
#pragma pop_macro("QEMBRA_VERSION")

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "qembra141/tests/wholerun_check.h"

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

// One version's run on the points ("nQ", into a structure it frees), its
// mesh checked in rationals: sound, Delaunay, filling the unit cube.
template <class IO>
std::string runandcheck(void (*run)(const char*, IO*, IO*), const std::vector<double>& xyz) {
  IO in, out;
  in.initialize();
  out.initialize();
  in.numberofpoints = (int)xyz.size() / 3;
  in.pointlist = new double[xyz.size()];
  std::copy(xyz.begin(), xyz.end(), in.pointlist);
  std::string faults;
  try {
    run("nQ", &in, &out);
    wholerun::tetlists t;
    t.points = out.pointlist;
    t.npoints = out.numberofpoints;
    t.corners = out.tetrahedronlist;
    t.neighbors = out.neighborlist;
    t.ntets = out.numberoftetrahedra;
    t.first = out.firstnumber;
    faults = t.ntets > 0 ? wholerun::faults(t, 6) : "no tetrahedra\n";
  } catch (int code) {
    faults = "the run threw " + std::to_string(code) + "\n";
  }
  in.deinitialize();
  out.deinitialize();
  return faults;
}

void run141(const char* s, qembra_141::qembraio* in, qembra_141::qembraio* out) {
  qembra_141::tetrahedralize(s, in, out, nullptr);
}
void run142(const char* s, qembra_142::qembraio* in, qembra_142::qembraio* out) {
  qembra_142::tetrahedralize(s, in, out);
}

// 1.4.1 and 1.4.2 on the same points in one process, in both orders: each
// version's state is its own, so neither run changes the other's mesh.
TEST(Versions, OlderAndNewerMeshTheSamePointsInEitherOrder) {
  std::vector<double> xyz;
  for (int i = 0; i < 8; i++) {
    xyz.insert(xyz.end(), {(double)(i & 1), (double)((i >> 1) & 1), (double)(i >> 2)});
  }
  std::mt19937 gen(21);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int i = 0; i < 3 * 2000; i++) xyz.push_back(u(gen));
  for (int order = 0; order < 2; order++) {
    SCOPED_TRACE(order == 0 ? "1.4.1 first" : "1.4.2 first");
    if (order == 1) EXPECT_EQ(runandcheck<qembra_142::qembraio>(run142, xyz), "");
    EXPECT_EQ(runandcheck<qembra_141::qembraio>(run141, xyz), "");
    if (order == 0) EXPECT_EQ(runandcheck<qembra_142::qembraio>(run142, xyz), "");
  }
}

}  // namespace
