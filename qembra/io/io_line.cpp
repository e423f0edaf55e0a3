// Reading lines and scanning their fields: every reader of every generator
// version gets its lines, whole, from here.
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/mesh/mesh_containers.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>

namespace QEMBRA_NS {

inputline::~inputline() { free(buf_); }

// getline() keeps a zero byte inside a line in the line: it never ends a
// line early or joins it to the next one. The scanners stop at it.
bool inputline::read(FILE *infile) {
  len_ = 0;
  errno = 0;
  ssize_t got = getline(&buf_, &cap_, infile);
  if (got < 0) {
    if (errno == ENOMEM) outofmemory();
    if (buf_ != nullptr) buf_[0] = '\0';
    return false;
  }
  len_ = (std::size_t)got;
  return true;
}

char *readline(inputline &line, FILE *infile, int *linenumber) {
  char *result;
  do {
    bool got = line.read(infile);
    if (linenumber != nullptr) (*linenumber)++;
    if (!got) return nullptr;
    result = line.data();
    while (*result == ' ' || *result == '\t') result++;
    // A line of only blanks up to its end (a last line without newline).
  } while (*result == '\0');
  return result;
}

char *readnumberline(inputline &line, FILE *infile, const char *infilename) {
  char *result;
  do {
    if (!line.read(infile)) {
      if (infilename != nullptr) {
        printf("  Error:  Unexpected end of file in %s.\n", infilename);
        throw 1;
      }
      return nullptr;
    }
    result = line.data();
    while (*result != '\0' && *result != '#' &&
           !ioutil::isnumberstart(*result)) {
      result++;
    }
  } while (*result == '#' || *result == '\0');
  return result;
}

namespace {

// The fixed buffers of callers outside the generator's readers get the
// head of a whole line: a longer line is cut, its rest is never read as a
// further line.
char *intobuffer(char *string, inputline &line, char *found) {
  if (found == nullptr) return nullptr;
  std::size_t offset = (std::size_t)(found - line.data());
  std::size_t keep = line.length();
  if (keep > kFixedLineSize - 1) keep = kFixedLineSize - 1;
  if (offset < keep) {
    std::memcpy(string, line.data(), keep);
    string[keep] = '\0';
    return string + offset;
  }
  std::strncpy(string, found, kFixedLineSize - 1);
  string[kFixedLineSize - 1] = '\0';
  return string;
}

inputline &sharedline() {
  static thread_local inputline line;
  return line;
}

}  // namespace

char *readline(char *string, FILE *infile, int *linenumber) {
  inputline &line = sharedline();
  return intobuffer(string, line, readline(line, infile, linenumber));
}

char *readnumberline(char *string, FILE *infile, const char *infilename) {
  inputline &line = sharedline();
  return intobuffer(string, line, readnumberline(line, infile, infilename));
}

// Field scanning.

char *findnextfield(char *string) {
  char *result = string;
  while (*result != '\0' && *result != ' ' && *result != '\t' &&
         *result != ',' && *result != ';') {
    result++;
  }
  while (*result == ' ' || *result == '\t' || *result == ',' ||
         *result == ';') {
    result++;
  }
  return result;
}

char *findnextnumber(char *string) {
  char *result = string;
  while (*result != '\0' && *result != '#' && *result != ' ' &&
         *result != '\t' && *result != ',') {
    result++;
  }
  while (*result != '\0' && *result != '#' &&
         !ioutil::isnumberstart(*result)) {
    result++;
  }
  if (*result == '#') *result = '\0';
  return result;
}

}  // namespace QEMBRA_NS
