// The 2-to-2 flip on the hull and the 4-to-4 flip: an edge ab between four
// coplanar points a, b, c, d is exchanged for the edge cd.
#include "qembra/flips/flips_note.h"
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

void qembramesh::flip22(triface* flipface, queue* flipqueue) {
  flipface->ver &= ~1;
  // The handle reads (b, a, e | c) on the face abe of abce.
  point b = org(*flipface), a = dest(*flipface), e = apex(*flipface);
  tetrahedron abce = flipface->tet;
  point c = oppo(*flipface);
  triface n;
  tetneighbor(*flipface, n);
  tetrahedron bade = n.tet;
  point d = oppo(n);
  triface bacf, abdf;
  tetneighbor(faceat(abce, a, b, c), bacf);
  const bool t44 = bacf.tet != dummytet;
  point f = nullptr;
  if (t44) {
    f = oppo(bacf);
    tetneighbor(faceat(bade, a, b, d), abdf);
  }
  noteflip22(*this, t44, a, b);

  // The subface on abc, and what lies outside, before anything changes.
  face abcsub;
  abcsub.sh = dummysh;
  if (subfacesattached()) tetsubface(faceat(abce, a, b, c), abcsub);
  acrossface ace = across(faceat(abce, a, c, e));
  acrossface bce = across(faceat(abce, b, c, e));
  acrossface bde = across(faceat(bade, b, d, e));
  acrossface ade = across(faceat(bade, a, d, e));
  acrossface adf, bdf, acf, bcf;
  edgewords edges;
  gatheredges(abce, edges);
  gatheredges(bade, edges);
  if (t44) {
    adf = across(faceat(abdf.tet, a, d, f));
    bdf = across(faceat(abdf.tet, b, d, f));
    acf = across(faceat(bacf.tet, a, c, f));
    bcf = across(faceat(bacf.tet, b, c, f));
    gatheredges(bacf.tet, edges);
    gatheredges(abdf.tet, edges);
  }

  // New corners under the old handles: each keeps its face and version.
  auto recorner = [](triface h, point o, point de, point ap) {
    setorg(h, o);
    setdest(h, de);
    setapex(h, ap);
  };
  triface h1 = faceat(abce, a, b, c), h2 = faceat(bade, b, a, d);
  recorner(h1, d, c, a);
  recorner(h2, c, d, b);
  triface h3, h4;
  if (t44) {
    h3 = faceat(bacf.tet, b, a, c);
    h4 = faceat(abdf.tet, a, b, d);
    recorner(h3, c, d, a);
    recorner(h4, d, c, b);
  }

  attachface(faceat(abce, a, c, e), ace);
  attachface(faceat(abce, a, d, e), ade);
  attachface(faceat(bade, b, d, e), bde);
  attachface(faceat(bade, b, c, e), bce);
  if (t44) {
    attachface(faceat(bacf.tet, a, d, f), adf);
    attachface(faceat(bacf.tet, a, c, f), acf);
    attachface(faceat(abdf.tet, b, c, f), bcf);
    attachface(faceat(abdf.tet, b, d, f), bdf);
  }
  applyedges(abce, edges, c, d);
  applyedges(bade, edges, c, d);
  if (t44) {
    applyedges(bacf.tet, edges, c, d);
    applyedges(abdf.tet, edges, c, d);
  }

  if (abcsub.sh != dummysh) {
    findedge(&abcsub, a, b);
    flip22sub(&abcsub, nullptr);
  }
  if (behavior->verbose > 3) {
    tracetet("    Updating abce ", abce);
    tracetet("    Updating bade ", bade);
    if (t44) {
      tracetet("    Updating bacf ", bacf.tet);
      tracetet("    Updating abdf ", abdf.tet);
    }
  }
  if (flipqueue != nullptr) {
    triface q[10];
    int k = 0;
    q[k++] = faceat(abce, c, a, e);
    q[k++] = faceat(abce, a, d, e);
    q[k++] = faceat(bade, d, b, e);
    q[k++] = faceat(bade, b, c, e);
    if (t44) {
      q[k++] = faceat(bacf.tet, d, a, f);
      q[k++] = faceat(bacf.tet, a, c, f);
      q[k++] = faceat(abdf.tet, c, b, f);
      q[k++] = faceat(abdf.tet, b, d, f);
    }
    q[k++] = faceat(abce, d, c, a);
    q[k++] = faceat(bade, c, d, b);
    for (int i = 0; i < k; i++) enqueueflipface(q[i], flipqueue);
  }
  recenttet = h1;
  flipface->ver |= 1;
}

}  // namespace QEMBRA_NS
