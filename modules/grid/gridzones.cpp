// Zone-local and region-local numbering of nodes and edges, the operations
// that store them in the grid, and the preparation by item kind.
#include "grid/gridzones.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "grid/gridfaces.h"
#include "grid/gridlocal.h"
#include "grid/gridview.h"
#include "stdsys/dprintf.h"
#include "stdsys/sysassert.h"

// Numbers the nodes or edges met in each zone or region consecutively, so that an item on an
// interface gets a separate number on each side. A record carries the element-item incidence and
// the zone start array through two passes over the same elements: the first counts distinct items
// per zone, the second hands out numbers from the resulting starts. Both passes share one marker
// array, which must be all zero before each new zone or region. The gPrepare functions fill such a
// record, run it and store the results in the grid, and gPrepareDOF selects among them by item
// kind.
char const* const g_dof_not_available = "gItemType dof not available";

namespace {

// Calls f(x, e, k) for every item x = EI[e][k] of the elements of zone z,
// elements ascending, columns in order.
template <class F>
void walk_zone(zone_data& d, IView2 const& ei, int z, F f) {
  // Zone z owns elements s(z) to s(z+1)-1, so equal neighbouring starts mean an empty zone.
  IArray1 const& s = *d.zone_elems;
  for (int e = s(z); e < s(z + 1); ++e)
    for (int k = 1; k <= d.ncols; ++k) f(ei(e, k), e, k);
}

// Clears only the entries this zone touched, so the cost follows the zone's size and not the
// number of items in the grid.
void unmark_zone(zone_data& d, IView2 const& ei, int z) {
  walk_zone(d, ei, z, [&](int x, int, int) { d.marker[(size_t)x] = 0; });
}

// An item is counted at its first appearance only: elements (1,2,3) and (2,3,4) add 4 to the
// counter of z, not 6.
void count_zone(zone_data& d, IView2 const& ei, int z) {
  walk_zone(d, ei, z, [&](int x, int, int) {
    if (d.marker[(size_t)x] == 0) d.marker[(size_t)x] = 1, ++d.counter[(size_t)z];
  });
}

// Here the marker holds the item's new number instead of a flag; numbers start at 1, so 0 still
// means not yet seen. If the counter of z stands at 5, elements (1,2,3) and (2,3,4) get the rows
// (5,6,7) and (6,7,8), and rows 5 to 8 of zi name items 1 to 4.
void number_zone(zone_data& d, IView2 const& ei, IView2 const& ez, IView2 const& zi, int z) {
  walk_zone(d, ei, z, [&](int x, int e, int k) {
    int& m = d.marker[(size_t)x];
    if (m == 0) {
      m = d.counter[(size_t)z]++;
      zi(m, 1) = x;
    }
    ez(e, k) = m;
  });
}

// Start array from the counts; the counters become each zone's next number.
void make_starts(zone_data& d) {
  d.zone_zitems = ia1Create(d.nzones + 1);
  IArray1& t = *d.zone_zitems;
  t(1) = 1;
  for (int z = 1; z <= d.nzones; ++z) {
    // Counts 4 and 3 give the starts 1, 5, 8 and thus 7 new items; the counters then stand at 1
    // and 5, ready for number_zone.
    t(z + 1) = t(z) + d.counter[(size_t)z];
    d.counter[(size_t)z] = t(z);
  }
  d.zitem_items = ia2Create(t(d.nzones + 1) - 1, 1);
  d.elem_zitems = ia2Create(d.elem_items->nrow(), d.ncols);
  d.elem_zitems->set0();  // rows of elements outside every visited zone
}

void start_work(zone_data& d) {
  d.nzones = d.zone_elems->nall() - 1;
  // One entry more than there are items, because items count from 1 and entry 0 is used too: a
  // cell with a repeated node has edge number 0.
  d.marker.assign((size_t)d.nitems + 1, 0);
  d.counter.assign((size_t)d.nzones + 1, 0);
}

// The zones of each region, regions ascending and each region's zones in
// ascending order; zones whose region lies outside 1..nregions are in none.
// Grouped by sorting, not in a table indexed by region: a region number may
// be as large as an int.
std::vector<std::vector<int>> zones_by_region(reg_data const& r) {
  // Zone regions 2, 1, 2 give the sorted pairs (1,2), (2,1), (2,3) and so the groups {2} and
  // {1,3}.
  std::vector<std::pair<int, int>> rz;
  for (int z = 1; z <= r.nzones; ++z) {
    int const reg = (*r.zone_regions)(z);
    if (reg >= 1 && reg <= r.nregions) rz.emplace_back(reg, z);
  }
  std::sort(rz.begin(), rz.end());
  std::vector<std::vector<int>> by;
  for (size_t k = 0; k < rz.size(); ++k) {
    if (k == 0 || rz[k].first != rz[k - 1].first) by.emplace_back();
    by.back().push_back(rz[k].second);
  }
  return by;
}

}  // namespace

