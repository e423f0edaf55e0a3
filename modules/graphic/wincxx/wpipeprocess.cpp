// Starting a program with posix_spawn and feeding its standard input; no
// shell ever sees the command or the file names.
#include "wincxx/wpipeprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>

namespace {

// The bounded programs still running: the process's end stops them, so
// that none outlives it (a plot's gnuplot looping on a formula would run
// on, orphaned). Never destroyed: the handler runs after the statics' ends.
std::set<wPipeProcess*>& bounded() {
  static auto* running = new std::set<wPipeProcess*>;
  return *running;
}

void finish_bounded_at_exit() {
  std::set<wPipeProcess*> const left = bounded();
  for (wPipeProcess* p : left) p->finish();
}

double monotonic_now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Waits up to `seconds` for the child to end; its status, or false.
bool reaped_within(pid_t pid, double seconds, int& status) {
  double const end = monotonic_now() + seconds;
  for (;;) {
    pid_t const r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return true;
    if (monotonic_now() >= end) return false;
    timespec const pause{0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

// How long a bounded program has, once its input has ended, to end by
// itself, and then after SIGTERM.
const double end_grace = 2.0, term_grace = 1.0;

}  // namespace

std::vector<std::string> wSplitWords(std::string const& command) {
  std::vector<std::string> words;
  size_t p = 0;
  for (;;) {
    p = command.find_first_not_of(" \t", p);
    if (p == std::string::npos)
      break;
    size_t e = command.find_first_of(" \t", p);
    words.push_back(command.substr(p, e == std::string::npos ? std::string::npos : e - p));
    p = e;
  }
  return words;
}

wNoSigpipe::wNoSigpipe() {
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  was_pending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_only, &old);
}

wNoSigpipe::~wNoSigpipe() {
  sigset_t pending;
  sigpending(&pending);
  if (!was_pending && sigismember(&pending, SIGPIPE) == 1) {
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    timespec zero{0, 0};
    sigtimedwait(&pipe_only, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

wPipeProcess::~wPipeProcess() { finish(); }

bool wPipeProcess::start(std::string const& path, std::vector<std::string> const& argv) {
  finish();
  was_stalled = false;
  int fd = -1;
  pid_t child = sysSpawnPiped(path, argv, 0, &fd);
  if (child < 0)
    return false;
  in = fdopen(fd, "w");
  if (!in) {
    close(fd);
    waitpid(child, nullptr, 0);
    return false;
  }
  pid = child;
  return true;
}

bool wPipeProcess::write(void const* data, size_t n) {
  if (!in)
    return false;
  wNoSigpipe guard;
  if (bound_seconds > 0)
    return write_bounded(static_cast<char const*>(data), n);
  bool ok = std::fwrite(data, 1, n, in) == n;
  return std::fflush(in) == 0 && ok;
}

// The descriptor is non-blocking (bound): each wait for room is at most the
// bound, counted afresh whenever the program takes bytes.
bool wPipeProcess::write_bounded(char const* data, size_t n) {
  int const fd = fileno(in);
  while (n > 0) {
    ssize_t const w = ::write(fd, data, n);
    if (w > 0) {
      data += w;
      n -= size_t(w);
      continue;
    }
    if (w < 0 && errno == EINTR)
      continue;
    if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
      return false;
    pollfd p{fd, POLLOUT, 0};
    int r;
    do r = poll(&p, 1, int(bound_seconds * 1000));
    while (r < 0 && errno == EINTR);
    if (r == 0) {
      was_stalled = true;
      return false;
    }
    if (r < 0 || (p.revents & (POLLERR | POLLHUP)))
      return false;
  }
  return true;
}

void wPipeProcess::bound(double seconds) {
  if (!in || seconds <= 0)
    return;
  std::fflush(in);
  int const fd = fileno(in);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  bound_seconds = seconds;
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(finish_bounded_at_exit);
  }
  bounded().insert(this);
}

int wPipeProcess::finish() {
  if (!in)
    return 0;
  {
    wNoSigpipe guard;
    std::fclose(in);
  }
  in = nullptr;
  int status = 0;
  bool const was_bounded = bound_seconds > 0;
  bounded().erase(this);
  bound_seconds = 0;
  if (was_bounded) {
    // A stalled program has shown that it takes no input: it is not given
    // the time to end by itself.
    if (!reaped_within(pid, was_stalled ? 0 : end_grace, status)) {
      kill(pid, SIGTERM);
      if (!reaped_within(pid, term_grace, status)) {
        kill(pid, SIGKILL);
        reaped_within(pid, 1e9, status);
      }
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t r;
  do {
    r = waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  pid = -1;
  if (r < 0 || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}
