// Conversion between grids and generator records, and gGenerate.
#include "gridgen/gridgridgen.h"

#include "gridgen/gggenerate.h"
#include "stdcxx/error.h"

namespace {

// Each region field goes over on its own, as the same array.
template <class From, class To>
void share_regions(From const& from, To& to) {
  if (from.regionpoints) to.regionpoints = from.regionpoints;
  if (from.regionnumbers) to.regionnumbers = from.regionnumbers;
  if (from.regionvolumes) to.regionvolumes = from.regionvolumes;
}

bool complete(Ptr<GridGenIO> const& gg) {
  return gg && gg->points && gg->cells && gg->cellregions && gg->facets && gg->facetregions &&
         gg->cells->nrow() > 0;
}

// The grid of a front-end result; `extra` selects the partitioning form.
Ptr<Grid> grid_of(Ptr<GridGenIO> const& out, bool extra, int n1, int n2) {
  if (!complete(out)) return Ptr<Grid>();
  Ptr<Grid> g = extra ? gCreate(out->points, out->cells, out->cellregions, out->facets,
                                out->facetregions, n1, n2)
                      : gCreate(out->points, out->cells, out->cellregions, out->facets,
                                out->facetregions);
  if (g) share_regions(*out, *g);
  return g;
}

}  // namespace

Ptr<GridGenIO> ggCreateG(Ptr<Grid> g) {
  if (!g) return Ptr<GridGenIO>();
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = g->coord;
  gg->cells = gCellNodes(g);
  gg->facets = gBFaceNodes(g);
  int ncells = gg->cells ? gg->cells->nrow() : 0;
  int nbfaces = gg->facets ? gg->facets->nrow() : 0;
  gg->cellregions = create_regions(ncells, g->zone_cells, g->zone_regions);
  gg->facetregions = create_regions(nbfaces, g->bzone_bfaces, g->bzone_bregions);
  share_regions(*g, *gg);
  return gg;
}

Ptr<Grid> gCreateGG(Ptr<GridGenIO> gg) { return grid_of(gg, false, 0, 0); }

Ptr<Grid> gGenerate(Ptr<GridGenIO> gg_in, const char* flags) {
  threadview_grp grp("gGenerate(gg_in,flags)", nullptr);
  return grid_of(ggGenerate(gg_in, flags), false, 0, 0);
}

Ptr<Grid> gGenerate(Ptr<GridGenIO> gg_in, const char* flags, int n1, int n2) {
  threadview_grp grp("gGenerate(gg_in,flags)", nullptr);
  return grid_of(ggGenerate(gg_in, flags), true, n1, n2);
}

Ptr<Grid> gGenerate(Ptr<GridGenIO> gg_in, double area, double quality) {
  threadview_grp grp("gGenerate(gg_in,area,quality)", nullptr);
  return grid_of(ggGenerate(gg_in, area, quality), false, 0, 0);
}

Ptr<Grid> gGenerate(Ptr<GridGenIO> gg_in, const char* flags, Ptr<ggSimplexRef> sxref) {
  threadview_grp grp("gGenerate(gg_in,flags,sxref)", nullptr);
  return grid_of(ggGenerate(gg_in, flags, sxref), false, 0, 0);
}

Ptr<Grid> gGenerate(Ptr<GridGenIO> gg_in, const char* flags, Ptr<ggEdgeRef> sxref) {
  return gGenerate(gg_in, flags, Ptr<ggSimplexRef>(sxref));
}
