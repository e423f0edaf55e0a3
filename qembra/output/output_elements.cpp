// Output of the tetrahedra (.ele) and their numbering for the outputs that
// refer to them.
#include <cstdio>
#include <vector>

#include "qembra/io/io_internal.h"
#include "qembra/mesh/mesh_structure.h"
#include "qembra/output/output_elementlines.h"
#include "qembra/output/output_file.h"

namespace QEMBRA_NS {

// Numbers in the tetrahedra's index slots, as the element output numbers
// them; -1 in the outer space. The neighbour, face and Voronoi outputs call
// it themselves, so that their numbers hold also when no element output ran.
void qembramesh::numbertetrahedra() {
  int number = firstoutnumber();
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) setelemmarker(rec, number++);
  setelemmarker(dummytet, -1);
}

void qembramesh::outelements(qembraio* out) {
  const int corners = behavior->elementorder == 2 ? 10 : 4;
  const int nattr = input->numberoftetrahedronattributes;
  meshoutput o(behavior, out, ".ele", "Writing elements.");
  exportlines::elementrows rows(out, o.file(), tetpool->livecount, corners, nattr,
                                firstoutnumber());
  const int shift = pointshift();
  std::vector<double> attributes(nattr);
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    int nodes[10];
    for (int i = 0; i < 4; i++) nodes[i] = pointmark(tetcorner(rec, i)) - shift;
    if (corners == 10) {
      point* extra = highorder(rec);
      for (int i = 0; i < 6; i++) nodes[4 + i] = pointmark(extra[i]) - shift;
    }
    for (int i = 0; i < nattr; i++) attributes[i] = elemattribute(rec, i);
    rows.add(nodes, attributes.data());
  }
  o.finish();
  if (behavior->writeneighbors) numbertetrahedra();
}

}  // namespace QEMBRA_NS
