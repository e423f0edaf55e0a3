// The steps a facet point and a segment point suppression share: the
// polygon around the point triangulated again, each side refilled (or
// filled from a point moved into the volume), and both given back when the
// suppression cannot complete.
#include "qembra141/steiner/steiner_local.h"

namespace qembra_141 {

using namespace steiner;

// Swaps the surroundings of a point being removed, in its facets and in the volume, and keeps the
// old records until the outcome is known. A polygon's subfaces are replaced first; then each
// side's star is gathered and marked, and its hole is filled against the new subfaces. The old and
// new lists in polygonwork and sidework carry the state between these steps. On success the old
// records are freed and then the hull entry is mended; on failure the polygons are given back
// before the sides, which need their old marks still set.
void steiner::retriangulate(Q& m, Q::point s, const Q::face& start, polygonwork& poly,
                            const worklists& w, const Q::point* closing) {
  poly.oldsubs.append(&start);
  m.formstarpolygon(s, &poly.oldsubs, w.points);
  for (int i = 0; i < poly.oldsubs.len(); i++) {
    const Q::face f = listedsub(&poly.oldsubs, i);
    const Q::point edge[2] = {Q::sorg(f), Q::sdest(f)};
    w.constraints->append(edge);
  }
  // At a segment point the outer edges run only from one segment end to the other, so the merged
  // edge must close them. Outer edges a-c, c-d and d-b with a-b added bound a quadrilateral, which
  // two new subfaces fill.
  if (closing != nullptr) w.constraints->append(closing);
  m.triangulate(m.shellmark(start.sh), m.behavior->coplanartol, w.points, w.constraints, 0, nullptr,
                w.viri, w.flipqueue);
  m.retrievenewsubs(&poly.newsubs, true);
  // The old subfaces lose their outer bonds here but are not freed, since undopolygon may need
  // them.
  m.replacepolygonsubs(&poly.oldsubs, &poly.newsubs);
  w.points->clear();
  w.constraints->clear();
  w.flipqueue->clear();
  w.viri->restart();
}

void steiner::takestar(Q& m, Q::point s, const Q::triface& t, sidework& side, list* points) {
  if (isdead(t.tet))
    internalerror("Internal error in takestar():  The mesh is not as this step expects it.\n");
  // Lets undoside pass over sides that were never reached or that face outer space.
  side.used = true;
  side.oldtets.append(&t);
  m.formstarpolyhedron(s, &side.oldtets, points, false);
  markall(&side.oldtets);
}

namespace {

// The carving of a filled hole frees the placeholders the old tetrahedra
// were bonded to behind hull faces: those faces name the outer space
// again, so that giving the side back bonds them as hull faces and no link
// names a freed record.
void droplinkstofreed(Q& m, list* oldtets) {
  for (int i = 0; i < oldtets->len(); i++) {
    Q::triface t = listedtet(oldtets, i);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      Q::triface n;
      Q::sym(t, n);
      // Links to live neighbours must stay: restorepolyhedron follows them to bond the old
      // tetrahedra back.
      if (n.tet != m.dummytet && isdead(n.tet)) tdissolve(m, t);
    }
  }
}

}  // namespace

// Tries the existing vertices first and a relocated point second; false means both failed and
// newtets is empty.
bool steiner::fillside(Q& m, Q::point s, Q::triface t, list* floors, const double* n,
                       sidework& side, const worklists& w) {
  bool filled = m.constrainedcavity(&t, floors, &side.oldtets, w.points, w.fronts, w.misfronts,
                                    &side.newtets, w.flipqueue);
  if (filled) {
    // Needed even after success, because a later side of the same point can still fail and send
    // this one through undoside.
    droplinkstofreed(m, &side.oldtets);
  } else {
    Q::point np;
    m.makepoint(&np);
    double dir[3] = {n[0], n[1], n[2]};
    if (m.findrelocatepoint(s, np, dir, w.fronts, &side.oldtets)) {
      m.relocatepoint(np, &t, w.fronts, &side.newtets, nullptr);
      m.setpointtype(np, Q::VOLUME_STEINER);
      // Remembered so that undoside can free the point and take back its count.
      side.relocated = np;
      m.relocatedcount++;
      filled = true;
    } else {
      m.deallocfaketets(w.fronts);
      m.pointdealloc(np);
      if (side.newtets.len() != 0)
        internalerror("Internal error in fillside():  The mesh is not as this step expects it.\n");
    }
  }
  w.points->clear();
  w.fronts->clear();
  w.misfronts->clear();
  w.flipqueue->clear();
  return filled;
}

