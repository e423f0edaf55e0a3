// Reference element graphs: the static tables of the seven shapes, their
// creators, the cache and the dump.
#include "grid/elemgraph.h"

#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

// getElementGraph() looks a shape code up in a list and, on the first request, runs that shape's
// creator. Except for the vertex, a creator hands its counts and rows to build(), which computes
// the offsets, fills a static table and has egFinalize() register the graph. A table row stands
// for one node, edge, face or the element itself: shape code, three counts, then the adjacent
// nodes, edges and faces at fixed columns. The list owns the registered graphs, and callers of
// getElementGraph() receive weak references.
char const* const egShapeString[12] = {"NOSH", "POIN", "LINE", "TRIA", "TETR", "CUBO",
                                       "QUAD", "PRIS", "HEXA", "RECT", "PYRA", "LAST"};

// type stays -1 until egFinalize() stamps it; adj stays null for the vertex, which has no table.
ElementGraph::ElementGraph(int d) : dim(d), adj(nullptr), adj_stride(0), type(-1) {
  for (int k = 0; k < 4; ++k) n_items[k] = max_adj[k] = item_offset[k] = adj_offset[k] = 0;
}

void ElementGraph::eg_copy(ElementGraph const& o) { *this = o; }

// Rows times columns, four of the columns being the shape and the counts. Triangle: (3 + 3 + 1) *
// (4 + 3 + 3) = 70, the size of its static table.
int ElementGraph::n_adj_elems() const {
  if (dim < 0) return 0;
  int items = 0, width = 4;
  for (int d = 0; d <= dim && d < 4; ++d) items += n_items[d], width += max_adj[d];
  return items * width;
}

