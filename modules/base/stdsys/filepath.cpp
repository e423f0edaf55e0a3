// Path helpers, temporary files and string arrays.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "stdsys/file.h"

static char basename_buf[4096];
static char dirname_buf[4096];
static std::string static_file_ext;
static std::string static_tmpnam;
static const char* const file_delimiter = "/";

// Paths longer than the buffers are cut.
static const char* keep(char* buf, size_t size, const char* s, size_t n) {
  if (n >= size) n = size - 1;
  std::memcpy(buf, s, n);
  buf[n] = '\0';
  return buf;
}

bool fileExist(const char* path) {
  FILE* f = std::fopen(path, "r");
  if (f) std::fclose(f);
  return f != nullptr;
}

const char* fileBaseename(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* b = slash ? slash + 1 : path;
  return keep(basename_buf, sizeof basename_buf, b, std::strlen(b));
}

const char* fileDirname(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return keep(dirname_buf, sizeof dirname_buf, path, slash ? slash - path + 1 : 0);
}

const char* fileExt(const char* path) {
  const char* dot = std::strrchr(path, '.');
  static_file_ext = dot ? dot + 1 : "";
  return static_file_ext.c_str();
}

bool fileIsAbsolute(const char* path) { return path && path[0] == '/'; }

const char* fileDelimiter() { return file_delimiter; }

const char* fileTmpnam() {
  const char* dir = std::getenv("TMPDIR");
  std::string name = std::string(dir && *dir ? dir : "/tmp") + "/vixmoorXXXXXX";
  int fd = mkstemp(&name[0]);
  if (fd < 0) return nullptr;
  close(fd);
  static_tmpnam = name;
  return static_tmpnam.c_str();
}

char** file_argv_create0(int n) {
  return static_cast<char**>(std::calloc(n > 0 ? n + 1 : 1, sizeof(char*)));
}

void file_argv_insert(char** slot, const char* s) {
  std::free(*slot);
  *slot = s ? strdup(s) : nullptr;
}

void file_argv_destroy(char** argv) {
  if (!argv) return;
  for (char** a = argv; *a; ++a) std::free(*a);
  std::free(argv);
}
