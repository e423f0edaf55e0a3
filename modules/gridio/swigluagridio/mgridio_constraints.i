// mgridio: the constraint objects that write cell volume bounds, cell and
// facet regions and refinement sizes into a record. A script attaches its
// Lua function by assignment to the object's one member ("constraint" of
// ggVolume and ggRefine, "cellregion" of ggCellRegions, "facetregion" of
// ggFacetRegions); Apply calls it for each cell or facet with the object.
//
// The corner views p1..p4 only hold coordinates while Apply runs, so the
// predicates refuse a view without storage or an index beyond the corners.
%{
#include <cstring>
#include <initializer_list>

#include "gridgen/ggconstraints.h"

// What the delete_ commands do: the object lets go of its record and
// views (its Apply then refuses).
static void mgio_release(ggVolume* o) { o->io = Ptr<GridGenIO>(); o->p1 = o->p2 = o->p3 = o->p4 = Ptr<TArray1<double> >(); }
static void mgio_release(ggCellRegions* o) { o->io = Ptr<GridGenIO>(); o->p1 = o->p2 = o->p3 = o->p4 = Ptr<TArray1<double> >(); }
static void mgio_release(ggFacetRegions* o) { o->io = Ptr<GridGenIO>(); o->p1 = o->p2 = o->p3 = Ptr<TArray1<double> >(); }
static void mgio_release(ggRefine* o) { o->io = Ptr<GridGenIO>(); o->pointvalues = Ptr<TArray1<double> >(); }

namespace {

TArray2<double>& mgio_points(GridGenIO& io, char const* cmd) {
  if (!io.points.get()) mgio_refuse(cmd, "the record has no points");
  return *io.points;
}

// Rows of point numbers that Apply reads: present, `cols` columns wide,
// every number a point of the record.
void mgio_rows(Ptr<TArray2<int> > const& rows, int cols, int npoints, char const* cmd, char const* what) {
  if (!rows.get()) mgio_refuse(cmd, std::string("the record has no ") + what);
  if (rows->nrow() > 0 && rows->ncol() < cols)
    mgio_refuse(cmd, std::string("the ") + what + " have fewer than " + std::to_string(cols) + " columns");
  for (int i = 1; i <= rows->nrow(); ++i)
    for (int k = 1; k <= cols; ++k) {
      int const p = (*rows)(i, k);
      if (p < 1 || p > npoints)
        mgio_refuse(cmd, std::string("point ") + std::to_string(p) + " of the " + what + " is not in the record");
    }
}

void mgio_views(Ptr<TArray1<double> > const* views, int count, char const* cmd) {
  for (int k = 0; k < count; ++k)
    if (!views[k].get()) mgio_refuse(cmd, "corner view p" + std::to_string(k + 1) + " is empty");
}

// What Apply reads of an object's record with its cell (or facet) rows.
template <class C>
GridGenIO& mgio_applicable(Ptr<C> const& o, char const* cmd) {
  GridGenIO& io = mgio_object(mgio_object(o, cmd, "the object").io, cmd, "the record");
  if (!io.points.get()) mgio_refuse(cmd, "the record has no points");
  return io;
}

int mgio_dim(GridGenIO& io) {
  TArray2<double>& x = *io.points;
  return x.dim() == 1 ? 1 : x.ncol();
}

// The predicates' corner coordinate i: within the view and the dimension.
bool mgio_corner_ok(Ptr<TArray1<double> > const* views, int count, int i, char const* cmd) {
  for (int k = 0; k < count; ++k) {
    TArray1<double> const* p = views[k].get();
    if (!p) continue;
    if (!p->v) mgio_refuse(cmd, "the corners hold coordinates only while Apply runs");
    if (i < 1 || i > p->nall()) mgio_refuse(cmd, "coordinate " + std::to_string(i) + " is not a corner coordinate");
  }
  return true;
}

// After Apply the views would still address the record's coordinates, which
// a script may release: they are left as Apply found them, without storage.
// An Apply that the object's own function runs again on the object thus
// gives the outer Apply back its views on the cell it was asked about.
struct mgio_views_closer {
  struct Held {
    Ptr<TArray1<double> > view;
    double* v = nullptr;
    int offset = 0;
    int stride = 0;
  };
  Held held[4];
  mgio_views_closer(std::initializer_list<Ptr<TArray1<double> > > views) {
    int k = 0;
    for (auto const& view : views) {
      Held& h = held[k++];
      h.view = view;
      if (!view.get()) continue;
      h.v = view->v;
      h.offset = view->acs.offset;
      h.stride = view->acs.stride[0];
    }
  }
  ~mgio_views_closer() {
    for (Held& h : held)
      if (h.view.get()) {
        h.view->v = h.v;
        h.view->acs.offset = h.offset;
        h.view->acs.stride[0] = h.stride;
      }
  }
  mgio_views_closer(mgio_views_closer const&) = delete;
  mgio_views_closer& operator=(mgio_views_closer const&) = delete;
};

Ptr<GridGenIO> const& mgio_record_in(Ptr<GridGenIO> const& io, char const* cmd) {
  mgio_object(io, cmd, "the record");
  return io;
}

}  // namespace
%}

