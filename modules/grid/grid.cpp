// The grid module: item tables and one-time set-up, the Grid and its
// extensions, the status printout, creation from arrays and its completion,
// re-zoning, and the zone and region queries.
#include "grid/grid.h"

#include <algorithm>

#include "array/arrayclone.h"
#include "grid/partquickdirty.h"
#include "grid/partrle.h"
#include "grid/vcelltype.h"
#include "stdsys/dprintf.h"
#include "stdsys/sysassert.h"

// Builds grids from node, cell and boundary face arrays and answers questions about their zones
// and regions. The creation functions either let a partitioner group cells of given regions into
// zones or take arrays that are zoned already; both ways end in finish_grid, which fills in
// default partitions and colours and derives counts, dimensions and the bounding box. Start arrays
// are 1-based and hold one entry more than there are runs, so run i covers start[i] up to start[i
// + 1] - 1. Re-zoning expands zones back to one region per item and goes through the same path
// again. gInitialize sets up the shared tables first.
int g_dim_of_item[4][gMaxItemType];
int g_NElemItems[4][gMaxItemType][4];
std::vector<PtrWeak<ElementGraph>> g_elementgraph;

// Levels of the debug channels. gInitialize registers their addresses, so they have to remain
// objects with static lifetime.
int grid_dbg_info = 1;
int grid_dbg_debug = 0;
int grid_dbg_error = 1;
int grid_dbg_warning = 1;

namespace {

// Stays set after gFinish, so a later gInitialize does not refill the graph list; g_element_graph
// copes with the empty list by asking getElementGraph.
bool initialized = false;

// The order must follow the values of gItemType, because gNameOfItemType uses the type as index.
char const* const item_names[gMaxItemType] = {"gNULL",  "gCell",  "gFace",  "gEdge", "gNode",
                                              "gBFace", "gRNode", "gREdge", "gRFace", "gZNode",
                                              "gZEdge", "gZFace", "gBZNode"};

// Faces have one dimension less than the cell: 2 in 3-D, 0 in 1-D. For a 0-D grid this gives -1,
// the same value that marks no item.
void fill_dim_of_item() {
  for (int d = 0; d <= 3; ++d) {
    int* r = g_dim_of_item[d];
    r[gNull] = -1;
    r[gCell] = d;
    r[gFace] = r[gBFace] = r[gRFace] = d - 1;
    r[gEdge] = r[gREdge] = r[gZEdge] = 1;
    r[gNode] = r[gRNode] = r[gZNode] = r[gBZNode] = 0;
    r[gZFace] = -1;
  }
}

// Starts at d = 1; row 0 and the entries not set here keep the zeros of static storage.
void fill_elem_items() {
  for (int d = 1; d <= 3; ++d) {
    int(*t)[4] = g_NElemItems[d];
    // Indexed by d: a line has 1 edge, a triangle 3, a tetrahedron 6.
    int const cell_edges[] = {0, 1, 3, 6};
    t[gCell][0] = d + 1;
    t[gCell][1] = cell_edges[d];
    // Counts two-dimensional items, so a triangle counts itself once and a tetrahedron has 4.
    t[gCell][2] = d == 2 ? 1 : d == 3 ? 4 : 0;
    t[gCell][3] = d == 3 ? 1 : 0;
    for (gItemType f : {gFace, gBFace, gRFace}) {
      // The face of a simplex is a simplex with d nodes; for d = 3 it is a triangle with 3 nodes,
      // 3 edges and itself as the one item of dimension 2.
      t[f][0] = d;
      t[f][1] = d == 3 ? 3 : 1;
      t[f][2] = d == 3 ? 1 : 0;
    }
    for (gItemType e : {gEdge, gREdge, gZEdge}) t[e][0] = 2, t[e][1] = 1;
    for (gItemType n : {gNode, gRNode, gZNode}) t[n][0] = 1;
  }
}

void metis_message() {
  if (dbgDebug(grid_dbg_warning)) dbgPrintf0("METIS not available. Ignore partitioning.");
}

// Columns of an array; 1 for one of rank one.
int ncol(TArray<int> const& a) { return a.ncol(); }
int ncol(TArray<double> const& a) { return a.ncol(); }

// The start array of a single run: for 100 nodes the caller passes 101 and gets 1, 101, meaning
// items 1 to 100.
Ptr<IArray1> starts2(int second) {
  Ptr<IArray1> a = ia1Create(2);
  a->v[1] = 1;
  a->v[2] = second;
  return a;
}

// Returns 0 for an empty array.
int largest_region(Ptr<IArray1> const& regions) {
  int r = 0;
  for (int k = 1; k <= regions->nall(); ++k) r = std::max(r, (*regions)(k));
  return r;
}

void check_ranks(Ptr<Grid> const& g) {
  char const* f = vx_source_name(__FILE__);
  da2Check0(g->coord, f, __LINE__);
  ia2Check0(g->adj[gCell][gNode], f, __LINE__);
  ia2Check0(g->adj[gBFace][gNode], f, __LINE__);
  ia1Check0(g->zone_cells, f, __LINE__);
  ia1Check0(g->bzone_bfaces, f, __LINE__);
  ia1Check0(g->zone_regions, f, __LINE__);
  ia1Check0(g->bzone_bregions, f, __LINE__);
}

}  // namespace

