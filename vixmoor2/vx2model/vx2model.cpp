// The model object: construction and destruction, blocking of the drawing
// slots, the plane request, the shrink slots and the message printer.
#include "vx2model/vx2model.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "luacxx/luacxxu.h"
#include "stdsys/dprintf.h"
#include "vx2model/vx2lookupindex.h"

using qembra_142::qembramesh;

namespace {
// One flag for the whole process, shared by all models: vx2printf reads it on each call.
bool errors_to_stderr = false;
}

void vx2_errors_to_stderr(bool on) { errors_to_stderr = on; }

// A message is formatted whole, however long: one cut short would lose its
// reason and its line break. The debug print takes a part at a time.
void vx2printf(const char* format, ...) {
  va_list ap, again;
  va_start(ap, format);
  // The sizing pass uses up ap, so the pass that writes the text needs its own copy of the
  // arguments.
  va_copy(again, ap);
  int n = std::vsnprintf(nullptr, 0, format, ap);
  va_end(ap);
  // A negative n reports a formatting failure; the text then stays empty and the loop below prints
  // nothing.
  std::string text(n > 0 ? (size_t)n : 0, '\0');
  if (n > 0) std::vsnprintf(&text[0], text.size() + 1, format, again);
  va_end(again);
  // The match is exact on the first five characters, so a leading blank sends the message to the
  // debug print. Comparing a shorter text is harmless, as the range is clipped to its length.
  if (errors_to_stderr && text.compare(0, 5, "Error") == 0) {
    std::fflush(stdout);  // what came before stays before
    std::fputs(text.c_str(), stderr);
    return;
  }
  dbgDebug(1);
  const size_t part = 512;
  // A text of 1200 characters goes out in parts of 512, 512 and 176.
  for (size_t i = 0; i < text.size(); i += part) dbgPrintf0("%s", text.substr(i, part).c_str());
}

namespace {

void setcolor(double* c, double r, double g, double b) {
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = 0.2;
}

// set_compfunc supplies both the element size and the comparison for "int". The caller owns the
// list; the destructor deletes the two made here.
qembramesh::list* intlist() {
  int size = 0;
  qembra_142::compfunc cmp = nullptr;
  qembramesh::set_compfunc("int", &size, &cmp);
  return new qembramesh::list(size, cmp, 256, 128);
}

}  // namespace

