// The subfaces of a given mesh on each given face that is a face of the
// tetrahedra, each bonded to the tetrahedra on both sides (those on the
// hull and between regions come from qembra/reconstruct/reconstruct_boundary.cpp).
#include "qembra141/qembramesh.h"

#include <cstdio>
#include <initializer_list>

namespace qembra_141 {

namespace {


// A new subface o -> d -> a in version 0, bonded to face t (version 0) and,
// unless t is on the hull, reversed to the neighbour's face.
void makeboundsubface(qembramesh& m, qembramesh::triface t, qembramesh::point o,
                      qembramesh::point d, qembramesh::point a, int marker, int type) {
  qembramesh::face s;
  m.makeshellface(m.subfacepool, &s);
  // Version 0 runs origin, destination, apex over slots 3, 4, 5.
  s.sh[3] = o;
  s.sh[4] = d;
  s.sh[5] = a;
  m.setshellmark(s.sh, marker);
  for (qembramesh::point p : {o, d, a}) m.setpointtype(p, type);
  t.ver = 0;
  m.findedge(&s, qembramesh::org(t), qembramesh::dest(t));
  qembramesh::tsbond(t, s);
  qembramesh::triface n;
  qembramesh::sym(t, n);
  if (n.tet != m.dummytet) {
    qembramesh::sesym(s);
    qembramesh::tsbond(n, s);
  }
}

}  // namespace

void qembramesh::reconinputsubfaces(const point* idx2pt, const int* tetstart,
                                    const tetrahedron* tets, int* marks) {
  const qembraio* in = input;
  const int first = in->firstnumber;
  for (int l = 0; l < in->numberoffaces; l++) {
    const int* tri = in->facelist + (long)l * 3;
    const point c[3] = {idx2pt[tri[0] - first], idx2pt[tri[1] - first], idx2pt[tri[2] - first]};
    for (int k = 0; k < 3; k++) marks[tri[k] - first] = 1;
    triface found;
    bool hit = false;
    const int row = tri[0] - first;
    for (int j = tetstart[row]; j < tetstart[row + 1] && !hit; j++) {
      triface f;
      f.tet = tets[j];
      for (f.loc = 0; f.loc < 4 && !hit; f.loc++) {
        f.ver = 0;
        if (marks[pointmark(org(f)) - first] && marks[pointmark(dest(f)) - first] &&
            marks[pointmark(apex(f)) - first]) {
          found = f;
          hit = true;
        }
      }
    }
    if (!hit) {
      if (!behavior->quiet) std::printf("Warning:  Subface %d is discarded.\n", first + l);
    } else {
      face there;
      tspivot(found, there);
      // A second subface on the same face would leave the first in the
      // pool with no tetrahedron naming it.
      if (there.sh != dummysh) {
        if (!behavior->quiet) {
          std::printf("Warning:  Subface %d repeats an earlier face and is skipped.\n", first + l);
        }
      } else {
        const int marker = in->facemarkerlist != nullptr ? in->facemarkerlist[l] : 0;
        makeboundsubface(*this, found, c[0], c[1], c[2], marker, qembramesh::FACET_STEINER);
      }
    }
    for (int k = 0; k < 3; k++) marks[tri[k] - first] = 0;
  }
}

}  // namespace qembra_141
