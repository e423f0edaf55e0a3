// The hang guard of forked test children: a loop is stopped by the
// processor time it uses, a blocked child by the clock.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <unistd.h>

#include "vxtest/child_process.h"

namespace {

// Each child may use a second of processor time and `clock` seconds on the
// clock: the looping one has room to use its second on a machine busy with
// other work (four seconds were not always enough), the blocked one uses none.
struct childrow {
  const char* name;
  std::function<void(std::string&)> body;
  int clock;
  int status;
  const char* report;
};

void PrintTo(const childrow& row, std::ostream* os) { *os << row.name; }

class ChildGuard : public ::testing::TestWithParam<childrow> {};

volatile unsigned long spins = 0;

const childrow kRows[] = {
    {"Ends", [](std::string& r) { r = "done"; }, 2, 0, "done"},
    {"Loops", [](std::string&) { for (;;) spins = spins + 1; }, 120, 128 + SIGXCPU, ""},
    {"Blocks", [](std::string&) { for (;;) pause(); }, 2, 128 + SIGALRM, ""},
};

TEST_P(ChildGuard, StopsWhatDoesNotEnd) {
  const childrow& row = GetParam();
  const vxtest::ChildResult r = vxtest::run_in_child(row.body, 1, false, row.clock);
  EXPECT_EQ(r.status, row.status);
  EXPECT_EQ(r.report, row.report);
}

INSTANTIATE_TEST_SUITE_P(Child, ChildGuard, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
