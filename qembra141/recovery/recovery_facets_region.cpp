// A missing region of a facet (the missing subfaces reachable across edges
// that are no segments) and the search for an edge of the tetrahedralization
// that crosses it.
#include <cstdio>
#include <initializer_list>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

void qembramesh::formmissingregion(face* seed, list* region, list* equatorpoints, int* worklist) {
  region->append(seed);
  point corners[3] = {sorg(*seed), sdest(*seed), sapex(*seed)};
  for (point p : corners) {
    facetworkslot(worklist, p) = 1;
    equatorpoints->append(&p);
  }
  // The mark doubles as "not listed yet" while the region grows.
  suninfect(*seed);
  for (int i = 0; i < region->len(); i++) {
    face cur = *static_cast<face*>((*region)[i]);
    for (int k = 0; k < 3; k++, senext(cur)) {
      face seg, nb;
      sspivot(cur, seg);
      if (seg.sh != dummysh) continue;
      spivot(cur, nb);
      if (nb.sh == dummysh || !sinfected(nb)) continue;
      if (sorg(nb) != sdest(cur)) sesym(nb);
      if (behavior->verbose > 2) {
        std::printf("    Add missing subface (%d, %d, %d).\n", pointmark(sorg(nb)),
                    pointmark(sdest(nb)), pointmark(sapex(nb)));
      }
      region->append(&nb);
      suninfect(nb);
      point v = sapex(nb);
      if (facetworkslot(worklist, v) == 0) {
        facetworkslot(worklist, v) = 1;
        equatorpoints->append(&v);
      }
    }
  }
  for (int i = 0; i < region->len(); i++) sinfect(*static_cast<face*>((*region)[i]));
}

bool qembramesh::crossingedgeat(const triface& f, const face& e, point target, list* region,
                                int* worklist, triface* edge) {
  const point pa = sorg(e), pb = sdest(e), pc = sapex(e);
  const point pd = apex(f), pe = oppo(f);
  const double s = facetworkslot(worklist, pd) == 1 ? 0.0 : orient3d(pa, pb, pc, pd);
  const double o = facetworkslot(worklist, pe) == 1 ? 0.0 : orient3d(pa, pb, pc, pe);
  if (!(s * o < 0.0)) return false;
  for (int r = 0; r < region->len(); r++) {
    const face m = *static_cast<face*>((*region)[r]);
    if (tri_tri_inter(sorg(m), sdest(m), sapex(m), target, pd, pe) != INTERSECTING) continue;
    // The edge from the apex to the opposite corner.
    triface x = f;
    x.ver &= ~1;
    nextedge(x);
    getnextface(&x, nullptr);
    nextedge(x);
    if (org(x) == pe && dest(x) == pd) reverseedge(x);
    if (org(x) != pd || dest(x) != pe) {
      faceterror("scoutcrossingedge", "The crossing edge is not where it was found.");
    }
    *edge = x;
    return true;
  }
  return false;
}

bool qembramesh::scoutcrossingedge(list* region, list* boundaryedges, list* crossingedges,
                                   int* worklist) {
  for (int i = 0; i < region->len(); i++) {
    face cur = *static_cast<face*>((*region)[i]);
    for (int k = 0; k < 3; k++, senext(cur)) {
      face seg, nb;
      sspivot(cur, seg);
      spivot(cur, nb);
      if (seg.sh != dummysh || nb.sh == dummysh || !sinfected(nb)) boundaryedges->append(&cur);
    }
  }
  list ring((int)sizeof(triface), nullptr);
  for (int i = 0; i < boundaryedges->len(); i++) {
    const face e = *static_cast<face*>((*boundaryedges)[i]);
    triface t;
    point target;
    if (!facetedge(sorg(e), sdest(e), &t, &target)) {
      faceterror("scoutcrossingedge", "A boundary edge of a missing region is not in the mesh.");
    }
    ring.clear();
    facetring(t, &ring);
    // The ring names each face around the edge once, in one of its two
    // tetrahedra; which one depends on where the turn started, so both
    // are looked at, or a tetrahedron the region passes through may be
    // missed.
    for (int j = 0; j < ring.len(); j++) {
      const triface f = *static_cast<triface*>(ring[j]);
      triface n;
      sym(f, n);
      if (n.tet != dummytet) findedge(&n, org(f), dest(f));
      for (const triface& g : {f, n}) {
        if (g.tet == dummytet) continue;
        triface x;
        if (!crossingedgeat(g, e, target, region, worklist, &x)) continue;
        crossingedges->append(&x);
        return true;
      }
    }
  }
  return false;
}

}  // namespace qembra_141
