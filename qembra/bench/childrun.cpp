// The child-process runner of the generator benchmarks (childrun.h).
#include "qembra/bench/childrun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace qembra_bench {

namespace {

// The loader's messages come first; the counts are the last line.
void readcounts(childresult& r) {
  // The search starts two characters before the end to step over the newline that closes the last
  // line. For "log\n12 34\n" (10 characters) it starts at index 8, finds the newline at 3 and
  // parses from 4. With one line only, parsing starts at 0. Counts that fail to parse keep their
  // -1.
  const std::string& said = r.said;
  const size_t last = said.find_last_of('\n', said.size() >= 2 ? said.size() - 2 : 0);
  std::sscanf(said.c_str() + (last == std::string::npos ? 0 : last + 1), "%ld %ld", &r.points,
              &r.tets);
}

}  // namespace

childresult runchild(const std::function<int()>& child) {
  childresult r;
  int pipefd[2];
  if (pipe(pipefd) != 0) return r;
  // Nothing buffered may pass into the child's output.
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipefd[0]);
    close(pipefd[1]);
    return r;
  }
  if (pid == 0) {
    close(pipefd[0]);
    dup2(pipefd[1], STDOUT_FILENO);
    // _exit() skips the exit handlers and stdio buffers copied from the parent, so the child must
    // flush its own output before returning.
    _exit(child());
  }
  // While the parent held this write end open, read() would never report the end of the output.
  close(pipefd[1]);
  char buf[256];
  ssize_t got;
  while ((got = read(pipefd[0], buf, sizeof buf)) > 0) r.said.append(buf, (size_t)got);
  close(pipefd[0]);
  int status = 0;
  rusage use{};
  // Waiting comes after the pipe is drained: a child blocked on a full pipe would never exit.
  wait4(pid, &status, 0, &use);
  r.secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.rss = use.ru_maxrss;
  readcounts(r);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

childresult bestof(int runs, const std::function<int()>& child) {
  childresult best = runchild(child);
  for (int i = 1; i < runs; i++) {
    childresult r = runchild(child);
    // Taken before the move, which would overwrite best.rss with the memory of the faster run.
    const long rss = std::min(r.rss, best.rss);
    if (r.secs < best.secs) best = std::move(r);
    best.rss = rss;
  }
  return best;
}

}  // namespace qembra_bench
