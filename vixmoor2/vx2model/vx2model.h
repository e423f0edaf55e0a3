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

#include <string>

#include "luacxx/luacxx.h"
#include "qembra142/qembramesh.h"
#include "stdcxx/ptr.h"
#include "stdcxx/sig.h"
#include "vx2model/vx2records.h"

struct vx2Loaded;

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

  // The index of a point number in pointlist, or -1 when no point has it.
  int point_index(int number) const;
  // The boundary marker a triangle's marker index names (the raw value when
  // the table is empty).
  int boundvalue(int index) const;

private:
  void clear_all();
  void clear_geom();
  void clear_voronoi_data();
  void clear_vcells();
  void reset_switches();
  void take(vx2Loaded& l);
  bool load_plc_file(const char* name, bool (qembra_142::qembraio::*reader)(const char*));
};

// Prints one model message: formatted into 256 bytes (longer texts are cut
// after 255 characters) and written unchanged, any '%' in it included.
void vx2printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Multiplies the current GL matrix so that the box (min, max) is centred at
// the origin with its largest edge 1 long. A box whose largest edge is not
// positive is only centred.
void gl_scale_translate(double* min, double* max);

// File kinds and the load dispatch.
objecttype vx2_file_object(const char* name);
bool vx2_know_fileformat(char* name);
bool vx2_load_object(Ptr<vixmoor2> model, objecttype kind, char* name);
std::string vx2_file_chooser(const LuaObj& fname);

#endif
