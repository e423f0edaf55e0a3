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
  bool in_reason = false;  // the last line was (part of) a reason
  std::vector<std::string> held;
  std::string input_base;     // the input's name less its suffix
  bool input_named = false;   // a line for standard error has named it
  FILE *out = nullptr, *err = nullptr;  // the original streams
  std::unique_ptr<LineStream> newout, newerr;
};

Sorter sorter;

// Whether `line` names a file of the base `base` ("x" for x.points and
// x.faces): the base as a whole word, followed by a dot.
bool names_base(const std::string& line, const std::string& base) {
  if (base.empty()) return false;
  for (size_t at = line.find(base); at != std::string::npos; at = line.find(base, at + 1)) {
    bool starts = at == 0 || std::strchr(" /(\"'", line[at - 1]) != nullptr;
    if (starts && line.compare(at + base.size(), 1, ".") == 0) return true;
  }
  return false;
}

// A reason line, or a line that continues one, is for standard error.
bool for_error(const std::string& line, bool to_err) {
  bool reason = vx2_error_line(line.c_str()) ||
                (sorter.in_reason && vx2_reason_continues(line.c_str()));
  sorter.in_reason = reason && std::strncmp(line.c_str(), "Warning", 7) != 0;
  return to_err || reason;
}

void give(const std::string& line, bool to_err) {
  bool err = for_error(line, to_err);
  if (err && !sorter.input_named) sorter.input_named = names_base(line, sorter.input_base);
  if (sorter.quiet) {
    sorter.held.push_back(line);
    return;
  }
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
  // The readers' own failures that carry no "Error" in front.
  for (const char* start : {"Error", "Input error", "File I/O Error", "File I/O error", "Invalid",
                            "Unable to", "Warning", "Syntax error", "Unknown dimension",
                            "Unexpected end of file", "This routine only reads", "Expected "})
    if (std::strncmp(line, start, std::strlen(start)) == 0) return true;
  return false;
}

bool vx2_reason_continues(const char* line) { return line[0] == ' ' && line[1] == ' '; }

void BatchOutput::start(bool quiet, const std::string& input_base) {
  std::fflush(stdout);
  std::fflush(stderr);
  sorter.quiet = quiet;
  sorter.input_base = input_base;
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

bool BatchOutput::input_named() const {
  std::fflush(stdout);
  std::fflush(stderr);
  return sorter.input_named;
}
