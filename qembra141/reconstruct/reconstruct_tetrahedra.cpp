// The tetrahedra of a given mesh, made in input order with their corners
// oriented (the orienting and the bonding across shared faces are the
// shared source's, qembra/reconstruct/reconstruct_bond.cpp).
#include "qembra141/qembramesh.h"

namespace qembra_141 {

void qembramesh::recontetrahedra(const point* idx2pt) {
  const qembraio* in = input;
  const int first = in->firstnumber;
  const int nattr = in->numberoftetrahedronattributes;
  for (int i = 0; in->tetrahedronlist != nullptr && i < in->numberoftetrahedra; i++) {
    triface t;
    maketetrahedron(&t);
    // Second-order input lists ten nodes; the corners are the first four.
    const int* c = in->tetrahedronlist + (long)i * in->numberofcorners;
    point p[4];
    for (int k = 0; k < 4; k++) p[k] = idx2pt[c[k] - first];
    orientcorners(p, first + i);
    for (int k = 0; k < 4; k++) {
      settetcorner(t.tet, k, p[k]);
      setpointtype(p[k], VOLUME_VERTEX);
    }
    for (int k = 0; in->tetrahedronattributelist != nullptr && k < nattr; k++) {
      setelemattribute(t.tet, k, in->tetrahedronattributelist[(long)i * nattr + k]);
    }
    if (behavior->regionvolume) {
      setvolumebound(t.tet, in->tetrahedronvolumelist != nullptr ? in->tetrahedronvolumelist[i] : -1.0);
    }
  }
}

}  // namespace qembra_141
