// The whole-token decimal number reader.
#include "stdsys/decimal.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// from_chars reads no locale's comma, no hexadecimal and no octal, and says
// where the number ended, so anything left behind refuses the token. It
// takes no '+', which the standard conversions take.
template <class T>
std::errc read_whole(char const* t, T& v) {
  if (!t) return std::errc::invalid_argument;
  char const* end = t + std::strlen(t);
  if (*t == '+' && t[1] != '-' && t[1] != '+') ++t;
  T x;
  std::from_chars_result const r = std::from_chars(t, end, x);
  if (r.ec == std::errc::result_out_of_range) return r.ec;
  if (r.ec != std::errc() || r.ptr != end) return std::errc::invalid_argument;
  v = x;
  return std::errc();
}

}  // namespace

std::errc decimal_read(char const* token, int& v) { return read_whole(token, v); }
std::errc decimal_read(char const* token, double& v) { return read_whole(token, v); }

std::string decimal_quoted(char const* t) {
  std::string q = "'";
  for (char const* c = t ? t : ""; *c; ++c) {
    unsigned char const u = (unsigned char)*c;
    if (u >= 0x20 && u < 0x7f) {
      q += *c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      q += hex;
    }
  }
  return q + "'";
}

std::string decimal_refusal(char const* token, std::errc why, bool integer) {
  char const* const cause = why == std::errc::result_out_of_range ? "out of range"
                            : integer                              ? "not an integer"
                                                                   : "not a number";
  return decimal_quoted(token) + " is " + cause;
}