void zone_prepare_zitems(Ptr<zone_data> p) {
  zone_data& d = *p;
  start_work(d);
  IView2 ei(*d.elem_items);
  for (int z = 1; z <= d.nzones; ++z) {
    count_zone(d, ei, z);
    // Clearing between zones is what makes an item shared by two zones count, and later be
    // numbered, once in each.
    unmark_zone(d, ei, z);
  }
  make_starts(d);
  IView2 ez(*d.elem_zitems), zi(*d.zitem_items);
  for (int z = 1; z <= d.nzones; ++z) {
    number_zone(d, ei, ez, zi, z);
    unmark_zone(d, ei, z);
  }
}

void reg_prepare_ritems(Ptr<reg_data> p) {
  reg_data& d = *p;
  start_work(d);
  // Must follow start_work, which sets the nzones that the grouping loops over.
  std::vector<std::vector<int>> const by = zones_by_region(d);
  IView2 ei(*d.elem_items);
  for (std::vector<int> const& zones : by) {
    // The marks stay set across all zones of a region, so an item shared by two of them is counted
    // for the first one only. Elements of the later zone then refer to a number inside the earlier
    // zone's range.
    for (int z : zones) count_zone(d, ei, z);
    for (int z : zones) unmark_zone(d, ei, z);
  }
  make_starts(d);
  IView2 ez(*d.elem_zitems), zi(*d.zitem_items);
  for (std::vector<int> const& zones : by) {
    // The zones must come in the same order as in the counting pass; otherwise an item could be
    // charged to another zone and the numbers would overrun that zone's range.
    for (int z : zones) number_zone(d, ei, ez, zi, z);
    for (int z : zones) unmark_zone(d, ei, z);
  }
}

namespace {

// nzones is left for start_work to derive from the start array. The incidence must exist, as its
// column count is read here.
template <class D>
Ptr<D> record(int nitems, Ptr<IArray2> const& ei, Ptr<IArray1> const& starts) {
  Ptr<D> d(new D());
  d->nitems = nitems;
  d->ncols = ei->ncol();
  d->elem_items = ei;
  d->zone_elems = starts;
  return d;
}

// Rows of the edge-node array for the edges of the new items.
Ptr<IArray2> item_edge_nodes(Grid& g, Ptr<IArray2> const& item_edges) {
  int const n = item_edges->nrow();
  Ptr<IArray2> a = ia2Create(n, 2);
  IArray2& en = *g.adj[gEdge][gNode];
  for (int z = 1; z <= n; ++z) {
    int const e = (*item_edges)(z, 1);
    (*a)(z, 1) = e > 0 ? en(e, 1) : 0;  // 0: the local edge of a cell with a repeated node
    (*a)(z, 2) = e > 0 ? en(e, 2) : 0;
  }
  return a;
}

Ptr<reg_data> region_record(Grid& g, int nitems, Ptr<IArray2> const& ei) {
  Ptr<reg_data> r = record<reg_data>(nitems, ei, g.zone_cells);
  r->nregions = g.nregion[gCell];
  r->zone_regions = g.zone_regions;
  return r;
}

}  // namespace

void gPrepareZNodes(Ptr<Grid> g) {
  // The cell incidence serves as the sign that the numbering is done; while it is set, changed
  // zones or cells are not picked up.
  if (g->adj[gCell][gZNode]) return;
  Ptr<zone_data> d = record<zone_data>(g->nelem[gNode], g->adj[gCell][gNode], g->zone_cells);
  zone_prepare_zitems(d);
  g->zone_znodes = d->zone_zitems;
  g->adj[gZNode][gNode] = d->zitem_items;
  g->adj[gCell][gZNode] = d->elem_zitems;
  g->nelem[gZNode] = d->zitem_items->nrow();
}

void gPrepareBZNodes(Ptr<Grid> g) {
  if (g->adj[gBFace][gBZNode]) return;
  Ptr<zone_data> d = record<zone_data>(g->nelem[gNode], g->adj[gBFace][gNode], g->bzone_bfaces);
  zone_prepare_zitems(d);
  g->bzone_bznodes = d->zone_zitems;
  g->adj[gBZNode][gNode] = d->zitem_items;
  g->adj[gBFace][gBZNode] = d->elem_zitems;
  g->nelem[gBZNode] = d->zitem_items->nrow();
}

