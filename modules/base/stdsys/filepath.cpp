// Path helpers, temporary files and string arrays.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "stdsys/file.h"

static std::string static_basename;
static std::string static_dirname;
static std::string static_file_ext;
static std::string static_tmpnam;
static const char* const file_delimiter = "/";

bool fileExist(const char* path) {
  // Opening a named pipe waits for its writer and takes that writer's data
  // from the reader that comes next; opening a device can act on it. Those
  // are asked about without opening them.
  struct stat st;
  if (path && stat(path, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
    return access(path, R_OK) == 0;
  FILE* f = std::fopen(path, "r");
  if (f) std::fclose(f);
  return f != nullptr;
}

const char* fileBaseename(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* b = slash ? slash + 1 : path;
  static_basename = b;  // whole: a cut path could name another file
  return static_basename.c_str();
}

const char* fileDirname(const char* path) {
  const char* slash = std::strrchr(path, '/');
  static_dirname.assign(path, slash ? slash - path + 1 : 0);
  return static_dirname.c_str();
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
