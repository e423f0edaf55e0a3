// The batch road's output streams (see vx2batchout.h). The generator prints
// its reasons with printf, so stdout itself is replaced by a stream that
// sorts whole lines; stderr is replaced too, so that with -Q held lines of
// both keep their order.
#include "vx2batchout.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "stdsys/linestream.h"

namespace {

// How the lines of a run end up: written at once, or held in order.
struct Sorter {
  bool quiet = false;
  std::vector<std::string> held;
  FILE *out = nullptr, *err = nullptr;  // the original streams
  std::unique_ptr<LineStream> newout, newerr;
};

Sorter sorter;

void give(const std::string& line, bool to_err) {
  if (sorter.quiet) {
    sorter.held.push_back(line);
    return;
  }
  bool err = to_err || vx2_error_line(line.c_str());
  // The other stream first, so that what it printed stays before.
  std::fflush(err ? sorter.out : sorter.err);
  FILE* f = err ? sorter.err : sorter.out;
  std::fwrite(line.data(), 1, line.size(), f);
  std::fflush(f);
}

// A stream whose lines are sorted; every line of stderr's is an error line.
std::unique_ptr<LineStream> sorting_stream(bool to_err) {
  return std::make_unique<LineStream>([to_err](const std::string& line) { give(line, to_err); });
}

}  // namespace

bool vx2_error_line(const char* line) {
  while (*line == ' ') ++line;
  for (const char* start : {"Error", "Input error", "File I/O Error", "File I/O error", "Invalid",
                            "Unable to", "Warning"})
    if (std::strncmp(line, start, std::strlen(start)) == 0) return true;
  return false;
}

void BatchOutput::start(bool quiet) {
  std::fflush(stdout);
  std::fflush(stderr);
  sorter.quiet = quiet;
  sorter.out = stdout;
  sorter.err = stderr;
  sorter.newout = sorting_stream(false);
  sorter.newerr = sorting_stream(true);
  if (sorter.newout->file() == nullptr || sorter.newerr->file() == nullptr) {
    sorter.newout.reset();
    sorter.newerr.reset();
    return;
  }
  stdout = sorter.newout->file();
  stderr = sorter.newerr->file();
}

void BatchOutput::stop(bool failed) {
  if (!sorter.newout) return;
  std::fflush(stdout);
  std::fflush(stderr);
  stdout = sorter.out;
  stderr = sorter.err;
  sorter.newout.reset();  // each hands on its last part line as it closes
  sorter.newerr.reset();
  if (failed)
    for (const std::string& line : sorter.held) std::fwrite(line.data(), 1, line.size(), stderr);
  sorter.held.clear();
  std::fflush(stderr);
}
