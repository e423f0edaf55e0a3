// Function spaces: creation, the choice between finite-volume style spaces
// (one DOF per item of one type, sharing the grid's incidences) and
// element-wise numbering, continuous and discontinuous DOF tables, the DOF
// partition and the DOF coupling pattern.
#include "grid/gspace.h"

#include "array/arrayview.h"
#include "grid/gridfaces.h"
#include "grid/gridzones.h"
#include "grid/quadrature_simplex.h"
#include "stdcxx/error.h"
#include "stdsys/dprintf.h"

namespace {

// Makes the items of type t and their incidences available; false (with
// the grid's own text) for a kind that carries no degrees of freedom.
bool prepare_dof(Ptr<Grid> const& g, gItemType t) {
  // The kind is tested first because gPrepareDOF ends the program on a kind it does not know; this
  // way the caller gets false and can report the refusal itself.
  if (!gDOFAvailable(t)) return false;
  gPrepareDOF(g, t);
  return true;
}

// One attempt to derive the items of dimension k of a grid of dimension D:
// edges for k = 1, faces for k = 2 below the grid dimension. Nodes and cells
// always exist.
void prepare_items(Ptr<Grid> const& g, int k) {
  // On a two-dimensional grid k = 2 is the cell dimension, so nothing is derived. No success is
  // returned: callers look at nelem again afterwards.
  int const D = gGridDim(g);
  if (k == 1 && k < D) gPrepareEdges(g);
  if (k == 2 && k < D) gPrepareFaces(g);
}

}  // namespace

// The order of the tests decides the overlaps. For D = 2, k = 1 is also D - 1, but gEdge wins over
// gFace, and k = 2 gives gCell. For D = 3, k = 2 gives gFace. A k above D, such as 3 on a
// two-dimensional grid, gives gNull.
gItemType gsItemOfDim(int D, int k) {
  if (k == 0) return gNode;
  if (k == 1) return gEdge;
  if (k == D - 1) return gFace;
  if (k == D) return gCell;
  return gNull;
}

gSpace::gSpace(Ptr<Grid> g) : grid(g), dof_itemtype(gNull) {
  for (int& v : n_dim_items) v = 0;
  for (int& v : item_offset_dim) v = 0;
  for (int& v : dof_offset) v = 0;
}

bool gSpace::init(Ptr<ElemType> const& et) {
  // A type of lower dimension than the grid is accepted; gsCreateFV relies on this for its node,
  // edge and face spaces.
  if (et->Dim() > gGridDim(grid)) {
    ErrorMsg("grid", true, "et->Dim()>gGridDim(g)");
    return false;
  }
  elemsubtype.resize(gMaxItemType);
  elemdof.resize(gMaxItemType);
  int const k = et->Dim();
  elemsubtype[gCell] = et;
  // The boundary faces take the type of the cell's first side. A point type (k = 0) has no side,
  // so its gBFace entry stays null and gsCreateIT builds no boundary table for it.
  if (k > 0) elemsubtype[gBFace] = et->GetSubtype(k - 1, 1);
  for (int d = 0; d <= k && d < 4; ++d) n_dim_items[d] = 0;
  for (int d = 0; d <= k; ++d) item_offset_dim[d] = dof_offset[d] = 0;
  return true;
}

int gSpace::TotalNumberOfDOF() {
  // Any count from 0 up marks a discontinuous numbering and overrides dof_offset, which
  // number_offsets fills as if items shared their DOFs.
  if (dc_total >= 0) return dc_total;
  if (elemsubtype.empty() || !elemsubtype[gCell]) return 0;
  int const k = elemsubtype[gCell]->Dim();
  // dof_offset holds 1-based starts, so entry k + 1 is one past the last DOF. It must have been
  // filled by the numbering before the count means anything.
  return dof_offset[k + 1] - 1;
}

int gsNGridItems(Ptr<gSpace> const& gs, int d) {
  return gs->grid->nelem[gsItemOfDim(gGridDim(gs->grid), d)];
}

