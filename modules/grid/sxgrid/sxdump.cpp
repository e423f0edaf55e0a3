// Writing a plain-record grid as a SimplexGrid 2.0 text file, with the
// modifiers that hold for the next dump only: material maps, cell marks, a
// clip box and the FEFLOW variant.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "grid/sxgrid/sxgrid.h"
#include "stdcxx/vxassert.h"
#include "stdsys/dprintf.h"
#include "stdsys/timer.h"

namespace {

// The maps cover materials 0 to 9999.
enum { SXD_NMATERIALS = 10000 };

// False makes the next reset() restore every default. finish() clears it after a dump, which is
// what limits the modifiers to one dump.
bool sxd_initialized = false;
// Output material for each cell material, the identity after a reset. An entry of 0 leaves the
// cells of that material out of the file.
int sxd_cmat[SXD_NMATERIALS];
int sxd_bfmat[SXD_NMATERIALS];
// Indexed by direction from 1 to 3; slot 0 is unused.
double sxd_min[4];
double sxd_max[4];
// Only a direction the caller clipped selects: the reset interval is no
// limit, so a grid beyond it is written whole.
bool sxd_clipped[4];
// Owned here: one flag per cell, counted from 1. Null means that no cells were marked and the clip
// box decides.
int* sxd_marked = nullptr;
int sxd_feflow_mode = 0;

// Every modifier calls this first, and so does the dump. Only the first call after a dump restores
// the defaults, so several modifiers add up instead of erasing each other.
void reset() {
  sx_initialize();  // the channels print with their names only once registered
  if (sxd_initialized) return;
  for (int i = 0; i < SXD_NMATERIALS; ++i) sxd_cmat[i] = sxd_bfmat[i] = i;
  for (int j = 0; j < 4; ++j) sxd_min[j] = -1e30, sxd_max[j] = 1e30, sxd_clipped[j] = false;
  std::free(sxd_marked);
  sxd_marked = nullptr;
  sxd_feflow_mode = 0;
  sxd_initialized = true;
  if (dbgDebug(sx_dbg_debug)) dbgPrintf0("dump intialized\n");
}

// The maps, the box and the mode keep their old values until the next reset() overwrites them.
void finish() {
  std::free(sxd_marked);
  sxd_marked = nullptr;
  sxd_initialized = false;
}

// Materials outside the maps are written as they are.
int mapped(int const* map, int material) {
  return material >= 0 && material < SXD_NMATERIALS ? map[material] : material;
}

bool in_range(int material) { return material >= 0 && material < SXD_NMATERIALS; }

// One node within all clipped directions is enough, bounds included. With direction 1 clipped to
// 0..1, a cell with nodes at 0.9, 1.5 and 2 is taken, while one reaching across the box with no
// node inside is not. Without a clip the first node already passes.
bool any_node_in_box(sxSimplexDataStruct const& sx) {
  for (int i = 1; i <= sx.n_nodes; ++i) {
    bool inside = true;
    for (int j = 1; j <= sx.dim; ++j)
      if (sxd_clipped[j] && (sx.x[i][j] < sxd_min[j] || sx.x[i][j] > sxd_max[j])) inside = false;
    if (inside) return true;
  }
  return false;
}

// Runs body on each item of one kind, with sx.item counting from 1. init_loop() must come first,
// as it prepares sx for next(). A return inside body only moves on to the next item.
template <class F>
void each_item(sxGridStruct* g, sxIteratorType kind, F body) {
  sxSimplexDataStruct sx;
  std::memset(&sx, 0, sizeof sx);
  sx.item = 1;
  sx.iterator_type = kind;
  g->init_loop(g, &sx);
  for (; sx.next(g, &sx); ++sx.item) body(sx);
}

// Which cells and boundary faces are written, and the new node numbers.
struct Selection {
  // Indexed by item number from 1; nonzero means the item is written.
  std::vector<char> cell, bface;
  // mark is 0 for an unused node, -1 for a node of a written cell and 1 for a node that only
  // written faces use. number holds the new node number, 0 if the node is not written.
  std::vector<int> mark, number;
  int ncells = 0, nbfaces = 0, nnodes = 0;
};

// The order of the passes matters: the faces look at the marks left by the cells, and the nodes
// can be numbered only when both have marked theirs.
void select(sxGridStruct* g, Selection& s) {
  int const nn = sxNumber(g, sxNodes);
  s.mark.assign((size_t)nn + 1, 0);
  s.number.assign((size_t)nn + 1, 0);
  s.cell.assign((size_t)sxNumber(g, sxCells) + 1, 0);
  s.bface.assign((size_t)sxNumber(g, sxBoundaryFaces) + 1, 0);
  each_item(g, sxCells, [&](sxSimplexDataStruct& sx) {
    // Cell marks take the place of the clip box; the two are not combined.
    bool const selected = sxd_marked ? sxd_marked[sx.item] != 0 : any_node_in_box(sx);
    if (!selected || mapped(sxd_cmat, sx.material) == 0) return;
    s.cell[(size_t)sx.item] = 1, ++s.ncells;
    for (int i = 1; i <= sx.n_nodes; ++i) s.mark[(size_t)sx.nodes[i]] = -1;
  });
  each_item(g, sxBoundaryFaces, [&](sxSimplexDataStruct& sx) {
    bool selected = true;
    if (sxd_marked) {
      // With marked cells a face is written only if all its nodes belong to written cells.
      for (int i = 1; i <= sx.n_nodes; ++i)
        if (s.mark[(size_t)sx.nodes[i]] != -1) selected = false;
    } else {
      // Here the face is judged by its own nodes, whether or not its cell is written.
      selected = any_node_in_box(sx);
    }
    if (!selected || mapped(sxd_bfmat, sx.material) == 0) return;
    // In this mode a face whose first two nodes coincide is left out.
    if (sxd_feflow_mode && sx.n_nodes > 1 && sx.nodes[1] == sx.nodes[2]) return;
    s.bface[(size_t)sx.item] = 1, ++s.nbfaces;
    // Only unmarked nodes change, so the -1 of a cell node survives.
    for (int i = 1; i <= sx.n_nodes; ++i)
      if (s.mark[(size_t)sx.nodes[i]] == 0) s.mark[(size_t)sx.nodes[i]] = 1;
  });
  // New numbers follow the old order without gaps: marks -1, 0, 1 for nodes 1 to 3 give the
  // numbers 1, 0, 2.
  each_item(g, sxNodes, [&](sxSimplexDataStruct& sx) {
    if (s.mark[(size_t)sx.item] != 0) s.number[(size_t)sx.item] = ++s.nnodes;
  });
}

}  // namespace

