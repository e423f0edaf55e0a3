// What the grid file writers and readers share: the version and creation
// time of the headers, the extension and base name of a path, and opening
// a file with the layer's refusal.
#ifndef GRIDGEN_GRIDFILE_COMMON_H
#define GRIDGEN_GRIDFILE_COMMON_H

#include <cstdio>
#include <string>

// The toolbox version the headers name.
#define GFILE_VERSION "0.44"

// The current local time in ctime form; the text ends with its own newline.
std::string gfile_creation_time();

// The text after the last '.' of the whole path; empty without a '.'.
std::string gfile_extension(char const* path);
// The path up to its last '.'; the whole path without a '.'.
std::string gfile_basename(char const* path);

// Opens path for writing; on failure reports the fatal error
// "file write open failed (param 2)" (module "grid") and returns null when
// the report did not end the process, so that nothing is written.
FILE* gfile_open_write(char const* path);
// Reports that path cannot be opened for writing (as gfile_open_write).
void gfile_write_refused();
// The same for reading with "file read open failed".
FILE* gfile_open_read(char const* path);

#endif
