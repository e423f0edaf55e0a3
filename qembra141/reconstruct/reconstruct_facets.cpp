// Facets of a given mesh: the subfaces connected across edges without a
// subsegment get one facet number each, the input gets the marker of each
// facet, and the subfaces of paired facets join their periodic groups.
#include "qembra141/qembramesh.h"
#include "qembra/io/io_facetlist.h"

namespace qembra_141 {

void qembramesh::reconfacets() {
  int itemsize = 0;
  compfunc compare = nullptr;
  set_compfunc("int", &itemsize, &compare);
  list markers(itemsize, compare, 256, 128);
  list front(sizeof(face), nullptr, 256, 128);

  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    face s;
    s.sh = rec;
    if (sinfected(s)) continue;
    const int marker = shellmark(rec);
    markers.append(&marker);
    const int facet = markers.len();
    setshellmark(rec, facet);
    sinfect(s);
    front.append(&s);
    // Breadth first: the list is read from its start while it grows.
    for (int i = 0; i < front.len(); i++) {
      face cur = *static_cast<face*>(front[i]);
      for (cur.shver = 0; cur.shver < 6; cur.shver += 2) {
        face seg, n;
        sspivot(cur, seg);
        if (seg.sh != dummysh) continue;
        spivot(cur, n);
        if (n.sh == dummysh || sinfected(n)) continue;
        setshellmark(n.sh, facet);
        sinfect(n);
        front.append(&n);
      }
    }
    front.clear();
  }
  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    face s;
    s.sh = rec;
    suninfect(s);
  }

  const int count = markers.len();
  // The input's facet list would be freed with the facet count that is
  // about to change: it is freed with its own count first (-r reads none).
  releasefacetlist(*input);
  delete[] input->facetmarkerlist;
  input->facetmarkerlist = new int[count > 0 ? count : 1];
  for (int f = 0; f < count; f++) input->facetmarkerlist[f] = *static_cast<int*>(markers[f]);
  input->numberoffacets = count;
  delete[] facetabovepts;
  facetabovepts = new point[count + 1]();
  respectsubfaces = 1;
}

void qembramesh::reconperiodic(const point* idx2pt) {
  const qembraio* in = input;
  createsubpbcgrouptable();
  for (int g = 0; g < in->numberofpbcgroups; g++) {
    const qembraio::pbcgroup& pg = in->pbcgrouplist[g];
    for (int side = 0; side < 2; side++) {
      const int want = side == 0 ? pg.facetmarker1 : pg.facetmarker2;
      subfacepool->traversalinit();
      while (shellface rec = shellfacetraverse(subfacepool)) {
        if (in->facetmarkerlist[shellmark(rec) - 1] != want) continue;
        setshellpbcgroup(rec, g);
        facetpbctable[g].ss[side].sh = rec;
        facetpbctable[g].ss[side].shver = 0;
      }
    }
    for (int k = 0; pg.pointpairlist != nullptr && k < pg.numberofpointpairs; k++) {
      const point a = idx2pt[pg.pointpairlist[2 * k] - in->firstnumber];
      const point b = idx2pt[pg.pointpairlist[2 * k + 1] - in->firstnumber];
      setpoint2pbcpt(a, b);
      setpoint2pbcpt(b, a);
    }
  }
  createsegpbcgrouptable();
}

}  // namespace qembra_141
