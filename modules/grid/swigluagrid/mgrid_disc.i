// The discretisation commands of mgrid: quadrature formulas and their
// finders, element types, function spaces with stored Jacobians, point
// location and interpolation, and node arrays. Requests the C++ operations
// would end the process on (or read out of range with) are checked first and
// raise a Lua error with the operation's own text; the script goes on.
%{
#include "grid/arrayclass.h"
#include "grid/elemtype.h"
#include "grid/gspace.h"
#include "grid/quadrature.h"
#include "grid/quadrature_simplex.h"

namespace {

Ptr<gSpace> const& mg_space(Ptr<gSpace> const& s, char const* cmd) {
  if (!s) mg_refuse(cmd, "argument 'space' is empty");
  mg_refuse(cmd, grid_refusal(s->grid, "space's grid"));
  return s;
}

void mg_coords(Ptr<TArray2<double> > const& a, int rows, int s, char const* name, char const* cmd) {
  if (!a) mg_refuse(cmd, std::string("argument '") + name + "' is empty");
  if (a->ncol() < s || (rows >= 0 && a->nrow() < rows))
    mg_refuse(cmd, std::string("argument '") + name + "': too few rows or columns");
}

void mg_create_check(Ptr<Grid> const& g, Ptr<ElemType> const& et, bool continuous, char const* cmd) {
  mg_refuse(cmd, grid_refusal(g, "g"));
  if (!et) mg_refuse(cmd, "argument 'et' is empty");
  mg_refuse(cmd, gsCreateRefusal(g, et, continuous));
}

}  // namespace
%}

// ---- quadrature ---------------------------------------------------------------
%nodefaultctor QuadratureFormula;
class QuadratureFormula {
 public:
  %immutable;
  int ElementGraphType;
  int Order;
  int Dim;
  int NumberOfQuadPoints;
  %mutable;
};
%extend QuadratureFormula {
  QuadratureFormula() { return new QuadratureFormula(); }
  ~QuadratureFormula() { delete $self; }
  %immutable;
  char const* Identifier;
  %mutable;
}
%{
char const* QuadratureFormula_Identifier_get(QuadratureFormula* q) { return q->Identifier.c_str(); }
char const* Ptr_Sl_QuadratureFormula_Sg__Identifier_get(Ptr<QuadratureFormula>* p) {
  return QuadratureFormula_Identifier_get(p->get());
}
%}
%typemap(check) Ptr<QuadratureFormula>* self %{
  if (!$1 || !$1->get()) {
    lua_pushfstring(L, "%s: the formula pointer is empty", "$symname");
    SWIG_fail;
  }
%}
PTR_DEREF_KEEPS(QuadratureFormula)
%template(PtrQuadratureFormula) Ptr<QuadratureFormula>;

Ptr<QuadratureFormula> qfFindIdent(char const* identifier);
// The finders take the type, order and count with their fractions dropped,
// as scripts written for them rely on.
%apply int FRACTION_DROPPED { int element_graph_type, int order, int n };
Ptr<QuadratureFormula> qfFindOrder(int element_graph_type, int order);
Ptr<QuadratureFormula> qfFindOrderN(int element_graph_type, int order, int n);
%clear int element_graph_type, int order, int n;
void qfRegisterSimplexQuadratureFormulas();
bool qfRegisterSimplexQuadratureFormulasCalled();

// ---- element types -------------------------------------------------------------
class ElemType {
 public:
  ElemType();
  ~ElemType();
};
%typemap(check) Ptr<ElemType>* self %{
  if (!$1 || !$1->get()) {
    lua_pushfstring(L, "%s: the element type pointer is empty", "$symname");
    SWIG_fail;
  }
%}
PTR_DEREF_KEEPS(ElemType)
%template(PtrElemType) Ptr<ElemType>;
%rename(etPrint) mg_etPrint;
%rename(etFindLagrangeSimplex) mg_etFindLagrangeSimplex;
%inline %{
void mg_etPrint(Ptr<ElemType> const& et) {
  if (!et) mg_refuse("etPrint", "missng et");
  etPrint(et);
}
Ptr<ElemType> mg_etFindLagrangeSimplex(int d, int k) { return etFindLagrangeSimplex(d, k); }
%}
void etRegisterElemTypeBuildIn();
bool etRegisterElemTypeBuildInCalled();