PtrWeak<ElementGraph> g_element_graph(int d) {
  // The cast makes a negative d huge, so it fails the size test instead of indexing the list. The
  // same test covers the list being empty before gInitialize or after gFinish.
  if ((size_t)d < g_elementgraph.size() && g_elementgraph[(size_t)d]) return g_elementgraph[(size_t)d];
  return getElementGraph(d + 1);
}

char const* gNameOfItemType(int t) { return t >= 0 && t < gMaxItemType ? item_names[t] : item_names[0]; }

void gInitialize() {
  if (initialized) return;
  // Raised before the work starts, so a nested call from one of the steps below returns at once.
  initialized = true;
  dbgRegister("grid", &grid_dbg_info);
  dbgRegister("grid_debug", &grid_dbg_debug);
  dbgRegister("grid_error", &grid_dbg_error);
  dbgRegister("grid_warning", &grid_dbg_warning);
  vCellInit();
  fill_dim_of_item();
  g_elementgraph.assign(4, PtrWeak<ElementGraph>());
  for (int d = 0; d <= 3; ++d) g_elementgraph[(size_t)d] = getElementGraph(d + 1);
  fill_elem_items();
}

void gFinish() { g_elementgraph.clear(); }

// ---- the grid ------------------------------------------------------------------

Grid::Grid() : spacedim(0), griddim(0), npartition(0) {
  // The plain arrays have no initial values of their own. Those for coordinates are used from
  // index 1, one slot per axis, and slot 0 stays unused.
  grid_name[0] = 0;
  std::fill(nelem, nelem + gMaxItemType, 0);
  std::fill(nregion, nregion + gMaxItemType, 0);
  std::fill(nzone, nzone + gMaxItemType, 0);
  std::fill(coord_min, coord_min + 4, 0.0);
  std::fill(coord_max, coord_max + 4, 0.0);
  for (auto& row : nitem) std::fill(row, row + gMaxItemType, 0);
}

Grid::~Grid() { clear_extensions(); }

void Grid::add_extension(Ptr<Extension> const& e) {
  if (!e) return;
  for (auto& x : extensions)
    if (!x || x.get() == e.get()) {
      x = e;
      return;
    }
  extensions.push_back(e);
}

// Appends the usable entries, sharing the extension objects with the other grid. There is no
// search for duplicates here, unlike in add_extension.
void Grid::add_usebale_extensions(Grid const& other) {
  for (auto const& e : other.extensions)
    if (e && e->usable) extensions.push_back(e);
}

void Grid::clear_extensions() {
  // Released in list order.
  for (auto& e : extensions) e = Ptr<Extension>();
  extensions.clear();
}

