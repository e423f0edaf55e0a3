// The element-type registry and description protocol, and the sixteen
// built-in types (finite-volume simplices, Lagrange simplices of order 0 to
// 2) with their loader hooks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "grid/elemtype.h"
#include "grid/elemtype_jac.h"
#include "stdcxx/error.h"
#include "stdcxx/vxassert.h"
#include "stdsys/dprintf.h"

namespace {

// Keeps the list of element types, each stored with its identifier, and fills it with the built-in
// ones. A type comes about in three steps: etBeginDesc copies a graph into a new description, the
// caller adds degrees of freedom and subtypes, and etEndDesc appends the result to the list.
// Subtypes are stored as positions in that list, so a side type has to be registered before a type
// can refer to it. The loader hook ld_init_elemtype runs the built-in registration and then builds
// the Jacobian table.
typedef std::vector<std::pair<Ptr<ElemType>, std::string>> TypeList;

// Kept until exit and never destroyed: lookups hand out uncounted pointers
// and subtypes are registry indices.
TypeList& type_list() {
  static TypeList* list = new TypeList;
  return *list;
}

// The first flag only reports that the built-in registration has run; the second one makes
// ld_init_elemtype a one-time step.
bool buildin_called = false;
bool elemtype_init = false;

}  // namespace

// Linear search for an exact match. The -1 for an unknown name may be passed straight to
// etRegistryAt, which turns it into a null pointer; etFindElemType relies on this.
int etRegistryIndex(std::string const& identifier) {
  TypeList& l = type_list();
  for (size_t k = 0; k < l.size(); ++k)
    if (l[k].second == identifier) return (int)k;
  return -1;
}

int etRegistrySize() { return (int)type_list().size(); }

PtrWeak<ElemType> etRegistryAt(int k) {
  if (k < 0 || k >= etRegistrySize()) return PtrWeak<ElemType>();
  return PtrWeak<ElemType>(type_list()[(size_t)k].first.get());
}

PtrWeak<ElemType> etFindElemType(std::string const& identifier) { return etRegistryAt(etRegistryIndex(identifier)); }

// Clearing the list gives up its counted references, so weak pointers and subtype indices obtained
// earlier must not be used afterwards. With both flags down, the next ld_init_elemtype registers
// everything again.
void etRegistryResetForTest() {
  type_list().clear();
  buildin_called = elemtype_init = false;
}

// Returns null when the identifier is already registered, so callers look the type up first.
Ptr<ElemDescription> etBeginDesc(std::string const& identifier, Ptr<ElementGraph> const& graph) {
  if (etRegistryIndex(identifier) >= 0) return Ptr<ElemDescription>();
  Ptr<ElemDescription> desc(new ElemDescription(identifier));
  static_cast<ElementGraph&>(*desc).eg_copy(*graph);
  free(desc->subtype);
  // Item j of dimension d lives at item_offset[d] + j with j counted from 1, hence the extra slot.
  // Only items below the cell's own dimension get an entry, and -1 marks an entry without a
  // subtype.
  int const n = (graph->dim >= 0 ? graph->item_offset[graph->dim] : 0) + 1;
  desc->subtype = (int*)malloc((size_t)n * sizeof(int));
  for (int k = 0; k < n; ++k) desc->subtype[k] = -1;
  return desc;
}

// Gives all items of dimension d the same subtype. Returns 0 and leaves the description untouched
// when the name is not registered yet.
int etSetSubtype(Ptr<ElemDescription> desc, int d, std::string const& name) {
  int const i = etRegistryIndex(name);
  if (i < 0) return 0;
  for (int j = 1; j <= desc->n_items[d]; ++j) desc->subtype[desc->item_offset[d] + j] = i;
  return 1;
}

// Sets the subtype of the single item j, counted from 1; neither d nor j is range-checked.
int etSetSubtype(Ptr<ElemDescription> desc, int d, int j, std::string const& name) {
  int const i = etRegistryIndex(name);
  if (i < 0) return 0;
  desc->subtype[desc->item_offset[d] + j] = i;
  return 1;
}

Ptr<ElemType> ElemType::GetSubtype(int d, int j) const {
  if (!subtype) return Ptr<ElemType>();
  // The cast turns the -1 of an unset entry into the largest unsigned value, so one comparison
  // rejects both unset and too large indices.
  unsigned const i = (unsigned)subtype[item_offset[d] + j];
  if (i >= (unsigned)type_list().size()) return Ptr<ElemType>();
  return type_list()[i].first;
}

Ptr<ElemType> etEndDesc(Ptr<ElemDescription> desc) {
  ErrorCallStack ecs("etEndDesc(desc)");
  if (etRegistryIndex(desc->identifier) >= 0) return Ptr<ElemType>();
  Ptr<ElemType> et = desc;  // shares the description's count
  if (et->TotalNumberOfDOF() < 0) {
    ErrorMsg("grid", true, "et.TotalNumberOfDOF()<0, missing/wrong call of etAssociateDOF()!");
    return Ptr<ElemType>();
  }
  // The graph copy receives its own block for the incidences, so it does not share the array with
  // the type itself.
  if (et->adj) {
    free(et->graph_copy.adj);
    et->graph_copy.eg_copy(*et);
    int const n = et->n_adj_elems();
    et->graph_copy.adj = (int*)malloc((size_t)n * sizeof(int));
    memcpy(et->graph_copy.adj, et->adj, (size_t)n * sizeof(int));
  }
  // Types are only appended, which keeps the indices already stored as subtypes valid.
  type_list().emplace_back(et, et->identifier);
  return et;
}

// ---- built-in types -------------------------------------------------------------------

