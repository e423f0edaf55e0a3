// Collections of subfaces inside one facet: the connected region of a
// freshly triangulated part, and the subfaces whose circumcircle holds a
// point about to be inserted.
#include "qembra141/recovery/recovery_cavity.h"

namespace qembra_141 {

using namespace cavity;

namespace {
Q::face faceitem(Q::list* l, int i) { return *static_cast<Q::face*>((*l)[i]); }

void unmarkall(Q::list* l) {
  for (int i = 0; i < l->len(); i++) Q::suninfect(faceitem(l, i));
}
}  // namespace

void qembramesh::retrievenewsubs(list* newshlist, bool removeseg) {
  face first = shellword(dummysh, 0);
  if (first.sh == dummysh) fault("retrievenewsubs", "No subface is named to start from");
  sinfect(first);
  newshlist->append(&first);
  for (int i = 0; i < newshlist->len(); i++) {
    face s = faceitem(newshlist, i);
    for (int k = 0; k < 3; k++, senext(s)) {
      face n;
      spivot(s, n);
      if (n.sh != dummysh) {
        if (sinfected(n)) continue;
        sinfect(n);
        newshlist->append(&n);
        continue;
      }
      if (!removeseg) continue;
      // An edge of the region's border: its subsegment goes.
      face seg;
      sspivot(s, seg);
      if (seg.sh != dummysh) shellfacedealloc(subsegpool, seg.sh);
      s.sh[8 + (s.shver >> 1)] = encode(dummysh, 0);
    }
  }
  unmarkall(newshlist);
}

void qembramesh::collectcavsubs(point newpt, list* cavsublist) {
  for (int i = 0; i < cavsublist->len(); i++) sinfect(faceitem(cavsublist, i));
  for (int i = 0; i < cavsublist->len(); i++) {
    face s = faceitem(cavsublist, i);
    for (int k = 0; k < 3; k++, senext(s)) {
      face seg, n;
      sspivot(s, seg);
      if (seg.sh != dummysh) continue;
      spivot(s, n);
      if (n.sh == dummysh || sinfected(n)) continue;
      const point pa = sorg(n), pb = sdest(n), pc = sapex(n);
      double sign = insphere(pa, pb, pc, abovepoint, newpt);
      if (!(orient3d(pa, pb, pc, abovepoint) > 0.0)) sign = -sign;
      // On the circumcircle is not inside.
      if (!(sign > 0.0)) continue;
      sinfect(n);
      cavsublist->append(&n);
    }
  }
  unmarkall(cavsublist);
}

}  // namespace qembra_141
