// The bound of a flip pass: the count of times each edge of a facet, or
// face of the tetrahedralization, was flipped away, which shows the flips
// circling.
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

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <unordered_map>

namespace QEMBRA_NS {

// In one plane every flip lowers the points' lifting onto the paraboloid,
// so an edge flipped away never comes back; in space the same holds for
// the faces of a tetrahedralization. A merged facet folds a little and
// each test looks from the above point of one of its subfaces' facets, so
// two tests can disagree; triangles overlapping in one plane are no
// triangulation of it; in space, faces taken as flat within the tolerance
// are flipped as flat. There the flips can circle for ever. Ordinary folds
// bring an edge back at most once; an edge or face flipped away
// `kflipcycle` times ends the pass, leaving that part not Delaunay. The
// pass makes at most kflipcycle flips per pair (or triple) of its points
// beyond its first kunwatched.
class flipcycle {
 public:
  static constexpr int kflipcycle = 16;

  // Says where the flips circled (c < 0: at an edge) and how many queued
  // entries are left unchecked.
  static void say(int a, int b, int c, long left) {
    if (c < 0) {
      std::printf("  Flips circle at edge (%d, %d): %ld edges left unchecked.\n", a, b, left);
    } else {
      std::printf("  Flips circle at face (%d, %d, %d): %ld faces left unchecked.\n", a, b, c,
                  left);
    }
  }

  // Counts one flip of the edge ab (the face abc); true when it has now
  // been flipped away kflipcycle times.
  bool flipped(const void* a, const void* b, const void* c = nullptr) {
    // A pass of a few hundred flips is what an insertion makes; only a
    // longer one is watched, so that the watch costs ordinary runs nothing.
    if (++made <= kunwatched) return false;
    std::array<const void*, 3> k = {a, b, c};
    std::sort(k.begin(), k.end(), std::less<const void*>());
    return ++counts[k] >= kflipcycle;
  }

 private:
  struct keyhash {
    std::size_t operator()(const std::array<const void*, 3>& k) const {
      std::size_t h = 0;
      for (const void* p : k) {
        h ^= std::hash<const void*>()(p) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
      }
      return h;
    }
  };
  static constexpr long kunwatched = 1024;
  long made = 0;
  std::unordered_map<std::array<const void*, 3>, int, keyhash> counts;
};

}  // namespace QEMBRA_NS

#endif
