// The second-order nodes of edges on the boundary of the mesh, by their end
// points, which every version's second-order output shares: where two parts
// of the domain touch along an edge only (two boxes sharing an edge), the
// turn around the edge from one part ends at the hull before it reaches the
// other, and both parts must still take the one node of the edge.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_OUTPUT_HULLNODES_H
#define QEMBRA_OUTPUT_HULLNODES_H

#include <map>
#include <utility>

#include "qembra/mesh/mesh_loosesegs.h"

namespace QEMBRA_NS {

template <class point>
class hullnodes {
 public:
  // The node made for edge ab on an earlier turn that met the hull, or null.
  point find(point a, point b) const {
    auto it = nodes_.find(qembra_loose::loosekey(a, b));
    return it == nodes_.end() ? nullptr : it->second;
  }
  void add(point a, point b, point node) { nodes_[qembra_loose::loosekey(a, b)] = node; }

 private:
  std::map<std::pair<point, point>, point> nodes_;
};

}  // namespace QEMBRA_NS

#endif
