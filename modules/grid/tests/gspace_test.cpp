// Function spaces on the box grid: the DOF item type a type leads to, the
// totals against independent counts, the element DOF tables, the DOF
// partition, the coupling pattern against brute force, and stored Jacobians.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "grid/tests/gspacetest.h"
#include "stdcxx/tests/report_catcher.h"

namespace {

// Each test gets a new fixture and with it a new grid, so edges or faces derived in one test are
// not there in the next.
struct SpaceBox : ::testing::Test {
  SpaceBoxGrid b = box(4, 3, 3);
  // The element types have to be registered before a test looks one up by order or by name.
  void SetUp() override { etRegisterElemTypeBuildIn(); }
  int nnodes() const { return (int)b.x.size(); }
  int ncells() const { return (int)b.cells.size(); }
};

TEST_F(SpaceBox, P1SharesTheCellTableAndTheNodePartition) {
  Ptr<gSpace> s = gsCreate(b.g, etFindLagrangeSimplex(3, 1));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->dof_itemtype, gNode);
  EXPECT_EQ(s->TotalNumberOfDOF(), nnodes());
  // With one DOF per node the node numbers serve as DOF numbers. The space therefore points to the
  // grid's own tables and partition instead of copying them.
  EXPECT_EQ(s->elemdof[gCell].get(), b.g->adj[gCell][gNode].get());
  EXPECT_EQ(s->elemdof[gBFace].get(), b.g->adj[gBFace][gNode].get());
  EXPECT_EQ(s->dof_partition.get(), b.g->partition[gNode].get());
  EXPECT_EQ(s->GetGrid().get(), b.g.get());
  EXPECT_EQ(s->elemsubtype[gBFace]->identifier, "LAGRANGE_2D_P1");
}

// The space derives the grid's edges itself; its local edge order is the
// element graph's.
TEST_F(SpaceBox, P2NumbersNodesThenEdges) {
  // This precondition makes the test meaningful: had the edges existed already, it could not show
  // that the space derives them.
  ASSERT_FALSE(b.g->adj[gCell][gEdge]);
  std::set<std::pair<int, int>> edges;  // independent count
  // Storing each pair with the smaller node first makes an edge shared by several cells count
  // once.
  for (auto const& t : b.cells)
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) edges.insert({std::min(t[(size_t)i], t[(size_t)j]), std::max(t[(size_t)i], t[(size_t)j])});
  Ptr<gSpace> s = gsCreate(b.g, etFindLagrangeSimplex(3, 2));
  ASSERT_TRUE(s);
  // The DOFs sit on nodes and on edges, so no single item type describes them and the result is
  // gNull.
  EXPECT_EQ(s->dof_itemtype, gNull);
  int const N = nnodes();
  EXPECT_EQ(s->TotalNumberOfDOF(), N + (int)edges.size());
  IArray2 const& dof = *s->elemdof[gCell];
  // This table can be read only after gsCreate, which fills it.
  IArray2 const& en = *b.g->adj[gEdge][gNode];
  PtrWeak<ElementGraph> eg = getElementGraph(4);
  for (int c = 1; c <= ncells(); ++c) {
    for (int v = 1; v <= 4; ++v) EXPECT_EQ(dof(c, v), b.cells[(size_t)c - 1][(size_t)v - 1]);
    for (int e = 1; e <= 6; ++e) {
      // Edge DOFs follow the N node DOFs, so DOF N + d belongs to edge d of the grid.
      int const d = dof(c, 4 + e) - N;
      ASSERT_GE(d, 1);
      // item_offset[1] is the first edge row of the graph, e - 1 moves on to the wanted edge, and
      // adj_offset[0] is the column where its nodes begin. The two entries are local node numbers
      // from 1.
      int const* row = eg->adj + (eg->item_offset[1] + e - 1) * eg->adj_stride + eg->adj_offset[0];
      int a = b.cells[(size_t)c - 1][(size_t)row[0] - 1], z = b.cells[(size_t)c - 1][(size_t)row[1] - 1];
      // The local edge may run either way, so its ends are sorted. The grid's edge table is
      // expected to list the smaller node first.
      EXPECT_EQ(std::make_pair(std::min(a, z), std::max(a, z)), std::make_pair(en(d, 1), en(d, 2)));
    }
  }
  // Boundary faces: 3 node DOFs, then 3 edge DOFs, from the same numbering.
  IArray2 const& bdof = *s->elemdof[gBFace];
  EXPECT_EQ(bdof.ncol(), 6);
  for (int f = 1; f <= bdof.nrow(); ++f) {
    for (int v = 1; v <= 3; ++v) EXPECT_EQ(bdof(f, v), (*b.g->adj[gBFace][gNode])(f, v));
    for (int e = 4; e <= 6; ++e) EXPECT_GT(bdof(f, e), N);
  }
  // The DOF partition: the node parts, the last one taking every edge DOF.
  Partition const& p = *s->dof_partition;
  Partition const& pn = *b.g->partition[gNode];
  EXPECT_EQ(p.nindex, s->TotalNumberOfDOF());
  ASSERT_EQ(p.nparts, pn.nparts);
  EXPECT_EQ((*p.start)(1), 1);
  EXPECT_EQ((*p.start)(p.nparts + 1), s->TotalNumberOfDOF() + 1);
  // The last part of the DOF partition is extended to cover the edges. That must happen in a
  // separate start array, or the grid's node partition would grow as well.
  EXPECT_EQ((*pn.start)(pn.nparts + 1), N + 1) << "the grid's partition is left as it was";
}

