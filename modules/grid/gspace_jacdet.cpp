// Stored Jacobians of a space: the barycentric gradients and determinants of
// the cells or boundary faces of selected zones, computed once so that point
// location reads a row instead of evaluating the Jacobian per point.
#include "grid/elemtype_jac.h"
#include "grid/gspace.h"
#include "stdcxx/error.h"

namespace {

void ensure(gSpace& s) {
  // The five vectors are resized together, so jac_zones alone tells whether all of them exist.
  if (!s.jac_zones.empty()) return;
  s.jac_zones.resize(gMaxItemType);
  s.det_zones.resize(gMaxItemType);
  s.jac_items.resize(gMaxItemType);
  s.jac.resize(gMaxItemType);
  s.jacdet.resize(gMaxItemType);
}

bool selected(Ptr<IArray1> const& regions, int region) {
  // A null pointer selects every region, whereas an array without entries selects none.
  if (!regions) return true;
  for (int k = 1; k <= regions->nall(); ++k)
    if ((*regions)(k) == region) return true;
  return false;
}

}  // namespace

void gSpace::PrepareJacDet(gItemType itemtype, Ptr<IArray1> regions) {
  ensure(*this);
  if (itemtype == gCell) {
    PrepareJacDetItems(gCell, *grid->zone_regions, *grid->zone_cells, regions);
  } else if (itemtype == gBFace) {
    PrepareJacDetItems(gBFace, *grid->bzone_bregions, *grid->bzone_bfaces, regions);
  } else {
    // Refused without storing anything; the caller goes on.
    ErrorCallStack ecs("gsPrepareJacDet(itemtype,space,regions)");
    ErrorMsg("plovik", false, "unsupported itemtype (param1)");
  }
}

void gSpace::PrepareJacDetItems(gItemType t, IArray1 const& zone_region, IArray1 const& zone_start,
                                Ptr<IArray1> const& regions) {
  // Repeated here because this method is public and can be called without PrepareJacDet.
  ensure(*this);
  if (!elemsubtype[t]) {
    ErrorMsg("grid", true, "missing gs.elemsubtype");
    return;
  }
  ElemType const& e = *elemsubtype[t];
  int const sd = gSpaceDim(grid), n = grid->nelem[t], nz = gNZones(grid, t);
  jac_items[t] = ia1Create(n);
  jac_zones[t] = ia1Create(n);
  det_zones[t] = ia1Create(n);
  jac_items[t]->set0();
  jac_zones[t]->set0();
  det_zones[t]->set0();
  int nsel = 0;
  for (int z = 1; z <= nz; ++z) {
    if (!selected(regions, zone_region(z))) continue;
    (*jac_zones[t])(z) = (*det_zones[t])(z) = 1;
    // Rows are packed in zone order. With zones of cells 1-3, 4-5 and 6-9 and the second left out,
    // row 4 belongs to cell 6 and nsel is 7. Point location finds its rows by counting through the
    // flagged zones in this same order, so the order must not change.
    for (int i = zone_start(z); i < zone_start(z + 1); ++i) (*jac_items[t])(++nsel) = i;
  }
  int const nv = e.n_items[0];
  // Allocated only now that nsel is known. A row holds sd values per vertex, 12 for a tetrahedron
  // in space.
  jac[t] = Ptr<DArray2>(new DArray2(nsel, sd * nv));
  jacdet[t] = Ptr<DArray1>(new DArray1(nsel));
  etEvaluateJacFunc eval = etGetSimplexEvaluateJac(sd, e.Dim());
  if (!eval || nsel == 0) return;
  // The rows describe grid->coord as it is during this call; later changes of the coordinates need
  // a new preparation.
  double const* x = &(*grid->coord)(1, 1);
  int const* nodes = &(*grid->adj[t][gNode])(1, 1);
  for (int k = 1; k <= nsel; ++k) eval(x, nodes, (*jac_items[t])(k), 1, &(*jac[t])(k, 1), &(*jacdet[t])(k));
}

void gSpace::ClearJacDet(gItemType itemtype) {
  // Makes the indexing below valid on a space that never stored anything.
  ensure(*this);
  jac_zones[itemtype] = Ptr<IArray1>();
  det_zones[itemtype] = Ptr<IArray1>();
  jac_items[itemtype] = Ptr<IArray1>();
  jac[itemtype] = Ptr<DArray2>();
  jacdet[itemtype] = Ptr<DArray1>();
}

bool gSpace::HasJacobians(gItemType t, int z) const {
  // The emptiness test must come first, because the vectors have no entries before the first
  // preparation.
  return !jac_zones.empty() && jac_zones[t] && jac[t] && (*jac_zones[t])(z) == 1;
}