// Needs a completed grid: gNColors reads color_partition, which finish_grid sets. Prints nothing
// when the "grid" channel is at 0.
void gPrintStatus(Ptr<Grid> g) {
  gInitialize();
  if (!grid_dbg_info) return;
  static char const line[] =
      "----------------------------------------------------------------------------\n";
  dbgDebug(1);
  dbgPrintf0("%s", line);
  auto info = [](auto... a) {
    dbgDebug(grid_dbg_info);
    dbgPrintf0(a...);
  };
  info("ptr= %p refcount=%d  spacedim=%d  griddim=%d partitions=%d\n", (void*)g.get(), g.refcount(),
       g->spacedim, g->griddim, g->npartition);
  info("Domain: [%g,%g]x[%g,%g]x[%g,%g]\n", g->coord_min[1], g->coord_max[1], g->coord_min[2],
       g->coord_max[2], g->coord_min[3], g->coord_max[3]);
  info(" Partitions: % 8d  Colors: % 4d  \n", g->npartition, gNColors(g));
  info("      Nodes: % 8d \n", g->nelem[gNode]);
  info("      Cells: % 8d Regions: % 4d Zones: % 4d\n", g->nelem[gCell], g->nregion[gCell], g->nzone[gCell]);
  info("Bound.Faces: % 8d Regions: % 4d Zones: % 4d\n", g->nelem[gBFace], g->nregion[gBFace],
       g->nzone[gBFace]);
  // The optional item kinds are listed only when their count is above zero.
  if (g->nelem[gEdge] > 0) info(" Edges: % 8d\n", g->nelem[gEdge]);
  if (g->nelem[gRNode] > 0) info("RNodes: % 8d\n", g->nelem[gRNode]);
  if (g->nelem[gREdge] > 0) info("REdges: % 8d\n", g->nelem[gREdge]);
  if (g->nelem[gZNode] > 0) info("ZNodes: % 8d\n", g->nelem[gZNode]);
  if (g->nelem[gZEdge] > 0) info("ZEdges: % 8d\n", g->nelem[gZEdge]);
  dbgDebug(1);
  dbgPrintf0("%s", line);
}

// ---- creation ------------------------------------------------------------------

Ptr<Grid> gCreate0() { return Ptr<Grid>(new Grid()); }

// Expects one region number per cell and per boundary face. The zones come from gPartRLE, which
// receives n unchanged.
Ptr<Grid> gCreate(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> cell_regions,
                  Ptr<IArray2> bface_nodes, Ptr<IArray1> bface_bregions, int n) {
  gInitialize();
  // Cells must be full-dimensional simplices: with 2 coordinates per node a cell needs 3 nodes and
  // a boundary face 2. A surface mesh of triangles in 3-D does not meet this.
  STDSYS_ASSERT(ncol(*cell_nodes) == ncol(*coord) + 1, "ia2NCol(cell_nodes)==da2NCol(coord)+1");
  STDSYS_ASSERT(ncol(*bface_nodes) == ncol(*coord), "ia2NCol(bface_nodes)==da2NCol(coord)");
  STDSYS_ASSERT(cell_nodes->nrow() == cell_regions->nall(), "ia2NRow(cell_nodes)==ia1NAll(cell_regions)");
  STDSYS_ASSERT(bface_nodes->nrow() == bface_bregions->nall(),
                "ia2NRow(bface_nodes)==ia1NAll(bface_bregions)");
  char const* f = vx_source_name(__FILE__);
  da2Check0(coord, f, __LINE__);
  ia2Check0(cell_nodes, f, __LINE__);
  ia1Check0(cell_regions, f, __LINE__);
  ia2Check0(bface_nodes, f, __LINE__);
  ia1Check0(bface_bregions, f, __LINE__);
  Ptr<Grid> g = gPartRLE(coord, cell_nodes, cell_regions, bface_nodes, bface_bregions, n);
  finish_grid(g);
  return g;
}

Ptr<Grid> gCreate(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> cell_regions,
                  Ptr<IArray2> bface_nodes, Ptr<IArray1> bface_bregions) {
  return gCreate(coord, cell_nodes, cell_regions, bface_nodes, bface_bregions, 250);
}

// Both numbers are ignored; after the message the grid is made exactly as by the overload without
// them.
Ptr<Grid> gCreate(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> cell_regions,
                  Ptr<IArray2> bface_nodes, Ptr<IArray1> bface_bregions, int, int) {
  gInitialize();
  metis_message();
  return gCreate(coord, cell_nodes, cell_regions, bface_nodes, bface_bregions, 250);
}