bool etRegisterElemTypeBuildInCalled() { return buildin_called; }

PtrWeak<ElemType> etFindElemTypeFVSimplex(int d) {
  char name[64];
  snprintf(name, sizeof name, "FVSIMPLEX_%dD", d);
  return etFindElemType(name);
}

namespace {

std::string lagrange_name(int d, int k) {
  char name[64];
  snprintf(name, sizeof name, "LAGRANGE_%dD_P%d", d, k);
  return name;
}

// A shape function evaluator and its first derivatives, installed below under derivative orders 0
// and 1. The tables that follow are indexed by the cell dimension.
struct Pair {
  InterpolationFunction value, df1;
};
Pair const p1_pairs[4] = {{Interpolation_Lagrange_0D_P1, Interpolation_Lagrange_0D_P1_df1},
                          {Interpolation_Lagrange_1D_P1, Interpolation_Lagrange_1D_P1_df1},
                          {Interpolation_Lagrange_2D_P1, Interpolation_Lagrange_2D_P1_df1},
                          {Interpolation_Lagrange_3D_P1, Interpolation_Lagrange_3D_P1_df1}};
Pair const p2_pairs[4] = {{Interpolation_Lagrange_0D_P2, Interpolation_Lagrange_0D_P2_df1},
                          {Interpolation_Lagrange_1D_P2, Interpolation_Lagrange_1D_P2_df1},
                          {Interpolation_Lagrange_2D_P2, Interpolation_Lagrange_2D_P2_df1},
                          {Interpolation_Lagrange_3D_P2, Interpolation_Lagrange_3D_P2_df1}};

// The registered type LAGRANGE_dD_Pk, made with its lower-dimensional side
// types when missing. The description of d is begun before the lower ones
// are made and ended after them, so one order registers from 0-D upwards.
Ptr<ElemType> etCreateLagrangeSimplex(int d, int k) {
  VX_ASSERT(0 <= d && d <= 3, "etCreateLagrangeSimplex");
  if (PtrWeak<ElemType> found = etFindLagrangeSimplex(d, k)) return found;
  Ptr<ElemDescription> desc = etBeginDesc(lagrange_name(d, k), getElementGraph(d + 1));
  // Order 1 puts one degree of freedom on each node, order 2 one more on each edge: a triangle
  // gets 3 or 3 + 3 = 6, a tetrahedron 4 or 4 + 6 = 10.
  if (k == 1 || k == 2) {
    if (k == 1) etAssociateDOF(desc, 1, 0, 0, 0);
    else etAssociateDOF(desc, 1, 1, 0, 0);
    // The size comes from the degrees of freedom, so etAssociateDOF has to run first.
    desc->bf.Realloc(desc->TotalNumberOfDOF(), 1);
    Pair const& p = (k == 1 ? p1_pairs : p2_pairs)[d];
    desc->bf.DefineInterpolationFunction(p.value, 0);
    desc->bf.DefineInterpolationFunction(p.df1, 1);
  } else if (k == 0) {
    // A single degree of freedom on the cell itself: d = 2 passes 0, 0, 1, 0.
    etAssociateDOF(desc, d == 0, d == 1, d == 2, d == 3);
  } else {
    if (dbgDebug(1)) dbgPrintf0("order is restricted by 2");
    VX_ASSERT(0, "etCreateLagrangeSimplex");
  }
  desc->order = k;
  if (d > 0) {
    // The side type must be in the registry before the next call, which finds it by name.
    if (!etFindLagrangeSimplex(d - 1, k)) etCreateLagrangeSimplex(d - 1, k);
    etSetSubtype(desc, d - 1, lagrange_name(d - 1, k));
  }
  return etEndDesc(desc);
}

}  // namespace

PtrWeak<ElemType> etFindLagrangeSimplex(int d, int k) {
  if (d < 0 || d > 3) return PtrWeak<ElemType>();
  return etFindElemType(lagrange_name(d, k));
}

Ptr<ElemDescription> etBeginDescSimplexFV(int d) {
  VX_ASSERT(0 <= d && d <= 3, "etBeginDescSimplexFV");
  char name[64];
  snprintf(name, sizeof name, "FVSIMPLEX_%dD", d);
  return etBeginDesc(name, getElementGraph(d + 1));
}

// Types that exist already are skipped, so a repeated call adds none. Starting from an empty
// registry it yields 4 finite-volume types and 3 x 4 Lagrange types.
void etRegisterElemTypeBuildIn() {
  for (int d = 0; d <= 3; ++d) {
    if (etFindElemTypeFVSimplex(d)) continue;
    Ptr<ElemDescription> desc = etBeginDescSimplexFV(d);
    etAssociateDOF(desc, d == 0, d == 1, d == 2, d == 3);
    Ptr<ElemType> et = etEndDesc(desc);
    VX_ASSERT(et, "etCreateFVSimplex(elemdim)");
  }
  for (int k = 0; k <= 2; ++k) {
    // Asking for the 3-D type is enough, since the recursion makes the 2-D, 1-D and 0-D ones of
    // the same order.
    Ptr<ElemType> et = etCreateLagrangeSimplex(3, k);
    VX_ASSERT(et, "etCreateLagrangeSimplex(3,order)");
  }
  buildin_called = true;
}

extern "C" int ld_init_elemtype() {
  if (elemtype_init) return 0;
  etRegisterElemTypeBuildIn();
  etSimplexEvaluateJacRebuild();
  elemtype_init = true;
  return 0;
}

extern "C" int ld_exit_elemtype() {
  etSimplexEvaluateJacRelease();
  return 0;
}
