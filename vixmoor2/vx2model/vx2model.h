// The mesh model `vixmoor2`: the program's document. One tetrahedral mesh or
// PLC in records of its own, the tables derived from it, the user's geometry,
// the display switches the drawing code reads, and the loaders, writers and
// converters that move it to and from files.
//
// Every operation that reaches the generator catches the integers it throws:
// a failure prints the generator's lines (and the operation's own line),
// returns false and leaves the model as it was.
#ifndef VX2MODEL_VX2MODEL_H
#define VX2MODEL_VX2MODEL_H

#include <deque>
#include <memory>
#include <string>

#include "luacxx/luacxx.h"
#include "qembra142/qembramesh.h"
#include "stdcxx/ptr.h"
#include "stdcxx/sig.h"
#include "vx2model/vx2lifetime.h"
#include "vx2model/vx2records.h"

struct vx2Loaded;
class vx2lookupindex;

class vixmoor2 {
public:
  typedef qembra_142::qembramesh::list list;
  typedef qembra_142::qembramesh::memorypool memorypool;

  vixmoor2();
  ~vixmoor2();
  vixmoor2(const vixmoor2&) = delete;
  vixmoor2& operator=(const vixmoor2&) = delete;

  // ---------------------------------------------------------------- records
  char filename[1024];  // the Voronoi loader's file, emptied by clear("all")
  double vertexcolor[4];
  double edgecolor[4];
  double facetcolor[4];
  double segcolor[4];
  double textcolor[4];
  double cutelemcolor[4];
  double highlightcolor[4];
  double transcolor[4];
  double sphcolor[4];
  double cylcolor[4];
  double vorovertexcolor[4];
  double voroedgecolor[4];
  double vorofacecolor[4];
  double vorocellcolor[4];
  double trans_value;
  double eps3d;
  int quiet;
  int verbose;
  int firstnumber;
  double xmin, xmax, ymin, ymax, zmin, zmax;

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
  list* vfacelist;  // of vx2VoroSubface
  list* vcelllist;  // of vx2VoroCell
  int addpointlistlen;
  vx2Point* addpointlist;

  memorypool* simpool;  // vx2Simplex
  memorypool* sphpool;  // vx2Sphere
  memorypool* cylpool;  // vx2Cylinder
  list* dsimlist;       // vx2Simplex*
  list* dsphlist;       // vx2Sphere*
  list* dcyllist;       // vx2Cylinder*
  list* vectlist;       // vector records (vx2Simplex layout)
  list* stringlist;     // vx2String

  int cuttetlistlen;
  vx2Tetrahedron** cuttetlist;
  int cutsimlistlen;
  vx2Simplex** cutsimlist;
  list* regiontable;  // distinct region values, ascending
  list* boundtable;   // distinct boundary markers, ascending
  int* pointmarks;    // pointlistlen + 1 entries, indexed by point number
  int objectkind;     // 0 none, 1 PSLG, 2 PLC, 3 MESH, 4 GEOM

  unsigned int switch_edge;
  unsigned int switch_facetfill, switch_segment, switch_vertex, switch_vertexball,
      switch_vertexlabel, switch_facetlabel, switch_cutplane, switch_shrink, switch_material,
      switch_boundarymarker, switch_highlight, switch_sphere, switch_cylinder, switch_region,
      switch_bound, switch_liftmap, switch_projmap, switch_vector, switch_transparent,
      switch_vorovertex, switch_voroedge, switch_voroface, switch_vorofaceclr, switch_vorocell;
  double vertexballradius;
  int vertexballres;
  int seglinewidth;
  double dtest[3];
  double shrinkfactor;
  // Copies of the additional points that drawn simplices stand on, so that
  // a new or narrowed additional point list leaves the drawing intact.
  std::deque<vx2Point> addcorners;

  // ------------------------------------------------- lifetime of storage
  // The kinds of storage a script's handle can point into. Each kind's stamp
  // is renewed whenever that storage is released or replaced and retired
  // with the model, so a handle that kept the old stamp is known stale.
  enum storage { st_points, st_mesh, st_add, st_region, st_bound, st_voronoi, st_geom, st_model,
                 st_kinds };
  vx2life::stamp stamps[st_kinds];
  void renew(storage k);
  // The stamp of the storage that holds the record at r: the model's lists
  // and arrays by address, anything else the model hands out lives in its
  // pools.
  vx2life::stamp stamp_of(const void* r) const;