vixmoor2::vixmoor2()
    : sl_draw_gl_object_pre(this, &vixmoor2::on_draw_gl_object_pre),
      sl_draw_gl_object(this, &vixmoor2::on_draw_gl_object),
      sl_legenddraw(this, &vixmoor2::on_legenddraw),
      sl_shrink_3d(this, &vixmoor2::on_shrink_3d),
      sl_shrink_3d_default(this, &vixmoor2::on_shrink_3d_default),
      lstate(luacxx_lua_state(true)),
      sl_switch(this, &vixmoor2::readobj_slot) {
  filename[0] = '\0';
  setcolor(vertexcolor, 1, 0, 0);
  setcolor(edgecolor, 0, 0, 0);
  setcolor(facetcolor, 0, 1, 1);
  setcolor(segcolor, 0, 0, 1);
  setcolor(textcolor, 0, 0, 0);
  setcolor(cutelemcolor, 1, 0, 1);
  setcolor(highlightcolor, 1, 1, 0);
  setcolor(transcolor, 0.827, 0.827, 0.827);
  setcolor(sphcolor, 1, 0, 0);
  setcolor(cylcolor, 0, 1, 0);
  setcolor(vorovertexcolor, 1, 0, 0);
  setcolor(voroedgecolor, 0.2, 0.2, 1);
  setcolor(vorofacecolor, 0, 1, 0);
  setcolor(vorocellcolor, 1, 0, 1);
  trans_value = 0.2;
  eps3d = 1e-8;
  quiet = verbose = firstnumber = 0;
  xmin = xmax = ymin = ymax = zmin = zmax = 0;
  pointlistlen = segmentlistlen = trianglelistlen = tetrahedronlistlen = 0;
  regiontetlistlen = boundtrilistlen = vpointlistlen = vedgelistlen = addpointlistlen = 0;
  // Null pointers and zero counts let the destructor and the lookups run on a model that never
  // loaded anything.
  pointlist = nullptr;
  segmentlist = nullptr;
  trianglelist = nullptr;
  tetrahedronlist = nullptr;
  regiontetlist = nullptr;
  boundtrilist = nullptr;
  vpointlist = nullptr;
  vedgelist = nullptr;
  vfacelist = nullptr;
  vcelllist = nullptr;
  addpointlist = nullptr;
  simpool = new memorypool(sizeof(vx2Simplex), 1024, qembra_142::WORD_POINTER, 0);
  sphpool = new memorypool(sizeof(vx2Sphere), 1024, qembra_142::WORD_POINTER, 0);
  cylpool = new memorypool(sizeof(vx2Cylinder), 1024, qembra_142::WORD_POINTER, 0);
  // These three lists hold pointers to records, whereas vectlist and stringlist below hold the
  // records themselves, as their element sizes show.
  dsimlist = new list(sizeof(vx2Simplex*), nullptr, 1024, 128);
  dsphlist = new list(sizeof(vx2Sphere*), nullptr, 1024, 128);
  dcyllist = new list(sizeof(vx2Cylinder*), nullptr, 1024, 128);
  vectlist = new list(sizeof(vx2Simplex), nullptr, 1024, 128);
  stringlist = new list(sizeof(vx2String), nullptr, 1024, 128);
  regiontable = intlist();
  boundtable = intlist();
  cuttetlistlen = cutsimlistlen = 0;
  cuttetlist = nullptr;
  cutsimlist = nullptr;
  pointmarks = nullptr;
  objectkind = 0;
  reset_switches();
  dtest[0] = 1;
  dtest[1] = 2;
  dtest[2] = 3;
  shrinkfactor = 0.9;
  // Each kind of storage has its own stamp, so renewing one leaves handles into the others valid.
  for (auto& s : stamps) s = vx2life::fresh();
  lookups_.reset(new vx2lookupindex(*this));
}

vixmoor2::~vixmoor2() {
  // Stamps are retired before any storage is freed, so no handle still counts as current while its
  // record disappears.
  for (auto s : stamps) vx2life::retire(s);
  delete[] pointlist;
  delete[] segmentlist;
  delete[] trianglelist;
  delete[] tetrahedronlist;
  delete[] regiontetlist;
  delete[] boundtrilist;
  delete[] addpointlist;
  delete[] cuttetlist;
  delete[] vpointlist;
  delete[] vedgelist;
  delete vfacelist;
  if (vcelllist != nullptr) {
    // The cells are cleared while the list that holds them still exists.
    clear_vcells();
    delete vcelllist;
  }
  delete regiontable;
  delete boundtable;
  // The plist arrays hang on sphere and cylinder records, so they must be released before the
  // pools holding those records are deleted.
  release_plists();
  delete simpool;
  delete sphpool;
  delete cylpool;
  delete dsimlist;
  delete dsphlist;
  delete dcyllist;
  delete vectlist;
  delete stringlist;
  delete[] cutsimlist;
  delete[] pointmarks;
  // The switch slot, w_switch, the tokens, the interpreter handle and the
  // signals go as members, in reverse order of declaration.
}

// Leaves only edges switched on. Colours, dtest and shrinkfactor are not touched, so the
// constructor sets them separately.
void vixmoor2::reset_switches() {
  switch_edge = 1;
  switch_facetfill = switch_segment = switch_vertex = switch_vertexball = 0;
  switch_vertexlabel = switch_facetlabel = switch_cutplane = switch_shrink = 0;
  switch_material = switch_boundarymarker = switch_highlight = switch_sphere = 0;
  switch_cylinder = switch_region = switch_bound = switch_liftmap = switch_projmap = 0;
  switch_vector = switch_transparent = switch_vorovertex = switch_voroedge = 0;
  switch_voroface = switch_vorofaceclr = switch_vorocell = 0;
  vertexballradius = 0.1;
  vertexballres = 10;
  seglinewidth = 2;
}

