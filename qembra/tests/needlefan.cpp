// The needle fans of the test rows, written as OFF files in one scratch
// directory.
#include "qembra/tests/needlefan.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "vxtest/tempdir.h"

namespace qembra_tests {

std::string needlefanfile(int n, double theta, double turn, double length, double height) {
  static vxtest::TempDir dir("needlefans");
  char name[160];
  std::snprintf(name, sizeof name, "fan_%d_%.17g_%.17g_%.17g_%.17g.off", n, theta, turn, length,
                height);
  // A forked child that runs the exit handlers removes the directory.
  std::filesystem::create_directories(dir.path());
  const std::string path = dir.file(name);
  std::vector<std::array<double, 3>> pts = {{0.0, 0.0, 0.0}};
  for (int i = 0; i <= n; i++) {
    const double a = i * theta + turn;
    pts.push_back({length * std::cos(a), length * std::sin(a), i % 2 == 1 ? height : 0.0});
  }
  const std::array<double, 3> mid = pts[1 + n / 2];
  pts.push_back({0.9 * mid[0], 0.9 * mid[1], -0.1 * length});
  const int apex = n + 2;
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return path;
  std::fprintf(f, "OFF\n%d %d 0\n", (int)pts.size(), 2 * n + 2);
  for (const auto& p : pts) std::fprintf(f, "%.17g %.17g %.17g\n", p[0], p[1], p[2]);
  for (int i = 1; i <= n; i++) std::fprintf(f, "3 0 %d %d\n", i, i + 1);
  for (int i = 1; i <= n; i++) std::fprintf(f, "3 %d %d %d\n", apex, i + 1, i);
  std::fprintf(f, "3 0 %d 1\n3 0 %d %d\n", apex, n + 1, apex);
  std::fclose(f);
  return path;
}

}  // namespace qembra_tests