void steiner::undoside(Q& m, sidework& side) {
  if (!side.used) return;
  unmarkall(&side.oldtets);
  // With no new tetrahedra, removing the marks is enough. Otherwise the neighbours are bonded back
  // to the old ones before the new ones are freed, so that none is left naming a freed record.
  if (side.newtets.len() > 0) {
    m.restorepolyhedron(&side.oldtets);
    for (int i = 0; i < side.newtets.len(); i++) {
      const Q::tetrahedron t = listedtet(&side.newtets, i).tet;
      if (!isdead(t)) m.tetrahedrondealloc(t);
    }
  }
  if (side.relocated != nullptr) {
    m.pointdealloc(side.relocated);
    m.relocatedcount--;
  }
  // The corners' links may name freed tetrahedra now.
  if (m.behavior->plcinput || m.behavior->reconstruct) {
    for (int i = 0; i < side.oldtets.len(); i++) {
      const Q::tetrahedron t = listedtet(&side.oldtets, i).tet;
      for (int c = 0; c < 4; c++) m.setpoint2tet(Q::tetcorner(t, c), Q::encode(t, 0));
    }
  }
}

void steiner::freeoldpolygon(Q& m, polygonwork& poly) {
  Q::face first = listedsub(&poly.oldsubs, 0);
  Q::triface t0, t1;
  first.shver = 0;
  Q::stpivot(first, t0);
  first.shver = 1;
  Q::stpivot(first, t1);
  // A facet with outer space on either side has one hull face per subface, so the hull count drops
  // by the subfaces lost: three old and two new give 1.
  if (t0.tet == m.dummytet || t1.tet == m.dummytet) {
    const long fewer = (long)poly.oldsubs.len() - poly.newsubs.len();
    if (fewer <= 0)
      internalerror(
          "Internal error in freeoldpolygon():  The mesh is not as this step expects it.\n");
    m.hullfacecount -= fewer;
  }
  for (int i = 0; i < poly.oldsubs.len(); i++) {
    m.shellfacedealloc(m.subfacepool, listedsub(&poly.oldsubs, i).sh);
  }
}

void steiner::undopolygon(Q& m, polygonwork& poly) {
  // The same transfer with the lists exchanged. It works because moving a bond left the old edge
  // empty, and only empty edges are filled.
  m.replacepolygonsubs(&poly.newsubs, &poly.oldsubs);
  for (int i = 0; i < poly.newsubs.len(); i++) {
    m.shellfacedealloc(m.subfacepool, listedsub(&poly.newsubs, i).sh);
  }
}

namespace {

bool hullface(Q& m, Q::triface t) {
  if (t.tet == m.dummytet || isdead(t.tet) || isplaceholder(t)) return false;
  Q::triface n;
  Q::sym(t, n);
  return n.tet == m.dummytet;
}

}  // namespace

// Runs after the old tetrahedra are freed, so that a saved entry inside the star is seen as dead
// and a hull face of the new ones replaces it.
void steiner::mendhullentry(Q& m, double* saved, sidework* sides, int n) {
  const Q::triface entry{Q::decodeptr(saved), Q::lowbits(saved, 3), 0};
  if (hullface(m, entry)) {
    m.dummytet[0] = saved;
    return;
  }
  for (int k = 0; k < n; k++) {
    for (int i = 0; i < sides[k].newtets.len(); i++) {
      Q::triface t = listedtet(&sides[k].newtets, i);
      for (t.loc = 0; t.loc < 4; t.loc++) {
        if (hullface(m, t)) {
          sethullentry(m, t);
          return;
        }
      }
    }
  }
}

}  // namespace qembra_141
