// Local faces and edges of the simplex cells, read from the element graphs.
#include "grid/gridlocal.h"

#include "grid/grid.h"
#include "stdsys/sysassert.h"

LocalItems gLocalItems(int d, int k) {
  STDSYS_ASSERT(d >= 1 && d <= 3 && k >= 0 && k <= d, "1<=d && d<=3 && 0<=k && k<=d");
  LocalItems t;
  if (k == 0) {
    // The faces of a segment are its nodes; face j is the node opposite j.
    t.rows = 2;
    t.width = 1;
    t.pos[0][0] = 2;
    t.pos[1][0] = 1;
    return t;
  }
  gInitialize();
  ElementGraph const& g = *g_element_graph(d);
  t.rows = g.n_items[k];
  for (int r = 0; r < t.rows; ++r) {
    int const* row = g.adj + (g.item_offset[k] + r) * g.adj_stride;
    t.width = row[1];  // node count of the item
    for (int c = 0; c < t.width; ++c) t.pos[r][c] = row[g.adj_offset[0] + c];
  }
  return t;
}
