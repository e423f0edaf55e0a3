// The grid module's binding mgrid: the item types, Grid and PtrGrid with
// their fields as members, the accessors, creation, zone and partition
// commands. Arrays are mbase's classes (imported), so they pass both ways.
//
// The commands check what the C++ operations leave to their callers and
// raise a Lua error instead (mgrid_checks.h); the process lives on.
%module mgrid

%{
#include <climits>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "grid/bisection.h"
#include "grid/grid.h"
#include "grid/gridclone.h"
#include "grid/gridfaces.h"
#include "grid/gridgeom.h"
#include "grid/gridzones.h"
#include "luacxx/swigext_keep.h"
#include "swigluabase/mbase_array.h"
#include "swigluagrid/mgrid_checks.h"

namespace {

void mg_refuse(char const* cmd, std::string const& why) {
  if (!why.empty()) throw std::invalid_argument(std::string(cmd) + ": " + why);
}

Grid& mg_grid(Ptr<Grid> const& g, char const* cmd) {
  mg_refuse(cmd, grid_refusal(g, "g"));
  return *g;
}

// The accessors of a count or an array read no entry of the grid's arrays:
// they check that the grid is there, at the same cost for any size.
Grid& mg_held(Ptr<Grid> const& g, char const* cmd) {
  mg_refuse(cmd, grid_held_refusal(g, "g"));
  return *g;
}

gItemType mg_type(int t, char const* cmd) {
  if (t < 0 || t >= gMaxItemType) mg_refuse(cmd, "item type " + std::to_string(t) + " outside 0..12");
  return (gItemType)t;
}

int mg_index(int i, int n, char const* what) {
  if (i < 0 || i >= n)
    throw std::out_of_range(std::string(what) + ": index " + std::to_string(i) + " outside 0.." +
                            std::to_string(n - 1));
  return i;
}

// What delete_Grid does: the grid lets go of everything it holds.
void mg_release(Grid* g) {
  g->clear_extensions();
  g->coord = Ptr<DArray2>();
  for (auto& row : g->adj)
    for (auto& a : row) a = Ptr<IArray2>();
  for (auto& p : g->partition) p = Ptr<Partition>();
}

}  // namespace

// Index access to the grid's per-item-type fields. A table refers into its
// grid; its Lua value keeps the grid alive (mg_keep_owner).
struct GridInts {
  int* v;
  int n;
  char const* what;
  int __getitem__(int i) const { return v[mg_index(i, n, what)]; }
  void __setitem__(int i, int x) { v[mg_index(i, n, what)] = x; }
};
struct GridReals {
  double* v;
  int n;
  char const* what;
  double __getitem__(int i) const { return v[mg_index(i, n, what)]; }
  void __setitem__(int i, double x) { v[mg_index(i, n, what)] = x; }
};
struct GridPartitions {
  Ptr<Partition>* v;
  Ptr<Partition> __getitem__(int i) const { return v[mg_index(i, gMaxItemType, "partition")]; }
  void __setitem__(int i, Ptr<Partition> const& p) { v[mg_index(i, gMaxItemType, "partition")] = p; }
};
struct GridAdjRow {
  Ptr<TArray2<int> >* v;
  Ptr<TArray2<int> > __getitem__(int i) const { return v[mg_index(i, gMaxItemType, "adj")]; }
  void __setitem__(int i, Ptr<TArray2<int> > const& a) { v[mg_index(i, gMaxItemType, "adj")] = a; }
};
struct GridAdj {
  Grid* g;
  GridAdjRow __getitem__(int i) const { return GridAdjRow{g->adj[mg_index(i, gMaxItemType, "adj")]}; }
};
struct GridNitem {
  Grid* g;
  GridInts __getitem__(int i) const { return GridInts{g->nitem[mg_index(i, gMaxItemType, "nitem")], gMaxItemType, "nitem"}; }
};
%}

%import "mbase.i"
%include "mgrid_conv.i"

%include "mgrid_args.i"
%runtime %{
#include <cstring>
#include <string>
// The name of an overloaded command that none of its forms matches.
static void mg_pusherrstring(lua_State* L, const char* str) {
  static char const overloaded[] = "Wrong arguments for overloaded function '";
  size_t const n = sizeof(overloaded) - 1;
  if (strncmp(str, overloaded, n) == 0) {
    char const* end = strchr(str + n, '\'');
    lua_pushfstring(L, "No matching function for overloaded '%s'",
                    std::string(str + n, end ? (size_t)(end - str - n) : strlen(str + n)).c_str());
    return;
  }
  (SWIG_Lua_pusherrstring)(L, str);
}
#define SWIG_Lua_pusherrstring(L, str) mg_pusherrstring(L, str)
%}

