// The working arrays shared by triangle refinement and coarsening: copies of
// the input grid's nodes, cells, regions and boundary faces that grow by
// appending, the edges of the cells being refined with the cells on each
// side, and the finished grid built from them.
#ifndef GRID_BISECTION_2D_WORK_H
#define GRID_BISECTION_2D_WORK_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "grid/grid.h"

namespace bisection2d {

struct Work {
  int K = 0, N = 0, F = 0, E = 0;  // counts of the level's input
  std::vector<double> xy;          // 2 per node, node k at 2(k-1)
  std::vector<int> cn;             // 3 per cell
  std::vector<int> creg;           // one per cell
  std::vector<int> bf;             // 2 per boundary face
  std::vector<int> bfreg;
  std::vector<int> ce;             // 3 per input cell: its edges
  std::vector<int> en;             // 2 per edge, the lower node first
  std::vector<int> ec;             // 2 per edge: the cells on its sides, 0 for none

  int ncells() const { return (int)creg.size(); }
  int nnodes() const { return (int)xy.size() / 2; }
  int nfaces() const { return (int)bfreg.size(); }
  int* cell(int i) { return &cn[3 * (size_t)(i - 1)]; }
  int* face(int f) { return &bf[2 * (size_t)(f - 1)]; }
  // The edge of input cell i that lacks node v; 0 when every edge holds it.
  int edge_without(int i, int v) const {
    for (int k = 0; k < 3; ++k) {
      int const e = ce[3 * (size_t)(i - 1) + k];
      if (e > 0 && en[2 * (size_t)(e - 1)] != v && en[2 * (size_t)(e - 1) + 1] != v) return e;
    }
    return 0;
  }
  int neighbor(int i, int e) const {
    int const a = ec[2 * (size_t)(e - 1)], b = ec[2 * (size_t)(e - 1) + 1];
    return a == i ? b : (b == i ? a : 0);
  }
};

// Whether g has three nodes to a cell and two coordinates to a node; a
// non-fatal error names the operation otherwise.
bool triangle_grid(Ptr<Grid> const& g, char const* op);
// The copies and the edge tables of g; g itself is not changed.
Work prepare(Ptr<Grid> const& g);
// Takes the current rows as the input of the next level: counts, edges and
// the cells on each side of an edge.
void derive_edges(Work& w);
// A new grid from the working arrays (rows in their order).
Ptr<Grid> build(Work const& w);

inline uint64_t pair_key(int a, int b) {
  if (a > b) std::swap(a, b);
  return ((uint64_t)(uint32_t)a << 32) | (uint32_t)b;
}

}  // namespace bisection2d

#endif
