// Looks up the paths generated for each test binary.
#include "vxtest/paths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

// Defined by the binary's generated source: "NAME=value" lines.
extern "C" const char vxtest_paths[];

namespace vxtest {

namespace {

std::map<std::string, std::string> parse_paths() {
  std::map<std::string, std::string> paths;
  const char* p = vxtest_paths;
  while (*p) {
    const char* end = std::strchr(p, '\n');
    if (!end) end = p + std::strlen(p);
    std::string line(p, end);
    size_t eq = line.find('=');
    if (eq != std::string::npos) paths[line.substr(0, eq)] = line.substr(eq + 1);
    p = *end ? end + 1 : end;
  }
  return paths;
}

}  // namespace

const std::string& path(const char* name) {
  static const std::map<std::string, std::string> paths = parse_paths();
  auto it = paths.find(name);
  if (it == paths.end()) {
    std::fprintf(stderr, "test path %s is not configured for this binary (vx_test_paths)\n", name);
    std::abort();
  }
  return it->second;
}

}  // namespace vxtest
