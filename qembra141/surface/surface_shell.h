// Small helpers the facet stages share: setting a subface's corners through
// a handle, bonding two subfaces at their current edges, clearing the
// subsegment link of an edge, and the point types these stages read and set.
#ifndef QEMBRA141_SURFACE_SURFACE_SHELL_H
#define QEMBRA141_SURFACE_SURFACE_SHELL_H

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace surface {

typedef qembramesh Q;

inline void setsorg(const Q::face& s, Q::point p) { s.sh[3 + Q::vo[s.shver]] = p; }
inline void setsdest(const Q::face& s, Q::point p) { s.sh[3 + Q::vd[s.shver]] = p; }
inline void setsapex(const Q::face& s, Q::point p) { s.sh[3 + Q::va[s.shver]] = p; }
inline void sprevedge(Q::face& s) { s.shver = Q::ve[Q::ve[s.shver]]; }

// Each of a and b names the other across its current edge.
inline void sbond(const Q::face& a, const Q::face& b) {
  Q::setspivot(a, b);
  Q::setspivot(b, a);
}

inline Q::face nullshell(const Q& m) { return Q::face{m.dummysh, 0}; }

// The subface's edge carries no subsegment any more.
inline void ssdissolve(const Q& m, const Q::face& s) { s.sh[8 + (s.shver >> 1)] = Q::encode(m.dummysh, 0); }

// A subsegment from a to b on no subface (a segment bounding no facet).
void makeloosesubseg(Q& m, Q::point a, Q::point b);

// A vertex of the input becomes a vertex of the facet triangulation.
inline void markfacetvertex(Q& m, Q::point p) {
  if (m.pointtype(p) == Q::VOLUME_VERTEX) m.setpointtype(p, Q::FACET_VERTEX);
}

}  // namespace surface
}  // namespace qembra_141

#endif