namespace {

// The grid's incidence of itemtype to the items of dimension d: its element
// storage from entry 1, or null (reported when it was expected).
int const* gsGetElemItems(Ptr<gSpace> const& gs, int itemtype, int d) {
  gItemType const f = gsItemOfDim(gGridDim(gs->grid), d);
  // The pointer addresses the rows one after another, so the reader needs the column count of the
  // same array to step from item to item. When f equals itemtype a missing array is no error: null
  // then means that the item is its own entry.
  if (Ptr<IArray2> const& a = gs->grid->adj[itemtype][f]) return &(*a)(1, 1);
  if (f != itemtype) {
    ErrorCallStack ecs("gsGetElemItems(gs,itemtype,d)");
    ErrorMsg("grid", true, "%s\n grid->adj[%s][%s]\n",
             "internal ERROR in gsGetElemItems: exspected adjacency was not prepared.", gNameOfItemType(itemtype),
             gNameOfItemType(f));
  }
  return nullptr;
}

// Counters and DOF offsets of the continuous numbering (DOF counts per item
// from the cell type, also for the boundary faces).
void number_offsets(gSpace& s, gItemType itemtype) {
  int const D = gGridDim(s.grid);
  ElemType const& ec = *s.elemsubtype[gCell];
  int const m = g_dim_of_item[D][itemtype];
  Ptr<gSpace> self(&s, PtrUncounted);
  s.item_offset_dim[0] = 1;
  for (int k = 0; k <= ec.Dim(); ++k) {
    s.n_dim_items[k] = gsNGridItems(self, k);
    s.item_offset_dim[k + 1] = s.item_offset_dim[k] + s.n_dim_items[k];
  }
  s.dof_offset[0] = 1;
  // Starts add up over the dimensions. With 4 nodes, 5 edges and 2 triangles and one DOF per node
  // and edge, dof_offset becomes 1, 5, 10, 10, a total of 9. A later call for boundary faces
  // recomputes the lower entries from the same cell type and so leaves the numbering of the cells
  // intact.
  for (int k = 0; k <= m; ++k) s.dof_offset[k + 1] = s.dof_offset[k] + s.n_dim_items[k] * ec.dof_per_item[k];
}

int n_items_of(gSpace const& s, gItemType t) { return s.grid->nelem[t]; }

}  // namespace

void gsBuildElemDOF(Ptr<gSpace> gs, gItemType itemtype) {
  ErrorCallStack ecs("gsBuildElemDOF(gs,itemtype)");
  gSpace& s = *gs;
  Ptr<ElemType> const& et = s.elemsubtype[itemtype];
  if (!et) {
    ErrorMsg("grid", true, "missing gs.elemsubtype");
    return;
  }
  int const D = gGridDim(s.grid);
  // Dimensions that carry DOFs but have no items yet get one attempt at deriving them. On failure
  // the function returns before elemdof is set, and gsCreateIT recognises a failed cell table by
  // that null entry.
  for (int k = 0; k <= et->Dim(); ++k) {
    if (et->total_dof_dim[k] <= 0 || gsNGridItems(gs, k) >= 1) continue;
    if (dbgDebug(1)) dbgPrintf0("\nWARNING: items of dimension %d are not prepared\n", k);
    prepare_items(s.grid, k);
    if (gsNGridItems(gs, k) < 1) {
      ErrorMsg("grid", true, "items of dimension %d are not prepared\n", k);
      return;
    }
  }
  // This has to follow the loop above, since deriving edges or faces changes the item counts from
  // which the offsets are summed.
  number_offsets(s, itemtype);
  ElemType const& ec = *s.elemsubtype[gCell];
  int const n = n_items_of(s, itemtype), nl = et->TotalNumberOfDOF();
  int const* T[4] = {nullptr, nullptr, nullptr, nullptr};
  int width[4] = {0, 0, 0, 0};
  for (int k = 0; k <= et->Dim(); ++k) {
    if (et->total_dof_dim[k] <= 0) continue;
    gItemType const f = gsItemOfDim(D, k);
    // T[k] stays null for the row's own kind, and the fill loop then uses the row number e as the
    // item number.
    if (f == itemtype) continue;
    T[k] = gsGetElemItems(gs, itemtype, k);
    if (!T[k]) return;
    width[k] = s.grid->adj[itemtype][f]->ncol();
  }
  Ptr<IArray1> table = ia1Create(n * nl);
  table->set0();
  for (int e = 1; e <= n; ++e) {
    // Local DOFs run by dimension, then by item within the element, then by DOF within the item;
    // pos is the 1-based column in the row of e.
    int pos = 1;
    for (int k = 0; k <= et->Dim(); ++k) {
      if (et->total_dof_dim[k] <= 0 || s.n_dim_items[k] <= 0) continue;
      // The stride p comes from the cell type even when rows are boundary faces, so a node or edge
      // gets the same global numbers from both sides. q is the number of DOFs this element's item
      // takes.
      int const p = ec.dof_per_item[k];
      for (int j = 1; j <= et->n_items[k]; ++j) {
        int const v = T[k] ? T[k][(e - 1) * width[k] + j - 1] : e;
        int const q = et->ItemDOF(k, j);
        // With the offsets 1, 5, 10 and one DOF per edge, edge 3 gets 5 + (3 - 1) * 1 = 7.
        int const first = s.dof_offset[k] + (v - 1) * p;
        for (int i = 0; i < q; ++i) (*table)((e - 1) * nl + pos + i) = first + i;
        pos += q;
      }
    }
  }
  s.elemdof[itemtype] = ia2Format(table, n, nl);
}

