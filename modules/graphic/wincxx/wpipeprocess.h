// A program started without a shell, its standard input a pipe that we
// write: the command is split into words, the program looked up on PATH.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

#include "stdsys/spawn.h"  // wFindExecutable

// Words separated by blanks and tabs.
std::vector<std::string> wSplitWords(std::string const& command);

class wPipeProcess {
public:
  wPipeProcess() = default;
  ~wPipeProcess();
  wPipeProcess(wPipeProcess const&) = delete;
  wPipeProcess& operator=(wPipeProcess const&) = delete;

  // Starts the program at path with the arguments (argv[0] included).
  bool start(std::string const& path, std::vector<std::string> const& argv);
  bool running() const { return in != nullptr; }
  // Writes all n bytes; false when the program no longer reads. A reader
  // that has gone never ends this process.
  bool write(void const* data, size_t n);
  // Closes the pipe and waits: the program's exit status, or -1 when it
  // did not exit normally (a signal). A bounded program that does not end
  // within a few seconds of its input's end is stopped (SIGTERM, then
  // SIGKILL), so that no wait lasts.
  int finish();

  // From now on (after start) a write that the program takes no byte of
  // for `seconds` fails, with stalled() set, instead of waiting for it;
  // the program is ended at the latest when this process ends. For a
  // program that takes its input as it comes (a plotting program), not one
  // that may rightly stop reading for long.
  void bound(double seconds);
  bool stalled() const { return was_stalled; }

  FILE* in = nullptr;
  pid_t pid = -1;

private:
  bool write_bounded(char const* data, size_t n);
  double bound_seconds = 0;  // 0: writes wait as long as it takes
  bool was_stalled = false;
};

// While it lives, a write into a pipe without a reader fails with EPIPE
// instead of raising SIGPIPE; a SIGPIPE raised meanwhile is taken back.
class wNoSigpipe {
public:
  wNoSigpipe();
  ~wNoSigpipe();
  wNoSigpipe(wNoSigpipe const&) = delete;
  wNoSigpipe& operator=(wNoSigpipe const&) = delete;

private:
  bool was_pending;
  sigset_t old;
};
