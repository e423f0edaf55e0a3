// Program lookup on PATH and programs read through a pipe, started with
// posix_spawn: no shell ever sees a command or a file name.
#include "stdsys/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

// Resolves a program name to a runnable path, starts that path with one descriptor on a pipe, and
// later collects its exit status. sysReadPipeOpen builds on sysSpawnPiped and keeps stream and
// process id together, which sysReadPipeClose then uses up. A failed lookup can be passed straight
// on, since an empty path is answered with -1.
extern char** environ;

namespace {

bool executable_file(std::string const& path) {
  struct stat st;
  // Directories usually pass the X_OK test too, so only regular files count.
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
    // An empty entry means the current directory: with PATH "/usr/bin::/bin", "ls" is tried as
    // /usr/bin/ls, ./ls and /bin/ls.
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + word;
    if (executable_file(candidate))
      return candidate;
    if (e == std::string::npos)
      return "";
    p = e + 1;
  }
}

pid_t sysSpawnPiped(std::string const& path, std::vector<std::string> const& argv, int child_fd,
                    int* parent_fd) {
  int fd[2];
  if (path.empty() || pipe2(fd, O_CLOEXEC) != 0)
    return -1;
  // fd[0] reads, fd[1] writes: the child takes the end its descriptor needs.
  int child_end = child_fd == 0 ? fd[0] : fd[1], parent_end = child_fd == 0 ? fd[1] : fd[0];
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, child_end, child_fd);
  std::vector<char*> args;
  for (std::string const& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, path.c_str(), &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // While the parent held this copy of a write end, reading the child's output would never reach
  // end of file.
  close(child_end);
  if (rc != 0) {
    close(parent_end);
    return -1;
  }
  *parent_fd = parent_end;
  return pid;
}

sysReadPipe sysReadPipeOpen(std::string const& path, std::vector<std::string> const& argv) {
  sysReadPipe r;
  int fd = -1;
  r.pid = sysSpawnPiped(path, argv, 1, &fd);
  if (r.pid < 0)
    return r;
  r.stream = fdopen(fd, "r");
  if (!r.stream)
    close(fd);
  return r;
}

int sysReadPipeClose(sysReadPipe& p) {
  // Closed before the wait: a child blocked on a full pipe then fails its write instead of keeping
  // waitpid waiting for ever.
  if (p.stream)
    std::fclose(p.stream);
  p.stream = nullptr;
  if (p.pid < 0)
    return -1;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(p.pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  p.pid = -1;
  if (r < 0 || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}
