// Filling the star of a point being removed without taking more of the old
// mesh in: the small Delaunay mesh of the star's vertices, its faces matched
// with the star's fronts, the missing fronts brought in by constrained
// flips, or everything new given back when they cannot be.
#include <cstdio>
#include <vector>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

typedef qembramesh::triface triface;
typedef qembramesh::point point;

int sign(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

}  // namespace

bool qembramesh::constrainedcavity(triface* oldtet, list* floorlist, list* ceillist,
                                   list* ptlist, list* frontlist, list* misfrontlist,
                                   list* newtetlist, queue* flipque) {
  if (behavior->verbose > 1) {
    std::printf("    Constrained cavity (%d floors, %d ceilings, %d vertices).\n",
                floorlist->len(), ceillist->len(), ptlist->len());
  }
  frontlist->clear();
  misfrontlist->clear();
  newtetlist->clear();
  initializecavity(floorlist, ceillist, frontlist);
  delaunizecavvertices(oldtet, ptlist, nullptr, newtetlist, flipque);

  // Fronts on one face are glued only once the cavity is kept: the glue
  // rebonds the old mesh, and a cavity given up must leave it unchanged,
  // every front back in the front list.
  list flat((int)sizeof(triface), nullptr, 16, 16);
  if (!identifyfronts(frontlist, misfrontlist, newtetlist, &flat)) {
    // Flips at the small mesh's hull move the hull entry into it; the old
    // mesh's entry is put back whatever the outcome.
    double* const entry = dummytet[0];
    const long hullfaces = hullfacecount;
    recenttet = *static_cast<triface*>((*newtetlist)[0]);
    int before;
    do {
      before = misfrontlist->len();
      recovermissingfronts(frontlist, misfrontlist, newtetlist, flipque);
    } while (misfrontlist->len() > 0 && misfrontlist->len() < before);
    retrievenewtets(newtetlist);
    dummytet[0] = entry;
    hullfacecount = hullfaces;
  }

  if (misfrontlist->len() == 0 && !(cavitygiveup && cavitygiveup()) &&
      !carvingkeepsflat(newtetlist)) {
    for (int i = 0; i + 1 < flat.len(); i += 2) {
      gluefronts(static_cast<triface*>(flat[i]), static_cast<triface*>(flat[i + 1]));
    }
    carvecavity(newtetlist, misfrontlist, nullptr);
    return true;
  }
  for (int i = 0; i < flat.len(); i++) frontlist->append(flat[i]);
  giveupcavity(frontlist, misfrontlist, newtetlist);
  return false;
}

// One pass over the missing fronts; a recovered front joins the front list
// (the last missing one takes its place).
void qembramesh::recovermissingfronts(list* frontlist, list* misfrontlist, list* newtetlist,
                                      queue* flipque) {
  for (int i = 0; i < misfrontlist->len(); i++) {
    triface* front = static_cast<triface*>((*misfrontlist)[i]);
    front->ver |= 1;
    if (behavior->verbose > 1) {
      std::printf("    Recover face (%d, %d, %d).\n", pointmark(org(*front)),
                  pointmark(dest(*front)), pointmark(apex(*front)));
    }
    const bool recovered = recoverfront(front, newtetlist, flipque);
    if (recovered) {
      frontlist->append(front);
      misfrontlist->del(i, 0);
      i--;
    }
    repairflips(flipque);
  }
}

// Frees the small mesh and hands every front back in the front list; the
// old mesh is as it was before the cavity was formed, but for its fronts.
void qembramesh::giveupcavity(list* frontlist, list* misfrontlist, list* newtetlist) {
  detachauxsubfaces(newtetlist);
  // The list may still name records the flips of the small mesh freed (and
  // may have handed out again, so named twice): each live one goes once,
  // placeholders stay with the fronts that own them.
  std::vector<tetrahedron> small;
  for (int i = 0; i < newtetlist->len(); i++) {
    triface t = *static_cast<triface*>((*newtetlist)[i]);
    if (t.tet == nullptr || isdead(&t) || isplaceholder(t) || infected(t)) continue;
    infect(t);
    small.push_back(t.tet);
  }
  for (tetrahedron t : small) tetrahedrondealloc(t);
  newtetlist->clear();
  for (int i = 0; i < misfrontlist->len(); i++) frontlist->append((*misfrontlist)[i]);
  misfrontlist->clear();
}

bool qembramesh::recoverfront(triface* front, list* newtetlist, queue* flipque) {
  // Every flip below changes the small mesh; more flips than it could
  // ever need mean the flips go round in circles, and the front is given
  // up rather than the run.
  const long limit = 16 * (tetpool->livecount + 16);
  for (long flips = 0; flips < limit; flips++) {
    triface edge;
    if (!findfrontedge(front, newtetlist, &edge)) return false;
    const point a = org(*front), b = dest(*front), c = apex(*front);
    std::vector<triface> ring;
    bool closed;
    collectring(a, b, edge, true, ring, closed, nullptr);
    for (const triface& r : ring) {
      triface f = r;
      if (apex(f) != c) f = faceat(r.tet, a, b, oppo(r));
      if (apex(f) != c) continue;
      face aux;
      tetsubface(f, aux);
      // A face standing for another front already: the flat cavity case,
      // which only the matching of all fronts sorts out.
      if (aux.sh != dummysh) return false;
      insertauxsubface(front, &f);
      return true;
    }
    std::vector<triface> cross = crossingfaces(a, b, c, ring);
    bool flipped = false;
    for (triface& cf : cross) {
      if (behavior->verbose > 2) {
        std::printf("    Get crossface (%d, %d, %d).\n", pointmark(org(cf)), pointmark(dest(cf)),
                    pointmark(apex(cf)));
      }
      if (constrainedflip(&cf, front, flipque)) {
        flipped = true;
        break;
      }
    }
    if (!flipped) return false;
  }
  return false;
}

