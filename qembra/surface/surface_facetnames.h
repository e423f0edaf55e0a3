// The corner numbers a refused facet is named by: the input's own, as the
// file numbers them (and as the converter's -s and -d name them). The
// surface stage replaces duplicated points by the point kept for them,
// and an STL file repeats every corner, so the points a facet's
// triangulation holds carry other numbers than its file gave.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_SURFACE_FACETNAMES_H
#define QEMBRA_SURFACE_FACETNAMES_H

namespace QEMBRA_NS {
namespace facetnames {

// The first three corners of the facet's first polygon, as given, into
// `corners`; their count (0 for a polygon-less facet).
template <class Facet>
int given(const Facet& f, int corners[3]) {
  if (f.numberofpolygons <= 0 || f.polygonlist == nullptr) return 0;
  const auto& pg = f.polygonlist[0];
  if (pg.vertexlist == nullptr) return 0;
  int n = 0;
  for (; n < 3 && n < pg.numberofvertices; n++) corners[n] = pg.vertexlist[n];
  return n;
}

}  // namespace facetnames
}  // namespace QEMBRA_NS

#endif
