// Opening without waiting for a FIFO's other end (see nowaitopen.h).
#include "stdsys/nowaitopen.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

FILE* fileOpenNoWait(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr || (mode[0] != 'r' && mode[0] != 'a')) {
    errno = EINVAL;
    return nullptr;
  }
  int const flags = mode[0] == 'a' ? O_WRONLY | O_APPEND | O_CREAT : O_RDONLY;
  int const fd = open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  // Only the opening must not wait: reads and writes block as they would.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* f = fdopen(fd, mode);
  if (f == nullptr) {
    int const error = errno;
    close(fd);
    errno = error;
  }
  return f;
}
