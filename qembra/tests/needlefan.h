// A closed fan of needle triangles written as an OFF file, so that test
// rows name such fans by their parameters instead of by a file each.
#ifndef QEMBRA_TESTS_NEEDLEFAN_H
#define QEMBRA_TESTS_NEEDLEFAN_H

#include <ostream>
#include <string>

namespace qembra_tests {

// Writes into a scratch directory the fan of n needle triangles leaving
// the origin `theta` radians apart from the angle `turn` on, their far
// corners `length` away and alternately `height` above the plane and on
// it, closed by an apex a tenth of the length below at 0.9 of the way to
// the middle corner; returns the file's path. The file lasts until the
// test binary ends.
std::string needlefanfile(int n, double theta, double turn = 0.0, double length = 30.0,
                          double height = 0.001);

// A test row of such a fan: its parameters and the switches of the run.
struct needlefanrow {
  const char* name;
  int n;
  double theta, turn, length, height;
  const char* switches;
  std::string file() const { return needlefanfile(n, theta, turn, length, height); }
};
inline void PrintTo(const needlefanrow& r, std::ostream* os) { *os << r.name; }

}  // namespace qembra_tests

#endif