namespace {

typedef std::vector<std::pair<Ptr<ElementGraph>, int>> GraphList;

// Built on first use and released at exit with the graphs it owns.
GraphList& graph_list() {
  static GraphList list;
  return list;
}

ElementGraph* cached(int type) {
  for (auto& e : graph_list())
    if (e.second == type) return e.first.get();
  return nullptr;
}

// The lists only refer to arrays that live until the end of the creator's return statement, so a
// RowSpec must be used up inside build() and not stored.
struct RowSpec {
  int shape;
  std::initializer_list<int> groups[3];  // adjacent nodes, edges, faces
};

// Writes the rows into a zeroed table of the graph's stride.
void fill_table(ElementGraph& g, int* table, std::initializer_list<RowSpec> rows) {
  int r = 0;
  for (RowSpec const& s : rows) {
    int* row = table + r * g.adj_stride;
    for (int c = 0; c < g.adj_stride; ++c) row[c] = 0;
    row[0] = s.shape;
    for (int k = 0; k < 3; ++k) {
      row[1 + k] = (int)s.groups[k].size();
      // Each group starts at its own fixed column, and a short one leaves zeros behind it: a
      // tetrahedron edge has its two nodes in columns 4 and 5 and its edges from column 8 on. A
      // group longer than max_adj[k] would run into the next.
      int c = g.adj_offset[k];
      for (int v : s.groups[k]) row[c++] = v;
    }
    ++r;
  }
}

// A new graph of the counts; its table is filled by the caller after the
// offsets are known.
Ptr<ElementGraph> make(int dim, std::initializer_list<int> n, std::initializer_list<int> w) {
  Ptr<ElementGraph> g(new ElementGraph(dim));
  int k = 0;
  for (int v : n) g->n_items[k++] = v;
  k = 0;
  for (int v : w) g->max_adj[k++] = v;
  return g;
}

// Triangle: item offsets 0, 3, 6, 7, column offsets 4, 7, 10, 10 and stride 10, so edge 2 is row 3
// + 2 - 1 = 4 and begins at entry 40.
void offsets(ElementGraph& g) {
  int items = 0, cols = 4;
  for (int d = 0; d < 4; ++d) {
    g.item_offset[d] = items;
    g.adj_offset[d] = cols;
    items += g.n_items[d];
    cols += g.max_adj[d];
  }
  g.adj_stride = 4 + g.max_adj[0] + g.max_adj[1] + g.max_adj[2];
}

// The order matters: fill_table() reads the stride and columns that offsets() sets, and the graph
// is registered only once its table is complete.
Ptr<ElementGraph> build(Ptr<ElementGraph> g, int* table, int code, std::initializer_list<RowSpec> rows) {
  offsets(*g);
  g->adj = table;
  fill_table(*g, table, rows);
  egFinalize(g, code);
  return g;
}

Ptr<ElementGraph> egCreateSimplex1D() {
  // Static because adj does not own the table, which must outlive the graphs. A further graph from
  // this creator shares it and rewrites the same values.
  static int graph[3 * 6];
  return build(make(1, {2, 1, 0, 0}, {2, 0, 0, 0}), graph, 2,
               {{1, {{2}, {}, {}}}, {1, {{1}, {}, {}}}, {2, {{1, 2}, {}, {}}}});
}

// Edge k lies opposite node k. The element has its own row, but max_adj[2] is 0, so no row lists a
// face.
Ptr<ElementGraph> egCreateSimplex2D() {
  static int graph[7 * 10];
  return build(make(2, {3, 3, 1, 0}, {3, 3, 0, 0}), graph, 3,
               {{1, {{2, 3}, {2, 3}, {}}},
                {1, {{1, 3}, {1, 3}, {}}},
                {1, {{1, 2}, {1, 2}, {}}},
                {2, {{2, 3}, {2, 3}, {}}},
                {2, {{3, 1}, {1, 3}, {}}},
                {2, {{1, 2}, {1, 2}, {}}},
                {3, {{1, 2, 3}, {1, 2, 3}, {}}}});
}

// Face k lies opposite node k, and edges k and 7 - k share no node: edge 1 joins 3 and 4, edge 6
// joins 1 and 2. Edge 1 therefore lists edges 2 to 5.
Ptr<ElementGraph> egCreateSimplex3D() {
  static int graph[15 * 18];
  return build(make(3, {4, 6, 4, 1}, {4, 6, 4, 0}), graph, 4,
               {{1, {{2, 3, 4}, {4, 5, 6}, {2, 3, 4}}},
                {1, {{1, 3, 4}, {2, 3, 6}, {1, 3, 4}}},
                {1, {{1, 2, 4}, {1, 3, 5}, {1, 2, 4}}},
                {1, {{1, 2, 3}, {1, 2, 4}, {1, 2, 3}}},
                {2, {{3, 4}, {2, 3, 4, 5}, {1, 2}}},
                {2, {{2, 4}, {1, 3, 4, 6}, {1, 3}}},
                {2, {{2, 3}, {1, 2, 5, 6}, {1, 4}}},
                {2, {{1, 4}, {1, 2, 5, 6}, {2, 3}}},
                {2, {{1, 3}, {1, 3, 4, 6}, {2, 4}}},
                {2, {{1, 2}, {2, 3, 4, 5}, {3, 4}}},
                {3, {{4, 3, 2}, {3, 2, 1}, {2, 3, 4}}},
                {3, {{4, 1, 3}, {5, 1, 4}, {1, 3, 4}}},
                {3, {{4, 2, 1}, {6, 4, 2}, {1, 2, 4}}},
                {3, {{1, 2, 3}, {3, 5, 6}, {1, 2, 3}}},
                {4, {{1, 2, 3, 4}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}}}});
}

// Edge k runs from node k to the next, edge 4 back to node 1.
Ptr<ElementGraph> egCreateQuadrilateral() {
  static int graph[9 * 12];
  return build(make(2, {4, 4, 1, 0}, {4, 4, 0, 0}), graph, 6,
               {{1, {{2, 4}, {1, 4}, {}}},
                {1, {{1, 3}, {1, 2}, {}}},
                {1, {{2, 4}, {2, 3}, {}}},
                {1, {{1, 3}, {3, 4}, {}}},
                {2, {{1, 2}, {2, 4}, {}}},
                {2, {{2, 3}, {1, 3}, {}}},
                {2, {{3, 4}, {2, 4}, {}}},
                {2, {{4, 1}, {1, 3}, {}}},
                {6, {{1, 2, 3, 4}, {1, 2, 3, 4}, {}}}});
}

