// The repair mode of the mesh optimisation in its least form: a mesh
// without ill tetrahedra needs no repair and is left as it is; a mesh with
// one needs the edge and face removal of the optimisation, which this build
// does not have yet. The optimisation mode is not in this build.
#include <cstdio>

#include "qembra142/qembramesh.h"

namespace qembra_142 {

bool qembramesh::illtetrahedron(tetrahedron t) {
  if (!checksubfaces || subfacepool == nullptr) return false;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) {
      triface fi, fj;
      fi.tet = fj.tet = t;
      fi.loc = i;
      fj.loc = j;
      face si, sj;
      tetsubface(fi, si);
      tetsubface(fj, sj);
      if (si.sh == dummysh || sj.sh == dummysh) continue;
      // The shared edge joins the two corners opposite neither face.
      point e[2];
      int k = 0;
      for (int c = 0; c < 4; c++) {
        if (c != loc2oppo[i] && c != loc2oppo[j]) e[k++] = tetcorner(t, c);
      }
      findedge(&si, e[0], e[1]);
      face seg;
      ssubseg(si, seg);
      if (seg.sh == dummysh) return true;
    }
  }
  return false;
}

void qembramesh::optimizemesh(bool optflag) {
  if (optflag) standin("optimizemesh");
  if (!behavior->quiet) std::printf("Repairing mesh.\n");
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    if (illtetrahedron(t)) standin("optimizemesh");
  }
}

}  // namespace qembra_142
