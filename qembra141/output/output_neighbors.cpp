// Output of the tetrahedra's neighbours (.neigh).
#include <cstdio>
#include <vector>

#include "qembra141/qembramesh.h"
#include "qembra/output/output_elementlines.h"
#include "qembra/output/output_file.h"

namespace qembra_141 {

// Neighbours opposite corners 0, 1, 2, 3: across faces 2, 3, 1, 0.
void qembramesh::outneighbors(qembraio* out) {
  static const int opposite[4] = {2, 3, 1, 0};
  // Without the element output nothing numbered the tetrahedra yet.
  if (behavior->noelefile) numbertetrahedra();
  meshoutput o(behavior->outfilename, behavior->quiet != 0, behavior->commandline, out, ".neigh",
               "Writing neighbors.");
  exportlines::neighborrows rows(out, o.file(), tetpool->livecount);
  int number = outfirstindex();
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    int n[4];
    for (int i = 0; i < 4; i++) {
      triface t{rec, opposite[i], 0}, nb;
      sym(t, nb);
      n[i] = nb.tet == dummytet ? -1 : elemnumber(nb.tet);
    }
    rows.add(number++, n);
  }
  o.finish();
}

}  // namespace qembra_141
