// Ending on SIGINT, SIGTERM or SIGHUP from the toolkit's loop: a signal
// handler may do next to nothing, so it writes the signal's number to a
// pipe, and the loop, which watches the pipe, ends the process where saving
// is safe.
#include "vixmoor_tools/vx2endsignal.h"

#include "wincxx/wluawatch.h"
#include "wincxx/wwindow.h"

#include <FL/Fl.H>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

int request_pipe[2] = {-1, -1};
// Also noted here, for a running Lua chunk's hook, which cannot wait for
// the loop.
volatile sig_atomic_t pending = 0;

// Async-signal-safe: write() on a non-blocking pipe, errno kept. A full
// pipe already holds a request.
void on_termination(int sig) {
  int saved = errno;
  if (!pending)
    pending = sig;
  char b = static_cast<char>(sig);
  ssize_t n = write(request_pipe[1], &b, 1);
  (void)n;
  errno = saved;
}

// exit() runs the ends of the process's objects, among them the view
// state's, which writes the state file marked closed; what a running chunk
// must take back comes first, then the windows' places, as a close writes
// them. The first request decides the status.
void end_now(int sig) {
  wLuaWatch::ending();
  wWriteShownSizes();
  std::fflush(nullptr);
  std::exit(128 + (sig ? sig : SIGTERM));
}

void on_request(FL_SOCKET fd, void*) {
  char buf[16];
  int sig = pending;
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
    if (!sig)
      sig = static_cast<unsigned char>(buf[0]);
  end_now(sig);
}

// The user closed the last window while a chunk ran: nobody is left to see
// it or to press the interrupt key, so the chunk ends with the program, as
// the close would have ended it.
void end_after_close() {
  wLuaWatch::ending();
  wWriteShownSizes();
  std::fflush(nullptr);
  std::exit(0);
}

// From a running chunk's hook: the same end as from the loop.
void end_if_requested() {
  if (pending)
    end_now(pending);
}

// A signal the program was started with ignored (a background job's
// SIGINT, a SIGHUP under nohup) stays ignored: whoever started it asked so.
void end_on(int sig) {
  struct sigaction old = {};
  sigaction(sig, nullptr, &old);
  if (sig != SIGTERM && old.sa_handler == SIG_IGN)
    return;
  struct sigaction sa = {};
  sa.sa_handler = on_termination;
  sigemptyset(&sa.sa_mask);
  // No SA_RESTART: a prompt waiting for a line gives up its wait, and the
  // loop after it gets to the request.
  sa.sa_flags = 0;
  sigaction(sig, &sa, nullptr);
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
  wLuaWatch::on_request(end_if_requested);
  wLuaWatch::on_last_close(end_after_close);
  for (int sig : {SIGINT, SIGTERM, SIGHUP})
    end_on(sig);
}