// Takes arrays that are zoned already, so no partitioner runs and the order of cells and nodes
// stays as given. The grid keeps the passed pointers and shares the arrays with the caller. A null
// partition_zone asks for a single partition, and a null color_partition for one colour per
// partition.
Ptr<Grid> gCreateP(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> zone_cells,
                   Ptr<IArray1> zone_regions, Ptr<IArray2> bface_nodes, Ptr<IArray1> bzone_bfaces,
                   Ptr<IArray1> bzone_bregions, Ptr<IArray1> partition_nodes,
                   Ptr<IArray1> partition_zone, Ptr<IArray1> partition_bzone,
                   Ptr<IArray1> color_partition, Ptr<IArray1> node_permutation,
                   Ptr<IArray1> cell_permutation) {
  Ptr<Grid> g = gCreate0();
  gInitialize();
  g->coord = coord;
  g->adj[gCell][gNode] = cell_nodes;
  g->zone_cells = zone_cells;
  g->zone_regions = zone_regions;
  g->adj[gBFace][gNode] = bface_nodes;
  g->bzone_bfaces = bzone_bfaces;
  g->bzone_bregions = bzone_bregions;
  g->partition_nodes = partition_nodes;
  g->partition_zone = partition_zone;
  g->partition_bzone = partition_bzone;
  g->color_partition = color_partition;
  g->node_permutation = node_permutation;
  g->cell_permutation = cell_permutation;
  finish_grid(g);
  return g;
}

Ptr<Grid> gCreateP(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> zone_cells,
                   Ptr<IArray1> zone_regions, Ptr<IArray2> bface_nodes, Ptr<IArray1> bzone_bfaces,
                   Ptr<IArray1> bzone_bregions, Ptr<IArray1> partition_nodes,
                   Ptr<IArray1> partition_zone, Ptr<IArray1> partition_bzone,
                   Ptr<IArray1> color_partition) {
  return gCreateP(coord, cell_nodes, zone_cells, zone_regions, bface_nodes, bzone_bfaces, bzone_bregions,
                  partition_nodes, partition_zone, partition_bzone, color_partition, Ptr<IArray1>(),
                  Ptr<IArray1>());
}

// The unnamed arguments are dropped. Only the node permutation is handed on; the cell permutation
// stays null.
Ptr<Grid> gCreatePNew(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> zone_cells,
                      Ptr<IArray1> zone_regions, Ptr<IArray2> bface_nodes,
                      Ptr<IArray1> bzone_bfaces, Ptr<IArray1> bzone_bregions,
                      Ptr<IArray1> partition_nodes, Ptr<IArray1> partition_zone,
                      Ptr<IArray1> partition_bzone, Ptr<IArray1> color_partition, Ptr<IArray2>,
                      Ptr<IArray2>, Ptr<IArray2>, Ptr<IArray2>, Ptr<IArray2>, Ptr<IArray2>,
                      Ptr<IArray2>, Ptr<IArray1>, Ptr<IArray1>, Ptr<IArray1> node_permutation) {
  return gCreateP(coord, cell_nodes, zone_cells, zone_regions, bface_nodes, bzone_bfaces, bzone_bregions,
                  partition_nodes, partition_zone, partition_bzone, color_partition, node_permutation,
                  Ptr<IArray1>());
}

