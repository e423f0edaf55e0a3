// Refusals of the Lua commands that build and re-zone grids.
#include "swigluagrid/mgrid_checks.h"

#include <cmath>

namespace {

// Turns faults in a grid's arrays into messages, with an empty string meaning that none was found.
// The public checks build on each other: grid_held_refusal tests the pointers, grid_refusal adds
// the zone starts and, through grid_create_refusal, shapes and contents, and grid_derived_refusal
// adds counts, dimensions and partitions. A later stage reads through what the earlier ones have
// tested, so it runs only when they found nothing, and the first fault found is the one reported.
std::string empty(char const* name) { return std::string("argument '") + name + "' is empty"; }

// Region 0 is allowed: items outside every region (a mask of region 0 of a
// tensor-product domain), which the region items leave out and the
// SimplexGrid writer drops.
std::string regions_refusal(IArray1& r, char const* name) {
  for (int k = 1; k <= r.nall(); ++k)
    if (r(k) < 0)
      return std::string(name) + ": region " + std::to_string(r(k)) + " below 0 at entry " + std::to_string(k);
  return "";
}

std::string nodes_refusal(IArray2& t, int nnodes, char const* name) {
  for (int i = 1; i <= t.nrow(); ++i)
    for (int j = 1; j <= t.ncol(); ++j) {
      // An array whose dim() is 1 is read with a single index, one node per row.
      int const v = t.dim() == 1 ? t(i) : t(i, j);
      if (v < 1 || v > nnodes)
        return std::string(name) + ": node " + std::to_string(v) + " in row " + std::to_string(i) +
               " outside 1.." + std::to_string(nnodes);
    }
  return "";
}

// A simplex naming a node twice has a zero-length edge that the derived
// items cannot number; every later command would meet it.
std::string repeats_refusal(IArray2& t, char const* name, char const* item) {
  if (t.dim() != 2) return "";
  // Compares the pairs k < j within a row: a first cell (1, 2, 2) is refused at j = 3, k = 2.
  for (int i = 1; i <= t.nrow(); ++i)
    for (int j = 2; j <= t.ncol(); ++j)
      for (int k = 1; k < j; ++k)
        if (t(i, j) == t(i, k))
          return std::string(name) + ": " + item + " " + std::to_string(i) + " names node " +
                 std::to_string(t(i, j)) + " twice";
  return "";
}

std::string coord_refusal(DArray2& x) {
  for (int i = 1; i <= x.nrow(); ++i)
    for (int j = 1; j <= x.ncol(); ++j)
      if (!std::isfinite(x(i, j))) return "coord: node " + std::to_string(i) + " has a coordinate that is not finite";
  return "";
}

// Zone starts: one more than regions, from 1, ascending, ending at count + 1.
std::string zones_refusal(Ptr<IArray1> const& starts, Ptr<IArray1> const& regions, int count, char const* name) {
  int const z = regions->nall();
  // The length is tested first, so the reads at 1 and z + 1 stay within the array. Five items in
  // two zones fit the starts 1, 4, 6: items 1 to 3, then 4 and 5.
  if (starts->nall() != z + 1 || (*starts)(1) != 1 || (*starts)(z + 1) != count + 1)
    return std::string(name) + ": zone starts do not cover the items";
  // Equal neighbours pass and stand for an empty zone.
  for (int k = 1; k <= z; ++k)
    if ((*starts)(k) > (*starts)(k + 1)) return std::string(name) + ": zone starts descend";
  return "";
}

}  // namespace

std::string grid_create_refusal(Ptr<DArray2> const& coord, Ptr<IArray2> const& cell_nodes,
                                Ptr<IArray1> const& cell_regions, Ptr<IArray2> const& bface_nodes,
                                Ptr<IArray1> const& bface_bregions) {
  if (!coord) return empty("coord");
  if (!cell_nodes) return empty("cell_nodes");
  if (!cell_regions) return empty("cell_regions");
  if (!bface_nodes) return empty("bface_nodes");
  if (!bface_bregions) return empty("bface_bregions");
  // Nodes and cells are required, but bface_nodes gets no such test: a grid without boundary faces
  // passes.
  if (coord->nrow() == 0) return empty("coord");
  if (cell_nodes->nrow() == 0) return empty("cell_nodes");
  // A simplex has one node more than the space has coordinates: with two coordinates a cell needs
  // three nodes and a boundary face two.
  if (cell_nodes->ncol() != coord->ncol() + 1) return "ia2NCol(cell_nodes)==da2NCol(coord)+1";
  if (bface_nodes->ncol() != coord->ncol()) return "ia2NCol(bface_nodes)==da2NCol(coord)";
  if (cell_nodes->nrow() != cell_regions->nall()) return "ia2NRow(cell_nodes)==ia1NAll(cell_regions)";
  if (bface_nodes->nrow() != bface_bregions->nall()) return "ia2NRow(bface_nodes)==ia1NAll(bface_bregions)";
  std::string r = regions_refusal(*cell_regions, "cell_regions");
  if (r.empty()) r = regions_refusal(*bface_bregions, "bface_bregions");
  if (r.empty()) r = nodes_refusal(*cell_nodes, coord->nrow(), "cell_nodes");
  if (r.empty()) r = nodes_refusal(*bface_nodes, coord->nrow(), "bface_nodes");
  if (r.empty()) r = repeats_refusal(*cell_nodes, "cell_nodes", "cell");
  if (r.empty()) r = repeats_refusal(*bface_nodes, "bface_nodes", "boundary face");
  if (r.empty()) r = coord_refusal(*coord);
  return r;
}

