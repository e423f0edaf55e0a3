// The Fortran entry points driven from C++ through a record laid out like
// the common block: a cell loop with its factors, node functions, and the
// failures that end the program with status 1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "grid/sxgrid/sxfortran.h"
#include "grid/sxgrid/tests/sxtest.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

using namespace sxtest;

namespace {

class SxFortran : public ::testing::Test {
 protected:
  void SetUp() override {
    register_dat();
    dir_.write("grid.dat", vxtest::read_file(vxtest::path("SXGRID_FIXTURES") + "/twotet.dat"));
    std::memset(&common_, 0, sizeof common_);
  }
  void TearDown() override { sx_fortran_reset(); }
  void create() {
    sxinit_(&common_, &common_.flag);
    char name[] = "grid.dat";
    sxcreategrid_(name, 8);
  }
  vxtest::TempDir dir_{"sxfortran"};
  InDir in_{dir_.path()};
  struct_sxgrid_common common_;
};

TEST_F(SxFortran, CellLoopThroughTheCommon) {
  create();
  EXPECT_EQ(common_.flag, 1);
  EXPECT_EQ(common_.grid_dim, 3);
  int const numbers[5] = {2, 5, 0, 0, 6};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(common_.number[k], numbers[k]) << k;

  int found = 0, kind = 1;
  sxinitloop_(&found, &kind);
  EXPECT_EQ(common_.nodes_per_item, 4);
  EXPECT_EQ(common_.edges_per_item, 6);
  EXPECT_EQ(common_.item_dim, 3);
  EXPECT_EQ(common_.codim, 0);
  EXPECT_EQ(common_.t[0][0], 3);  // t(1,1), t(1,2): edge 1 joins nodes 3 and 4
  EXPECT_EQ(common_.t[1][0], 4);
  EXPECT_EQ(common_.t[2][3], 3);  // t(4,3): the first other node of edge (1,2)
  ASSERT_EQ(found, 1);
  EXPECT_EQ(common_.item, 1);
  EXPECT_EQ(common_.material, 1);
  sxfvmfactors_();
  EXPECT_NEAR(common_.volume, 1.0 / 6, 1e-15);
  EXPECT_NEAR(common_.node_factor[0], 0.125, 1e-15);
  EXPECT_NEAR(common_.edge_factor[0], -1.0 / 24, 1e-15);
  EXPECT_NEAR(common_.edge_factor[3], 0.25, 1e-15);

  sxgetnext_(&found);
  ASSERT_EQ(found, 1);
  EXPECT_EQ(common_.item, 2);
  EXPECT_EQ(common_.material, 2);
  int const nodes[4] = {2, 3, 4, 5};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(common_.nodes[i], nodes[i]);
  EXPECT_EQ(common_.x[0][3], 1);  // x(4,1): node 5 at (1,1,1)
  EXPECT_EQ(common_.x[2][2], 1);  // x(3,3): node 4 at z = 1
  sxgetnext_(&found);
  EXPECT_EQ(found, 0);

  kind = 2;
  int n = 0;
  for (sxinitloop_(&found, &kind); found; sxgetnext_(&found)) ++n;
  EXPECT_EQ(n, 5);
}

TEST_F(SxFortran, NodeFunctionsAreLaidOutOneAfterTheOther) {
  create();
  char name[] = "u";
  int type = 2, first = -1, second = -1, other = -1;
  testing::internal::CaptureStdout();
  sxcreatefunction_(name, &type, &first, 1);
  sxcreatefunction_(name, &type, &second, 1);
  type = 1;
  sxcreatefunction_(name, &type, &other, 1);
  std::string const said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 5);  // the grid has 5 nodes
  EXPECT_EQ(other, 0);
  EXPECT_NE(said.find("Node function u created, ofs= "), std::string::npos) << said;
  EXPECT_NE(said.find("Function type not implemented yet"), std::string::npos) << said;
  static int sum_seen;
  sxrun_([](double* w) { sum_seen = w != nullptr; });
  EXPECT_EQ(sum_seen, 1);
}

// Each case ends the program: in a fresh process, so that the state the
// other tests left behind does not count.
class SxFortranDeathTest : public SxFortran {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SxFortran::SetUp();
  }
};

// The messages of the debug channels go to standard output: joined to the
// error stream here, so the death test sees them with the exit line.
void joined(std::function<void()> f) {
  dup2(2, 1);
  f();
}

TEST_F(SxFortranDeathTest, WrongLayoutEndsTheProgram) {
  EXPECT_EXIT(joined([&] { sxinit_(&common_, &common_.edges_per_item); }), ::testing::ExitedWithCode(1),
              "Possible alignment error for common/sxgrid/\n.*modules/grid/sxgrid/sxfortran[.]cpp[(][0-9]+[)]: exit called");
}

TEST_F(SxFortranDeathTest, CreationBeforeInitialisation) {
  char name[] = "grid.dat";
  EXPECT_EXIT(sxcreategrid_(name, 8), ::testing::ExitedWithCode(1), "sxgrid: module not initialized");
}

TEST_F(SxFortranDeathTest, NoGrid) {
  sxinit_(&common_, &common_.flag);
  char name[] = "nothing.dat";
  EXPECT_EXIT(joined([&] { sxcreategrid_(name, 11); }), ::testing::ExitedWithCode(1),
              "Creation of nothing.dat failed\n(.|\n)*sxgrid: no grid provided\n(.|\n)*exit called");
  char fname[] = "u";
  int type = 2, offset;
  EXPECT_EXIT(sxcreatefunction_(fname, &type, &offset, 1), ::testing::ExitedWithCode(1),
              "sxgrid: no grid provided");
}

TEST_F(SxFortranDeathTest, LongNames) {
  sxinit_(&common_, &common_.flag);
  std::string name(128, 'g');
  EXPECT_EXIT(sxcreategrid_(&name[0], name.size()), ::testing::ExitedWithCode(1),
              "sxgrid: name of 128 characters or more");
}

}  // namespace