// Refusals become Lua errors of the command.
%exception {
  try {
    $action
  } catch (std::exception const& e) {
    lua_pushstring(L, e.what());
    SWIG_fail;
  }
}

// Array fields and results travel as counted copies of the pointer, so a
// script's value keeps the array alive, not a pointer into the grid.
%define MG_PTR_OUT(T)
%typemap(out) Ptr<T >* %{
  if ($1->get()) SWIG_NewPointerObj(L, new Ptr<T >(*$1), $descriptor, 1); else lua_pushnil(L);
  SWIG_arg++;
%}
%typemap(out) Ptr<T > %{
  if ($1.get()) SWIG_NewPointerObj(L, new Ptr<T >($1), $&descriptor, 1); else lua_pushnil(L);
  SWIG_arg++;
%}
%typemap(check) Ptr<T >* %{
  if (!$1) {
    lua_pushfstring(L, "%s: argument %d is nil", "$symname", $argnum);
    SWIG_fail;
  }
%}
%enddef
MG_PTR_OUT(TArray1<int>)
MG_PTR_OUT(TArray2<int>)
MG_PTR_OUT(TArray1<double>)
MG_PTR_OUT(TArray2<double>)

enum gItemType {
  gNull = 0, gCell = 1, gFace = 2, gEdge = 3, gNode = 4, gBFace = 5, gRNode = 6, gREdge = 7,
  gRFace = 8, gZNode = 9, gZEdge = 10, gZFace = 11, gBZNode = 12, gMaxItemType = 13
};

struct Partition {
  int nindex;
  int nparts;
  Ptr<TArray1<int> > start;
};
PTR_DEREF_KEEPS(Partition)
%template(PtrPartition) Ptr<Partition>;

// Every table object keeps its owner alive: the PtrGrid forms through a
// counted copy of the pointer, the others through the Lua value they were
// reached by (a Grid, a table).
%{
template <class T>
void mg_keep_owner(lua_State* L, T*) { swigext_keep_value(L, -1, 1); }
void mg_keep_owner(lua_State* L, Ptr<Grid>* p) { swigext_keep_ref(L, -1, new Ptr<Grid>(*p)); }
%}
%nodefaultctor GridInts;
%nodefaultctor GridReals;
%nodefaultctor GridPartitions;
%nodefaultctor GridAdjRow;
%nodefaultctor GridAdj;
%nodefaultctor GridNitem;
%typemap(out) GridInts*, GridReals*, GridPartitions*, GridAdj*, GridNitem*
%{ SWIG_NewPointerObj(L, $1, $descriptor, 1); mg_keep_owner(L, arg1); SWIG_arg++; %}
%typemap(out) GridInts, GridAdjRow
%{ SWIG_NewPointerObj(L, new $1_ltype($1), $&descriptor, 1); mg_keep_owner(L, arg1); SWIG_arg++; %}
struct GridInts { int __getitem__(int i) const; void __setitem__(int i, int x); };
struct GridReals { double __getitem__(int i) const; void __setitem__(int i, double x); };
struct GridPartitions { Ptr<Partition> __getitem__(int i) const; void __setitem__(int i, Ptr<Partition> const& p); };
struct GridAdjRow { Ptr<TArray2<int> > __getitem__(int i) const; void __setitem__(int i, Ptr<TArray2<int> > const& a); };
struct GridAdj { GridAdjRow __getitem__(int i) const; };
struct GridNitem { GridInts __getitem__(int i) const; };

