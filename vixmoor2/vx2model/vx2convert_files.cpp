// Opening and closing the converters' files.
#include "vx2model/vx2convert.h"
#include "vx2model/vx2model.h"

namespace vx2convert {

const char* const kAuthorLine = "# Vixmoor format converter of the mesh model.\n";

file openin(const std::string& path, const char* failure) {
  file f(std::fopen(path.c_str(), "r"));
  if (!f) vx2printf(failure, path.c_str());
  return f;
}

file openout(const std::string& path) {
  file f(std::fopen(path.c_str(), "w"));
  if (!f) vx2printf("Unable to open file %s\n", path.c_str());
  return f;
}

bool closeout(file& f) {
  bool ok = !std::ferror(f.get());
  return std::fclose(f.release()) == 0 && ok;
}

}  // namespace vx2convert
