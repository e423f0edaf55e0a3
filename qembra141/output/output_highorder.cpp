// Second-order nodes: one new point on every edge of the final mesh, shared
// by all tetrahedra around the edge, also where parts of the domain touch
// along the edge alone.
#include <cstdio>
#include <new>
#include <utility>
#include <vector>

#include "qembra/output/output_hullnodes.h"
#include "qembra/output/output_nodeplaces.h"
#include "qembra141/qembramesh.h"

namespace qembra_141 {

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
  hullnodes<point> boundary;
  std::vector<point> made;
  std::vector<std::pair<point*, int>> around;  // the slots of the edge, one per tetrahedron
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
      // Around the edge: a full turn closes at the start's apex; at the hull
      // the turn restarts the other way and ends at the hull again.
      around.assign(1, {tetnodes(rec), j});
      const point stopapex = apex(start);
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
        around.push_back({tetnodes(spin.tet), locver2edge[spin.loc][spin.ver]});
        if (apex(spin) == stopapex) break;
      }
      const point a = org(start), b = dest(start);
      point node = reversed ? boundary.find(a, b) : nullptr;
      if (node == nullptr) {
        makepoint(&node);  // type 0, a live point
        made.push_back(node);
        for (int i = 0; i < 3 + nattr; i++) node[i] = 0.5 * (a[i] + b[i]);
        if (reversed) boundary.add(a, b, node);
      }
      for (const auto& slot : around) {
        if (slot.first[slot.second] == nullptr) slot.first[slot.second] = node;
      }
    }
  }
  if (behavior->quiet) return;
  std::vector<point> all;
  pointpool->traversalinit();
  while (point p = pointtraverse()) all.push_back(p);
  warnsharednodeplaces(newnodesatsharedplaces(all, std::move(made)));
}

}  // namespace qembra_141
