// Collecting freshly built elements: the tetrahedra face-connected to a set
// of new ones, and the subfaces edge-connected to a start subface.
#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::retrievenewtets(list* newtetlist) {
  // Dead items are replaced by the last one, which is examined next. So
  // is a placeholder, which may have been taken in as a start: it is no
  // tetrahedron of the mesh either.
  int i = 0;
  while (i < newtetlist->len()) {
    triface* item = static_cast<triface*>((*newtetlist)[i]);
    if (item->tet == nullptr || isdead(item) || isplaceholder(*item)) {
      newtetlist->del(i, 0);
      continue;
    }
    infect(*item);
    i++;
  }
  for (i = 0; i < newtetlist->len(); i++) {
    triface t = *static_cast<triface*>((*newtetlist)[i]);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      tetneighbor(t, n);
      // A placeholder beyond a cavity face is no tetrahedron of the mesh.
      if (n.tet == dummytet || infected(n) || isdead(n.tet)) continue;
      n.ver = 0;
      infect(n);
      newtetlist->append(&n);
    }
  }
  for (i = 0; i < newtetlist->len(); i++) uninfect(*static_cast<triface*>((*newtetlist)[i]));
}

void qembramesh::retrievenewsubs(list* newshlist, bool removeseg) {
  face startsh = shellword(dummysh, 0);
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", startsh.sh != dummysh);
  infect(startsh);
  newshlist->append(&startsh);
  for (int i = 0; i < newshlist->len(); i++) {
    face cur = *static_cast<face*>((*newshlist)[i]);
    for (int k = 0; k < 3; k++, snextedge(cur)) {
      face nb;
      sneighbor(cur, nb);
      if (nb.sh != dummysh) {
        if (!infected(nb)) {
          infect(nb);
          newshlist->append(&nb);
        }
        continue;
      }
      if (!removeseg) continue;
      face seg;
      ssubseg(cur, seg);
      if (seg.sh == dummysh) continue;
      ssegdissolve(cur);
      shellfacedealloc(subsegpool, seg.sh);
    }
  }
  for (int i = 0; i < newshlist->len(); i++) uninfect(*static_cast<face*>((*newshlist)[i]));
}

}  // namespace QEMBRA_NS