// The slots stay blocked while the model holds these tokens. There is one token per slot and no
// count, so calls do not nest: a single unblock() drops them whatever the number of block() calls.
void vixmoor2::block() {
  tok_pre = sl_draw_gl_object_pre.block();
  tok_draw = sl_draw_gl_object.block();
  tok_legend = sl_legenddraw.block();
}

void vixmoor2::unblock() {
  tok_legend = Ptr<int>();
  tok_draw = tok_legend;
  tok_pre = tok_draw;
}

// With no listener the plane is (0, 0, 0, 0): every point lies on the kept
// side, and the caller never reads an unset buffer.
void vixmoor2::get_plane(double* a, double* b, double* c, double* d) {
  double buf[4] = {0, 0, 0, 0};
  // A listener writes the four coefficients straight into buf, so they are copied out only after
  // the signal returns.
  sig_plane_request(buf);
  *a = buf[0];
  *b = buf[1];
  *c = buf[2];
  *d = buf[3];
}

// Only the second argument counts, as a step added to the factor and held within 0 to 1: from 0.9,
// a step of -0.05 gives 0.85 and a step of 0.25 gives 1.
void vixmoor2::on_shrink_3d(double, double second) {
  double sum = shrinkfactor + second;
  // NaN fails both comparisons below and would stick in shrinkfactor through every later step.
  if (std::isnan(sum)) return;
  if (sum > 1) sum = 1;
  if (sum < 0) sum = 0;
  shrinkfactor = sum;
}

void vixmoor2::on_shrink_3d_default() { shrinkfactor = 0.9; }

// With firstnumber 1 and three points, numbers 1 to 3 give 0 to 2, while 0 and 4 give -1. An empty
// list gives -1 for any number.
int vixmoor2::point_index(int number) const {
  long long i = (long long)number - firstnumber;  // no overflow at INT_MIN
  return i >= 0 && i < pointlistlen ? (int)i : -1;
}

void vixmoor2::renew(storage k) {
  vx2life::retire(stamps[k]);
  stamps[k] = vx2life::fresh();
}

namespace {

// Compares byte addresses, so a pointer to a field inside a record matches too. A list of length 0
// or less still spans one record, which keeps the start of an allocated but empty array
// recognisable.
template <class T>
bool within(const void* r, const T* list, int len) {
  const char* c = static_cast<const char*>(r);
  const char* b = reinterpret_cast<const char*>(list);
  return list != nullptr && c >= b && c < reinterpret_cast<const char*>(list + (len > 0 ? len : 1));
}

}  // namespace

vx2life::stamp vixmoor2::stamp_of(const void* r) const {
  if (within(r, pointlist, pointlistlen)) return stamps[st_points];
  if (within(r, segmentlist, segmentlistlen) || within(r, trianglelist, trianglelistlen) ||
      within(r, tetrahedronlist, tetrahedronlistlen))
    return stamps[st_mesh];
  if (within(r, addpointlist, addpointlistlen)) return stamps[st_add];
  // The range spans tetrahedronlistlen records, not regiontetlistlen, so a record beyond the
  // current region count still gets the region stamp. The boundary list below works likewise with
  // trianglelistlen.
  if (within(r, regiontetlist, tetrahedronlistlen)) return stamps[st_region];
  if (within(r, boundtrilist, trianglelistlen)) return stamps[st_bound];
  if (within(r, vpointlist, vpointlistlen) || within(r, vedgelist, vedgelistlen))
    return stamps[st_voronoi];
  // Catches addresses of fields in the model object itself, such as the colour arrays or dtest.
  if (within(r, this, 1)) return stamps[st_model];
  return stamps[st_geom];
}
