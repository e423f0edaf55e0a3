// The 2-2 flip on the hull and the 4-4 flip inside: the diagonal of a
// planar quadrilateral is exchanged for the other one.
#include "qembra141/qembramesh.h"
#include "qembra/flips/flips_note.h"

#include <cstdio>
#include <initializer_list>

namespace qembra_141 {

namespace {
// The corners of record t with every corner `from` replaced by `to`.
void substituted(qembramesh::tetrahedron t, qembramesh::point from, qembramesh::point to,
                 qembramesh::point* out) {
  for (int i = 0; i < 4; i++) {
    out[i] = qembramesh::tetcorner(t, i) == from ? to : qembramesh::tetcorner(t, i);
  }
}
}  // namespace

// The two subfaces of the plane, re-cornered to ead and dbe by the subface
// flip, bonded to the faces of the new tetrahedra with their corners. Their
// sides are bonded afresh: the re-cornering may have turned a subface over.
void qembramesh::bondplanesubfaces(tetrahedron* recs, int n, face s1, face s2) {
  for (const face& sub : {s1, s2}) {
    if (sub.sh == dummysh) continue;
    sub.sh[6] = encode(dummytet, lowbits(sub.sh[6], 4));
    sub.sh[7] = encode(dummytet, 0);
    for (int r = 0; r < n; r++) {
      for (int loc = 0; loc < 4; loc++) {
        triface t = {recs[r], loc, 0};
        int common = 0;
        for (const point x : {org(t), dest(t), apex(t)}) {
          common += (x == sub.sh[3] || x == sub.sh[4] || x == sub.sh[5]) ? 1 : 0;
        }
        if (common != 3) continue;
        face s = sub;
        findedge(&s, org(t), dest(t));
        tsbond(t, s);
      }
    }
  }
}

void qembramesh::flip22(triface* flipface, queue* flipqueue) {
  flipface->ver &= ~1;
  triface abcd = *flipface, bace, abd, bae, abdf, baef;
  const point a = org(abcd), b = dest(abcd), c = apex(abcd), d = oppo(abcd);
  flipneighbor(abcd, &bace);
  const point e = oppo(bace);
  // The faces abd and bae on the quadrilateral's plane, and what lies
  // beyond them: the outer space, or the far pair sharing the corner f.
  getnextface(&abcd, &abd);
  getnextface(&bace, &bae);
  sym(abd, abdf);
  sym(bae, baef);
  const bool t44 = abdf.tet != dummytet;
  // Subfaces on the plane (the quadrilateral lies in a facet) are flipped
  // with the tetrahedra.
  face abdsub = {dummysh, 0}, baesub = {dummysh, 0};
  if (respectsubfaces && behavior->withshells) {
    tspivot(abd, abdsub);
    tspivot(bae, baesub);
  }
  noteflip22(*this, t44, a, b);

  // The handle's record turns around the face so that the handle names the
  // new face edc from e to d, which a second flip here undoes.
  point corners[4][4];
  const int n = t44 ? 4 : 2;
  tetrahedron oldrecs[4] = {abcd.tet, bace.tet, abdf.tet, baef.tet}, recs[4];
  for (int i = 0; i < 4; i++) {
    point v = tetcorner(abcd.tet, i);
    corners[0][i] = v == a ? e : v == b ? d : v == d ? a : v;
    v = tetcorner(bace.tet, i);
    corners[1][i] = v == b ? d : v == a ? e : v == e ? b : v;
  }
  if (t44) {
    substituted(abdf.tet, b, e, corners[2]);
    substituted(baef.tet, a, d, corners[3]);
  }
  rewireregion(oldrecs, n, corners, n, recs);
  if (abdsub.sh != dummysh) {
    face ab = abdsub;
    findedge(&ab, a, b);
    flip22sub(&ab, nullptr);
    bondplanesubfaces(recs, n, abdsub, baesub);
  }

  if (behavior->verbose > 3) {
    const char* what[4] = {"    Updating abce ", "    Updating bade ", "    Updating bacf ",
                           "    Updating abdf "};
    for (int r = 0; r < n; r++) {
      triface h = {recs[r], 0, 0};
      std::printf("%s", what[r]);
      printtet(&h);
    }
  }
  if (flipqueue != nullptr) {
    // Per record the two faces off the plane and off the diagonal de, then
    // the two plane faces.
    for (int r = 0; r < n; r++) {
      for (int loc = 0; loc < 4; loc++) {
        triface t = {recs[r], loc, 0};
        const point fc[3] = {org(t), dest(t), apex(t)};
        bool hasd = false, hase = false;
        for (const point x : fc) {
          hasd = hasd || x == d;
          hase = hase || x == e;
        }
        if (!(hasd && hase)) enqueueflipface(t, flipqueue);
      }
    }
    for (int r = 0; r < 2; r++) {
      for (int loc = 0; loc < 4; loc++) {
        triface t = {recs[r], loc, 0};
        if (oppo(t) == c) enqueueflipface(t, flipqueue);
      }
    }
  }
  recenttet = triface{recs[0], 0, 0};
}

}  // namespace qembra_141