void gsBuildDCElemDOF(Ptr<gSpace> gs, gItemType itemtype) {
  ErrorCallStack ecs("gsBuildDCElemDOF(gs,itemtype)");
  gSpace& s = *gs;
  Ptr<ElemType> const& et = s.elemsubtype[itemtype];
  int const D = gGridDim(s.grid);
  // Called for n_dim_items, which the fill loop tests to skip dimensions without items; the
  // numbers themselves come from the counter next.
  number_offsets(s, itemtype);
  for (int k = 0; k <= et->Dim(); ++k)
    if (et->total_dof_dim[k] > 0 && gsItemOfDim(D, k) != itemtype) gsGetElemItems(gs, itemtype, k);
  int const n = n_items_of(s, itemtype), nl = et->TotalNumberOfDOF();
  Ptr<IArray1> table = ia1Create(n * nl);
  table->set0();
  int next = 1;
  // Each element takes fresh numbers, so shared nodes are not joined: two triangles with three
  // DOFs each get 1 to 3 and 4 to 6, and dc_total becomes 6.
  for (int e = 1; e <= n; ++e) {
    int pos = 1;
    for (int k = 0; k <= et->Dim(); ++k) {
      if (et->total_dof_dim[k] <= 0 || s.n_dim_items[k] <= 0) continue;
      for (int j = 1; j <= et->n_items[k]; ++j)
        for (int i = 0; i < et->ItemDOF(k, j); ++i) (*table)((e - 1) * nl + pos++) = next++;
    }
  }
  s.elemdof[itemtype] = ia2Format(table, n, nl);
  // Arrays of this space are sized by the numbers the table uses.
  s.dc_total = next - 1;
}

