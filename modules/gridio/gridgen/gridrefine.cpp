// gRefine and gref1d.
#include "gridgen/gridrefine.h"

#include <cmath>

#include "gridgen/gggenerate.h"
#include "gridgen/gridgridgen.h"
#include "stdcxx/error.h"
#include "stdcxx/vxassert.h"

namespace {

// A NaN length or bound never splits: the comparison is false.
bool too_long(double xa, double xb, double h) { return 0.9 * std::fabs(xa - xb) > h; }

}  // namespace

Ptr<Grid> gRefine(Ptr<Grid> g, Ptr<TArray1<double>> cellarea, const char* flags) {
  threadview_grp grp("gRefine(g,cellarea,flags)", nullptr);
  if (!g) return Ptr<Grid>();
  if (gSpaceDim(g) == 1) return gref1d(g, cellarea);
  Ptr<GridGenIO> gg = ggCreateG(g);
  gg->cellvolumes = cellarea;
  return gCreateGG(ggGenerate(gg, flags));
}

Ptr<Grid> gref1d(Ptr<Grid> g, Ptr<TArray1<double>> h) {
  if (!g) return Ptr<Grid>();
  Ptr<IArray2> const& cells = gCellNodes(g);
  int nc = cells ? cells->nrow() : 0;
  int nh = h ? h->nall() : 0;
  if (nh != nc) {
    ErrorMsg("gridio", false, "gref1d: %d cell bounds for %d cells", nh, nc);
    return Ptr<Grid>();
  }
  DArray2& x = *g->coord;
  int nn = x.nrow(), nr = 0;
  for (int k = 1; k <= nh; ++k)
    if (too_long(x((*cells)(k, 1), 1), x((*cells)(k, 2), 1), (*h)(k))) ++nr;
  Ptr<DArray2> points = da2Create(nn + nr, 1);
  int ixf = 1;
  for (int i = 1; i <= nn; ++i) (*points)(ixf++, 1) = x(i, 1);
  for (int k = 1; k <= nh; ++k) {
    double xa = x((*cells)(k, 1), 1), xb = x((*cells)(k, 2), 1);
    if (too_long(xa, xb, (*h)(k))) (*points)(ixf++, 1) = (xa + xb) * 0.5;
  }
  VX_ASSERT((nn + nr) == (ixf - 1), "gref1d");
  Ptr<GridGenIO> gg = ggCreateG(g);
  gg->points = points;
  return gCreateGG(ggGenerate(gg, "paq"));
}
