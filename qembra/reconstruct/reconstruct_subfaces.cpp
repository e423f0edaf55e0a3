// The subfaces of a given mesh: one per given triangle that is a face of
// the tetrahedra, then one on every hull face and on every face between
// two regions that has none yet.
#include <cstdio>
#include <memory>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::inserttrianglesubfaces(const point* idx2point, int* marks) {
  const qembraio* in = input;
  const int first = in->firstnumber;
  int* rawstart = nullptr;
  tetrahedron* rawlist = nullptr;
  maketetrahedronmap(rawstart, rawlist);
  std::unique_ptr<int[]> start(rawstart);
  std::unique_ptr<tetrahedron[]> incident(rawlist);

  for (int l = 0; l < in->numberoftrifaces; l++) {
    const int* tri = in->trifacelist + (long)l * 3;
    point c[3] = {idx2point[tri[0] - first], idx2point[tri[1] - first], idx2point[tri[2] - first]};
    for (point p : c) marks[pointposition(p)] = 1;
    const int a = pointposition(c[0]);
    triface t;
    if (!findmarkedface(&incident[start[a]], &incident[start[a + 1]], nullptr, marks, false, t)) {
      if (!behavior->quiet) std::printf("Warning:  Subface %d is discarded.\n", l + first);
    } else {
      face s;
      makeshellface(subfacepool, &s);
      setsorg(s, c[0]);
      setsdest(s, c[1]);
      setsapex(s, c[2]);
      for (point p : c) setpointtype(p, FACETPOINT);
      if (in->trifacemarkerlist != nullptr) setshellmark(s, in->trifacemarkerlist[l]);
      t.ver = 0;
      findedge(&s, org(t), dest(t));
      tetsubbond(t, s);
      triface n;
      tetneighbor(t, n);
      if (n.tet != dummytet) {
        sreverse(s);
        tetsubbond(n, s);
      }
    }
    for (point p : c) marks[pointposition(p)] = 0;
  }
}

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