std::string grid_held_refusal(Ptr<Grid> const& g, char const* name) {
  if (!g) return std::string("argument '") + name + "' is no grid";
  Grid& G = *g;
  // partition_zone is not among these; grid_derived_refusal tests it, null included.
  if (!G.coord || !G.adj[gCell][gNode] || !G.adj[gBFace][gNode] || !G.zone_cells || !G.zone_regions ||
      !G.bzone_bfaces || !G.bzone_bregions || !G.color_partition)
    return std::string("argument '") + name + "' is an empty grid";
  return "";
}

std::string grid_refusal(Ptr<Grid> const& g, char const* name) {
  std::string r = grid_held_refusal(g, name);
  if (!r.empty()) return r;
  Grid& G = *g;
  // The zone starts are tested before gCellRegions and gBFaceRegions are called below, so these
  // run on starts that cover the items.
  r = zones_refusal(G.zone_cells, G.zone_regions, G.adj[gCell][gNode]->nrow(), "zone_cells");
  if (r.empty()) r = zones_refusal(G.bzone_bfaces, G.bzone_bregions, G.adj[gBFace][gNode]->nrow(), "bzone_bfaces");
  if (r.empty())
    r = grid_create_refusal(G.coord, G.adj[gCell][gNode], gCellRegions(g), G.adj[gBFace][gNode], gBFaceRegions(g));
  return r;
}

namespace {

// Starts into 1..last+1 (last items), ascending.
std::string starts_refusal(Ptr<IArray1> const& s, int last, char const* name) {
  if (!s || s->nall() < 1) return std::string(name) + " is empty";
  for (int k = 1; k <= s->nall(); ++k) {
    int const v = (*s)(k);
    // Equal starts pass, and last + 1 is allowed as the end mark. The previous entry is read only
    // from the second one on.
    if (v < 1 || v > last + 1 || (k > 1 && v < (*s)(k - 1)))
      return std::string(name) + ": start " + std::to_string(v) + " at entry " + std::to_string(k) +
             " outside 1.." + std::to_string(last + 1) + " or descending";
  }
  return "";
}

}  // namespace

std::string grid_derived_refusal(Ptr<Grid> const& g, char const* name) {
  std::string r = grid_refusal(g, name);
  if (!r.empty()) return r;
  Grid& G = *g;
  IArray2& cells = *G.adj[gCell][gNode];
  // The counts are stored beside the arrays and can differ from them. Triangles, with three nodes
  // a cell, need griddim 2.
  bool const counts = G.nelem[gNode] == G.coord->nrow() && G.nelem[gCell] == cells.nrow() &&
                      G.nelem[gBFace] == G.adj[gBFace][gNode]->nrow() && G.nzone[gCell] == G.zone_regions->nall() &&
                      G.nzone[gBFace] == G.bzone_bregions->nall() && G.spacedim == G.coord->ncol() &&
                      G.griddim == cells.ncol() - 1 && G.griddim >= 1 && G.griddim <= 3;
  if (!counts) return std::string("argument '") + name + "': counts or dimensions differ from its arrays";
  for (int z = 1; z <= G.nzone[gCell]; ++z)
    if ((*G.zone_regions)(z) > G.nregion[gCell])
      return "zone_regions: region " + std::to_string((*G.zone_regions)(z)) + " above nregion " +
             std::to_string(G.nregion[gCell]);
  // The last colour start is one past the last partition: starts 1, 3 give nparts 2, and
  // partition_zone then needs at least 3 entries. An empty color_partition gives 0 and is refused
  // by the next line.
  int const nparts = G.color_partition->nall() >= 1 ? (*G.color_partition)(G.color_partition->nall()) - 1 : 0;
  r = starts_refusal(G.color_partition, nparts, "color_partition");
  if (r.empty()) r = starts_refusal(G.partition_zone, G.nzone[gCell], "partition_zone");
  // r is empty only if starts_refusal found partition_zone present, so it can be read here.
  if (r.empty() && G.partition_zone->nall() < nparts + 1) r = "partition_zone: fewer partitions than the colours hold";
  return r;
}
