// The cavity of a missing region: the tetrahedra around the mesh edges that
// cross the region, their boundary faces and vertices sorted by the side of
// the facet's plane they lie on, the region subfaces the cavity crosses and
// the subfaces inside it, taken out of the mesh for later recovery.
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

namespace {
typedef qembramesh::triface triface;
typedef qembramesh::point point;

bool listedge(qembramesh::list* edges, point p, point q) {
  for (int i = 0; i < edges->len(); i++) {
    const triface& e = *static_cast<triface*>((*edges)[i]);
    point o = qembramesh::org(e), d = qembramesh::dest(e);
    if ((o == p && d == q) || (o == q && d == p)) return true;
  }
  return false;
}
}  // namespace

// Step 1: every tetrahedron around a crossing edge joins the cavity; the
// apexes met on the way give further crossing edges.
void qembramesh::crossingtets(list* crossedgelist, list* crosstetlist, const face& region,
                              int* worklist) {
  const point a = sorg(region), b = sdest(region), c = sapex(region);
  for (int i = 0; i < crossedgelist->len(); i++) {
    triface start = *static_cast<triface*>((*crossedgelist)[i]);
    start.ver &= ~1;
    if (behavior->verbose > 2) {
      std::printf("    Collect tets containing edge (%d, %d).\n", pointmark(org(start)),
                  pointmark(dest(start)));
    }
    double s0 = orient3d(a, b, c, org(start));
    triface cur = start;
    long steps = 0;
    do {
      if (!nextface(cur)) {
        internalerror("Internal error in formcavity():  A crossing edge lies on the hull.\n");
      }
      walkguard(steps, tetpool->livecount + 1, "formcavity");
      face sub;
      tetsubface(cur, sub);
      if (sub.sh != dummysh) {
        refusecrossing(region, sub);
      }
      if (!infected(cur)) {
        if (behavior->verbose > 2) {
          std::printf("      Add crossing tet (%d, %d, %d, %d).\n", pointmark(org(cur)),
                      pointmark(dest(cur)), pointmark(apex(cur)), pointmark(oppo(cur)));
        }
        infect(cur);
        crosstetlist->append(&cur);
      }
      point v = apex(cur);
      if (worklist[pointposition(v)] == 1) continue;
      double s = orient3d(a, b, c, v);
      triface next = cur;
      if (s * s0 < 0.0) {
        prevedge(next);  // from v to the edge's origin
      } else {
        nextedge(next);  // from the edge's destination to v
      }
      if (!listedge(crossedgelist, org(next), dest(next))) crossedgelist->append(&next);
    } while (apex(cur) != apex(start));
  }
}

// Step 2: the faces of the crossing tetrahedra away from their crossing
// edge that bound the cavity, and their vertices, by side of the plane.
void qembramesh::cavityfaces(list* crosstetlist, list* posfacelist, list* negfacelist,
                             list* posptlist, list* negptlist, point a, point b, point c,
                             int* worklist) {
  for (int i = 0; i < crosstetlist->len(); i++) {
    triface h = *static_cast<triface*>((*crosstetlist)[i]);
    h.ver &= ~1;
    point o = org(h), d = dest(h), x = apex(h), y = oppo(h);
    const triface sides[2] = {faceat(h.tet, d, x, y), faceat(h.tet, x, o, y)};
    for (const triface& f : sides) {
      triface n;
      tetneighbor(f, n);
      if (n.tet != dummytet && infected(n)) continue;
      point corner[3] = {org(f), dest(f), apex(f)};
      bool pos = false, neg = false;
      for (point p : corner) {
        int& w = worklist[pointposition(p)];
        if (w == 0) {
          double s = orient3d(a, b, c, p);
          if (s > 0.0) {
            w = 2;
            posptlist->append(&p);
          } else if (s < 0.0) {
            w = 3;
            negptlist->append(&p);
          }
        }
        pos = pos || w == 2;
        neg = neg || w == 3;
      }
      if (pos) {
        posfacelist->append(&f);
      } else if (neg) {
        negfacelist->append(&f);
      }
    }
  }
}

// Step 4: a subface between two cavity tetrahedra leaves the mesh and waits
// in the queue, marked, with no tetrahedron on either side.
void qembramesh::queueinnersubfaces(list* crosstetlist, queue* missingshqueue) {
  for (int i = 0; i < crosstetlist->len(); i++) {
    triface t = *static_cast<triface*>((*crosstetlist)[i]);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      tetneighbor(t, n);
      if (n.tet == dummytet || !infected(n)) continue;
      face s;
      tetsubface(t, s);
      if (s.sh == dummysh) continue;
      if (behavior->verbose > 2) {
        std::printf("    Queuing subface (%d, %d, %d).\n", pointmark(sorg(s)), pointmark(sdest(s)),
                    pointmark(sapex(s)));
      }
      tetsubdissolve(n);
      tetsubdissolve(t);
      face side = s;
      side.shver = 0;
      subfacetetdissolve(side);
      side.shver = 1;
      subfacetetdissolve(side);
      infect(s);
      sreverse(s);
      missingshqueue->push(&s);
    }
  }
}

void qembramesh::formcavity(list* missingshlist, list* crossedgelist, list* equatptlist,
                            list* crossshlist, list* crosstetlist, list* posfacelist,
                            list* negfacelist, list* horizptlist, list* posptlist, list* negptlist,
                            queue* missingshqueue, int* worklist) {
  const face first = *static_cast<face*>((*missingshlist)[0]);
  point a = sorg(first), b = sdest(first), c = sapex(first);

  crossingtets(crossedgelist, crosstetlist, first, worklist);
  cavityfaces(crosstetlist, posfacelist, negfacelist, posptlist, negptlist, a, b, c, worklist);

  // Step 3: the region subfaces that a cavity tetrahedron really crosses.
  for (int i = 0; i < missingshlist->len(); i++) {
    face s = *static_cast<face*>((*missingshlist)[i]);
    bool hit = false;
    for (int j = 0; j < crosstetlist->len() && !hit; j++) {
      triface h = *static_cast<triface*>((*crosstetlist)[j]);
      h.ver &= ~1;
      point o = org(h), d = dest(h), x = apex(h), y = oppo(h);
      hit = tri_tri_inter(sorg(s), sdest(s), sapex(s), o, d, x) == INTER_CROSSING ||
            tri_tri_inter(sorg(s), sdest(s), sapex(s), o, d, y) == INTER_CROSSING;
    }
    if (!hit) continue;
    uninfect(s);
    crossshlist->append(&s);
    point corner[3] = {sorg(s), sdest(s), sapex(s)};
    for (point p : corner) {
      if (worklist[pointposition(p)] == 4) continue;
      worklist[pointposition(p)] = 4;
      horizptlist->append(&p);
    }
  }

  queueinnersubfaces(crosstetlist, missingshqueue);

  // Step 5: every horizon point is a region point, so the array is zero
  // again after these three lists.
  list* touched[3] = {equatptlist, posptlist, negptlist};
  for (list* l : touched) {
    for (int i = 0; i < l->len(); i++) worklist[pointposition(*static_cast<point*>((*l)[i]))] = 0;
  }
}

}  // namespace QEMBRA_NS
