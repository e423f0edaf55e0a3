// The element type: construction, the local DOF numbering and per-DOF
// arrays, orientation tables, evaluation under an orientation and the print.
#include "grid/elemtype.h"

#include <climits>
#include <cstdlib>

#include "stdcxx/error.h"
#include "stdcxx/vxassert.h"
#include "stdsys/dprintf.h"

// Numbers the degrees of freedom of an element type and evaluates its basis functions with the
// carrying item seen in a chosen orientation. etAssociateDOF lays out dof_start and then calls
// etPrepareDOFItem, whose per-DOF arrays tell NumberOfOrient and BaseFuncVal which item a DOF sits
// on. The Define functions attach the orientation callbacks and the count tables that
// NumberOfOrient reads. BaseFuncVal permutes a row of the adjacency table shared with the shape,
// lets bf evaluate through it and puts the row back. DOF and item numbers start at 1; a 0 in
// dof_edge or dof_side means no such item.
ElemType::ElemType() : ElementGraph(-1), graph_copy(-1), bf(*this) {}

// One free covers all the dof_start pointers, since they point into a single block headed by
// dof_start[0]. The inherited adj belongs to the shape and is left alone; only the private copy is
// released.
ElemType::~ElemType() {
  free(dof_start[0]);
  free(subtype);
  free(graph_copy.adj);
}

// ---- DOF association ------------------------------------------------------------

void etAssociateDOF(Ptr<ElemDescription> desc, int node, int edge, int face, int cell) {
  ElemType& t = *desc;
  int const counts[4] = {node, edge, face, cell};
  for (int d = 0; d < 4; ++d) t.dof_per_item[d] = counts[d];
  int items = 0;
  for (int d = 0; d <= t.dim && d < 4; ++d) items += t.n_items[d];
  free(t.dof_start[0]);
  // Each dimension uses entries 1 to n_items + 1 of its own view and the last overlaps the next
  // view, so items + 2 ints are enough. A triangle with one DOF per node and per edge has 7 items
  // and a block of 9: the nodes start at 1, 2, 3, the edges at 4, 5, 6, and the empty cell at 7,
  // as does the closing entry.
  int* block = (int*)calloc((size_t)items + 2, sizeof(int));
  for (int d = 0; d < 4; ++d) t.dof_start[d] = nullptr;
  // Without a shape the loop below sets no pointer, so the block is attached here for the
  // destructor to free.
  if (t.dim < 0) t.dof_start[0] = block;
  t.total_dof = 0;
  int a = 1, offset = 0;
  for (int d = 0; d <= t.dim && d < 4; ++d) {
    // Entry n_items + 1 of one dimension is entry 1 of the next.
    t.dof_start[d] = block + offset;
    offset += t.n_items[d];
    t.total_dof_dim[d] = t.n_items[d] * t.dof_per_item[d];
    t.total_dof += t.total_dof_dim[d];
    for (int j = 1; j <= t.n_items[d]; ++j) {
      t.dof_start[d][j] = a;
      a += t.dof_per_item[d];
    }
    // The closing entry lets ItemDOF subtract neighbouring starts for the last item as well.
    t.dof_start[d][t.n_items[d] + 1] = a;
  }
  etPrepareDOFItem(desc);
}