class Grid {
 public:
  Grid();
  ~Grid();
  char grid_name[256];
  Ptr<TArray2<double> > coord;
  Ptr<TArray1<int> > partition_nodes;
  Ptr<TArray1<int> > zone_cells;
  Ptr<TArray1<int> > bzone_bfaces;
  Ptr<TArray1<int> > zone_regions;
  Ptr<TArray1<int> > bzone_bregions;
  Ptr<TArray1<int> > zone_faces;
  Ptr<TArray1<int> > zone_edges;
  Ptr<TArray1<int> > partition_zone;
  Ptr<TArray1<int> > partition_bzone;
  Ptr<TArray1<int> > color_partition;
  int spacedim;
  int griddim;
  int npartition;
  Ptr<TArray2<double> > regionpoints;
  Ptr<TArray1<int> > regionnumbers;
  Ptr<TArray1<double> > regionvolumes;
  Ptr<TArray1<int> > zone_rnodes;
  Ptr<TArray1<int> > zone_redges;
  Ptr<TArray1<int> > zone_rfaces;
  Ptr<TArray1<int> > zone_znodes;
  Ptr<TArray1<int> > zone_zedges;
  Ptr<TArray1<int> > zone_zfaces;
  Ptr<TArray1<int> > bzone_bznodes;
  Ptr<TArray1<int> > node_permutation;
  Ptr<TArray1<int> > cell_permutation;
  Ptr<TArray2<double> > bfnormals;
  Ptr<TArray1<int> > bzcregions;
};

// The 13-entry and 13 x 13 fields, indexed by item type (0..12).
%extend Grid {
  %immutable;
  GridInts nelem;
  GridInts nregion;
  GridInts nzone;
  GridReals coord_min;
  GridReals coord_max;
  GridPartitions partition;
  GridAdj adj;
  GridNitem nitem;
  %mutable;
  void _release() { mg_release($self); }
}
// The getters make a new table object that Lua owns (typemaps above).
%{
#define MG_TABLE(T, name, ...)                                                   \
  T* Grid_##name##_get(Grid* g) {                                              \
    if (!g) throw std::invalid_argument(#name ": no grid");                      \
    return new T{__VA_ARGS__};                                                   \
  }                                                                              \
  T* Ptr_Sl_Grid_Sg__##name##_get(Ptr<Grid>* p) { return Grid_##name##_get(p->get()); }
MG_TABLE(GridInts, nelem, g->nelem, gMaxItemType, "nelem")
MG_TABLE(GridInts, nregion, g->nregion, gMaxItemType, "nregion")
MG_TABLE(GridInts, nzone, g->nzone, gMaxItemType, "nzone")
MG_TABLE(GridReals, coord_min, g->coord_min, 4, "coord_min")
MG_TABLE(GridReals, coord_max, g->coord_max, 4, "coord_max")
MG_TABLE(GridPartitions, partition, g->partition)
MG_TABLE(GridAdj, adj, g)
MG_TABLE(GridNitem, nitem, g)
%}

// Members of an empty grid pointer are refused, never read.
%typemap(check) Ptr<Grid>* self %{
  if (!$1 || !$1->get()) {
    lua_pushfstring(L, "%s: the grid pointer is empty", "$symname");
    SWIG_fail;
  }
%}
%extend Ptr<Grid> {
  void _unref() { *$self = Ptr<Grid>(); }
  // A grid whose members a script filled (new_Grid): a counted grid sharing
  // its coordinates, incidences and zones, completed with one partition and
  // one colour as gCreateP completes one; or a refusal naming what is missing.
  Ptr<Grid>(Grid const* src) {
    if (!src) throw std::invalid_argument("PtrGrid: argument 1 is no grid");
    Ptr<Grid> g = gCreate0();
    g->coord = src->coord;
    g->adj[gCell][gNode] = src->adj[gCell][gNode];
    g->adj[gBFace][gNode] = src->adj[gBFace][gNode];
    g->zone_cells = src->zone_cells;
    g->zone_regions = src->zone_regions;
    g->bzone_bfaces = src->bzone_bfaces;
    g->bzone_bregions = src->bzone_bregions;
    g->color_partition = src->zone_cells;  // present for the check; replaced below
    mg_refuse("PtrGrid", grid_refusal(g, "g"));
    g->color_partition = Ptr<IArray1>();
    finish_grid(g);
    return new Ptr<Grid>(g);
  }
}
PTR_DEREF_KEEPS(Grid)
%template(PtrGrid) Ptr<Grid>;
SWIGEXT_DELETE(Grid, Grid, mg_release)

