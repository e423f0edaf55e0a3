// The model's binding module "vixmoor2": the model class and the counted
// pointer `p` travels in, the record classes, the file kinds and a few free
// functions. Scripts, the terminal and the menus drive the model through it.
//
// The class below is the model as scripts see it, not its whole header:
// results the operations report only by message stay out of Lua, and the
// arrays, pools and lists the model owns are read-only, so that no script can
// point the model at storage it does not own.
%module vixmoor2

%{
#include <FL/Fl.H>

#include <cmath>
#include <stdexcept>

#include "array/array.h"
#include "luacxx/swigext_keep.h"
#include "luacxx/swigext_raise.h"
#include "stdsys/timer.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2writefile.h"

typedef qembra_142::qembramesh::list vx2list;
typedef qembra_142::qembramesh::memorypool vx2memorypool;

namespace {
template <class T>
T* vx2present(T* p, const char* what) {
  if (!p) throw std::invalid_argument(std::string(what) + ": the argument is nil");
  return p;
}
}  // namespace
%}

%include "exception.i"
%import "ptr.i"
%include "swigext_args.i"

// A fatal report a command reaches (the viewer's answer to the model's
// plane request among them) is the script's Lua error with the report's
// text, never the end of the program.
%exception {
  try {
    ErrorRaiseScope vx2_raise_scope;
    $action
  } catch (ErrorFatal const& e) {
    lua_pushstring(L, e.text.c_str());
    SWIG_fail;
  } catch (std::exception const& e) {
    SWIG_exception(SWIG_RuntimeError, e.what());
  }
}