MGIO_PTR_OUT(ggVolume)
MGIO_PTR_OUT(ggCellRegions)
MGIO_PTR_OUT(ggFacetRegions)
MGIO_PTR_OUT(ggRefine)
MGIO_PTR_SELF(ggVolume)
MGIO_PTR_SELF(ggCellRegions)
MGIO_PTR_SELF(ggFacetRegions)
MGIO_PTR_SELF(ggRefine)

%define MGIO_CORNER_TESTS(cmd, count, ...)
  bool lt_3d(int i, double v) {
    Ptr<TArray1<double> > const w[] = {__VA_ARGS__};
    return mgio_corner_ok(w, count, i, cmd "_lt_3d") && $self->lt_3d(i, v);
  }
  bool le_3d(int i, double v) {
    Ptr<TArray1<double> > const w[] = {__VA_ARGS__};
    return mgio_corner_ok(w, count, i, cmd "_le_3d") && $self->le_3d(i, v);
  }
  bool gt_3d(int i, double v) {
    Ptr<TArray1<double> > const w[] = {__VA_ARGS__};
    return mgio_corner_ok(w, count, i, cmd "_gt_3d") && $self->gt_3d(i, v);
  }
  bool ge_3d(int i, double v) {
    Ptr<TArray1<double> > const w[] = {__VA_ARGS__};
    return mgio_corner_ok(w, count, i, cmd "_ge_3d") && $self->ge_3d(i, v);
  }
%enddef

class ggVolume {
 public:
  Ptr<TArray1<double> > p1, p2, p3, p4;
  virtual ~ggVolume();
};
%extend ggVolume {
  ggVolume(Ptr<GridGenIO> const& io, double defvalue) {
    return new ggVolume(mgio_record_in(io, "new_ggVolume"), defvalue);
  }
  MGIO_CORNER_TESTS("ggVolume", 4, $self->p1, $self->p2, $self->p3, $self->p4)
}

class ggCellRegions {
 public:
  Ptr<TArray1<double> > p1, p2, p3, p4;
  virtual ~ggCellRegions();
};
%extend ggCellRegions {
  ggCellRegions(Ptr<GridGenIO> const& io, double eps, double defregion) {
    return new ggCellRegions(mgio_record_in(io, "new_ggCellRegions"), eps,
                             mgio_int(defregion, "new_ggCellRegions", "defregion"));
  }
  MGIO_CORNER_TESTS("ggCellRegions", 4, $self->p1, $self->p2, $self->p3, $self->p4)
}

class ggFacetRegions {
 public:
  Ptr<TArray1<double> > p1, p2, p3;
  virtual ~ggFacetRegions();
};
%extend ggFacetRegions {
  ggFacetRegions(Ptr<GridGenIO> const& io, double eps, double defregion) {
    return new ggFacetRegions(mgio_record_in(io, "new_ggFacetRegions"), eps,
                              mgio_int(defregion, "new_ggFacetRegions", "defregion"));
  }
  bool eq_3d(int i, double v) {
    Ptr<TArray1<double> > const w[] = {$self->p1, $self->p2, $self->p3};
    return mgio_corner_ok(w, 3, i, "ggFacetRegions_eq_3d") && $self->eq_3d(i, v);
  }
  MGIO_CORNER_TESTS("ggFacetRegions", 3, $self->p1, $self->p2, $self->p3)
}

class ggRefine {
 public:
  double vol, e1, e2, e3, e4;
  virtual ~ggRefine();
  double emax_3d();
};
%extend ggRefine {
  ggRefine(bool pointmode, Ptr<GridGenIO> const& io, double defvalue, Ptr<TArray1<double> > const& pointvalues,
           double vmin, double vmax) {
    return new ggRefine(pointmode, mgio_record_in(io, "new_ggRefine"), defvalue, pointvalues, vmin, vmax);
  }
}

