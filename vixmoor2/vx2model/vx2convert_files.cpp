// Opening the converters' inputs and reading their lines and numbers.
#include <cctype>

#include "stdsys/decimal.h"
#include "vx2model/vx2convert.h"
#include "vx2model/vx2model.h"
#include "stdsys/filehold.h"

namespace vx2convert {

const char* const kAuthorLine = "# Vixmoor format converter of the mesh model.\n";

file openin(const std::string& path, const char* failure) {
  file f(filehold_open_read(path, 60000));
  if (!f) vx2printf(failure, path.c_str());
  return f;
}

bool input::readline() {
  if (!line_.read(f_)) return false;
  at_ = line_.number();
  pos_ = line_.data();
  return true;
}

bool input::nextline(std::string& line) {
  while (readline()) {
    line.assign(line_.data(), line_.length());
    if (!line.empty() && line.back() == '\n') line.pop_back();
    pos_ = "";
    if (line.find_first_not_of(" \t\r") != std::string::npos) return true;
  }
  line.clear();
  return false;
}

bool input::nextfield(std::string& field) {
  field.clear();
  for (;;) {
    while (*pos_ != '\0' && std::isspace((unsigned char)*pos_)) pos_++;
    if (*pos_ != '\0') break;
    if (!readline()) return false;
  }
  const char* start = pos_;
  while (*pos_ != '\0' && !std::isspace((unsigned char)*pos_)) pos_++;
  field.assign(start, (size_t)(pos_ - start));
  return true;
}

namespace {

// The field through the toolbox's one number reader, which reads a C
// string: a byte 0 inside the field would end the number early.
template <class T>
bool whole(const std::string& field, T& value) {
  return field.find('\0') == std::string::npos && decimal_read(field.c_str(), value) == std::errc();
}

}  // namespace

bool toint(const std::string& field, int& value) { return whole(field, value); }

bool tocount(const std::string& field, long long& value) {
  int v = 0;
  if (!whole(field, v) || v < 1) return false;
  value = v;
  return true;
}

bool toreal(const std::string& field, double& value) { return whole(field, value); }

}  // namespace vx2convert