// A saver whose file cannot be written (a full disk, a size limit, a folder
// that takes no file) raises the writer's message, so a script stops there
// instead of going on as after a save; the savers return nothing in Lua.
%define VX2_SAVER(Name)
%exception Name %{
  {
    unsigned const vx_failures = vx2query::last_write_failure().count;
    try {
      ErrorRaiseScope vx2_raise_scope;
      $action
    } catch (ErrorFatal const& e) {
      lua_pushstring(L, e.text.c_str());
      SWIG_fail;
    } catch (std::exception const& e) {
      SWIG_exception(SWIG_RuntimeError, e.what());
    }
    if (!result && vx2query::last_write_failure().count != vx_failures) {
      lua_pushfstring(L, "%s: %s", #Name, vx2query::last_write_failure().text.c_str());
      SWIG_fail;
    }
  }
%}
%typemap(out) bool Name ""
%enddef
VX2_SAVER(save_plc)
VX2_SAVER(save_plc2off)
VX2_SAVER(save_plc2stl)
VX2_SAVER(save_plc2ghs3d)
VX2_SAVER(save_mesh2sg)
VX2_SAVER(save_mesh2sg_cut)

// A nil object, or an empty model pointer, is an argument error, never a
// call on no object.
%typemap(check) SWIGTYPE* self %{
  if (!$1) {
    lua_pushfstring(L, "%s: the object is nil", "$symname");
    SWIG_fail;
  }
%}
%typemap(check) Ptr<vixmoor2>* self %{
  if (!$1 || !$1->get()) {
    lua_pushfstring(L, "%s: the model pointer is empty", "$symname");
    SWIG_fail;
  }
%}
%typemap(check) vx2Sphere*, vx2Cylinder*, vx2Simplex*, qembra_142::qembraio* %{
  if (!$1) {
    lua_pushfstring(L, "%s: argument %d is nil", "$symname", $argnum);
    SWIG_fail;
  }
%}

// Handles. A record pointer the model hands out is a userdata that also
// carries the stamp of the storage it points into (and, for numbers, how
// many of them it reaches). A handle whose storage was cleared, replaced or
// destroyed with its model is refused by every accessor and command, so no
// script reads or writes freed memory through it. Records made in Lua
// carry no stamp: they are the script's own and never enter the model.
%{
namespace {

// What a handle carries besides the runtime's own record, kept beside it:
// the registry table "vx2.handles" (weak keys) maps each handle to it, so
// the runtime's userdata is made and read by the runtime alone.
struct vx2handle {
  unsigned extent;  // numbers reachable from a number pointer, else 0
  bool lasting;     // its storage lives as long as what this handle keeps alive
  vx2life::stamp stamp;
};
char const* const kHandles = "vx2.handles";

void vx2push_handles(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kHandles);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  lua_pushstring(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, kHandles);
}

// The stamp of the handle at i (alive as long as the handle is), or null for
// any other value.
vx2handle const* vx2handle_at(lua_State* L, int i) {
  if (lua_type(L, i) != LUA_TUSERDATA) return nullptr;
  i = i > 0 ? i : lua_gettop(L) + i + 1;
  vx2push_handles(L);
  lua_pushvalue(L, i);
  lua_rawget(L, -2);
  vx2handle const* h = static_cast<vx2handle const*>(lua_touserdata(L, -1));
  lua_pop(L, 2);
  return h;
}

// The model the value at index i is (plain or through its pointer), or null.
vixmoor2* vx2model_at(lua_State* L, int i) {
  void* v = nullptr;
  if (lua_type(L, i) != LUA_TUSERDATA) return nullptr;
  if (SWIG_IsOK(SWIG_ConvertPtr(L, i, &v, SWIGTYPE_p_PtrT_vixmoor2_t, 0)))
    return v ? static_cast<Ptr<vixmoor2>*>(v)->get() : nullptr;
  if (SWIG_IsOK(SWIG_ConvertPtr(L, i, &v, SWIGTYPE_p_vixmoor2, 0))) return static_cast<vixmoor2*>(v);
  return nullptr;
}

// Pushes a result of a command or accessor whose object is at index 1: a
// model stamps it with the storage that holds it, a model's record passes its
// own stamp on to what lies inside it. What lies in storage that lasts as
// long as its owner (the model's own numbers, a record made in Lua) keeps
// that owner alive and is marked lasting.
void vx2push(lua_State* L, void* ptr, swig_type_info* type, unsigned extent, vx2life::stamp own) {
  if (!ptr) {
    lua_pushnil(L);
    return;
  }
  vx2life::stamp stamp = own;
  bool lasting = false, keep = false;
  vx2handle const* parent = vx2handle_at(L, 1);
  vixmoor2* m = stamp == 0 && !parent ? vx2model_at(L, 1) : nullptr;
  if (stamp == 0 && parent) {
    stamp = parent->stamp;
    lasting = keep = parent->lasting;
  } else if (m) {
    stamp = m->stamp_of(ptr);
    lasting = keep = stamp == m->stamps[vixmoor2::st_model];
  } else if (stamp == 0 && swigext_block(L, 1)) {
    // A record of the bindings without a stamp is one made in Lua: what lies
    // inside it lasts as long as the record.
    lasting = keep = true;
  }
  SWIG_NewPointerObj(L, ptr, type, 0);
  vx2push_handles(L);
  lua_pushvalue(L, -2);
  vx2handle* h = static_cast<vx2handle*>(lua_newuserdata(L, sizeof(vx2handle)));
  h->extent = extent;
  h->lasting = lasting;
  h->stamp = stamp;
  lua_rawset(L, -3);
  lua_pop(L, 1);
  if (keep) swigext_keep_value(L, -1, 1);
}

// False, with the error text pushed, when the value at i is a handle whose
// storage is gone.
bool vx2fresh(lua_State* L, int i, char const* cmd, int arg) {
  vx2handle const* h = vx2handle_at(L, i);
  if (!h || h->stamp == 0 || vx2life::alive(h->stamp)) return true;
  lua_pushfstring(L, "%s: argument %d is a record that is gone (its list was cleared or replaced)",
                  cmd, arg);
  return false;
}

// False, with the error text pushed, unless the value at i is a live record
// of the user geometry of the model at index 1. A model that is no model is
// left to the object check that follows.
bool vx2made_here(lua_State* L, int i, char const* cmd, int arg) {
  if (lua_isnil(L, i)) {
    lua_pushfstring(L, "%s: argument %d is nil", cmd, arg);
    return false;
  }
  if (!vx2fresh(L, i, cmd, arg)) return false;
  vixmoor2* m = vx2model_at(L, 1);
  vx2handle const* h = vx2handle_at(L, i);
  if (!m || (h && h->stamp == m->stamps[vixmoor2::st_geom])) return true;
  lua_pushfstring(L, "%s: argument %d is a record this model did not make", cmd, arg);
  return false;
}

// The numbers a number pointer at i reaches: those a model's handle
// carries, none for any other pointer.
unsigned vx2extent(lua_State* L, int i) {
  vx2handle const* h = vx2handle_at(L, i);
  return h ? h->extent : 0;
}

}  // namespace
%}

