// Ending on SIGTERM from the toolkit's loop: a signal handler may do next
// to nothing, so it writes one byte to a pipe, and the loop, which watches
// the pipe, ends the process where saving is safe.
#include "vixmoor_tools/vx2endsignal.h"

#include <FL/Fl.H>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

int request_pipe[2] = {-1, -1};

// Async-signal-safe: write() on a non-blocking pipe, errno kept. A full
// pipe already holds a request.
void on_termination(int) {
  int saved = errno;
  char b = 1;
  ssize_t n = write(request_pipe[1], &b, 1);
  (void)n;
  errno = saved;
}

// In the loop: exit() runs the ends of the process's objects, among them
// the view state's, which writes the state file marked closed.
void on_request(FL_SOCKET fd, void*) {
  char buf[16];
  while (read(fd, buf, sizeof buf) > 0) {
  }
  std::fflush(nullptr);
  std::exit(128 + SIGTERM);
}

}  // namespace

void vx2EndOnTermination() {
  if (request_pipe[0] >= 0)
    return;
  if (pipe2(request_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    request_pipe[0] = request_pipe[1] = -1;
    std::perror("vixmoor: no pipe for the termination request");
    return;
  }
  Fl::add_fd(request_pipe[0], FL_READ, on_request);
  struct sigaction sa = {};
  sa.sa_handler = on_termination;
  sigemptyset(&sa.sa_mask);
  // No SA_RESTART: a prompt waiting for a line gives up its wait, and the
  // loop after it gets to the request.
  sa.sa_flags = 0;
  sigaction(SIGTERM, &sa, nullptr);
}
