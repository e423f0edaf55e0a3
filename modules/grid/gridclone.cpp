// The deep copy of a grid, field by field.
#include "grid/gridclone.h"

#include <cstring>

#include "array/arrayclone.h"

namespace {

// Same rank, extents, step and array class, own storage, same elements; an
// empty pointer stays empty. Elements are copied index by index through both
// index maps, so a view (a column, a step) reads only its own elements.
template <class A>
Ptr<A> copy_array(Ptr<A> const& src) {
  if (!src) return Ptr<A>();
  // Both arrays are addressed through their own index maps below, since the source may be a view
  // whose stride differs from that of the clone.
  Ptr<A> c = tamClone(src);
  int const dim = src->acs.dim;
  // Indices start at 1. Five slots bound the rank this loop can handle, and slots beyond dim keep
  // the value 1.
  int idx[5] = {1, 1, 1, 1, 1};
  for (int t = 0; t < src->acs.vdim; ++t) {
    c->v[c->index_of(idx)] = src->v[src->index_of(idx)];
    for (int k = dim - 1; k >= 0; --k) {  // the last index runs fastest
      // With extents 2 by 3, (1,3) steps to (1,4), which is past the end. The last index returns
      // to 1 and the first moves on, giving (2,1). The element count ends the outer loop, not the
      // carry.
      if (++idx[k] <= src->acs.n[k]) break;
      idx[k] = 1;
    }
  }
  return c;
}

Ptr<Partition> copy_partition(Ptr<Partition> const& p) {
  if (!p) return Ptr<Partition>();
  Ptr<Partition> c = pCreateEmpty();
  c->nindex = p->nindex;
  c->nparts = p->nparts;
  c->start = copy_array(p->start);
  return c;
}

}  // namespace

Ptr<Grid> gCloneCopy(Ptr<Grid> const& g) {
  Ptr<Grid> c = gCreate0();
  for (auto& row : c->adj)
    for (auto& a : row) a = Ptr<IArray2>();
  Grid const& s = *g;
  // sizeof covers the whole member, so this holds only while the member is an array inside Grid.
  // For a pointer it would copy the address and leave both grids on one buffer.
  std::memcpy(c->grid_name, s.grid_name, sizeof c->grid_name);
  c->coord = copy_array(s.coord);
  c->partition_nodes = copy_array(s.partition_nodes);
  c->zone_cells = copy_array(s.zone_cells);
  c->bzone_bfaces = copy_array(s.bzone_bfaces);
  c->zone_regions = copy_array(s.zone_regions);
  c->bzone_bregions = copy_array(s.bzone_bregions);
  c->zone_faces = copy_array(s.zone_faces);
  c->zone_edges = copy_array(s.zone_edges);
  c->partition_zone = copy_array(s.partition_zone);
  c->partition_bzone = copy_array(s.partition_bzone);
  c->color_partition = copy_array(s.color_partition);
  c->spacedim = s.spacedim;
  c->griddim = s.griddim;
  c->npartition = s.npartition;
  // The counts must travel with the adj table. gPrepareEdges returns early when its arrays exist,
  // so an nelem[gEdge] left behind would not be filled in later.
  std::memcpy(c->nelem, s.nelem, sizeof c->nelem);
  std::memcpy(c->nregion, s.nregion, sizeof c->nregion);
  std::memcpy(c->nzone, s.nzone, sizeof c->nzone);
  std::memcpy(c->coord_min, s.coord_min, sizeof c->coord_min);
  std::memcpy(c->coord_max, s.coord_max, sizeof c->coord_max);
  for (int t = 0; t < gMaxItemType; ++t) c->partition[t] = copy_partition(s.partition[t]);
  c->regionpoints = copy_array(s.regionpoints);
  c->regionnumbers = copy_array(s.regionnumbers);
  c->regionvolumes = copy_array(s.regionvolumes);
  for (int a = 0; a < gMaxItemType; ++a)
    for (int b = 0; b < gMaxItemType; ++b) c->adj[a][b] = copy_array(s.adj[a][b]);
  std::memcpy(c->nitem, s.nitem, sizeof c->nitem);
  // These start arrays belong to the numbering held in adj. gPrepareRNodes and its siblings skip
  // their work once the adj entry is there, so they would not rebuild a missing start array.
  c->zone_rnodes = copy_array(s.zone_rnodes);
  c->zone_redges = copy_array(s.zone_redges);
  c->zone_rfaces = copy_array(s.zone_rfaces);
  c->zone_znodes = copy_array(s.zone_znodes);
  c->zone_zedges = copy_array(s.zone_zedges);
  c->zone_zfaces = copy_array(s.zone_zfaces);
  c->bzone_bznodes = copy_array(s.bzone_bznodes);
  c->node_permutation = copy_array(s.node_permutation);
  c->cell_permutation = copy_array(s.cell_permutation);
  c->bfnormals = copy_array(s.bfnormals);
  c->bzcregions = copy_array(s.bzcregions);
  return c;
}