%rename(gSpaceDim) mg_gSpaceDim;
%rename(gGridDim) mg_gGridDim;
%rename(gNElements) mg_gNElements;
%rename(gNPartitions) mg_gNPartitions;
%rename(gNColors) mg_gNColors;
%rename(gCoordMin) mg_gCoordMin;
%rename(gCoordMax) mg_gCoordMax;
%rename(gCoord) mg_gCoord;
%rename(gCellNodes) mg_gCellNodes;
%rename(gBFaceNodes) mg_gBFaceNodes;
%rename(gEdgeNodes) mg_gEdgeNodes;
%rename(gZEdgeNodes) mg_gZEdgeNodes;
%rename(gZEdgeEdges) mg_gZEdgeEdges;
%rename(gNodePermutation) mg_gNodePermutation;
%rename(gCellPermutation) mg_gCellPermutation;
%rename(gPrintStatus) mg_gPrintStatus;
%rename(gCreate) mg_gCreate;
%rename(gCreateP) mg_gCreateP;
%rename(gPartitionRLE) mg_gPartitionRLE;
%rename(gPartitionQD) mg_gPartitionQD;
%rename(gPartitionMETIS) mg_gPartitionMETIS;
%rename(gRPartitionMETIS) mg_gRPartitionMETIS;
%rename(gFPartitionMETIS) mg_gFPartitionMETIS;
%rename(gCellRegions) mg_gCellRegions;
%rename(gBFaceRegions) mg_gBFaceRegions;
%rename(gNZones) mg_gNZones;
%rename(gNRegions) mg_gNRegions;
%rename(gZoneNElements) mg_gZoneNElements;
%rename(gRegionNElements) mg_gRegionNElements;

// The partition and colour arrays of gCreateP may be nil or left out: the
// creation then supplies one partition and one colour per partition.
%typemap(in) Ptr<TArray1<int> > const& OPTIONAL_ARRAY (Ptr<TArray1<int> > none) %{
  if (lua_isnoneornil(L, $input)) $1 = &none;
  else if (!SWIG_IsOK(SWIG_ConvertPtr(L, $input, (void**)&$1, $descriptor, 0))) SWIG_fail_ptr("$symname", $argnum, $descriptor);
%}
%feature("compactdefaultargs") mg_gCreateP;
%apply Ptr<TArray1<int> > const& OPTIONAL_ARRAY {
  Ptr<TArray1<int> > const& partition_nodes, Ptr<TArray1<int> > const& partition_zone,
  Ptr<TArray1<int> > const& partition_bzone, Ptr<TArray1<int> > const& color_partition };

