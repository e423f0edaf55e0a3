// The Delaunay tetrahedralization of every point of the pool, inserted in an
// order shuffled from the mesh's seed.
#include "qembra141/delaunay/delaunay_points.h"

#include <cstdio>
#include <vector>

namespace qembra_141 {

long qembramesh::delaunizevertices() {
  if (!behavior->quiet) std::printf("Constructing Delaunay tetrahedralization.\n");
  std::vector<point> order;
  pointpool->traversalinit();
  // Inside-out shuffle: the i-th point goes to a place drawn from the first
  // i, whose point moves to the end.
  for (point p = pointtraverse(); p != nullptr; p = pointtraverse()) {
    const uint32_t i = (uint32_t)order.size() + 1;
    const uint32_t j = randomnation(i);  // 0 <= j < i: j may be the new place
    order.push_back(nullptr);
    order[i - 1] = order[j];
    order[j] = p;
  }
  if (order.empty()) return hullfacecount;
  queue flipqueue((int)sizeof(badface), 256);
  incrflipdelaunay(nullptr, order.data(), (long)order.size(), true, behavior->plcinput != 0,
                   behavior->coplanartol, &flipqueue);
  return hullfacecount;
}

}  // namespace qembra_141
