// File names of the model's file operations (the 1024-character name
// buffer, exact and case-sensitive suffix tests, the base of a PLC name) and
// the splitting of command values and file lines into fields.
#ifndef VX2MODEL_VX2NAMES_H
#define VX2MODEL_VX2NAMES_H

#include <cstring>
#include <string>
#include <vector>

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

// The base of a PLC name: ".node" is cut, then ".poly", then ".smesh".
struct plcname {
  std::string base;
  bool poly = false;   // it ended with ".poly"
  bool smesh = false;  // it ended with ".smesh"
};
inline plcname splitplc(const char* name) {
  plcname n;
  n.base = copyname(name);
  cutsuffix(n.base, ".node");
  n.poly = cutsuffix(n.base, ".poly");
  n.smesh = cutsuffix(n.base, ".smesh");
  return n;
}

// The fields of a text split at any of the separators, empty ones skipped.
inline std::vector<std::string> fields(const char* text, const char* separators) {
  std::vector<std::string> out;
  const char* s = text;
  while (*s != '\0') {
    s += std::strspn(s, separators);
    size_t n = std::strcspn(s, separators);
    if (n == 0) break;
    out.push_back(std::string(s, n));
    s += n;
  }
  return out;
}

}  // namespace vx2names

#endif