%inline %{
// Accessors: the grid must hold its arrays; item types lie in 0..12.
int mg_gSpaceDim(Ptr<Grid> const& g) { return mg_held(g, "gSpaceDim").spacedim; }
int mg_gGridDim(Ptr<Grid> const& g) { return mg_held(g, "gGridDim").griddim; }
int mg_gNElements(Ptr<Grid> const& g, int t) { return mg_held(g, "gNElements").nelem[mg_type(t, "gNElements")]; }
int mg_gNPartitions(Ptr<Grid> const& g) { return mg_held(g, "gNPartitions").npartition; }
int mg_gNColors(Ptr<Grid> const& g) { mg_held(g, "gNColors"); return gNColors(g); }
double mg_gCoordMin(Ptr<Grid> const& g, int i) { return mg_held(g, "gCoordMin").coord_min[mg_index(i, 4, "gCoordMin")]; }
double mg_gCoordMax(Ptr<Grid> const& g, int i) { return mg_held(g, "gCoordMax").coord_max[mg_index(i, 4, "gCoordMax")]; }
Ptr<TArray2<double> > mg_gCoord(Ptr<Grid> const& g) { return mg_held(g, "gCoord").coord; }
Ptr<TArray2<int> > mg_gCellNodes(Ptr<Grid> const& g) { mg_held(g, "gCellNodes"); return gCellNodes(g); }
Ptr<TArray2<int> > mg_gBFaceNodes(Ptr<Grid> const& g) { mg_held(g, "gBFaceNodes"); return gBFaceNodes(g); }
Ptr<TArray2<int> > mg_gEdgeNodes(Ptr<Grid> const& g) { mg_held(g, "gEdgeNodes"); return gEdgeNodes(g); }
Ptr<TArray2<int> > mg_gZEdgeNodes(Ptr<Grid> const& g) { mg_held(g, "gZEdgeNodes"); return gZEdgeNodes(g); }
Ptr<TArray2<int> > mg_gZEdgeEdges(Ptr<Grid> const& g) { mg_held(g, "gZEdgeEdges"); return gZEdgeEdges(g); }
Ptr<TArray1<int> > mg_gNodePermutation(Ptr<Grid> const& g) { mg_held(g, "gNodePermutation"); return gNodePermutation(g); }
Ptr<TArray1<int> > mg_gCellPermutation(Ptr<Grid> const& g) { mg_held(g, "gCellPermutation"); return gCellPermutation(g); }
void mg_gPrintStatus(Ptr<Grid> const& g) { mg_grid(g, "gPrintStatus"); gPrintStatus(g); }

Ptr<Grid> mg_gCreate(Ptr<TArray2<double> > const& coord, Ptr<TArray2<int> > const& cell_nodes,
                     Ptr<TArray1<int> > const& cell_regions, Ptr<TArray2<int> > const& bface_nodes,
                     Ptr<TArray1<int> > const& bface_bregions, int n) {
  mg_refuse("gCreate", grid_create_refusal(coord, cell_nodes, cell_regions, bface_nodes, bface_bregions));
  return gCreate(coord, cell_nodes, cell_regions, bface_nodes, bface_bregions, n);
}
Ptr<Grid> mg_gCreate(Ptr<TArray2<double> > const& coord, Ptr<TArray2<int> > const& cell_nodes,
                     Ptr<TArray1<int> > const& cell_regions, Ptr<TArray2<int> > const& bface_nodes,
                     Ptr<TArray1<int> > const& bface_bregions) {
  return mg_gCreate(coord, cell_nodes, cell_regions, bface_nodes, bface_bregions, 250);
}
Ptr<Grid> mg_gCreate(Ptr<TArray2<double> > const& coord, Ptr<TArray2<int> > const& cell_nodes,
                     Ptr<TArray1<int> > const& cell_regions, Ptr<TArray2<int> > const& bface_nodes,
                     Ptr<TArray1<int> > const& bface_bregions, int a, int b) {
  mg_refuse("gCreate", grid_create_refusal(coord, cell_nodes, cell_regions, bface_nodes, bface_bregions));
  return gCreate(coord, cell_nodes, cell_regions, bface_nodes, bface_bregions, a, b);
}
Ptr<Grid> mg_gCreateP(Ptr<TArray2<double> > const& coord, Ptr<TArray2<int> > const& cell_nodes,
                      Ptr<TArray1<int> > const& zone_cells, Ptr<TArray1<int> > const& zone_regions,
                      Ptr<TArray2<int> > const& bface_nodes, Ptr<TArray1<int> > const& bzone_bfaces,
                      Ptr<TArray1<int> > const& bzone_bregions,
                      Ptr<TArray1<int> > const& partition_nodes = Ptr<TArray1<int> >(),
                      Ptr<TArray1<int> > const& partition_zone = Ptr<TArray1<int> >(),
                      Ptr<TArray1<int> > const& partition_bzone = Ptr<TArray1<int> >(),
                      Ptr<TArray1<int> > const& color_partition = Ptr<TArray1<int> >()) {
  Ptr<Grid> probe = gCreate0();
  probe->coord = coord;
  probe->adj[gCell][gNode] = cell_nodes;
  probe->adj[gBFace][gNode] = bface_nodes;
  probe->zone_cells = zone_cells;
  probe->zone_regions = zone_regions;
  probe->bzone_bfaces = bzone_bfaces;
  probe->bzone_bregions = bzone_bregions;
  probe->color_partition = color_partition ? color_partition : zone_cells;
  mg_refuse("gCreateP", grid_refusal(probe, "g"));
  if (partition_zone && (!partition_nodes || !partition_bzone))
    mg_refuse("gCreateP", "partition_zone needs partition_nodes and partition_bzone");
  return gCreateP(coord, cell_nodes, zone_cells, zone_regions, bface_nodes, bzone_bfaces, bzone_bregions,
                  partition_nodes, partition_zone, partition_bzone, color_partition);
}
Ptr<Grid> mg_gPartitionRLE(Ptr<Grid> const& g, int n) { mg_grid(g, "gPartitionRLE"); return gPartitionRLE(g, n); }
Ptr<Grid> mg_gPartitionQD(Ptr<Grid> const& g, int n) { mg_grid(g, "gPartitionQD"); return gPartitionQD(g, n); }
Ptr<Grid> mg_gPartitionMETIS(Ptr<Grid> const& g, int a, int b) { return gPartitionMETIS(g, a, b); }
Ptr<Grid> mg_gRPartitionMETIS(Ptr<Grid> const& g, int a, Ptr<TArray1<int> > const& x, Ptr<TArray1<int> > const& y, int b) {
  return gRPartitionMETIS(g, a, x, y, b);
}
Ptr<Grid> mg_gFPartitionMETIS(Ptr<Grid> const& g, int a, int b, int c, int d) { return gFPartitionMETIS(g, a, b, c, d); }
Ptr<TArray1<int> > mg_gCellRegions(Ptr<Grid> const& g) { mg_grid(g, "gCellRegions"); return gCellRegions(g); }
Ptr<TArray1<int> > mg_gBFaceRegions(Ptr<Grid> const& g) { mg_grid(g, "gBFaceRegions"); return gBFaceRegions(g); }
int mg_gNZones(Ptr<Grid> const& g, int t) { mg_held(g, "gNZones"); return gNZones(g, mg_type(t, "gNZones")); }
int mg_gNRegions(Ptr<Grid> const& g, int t) { mg_held(g, "gNRegions"); return gNRegions(g, mg_type(t, "gNRegions")); }
int mg_gZoneNElements(Ptr<Grid> const& g, int t, int z) {
  gItemType const tt = mg_type(t, "gZoneNElements");
  mg_grid(g, "gZoneNElements");
  if ((tt == gCell || tt == gBFace) && (z < 1 || z > gNZones(g, tt)))
    mg_refuse("gZoneNElements", "zone " + std::to_string(z) + " outside 1.." + std::to_string(gNZones(g, tt)));
  return gZoneNElements(g, tt, z);
}
int mg_gRegionNElements(Ptr<Grid> const& g, int t, int r) {
  mg_grid(g, "gRegionNElements");
  return gRegionNElements(g, mg_type(t, "gRegionNElements"), r);
}
%}

