// Removing a point inside a facet: the facet's polygon around it
// triangulated anew, the star on each side of the facet refilled (or filled
// from a relocated point), or every change undone.
#include <cstdio>

#include "qembra142/mesh/mesh_assert.h"
#include "qembra142/qembramesh.h"

namespace qembra_142 {

namespace {
typedef qembramesh::face face;
typedef qembramesh::triface triface;
typedef qembramesh::point point;
}  // namespace

// What one side of the facet holds while a removal runs.
struct qembramesh::suppressside {
  list oldtets{(int)sizeof(triface), nullptr, 256, 128};
  list newtets{(int)sizeof(triface), nullptr, 256, 128};
  point relocated = nullptr;
  bool used = false;
};

bool qembramesh::suppressfacetpoint(face* supsh, list* frontlist, list* misfrontlist,
                                    list* ptlist, list* conlist, memorypool* viri,
                                    queue* flipque, bool noreloc, bool optflag) {
  (void)optflag;
  const point p = sapex(*supsh);
  if (behavior->verbose > 1) std::printf("    Suppress point %d in facet.\n", pointmark(p));
  double* const entry = dummytet[0];
  list oldsubs((int)sizeof(face), nullptr, 256, 128);
  list newsubs((int)sizeof(face), nullptr, 256, 128);
  retriangulatepolygon(p, *supsh, &oldsubs, &newsubs, ptlist, conlist, viri, flipque);

  suppressside sides[2];
  bool ok = true;
  for (int side = 0; side < 2 && ok; side++) {
    // The second side is the subface seen the other way.
    face s = *supsh;
    if (side == 1) sreverse(s);
    ok = fillside(p, s, &newsubs, sides[side], frontlist, misfrontlist, ptlist, flipque,
                  noreloc);
    ptlist->clear();
    frontlist->clear();
    misfrontlist->clear();
    flipque->clear();
  }
  if (!ok) {
    undosuppression(&oldsubs, &newsubs, sides, entry);
    return false;
  }

  setpointtype(p, UNUSEDPOINT);
  unusedcount++;
  face first = *static_cast<face*>(oldsubs[0]);
  triface t0, t1;
  first.shver = 0;
  subfacetet(first, t0);
  first.shver = 1;
  subfacetet(first, t1);
  if (t0.tet == dummytet || t1.tet == dummytet) {
    const long saved = (long)oldsubs.len() - newsubs.len();
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", saved > 0);
    hullfacecount -= saved;
  }
  for (int i = 0; i < oldsubs.len(); i++) {
    shellfacedealloc(subfacepool, static_cast<face*>(oldsubs[i])->sh);
  }
  for (suppressside& sd : sides) {
    for (int i = 0; i < sd.oldtets.len(); i++) {
      tetrahedrondealloc(static_cast<triface*>(sd.oldtets[i])->tet);
    }
  }
  mendhullentry(entry, sides);
  return true;
}

// The old subfaces around p (the polygon's vertices into ptlist, the edges
// opposite p into conlist), the polygon triangulated without p, and the
// polygon's bonds moved to the new subfaces. The work lists are left empty.
void qembramesh::retriangulatepolygon(point p, face start, list* oldsubs, list* newsubs,
                                      list* ptlist, list* conlist, memorypool* viri,
                                      queue* flipque) {
  oldsubs->append(&start);
  formstarpolygon(p, oldsubs, ptlist);
  for (int i = 0; i < oldsubs->len(); i++) {
    face s = *static_cast<face*>((*oldsubs)[i]);
    findorg(&s, p);
    snextedge(s);
    const point pair[2] = {sorg(s), sdest(s)};
    conlist->append(pair);
  }
  const face first = *static_cast<face*>((*oldsubs)[0]);
  triangulate(shellmark(first), behavior->coplanartolerance, ptlist, conlist, 0, nullptr, viri,
              flipque);
  retrievenewsubs(newsubs, true);
  replacepolygonsubs(oldsubs, newsubs);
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
  sd.used = true;
  sd.oldtets.append(&t);
  formstarpolyhedron(p, &sd.oldtets, ptlist, false);
  double normal[3];
  orientnewsubs(newsubs, &s, normal);
  triface old = t;
  if (constrainedcavity(&old, newsubs, &sd.oldtets, ptlist, frontlist, misfrontlist,
                        &sd.newtets, flipque)) {
    droplinkstofreed(&sd.oldtets);
    return true;
  }
  if (noreloc) {
    deallocfaketets(frontlist);
    return false;
  }
  point np;
  makepoint(&np);
  if (!findrelocatepoint(p, np, normal, frontlist, &sd.oldtets)) {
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

// Gives the old subfaces and stars their bonds back and frees everything
// new; the hull entry, the point links of the stars' corners and the
// counts are as they were.
void qembramesh::undosuppression(list* oldsubs, list* newsubs, suppressside* sides,
                                 double* entry) {
  unsuppcount++;
  replacepolygonsubs(newsubs, oldsubs);
  for (int i = 0; i < newsubs->len(); i++) {
    shellfacedealloc(subfacepool, static_cast<face*>((*newsubs)[i])->sh);
  }
  for (int k = 0; k < 2; k++) {
    suppressside& sd = sides[k];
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
  dummytet[0] = entry;
}

// The filling of an inner facet's first side leaves the hull entry on a
// face the second side then covers; a removal ends with the entry on a
// hull face: the old one when it lives on, else one of the new tetrahedra.
void qembramesh::mendhullentry(double* entry, suppressside* sides) {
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
  for (int k = 0; k < 2; k++) {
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

}  // namespace qembra_142