// Every creation path ends here. The ranks are checked first, because everything after reads the
// arrays as tables or lists of the expected shape.
void finish_grid(Ptr<Grid> g) {
  check_ranks(g);
  STDSYS_ASSERT(ncol(*gCellNodes(g)) == ncol(*g->coord) + 1, "ia2NCol(gCellNodes(g))==da2NCol(g->coord)+1");
  STDSYS_ASSERT(ncol(*gBFaceNodes(g)) == ncol(*g->coord), "ia2NCol(gBFaceNodes(g))==da2NCol(g->coord)");
  // partition_zone alone decides: when it is set, partition_nodes and partition_bzone must be set
  // as well, and when it is null all three are replaced. With 5 entries there are 4 partitions, as
  // the last entry is the end mark.
  if (g->partition_zone) {
    g->npartition = g->partition_zone->nall() - 1;
  } else {
    // One partition spanning all nodes, zones and boundary zones.
    g->npartition = 1;
    g->partition_nodes = starts2(g->coord->nrow() + 1);
    g->partition_zone = starts2(g->zone_regions->nall() + 1);
    g->partition_bzone = starts2(g->bzone_bregions->nall() + 1);
  }
  // Two entries mean a single colour holding all partitions, which is replaced like a missing
  // array. For 4 partitions the new array is 1, 2, 3, 4, 5, so gNColors gives 4.
  if (!g->color_partition || g->color_partition->nall() == 2) {
    // Every partition a colour of its own.
    g->color_partition = ia1Create(g->npartition + 1);
    for (int k = 1; k <= g->npartition + 1; ++k) g->color_partition->v[k] = k;
  }
  char const* f = vx_source_name(__FILE__);
  ia1Check0(g->color_partition, f, __LINE__);
  ia1Check0(g->partition_nodes, f, __LINE__);
  ia1Check0(g->partition_zone, f, __LINE__);
  ia1Check0(g->partition_bzone, f, __LINE__);

  // The number of regions is the largest region number in use, so gaps count too: zones with
  // regions 1 and 4 give 4.
  g->nregion[gCell] = largest_region(g->zone_regions);
  g->nregion[gBFace] = largest_region(g->bzone_bregions);
  g->nelem[gNode] = g->coord->nrow();
  g->nelem[gCell] = gCellNodes(g)->nrow();
  g->nelem[gBFace] = gBFaceNodes(g)->nrow();
  g->nzone[gCell] = g->zone_regions->nall();
  // gNZones answers for edges from this entry as well, so both report 0.
  g->nzone[gNode] = 0;
  g->nzone[gBFace] = g->bzone_bregions->nall();

  g->spacedim = ncol(*g->coord);
  // A cell of 3 nodes gives dimension 2; a node list of rank one stands for a grid of points.
  g->griddim = gCellNodes(g)->dim() == 1 ? 0 : ncol(*gCellNodes(g)) - 1;

  DArray2& c = *g->coord;
  // The box arrays have room for axes 1 to 3 only. Axes beyond spacedim keep the zeros from the
  // constructor.
  int const d = std::min(g->spacedim, 3);
  for (int j = 1; j <= d; ++j) {
    // Start values that the first node with ordinary coordinates replaces. A grid without nodes
    // keeps them, leaving the minimum above the maximum.
    g->coord_min[j] = 1e30;
    g->coord_max[j] = -1e30;
  }
  for (int i = 1; i <= g->nelem[gNode]; ++i)
    for (int j = 1; j <= d; ++j) {
      double const x = c(i, j);
      if (x < g->coord_min[j]) g->coord_min[j] = x;
      if (x > g->coord_max[j]) g->coord_max[j] = x;
    }

  // The two partitions differ in grain: nodes are split by grid partition, cells by zone. Both
  // share the start arrays of the grid rather than copying them.
  Ptr<Partition> pn = pCreateEmpty();
  pn->nindex = g->nelem[gNode];
  pn->nparts = g->npartition;
  pn->start = g->partition_nodes;
  g->partition[gNode] = pn;
  Ptr<Partition> pc = pCreateEmpty();
  pc->nindex = g->nelem[gCell];
  pc->nparts = g->nzone[gCell];
  pc->start = g->zone_cells;
  g->partition[gCell] = pc;
}

// ---- re-zoning -------------------------------------------------------------------

namespace {

// Expands the zones to one region number per cell and boundary face, then lets the chosen
// partitioner build new zones from them. The result is a new grid, and g keeps its own zones.
Ptr<Grid> rezone(Ptr<Grid> g, int n, bool quick) {
  gInitialize();
  Ptr<IArray1> cr = gCellRegions(g);
  Ptr<IArray1> br = gBFaceRegions(g);
  Ptr<Grid> r = quick ? gPartQuickDirty(g->coord, gCellNodes(g), cr, gBFaceNodes(g), br, n)
                      : gPartRLE(g->coord, gCellNodes(g), cr, gBFaceNodes(g), br, n);
  finish_grid(r);
  // Region data is indexed independently of the zones, so it is shared with the new grid.
  // Extensions and the other optional members are not handed over here.
  if (g->regionpoints) r->regionpoints = g->regionpoints;
  if (g->regionnumbers) r->regionnumbers = g->regionnumbers;
  if (g->regionvolumes) r->regionvolumes = g->regionvolumes;
  return r;
}

}  // namespace

