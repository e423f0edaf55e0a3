// The unstructured grid: item types, the Grid with its zones, regions,
// partitions, colours and item incidences, extensions, the module's tables
// and one-time set-up, the accessors, creation from arrays, re-zoning and
// the zone and region queries. A grid is always shared through Ptr<Grid>.
#ifndef GRID_GRID_H
#define GRID_GRID_H

#include <vector>

#include "array/array.h"
#include "array/partition.h"
#include "grid/elemgraph.h"

typedef TArray1<int> IArray1;
typedef TArray2<int> IArray2;
typedef TArray1<double> DArray1;
typedef TArray2<double> DArray2;

enum gItemType : int {  // fixed: scripts may pass any integer, which the checks then refuse
  gNull = 0,
  gCell = 1,
  gFace = 2,
  gEdge = 3,
  gNode = 4,
  gBFace = 5,
  gRNode = 6,
  gREdge = 7,
  gRFace = 8,
  gZNode = 9,
  gZEdge = 10,
  gZFace = 11,
  gBZNode = 12,
  gMaxItemType = 13
};

// [grid dimension][item type]: the item's dimension (-1 for none).
extern int g_dim_of_item[4][gMaxItemType];
// [grid dimension][item type][k]: items of dimension k in one item.
extern int g_NElemItems[4][gMaxItemType][4];
// Entry d: the element graph of the simplex of dimension d (not counted).
extern std::vector<PtrWeak<ElementGraph>> g_elementgraph;

// The graph of the simplex of dimension d (0..3), fetched again from the
// cache when the list was released by gFinish.
PtrWeak<ElementGraph> g_element_graph(int d);

// "gNULL", "gCell", ... ; "gNULL" for a value outside 0..12.
char const* gNameOfItemType(int t);

class Grid {
 public:
  class Extension {
   public:
    bool usable = false;
    virtual ~Extension() {}
  };

  char grid_name[256];
  Ptr<DArray2> coord;
  Ptr<IArray1> partition_nodes;
  Ptr<IArray1> zone_cells;
  Ptr<IArray1> bzone_bfaces;
  Ptr<IArray1> zone_regions;
  Ptr<IArray1> bzone_bregions;
  Ptr<IArray1> zone_faces;
  Ptr<IArray1> zone_edges;
  Ptr<IArray1> partition_zone;
  Ptr<IArray1> partition_bzone;
  Ptr<IArray1> color_partition;
  int spacedim;
  int griddim;
  int nelem[gMaxItemType];
  int nregion[gMaxItemType];
  int nzone[gMaxItemType];
  int npartition;
  double coord_min[4];
  double coord_max[4];
  Ptr<Partition> partition[gMaxItemType];
  Ptr<DArray2> regionpoints;
  Ptr<IArray1> regionnumbers;
  Ptr<DArray1> regionvolumes;
  Ptr<IArray2> adj[gMaxItemType][gMaxItemType];
  int nitem[gMaxItemType][gMaxItemType];
  Ptr<IArray1> zone_rnodes;
  Ptr<IArray1> zone_redges;
  Ptr<IArray1> zone_rfaces;
  Ptr<IArray1> zone_znodes;
  Ptr<IArray1> zone_zedges;
  Ptr<IArray1> zone_zfaces;
  Ptr<IArray1> bzone_bznodes;
  Ptr<IArray1> node_permutation;
  Ptr<IArray1> cell_permutation;
  Ptr<DArray2> bfnormals;
  Ptr<IArray1> bzcregions;
  std::vector<Ptr<Extension>> extensions;

  Grid();
  Grid(Grid const&) = delete;
  Grid& operator=(Grid const&) = delete;
  virtual ~Grid();

  // Holds e once: the first empty entry or e's own entry takes it.
  void add_extension(Ptr<Extension> const& e);
  void add_usebale_extensions(Grid const& other);
  void clear_extensions();
  template <class T>
  Ptr<T> get_extension() const {
    for (auto const& e : extensions)
      if (T* t = e ? dynamic_cast<T*>(e.get()) : nullptr) {
        Ptr<T> r;  // shares the entry's count
        r.rc = e.rc;
        r.doref(t);
        return r;
      }
    return Ptr<T>();
  }
};

