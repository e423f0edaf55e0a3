// Whether every edge bounding a point's cavity in a facet keeps, on the
// side its new subface is bonded from, a tetrahedron outside the volume
// cavity around it: the insertion joins the new subface to the new
// tetrahedron made from that outer face.
#include "qembra/cavity/cavity_lists.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// A point a rounding off the subfaces it splits (subfaces a rounding wide,
// their corners off one plane) can take every tetrahedron around an edge
// of its facet cavity into the volume cavity: the edge would bound a new
// subface with no new tetrahedron beside it.
bool qembramesh::cavityedgesopen(int parts, list** subceillists) {
  for (int i = 0; i < parts; i++) {
    for (int j = 0; j < subceillists[i]->len(); j++) {
      face side = cavitylists::subitem(subceillists[i], j);
      triface t;
      subfacetet(side, t);
      if (t.tet == dummytet) {
        sreverse(side);
        subfacetet(side, t);
      }
      if (t.tet == dummytet || !infected(t)) return false;
      if (!ringleaves(t, sorg(side), sdest(side))) return false;
    }
  }
  return true;
}

// Whether the turn around the edge x-y from the cavity tetrahedron t
// through cavity tetrahedra meets the hull or a tetrahedron outside the
// cavity before it comes back to t.
bool qembramesh::ringleaves(const triface& t, point x, point y) {
  triface cur = t;
  for (long steps = 0; steps <= tetpool->livecount; steps++) {
    const triface f = faceat(cur.tet, x, y, oppo(cur));
    triface n;
    tetneighbor(f, n);
    if (n.tet == dummytet || !infected(n)) return true;
    if (n.tet == t.tet) return false;
    cur = n;
  }
  return false;
}

}  // namespace QEMBRA_NS