  // ------------------------------------------- signals, slots, interpreter
  // Declared in construction order; members are destroyed in reverse, which
  // is the order the model must release them in.
  Signal sig_changed;
  Slot<vixmoor2> sl_draw_gl_object_pre;
  Slot<vixmoor2> sl_draw_gl_object;
  Slot<vixmoor2> sl_legenddraw;
  Signal1<std::string> sig_title;
  Signal1<double*> sig_plane_request;
  Slot2<vixmoor2, double, double> sl_shrink_3d;
  Slot<vixmoor2> sl_shrink_3d_default;
  LuaState lstate;  // the process-wide interpreter, never owned
  Ptr<int> tok_pre, tok_draw, tok_legend;
  Ptr<LuaObjRef> w_switch;
  Slot<vixmoor2> sl_switch;

  // ------------------------------------------------ object and drawing slots
  void block();
  void unblock();
  void get_plane(double* a, double* b, double* c, double* d);
  void on_shrink_3d(double first, double second);
  void on_shrink_3d_default();
  void on_draw_gl_object_pre();
  void on_draw_gl_object();
  void on_legenddraw();

  // ---------------------------------------------------------- drawings
  // The frame, the mode drawings, the object drawings, the display defaults
  // and the switches each mode offers (vx2draw*.cpp, vx2defaults.cpp).
  void get_bbox(double* min, double* max);
  bool have_feature(const char* name);
  void set_defaults();
  void set_defaults_PSLG();
  void set_defaults_PLC();
  void set_defaults_MESH();
  void set_defaults_GEOM();
  void plcdraw();
  void meshdraw();
  void geomdraw();
  void addpointdraw();
  void vectordraw();
  void spheredraw();
  void cylinderdraw();
  void stringdraw();
  void liftmapdraw();
  void projmapdraw();
  void voronoidraw();
  // Slots of the cut arrays: they are only trusted while the array exists.
  int cuttetlistsize = 0;
  int cutsimlistsize = 0;

  // ------------------------------------------------------- switch table
  int set_switchobj(const LuaObj& obj);
  void connectobj();
  int readobj();
  void readobj_slot() { readobj(); }
  void writeobj();
  void apply();

  // ------------------------------------------------------------ commands
  void set(const char* word, const char* value);
  void print(const char* word);
  void clear(const char* word);

  // ------------------------------------------------------------- loaders
  // True only when the whole object was read (and meshed) into the model.
  bool load_plc(const char* name);
  bool load_plc_io(qembra_142::qembraio* io);
  bool load_mesh(const char* name);
  bool load_mesh_io(qembra_142::qembraio* io);
  bool load_off(const char* name);
  bool load_ply(const char* name);
  bool load_stl(const char* name);
  bool load_medit(const char* name);
  bool load_addpoint(const char* base);
  // The Voronoi diagram of the model's mesh file (the argument names it only
  // when the model holds no file name); flag nonzero adds the unbounded
  // parts. False, with the Voronoi data cleared, when it cannot be made.
  bool load_voronoi3d(const char* name, int flag);
  // A diagram written by the generator: base.v.node and, when present,
  // base.v.edge.
  bool load_voronoi2d(const char* name);
  bool load_addpoint_io(qembra_142::qembraio* io);
  bool shiftfaceindices(const char* meshname, const char* outname, int shift, int marker);

  // ---------------------------------------------------- writers and checks
  // True only when every file was written and closed.
  bool save_plc(const char* base, int firstindex);
  bool save_plc2off(const char* base);
  bool save_plc2stl(const char* name);
  bool save_plc2ghs3d(const char* base);
  bool detect_intersect(const char* name);

  // ---------------------------------------------------------- converters
  bool conv_ghs3d(const char* name);
  bool conv_ghs3dmesh(const char* name);
  bool conv_gid(const char* name);
  bool conv_plc2grummp(const char* name);

