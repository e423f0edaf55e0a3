// Element graphs: offsets and sizes, the cache, the codes of the shapes,
// table consistency, and the dump of the triangle.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "grid/elemgraph.h"

namespace {

// The expected layout of one shape's table, which has a row per item and starts each row with four
// header columns: the code and three counts. For the triangle with 3 nodes, 3 edges and 1 cell,
// item_offset is the running sum 0, 3, 6, 7. The neighbour lists start at column 4 for nodes and 4
// + 3 = 7 for edges, and end at 10, the stride. Seven rows of 10 give 70 elements.
struct GraphCase {
  int code;
  int dim;
  std::vector<int> n_items, item_offset, adj_offset;
  int stride, elems;
};
// GoogleTest finds this overload by the type of its argument and prints a failed case by its code
// instead of its raw bytes.
void PrintTo(GraphCase const& c, std::ostream* os) { *os << "code " << c.code; }
class ElementGraphShape : public ::testing::TestWithParam<GraphCase> {};

// Copies four ints out of a plain array, so that EXPECT_EQ compares values, not addresses, and can
// print them. The array must have at least four elements.
std::vector<int> v4(int const* a) { return std::vector<int>(a, a + 4); }

TEST_P(ElementGraphShape, OffsetsAndType) {
  GraphCase const& c = GetParam();
  PtrWeak<ElementGraph> g = getElementGraph(c.code);
  ASSERT_TRUE(g);
  EXPECT_EQ(g.refcount(), -1);  // not counted
  EXPECT_EQ(g->type, c.code);
  EXPECT_EQ(g->dim, c.dim);
  EXPECT_EQ(v4(g->n_items), c.n_items);
  EXPECT_EQ(v4(g->item_offset), c.item_offset);
  EXPECT_EQ(v4(g->adj_offset), c.adj_offset);
  EXPECT_EQ(g->adj_stride, c.stride);
  EXPECT_EQ(g->n_adj_elems(), c.elems);
  // A second request must give the same object, and the count of 1 shows that no second graph was
  // cached.
  EXPECT_EQ(getElementGraph(c.code).get(), g.get());
  EXPECT_EQ(egCacheCount(c.code), 1);
  if (!g->adj) return;
  // The cell row carries the shape's own code and lists every item once.
  int const* cell = g->adj + g->item_offset[c.dim] * g->adj_stride;
  EXPECT_EQ(cell[0], c.code);
  // The counts follow the code, so column 1 + k holds the number of items of dimension k.
  // Dimension 0 has nothing to compare.
  for (int k = 0; k < c.dim; ++k) EXPECT_EQ(cell[1 + k], g->n_items[k]);
  // Every edge row lists two nodes, and each node lists that edge.
  for (int e = 1; e <= g->n_items[1]; ++e) {
    int const* row = g->adj + (g->item_offset[1] + e - 1) * g->adj_stride;
    // The single edge of a line is the cell itself. Its rows are 6 wide and adj_offset[1] is 6 as
    // well, so reading an edge list there would run past the row.
    if (c.dim == 1) break;
    ASSERT_EQ(row[1], 2);
    for (int s = 0; s < 2; ++s) {
      int const node = row[g->adj_offset[0] + s];
      // Node numbers count from 1 and rows from 0; the nodes come first in the table, so no offset
      // is added.
      int const* nr = g->adj + (node - 1) * g->adj_stride;
      // Column 2 is the node's count of edges and sets the length of the list. A set is enough
      // because the order of the edges does not matter here.
      std::set<int> edges(nr + g->adj_offset[1], nr + g->adj_offset[1] + nr[2]);
      EXPECT_TRUE(edges.count(e)) << "edge " << e << " node " << node;
    }
  }
}

GraphCase const graph_cases[] = {
    {1, 0, {1, 0, 0, 0}, {0, 1, 1, 1}, {4, 4, 4, 4}, 4, 4},
    {2, 1, {2, 1, 0, 0}, {0, 2, 3, 3}, {4, 6, 6, 6}, 6, 18},
    {3, 2, {3, 3, 1, 0}, {0, 3, 6, 7}, {4, 7, 10, 10}, 10, 70},
    {4, 3, {4, 6, 4, 1}, {0, 4, 10, 14}, {4, 8, 14, 18}, 18, 270},
    {5, 3, {8, 12, 6, 1}, {0, 8, 20, 26}, {4, 12, 24, 30}, 30, 810},
    {6, 2, {4, 4, 1, 0}, {0, 4, 8, 9}, {4, 8, 12, 12}, 12, 108},
    {7, 3, {6, 9, 5, 1}, {0, 6, 15, 20}, {4, 10, 19, 24}, 24, 504},
};
INSTANTIATE_TEST_SUITE_P(ElementGraphShape, ElementGraphShape, ::testing::ValuesIn(graph_cases),
                         [](auto const& info) { return "code" + std::to_string(info.param.code); });

TEST(ElementGraphCache, UnknownCodesAndLateCreators) {
  for (int code : {0, 8, -1}) {
    // Codes on both sides of the range 1 to 7 give an empty pointer, and asking for them must not
    // create a cache entry.
    EXPECT_FALSE(getElementGraph(code));
    EXPECT_EQ(egCacheCount(code), 0);
  }
  getElementGraph(3);
  testing::internal::CaptureStdout();
  ElementGraphTest();  // creators after caching leave the cache as it was
  std::string out = testing::internal::GetCapturedStdout();
  for (int code = 2; code <= 7; ++code) EXPECT_EQ(egCacheCount(code), 1) << code;
  EXPECT_NE(out.find("  QUAD |"), std::string::npos);  // the cuboid's faces
  // The dump's names of the shape codes of the cells.
  EXPECT_STREQ(egShapeString[5], "CUBO");
  EXPECT_STREQ(egShapeString[6], "QUAD");
  EXPECT_STREQ(egShapeString[7], "PRIS");
  // These node counts tell whether codes 5 and 6 still lead to the cuboid and the quadrilateral
  // after the creators have run again.
  EXPECT_EQ(getElementGraph(5)->n_items[0], 8);
  EXPECT_EQ(getElementGraph(6)->n_items[0], 4);
}

TEST(ElementGraphDump, Triangle) {
  testing::internal::CaptureStdout();
  ElementGraphDump(*getElementGraph(3));
  std::string out = testing::internal::GetCapturedStdout();
  // The text is compared whole, so spacing and order count. Edge 2 lists its nodes as 3, 1 and not
  // 1, 3, which fixes its direction as well; an "o" fills the places beyond a row's count.
  EXPECT_EQ(out,
            "ElementGraphTest(eg)\n"
            "\n"
            " dim,idx ||  shape |  nn |  ne |  nf ||  1,  2,  3,|   1,  2,  3,| \n"
            "\n"
            "   0,  1 ||   POIN |   2 |   2 |   0 ||  2,  3,  o,|   2,  3,  o,| \n"
            "   0,  2 ||   POIN |   2 |   2 |   0 ||  1,  3,  o,|   1,  3,  o,| \n"
            "   0,  3 ||   POIN |   2 |   2 |   0 ||  1,  2,  o,|   1,  2,  o,| \n"
            "   1,  1 ||   LINE |   2 |   2 |   0 ||  2,  3,  o,|   2,  3,  o,| \n"
            "   1,  2 ||   LINE |   2 |   2 |   0 ||  3,  1,  o,|   1,  3,  o,| \n"
            "   1,  3 ||   LINE |   2 |   2 |   0 ||  1,  2,  o,|   1,  2,  o,| \n"
            "\n");
}

}  // namespace