Ptr<gSpace> gsCreateIT(Ptr<Grid> g, Ptr<ElemType> et, gItemType gXXX) {
  ErrorCallStack ecs("gsCreateIT(g,et,gXXX)");
  Ptr<gSpace> space(new gSpace(g));
  if (!space->init(et)) return Ptr<gSpace>();
  gSpace& s = *space;
  if (gXXX != gNull) {
    if (!prepare_dof(g, gXXX)) {
      ErrorMsg("grid", true, "%s", g_dof_not_available);
      return Ptr<gSpace>();
    }
    // With one DOF per item the item number is the DOF number, so an incidence to gXXX serves
    // directly as DOF table. The items must be prepared before this loop, or their incidences
    // would not be picked up.
    for (int j = 1; j < gMaxItemType; ++j)
      if (g->adj[j][gXXX]) s.elemdof[j] = g->adj[j][gXXX];
    int const k = et->Dim();
    // The count goes into slot 0 whatever the dimension of the items, and all later offsets equal
    // count + 1. For 12 faces that is 1, 13, 13 and so on, so TotalNumberOfDOF gives 12 for any
    // element dimension. Here n_dim_items is therefore not indexed by item dimension.
    s.n_dim_items[0] = g->nelem[gXXX];
    s.item_offset_dim[0] = s.dof_offset[0] = 1;
    for (int d = 1; d <= k; ++d) s.n_dim_items[d] = 0;
    for (int d = 1; d <= k + 1; ++d) s.item_offset_dim[d] = s.dof_offset[d] = s.n_dim_items[0] + 1;
    if (g->partition[gXXX]) s.dof_partition = g->partition[gXXX];
  } else {
    // Cells come first: without their table there is no space, and the count used for the
    // partition below rests on the offsets of this call.
    gsBuildElemDOF(space, gCell);
    if (!s.elemdof[gCell]) return Ptr<gSpace>();
    if (s.elemsubtype[gBFace]) gsBuildElemDOF(space, gBFace);
    s.dof_partition = pCreateEmpty();
    if (Ptr<Partition> const& pn = g->partition[gNode]) {
      int const total = s.TotalNumberOfDOF(), P = pn->nparts;
      s.dof_partition->nindex = total;
      s.dof_partition->nparts = P;
      s.dof_partition->start = ia1Create(P + 1);
      // The node starts are kept and only the end is moved, so the last part also takes the DOFs
      // numbered after the nodes. With one DOF per node, 9 nodes split as 1, 5, 10 and 25 DOFs in
      // all, the starts become 1, 5, 26.
      for (int i = 1; i <= P; ++i) (*s.dof_partition->start)(i) = (*pn->start)(i);
      (*s.dof_partition->start)(P + 1) = total + 1;
    }
  }
  // gNull records element-wise numbering. Interpolation reads this field: gNode lets it fall back
  // on node values when a type has no usable basis functions.
  s.dof_itemtype = gXXX;
  return space;
}

gItemType gsDofItemType(ElemType const& et) {
  // Only a single 1 among zeros matches; two DOFs per node, or one on nodes and one on edges, give
  // gNull.
  int const* c = et.dof_per_item;
  if (c[0] == 1 && c[1] == 0 && c[2] == 0 && c[3] == 0) return gNode;
  if (c[0] == 0 && c[1] == 1 && c[2] == 0 && c[3] == 0) return gEdge;
  if (c[0] == 0 && c[1] == 0 && c[2] == 1 && c[3] == 0) return gFace;
  if (c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 1) return gCell;
  return gNull;
}

gItemType gsDofItemType(ElemType const& et, int griddim) {
  // The plain table names the items as a three-dimensional grid has them.
  gItemType const t = gsDofItemType(et);
  // For griddim 2 the plain table's gFace is turned into gCell; for griddim 3 the comparison
  // matches gCell itself and changes nothing.
  if (griddim >= 2 && t == gsItemOfDim(3, griddim)) return gCell;
  return t;
}

Ptr<gSpace> gsCreate(Ptr<Grid> g, Ptr<ElemType> et) { return gsCreateIT(g, et, gsDofItemType(*et, gGridDim(g))); }

namespace {

// The items of every dimension with DOFs of et, reached from `from`; the
// edges and faces are derived first, as the numbering itself would.
std::string numbering_refusal(Ptr<Grid> const& g, ElemType const& et, gItemType from) {
  for (int k = 0; k <= et.Dim(); ++k) {
    if (et.total_dof_dim[k] <= 0) continue;
    gItemType const f = gsItemOfDim(gGridDim(g), k);
    if (f == from) continue;
    // The check may change the grid, since missing edges or faces are derived here. The incidence
    // is tested only afterwards because deriving the items can supply it.
    if (g->nelem[f] < 1) prepare_items(g, k);
    if (g->nelem[f] < 1) return "items of dimension " + std::to_string(k) + " are not prepared";
    if (!g->adj[from][f])
      return std::string("grid->adj[") + gNameOfItemType(from) + "][" + gNameOfItemType(f) + "] is not prepared";
  }
  return "";
}

}  // namespace

