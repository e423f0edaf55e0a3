// The cavity of a missing region: the tetrahedra around the edges that cross
// the region's plane, their boundary faces and vertices by side of the
// plane, the region subfaces the cavity crosses (its floor), and the
// subfaces inside it, taken out of the mesh to be recovered later.
#include <cstdio>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

bool listededge(Q::list* edges, Q::point p, Q::point q) {
  for (int i = 0; i < edges->len(); i++) {
    const Q::triface& e = *static_cast<Q::triface*>((*edges)[i]);
    const Q::point o = Q::org(e), d = Q::dest(e);
    if ((o == p && d == q) || (o == q && d == p)) return true;
  }
  return false;
}

// Step 1: every tetrahedron around a crossing edge joins the cavity; the
// apexes met on the way give the further crossing edges.
void crossingtets(Q& m, Q::list* crossingedges, Q::list* crossingtets, const Q::face& first,
                  const Q::point* abc, int* worklist) {
  for (int i = 0; i < crossingedges->len(); i++) {
    Q::triface start = *static_cast<Q::triface*>((*crossingedges)[i]);
    start.ver &= ~1;
    if (m.behavior->verbose > 2) {
      std::printf("    Collect tets containing edge (%d, %d).\n", m.pointmark(Q::org(start)),
                  m.pointmark(Q::dest(start)));
    }
    const double o = orient3d(abc[0], abc[1], abc[2], Q::org(start));
    Q::triface cur = start;
    const long bound = 2 * m.tetpool->livecount + 4;
    long steps = 0;
    do {
      if (!m.getnextface(&cur, nullptr)) m.faceterror("formcavity", "A crossing edge is on the hull.");
      if (++steps > bound) m.faceterror("formcavity", "The faces around an edge form no ring.");
      Q::face sub;
      Q::tspivot(cur, sub);
      if (sub.sh != m.dummysh) m.facetscross(first, sub);
      if (!Q::infected(cur)) {
        if (m.behavior->verbose > 2) {
          std::printf("      Add crossing tet (%d, %d, %d, %d).\n", m.pointmark(Q::org(cur)),
                      m.pointmark(Q::dest(cur)), m.pointmark(Q::apex(cur)), m.pointmark(Q::oppo(cur)));
        }
        Q::infect(cur);
        crossingtets->append(&cur);
      }
      const Q::point pd = Q::apex(cur);
      if (m.facetworkslot(worklist, pd) == 1) continue;
      Q::triface next = cur;
      if (orient3d(abc[0], abc[1], abc[2], pd) * o < 0.0) {
        next.ver = Q::ve[Q::ve[next.ver]];  // from the apex to the origin
      } else {
        Q::nextedge(next);  // from the destination to the apex
      }
      if (!listededge(crossingedges, Q::org(next), Q::dest(next))) crossingedges->append(&next);
    } while (Q::apex(cur) != Q::apex(start));
  }
}

// A cavity vertex off the plane joins the vertices of its side (work value
// 2 or 3); one on the plane keeps 0.
void sortpoint(Q& m, Q::point p, Q::list* positivepoints, Q::list* negativepoints,
               const Q::point* abc, int* worklist) {
  int& w = m.facetworkslot(worklist, p);
  if (w != 0) return;
  const double s = orient3d(abc[0], abc[1], abc[2], p);
  if (s > 0.0) {
    w = 2;
    positivepoints->append(&p);
  } else if (s < 0.0) {
    w = 3;
    negativepoints->append(&p);
  }
}

// A vertex all of whose tetrahedra cross the plane (one lying just off a
// facet it does not belong to) is on no ceiling. Each side is refilled
// from its listed vertices only, so such a vertex would drop out of the
// mesh with its segments and subfaces; it is listed with its side, inside
// whose cavity it lies.
void innerpoints(Q& m, Q::list* crossingtets, Q::list* positivepoints, Q::list* negativepoints,
                 const Q::point* abc, int* worklist) {
  for (int i = 0; i < crossingtets->len(); i++) {
    const Q::triface& t = *static_cast<Q::triface*>((*crossingtets)[i]);
    const Q::point corners[4] = {Q::org(t), Q::dest(t), Q::apex(t), Q::oppo(t)};
    for (Q::point p : corners) sortpoint(m, p, positivepoints, negativepoints, abc, worklist);
  }
}

