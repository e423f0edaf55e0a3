// The tetrahedra of a given mesh: made in input order with their corners
// oriented, then bonded to each other across shared faces through the
// point-to-tetrahedra map; faces left over are the hull.
#include "qembra141/qembramesh.h"

#include <cstdio>

namespace qembra_141 {

namespace {
}  // namespace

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
    // Face 0 must see its opposite corner on the negative side.
    const double o = orient3d(p[0], p[1], p[2], p[3]);
    if (o > 0.0) {
      point swap = p[0];
      p[0] = p[1];
      p[1] = swap;
    } else if (o == 0.0 && !behavior->quiet) {
      std::printf("Warning:  Tet %d is degenerate.\n", first + i);
    }
    for (int k = 0; k < 4; k++) {
      settetcorner(t.tet, k, p[k]);
      setpointtype(p[k], VOLUME_VERTEX);
    }
    for (int k = 0; in->tetrahedronattributelist != nullptr && k < nattr; k++) {
      setelemattribute(t.tet, k, in->tetrahedronattributelist[(long)i * nattr + k]);
    }
    if (behavior->localvolumes) {
      setvolumebound(t.tet, in->tetrahedronvolumelist != nullptr ? in->tetrahedronvolumelist[i] : -1.0);
    }
  }
}

void qembramesh::reconneighbors(const int* tetstart, const tetrahedron* tets, int* marks) {
  const int first = input->firstnumber;
  int* pointmarkers = input->pointmarkerlist;
  hullfacecount = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    for (t.loc = 0; t.loc < 4; t.loc++) {
      if (decodeptr(t.tet[t.loc]) != dummytet) continue;
      t.ver = 0;
      const int c[3] = {pointmark(org(t)) - first, pointmark(dest(t)) - first,
                        pointmark(apex(t)) - first};
      for (int k : c) marks[k] = 1;
      // The first open face of another tetrahedron at the origin whose
      // three corners are marked; a face shared by more than two
      // tetrahedra is bonded once and the rest stay on the hull.
      bool bonded = false;
      for (int j = tetstart[c[0]]; j < tetstart[c[0] + 1] && !bonded; j++) {
        if (tets[j] == rec) continue;
        triface n;
        n.tet = tets[j];
        for (n.loc = 0; n.loc < 4; n.loc++) {
          if (decodeptr(n.tet[n.loc]) != dummytet) continue;
          n.ver = 0;
          const int sum = marks[pointmark(org(n)) - first] + marks[pointmark(dest(n)) - first] +
                          marks[pointmark(apex(n)) - first];
          if (sum == 3) {
            bond(t, n);
            bonded = true;
            break;
          }
        }
      }
      if (!bonded) {
        hullfacecount++;
        dummytet[0] = encode(t.tet, t.loc);
        for (int k : c) {
          if (pointmarkers != nullptr && pointmarkers[k] == 0) pointmarkers[k] = 1;
        }
      }
      for (int k : c) marks[k] = 0;
    }
  }
}

}  // namespace qembra_141
