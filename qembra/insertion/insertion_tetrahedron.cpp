// The 1-to-4 split of a tetrahedron at a new point, and its undo.
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

// Splits abcd into four tetrahedra around newpoint by reusing its record as abcv and making three
// more, and the undo folds these back into the one record. Both read the outer neighbours and edge
// words before any corner changes, then rebuild the bonds and write the edge words back by corner.
// The split hands the undo a handle on abc with the new point opposite.
void qembramesh::splittetrahedron(point newpoint, triface* splittet, queue* flipqueue) {
  point v = newpoint;
  splittet->ver = 0;
  triface abc = *splittet;
  point a = org(abc), b = dest(abc), c = apex(abc), d = oppo(abc);
  if (behavior->verbose > 1) {
    std::printf("  Inserting point %d in tetrahedron (%d, %d, %d, %d).\n", pointmark(v),
                pointmark(a), pointmark(b), pointmark(c), pointmark(d));
  }
  tetrahedron abcv = abc.tet;
  // v takes the slot of d in abcv; the new records are laid out (x, y, d, v).
  const handleslots s = slotsof(abc);
  // Taken while the slots still name the outer faces; once v replaces d, the same three faces are
  // inner ones.
  acrossface abd = across(faceofslots(abcv, s.org, s.dest, s.oppo));
  acrossface bcd = across(faceofslots(abcv, s.dest, s.apex, s.oppo));
  acrossface cad = across(faceofslots(abcv, s.apex, s.org, s.oppo));
  edgewords edges;
  gatheredges(abcv, edges);

  triface t1, t2, t3;
  maketetrahedron(&t1);
  maketetrahedron(&t2);
  maketetrahedron(&t3);
  tetrahedron badv = t1.tet, cbdv = t2.tet, acdv = t3.tet;
  const point corners[3][4] = {{b, a, d, v}, {c, b, d, v}, {a, c, d, v}};
  tetrahedron made[3] = {badv, cbdv, acdv};
  for (int r = 0; r < 3; r++) {
    for (int i = 0; i < 4; i++) settetcorner(made[r], i, corners[r][i]);
    copyattributes(abcv, made[r]);
  }
  replacecorner(abcv, d, v);

  const triface abv = faceofslots(abcv, s.org, s.dest, s.oppo);
  const triface bcv = faceofslots(abcv, s.dest, s.apex, s.oppo);
  const triface cav = faceofslots(abcv, s.apex, s.org, s.oppo);
  attachface(faceofslots(badv, 0, 1, 2), abd);
  attachface(faceofslots(cbdv, 0, 1, 2), bcd);
  attachface(faceofslots(acdv, 0, 1, 2), cad);
  bondfaces(faceofslots(badv, 0, 1, 3), abv);
  bondfaces(faceofslots(cbdv, 0, 1, 3), bcv);
  bondfaces(faceofslots(acdv, 0, 1, 3), cav);
  // Inner faces pair by equal corners: slots 0, 2, 3 of (b, a, d, v) and 1, 2, 3 of (c, b, d, v)
  // are both b, d, v.
  bondfaces(faceofslots(badv, 0, 2, 3), faceofslots(cbdv, 1, 2, 3));
  bondfaces(faceofslots(cbdv, 0, 2, 3), faceofslots(acdv, 1, 2, 3));
  bondfaces(faceofslots(acdv, 0, 2, 3), faceofslots(badv, 1, 2, 3));
  clearshell(abv);
  clearshell(bcv);
  clearshell(cav);
  applyedges(abcv, edges, nullptr, nullptr);
  for (tetrahedron r : made) applyedges(r, edges, nullptr, nullptr);

  if (behavior->verbose > 3) {
    tracetet("    Updating abcv ", abcv);
    tracetet("    Creating badv ", badv);
    tracetet("    Creating cbdv ", cbdv);
    tracetet("    Creating acdv ", acdv);
  }
  if (flipqueue != nullptr) {
    // Each queued face lies opposite v. Face abc needed no new bond, since its record and
    // neighbour stay the same.
    triface q[4] = {faceofslots(abcv, s.org, s.dest, s.apex), faceofslots(badv, 0, 1, 2),
                    faceofslots(cbdv, 0, 1, 2), faceofslots(acdv, 0, 1, 2)};
    for (triface& f : q) enqueueflipface(f, flipqueue);
  }
  recenttet = abc;
  *splittet = abc;
}

// Works only while the three inner faces of abcv still lead to the split's other records, so later
// flips there must be undone first.
void qembramesh::unsplittetrahedron(triface* splittet) {
  splittet->ver &= ~1;
  triface abc = *splittet;
  point a = org(abc), b = dest(abc), c = apex(abc), v = oppo(abc);
  tetrahedron abcv = abc.tet;
  triface n[3];
  tetneighbor(faceat(abcv, a, b, v), n[0]);
  tetneighbor(faceat(abcv, b, c, v), n[1]);
  tetneighbor(faceat(abcv, c, a, v), n[2]);
  point d = nullptr;
  // With n[0] holding (b, a, d, v), skipping a, b and v leaves slot 2, which is d.
  for (int i = 0; i < 4; i++) {
    point p = tetcorner(n[0].tet, i);
    if (p != a && p != b && p != v) d = p;
  }
  if (behavior->verbose > 1) {
    std::printf("  Removing point %d in tetrahedron (%d, %d, %d, %d).\n", pointmark(v),
                pointmark(a), pointmark(b), pointmark(c), pointmark(d));
  }
  acrossface abd = across(faceat(n[0].tet, a, b, d));
  acrossface bcd = across(faceat(n[1].tet, b, c, d));
  acrossface cad = across(faceat(n[2].tet, c, a, d));
  edgewords edges;
  gatheredges(abcv, edges);
  // Edges ad, bd and cd exist only in the three neighbours, so abcv alone could not restore their
  // words.
  for (const triface& t : n) gatheredges(t.tet, edges);

  replacecorner(abcv, v, d);
  attachface(faceat(abcv, a, b, d), abd);
  attachface(faceat(abcv, b, c, d), bcd);
  attachface(faceat(abcv, c, a, d), cad);
  applyedges(abcv, edges, nullptr, nullptr);
  // Freed last, when the outer faces are attached to abcv again; the point v itself is not freed
  // here.
  for (const triface& t : n) tetrahedrondealloc(t.tet);
}

}  // namespace QEMBRA_NS
