// The plain-record grid: queries with their caches, forwarding to the
// maker's slots, the default loop set-up with its local edge and face
// tables, the bounding box and pointing a loop at an item's edges and faces.
#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "grid/sxgrid/sxgrid.h"
#include "stdcxx/vxassert.h"
#include "stdsys/dprintf.h"

namespace {

// A loop over every item of the kind; body(sx) for each.
template <class F>
void each_item(sxGridStruct* g, sxIteratorType kind, F body) {
  sxSimplexDataStruct sx;
  // Pointers and slots start out null, so init_loop sees no leftovers from the stack.
  std::memset(&sx, 0, sizeof sx);
  sx.item = 1;
  sx.iterator_type = kind;
  g->init_loop(g, &sx);
  for (; sx.next(g, &sx); ++sx.item) body(sx);
}

// Edges and faces are left out because a loop set-up need not supply next for them; sxInitLoop2
// does not. Their counts are whatever the grid's maker stored.
bool counted_by_loop(sxIteratorType kind) { return kind != sxEdges && kind != sxFaces; }

// Rows of the local tables: (the edge's or face's nodes | the others).
void set_row(int (*row)[5], int r, std::initializer_list<int> nodes) {
  // Filling starts at entry 1, so {2, 3, 1} lands in row[r][1] to row[r][3]. A row has room for
  // four nodes.
  int k = 1;
  for (int v : nodes) row[r][k++] = v;
}

// Derives the local numbering from item_dim and dim, which must be set before. When the item has
// the full dimension of the space, its faces are its sides; a segment or triangle in a
// higher-dimensional space counts as its own single face.
void local_tables(sxSimplexDataStruct* sx) {
  int const d = sx->item_dim;
  sx->n_nodes = d + 1;
  sx->nodes_per_edge = d > 0 ? 2 : 0;
  if (d == 0) {
    sx->n_edges = sx->n_faces = sx->nodes_per_face = 0;
  } else if (d == 1) {
    sx->n_edges = 1;
    set_row(sx->edge_nodes, 1, {1, 2});
    if (sx->dim == 1) {
      sx->n_faces = 2, sx->nodes_per_face = 1;
      set_row(sx->face_nodes, 1, {1});
      set_row(sx->face_nodes, 2, {2});
    } else {
      sx->n_faces = 1, sx->nodes_per_face = 2;
      set_row(sx->face_nodes, 1, {1, 2});
    }
  } else if (d == 2) {
    sx->n_edges = 3;
    // Edge k lies opposite node k, which stands last in the row. The face rows of a flat triangle
    // are the same, and sxSetFaces2D relies on that.
    set_row(sx->edge_nodes, 1, {2, 3, 1});
    set_row(sx->edge_nodes, 2, {1, 3, 2});
    set_row(sx->edge_nodes, 3, {1, 2, 3});
    if (sx->dim == 2) {
      sx->n_faces = 3, sx->nodes_per_face = 2;
      set_row(sx->face_nodes, 1, {2, 3, 1});
      set_row(sx->face_nodes, 2, {1, 3, 2});
      set_row(sx->face_nodes, 3, {1, 2, 3});
    } else {
      sx->n_faces = 1, sx->nodes_per_face = 3;
      set_row(sx->face_nodes, 1, {1, 2, 3});
    }
  } else if (d == 3) {
    sx->n_edges = 6;
    // Edges 1 to 3 bound the face opposite node 1, and edges 4 to 6 leave node 1. Edges k and k +
    // 3 share no node: edge 1 joins 3 and 4, edge 4 joins 1 and 2.
    set_row(sx->edge_nodes, 1, {3, 4, 1, 2});
    set_row(sx->edge_nodes, 2, {4, 2, 1, 3});
    set_row(sx->edge_nodes, 3, {2, 3, 4, 1});
    set_row(sx->edge_nodes, 4, {1, 2, 3, 4});
    set_row(sx->edge_nodes, 5, {1, 3, 2, 4});
    set_row(sx->edge_nodes, 6, {1, 4, 2, 3});
    sx->n_faces = 4, sx->nodes_per_face = 3;
    set_row(sx->face_nodes, 1, {2, 3, 4, 1});
    set_row(sx->face_nodes, 2, {1, 3, 4, 2});
    set_row(sx->face_nodes, 3, {1, 2, 4, 3});
    set_row(sx->face_nodes, 4, {1, 2, 3, 4});
  }
}

}  // namespace

