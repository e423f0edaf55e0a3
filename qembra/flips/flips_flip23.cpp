// The 2-to-3 flip and its inverse, the 3-to-2 flip. Each leaves its handle
// where the other undoes it.
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

void qembramesh::flip23(triface* flipface, queue* flipqueue) {
  flipface->ver &= ~1;
  triface abcd = *flipface;
  point a = org(abcd), b = dest(abcd), c = apex(abcd), d = oppo(abcd);
  triface bace;
  tetneighbor(abcd, bace);
  findedge(&bace, b, a);
  point e = oppo(bace);
  if (behavior->verbose > 2) {
    std::printf("    Do T23 on face (%d, %d, %d) %d, %d.\n", pointmark(a), pointmark(b),
                pointmark(c), pointmark(d), pointmark(e));
  }
  flip23s++;

  // Everything outside is read before any word is written. Both handles
  // name where their corners sit: bace runs b -> a on the face abc.
  const handleslots s = slotsof(abcd), t = slotsof(bace);
  acrossface abd = across(faceofslots(abcd.tet, s.org, s.dest, s.oppo));
  acrossface abe = across(faceofslots(bace.tet, t.dest, t.org, t.oppo));
  acrossface bcd = across(faceofslots(abcd.tet, s.dest, s.apex, s.oppo));
  acrossface bce = across(faceofslots(bace.tet, t.org, t.apex, t.oppo));
  acrossface cad = across(faceofslots(abcd.tet, s.apex, s.org, s.oppo));
  acrossface cae = across(faceofslots(bace.tet, t.apex, t.dest, t.oppo));
  edgewords edges;
  gatheredges(abcd.tet, edges);
  gatheredges(bace.tet, edges);

  triface fresh;
  maketetrahedron(&fresh);
  tetrahedron edab = abcd.tet, edbc = bace.tet, edca = fresh.tet;
  const point cab[3][4] = {{e, d, a, b}, {e, d, b, c}, {e, d, c, a}};
  tetrahedron recs[3] = {edab, edbc, edca};
  for (int r = 0; r < 3; r++) {
    for (int i = 0; i < 4; i++) settetcorner(recs[r], i, cab[r][i]);
  }
  copyattributes(edab, edca);
  if constexpr (version::kFlip23BoundOnlyWithoutReconstruct) {
    // A rebuilt mesh's bounds are the given ones: a flip does not spread
    // them to new tetrahedra.
    if (behavior->regionvolume && behavior->reconstruct) {
      setvolumebound(edca, version::kNewVolumeBound);
    }
  }

  // The records are laid out (e, d, x, y): the faces edx and edy are shared
  // among them, dyx and xye face the outside.
  bondfaces(faceofslots(edab, 0, 1, 2), faceofslots(edca, 0, 3, 1));
  bondfaces(faceofslots(edab, 0, 3, 1), faceofslots(edbc, 0, 1, 2));
  bondfaces(faceofslots(edbc, 0, 3, 1), faceofslots(edca, 0, 1, 2));
  const acrossface outside[3][2] = {{abd, abe}, {bcd, bce}, {cad, cae}};
  for (int r = 0; r < 3; r++) {
    attachface(faceofslots(recs[r], 1, 3, 2), outside[r][0]);
    attachface(faceofslots(recs[r], 2, 3, 0), outside[r][1]);
  }
  for (int r = 0; r < 3; r++) {
    triface f;
    f.tet = recs[r];
    for (f.loc = 0; f.loc < 2; f.loc++) clearshell(f);
    applyedges(recs[r], edges, nullptr, nullptr);
  }

  if (behavior->verbose > 3) {
    tracetet("    Updating edab ", edab);
    tracetet("    Updating edbc ", edbc);
    tracetet("    Creating edca ", edca);
  }
  if (flipqueue != nullptr) {
    for (tetrahedron r : recs) {
      triface dxy = faceofslots(r, 1, 2, 3), xey = faceofslots(r, 2, 0, 3);
      enqueueflipface(dxy, flipqueue);
      enqueueflipface(xey, flipqueue);
    }
  }
  recenttet.tet = edbc;
  recenttet.loc = 0;
  recenttet.ver = 0;
  flipface->tet = edab;
  flipface->loc = 0;
  flipface->ver = 0;
}

void qembramesh::flip32(triface* flipface, queue* flipqueue) {
  flipface->ver &= ~1;
  triface edab = *flipface;
  point e = org(edab), d = dest(edab), a = apex(edab), b = oppo(edab);
  triface edca, edbc;
  tetneighbor(edab, edca);
  point c = oppo(edca);
  const handleslots s = slotsof(edab);
  tetneighbor(faceofslots(edab.tet, s.org, s.dest, s.oppo), edbc);
  if (behavior->verbose > 2) {
    std::printf("    Do T32 on edge (%d, %d) %d, %d, %d.\n", pointmark(e), pointmark(d),
                pointmark(a), pointmark(b), pointmark(c));
  }
  flip32s++;

  acrossface abd = across(faceofslots(edab.tet, s.apex, s.oppo, s.dest));
  acrossface abe = across(faceofslots(edab.tet, s.apex, s.oppo, s.org));
  acrossface bcd = across(faceat(edbc.tet, b, c, d));
  acrossface bce = across(faceat(edbc.tet, b, c, e));
  acrossface cad = across(faceat(edca.tet, c, a, d));
  acrossface ace = across(faceat(edca.tet, a, c, e));
  edgewords edges;
  gatheredges(edab.tet, edges);
  gatheredges(edbc.tet, edges);
  gatheredges(edca.tet, edges);
  tetrahedrondealloc(edca.tet);

  tetrahedron abcd = edab.tet, bace = edbc.tet;
  const point cab[2][4] = {{a, b, c, d}, {b, a, c, e}};
  tetrahedron recs[2] = {abcd, bace};
  for (int r = 0; r < 2; r++) {
    for (int i = 0; i < 4; i++) settetcorner(recs[r], i, cab[r][i]);
  }
  // Laid out (a, b, c, d) and (b, a, c, e).
  bondfaces(faceofslots(abcd, 0, 1, 2), faceofslots(bace, 0, 1, 2));
  attachface(faceofslots(abcd, 0, 3, 1), abd);
  attachface(faceofslots(abcd, 1, 3, 2), bcd);
  attachface(faceofslots(abcd, 2, 3, 0), cad);
  attachface(faceofslots(bace, 0, 3, 1), abe);
  attachface(faceofslots(bace, 2, 3, 0), bce);
  attachface(faceofslots(bace, 1, 3, 2), ace);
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
    // abd, bae, bcd, ace, cad, cbe.
    for (int k = 0; k < 3; k++) {
      triface top = faceofslots(abcd, k, (k + 1) % 3, 3);
      triface bottom = faceofslots(bace, k, (k + 1) % 3, 3);
      enqueueflipface(top, flipqueue);
      enqueueflipface(bottom, flipqueue);
    }
  }
  flipface->tet = abcd;
  flipface->loc = 0;
  flipface->ver = 0;
  recenttet = *flipface;
}

}  // namespace QEMBRA_NS
