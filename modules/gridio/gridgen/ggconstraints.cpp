// The constraint objects, their Apply operations and the Lua call-back.
#include "gridgen/ggconstraints.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "ldf/ldfmain.h"
#include "luacxx/luacxx.h"
#include "stdcxx/error.h"
#include "lua.hpp"

lua_State* (*gg_constraint_state)() = ldf_lua_state;

namespace {

// The state of the script whose command runs the current Apply, if any.
lua_State* calling_state = nullptr;

lua_State* constraint_state() { return calling_state ? calling_state : gg_constraint_state(); }

// A region number as the script layer converts numbers: a number past the
// int range is the nearest int, never what a cast of it would give.
bool lua_value(lua_State* L, int& out) {
  if (!lua_isnumber(L, -1)) return false;
  out = LuaNumberInt(lua_tonumber(L, -1));
  return true;
}

bool lua_value(lua_State* L, double& out) {
  if (!lua_isnumber(L, -1)) return false;
  out = lua_tonumber(L, -1);
  return true;
}

// Whether the value in slot 1 has a function under `name`; without a
// state the object keeps what it had.
void detect_lua(bool& uselua, const char* name) {
  lua_State* L = constraint_state();
  if (!L) return;
  if (lua_gettop(L) < 1) {
    uselua = false;
    return;
  }
  lua_getfield(L, 1, name);
  uselua = lua_isfunction(L, -1);
  lua_pop(L, 1);
}

// A view of d coordinates without storage; bound to a point row later.
Ptr<TArray1<double>> corner_view(int d) {
  int n[5] = {d, 0, 0, 0, 0};
  return da1CreateEmpty(maMake(1, 1, n));
}

// Points the view at the coordinates of point p (no copy).
void bind(TArray1<double>& view, TArray2<double>& points, int p) {
  view.v = points.v;
  view.acs.offset = points.acs.offset + p * points.acs.stride[0];
  view.acs.stride[0] = points.acs.stride[1];
}

void bind_row(Ptr<TArray1<double>>* views, int count, TArray2<double>& points, TArray2<int>& rows, int i) {
  for (int k = 0; k < count; ++k) bind(*views[k], points, rows(i, k + 1));
}

// A copy of the rows of point numbers, its own storage.
Ptr<TArray2<int>> copy_rows(Ptr<TArray2<int>> const& a) {
  if (!a) return a;
  Ptr<TArray2<int>> c = ia2Create(a->nrow(), a->ncol());
  for (int i = 1; i <= a->nrow(); ++i)
    for (int k = 1; k <= a->ncol(); ++k) (*c)(i, k) = (*a)(i, k);
  return c;
}

// What an Apply reads and writes while the object's function runs, held
// for the whole run: that function may let go of its object, replace,
// empty or delete the record or one of its arrays, reshape an array or
// change the point numbers of a row. The rows are a copy, the points share
// the record's storage, and each array written is held by a share of it.
template <class O>
struct ApplyHold {
  Ptr<O> object;
  Ptr<GridGenIO> record;
  Ptr<TArray2<double>> points;
  Ptr<TArray2<int>> rows;
  ApplyHold(Ptr<O> const& o, Ptr<TArray2<int>> GridGenIO::*field)
      : object(o), record(o->io), points(ggShared(record->points)), rows(copy_rows(record.get()->*field)) {}
};

// The predicates: the first corner that decides, in corner order.
template <class Test>
bool any_corner(Ptr<TArray1<double>> const* views, int count, int i, Test t) {
  for (int k = 0; k < count; ++k)
    if (views[k] && t((*views[k])(i))) return true;
  return false;
}

}  // namespace

template <class T>
bool ggCCallLua(const char* name, T& out) {
  lua_State* L = constraint_state();
  if (!L || lua_gettop(L) < 1) return false;
  int top = lua_gettop(L);
  lua_getfield(L, 1, name);
  // No function (any more) under the name: the object's default stands.
  if (!lua_isfunction(L, -1)) {
    lua_settop(L, top);
    return false;
  }
  lua_pushvalue(L, 1);
  // The call is protected, so that the Lua error does not unwind through
  // the Apply's frames; it ends the Apply as a C++ exception instead, which
  // the command raises again as the script's Lua error: one report for the
  // whole Apply, never one per cell with the record returned as if done.
  if (lua_pcall(L, 1, 1, 0) != 0) {
    const char* msg = lua_tostring(L, -1);
    std::string const text = std::string(name) + ": " + (msg ? msg : "error in Lua function");
    lua_settop(L, top);
    throw std::runtime_error(text);
  }
  bool ok = lua_value(L, out);
  lua_settop(L, top);
  return ok;
}

