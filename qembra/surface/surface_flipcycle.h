// The bound of a facet's edge-flip pass: the count of times each edge
// was flipped away, which shows the flips circling.
#include "qembra/qembra_ns.h"
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_SURFACE_FLIPCYCLE_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_SURFACE_FLIPCYCLE_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_SURFACE_FLIPCYCLE_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_SURFACE_FLIPCYCLE_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_SURFACE_FLIPCYCLE_H
#else
#define QEMBRA143_SURFACE_FLIPCYCLE_H
#endif

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

namespace QEMBRA_NS {

// In one plane every flip lowers the points' lifting onto the paraboloid,
// so an edge flipped away never comes back. A merged facet folds a little
// and each test looks from the above point of one of its subfaces' facets,
// so two tests can disagree; triangles overlapping in one plane are no
// triangulation of it. There the flips can circle for ever. Ordinary folds
// bring an edge back at most once; an edge flipped away `kflipcycle` times
// ends the pass, leaving that part of the facet not Delaunay. The pass
// makes at most kflipcycle flips per pair of its points.
class flipcycle {
 public:
  static constexpr int kflipcycle = 16;

  // Counts one flip of the edge ab; true when ab has now been flipped
  // away kflipcycle times.
  bool flipped(const void* a, const void* b) {
    if (std::less<const void*>()(b, a)) std::swap(a, b);
    return ++counts[{a, b}] >= kflipcycle;
  }

 private:
  struct pairhash {
    std::size_t operator()(const std::pair<const void*, const void*>& e) const {
      const std::size_t h = std::hash<const void*>()(e.first);
      return h ^ (std::hash<const void*>()(e.second) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
  };
  std::unordered_map<std::pair<const void*, const void*>, int, pairhash> counts;
};

}  // namespace QEMBRA_NS

#endif
