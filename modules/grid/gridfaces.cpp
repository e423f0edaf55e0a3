// Faces, edges, face edges and cells of a grid, derived from the cell-node
// incidence through the node-to-cell transpose and the node neighbourhood.
#include "grid/gridfaces.h"

#include <vector>

#include "grid/adjacency.h"
#include "grid/gridlocal.h"
#include "grid/gridview.h"
#include "stdcxx/error.h"

namespace {

// Edge lookup: row v of the upper neighbourhood lists the higher nodes of
// the edges whose lower node is v; an edge's number is its position.
struct Upper {
  Ptr<Adjacency> u;
  // The number of edge {a, b}; 0 when no cell holds both nodes.
  int find(int a, int b) const {
    int const lo = a < b ? a : b, hi = a < b ? b : a;
    if (lo < 1 || lo > u->n) return 0;
    int const* ia = u->ia->v;
    int const* ja = u->ja->v;
    for (int p = ia[lo]; p < ia[lo + 1]; ++p)
      if (ja[p] == hi) return p;
    return 0;
  }
};

// Row v of the upper product of the node-to-cell and the cell-to-node
// incidence lists the nodes w > v of v's cells in order of first appearance:
// the higher neighbours of v, without making the whole neighbourhood first.
// A node in no cell has an empty row and adds no edge.
Upper edge_lookup(Grid& g) {
  Ptr<Adjacency> cn = adCreateFA2(g.adj[gCell][gNode], g.nelem[gNode]);
  return Upper{adUMultiply(adTranspose(cn), cn)};
}

// Marks of the nodes of the local face being matched.
struct FaceMatcher {
  IView2 cn;
  LocalItems lf;
  std::vector<char> mark;
  FaceMatcher(IArray2& cells, int nn, int d) : cn(cells), lf(gLocalFaces(d)), mark((size_t)nn + 1, 0) {}
  void set(int const* nodes, int k, char on) {
    for (int c = 0; c < k; ++c) mark[(size_t)nodes[c]] = on;
  }
  bool marked(int q, int l) const {
    for (int c = 0; c < lf.width; ++c)
      if (!mark[(size_t)cn(q, lf.pos[l][c])]) return false;
    return true;
  }
  // The first local face l of cell q (0-based) whose nodes are all marked
  // and which passes free(l); -1 for none. Local face l lies opposite node
  // l, so with k of q's k+1 nodes marked only the face opposite the
  // unmarked one can match; cells with repeated nodes take the long way.
  template <class Free>
  int match(int q, int k, Free free) const {
    int marked_count = 0, unmarked = -1;
    for (int c = 0; c <= k; ++c) {
      if (mark[(size_t)cn(q, c + 1)]) {
        ++marked_count;
      } else {
        unmarked = c;
      }
    }
    if (marked_count < k) return -1;
    if (marked_count == k) return free(unmarked) && marked(q, unmarked) ? unmarked : -1;
    for (int l = 0; l <= k; ++l)
      if (free(l) && marked(q, l)) return l;
    return -1;
  }
  void nodes_of(int i, int j, int* out) const {
    for (int c = 0; c < lf.width; ++c) out[c] = cn(i, lf.pos[j][c]);
  }
};

// The node of the face with the fewest cells: every cell holding the face
// lies in each node's row, in the same ascending order.
int shortest_row(int const* ia, int const* nodes, int k) {
  int best = nodes[0];
  for (int c = 1; c < k; ++c)
    if (ia[nodes[c] + 1] - ia[nodes[c]] < ia[best + 1] - ia[best]) best = nodes[c];
  return best;
}

}  // namespace

void gPrepareFaces(Ptr<Grid> g) {
  gInitialize();
  int const d = g->griddim, nn = g->nelem[gNode], nc = g->nelem[gCell], nb = g->nelem[gBFace];
  int const f = d + 1, k = d;
  Ptr<Adjacency> nc_inc = adTranspose(adCreateFA2(g->adj[gCell][gNode], nn));
  int const* ia = nc_inc->ia->v;
  int const* ja = nc_inc->ja->v;
  FaceMatcher m(*g->adj[gCell][gNode], nn, d);
  Ptr<IArray2> cf = ia2Create(nc, f);
  cf->set0();
  IView2 CF(*cf);
  int n = 0;
  int nodes[3];
  // Faces of two cells: the cells of the local face's nodes, ascending, are
  // searched for an unnumbered local face on the same nodes; the first match
  // ends the search.
  for (int i = 1; i <= nc; ++i)
    for (int j = 0; j < f; ++j) {
      m.nodes_of(i, j, nodes);
      m.set(nodes, k, 1);
      int const v = shortest_row(ia, nodes, k);
      for (int p = ia[v]; p < ia[v + 1]; ++p) {
        int const q = ja[p];
        if (q == i) continue;
        int const l = m.match(q, k, [&](int x) { return CF(q, x + 1) == 0; });
        if (l >= 0) {
          ++n;
          CF(i, j + 1) = n;
          CF(q, l + 1) = n;
          break;
        }
      }
      m.set(nodes, k, 0);
    }
  // Faces of one cell.
  for (int i = 1; i <= nc; ++i)
    for (int j = 1; j <= f; ++j)
      if (CF(i, j) == 0) CF(i, j) = ++n;
  // Boundary faces: the local face on the boundary face's nodes; 0 for none.
  Ptr<IArray2> bf = ia2Create(nb, 1);
  bf->set0();
  if (nb > 0) {
    IView2 BN(*g->adj[gBFace][gNode]);
    IView2 BF(*bf);
    for (int b = 1; b <= nb; ++b) {
      for (int c = 0; c < k; ++c) nodes[c] = BN(b, c + 1);
      m.set(nodes, k, 1);
      int const v = shortest_row(ia, nodes, k);
      for (int p = ia[v]; p < ia[v + 1]; ++p) {
        int const l = m.match(ja[p], k, [](int) { return true; });
        if (l >= 0) BF(b, 1) = CF(ja[p], l + 1);
      }
      m.set(nodes, k, 0);
    }
  }
  // Face nodes: a face of two cells ends with the order of the higher cell.
  Ptr<IArray2> fn = ia2Create(n, k);
  IView2 FN(*fn);
  for (int i = 1; i <= nc; ++i)
    for (int j = 0; j < f; ++j) {
      m.nodes_of(i, j, nodes);
      int const r = CF(i, j + 1);
      for (int c = 0; c < k; ++c) FN(r, c + 1) = nodes[c];
    }
  g->adj[gCell][gFace] = cf;
  g->adj[gFace][gNode] = fn;
  g->adj[gBFace][gFace] = bf;
  g->nelem[gFace] = n;
}