template bool ggCCallLua<int>(const char*, int&);
template bool ggCCallLua<double>(const char*, double&);

ggConstraintCaller::ggConstraintCaller(lua_State* L) : previous(calling_state) { calling_state = L; }
ggConstraintCaller::~ggConstraintCaller() { calling_state = previous; }

// ---- ggVolume --------------------------------------------------------------

ggVolume::ggVolume(Ptr<GridGenIO> const& io_, double defvalue_) : io(io_), defvalue(defvalue_) {
  int d = ggDim(io);
  Ptr<TArray1<double>>* v[4] = {&p1, &p2, &p3, &p4};
  for (int k = 0; k <= d && k < 4; ++k) *v[k] = corner_view(d);
}

double ggVolume::constraint() {
  double r;
  if (uselua && ggCCallLua("constraint", r)) return r;
  return defvalue;
}

#define CORNER_PREDICATES(Class, count, ...)                                                  \
  bool Class::lt_3d(int i, double v) {                                                       \
    Ptr<TArray1<double>> const w[] = {__VA_ARGS__};                                          \
    return any_corner(w, count, i, [v](double x) { return v > x; });                         \
  }                                                                                          \
  bool Class::le_3d(int i, double v) {                                                       \
    Ptr<TArray1<double>> const w[] = {__VA_ARGS__};                                          \
    return any_corner(w, count, i, [v](double x) { return v >= x; });                        \
  }                                                                                          \
  bool Class::gt_3d(int i, double v) {                                                       \
    Ptr<TArray1<double>> const w[] = {__VA_ARGS__};                                          \
    return any_corner(w, count, i, [v](double x) { return x > v; });                         \
  }                                                                                          \
  bool Class::ge_3d(int i, double v) {                                                       \
    Ptr<TArray1<double>> const w[] = {__VA_ARGS__};                                          \
    return any_corner(w, count, i, [v](double x) { return x >= v; });                        \
  }

CORNER_PREDICATES(ggVolume, 4, p1, p2, p3, p4)
CORNER_PREDICATES(ggCellRegions, 4, p1, p2, p3, p4)
CORNER_PREDICATES(ggFacetRegions, 3, p1, p2, p3)

Ptr<ggVolume> ggVolumeCreate(Ptr<GridGenIO> const& io, double defvalue) {
  return Ptr<ggVolume>(new ggVolume(io, defvalue));
}

Ptr<GridGenIO> ggVolumeApply(Ptr<ggVolume> const& v) {
  detect_lua(v->uselua, "constraint");
  ApplyHold<ggVolume> const h(v, &GridGenIO::cells);
  int d = ggDim(h.record), n = h.rows->nrow();
  h.record->cellvolumes = da1Create(n);
  Ptr<TArray1<double>> const out = ggShared(h.record->cellvolumes);
  for (int i = 1; i <= n; ++i) (*out)(i) = -1;
  if (d < 1 || d > 3) return h.record;
  Ptr<TArray1<double>> views[4] = {h.object->p1, h.object->p2, h.object->p3, h.object->p4};
  for (int i = 1; i <= n; ++i) {
    bind_row(views, d + 1, *h.points, *h.rows, i);
    (*out)(i) = h.object->constraint();
  }
  return h.record;
}

// ---- ggCellRegions -----------------------------------------------------------

ggCellRegions::ggCellRegions(Ptr<GridGenIO> const& io_, double eps_, int defregion_)
    : io(io_), eps(eps_), defregion(defregion_) {
  int d = ggDim(io);
  Ptr<TArray1<double>>* v[4] = {&p1, &p2, &p3, &p4};
  for (int k = 0; k <= d && k < 4; ++k) *v[k] = corner_view(d);
}

int ggCellRegions::cellregion() {
  int r;
  if (uselua && ggCCallLua("cellregion", r)) return r;
  return defregion;
}