// ---- accessors (unchecked) -------------------------------------------------
inline int gSpaceDim(Ptr<Grid> const& g) { return g->spacedim; }
inline int gGridDim(Ptr<Grid> const& g) { return g->griddim; }
inline int gNElements(Ptr<Grid> const& g, gItemType t) { return g->nelem[t]; }
inline int gNPartitions(Ptr<Grid> const& g) { return g->npartition; }
inline int gNColors(Ptr<Grid> const& g) { return g->color_partition->nall() - 1; }
inline double gCoordMin(Ptr<Grid> const& g, int i) { return g->coord_min[i]; }
inline double gCoordMax(Ptr<Grid> const& g, int i) { return g->coord_max[i]; }
inline Ptr<DArray2>& gCoord(Ptr<Grid> const& g) { return g->coord; }
inline Ptr<IArray2>& gCellNodes(Ptr<Grid> const& g) { return g->adj[gCell][gNode]; }
inline Ptr<IArray2>& gBFaceNodes(Ptr<Grid> const& g) { return g->adj[gBFace][gNode]; }
inline Ptr<IArray2>& gCellEdges(Ptr<Grid> const& g) { return g->adj[gCell][gEdge]; }
inline Ptr<IArray2>& gEdgeNodes(Ptr<Grid> const& g) { return g->adj[gEdge][gNode]; }
inline Ptr<IArray2>& gZEdgeNodes(Ptr<Grid> const& g) { return g->adj[gZEdge][gNode]; }
inline Ptr<IArray2>& gZEdgeEdges(Ptr<Grid> const& g) { return g->adj[gZEdge][gEdge]; }
inline Ptr<IArray1>& gNodePermutation(Ptr<Grid> const& g) { return g->node_permutation; }
inline Ptr<IArray1>& gCellPermutation(Ptr<Grid> const& g) { return g->cell_permutation; }

// ---- module ----------------------------------------------------------------
// The one-time set-up (debug channels, cell types, tables, element graphs);
// every creation from arrays runs it first.
void gInitialize();
// Releases the element-graph list; g_element_graph fetches them again.
void gFinish();
void gPrintStatus(Ptr<Grid> g);

// The module's debug channels: "grid", "grid_debug", "grid_error", "grid_warning".
extern int grid_dbg_info;
extern int grid_dbg_debug;
extern int grid_dbg_error;
extern int grid_dbg_warning;

// ---- creation ----------------------------------------------------------------
Ptr<Grid> gCreate0();
Ptr<Grid> gCreate(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> cell_regions,
                  Ptr<IArray2> bface_nodes, Ptr<IArray1> bface_bregions, int n);
Ptr<Grid> gCreate(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> cell_regions,
                  Ptr<IArray2> bface_nodes, Ptr<IArray1> bface_bregions);
// The two numbers would steer a graph partitioner; none is part of the system.
Ptr<Grid> gCreate(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> cell_regions,
                  Ptr<IArray2> bface_nodes, Ptr<IArray1> bface_bregions, int, int);
Ptr<Grid> gCreateP(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> zone_cells,
                   Ptr<IArray1> zone_regions, Ptr<IArray2> bface_nodes, Ptr<IArray1> bzone_bfaces,
                   Ptr<IArray1> bzone_bregions, Ptr<IArray1> partition_nodes,
                   Ptr<IArray1> partition_zone, Ptr<IArray1> partition_bzone,
                   Ptr<IArray1> color_partition);
Ptr<Grid> gCreateP(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> zone_cells,
                   Ptr<IArray1> zone_regions, Ptr<IArray2> bface_nodes, Ptr<IArray1> bzone_bfaces,
                   Ptr<IArray1> bzone_bregions, Ptr<IArray1> partition_nodes,
                   Ptr<IArray1> partition_zone, Ptr<IArray1> partition_bzone,
                   Ptr<IArray1> color_partition, Ptr<IArray1> node_permutation,
                   Ptr<IArray1> cell_permutation);
Ptr<Grid> gCreatePNew(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> zone_cells,
                      Ptr<IArray1> zone_regions, Ptr<IArray2> bface_nodes,
                      Ptr<IArray1> bzone_bfaces, Ptr<IArray1> bzone_bregions,
                      Ptr<IArray1> partition_nodes, Ptr<IArray1> partition_zone,
                      Ptr<IArray1> partition_bzone, Ptr<IArray1> color_partition, Ptr<IArray2>,
                      Ptr<IArray2>, Ptr<IArray2>, Ptr<IArray2>, Ptr<IArray2>, Ptr<IArray2>,
                      Ptr<IArray2>, Ptr<IArray1>, Ptr<IArray1>, Ptr<IArray1> node_permutation);
void finish_grid(Ptr<Grid> g);

// ---- re-zoning and partitioning ----------------------------------------------
Ptr<Grid> gPartitionRLE(Ptr<Grid> g, int n);
Ptr<Grid> gPartitionQD(Ptr<Grid> g, int n);
Ptr<Grid> gPartitionMETIS(Ptr<Grid> g, int, int);
Ptr<Grid> gRPartitionMETIS(Ptr<Grid> g, int, Ptr<IArray1>, Ptr<IArray1>, int);
Ptr<Grid> gFPartitionMETIS(Ptr<Grid> g, int, int, int, int);

// ---- zones and regions -----------------------------------------------------
Ptr<IArray1> create_regions(int n, Ptr<IArray1> starts, Ptr<IArray1> regions);
Ptr<IArray1> gCellRegions(Ptr<Grid> g);
Ptr<IArray1> gBFaceRegions(Ptr<Grid> g);
int gNZones(Ptr<Grid> const& g, gItemType t);
int gNRegions(Ptr<Grid> const& g, gItemType t);
int gZoneRegion(Ptr<Grid> g, gItemType t, int z);
int gZoneNElements(Ptr<Grid> const& g, gItemType t, int z);
int gRegionNElements(Ptr<Grid> const& g, gItemType t, int r);

#endif
