// The repair mode of the mesh optimisation in its least form: a mesh
// without ill tetrahedra needs no repair and is left as it is; a mesh with
// one needs the edge and face removal of the optimisation, which this build
// does not have yet. The optimisation mode is not in this build.
#include <cstdio>

#include "qembra142/qembramesh.h"

namespace qembra_142 {

void qembramesh::optimizemesh(bool optflag) {
  if (optflag) standin("optimizemesh");
  if (!behavior->quiet) std::printf("Repairing mesh.\n");
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    triface h{t, 0, 0};
    if (checktet4ill(&h, false)) standin("optimizemesh");
  }
}

}  // namespace qembra_142
