// Forked children with captured descriptors 1 and 2.
#include "vxtest/child_process.h"

#include "vxtest/leak_check.h"
#include "vxtest/tempdir.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vxtest {

namespace {

// A loop is caught by the processor time it uses, which other tests running
// beside it do not lengthen; a child blocked on something is caught by the
// clock, with room for a machine busy with other work.
void limit_child(int limit_seconds, int blocked_seconds) {
  const rlim_t cpu = rlim_t(limit_seconds);
  const rlimit limit{cpu, cpu + 1};
  setrlimit(RLIMIT_CPU, &limit);
  alarm(unsigned(blocked_seconds > 0 ? blocked_seconds : kBlockedFactor * limit_seconds));
}

}  // namespace

ChildResult run_in_child(std::function<void(std::string& report)> body, int limit_seconds,
                         bool exit_handlers, int blocked_seconds) {
  vxtest::TempDir dir("vxtest_child");
  std::string out = dir.file("out"), err = dir.file("err"), rep = dir.file("report");
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    limit_child(limit_seconds, blocked_seconds);
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(o, 1);
    dup2(e, 2);
    close(o);
    close(e);
    std::string report;
    body(report);
    std::fflush(stdout);
    std::fflush(stderr);
    FILE* f = std::fopen(rep.c_str(), "w");
    if (f) {
      std::fwrite(report.data(), 1, report.size(), f);
      std::fclose(f);
    }
    if (exit_handlers) {
      check_leaks_now();
      std::exit(0);
    }
    _exit(0);
  }
  ChildResult r;
  int st = 0;
  if (pid > 0 && waitpid(pid, &st, 0) == pid)
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  r.out = vxtest::read_file(out);
  r.err = vxtest::read_file(err);
  r.report = vxtest::read_file(rep);
  return r;
}

}  // namespace vxtest