// Step 2: the faces of the crossing tetrahedra away from their crossing
// edge that bound the cavity, with their vertices by side of the plane.
void ceilings(Q& m, Q::list* crossingtets, Q::list* positivefaces, Q::list* negativefaces,
              Q::list* positivepoints, Q::list* negativepoints, const Q::point* abc, int* worklist) {
  for (int i = 0; i < crossingtets->len(); i++) {
    Q::triface h = *static_cast<Q::triface*>((*crossingtets)[i]);
    h.ver &= ~1;
    for (int side = 0; side < 2; side++) {
      Q::triface f = h;
      Q::nextedge(f);
      if (side == 1) Q::nextedge(f);
      m.getnextface(&f, nullptr);  // an even version stays in the tetrahedron
      Q::triface n;
      Q::sym(f, n);
      if (n.tet != m.dummytet && Q::infected(n)) continue;
      const Q::point corners[3] = {Q::org(f), Q::dest(f), Q::apex(f)};
      bool positive = false, negative = false;
      for (Q::point p : corners) {
        sortpoint(m, p, positivepoints, negativepoints, abc, worklist);
        const int w = m.facetworkslot(worklist, p);
        positive = positive || w == 2;
        negative = negative || w == 3;
      }
      if (positive) {
        positivefaces->append(&f);
      } else if (negative) {
        negativefaces->append(&f);
      }
    }
  }
}

// Step 3: the region subfaces a crossing tetrahedron really crosses.
void crossingsubs(Q& m, Q::list* region, Q::list* crossingtets, Q::list* crossingsubs,
                  Q::list* floorpoints, int* worklist) {
  for (int i = 0; i < region->len(); i++) {
    const Q::face s = *static_cast<Q::face*>((*region)[i]);
    const Q::point a = Q::sorg(s), b = Q::sdest(s), c = Q::sapex(s);
    bool crossed = false;
    for (int j = 0; j < crossingtets->len() && !crossed; j++) {
      Q::triface h = *static_cast<Q::triface*>((*crossingtets)[j]);
      h.ver &= ~1;  // so that the next face stays in the tetrahedron
      Q::triface g = h;
      m.getnextface(&g, nullptr);
      crossed = m.tri_tri_inter(a, b, c, Q::org(h), Q::dest(h), Q::apex(h)) == INTERSECTING ||
                m.tri_tri_inter(a, b, c, Q::org(g), Q::dest(g), Q::apex(g)) == INTERSECTING;
    }
    if (!crossed) continue;
    Q::suninfect(s);
    crossingsubs->append(&s);
    const Q::point corners[3] = {a, b, c};
    for (Q::point p : corners) {
      int& w = m.facetworkslot(worklist, p);
      if (w == 4) continue;
      w = 4;
      floorpoints->append(&p);
    }
  }
}

// Step 4: a subface between two cavity tetrahedra leaves the mesh and
// waits in the queue, marked, with no tetrahedron on either side.
void innersubs(Q& m, Q::list* crossingtets, Q::queue* missingqueue) {
  for (int i = 0; i < crossingtets->len(); i++) {
    Q::triface t = *static_cast<Q::triface*>((*crossingtets)[i]);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      Q::triface n;
      Q::sym(t, n);
      if (n.tet == m.dummytet || !Q::infected(n)) continue;
      Q::face s;
      Q::tspivot(t, s);
      if (s.sh == m.dummysh) continue;
      if (m.behavior->verbose > 2) {
        std::printf("    Queuing subface (%d, %d, %d).\n", m.pointmark(Q::sorg(s)),
                    m.pointmark(Q::sdest(s)), m.pointmark(Q::sapex(s)));
      }
      t.tet[8 + t.loc] = Q::encode(m.dummysh, 0);
      n.tet[8 + n.loc] = Q::encode(m.dummysh, 0);
      s.sh[6] = Q::encode(m.dummytet, 0);
      s.sh[7] = Q::encode(m.dummytet, 0);
      Q::sinfect(s);
      missingqueue->push(&s);
    }
  }
}

}  // namespace

void qembramesh::formcavity(list* region, list* crossingedges, list* equatorpoints,
                            list* crossingsubs, list* crossingtets, list* positivefaces,
                            list* negativefaces, list* floorpoints, list* positivepoints,
                            list* negativepoints, queue* missingqueue, int* worklist) {
  const face first = *static_cast<face*>((*region)[0]);
  const point abc[3] = {sorg(first), sdest(first), sapex(first)};
  qembra_141::crossingtets(*this, crossingedges, crossingtets, first, abc, worklist);
  ceilings(*this, crossingtets, positivefaces, negativefaces, positivepoints, negativepoints, abc,
           worklist);
  innerpoints(*this, crossingtets, positivepoints, negativepoints, abc, worklist);
  qembra_141::crossingsubs(*this, region, crossingtets, crossingsubs, floorpoints, worklist);
  innersubs(*this, crossingtets, missingqueue);
  // Every floor point is a region vertex, so these three lists reach every
  // entry set above.
  list* touched[3] = {equatorpoints, positivepoints, negativepoints};
  for (list* l : touched) {
    for (int i = 0; i < l->len(); i++) facetworkslot(worklist, *static_cast<point*>((*l)[i])) = 0;
  }
}

}  // namespace qembra_141