Ptr<ggCellRegions> ggCellRegionsCreate(Ptr<GridGenIO> const& io, double eps, int defregion) {
  return Ptr<ggCellRegions>(new ggCellRegions(io, eps, defregion));
}

namespace {

// The present array when it has n entries, else a new one of zeros.
Ptr<TArray1<int>> region_array(Ptr<TArray1<int>> const& have, int n) {
  if (have && have->nall() == n) return have;
  Ptr<TArray1<int>> a = ia1Create(n);
  for (int i = 1; i <= n; ++i) (*a)(i) = 0;
  return a;
}

// The common run of both region Apply operations over the rows of `rows`
// (d + extra corners each): the region array of the record is replaced when
// absent or of another length, and each row's answer r >= 0 is written.
template <class O, class Region>
Ptr<GridGenIO> apply_regions(Ptr<O> const& o, Ptr<TArray2<int>> GridGenIO::*rows,
                             Ptr<TArray1<int>> GridGenIO::*regions, Ptr<TArray1<double>>* views, int extra,
                             Region region) {
  ApplyHold<O> const h(o, rows);
  int d = ggDim(h.record), n = h.rows->nrow();
  GridGenIO& io = *h.record;
  io.*regions = region_array(io.*regions, n);
  Ptr<TArray1<int>> const out = ggShared(io.*regions);
  if (d < 1 || d > 3) return h.record;
  for (int i = 1; i <= n; ++i) {
    bind_row(views, d + extra, *h.points, *h.rows, i);
    int r = region(*h.object);
    if (r >= 0) (*out)(i) = r;
  }
  return h.record;
}

}  // namespace

Ptr<GridGenIO> ggCellRegionsApply(Ptr<ggCellRegions> const& c) {
  detect_lua(c->uselua, "cellregion");
  Ptr<TArray1<double>> views[4] = {c->p1, c->p2, c->p3, c->p4};
  return apply_regions(c, &GridGenIO::cells, &GridGenIO::cellregions, views, 1,
                       [](ggCellRegions& o) { return o.cellregion(); });
}

// ---- ggFacetRegions ------------------------------------------------------------

ggFacetRegions::ggFacetRegions(Ptr<GridGenIO> const& io_, double eps_, int defregion_)
    : io(io_), eps(eps_), defregion(defregion_) {
  int d = ggDim(io);
  Ptr<TArray1<double>>* v[3] = {&p1, &p2, &p3};
  for (int k = 0; k < d && k < 3; ++k) *v[k] = corner_view(d);
}

int ggFacetRegions::facetregion() {
  int r;
  if (uselua && ggCCallLua("facetregion", r)) return r;
  return defregion;
}

bool ggFacetRegions::eq_3d(int i, double v) {
  Ptr<TArray1<double>> const w[] = {p1, p2, p3};
  for (auto const& p : w)
    if (!p || !(std::fabs((*p)(i)-v) < eps)) return false;
  return true;
}

Ptr<ggFacetRegions> ggFacetRegionsCreate(Ptr<GridGenIO> const& io, double eps, int defregion) {
  return Ptr<ggFacetRegions>(new ggFacetRegions(io, eps, defregion));
}

Ptr<GridGenIO> ggFacetRegionsApply(Ptr<ggFacetRegions> const& f) {
  detect_lua(f->uselua, "facetregion");
  Ptr<TArray1<double>> views[3] = {f->p1, f->p2, f->p3};
  return apply_regions(f, &GridGenIO::facets, &GridGenIO::facetregions, views, 0,
                       [](ggFacetRegions& o) { return o.facetregion(); });
}

// ---- ggRefine --------------------------------------------------------------------

ggRefine::ggRefine(bool pointmode_, Ptr<GridGenIO> const& io_, double defvalue_,
                   Ptr<TArray1<double>> const& pointvalues_, double vmin_, double vmax_)
    : io(io_), defvalue(defvalue_), pointvalues(pointvalues_), vmin(vmin_), vmax(vmax_),
      pointmode(pointmode_) {}

double ggRefine::constraint() {
  double r;
  if (uselua && ggCCallLua("constraint", r)) return r;
  return defvalue;
}

double ggRefine::emax_3d() {
  double m = 0;
  for (double e : {e1, e2, e3, e4})
    if (e > m) m = e;
  return m;
}

