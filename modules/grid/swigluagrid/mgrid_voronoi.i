// The Voronoi snippet commands of mgrid: construction by either assembly,
// the members, the dump, and the circumcentre and vector helpers. A grid the
// assembly cannot close, a path that cannot be written or a vector that is
// too short raise a Lua error naming the cause; the script goes on.
%{
#include "grid/voronoisnippets.h"
%}

enum VoronoiAssemblyType { Edgewise = 0, Cellwise = 1 };

// The snippets' grid reads as a counted copy of its pointer.
PTR_MEMBER_COPY(Grid, grid)

%nodefaultctor VoronoiSnippets;
class VoronoiSnippets {
 public:
  int NCellFaces;
  int NBoundaryFaces;
  VoronoiAssemblyType asmtype;
  Ptr<Grid> grid;
  Ptr<TArray2<double> > VCoord;
  Ptr<TArray2<int> > VFaces;
  int dim;
  double eps;
  int test;
  int debugface() const;
  void debugface(int f);
};
%extend VoronoiSnippets {
  VoronoiSnippets(Ptr<Grid> const& g, int type) {
    mg_grid(g, "new_VoronoiSnippets");
    return new VoronoiSnippets(g, (VoronoiAssemblyType)(unsigned)type);
  }
  ~VoronoiSnippets() { delete $self; }
  void dump(char const* path) {
    if (!$self->dump(path)) mg_refuse("dump", std::string("cannot write '") + (path ? path : "") + "'");
  }
}
%typemap(check) Ptr<VoronoiSnippets>* self %{
  if (!$1 || !$1->get()) {
    lua_pushfstring(L, "%s: the snippets pointer is empty", "$symname");
    SWIG_fail;
  }
%}
PTR_DEREF_KEEPS(VoronoiSnippets)
%template(PtrVoronoiSnippets) Ptr<VoronoiSnippets>;

%rename(vsCreate) mg_vsCreate;
%rename(vsCreateCellwise) mg_vsCreateCellwise;
%rename(vsCreateEdgewise) mg_vsCreateEdgewise;
%rename(vsDump) mg_vsDump;
%inline %{
Ptr<VoronoiSnippets> mg_vsCreate(Ptr<Grid> const& g, int type) {
  mg_grid(g, "vsCreate");
  return vsCreate(g, (VoronoiAssemblyType)(unsigned)type);
}
Ptr<VoronoiSnippets> mg_vsCreateCellwise(Ptr<Grid> const& g) { mg_grid(g, "vsCreateCellwise"); return vsCreateCellwise(g); }
Ptr<VoronoiSnippets> mg_vsCreateEdgewise(Ptr<Grid> const& g) { mg_grid(g, "vsCreateEdgewise"); return vsCreateEdgewise(g); }
void mg_vsDump(Ptr<VoronoiSnippets> const& vs, char const* path) {
  if (!vs) mg_refuse("vsDump", "argument 'vs' is empty");
  if (!vsDump(vs, path)) mg_refuse("vsDump", std::string("cannot write '") + (path ? path : "") + "'");
}
%}

Ptr<TArray1<double> > tetcircumcenter3d(Ptr<TArray1<double> > p1, Ptr<TArray1<double> > p2,
                                        Ptr<TArray1<double> > p3, Ptr<TArray1<double> > p4);
Ptr<TArray1<double> > tricircumcenter3d(Ptr<TArray1<double> > p1, Ptr<TArray1<double> > p2, Ptr<TArray1<double> > p3);
Ptr<TArray1<double> > tricircumcenter2d(Ptr<TArray1<double> > p1, Ptr<TArray1<double> > p2, Ptr<TArray1<double> > p3);
Ptr<TArray1<double> > edgecenter3d(Ptr<TArray1<double> > p1, Ptr<TArray1<double> > p2);
Ptr<TArray1<double> > edgecenter2d(Ptr<TArray1<double> > p1, Ptr<TArray1<double> > p2);
double dist3d(Ptr<TArray1<double> > p1, Ptr<TArray1<double> > p2);
double dist2d(Ptr<TArray1<double> > p1, Ptr<TArray1<double> > p2);
void copy3d(Ptr<TArray1<double> > a, Ptr<TArray1<double> > b);
void copy2d(Ptr<TArray1<double> > a, Ptr<TArray1<double> > b);
void add3d(Ptr<TArray1<double> > a, Ptr<TArray1<double> > b);
void add2d(Ptr<TArray1<double> > a, Ptr<TArray1<double> > b);

%luacode %{
local m = mgrid
m.new_VoronoiSnippets = m.VoronoiSnippets
m.delete_VoronoiSnippets = m._own_kind("VoronoiSnippets*")
m.new_PtrVoronoiSnippets = m.PtrVoronoiSnippets
m.delete_PtrVoronoiSnippets = m._own_kind("Ptr<VoronoiSnippets>*")
m.PtrVoronoiSnippets___deref__ = function(p) return p:__deref__() end
for _, c in ipairs({"VoronoiSnippets", "PtrVoronoiSnippets"}) do
  m[c .. "_dump"] = function(v, path) return v:dump(path) end
  m[c .. "_debugface"] = function(v, ...) return v:debugface(...) end
  for _, f in ipairs({"NCellFaces", "NBoundaryFaces", "asmtype", "grid", "VCoord", "VFaces", "dim", "eps", "test"}) do
    m[c .. "_" .. f .. "_get"] = function(v) return v[f] end
    m[c .. "_" .. f .. "_set"] = function(v, x) v[f] = x end
  end
end
%}
