// Opening the converters' inputs and reading their lines and numbers.
#include <cctype>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "vx2model/vx2convert.h"
#include "vx2model/vx2model.h"

namespace vx2convert {

const char* const kAuthorLine = "# Vixmoor format converter of the mesh model.\n";

file openin(const std::string& path, const char* failure) {
  file f(std::fopen(path.c_str(), "r"));
  if (!f) vx2printf(failure, path.c_str());
  return f;
}

bool input::nextline(std::string& line) {
  for (;;) {
    line.clear();
    at_ = next_;
    int c;
    while ((c = std::getc(f_)) != EOF && c != '\n') line.push_back((char)c);
    if (c == '\n') ++next_;
    if (line.find_first_not_of(" \t\r") != std::string::npos) return true;
    if (c == EOF) return false;
  }
}

bool input::nextfield(std::string& field) {
  field.clear();
  int c;
  while ((c = std::getc(f_)) != EOF && std::isspace(c))
    if (c == '\n') ++next_;
  at_ = next_;
  while (c != EOF && !std::isspace(c)) {
    field.push_back((char)c);
    c = std::getc(f_);
  }
  if (c == '\n') ++next_;
  return !field.empty();
}

namespace {

bool todecimal(const std::string& field, long long& value) {
  if (field.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(field.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

}  // namespace

bool toint(const std::string& field, int& value) {
  long long v;
  if (!todecimal(field, v) || v < INT_MIN || v > INT_MAX) return false;
  value = (int)v;
  return true;
}

bool tocount(const std::string& field, long long& value) {
  return todecimal(field, value) && value >= 1 && value <= INT_MAX;
}

bool toreal(const std::string& field, double& value) {
  const char* first = field.c_str();
  const char* last = first + field.size();
  if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
  if (first == last || *first == '+') return false;
  std::from_chars_result r = std::from_chars(first, last, value, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == last;
}

}  // namespace vx2convert
