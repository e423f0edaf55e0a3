// Checked writing of one output file, and output names that fit their buffers.
#include "vx2model/vx2writefile.h"

#include <cstring>

#include "vx2model/vx2model.h"

namespace vx2query {

bool writefile(const std::string& path, const std::function<void(FILE*)>& body,
               const char* openfail) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) {
    vx2printf(openfail, path.c_str());
    return false;
  }
  body(f);
  bool ok = !std::ferror(f);
  if (std::fclose(f) != 0 || !ok) {
    vx2printf("Unable to write file %s\n", path.c_str());
    return false;
  }
  return true;
}

bool pathfor(const char* base, const char* suffix, std::string& out) {
  if (base == nullptr || base[0] == '\0') {
    vx2printf("Error:  No output file name.\n");
    return false;
  }
  if (std::strlen(base) + std::strlen(suffix) > 1023) {
    vx2printf("  !! File name too long: %.40s...\n", base);
    return false;
  }
  out = std::string(base) + suffix;
  return true;
}

}  // namespace vx2query