%define VX2_RECORD_TYPEMAPS(T)
%typemap(in, checkfn="SWIG_isptrtype") T* %{
  if (!SWIG_IsOK(SWIG_ConvertPtr(L, $input, (void**)&$1, $descriptor, 0)))
    SWIG_fail_ptr("$symname", $argnum, $descriptor);
  if (!vx2fresh(L, $input, "$symname", $argnum)) SWIG_fail;
%}
%typemap(out) T* %{
  if ($owner)
    SWIG_NewPointerObj(L, (void*)$1, $descriptor, $owner);
  else
    vx2push(L, (void*)$1, $descriptor, 0, 0);
  SWIG_arg++;
%}
%enddef
VX2_RECORD_TYPEMAPS(vx2Point)
VX2_RECORD_TYPEMAPS(vx2Segment)
VX2_RECORD_TYPEMAPS(vx2Triangle)
VX2_RECORD_TYPEMAPS(vx2Tetrahedron)
VX2_RECORD_TYPEMAPS(vx2Simplex)
VX2_RECORD_TYPEMAPS(vx2Sphere)
VX2_RECORD_TYPEMAPS(vx2Cylinder)
VX2_RECORD_TYPEMAPS(vx2String)
VX2_RECORD_TYPEMAPS(vx2VoroSubface)
VX2_RECORD_TYPEMAPS(vx2VoroCell)

// The point array of a sphere or cylinder lives until its next computation
// or release, not as long as the record: it carries a stamp of its own.
%typemap(out) vx2Point* plist %{
  vx2push(L, (void*)$1, $descriptor, 0, vx2life::points_stamp($1));
  SWIG_arg++;
%}

// The records a model command keeps or follows must be the model's own,
// from its user geometry, and still there.
%typemap(in, checkfn="SWIG_isptrtype") vx2Simplex* s, vx2Sphere* s, vx2Cylinder* c %{
  if (!SWIG_IsOK(SWIG_ConvertPtr(L, $input, (void**)&$1, $descriptor, 0)))
    SWIG_fail_ptr("$symname", $argnum, $descriptor);
  if (!vx2made_here(L, $input, "$symname", $argnum)) SWIG_fail;
%}

// Fixed arrays of numbers in records and in the model: read as a handle
// that knows its length; written only from such a handle that reaches as
// many numbers.
%typemap(out) double [ANY] %{
  vx2push(L, (void*)$1, $descriptor(double*), $1_dim0, 0);
  SWIG_arg++;
%}
%typemap(in, checkfn="SWIG_isptrtype") double [ANY] %{
  if (!SWIG_IsOK(SWIG_ConvertPtr(L, $input, (void**)&$1, $descriptor(double*), 0)))
    SWIG_fail_ptr("$symname", $argnum, $descriptor(double*));
  if (!vx2fresh(L, $input, "$symname", $argnum)) SWIG_fail;
  if (!$1 || vx2extent(L, $input) < $1_dim0) {
    lua_pushfstring(L, "%s: argument %d does not hold %d numbers", "$symname", $argnum, $1_dim0);
    SWIG_fail;
  }
%}

// The number cells the boxes answer through: a model's handle must still
// be there (pointers of other modules are taken as they are).
%typemap(in, checkfn="SWIG_isptrtype") double* %{
  if (!SWIG_IsOK(SWIG_ConvertPtr(L, $input, (void**)&$1, $descriptor, 0)))
    SWIG_fail_ptr("$symname", $argnum, $descriptor);
  if (!vx2fresh(L, $input, "$symname", $argnum)) SWIG_fail;
%}

// A file kind is one of the enumerators.
%typemap(in, checkfn="lua_isnumber") objecttype %{ {
    double const vx_n = lua_tonumber(L, $input);
    if (!(vx_n >= NONE && vx_n <= GHS3DMESH) || !swigext_whole(vx_n)) {
      lua_pushfstring(L, "%s: argument %d is no file kind (NONE to GHS3DMESH)", "$symname", $argnum);
      SWIG_fail;
    }
    $1 = (objecttype)(int)vx_n;
  } %}