// ---- function spaces -------------------------------------------------------------
%nodefaultctor gSpace;
class gSpace {
 public:
  Ptr<Grid> GetGrid();
  int TotalNumberOfDOF();
};
%extend gSpace {
  ~gSpace() { delete $self; }
  // From scripts all zones are prepared.
  void PrepareJacDet(int t) {
    if (t != gCell && t != gBFace) mg_refuse("PrepareJacDet", "unsupported itemtype (param1)");
    Ptr<gSpace> s($self, PtrUncounted);
    mg_space(s, "PrepareJacDet");
    if (!$self->elemsubtype[t]) mg_refuse("PrepareJacDet", "missing gs.elemsubtype");
    $self->PrepareJacDet((gItemType)t, Ptr<TArray1<int> >());
  }
}
%typemap(check) Ptr<gSpace>* self %{
  if (!$1 || !$1->get()) {
    lua_pushfstring(L, "%s: the space pointer is empty", "$symname");
    SWIG_fail;
  }
%}
PTR_DEREF_KEEPS(gSpace)
%template(PtrgSpace) Ptr<gSpace>;

%rename(gsCreate) mg_gsCreate;
%rename(gsCreateDC) mg_gsCreateDC;
%rename(gsCreateFV) mg_gsCreateFV;
%rename(gsFindPointsInCells) mg_gsFindPointsInCells;
%rename(gsInterpolatePoints) mg_gsInterpolatePoints;
%rename(da1CreateNode) mg_da1CreateNode;
%rename(da2CreateNode) mg_da2CreateNode;
%rename(daGetSpace) mg_daGetSpace;
%ignore mg_locate_check;  // the check behind two commands, no command itself
%inline %{
Ptr<gSpace> mg_gsCreate(Ptr<Grid> const& g, Ptr<ElemType> const& et) {
  mg_create_check(g, et, true, "gsCreate");
  return gsCreate(g, et);
}
Ptr<gSpace> mg_gsCreateDC(Ptr<Grid> const& g, Ptr<ElemType> const& et) {
  mg_create_check(g, et, false, "gsCreateDC");
  return gsCreateDC(g, et);
}
Ptr<gSpace> mg_gsCreateFV(Ptr<Grid> const& g, int t) {
  mg_refuse("gsCreateFV", grid_refusal(g, "g"));
  if (*gsCreateFVRefusal(t)) throw std::invalid_argument(gsCreateFVRefusal(t));  // names the command itself
  int const D = gGridDim(g);
  int const k = t == gCell ? D : t == gFace ? D - 1 : (t == gEdge || t == gZEdge) ? 1 : 0;
  if (!etFindElemTypeFVSimplex(k))
    mg_refuse("gsCreateFV", "unknown/unregisterd FVSimplex ElemType dim=" + std::to_string(k));
  return gsCreateFV(g, t);
}

// Sizes and contents the location and interpolation read without checking.
void mg_locate_check(Ptr<TArray1<int> > const& cells, Ptr<gSpace> const& space, Ptr<TArray2<double> > const& gc,
                     Ptr<TArray2<double> > const& pc, char const* cmd) {
  mg_space(space, cmd);
  Grid const& g = *space->grid;
  int const s = g.spacedim;
  if (g.adj[gCell][gNode]->ncol() != s + 1) mg_refuse(cmd, "cells are no simplices of the space dimension");
  mg_coords(gc, g.nelem[gNode], s, "grid_coord", cmd);
  mg_coords(pc, -1, s, "point_coords", cmd);
  if (!cells) mg_refuse(cmd, "argument 'cells' is empty");
}
void mg_gsFindPointsInCells(Ptr<TArray1<int> > const& cells, Ptr<gSpace> const& space,
                            Ptr<TArray2<double> > const& gc, Ptr<TArray2<double> > const& pc, int region = 0,
                            double eps = 1e-15) {
  mg_locate_check(cells, space, gc, pc, "gsFindPointsInCells");
  if (cells->nall() != pc->nrow()) mg_refuse("gsFindPointsInCells", "cells.nall() != point_coords.nrow()");
  gsFindPointsInCells(cells, space, gc, pc, region, eps);
}
void mg_gsInterpolatePoints(int idf, Ptr<TArray1<int> > const& point_cell, Ptr<gSpace> const& space,
                            Ptr<TArray2<double> > const& gc, Ptr<TArray2<double> > const& pc,
                            Ptr<TArray2<double> > const& U, Ptr<TArray2<double> > const& vals) {
  char const* cmd = "gsInterpolatePoints";
  mg_locate_check(point_cell, space, gc, pc, cmd);
  if (point_cell->nall() != pc->nrow()) mg_refuse(cmd, "point_coords.nrow() != point_cell.nall()");
  if (!vals || vals->nrow() != pc->nrow()) mg_refuse(cmd, "point_coords.nrow() != vals.nrow()");
  int const nc = space->grid->nelem[gCell];
  for (int p = 1; p <= point_cell->nall(); ++p)
    if ((*point_cell)(p) < 0 || (*point_cell)(p) > nc)
      mg_refuse(cmd, "point_cell: cell " + std::to_string((*point_cell)(p)) + " outside 0.." + std::to_string(nc));
  mg_refuse(cmd, gsInterpolateRefusal(idf, U));
  int const sd = space->grid->spacedim;
  if (vals->ncol() < (idf == 0 ? U->ncol() : (sd - 1) * sd + U->ncol())) mg_refuse(cmd, "vals.ncol() too small");
  Ptr<gSpace> const& us = acGetSpace(U->aclass);
  if (us->grid.get() != space->grid.get()) mg_refuse(cmd, "U lives on another grid");
  if (U->nrow() < us->TotalNumberOfDOF()) mg_refuse(cmd, "U.nrow() < TotalNumberOfDOF()");
  gsInterpolatePoints(idf, point_cell, space, gc, pc, U, vals);
}

Ptr<TArray1<double> > mg_da1CreateNode(Ptr<Grid> const& g) {
  mg_refuse("da1CreateNode", grid_refusal(g, "g"));
  if (!etFindElemTypeFVSimplex(0)) mg_refuse("da1CreateNode", "unknown/unregisterd FVSimplex ElemType dim=0");
  return da1CreateNode(g);
}
Ptr<TArray2<double> > mg_da2CreateNode(Ptr<Grid> const& g, int n) {
  mg_refuse("da2CreateNode", grid_refusal(g, "g"));
  if (!etFindElemTypeFVSimplex(0)) mg_refuse("da2CreateNode", "unknown/unregisterd FVSimplex ElemType dim=0");
  if (n < 0) mg_refuse("da2CreateNode", "negative number of columns");
  return da2CreateNode(g, n);
}
Ptr<gSpace> mg_daGetSpace(Ptr<TArray1<double> > const& a) {
  if (!a->aclass) mg_refuse("daGetSpace", "missing arrayclass DArray1::aclass (param 1)");
  if (!acGetSpace(a->aclass)) mg_refuse("daGetSpace", "missing associated space (param 1)");
  return daGetSpace(a);
}
Ptr<gSpace> mg_daGetSpace(Ptr<TArray2<double> > const& a) {
  if (!a->aclass) mg_refuse("daGetSpace", "missing arrayclass DArray2::aclass (param 1)");
  if (!acGetSpace(a->aclass)) mg_refuse("daGetSpace", "missing associated space (param 1)");
  return daGetSpace(a);
}
%}

