// Helpers of the format converters: inputs closed on every way out, whole
// lines and numbers read strictly, and the comment line that signs their
// output. Outputs go through vx2query::outfile (vx2writefile.h).
#ifndef VX2MODEL_VX2CONVERT_H
#define VX2MODEL_VX2CONVERT_H

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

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
// is on, so that every refusal names the file and the line.
class input {
 public:
  input(FILE* f, std::string path) : f_(f), path_(std::move(path)) {}
  // The next line that holds more than blanks, whole whatever its length
  // and whether or not it ends in a line break; false at the end.
  bool nextline(std::string& line);
  // The next field of a stream of numbers separated by blanks and line
  // ends; false at the end.
  bool nextfield(std::string& field);
  // The line of the last line or field read.
  long line() const { return at_; }
  const std::string& path() const { return path_; }

 private:
  FILE* f_;
  std::string path_;
  long next_ = 1;  // the line the next character is on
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
