// Redirection of the process's standard output (and optionally standard
// error) into a local socket pair, or into a file when no pair can be made,
// with silencing and a reset that puts the previous descriptors back.
//
// Several redirections may be active at once (an output pane and a Lua
// console): each descriptor keeps a stack of them. The most recent one
// receives the output; resetting any of them, in any order, hands the
// descriptor to the one below without cutting off the one above.
#pragma once

#include "stdcxx/ptr.h"

#include <cstdio>
#include <string>

class wStreamDrain;

class wRedirectStreams {
public:
  explicit wRedirectStreams(bool with_stderr);
  ~wRedirectStreams();
  wRedirectStreams(wRedirectStreams const&) = delete;
  wRedirectStreams& operator=(wRedirectStreams const&) = delete;

  // Makes sure the output is redirected (socket pair, else a temporary
  // file) and returns the descriptor to watch for arrived text; -1 when
  // nothing could be redirected.
  int rd_out();
  // Appends everything written to the redirection so far.
  void rd_take(std::string& out);
  // File mode on `name` (a new temporary file when null), read every
  // `delay` seconds; nothing while redirected.
  void rd_file(const char* name, bool append, double delay);
  void rd_block();
  void rd_unblock();
  void rd_reset();
  bool rd_sock();
  void redirect();

  bool redirected;
  bool with_stderr;
  int saved_out;
  int saved_err;
  int null_fd;
  int f_pair[2];
  FILE* wfile;
  FILE* rfile;
  double delay;
  char tmpname[1024];
  Ptr<wStreamDrain> drain;
};

// The standard output the process had before any redirection: notes meant
// for whoever started the program, not for an output pane or a console.
int wProcessStdout();

int local_socketpair(int* fds);
int set_blocking(int fd);
int set_nonblocking(int fd);

// The maker of socket pairs; tests replace it to force the file fallback.
extern int (*wincxx_socketpair)(int* fds);
