// Redirection of descriptors 1 and 2: socket pair or file, silencing, the
// per-descriptor stack of active redirections, and the reset.
#include "wincxx/wincxx_socks.h"
#include "wincxx/wbase.h"
#include "wincxx/wstreamdrain.h"

#include "stdsys/dprintf.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

int (*wincxx_socketpair)(int* fds) = local_socketpair;

int local_socketpair(int* fds) { return socketpair(AF_UNIX, SOCK_STREAM, 0, fds); }

int set_blocking(int fd) {
  int fl = fcntl(fd, F_GETFL);
  if (fl < 0)
    return -1;
  if (fl & O_NONBLOCK)
    fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return 0;
}

int set_nonblocking(int fd) {
  int fl = fcntl(fd, F_GETFL);
  if (fl < 0)
    return -1;
  if (!(fl & O_NONBLOCK))
    fcntl(fd, F_SETFL, fl | O_NONBLOCK);
  return 0;
}

// ---------------------------------------------------------------- the stacks

namespace {

// Never destroyed: a redirection owned by an object that ends with the
// process (a viewer's terminal, ended by exit() on a signal) still leaves
// its stack after the statics of this file are gone.
std::vector<wRedirectStreams*>& holders(int d) {
  static auto* stacks = new std::vector<wRedirectStreams*>[3];  // [1]: stdout, [2]: stderr
  return stacks[d];
}

int& saved_of(wRedirectStreams* r, int d) { return d == 1 ? r->saved_out : r->saved_err; }

// Where output of a redirection goes now: nowhere while silenced.
int target_of(wRedirectStreams* r) { return r->null_fd >= 0 ? r->null_fd : r->f_pair[1]; }

// Text still buffered in the process belongs to the old destination.
void flush_stdio() {
  std::fflush(stdout);
  std::fflush(stderr);
}

void point(int d, int target) {
  flush_stdio();
  while (dup2(target, d) < 0 && errno == EINTR) {
  }
}

void push_fd(wRedirectStreams* r, int d) {
  flush_stdio();
  saved_of(r, d) = dup(d);
  holders(d).push_back(r);
  point(d, target_of(r));
}

// Points `d` at the redirection's current target when it is the one
// receiving the descriptor.
void apply_fd(wRedirectStreams* r, int d) {
  if (!holders(d).empty() && holders(d).back() == r)
    point(d, target_of(r));
}

void pop_fd(wRedirectStreams* r, int d) {
  auto& h = holders(d);
  size_t i = 0;
  while (i < h.size() && h[i] != r)
    ++i;
  if (i == h.size())
    return;
  int& saved = saved_of(r, d);
  if (i + 1 < h.size()) {
    // The one above now restores what this one would have restored.
    int& above = saved_of(h[i + 1], d);
    if (above >= 0)
      close(above);
    above = saved;
  } else if (i > 0) {
    point(d, target_of(h[i - 1]));
    close(saved);
  } else {
    point(d, saved);
    close(saved);
  }
  saved = -1;
  h.erase(h.begin() + long(i));
}

void redirect_fds(wRedirectStreams* r) {
  push_fd(r, 1);
  if (r->with_stderr)
    push_fd(r, 2);
  r->redirected = true;
}

void apply_fds(wRedirectStreams* r) {
  apply_fd(r, 1);
  if (r->with_stderr)
    apply_fd(r, 2);
}

// Printed unconditionally on the debug output.
template <class... A>
void note(const char* fmt, A... a) {
  dbgDebug(1);
  dbgPrintf0(fmt, a...);
}

}  // namespace

int wProcessStdout() {
  auto const& h = holders(1);
  return h.empty() || h.front()->saved_out < 0 ? 1 : h.front()->saved_out;
}

// ---------------------------------------------------------------- the class

wRedirectStreams::wRedirectStreams(bool err)
    : redirected(false),
      with_stderr(err),
      saved_out(-1),
      saved_err(-1),
      null_fd(-1),
      f_pair{-1, -1},
      wfile(nullptr),
      rfile(nullptr),
      delay(0) {
  tmpname[0] = 0;
}

wRedirectStreams::~wRedirectStreams() { rd_reset(); }

int wRedirectStreams::rd_out() {
  if (f_pair[0] < 0 && (redirected || !rd_sock()))
    rd_file(nullptr, false, 0.001);
  return drain ? drain->wake_fd() : -1;
}

void wRedirectStreams::rd_take(std::string& out) {
  if (drain)
    drain->take(out);
}

bool wRedirectStreams::rd_sock() {
  if (redirected || f_pair[0] >= 0)
    return false;
  int p[2];
  if (wincxx_socketpair(p) != 0)
    return false;
  f_pair[0] = p[0];
  f_pair[1] = p[1];
  fcntl(p[0], F_SETFD, FD_CLOEXEC);
  fcntl(p[1], F_SETFD, FD_CLOEXEC);
  set_nonblocking(f_pair[0]);
  redirect_fds(this);
  drain = Ptr<wStreamDrain>(new wStreamDrain(f_pair[0], 0));
  return true;
}

// A file that cannot be opened is reported, and nothing is redirected.
void wRedirectStreams::rd_file(const char* name, bool append, double d) {
  if (redirected || f_pair[0] >= 0)
    return;
  delay = d;
  std::string path;
  if (name) {
    path = name;
    wfile = std::fopen(name, append ? "a" : "w");
  } else {
    const char* base = std::getenv("TMPDIR");
    path = std::string(base && *base ? base : "/tmp") + "/wincxx_stdio.XXXXXX";
    std::vector<char> t(path.begin(), path.end());
    t.push_back(0);
    int fd = mkstemp(t.data());
    if (fd >= 0) {
      path = t.data();
      std::snprintf(tmpname, sizeof tmpname, "%s", path.c_str());
      wfile = fdopen(fd, "w");
    }
  }
  rfile = wfile ? std::fopen(path.c_str(), "r") : nullptr;
  if (!wfile || !rfile) {
    ErrorMsg("wincxx", false, "wRedirectStreams: cannot open %s (%s)", path.c_str(),
             std::strerror(errno));
    rd_reset();
    return;
  }
  f_pair[1] = fileno(wfile);
  f_pair[0] = fileno(rfile);
  note("wRedirectStreams: redirect stdio to file %s\n", path.c_str());
  redirect_fds(this);
  drain = Ptr<wStreamDrain>(new wStreamDrain(f_pair[0], delay > 0 ? delay : 0.001));
}

void wRedirectStreams::redirect() { redirect_fds(this); }

void wRedirectStreams::rd_block() {
  if (!redirected || null_fd >= 0)
    return;
  null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  apply_fds(this);
}

void wRedirectStreams::rd_unblock() {
  if (!redirected || null_fd < 0)
    return;
  int n = null_fd;
  null_fd = -1;
  apply_fds(this);
  close(n);
}

void wRedirectStreams::rd_reset() {
  if (f_pair[0] >= 0 || redirected) {
    pop_fd(this, 1);
    pop_fd(this, 2);
  }
  drain = Ptr<wStreamDrain>();
  if (rfile || wfile) {
    if (rfile)
      std::fclose(rfile);
    if (wfile)
      std::fclose(wfile);
  } else {
    for (int d : f_pair)
      if (d >= 0)
        close(d);
  }
  f_pair[0] = f_pair[1] = -1;
  rfile = wfile = nullptr;
  if (null_fd >= 0)
    close(null_fd);
  null_fd = -1;
  if (tmpname[0]) {
    note("wRedirectStreams: remove temp file %s\n", tmpname);
    unlink(tmpname);
    tmpname[0] = 0;
  }
  redirected = false;
}
