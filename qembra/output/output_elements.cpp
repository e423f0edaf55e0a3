// Output of the tetrahedra (.ele), their numbering for the outputs that
// refer to them, and the extra nodes of second-order tetrahedra.
#include <cstdio>
#include <vector>

#include "qembra/io/io_internal.h"
#include "qembra/output/output_elementlines.h"
#include "qembra/output/output_file.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
// Corners of the edge behind each second-order node slot.
const int slotedge[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 1}, {3, 2}};
}  // namespace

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
  const int corners = behavior->elementorder == 1 ? 4 : 10;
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

void qembramesh::highorder() {
  if (!behavior->quiet) std::printf("Adding vertices for second-order tetrahedra.\n");
  delete[] highordernodes;
  highordernodes = ioutil::allocarray<point>((size_t)tetpool->livecount * 6);
  // New nodes are appended, so they follow every point in the numbering.
  pointpool->deadstack = nullptr;
  point* slots = highordernodes;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    sethighorder(rec, slots);
    slots += 6;
  }
  const int nattr = input->numberofpointattributes;
  std::vector<tetrahedron> ring;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    for (int e = 0; e < 6; e++) {
      if (highorder(rec)[e] != nullptr) continue;
      point a = tetcorner(rec, slotedge[e][0]), b = tetcorner(rec, slotedge[e][1]);
      point node;
      makepoint(&node);
      for (int i = 0; i < 3 + nattr; i++) node[i] = 0.5 * (a[i] + b[i]);
      setpointtype(node, VOLUMEPOINT);
      ring.clear();
      tetsatedge(rec, a, b, ring);
      for (tetrahedron other : ring) {
        for (int s = 0; s < 6; s++) {
          point p = tetcorner(other, slotedge[s][0]), q = tetcorner(other, slotedge[s][1]);
          if (((p == a && q == b) || (p == b && q == a)) && highorder(other)[s] == nullptr) {
            highorder(other)[s] = node;
          }
        }
      }
    }
  }
}

void qembramesh::jettisonnodes() {
  if (!behavior->quiet) std::printf("Jettisoning redundants points.\n");
  const int inputcount = input->numberofpoints;
  int* markers = input->pointmarkerlist;
  int removed = 0, i = 0, j = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    pointkind kind = pointtype(p);
    if (kind == UNUSEDPOINT || kind == DUPLICATEPOINT) {
      setpointtype(p, DEADPOINT);
      pointdealloc(p);
      removed++;
    } else {
      setpointmark(p, input->firstnumber + j);
      if (i < inputcount && markers != nullptr) markers[j] = markers[i];
      j++;
    }
    i++;
    if (i == inputcount) {
      input->numberofpoints = inputcount - removed;
      jettisoncount = removed;
    }
  }
  if (behavior->verbose) {
    std::printf("  %d duplicated vertices have been removed.\n", duplicatecount);
    std::printf("  %d unused vertices have been removed.\n", unusedcount);
  }
  duplicatecount = 0;
  unusedcount = 0;
  // Points added later are appended, so the numbering stays consecutive.
  pointpool->deadstack = nullptr;
}

}  // namespace QEMBRA_NS
