// Where a write of a path lands (see writtenpath.h).
#include "stdsys/writtenpath.h"

#include <unistd.h>

#include <climits>

std::string wholefile_folder(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string wholefile_written_path(const std::string& path) {
  std::string at = path;
  // The bound ends a cycle of links, which would otherwise never stop.
  for (int depth = 0; depth < 40; ++depth) {
    char buf[PATH_MAX];
    ssize_t n = readlink(at.c_str(), buf, sizeof buf - 1);
    // readlink fails on a plain or absent file, which ends the walk.
    if (n <= 0) return at;
    std::string to(buf, static_cast<size_t>(n));
    // A relative target counts from the link's folder: /a/b naming c gives /a/c.
    at = to[0] == '/' || at.find('/') == std::string::npos ? to : wholefile_folder(at) + "/" + to;
  }
  return at;
}
