// Zone and region items of a grid: nodes and edges counted once per cell
// zone or once per region, boundary-zone nodes, the zone-edge-to-zone-node
// incidence, and the preparation of the items of one kind by gPrepareDOF.
#ifndef GRID_GRIDZONES_H
#define GRID_GRIDZONES_H

#include <vector>

#include "grid/grid.h"

// Parameter record of the zone-local numbering of items of elements.
struct zone_data {
  // inputs
  int nitems = 0;      // number of items (nodes or edges)
  int ncols = 0;       // item columns per element
  Ptr<IArray2> elem_items;  // element-to-item array, ncols columns
  Ptr<IArray1> zone_elems;  // start array of the elements of each zone
  // outputs
  Ptr<IArray2> elem_zitems;  // element-to-zone-item array
  Ptr<IArray1> zone_zitems;  // start array of the zone items of each zone
  Ptr<IArray2> zitem_items;  // zone-item-to-item array, one column
  // work
  int nzones = 0;
  std::vector<int> marker;   // per item
  std::vector<int> counter;  // per zone
};

// The same for region-local numbering: region items are attributed to the
// lowest-numbered zone of their region that holds them.
struct reg_data : zone_data {
  int nregions = 0;
  Ptr<IArray1> zone_regions;
};

void zone_prepare_zitems(Ptr<zone_data> z);
void reg_prepare_ritems(Ptr<reg_data> r);

void gPrepareZNodes(Ptr<Grid> g);
void gPrepareBZNodes(Ptr<Grid> g);
void gPrepareZEdges(Ptr<Grid> g);
// Prepares missing zone nodes and zone edges first; rebuilt at every call.
void gPrepareZEdgeZNodes(Ptr<Grid> g);
void gPrepareRNodes(Ptr<Grid> g);
void gPrepareREdges(Ptr<Grid> g);

// The text with which gPrepareDOF stops on a kind that carries no degrees
// of freedom.
extern char const* const g_dof_not_available;
// True for the kinds gPrepareDOF prepares (gCell .. gEdge, gNode and the
// zone and region nodes and edges, gBZNode).
bool gDOFAvailable(int t);
// Prepares the items of kind t; any other kind ends the program.
void gPrepareDOF(Ptr<Grid> g, gItemType t);

#endif
