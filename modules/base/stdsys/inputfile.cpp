// Telling a folder or an empty file from an input file (see inputfile.h).
#include "stdsys/inputfile.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>

std::string fileInputProblem(const char* path) {
  struct stat st;
  if (path == nullptr || stat(path, &st) != 0) return std::string();
  if (S_ISDIR(st.st_mode)) return "is a directory, not a file";
  if (!S_ISREG(st.st_mode)) return fileNonRegularProblem(path);
  if (st.st_size == 0) return "is empty";
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return std::string();
  int c;
  while ((c = std::getc(f)) != EOF && std::isspace(c)) {
  }
  std::fclose(f);
  return c == EOF ? "holds nothing but blanks" : std::string();
}

std::string fileNonRegularProblem(const char* path) {
  struct stat st;
  if (path == nullptr || stat(path, &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return std::string();
  return "is not a regular file (a pipe or a device); it is not read";
}