// The delete_ commands: the object lets go of its record and views, the
// pointer of its object.
%extend ggVolume { void _release() { mgio_release($self); } }
%extend ggCellRegions { void _release() { mgio_release($self); } }
%extend ggFacetRegions { void _release() { mgio_release($self); } }
%extend ggRefine { void _release() { mgio_release($self); } }
%extend Ptr<ggVolume> { void _unref() { *$self = Ptr<ggVolume>(); } }
%extend Ptr<ggCellRegions> { void _unref() { *$self = Ptr<ggCellRegions>(); } }
%extend Ptr<ggFacetRegions> { void _unref() { *$self = Ptr<ggFacetRegions>(); } }
%extend Ptr<ggRefine> { void _unref() { *$self = Ptr<ggRefine>(); } }

%template(PtrggVolume) Ptr<ggVolume>;
%template(PtrggCellRegions) Ptr<ggCellRegions>;
%template(PtrggFacetRegions) Ptr<ggFacetRegions>;
%template(PtrggRefine) Ptr<ggRefine>;
SWIGEXT_DELETE(ggVolume, ggVolume, mgio_release)
SWIGEXT_DELETE(ggCellRegions, ggCellRegions, mgio_release)
SWIGEXT_DELETE(ggFacetRegions, ggFacetRegions, mgio_release)
SWIGEXT_DELETE(ggRefine, ggRefine, mgio_release)

%rename(ggVolumeCreate) mgio_ggVolumeCreate;
%rename(ggCellRegionsCreate) mgio_ggCellRegionsCreate;
%rename(ggFacetRegionsCreate) mgio_ggFacetRegionsCreate;
%rename(ggRefineCreate) mgio_ggRefineCreate;
%rename(ggVolumeApply) mgio_ggVolumeApply;
%rename(ggCellRegionsApply) mgio_ggCellRegionsApply;
%rename(ggFacetRegionsApply) mgio_ggFacetRegionsApply;
%rename(ggRefineApply) mgio_ggRefineApply;
%inline %{
Ptr<ggVolume> mgio_ggVolumeCreate(Ptr<GridGenIO> const& io, double defvalue) {
  return ggVolumeCreate(mgio_record_in(io, "ggVolumeCreate"), defvalue);
}
Ptr<ggCellRegions> mgio_ggCellRegionsCreate(Ptr<GridGenIO> const& io, double eps, double defregion) {
  return ggCellRegionsCreate(mgio_record_in(io, "ggCellRegionsCreate"), eps,
                             mgio_int(defregion, "ggCellRegionsCreate", "defregion"));
}
Ptr<ggFacetRegions> mgio_ggFacetRegionsCreate(Ptr<GridGenIO> const& io, double eps, double defregion) {
  return ggFacetRegionsCreate(mgio_record_in(io, "ggFacetRegionsCreate"), eps,
                              mgio_int(defregion, "ggFacetRegionsCreate", "defregion"));
}
Ptr<ggRefine> mgio_ggRefineCreate(bool pointmode, Ptr<GridGenIO> const& io, double defvalue,
                                  Ptr<TArray1<double> > const& pointvalues, double vmin, double vmax) {
  return ggRefineCreate(pointmode, mgio_record_in(io, "ggRefineCreate"), defvalue, pointvalues, vmin, vmax);
}

Ptr<GridGenIO> mgio_ggVolumeApply(Ptr<ggVolume> const& o, lua_State* L) {
  GridGenIO& io = mgio_applicable(o, "ggVolumeApply");
  int const d = mgio_dim(io);
  bool const runs = d >= 1 && d <= 3;
  mgio_rows(io.cells, runs ? d + 1 : 0, io.points->nrow(), "ggVolumeApply", "cells");
  Ptr<TArray1<double> > const w[] = {o->p1, o->p2, o->p3, o->p4};
  if (runs) mgio_views(w, d + 1, "ggVolumeApply");
  mgio_views_closer const closer{o->p1, o->p2, o->p3, o->p4};
  ggConstraintCaller const caller(L);
  return ggVolumeApply(o);
}
Ptr<GridGenIO> mgio_ggCellRegionsApply(Ptr<ggCellRegions> const& o, lua_State* L) {
  GridGenIO& io = mgio_applicable(o, "ggCellRegionsApply");
  int const d = mgio_dim(io);
  bool const runs = d >= 1 && d <= 3;
  mgio_rows(io.cells, runs ? d + 1 : 0, io.points->nrow(), "ggCellRegionsApply", "cells");
  Ptr<TArray1<double> > const w[] = {o->p1, o->p2, o->p3, o->p4};
  if (runs) mgio_views(w, d + 1, "ggCellRegionsApply");
  mgio_views_closer const closer{o->p1, o->p2, o->p3, o->p4};
  ggConstraintCaller const caller(L);
  return ggCellRegionsApply(o);
}
Ptr<GridGenIO> mgio_ggFacetRegionsApply(Ptr<ggFacetRegions> const& o, lua_State* L) {
  GridGenIO& io = mgio_applicable(o, "ggFacetRegionsApply");
  int const d = mgio_dim(io);
  bool const runs = d >= 1 && d <= 3;
  mgio_rows(io.facets, runs ? d : 0, io.points->nrow(), "ggFacetRegionsApply", "facets");
  Ptr<TArray1<double> > const w[] = {o->p1, o->p2, o->p3};
  if (runs) mgio_views(w, d, "ggFacetRegionsApply");
  mgio_views_closer const closer{o->p1, o->p2, o->p3};
  ggConstraintCaller const caller(L);
  return ggFacetRegionsApply(o);
}
// Every form reads one value per point of the record (the cells' corners,
// and in point mode one size per point).
Ptr<GridGenIO> mgio_ggRefineApply(Ptr<ggRefine> const& o, lua_State* L) {
  GridGenIO& io = mgio_applicable(o, "ggRefineApply");
  int const d = mgio_dim(io), np = io.points->nrow();
  bool const runs = d >= 1 && d <= 3;
  mgio_rows(io.cells, runs ? d + 1 : 0, np, "ggRefineApply", "cells");
  if ((runs || o->pointmode) && !o->pointvalues.get()) mgio_refuse("ggRefineApply", "the point values are empty");
  if (runs && o->pointvalues->nall() < np)
    mgio_refuse("ggRefineApply", std::to_string(o->pointvalues->nall()) + " point values for " +
                                     std::to_string(np) + " points");
  ggConstraintCaller const caller(L);
  return ggRefineApply(o);
}
%}