Ptr<ggRefine> ggRefineCreate(bool pointmode, Ptr<GridGenIO> const& io, double defvalue,
                             Ptr<TArray1<double>> const& pointvalues, double vmin, double vmax) {
  return Ptr<ggRefine>(new ggRefine(pointmode, io, defvalue, pointvalues, vmin, vmax));
}

namespace {

double tet_volume(TArray2<double>& x, int a, int b, int c, int d) {
  double u[3], v[3], w[3];
  for (int k = 0; k < 3; ++k) {
    u[k] = x(a, k + 1) - x(d, k + 1);
    v[k] = x(b, k + 1) - x(d, k + 1);
    w[k] = x(c, k + 1) - x(d, k + 1);
  }
  double det = u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
               u[2] * (v[0] * w[1] - v[1] * w[0]);
  return std::fabs(det) / 6;
}

// The arrays a refinement reads and writes, held for the run (ApplyHold).
struct RefineArrays {
  TArray2<int>& cells;
  TArray2<double>& x;
  Ptr<TArray1<double>> pv, volumes, edges;
};

void refine_tetrahedra(ggRefine& o, RefineArrays const& a, int n) {
  for (int i = 1; i <= n; ++i) {
    int c[4] = {a.cells(i, 1), a.cells(i, 2), a.cells(i, 3), a.cells(i, 4)};
    o.vol = tet_volume(a.x, c[0], c[1], c[2], c[3]);
    o.e1 = (*a.pv)(c[0]), o.e2 = (*a.pv)(c[1]), o.e3 = (*a.pv)(c[2]), o.e4 = (*a.pv)(c[3]);
    double v = o.clamp(o.constraint());
    if (!o.pointmode) {
      (*a.volumes)(i) = v;
      continue;
    }
    for (int k : c)
      if (v < (*a.edges)(k)) (*a.edges)(k) = v;
  }
}

void refine_lower(ggRefine& o, RefineArrays const& a, int n, int d) {
  TArray2<double>& x = a.x;
  for (int i = 1; i <= n; ++i) {
    int c1 = a.cells(i, 1), c2 = a.cells(i, 2);
    if (d == 2) {
      int c3 = a.cells(i, 3);
      o.vol = std::fabs(((x(c2, 2) - x(c3, 2)) * (x(c1, 1) - x(c3, 1)) -
                         (x(c1, 2) - x(c3, 2)) * (x(c2, 1) - x(c3, 1))) / 2);
      o.e1 = (*a.pv)(c1), o.e2 = (*a.pv)(c2), o.e3 = (*a.pv)(c3), o.e4 = 0;
    } else {
      o.vol = std::fabs(x(c1, 1) - x(c2, 1));
      o.e1 = (*a.pv)(c1), o.e2 = (*a.pv)(c2), o.e3 = 0, o.e4 = 0;
    }
    (*a.volumes)(i) = o.clamp(o.constraint());
  }
}

}  // namespace

Ptr<GridGenIO> ggRefineApply(Ptr<ggRefine> const& r) {
  detect_lua(r->uselua, "constraint");
  ApplyHold<ggRefine> const h(r, &GridGenIO::cells);
  ggRefine& o = *h.object;
  GridGenIO& io = *h.record;
  Ptr<TArray1<double>> const pointvalues = ggShared(o.pointvalues);
  int d = ggDim(h.record), n = h.rows->nrow();
  io.cellvolumes = da1Create(n);
  RefineArrays a{*h.rows, *h.points, pointvalues, ggShared(io.cellvolumes), Ptr<TArray1<double>>()};
  for (int i = 1; i <= n; ++i) (*a.volumes)(i) = -1;  // no bound
  if (o.pointmode) {
    int np = pointvalues->nall();
    io.pointedgelengths = da1Create(np);
    a.edges = ggShared(io.pointedgelengths);
    for (int k = 1; k <= np; ++k) (*a.edges)(k) = o.vmax;
  }
  if (d == 3) refine_tetrahedra(o, a, n);
  if (o.pointmode) {
    TArray1<double>& pe = *a.edges;
    for (int k = 1; k <= pe.nall(); ++k) pe(k) = std::pow(o.clamp(pe(k)), 1.0 / 3.0);
  }
  if (d == 2 || d == 1) refine_lower(o, a, n, d);
  return h.record;
}
