// Loose subsegments (those that bound no facet) during refinement and
// smoothing: the edge of one found by a walk between its end points, and
// the test that keeps a cavity from swallowing such an edge.
#include "qembra/mesh/mesh_edgering.h"
#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

// Whether every tetrahedron around t's edge is infected (in a cavity),
// turning both ways from t where the edge lies on the hull.
bool ringinfected(Q& m, const Q::triface& t) {
  const edgering r = aroundedge(m, t, [](const Q::triface& at) { return Q::infected(at); });
  if (r == edgering::unclosed) {
    internalerror(
        "Internal error in swallowsloose():  A walk in the mesh does not come back to its "
        "start.\n");
  }
  return r == edgering::every;
}

}  // namespace

bool qembramesh::tetatlooseseg(const face& seg, triface* t) {
  const point a = seg.sh[3], b = seg.sh[4];
  triface s{nullptr, 0, 0};
  point target = nullptr;
  if (!facetedge(a, b, &s, &target)) return false;
  findedge(&s, a, b);
  *t = s;
  return true;
}

bool qembramesh::swallowsloose(list* tetlist, bool enqueue) {
  if (loosesegs.empty() || tetlist == nullptr) return false;
  for (int i = 0; i < tetlist->len(); i++) {
    triface h = *static_cast<triface*>((*tetlist)[i]);
    for (h.loc = 0; h.loc < 4; h.loc++) {
      for (h.ver = 0; h.ver < 6; h.ver += 2) {
        face g = looseseg(org(h), dest(h));
        if (g.sh == dummysh || !ringinfected(*this, h)) continue;
        g.shver = 0;
        if (enqueue && badsegpool != nullptr && shellqueue(g.sh) == nullptr) enqueuebadseg(&g, false);
        return true;
      }
    }
  }
  return false;
}

}  // namespace qembra_141
