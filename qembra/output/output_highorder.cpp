// The extra nodes of second-order tetrahedra: one new point on every edge
// of the final mesh, shared by the tetrahedra around it, also where parts
// of the domain touch along the edge alone.
#include <cstdio>
#include <vector>

#include "qembra/io/io_internal.h"
#include "qembra/output/output_hullnodes.h"
#include "qembra/output/output_nodeplaces.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
// Corners of the edge behind each second-order node slot.
const int slotedge[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 1}, {3, 2}};
}  // namespace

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
  hullnodes<point> boundary;
  std::vector<point> made;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    for (int e = 0; e < 6; e++) {
      if (highorder(rec)[e] != nullptr) continue;
      point a = tetcorner(rec, slotedge[e][0]), b = tetcorner(rec, slotedge[e][1]);
      ring.clear();
      bool onhull;
      tetsatedge(rec, a, b, ring, &onhull);
      point node = onhull ? boundary.find(a, b) : nullptr;
      if (node == nullptr) {
        makepoint(&node);
        made.push_back(node);
        for (int i = 0; i < 3 + nattr; i++) node[i] = 0.5 * (a[i] + b[i]);
        setpointtype(node, VOLUMEPOINT);
        if (onhull) boundary.add(a, b, node);
      }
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
  if (behavior->quiet) return;
  std::vector<point> all;
  pointpool->traversalinit();
  while (point p = pointtraverse()) all.push_back(p);
  warnsharednodeplaces(newnodesatsharedplaces(all, std::move(made)));
}

}  // namespace QEMBRA_NS