// Edges 1 to 4 go round nodes 1 to 4, edges 5 to 8 round nodes 5 to 8, and edges 9 to 12 join node
// k to k + 4. Faces k and 7 - k are opposite. In a face row the i-th edge joins the i-th node to
// the next one round.
Ptr<ElementGraph> egCreateCuboid() {
  static int graph[27 * 30];
  return build(make(3, {8, 12, 6, 1}, {8, 12, 6, 0}), graph, 5,
               {{1, {{2, 4, 5}, {1, 4, 9}, {4, 5, 6}}},
                {1, {{1, 3, 6}, {1, 2, 10}, {3, 5, 6}}},
                {1, {{2, 4, 7}, {2, 3, 11}, {2, 3, 6}}},
                {1, {{1, 3, 8}, {3, 4, 12}, {2, 4, 6}}},
                {1, {{1, 6, 8}, {5, 8, 9}, {1, 4, 5}}},
                {1, {{2, 5, 7}, {5, 6, 10}, {1, 3, 5}}},
                {1, {{3, 6, 8}, {6, 7, 11}, {1, 2, 3}}},
                {1, {{4, 5, 7}, {7, 8, 12}, {1, 2, 4}}},
                {2, {{1, 2}, {2, 4, 9, 10}, {5, 6}}},
                {2, {{2, 3}, {1, 3, 10, 11}, {3, 6}}},
                {2, {{3, 4}, {2, 4, 11, 12}, {2, 6}}},
                {2, {{4, 1}, {1, 3, 9, 12}, {4, 6}}},
                {2, {{5, 6}, {6, 8, 9, 10}, {1, 5}}},
                {2, {{6, 7}, {5, 7, 10, 11}, {1, 3}}},
                {2, {{7, 8}, {6, 8, 11, 12}, {1, 2}}},
                {2, {{8, 5}, {5, 7, 9, 12}, {1, 4}}},
                {2, {{1, 5}, {1, 4, 5, 8}, {4, 5}}},
                {2, {{2, 6}, {1, 2, 5, 6}, {3, 5}}},
                {2, {{3, 7}, {2, 3, 6, 7}, {2, 3}}},
                {2, {{4, 8}, {3, 4, 7, 8}, {2, 4}}},
                {6, {{6, 5, 8, 7}, {5, 8, 7, 6}, {2, 3, 4, 5}}},
                {6, {{4, 3, 7, 8}, {3, 11, 7, 12}, {1, 3, 4, 6}}},
                {6, {{2, 6, 7, 3}, {10, 6, 11, 2}, {1, 2, 5, 6}}},
                {6, {{5, 1, 4, 8}, {9, 4, 12, 8}, {1, 2, 5, 6}}},
                {6, {{5, 6, 2, 1}, {5, 10, 1, 9}, {1, 3, 4, 6}}},
                {6, {{1, 2, 3, 4}, {1, 2, 3, 4}, {2, 3, 4, 5}}},
                {5, {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6}}}});
}

// Faces 1 and 5 are triangles and 2 to 4 quadrilaterals, so shape code and counts differ between
// the face rows.
Ptr<ElementGraph> egCreatePrism() {
  static int graph[21 * 24];
  return build(make(3, {6, 9, 5, 1}, {6, 9, 5, 0}), graph, 7,
               {{1, {{2, 3, 4}, {7, 8, 9}, {3, 4, 5}}},
                {1, {{1, 3, 5}, {5, 6, 9}, {2, 4, 5}}},
                {1, {{1, 2, 6}, {4, 6, 8}, {2, 5, 3}}},
                {1, {{1, 5, 6}, {2, 3, 7}, {1, 3, 4}}},
                {1, {{2, 4, 6}, {1, 3, 5}, {1, 2, 4}}},
                {1, {{3, 4, 5}, {1, 2, 4}, {1, 2, 3}}},
                {2, {{5, 6}, {2, 3, 4, 5}, {1, 2}}},
                {2, {{4, 6}, {1, 3, 4, 7}, {1, 3}}},
                {2, {{4, 5}, {1, 2, 5, 7}, {1, 4}}},
                {2, {{3, 6}, {1, 2, 6, 8}, {2, 3}}},
                {2, {{2, 5}, {1, 3, 6, 9}, {2, 4}}},
                {2, {{2, 3}, {4, 5, 8, 9}, {2, 5}}},
                {2, {{1, 4}, {2, 3, 8, 9}, {3, 4}}},
                {2, {{1, 3}, {4, 6, 7, 9}, {3, 5}}},
                {2, {{1, 2}, {5, 6, 7, 8}, {4, 5}}},
                {3, {{4, 6, 5}, {1, 3, 2}, {2, 3, 4}}},
                {6, {{3, 2, 5, 6}, {6, 5, 1, 4}, {1, 3, 4, 5}}},
                {6, {{1, 3, 6, 4}, {8, 4, 2, 7}, {1, 2, 4, 5}}},
                {6, {{2, 1, 4, 5}, {9, 7, 3, 5}, {1, 2, 3, 5}}},
                {3, {{1, 2, 3}, {6, 8, 9}, {2, 3, 4}}},
                {7, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5}}}});
}

