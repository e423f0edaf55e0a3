// The batch road's output streams (see vx2batchout.h). The generator prints
// its reasons with printf, so stdout itself is replaced by a stream that
// sorts whole lines; stderr is replaced too, so that with -Q held lines of
// both keep their order.
#include "vx2batchout.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// How the lines of a run end up: written at once, or held in order.
struct Sorter {
  bool quiet = false;
  std::vector<std::string> held;
  FILE *out = nullptr, *err = nullptr;  // the original streams
  FILE *newout = nullptr, *newerr = nullptr;
};

Sorter sorter;

// One stream's partial line, completed by later writes.
struct Pending {
  bool to_err;  // a stream whose every line is an error line (stderr)
  std::string part;
};

Pending pending_out{false, {}}, pending_err{true, {}};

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

ssize_t sort_write(void* cookie, const char* buf, size_t size) {
  Pending& p = *static_cast<Pending*>(cookie);
  p.part.append(buf, size);
  size_t start = 0, nl;
  while ((nl = p.part.find('\n', start)) != std::string::npos) {
    give(p.part.substr(start, nl + 1 - start), p.to_err);
    start = nl + 1;
  }
  p.part.erase(0, start);
  return (ssize_t)size;
}

void flush_part(Pending& p) {
  if (!p.part.empty()) give(p.part, p.to_err);
  p.part.clear();
}

FILE* sorting_stream(Pending& p) {
  cookie_io_functions_t io{};
  io.write = sort_write;
  FILE* f = fopencookie(&p, "w", io);
  if (f != nullptr) std::setvbuf(f, nullptr, _IOLBF, 0);
  return f;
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
  sorter.newout = sorting_stream(pending_out);
  sorter.newerr = sorting_stream(pending_err);
  if (sorter.newout == nullptr || sorter.newerr == nullptr) {
    if (sorter.newout != nullptr) std::fclose(sorter.newout);
    if (sorter.newerr != nullptr) std::fclose(sorter.newerr);
    sorter.newout = sorter.newerr = nullptr;
    return;
  }
  stdout = sorter.newout;
  stderr = sorter.newerr;
}

void BatchOutput::stop(bool failed) {
  if (sorter.newout == nullptr) return;
  std::fflush(stdout);
  std::fflush(stderr);
  flush_part(pending_out);
  flush_part(pending_err);
  stdout = sorter.out;
  stderr = sorter.err;
  std::fclose(sorter.newout);
  std::fclose(sorter.newerr);
  sorter.newout = sorter.newerr = nullptr;
  if (failed)
    for (const std::string& line : sorter.held) std::fwrite(line.data(), 1, line.size(), stderr);
  sorter.held.clear();
  std::fflush(stderr);
}
