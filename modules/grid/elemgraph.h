// Reference element graphs: the local numbering of nodes, edges and faces of
// the vertex, line, triangle, tetrahedron, quadrilateral, cuboid and prism,
// and the process-wide cache that hands out one graph per type code.
#ifndef GRID_ELEMGRAPH_H
#define GRID_ELEMGRAPH_H

#include "stdcxx/ptr.h"

// Type codes: 1 vertex, 2 line, 3 triangle, 4 tetrahedron, 5 cuboid,
// 6 quadrilateral, 7 prism. A graph describes a static table and points into
// it; the tables stay writable (element types permute a row and restore it).
class ElementGraph {
 public:
  int dim;
  int n_items[4];  // nodes, edges, faces, cell
  int* adj;        // one row of adj_stride ints per item; null for the vertex
  int adj_stride;
  int max_adj[4];  // width of the column group of dimension d
  int type;        // -1 until egFinalize
  int item_offset[4];
  int adj_offset[4];

  explicit ElementGraph(int d);
  ~ElementGraph() {}
  void eg_copy(ElementGraph const& other);
  int n_adj_elems() const;
};

// Row layout: shape code, counts of nodes/edges/faces listed, then the groups.
extern char const* const egShapeString[12];

void egFinalize(Ptr<ElementGraph> g, int type);
// The cached graph of a code, not counted; null for an unknown code.
PtrWeak<ElementGraph> getElementGraph(int type);
void ElementGraphDump(ElementGraph const& g);
void ElementGraphTest();

// Test hook: how many cache pairs carry the code.
int egCacheCount(int type);

#endif