std::string gsCreateRefusal(Ptr<Grid> const& g, Ptr<ElemType> const& et, bool continuous) {
  if (!g) return "no grid";
  if (!et) return "no element type";
  if (et->TotalNumberOfDOF() < 0) return "et.TotalNumberOfDOF()<0";
  if (et->Dim() > gGridDim(g)) return "et->Dim()>gGridDim(g)";
  gItemType const t = gsDofItemType(*et, gGridDim(g));
  if (continuous && t != gNull) {
    return prepare_dof(g, t) ? "" : g_dof_not_available;
  }
  // A discontinuous space numbers cells only, so only their incidences matter. A continuous one
  // also builds a boundary-face table, hence the second check on the side type.
  std::string r = numbering_refusal(g, *et, gCell);
  if (r.empty() && continuous && et->Dim() > 0)
    if (Ptr<ElemType> side = et->GetSubtype(et->Dim() - 1, 1)) r = numbering_refusal(g, *side, gBFace);
  return r;
}

Ptr<gSpace> gsCreateDC(Ptr<Grid> g, Ptr<ElemType> et) {
  ErrorCallStack ecs("gsCreateDC(g,et)");
  Ptr<gSpace> space(new gSpace(g));
  if (!space->init(et)) return Ptr<gSpace>();
  // Only the cell table is built; elemdof[gBFace] and dof_partition stay null and dof_itemtype
  // stays gNull.
  gsBuildDCElemDOF(space, gCell);
  return space;
}

char const* gsCreateFVRefusal(int t) {
  switch (t) {
    // These kinds must match the cases of the switch in gsCreateFV, whose default branch prints
    // the text returned here.
    case gCell: case gFace: case gEdge: case gZEdge: case gNode: case gZNode: case gBZNode: return "";
    default: return "gsCreateFV: unsupported item type";
  }
}

Ptr<gSpace> gsCreateFV(Ptr<Grid> g, int t) {
  int const D = gGridDim(g);
  int k = 0;
  switch (t) {
    case gCell: k = D; break;
    case gFace: k = D - 1; break;
    case gEdge: case gZEdge: k = 1; break;
    case gNode: case gZNode: case gBZNode: k = 0; break;
    default: {
      // Refused with an empty result: the creation does not go on.
      ErrorCallStack ecs("gsCreateFV(g,t)");
      ErrorMsg("grid", false, "%s", gsCreateFVRefusal(t));
      return Ptr<gSpace>();
    }
  }
  PtrWeak<ElemType> et = etFindElemTypeFVSimplex(k);
  if (!et) {
    ErrorCallStack ecs("gsCreateFV(g,t)");
    ErrorMsg("grid", true, "unknown/unregisterd FVSimplex ElemType dim=%d", k);
    return Ptr<gSpace>();
  }
  // The kind t, not the DOF counts of et, decides where the DOFs lie; et supplies the dimension
  // and the element type of the space.
  return gsCreateIT(g, et, (gItemType)t);
}

Ptr<gSpace> gsCreatePN(Ptr<Grid> g, int p) {
  if (dbgDebug(1)) {
    dbgPrintf0("\nWARNING: gsCreatePN(grid,order)  will be replaced by\n");
    dbgPrintf0("           gsCreate(grid,etFindLagrangeSimplex(dim,order))\n");
  }
  if (!qfRegisterSimplexQuadratureFormulasCalled()) qfRegisterSimplexQuadratureFormulas();
  int const D = gGridDim(g);
  if (p != 1 && p != 2) {
    ErrorCallStack ecs("gsCreatePN(g,p)");
    ErrorMsg("grid", false, "element order p must be <3");
    return Ptr<gSpace>();
  }
  if (p == 2) gPrepareEdges(g);
  PtrWeak<ElemType> et = etFindLagrangeSimplex(D, p);
  if (!et) {
    ErrorCallStack ecs("gsCreatePN(g,p)");
    ErrorMsg("grid", true, "unknown/unregisterd LagrangeSimplex ElemType dim=%d order=%d", D, p);
    return Ptr<gSpace>();
  }
  // Order 1 has one DOF per node and ends up sharing the node incidence; order 2 adds edge DOFs,
  // so gsCreateIT numbers it element by element.
  return gsCreate(g, et);
}

