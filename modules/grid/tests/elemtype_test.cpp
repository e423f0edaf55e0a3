// Element types: the local DOF numbering of the described shapes, the
// orientation tables and evaluation under an orientation, the description
// protocol and registry, the built-in types and the print.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "grid/elemtype.h"
#include "grid/elemtype_jac.h"
#include "grid/tests/gridtest.h"
#include "stdcxx/tests/report_catcher.h"
#include "stdsys/tests/dbgcapture.h"

namespace {

// A unique identifier per call, so that no test depends on another's types.
std::string fresh(char const* stem) {
  // One counter serves all stems: if the first call gives T_1, a following one with the stem sub
  // gives sub_2. The registry refuses a second type with the same identifier, so tests in one
  // process must not share names.
  static int n = 0;
  return std::string(stem) + "_" + std::to_string(++n);
}

// Begins a description and gives it its DOF counts per node, edge, face and cell, but does not end
// it, so nothing enters the registry.
Ptr<ElemDescription> describe(int graph_type, int node, int edge, int face, int cell) {
  Ptr<ElemDescription> d = etBeginDesc(fresh("T"), getElementGraph(graph_type));
  etAssociateDOF(d, node, edge, face, cell);
  return d;
}

// The four vectors have an entry per local DOF: the dimension of its item, its number within the
// item, and the edge and side it lies on, where 0 means none.
struct DofCase {
  char const* name;
  int graph, counts[4];
  int total;
  std::vector<int> dof_dim, dof_index, dof_edge, dof_side;
};
void PrintTo(DofCase const& c, std::ostream* os) { *os << c.name; }
class ElemTypeDOF : public ::testing::TestWithParam<DofCase> {};

TEST_P(ElemTypeDOF, NumberingAndPerDofArrays) {
  DofCase const& c = GetParam();
  Ptr<ElemDescription> d = describe(c.graph, c.counts[0], c.counts[1], c.counts[2], c.counts[3]);
  EXPECT_EQ(d->TotalNumberOfDOF(), c.total);
  EXPECT_EQ(values(d->dof_dim), c.dof_dim);
  EXPECT_EQ(values(d->dof_index), c.dof_index);
  EXPECT_EQ(values(d->dof_edge), c.dof_edge);
  EXPECT_EQ(values(d->dof_side), c.dof_side);
  // The starts run on through the dimensions without a gap.
  int a = 1;
  for (int dim = 0; dim <= d->dim; ++dim)
    for (int j = 1; j <= d->n_items[dim]; ++j) {
      // The starts count from 1, and one more is stored past the last item of a dimension. For
      // triangle_P2 the nodes have 1, 2, 3, 4 and the edges 4, 5, 6, 7.
      EXPECT_EQ(d->dof_start[dim][j], a);
      a += d->dof_per_item[dim];
      EXPECT_EQ(d->dof_start[dim][j + 1], a);
    }
}

// Sides have one dimension less than the cell: a triangle's edges are its sides, while a
// tetrahedron's sides are its faces. In a triangle the third count belongs to the cell itself, so
// the 9 in fourth place adds nothing to the total of 2.
INSTANTIATE_TEST_SUITE_P(
    ElemType, ElemTypeDOF,
    ::testing::Values(
        DofCase{"triangle_P2", 3, {1, 1, 0, 0}, 6, {0, 0, 0, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 2, 3}, {0, 0, 0, 1, 2, 3}},
        DofCase{"tetra_cell", 4, {0, 0, 0, 1}, 1, {3}, {1}, {0}, {0}},
        DofCase{"line_nodes_no_sides", 2, {1, 0, 0, 0}, 2, {0, 0}, {1, 1}, {0, 0}, {0, 0}},
        DofCase{"triangle_two_per_edge", 3, {0, 2, 0, 0}, 6, {1, 1, 1, 1, 1, 1}, {1, 2, 1, 2, 1, 2}, {1, 1, 2, 2, 3, 3}, {1, 1, 2, 2, 3, 3}},
        DofCase{"tetra_faces", 4, {0, 0, 1, 0}, 4, {2, 2, 2, 2}, {1, 1, 1, 1}, {0, 0, 0, 0}, {1, 2, 3, 4}},
        DofCase{"triangle_cell_third_count", 3, {0, 0, 2, 9}, 2, {2, 2}, {1, 2}, {0, 0}, {0, 0}}),
    [](::testing::TestParamInfo<DofCase> const& i) { return std::string(i.param.name); });

TEST(ElemTypeDOFRows, TriangleStartsAndReassociation) {
  Ptr<ElemDescription> d = describe(3, 1, 1, 0, 0);
  EXPECT_EQ(d->total_dof_dim[0], 3);
  EXPECT_EQ(d->total_dof_dim[1], 3);
  EXPECT_EQ(std::vector<int>(d->dof_start[0] + 1, d->dof_start[0] + 5), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(std::vector<int>(d->dof_start[1] + 1, d->dof_start[1] + 5), (std::vector<int>{4, 5, 6, 7}));
  // The nodes take 1 to 3 and edge 1 takes 4, so the DOF of edge 2 is 5.
  EXPECT_EQ(d->LocalEdgeDOF(2, 1), 5);
  // A second association replaces the first instead of adding to it: of the six DOFs one remains,
  // in the cell.
  etAssociateDOF(d, 0, 0, 1, 0);
  EXPECT_EQ(d->TotalNumberOfDOF(), 1);
  EXPECT_EQ(d->LocalCellDOF(1), 1);
  EXPECT_EQ(values(d->dof_dim), std::vector<int>{2});
  Ptr<ElemDescription> t = describe(4, 0, 0, 0, 1);
  EXPECT_EQ(t->LocalCellDOF(1), 1);
}

// Orientation 2 swaps the two nodes, other numbers keep their order. The lists start at position
// 1.
void reverse2(int orient, int const* in, int* out) {
  out[1] = orient == 2 ? in[2] : in[1];
  out[2] = orient == 2 ? in[1] : in[2];
}

TEST(ElemTypeOrient, TablesMaximaAndEvaluationUnderAnOrientation) {
  etRegisterElemTypeBuildIn();
  Ptr<ElemDescription> d = etBeginDesc(fresh("P2orient"), getElementGraph(3));
  etAssociateDOF(d, 1, 1, 0, 0);
  // Without orientation functions a DOF has exactly one orientation.
  EXPECT_EQ(d->NumberOfOrientMax(), 1);
  for (int t = 1; t <= 6; ++t) EXPECT_EQ(d->NumberOfOrient(t), 1);
  // Room for six functions and derivatives up to order 1 is made before the functions are put in.
  d->bf.Realloc(6, 1);
  d->bf.DefineInterpolationFunction(Interpolation_Lagrange_2D_P2, 0);
  d->bf.DefineInterpolationFunction(Interpolation_Lagrange_2D_P2_df1, 1);
  Ptr<ElemType> et = etEndDesc(d);
  ASSERT_TRUE(et);
  // One row per edge and one column per DOF on the edge. Edges 1 and 3 get two orientations and
  // edge 2 one, so DOF 4 has two, DOF 5 has one, and the node DOFs keep one.
  Ptr<IArray2> table = ia2({{2}, {1}, {2}}, 1);
  et->DefineEdgeOrientFunction(reverse2, table);
  EXPECT_EQ(et->NumberOfOrientMax(), 2);
  EXPECT_EQ(et->NumberOfOrient(4), 2);
  EXPECT_EQ(et->NumberOfOrient(5), 1);
  EXPECT_EQ(et->NumberOfOrient(1), 1);
  // The edge function is symmetric in its end nodes: a reversed edge gives
  // the same value, and the shape's table is restored afterwards.
  PtrWeak<ElementGraph> shape = getElementGraph(3);
  // Evaluation under an orientation changes the table that the shape shares with other users; this
  // snapshot shows whether it was put back.
  std::vector<int> before(shape->adj, shape->adj + shape->n_adj_elems());
  double l[4] = {0, 0.2, 0.3, 0.5}, v1[2], v2[2];
  et->BaseFuncVal(1, 4, 0, l, v1);
  et->BaseFuncVal(2, 4, 0, l, v2);
  EXPECT_DOUBLE_EQ(v1[1], v2[1]);
  EXPECT_EQ(std::vector<int>(shape->adj, shape->adj + shape->n_adj_elems()), before);
  for (int f = 0; f <= 6; ++f) EXPECT_EQ(et->bf.unit_coeffs[f], 0.0);
  // An empty table takes the edge function away, but the maximum of 2 from the earlier definition
  // stays.
  et->DefineEdgeOrientFunction(reverse2, Ptr<IArray2>());
  EXPECT_EQ(et->edge_orient_fn, nullptr);
  EXPECT_EQ(et->edge_orient_max, 2);
}

// An orientation function that records what it saw: the permuted list must
// be in the shape's table while the basis function runs.
int seen_during = 0;
// Orientation 1 keeps the order; other numbers move the first three entries round, so 1, 2, 3
// becomes 2, 3, 1.
void rotate3(int orient, int const* in, int* out) {
  int const a = in[1], b = in[2], c = in[3];
  if (orient == 1) out[1] = a, out[2] = b, out[3] = c;
  else out[1] = b, out[2] = c, out[3] = a;
}
// Stands in for a basis function and notes the first node in the cell's row. The row is found
// through item_offset[3], so it fits three-dimensional shapes.
void probe(ElementGraph const& eg, double*, double*, double* out) {
  seen_during = eg.adj[eg.item_offset[3] * eg.adj_stride + eg.adj_offset[0]];
  out[1] = 0;
}

TEST(ElemTypeOrient, CellOrientationRewritesTheSharedRowAndRestoresIt) {
  Ptr<ElemDescription> d = etBeginDesc(fresh("cellorient"), getElementGraph(4));
  etAssociateDOF(d, 0, 0, 0, 1);
  // One function without derivatives is enough, as only order 0 is evaluated.
  d->bf.Realloc(1, 0);
  d->bf.DefineInterpolationFunction(probe, 0);
  Ptr<ElemType> et = etEndDesc(d);
  et->DefineCellOrientFunction(rotate3, ia1({3}));
  EXPECT_EQ(et->NumberOfOrient(1), 3);
  double x[5] = {0, 0.25, 0.25, 0.25, 0.25}, v[2];
  et->BaseFuncVal(2, 1, 0, x, v);
  // Orientation 2 puts node 2 first while the function runs; the check after it finds node 1 there
  // again.
  EXPECT_EQ(seen_during, 2);
  EXPECT_EQ(et->adj[et->item_offset[3] * et->adj_stride + et->adj_offset[0]], 1);
}

TEST(ElemTypeRegistry, DescriptionProtocol) {
  std::string const id = fresh("proto");
  PtrWeak<ElementGraph> tri = getElementGraph(3);
  // Two descriptions may be open under one identifier, since the name is taken only when one of
  // them ends. After that, ending the other and beginning a third are both refused.
  Ptr<ElemDescription> a = etBeginDesc(id, tri), b = etBeginDesc(id, tri);
  ASSERT_TRUE(a && b);
  etAssociateDOF(a, 1, 0, 0, 0);
  etAssociateDOF(b, 1, 0, 0, 0);
  // The number registered so far is also the index of the next type, because indices start at 0.
  int const n = etRegistrySize();
  Ptr<ElemType> ea = etEndDesc(a);
  ASSERT_TRUE(ea);
  EXPECT_EQ(etRegistryIndex(id), n) << "index = number registered before";
  EXPECT_FALSE(etEndDesc(b));
  EXPECT_FALSE(etBeginDesc(id, tri));
  EXPECT_EQ(etRegistrySize(), n + 1);
  int const count = ea.refcount();
  {
    PtrWeak<ElemType> f = etFindElemType(id);
    EXPECT_EQ(f.get(), ea.get());
    // Looking a type up gives a weak pointer and must not add a holder.
    EXPECT_EQ(ea.refcount(), count);
  }
  EXPECT_FALSE(etFindElemType(id + "x"));
  // graph_copy has its own table with the same contents.
  ASSERT_TRUE(ea->graph_copy.adj);
  // A separate table lets graph_copy keep its contents when the shared one is rewritten for an
  // orientation.
  EXPECT_NE(ea->graph_copy.adj, ea->adj);
  EXPECT_EQ(std::vector<int>(ea->graph_copy.adj, ea->graph_copy.adj + ea->n_adj_elems()),
            std::vector<int>(ea->adj, ea->adj + ea->n_adj_elems()));

  // Subtypes by registry index, also before the description is ended.
  Ptr<ElemDescription> s = etBeginDesc(fresh("sub"), tri);
  EXPECT_EQ(etSetSubtype(s, 1, id), 1);
  // An unknown identifier returns 0 and leaves the earlier setting alone, as the loop below shows.
  // One call set the subtype for the three edges together.
  EXPECT_EQ(etSetSubtype(s, 1, "no such type"), 0);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(s->GetSubtype(1, j).get(), ea.get());
  EXPECT_FALSE(s->GetSubtype(0, 1));
  // A type without a description must answer with an empty pointer as well.
  ElemType bare;
  EXPECT_FALSE(bare.GetSubtype(0, 1));
}

TEST(ElemTypeRegistry, EndingWithoutAssociationIsRefused) {
  // The catcher has to exist before the refused call in order to gather its report.
  ReportCatcher rc({"grid"});
  Ptr<ElemDescription> d = etBeginDesc(fresh("noassoc"), getElementGraph(3));
  int const n = etRegistrySize();
  EXPECT_FALSE(etEndDesc(d));
  // The refused type must not leave an entry behind.
  EXPECT_EQ(etRegistrySize(), n);
  EXPECT_NE(rc.messages.find("et.TotalNumberOfDOF()<0, missing/wrong call of etAssociateDOF()!"), std::string::npos);
}

TEST(ElemTypeBuiltIn, SixteenInFixedOrderOnAFreshRegistry) {
  // Other tests may have registered types already, so the registry is emptied first; otherwise the
  // order and the count of 16 would depend on which tests ran before.
  etRegistryResetForTest();
  EXPECT_FALSE(etRegisterElemTypeBuildInCalled());
  EXPECT_FALSE(etFindElemTypeFVSimplex(2));
  etRegisterElemTypeBuildIn();
  EXPECT_TRUE(etRegisterElemTypeBuildInCalled());
  std::vector<std::string> ids;
  for (int k = 0; k < etRegistrySize(); ++k) ids.push_back(etRegistryAt(k)->identifier);
  std::vector<std::string> const want = {
      "FVSIMPLEX_0D",  "FVSIMPLEX_1D",  "FVSIMPLEX_2D",  "FVSIMPLEX_3D",  "LAGRANGE_0D_P0", "LAGRANGE_1D_P0",
      "LAGRANGE_2D_P0", "LAGRANGE_3D_P0", "LAGRANGE_0D_P1", "LAGRANGE_1D_P1", "LAGRANGE_2D_P1", "LAGRANGE_3D_P1",
      "LAGRANGE_0D_P2", "LAGRANGE_1D_P2", "LAGRANGE_2D_P2", "LAGRANGE_3D_P2"};
  EXPECT_EQ(ids, want);
  // Registering again must add nothing, because callers may ask for the built-in types more than
  // once.
  etRegisterElemTypeBuildIn();
  EXPECT_EQ(etRegistrySize(), 16);

  PtrWeak<ElemType> p2 = etFindLagrangeSimplex(2, 2);
  EXPECT_EQ(p2->TotalNumberOfDOF(), 6);
  EXPECT_EQ(p2->order, 2);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(p2->GetSubtype(1, j)->identifier, "LAGRANGE_1D_P2");
  PtrWeak<ElemType> p0 = etFindLagrangeSimplex(3, 0);
  EXPECT_EQ(p0->TotalNumberOfDOF(), 1);
  EXPECT_EQ(p0->NumberOfCellDOF(), 1);
  // A P0 type has its cell DOF but no basis functions, which the count -1 shows.
  EXPECT_EQ(p0->bf.n_funcs, -1);
  // Side 4 is the last face of the tetrahedron, so the subtype reaches the end of the range.
  EXPECT_EQ(p0->GetSubtype(2, 4)->identifier, "LAGRANGE_2D_P0");
  PtrWeak<ElemType> l1 = etFindLagrangeSimplex(1, 1);
  EXPECT_EQ(l1->LocalNodeDOF(2, 1), 2);
  EXPECT_EQ(l1->GetSubtype(0, 1)->identifier, "LAGRANGE_0D_P1");
  EXPECT_EQ(l1->GetSubtype(0, 2)->identifier, "LAGRANGE_0D_P1");
  EXPECT_EQ(etFindElemTypeFVSimplex(2)->identifier, "FVSIMPLEX_2D");
  EXPECT_EQ(etFindElemTypeFVSimplex(2)->TotalNumberOfDOF(), 1);
  EXPECT_FALSE(etFindElemTypeFVSimplex(4));
  EXPECT_FALSE(etFindLagrangeSimplex(3, 3));
  EXPECT_FALSE(etFindLagrangeSimplex(4, 1));
  // Four nodes and six edges make ten DOFs.
  EXPECT_EQ(etFindLagrangeSimplex(3, 2)->TotalNumberOfDOF(), 10);
}

// After a reset the hook must both fill the table and register the 16 types. A second call has to
// leave the table's address and the number of types as they are.
TEST(ElemTypeBuiltIn, LoaderHookFillsTheJacobianTableOnce) {
  etRegistryResetForTest();
  ld_init_elemtype();
  etEvaluateJacFunc* t = etSimplexEvaluateJacTable();
  ASSERT_TRUE(t);
  // The slot is ten times the space dimension plus that of the simplex: 32 is a triangle in space.
  // Slot 12 would be a triangle on a line, which has no evaluator.
  EXPECT_EQ(t[32], &et3DTriangleEvaluateJac);
  EXPECT_EQ(t[12], nullptr);
  ld_init_elemtype();
  EXPECT_EQ(etSimplexEvaluateJacTable(), t);
  EXPECT_EQ(etRegistrySize(), 16);
}

TEST(ElemTypePrint, LinesOfTheTypes) {
  etRegisterElemTypeBuildIn();
  // Take() returns the text gathered so far and starts afresh, so each print is checked by itself.
  DbgCapture cap;
  etPrint(etFindLagrangeSimplex(3, 2));
  std::string const out = cap.take();
  EXPECT_NE(out.find("etPrint():\n Identifier          : LAGRANGE_3D_P2\n bf.barycentric      : 1\n"
                     " TotalNumberOfDOF    : 10\n TotalNumberOfNodeDOF: 4\n TotalNumberOfEdgeDOF: 6\n"
                     " TotalNumberOfSideDOF: 0\n      NumberOfCellDOF: 0\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(" LocalNodeDOF(n=4,i=1): 4    NumberOfOrient(i): 1\n"), std::string::npos);
  EXPECT_NE(out.find(" LocalEdgeDOF(e=6,i=1): 10    NumberOfOrient(i): 1\n"), std::string::npos);
  // The sides of a tetrahedron are its faces, which have no DOFs for P2, so no line may name them.
  EXPECT_EQ(out.find("LocalSideDOF"), std::string::npos);
  etPrint(etFindLagrangeSimplex(0, 1));
  std::string const zero = cap.take();
  // For the point the side total is 1, yet no line for a side DOF is printed.
  EXPECT_NE(zero.find(" TotalNumberOfSideDOF: 1\n"), std::string::npos) << zero;
  EXPECT_EQ(zero.find("LocalSideDOF"), std::string::npos);
  etPrint(etFindLagrangeSimplex(2, 2));
  EXPECT_NE(cap.take().find(" LocalSideDOF(s=3,i=1): 6    NumberOfOrient(i): 1\n"), std::string::npos)
      << "a triangle's sides are its edges";
  ReportCatcher rc({"grid"});
  etPrint(Ptr<ElemType>());
  // An empty pointer leads to a report and no print, so the captured output stays empty.
  EXPECT_EQ(rc.messages, "missng et\n|");
  EXPECT_EQ(cap.take(), "");
}

}  // namespace
