// The text of the frame's tic labels: a tic value over its axis scale,
// written from the value's own decimal digits.
#include "skorvat/GLViewer.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The scale is a power of ten; dividing by it in binary would round twice
// (1 over 1e-15 is 999999999999999.9), so the value's correctly rounded
// decimal digits are taken and the point is moved by the scale's exponent.
// The form is that of "%+1.*g" of the scaled value.
std::string tic_label(double v, int digits, double scale) {
  int const e = int(std::lround(std::log10(scale)));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%+.*e", digits - 1, v);
  if (!std::isfinite(v))
    return buf;
  std::string m;
  const char* p = buf + 1;
  for (; *p && *p != 'e'; ++p)
    if (std::isdigit(static_cast<unsigned char>(*p)))
      m += *p;
  int x = (*p ? std::atoi(p + 1) : 0) - e;  // place of the first digit in the scaled value
  if (v == 0)
    x = 0;
  while (m.size() > 1 && m.back() == '0')
    m.pop_back();
  std::string out(1, buf[0]);
  if (x < -4 || x >= digits) {
    out += m[0];
    if (m.size() > 1)
      out += "." + m.substr(1);
    char ex[16];
    std::snprintf(ex, sizeof ex, "e%+03d", x);
    out += ex;
  } else if (x < 0) {
    out += "0." + std::string(-x - 1, '0') + m;
  } else if (int(m.size()) <= x + 1) {
    out += m + std::string(x + 1 - m.size(), '0');
  } else {
    out += m.substr(0, x + 1) + "." + m.substr(x + 1);
  }
  return out;
}

namespace {

// The label read back with its axis scale, as a reader of the picture
// reads it: the decimal text with the scale's exponent appended.
double read_back(std::string const& label, double scale) {
  char ex[16];
  std::snprintf(ex, sizeof ex, "e%d", int(std::lround(std::log10(scale))));
  std::string t = label;
  size_t at = t.find('e');
  if (at != std::string::npos) {
    // An exponent of its own adds to the scale's.
    int own = std::atoi(t.c_str() + at + 1);
    t = t.substr(0, at);
    std::snprintf(ex, sizeof ex, "e%d", own + int(std::lround(std::log10(scale))));
  }
  return std::strtod((t + ex).c_str(), nullptr);
}

bool row_is_sound(double const* tics, int n, double scale, int digits, double lo, double hi) {
  for (int i = 0; i < n; ++i) {
    if (i > 0 && tics[i] != tics[i - 1] &&
        tic_label(tics[i - 1], digits, scale) == tic_label(tics[i], digits, scale))
      return false;
    if (tics[i] >= lo && tics[i] <= hi) {
      double r = read_back(tic_label(tics[i], digits, scale), scale);
      if (!(r >= lo && r <= hi))
        return false;
    }
  }
  return true;
}

}  // namespace

// Far from zero against their step (123456789 to 123456790) two digits
// print every tic alike; the row then takes as many more as tell its
// neighbours apart and keep every label a value inside the shown range,
// up to all a double holds.
int tic_label_digits(double const* tics, int n, double scale, double lo, double hi) {
  const int fewest = 2, most = 17;
  int digits = fewest;
  while (digits < most && !row_is_sound(tics, n, scale, digits, lo, hi))
    ++digits;
  return digits;
}