  // ------------------------------------------------------------ lookups
  // Points are named by number; every lookup prints its hits unless quiet
  // and finds what a scan of the lists in order would find first, through
  // the lookup index. Numbers the mark table has no entry for match nothing
  // as corners, and the table is all zeros again on return.
  vx2lookupindex& lookups() { return *lookups_; }
  vx2Point* find_pt(int n);
  vx2Simplex* find_0_simplex(int a);
  vx2Simplex* find_1_simplex(int a, int b);
  vx2Simplex* find_2_simplex(int a, int b, int c);
  vx2Simplex* find_3_simplex(int a, int b, int c, int d);
  vx2Segment* find_subseg(int a, int b);
  vx2Triangle* find_subface(int a, int b, int c);
  vx2Tetrahedron* find_face(int a, int b, int c);
  vx2Tetrahedron* find_tet(int a, int b, int c, int d);
  void find_subs_have_pt(int a);
  void find_subs_have_edge(int a, int b);
  void find_tets_have_pt(int a);
  void find_tets_have_edge(int a, int b);
  void find_tets_have_face(int a, int b, int c);

  // ------------------------------------------------------ measurements
  int test_orient3d(int a, int b, int c, int d);
  int test_orient4d(int a, int b, int c, int d, int e, double wa, double wb, double wc,
                    double wd, double we);
  int test_insphere(int a, int b, int c, int d, int t);
  int test_insphere_tri(int a, int b, int c, int t);
  int test_insphere_seg(int a, int b, int t);
  double interiorangle(int a, int b, int c);
  double shortdistance(int a, int b, int c, int d);
  void facenormal(int a, int b, int c);
  double distance(int a, int b);
  void tell_tetqual(int a, int b, int c, int d);

  // ----------------------------------------------------- constructions
  // Records stay in their pools until clear; null when nothing was made.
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
  vx2Sphere* create_sphere(double cx, double cy, double cz, double nx, double ny, double nz,
                           double r);
  vx2Sphere* create_sphere(double cx, double cy, double cz, double r);
  vx2Sphere* create_sphere_pt(int a, double r);
  vx2Sphere* create_sphere_seg(int a, int b);
  vx2Sphere* create_sphere_tri(int a, int b, int c);
  vx2Sphere* create_sphere_tet(int a, int b, int c, int d);
  vx2Cylinder* create_cylinder(double x1, double y1, double z1, double x2, double y2, double z2,
                               double r);
  vx2Cylinder* create_cylinder(int a, int b, double r);
  // A created point numbered n at (x, y, z), reported unless quiet.
  vx2Simplex* new_point(int n, double x, double y, double z);

  // ------------------------------------------ sphere and cylinder points
  // Each call replaces (and frees) the record's plist, an array of new[];
  // its consumer delete[]s it. False, with a message, for a resolution or
  // an axis that gives no points; clear releases what is left.
  bool calc_sphere_pts(vx2Sphere* s);
  bool calc_cylinder_pts(vx2Cylinder* c);
  bool save_sphere(vx2Sphere* s, int first, const char* name);
  bool save_cylinder(vx2Cylinder* c, int first, const char* name);

