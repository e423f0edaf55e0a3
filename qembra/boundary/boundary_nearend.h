// The chase of segment split points that land a hair from an end of their
// subsegment: counted, and broken by halving, the same way in every
// version's segment recovery.
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_BOUNDARY_NEAREND_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_BOUNDARY_NEAREND_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_BOUNDARY_NEAREND_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_BOUNDARY_NEAREND_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_BOUNDARY_NEAREND_H
#else
#define QEMBRA143_BOUNDARY_NEAREND_H
#endif

#include <cmath>
#include <map>

namespace QEMBRA_NS {

// Two segments that cross, or pass within the tolerance of each other,
// split each other in turn: each split takes the other's last split point
// as its reference and lands a hair from it, without end. So do two
// segments that run side by side a hair apart, or leave a vertex at a very
// small angle, when their split points are measured from different acute
// ends: each split lands a little beyond the other's last one. A split
// within the tolerance of an end of its subsegment happens now and then
// where the input has fine detail; a chase of them is that loop. A chased
// subsegment is halved instead: the halves shrink until the other
// segment's points leave their diametral balls, or, where the segments do
// cross, down to the tolerance, where no split point is left.
class nearendchase {
 public:
  enum verdict { AWAY, NEAREND, HALVED, HOPELESS };

  // Judges split point v of subsegment ei-ej, made from reference point r:
  // away from both ends, a near-end split (its chase length in *chase, to
  // be kept once the point is made), moved to the midpoint, or hopeless.
  verdict judge(const double* ei, const double* ej, const double* r, double* v, double tol,
                int* chase) const {
    *chase = 0;
    if (dist(v, ei) > tol && dist(v, ej) > tol) return AWAY;
    const auto from = splits.find(r);
    *chase = from == splits.end() ? 1 : from->second + 1;
    if (*chase <= kLongest) return NEAREND;
    if (!(dist(ei, ej) > 4.0 * tol)) return HOPELESS;
    for (int k = 0; k < 3; k++) v[k] = 0.5 * (ei[k] + ej[k]);
    return HALVED;
  }
  void keep(const double* p, int chase) { splits[p] = chase; }
  void clear() { splits.clear(); }

 private:
  static double dist(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
  }
  static constexpr int kLongest = 8;  // near-end splits in a row before halving
  std::map<const double*, int> splits;
};

}  // namespace QEMBRA_NS

#endif
