// Faces, edges, face edges and cells derived from the cells of small grids:
// the numbering rules, the boundary-face incidences, when results are built
// anew, and the release.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "grid/gridfaces.h"
#include "grid/tests/gridfixtures.h"
#include "stdsys/tests/dbgcapture.h"

namespace {

struct DerivedCase {
  char const* name;
  std::function<Ptr<Grid>()> make;
  Rows cell_faces, face_nodes, bface_faces;
  Rows edge_nodes, cell_edges, bface_edges;
  Rows face_edges;
};
void PrintTo(DerivedCase const& c, std::ostream* os) { *os << c.name; }
class DerivedItems : public ::testing::TestWithParam<DerivedCase> {};

TEST_P(DerivedItems, FacesThenEdges) {
  DerivedCase const& c = GetParam();
  Ptr<Grid> g = c.make();
  gPrepareFaces(g);
  EXPECT_EQ(rows_of(g->adj[gCell][gFace]), c.cell_faces);
  EXPECT_EQ(rows_of(g->adj[gFace][gNode]), c.face_nodes);
  EXPECT_EQ(rows_of(g->adj[gBFace][gFace]), c.bface_faces);
  EXPECT_EQ(g->nelem[gFace], (int)c.face_nodes.size());
  gPrepareEdges(g);
  EXPECT_EQ(rows_of(g->adj[gEdge][gNode]), c.edge_nodes);
  EXPECT_EQ(rows_of(g->adj[gCell][gEdge]), c.cell_edges);
  EXPECT_EQ(g->nelem[gEdge], (int)c.edge_nodes.size());
  if (g->griddim == 1) {
    EXPECT_FALSE(g->adj[gBFace][gEdge]);
  } else {
    EXPECT_EQ(rows_of(g->adj[gBFace][gEdge]), c.bface_edges);
  }
  // The boundary faces of a plane grid are its edges: one shared array.
  EXPECT_EQ(g->adj[gBFace][gFace].get() == g->adj[gBFace][gEdge].get(), g->griddim == 2);
  gPrepareFaceEdges(g);
  if (c.face_edges.empty()) {
    EXPECT_FALSE(g->adj[gFace][gEdge]);
  } else {
    EXPECT_EQ(rows_of(g->adj[gFace][gEdge]), c.face_edges);
  }
}

Ptr<Grid> one_tet() {
  return zoned(da2({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3), {{1, 2, 3, 4}}, {1, 2}, {1}, {}, {1, 1},
               {1});
}
Ptr<Grid> three_on_one_side() {
  return zoned(da2({{0, 0}, {1, 0}, {0, 1}, {0, -1}, {1, 1}}, 2), {{1, 2, 3}, {2, 1, 4}, {1, 2, 5}}, {1, 4}, {1},
               {{2, 3}, {1, 2}}, {1, 3}, {1});
}
Ptr<Grid> two_segments() {
  return zoned(da2({{0}, {1}, {2}}, 1), {{1, 2}, {2, 3}}, {1, 3}, {1}, {{1}, {3}}, {1, 3}, {1});
}

DerivedCase const derived_cases[] = {
    {"OneTetrahedron", one_tet, {{1, 2, 3, 4}}, {{4, 3, 2}, {4, 1, 3}, {4, 2, 1}, {1, 2, 3}}, {},
     {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}, {{6, 5, 4, 3, 2, 1}}, {},
     // each face's own edges in its node order: face 1 (4,3,2) has (3,2), (2,4), (4,3)
     {{4, 5, 6}, {2, 6, 3}, {1, 3, 5}, {4, 2, 1}}},
    {"TwoTriangles", [] { return two_triangles({1, 3}, {1}); }, {{1, 2, 3}, {4, 1, 5}},
     {{3, 2}, {3, 1}, {1, 2}, {4, 3}, {2, 4}}, {{3}, {5}, {4}, {2}},
     {{1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}}, {{3, 2, 1}, {5, 3, 4}}, {{1}, {4}, {5}, {2}},
     {{3}, {2}, {1}, {5}, {4}}},
    // Three cells on the side (1,2): the second match renumbers the side of
    // cell 2, so face 1 is left to cell 1 alone.
    {"ThreeTrianglesOnOneSide", three_on_one_side, {{3, 4, 1}, {5, 6, 2}, {7, 8, 2}},
     {{1, 2}, {1, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 2}, {2, 5}, {5, 1}}, {{3}, {2}},
     {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}}, {{5, 2, 1}, {3, 6, 1}, {7, 4, 1}}, {{5}, {1}},
     {{1}, {1}, {5}, {2}, {3}, {6}, {7}, {4}}},
    // A cell with a repeated node: its side (3,3) lies on all marked nodes
    // of the side (2,3) of cell 1; its edge (3,3) is no edge.
    {"RepeatedNode", [] { return zoned(da2({{0, 0}, {1, 0}, {0, 1}}, 2), {{1, 2, 3}, {2, 3, 3}}, {1, 3}, {1}, {},
                                       {1, 1}, {1}); },
     {{1, 2, 3}, {1, 4, 5}}, {{3, 3}, {3, 1}, {1, 2}, {3, 2}, {2, 3}}, {}, {{1, 2}, {1, 3}, {2, 3}},
     {{3, 2, 1}, {0, 3, 3}}, {}, {{0}, {2}, {1}, {3}, {3}}},
    {"TwoSegments", two_segments, {{1, 2}, {3, 1}}, {{2}, {1}, {3}}, {{2}, {3}}, {{1, 2}, {2, 3}}, {{1}, {2}},
     {}, {}},
};
INSTANTIATE_TEST_SUITE_P(DerivedItems, DerivedItems, ::testing::ValuesIn(derived_cases),
                         [](auto const& i) { return std::string(i.param.name); });

TEST(DerivedEdges, BoundaryFaceFacesBecomeTheEdgeArrayOfAPlaneGrid) {
  Ptr<Grid> g = two_triangles({1, 3}, {1});
  gPrepareFaces(g);
  Ptr<IArray2> faces = g->adj[gBFace][gFace];
  EXPECT_EQ(values(ia2All(faces)), (std::vector<int>{3, 5, 4, 2}));
  gPrepareEdges(g);
  EXPECT_EQ(values(ia2All(g->adj[gBFace][gFace])), (std::vector<int>{1, 4, 5, 2}));
  // Faces made anew take the entry back; edges present leave it alone.
  gPrepareFaces(g);
  gPrepareEdges(g);
  EXPECT_EQ(values(ia2All(g->adj[gBFace][gFace])), (std::vector<int>{3, 5, 4, 2}));
}

TEST(DerivedEdges, MadeOnceUntilDisposed) {
  Ptr<Grid> g = two_triangles({1, 3}, {1});
  gPrepareEdges(g);
  Ptr<IArray2> en = g->adj[gEdge][gNode];
  (*g->adj[gCell][gNode])(2, 2) = 1;  // cell 2 becomes (2,1,3)
  gPrepareEdges(g);
  EXPECT_EQ(g->adj[gEdge][gNode].get(), en.get());
  EXPECT_EQ(g->nelem[gEdge], 5);
  gDisposeEdges(g);
  EXPECT_FALSE(g->adj[gCell][gEdge]);
  EXPECT_FALSE(g->adj[gEdge][gNode]);
  EXPECT_TRUE(g->adj[gBFace][gEdge]);  // kept
  EXPECT_EQ(g->nelem[gEdge], 0);
  gPrepareEdges(g);
  EXPECT_EQ(rows_of(g->adj[gEdge][gNode]), (Rows{{1, 2}, {1, 3}, {2, 3}}));
  EXPECT_EQ(rows_of(g->adj[gCell][gEdge]), (Rows{{3, 2, 1}, {2, 3, 1}}));
  // The boundary sides through node 4 are no edges any more.
  EXPECT_EQ(rows_of(g->adj[gBFace][gEdge]), (Rows{{1}, {0}, {0}, {2}}));
}

// Nodes in no cell count no edges and leave the arrays their exact size.
TEST(DerivedEdges, NodesInNoCellAreCountedOut) {
  Ptr<Grid> g = zoned(da2({{9, 9}, {0, 0}, {1, 0}, {0, 1}, {8, 8}, {1, 1}}, 2), {{2, 3, 4}, {3, 6, 4}}, {1, 3},
                      {1}, {{2, 3}}, {1, 2}, {1});
  gPrepareEdges(g);
  EXPECT_EQ(g->nelem[gEdge], 5);
  EXPECT_EQ(rows_of(g->adj[gEdge][gNode]), (Rows{{2, 3}, {2, 4}, {3, 4}, {3, 6}, {4, 6}}));
  EXPECT_EQ(rows_of(g->adj[gCell][gEdge]), (Rows{{3, 2, 1}, {5, 3, 4}}));
  gPrepareFaces(g);
  EXPECT_EQ(g->nelem[gFace], 5);
}

TEST(DerivedCells, NumberedByThemselves) {
  Ptr<Grid> g = zoned(da2({{0}, {1}, {2}, {3}}, 1), {{1, 2}, {2, 3}, {3, 4}}, {1, 4}, {1}, {{1}, {4}}, {1, 3},
                      {1});
  gPrepareCells(g);
  EXPECT_EQ(rows_of(g->adj[gCell][gCell]), (Rows{{1}, {2}, {3}}));
  Ptr<IArray2> first = g->adj[gCell][gCell];
  gPrepareCells(g);
  EXPECT_NE(g->adj[gCell][gCell].get(), first.get());
}

TEST(DerivedDispose, FacesAndEdgesLetGo) {
  Ptr<Grid> g = two_triangles({1, 3}, {1});
  gPrepareFaces(g);
  gPrepareEdges(g);
  gPrepareFaceEdges(g);
  Ptr<IArray2> held = g->adj[gFace][gNode];
  gDisposeFaces(g);
  for (gItemType t : {gCell, gRFace, gBFace}) EXPECT_FALSE(g->adj[t][gFace]) << t;
  EXPECT_FALSE(g->adj[gFace][gNode]);
  EXPECT_EQ(g->nelem[gFace], 0);
  EXPECT_EQ(held->nrow(), 5);  // another holder keeps the array
  EXPECT_TRUE(g->adj[gFace][gEdge]);
  EXPECT_TRUE(g->adj[gCell][gEdge]);
}

using DerivedDeathTest = ::testing::Test;

TEST(DerivedDeathTest, FaceEdgesNeedFacesAndEdges) {
  auto run = [](bool faces) {
    dup2(2, 1);  // the report goes to standard output
    Ptr<Grid> g = two_triangles({1, 3}, {1});
    if (faces) gPrepareFaces(g);
    else gPrepareEdges(g);
    gPrepareFaceEdges(g);
    std::exit(0);
  };
  EXPECT_EXIT(run(false), ::testing::ExitedWithCode(1), "missing gCellFaces\\(g\\)\n by: gPrepareFaceEdges\\(g\\)");
  EXPECT_EXIT(run(true), ::testing::ExitedWithCode(1), "missing gCellEdges\\(g\\)\n by: gPrepareFaceEdges\\(g\\)");
}

}  // namespace
