// Function spaces: an element type bound to a grid, with the global DOF
// numbering of every item type that has an element type, the DOF partition
// and, on request, the Jacobians of cells or boundary faces; point location
// and interpolation of a space's arrays.
#ifndef GRID_GSPACE_H
#define GRID_GSPACE_H

#include <string>
#include <vector>

#include "grid/adjacency.h"
#include "grid/elemtype.h"
#include "grid/grid.h"

class gSpace {
 public:
  Ptr<Grid> grid;
  // Jacobian storage per item type; empty vectors until first prepared.
  std::vector<Ptr<IArray1>> jac_zones;
  std::vector<Ptr<IArray1>> det_zones;
  std::vector<Ptr<IArray1>> jac_items;
  std::vector<Ptr<DArray2>> jac;
  std::vector<Ptr<DArray1>> jacdet;
  Ptr<Partition> dof_partition;
  std::vector<Ptr<ElemType>> elemsubtype;  // gCell and gBFace only
  std::vector<Ptr<IArray2>> elemdof;       // rows items, columns local DOFs
  int n_dim_items[4];
  int item_offset_dim[6];
  int dof_offset[6];
  gItemType dof_itemtype;
  // The count of a discontinuous numbering (each cell its own DOFs); -1 for
  // a continuous one, whose count follows dof_offset.
  int dc_total = -1;

  // A space always needs a grid: there is no default construction.
  explicit gSpace(Ptr<Grid> g);
  gSpace(gSpace const&) = delete;
  gSpace& operator=(gSpace const&) = delete;

  bool init(Ptr<ElemType> const& et);
  Ptr<Grid> GetGrid() { return grid; }
  int TotalNumberOfDOF();

  // Jacobian storage of gCell or gBFace; an empty regions selects all zones.
  void PrepareJacDet(gItemType itemtype, Ptr<IArray1> regions);
  void PrepareJacDetItems(gItemType t, IArray1 const& zone_region, IArray1 const& zone_start,
                          Ptr<IArray1> const& regions);
  void ClearJacDet(gItemType itemtype);
  // Whether cells of zone z have stored Jacobians.
  bool HasJacobians(gItemType t, int z) const;
};

Ptr<gSpace> gsCreate(Ptr<Grid> g, Ptr<ElemType> et);
Ptr<gSpace> gsCreateIT(Ptr<Grid> g, Ptr<ElemType> et, gItemType gXXX);
Ptr<gSpace> gsCreateDC(Ptr<Grid> g, Ptr<ElemType> et);
Ptr<gSpace> gsCreateFV(Ptr<Grid> g, int t);
Ptr<gSpace> gsCreatePN(Ptr<Grid> g, int p);
void gsBuildElemDOF(Ptr<gSpace> gs, gItemType itemtype);
void gsBuildDCElemDOF(Ptr<gSpace> gs, gItemType itemtype);
int gsNGridItems(Ptr<gSpace> const& gs, int d);
// The item type of the grid's items of dimension k (gNull for none).
gItemType gsItemOfDim(int griddim, int k);
Ptr<Adjacency> gsCreatePattern(Ptr<gSpace> gs);
// The DOFs of every face of a tetrahedral grid, taken from the first cell of
// the face in face_cells: its nodes', then its edges', then its own DOFs.
// Needs the grid's faces (adj[gFace][gNode], adj[gCell][gFace]) and, for
// DOFs on edges, its edges.
Ptr<IArray2> gsFaceDOF(Ptr<gSpace> const& gs, Ptr<Adjacency> const& face_cells);
// The refusal of gsCreateFV for item type t ("" when t is supported).
char const* gsCreateFVRefusal(int t);
// The DOF item type gsCreate chooses for et: one DOF on one kind of item,
// else gNull (element-wise numbering).
gItemType gsDofItemType(ElemType const& et);
// The same on a grid of dimension griddim (2 or 3): a DOF on the item of the
// grid's own dimension lies on the cell, so a two-dimensional grid numbers
// one per triangle, not per face entry of a cell.
gItemType gsDofItemType(ElemType const& et, int griddim);
// "" when gsCreate (continuous) or gsCreateDC can number et on g; otherwise
// the text of the report the creation would end with.
std::string gsCreateRefusal(Ptr<Grid> const& g, Ptr<ElemType> const& et, bool continuous);

// ---- point location and interpolation --------------------------------------
// cells(p): the first cell in zone, then cell order, whose barycentric
// coordinates of point p are all >= -eps; 0 for none.
void gsFindPointsInCells(Ptr<IArray1> cells, Ptr<gSpace> const& space, Ptr<DArray2> const& grid_coord,
                         Ptr<DArray2> const& point_coords, int region = 0, double eps = 1e-15);
// The same on a grid's own coordinates, without a space.
void gFindPointsInCells(Ptr<IArray1> cells, Ptr<Grid> const& g, Ptr<DArray2> const& point_coords,
                        int region = 0, double eps = 1e-15);
// The values of U at the points into vals (row per point; 0 for points in no
// cell). False, with a message and nothing written, when refused.
bool gsInterpolatePoints(int idf, Ptr<IArray1> const& point_cell, Ptr<gSpace> const& space,
                         Ptr<DArray2> const& grid_coord, Ptr<DArray2> const& point_coords,
                         Ptr<DArray2> const& U, Ptr<DArray2> const& vals);
// "" when gsInterpolatePoints can evaluate U's space with idf, else why not.
std::string gsInterpolateRefusal(int idf, Ptr<DArray2> const& U);

// Evaluates a space's array in one cell after another. Types with
// barycentric basis functions are evaluated through the element DOF table
// (values only); spaces without basis functions whose DOFs are the nodes
// interpolate the node values linearly; types of reference coordinates go
// through the affine map with the orientation codes of the current cell.
class gSpaceInterpolate {
 public:
  Ptr<DArray2> U;
  Ptr<gSpace> space;
  Ptr<IArray2> elemdof;
  Ptr<ElemType> et;
  int nbf = 0;
  int spacedim = 0;
  Ptr<IArray2> cell_nodes;
  std::vector<int> orient;  // 1-based, nbf entries
  bool dim_gt_1 = false;
  bool dim_gt_2 = false;
  bool et_bary = true;
  bool by_basis = false;  // evaluate through the basis functions
  int cell = 0;

  // False, with the report, when U has no class or its class no space.
  bool init_cell(Ptr<DArray2> const& U);
  // The orientation codes of `cell` (reference-coordinate types only).
  void orient_cell();
  // Adds the values at barycentric coordinates l[1..] of `cell` into out[1..].
  void bf_at_local_affine_coord(int idf, double* l, double* out) const;
  // Adds values (idf 0) or derivatives at reference coordinates into out.
  void bf_at_local_reference_coord(int idf, double* xi, double* out) const;
};

#endif
