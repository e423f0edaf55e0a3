// A Grid presented through the plain records. The loops walk the rows of the
// Grid's cell-node and boundary-face-node incidences and its coordinates in
// place; rows are addressed by index from the array start, so no pointer is
// ever formed before the first row.
#include <cstdlib>
#include <cstring>
#include <new>

#include "grid/grid.h"
#include "grid/sxgrid/sxgrid.h"
#include "stdcxx/vxassert.h"
#include "stdsys/dprintf.h"

namespace {

// Presents a Grid as the plain record: sxCreate2 fills counts, box and slots, and the loop set-up
// picks how items are delivered. Cell and boundary-face loops share next_row, which walks the node
// rows in order and finds the material through the zone; node loops just number the points. Node
// rows and coordinates are handed out as pointers into the Grid's arrays, not copies. The loop
// position lives in the grid's private part, not in the loop record, so starting another loop on
// the same grid resets a running one.
int sxgrid2_dbg = 0;  // "sxgrid2", off until switched on

struct Grid2Priv {
  // Held for the record's lifetime, since loops point into the Grid's arrays.
  Ptr<Grid> grid;
  int zone = 0;
  IArray1* zone_start = nullptr;
  IArray1* zone_region = nullptr;
  IArray2* rows = nullptr;
  int row = 0;  // rows delivered so far in this loop
};

Grid2Priv* priv(sxGridStruct* g) { return static_cast<Grid2Priv*>(g->priv); }

double* coord_data(sxGridStruct* g) { return priv(g)->grid->coord->v; }

void point_at_coordinates(sxGridStruct* g, sxSimplexDataStruct* sx) {
  // Entries count from 1, so the pointer sits one before the node's first coordinate: with dim 3,
  // node 5 gives offset 12, and x[i][1] to x[i][3] are v[13] to v[15].
  for (int i = 1; i <= sx->n_nodes; ++i) sx->x[i] = coord_data(g) + (sx->nodes[i] - 1) * sx->dim;
}

// Cells and boundary faces: row k on the k-th call, the zone advancing when
// the item reaches the next zone's start.
int next_row(sxGridStruct* g, sxSimplexDataStruct* sx) {
  Grid2Priv* p = priv(g);
  if (sx->item > g->number[sx->iterator_type] || p->row >= p->rows->nrow()) return 0;
  // Reads the start after the current zone, so the last zone needs a closing entry too. With
  // starts 1, 5, 9, item 5 moves on to zone 2. The caller has to raise item in step with row,
  // because the zone follows item while the nodes follow row.
  if (sx->item >= p->zone_start->v[p->zone + 1]) ++p->zone;
  ++p->row;
  sx->nodes = p->rows->v + (p->row - 1) * p->rows->ncol();
  sx->material = p->zone_region->v[p->zone];
  point_at_coordinates(g, sx);
  sx->node_list = sx->nodes;
  return 1;
}

int sxSetSimplexDataNodes(sxGridStruct* g, sxSimplexDataStruct* sx) {
  if (sx->item > g->number[sxNodes]) return 0;
  sx->nodes[1] = sx->item;
  sx->x[1] = coord_data(g) + (sx->item - 1) * sx->dim;
  sx->node_list = sx->nodes;
  return 1;
}

void sxInitLoop2(sxGridStruct* g, sxSimplexDataStruct* sx) {
  // Must come first: it points nodes and coordinates at the loop record's own storage, which the
  // lines below redirect.
  sxDefaultInitLoop(g, sx);
  Grid2Priv* p = priv(g);
  Grid& grid = *p->grid;
  sx->coordinates = coord_data(g);
  p->row = 0;
  switch (sx->iterator_type) {
    case sxCells:
      sx->next = next_row;
      p->rows = grid.adj[gCell][gNode].get();
      p->zone_start = grid.zone_cells.get();
      p->zone_region = grid.zone_regions.get();
      p->zone = 1;
      break;
    case sxBoundaryFaces:
      sx->next = next_row;
      p->rows = grid.adj[gBFace][gNode].get();
      p->zone_start = grid.bzone_bfaces.get();
      p->zone_region = grid.bzone_bregions.get();
      p->zone = 1;
      break;
    case sxNodes:
      sx->next = sxSetSimplexDataNodes;
      sx->nodes = sx->item_storage;
      p->zone = 0;
      break;
    default:
      break;
  }
}

void sxDestroy2(sxGridStruct* g) {
  // The private part goes first, since the default destroy frees the record that holds its
  // pointer.
  delete priv(g);
  sxDefaultDestroyGrid(g);
}

}  // namespace

void sx_report_created(sxGridStruct* g, int channel) {
  // Leaves before the queries below, which may loop over the whole grid to count items or find the
  // box.
  if (!dbgDebug(channel)) return;
  dbgPrintf0("%d dimensional grid %s created\n", sxDimension(g), g->name);
  if (sxAdaptive(g)) dbgPrintf0("grid is adaptive\n");
  dbgPrintf0("nodes: %d cells: %d bfaces: %d\n", sxNumber(g, sxNodes), sxNumber(g, sxCells),
             sxNumber(g, sxBoundaryFaces));
  dbgPrintf0("domain: [%g,%g]x[%g,%g]x[%g,%g]\n", sxXMin(g), sxXMax(g), sxYMin(g), sxYMax(g), sxZMin(g),
             sxZMax(g));
  dbgPrintf0("num of materials: cells: %d, bfaces: %d\n", sxNumberOfMaterials(g, sxCells),
             sxNumberOfMaterials(g, sxBoundaryFaces));
}

sxGridStruct* sxCreate2(Ptr<Grid> grid) {
  static bool registered = false;
  if (!registered) dbgRegister("sxgrid2", &sxgrid2_dbg), registered = true;
  sx_initialize();
  // Zeroed memory leaves unfilled slots null and box_dirty at 0, so box queries use the limits
  // copied below.
  sxGridStruct* g = static_cast<sxGridStruct*>(std::calloc(1, sizeof(sxGridStruct)));
  VX_ASSERT(g, "sxCreate2");
  Grid2Priv* p = new (std::nothrow) Grid2Priv;
  VX_ASSERT(p, "sxCreate2");
  p->grid = grid;
  g->priv = p;
  g->dim = grid->spacedim;
  g->grid_dim = grid->griddim;
  g->number[sxCells] = grid->nelem[gCell];
  g->number[sxNodes] = grid->nelem[gNode];
  g->number[sxBoundaryFaces] = grid->nelem[gBFace];
  g->materials[sxCells] = gNRegions(grid, gCell);
  g->materials[sxNodes] = 1;
  g->materials[sxBoundaryFaces] = gNRegions(grid, gBFace);
  for (int j = 1; j <= g->dim && j <= 3; ++j) g->box_min[j] = grid->coord_min[j], g->box_max[j] = grid->coord_max[j];
  g->init_loop = sxInitLoop2;
  g->destroy = sxDestroy2;
  g->init_faces = sxDefaultInitFaces;
  g->init_edges = sxDefaultInitEdges;
  g->set_additional_data = sxSetAdditionalData;
  g->adaptive = sxNoAdaptivity;
  g->coordsys = sxCartesian;
  sx_report_created(g, sxgrid2_dbg);
  return g;
}

double* sxGrid2GetCoordinateVector(sxGridStruct* g) { return coord_data(g); }
