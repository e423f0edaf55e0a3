// Starting a program with posix_spawn and feeding its standard input; no
// shell ever sees the command or the file names.
#include "wincxx/wpipeprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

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

namespace {

bool executable_file(std::string const& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string wFindExecutable(std::string const& word) {
  if (word.empty())
    return "";
  if (word.find('/') != std::string::npos)
    return executable_file(word) ? word : "";
  const char* env = std::getenv("PATH");
  std::string path = env ? env : "/usr/bin:/bin";
  size_t p = 0;
  for (;;) {
    size_t e = path.find(':', p);
    std::string dir = path.substr(p, e == std::string::npos ? std::string::npos : e - p);
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + word;
    if (executable_file(candidate))
      return candidate;
    if (e == std::string::npos)
      return "";
    p = e + 1;
  }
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
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  std::vector<char*> args;
  for (std::string const& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t child = -1;
  int rc = posix_spawn(&child, path.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    return false;
  }
  in = fdopen(fds[1], "w");
  if (!in) {
    close(fds[1]);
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
