// Removing a point inside a facet: the facet's polygon around it
// triangulated anew, the star on each side of the facet refilled (or filled
// from a relocated point), or every change undone; and these steps as the
// removal of a segment point shares them.
#include <cstdio>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"
#include "qembra/steiner/steiner_suppress.h"

namespace QEMBRA_NS {

namespace {
typedef qembramesh::face face;
typedef qembramesh::triface triface;
typedef qembramesh::point point;

// The summed area of the subfaces in subs.
double polygonarea(const qembramesh::list* subs) {
  double sum = 0.0;
  for (int i = 0; i < subs->len(); i++) {
    const face s = *static_cast<const face*>((*subs)[i]);
    double u[3], v[3], n[3];
    vec::sub(qembramesh::sdest(s), qembramesh::sorg(s), u);
    vec::sub(qembramesh::sapex(s), qembramesh::sorg(s), v);
    vec::cross(u, v, n);
    sum += 0.5 * vec::len(n);
  }
  return sum;
}

// Corners a little off one plane change a polygon's area by far less than
// this share when it is triangulated anew; a fold adds a whole triangle.
constexpr double foldslack = 1e-6;

}  // namespace

bool qembramesh::suppressfacetpoint(face* supsh, list* frontlist, list* misfrontlist,
                                    list* ptlist, list* conlist, memorypool* viri,
                                    queue* flipque, bool noreloc, bool optflag) {
  (void)optflag;
  const point p = sapex(*supsh);
  if (behavior->verbose > 1) std::printf("    Suppress point %d in facet.\n", pointmark(p));
  double* const entry = dummytet[0];
  suppresspolygon poly;
  retriangulatepolygon(p, *supsh, poly, ptlist, conlist, viri, flipque, nullptr);
  suppressside sides[2];
  if (polygonarea(&poly.newsubs) > polygonarea(&poly.oldsubs) * (1.0 + foldslack)) {
    // The new triangulation covers more than the old polygon: it folds
    // over itself, and the point stays.
    unsuppcount++;
    undosuppression(&poly, 1, sides, 0, entry);
    return false;
  }

  bool ok = true;
  for (int side = 0; side < 2 && ok; side++) {
    // The second side is the subface seen the other way.
    face s = *supsh;
    if (side == 1) sreverse(s);
    ok = fillside(p, s, &poly.newsubs, sides[side], frontlist, misfrontlist, ptlist, flipque,
                  noreloc);
    ptlist->clear();
    frontlist->clear();
    misfrontlist->clear();
    flipque->clear();
  }
  if (!ok) {
    unsuppcount++;
    undosuppression(&poly, 1, sides, 2, entry);
    return false;
  }

  setpointtype(p, UNUSEDPOINT);
  unusedcount++;
  freeoldpolygon(poly);
  freeoldstars(sides, 2);
  mendhullentry(entry, sides, 2);
  return true;
}

// The old subfaces around p (the polygon's vertices into ptlist, the edges
// opposite p into conlist), the polygon triangulated without p, and the
// polygon's bonds moved to the new subfaces. A point inside a segment
// closes its polygon with the edge `closing` (two points) that replaces
// the segment's two pieces. The work lists are left empty.
void qembramesh::retriangulatepolygon(point p, face start, suppresspolygon& poly, list* ptlist,
                                      list* conlist, memorypool* viri, queue* flipque,
                                      const point* closing) {
  list* const oldsubs = &poly.oldsubs;
  oldsubs->append(&start);
  formstarpolygon(p, oldsubs, ptlist);
  for (int i = 0; i < oldsubs->len(); i++) {
    face s = *static_cast<face*>((*oldsubs)[i]);
    findorg(&s, p);
    snextedge(s);
    const point pair[2] = {sorg(s), sdest(s)};
    conlist->append(pair);
  }
  if (closing != nullptr) conlist->append(closing);
  const face first = *static_cast<face*>((*oldsubs)[0]);
  // The polygon's corners come from an earlier refinement and may lie a
  // little off one plane; a flip that folds its triangulation would leave
  // the walks along its edges without an end.
  convexflipsonly = true;
  triangulate(shellmark(first), behavior->coplanartolerance, ptlist, conlist, 0, nullptr, viri,
              flipque);
  convexflipsonly = false;
  retrievenewsubs(&poly.newsubs, true);
  replacepolygonsubs(oldsubs, &poly.newsubs);
  ptlist->clear();
  conlist->clear();
  flipque->clear();
  viri->restart();
}

// Fills the side of the facet that s faces: the star of p there refilled
// by the constrained cavity, else from a relocated point (unless that is
// off). False when the side could be filled neither way.
bool qembramesh::fillside(point p, face s, list* newsubs, suppressside& sd, list* frontlist,
                          list* misfrontlist, list* ptlist, queue* flipque, bool noreloc) {
  triface t;
  subfacetet(s, t);
  if (t.tet == dummytet) return true;
  takestar(p, t, sd, ptlist);
  double normal[3];
  orientnewsubs(newsubs, &s, normal);
  return fillstar(p, t, newsubs, normal, sd, frontlist, misfrontlist, ptlist, flipque, noreloc);
}

// The star of p from t (each at its face opposite p), its rim vertices
// into ptlist. Its tetrahedra stay infected while the removal holds them:
// the enlargement of a relocated point's star and the undo go by that.
void qembramesh::takestar(point p, const triface& t, suppressside& sd, list* ptlist) {
  sd.used = true;
  sd.oldtets.append(&t);
  formstarpolyhedron(p, &sd.oldtets, ptlist, false);
  for (int i = 0; i < sd.oldtets.len(); i++) infect(*static_cast<triface*>(sd.oldtets[i]));
}

// The star of p in sd (its rim vertices in ptlist) refilled over the floor
// by the constrained cavity, else from a new point placed along `normal`
// (unless relocation is off). False when neither way fills it; the fake
// tetrahedra of the fronts are freed then and nothing new is left.
bool qembramesh::fillstar(point p, triface t, list* floor, const double* normal,
                          suppressside& sd, list* frontlist, list* misfrontlist, list* ptlist,
                          queue* flipque, bool noreloc) {
  triface old = t;
  if (constrainedcavity(&old, floor, &sd.oldtets, ptlist, frontlist, misfrontlist, &sd.newtets,
                        flipque)) {
    droplinkstofreed(&sd.oldtets);
    return true;
  }
  if (noreloc) {
    deallocfaketets(frontlist);
    return false;
  }
  point np;
  makepoint(&np);
  double dir[3] = {normal[0], normal[1], normal[2]};
  if (!findrelocatepoint(p, np, dir, frontlist, &sd.oldtets)) {
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", sd.newtets.len() == 0);
    deallocfaketets(frontlist);
    setpointtype(np, DEADPOINT);
    pointdealloc(np);
    return false;
  }
  relocatepoint(np, &old, frontlist, &sd.newtets, nullptr);
  setpointtype(np, VOLUMEPOINT);
  sd.relocated = np;
  relocatedcount++;
  return true;
}

// The carving frees the placeholders behind the star's hull faces, which
// the star still links to: those faces are on the hull again, so that an
// undo bonds them back as hull faces and nothing links to a freed record.
void qembramesh::droplinkstofreed(list* oldtets) {
  for (int i = 0; i < oldtets->len(); i++) {
    triface t = *static_cast<triface*>((*oldtets)[i]);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      tetneighbor(t, n);
      if (n.tet != dummytet && isdead(n.tet)) tetdissolve(t);
    }
  }
}