%luacode %{
local m = mgrid
-- The delete commands of the counted classes let Lua collect the object;
-- they take their own kind only, as every delete command does.
function m._own_kind(kind)
  return function(o)
    if type(o) ~= "userdata" or (swig_type(o):gsub(" ", "")) ~= kind then
      error("argument 1 incorrect/missing", 2)
    end
  end
end
m.new_QuadratureFormula = m.QuadratureFormula
m.delete_QuadratureFormula = m._own_kind("QuadratureFormula*")
m.new_PtrQuadratureFormula = m.PtrQuadratureFormula
m.delete_PtrQuadratureFormula = m._own_kind("Ptr<QuadratureFormula>*")
m.PtrQuadratureFormula___deref__ = function(p) return p:__deref__() end
for _, f in ipairs({"Identifier", "Order", "Dim", "NumberOfQuadPoints"}) do
  m["QuadratureFormula_" .. f] = function(q) return q[f] end
  m["PtrQuadratureFormula_" .. f] = function(p) return p[f] end
end
m.new_ElemType = m.ElemType
m.delete_ElemType = m._own_kind("ElemType*")
m.new_PtrElemType = m.PtrElemType
m.delete_PtrElemType = m._own_kind("Ptr<ElemType>*")
m.PtrElemType___deref__ = function(p) return p:__deref__() end
m.new_gSpace = function() error("gSpace(): assertion '0' failed: a space needs a grid", 2) end
m.delete_gSpace = m._own_kind("gSpace*")
m.new_PtrgSpace = m.PtrgSpace
m.delete_PtrgSpace = m._own_kind("Ptr<gSpace>*")
m.PtrgSpace___deref__ = function(p) return p:__deref__() end
for _, f in ipairs({"GetGrid", "TotalNumberOfDOF", "PrepareJacDet"}) do
  m["gSpace_" .. f] = function(s, ...) return s[f](s, ...) end
  m["PtrgSpace_" .. f] = function(p, ...) return p[f](p, ...) end
end
%}