// Derived items, copy and geometry. A kind without degrees of freedom is a
// Lua error carrying the text with which the C++ operation stops.
%rename(gPrepareEdges) mg_gPrepareEdges;
%rename(gDisposeEdges) mg_gDisposeEdges;
%rename(gPrepareZNodes) mg_gPrepareZNodes;
%rename(gPrepareZEdges) mg_gPrepareZEdges;
%rename(gPrepareBZNodes) mg_gPrepareBZNodes;
%rename(gPrepareRNodes) mg_gPrepareRNodes;
%rename(gPrepareREdges) mg_gPrepareREdges;
%rename(gPrepareZEdgeZNodes) mg_gPrepareZEdgeZNodes;
%rename(gPrepareDOF) mg_gPrepareDOF;
%rename(gCloneCopy) mg_gCloneCopy;
%rename(gCorrectOrientation) mg_gCorrectOrientation;
%rename(gCoordScale) mg_gCoordScale;
%rename(gHMin) mg_gHMin;
%rename(gHMax) mg_gHMax;
%rename(gPrepareBFNormals) mg_gPrepareBFNormals;
// The checks behind the commands are no commands: the grid they hand back
// would outlive the script's pointer to it.
%ignore mg_derived;
%ignore mg_region_table;
%inline %{
// The derived items, sizes and normals index by the grid's counts and walk
// its colours, partitions and zones: these must still fit its arrays.
Grid& mg_derived(Ptr<Grid> const& g, char const* cmd) {
  mg_refuse(cmd, grid_derived_refusal(g, "g"));
  return *g;
}
void mg_gPrepareEdges(Ptr<Grid> const& g) { mg_derived(g, "gPrepareEdges"); gPrepareEdges(g); }
void mg_gDisposeEdges(Ptr<Grid> const& g) { mg_derived(g, "gDisposeEdges"); gDisposeEdges(g); }
void mg_gPrepareZNodes(Ptr<Grid> const& g) { mg_derived(g, "gPrepareZNodes"); gPrepareZNodes(g); }
void mg_gPrepareZEdges(Ptr<Grid> const& g) { mg_derived(g, "gPrepareZEdges"); gPrepareZEdges(g); }
void mg_gPrepareBZNodes(Ptr<Grid> const& g) { mg_derived(g, "gPrepareBZNodes"); gPrepareBZNodes(g); }
void mg_gPrepareRNodes(Ptr<Grid> const& g) { mg_derived(g, "gPrepareRNodes"); gPrepareRNodes(g); }
void mg_gPrepareREdges(Ptr<Grid> const& g) { mg_derived(g, "gPrepareREdges"); gPrepareREdges(g); }
void mg_gPrepareZEdgeZNodes(Ptr<Grid> const& g) { mg_derived(g, "gPrepareZEdgeZNodes"); gPrepareZEdgeZNodes(g); }
void mg_gPrepareDOF(Ptr<Grid> const& g, int t) {
  mg_derived(g, "gPrepareDOF");
  if (!gDOFAvailable(t)) mg_refuse("gPrepareDOF", g_dof_not_available);
  gPrepareDOF(g, (gItemType)t);
}
Ptr<Grid> mg_gCloneCopy(Ptr<Grid> const& g) { mg_derived(g, "gCloneCopy"); return gCloneCopy(g); }
void mg_gCorrectOrientation(Ptr<Grid> const& g) { mg_derived(g, "gCorrectOrientation"); gCorrectOrientation(g); }
void mg_gCoordScale(Ptr<Grid> const& g, double factor) { mg_derived(g, "gCoordScale"); gCoordScale(g, factor); }
// The sizes are a table of one entry per region number up to the largest:
// a number past what an array holds is refused, naming it.
Grid& mg_region_table(Ptr<Grid> const& g, char const* cmd) {
  Grid& G = mg_derived(g, cmd);
  if (G.nregion[gCell] > array_max_elements)
    mg_refuse(cmd, "region " + std::to_string(G.nregion[gCell]) + " is beyond the " +
                       std::to_string(array_max_elements) + " entries of a table of regions");
  return G;
}
Ptr<TArray1<double> > mg_gHMin(Ptr<Grid> const& g) { mg_region_table(g, "gHMin"); return gHMin(g); }
Ptr<TArray1<double> > mg_gHMax(Ptr<Grid> const& g) { mg_region_table(g, "gHMax"); return gHMax(g); }
void mg_gPrepareBFNormals(Ptr<Grid> const& g) { mg_derived(g, "gPrepareBFNormals"); gPrepareBFNormals(g); }
%}
%include "mgrid_disc.i"
%include "mgrid_voronoi.i"

