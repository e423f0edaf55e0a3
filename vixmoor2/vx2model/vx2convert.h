// Helpers of the format converters: inputs closed on every way out, whole
// lines and numbers read strictly, and the comment line that signs their
// output. Outputs go through vx2query::outfile (vx2writefile.h).
#ifndef VX2MODEL_VX2CONVERT_H
#define VX2MODEL_VX2CONVERT_H

#include <cstdio>
#include <memory>
#include <string>

namespace vx2convert {

struct closer {
  void operator()(FILE* f) const { std::fclose(f); }
};
typedef std::unique_ptr<FILE, closer> file;

// The signature line after "Converted by" in a converter's output.
extern const char* const kAuthorLine;

// Opens an input; a failure prints `failure` with the name.
file openin(const std::string& path, const char* failure);

// The next line that holds more than blanks, whole whatever its length and
// whether or not it ends in a line break; false at the end of the file.
bool nextline(FILE* f, std::string& line);

// The next field of a stream of numbers separated by blanks and line ends;
// false at the end of the file.
bool nextfield(FILE* f, std::string& field);

// A whole field as a decimal integer ("010" is 10), within int range.
bool toint(const std::string& field, int& value);
// A whole field as a count: a decimal integer from 1 to INT_MAX.
bool tocount(const std::string& field, long long& value);

}  // namespace vx2convert

#endif
