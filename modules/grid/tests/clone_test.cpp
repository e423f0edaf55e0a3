// The deep copy: values equal, storage separate, aliases split, no
// extensions, the whole name buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "grid/gridclone.h"
#include "grid/gridfaces.h"
#include "grid/gridzones.h"
#include "grid/tests/gridfixtures.h"

namespace {

// Edges and zone nodes are prepared before the copy so that derived arrays are present too. Equal
// contents with unequal addresses show a deep copy, and the writes further down confirm it from
// the other side.
TEST(CloneCopy, EqualValuesInStorageOfItsOwn) {
  Ptr<Grid> g = two_triangles({1, 2, 3}, {1, 1});
  gPrepareEdges(g);
  gPrepareZNodes(g);
  g->regionnumbers = ia1({4, 5});
  // A triangle has three edges, so a 7 in the copy can only come from taking over the stored
  // number, not from working it out again.
  g->nitem[gCell][gEdge] = 7;
  Ptr<Grid> c = gCloneCopy(g);
  for (int a = 0; a < gMaxItemType; ++a)
    for (int b = 0; b < gMaxItemType; ++b) {
      // The assertion ends the test if one grid has an entry that the other lacks, so the
      // comparisons below work on arrays present in both.
      ASSERT_EQ((bool)c->adj[a][b], (bool)g->adj[a][b]) << a << " " << b;
      if (!g->adj[a][b]) continue;
      EXPECT_NE(c->adj[a][b].get(), g->adj[a][b].get());
      EXPECT_EQ(rows_of(c->adj[a][b]), rows_of(g->adj[a][b])) << a << " " << b;
    }
  EXPECT_EQ(values(c->zone_znodes), values(g->zone_znodes));
  EXPECT_EQ(values(c->regionnumbers), (std::vector<int>{4, 5}));
  EXPECT_EQ(c->nitem[gCell][gEdge], 7);
  EXPECT_EQ(std::memcmp(c->nelem, g->nelem, sizeof c->nelem), 0);
  EXPECT_EQ(c->coord_max[2], 1.0);
  ASSERT_TRUE(c->partition[gCell]);
  EXPECT_NE(c->partition[gCell]->start.get(), g->partition[gCell]->start.get());
  EXPECT_EQ(values(c->partition[gCell]->start), (std::vector<int>{1, 2, 3}));
  // Entries that are empty in the original must stay empty; the copy makes no arrays of its own.
  EXPECT_FALSE(c->partition[gEdge]);
  EXPECT_FALSE(c->bfnormals);
  // Edges present in the copy: nothing is rebuilt there.
  Ptr<IArray2> ce = c->adj[gCell][gEdge];
  gPrepareEdges(c);
  // The pointer ce still holds the first array, so a rebuilt one could not land at the same
  // address and pass by chance.
  EXPECT_EQ(c->adj[gCell][gEdge].get(), ce.get());
  // Changes of the copy stay in the copy.
  (*c->coord)(1, 1) = 9;
  (*c->adj[gEdge][gNode])(1, 1) = 9;
  (*c->zone_cells)(2) = 9;
  // The three writes above hit a coordinate, a derived table and a zone list, and the original
  // still has to read 0, 1 and 2.
  EXPECT_EQ((*g->coord)(1, 1), 0.0);
  EXPECT_EQ((*g->adj[gEdge][gNode])(1, 1), 1);
  EXPECT_EQ((*g->zone_cells)(2), 2);
}

// In the original one array serves both entries, which the first assertion makes sure of. The
// write of 9 through one entry of the copy must therefore leave the 1 in the other.
TEST(CloneCopy, PlaneGridAliasIsSplit) {
  Ptr<Grid> g = two_triangles({1, 3}, {1});
  gPrepareEdges(g);
  ASSERT_EQ(g->adj[gBFace][gFace].get(), g->adj[gBFace][gEdge].get());
  Ptr<Grid> c = gCloneCopy(g);
  (*c->adj[gBFace][gEdge])(1, 1) = 9;
  EXPECT_EQ((*c->adj[gBFace][gFace])(1, 1), 1);
}

TEST(CloneCopy, NoExtensionsWholeNameBuffer) {
  Ptr<Grid> g = two_triangles({1, 3}, {1});
  Ptr<Grid::Extension> e(new Grid::Extension());
  e->usable = true;
  g->add_extension(e);
  // Letters fill the buffer so that the bytes behind the zero at position 10 are not zero
  // themselves. A copy that stopped at the end of the string would fail the memcmp.
  for (size_t k = 0; k < sizeof g->grid_name; ++k) g->grid_name[k] = (char)('a' + k % 26);
  g->grid_name[255] = 0;
  g->grid_name[10] = 0;  // the bytes after an early end are copied too
  Ptr<Grid> c = gCloneCopy(g);
  EXPECT_TRUE(c->extensions.empty());
  EXPECT_EQ(std::memcmp(c->grid_name, g->grid_name, sizeof g->grid_name), 0);
  // The two holders are e and the list of g; a third would mean that the copy shares the
  // extension.
  EXPECT_EQ(e.refcount(), 2);
}

// A column view keeps only its own elements in the copy.
TEST(CloneCopy, ArraysOfOtherShapes) {
  Ptr<Grid> g = two_triangles({1, 3}, {1});
  g->regionvolumes = da1Create(0);
  g->regionpoints = da2({{1, 2, 3}, {4, 5, 6}}, 3);
  Ptr<Grid> c = gCloneCopy(g);
  // An array of length 0 is still an array: the copy must hold one, not an empty pointer.
  EXPECT_EQ(c->regionvolumes->nall(), 0);
  ASSERT_EQ(c->regionpoints->nrow(), 2);
  EXPECT_EQ((*c->regionpoints)(2, 3), 6.0);
}

}  // namespace