// An output of 0 removes the items of this material from the next dump instead of relabelling
// them.
void sxDumpReplaceMaterial(sxGridStruct*, sxIteratorType kind, int material, int output) {
  reset();
  if (kind != sxCells && kind != sxBoundaryFaces) {
    if (dbgDebug(sx_dbg_error)) dbgPrintf0("sxdump: unable to replace material\n");
    return;
  }
  if (!in_range(material)) {
    if (dbgDebug(sx_dbg_error))
      dbgPrintf0("sxdump: material %d outside 0..%d cannot be replaced\n", material, SXD_NMATERIALS - 1);
    return;
  }
  if (kind == sxCells) {
    sxd_cmat[material] = output;
    if (dbgDebug(sx_dbg_dump)) dbgPrintf0("cell_mat[%d]=%d\n", material, output);
  } else {
    sxd_bfmat[material] = output;
    if (dbgDebug(sx_dbg_dump)) dbgPrintf0("bface_mat[%d]=%d\n", material, output);
  }
}

// marks is read from index 1 to the number of cells; nonzero selects the cell. The values are
// copied, so the caller keeps its array, and a second call replaces the earlier marks.
void sxDumpMarkComponent(sxGridStruct* g, sxIteratorType, int* marks) {
  reset();
  int const n = sxNumber(g, sxCells);
  std::free(sxd_marked);
  sxd_marked = static_cast<int*>(std::calloc((size_t)n + 1, sizeof(int)));
  VX_ASSERT(sxd_marked, "sxDumpMarkComponent");
  std::memcpy(sxd_marked + 1, marks + 1, sizeof(int) * (size_t)n);
  if (dbgDebug(sx_dbg_dump)) dbgPrintf0("cells marked\n");
}

