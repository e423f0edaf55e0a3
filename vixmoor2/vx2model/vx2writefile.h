// Writing one output file whole: opened, filled and closed, with every step
// checked, so that a caller never reports a half-written file as saved.
#ifndef VX2MODEL_VX2WRITEFILE_H
#define VX2MODEL_VX2WRITEFILE_H

#include <cstdio>
#include <functional>
#include <string>

namespace vx2query {

// True only when the file was opened, written and closed without error; a
// file that cannot be opened is reported with `openfail` (a format taking
// the path), a failed write or close as "Unable to write file <path>".
bool writefile(const std::string& path, const std::function<void(FILE*)>& body,
               const char* openfail = "Unable to open file %s\n");

// base + suffix, refused (with a message) when the path would not fit the
// 1024-byte name buffers the program's files are named in.
bool pathfor(const char* base, const char* suffix, std::string& out);

}  // namespace vx2query

#endif