// Gives the dimension of the cells, not of the space: a triangle surface in 3D yields 2.
int sxDimension(sxGridStruct* g) { return g->grid_dim; }

int sxNumber(sxGridStruct* g, sxIteratorType kind) {
  // Zero doubles as "not yet counted", so a kind that really is empty is looped over again on each
  // call.
  if (g->number[kind] == 0 && counted_by_loop(kind)) {
    int n = 0;
    each_item(g, kind, [&](sxSimplexDataStruct&) { ++n; });
    g->number[kind] = n;
  }
  return g->number[kind];
}

int sxNumberOfMaterials(sxGridStruct* g, sxIteratorType kind) {
  if (g->materials[kind] == 0 && counted_by_loop(kind)) {
    int m = 0;
    each_item(g, kind, [&](sxSimplexDataStruct& sx) {
      // Keeps the highest material number, not the count of distinct ones: materials 1 and 5 give
      // 5.
      if (sx.material > m) m = sx.material;
    });
    g->materials[kind] = m;
  }
  return g->materials[kind];
}

namespace {
double box(sxGridStruct* g, double const* b, int j) {
  // The box is computed on first use after a change. This works because b is one of g's own
  // arrays, which sxDefineBox updates in place before b[j] is read.
  if (g->box_dirty) sxDefineBox(g);
  return b[j];
}
}  // namespace

double sxXMin(sxGridStruct* g) { return box(g, g->box_min, 1); }
double sxXMax(sxGridStruct* g) { return box(g, g->box_max, 1); }
double sxYMin(sxGridStruct* g) { return box(g, g->box_min, 2); }
double sxYMax(sxGridStruct* g) { return box(g, g->box_max, 2); }
double sxZMin(sxGridStruct* g) { return box(g, g->box_min, 3); }
double sxZMax(sxGridStruct* g) { return box(g, g->box_max, 3); }
char* sxName(sxGridStruct* g) { return g->name; }
void* sxPriv(sxGridStruct* g) { return g->priv; }
int sxAdaptive(sxGridStruct* g) { return g->adaptive(g); }
// Like the forwards below, calls the slot unchecked, so the maker must have filled it. Grids from
// sxCreate2 fill just the adaptive one.
int sxSetBisection(sxGridStruct* g) { return g->set_bisection(g); }
int sxMaxDepth(sxGridStruct* g) { return g->max_depth(g); }
int sxRefine(sxGridStruct* g) { return g->refine(g); }
int sxCoarsen(sxGridStruct* g) { return g->coarsen(g); }
int sxFlatten(sxGridStruct* g) { return g->flatten(g); }
int sxDepth(sxGridStruct* g, sxSimplexDataStruct* sx) { return g->depth(g, sx); }
int sxMarked(sxGridStruct* g, sxSimplexDataStruct* sx) { return g->marked(g, sx); }
int sxMark(sxGridStruct* g, sxSimplexDataStruct* sx, int m) { return g->mark(g, sx, m); }
void sxLocatePoint(sxGridStruct* g, sxSimplexDataStruct* sx, double* p, sxSimplexDataStruct* sx2,
                   double* lambda) {
  g->locate_point(g, sx, p, sx2, lambda);
}
void sxInterpolateFunctionFromPrevLevel(sxGridStruct* g, double* f, int n, int kind) {
  g->interpolate_prev_level(g, f, n, kind);
}
void sxInterpolateFunctionFromPrevGrid(sxGridStruct* g1, sxGridStruct* g2, double* f, int n, int kind) {
  // The slot comes from the second grid, though both are passed on in the given order.
  g2->interpolate_prev_grid(g1, g2, f, n, kind);
}
int sxNoAdaptivity(sxGridStruct*) { return 0; }

void sxInitFaces(sxGridStruct* g) {
  if (g->faces_done) return;
  g->init_faces(g);
  // Set after the work, so later calls return at once and the tables are built a single time.
  g->faces_done = 1;
}

void sxInitEdges(sxGridStruct* g) {
  if (g->edges_done) return;
  g->init_edges(g);
  g->edges_done = 1;
}

