// Reads what arrives at a redirection and emits it in chunks of at most
// 1023 characters, then the number of line breaks read.
#pragma once

#include "wincxx/wbase.h"
#include "wincxx/wincxx_socks.h"

class wStreamEvent {
public:
  // The first argument is not used.
  wStreamEvent(bool, bool with_stderr);
  ~wStreamEvent();
  wStreamEvent(wStreamEvent const&) = delete;
  wStreamEvent& operator=(wStreamEvent const&) = delete;

  // Redirects (on first use) and registers with the toolkit's descriptor watch.
  void start_listen();
  // Redirects (on first use) and leaves the descriptor watch.
  void stop_listen();
  void on_read();
  void on_reset();

  wRedirectStreams rd;
  char chunk[1024];
  int nchunk;
  Slot<wStreamEvent> sl_read;
  Slot<wStreamEvent> sl_reset;
  Signal1<char*> sig_text;
  Signal1<int> sig_lines;

private:
  int watched_fd;  // registered with the toolkit, -1 when not
};

void wStreamsCallback(int fd, void* data);