  // ------------------------------------------------------ drawing lists
  void draw_pt(int a);
  void draw_subseg(int a, int b);
  void draw_subface(int a, int b, int c);
  void draw_tet(int a, int b, int c, int d);
  void draw_ntet(int a, int b, int c, int d);
  void draw_add_subseg(int a, int b);
  void draw_add_subface(int a, int b, int c);
  void draw_add_tet(int a, int b, int c, int d);
  void draw_simplex(vx2Simplex* s);
  void draw_sphere(vx2Sphere* s, int n, const char* name);
  void draw_circle(vx2Sphere* s, int n, const char* name);
  void draw_cylinder(vx2Cylinder* c, int n, const char* name);
  void draw_vector(int a, double dx, double dy, double dz);
  void draw_bbox(double x1, double y1, double z1, double x2, double y2, double z2);
  vx2Simplex* show_vector(double x1, double y1, double z1, double x2, double y2, double z2);
  vx2Simplex* show_vector(int a, double dx, double dy, double dz, double scale);
  vx2Simplex* show_vector_pt(int a, int b);
  bool calc_sel_bbox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin,
                     double& zmax);
  void calc_geom_bbox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin,
                      double& zmax);
  int cut();
  // Not available: refused with a message, never a silent no-op.
  void show_startriang(int, double);

  // ---------------------------------------------- subsets, labels, regions
  // Selections keep the additional points that pass and return their count.
  int show_subset_cutsphere(double cx, double cy, double cz, double radius, const char* mode);
  int show_subset_cutsphere_tet(int a, int b, int c, int d, const char* mode);
  int show_subset_cutplane(int a, int b, int c, const char* mode);
  int show_subset_cutpoint(int a, int b, int c, int d, const char* mode);
  int show_subset_delaunay(int a, int b, int c, const char* name);
  void show_string(double x, double y, double z, const char* text);
  void show_caption(int a, double dx, double dy, double dz, const char* text);
  int show_vorocell(int cell, double r);
  void show_region(const char* text);
  void show_bound(const char* text);
  void set_boundmarker(int m, int side, double nx, double ny, double nz);
  void set_boundmarkerinball(int m, int side, double nx, double ny, double nz, double cx,
                             double cy, double cz, double radius);

  // --------------------------------------------- grid and script writers
  // True only when the file was written whole.
  bool save_mesh2sg(const char* base);
  bool save_mesh2sg_cut(const char* base);
  bool save_geom2lua(const char* base);

  // ------------------------------------------------ field and point tools
  // The three field tools read one vector per point from `name` and write
  // "dataout" or "dataout.mtr" in the working directory.
  bool calcvectornorms(const char* name);
  bool calcvectornormsizemap(const char* name, double a, double b);
  bool interpolate3dvectorfield(const char* name);
  bool do_perturbation(int a, int b, int c, double dist, int shift);
  int out_subset();

  // The index of a point number in pointlist, or -1 when no point has it.
  int point_index(int number) const;
  // The boundary marker a triangle's marker index names (the raw value when
  // the table is empty).
  int boundvalue(int index) const;
  // The end of a load by file name. A failed one leaves the object held
  // before in place but marks it, so that no writer saves it as if it were
  // the file asked for; the mark goes with the next clear("all"), which
  // every load that succeeds over an object does first.
  bool after_load(bool ok);
  // Whether a writer may save the object: false, with the reason, while a
  // failed load has marked it.
  bool object_savable() const;
  bool stale_object = false;

private:
  std::unique_ptr<vx2lookupindex> lookups_;
  void clear_all();
  void clear_geom();
  void release_plists();
  void clear_voronoi_data();
  void reset_voronoi();
  void clear_vcells();
  void reset_switches();
  void take(vx2Loaded& l);
  bool load_plc_file(const char* name, bool (qembra_142::qembraio::*reader)(const char*));
};

// Prints one model message, formatted whole whatever its length and written
// unchanged, any '%' in it included.
void vx2printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// On the batch road messages that begin with "Error" go to standard error
// (and not to the debug print); off by default.
void vx2_errors_to_stderr(bool on);

// Lookups, constructions and drawing commands that take a count and then
// that many point numbers (ints).
vx2Simplex* find_simplex(vixmoor2* m, int k, ...);
vx2Simplex* create_simplex_n(vixmoor2* m, int count, ...);
vx2Sphere* create_sphere_n(vixmoor2* m, int count, ...);
int test_insphere_n(vixmoor2* m, int t, int count, ...);
void draw_simplex_n(vixmoor2* m, int count, ...);
void draw_add_simplex_n(vixmoor2* m, int count, ...);

// Multiplies the current GL matrix so that the box (min, max) is centred at
// the origin with its largest edge 1 long. A box whose largest edge is not
// positive is only centred.
void gl_scale_translate(double* min, double* max);

// The n doubles at data as an editable 1-based real array that does not own
// them (null, with a message, for a null address).
template <class T>
class TArray1;
Ptr<TArray1<double>> da1Edit(int n, double* data);

// File kinds and the load dispatch.
objecttype vx2_file_object(const char* name);
bool vx2_know_fileformat(char* name);
bool vx2_load_object(Ptr<vixmoor2> model, objecttype kind, char* name);
std::string vx2_file_chooser(const LuaObj& fname);

#endif