// What the model keeps track of itself: a point's number, an element's
// corners, neighbours, table indices and derived centres, a simplex's
// corner count, the point arrays of spheres and cylinders. Scripts read
// them; writing one would point the model at storage it does not own or
// make it index outside its tables.
%immutable vx2Point::marker;
%immutable vx2Segment::p;
%immutable vx2Segment::marker;
%immutable vx2Triangle::p;
%immutable vx2Triangle::n;
%immutable vx2Triangle::e;
%immutable vx2Triangle::marker;
%immutable vx2Triangle::cent;
%immutable vx2Triangle::norm;
%immutable vx2Tetrahedron::p;
%immutable vx2Tetrahedron::n;
%immutable vx2Tetrahedron::region;
%immutable vx2Tetrahedron::cent;
%immutable vx2Simplex::k;
%immutable vx2Simplex::p;
%immutable vx2Sphere::plist;
%immutable vx2Cylinder::plist;
%immutable vx2VoroSubface::isridge;
%immutable vx2VoroCell::cell;
%immutable vx2VoroCell::flist;
%immutable vx2VoroCell::hlist;

%include "vx2model/vx2records.h"

namespace qembra_142 {
class qembraio;
}
class vx2list;
class vx2memorypool;

class vixmoor2 {
 public:
  vixmoor2();
  ~vixmoor2();

  double trans_value;
  double eps3d;
  int quiet;
  int verbose;
  double xmin, xmax, ymin, ymax, zmin, zmax;
  %immutable;
  int firstnumber;  // the loader's, which every point lookup relies on
  int pointlistlen;
  vx2Point* pointlist;
  int segmentlistlen;
  vx2Segment* segmentlist;
  int trianglelistlen;
  vx2Triangle* trianglelist;
  int tetrahedronlistlen;
  vx2Tetrahedron* tetrahedronlist;
  int regiontetlistlen;
  vx2Tetrahedron* regiontetlist;
  int boundtrilistlen;
  vx2Triangle* boundtrilist;
  int vpointlistlen;
  vx2Point* vpointlist;
  int vedgelistlen;
  vx2Simplex* vedgelist;
  vx2list* vfacelist;
  vx2list* vcelllist;
  int addpointlistlen;
  vx2Point* addpointlist;
  vx2memorypool* simpool;
  vx2memorypool* sphpool;
  vx2memorypool* cylpool;
  vx2list* dsimlist;
  vx2list* dsphlist;
  vx2list* dcyllist;
  vx2list* vectlist;
  vx2list* stringlist;
  %mutable;
  unsigned int switch_edge, switch_facetfill, switch_segment, switch_vertex, switch_vertexball,
      switch_vertexlabel, switch_facetlabel, switch_cutplane, switch_shrink, switch_material,
      switch_boundarymarker, switch_highlight, switch_sphere, switch_cylinder, switch_region,
      switch_bound, switch_liftmap, switch_projmap, switch_vector, switch_transparent,
      switch_vorovertex, switch_voroedge, switch_voroface, switch_vorofaceclr, switch_vorocell;
  double dtest[3];

  void clear(const char* word);
  void set(const char* word, const char* value);
  void print(const char* word);
  void cut();

  vx2Point* find_pt(int n);
  vx2Tetrahedron* find_tet(int a, int b, int c, int d);
  vx2Tetrahedron* find_face(int a, int b, int c);
  vx2Triangle* find_subface(int a, int b, int c);
  vx2Segment* find_subseg(int a, int b);
  void find_tets_have_face(int a, int b, int c);
  void find_tets_have_edge(int a, int b);
  void find_tets_have_pt(int a);
  void find_subs_have_edge(int a, int b);
  void find_subs_have_pt(int a);
  vx2Simplex* find_0_simplex(int a);
  vx2Simplex* find_1_simplex(int a, int b);
  vx2Simplex* find_2_simplex(int a, int b, int c);
  vx2Simplex* find_3_simplex(int a, int b, int c, int d);

