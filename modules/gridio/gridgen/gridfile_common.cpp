// Headers, names and opening of grid files.
#include "gridgen/gridfile_common.h"

#include <cstring>
#include <ctime>

#include "stdcxx/error.h"

std::string gfile_creation_time() {
  time_t const now = time(nullptr);
  char buf[64];
  return ctime_r(&now, buf) ? std::string(buf) : std::string("\n");
}

std::string gfile_extension(char const* path) {
  char const* dot = strrchr(path, '.');
  return dot ? std::string(dot + 1) : std::string();
}

std::string gfile_basename(char const* path) {
  char const* dot = strrchr(path, '.');
  return dot ? std::string(path, (size_t)(dot - path)) : std::string(path);
}

FILE* gfile_open_write(char const* path) {
  FILE* f = fopen(path, "w");
  if (!f) gfile_write_refused();
  return f;
}

void gfile_write_refused() { ErrorMsg("grid", true, "file write open failed (param 2)"); }

FILE* gfile_open_read(char const* path) {
  FILE* f = fopen(path, "r");
  if (!f) ErrorMsg("grid", true, "file read open failed");
  return f;
}