TEST_F(SpaceBox, DiscontinuousSpaceCountsEveryCellsOwnDOFs) {
  Ptr<gSpace> s = gsCreateDC(b.g, etFindLagrangeSimplex(3, 1));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TotalNumberOfDOF(), 4 * ncells());
  IArray2 const& dof = *s->elemdof[gCell];
  // Cell e owns the four numbers 4e - 3 to 4e, so cell 2 has 5 to 8, and neighbouring cells share
  // none.
  for (int e = 1; e <= ncells(); ++e)
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(dof(e, k), 4 * e - 4 + k);
}

TEST_F(SpaceBox, NodeAndCellDOFsNumberNodesFirst) {
  Ptr<ElemDescription> d = etBeginDesc("SPACE_TEST_NODE_CELL", getElementGraph(4));
  Ptr<ElemType> et;
  if (d) {
    // The four counts are DOFs per node, edge, face and cell: one on each node and one inside the
    // cell.
    etAssociateDOF(d, 1, 0, 0, 1);
    et = etEndDesc(d);
  } else {
    // If no description is handed out, the type is looked up by its name, so et is set on both
    // paths.
    et = etFindElemType("SPACE_TEST_NODE_CELL");
  }
  Ptr<gSpace> s = gsCreate(b.g, et);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->dof_itemtype, gNull);
  EXPECT_EQ(s->TotalNumberOfDOF(), nnodes() + ncells());
  // Local DOF 5 comes after the four nodes and is the cell's own, numbered after all nodes. Cell 7
  // sits at index 6 of the fixture's vector.
  EXPECT_EQ((*s->elemdof[gCell])(7, 5), nnodes() + 7);
  EXPECT_EQ((*s->elemdof[gCell])(7, 2), b.cells[6][1]);
}

TEST_F(SpaceBox, FiniteVolumeSpacesCountTheirItems) {
  std::set<std::vector<int>> faces;
  for (auto const& t : b.cells)
    for (int o = 0; o < 4; ++o) {
      // Leaving out node o gives the face opposite to it. Sorting the three nodes lets both cells
      // on an inner face produce the same key.
      std::vector<int> f;
      for (int v = 0; v < 4; ++v)
        if (v != o) f.push_back(t[(size_t)v]);
      std::sort(f.begin(), f.end());
      faces.insert(f);
    }
  Ptr<gSpace> nodes = gsCreateFV(b.g, gNode);
  ASSERT_TRUE(nodes);
  EXPECT_EQ(nodes->TotalNumberOfDOF(), nnodes());
  EXPECT_EQ(nodes->elemsubtype[gCell]->identifier, "FVSIMPLEX_0D");
  Ptr<gSpace> edges = gsCreateFV(b.g, gEdge);
  ASSERT_TRUE(edges);
  EXPECT_EQ(edges->elemsubtype[gCell]->identifier, "FVSIMPLEX_1D");
  EXPECT_EQ(edges->TotalNumberOfDOF(), b.g->adj[gEdge][gNode]->nrow());
  EXPECT_EQ(edges->elemdof[gCell].get(), b.g->adj[gCell][gEdge].get());
  Ptr<gSpace> f = gsCreateFV(b.g, gFace);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->TotalNumberOfDOF(), (int)faces.size());
  EXPECT_EQ(f->elemdof[gCell].get(), b.g->adj[gCell][gFace].get());
  // Both ways of asking for one DOF per cell, by item type and by order 0, must give the same
  // numbering.
  for (Ptr<gSpace> c : {gsCreateFV(b.g, gCell), gsCreate(b.g, etFindLagrangeSimplex(3, 0))}) {
    ASSERT_TRUE(c);
    EXPECT_EQ(c->dof_itemtype, gCell);
    EXPECT_EQ(c->TotalNumberOfDOF(), ncells());
    EXPECT_EQ((*c->elemdof[gCell])(9, 1), 9);
  }
  Ptr<gSpace> ze = gsCreateFV(b.g, gZEdge);
  ASSERT_TRUE(ze);
  EXPECT_EQ(ze->TotalNumberOfDOF(), b.g->nelem[gZEdge]);
  EXPECT_GE(ze->TotalNumberOfDOF(), edges->TotalNumberOfDOF());
  ReportCatcher rc({"grid"});
  EXPECT_FALSE(gsCreateFV(b.g, gRNode));
  // The catcher ends each message with a bar, so equality also shows that exactly one message was
  // sent.
  EXPECT_EQ(rc.messages, "gsCreateFV: unsupported item type|");
}

