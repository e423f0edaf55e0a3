// File names of the model's file operations: the 1024-character name
// buffer and exact, case-sensitive suffix tests.
#ifndef VX2MODEL_VX2NAMES_H
#define VX2MODEL_VX2NAMES_H

#include <cstring>
#include <string>

namespace vx2names {

// A name as its buffer holds it: at most 1023 characters.
inline std::string copyname(const char* name) {
  std::string s = name != nullptr ? name : "";
  if (s.size() > 1023) s.resize(1023);
  return s;
}

// A name shorter than the suffix does not end with it.
inline bool endswith(const std::string& name, const char* suffix) {
  size_t n = std::strlen(suffix);
  return name.size() >= n && name.compare(name.size() - n, n, suffix) == 0;
}

// Cuts the suffix off when the name ends with it; true when it did.
inline bool cutsuffix(std::string& name, const char* suffix) {
  if (!endswith(name, suffix)) return false;
  name.resize(name.size() - std::strlen(suffix));
  return true;
}

}  // namespace vx2names

#endif
