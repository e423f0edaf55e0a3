// Facet recovery: every subface bound to the tetrahedra at its face; the
// missing ones recovered region by region, by retriangulating the cavities
// on both sides of a region that a mesh edge crosses, or by rebuilding the
// region on the faces the tetrahedralization already has in its plane.
#include <cstdio>
#include <vector>

#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"
#include "qembra/surface/surface_duplicatewarning.h"

namespace QEMBRA_NS {

// The face of the ring around the edge of t (origin, destination) whose
// apex is c; false when the edge has none.
bool qembramesh::faceatedge(const triface& t, point c, triface* found) {
  // Both faces of each ring tetrahedron at the edge are tried, its own and the one through its
  // opposite corner. Where the ring is open, the last such face need not be the own face of
  // another entry.
  std::vector<triface> ring;
  bool closed;
  collectring(org(t), dest(t), t, true, ring, closed, nullptr);
  for (const triface& r : ring) {
    if (apex(r) == c) {
      *found = r;
      return true;
    }
    triface out = faceat(r.tet, org(r), dest(r), oppo(r));
    if (apex(out) == c) {
      *found = out;
      return true;
    }
  }
  return false;
}

// Both sides of the face get a bond. The neighbour sees the edge the other way round, so n is
// turned to dest-org and s is reversed before the second bond. At the hull there is no neighbour
// and the first bond is the only one.
void qembramesh::bindsubface(const triface& face0, face s) {
  // An even version sees the face from inside its tetrahedron.
  triface f = face0;
  f.ver &= ~1;
  findedge(&s, org(f), dest(f));
  tetsubbond(f, s);
  triface n;
  tetneighbor(f, n);
  if (n.tet != dummytet) {
    findedge(&n, dest(f), org(f));
    sreverse(s);
    tetsubbond(n, s);
  }
}

// True means that s needs no more recovery: it was bound to a face of the mesh, or deleted because
// another subface already holds that face. False means that edge a-b or the face with apex c is
// not in the mesh. The search tetrahedron moves on only once the edge is found, so the next search
// starts there.
bool qembramesh::insertsubface(face* insertsh, triface* searchtet) {
  face s = *insertsh;
  s.shver = 0;
  const point a = sorg(s), b = sdest(s), c = sapex(s);
  triface t = *searchtet;
  point e;
  if (walktoward(a, b, &t, &e) != e) return false;
  *searchtet = t;
  triface f;
  if (!faceatedge(t, c, &f)) return false;
  face existing;
  tetsubface(f, existing);
  if (existing.sh == dummysh) {
    bindsubface(f, s);
    return true;
  }
  // The names and the warning are taken while s is still linked and allocated. It must also leave
  // its rings before it is freed, or its neighbours would keep pointing at a dead subface. Callers
  // get true with s dead.
  duplicatedsubfaces.push_back(namecrossing(existing, s));
  qembra_duplicates::warnduplicated(*this, existing, s);
  leaverings(s);
  unringsubface(s);
  shellfacedealloc(subfacepool, s.sh);
  return true;
}

void qembramesh::insertallsubfaces(queue* subfacequeue) {
  triface searchtet;
  subfacepool->traversalinit();
  face s;
  while ((s.sh = shellfacetraverse(subfacepool)) != nullptr) {
    s.shver = 0;
    if (insertsubface(&s, &searchtet)) continue;
    if (behavior->verbose > 1) {
      std::printf("    Queuing subface (%d, %d, %d).\n", pointmark(sorg(s)), pointmark(sdest(s)),
                  pointmark(sapex(s)));
    }
    // Infection marks a subface as missing. The region scout reads it to find the region's border,
    // and the queue loop skips entries that have lost it.
    infect(s);
    subfacequeue->push(&s);
  }
}

bool qembramesh::scoutcrossingedge(list* missingshlist, list* boundedgelist, list* crossedgelist,
                                   int* worklist) {
  for (int i = 0; i < missingshlist->len(); i++) {
    face e = *static_cast<face*>((*missingshlist)[i]);
    for (int k = 0; k < 3; k++, snextedge(e)) {
      face g, n;
      ssubseg(e, g);
      sneighbor(e, n);
      // An edge bounds the region when it carries a subsegment, has no subface across, or has one
      // across that is not missing.
      if (g.sh != dummysh || n.sh == dummysh || !infected(n)) boundedgelist->append(&e);
    }
  }
  for (int i = 0; i < boundedgelist->len(); i++) {
    face e = *static_cast<face*>((*boundedgelist)[i]);
    const point a = sorg(e), b = sdest(e), c = sapex(e);
    triface t;
    point far;
    // A border edge that is not itself in the mesh has no ring of tetrahedra to look through.
    if (walktoward(a, b, &t, &far) != far) continue;
    std::vector<triface> ring;
    bool closed;
    collectring(org(t), dest(t), t, true, ring, closed, nullptr);
    for (const triface& r : ring) {
      point p = apex(r), q = oppo(r);
      // Vertices marked 1 count as lying exactly in the plane, so rounding cannot put them on a
      // side. Signed values 3 and -2 give -6 and the edge p-q crosses the plane; 0 and -2 give no
      // crossing.
      double sp = worklist[pointposition(p)] == 1 ? 0.0 : orient3d(a, b, c, p);
      double sq = worklist[pointposition(q)] == 1 ? 0.0 : orient3d(a, b, c, q);
      if (!(sp * sq < 0.0)) continue;
      for (int j = 0; j < missingshlist->len(); j++) {
        face s = *static_cast<face*>((*missingshlist)[j]);
        // Crossing the plane is not enough, since p-q may pass it outside the region. The triangle
        // far-p-q has to cross one of the missing subfaces. The first such edge ends the scouting.
        if (tri_tri_inter(sorg(s), sdest(s), sapex(s), far, p, q) != INTER_CROSSING) continue;
        triface edge = faceat(r.tet, p, q, org(r));
        crossedgelist->append(&edge);
        return true;
      }
    }
  }
  return false;
}

// Turns every floor subface to face the side of point x.
void qembramesh::facefloors(list* floorlist, point x) {
  // Afterwards orient3d of each floor with x is zero or negative; a floor coplanar with x stays as
  // it is.
  for (int i = 0; i < floorlist->len(); i++) {
    face* s = static_cast<face*>((*floorlist)[i]);
    if (orient3d(sorg(*s), sdest(*s), sapex(*s), x) > 0.0) sreverse(*s);
  }
}

void qembramesh::recovercrossedregion(facetlists& w, int* worklist) {
  formcavity(&w.missingsh, &w.crossedges, &w.equatpts, &w.crosssh, &w.crosstets, &w.posfaces,
             &w.negfaces, &w.horizpts, &w.pospts, &w.negpts, &w.subfaces, worklist);
  struct side {
    list* faces;
    list* pts;
  } sides[2] = {{&w.negfaces, &w.negpts}, {&w.posfaces, &w.pospts}};
  // Set for the filling of both cavities and cleared right after, so that it never outlives this
  // region.
  fillregion = *static_cast<face*>(w.missingsh[0]);
  // The two cavities share the floors in crosssh, which are therefore turned towards each side
  // just before it is filled. One point of the side is enough to orient them. A side without
  // points takes them as they stand.
  for (const side& sd : sides) {
    if (sd.pts->len() > 0) facefloors(&w.crosssh, *static_cast<point*>((*sd.pts)[0]));
    delaunizecavity(&w.crosssh, sd.faces, sd.pts, &w.horizpts, &w.fronts, &w.misfronts,
                    &w.newtets, &w.crosstets, &w.subfaces, &w.flips);
  }
  fillregion.sh = nullptr;
  // The old tetrahedra are freed only after both sides are filled, because each filling is still
  // handed their list. Those already dead are passed over.
  for (int i = 0; i < w.crosstets.len(); i++) {
    triface t = *static_cast<triface*>(w.crosstets[i]);
    if (!isdead(&t)) tetrahedrondealloc(t.tet);
  }
  // Subfaces still infected after the filling were not recovered and go back into the queue for
  // another round.
  for (int i = 0; i < w.missingsh.len(); i++) {
    face s = *static_cast<face*>(w.missingsh[i]);
    if (!isdeadshell(s.sh) && infected(s)) w.subfaces.push(&s);
  }
  list* cavity[] = {&w.crosssh, &w.crosstets, &w.posfaces, &w.negfaces, &w.horizpts,
                    &w.pospts, &w.negpts, &w.fronts, &w.misfronts, &w.newtets};
  for (list* l : cavity) l->clear();
}

// The region of missing subfaces grown from s, recovered either way.
void qembramesh::recoverregion(face s, facetlists& w, int* worklist) {
  if (behavior->verbose > 1) {
    std::printf("    Recover subface (%d, %d, %d).\n", pointmark(sorg(s)), pointmark(sdest(s)),
                pointmark(sapex(s)));
  }
  formmissingregion(&s, &w.missingsh, &w.equatpts, worklist);
  // The border edges gathered by the scout are used again by the rearrangement when no crossing
  // edge turns up.
  if (scoutcrossingedge(&w.missingsh, &w.boundedges, &w.crossedges, worklist)) {
    recovercrossedregion(w, worklist);
  } else {
    rearrangesubfaces(&w.missingsh, &w.boundedges, &w.equatpts, worklist);
  }
  // The lists are shared by all regions, so they must be empty before the next one is grown. The
  // queue in w.subfaces is left alone, as it holds the work still to do.
  list* region[] = {&w.missingsh, &w.boundedges, &w.crossedges, &w.equatpts};
  for (list* l : region) l->clear();
}

// Elements are stored untyped with the sizes given here, so a cast that reads one back must name
// the same type.
qembramesh::facetlists::facetlists()
    : missingsh((int)sizeof(face), nullptr),
      boundedges((int)sizeof(face), nullptr),
      crosssh((int)sizeof(face), nullptr),
      crossedges((int)sizeof(triface), nullptr),
      crosstets((int)sizeof(triface), nullptr),
      posfaces((int)sizeof(triface), nullptr),
      negfaces((int)sizeof(triface), nullptr),
      fronts((int)sizeof(triface), nullptr),
      misfronts((int)sizeof(triface), nullptr),
      newtets((int)sizeof(triface), nullptr),
      equatpts((int)sizeof(point), nullptr),
      horizpts((int)sizeof(point), nullptr),
      pospts((int)sizeof(point), nullptr),
      negpts((int)sizeof(point), nullptr),
      subfaces((int)sizeof(face)),
      flips((int)sizeof(badface)) {}

void qembramesh::constrainedfacets() {
  if (!behavior->quiet) std::printf("Constraining facets.\n");
  facetlists w;
  // Marks by point position; points made while recovering (above points)
  // are never region vertices, but get room too.
  int top = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    if (pointposition(p) > top) top = pointposition(p);
  }
  // With a highest position of 100 and 40 live subfaces this makes 142 marks, all zero at first.
  std::vector<int> worklist((size_t)top + 2 + (size_t)subfacepool->livecount, 0);
  storepointtets();
  insertallsubfaces(&w.subfaces);
  while (!w.subfaces.empty()) {
    face s = *static_cast<face*>(w.subfaces.pop());
    // Entries can go stale while they wait: a subface may have been deleted, or recovered along
    // with the region of an earlier one.
    if (s.sh == nullptr || isdeadshell(s.sh) || !infected(s)) continue;
    s.shver &= ~1;
    triface searchtet;
    // Recovering another region may have made this face meanwhile, so a plain insertion is tried
    // again first. After a true result the subface may have been deleted as a duplicate, hence the
    // test before its mark is cleared.
    if (insertsubface(&s, &searchtet)) {
      if (!isdeadshell(s.sh)) uninfect(s);
      continue;
    }
    recoverregion(s, w, worklist.data());
  }
  // Raised only when the queue has run empty, so the recovery above runs before this function sets
  // them.
  checksubfaces = 1;
  subfacecheck = 1;
  subfaceconstrained = 1;
  if (behavior->verbose) {
    std::printf("  The biggest cavity: %d faces, %d vertices\n", maxcavfaces, maxcavverts);
    std::printf("  Enlarged %d times\n", expandcount);
  }
}

}  // namespace QEMBRA_NS
