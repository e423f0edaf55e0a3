// Test-only measures of the tetrahedra of a run handed back as plain lists
// (wholerun::tetlists), for any generator version: the radius-edge ratio
// and the volume of each, in exact rationals (GMP) wherever the
// floating-point filter of vxtest cannot tell them from the bound, and the
// tetrahedra above a ratio or volume bound.
#ifndef QEMBRA141_TESTS_WHOLERUN_SHAPE_H
#define QEMBRA141_TESTS_WHOLERUN_SHAPE_H

#include <gmpxx.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "qembra141/tests/wholerun_check.h"
#include "vxtest/exactratio.h"

namespace wholerun {

using vxtest::ratio2exact;

// The corners of tetrahedron i of the lists.
inline void cornersof(const tetlists& t, int i, const double* p[4]) {
  for (int k = 0; k < 4; k++) p[k] = t.points + 3 * (t.corners[4 * i + k] - t.first);
}

// False when the measure `range` encloses for the corners p is surely
// below `bound`; true when it is surely above or too close to tell (the
// caller then compares exactly).
inline bool above(bool (*range)(const double*, const double*, const double*, const double*,
                                double*, double*),
                  const double* const p[4], double bound) {
  return vxtest::signfilter::measureside(range, p[0], p[1], p[2], p[3], bound) >= 0;
}

// One line per tetrahedron whose radius-edge ratio exceeds `ratio` or whose
// volume exceeds `volume` by more than a relative 1e-9 (a bound <= 0: not
// tested), with the ratio or volume it has; "" when none does.
inline std::string shapefaults(const tetlists& t, double ratio, double volume) {
  std::string out;
  const double slack = 1.0 + 1e-9, ratiobound = ratio * slack, volumebound = volume * slack;
  const mpq_class ratiobound2 = mpq_class(ratiobound) * mpq_class(ratiobound);
  const mpq_class volumebound6 = 6 * mpq_class(volumebound);
  char line[160];
  for (int i = 0; i < t.ntets && out.size() < 4000; i++) {
    const double* p[4];
    cornersof(t, i, p);
    if (ratio > 0 && above(vxtest::signfilter::ratio2range, p, ratiobound * ratiobound)) {
      const mpq_class r2 = ratio2exact(p[0], p[1], p[2], p[3]);
      if (r2 > ratiobound2) {
        std::snprintf(line, sizeof line, "tetrahedron %d has ratio %.6g\n", i, std::sqrt(r2.get_d()));
        out += line;
      }
    }
    if (volume > 0 && above(vxtest::signfilter::volume6range, p, 6 * volumebound)) {
      const mpq_class v6 = abs(volume6(p[0], p[1], p[2], p[3]));
      if (v6 > volumebound6) {
        std::snprintf(line, sizeof line, "tetrahedron %d has volume %.6g\n", i, v6.get_d() / 6);
        out += line;
      }
    }
  }
  return out;
}

}  // namespace wholerun

#endif
