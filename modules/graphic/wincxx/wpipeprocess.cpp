// Starting a program with posix_spawn and feeding its standard input; no
// shell ever sees the command or the file names.
#include "wincxx/wpipeprocess.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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
  bool ok = std::fwrite(data, 1, n, in) == n;
  return std::fflush(in) == 0 && ok;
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
  pid_t r;
  do {
    r = waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  pid = -1;
  if (r < 0 || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}
