// Grids and records over shared arrays, and gGenerate through the
// recording driver seam.
#include <gtest/gtest.h>

#include "frontend_recorder.h"
#include "gridgen/gridgridgen.h"

namespace {

// The unit square in two triangles of regions 1 and 2, four boundary edges.
Ptr<GridGenIO> square() {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2Create(4, 2);
  double const x[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 1; i <= 4; ++i)
    for (int k = 1; k <= 2; ++k) (*gg->points)(i, k) = x[i - 1][k - 1];
  gg->cells = ia2Create(2, 3);
  int const c[2][3] = {{1, 2, 3}, {1, 3, 4}};
  for (int i = 1; i <= 2; ++i)
    for (int k = 1; k <= 3; ++k) (*gg->cells)(i, k) = c[i - 1][k - 1];
  gg->cellregions = ia1Create(2);
  (*gg->cellregions)(1) = 1, (*gg->cellregions)(2) = 2;
  gg->facets = ia2Create(4, 2);
  gg->facetregions = ia1Create(4);
  for (int i = 1; i <= 4; ++i) {
    (*gg->facets)(i, 1) = i;
    (*gg->facets)(i, 2) = i % 4 + 1;
    (*gg->facetregions)(i) = 10 + i;
  }
  return gg;
}

TEST(GridRecord, RoundTripSharesArraysAndKeepsRegions) {
  Ptr<GridGenIO> gg = square();
  gg->regionpoints = da2Create(1, 2);  // new arrays hold no values yet
  (*gg->regionpoints)(1, 1) = (*gg->regionpoints)(1, 2) = 0.5;
  Ptr<Grid> g = gCreateGG(gg);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->coord.p, gg->points.p);
  EXPECT_EQ(g->regionpoints.p, gg->regionpoints.p);
  EXPECT_FALSE(g->regionnumbers);
  Ptr<GridGenIO> back = ggCreateG(g);
  EXPECT_EQ(back->points.p, g->coord.p);
  EXPECT_EQ(back->cells.p, gCellNodes(g).p);
  EXPECT_EQ(back->facets.p, gBFaceNodes(g).p);
  EXPECT_EQ(back->regionpoints.p, gg->regionpoints.p);
  EXPECT_FALSE(back->regionvolumes);
  for (int i = 1; i <= 2; ++i) EXPECT_EQ((*back->cellregions)(i), (*gg->cellregions)(i));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ((*back->facetregions)(i), (*gg->facetregions)(i));
  (*back->points)(3, 1) = 7;  // moves the grid's node
  EXPECT_EQ((*g->coord)(3, 1), 7);
}

// A record that cannot make a grid, and an empty one, give no grid.
TEST(GridRecord, IncompleteOrEmptyGivesNoGrid) {
  Ptr<GridGenIO> gg = square();
  gg->facetregions = Ptr<TArray1<int>>();
  EXPECT_FALSE(gCreateGG(gg));
  EXPECT_FALSE(gCreateGG(Ptr<GridGenIO>()));
  EXPECT_FALSE(gCreateGG(ggCreate()));
  Ptr<GridGenIO> none = square();
  none->cells = ia2Create(0, 3);
  none->cellregions = ia1Create(0);
  EXPECT_FALSE(gCreateGG(none));
  EXPECT_FALSE(ggCreateG(Ptr<Grid>()));
}

TEST(GridGenerate, EveryOverloadBuildsTheDriversResult) {
  RecordingDrivers rec;
  rec.answer = square();
  rec.answer->regionnumbers = ia1Create(1);
  Ptr<GridGenIO> in = square();
  Ptr<Grid> a = gGenerate(in, "pq");
  Ptr<Grid> b = gGenerate(in, "pq", 2, 3);
  Ptr<Grid> c = gGenerate(in, 0.1, 20);
  Ptr<Grid> d = gGenerate(in, "pqu", Ptr<ggEdgeRef>());
  for (Ptr<Grid> g : {a, b, c, d}) {
    ASSERT_TRUE(g);
    EXPECT_EQ(g->coord.p, rec.answer->points.p);
    EXPECT_EQ(g->regionnumbers.p, rec.answer->regionnumbers.p);
    EXPECT_FALSE(g->regionpoints);
    EXPECT_EQ(gNElements(g, gCell), 2);
  }
  ASSERT_EQ(rec.calls.size(), 4u);
  EXPECT_EQ(rec.calls[2].flags, "pALQa0.1q20");
}

TEST(GridGenerate, NoResultOrNoCellsGivesNoGrid) {
  RecordingDrivers rec;
  Ptr<GridGenIO> in = square();
  EXPECT_FALSE(gGenerate(in, "pq"));  // the driver answers nothing
  rec.answer = ggCreate();
  rec.answer->points = in->points;
  EXPECT_FALSE(gGenerate(in, "pq"));
  EXPECT_FALSE(gGenerate(in, 0.0, 0.0));
  EXPECT_FALSE(gGenerate(ggCreate(), "pq"));  // no dimension
}

// Cells the generator left in region 0 (no region point reached them) come
// back in region 1 in every form, a leading run included, so that the zones
// cover every cell; the generator's record keeps its zeros.
TEST(GridGenerate, UnassignedCellsBelongToRegionOne) {
  RecordingDrivers rec;
  Ptr<GridGenIO> const rows[] = {square(), square(), square()};
  (*rows[0]->cellregions)(1) = 0, (*rows[0]->cellregions)(2) = 0;
  (*rows[1]->cellregions)(1) = 0, (*rows[1]->cellregions)(2) = 2;
  (*rows[2]->cellregions)(1) = 2, (*rows[2]->cellregions)(2) = 0;
  std::vector<int> const want[] = {{1, 1}, {1, 2}, {2, 1}};
  for (int k = 0; k < 3; ++k) {
    rec.answer = rows[k];
    for (Ptr<Grid> g : {gGenerate(square(), 0.1, 20), gGenerate(square(), "pqA"), gGenerate(square(), "pq", 2, 3)}) {
      ASSERT_TRUE(g) << "row " << k;
      Ptr<IArray1> r = gCellRegions(g);
      EXPECT_EQ(std::vector<int>({(*r)(1), (*r)(2)}), want[k]) << "row " << k;
      EXPECT_EQ((*g->zone_cells)(1), 1) << "row " << k;
      EXPECT_EQ((*g->zone_cells)(g->zone_cells->nall()), 3) << "row " << k;
    }
    EXPECT_EQ((*rows[k]->cellregions)(k == 2 ? 2 : 1), 0) << "row " << k;
  }
}

}  // namespace
