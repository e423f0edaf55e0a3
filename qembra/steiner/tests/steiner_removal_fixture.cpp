// Test support for the removal of facet and segment points.
#include "qembra/steiner/tests/steiner_removal_fixture.h"

#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// `seg` is a copy, so the caller's handle stays as it was. `*removed` is assigned only when the
// call returns; after a throw it keeps the caller's value, so check the returned integer first.
int removallists::segment(qembramesh& m, face seg, bool noreloc, bool* removed,
                          std::string* printed) {
  return thrown(
      [&] {
        *removed = m.suppresssegpoint(&seg, &spin, &newsegsubs, &fronts, &misfronts, &pts,
                                      &conlist, &viri, &flipq, noreloc, false);
      },
      printed);
}

int removallists::facet(qembramesh& m, face sub, bool noreloc, bool* removed,
                        std::string* printed) {
  return thrown(
      [&] {
        *removed = m.suppressfacetpoint(&sub, &fronts, &misfronts, &pts, &conlist, &viri, &flipq,
                                        noreloc, false);
      },
      printed);
}

face pieceto(qembramesh& m, point from, point p) {
  for (qembramesh::shellface g : livesubseglist(m)) {
    // Version 0 runs from g[3] to g[4], version 1 the other way: a record storing (p, a) is
    // returned as version 1, so that p is still the destination.
    if (g[4] == p && (from == nullptr || g[3] == from)) return {g, 0};
    if (g[3] == p && (from == nullptr || g[4] == from)) return {g, 1};
  }
  return {nullptr, 0};
}

face subfacewithapex(qembramesh& m, point p) {
  for (qembramesh::shellface sh : livesubfacelist(m)) {
    // Versions 0, 2 and 4 put each corner at the apex once; the odd ones only reverse the edge.
    for (int v = 0; v < 6; v += 2) {
      const face s = {sh, v};
      if (qembramesh::sapex(s) == p) return s;
    }
  }
  return {nullptr, 0};
}

void stepsbeforeremoval(qembramesh& m, bool refine) {
  m.checksubfaces = 0;
  m.steinerbudget = m.behavior->steinerlimit;
  m.transfernodes();
  m.delaunizevertices();
  m.meshsurface();
  m.markacutevertices(89.0);
  // The order matters: segments are recovered before the facets they bound, and holes are carved
  // once facets separate them from the rest.
  m.incrperturbvertices(m.behavior->coplanartolerance);
  m.delaunizesegments();
  m.constrainedfacets();
  m.carveholes();
  m.optimizemesh(false);
  if (refine) m.enforcequality();
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
