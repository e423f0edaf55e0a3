// Helpers of the format converters: files closed on every way out and the
// comment line that signs their output.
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
// Opens an output; a failure prints "Unable to open file %s" and the name.
file openout(const std::string& path);
// Closes an output; true when everything reached the file.
bool closeout(file& f);

}  // namespace vx2convert

#endif
