// Taking a recorded insertion back.
#include "qembra141/qembramesh.h"

namespace qembra_141 {

// The face (a, b, c) may turn up in either tetrahedron beside it; the inverses need the one with d
// opposite, so the handle crosses over if necessary.
void qembramesh::undosite(insertsiteresult result, triface* splittet, point a, point b, point c,
                          point d) {
  findface(splittet, a, b, c);
  if (oppo(*splittet) != d) {
    triface n;
    sym(*splittet, n);
    *splittet = n;
    findedge(splittet, a, b);
  }
  // Any other result leaves the mesh as it is.
  switch (result) {
    case SUCCESSINTET: unsplittetrahedron(splittet); break;
    case SUCCESSONFACE: unsplittetface(splittet); break;
    case SUCCESSONEDGE: unsplittetedge(splittet); break;
    default: break;
  }
}

}  // namespace qembra_141
