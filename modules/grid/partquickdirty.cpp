// Quick partitioning: cells regrouped region by region, nodes by the zone
// that holds them, boundary faces by boundary region; every grouping is a
// transposition of an incidence, a counting pass.
#include "grid/partquickdirty.h"

#include <algorithm>
#include <vector>

#include "array/arrayview.h"
#include "grid/adjacency.h"

namespace {

// The distinct region numbers of the items, ascending: the rows of the
// grouping, so that no table is indexed by a region number (which may be as
// large as an int).
std::vector<int> distinct_regions(Ptr<IArray1> const& regions) {
  std::vector<int> v(regions->v + 1, regions->v + regions->nall() + 1);
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// Zones of the items of each region (rows of `by_region`, items in its ja):
// pieces of n items, or the whole region when n < 1. Fills the zone starts
// and regions when the arrays are given; returns the number of zones.
int cut_zones(Adjacency const& by_region, int n, int* starts, int* regions) {
  int const* ia = by_region.ia->v;
  int zones = 0;
  for (int r = 1; r <= by_region.n; ++r) {
    int const s = ia[r], e = ia[r + 1];
    int q = s;
    if (n >= 1)
      for (; e - q > n; q += n) {  // q + n may lie past the int range
        ++zones;
        if (starts) starts[zones] = q, regions[zones] = r;
      }
    if (q < e) {
      ++zones;
      if (starts) starts[zones] = q, regions[zones] = r;
    }
  }
  if (starts) starts[zones + 1] = ia[by_region.n + 1];
  return zones;
}

struct Zoning {
  Ptr<Adjacency> by_region;    // region -> items, items in their new order
  Ptr<IArray1> zone_starts;    // zones + 1
  Ptr<IArray1> zone_regions;   // zones
  int zones = 0;
};

// The incidence runs from items to the rank of their region among the
// distinct ones, so that the items of region 0 (outside every region) come
// first as a group of their own; each zone keeps its region's number.
Zoning zone_items(Ptr<IArray1> const& regions, int n) {
  Zoning z;
  std::vector<int> const values = distinct_regions(regions);
  int const rows = std::max((int)values.size(), 1);  // one empty row when there are no items
  Ptr<IArray1> column = ia1Create(regions->nall());
  for (int k = 1; k <= regions->nall(); ++k)
    column->v[k] = int(std::lower_bound(values.begin(), values.end(), regions->v[k]) - values.begin()) + 1;
  z.by_region = adTranspose(adCreateFA1(column, rows));
  z.zones = cut_zones(*z.by_region, n, nullptr, nullptr);
  Ptr<Adjacency> zone_items = adCreateEmpty();
  adCreateIA(zone_items, z.zones + 1);
  Ptr<Adjacency> zone_region = adCreateF(z.zones, rows, 1);
  cut_zones(*z.by_region, n, zone_items->ia->v, zone_region->ja->v);
  for (int k = 1; k <= z.zones; ++k) zone_region->ja->v[k] = values[(size_t)zone_region->ja->v[k] - 1];
  z.zone_starts = zone_items->ia;
  z.zone_regions = zone_region->ja;
  return z;
}

// Rows of `nodes` (width w) in the order of `order`, node numbers mapped
// through old2new; a new flat array of rows * w entries.
Ptr<IArray1> reorder_rows(Ptr<IArray2> const& nodes, int w, Adjacency const& order, int const* old2new) {
  Ptr<Adjacency> rows = adCreateFA2(nodes, 0);
  int const count = order.ia->v[order.n + 1] - 1;
  Ptr<IArray1> out = ia1Create(count * w);
  int const* src = rows->ja->v;
  int const* list = order.ja->v;
  int* dst = out->v;
  for (int k = 1; k <= count; ++k) {
    int const old = list[k];
    for (int c = 1; c <= w; ++c) {
      int const v = src[(old - 1) * w + c];
      dst[(k - 1) * w + c] = old2new ? old2new[v] : v;
    }
  }
  return out;
}

}  // namespace

Ptr<Grid> gPartQuickDirty(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> cell_regions,
                          Ptr<IArray2> bface_nodes, Ptr<IArray1> bface_bregions, int n) {
  Ptr<Grid> g = gCreate0();
  int const nnodes = coord->nrow();
  int const sdim = coord->ncol();
  int const ncells = cell_nodes->nrow();
  int const nbf = bface_nodes->nrow();
  int const cw = cell_nodes->ncol();
  int const bw = bface_nodes->ncol();

  Zoning cells = zone_items(cell_regions, n);

  // Every node takes the highest zone among its cells' zones; a node of no
  // cell takes one zone past the last, so it is numbered after all others.
  Ptr<Adjacency> node_zone = adCreateF(nnodes, cells.zones + 1, 1);
  int* nz = node_zone->ja->v;
  std::fill(nz + 1, nz + nnodes + 1, cells.zones + 1);
  {
    Ptr<Adjacency> rows = adCreateFA2(cell_nodes, nnodes);
    int const* cn = rows->ja->v;
    int const* starts = cells.zone_starts->v;
    int const* list = cells.by_region->ja->v;
    for (int z = 1; z <= cells.zones; ++z)
      for (int k = starts[z]; k < starts[z + 1]; ++k)
        for (int c = 1; c <= cw; ++c) nz[cn[(list[k] - 1) * cw + c]] = z;
  }
  Ptr<Adjacency> zone_nodes = adTranspose(node_zone);
  Ptr<IArray1> old2new = ia1Create(nnodes);
  for (int i = 1; i <= nnodes; ++i) old2new->v[zone_nodes->ja->v[i]] = i;

  Ptr<IArray1> cn_new = reorder_rows(cell_nodes, cw, *cells.by_region, old2new->v);

  Ptr<DArray2> xyz(new DArray2(nnodes, sdim));
  for (int i = 1; i <= nnodes; ++i)
    for (int j = 1; j <= sdim; ++j) (*xyz)(old2new->v[i], j) = (*coord)(i, j);

  Zoning bfaces = zone_items(bface_bregions, n);
  Ptr<IArray1> bn_new = reorder_rows(bface_nodes, bw, *bfaces.by_region, old2new->v);

  g->coord = xyz;
  g->adj[gCell][gNode] = ia2Format(cn_new, ncells, sdim + 1);
  g->zone_cells = cells.zone_starts;
  g->zone_regions = cells.zone_regions;
  g->adj[gBFace][gNode] = ia2Format(bn_new, nbf, sdim);
  g->bzone_bfaces = bfaces.zone_starts;
  g->bzone_bregions = bfaces.zone_regions;
  return g;
}