Ptr<Adjacency> gsCreatePattern(Ptr<gSpace> gs) {
  // The product of the transposed cell-to-DOF table with the table itself links two DOFs when some
  // cell holds both. With cells (1,2,3) and (2,3,4), DOF 2 couples to 1, 2, 3 and 4, but DOF 1
  // does not couple to 4.
  Ptr<Adjacency> a = adCreateFA2(gs->elemdof[gCell], gs->TotalNumberOfDOF());
  return adMultiply(adTranspose(a), a);
}

Ptr<IArray2> gsFaceDOF(Ptr<gSpace> const& gs, Ptr<Adjacency> const& face_cells) {
  Grid& g = *gs->grid;
  if (!g.adj[gFace][gNode] || !g.adj[gCell][gFace]) {
    ErrorMsg("grid", true, "assertion for ' %s ' failed", "(g)->adj[gFace][gNode]");
    return Ptr<IArray2>();
  }
  ElemType const& ec = *gs->elemsubtype[gCell];
  // For a tetrahedral type the row width is that of its side type; a lower-dimensional type is
  // taken as the face type itself.
  Ptr<ElemType> ef = ec.Dim() == 3 ? ec.GetSubtype(2, 1) : gs->elemsubtype[gCell];
  bool const edges = ec.total_dof_dim[1] > 0;
  if (!ef || (edges && (!g.adj[gCell][gEdge] || !g.adj[gEdge][gNode]))) {
    ErrorMsg("grid", true, "assertion for ' %s ' failed", "(g)->adj[gCell][gEdge]");
    return Ptr<IArray2>();
  }
  IArray2 const &fn = *g.adj[gFace][gNode], &cf = *g.adj[gCell][gFace], &cn = *g.adj[gCell][gNode];
  IArray2 const& dof = *gs->elemdof[gCell];
  int const nf = fn.nrow(), nl = ef->TotalNumberOfDOF();
  Ptr<IArray2> out = ia2Create(nf, nl);
  out->set0();
  auto on_face = [&fn](int f, int node) { return fn(f, 1) == node || fn(f, 2) == node || fn(f, 3) == node; };
  for (int f = 1; f <= nf; ++f) {
    AdRow const r = adRow(*face_cells, f);
    int const K = face_cells->ja->v[r.first];
    int lf = 0;
    // Finds the local number of f within K, needed for the face's own DOFs; lf stays 0 if K does
    // not list f.
    for (int j = 1; j <= cf.ncol(); ++j)
      if (cf(K, j) == f) lf = j;
    int pos = 1;
    auto take = [&](int d, int j) {
      // The bound on pos keeps writes inside the row of nl columns; columns that are not reached
      // keep the 0 from set0.
      for (int t = ec.dof_start[d][j]; t < ec.dof_start[d][j + 1] && pos <= nl; ++t) (*out)(f, pos++) = dof(K, t);
    };
    // Nodes are visited in the cell's local order, so the DOFs of a row follow the cell and not
    // the node order of the face.
    for (int v = 1; v <= 4; ++v)
      if (on_face(f, cn(K, v))) take(0, v);
    if (edges)
      for (int e = 1; e <= 6; ++e) {
        int const ge = (*g.adj[gCell][gEdge])(K, e);
        // An edge belongs to the face when both its end nodes do. For a quadratic tetrahedron this
        // gives 3 node and 3 edge DOFs, filling the 6 columns.
        if (on_face(f, (*g.adj[gEdge][gNode])(ge, 1)) && on_face(f, (*g.adj[gEdge][gNode])(ge, 2))) take(1, e);
      }
    if (lf) take(2, lf);
  }
  return out;
}
