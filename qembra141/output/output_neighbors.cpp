// Output of the tetrahedra (.ele) with their second-order nodes and
// attributes, their numbering for the outputs that refer to them, and their
// neighbours (.neigh).
#include <cstdio>
#include <vector>

#include "qembra141/qembramesh.h"
#include "qembra/output/output_elementlines.h"
#include "qembra/output/output_file.h"

namespace qembra_141 {

void qembramesh::outnumbertetrahedra() {
  int number = outfirstindex();
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) setelemnumber(rec, number++);
  setelemnumber(dummytet, -1);
}

void qembramesh::outelements(qembraio* out) {
  const int nattr = input->numberoftetrahedronattributes;
  const int corners = behavior->elementorder == 2 ? 10 : 4;
  meshoutput o(behavior->outfilename, behavior->quiet != 0, behavior->commandline, out, ".ele",
               "Writing elements.");
  exportlines::elementrows rows(out, o.file(), tetpool->livecount, corners, nattr,
                                outfirstindex());
  const int shift = outindexshift();
  std::vector<double> attributes(nattr);
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    int nodes[10];
    for (int i = 0; i < 4; i++) nodes[i] = pointmark(tetcorner(rec, i)) - shift;
    if (corners == 10) {
      point* extra = tetnodes(rec);
      for (int i = 0; i < 6; i++) nodes[4 + i] = pointmark(extra[i]) - shift;
    }
    for (int i = 0; i < nattr; i++) attributes[i] = elemattribute(rec, i);
    rows.add(nodes, attributes.data());
  }
  o.finish();
  if (behavior->writeneighbors) outnumbertetrahedra();
}

// Neighbours opposite corners 0, 1, 2, 3: across faces 2, 3, 1, 0.
void qembramesh::outneighbors(qembraio* out) {
  static const int opposite[4] = {2, 3, 1, 0};
  // Without the element output nothing numbered the tetrahedra yet.
  if (behavior->noelefile) outnumbertetrahedra();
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
