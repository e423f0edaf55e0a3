// Test-only check of a tetrahedralization handed back as plain lists, for
// runs of any generator version: exact rationals (GMP), no generator code.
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

// Sign of volume6(a, b, c, d): from doubles when their rounding cannot
// change it (the bound of the classic orientation filter), else exactly.
inline int orientsign(const double* a, const double* b, const double* c, const double* d) {
  const double adx = a[0] - d[0], bdx = b[0] - d[0], cdx = c[0] - d[0];
  const double ady = a[1] - d[1], bdy = b[1] - d[1], cdy = c[1] - d[1];
  const double adz = a[2] - d[2], bdz = b[2] - d[2], cdz = c[2] - d[2];
  const double bc = bdy * cdz - bdz * cdy, ca = cdy * adz - cdz * ady, ab = ady * bdz - adz * bdy;
  const double det = adx * bc + bdx * ca + cdx * ab;
  const double permanent = (std::fabs(bdy * cdz) + std::fabs(bdz * cdy)) * std::fabs(adx) +
                           (std::fabs(cdy * adz) + std::fabs(cdz * ady)) * std::fabs(bdx) +
                           (std::fabs(ady * bdz) + std::fabs(adz * bdy)) * std::fabs(cdx);
  const double eps = 1.1102230246251565e-16;  // half the unit roundoff step
  const double bound = (7.0 + 56.0 * eps) * eps * permanent;
  if (det > bound) return 1;
  if (-det > bound) return -1;
  return sgn(volume6(a, b, c, d));
}

// The lifted determinant of e against a, b, c, d in doubles, with the
// bound of the classic in-sphere filter: its sign is sure when its size
// exceeds *bound. Positive: e inside when a, b, c, d are turned positively.
inline double inspherefast(const double* a, const double* b, const double* c, const double* d,
                           const double* e, double* bound) {
  const double aex = a[0] - e[0], bex = b[0] - e[0], cex = c[0] - e[0], dex = d[0] - e[0];
  const double aey = a[1] - e[1], bey = b[1] - e[1], cey = c[1] - e[1], dey = d[1] - e[1];
  const double aez = a[2] - e[2], bez = b[2] - e[2], cez = c[2] - e[2], dez = d[2] - e[2];
  const double aexbey = aex * bey, bexaey = bex * aey, bexcey = bex * cey, cexbey = cex * bey;
  const double cexdey = cex * dey, dexcey = dex * cey, dexaey = dex * aey, aexdey = aex * dey;
  const double aexcey = aex * cey, cexaey = cex * aey, bexdey = bex * dey, dexbey = dex * bey;
  const double ab = aexbey - bexaey, bc = bexcey - cexbey, cd = cexdey - dexcey;
  const double da = dexaey - aexdey, ac = aexcey - cexaey, bd = bexdey - dexbey;
  const double abc = aez * bc - bez * ac + cez * ab;
  const double bcd = bez * cd - cez * bd + dez * bc;
  const double cda = cez * da + dez * ac + aez * cd;
  const double dab = dez * ab + aez * bd + bez * da;
  const double alift = aex * aex + aey * aey + aez * aez, blift = bex * bex + bey * bey + bez * bez;
  const double clift = cex * cex + cey * cey + cez * cez, dlift = dex * dex + dey * dey + dez * dez;
  const double A = std::fabs(aez), B = std::fabs(bez), C = std::fabs(cez), D = std::fabs(dez);
  const double pab = std::fabs(aexbey) + std::fabs(bexaey), pbc = std::fabs(bexcey) + std::fabs(cexbey);
  const double pcd = std::fabs(cexdey) + std::fabs(dexcey), pda = std::fabs(dexaey) + std::fabs(aexdey);
  const double pac = std::fabs(aexcey) + std::fabs(cexaey), pbd = std::fabs(bexdey) + std::fabs(dexbey);
  const double permanent = (pcd * B + pbd * C + pbc * D) * alift + (pda * C + pac * D + pcd * A) * blift +
                           (pab * D + pbd * A + pda * B) * clift + (pbc * A + pac * B + pab * C) * dlift;
  const double eps = 1.1102230246251565e-16;
  *bound = (16.0 + 224.0 * eps) * eps * permanent;
  return (dlift * abc - clift * dab) + (blift * cda - alift * bcd);
}

// vxtest::insidesphere's sign, from doubles where the filter makes it sure.
inline int insidesphere(const double* a, const double* b, const double* c, const double* d,
                        const double* e) {
  double bound;
  const double fast = inspherefast(a, b, c, d, e, &bound);
  if (fast > bound || -fast > bound) return (fast > 0 ? 1 : -1) * orientsign(a, b, c, d);
  return vxtest::insidesphere(a, b, c, d, e);
}

// One line per fault, "" when the lists pass. `expected6` is six times the
// volume the tetrahedra must fill (negative: not compared); in sets of up
// to 1000 points every hull face is tested against every point.
inline std::string faults(const tetlists& t, const mpq_class& expected6) {
  std::string out;
  auto pt = [&](int corner) { return t.points + 3 * (corner - t.first); };
  mpq_class total = 0;
  int sign = 0;
  for (int i = 0; i < t.ntets && out.size() < 2000; i++) {
    const int* c = t.corners + 4 * i;
    for (int k = 0; k < 4; k++) {
      if (c[k] < t.first || c[k] >= t.first + t.npoints) return "a corner out of range\n";
    }
    const mpq_class v = volume6(pt(c[0]), pt(c[1]), pt(c[2]), pt(c[3]));
    const int s = sgn(v);
    if (s == 0) out += "tetrahedron " + std::to_string(i) + " is flat\n";
    if (sign != 0 && s != sign) out += "tetrahedron " + std::to_string(i) + " is turned\n";
    if (sign == 0) sign = s;
    total += abs(v);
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
  if (out.empty() && expected6 >= 0 && total != expected6) {
    out += "the tetrahedra fill " + mpq_class(total / 6).get_str() + ", not " +
           mpq_class(expected6 / 6).get_str() + "\n";
  }
  return out;
}

}  // namespace wholerun

#endif