Ptr<Grid> gPartitionRLE(Ptr<Grid> g, int n) { return rezone(g, n, false); }
Ptr<Grid> gPartitionQD(Ptr<Grid> g, int n) { return rezone(g, n, true); }

// Hands back the very grid it was given, not a copy, so changes through the result show in g. The
// two METIS functions below do the same.
Ptr<Grid> gPartitionMETIS(Ptr<Grid> g, int, int) {
  gInitialize();
  metis_message();
  return g;
}

Ptr<Grid> gRPartitionMETIS(Ptr<Grid> g, int, Ptr<IArray1>, Ptr<IArray1>, int) {
  gInitialize();
  metis_message();
  return g;
}

Ptr<Grid> gFPartitionMETIS(Ptr<Grid> g, int, int, int, int) {
  gInitialize();
  metis_message();
  return g;
}

// ---- zones and regions -------------------------------------------------------------

Ptr<IArray1> create_regions(int n, Ptr<IArray1> starts, Ptr<IArray1> regions) {
  Ptr<IArray1> r = ia1Create(n);
  r->set0();  // items outside every zone read 0
  int const* s = starts->v;
  int const* z = regions->v;
  int* out = r->v;
  // starts has one entry more than regions. With starts 1, 4, 6, regions 7, 2 and n = 6 the result
  // is 7, 7, 7, 2, 2, 0. The lower bound 1 and the test against n keep the writes inside the
  // result even if a zone reaches beyond it.
  for (int i = 1; i <= regions->nall(); ++i)
    for (int k = std::max(s[i], 1); k < s[i + 1] && k <= n; ++k) out[k] = z[i];
  return r;
}

Ptr<IArray1> gCellRegions(Ptr<Grid> g) {
  return create_regions(gCellNodes(g)->nrow(), g->zone_cells, g->zone_regions);
}

Ptr<IArray1> gBFaceRegions(Ptr<Grid> g) {
  return create_regions(gBFaceNodes(g)->nrow(), g->bzone_bfaces, g->bzone_bregions);
}

// Faces report the zone count of the cells and edges that of the nodes; other types read their own
// entry. t is used as an index without a check.
int gNZones(Ptr<Grid> const& g, gItemType t) {
  if (t == gFace) return g->nzone[gCell];
  if (t == gEdge) return g->nzone[gNode];
  return g->nzone[t];
}

int gNRegions(Ptr<Grid> const& g, gItemType t) {
  if (t == gFace || t == gEdge || t == gNode) return 0;
  return g->nregion[t];
}

// z counts from 1 and is not compared with the number of zones here. Types without zone regions
// give 0, which is also what create_regions leaves for items outside every zone.
int gZoneRegion(Ptr<Grid> g, gItemType t, int z) {
  if (t == gCell) return (*g->zone_regions)(z);
  if (t == gBFace) return (*g->bzone_bregions)(z);
  return 0;
}

// The length of a zone is the distance to the next start, so the last zone relies on the end mark.
int gZoneNElements(Ptr<Grid> const& g, gItemType t, int z) {
  if (t == gCell) return (*g->zone_cells)(z + 1) - (*g->zone_cells)(z);
  if (t == gBFace) return (*g->bzone_bfaces)(z + 1) - (*g->bzone_bfaces)(z);
  return 0;
}

// A region may be spread over several zones, so their lengths are added. With zone_cells 1, 4, 6,
// 9 and zone_regions 1, 2, 1, region 1 has 3 + 3 = 6 cells. A region that no zone carries gives 0.
int gRegionNElements(Ptr<Grid> const& g, gItemType t, int r) {
  if (t != gCell && t != gBFace) return 0;
  int sum = 0;
  for (int z = 1; z <= gNZones(g, t); ++z)
    if (gZoneRegion(g, t, z) == r) sum += gZoneNElements(g, t, z);
  return sum;
}
