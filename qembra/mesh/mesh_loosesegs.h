// The key of the table of loose subsegments (subsegments that bound no
// facet), shared by every version: an edge by its end points in address
// order, so that either direction finds it.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_MESH_MESH_LOOSESEGS_H
#define QEMBRA_MESH_MESH_LOOSESEGS_H

#include <cstddef>
#include <functional>
#include <utility>

namespace qembra_loose {

template <class point>
std::pair<point, point> loosekey(point a, point b) {
  return std::less<point>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
}

// The table's hash of a key: every refinement cavity near segments inside
// the volume looks up each edge of its tetrahedra.
struct loosehash {
  template <class point>
  size_t operator()(const std::pair<point, point>& k) const {
    const size_t a = std::hash<point>()(k.first), b = std::hash<point>()(k.second);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
  }
};

}  // namespace qembra_loose

#endif
