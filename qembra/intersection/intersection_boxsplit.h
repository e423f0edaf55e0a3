// The self-intersection check of a triangulated surface on plain arrays:
// the triangles are split into boxes halved along x, y, z in turn until a
// split separates nothing, and the pairs of such a box are classified
// exactly. Every generator version fills the arrays from its own subfaces
// and keeps the triangles the check reports.
#include "qembra/qembra_ns.h"
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_INTERSECTION_BOXSPLIT_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_INTERSECTION_BOXSPLIT_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_INTERSECTION_BOXSPLIT_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_INTERSECTION_BOXSPLIT_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_INTERSECTION_BOXSPLIT_H
#else
#define QEMBRA143_INTERSECTION_BOXSPLIT_H
#endif

namespace QEMBRA_NS {
namespace boxsplit {

// Triangle i has the corners corners[3i .. 3i + 2] (three coordinates
// each), the facet marker markers[i] and the vertex numbers
// numbers[3i .. 3i + 2]; the check prints markers and numbers only.
struct triangles {
  int count;
  const double* const* corners;
  const int* markers;
  const int* numbers;
};

// How the check runs: nothing printed when quiet, the boxes and the direct
// tests printed at a verbosity above 1, and the perturbation unit of the
// exact classifier.
struct settings {
  bool quiet;
  int verbose;
  double unit;
};

// Checks the n triangles at positions `subset` (taken over, freed with
// delete[]) in the box lo[k] .. hi[k], splitting first along `axis`
// (0 x, 1 y, 2 z). A crossing or duplicated pair is printed, counted and
// has hit[] set for both triangles, once however many boxes hold it.
// Returns the number of pairs. A scratch array that cannot be had prints
// "Error in interecursive():  Insufficient memory." and throws 1.
int findpairs(const triangles& t, int* subset, int n, int axis, const double lo[3],
              const double hi[3], const settings& how, bool* hit);

// The same on every triangle of t: hit[] has one slot per triangle.
int findall(const triangles& t, int axis, const double lo[3], const double hi[3],
            const settings& how, bool* hit);

}  // namespace boxsplit
}  // namespace QEMBRA_NS

#endif
