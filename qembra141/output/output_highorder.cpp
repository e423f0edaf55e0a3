// Second-order nodes: one new point on every edge of the final mesh, shared
// by all tetrahedra around the edge.
#include <cstdio>
#include <new>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {
// The slot of a handle's edge, by face and version / 2.
const int edgeslot[4][3] = {{0, 1, 2}, {3, 4, 0}, {4, 5, 1}, {5, 3, 2}};
}  // namespace

void qembramesh::highorder() {
  if (!behavior->quiet) std::printf("Adding vertices for second-order tetrahedra.\n");
  delete[] secondordernodes;
  secondordernodes = new (std::nothrow) point[(size_t)tetpool->livecount * 6 + 1];
  if (secondordernodes == nullptr) {
    std::printf("Error:  Out of memory.\n");
    throw 1;
  }
  // New nodes take fresh records after every existing point, so their
  // numbers follow the others.
  pointpool->deadstack = nullptr;
  point* slots = secondordernodes;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    settetnodes(rec, slots);
    for (int j = 0; j < 6; j++) slots[j] = nullptr;
    slots += 6;
  }
  const int nattr = input->numberofpointattributes;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    for (int j = 0; j < 6; j++) {
      if (tetnodes(rec)[j] != nullptr) continue;
      // Slots 0-2 are the edges of face 0; 3-5 start from those and turn
      // once inside the tetrahedron to the edge that ends at corner 3.
      triface start{rec, 0, 2 * (j % 3)};
      if (j >= 3) {
        getnextface(&start, nullptr);
        nextedge(start);
        nextedge(start);
      }
      point a = org(start), b = dest(start), node;
      makepoint(&node);  // type 0, a live point
      for (int i = 0; i < 3 + nattr; i++) node[i] = 0.5 * (a[i] + b[i]);
      tetnodes(rec)[j] = node;
      // Around the edge: a full turn closes at the start's apex; at the hull
      // the turn restarts the other way and ends at the hull again.
      point stopapex = apex(start);
      triface spin = start;
      bool reversed = false;
      while (true) {
        if (!getnextface(&spin, nullptr)) {
          if (reversed) break;
          reversed = true;
          spin = start;
          reverseedge(spin);
          continue;
        }
        point* other = tetnodes(spin.tet);
        int s = edgeslot[spin.loc][spin.ver >> 1];
        if (other[s] == nullptr) other[s] = node;
        if (apex(spin) == stopapex) break;
      }
    }
  }
}

}  // namespace qembra_141
