// Creation and dimension of the grid generation record.
#include "gridgen/gridgenio.h"

#include "stdsys/dprintf.h"

int gridgen_dbg = 0;
int gridgen_dbg_debug = 0;

Ptr<GridGenIO> ggCreate() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    dbgRegister("gridgen", &gridgen_dbg);
    dbgRegister("gridgen-debug", &gridgen_dbg_debug);
  }
  return Ptr<GridGenIO>(new GridGenIO);
}

int ggDim(Ptr<GridGenIO> gg) {
  if (gg->points.isnull()) return 0;
  if (gg->points->dim() == 1) return 1;
  return gg->points->ncol();
}

namespace {

template <class F>
int rows(Ptr<F> const& a) {
  return a ? a->nrow() : 0;
}

template <class F, class C>
std::string needs(char const* field, Ptr<F> const& a, int need, char const* companion,
                  Ptr<C> const& c) {
  if (!a) return std::string();
  std::string const head = std::string("record: ") + field + " (" + std::to_string(rows(a)) + " rows)";
  if (!c) return head + " without " + companion;
  if (c->nall() < need)
    return head + " with " + companion + " of " + std::to_string(c->nall()) + " entries, not " +
           std::to_string(need);
  return std::string();
}

}  // namespace

std::string ggMissingCompanion(GridGenIO const& gg, int dim) {
  int const d = gg.points ? (gg.points->dim() == 1 ? 1 : gg.points->ncol()) : 0;
  // Regions and cells are read only in the driver's own dimension, facet
  // polygons and holes only in space.
  bool const own = d == dim, space = dim == 3;
  int const regions = rows(gg.regionpoints), cells = rows(gg.cells);
  std::string const none;
  std::string const found[] = {
      own ? needs("regionpoints", gg.regionpoints, regions, "regionnumbers", gg.regionnumbers) : none,
      own ? needs("regionpoints", gg.regionpoints, regions, "regionvolumes", gg.regionvolumes) : none,
      own ? needs("cells", gg.cells, cells, "cellregions", gg.cellregions) : none,
      own && gg.cellvolumes ? needs("cells", gg.cells, cells, "cellvolumes", gg.cellvolumes) : none,
      space ? needs("facetpolygonlist", gg.facetpolygonlist, 0, "facetpolygonindexes",
                    gg.facetpolygonindexes)
            : none,
      space ? needs("facetpolygonlist", gg.facetpolygonlist, 0, "facetpolygons", gg.facetpolygons)
            : none,
      space ? needs("facetpolygonlist", gg.facetpolygonlist, 0, "facetregions", gg.facetregions)
            : none,
      !(space && gg.facetpolygonlist) && (space || gg.facetregions)
          ? needs("facets", gg.facets, rows(gg.facets), "facetregions", gg.facetregions)
          : none,
      space ? needs("facetholepoints", gg.facetholepoints, 0, "facetholes", gg.facetholes) : none};
  for (std::string const& f : found)
    if (!f.empty()) return f;
  return none;
}