// A removal done: the polygon's old subfaces are freed. On the hull they
// were hull faces of the mesh's bookkeeping, and the new ones are fewer.
void qembramesh::freeoldpolygon(suppresspolygon& poly) {
  face first = *static_cast<face*>(poly.oldsubs[0]);
  triface t0, t1;
  first.shver = 0;
  subfacetet(first, t0);
  first.shver = 1;
  subfacetet(first, t1);
  if (t0.tet == dummytet || t1.tet == dummytet) {
    const long saved = (long)poly.oldsubs.len() - poly.newsubs.len();
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", saved > 0);
    hullfacecount -= saved;
  }
  for (int i = 0; i < poly.oldsubs.len(); i++) {
    shellfacedealloc(subfacepool, static_cast<face*>(poly.oldsubs[i])->sh);
  }
}

// A removal done: the old stars, out of the mesh now, are freed.
void qembramesh::freeoldstars(suppressside* sides, int nsides) {
  for (int k = 0; k < nsides; k++) {
    for (int i = 0; i < sides[k].oldtets.len(); i++) {
      const tetrahedron t = static_cast<triface*>(sides[k].oldtets[i])->tet;
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", !isdead(t));
      tetrahedrondealloc(t);
    }
  }
}

// Gives the old subfaces and stars their bonds back and frees everything
// new; the hull entry, the point links of the stars' corners and the
// relocated-point count are as they were.
void qembramesh::undosuppression(suppresspolygon* polys, int npolys, suppressside* sides,
                                 int nsides, double* entry) {
  for (int k = 0; k < npolys; k++) {
    replacepolygonsubs(&polys[k].newsubs, &polys[k].oldsubs);
    for (int i = 0; i < polys[k].newsubs.len(); i++) {
      shellfacedealloc(subfacepool, static_cast<face*>(polys[k].newsubs[i])->sh);
    }
  }
  for (int k = 0; k < nsides; k++) undoside(sides[k]);
  dummytet[0] = entry;
}