TEST_F(SpaceBox, PatternOfP1IsTheNodeNeighbourhood) {
  Ptr<gSpace> s = gsCreate(b.g, etFindLagrangeSimplex(3, 1));
  Ptr<Adjacency> p = gsCreatePattern(s);
  // The extra slot lets node numbers from 1 be used directly as indices, and slot 0 stays empty.
  std::vector<std::set<int>> want((size_t)nnodes() + 1);
  for (auto const& t : b.cells)
    for (int u : t)
      for (int v : t) want[(size_t)u].insert(v);
  Rows got = rows_of(*p);
  ASSERT_EQ((int)got.size(), nnodes());
  for (int n = 1; n <= nnodes(); ++n) {
    std::vector<int> r = got[(size_t)n - 1];
    // The order of the columns within a row is not part of what is tested, so the row is sorted
    // before comparison.
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, std::vector<int>(want[(size_t)n].begin(), want[(size_t)n].end())) << "node " << n;
  }
}

TEST_F(SpaceBox, RefusalsGiveEmptySpaces) {
  ReportCatcher rc({"grid"});
  EXPECT_FALSE(gsCreatePN(b.g, 3));
  EXPECT_NE(rc.messages.find("element order p must be <3"), std::string::npos);
  Rectangle r = rectangle(2, 1, 1);
  Ptr<Grid> flat = gCreate(r.coord, r.cells, r.regions, r.bfaces, r.bregions);
  // A tetrahedral element does not fit a plane grid. The refusal is an empty pointer plus a
  // message naming the failed condition.
  EXPECT_FALSE(gsCreate(flat, etFindLagrangeSimplex(3, 1)));
  EXPECT_NE(rc.messages.find("et->Dim()>gGridDim(g)"), std::string::npos);
  Ptr<gSpace> pn = gsCreatePN(b.g, 1);
  ASSERT_TRUE(pn);
  EXPECT_EQ(pn->TotalNumberOfDOF(), nnodes());
}

