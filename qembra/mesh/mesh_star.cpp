// The star of a point: its subfaces within a facet region, or its
// tetrahedra, with the vertices of their rims.
#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"


#define STAR_ASSERT(expr) QEMBRA_MESH_ASSERT("qembra142/qembramesh_star", expr)

namespace QEMBRA_NS {

void qembramesh::formstarpolygon(point pt, list* shlist, list* ptlist) {
  face* first = static_cast<face*>((*shlist)[0]);
  int i;
  for (i = 0; i < 3; i++) {
    first->shver = 2 * i;
    if (sapex(*first) == pt) break;
  }
  STAR_ASSERT(i < 3);
  const face startsh = *first;
  const point o = sorg(startsh), d = sdest(startsh);
  if (ptlist != nullptr) {
    ptlist->append(&o);
    ptlist->append(&d);
  }

  // Left: across the edges leaving pt, until a subsegment, the facet's end
  // or the closing of the fan at d.
  face lnextsh = startsh;
  long steps = 0;
  for (;;) {
    sprevedge(lnextsh);
    STAR_ASSERT(sorg(lnextsh) == pt);
    face seg, next;
    ssubseg(lnextsh, seg);
    if (seg.sh != dummysh) break;
    sneighbor(lnextsh, next);
    if (next.sh == dummysh) break;
    lnextsh = next;
    if (sdest(lnextsh) != pt) sreverse(lnextsh);
    STAR_ASSERT(sdest(lnextsh) == pt);
    sprevedge(lnextsh);
    shlist->append(&lnextsh);
    if (sorg(lnextsh) == d) return;  // the star is closed
    if (ptlist != nullptr) {
      point p = sorg(lnextsh);
      ptlist->append(&p);
    }
    walkguard(steps, subfacepool->livecount + 1, "formstarpolygon");
  }

  // Right: the other way from the first subface.
  face rnextsh = startsh;
  steps = 0;
  for (;;) {
    snextedge(rnextsh);
    STAR_ASSERT(sdest(rnextsh) == pt);
    face seg, next;
    ssubseg(rnextsh, seg);
    if (seg.sh != dummysh) break;
    sneighbor(rnextsh, next);
    if (next.sh == dummysh) break;
    rnextsh = next;
    if (sorg(rnextsh) != pt) sreverse(rnextsh);
    STAR_ASSERT(sorg(rnextsh) == pt);
    snextedge(rnextsh);
    shlist->append(&rnextsh);
    if (sdest(rnextsh) == o) return;
    if (ptlist != nullptr) {
      point p = sdest(rnextsh);
      ptlist->append(&p);
    }
    walkguard(steps, subfacepool->livecount + 1, "formstarpolygon");
  }
}

namespace {
// Sets the handle to the face opposite pt; false when pt is no corner.
bool faceopposite(qembramesh::triface& t, qembramesh::point pt) {
  for (t.loc = 0; t.loc < 4; t.loc++) {
    if (qembramesh::oppo(t) == pt) break;
  }
  t.ver = 0;
  return t.loc < 4;
}
}  // namespace

void qembramesh::formstarpolyhedron(point pt, list* tetlist, list* ptlist, bool complete) {
  triface starttet = *static_cast<triface*>((*tetlist)[0]);
  faceopposite(starttet, pt);
  STAR_ASSERT(starttet.loc < 4);
  *static_cast<triface*>((*tetlist)[0]) = starttet;
  infect(starttet);
  if (ptlist != nullptr) {
    point corners[3] = {org(starttet), dest(starttet), apex(starttet)};
    for (point p : corners) {
      markpoint(p);
      ptlist->append(&p);
    }
  }

  // Breadth first: the list grows while it is read.
  for (int i = 0; i < tetlist->count; i++) {
    triface cur = *static_cast<triface*>((*tetlist)[i]);
    for (int v = 0; v < 6; v += 2) {
      cur.ver = v;
      triface side = cur;
      nextfaceinside(side);  // the face through this edge and pt
      if (!complete && behavior->withshells) {
        face s;
        tetsubface(side, s);
        if (s.sh != dummysh) continue;
      }
      triface neightet;
      tetneighbor(side, neightet);
      if (neightet.tet == dummytet || infected(neightet)) continue;
      faceopposite(neightet, pt);
      STAR_ASSERT(neightet.loc < 4);
      infect(neightet);
      tetlist->append(&neightet);
      if (ptlist != nullptr) {
        findedge(&neightet, org(cur), dest(cur));
        point p = apex(neightet);
        if (!pointmarked(p)) {
          markpoint(p);
          ptlist->append(&p);
        }
      }
    }
  }

  for (int i = 0; i < tetlist->count; i++) uninfect(*static_cast<triface*>((*tetlist)[i]));
  if (ptlist != nullptr) {
    for (int i = 0; i < ptlist->count; i++) unmarkpoint(*static_cast<point*>((*ptlist)[i]));
  }
}

}  // namespace QEMBRA_NS