void gPrepareEdges(Ptr<Grid> g) {
  if (g->adj[gCell][gEdge] && g->adj[gEdge][gNode]) return;
  gInitialize();
  int const d = g->griddim, nc = g->nelem[gCell], nb = g->nelem[gBFace];
  Upper up = edge_lookup(*g);
  int const e = up.u->nja;
  LocalItems const le = gLocalEdges(d);
  Ptr<IArray2> en = ia2Create(e, 2);
  Ptr<IArray2> ce = ia2Create(nc, le.rows);
  IView2 CN(*g->adj[gCell][gNode]), EN(*en), CE(*ce);
  for (int i = 1; i <= nc; ++i)
    for (int j = 0; j < le.rows; ++j) {
      int const a = CN(i, le.pos[j][0]), b = CN(i, le.pos[j][1]);
      int const p = up.find(a, b);
      CE(i, j + 1) = p;
      if (p == 0) continue;  // a cell with a repeated node: no edge
      EN(p, 1) = a < b ? a : b;
      EN(p, 2) = a < b ? b : a;
    }
  g->adj[gEdge][gNode] = en;
  g->adj[gCell][gEdge] = ce;
  g->nelem[gEdge] = e;
  if (d < 2) return;
  // The local edges of a boundary face, in the face's own node order.
  LocalItems const lb = gLocalEdges(d - 1);
  Ptr<IArray2> be = ia2Create(nb, lb.rows);
  if (nb > 0) {
    IView2 BN(*g->adj[gBFace][gNode]), BE(*be);
    for (int b = 1; b <= nb; ++b)
      for (int j = 0; j < lb.rows; ++j) BE(b, j + 1) = up.find(BN(b, lb.pos[j][0]), BN(b, lb.pos[j][1]));
  }
  g->adj[gBFace][gEdge] = be;
  // The boundary faces of a plane grid are edges: both entries share one array.
  if (d == 2) g->adj[gBFace][gFace] = be;
}

void gPrepareFaceEdges(Ptr<Grid> g) {
  ErrorCallStack context("gPrepareFaceEdges(g)");
  if (g->adj[gFace][gEdge]) return;
  if (!g->adj[gCell][gFace]) {
    ErrorMsg("grid", true, "missing gCellFaces(g)");
    return;
  }
  if (!g->adj[gCell][gEdge]) {
    ErrorMsg("grid", true, "missing gCellEdges(g)");
    return;
  }
  int const d = g->griddim, nf = g->nelem[gFace];
  if (d < 2) return;  // the faces of a segment grid are nodes, without edges
  // Edges by lower node: row v of the node-to-edge transpose, checked for
  // the higher node.
  Ptr<Adjacency> ne = adTranspose(adCreateFA2(g->adj[gEdge][gNode], g->nelem[gNode]));
  int const* ia = ne->ia->v;
  int const* ja = ne->ja->v;
  IView2 EN(*g->adj[gEdge][gNode]), FN(*g->adj[gFace][gNode]);
  auto find = [&](int a, int b) {
    int const lo = a < b ? a : b, hi = a < b ? b : a;
    for (int p = ia[lo]; p < ia[lo + 1]; ++p)
      if (EN(ja[p], 1) == lo && EN(ja[p], 2) == hi) return ja[p];
    return 0;
  };
  LocalItems const le = gLocalEdges(d - 1);
  Ptr<IArray2> fe = ia2Create(nf, le.rows);
  IView2 FE(*fe);
  for (int r = 1; r <= nf; ++r)
    for (int j = 0; j < le.rows; ++j) FE(r, j + 1) = find(FN(r, le.pos[j][0]), FN(r, le.pos[j][1]));
  g->adj[gFace][gEdge] = fe;
}

void gPrepareCells(Ptr<Grid> g) {
  int const nc = g->nelem[gCell];
  Ptr<IArray2> c = ia2Create(nc, 1);
  for (int i = 1; i <= nc; ++i) (*c)(i, 1) = i;
  g->adj[gCell][gCell] = c;
}

void gDisposeFaces(Ptr<Grid> g) {
  g->adj[gCell][gFace] = Ptr<IArray2>();
  g->adj[gRFace][gFace] = Ptr<IArray2>();
  g->adj[gBFace][gFace] = Ptr<IArray2>();
  g->adj[gFace][gNode] = Ptr<IArray2>();
  g->nelem[gFace] = 0;
}

void gDisposeEdges(Ptr<Grid> g) {
  g->adj[gCell][gEdge] = Ptr<IArray2>();
  g->adj[gREdge][gEdge] = Ptr<IArray2>();
  g->adj[gEdge][gNode] = Ptr<IArray2>();
  g->nelem[gEdge] = 0;
}