void etPrepareDOFItem(Ptr<ElemDescription> desc) {
  ElemType& t = *desc;
  int const n = t.total_dof > 0 ? t.total_dof : 0;
  t.dof_dim = ia1Create(n);
  t.dof_index = ia1Create(n);
  t.dof_edge = ia1Create(n);
  t.dof_side = ia1Create(n);
  t.dof_dim->set0();
  t.dof_index->set0();
  t.dof_edge->set0();
  t.dof_side->set0();
  if (t.dim < 0) return;
  auto mark = [&t](int d, int j, TArray1<int>* item) {
    for (int i = 1; i <= t.ItemDOF(d, j); ++i) {
      int const k = t.dof_start[d][j] + i - 1;
      (*t.dof_dim)(k) = d;
      (*t.dof_index)(k) = i;
      if (item) (*item)(k) = j;
    }
  };
  for (int j = 1; j <= t.n_items[0]; ++j) mark(0, j, nullptr);
  // In 2-D the edges are also the sides, so this pass and the next mark the same DOFs and fill
  // both dof_edge and dof_side.
  if (t.dim >= 1)
    for (int j = 1; j <= t.n_items[1]; ++j) mark(1, j, t.dof_edge.get());
  // The sides of a line are its nodes; they keep side number 0.
  if (t.dim != 1 && t.dim >= 1)
    for (int j = 1; j <= t.n_items[t.dim - 1]; ++j) mark(t.dim - 1, j, t.dof_side.get());
  // On a line the cell is also edge 1. This pass leaves dof_edge as set above, which the d == 1
  // branches of NumberOfOrient and BaseFuncVal rely on.
  for (int i = 1; i <= t.total_dof_dim[t.dim]; ++i) {
    int const k = t.dof_start[t.dim][1] + i - 1;
    (*t.dof_dim)(k) = t.dim;
    (*t.dof_index)(k) = i;
  }
}

// ---- orientations -----------------------------------------------------------------

namespace {

// The largest entry; INT_MIN for a table without entries.
int largest(TArray1<int> const& a) {
  int m = INT_MIN;
  for (int k = 1; k <= a.nall(); ++k)
    if (a(k) > m) m = a(k);
  return m;
}
int largest(TArray2<int> const& a) {
  int m = INT_MIN;
  for (int i = 1; i <= a.nrow(); ++i)
    for (int j = 1; j <= a.ncol(); ++j)
      if (a(i, j) > m) m = a(i, j);
  return m;
}

template <class A>
void define_orient(Ptr<A>& member, Ptr<A> const& table, etOrientFunction& fn_member, int& max,
                   etOrientFunction fn) {
  // A caller may pass the type's own member to change just the callback, and then there is nothing
  // to assign. A callback given without a table is dropped.
  if (&member != &table) member = table;
  fn_member = nullptr;
  if (member) {
    fn_member = fn;
    max = largest(*member);
  }
}

}  // namespace

void ElemType::DefineEdgeOrientFunction(etOrientFunction fn, Ptr<TArray2<int>> const& table) {
  define_orient(edge_orient, table, edge_orient_fn, edge_orient_max, fn);
}
void ElemType::DefineSideOrientFunction(etOrientFunction fn, Ptr<TArray2<int>> const& table) {
  define_orient(side_orient, table, side_orient_fn, side_orient_max, fn);
}
void ElemType::DefineCellOrientFunction(etOrientFunction fn, Ptr<TArray1<int>> const& table) {
  define_orient(cell_orient, table, cell_orient_fn, cell_orient_max, fn);
}

int ElemType::NumberOfOrient(int t) const {
  // The order of the tests matters where dimensions coincide: DOFs on the edges of a 2-D shape, or
  // in the cell of a line, use the edge table and not the side or cell table.
  int const d = (*dof_dim)(t);
  if (d == 1) return edge_orient ? (*edge_orient)((*dof_edge)(t), (*dof_index)(t)) : 1;
  if (d == dim - 1) return side_orient ? (*side_orient)((*dof_side)(t), (*dof_index)(t)) : 1;
  if (d == dim) return cell_orient ? (*cell_orient)((*dof_index)(t)) : 1;
  return 1;
}

int ElemType::NumberOfOrientMax() const {
  // Starting from 1 also absorbs the INT_MIN that an empty table leaves as its maximum.
  int m = 1;
  if (edge_orient_max > m) m = edge_orient_max;
  if (side_orient_max > m) m = side_orient_max;
  if (cell_orient_max > m) m = cell_orient_max;
  return m;
}

