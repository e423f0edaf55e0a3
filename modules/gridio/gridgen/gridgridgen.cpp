// Conversion between grids and generator records, and gGenerate.
#include "gridgen/gridgridgen.h"

#include <string>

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

// Cell regions for a grid: a cell the generator left without a region (0,
// no region point reached it) belongs to region 1, as in the generators
// that number regions themselves; the record keeps its own array.
Ptr<IArray1> grid_regions(Ptr<IArray1> const& r) {
  bool unassigned = false;
  for (int k = 1; k <= r->nall(); ++k) unassigned = unassigned || (*r)(k) == 0;
  if (!unassigned) return r;
  Ptr<IArray1> c = ia1Create(r->nall());
  for (int k = 1; k <= r->nall(); ++k) (*c)(k) = (*r)(k) == 0 ? 1 : (*r)(k);
  return c;
}

// The grid of a record; `extra` selects the partitioning form. A record
// whose arrays do not fit one another is refused before the grid is built
// (a script gets the refusal as its error, a program an empty result).
Ptr<Grid> grid_of(Ptr<GridGenIO> const& out, bool extra, int n1, int n2) {
  if (!complete(out)) return Ptr<Grid>();
  std::string const refusal = ggRecordRefusal(*out, ggReader::grid);
  if (!refusal.empty()) {
    ErrorMsg("gridgen", refusal.c_str(), ErrorRaising());
    return Ptr<Grid>();
  }
  Ptr<IArray1> const regions = grid_regions(out->cellregions);
  Ptr<Grid> g = extra ? gCreate(out->points, out->cells, regions, out->facets, out->facetregions, n1, n2)
                      : gCreate(out->points, out->cells, regions, out->facets, out->facetregions);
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
