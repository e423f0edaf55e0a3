// The 2-to-3 flip and its inverse, the 3-to-2 flip. Each leaves its handle
// where the other undoes it.
#include "qembra142/qembramesh.h"

#include <cstdio>

namespace qembra_142 {

// Replaces abcd and bace, which share face abc, by three tetrahedra around a new edge ed. The
// caller must pass a face with a real tetrahedron on both sides and a configuration where the flip
// is valid, as neither is tested here. Only the six outer faces are carried over; nothing held on
// abc itself is.
void qembramesh::flip23(triface* flipface, queue* flipqueue) {
  flipface->ver &= ~1;
  triface abcd = *flipface;
  point a = org(abcd), b = dest(abcd), c = apex(abcd), d = oppo(abcd);
  triface bace;
  tetneighbor(abcd, bace);
  // Turned to edge ba, the neighbour's handle has c as its apex, so its opposite corner is e.
  findedge(&bace, b, a);
  point e = oppo(bace);
  if (behavior->verbose > 2) {
    std::printf("    Do T23 on face (%d, %d, %d) %d, %d.\n", pointmark(a), pointmark(b),
                pointmark(c), pointmark(d), pointmark(e));
  }
  flip23s++;

  // Everything outside is read before any word is written.
  acrossface abd = across(faceat(abcd.tet, a, b, d));
  acrossface abe = across(faceat(bace.tet, a, b, e));
  acrossface bcd = across(faceat(abcd.tet, b, c, d));
  acrossface bce = across(faceat(bace.tet, b, c, e));
  acrossface cad = across(faceat(abcd.tet, c, a, d));
  acrossface cae = across(faceat(bace.tet, c, a, e));
  // No old tetrahedron holds both d and e, so nothing is gathered for the new edge ed.
  edgewords edges;
  gatheredges(abcd.tet, edges);
  gatheredges(bace.tet, edges);

  triface fresh;
  maketetrahedron(&fresh);
  // Two records are reused and one is fresh, so the handles abcd and bace stop describing their
  // old corners once the loop below runs.
  tetrahedron edab = abcd.tet, edbc = bace.tet, edca = fresh.tet;
  // Each record starts with e, d and ends with one edge of abc taken in turn: ab, bc, ca. This
  // puts the two inner faces, those holding ed, at loc 0 and 1.
  const point cab[3][4] = {{e, d, a, b}, {e, d, b, c}, {e, d, c, a}};
  tetrahedron recs[3] = {edab, edbc, edca};
  for (int r = 0; r < 3; r++) {
    for (int i = 0; i < 4; i++) settetcorner(recs[r], i, cab[r][i]);
  }
  // The reused records keep the attributes they have; the fresh one takes those of the former
  // abcd.
  copyattributes(edab, edca);

  bondfaces(faceat(edab, e, d, a), faceat(edca, e, a, d));
  bondfaces(faceat(edab, e, b, d), faceat(edbc, e, d, b));
  bondfaces(faceat(edbc, e, c, d), faceat(edca, e, d, c));
  attachface(faceat(edab, d, b, a), abd);
  attachface(faceat(edab, a, b, e), abe);
  attachface(faceat(edbc, d, c, b), bcd);
  attachface(faceat(edbc, b, c, e), bce);
  attachface(faceat(edca, d, a, c), cad);
  attachface(faceat(edca, c, a, e), cae);
  for (int r = 0; r < 3; r++) {
    triface f;
    f.tet = recs[r];
    // The inner faces are new, but a reused record may still carry the shell word of the face that
    // had that loc. The attached outer faces are at loc 2 and 3 and stay untouched.
    for (f.loc = 0; f.loc < 2; f.loc++) clearshell(f);
    applyedges(recs[r], edges, nullptr, nullptr);
  }

  if (behavior->verbose > 3) {
    tracetet("    Updating edab ", edab);
    tracetet("    Updating edbc ", edbc);
    tracetet("    Creating edca ", edca);
  }
  // Only the outer faces are queued, not the three just made around ed; a null queue skips this.
  if (flipqueue != nullptr) {
    triface q[6] = {faceat(edab, d, a, b), faceat(edab, a, e, b), faceat(edbc, d, b, c),
                    faceat(edbc, b, e, c), faceat(edca, d, c, a), faceat(edca, c, e, a)};
    for (triface& f : q) enqueueflipface(f, flipqueue);
  }
  recenttet.tet = edbc;
  recenttet.loc = 0;
  recenttet.ver = 0;
  flipface->tet = edab;
  flipface->loc = 0;
  flipface->ver = 0;
}

// Removes edge ed, the handle's origin and destination, by merging the three tetrahedra around it
// into two that share abc. Exactly three must surround the edge: c is read from edca alone and
// then looked up in edbc too.
void qembramesh::flip32(triface* flipface, queue* flipqueue) {
  flipface->ver &= ~1;
  triface edab = *flipface;
  point e = org(edab), d = dest(edab), a = apex(edab), b = oppo(edab);
  triface edca, edbc;
  tetneighbor(edab, edca);
  point c = oppo(edca);
  tetneighbor(faceat(edab.tet, e, d, b), edbc);
  if (behavior->verbose > 2) {
    std::printf("    Do T32 on edge (%d, %d) %d, %d, %d.\n", pointmark(e), pointmark(d),
                pointmark(a), pointmark(b), pointmark(c));
  }
  flip32s++;

  acrossface abd = across(faceat(edab.tet, a, b, d));
  acrossface abe = across(faceat(edab.tet, a, b, e));
  acrossface bcd = across(faceat(edbc.tet, b, c, d));
  acrossface bce = across(faceat(edbc.tet, b, c, e));
  acrossface cad = across(faceat(edca.tet, c, a, d));
  acrossface ace = across(faceat(edca.tet, a, c, e));
  edgewords edges;
  gatheredges(edab.tet, edges);
  gatheredges(edbc.tet, edges);
  gatheredges(edca.tet, edges);
  // Safe to release only now, since its outer faces and edge words have been read. After a flip23
  // this is the record that flip made fresh, so undoing it returns abcd and bace to their first
  // records.
  tetrahedrondealloc(edca.tet);

  tetrahedron abcd = edab.tet, bace = edbc.tet;
  // The second row starts b, a because e lies across abc from d; the swap gives both records the
  // same orientation and puts abc at loc 0 in each.
  const point cab[2][4] = {{a, b, c, d}, {b, a, c, e}};
  tetrahedron recs[2] = {abcd, bace};
  for (int r = 0; r < 2; r++) {
    for (int i = 0; i < 4; i++) settetcorner(recs[r], i, cab[r][i]);
  }
  bondfaces(faceat(abcd, a, b, c), faceat(bace, b, a, c));
  attachface(faceat(abcd, a, d, b), abd);
  attachface(faceat(abcd, b, d, c), bcd);
  attachface(faceat(abcd, c, d, a), cad);
  attachface(faceat(bace, b, e, a), abe);
  attachface(faceat(bace, c, e, b), bce);
  attachface(faceat(bace, a, e, c), ace);
  for (int r = 0; r < 2; r++) {
    triface f;
    f.tet = recs[r];
    f.loc = 0;
    clearshell(f);
    applyedges(recs[r], edges, nullptr, nullptr);
  }

  if (behavior->verbose > 3) {
    tracetet("    Updating abcd ", abcd);
    tracetet("    Updating bace ", bace);
    std::printf("    Deleting edca \n");
  }
  if (flipqueue != nullptr) {
    triface q[6] = {faceat(abcd, a, b, d), faceat(bace, b, a, e), faceat(abcd, b, c, d),
                    faceat(bace, a, c, e), faceat(abcd, c, a, d), faceat(bace, c, b, e)};
    for (triface& f : q) enqueueflipface(f, flipqueue);
  }
  flipface->tet = abcd;
  flipface->loc = 0;
  flipface->ver = 0;
  // Also moves recenttet off the released record, in case it pointed there.
  recenttet = *flipface;
}

}  // namespace qembra_142