void ElemType::BaseFuncVal(int orient, int ifunc, int idf, double* x, double* val) const {
  VX_ASSERT(1 <= ifunc && ifunc <= bf.n_funcs, "BaseFuncVal");
  int const d = (*dof_dim)(ifunc);
  etOrientFunction fn = nullptr;
  int row = 0;
  if (d == 0) {
  } else if (d == 1) {
    fn = edge_orient_fn, row = item_offset[1] + (*dof_edge)(ifunc) - 1;
  } else if (d == dim - 1) {
    fn = side_orient_fn, row = item_offset[d] + (*dof_side)(ifunc) - 1;
  } else if (d == dim) {
    fn = cell_orient_fn, row = item_offset[dim];
  } else {
    VX_ASSERT(0, "BaseFuncVal");
  }
  // The permutation is written into the shape's own table for the duration
  // of the evaluation; the basis functions read their nodes from there.
  int const col = row * adj_stride + adj_offset[0] - 1;
  // The source is the private copy, so the input stays unpermuted while the shared row is
  // overwritten. Evaluations on types of the same shape must not overlap.
  if (fn) fn(orient, graph_copy.adj + col, adj + col);
  bf.BaseFuncVal(ifunc, idf, x, val);
  // Orientation 1 copies the list unchanged, which restores the row for the other users of the
  // shape's table.
  if (fn) fn(1, graph_copy.adj + col, adj + col);
}

// ---- printing ----------------------------------------------------------------------

void etPrint(Ptr<ElemType> const& et) {
  ErrorCallStack ecs("etPrint(et)");
  if (!et) {
    ErrorMsg("grid", true, "missng et\n");
    return;
  }
  ElemType const& t = *et;
#define ET_LINE(...) (dbgDebug(1) ? dbgPrintf0(__VA_ARGS__) : (void)0)
  ET_LINE("etPrint():\n");
  ET_LINE(" Identifier          : %s\n", t.identifier.c_str());
  ET_LINE(" bf.barycentric      : %i\n", t.bf.barycentric ? 1 : 0);
  ET_LINE(" TotalNumberOfDOF    : %i\n", t.TotalNumberOfDOF());
  ET_LINE(" TotalNumberOfNodeDOF: %i\n", t.TotalNumberOfNodeDOF());
  ET_LINE(" TotalNumberOfEdgeDOF: %i\n", t.TotalNumberOfEdgeDOF());
  ET_LINE(" TotalNumberOfSideDOF: %i\n", t.TotalNumberOfSideDOF());
  // NumberOfCellDOF indexes by dim, so a type without a shape prints 0 here and stops below.
  ET_LINE("      NumberOfCellDOF: %i\n", t.dim >= 0 ? t.NumberOfCellDOF() : 0);
  if (t.dim < 0) return;
  for (int n = 1; n <= t.n_items[0]; ++n)
    for (int i = 1; i <= t.ItemDOF(0, n); ++i)
      ET_LINE(" LocalNodeDOF(n=%i,i=%i): %i    NumberOfOrient(i): %i\n", n, i, t.LocalNodeDOF(n, i),
              t.NumberOfOrient(t.LocalNodeDOF(n, i)));
  if (t.dim >= 1)
    for (int e = 1; e <= t.n_items[1]; ++e)
      for (int i = 1; i <= t.ItemDOF(1, e); ++i)
        ET_LINE(" LocalEdgeDOF(e=%i,i=%i): %i    NumberOfOrient(i): %i\n", e, i, t.LocalEdgeDOF(e, i),
                t.NumberOfOrient(t.LocalEdgeDOF(e, i)));
  if (t.dim >= 1)
    for (int s = 1; s <= t.n_items[t.dim - 1]; ++s)
      for (int i = 1; i <= t.ItemDOF(t.dim - 1, s); ++i)
        ET_LINE(" LocalSideDOF(s=%i,i=%i): %i    NumberOfOrient(i): %i\n", s, i, t.LocalSideDOF(s, i),
                t.NumberOfOrient(t.LocalSideDOF(s, i)));
  for (int i = 1; i <= t.NumberOfCellDOF(); ++i)
    ET_LINE(" LocalCellDOF(i=%i): %i    NumberOfOrient(i): %i\n", i, t.LocalCellDOF(i),
            t.NumberOfOrient(t.LocalCellDOF(i)));
#undef ET_LINE
}
