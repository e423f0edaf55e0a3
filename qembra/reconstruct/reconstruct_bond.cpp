// The tetrahedra of a given mesh bonded to each other: the corners of each
// put in the order of a positive record, and the open faces paired through
// the point-to-tetrahedra map; faces left over are the hull.
#include <cstdio>

#include "qembra/mesh/mesh_structure.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

void qembramesh::orientcorners(point p[4], int number) const {
  double o = orient3d(p[0], p[1], p[2], p[3]);
  if (o > 0.0) {
    point swap = p[0];
    p[0] = p[1];
    p[1] = swap;
  } else if (o == 0.0 && !behavior->quiet) {
    std::printf("Warning:  Tet %d is degenerate.\n", number);
  }
}

// The first face, in incidence order and face order 0..3, of a tetrahedron
// of [from, to) other than `skip` whose three corners are marked; with
// `onlyopen` only faces without a neighbour yet.
bool qembramesh::findmarkedface(const tetrahedron* from, const tetrahedron* to, tetrahedron skip,
                                const int* marks, bool onlyopen, triface& found) const {
  for (const tetrahedron* it = from; it != to; ++it) {
    if (*it == skip) continue;
    triface f;
    f.tet = *it;
    for (f.loc = 0; f.loc < 4; f.loc++) {
      if (onlyopen && decodeptr(f.tet[f.loc]) != dummytet) continue;
      if (marks[pointposition(org(f))] && marks[pointposition(dest(f))] &&
          marks[pointposition(apex(f))]) {
        found = f;
        return true;
      }
    }
  }
  return false;
}

void qembramesh::bondopenfaces(const int* start, const tetrahedron* incident, int* marks,
                               int* pointmarkers) {
  hullfacecount = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    for (t.loc = 0; t.loc < 4; t.loc++) {
      if (decodeptr(t.tet[t.loc]) != dummytet) continue;
      const int c[3] = {pointposition(org(t)), pointposition(dest(t)), pointposition(apex(t))};
      for (int k : c) marks[k] = 1;
      triface n;
      if (findmarkedface(&incident[start[c[0]]], &incident[start[c[0] + 1]], rec, marks, true,
                         n)) {
        tetbond(t, n);
      } else {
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

}  // namespace QEMBRA_NS
