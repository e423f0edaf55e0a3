// Chunked emission of redirected output, and the toolkit's descriptor watch.
#include "wincxx/wstreamevent.h"

#include <FL/Fl.H>
#include <cstdio>
#include <string>

// Keeps the toolkit from starting a second read while one runs through it.
static bool streams_callback_busy = false;

void wStreamsCallback(int, void* data) {
  if (streams_callback_busy)
    return;
  streams_callback_busy = true;
  static_cast<wStreamEvent*>(data)->on_read();
  streams_callback_busy = false;
}

wStreamEvent::wStreamEvent(bool, bool with_stderr)
    : rd(with_stderr),
      nchunk(0),
      sl_read(this, &wStreamEvent::on_read),
      sl_reset(this, &wStreamEvent::on_reset),
      watched_fd(-1) {
  chunk[0] = 0;
}

// A watcher destroyed before its window was shut leaves no watch behind.
wStreamEvent::~wStreamEvent() {
  if (watched_fd >= 0)
    Fl::remove_fd(watched_fd);
}

// Nothing to watch when no redirection could be made (that was reported).
void wStreamEvent::start_listen() {
  int fd = rd.rd_out();
  wincxx_assert_text(fd != 0, "rd.rd_out()");
  if (fd < 0)
    return;
  if (watched_fd >= 0)
    Fl::remove_fd(watched_fd);
  Fl::add_fd(fd, FL_READ, wStreamsCallback, this);
  watched_fd = fd;
}

void wStreamEvent::stop_listen() {
  int fd = rd.rd_out();
  if (fd >= 0)
    Fl::remove_fd(fd);
  watched_fd = -1;
}

// Reads only what a redirection made earlier collected: a read after the
// reset must not redirect the process again.
void wStreamEvent::on_read() {
  std::fflush(stdout);
  std::string text;
  rd.rd_take(text);
  int lines = 0;
  for (char c : text) {
    if (c == '\n')
      ++lines;
    // The text goes on as a C string: a NUL byte would end it there, and
    // shows as its caret mark instead.
    if (c == 0) {
      if (nchunk >= 1022) {
        sig_text(chunk);
        nchunk = 0;
      }
      chunk[nchunk++] = '^';
      c = '@';
    }
    chunk[nchunk++] = c;
    chunk[nchunk] = 0;
    if (nchunk == 1023) {
      sig_text(chunk);
      nchunk = 0;
    }
  }
  if (nchunk) {
    sig_text(chunk);
    nchunk = 0;
  }
  // Also after text that ended exactly at a chunk boundary, so that panes
  // keep following the end.
  if (!text.empty())
    sig_lines(lines);
}

void wStreamEvent::on_reset() {
  if (watched_fd >= 0)
    Fl::remove_fd(watched_fd);
  watched_fd = -1;
  rd.rd_reset();
}
