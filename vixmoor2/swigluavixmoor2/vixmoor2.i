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

#include <stdexcept>

#include "array/array.h"
#include "stdsys/timer.h"
#include "vx2model/vx2model.h"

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

%exception {
  try {
    $action
  } catch (std::exception const& e) {
    SWIG_exception(SWIG_RuntimeError, e.what());
  }
}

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
  int firstnumber;
  double xmin, xmax, ymin, ymax, zmin, zmax;
  %immutable;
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
  void save_plc(const char* base, int firstindex);
  void save_plc2off(const char* base);
  void save_plc2stl(const char* name);
  void save_plc2ghs3d(const char* base);
  void detect_intersect(const char* name);
  void save_geom2lua(const char* base);
  void save_mesh2sg(const char* base);
  void save_mesh2sg_cut(const char* base);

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

%template(Ptrvixmoor2) Ptr<vixmoor2>;

objecttype vx2_file_object(const char* name);
bool vx2_know_fileformat(char* name);
bool vx2_load_object(Ptr<vixmoor2> model, objecttype kind, char* name);
void tmrSleep(double s);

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
int vx2lua_da1Edit(lua_State* L) {
  int n = (int)luaL_checknumber(L, 1);
  double* data = nullptr;
  if (!SWIG_IsOK(SWIG_ConvertPtr(L, 2, (void**)&data, SWIGTYPE_p_double, 0)))
    return luaL_argerror(L, 2, "a pointer to numbers expected");
  Ptr<TArray1<double>> a = da1Edit(n, data);
  if (!a) {
    lua_pushnil(L);
    return 1;
  }
  return _swigext_pushuserdata(L, new Ptr<TArray1<double>>(a), "Ptr<TArray1<double>>*", 1);
}
%}