// One side or wedge back: its star bonded into the mesh again, its new
// tetrahedra and relocated point freed.
void qembramesh::undoside(suppressside& sd) {
  for (int i = 0; i < sd.oldtets.len(); i++) {
    triface t = *static_cast<triface*>(sd.oldtets[i]);
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", !isdead(t.tet) && infected(t));
    uninfect(t);
  }
  if (sd.newtets.len() > 0) {
    restorepolyhedron(&sd.oldtets);
    for (int i = 0; i < sd.newtets.len(); i++) {
      tetrahedrondealloc(static_cast<triface*>(sd.newtets[i])->tet);
    }
  }
  if (sd.relocated != nullptr) {
    setpointtype(sd.relocated, DEADPOINT);
    pointdealloc(sd.relocated);
    relocatedcount--;
  }
  if (pointlinkfirst < pointmarkerslot) {
    for (int i = 0; i < sd.oldtets.len(); i++) {
      tetrahedron t = static_cast<triface*>(sd.oldtets[i])->tet;
      for (int c = 0; c < 4; c++) setpoint2tet(tetcorner(t, c), encode(t, 0));
    }
  }
}

// The filling of an inner facet's first side leaves the hull entry on a
// face the second side then covers; a removal ends with the entry on a
// hull face: the old one when it lives on, else one of the new tetrahedra.
void qembramesh::mendhullentry(double* entry, suppressside* sides, int nsides) {
  triface e;
  e.tet = decodeptr(entry);
  e.loc = lowbits(entry, 3);
  if (e.tet != dummytet && !isdead(e.tet)) {
    triface n;
    tetneighbor(e, n);
    if (n.tet == dummytet) {
      dummytet[0] = entry;
      return;
    }
  }
  for (int k = 0; k < nsides; k++) {
    for (int i = 0; i < sides[k].newtets.len(); i++) {
      triface t = *static_cast<triface*>(sides[k].newtets[i]);
      if (isdead(t.tet)) continue;
      for (t.loc = 0; t.loc < 4; t.loc++) {
        triface n;
        tetneighbor(t, n);
        if (n.tet == dummytet) {
          dummytet[0] = encode(t.tet, t.loc);
          return;
        }
      }
    }
  }
}

}  // namespace QEMBRA_NS
