// Output of the tetrahedra (.ele) with their second-order nodes and
// attributes, their numbering for the outputs that refer to them, and their
// neighbours (.neigh).
#include <cstdio>

#include "qembra141/qembramesh.h"
#include "qembra142/io/io_internal.h"
#include "qembra142/output/output_file.h"

namespace qembra_141 {

// Stores consecutive numbers in traversal order, with the same order and first index that
// outelements() uses for its rows, so a stored number names the matching row. The numbers hold
// only until a tetrahedron is added or freed.
void qembramesh::outnumbertetrahedra() {
  int number = outfirstindex();
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) setelemnumber(rec, number++);
  // With -1 stored in the dummy, reading the number of a missing neighbour gives -1 as well.
  setelemnumber(dummytet, -1);
}

void qembramesh::outelements(qembraio* out) {
  const int nattr = input->numberoftetrahedronattributes;
  const int corners = behavior->elemorder == 2 ? 10 : 4;
  // Sizes the arrays and the text header, while the rows below come from a walk over the live
  // records, so the pool must not change in between.
  const long count = tetpool->livecount;
  meshoutput o(behavior->outputname, behavior->quiet != 0, behavior->commandline, out, ".ele",
               "Writing elements.");
  if (out != nullptr) {
    out->tetrahedronlist = ioutil::allocarray<int>((size_t)count * corners);
    if (nattr > 0) {
      out->tetrahedronattributelist = ioutil::allocarray<double>((size_t)count * nattr);
    }
    out->numberoftetrahedra = (int)count;
    out->numberofcorners = corners;
    out->numberoftetrahedronattributes = nattr;
  } else {
    std::fprintf(o.file(), "%ld  %d  %d\n", count, corners, nattr);
  }
  const int shift = outindexshift();
  const int first = outfirstindex();
  int j = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    int nodes[10];
    for (int i = 0; i < 4; i++) nodes[i] = pointmark(tetcorner(rec, i)) - shift;
    if (corners == 10) {
      // highorder() fills these six slots and has to run first when elemorder is 2. They follow
      // the corners as nodes 4 to 9.
      point* extra = tetnodes(rec);
      for (int i = 0; i < 6; i++) nodes[4 + i] = pointmark(extra[i]) - shift;
    }
    if (out != nullptr) {
      // Rows are packed with a stride of corners: with 10 corners, node 2 of row 3 lands at 3 * 10
      // + 2 = 32. The cast comes before the product so that the index is not computed in int.
      for (int i = 0; i < corners; i++) out->tetrahedronlist[(size_t)j * corners + i] = nodes[i];
      for (int i = 0; i < nattr; i++) {
        out->tetrahedronattributelist[(size_t)j * nattr + i] = elemattribute(rec, i);
      }
    } else {
      FILE* f = o.file();
      std::fprintf(f, "%5d   %5d %5d %5d %5d", first + j, nodes[0], nodes[1], nodes[2], nodes[3]);
      if (corners == 10) {
        std::fprintf(f, "  %5d %5d %5d %5d %5d %5d", nodes[4], nodes[5], nodes[6], nodes[7],
                     nodes[8], nodes[9]);
      }
      for (int i = 0; i < nattr; i++) std::fprintf(f, "    %.17g", elemattribute(rec, i));
      std::fprintf(f, "\n");
    }
    j++;
  }
  o.finish();
  // outneighbors() reads these numbers and does not set them itself while element output is on, so
  // this method has to run before it.
  if (behavior->writeneighbors) outnumbertetrahedra();
}

// Neighbours opposite corners 0, 1, 2, 3: across faces 2, 3, 1, 0.
void qembramesh::outneighbors(qembraio* out) {
  static const int opposite[4] = {2, 3, 1, 0};
  // Without the element output nothing numbered the tetrahedra yet.
  if (behavior->noelefile) outnumbertetrahedra();
  const long count = tetpool->livecount;
  meshoutput o(behavior->outputname, behavior->quiet != 0, behavior->commandline, out, ".neigh",
               "Writing neighbors.");
  if (out != nullptr) {
    out->neighborlist = ioutil::allocarray<int>((size_t)count * 4);
  } else {
    std::fprintf(o.file(), "%ld  %d\n", count, 4);
  }
  const int first = outfirstindex();
  int j = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    int n[4];
    for (int i = 0; i < 4; i++) {
      triface t{rec, opposite[i], 0}, nb;
      sym(t, nb);
      // A hull face has the dummy across it and is written as -1, whatever the first index is.
      n[i] = nb.tet == dummytet ? -1 : elemnumber(nb.tet);
    }
    if (out != nullptr) {
      for (int i = 0; i < 4; i++) out->neighborlist[(size_t)j * 4 + i] = n[i];
    } else {
      std::fprintf(o.file(), "%4d    %4d  %4d  %4d  %4d\n", first + j, n[0], n[1], n[2], n[3]);
    }
    j++;
  }
  o.finish();
}

}  // namespace qembra_141