// Attaching a member: the object's value of the member's name, kept in a
// table of the state whose keys are weak (an object that is collected
// drops its functions). Other names stay refused as SWIG refuses them.
%{
namespace {

char mgio_members_key;

// The members table of the object at index 1 (created when `make`); false
// when there is none. Leaves the table (or nothing) on the stack.
bool mgio_members(lua_State* L, bool make) {
  lua_pushlightuserdata(L, &mgio_members_key);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, &mgio_members_key);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
  }
  lua_pushvalue(L, 1);
  lua_rawget(L, -2);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    if (!make) {
      lua_pop(L, 1);
      return false;
    }
    lua_newtable(L);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  lua_remove(L, -2);
  return true;
}

// __getitem (object, name): the attached value or nil.
int mgio_member_get(lua_State* L) {
  if (!mgio_members(L, false)) return lua_pushnil(L), 1;
  lua_pushvalue(L, 2);
  lua_rawget(L, -2);
  return 1;
}

// __setitem (object, name, value); the member's name is upvalue 1, the
// class name upvalue 2.
int mgio_member_set(lua_State* L) {
  char const* member = lua_tostring(L, lua_upvalueindex(1));
  if (lua_type(L, 2) != LUA_TSTRING || std::strcmp(lua_tostring(L, 2), member) != 0) {
    lua_pushfstring(L, "%s: no member '%s' to set (a script attaches '%s')", lua_tostring(L, lua_upvalueindex(2)),
                    lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : luaL_typename(L, 2), member);
    return lua_error(L);
  }
  mgio_members(L, true);
  lua_pushvalue(L, 2);
  lua_pushvalue(L, 3);
  lua_rawset(L, -3);
  return 0;
}

void mgio_member_methods(lua_State* L, swig_lua_class** classes) {
  static char const* const owners[][2] = {
      {"ggVolume", "constraint"},     {"PtrggVolume", "constraint"},   {"ggRefine", "constraint"},
      {"PtrggRefine", "constraint"},  {"ggCellRegions", "cellregion"}, {"PtrggCellRegions", "cellregion"},
      {"ggFacetRegions", "facetregion"}, {"PtrggFacetRegions", "facetregion"}};
  for (auto const& o : owners)
    for (swig_lua_class** c = classes; *c; ++c) {
      if (std::strcmp((*c)->name, o[0]) != 0) continue;
      SWIG_Lua_get_class_metatable(L, (*c)->fqname);
      if (lua_istable(L, -1)) {
        lua_pushcfunction(L, mgio_member_get);
        lua_setfield(L, -2, "__getitem");
        lua_pushstring(L, o[1]);
        lua_pushstring(L, o[0]);
        lua_pushcclosure(L, mgio_member_set, 2);
        lua_setfield(L, -2, "__setitem");
      }
      lua_pop(L, 1);
    }
}

}  // namespace
%}
%init %{
  mgio_member_methods(L, swig_SwigModule_classes);
%}
