// Missing regions of a facet: the connected, coplanar subfaces still
// absent from the tetrahedralization, grown from one of them, and the
// subfaces of a facet whose circumcircles hold a point.
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

void qembramesh::formmissingregion(face* missh, list* missingshlist, list* equatptlist,
                                   int* worklist) {
  missingshlist->append(missh);
  point corner[3] = {sorg(*missh), sdest(*missh), sapex(*missh)};
  for (point p : corner) {
    worklist[pointposition(p)] = 1;
    equatptlist->append(&p);
  }
  // Unmarking a subface as it is listed keeps it from being listed twice.
  uninfect(*missh);
  for (int i = 0; i < missingshlist->len(); i++) {
    face cur = *static_cast<face*>((*missingshlist)[i]);
    for (int k = 0; k < 3; k++, snextedge(cur)) {
      face seg, nb;
      ssubseg(cur, seg);
      if (seg.sh != dummysh) continue;
      sneighbor(cur, nb);
      if (nb.sh == dummysh || !infected(nb)) continue;
      if (sorg(nb) != sdest(cur)) sreverse(nb);
      if (behavior->verbose > 2) {
        std::printf("    Add missing subface (%d, %d, %d).\n", pointmark(sorg(nb)),
                    pointmark(sdest(nb)), pointmark(sapex(nb)));
      }
      missingshlist->append(&nb);
      point v = sapex(nb);
      if (worklist[pointposition(v)] == 0) {
        worklist[pointposition(v)] = 1;
        equatptlist->append(&v);
      }
      uninfect(nb);
    }
  }
  for (int i = 0; i < missingshlist->len(); i++) infect(*static_cast<face*>((*missingshlist)[i]));
}

void qembramesh::collectcavsubs(point newpoint, list* cavsublist) {
  for (int i = 0; i < cavsublist->len(); i++) infect(*static_cast<face*>((*cavsublist)[i]));
  for (int i = 0; i < cavsublist->len(); i++) {
    face cur = *static_cast<face*>((*cavsublist)[i]);
    for (int k = 0; k < 3; k++, snextedge(cur)) {
      face seg, nb;
      ssubseg(cur, seg);
      if (seg.sh != dummysh) continue;
      sneighbor(cur, nb);
      if (nb.sh == dummysh || infected(nb)) continue;
      double ins = insphere(sorg(nb), sdest(nb), sapex(nb), abovepoint, newpoint);
      if (ins == 0.0) continue;
      // The sign of the in-sphere test depends on the side abovepoint
      // takes; turn it so that positive means inside the circumcircle.
      double ori = orient3d(sorg(nb), sdest(nb), sapex(nb), abovepoint);
      if (!(ori > 0.0)) ins = -ins;
      if (ins > 0.0) {
        infect(nb);
        cavsublist->append(&nb);
      }
    }
  }
  for (int i = 0; i < cavsublist->len(); i++) uninfect(*static_cast<face*>((*cavsublist)[i]));
}

}  // namespace QEMBRA_NS
