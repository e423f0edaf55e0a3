// The subfaces of a given mesh: one per given triangle that is a face of
// the tetrahedra (the hull faces and the faces between two regions get
// theirs in reconstruct_boundary.cpp).
#include <cstdio>
#include <memory>

#include "qembra/mesh/mesh_subfacebond.h"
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
      bondsubfaceacross(*this, t, s);
    }
    for (point p : c) marks[pointposition(p)] = 0;
  }
}

}  // namespace QEMBRA_NS