Ptr<ElementGraph> egCreateVertex() {
  Ptr<ElementGraph> g(new ElementGraph(0));
  g->n_items[0] = 1;
  egFinalize(g, 1);
  return g;
}

}  // namespace

void egFinalize(Ptr<ElementGraph> g, int type) {
  offsets(*g);
  g->type = type;
  // The first graph of a code stays the cached one, so weak references to it remain valid; a later
  // one is stamped but lives only as long as its callers hold it.
  if (cached(type)) return;
  graph_list().push_back(std::make_pair(g, type));
}

PtrWeak<ElementGraph> getElementGraph(int type) {
  if (ElementGraph* g = cached(type)) return PtrWeak<ElementGraph>(g);
  Ptr<ElementGraph> g;
  switch (type) {
    case 1: g = egCreateVertex(); break;
    case 2: g = egCreateSimplex1D(); break;
    case 3: g = egCreateSimplex2D(); break;
    case 4: g = egCreateSimplex3D(); break;
    case 5: g = egCreateCuboid(); break;
    case 6: g = egCreateQuadrilateral(); break;
    case 7: g = egCreatePrism(); break;
    // An unknown code gives an empty reference, which callers must test for.
    default: return PtrWeak<ElementGraph>();
  }
  // Each creator stamps and registers the code it was asked for.
  return PtrWeak<ElementGraph>(cached(type));
}

// Gives 0 before the first graph of a code and 1 after it, since egFinalize() registers no second
// one.
int egCacheCount(int type) {
  int n = 0;
  for (auto const& e : graph_list()) n += e.second == type;
  return n;
}

void ElementGraphDump(ElementGraph const& g) {
  std::printf("ElementGraphTest(eg)\n\n");
  std::printf(" %3s,%3s || ", "dim", "idx");
  std::printf("%6s | ", "shape");
  std::printf("%3s | ", "nn");
  std::printf("%3s | ", "ne");
  std::printf("%3s ||", "nf");
  for (int d = 0; d < g.dim; ++d) {
    for (int k = 1; k <= g.max_adj[d]; ++k) std::printf("%3d,", k);
    std::printf("| ");
  }
  std::printf("\n\n");
  // Stops below g.dim, so the element's own row is left out and a vertex, whose table is null,
  // prints no rows.
  for (int d = 0; d < g.dim; ++d)
    for (int j = 1; j <= g.n_items[d]; ++j) {
      int const* row = g.adj + (g.item_offset[d] + j - 1) * g.adj_stride;
      int const shape = row[0] >= 0 && row[0] < 12 ? row[0] : 0;
      std::printf(" %3d,%3d || ", d, j);
      std::printf("%6s | ", egShapeString[shape]);
      std::printf("%3d | ", row[1]);
      std::printf("%3d | ", row[2]);
      std::printf("%3d ||", row[3]);
      for (int k = 0; k < g.dim; ++k) {
        for (int s = 0; s < g.max_adj[k]; ++s) {
          // Slots past the count show an o, so the zero filling is not taken for a neighbour:
          // triangle node 1 prints 2, 3, o.
          if (s < row[1 + k])
            std::printf("%3d,", row[g.adj_offset[k] + s]);
          else
            std::printf("%3s,", "o");
        }
        std::printf("| ");
      }
      std::printf("\n");
    }
  std::printf("\n");
}

// Calls the creators directly, so new graphs are built even for cached codes; those not registered
// are released with the array.
void ElementGraphTest() {
  Ptr<ElementGraph> const graphs[] = {egCreateSimplex1D(), egCreateSimplex2D(), egCreateSimplex3D(),
                                      egCreateQuadrilateral(), egCreateCuboid(), egCreatePrism()};
  for (auto const& g : graphs) ElementGraphDump(*g);
}