TEST_F(SpaceBox, StoredJacobiansPerZoneAndRegion) {
  Ptr<gSpace> s = gsCreate(b.g, etFindLagrangeSimplex(3, 1));
  // An empty region list selects every zone.
  s->PrepareJacDet(gCell, Ptr<IArray1>());
  int const n = ncells();
  ASSERT_EQ(s->jac[gCell]->nrow(), n);
  // Twelve columns are the 3 gradient components for each of the 4 nodes.
  EXPECT_EQ(s->jac[gCell]->ncol(), 12);
  for (int k = 1; k <= n; ++k) {
    EXPECT_EQ((*s->jac_items[gCell])(k), k);
    EXPECT_NEAR((*s->jacdet[gCell])(k), 1.0, 1e-14) << "unit cubes: 6 x 1/6";
    for (int j = 1; j <= 3; ++j) {
      double sum = 0;
      // The four linear shape functions add up to 1 everywhere, so their gradients must cancel in
      // each direction.
      for (int v = 0; v < 4; ++v) sum += (*s->jac[gCell])(k, v * 3 + j);
      EXPECT_NEAR(sum, 0, 1e-14);
    }
  }
  for (int z = 1; z <= gNZones(b.g, gCell); ++z) EXPECT_EQ((*s->jac_zones[gCell])(z), 1);

  // A second call replaces the stored data: now only cells of region 2 have rows, and the zone
  // flags are 1 for those zones and 0 for the others.
  s->PrepareJacDet(gCell, ia1({2}));
  std::vector<int> want;
  for (int z = 1; z <= gNZones(b.g, gCell); ++z) {
    bool const two = (*b.g->zone_regions)(z) == 2;
    EXPECT_EQ((*s->jac_zones[gCell])(z), two ? 1 : 0);
    EXPECT_EQ((*s->det_zones[gCell])(z), two ? 1 : 0);
    if (two)
      for (int c = (*b.g->zone_cells)(z); c < (*b.g->zone_cells)(z + 1); ++c) want.push_back(c);
  }
  ASSERT_EQ(s->jac[gCell]->nrow(), (int)want.size());
  // Rows no longer match cell numbers once regions are left out. jac_items translates row k to its
  // cell, in rising zone order.
  for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ((*s->jac_items[gCell])((int)k + 1), want[k]);

  s->PrepareJacDet(gBFace, Ptr<IArray1>());
  // A boundary triangle has 3 nodes with 3 components each, hence nine columns.
  EXPECT_EQ(s->jac[gBFace]->ncol(), 9);
  EXPECT_NEAR((*s->jacdet[gBFace])(1), 1.0, 1e-14) << "twice the area of a half unit square";

  ReportCatcher rc({"plovik"});
  s->PrepareJacDet(gEdge, Ptr<IArray1>());
  EXPECT_EQ(rc.messages, "unsupported itemtype (param1)|");
  // The refused item type must leave nothing stored.
  EXPECT_FALSE(s->jac[gEdge]);
  s->ClearJacDet(gCell);
  EXPECT_FALSE(s->jac[gCell]);
  EXPECT_FALSE(s->jac_items[gCell]);
  // Clearing the cell data leaves the boundary face data alone.
  EXPECT_TRUE(s->jac[gBFace]);
}

TEST_F(SpaceBox, CreateRefusalNamesWhatIsMissing) {
  // An empty text means that the space can be created. Otherwise the text names the condition that
  // failed.
  EXPECT_EQ(gsCreateRefusal(b.g, etFindLagrangeSimplex(3, 1), true), "");
  EXPECT_EQ(gsCreateRefusal(b.g, etFindLagrangeSimplex(3, 1), false), "");
  Rectangle r = rectangle(2, 1, 1);
  Ptr<Grid> flat = gCreate(r.coord, r.cells, r.regions, r.bfaces, r.bregions);
  EXPECT_EQ(gsCreateRefusal(flat, etFindLagrangeSimplex(3, 1), true), "et->Dim()>gGridDim(g)");
  ElemType bare;
  // The element type lives on the stack, so the pointer must not count or delete it. Nothing has
  // given it DOFs, and its total is negative.
  EXPECT_EQ(gsCreateRefusal(b.g, Ptr<ElemType>(&bare, PtrUncounted), true), "et.TotalNumberOfDOF()<0");
  EXPECT_EQ(gsDofItemType(*etFindLagrangeSimplex(3, 2)), gNull);
  EXPECT_EQ(gsDofItemType(*etFindElemTypeFVSimplex(1)), gEdge);
  EXPECT_EQ(gsDofItemType(*etFindLagrangeSimplex(3, 0)), gCell);
  // Missing edges are derived, not refused.
  EXPECT_EQ(gsCreateRefusal(b.g, etFindLagrangeSimplex(3, 2), true), "");
  // Asking for a refusal is not a pure query: it has already filled the grid's edge table.
  EXPECT_TRUE(b.g->adj[gCell][gEdge]);
  EXPECT_EQ(gsCreateRefusal(b.g, etFindElemTypeFVSimplex(2), true), "");
}

