// The split of a face at a new point (one or two tetrahedra into three
// each), and its undo.
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

// Neighbours and edge words of the old records are read first, then corners are rewritten and new
// records bonded, and only then are the subface split and the flip queue filled. Each old record
// lives on as the piece at edge ab, with its apex c replaced by v. The point must already lie on
// the face of splittet, as no geometric test is made here.
void qembramesh::splittetface(point newpoint, triface* splittet, queue* flipqueue) {
  point v = newpoint;
  // An even ver fixes one sense of the edge around the face, on which the corner orders written
  // below rely to give the new tetrahedra the orientation of the old ones.
  splittet->ver &= ~1;
  triface abc = *splittet;
  point a = org(abc), b = dest(abc), c = apex(abc), d = oppo(abc);
  tetrahedron abvd = abc.tet, bave = nullptr;
  triface n;
  tetneighbor(abc, n);
  const bool twosides = n.tet != dummytet;
  point e = nullptr;
  if (twosides) {
    // Turns n to the same edge seen from the other side, so that oppo(n) is the far corner e.
    findedge(&n, b, a);
    e = oppo(n);
    bave = n.tet;
  }
  face abcsub;
  abcsub.sh = dummysh;
  if (subfacesattached()) {
    tetsubface(abc, abcsub);
    if (abcsub.sh != dummysh) findedge(&abcsub, a, b);
  }
  if (behavior->verbose > 1) {
    std::printf("  Inserting point %d on face (%d, %d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b), pointmark(c));
  }
  // Faces bcd and cad pass to the new records bcvd and cavd. What lies across them has to be saved
  // now, because c leaves abvd at replacecorner and the faces can then no longer be found by their
  // corners.
  acrossface bcd = across(faceat(abvd, b, c, d));
  acrossface cad = across(faceat(abvd, c, a, d));
  acrossface cbe, ace;
  edgewords edges;
  gatheredges(abvd, edges);
  if (twosides) {
    cbe = across(faceat(bave, c, b, e));
    ace = across(faceat(bave, a, c, e));
    gatheredges(bave, edges);
  }

  triface t;
  maketetrahedron(&t);
  tetrahedron bcvd = t.tet;
  maketetrahedron(&t);
  tetrahedron cavd = t.tet;
  tetrahedron acve = nullptr, cbve = nullptr;
  if (twosides) {
    maketetrahedron(&t);
    acve = t.tet;
    maketetrahedron(&t);
    cbve = t.tet;
  }
  auto setcorners = [this](tetrahedron r, point p0, point p1, point p2, point p3, tetrahedron from) {
    settetcorner(r, 0, p0);
    settetcorner(r, 1, p1);
    settetcorner(r, 2, p2);
    settetcorner(r, 3, p3);
    copyattributes(from, r);
  };
  setcorners(bcvd, b, c, v, d, abvd);
  setcorners(cavd, c, a, v, d, abvd);
  if (twosides) {
    setcorners(acve, a, c, v, e, bave);
    setcorners(cbve, c, b, v, e, bave);
  }
  replacecorner(abvd, c, v);
  if (twosides) replacecorner(bave, c, v);

  // The pair abvd and bave needs no bond: they already met at abc, and with c replaced by v on
  // both sides that bond now stands for abv.
  bondfaces(faceat(abvd, b, v, d), faceat(bcvd, b, v, d));
  bondfaces(faceat(abvd, a, v, d), faceat(cavd, a, v, d));
  bondfaces(faceat(bcvd, c, v, d), faceat(cavd, c, v, d));
  if (twosides) {
    bondfaces(faceat(bcvd, b, c, v), faceat(cbve, b, c, v));
    bondfaces(faceat(cavd, c, a, v), faceat(acve, c, a, v));
    bondfaces(faceat(bave, a, v, e), faceat(acve, a, v, e));
    bondfaces(faceat(bave, b, v, e), faceat(cbve, b, v, e));
    bondfaces(faceat(acve, c, v, e), faceat(cbve, c, v, e));
  }
  attachface(faceat(bcvd, b, c, d), bcd);
  attachface(faceat(cavd, c, a, d), cad);
  if (twosides) {
    attachface(faceat(acve, a, c, e), ace);
    attachface(faceat(cbve, c, b, e), cbe);
  } else {
    // On the hull, the one face abc becomes abv, bcv and cav, so a count of 4 goes to 6.
    hullfacecount += 2;
  }
  // These two faces took over the slots of bcd and cad in abvd, so a subface stored there would
  // linger on a face that now lies inside the old tetrahedron.
  clearshell(faceat(abvd, b, v, d));
  clearshell(faceat(abvd, a, v, d));
  applyedges(abvd, edges, nullptr, nullptr);
  applyedges(bcvd, edges, nullptr, nullptr);
  applyedges(cavd, edges, nullptr, nullptr);
  if (twosides) {
    clearshell(faceat(bave, a, v, e));
    clearshell(faceat(bave, b, v, e));
    applyedges(bave, edges, nullptr, nullptr);
    applyedges(acve, edges, nullptr, nullptr);
    applyedges(cbve, edges, nullptr, nullptr);
  }

  if (abcsub.sh != dummysh) splitsubface(v, &abcsub, nullptr);
  if (behavior->verbose > 3) {
    tracetet("    Updating abvd ", abvd);
    tracetet("    Creating bcvd ", bcvd);
    tracetet("    Creating cavd ", cavd);
    if (twosides) {
      tracetet("    Updating bave ", bave);
      tracetet("    Creating cbve ", cbve);
      tracetet("    Creating acve ", acve);
    }
  }
  if (flipqueue != nullptr) {
    // Just the faces opposite v are queued, three on each side that exists, hence room for six.
    triface q[6];
    int k = 0;
    q[k++] = faceat(abvd, a, b, d);
    q[k++] = faceat(bcvd, b, c, d);
    q[k++] = faceat(cavd, c, a, d);
    if (twosides) {
      q[k++] = faceat(bave, b, a, e);
      q[k++] = faceat(cbve, c, b, e);
      q[k++] = faceat(acve, a, c, e);
    }
    for (int i = 0; i < k; i++) enqueueflipface(q[i], flipqueue);
  }
  // The handle itself is unchanged but its apex now reads v, which is the form unsplittetface
  // takes.
  recenttet = abc;
  *splittet = abc;
}

// Expects the handle on face abv at edge ab with the pieces around v still unflipped, since the
// records to merge are found by stepping across the faces at v. The records at edge ab survive and
// get c back; the other two or four are freed. The point v is not freed here.
void qembramesh::unsplittetface(triface* splittet) {
  const int givenver = splittet->ver;
  splittet->ver &= ~1;
  triface abv = *splittet;
  point a = org(abv), b = dest(abv), v = apex(abv), d = oppo(abv);
  tetrahedron abcd = abv.tet;
  triface nb, na;
  tetneighbor(faceat(abcd, b, v, d), nb);
  tetneighbor(faceat(abcd, v, a, d), na);
  point c = nullptr;
  // The record across bvd has corners b, c, v and d, so the one left over is c.
  for (int i = 0; i < 4; i++) {
    point p = tetcorner(nb.tet, i);
    if (p != b && p != v && p != d) c = p;
  }
  triface n;
  tetneighbor(abv, n);
  const bool twosides = n.tet != dummytet;
  tetrahedron bace = nullptr;
  point e = nullptr;
  triface ne_b, ne_a;
  if (twosides) {
    bace = n.tet;
    findedge(&n, b, a);
    e = oppo(n);
    tetneighbor(faceat(bace, b, v, e), ne_b);
    tetneighbor(faceat(bace, v, a, e), ne_a);
  }
  if (behavior->verbose > 1) {
    std::printf("  Removing point %d on face (%d, %d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b), pointmark(c));
  }
  acrossface bcd = across(faceat(nb.tet, b, c, d));
  acrossface cad = across(faceat(na.tet, c, a, d));
  acrossface cbe, ace;
  edgewords edges;
  // All pieces feed one set of edge words, because edges such as cd lie only on records about to
  // be freed.
  gatheredges(abcd, edges);
  gatheredges(nb.tet, edges);
  gatheredges(na.tet, edges);
  if (twosides) {
    cbe = across(faceat(ne_b.tet, c, b, e));
    ace = across(faceat(ne_a.tet, a, c, e));
    gatheredges(bace, edges);
    gatheredges(ne_b.tet, edges);
    gatheredges(ne_a.tet, edges);
  }

  replacecorner(abcd, v, c);
  if (twosides) replacecorner(bace, v, c);
  // Shell words are read as subfaces only while they hold subfaces: with
  // subsegments on edges, or without shell words, there is none to undo.
  if (subfacesattached()) {
    face sub;
    // The handle still names the same face slot after the corner change, so the subface of abv can
    // be read here.
    tetsubface(abv, sub);
    if (sub.sh != dummysh) {
      findedge(&sub, a, b);
      unsplitsubface(&sub);
    }
  }
  attachface(faceat(abcd, b, c, d), bcd);
  attachface(faceat(abcd, c, a, d), cad);
  if (twosides) {
    attachface(faceat(bace, c, b, e), cbe);
    attachface(faceat(bace, a, c, e), ace);
  } else {
    // Three hull faces merge back into one, the reverse of the count in splittetface.
    hullfacecount -= 2;
  }
  applyedges(abcd, edges, nullptr, nullptr);
  if (twosides) applyedges(bace, edges, nullptr, nullptr);
  // Freed only after attachface has joined the outer neighbours to the surviving records.
  tetrahedrondealloc(nb.tet);
  tetrahedrondealloc(na.tet);
  if (twosides) {
    tetrahedrondealloc(ne_b.tet);
    tetrahedrondealloc(ne_a.tet);
  }
  splittet->ver = givenver;
}

}  // namespace QEMBRA_NS