void sxSetFaces(sxGridStruct* g, sxSimplexDataStruct* sx) { sx->set_faces(g, sx); }
void sxSetEdges(sxGridStruct* g, sxSimplexDataStruct* sx) { sx->set_edges(g, sx); }

// Averages the item's nodes into c[1] to c[dim], so c needs dim + 1 entries. Nodes at 0, 3 and 6
// along an axis give 3.
double* sxCenter(sxSimplexDataStruct* sx, double* c) {
  for (int j = 1; j <= sx->dim; ++j) {
    c[j] = 0;
    for (int i = 1; i <= sx->n_nodes; ++i) c[j] += sx->x[i][j];
    c[j] /= sx->n_nodes;
  }
  return c;
}

void sxDefaultInitLoop(sxGridStruct* g, sxSimplexDataStruct* sx) {
  VX_ASSERT(sx->iterator_type >= sxCells && sx->iterator_type <= sxBoundaryFaces, "sxDefaultInitLoop");
  sx->owner = g;
  sx->nodes = sx->item_storage;
  sx->dim = g->dim;
  // Indexed by iterator kind: cells, nodes, edges, faces, boundary faces. The assertion above
  // keeps the index in range.
  int const item_dim[5] = {g->grid_dim, 0, 1, g->grid_dim - 1, g->grid_dim - 1};
  sx->item_dim = item_dim[sx->iterator_type];
  sx->codim = sx->dim - sx->item_dim;
  local_tables(sx);
  // Four nodes in three dimensions use entries 1 to 12, which x_storage just holds.
  for (int i = 1; i <= sx->n_nodes; ++i) sx->x[i] = sx->x_storage + (i - 1) * sx->dim;
  for (int i = 1; i <= 4; ++i) sx->local_nodes[i] = i;
  // Local numbers belong with x_storage as coordinates. A maker that switches to global node
  // numbers must replace both, as the Grid loops do.
  sx->node_list = sx->local_nodes;
  sx->coordinates = sx->x_storage;
  // Runs last, when dimensions and local tables are ready. The next slot is left for the maker to
  // set.
  if (g->set_additional_data) g->set_additional_data(g, sx);
}

void sxDefaultDestroyGrid(sxGridStruct* g) {
  // Face tables must come from malloc or its kin and belong to one kind each; null entries do no
  // harm.
  for (int* f : g->item_faces) std::free(f);
  std::free(g);
}

void sxDefaultInitEdges(sxGridStruct*) {}

void sxDefineBox(sxGridStruct* g) {
  // Inverted limits let the first node set both ends. Directions beyond dim, and a grid without
  // nodes, keep 1e30 and -1e30.
  for (int j = 1; j <= 3; ++j) g->box_min[j] = 1e30, g->box_max[j] = -1e30;
  if (g->dim >= 1 && g->dim <= 3)
    each_item(g, sxNodes, [&](sxSimplexDataStruct& sx) {
      for (int j = 1; j <= g->dim; ++j) {
        if (sx.x[1][j] < g->box_min[j]) g->box_min[j] = sx.x[1][j];
        if (sx.x[1][j] > g->box_max[j]) g->box_max[j] = sx.x[1][j];
      }
    });
  g->box_dirty = 0;
}

// An item's own edge: the one-entry list lives behind the node storage.
void sxSetEdges1D(sxGridStruct*, sxSimplexDataStruct* sx) {
  sx->edges = sx->item_storage + 8;
  sx->edges[1] = sx->item;
}

void sxSetEdgesND(sxGridStruct*, sxSimplexDataStruct*) {}

// In 1D a face is a node, so the face numbers are the node numbers; call it after next has set
// them.
void sxSetFaces1D(sxGridStruct*, sxSimplexDataStruct* sx) { sx->faces = sx->nodes; }

void sxSetFaces2D(sxGridStruct* g, sxSimplexDataStruct* sx) {
  sx->set_edges(g, sx);
  sx->faces = sx->edges;
}

// Row `item` of the kind's face table, as entries 1..n_faces.
void sxSetFaces3D(sxGridStruct* g, sxSimplexDataStruct* sx) {
  // The table must have been built before, usually through sxInitFaces. With four faces, item 3
  // starts at offset 8 and its faces are entries 9 to 12.
  sx->faces = g->item_faces[sx->iterator_type] + (sx->item - 1) * sx->n_faces;
}
