// Run-length zoning of cells and boundary faces by their regions.
#include "grid/partrle.h"

namespace {

// Two scans of the region numbers: count the zones, then write their regions
// and first items. A zone opens where the region changes or the current zone
// holds n items; the first item always opens one, whatever its region (a
// leading run of region 0 would otherwise lie in no zone).
void zoneelems(Ptr<IArray1> regions, int n, Ptr<IArray1>& zone_regions, Ptr<IArray1>& zone_starts) {
  int const N = regions->nall();
  int const* v = regions->v;  // plain array: element j at storage position j
  int zones = 0;
  int r = 0, L = 0;
  for (int j = 1; j <= N; ++j) {
    if (j == 1 || v[j] != r || L == n) {
      ++zones;
      r = v[j];
      L = 1;
    } else {
      ++L;
    }
  }
  zone_regions = ia1Create(zones);
  zone_starts = ia1Create(zones + 1);
  int* zr = zone_regions->v;
  int* zs = zone_starts->v;
  int k = 0;
  r = 0, L = 0;
  for (int j = 1; j <= N; ++j) {
    if (j == 1 || v[j] != r || L == n) {
      ++k;
      r = v[j];
      L = 1;
      zr[k] = r;
      zs[k] = j;
    } else {
      ++L;
    }
  }
  zs[zones + 1] = N + 1;
}

}  // namespace

Ptr<Grid> gPartRLE(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> cell_regions,
                   Ptr<IArray2> bface_nodes, Ptr<IArray1> bface_bregions, int n) {
  Ptr<Grid> g = gCreate0();
  g->coord = coord;
  g->adj[gCell][gNode] = cell_nodes;
  g->adj[gBFace][gNode] = bface_nodes;
  zoneelems(cell_regions, n, g->zone_regions, g->zone_cells);
  zoneelems(bface_bregions, n, g->bzone_bregions, g->bzone_bfaces);
  return g;
}