  vx2Simplex* create_pt(int n, double x, double y, double z);
  vx2Simplex* create_pt_interpolate2(int n, int a, int b, double t);
  vx2Simplex* create_pt_interpolate3(int n, int a, int b, int c, double u, double v);
  vx2Simplex* create_pt_translate_vector(int n, int q, double dist, int a, int b);
  vx2Simplex* create_pt_translate_normal(int n, int q, double dist, int a, int b, int c);
  vx2Simplex* create_pt_project_on_face(int n, int q, int a, int b, int c);
  vx2Simplex* create_pt_rotate(int n, int q, double angle, int a, int b);
  vx2Simplex* create_pt_inter_plane_line(int n, int a, int b, int c, int d, int e);
  vx2Simplex* create_seg(int a, int b);
  vx2Simplex* create_tri(int a, int b, int c);
  vx2Simplex* create_tet(int a, int b, int c, int d);
  vx2Sphere* create_sphere(double cx, double cy, double cz, double r);
  vx2Sphere* create_sphere(double cx, double cy, double cz, double nx, double ny, double nz,
                           double r);
  vx2Sphere* create_sphere_pt(int a, double r);
  vx2Sphere* create_sphere_seg(int a, int b);
  vx2Sphere* create_sphere_tri(int a, int b, int c);
  vx2Sphere* create_sphere_tet(int a, int b, int c, int d);
  vx2Cylinder* create_cylinder(double x1, double y1, double z1, double x2, double y2, double z2,
                               double r);
  vx2Cylinder* create_cylinder(int a, int b, double r);

  bool calc_sphere_pts(vx2Sphere* s);
  bool calc_cylinder_pts(vx2Cylinder* c);
  void save_sphere(vx2Sphere* s, int first, const char* name);
  void save_cylinder(vx2Cylinder* c, int first, const char* name);

  void draw_pt(int a);
  void draw_tet(int a, int b, int c, int d);
  void draw_ntet(int a, int b, int c, int d);
  void draw_subface(int a, int b, int c);
  void draw_subseg(int a, int b);
  void draw_simplex(vx2Simplex* s);
  void draw_add_tet(int a, int b, int c, int d);
  void draw_add_subface(int a, int b, int c);
  void draw_add_subseg(int a, int b);
  void draw_vector(int a, double dx, double dy, double dz);
  void draw_sphere(vx2Sphere* s, int n, const char* name);
  void draw_circle(vx2Sphere* s, int n, const char* name);
  void draw_cylinder(vx2Cylinder* c, int n, const char* name);
  void draw_bbox(double x1, double y1, double z1, double x2, double y2, double z2);
  void show_startriang(int a, double r);
  void show_vector(int a, double dx, double dy, double dz, double scale);
  void show_vector(double x1, double y1, double z1, double x2, double y2, double z2);
  void show_vector_pt(int a, int b);

  void show_region(const char* text);
  void show_bound(const char* text);
  void show_string(double x, double y, double z, const char* text);
  void show_caption(int a, double dx, double dy, double dz, const char* text);
  void show_vorocell(int cell, double r);
  void show_subset_cutsphere(double cx, double cy, double cz, double radius, const char* mode);
  void show_subset_cutsphere_tet(int a, int b, int c, int d, const char* mode);
  void show_subset_cutplane(int a, int b, int c, const char* mode);
  void show_subset_cutpoint(int a, int b, int c, int d, const char* mode);
  void show_subset_delaunay(int a, int b, int c, const char* name);
  void set_boundmarker(int m, int side, double nx, double ny, double nz);
  void set_boundmarkerinball(int m, int side, double nx, double ny, double nz, double cx,
                             double cy, double cz, double radius);

  void out_subset();
  void do_perturbation(int a, int b, int c, double dist, int shift);
  void interpolate3dvectorfield(const char* name);
  void calcvectornorms(const char* name);
  void calcvectornormsizemap(const char* name, double a, double b);

  int test_insphere_seg(int a, int b, int t);
  int test_insphere_tri(int a, int b, int c, int t);
  int test_insphere(int a, int b, int c, int d, int t);
  int test_orient3d(int a, int b, int c, int d);
  int test_orient4d(int a, int b, int c, int d, int e, double wa, double wb, double wc,
                    double wd, double we);
  double distance(int a, int b);
  double shortdistance(int a, int b, int c, int d);
  double interiorangle(int a, int b, int c);
  void facenormal(int a, int b, int c);
  void tell_tetqual(int a, int b, int c, int d);

  bool load_plc(const char* name);
  bool load_plc_io(qembra_142::qembraio* io);
  bool load_mesh(const char* name);
  bool load_mesh_io(qembra_142::qembraio* io);
  bool load_addpoint(const char* base);
  bool load_addpoint_io(qembra_142::qembraio* io);
  bool load_off(const char* name);
  bool load_ply(const char* name);
  bool load_stl(const char* name);
  bool load_medit(const char* name);
  void shiftfaceindices(const char* meshname, const char* outname, int shift, int marker);
  bool load_voronoi2d(const char* name);
  bool load_voronoi3d(const char* name, int flag);

