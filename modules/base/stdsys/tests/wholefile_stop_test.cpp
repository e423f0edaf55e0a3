// A run stopped while it writes a whole file (Ctrl+C, SIGTERM, SIGHUP)
// removes its temporaries, and the older file stays as it was.
#include "stdsys/wholefile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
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

// A stop that comes while a set is put in place, after its first member
// took its name: the run stops only once every member is in place. The
// second member is root's, written in place by the user 65534, and waits
// for the read lock held here until the stop was sent.
TEST_P(WholeFileStop, WaitsForTheSetPutInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "the owners of the case need root";
  vxtest::TempDir dir("wholefile_stop_set");
  chmod(dir.path().c_str(), 0755);
  (void)chown(dir.path().c_str(), 65534, 65534);
  std::string const a = dir.write("a.txt", "older a\n"), b = dir.write("b.txt", "older b\n");
  (void)chown(a.c_str(), 65534, 65534);
  chmod(b.c_str(), 0666);
  int const reader = open(b.c_str(), O_RDONLY);
  struct flock l = {};
  l.l_type = F_RDLCK;
  l.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(reader, F_OFD_SETLK, &l), 0);
  pid_t const child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(reader);  // the lock is the parent's alone: its close drops it
    signal(GetParam().sig, SIG_DFL);
    alarm(120);  // a set that never ends is a failure, never a hang
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    wholefile_write_set({a, b}, {[](FILE* f) { std::fputs("newer a\n", f); },
                                 [](FILE* f) { std::fputs("newer b\n", f); }});
    _exit(0);
  }
  for (int waited = 0; vxtest::read_file(a) != "newer a\n" && waited < 60000; ++waited) usleep(1000);
  kill(child, GetParam().sig);
  close(reader);
  int st = 0;
  waitpid(child, &st, 0);
  EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == GetParam().sig) << st;
  EXPECT_EQ(vxtest::read_file(a), "newer a\n");
  EXPECT_EQ(vxtest::read_file(b), "newer b\n");
}

INSTANTIATE_TEST_SUITE_P(Stdsys, WholeFileStop,
                         ::testing::Values(StopCase{"interrupt", SIGINT}, StopCase{"terminate", SIGTERM},
                                           StopCase{"hangup", SIGHUP}),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
