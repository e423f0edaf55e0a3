// Test-only check of a tetrahedralization handed back as plain lists, for
// runs of any generator version: exact arithmetic (GMP, behind the
// floating-point filter of vxtest), no generator code.
// Given the points, the corners (counted from `first`) and the neighbours
// across the faces opposite corners 0-3 (-1 outside), it finds flat or
// turned tetrahedra, neighbours that do not answer, faces of two
// neighbours that break the empty-sphere test (ties allowed; skipped for a
// mesh that flips improved), and compares
// the summed volume with the expected one exactly.
#ifndef QEMBRA141_TESTS_WHOLERUN_CHECK_H
#define QEMBRA141_TESTS_WHOLERUN_CHECK_H

#include <gmpxx.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "vxtest/exactsigns.h"
#include "vxtest/volumesum.h"

namespace wholerun {

typedef std::array<double, 3> xyz;

struct tetlists {
  const double* points = nullptr;  // 3 per point
  int npoints = 0;
  const int* corners = nullptr;    // 4 per tetrahedron
  const int* neighbors = nullptr;  // 4 per tetrahedron
  int ntets = 0;
  int first = 0;                   // the number of the first point and tetrahedron
  bool delaunay = true;            // false: no empty-sphere test (a mesh that flips improved)
};

using vxtest::volume6;

using vxtest::insidesphere;
using vxtest::orientsign;

// One line per fault, "" when the lists pass. `expected6` is six times the
// volume the tetrahedra must fill (negative: not compared); in sets of up
// to 1000 points every hull face is tested against every point.
inline std::string faults(const tetlists& t, const mpq_class& expected6) {
  std::string out;
  auto pt = [&](int corner) { return t.points + 3 * (corner - t.first); };
  vxtest::volumesum total;
  int sign = 0;
  for (int i = 0; i < t.ntets && out.size() < 2000; i++) {
    const int* c = t.corners + 4 * i;
    for (int k = 0; k < 4; k++) {
      if (c[k] < t.first || c[k] >= t.first + t.npoints) return "a corner out of range\n";
    }
    const int s = total.addsize(pt(c[0]), pt(c[1]), pt(c[2]), pt(c[3]));
    if (s == 0) out += "tetrahedron " + std::to_string(i) + " is flat\n";
    if (sign != 0 && s != sign) out += "tetrahedron " + std::to_string(i) + " is turned\n";
    if (sign == 0) sign = s;
    for (int k = 0; k < 4; k++) {
      const int n = t.neighbors[4 * i + k];
      if (n < 0) continue;
      const int j = n - t.first;
      if (j < 0 || j >= t.ntets) return "a neighbour out of range\n";
      const int* d = t.corners + 4 * j;
      // The neighbour's corner off the shared face.
      std::set<int> mine(c, c + 4);
      int far = -1, back = 0;
      for (int m = 0; m < 4; m++) {
        if (mine.count(d[m]) == 0) far = d[m];
        back += t.neighbors[4 * j + m] == i + t.first;
      }
      if (far < 0 || back != 1 || mine.count(d[0]) + mine.count(d[1]) + mine.count(d[2]) + mine.count(d[3]) != 3) {
        out += "tetrahedra " + std::to_string(i) + " and " + std::to_string(j) + " are no neighbours\n";
        continue;
      }
      if (t.delaunay && j > i && insidesphere(pt(c[0]), pt(c[1]), pt(c[2]), pt(c[3]), pt(far)) > 0) {
        out += "the face between " + std::to_string(i) + " and " + std::to_string(j) + " is not Delaunay\n";
      }
    }
  }
  // Every face on the hull has all points on its inner side (small sets:
  // the test is against every point).
  for (int i = 0; i < t.ntets && t.npoints <= 1000 && out.empty(); i++) {
    const int* c = t.corners + 4 * i;
    for (int k = 0; k < 4; k++) {
      if (t.neighbors[4 * i + k] >= 0) continue;
      int f[3], n = 0;
      for (int m = 0; m < 4; m++) {
        if (m != k) f[n++] = c[m];
      }
      const int inner = orientsign(pt(f[0]), pt(f[1]), pt(f[2]), pt(c[k]));
      for (int e = 0; e < t.npoints; e++) {
        if (orientsign(pt(f[0]), pt(f[1]), pt(f[2]), t.points + 3 * e) == -inner) {
          out += "a hull face of tetrahedron " + std::to_string(i) + " has a point beyond it\n";
          break;
        }
      }
    }
  }
  if (out.empty() && expected6 >= 0 && total.value() != expected6) {
    out += "the tetrahedra fill " + mpq_class(total.value() / 6).get_str() + ", not " +
           mpq_class(expected6 / 6).get_str() + "\n";
  }
  return out;
}

}  // namespace wholerun

#endif
