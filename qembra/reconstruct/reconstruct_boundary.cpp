// The subfaces of a given mesh on every hull face and on every face between
// two regions that has none yet, each bonded to the tetrahedra on both
// sides.
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::insertboundarysubfaces() {
  const int nattr = input->numberoftetrahedronattributes;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    for (t.loc = 0; t.loc < 4; t.loc++) {
      face s;
      tetsubface(t, s);
      if (s.sh != dummysh) continue;
      triface n;
      tetneighbor(t, n);
      bool between = n.tet == dummytet;
      if (!between && nattr > 0) {
        // The last attribute is the region; a NaN on either side differs.
        between = !(elemattribute(n.tet, nattr - 1) == elemattribute(t.tet, nattr - 1));
      }
      if (!between) continue;
      makeshellface(subfacepool, &s);
      t.ver = 0;
      setsorg(s, org(t));
      setsdest(s, dest(t));
      setsapex(s, apex(t));
      for (int k = 0; k < 3; k++) setpointtype(s.sh[3 + k], FACETPOINT);
      tetsubbond(t, s);
      if (n.tet != dummytet) {
        sreverse(s);
        tetsubbond(n, s);
      }
    }
  }
}

}  // namespace QEMBRA_NS
