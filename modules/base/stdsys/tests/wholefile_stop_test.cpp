// A run stopped while it writes a whole file (Ctrl+C, SIGTERM, SIGHUP)
// removes its temporaries, and the older file stays as it was.
#include "stdsys/wholefile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace {

struct StopCase {
  const char* name;
  int sig;
};

void PrintTo(StopCase const& c, std::ostream* os) { *os << c.name; }

class WholeFileStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(WholeFileStop, RemovesTheTemporaries) {
  vxtest::TempDir dir("wholefile_stop");
  std::string const a = dir.write("a.txt", "older a\n"), b = dir.write("b.txt", "older b\n");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) {
    signal(GetParam().sig, SIG_DFL);
    // A set half written: one member finished, one still open.
    WholeFile first, second;
    if (!first.open(a) || !second.open(b)) return;
    std::fputs("newer a\n", first.get());
    if (!first.finish()) return;
    std::fputs("newer b, not finished\n", second.get());
    std::fflush(second.get());
    raise(GetParam().sig);
  });
  EXPECT_EQ(r.status, 128 + GetParam().sig) << r.out << r.err;
  EXPECT_EQ(vxtest::read_file(a), "older a\n");
  EXPECT_EQ(vxtest::read_file(b), "older b\n");
  std::string left;
  FILE* ls = popen(("ls -A '" + dir.path() + "'").c_str(), "r");
  char buf[4096];
  size_t n;
  while (ls != nullptr && (n = std::fread(buf, 1, sizeof buf, ls)) > 0) left.append(buf, n);
  if (ls != nullptr) pclose(ls);
  EXPECT_EQ(left, "a.txt\nb.txt\n");
}

INSTANTIATE_TEST_SUITE_P(Stdsys, WholeFileStop,
                         ::testing::Values(StopCase{"interrupt", SIGINT}, StopCase{"terminate", SIGTERM},
                                           StopCase{"hangup", SIGHUP}),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
