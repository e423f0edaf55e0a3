// Grids the grid file tests write and read: a plane rectangle with two
// regions and partitions, a box of tetrahedra in zones, and a line; their
// coordinates carry all digits, so that every lost one shows.
#ifndef GRIDGEN_TESTS_GRIDFILES_FIXTURES_H
#define GRIDGEN_TESTS_GRIDFILES_FIXTURES_H

#include <cmath>
#include <string>
#include <vector>

#include "grid/tests/gridfixtures.h"
#include "gtens/domain.h"

namespace gftest {

// x / 3 + sqrt(2) / 10 in every coordinate: no value has a short decimal form.
inline Ptr<DArray2> uneven(Ptr<DArray2> x) {
  for (int i = 1; i <= x->nrow(); ++i)
    for (int j = 1; j <= x->ncol(); ++j) (*x)(i, j) = (*x)(i, j) / 3 + std::sqrt(2.0) / 10;
  return x;
}

inline Ptr<Grid> plane_grid() {
  Rectangle r = rectangle(3, 2, 1);
  Ptr<Grid> g = gCreate(uneven(r.coord), r.cells, r.regions, r.bfaces, r.bregions, 4);
  return gPartitionRLE(g, 2);
}

inline Ptr<Grid> box_grid() {
  BoxCells b = box_cells(2);
  return closed_grid(uneven(b.coord), b.cells, b.regions, 5);
}

// Four nodes, not in order along the line, three cells of regions 1, 2, 2;
// the two ends as boundary faces of regions 1 and 2.
inline Ptr<Grid> line_grid() {
  return gCreate(uneven(da2({{0}, {3}, {1}, {2}}, 1)), ia2({{1, 3}, {3, 4}, {4, 2}}, 2), ia1({1, 2, 2}),
                 ia2({{1}, {2}}, 1), ia1({1, 2}));
}

// A box on uneven lists with two overlapping masks of regions 2 and 3:
// the search order decides the overlap.
inline Ptr<Grid> masked_box(MaskList::eSearchOrder order) {
  Ptr<Domain3d> d = createDomain3d(createCoordList(5, 0, 1), createCoordList(4, 0, 2.0 / 3),
                                   createCoordList(3, std::sqrt(2.0), 2));
  d->addMask(Ptr<Mask>(new RecMask(2, 0, 0.7, 0, 1, 0, 3)));
  d->addMask(Ptr<Mask>(new RecMask(3, 0.3, 0.8, 0, 1, 0, 3)));
  return d->getGrid(order, 16);
}

inline std::vector<double> reals(Ptr<DArray2> const& a) {
  std::vector<double> v;
  for (int i = 1; i <= a->nrow(); ++i)
    for (int j = 1; j <= a->ncol(); ++j) v.push_back((*a)(i, j));
  return v;
}

inline std::vector<int> list(Ptr<IArray1> const& a) { return a ? values(a) : std::vector<int>(); }

}  // namespace gftest

// A grid script (.grid) of one triangle in region 4 with its three sides as
// boundary faces of region 1, as the writer lays it out, with the lines of
// its coordinate block (three rows of two) and its cell block (one row of
// three) given: string literals, so that tables can hold whole files.
#define GFTEST_GRID_SCRIPT(COORD_ROWS, CELL_ROWS)                                              \
  "-- a hand-written grid\n_grid={}\n"                                                          \
  "_grid.coord=da2Create(3,2)\nData{_grid.coord}\n$\n" COORD_ROWS "$\n"                           \
  "_grid.cell_nodes=ia2Create(1,3)\nData{_grid.cell_nodes}\n$\n" CELL_ROWS "$\n"                  \
  "_grid.zone_cells=ia1Create(2)\nData{_grid.zone_cells}\n$\n1\n2\n$\n"                          \
  "_grid.zone_regions=ia1Create(1)\nData{_grid.zone_regions}\n$\n4\n$\n"                         \
  "_grid.bface_nodes=ia2Create(3,2)\nData{_grid.bface_nodes}\n$\n1 2\n2 3\n3 1\n$\n"             \
  "_grid.bzone_bfaces=ia1Create(2)\nData{_grid.bzone_bfaces}\n$\n1\n4\n$\n"                      \
  "_grid.bzone_bregions=ia1Create(1)\nData{_grid.bzone_bregions}\n$\n1\n$\n"                     \
  "_grid.partition_nodes=ia1Create(0)\nData{_grid.partition_nodes}\n$\n$\n"                      \
  "_grid.partition_zone=ia1Create(0)\nData{_grid.partition_zone}\n$\n$\n"                        \
  "_grid.partition_bzone=ia1Create(0)\nData{_grid.partition_bzone}\n$\n$\n"                      \
  "_grid.color_partition=ia1Create(0)\nData{_grid.color_partition}\n$\n$\n"                      \
  "return gCreateP(\n _grid.coord,\n _grid.cell_nodes,\n _grid.zone_cells,\n _grid.zone_regions,\n" \
  " _grid.bface_nodes,\n _grid.bzone_bfaces,\n _grid.bzone_bregions,\n _grid.partition_nodes,\n"    \
  " _grid.partition_zone,\n _grid.partition_bzone,\n _grid.color_partition\n)\n"

#endif
