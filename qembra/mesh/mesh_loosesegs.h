// The key of the table of loose subsegments (subsegments that bound no
// facet), shared by every version: an edge by its end points in address
// order, so that either direction finds it.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_MESH_MESH_LOOSESEGS_H
#define QEMBRA_MESH_MESH_LOOSESEGS_H

#include <functional>
#include <utility>

namespace qembra_loose {

template <class point>
std::pair<point, point> loosekey(point a, point b) {
  return std::less<point>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace qembra_loose

#endif
