// Decompressing through a pipe from the gzip program, with an argument list
// and no shell.
#include "grid/sxgrid/sxgunzip.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

sxGunzip sxGunzipOpen(char const* path) {
  sxGunzip z;
  int fd[2];
  if (pipe2(fd, O_CLOEXEC) != 0) return z;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fd[1], 1);
  char const* argv[] = {"gzip", "-c", "-d", "--", path, nullptr};
  int const rc = posix_spawnp(&z.pid, "gzip", &fa, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fd[1]);
  if (rc != 0) {
    close(fd[0]);
    z.pid = -1;
    return z;
  }
  z.stream = fdopen(fd[0], "r");
  if (!z.stream) close(fd[0]);
  return z;
}

bool sxGunzipClose(sxGunzip& z) {
  if (z.stream) std::fclose(z.stream);
  z.stream = nullptr;
  if (z.pid < 0) return false;
  int status = 0;
  while (waitpid(z.pid, &status, 0) < 0 && errno == EINTR) {
  }
  z.pid = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