// An edge of the front in the small mesh: up to one try per edge of the
// front, each turning the front to its next edge; after three failures the
// front has its version again and the result is false.
bool qembramesh::findfrontedge(triface* front, list* newtetlist, triface* edge) {
  for (int attempt = 0; attempt < 3; attempt++, nextedge(*front)) {
    const point a = org(*front), b = dest(*front);
    triface h = locatecavityvertex(a, newtetlist);
    const raydirection dir = finddirection(&h, b, newtetlist->len());
    if (dir == RAYAPEX) turntodest(&h, apex(h));
    if (dir == RAYOPPO) turntodest(&h, oppo(h));
    if (dir == RAYHULL) h = newtetwithedge(a, b, newtetlist, h);
    if (org(h) == a && dest(h) == b) {
      *edge = h;
      return true;
    }
  }
  return false;
}

// A live tetrahedron of the small mesh turned to have its origin at a.
qembramesh::triface qembramesh::locatecavityvertex(point a, list* newtetlist) {
  triface start = cavitysearchstart(newtetlist);
  if (preciselocate(a, &start, tetpool->livecount) != ONVERTEX || !findorg(&start, a)) {
    // The list still holds the records the flips gave back; the mesh they
    // left is gathered again from the live ones before the search.
    triface keep = recenttet;
    if (keep.tet != nullptr && keep.tet != dummytet && !isdead(&keep)) {
      keep.ver = 0;
      newtetlist->append(&keep);
    }
    retrievenewtets(newtetlist);
    start.tet = nullptr;
    for (int i = 0; i < newtetlist->len() && start.tet == nullptr; i++) {
      triface t = *static_cast<triface*>((*newtetlist)[i]);
      if (cornerslot(t.tet, a) >= 0) start = t;
    }
    if (start.tet == nullptr && fillregion.sh != nullptr) unclosedfill();
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", start.tet != nullptr);
    findorg(&start, a);
  }
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", org(start) == a);
  recenttet = start;
  return start;
}

// The ray from a to b left through the hull of the small mesh: a live new
// tetrahedron with both a and b as corners, turned to run a -> b (h when
// there is none).
qembramesh::triface qembramesh::newtetwithedge(point a, point b, list* newtetlist, triface h) {
  for (int i = 0; i < newtetlist->len(); i++) {
    triface t = *static_cast<triface*>((*newtetlist)[i]);
    if (t.tet == nullptr || isdead(&t)) continue;
    const int sa = cornerslot(t.tet, a), sb = cornerslot(t.tet, b);
    if (sa < 0 || sb < 0) continue;
    // The record's face need not hold the edge; two of the four do.
    for (t.loc = 0; t.loc < 4; t.loc++) {
      if (slots2ver[t.loc][sa][sb] < 0) continue;
      t.ver = slots2ver[t.loc][sa][sb];
      return t;
    }
  }
  return h;
}

// The faces of the small mesh that cross the front abc near its edge ab,
// in the order they are to be tried. `ring` holds the tetrahedra around
// ab in turning order, each run a -> b.
std::vector<qembramesh::triface> qembramesh::crossingfaces(point a, point b, point c,
                                                           const std::vector<triface>& ring) {
  std::vector<triface> out;
  for (const triface& r : ring) {
    const point k = apex(r), f = oppo(r);
    // The face abk in the front's plane, k on c's side of ab: the face
    // through k and f on the side that holds c crosses the front.
    for (int side = 0; side < 2; side++) {
      const point kk = side == 0 ? k : f, ff = side == 0 ? f : k;
      if (orient3d(a, b, c, kk) != 0.0) continue;
      const int s1 = sign(orient3d(a, b, ff, c)), s2 = sign(orient3d(a, b, ff, kk));
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", s1 != 0 && s2 != 0);
      if (s1 != s2) continue;
      const int s3 = sign(orient3d(b, c, ff, kk)), s4 = sign(orient3d(b, c, ff, a));
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", s3 != 0 && s4 != 0);
      out.push_back(s3 == s4 ? faceat(r.tet, b, kk, ff) : faceat(r.tet, kk, a, ff));
      return out;
    }
  }
  for (const triface& r : ring) {
    const point k = apex(r), f = oppo(r);
    // c strictly inside the wedge between the tetrahedron's two faces at ab.
    const double ok = orient3d(a, b, k, c), of = orient3d(a, b, f, c);
    if (sign(ok) != sign(orient3d(a, b, k, f)) || sign(of) != sign(orient3d(a, b, f, k))) continue;
    const triface faces[2] = {faceat(r.tet, a, k, f), faceat(r.tet, b, k, f)};
    for (const triface& cf : faces) {
      if (tri_tri_inter(org(cf), dest(cf), apex(cf), a, b, c) == INTER_CROSSING) out.push_back(cf);
    }
    return out;
  }
  return out;
}

}  // namespace QEMBRA_NS
