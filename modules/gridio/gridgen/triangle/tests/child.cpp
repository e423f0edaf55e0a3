// A check run in a child process with a deadline.
#include "child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace tritest {

// Forks, lets the child run the check and send its verdict through the pipe, while the parent
// polls for the exit, so a check that crashes or hangs costs the caller only an error string.
std::string inchild(const std::function<std::string()>& check, int seconds) {
  int fd[2];
  if (pipe(fd) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid < 0) return "no child";
  if (pid == 0) {
    close(fd[0]);
    std::string said = check();
    ssize_t w = write(fd[1], said.data(), said.size());
    // _exit skips the exit handlers and stream buffers copied from the parent; a short write gives
    // status 1, hence "ended abnormally".
    _exit(w == (ssize_t)said.size() ? 0 : 1);
  }
  // With this write end open, the read loop below would never see the end of the pipe.
  close(fd[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    close(fd[0]);
    return "did not end";
  }
  std::string said;
  char buf[512];
  ssize_t k;
  while ((k = read(fd[0], buf, sizeof buf)) > 0) said.append(buf, (std::size_t)k);
  close(fd[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "ended abnormally";
  return said;
}

}  // namespace tritest