  bool conv_ghs3d(const char* name);
  bool conv_ghs3dmesh(const char* name);
  bool conv_gid(const char* name);
  bool conv_plc2grummp(const char* name);
  bool save_plc(const char* base, int firstindex);
  bool save_plc2off(const char* base);
  bool save_plc2stl(const char* name);
  bool save_plc2ghs3d(const char* base);
  void detect_intersect(const char* name);
  void save_geom2lua(const char* base);
  bool save_mesh2sg(const char* base);
  bool save_mesh2sg_cut(const char* base);

  void apply();
};

// The two boxes answer through six number cells (such as the ones mbase's
// pointer helpers make); the model takes references.
%extend vixmoor2 {
  void calc_geom_bbox(double* x0, double* x1, double* y0, double* y1, double* z0, double* z1) {
    $self->calc_geom_bbox(*vx2present(x0, "xmin"), *vx2present(x1, "xmax"),
                          *vx2present(y0, "ymin"), *vx2present(y1, "ymax"),
                          *vx2present(z0, "zmin"), *vx2present(z1, "zmax"));
  }
  bool calc_sel_bbox(double* x0, double* x1, double* y0, double* y1, double* z0, double* z1) {
    return $self->calc_sel_bbox(*vx2present(x0, "xmin"), *vx2present(x1, "xmax"),
                                *vx2present(y0, "ymin"), *vx2present(y1, "ymax"),
                                *vx2present(z0, "zmin"), *vx2present(z1, "zmax"));
  }
}

// The plain model __deref__ hands out keeps its pointer's count, so it
// lives as long as Lua holds it.
PTR_DEREF_KEEPS(vixmoor2)
%template(Ptrvixmoor2) Ptr<vixmoor2>;

objecttype vx2_file_object(const char* name);
bool vx2_know_fileformat(char* name);
bool vx2_load_object(Ptr<vixmoor2> model, objecttype kind, char* name);

// A sleep of a number of seconds that a time can hold.
%rename(tmrSleep) vx2lua_tmrSleep;
%inline %{
void vx2lua_tmrSleep(double s) {
  if (!tmrSleepable(s))
    throw std::invalid_argument("tmrSleep: argument 1 is no number of seconds (0 to 1e9)");
  tmrSleep(s);
}
%}

%inline %{
// One pass over pending GUI events without waiting.
void wWait() { Fl::wait(0); }
// The GUI event loop, until no window is left.
void wRun() { Fl::run(); }
%}

// da1Edit hands out an mbase array: pushed by its type name, so that this
// module need not wrap the array classes again.
%native(da1Edit) int vx2lua_da1Edit(lua_State* L);
%{
// The count must lie within the numbers the pointer reaches, and the array
// must not outlive them: only a handle to lasting numbers (p.dtest, the
// centre of a record made in Lua) qualifies, and the array keeps it alive.
// Numbers in the model's lists and pools go when the model clears them,
// while the array would still reach into them.
int vx2lua_da1Edit(lua_State* L) {
  double const n = luaL_checknumber(L, 1);
  if (!swigext_int_ok(n) || !swigext_whole(n))
    return luaL_error(L, "da1Edit: argument 1 out of the int range");
  double* data = nullptr;
  if (!SWIG_IsOK(SWIG_ConvertPtr(L, 2, (void**)&data, SWIGTYPE_p_double, 0)))
    return luaL_argerror(L, 2, "a pointer to numbers expected");
  if (!vx2fresh(L, 2, "da1Edit", 2)) return lua_error(L);
  vx2handle const* h = vx2handle_at(L, 2);
  if (data && !(h && h->lasting))
    return luaL_error(L, "da1Edit: argument 2 is no numbers that last as long as the array");
  if (data && n > vx2extent(L, 2))
    return luaL_error(L, "da1Edit: argument 1 (%d) is more than the %d numbers argument 2 holds",
                      (int)n, (int)vx2extent(L, 2));
  Ptr<TArray1<double>> a = da1Edit((int)n, data);
  if (!a) {
    lua_pushnil(L);
    return 1;
  }
  _swigext_pushuserdata(L, new Ptr<TArray1<double>>(a), "Ptr<TArray1<double>>*", 1);
  swigext_keep_value(L, -1, 2);
  return 1;
}
%}