// Adaptive refinement. gBisectionPrepare works on the script's own grid
// object: after preparing a tetrahedral grid it holds the bisected grid.
%rename(gBisectionPrepare) mg_gBisectionPrepare;
%rename(gBisection) mg_gBisection;
%inline %{
void mg_gBisectionPrepare(Ptr<Grid>& g) {
  mg_derived(g, "gBisectionPrepare");
  gBisectionPrepare(g);
}
// The flag arrives as a number and is truncated towards zero.
Ptr<Grid> mg_gBisection(Ptr<Grid> const& g, Ptr<TArray1<double> > const& indicator, double scale, bool refine,
                        bool coarsen, double coarsen_factor, double refine_factor, double flag,
                        double coarsen_share1, double coarsen_share2, double growth1, double growth2) {
  mg_derived(g, "gBisection");
  if (!g->get_extension<BisectionExt>()) mg_refuse("gBisection", "missing call of gBisectionPrepare()");
  if (!indicator) mg_refuse("gBisection", "no indicator");
  // A flag beyond the range of int (or no number) is refused here, naming
  // the value given; the others are refused by gBisection itself.
  if (!(flag > INT_MIN && flag < INT_MAX)) {
    printf("Please enter 0 or 1 as flag.\n");
    fflush(stdout);
    ErrorMsg("grid", false, "flag %g: 0 selects cells, 1 nodes", flag);
    return g;
  }
  int const f = (int)flag;
  return gBisection(g, indicator, scale, refine, coarsen, coarsen_factor, refine_factor, f, coarsen_share1,
                    coarsen_share2, growth1, growth2);
}
%}

// Constructor and release names as mbase has them.
%luacode %{
mgrid.new_Grid = mgrid.Grid
mgrid.new_PtrGrid = mgrid.PtrGrid
mgrid.new_PtrPartition = mgrid.PtrPartition
mgrid.new_Partition = mgrid.Partition
%}

// Conversion of the mesh generator's .node/.ele/.face files into <name>.sg:
// 0 when done, 1 when refused (the reason is printed).
%{
#include "grid/sxgrid/sxgrid.h"
%}
int qb2sg(char const* name);
