// The reader thread behind a redirection: descriptor to memory queue, with a
// wake-up pipe for the GUI's descriptor watch.
#include "wincxx/wstreamdrain.h"
#include "wincxx/wbase.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

static void make_pipe(int p[2]) {
  wincxx_assert_text(pipe(p) == 0, "pipe()==0");
  for (int i = 0; i < 2; ++i) {
    fcntl(p[i], F_SETFL, fcntl(p[i], F_GETFL) | O_NONBLOCK);
    fcntl(p[i], F_SETFD, FD_CLOEXEC);
  }
}

wStreamDrain::wStreamDrain(int f, double poll_interval) : fd(f), interval(poll_interval) {
  make_pipe(wake);
  make_pipe(stop);
  reader = std::thread(&wStreamDrain::run, this);
}

wStreamDrain::~wStreamDrain() {
  char c = 's';
  while (write(stop[1], &c, 1) < 0 && errno == EINTR) {
  }
  reader.join();
  for (int d : {wake[0], wake[1], stop[0], stop[1]})
    close(d);
}

bool wStreamDrain::read_available() {
  char buf[4096];
  bool any = false;
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      queue.append(buf, size_t(n));
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n == 0 && interval <= 0)
      closed = true;  // every writer of the socket is gone
    return any;  // nothing more for now (EAGAIN), end of file, or an error
  }
}

// Waits for text (or for the next poll of a file); false once stop is asked.
bool wStreamDrain::wait_readable() {
  struct pollfd p[2] = {{stop[0], POLLIN, 0}, {fd, POLLIN, 0}};
  int timeout = interval > 0 ? int(interval * 1000 + 0.5) : -1;
  if (timeout == 0 && interval > 0)
    timeout = 1;
  int r = poll(p, interval > 0 ? 1 : 2, timeout);
  if (r < 0 && errno == EINTR)
    return true;
  if (p[0].revents)
    return false;
  if (interval <= 0 && (p[1].revents & (POLLERR | POLLNVAL)))
    return false;
  return true;
}

// A socket at end of file stays readable: the thread ends rather than spin.
void wStreamDrain::run() {
  while (!closed && wait_readable()) {
    bool any;
    {
      std::lock_guard<std::mutex> g(lock);
      any = read_available();
    }
    if (any) {
      char c = 'w';
      ssize_t r = write(wake[1], &c, 1);  // a full pipe already wakes the GUI
      (void)r;
    }
  }
}

void wStreamDrain::take(std::string& out) {
  std::lock_guard<std::mutex> g(lock);
  read_available();
  out += queue;
  queue.clear();
  char buf[256];
  while (read(wake[0], buf, sizeof buf) > 0) {
  }
}