void gPrepareZEdges(Ptr<Grid> g) {
  if (g->adj[gCell][gZEdge]) return;
  // The edges must exist before the record is filled, since it reads both their count and the
  // cell-edge incidence.
  gPrepareEdges(g);
  Ptr<zone_data> d = record<zone_data>(g->nelem[gEdge], g->adj[gCell][gEdge], g->zone_cells);
  zone_prepare_zitems(d);
  g->zone_zedges = d->zone_zitems;
  g->adj[gZEdge][gEdge] = d->zitem_items;
  g->adj[gCell][gZEdge] = d->elem_zitems;
  g->adj[gZEdge][gNode] = item_edge_nodes(*g, d->zitem_items);
  g->nelem[gZEdge] = d->zitem_items->nrow();
}

void gPrepareRNodes(Ptr<Grid> g) {
  if (g->adj[gCell][gRNode]) return;
  Ptr<reg_data> d = region_record(*g, g->nelem[gNode], g->adj[gCell][gNode]);
  reg_prepare_ritems(d);
  // Indexed by zone, not by region: a region's nodes are spread over the ranges of its zones, each
  // node in the range of the first zone that holds it.
  g->zone_rnodes = d->zone_zitems;
  g->adj[gRNode][gNode] = d->zitem_items;
  g->adj[gCell][gRNode] = d->elem_zitems;
  g->nelem[gRNode] = d->zitem_items->nrow();
}

void gPrepareREdges(Ptr<Grid> g) {
  if (g->adj[gCell][gREdge]) return;
  gPrepareEdges(g);
  Ptr<reg_data> d = region_record(*g, g->nelem[gEdge], g->adj[gCell][gEdge]);
  reg_prepare_ritems(d);
  g->zone_redges = d->zone_zitems;
  g->adj[gREdge][gEdge] = d->zitem_items;
  g->adj[gCell][gREdge] = d->elem_zitems;
  g->adj[gREdge][gNode] = item_edge_nodes(*g, d->zitem_items);
  g->nelem[gREdge] = d->zitem_items->nrow();
}

void gPrepareZEdgeZNodes(Ptr<Grid> g) {
  gInitialize();
  gPrepareZNodes(g);
  gPrepareZEdges(g);
  int const d = g->griddim, nc = g->nelem[gCell];
  int const ne = g_NElemItems[d][gCell][1];
  LocalItems const le = gLocalEdges(d);
  Ptr<IArray2> a = ia2Create(g->nelem[gZEdge], 2);
  IView2 A(*a), CZN(*g->adj[gCell][gZNode]), CZE(*g->adj[gCell][gZEdge]);
  IView2 ZNN(*g->adj[gZNode][gNode]), ZEN(*g->adj[gZEdge][gNode]);
  for (int i = 1; i <= nc; ++i)
    for (int j = 0; j < ne; ++j) {
      int x = CZN(i, le.pos[j][0]), y = CZN(i, le.pos[j][1]);
      int const z = CZE(i, j + 1);
      // A cell outside the visited zones has zero rows, so x and y are no valid rows of ZNN and
      // must not be looked up.
      if (z < 1) continue;
      // Edge rows list the lower grid node first. For local nodes that stand for grid nodes 7 and
      // 3, ZEN holds (3,7), so x and y change places and column k of A matches column k of ZEN.
      if (ZNN(x, 1) != ZEN(z, 1)) std::swap(x, y);
      A(z, 1) = x;
      A(z, 2) = y;
    }
  g->adj[gZEdge][gZNode] = a;
}

// Accepts the same kinds that gPrepareDOF handles; a kind added to one switch must be added to the
// other, or a caller relying on this answer runs into the abort.
bool gDOFAvailable(int t) {
  switch (t) {
    case gCell: case gFace: case gEdge: case gNode: case gRNode: case gREdge: case gZNode:
    case gZEdge: case gBZNode:
      return true;
    default:
      return false;
  }
}

void gPrepareDOF(Ptr<Grid> g, gItemType t) {
  switch (t) {
    case gCell: gPrepareCells(g); return;
    // Faces are rebuilt and replaced at each call, unlike the edge and the zone or region kinds,
    // which return early when present.
    case gFace: gPrepareFaces(g); return;
    case gEdge: gPrepareEdges(g); return;
    case gNode: return;
    case gRNode: gPrepareRNodes(g); return;
    case gREdge: gPrepareREdges(g); return;
    case gZNode: gPrepareZNodes(g); return;
    case gZEdge: gPrepareZEdges(g); return;
    case gBZNode: gPrepareBZNodes(g); return;
    default: break;
  }
  // Taken once, so that the message and the abort report the same line.
  int const line = __LINE__;
  dbgDebug(1);
  dbgPrintf0("%s(%d): die: %s \n", vx_source_name(__FILE__), line, g_dof_not_available);
  stdsys_abort(__FILE__, line);
}
