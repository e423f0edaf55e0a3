// Carving a filled cavity: the new tetrahedra outside the cavity's fronts
// are removed, and the rest are joined to the fronts, whose subfaces take
// the place of the auxiliary ones and whose placeholders are given back.
#include <vector>

#include "qembra/geometry/geometry.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// The new tetrahedra outside the fronts into outtetlist, infected: the
// carving removes them, and a check of what it keeps reads them first.
void qembramesh::markcavityoutside(list* newtetlist, list* outtetlist) {
  outtetlist->clear();

  // Seeds: at each tagged face, the side away from the front's interior.
  for (int i = 0; i < newtetlist->len(); i++) {
    triface newtet = *static_cast<triface*>((*newtetlist)[i]);
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", !isdead(&newtet));
    const int ver = newtet.ver;
    for (newtet.loc = 0; newtet.loc < 4; newtet.loc++) {
      face auxsh;
      tetsubface(newtet, auxsh);
      triface neightet;
      tetneighbor(newtet, neightet);
      // Only the tags mark fronts; a real subface here stands for nothing.
      if (auxsh.sh == dummysh || sorg(auxsh) != nullptr || neightet.tet == dummytet) continue;
      triface front = auxfront(auxsh);
      front.ver = 1;
      double ori = orient3d(org(front), dest(front), apex(front), oppo(newtet));
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", ori != 0.0);
      triface cand = newtet;
      cand.ver = ver;
      if (ori < 0.0) {
        cand = neightet;
        cand.ver = 0;
      }
      if (!infected(cand)) {
        infect(cand);
        outtetlist->append(&cand);
      }
    }
  }

  // The outside spreads until the tagged faces stop it.
  for (int i = 0; i < outtetlist->len(); i++) {
    triface t = *static_cast<triface*>((*outtetlist)[i]);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      face s;
      tetsubface(t, s);
      if (s.sh != dummysh) continue;
      triface n;
      tetneighbor(t, n);
      if (n.tet == dummytet || infected(n)) continue;
      n.ver = 0;
      infect(n);
      outtetlist->append(&n);
    }
  }
}

void qembramesh::carvecavity(list* newtetlist, list* outtetlist, queue* flipque) {
  markcavityoutside(newtetlist, outtetlist);
  // The outside on both sides of a subface: the carving ran round a front.
  // Seen before anything is removed, so that the refusal leaves the mesh
  // whole.
  for (int i = 0; i < outtetlist->len() && fillregion.sh != nullptr; i++) {
    triface t = *static_cast<triface*>((*outtetlist)[i]);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      face s;
      tetsubface(t, s);
      triface neightet;
      tetneighbor(t, neightet);
      if (s.sh != dummysh && neightet.tet != dummytet && infected(neightet)) {
        unclosedfill();
      }
    }
  }
  for (int i = 0; i < outtetlist->len(); i++) {
    triface t = *static_cast<triface*>((*outtetlist)[i]);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      face s;
      tetsubface(t, s);
      if (s.sh == dummysh) continue;
      triface neightet;
      tetneighbor(t, neightet);
      if (neightet.tet == dummytet) continue;
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", !infected(neightet));
      tetdissolve(neightet);
    }
    tetrahedrondealloc(t.tet);
  }

  // Join what is left to the fronts.
  for (int i = 0; i < newtetlist->len(); i++) {
    triface newtet = *static_cast<triface*>((*newtetlist)[i]);
    if (isdead(&newtet)) continue;
    const int ver = newtet.ver;
    for (newtet.loc = 0; newtet.loc < 4; newtet.loc++) {
      face auxsh;
      tetsubface(newtet, auxsh);
      if (auxsh.sh == dummysh || sorg(auxsh) != nullptr) continue;
      triface front = auxfront(auxsh);
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", (front.tet != dummytet) && !infected(front));
      tetsubdissolve(newtet);
      shellfacedealloc(subfacepool, auxsh.sh);
      face s;
      tetsubface(front, s);
      if (s.sh != dummysh) {
        face r = s;
        sreverse(r);
        tetsubbond(newtet, r);
      }
      if (oppo(front) != nullptr) {
        tetbond(newtet, front);
      } else {
        // A placeholder: the face stays on the hull.
        if (s.sh != dummysh) subfacetetdissolve(s);
        if (!isdead(&front)) {
          // The old tetrahedron bonded to it (a ceiling on the hull) would
          // keep a link to the freed record, and a later walk or undo
          // would write into it: that face is on the hull again.
          triface behind;
          tetneighbor(front, behind);
          if (behind.tet != dummytet && !isdead(&behind)) tetdissolve(behind);
          tetrahedrondealloc(front.tet);
        }
        dummytet[0] = encode(newtet.tet, newtet.loc);
      }
      triface neightet;
      tetneighbor(newtet, neightet);
      if (flipque != nullptr && neightet.tet != dummytet) {
        triface f = newtet;
        f.ver = ver;
        enqueueflipface(f, flipque);
      }
    }
    if (pointlinkfirst < pointmarkerslot) {
      for (int k = 0; k < 4; k++) setpoint2tet(tetcorner(newtet.tet, k), encode(newtet.tet, 0));
    }
  }
  // The list names what the cavity holds now: an undo frees each of them
  // once, and a freed record may already serve elsewhere.
  std::vector<triface> kept;
  for (int i = 0; i < newtetlist->len(); i++) {
    const triface t = *static_cast<triface*>((*newtetlist)[i]);
    if (!isdead(&t)) kept.push_back(t);
  }
  newtetlist->clear();
  for (triface& t : kept) newtetlist->append(&t);
}

// Whether the carving would keep a new tetrahedron whose corners lie in
// one plane up to the rounding of their coordinates. Only when the small mesh has
// such a tetrahedron at all is the outside marked (and unmarked again).
// Where the quality refinement follows, the fill is not refused: such a
// tetrahedron has a sphere far larger than its edges and is left to the
// refinement, which mostly takes it out, while refusing the fill sends the
// point to relocation and changes the mesh the removal gives.
bool qembramesh::carvingkeepsflat(list* newtetlist) {
  if (behavior->quality) return false;
  auto flat = [&](const triface& t) {
    const point a = tetcorner(t.tet, 0), b = tetcorner(t.tet, 1), c = tetcorner(t.tet, 2),
                d = tetcorner(t.tet, 3);
    return flatbyrounding(a, b, c, d, orient3d(a, b, c, d));
  };
  bool any = false;
  for (int i = 0; i < newtetlist->len() && !any; i++) {
    const triface t = *static_cast<triface*>((*newtetlist)[i]);
    any = t.tet != nullptr && !isdead(&t) && !isplaceholder(t) && flat(t);
  }
  if (!any) return false;
  list outside((int)sizeof(triface), nullptr, 64, 64);
  markcavityoutside(newtetlist, &outside);
  bool kept = false;
  for (int i = 0; i < newtetlist->len() && !kept; i++) {
    const triface t = *static_cast<triface*>((*newtetlist)[i]);
    kept = t.tet != nullptr && !isdead(&t) && !isplaceholder(t) && !infected(t) && flat(t);
  }
  for (int i = 0; i < outside.len(); i++) uninfect(*static_cast<triface*>(outside[i]));
  return kept;
}

}  // namespace QEMBRA_NS