TEST_F(SpaceBox, FaceDOFsOfP1AndP2) {
  // gsFaceDOF does not derive faces itself, as the refusal at the end shows, so they are prepared
  // first.
  gPrepareFaces(b.g);
  int const nfaces = b.g->nelem[gFace];
  // Transposing the table from cells to faces yields, for each face, the cells that hold it.
  Ptr<Adjacency> face_cells = adTranspose(adCreateFA2(b.g->adj[gCell][gFace], nfaces));
  IArray2 const& fn = *b.g->adj[gFace][gNode];
  Ptr<gSpace> p1 = gsCreate(b.g, etFindLagrangeSimplex(3, 1));
  Ptr<IArray2> d1 = gsFaceDOF(p1, face_cells);
  ASSERT_TRUE(d1);
  ASSERT_EQ(d1->nrow(), nfaces);
  ASSERT_EQ(d1->ncol(), 3);
  Ptr<gSpace> p2 = gsCreate(b.g, etFindLagrangeSimplex(3, 2));
  Ptr<IArray2> d2 = gsFaceDOF(p2, face_cells);
  ASSERT_EQ(d2->ncol(), 6);
  int const N = nnodes();
  IArray2 const& en = *b.g->adj[gEdge][gNode];
  for (int f = 1; f <= nfaces; ++f) {
    // Sets are compared because the order of nodes within a face may differ between the grid and
    // the space.
    std::set<int> nodes = {fn(f, 1), fn(f, 2), fn(f, 3)};
    EXPECT_EQ((std::set<int>{(*d1)(f, 1), (*d1)(f, 2), (*d1)(f, 3)}), nodes) << "face " << f;
    EXPECT_EQ((std::set<int>{(*d2)(f, 1), (*d2)(f, 2), (*d2)(f, 3)}), nodes) << "face " << f;
    for (int k = 4; k <= 6; ++k) {
      // Taking off the N node DOFs leaves the edge number, and both ends of that edge must be
      // nodes of this face.
      int const e = (*d2)(f, k) - N;
      ASSERT_GE(e, 1);
      EXPECT_TRUE(nodes.count(en(e, 1)) && nodes.count(en(e, 2))) << "face " << f << " edge " << e;
    }
  }
  // This new grid has no face table yet, so the call must be refused with the missing table named.
  SpaceBoxGrid bare = box(1, 1, 1);
  ReportCatcher rc({"grid"});
  EXPECT_FALSE(gsFaceDOF(gsCreate(bare.g, etFindLagrangeSimplex(3, 1)), face_cells));
  EXPECT_NE(rc.messages.find("(g)->adj[gFace][gNode]"), std::string::npos);
}

TEST(SpaceNames, ItemTypes) {
  EXPECT_STREQ(gNameOfItemType(gBZNode), "gBZNode");
  EXPECT_STREQ(gNameOfItemType(gNull), "gNULL");
}

}  // namespace

// One DOF per cell for the order-0 Lagrange type in every dimension, equal
// to the discontinuous numbering of the same type; in 2-D the cells are not
// the faces that the plain DOF table names.
struct OrderZeroCase {
  int dim;
  std::vector<std::vector<double>> x;
  Rows cells, bfaces;
};

TEST(SpaceOrderZero, OneDOFPerCellInEveryDimension) {
  // This test does not use the fixture, so it registers the element types on its own.
  etRegisterElemTypeBuildIn();
  // The plane case has 2 cells but 5 edges, so numbering the wrong items would change the total.
  // The space case is two tetrahedra sharing the face 2, 3, 4.
  OrderZeroCase const rows[] = {
      {1, {{0}, {1}, {2}}, {{1, 2}, {2, 3}}, {{1}, {3}}},
      {2, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 2, 3}, {1, 3, 4}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}},
      {3, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}, {{1, 2, 3, 4}, {2, 3, 4, 5}},
       {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 5}, {2, 4, 5}, {3, 4, 5}}},
  };
  for (auto const& r : rows) {
    Ptr<Grid> g = gCreate(da2(r.x, r.dim), ia2(r.cells, r.dim + 1), ia1(std::vector<int>(r.cells.size(), 1)),
                          ia2(r.bfaces, r.dim), ia1(std::vector<int>(r.bfaces.size(), 1)));
    Ptr<ElemType> et = etFindLagrangeSimplex(r.dim, 0);
    Ptr<gSpace> s = gsCreate(g, et), dc = gsCreateDC(g, et);
    ASSERT_TRUE(s && dc) << "dimension " << r.dim;
    EXPECT_EQ(s->TotalNumberOfDOF(), (int)r.cells.size()) << "dimension " << r.dim;
    EXPECT_EQ(dc->TotalNumberOfDOF(), (int)r.cells.size()) << "dimension " << r.dim;
    IArray2 const& dof = *s->elemdof[gCell];
    ASSERT_EQ(dof.ncol(), 1) << "dimension " << r.dim;
    // The two cells should carry DOFs 1 and 2 in either order, which add up to 3.
    EXPECT_EQ(dof(1, 1) + dof(2, 1), 3) << "dimension " << r.dim;
  }
}
