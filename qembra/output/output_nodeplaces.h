// Second-order nodes at the place of another node, which every version's
// second-order output warns of: on an edge a few units in the last place
// long (points on the grid of doubles far from the origin), the midpoint
// rounds onto an end or onto the rounded midpoint of another edge, and the
// coordinates cannot hold the nodes apart.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_OUTPUT_NODEPLACES_H
#define QEMBRA_OUTPUT_NODEPLACES_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace QEMBRA_NS {

// Of `made` (new nodes among the points `all`), those whose coordinates
// another point of `all` has too.
template <class point>
long newnodesatsharedplaces(const std::vector<point>& all, std::vector<point> made) {
  std::sort(made.begin(), made.end());
  struct placed {
    std::array<double, 3> at;
    bool isnew;
  };
  std::vector<placed> places;
  places.reserve(all.size());
  for (point p : all) {
    places.push_back({{p[0], p[1], p[2]}, std::binary_search(made.begin(), made.end(), p)});
  }
  std::sort(places.begin(), places.end(),
            [](const placed& a, const placed& b) { return a.at < b.at; });
  long shared = 0;
  for (size_t i = 0; i < places.size();) {
    size_t j = i;
    long fresh = 0;
    while (j < places.size() && places[j].at == places[i].at) fresh += places[j++].isnew ? 1 : 0;
    if (j - i > 1) shared += fresh;
    i = j;
  }
  return shared;
}

// The warning a mesh with such nodes must not go out without (silent with
// -Q, as every warning). One line: the callers sort the generator's lines
// between their streams one by one, and a warning's own second line went
// to the other stream.
inline void warnsharednodeplaces(long shared) {
  if (shared == 0) return;
  std::printf(
      "Warning:  %ld second-order nodes lie at the place of another node: edges a few units in "
      "the last place long have midpoints the coordinates cannot hold apart.\n",
      shared);
}

}  // namespace QEMBRA_NS

#endif
