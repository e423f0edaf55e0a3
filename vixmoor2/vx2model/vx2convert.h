// Helpers of the format converters: inputs closed on every way out, whole
// lines and numbers read strictly, and the comment line that signs their
// output. Outputs go through vx2query::outfile (vx2writefile.h).
#ifndef VX2MODEL_VX2CONVERT_H
#define VX2MODEL_VX2CONVERT_H

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "qembra/io/inputline.h"

namespace vx2convert {

struct closer {
  void operator()(FILE* f) const { std::fclose(f); }
};
typedef std::unique_ptr<FILE, closer> file;

// The signature line after "Converted by" in a converter's output.
extern const char* const kAuthorLine;

// Opens an input; a failure prints `failure` with the name.
file openin(const std::string& path, const char* failure);

// An input read line by line or number by number, which knows the line it
// is on, so that every refusal names the file and the line. Its lines come
// from the generator's line reader: a line holding a zero byte or longer
// than that reader's bound is refused naming the file and the line (the
// message printed, 1 thrown: the reading's caller guards it), and a leading
// UTF-8 byte-order mark is no part of the first line.
class input {
 public:
  input(FILE* f, std::string path) : f_(f), path_(std::move(path)) {
    line_.setname(path_.c_str());
  }
  // The next line that holds more than blanks, whole, without its line
  // break; false at the end.
  bool nextline(std::string& line);
  // The next field of a stream of numbers separated by blanks and line
  // ends; false at the end.
  bool nextfield(std::string& field);
  // The line of the last line or field read.
  long line() const { return at_; }
  const std::string& path() const { return path_; }

 private:
  bool readline();

  FILE* f_;
  std::string path_;
  qembra_142::inputline line_;
  const char* pos_ = "";  // the rest of the current line, for nextfield
  long at_ = 0;
};

// A whole field as a decimal integer ("010" is 10), within int range.
bool toint(const std::string& field, int& value);
// A whole field as a count: a decimal integer from 1 to INT_MAX.
bool tocount(const std::string& field, long long& value);
// A whole field as a decimal real ("1.5abc", "0x1p3" and "1,5" are not);
// "nan" and "inf" are read, for the caller to refuse by name.
bool toreal(const std::string& field, double& value);

}  // namespace vx2convert

#endif