// Clips in different directions combine; a second clip in the same direction replaces the first.
void sxDumpClip(sxGridStruct*, int direction, double min, double max) {
  reset();
  if (direction < 1 || direction > 3) {
    if (dbgDebug(sx_dbg_error)) dbgPrintf0("sxdump: wrong direction\n");
    return;
  }
  sxd_min[direction] = min;
  sxd_max[direction] = max;
  sxd_clipped[direction] = true;
  if (dbgDebug(sx_dbg_dump)) dbgPrintf0("clip: min[%d]=%e max[%d]=%e\n", direction, min, direction, max);
}

void sxDumpUseFeflowMode() {
  reset();
  sxd_feflow_mode = 1;
}

void sxDump(sxGridStruct* g, FILE* file) {
  VX_ASSERT(file != nullptr, "sxDump");
  reset();
  Selection s;
  // The selection must be complete before anything is written, since each section starts with its
  // count.
  select(g, s);
  if (dbgDebug(sx_dbg_dump)) {
    dbgPrintf0("Starting dump\n");
    dbgPrintf0("nodes: old=%d new=%d\n", sxNumber(g, sxNodes), s.nnodes);
    dbgPrintf0("cells: old=%d new=%d\n", sxNumber(g, sxCells), s.ncells);
    dbgPrintf0("bfaces: old=%d new=%d\n", sxNumber(g, sxBoundaryFaces), s.nbfaces);
  }
  int const dim = sxDimension(g);
  std::fprintf(file, "SimplexGrid 2.0\n");
  std::fprintf(file, "#created by sxDump, the plain-record grid writer of the grid module\n");
  std::fprintf(file, "#questions and reports to the maintainers of the grid module\n");
  std::fprintf(file, "#vandok2 %s\n", "0.44");
  std::fprintf(file, "#%s", tmrDate());
  std::fprintf(file, "DIMENSION\n%d\n", dim);
  std::fprintf(file, "NODES\n%d %d\n", s.nnodes, dim);
  // The nodes are visited in the order in which select() numbered them, so the n-th line written
  // is node n.
  each_item(g, sxNodes, [&](sxSimplexDataStruct& sx) {
    if (!s.number[(size_t)sx.item]) return;
    for (int j = 1; j <= sx.dim; ++j) std::fprintf(file, "%.20e ", sx.x[1][j]);
    std::fprintf(file, "\n");
  });
  std::fprintf(file, "CELLS\n%d\n", s.ncells);
  each_item(g, sxCells, [&](sxSimplexDataStruct& sx) {
    if (!s.cell[(size_t)sx.item]) return;
    for (int i = 1; i <= sx.n_nodes; ++i) std::fprintf(file, "%d ", s.number[(size_t)sx.nodes[i]]);
    // In this mode the cell carries its number in the old grid, which can have gaps when cells
    // were left out.
    std::fprintf(file, "%d ", sxd_feflow_mode ? sx.item : mapped(sxd_cmat, sx.material));
    for (int f = 1; f <= sx.n_faces; ++f) std::fprintf(file, "0 ");
    std::fprintf(file, "\n");
  });
  std::fprintf(file, "FACES\n%d\n", s.nbfaces);
  each_item(g, sxBoundaryFaces, [&](sxSimplexDataStruct& sx) {
    if (!s.bface[(size_t)sx.item]) return;
    int const m = mapped(sxd_bfmat, sx.material);
    for (int i = 1; i <= sx.n_nodes; ++i) std::fprintf(file, "%d ", s.number[(size_t)sx.nodes[i]]);
    std::fprintf(file, "%d 0 0 ", m);
    // The material is repeated once per node: a triangle of material 5 ends in "5 0 0 5 5 5".
    for (int i = 1; i <= sx.n_nodes; ++i) std::fprintf(file, "%d ", m);
    std::fprintf(file, "\n");
  });
  std::fprintf(file, "END\n");
  if (dbgDebug(sx_dbg_dump)) dbgPrintf0("Dump finished\n");
  finish();
}
