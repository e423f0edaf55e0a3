// Scratch directories of test children: whichever way a child ends (abort,
// exit, _exit), nothing it made is left in $TMPDIR once the test program ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace {

// A child makes a scratch directory, shows that it can write into it, and
// ends without unwinding its stack.
void make_write_and_end(void (*end)()) {
  vxtest::TempDir dir("child_scratch");
  dir.write("f", "x");
  if (vxtest::read_file(dir.file("f")) != "x") std::_Exit(9);
  end();
}

void by_abort() { std::abort(); }
void by_exit() { std::exit(3); }
void by_quick_exit() { _exit(3); }

// Run only by ChildrenLeaveNothingInTmpdir below, as a program of its own
// whose $TMPDIR is looked at once it ends.
TEST(DISABLED_ChildScratch, EndsOfChildren) {
  for (const char* style : {"fast", "threadsafe"}) {
    GTEST_FLAG_SET(death_test_style, style);
    EXPECT_DEATH(make_write_and_end(by_abort), "") << style;
    EXPECT_EXIT(make_write_and_end(by_exit), ::testing::ExitedWithCode(3), "") << style;
    EXPECT_EXIT(make_write_and_end(by_quick_exit), ::testing::ExitedWithCode(3), "") << style;
  }
  vxtest::ChildResult r = vxtest::run_in_child([](std::string&) { make_write_and_end(by_quick_exit); });
  EXPECT_EQ(r.status, 3);
  r = vxtest::run_in_child([](std::string&) { make_write_and_end(by_exit); }, 120, true);
  EXPECT_EQ(r.status, 3);
}

TEST(TempDir, ChildrenLeaveNothingInTmpdir) {
  vxtest::TempDir tmp("tmpdir");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) {
    setenv("TMPDIR", tmp.path().c_str(), 1);
    unsetenv("VXTEST_CHILDREN_DIR");  // the program below is a test program of its own
    execl(self.c_str(), self.c_str(), "--gtest_filter=DISABLED_ChildScratch.*",
          "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    _exit(127);
  });
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::string left;
  for (const auto& e : std::filesystem::directory_iterator(tmp.path())) left += e.path().filename().string() + " ";
  EXPECT_EQ(left, "");
}

}  // namespace
