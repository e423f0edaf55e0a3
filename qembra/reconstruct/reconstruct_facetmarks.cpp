// Facets of a given mesh, found alike by every version: the subfaces
// connected across edges without subsegment get one facet number each, in
// the order in which a facet's first subface comes in the pool, and the
// input structure gets the marker of every facet.
#include "qembra/io/io_facetlist.h"
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::markfacets() {
  int itemsize = 0;
  compfunc compare = nullptr;
  set_compfunc("int", &itemsize, &compare);
  list markers(itemsize, compare, 256, 128);
  list front(sizeof(face), nullptr, 256, 128);

  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    face s;
    s.sh = rec;
    if (infected(s)) continue;
    int marker = shellmark(s);
    markers.append(&marker);
    const int facet = markers.len();
    setshellmark(s, facet);
    infect(s);
    front.append(&s);
    // Breadth first: the list is read from its start while it grows.
    for (int i = 0; i < front.len(); i++) {
      face cur = *static_cast<face*>(front[i]);
      for (cur.shver = 0; cur.shver < 6; cur.shver += 2) {
        face seg, n;
        ssubseg(cur, seg);
        if (seg.sh != dummysh) continue;
        sneighbor(cur, n);
        if (n.sh == dummysh || infected(n)) continue;
        setshellmark(n, facet);
        infect(n);
        front.append(&n);
      }
    }
    front.clear();
  }
  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    face s;
    s.sh = rec;
    uninfect(s);
  }

  const int count = markers.len();
  // A facet list in the input would be released with the facet count that
  // is about to change: free it with its own count first (-r reads none).
  releasefacetlist(*input);
  delete[] input->facetmarkerlist;
  input->facetmarkerlist = new int[count > 0 ? count : 1];
  for (int f = 0; f < count; f++) input->facetmarkerlist[f] = *static_cast<int*>(markers[f]);
  input->numberoffacets = count;
}

}  // namespace QEMBRA_NS
