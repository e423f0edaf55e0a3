// The mesh of one run of the 1.4.2 generator: tetrahedra, boundary subfaces
// and subsegments, points, the handles that address their oriented faces and
// edges, and the tables that turn a handle into corners and neighbours.
//
// Record layout. A record is an array of pointer-sized slots. A slot holds a
// pointer, a double or an int (an int uses the low-addressed bytes of its
// slot). The slot indices (pointmarkerslot, tetattribfirst, ...) are computed
// once by initializepools(); code outside this header reads and writes
// records only through the inline accessors below.
//
// Encodings. Tetrahedron, subface and subsegment records are 8-aligned, so
// the three low bits of their addresses are free:
//   - a neighbour word of a tetrahedron holds the neighbour's own face index
//     in bits 0-1; bit 2 of word 0 is the tetrahedron's infected mark;
//   - a subface word (in a tetrahedron or a subface) holds a version in
//     bits 0-2;
//   - a tetrahedron word of a subface holds a face index in bits 0-1; bit 2
//     of word 6 is the subface's infected mark.
//
// The class grows over several source files: this header declares the
// records, tables, pools and the operations that create, traverse and
// navigate them; later steps of the generator add their members here.
#include "qembra/qembra_ns.h"
// One guard per version: both versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 142 && !defined(QEMBRA142_QEMBRAMESH_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_QEMBRAMESH_H)
#if QEMBRA_VERSION == 142
#define QEMBRA142_QEMBRAMESH_H
#else
#define QEMBRA143_QEMBRAMESH_H
#endif

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qembra/boundary/boundary_fan.h"
#include "qembra/boundary/boundary_nearend.h"
#include "qembra/io/behavior.h"
#include "qembra/intersection/intersection_search.h"
#include "qembra/mesh/mesh_containers.h"
#include "qembra/mesh/mesh_handles.h"
#include "qembra/mesh/mesh_loosesegs.h"
#include "qembra/mesh/mesh_pools.h"
#include "qembra/mesh/mesh_tables.h"
#include "qembra/qembraio.h"
#include "qembra/refine/refine_facetplane.h"
#include "qembra/refine/refine_ratioallowance.h"
#include "qembra/refine/refine_segballs.h"
#include "qembra/refine/refine_segbudgets.h"
#include "qembra/refine/refine_innerrecords.h"

namespace QEMBRA_NS {

namespace ioutil {
class outputfile;
}

// The record types, handles, slot access and version tables come from
// meshhandles (mesh_handles.h), the members every version's mesh holds from
// meshpools (mesh_pools.h).
class qembramesh : public meshpools {
public:
  enum pointkind {
    UNUSEDPOINT = 0,
    DUPLICATEPOINT = 1,
    SEGMENTPOINT = 2,
    ACUTEPOINT = 3,
    SEGSTEINERPOINT = 4,
    FACETPOINT = 5,
    VOLUMEPOINT = 6,
    DEADPOINT = -32768
  };

  enum shellkind { NONSHARP = 0, SHARP = 1 };

  // One periodic group: a pair of facets (in the facet group table) or of
  // segments (in the segment group table). Matrix 0 maps side 0 onto
  // side 1, matrix 1 is its inverse.
  struct pbcdata {
    int sidemark[2];     // the user's facet markers of the two sides
    int sidesegmark[2];  // segment markers (segment table only)
    face sidehandle[2];  // a subface or subsegment of each side
    double sidematrix[2][4][4];
  };

  // ------------------------------------------------------------ static tables
  // plus1mod3 ... locver2edge come from versiontables (mesh_tables.h).
  static const int edge2locver[6][2];
  // The same layout read backwards, by corner slot (0-3): slots2face[p][q][r]
  // is loc * 8 + ver of the face with corners p, q, r whose edge runs p -> q;
  // slots2ver[loc][p][q] is the version of face loc whose edge runs p -> q.
  // -1 where no face (edge) has these corners.
  static constexpr signed char slots2face[4][4][4] = {
      {{-1, -1, -1, -1}, {-1, -1, 0, 13}, {-1, 5, -1, 28}, {-1, 8, 27, -1}},
      {{-1, -1, 1, 12}, {-1, -1, -1, -1}, {2, -1, -1, 21}, {11, -1, 16, -1}},
      {{-1, 4, -1, 29}, {3, -1, -1, 20}, {-1, -1, -1, -1}, {24, 19, -1, -1}},
      {{-1, 9, 26, -1}, {10, -1, 17, -1}, {25, 18, -1, -1}, {-1, -1, -1, -1}}};
  static constexpr signed char slots2ver[4][4][4] = {
      {{-1, 0, 5, -1}, {1, -1, 2, -1}, {4, 3, -1, -1}, {-1, -1, -1, -1}},
      {{-1, 5, -1, 0}, {4, -1, -1, 3}, {-1, -1, -1, -1}, {1, 2, -1, -1}},
      {{-1, -1, -1, -1}, {-1, -1, 5, 0}, {-1, 4, -1, 3}, {-1, 1, 2, -1}},
      {{-1, -1, 4, 3}, {-1, -1, -1, -1}, {5, -1, -1, 0}, {2, -1, 1, -1}}};

  // ----------------------------------------------------------------- members
  // input, behavior, bgm, the four element pools and the dummies come from
  // meshpools (mesh_pools.h).
  memorypool* encsegpool = nullptr;
  memorypool* encsubpool = nullptr;
  memorypool* badtetpool = nullptr;
  memorypool* fliprecpool = nullptr;

  point* facetabovepoints = nullptr;
  point abovepoint = nullptr;
  // The facet flips refuse a quadrilateral that is not strictly convex:
  // set while a removed point's polygon is triangulated anew.
  bool convexflipsonly = false;
  // The point lifted off the plane of coplanar input (-p); only versions
  // that keep it apart from the above point set it.
  point artificialpoint = nullptr;
  point* highordernodes = nullptr;
  pbcdata* subfacepbcgroups = nullptr;
  list* segmentpbcgroups = nullptr;
  int* segpbcgroupstart = nullptr;  // the two int arrays indexing
  int* segpbcgroupitems = nullptr;  // segmentpbcgroups

  triface recenttet;

  double xmax = 0, xmin = 0, ymax = 0, ymin = 0, zmax = 0, zmin = 0;
  // Whether p lies in the bounding box of the points (its faces included).
  bool inbox(const double* p) const {
    return !(p[0] < xmin || p[0] > xmax || p[1] < ymin || p[1] > ymax || p[2] < zmin ||
             p[2] > zmax);
  }
  double diagonal = 0;

  int metriccount = 0;
  int pointmtrindex = 0;
  int pointlinkfirst = 0;
  int pointmarkerslot = 0;
  int pointpbcslot = 0;
  int tethighorderslot = 0;
  int tetattribfirst = 0;
  int tetvolboundslot = 0;
  int tetmarkerslot = 0;
  int shellmarkerslot = 0;
  int shellareaslot = 0;

  int haspbc = 0;
  int hasconstraints = 0;

  int samplesize = 0;
  uint32_t randomseed = 1;

  double mininputfaceangle;
  double mininputfacetdihedral;

  double machineepsilon = 0;
  int steinerbudget = 0;
  int duplicatecount = 0;
  int unusedcount = 0;
  int jettisoncount = 0;
  long hullfacecount = 0;
  long inputsegmentcount = 0;
  int subfacecheck = 0;
  int subfaceconstrained = 0;
  // The subface-link flag, read by the flip steps: while it is set the
  // tetrahedra name the subfaces at their faces and flips keep them. Clear
  // until the subfaces are faces of the tetrahedralization (a point set's
  // tetrahedra have no shell words).
  int checksubfaces = 0;

  // ------------------------------------------------------ life and pools
  qembramesh();
  ~qembramesh();
  qembramesh(const qembramesh&) = delete;
  qembramesh& operator=(const qembramesh&) = delete;

  void initializepools();

  // ------------------------------------------------------ comparisons
  // The shared free functions (mesh_containers.h) under the mesh's name.
  static constexpr compfunc compare_2_ints = QEMBRA_NS::compare_2_ints;
  static constexpr compfunc compare_2_longs = QEMBRA_NS::compare_2_longs;
  static constexpr compfunc compare_2_unsignedlongs = QEMBRA_NS::compare_2_unsignedlongs;
  static void set_compfunc(const char* str, int* itemsize, compfunc* compare) {
    QEMBRA_NS::set_compfunc(str, itemsize, compare);
  }

  // ------------------------------------------------------ tetrahedron handles
  static void setorg(const triface& t, point p) { t.tet[4 + locver2org[t.loc][t.ver]] = p; }
  static void setdest(const triface& t, point p) { t.tet[4 + locver2dest[t.loc][t.ver]] = p; }
  static void setapex(const triface& t, point p) { t.tet[4 + locver2apex[t.loc][t.ver]] = p; }
  static void setoppo(const triface& t, point p) { t.tet[4 + loc2oppo[t.loc]] = p; }
  // The slot (0-3) of corner p of t, -1 when p is none of its corners.
  static int cornerslot(tetrahedron t, point p) {
    for (int i = 0; i < 4; i++) {
      if (t[4 + i] == p) return i;
    }
    return -1;
  }
  // The face of t with the corners in slots p, q, r, turned so that it runs
  // p -> q; the slots must be those of a face. Where a record's layout is
  // fixed, the slots are constants and so is the handle.
  static triface faceofslots(tetrahedron t, int p, int q, int r) {
    triface f;
    f.tet = t;
    f.loc = slots2face[p][q][r] >> 3;
    f.ver = slots2face[p][q][r] & 7;
    return f;
  }
  // The slots of the corners of a handle.
  struct handleslots {
    int org, dest, apex, oppo;
  };
  static handleslots slotsof(const triface& t) {
    return {locver2org[t.loc][t.ver], locver2dest[t.loc][t.ver], locver2apex[t.loc][t.ver],
            loc2oppo[t.loc]};
  }

  // Neighbour across face loc; the version is kept and must be re-established
  // by the caller (findorg, findedge).
  static void tetneighbor(const triface& t, triface& n) {
    double* w = t.tet[t.loc];
    n.tet = decodeptr(w);
    n.loc = lowbits(w, 3);
    n.ver = t.ver;
  }
  static void tetneighborself(triface& t) { tetneighbor(t, t); }
  // Word loc of t := (record, face); the infected bit of word 0 survives.
  static void settetneighbor(const triface& t, tetrahedron rec, int face) {
    int keep = t.loc == 0 ? lowbits(t.tet[0], 4) : 0;
    t.tet[t.loc] = encode(rec, face | keep);
  }
  static void tetbond(const triface& a, const triface& b) {
    settetneighbor(a, b.tet, b.loc);
    settetneighbor(b, a.tet, a.loc);
  }
  void tetdissolve(const triface& t) const { settetneighbor(t, dummytet, 0); }

  // Edge turns inside the face of a handle (nextedge and reverseedge come
  // from meshhandles).
  static void prevedge(triface& t) { t.ver = ve[ve[t.ver]]; }
  // Next face around the edge inside the same tetrahedron (even version).
  static void nextfaceinside(triface& t) {
    int l = t.loc, v = t.ver;
    t.loc = locver2nextf[l][v][0];
    t.ver = locver2nextf[l][v][1];
  }
  // Next face around the directed edge of t: inside the tetrahedron for an
  // even version, in the neighbour across face loc for an odd one. False
  // (t unchanged) across the hull.
  bool nextface(triface& t);

  static bool infected(const triface& t) { return lowbits(t.tet[0], 4) != 0; }
  static void infect(const triface& t) { t.tet[0] = encode(t.tet[0], 4); }
  static void uninfect(const triface& t) {
    t.tet[0] = reinterpret_cast<double*>(reinterpret_cast<uintptr_t>(t.tet[0]) & ~(uintptr_t)4);
  }
  static bool isdead(tetrahedron t) { return t[7] == nullptr; }

  // Subface bonded to face loc (needs withshells).
  static void tetsubface(const triface& t, face& s) {
    double* w = t.tet[8 + t.loc];
    s.sh = decodeptr(w);
    s.shver = lowbits(w, 7);
  }
  static void settetsubface(const triface& t, const face& s) {
    t.tet[8 + t.loc] = encode(s.sh, s.shver);
  }
  // Tetrahedron on side shver mod 2 of a subface, at the face stored there.
  static void subfacetet(const face& s, triface& t) {
    double* w = s.sh[6 + (s.shver & 1)];
    t.tet = decodeptr(w);
    t.loc = lowbits(w, 3);
    t.ver = 0;
  }
  static void setsubfacetet(const face& s, tetrahedron rec, int face) {
    int side = 6 + (s.shver & 1);
    int keep = side == 6 ? lowbits(s.sh[6], 4) : 0;
    s.sh[side] = encode(rec, face | keep);
  }
  // Bonds face loc of t and side shver mod 2 of s to each other.
  static void tetsubbond(const triface& t, const face& s) {
    settetsubface(t, s);
    setsubfacetet(s, t.tet, t.loc);
  }
  void tetsubdissolve(const triface& t) const { t.tet[8 + t.loc] = encode(dummysh, 0); }
  void subfacetetdissolve(const face& s) const { setsubfacetet(s, dummytet, 0); }

  double elemattribute(tetrahedron t, int i) const { return slot<double>(t, tetattribfirst + i); }
  void setelemattribute(tetrahedron t, int i, double v) const { setslot(t, tetattribfirst + i, v); }
  double volumebound(tetrahedron t) const { return slot<double>(t, tetvolboundslot); }
  void setvolumebound(tetrahedron t, double v) const { setslot(t, tetvolboundslot, v); }
  int elemmarker(tetrahedron t) const { return slot<int>(t, tetmarkerslot); }
  void setelemmarker(tetrahedron t, int v) const { setslot(t, tetmarkerslot, v); }
  point* highorder(tetrahedron t) const { return slot<point*>(t, tethighorderslot); }
  void sethighorder(tetrahedron t, point* v) const { setslot(t, tethighorderslot, v); }

  // ------------------------------------------------------ subface handles
  static void snextedge(face& s) { s.shver = ve[s.shver]; }
  static void sprevedge(face& s) { s.shver = ve[ve[s.shver]]; }
  static void sreverse(face& s) { s.shver ^= 1; }

  // Neighbour at the edge of the handle's version (word shver / 2).
  static void sneighbor(const face& s, face& n) {
    double* w = s.sh[s.shver >> 1];
    n.sh = decodeptr(w);
    n.shver = lowbits(w, 7);
  }
  static void sneighborself(face& s) { sneighbor(s, s); }
  static void setsneighbor(const face& s, const face& n) {
    s.sh[s.shver >> 1] = encode(n.sh, n.shver);
  }
  static void sbond(const face& a, const face& b) {
    setsneighbor(a, b);
    setsneighbor(b, a);
  }
  void sdissolve(const face& s) const { s.sh[s.shver >> 1] = encode(dummysh, 0); }

  // Subsegment at the edge of the handle's version (word 8 + shver / 2).
  static void ssubseg(const face& s, face& seg) {
    double* w = s.sh[8 + (s.shver >> 1)];
    seg.sh = decodeptr(w);
    seg.shver = lowbits(w, 7);
  }
  // Bonds the subsegment to the subface's edge; the subsegment's word 0
  // then holds this subface.
  static void ssegbond(const face& s, const face& seg) {
    s.sh[8 + (s.shver >> 1)] = encode(seg.sh, seg.shver);
    seg.sh[0] = encode(s.sh, s.shver);
  }
  void ssegdissolve(const face& s) const { s.sh[8 + (s.shver >> 1)] = encode(dummysh, 0); }

  // Word k of a shell record decoded as a handle (subsegment chain words).
  static face shellword(shellface sh, int k) {
    face f;
    f.sh = decodeptr(sh[k]);
    f.shver = lowbits(sh[k], 7);
    return f;
  }
  static void setshellword(shellface sh, int k, const face& f) { sh[k] = encode(f.sh, f.shver); }

  static bool infected(const face& s) { return lowbits(s.sh[6], 4) != 0; }
  static void infect(const face& s) { s.sh[6] = encode(s.sh[6], 4); }
  static void uninfect(const face& s) {
    s.sh[6] = reinterpret_cast<double*>(reinterpret_cast<uintptr_t>(s.sh[6]) & ~(uintptr_t)4);
  }
  static bool isdeadshell(shellface s) { return s[3] == nullptr; }

  static badface* shellqueue(shellface s) { return slot<badface*>(s, 11); }
  static void setshellqueue(shellface s, badface* b) { setslot(s, 11, b); }
  double areabound(const face& s) const { return slot<double>(s.sh, shellareaslot); }
  void setareabound(const face& s, double v) const { setslot(s.sh, shellareaslot, v); }
  int shellmark(const face& s) const { return slot<int>(s.sh, shellmarkerslot); }
  void setshellmark(const face& s, int v) const { setslot(s.sh, shellmarkerslot, v); }
  shellkind shelltype(const face& s) const {
    return static_cast<shellkind>(slot<int>(s.sh, shellmarkerslot + 1));
  }
  void setshelltype(const face& s, shellkind v) const {
    setslot(s.sh, shellmarkerslot + 1, static_cast<int>(v));
  }
  int shellpbcgroup(const face& s) const { return slot<int>(s.sh, shellmarkerslot + 2); }
  void setshellpbcgroup(const face& s, int v) const { setslot(s.sh, shellmarkerslot + 2, v); }

  // ------------------------------------------------------ points
  int pointmark(point p) const { return slot<int>(p, pointmarkerslot); }
  void setpointmark(point p, int v) const { setslot(p, pointmarkerslot, v); }
  // The point's place in the input's point list, counted from 0.
  int pointposition(point p) const { return pointmark(p) - input->firstnumber; }
  // Temporary marks complement the index; a negative index means marked.
  bool pointmarked(point p) const { return pointmark(p) < 0; }
  void markpoint(point p) const { setpointmark(p, ~pointmark(p)); }
  void unmarkpoint(point p) const { markpoint(p); }
  // The point's size, its first metric value; 0 ("no size") when the
  // points have no metric slot.
  double pointsize(point p) const { return metriccount > 0 ? p[pointmtrindex] : 0.0; }
  pointkind pointtype(point p) const {
    return static_cast<pointkind>(slot<int>(p, pointmarkerslot + 1));
  }
  void setpointtype(point p, pointkind v) const {
    setslot(p, pointmarkerslot + 1, static_cast<int>(v));
  }
  // Link words (only with -p or -r): +0 a tetrahedron at the point (encoded
  // with a face index), +1 a shell record containing it (encoded with a
  // version), +2 a related point, +3 a background-mesh tetrahedron (-m).
  double* point2tet(point p) const { return slot<double*>(p, pointlinkfirst); }
  void setpoint2tet(point p, double* v) const { setslot(p, pointlinkfirst, v); }
  double* point2sh(point p) const { return slot<double*>(p, pointlinkfirst + 1); }
  void setpoint2sh(point p, double* v) const { setslot(p, pointlinkfirst + 1, v); }
  point point2ppt(point p) const { return slot<point>(p, pointlinkfirst + 2); }
  void setpoint2ppt(point p, point v) const { setslot(p, pointlinkfirst + 2, v); }
  double* point2bgmtet(point p) const { return slot<double*>(p, pointlinkfirst + 3); }
  void setpoint2bgmtet(point p, double* v) const { setslot(p, pointlinkfirst + 3, v); }
  point point2pbcpt(point p) const { return slot<point>(p, pointpbcslot); }
  void setpoint2pbcpt(point p, point v) const { setslot(p, pointpbcslot, v); }

  // ------------------------------------------------------ creation, traversal
  void makepoint(point* pt);
  void makeshellface(memorypool* pool, face* s);
  void maketetrahedron(triface* t);
  void tetrahedrondealloc(tetrahedron t);
  void shellfacedealloc(memorypool* pool, shellface s);
  void badfacedealloc(memorypool* pool, badface* b);
  void pointdealloc(point p);
  tetrahedron tetrahedrontraverse();
  shellface shellfacetraverse(memorypool* pool);
  badface* badfacetraverse(memorypool* pool);
  point pointtraverse();

  // ------------------------------------------------------ input and maps
  // Owns the two arrays of a point-to-record map (makesubfacemap,
  // makesegmentmap, maketetrahedronmap), so that a throw while it is in
  // use releases them.
  struct incidencemap {
    int* start = nullptr;
    double*** items = nullptr;
    incidencemap() = default;
    incidencemap(const incidencemap&) = delete;
    incidencemap& operator=(const incidencemap&) = delete;
    ~incidencemap() {
      delete[] start;
      delete[] items;
    }
  };
  // Copies the input points; a coordinate that is not finite or whose
  // magnitude the exact tests cannot take is an input error (throw 1).
  void transfernodes();
  void makeindex2pointmap(point*& idx2point);
  void makepoint2tetmap();
  void makesubfacemap(int*& pointstart, shellface*& elementlist);
  void makesegmentmap(int*& pointstart, shellface*& elementlist);
  void maketetrahedronmap(int*& pointstart, tetrahedron*& elementlist);

  // ------------------------------------------------------ random numbers
  uint32_t randomnation(uint32_t choices);
  double randgenerator(double range);

  // ------------------------------------------------------ navigation
  void getnextsface(face* s1, face* s2);
  void getonextseg(face* s, face* seg);
  point getsegmentorigin(face* seg);
  point getsubsegfarorg(face* seg);
  point getsubsegfardest(face* seg);
  void getseghasorg(face* seg, point pt);
  bool findorg(face* s, point pt);
  bool findorg(triface* t, point pt);
  void findedge(face* s, point a, point b);
  void findedge(triface* t, point a, point b);
  void sstpivot(face* seg, triface* t);
  void tsspivot(triface* t, face* seg);

  // ------------------------------------------------------ star sets
  void formstarpolygon(point pt, list* shlist, list* ptlist);
  void formstarpolyhedron(point pt, list* tetlist, list* ptlist, bool complete);

  // ==================================================== geometry and location
  // Geometric primitives, point location in the volume, in facets and along
  // segments, ray and face searches, the exact intersection classifiers and
  // the self-intersection check (stages geometry/, location/, intersection/).

  // Where a point lies; the handle passed in is left at that place.
  enum locateresult { INTET = 0, ONFACE = 1, ONEDGE = 2, ONVERTEX = 3, OUTSIDE = 4 };
  // How two triangles, edges or points meet.
  enum intersectionresult {
    INTER_APART = 0,
    INTER_ATVERTEX = 1,
    INTER_ATEDGE = 2,
    INTER_SAMETRIANGLE = 3,
    INTER_CROSSING = 4
  };
  // Where the ray from a handle's origin leaves the origin's corner.
  enum raydirection { RAYEDGE = 0, RAYFACE = 1, RAYAPEX = 2, RAYDEST = 3, RAYOPPO = 4, RAYHULL = 5 };

  // Dense LU with scaled partial pivoting on the block N..N+n-1 of lu.
  bool lu_decmp(double lu[4][4], int n, int* ps, double* d, int N) const;
  void lu_solve(double lu[4][4], int n, int* ps, double* b, int N) const;

  void facenormal(const double* a, const double* b, const double* c, double* n, double* len) const;
  void projpt2edge(const double* p, const double* a, const double* b, double* q) const;
  void projpt2face(const double* p, const double* a, const double* b, const double* c,
                   double* q) const;
  double shortdistance(const double* p, const double* a, const double* b) const;
  double shortdistance(const double* p, const double* a, const double* b, const double* c) const;
  double distance2(tetrahedron t, const double* p) const;
  void edgeorthonormal(const double* a, const double* b, const double* c, double* v) const;
  double interiorangle(const double* o, const double* p1, const double* p2, const double* n) const;
  double facedihedral(const double* a, const double* b, const double* c1, const double* c2) const;
  void linelineint(const double* a, const double* b, const double* c, const double* d,
                   double* out) const;
  void planelineint(const double* a, const double* b, const double* c, const double* e1,
                    const double* e2, double* ip, double* u) const;
  void spherelineint(const double* p1, const double* p2, const double* c, double r,
                     double* out) const;
  void rotatepoint(double* p, double angle, const double* p1, const double* p2) const;
  bool circumsphere(const double* a, const double* b, const double* c, const double* d,
                    double* cent, double* radius) const;
  void inscribedsphere(const double* a, const double* b, const double* c, const double* d,
                       double* cent, double* radius) const;
  void tetallnormal(const double* a, const double* b, const double* c, const double* d,
                    double N[4][3], double* volume) const;
  void tetalldihedral(const double* a, const double* b, const double* c, const double* d,
                      double* cosdd, double* cosmaxd, double* cosmind) const;
  double tetaspectratio(const double* a, const double* b, const double* c, const double* d) const;
  bool iscoplanar(const double* k, const double* l, const double* m, const double* n, double v,
                  double eps) const;
  bool iscollinear(const double* a, const double* b, const double* c, double eps) const;
  bool iscospheric(const double* k, const double* l, const double* m, const double* n,
                   const double* o, double v, double eps) const;
  double insphere_sos(const double* a, const double* b, const double* c, const double* d,
                      const double* e, int ia, int ib, int ic, int id, int ie) const;
  void shepardinterpolate(point p, list* neartetlist) const;

  // Point location in the tetrahedralization.
  locateresult locate(point p, triface* t);
  // Sampled tetrahedra of locate() waiting for their comparison; adding one
  // starts the fetch of its corner slots.
  struct samplebatch {
    static const int capacity = 32;
    tetrahedron tet[capacity];
    int count = 0;
    void add(tetrahedron rec) {
      __builtin_prefetch(rec + 4);
      __builtin_prefetch(rec + 7);
      tet[count++] = rec;
    }
    bool full() const { return count == capacity; }
  };
  void nearestsample(samplebatch& batch, point p, triface* t, double* best) const;
  locateresult preciselocate(point p, triface* t, long maxtetnumber);
  bool tetofvertex(point p, triface* t);
  locateresult hullwalk(point p, triface* t);
  locateresult adjustlocate(point p, triface* t, locateresult precise, double eps);

  // Location in facets and along segments, ray and face searches.
  // With `wentround`, a walk that does not end returns OUTSIDE and sets
  // it, instead of ending the run in an internal error.
  locateresult locatesub(point p, face* s, int stopatseg, double eps, bool* wentround = nullptr);
  locateresult adjustlocatesub(point p, face* s, locateresult precise, double eps);
  bool ontosubfaceplane(point p, const face& from, const face& at, double tolerance);
  locateresult locateseg(point p, face* seg);
  locateresult adjustlocateseg(point p, face* seg, locateresult precise, double eps);
  void getsearchtet(point p1, point p2, triface* t, point* tend);
  // Whether the edge ab is in the mesh, looked for among the tetrahedra
  // round a that are reached from `start` (one of them) through faces at
  // a; t is then at the edge from a to b.
  bool edgeinstar(point a, point b, tetrahedron start, triface* t);
  raydirection finddirection(triface* t, point q, long maxtetnumber);
  int findface(triface* t, point pa, point pb, point pc);

  // Exact intersection classifiers and the self-intersection check.
  // The unit a lifted point is pushed by in the classifiers' perturbation.
  double perturbationunit() const;
  intersectionresult edge_vert_col_inter(const double* a, const double* b, const double* p) const;
  intersectionresult tri_vert_cop_inter(const double* a, const double* b, const double* c,
                                        const double* p, const double* r) const;
  intersectionresult edge_edge_cop_inter(const double* a, const double* b, const double* p,
                                         const double* q, const double* r) const;
  intersectionresult tri_edge_cop_inter(const double* a, const double* b, const double* c,
                                        const double* p, const double* q, const double* r) const;
  intersectionresult tri_edge_inter_tail(const double* a, const double* b, const double* c,
                                         const double* p, const double* q, double sp,
                                         double sq) const;
  intersectionresult tri_edge_inter(const double* a, const double* b, const double* c,
                                    const double* p, const double* q) const;
  intersectionresult tri_tri_inter(const double* a, const double* b, const double* c,
                                   const double* p, const double* q, const double* r) const;
  bool tritritest(triface* t, point p, point q, point r) const;
  void interecursive(shellface* subfacearray, int arraysize, int axis, double bxmin,
                     double bxmax, double bymin, double bymax, double bzmin, double bzmax,
                     int* internum);
  void detectinterfaces();

  // ================================================ end geometry and location

private:
  void makeincidencemap(memorypool* pool, int corners, int*& pointstart, double***& elementlist);
  uint32_t randomstep();
  point segmentend(shellface cur, point from, bool tovertex, const char* where);

public:
  // Raises an internal error when a walk runs past `limit` steps:
  // a broken bond must fail loudly instead of looping forever.
  void walkguard(long& steps, long limit, const char* where);

  // ================================================== flips and insertion
  // Flips (flips/) and point insertion in the volume (insertion/): the
  // local operations out of which the drivers build and repair a
  // Delaunay tetrahedralization.
public:
  // Class of a face whose two tetrahedra fail the Delaunay test: the flip
  // that removes it, or why none applies.
  enum facecategory { T23, T32, T22, T44, N32, N40, FORBIDDENFACE, FORBIDDENEDGE };
  enum insertsiteresult { INSERTINTET, INSERTONFACE, INSERTONEDGE, DUPLICATESITE, OUTSIDESITE };

  // Counts of the local changes, by index: 0 tetrahedra peeled off, 1 faces
  // flipped, 3 to 6 edges removed from rings of that many tetrahedra, 9
  // edges removed by a combined removal (2, 7 and 8 unused) -- the work of
  // the optimisation; 10 to 13 the flips by kind, named below (reported by
  // the incremental construction too).
  long optcount[14] = {};
  long& flip23s = optcount[10];
  long& flip32s = optcount[11];
  long& flip22s = optcount[12];
  long& flip44s = optcount[13];
  long flipcount() const { return flip23s + flip32s + flip22s + flip44s; }
  // Set while the shell words of tetrahedra hold subsegments per edge
  // (only looked at while checksubfaces is clear).
  int checksubsegs = 0;

  void enqueueflipface(triface& t, queue* flipqueue);
  void enqueueflipedge(face& s, queue* flipqueue);
  facecategory categorizeface(triface& t);
  void flip23(triface* flipface, queue* flipqueue);
  void flip32(triface* flipface, queue* flipqueue);
  void flip22(triface* flipface, queue* flipqueue);
  void flip22sub(face* flipedge, queue* flipqueue);
  void flipedgerecursive(face* flipedge, queue* flipqueue);
  void collectflipedges(point inspoint, face* splitseg, queue* flipqueue);

  insertsiteresult insertsite(point newpoint, triface* searchtet, bool approx, queue* flipqueue);
  void splittetrahedron(point newpoint, triface* splittet, queue* flipqueue);
  void unsplittetrahedron(triface* splittet);
  void splittetface(point newpoint, triface* splittet, queue* flipqueue);
  void unsplittetface(triface* splittet);
  void splittetedge(point newpoint, triface* splittet, queue* flipqueue);
  // Whether splittetedge at newpoint leaves every tetrahedron around the
  // edge of splittet oriented as it was.
  bool edgesplitkeepsorientation(point newpoint, const triface& splittet);
  void unsplittetedge(triface* splittet);


  bool unifypoint(point testpt, triface* starttet, locateresult loc, double eps);

private:
  // What lies across one face before a rewiring: the neighbour handle
  // and the face's shell word.
  struct acrossface {
    triface out;
    double* shword;
  };
  // Up to six records' worth of edge words, looked up by end points.
  struct edgewords {
    static const int capacity = 36;
    point p[capacity], q[capacity];
    double* word[capacity];
    int count = 0;
  };
  bool subfacesattached() const { return checksubfaces && dummysh != nullptr; }
  bool subsegsattached() const {
    return !checksubfaces && checksubsegs && dummysh != nullptr;
  }
  triface faceat(tetrahedron rec, point p, point q, point r);
  acrossface across(const triface& f) const;
  void attachface(const triface& f, const acrossface& a);
  void bondfaces(const triface& f, const triface& g) const;
  void clearshell(const triface& f) const;
  void gatheredges(tetrahedron rec, edgewords& bag) const;
  void applyedges(tetrahedron rec, const edgewords& bag, point skipp, point skipq) const;
  void copyattributes(tetrahedron from, tetrahedron to) const;
  void replacecorner(tetrahedron rec, point from, point to) const;
  triface otherfaceatedge(triface h) const;
  bool coplanarsnap(const triface& side1, const triface& side2, point p1, point p2,
                    point p3, point p4, double o);
  bool farfacesubface(triface n, point x, point y);
  void flipedgerecursive(face* flipedge, queue* flipqueue, long depth);
  void collectring(point a, point b, const triface& entry, bool enterown,
                   std::vector<triface>& ring, bool& closed, face* firstsub);
  face edgesubface(const triface& t, point a, point b);
  // The tetrahedra of one walk around an edge (collectring) and the
  // records their split leaves: p[i] is the apex of ring[i]'s entry face,
  // p[n] closes or ends the fan.
  struct edgefan {
    std::vector<triface> ring;
    bool closed = false;
    std::vector<point> p;
    std::vector<tetrahedron> bots, newtops;
  };
  void otherfans(point a, point b, const face& seg, std::vector<edgefan>& fans);
  void splitfan(point b, point v, edgefan& fan);
  void queuefan(point a, point b, const edgefan& fan, queue* flipqueue);

  // ============================================== incremental Delaunay
  // Delaunay tetrahedralization of a point set by insertion and flips, the
  // two flip passes that restore the Delaunay property, and the undos of
  // an insertion and of recorded flips (stage delaunay/).
public:
  // Set when the mesh is made and never cleared: the flip passes decide
  // cospherical points by the perturbed in-sphere test.
  int symbolicperturbation = 1;

  // False, after its message, when the points span no tetrahedron.
  bool incrflipdelaunay(triface* oldtet, point* insertarray, long arraysize, bool jump,
                        bool merge, double eps, queue* flipque);
  long flip(queue* flipqueue, badface** plastflip);
  long lawson(list* misseglist, queue* flipqueue);
  void undosite(insertsiteresult insresult, triface* splittet, point torg, point tdest,
                point tapex, point toppo);
  void undoflip(badface* lastflip);

private:
  bool takeflipface(queue* flipqueue, triface& t);
  double insphereacross(triface t, point e) const;
  facecategory categorizetolerant(triface& t);
  void recordflip(const triface& t, facecategory fc, badface** plastflip);
  bool keepsegment(const triface& t, list* misseglist);
  bool firsttetcorners(point* a, long n, double eps, long* next, point* fourth, double* ori);
  point liftedpoint(point* a);
  void makefirsttet(triface* oldtet, point* a, point d, double ori);
  void insertvertex(point p, triface& searchtet, bool jump, bool merge, double eps,
                    queue* flipque);
  // ========================================== end incremental Delaunay

  // ================================================== surface meshing
  // The operations out of which a facet is meshed (surface/): subface and
  // subsegment splits with their undos, insertion outside the current hull
  // (in the volume and in a facet), segment recovery inside a facet, the
  // cycles of subfaces around shared segments and the carving of a facet's
  // holes.
public:
  // How the line from a subface's origin to a target leaves that origin.
  enum finddirectionresult { THROUGHSUBFACE, APEXCOLLINEAR, DESTCOLLINEAR };

  void splitsubface(point newpoint, face* splitface, queue* flipqueue);
  void unsplitsubface(face* splitsh);
  void splitsubedge(point newpoint, face* splitsh, queue* flipqueue);
  void unsplitsubedge(face* splitsh);
  // Cuts the record of subsegment seg at v; the new record (v to the old
  // second corner), linked into the chain, is returned.
  face splitsegrecord(point v, face seg);

  void inserthullsite(point inspoint, triface* horiz, queue* flipqueue);
  void closeopenface(triface* openface, queue* flipqueue);
  void collectvisiblesubs(int shmark, point inspoint, face* horiz, queue* flipqueue);

  void insertsubseg(face* tri);
  finddirectionresult finddirectionsub(face* searchsh, point tend);
  bool scoutsegmentsub(face* searchsh, point tend);
  void constrainededge(face* startsh, point tend, queue* flipqueue);

  void unifysegments();
  // Deletes the facets that repeat an earlier facet subface for subface.
  void dropduplicatedfacets();

  void carveholessub(int holes, double* holelist, memorypool* viri);
  void infecthullsub(memorypool* viri);
  void plaguesub(memorypool* viri);

  // Facet triangulation: every facet of the input meshed in its own plane
  // (a planar Delaunay triangulation by insertion and edge flips, its
  // polygon edges recovered as subsegments, holes carved), then the
  // subsegments shared, the periodic segment groups built and coplanar
  // neighbours of equal marker merged. meshsurface() returns the number of
  // subsegments.
  long meshsurface();
  // A run's surface stage makes the listed points inside a facet its
  // vertices (surface_mesh.cpp); the stage alone, on a bare PLC, does not.
  bool facetsholdinnerpoints = false;
  void triangulate(int shmark, double eps, list* ptlist, list* conlist, int holes,
                   double* holelist, memorypool* viri, queue* flipqueue);
  void incrflipdelaunaysub(int shmark, double eps, list* ptlist, int holes, double* holelist,
                           queue* flipqueue);
  void recoversegment(point tstart, point tend, queue* flipqueue);
  void mergefacets(queue* flipqueue);

  // The point off a facet's plane that its planar tests look from: chosen
  // once per facet (a vertex of the tetrahedralization, else a new unused
  // point), kept in facetabovepoints under the facet mark and made the
  // current abovepoint.
  void getfacetabovepoint(face* facetsh);
  // Makes the above point of s's facet current (chosen on first use).
  void useabovepoint(const face& s);
  // 2-2 flips of every queued facet edge that is not locally Delaunay,
  // until the queue is empty; the number of flips.
  long flipsub(queue* flipqueue);
  // Above-point searches made (getfacetabovepoint calls).
  long abovecount = 0;

private:
  // A subsegment about to be freed leaves its segment's chain.
  void unchainsubseg(shellface seg) const;
  // What a subface edge is attached to before its edge moves to another
  // subface: the neighbour as stored, the subsegment and, at a segment,
  // the subface whose cycle link leads to this one.
  struct edgeplace {
    face outer, seg, inner;
  };
  edgeplace takeedgeplace(const face& e);
  void giveedgeplace(const face& s, const edgeplace& p);
  bool subfacesaround(const face& start, point a, std::vector<face>& out);
  void copyshellfields(const face& from, const face& to, bool markandtype, bool pbcgroup) const;
  triface bondbeyond(tetrahedron rec, int loc, point p, point q, point r, const face& s);
  tetrahedron newhulltet(point a, point b, point c, point p, tetrahedron from);
  void closeoneface(const triface& f, queue* flipqueue, std::vector<triface>& open);
  face fansubface(int shmark, const face& from, point o, point d, point p);
  face fanout(bool atdest, int shmark, point p, double s, const face& e, face prev, long& steps,
              long limit, queue* flipqueue);
  point abovevertex(const face& facetsh, point p, point q, point r);
  // The points of the facet being triangulated, which an above point must
  // not be: a vertex of a facet that is not quite flat lies off the plane
  // of its first triangle but in the facet all the same.
  list* facetpoints = nullptr;
  bool onfacet(point c) const;
  point newabovepoint(point p, point q, point r);
  bool firsttriangle(list* ptlist, double eps);
  // Refuses (throw 1) a polygon of facet `facetno` with a vertex far off
  // the plane of the facet's points in ptlist.
  void checkfacetflat(int facetno, const point* idx2point, list* ptlist, double eps);
  [[noreturn]] void invalidfacet(list* ptlist, int shmark);
  // The current facet's first corners as its input gave them
  // (surface_facetnames.h); the refusal of the facet names these.
  int givencorners[3] = {0, 0, 0};
  int givencornercount = 0;
  face makefirstsubface(int shmark, list* ptlist);
  void insertfacetpoint(int shmark, point p, queue* flipqueue);
  void placefacetpoint(int shmark, point p, queue* flipqueue);
  void projectholes(const point* plane, int holes, double* holelist) const;
  void gatherfacet(int facetno, const point* idx2point, char* used, list* ptlist,
                   list* conlist);
  bool mergeable(const face& s, const face& n) const;
  void forgetdeadabovepoints();
  // ================================================ end surface meshing

  // ================================================ facet recovery
  // Recovering a facet missing from the tetrahedralization (stage
  // recovery/): the missing region and the cavity of tetrahedra crossing
  // it, the fronts that hold the cavity's boundary while it is filled
  // anew, the carving of the new tetrahedra to those fronts, and the flips
  // that bring a missing front face into the mesh.
  //
  // Two liveness tests meet here. isdead(tetrahedron) looks at the fourth
  // corner: it is null in a freed record and in a placeholder (a record
  // standing beyond a cavity face, with only the corners of its face 0).
  // isdead(const triface*) looks at the first corner, null only in a freed
  // record: the cavity steps must tell a placeholder, which they still
  // own, from a record already given back to the pool.
public:
  static bool isdead(const triface* t) { return t->tet[4] == nullptr; }
  static bool isplaceholder(const triface& t) { return t.tet[4] != nullptr && t.tet[7] == nullptr; }

  void formmissingregion(face* missh, list* missingshlist, list* equatptlist, int* worklist);
  void formcavity(list* missingshlist, list* crossedgelist, list* equatptlist, list* crossshlist,
                  list* crosstetlist, list* posfacelist, list* negfacelist, list* horizptlist,
                  list* posptlist, list* negptlist, queue* missingshqueue, int* worklist);
  void collectcavsubs(point newpoint, list* cavsublist);

  void initializecavity(list* floorlist, list* ceillist, list* frontlist);
  void insertauxsubface(triface* front, triface* idfront);
  void gluefronts(triface* front, triface* front1);
  void detachauxsubfaces(list* newtetlist);

  void carvecavity(list* newtetlist, list* outtetlist, queue* flipque);
  void markcavityoutside(list* newtetlist, list* outtetlist);
  // A fill that would keep a tetrahedron of no volume is refused, as a flip
  // that would make one is.
  bool carvingkeepsflat(list* newtetlist);
  void retrievenewtets(list* newtetlist);
  void retrievenewsubs(list* newshlist, bool removeseg);

  void repairflips(queue* flipque);
  bool constrainedflip(triface* flipface, triface* front, queue* flipque);

private:
  static triface auxfront(const face& aux);
  triface newplaceholder(point a, point b, point c);
  void crossingtets(list* crossedgelist, list* crosstetlist, const face& region,
                    int* worklist);
  void cavityfaces(list* crosstetlist, list* posfacelist, list* negfacelist, list* posptlist,
                   list* negptlist, point a, point b, point c, int* worklist);
  void queueinnersubfaces(list* crosstetlist, queue* missingshqueue);
  bool subfaceatedge(const triface& h);
  double cavityinsphere(const triface& h, point e);
  bool constrainedflip(triface* flipface, triface* front, queue* flipque, long depth);
  // ============================================ end facet recovery
  // ============================================ refinement cavities
  // Cavities of a point about to be inserted by the quality refinement:
  // the elements whose circumspheres hold it, grown from around the point,
  // stopped at subfaces and segments, trimmed until the point sees every
  // boundary face and released again; and the choice of protecting points
  // on missing segments (stage cavity/). A cavity of n parts lives in four
  // caller-owned arrays (new[]) of list pointers: subfaces, their boundary
  // edges, tetrahedra and their boundary faces per part. Members of a
  // cavity carry the infected mark until release.
public:
  // The cavity, the output and the loose subsegments as every version
  // declares them.
#include "qembra/mesh/mesh_members.h"
  // The tolerance -T, in units of the bounding box diagonal, under which
  // the Delaunay step unifies a point with a vertex.
  double pointtolerance() const { return behavior->coplanartolerance; }
  // The length of the bounding box diagonal, as the shared source reads it.
  double diagonallength() const { return diagonal; }

  // Replaces the cavity of bp (formed and trimmed) by the star of new
  // tetrahedra around it; each boundary-face item then names its new
  // tetrahedron (face 0 the old boundary face, bp the opposite corner).
  // On a facet (subceillists given) or a segment (splitseg given) the
  // subface cavities are replaced by new subfaces too, each boundary-edge
  // item then naming its new subface, and the subsegment is split at bp.
  // The old elements are freed and their lists emptied; the caller still
  // releases the cavity. New elements are tested for encroachment and
  // quality as the chk flags ask, and flipped from flipque when one is
  // given. Side faces at a hull face with a subface find their partners
  // through it; at a bare hull face (a point set refined without facets)
  // by their edge.
  void bowatinsertsite(point bp, face* splitseg, int n, list** sublists, list** subceillists,
                       list** tetlists, list** ceillists, list* verlist, queue* flipque,
                       bool chkencseg, bool chkencsub, bool chkbadtet);
  triface makebowatstartet(const triface& boundary, point bp);
  void bondbowatsides(const triface& newtet, point bp, queue* flipque);
  bool openbowatside(const triface& newtet, int v, triface& side);
  bool turntobowatpartner(triface& cur);
  void bondbowatbaresides(int n, list** ceillists, queue* flipque);

  point scoutrefpoint(triface* searchtet, point tend);
  point getsplitpoint(face* splitseg, point refpoint);
  bool segmentthrough(point p, point ends[2]);
  point fanvertex(const face& seg, point refpoint, point acute);
  [[noreturn]] void refuseladder(const face& seg, point refpoint);

  // Split points made by each rule (reset and printed by segment recovery).
  long r1count = 0, r2count = 0, r3count = 0;
  // The split points of segment recovery that landed within the tolerance
  // of an end of their subsegment, each with the length of the chase of
  // such splits that made it.
  nearendchase nearendsplits;
  // The vertices whose segments leave them as fans, split on spheres
  // around them once their splits chased each other.
  fanprotection fansplits;

private:
  bool bowatinsphere(tetrahedron t, point p) const;
  void seedbowatquad(list* sublist, bool ownside, list* tetlist);
  void addbowatceil(const triface& t, list* ceillist);
  // With `stopat`, stops (true) once every one of its subsegments is on
  // an edge of a boundary face.
  bool growbowatquad(point bp, list* tetlist, list* ceillist, bool wide,
                     const std::vector<shellface>* stopat = nullptr);
  bool faceonsegments(const triface& t, const std::vector<shellface>& segs,
                      std::vector<bool>& met) const;
  face bowatsubface(const triface& t) const;
  triface bowatsidetet(const face& s) const;
  bool turnsaroundsegment(const triface& start);
  void cutbeyondsegment(const triface& start, int* cutcount);
  // ======================================== end refinement cavities

  // ================================================ checks and debug output
  // Printers of one handle, the consistency checks of the mesh (they only
  // read it and return the number of faults they printed) and the dump of
  // the bad-tetrahedron queue (stage checks/).
public:
  void printtet(triface* t);
  void printsh(face* s);
  // The -VVVV trace of a local change: the label, then the record at face
  // 0, version 0 (printtet), or the subface handle (printsh).
  void tracetet(const char* label, tetrahedron rec);
  void tracesh(const char* label, face s);
  int checkmesh();
  int checkshells();
  int checkdelaunay(double eps, queue* flipqueue);
  int checkconforming();
  // False when "bad-dump.lua" cannot be written.
  bool dumpbadtets();

private:
  void printtetcorner(const char* label, int slotno, point p) const;
  void printshcorner(const char* label, int slotno, point p) const;
  void reportcount(int horrors, const char* fine) const;
  int checksubfacesides(face s);
  int checksubfaceedges(face s);
  int checksubsegment(face g);
  int subfacepairfault(face a, face b);
  void tetsatedge(tetrahedron start, point a, point b, std::vector<tetrahedron>& found,
                  bool* onhull = nullptr) const;
  bool badtetcurrent(const badface* b) const;
  // ============================================ end checks and debug output
  // ========================================================= mesh output
  // Output of the finished mesh (stage output/): each operation writes
  // outfilename + its suffix when `out` is null, else fills new arrays of
  // `out`; failures print a message and throw 1.
// The output every version has is declared with the cavity
// (mesh/mesh_members.h).
public:
  void outedges(qembraio* out);
  // Four files (.v.node, .v.edge, .v.face, .v.cell) or the Voronoi parts
  // of `out`; needs the tetrahedron index slot (-v or -n).
  void outvoronoi(qembraio* out);
  // Calls f for every edge once, with the end of the walk around it.
  void foreachedge(const std::function<void(const triface& t, int hull, const triface& end)>& f);
  // Output numbers: items from firstoutnumber(); a point is its index
  // minus pointshift().
  int pointshift() const;
  int firstoutnumber() const;

private:
  void markboundarypoints();
  int outnodemarker(point p, int k) const;
  int facetmarker(const face& s) const;
  void writeface(FILE* f, qembraio* out, long k, const int* c, const int* marker,
                 const char* markerformat, const int* pair) const;
  bool ownsedge(const triface& edge, int* hull, triface* end);
  long countedges();
  point pbcsegmentimage(point p, const face& seg, int fmark1, int fmark2);
  struct voronoitables;
  void outvoronoivertices(qembraio* out, voronoitables& vt);
  void outvoronoiedges(qembraio* out, voronoitables& vt);
  void outvoronoifacets(qembraio* out, voronoitables& vt);
  void outvoronoicells(qembraio* out, voronoitables& vt);
  void voronoifacetedges(const triface& end, int hull, int f, voronoitables& vt,
                         std::vector<int>& edges);
  int starfacet(point p, point q, list& tetlist, const voronoitables& vt);
  const char* exportstem(const char* stem) const;
  bool openexport(const char* stem, const char* suffix, char* name, ioutil::outputfile& out) const;
  std::map<point, int> exportnumbers();
  void gidcoordinates(FILE* f);
  // ===================================================== end mesh output
  // =========================================================== statistics
  // The closing report (stage statistics/); it changes nothing.
public:
  void statistics();
  void qualitystatistics();
  // Histogram bins of an aspect ratio, a face angle and a dihedral angle
  // (angles in degrees).
  static int aspectbin(double x);
  static int faceanglebin(double x);
  static int dihedralbin(double x);

private:
  struct quality {
    double minvol = 0, maxvol = 0, minedge2 = 0, maxedge2 = 0;
    double minface = 180, maxface = 0, mindihed = 180, maxdihed = 0;
    int aspect[12] = {};
    int faceangle[18] = {};
    int dihedral[18] = {};
  };
  void tetquality(tetrahedron rec, quality& q);
  void facequality(const triface& t, quality& q) const;
  void printquality(const quality& q) const;
  void memorystatistics();
  // ======================================================= end statistics
  // ======================================================= reconstruction
  // Rebuilding the mesh data structure from a given tetrahedral mesh in the
  // input structure (-r, and the background mesh of -m): the steps of
  // reconstructmesh() (stage reconstruct/).
private:
  void checkcornerindices() const;
  void reconstructtetrahedra(const point* idx2point);
  // Corners p in the order whose face 0 sees the fourth on its negative
  // side; a flat tetrahedron (given number `number`) is reported.
  void orientcorners(point p[4], int number) const;
  // Bonds every open face to the open face of another tetrahedron on the
  // same three points and counts the rest as hull faces, giving their
  // corners marker 1 in pointmarkers (when not null) where it is 0.
  void bondopenfaces(int* pointmarkers);
  void sortedfacecorners(tetrahedron t, int c[4][3]) const;
  bool findmarkedface(const tetrahedron* from, const tetrahedron* to, tetrahedron skip,
                      const int* marks, bool onlyopen, triface& found) const;
  void bondtetrahedra();
  void inserttrianglesubfaces(const point* idx2point, int* marks);
  void insertboundarysubfaces();
  void ringsubfaces();
  // Whether the ring edge of s, which has no subsegment yet, carries one
  // (coplanarity within eps).
  bool ringneedssegment(const face& s, double eps) const;
  // Calls f at every subface edge (even versions, in pool order) that
  // ringneedssegment() picks at the time it is reached.
  void foreachsegmentedge(double eps, const std::function<void(const face& s)>& f);
  void makesubsegments();
  // Numbers the subsegments by straight chains (from 1); the chain count.
  long marksegmentchains();
  void numberfacets();
  // The facet numbers of the subfaces and the input's facet markers
  // (reconstruct_facetmarks.cpp); numberfacets() and 1.4.1's reconfacets()
  // begin with it.
  void markfacets();
  void bondperiodicgroups(const point* idx2point);
  // =================================================== end reconstruction
  // ============================================================= pipeline
  // Steps of the construction and improvement that the run calls by name
  // (stage pipeline/).
public:
  long delaunizevertices();
  void reconstructmesh();
  void markacutevertices(double acuteangle);
  void incrperturbvertices(double eps);
  void delaunizesegments();
  void constrainedfacets();

  // ------------------------------------------------------ crossing facets
  // Two subfaces a refusal names (intersection_search.h).
  using crossingnames = QEMBRA_NS::crossingnames;
  crossingnames namecrossing(const face& own, const face& other);
  // Prints "Error:  Invalid PLC." and the pair, and throws 1.
  [[noreturn]] void refusecrossing(const crossingnames& n) { QEMBRA_NS::refusecrossing(n); }
  [[noreturn]] void refusecrossing(const face& own, const face& other);
  // Duplicates found by the facet recovery, the existing subface first and
  // the deleted one second.
  std::vector<crossingnames> duplicatedsubfaces;
  // Refuses the input when a deleted duplicate left a facet open.
  void refuseopenfacets();
  // Raises an internal error naming the first subface that is a face of
  // no live tetrahedron, or subsegment an edge of none (stage checks/).
  void refuselostboundary();
  void carveholes();
  void insertconstrainedpoints(qembraio* addio);
  void duplicatebgmesh();
  void interpolatesizemap();
  void removesteiners(bool coarseflag);
  void enforcequality();
  void optimizemesh(bool optflag);
  void removeunsoundtets();
  // ========================================================= end pipeline
  // ============================================ holes, regions, periodic
  // Removing the exterior and the holes of a PLC from the tetrahedralization,
  // spreading region attributes and volume bounds, numbering the regions
  // (carveholes drives them), and the periodic group tables (stage
  // regions/). The pools hold tetrahedron records.
public:
  void infecthull(memorypool* viri);
  void plague(memorypool* viri);
  void regionplague(memorypool* regionviri, double attribute, double volume);
  void removeholetets(memorypool* viri);
  void assignregionattribs();
  void createsubpbcgrouptable();
  void getsubpbcgroup(face* pbcsub, pbcdata** pd, int* f1, int* f2);
  // A live subsegment of the segment marked `mark` (dummysh when none): a
  // segment group's stored handle may name one that a removal freed.
  face livesubsegment(face known, int mark);
  locateresult getsegpbcsympoint(double* newpoint, face* splitseg, double* sympoint,
                                 face* symsplitseg, int groupid);
  // The image of a point of a periodic subface on the partner facet, the
  // partner subface holding it (outer subface when none) and where on it.
  locateresult getsubpbcsympoint(point newpoint, face* splitsub, point sympoint,
                                 face* symsplitsub);
  // The segment groups: every segment of a periodic facet related to its
  // image, closed under composition, with an index by segment mark.
  void createsegpbcgrouptable();

private:
  // The tetrahedra holding each of n points (three doubles each) that lie
  // in the bounding box and in the mesh; null for the others.
  std::vector<tetrahedron> locateholes(const double* points, int n, int stride);
  void detachopenface(const triface& t, face s, const triface& n);
  void unringsubface(const face& s);
  void spreadregion(tetrahedron seed, list& work, bool write, double value);
  bool usablepartner(const face& s, int partnermark) const;
  locateresult locateonpartner(point q, face* s, double eps);
  locateresult searchpartner(point q, int partnermark, face* found);
  bool segmentimage(face seg, face s, face* image, int* groupside, const int* segstart,
                    shellface* segitems);
  void addsegmentgroup(int m, int w, const face& g, const face& h, int fm1, int fm2,
                       const double a[4][4], const double b[4][4]);
  bool relates(int m, int w) const;
  void composesegmentgroups();
  void indexsegmentgroups();
  // ======================================== end holes, regions, periodic
  // ================================================== boundary recovery
  // Making the tetrahedralization conform to the surface mesh (stage
  // boundary/): break points for cocircular facet vertices, protecting
  // points on missing segments, and the facets bound face by face or
  // recovered region by region.
public:
  bool checksub4cocir(face* testsub, double eps, bool once, bool enqflag);
  void tallcocirsubs(double eps, bool enqflag);
  void perturbrepairencsubs(list* cavsublist, queue* flipque);
  void perturbrepairencsegs(queue* flipque);

  bool insertsegment(face* insseg, list* misseglist);
  void tallmissegs(list* misseglist);

  void insertallsubfaces(queue* subfacequeue);
  bool insertsubface(face* insertsh, triface* searchtet);
  bool scoutcrossingedge(list* missingshlist, list* boundedgelist, list* crossedgelist,
                         int* worklist);
  void rearrangesubfaces(list* missingshlist, list* boundedgelist, list* equatptlist,
                         int* worklist);

  // The walk from a or b (found by getsearchtet) towards the other end
  // *tend: the vertex it ends on, turned to be t's destination, or null
  // when it crosses a face or an edge.
  point walktoward(point a, point b, triface* t, point* tend);

private:
  // The working lists of facet recovery, owned together so that every
  // way out frees them.
  struct facetlists {
    list missingsh, boundedges, crosssh;
    list crossedges, crosstets, posfaces, negfaces, fronts, misfronts, newtets;
    list equatpts, horizpts, pospts, negpts;
    queue subfaces, flips;
    facetlists();
  };
  void storepointtets();
  void turntodest(triface* h, point v);
  void bindsubsegment(const triface& edge, const face& seg);
  bool nearsegment(point a, point b, point v) const;
  void insertprotectpoint(point p, const face& seg, triface* start, list* misseglist,
                          queue* flipque);
  void splitprotected(face* seg, point v, list* misseglist, queue* flipque);
  point protectpoint(face* seg, triface* walk, point tend, point v, bool* isnew);
  void recovermissingsegment(face seg, list* misseglist, queue* flipque);
  void clearsegmentlinks();
  void mirrorprotectpoint(point p, const face& seg, list* misseglist, queue* flipque);
  bool faceatedge(const triface& t, point c, triface* found);
  void bindsubface(const triface& f, face s);
  void facefloors(list* floorlist, point x);
  void recovercrossedregion(facetlists& w, int* worklist);
  void recoverregion(face s, facetlists& w, int* worklist);
  bool overlapsregion(list* missingshlist, point a, point b, point p);
  triface regionface(const face& h, list* missingshlist, int* worklist);
  void gluesubface(face ns, face h);
  [[noreturn]] void overlappingfacets(const face& found, const face& h);
  void leaverings(face s);
  point breakpoint(const face& s);
  bool queueencroachedsegs(point p, list* cavsublist);
  void insertbreakpoint(point p, face* s, triface start, queue* flipque);
  void insertpbcbreakpoint(point p, face* s, queue* flipque);
  void splitqueuedseg(face seg, point a, point b, queue* flipque);
  // ============================================== end boundary recovery
  // ============================================ cavity retriangulation
  // Filling a cavity by the Delaunay tetrahedralization of its vertices,
  // enlarged until every front is matched (stage recovery/).
public:
  void delaunizecavity(list* floorlist, list* ceillist, list* ceilptlist, list* floorptlist,
                       list* frontlist, list* misfrontlist, list* newtetlist,
                       list* crossedtetlist, queue* missingshqueue, queue* flipque);
  void delaunizecavvertices(triface* oldtet, list* floorptlist, list* ceilptlist,
                            list* newtetlist, queue* flipque);
  // Two fronts on one face (the cavity is flat there) are glued at once,
  // or, with `flatfronts`, handed over in it two by two for the caller to
  // glue once the cavity is kept.
  bool identifyfronts(list* frontlist, list* misfrontlist, list* newtetlist,
                      list* flatfronts = nullptr);
  bool scoutfront(triface* front, triface* idfront, list* newtetlist);
  void expandcavity(list* frontlist, list* misfrontlist, list* newtetlist, list* crossedtetlist,
                    queue* missingshqueue, queue* flipque);
  // The largest cavity (faces, vertices) and the number of enlargements.
  int maxcavfaces = 0, maxcavverts = 0, expandcount = 0;

private:
  // Saves the hull entry, hull count, subface-link flag and message level,
  // clears the flag and lowers a positive level by one; the destructor
  // restores them, on every way out.
  struct savedhull {
    qembramesh& m;
    double* entry;
    long hullfaces;
    int linkflag;
    int verbose;
    explicit savedhull(qembramesh& m);
    ~savedhull();
  };
  void requeuefrontsubface(const triface& front, queue* missingshqueue);
  void takeincavity(const triface& misfront, point p, list* frontlist, list* newtetlist,
                    queue* missingshqueue, queue* flipque);
  void removefrontbehind(list* frontlist, const triface& h);
  bool frontcangrow(const triface& misfront, list* misfrontlist);
  void flipinstuckfronts(list* frontlist, list* misfrontlist, list* newtetlist, queue* flipque);
  // Search start in the small mesh (front scouting and constrained
  // cavities): the recent tetrahedron while it is live, else the first
  // live one of the list.
  triface cavitysearchstart(list* newtetlist);
  // ======================================== end cavity retriangulation
  // ================================================ constrained cavity
  // Filling the star of a point being removed by the Delaunay mesh of its
  // vertices, the missing faces of its boundary brought in by constrained
  // flips (stage recovery/). A cavity that cannot be filled is given up
  // and the old mesh left as it was.
public:
  bool constrainedcavity(triface* oldtet, list* floorlist, list* ceillist, list* ptlist,
                         list* frontlist, list* misfrontlist, list* newtetlist, queue* flipque);
  bool recoverfront(triface* front, list* newtetlist, queue* flipque);
  // A seam for tests of the undo paths: when set and answering true, a
  // constrained cavity is given up even where it could be filled.
  std::function<bool()> cavitygiveup;

private:
  void recovermissingfronts(list* frontlist, list* misfrontlist, list* newtetlist,
                            queue* flipque);
  void giveupcavity(list* frontlist, list* misfrontlist, list* newtetlist);
  bool findfrontedge(triface* front, list* newtetlist, triface* edge);
  triface locatecavityvertex(point a, list* newtetlist);
  triface newtetwithedge(point a, point b, list* newtetlist, triface h);
  std::vector<triface> crossingfaces(point a, point b, point c, const std::vector<triface>& ring);
  // ============================================ end constrained cavity
  // ================================================ Steiner relocation
  // Removing a Steiner point by other means than refilling its star:
  // moving it into the volume (relocation, the star enlarged where no
  // position is found) or onto a vertex of its star (edge collapse), and
  // the operations that change a removal back and forth (stage steiner/).
  // A star is a list of tetrahedron handles at their faces opposite the
  // point; a front is a face bounding the star, seen from outside.
public:
  bool findrelocatepoint(point p, point np, double* n, list* frontlist, list* oldtetlist);
  bool expandsteinercavity(point p, double tol, list* frontlist, list* oldtetlist);
  void relocatepoint(point np, triface* oldtet, list* frontlist, list* newtetlist,
                     queue* flipque);
  bool findcollapseedge(point p, point* q, list* oldtetlist, list* ptlist);
  void collapseedge(point p, point q, list* oldtetlist, list* scratch);
  void orientnewsubs(list* newshlist, face* refsh, double* norm);
  void replacepolygonsubs(list* oldshlist, list* newshlist);
  void restorepolyhedron(list* oldtetlist);
  void deallocfaketets(list* frontlist);
  // Old tetrahedra taken into stars by the enlargement.
  long cavityexpcount = 0;

  // Removal of a point inside a facet; false (and the mesh unchanged)
  // when a side can be filled neither by the constrained cavity nor from
  // a relocated point.
  bool suppressfacetpoint(face* supsh, list* frontlist, list* misfrontlist, list* ptlist,
                          list* conlist, memorypool* viri, queue* flipque, bool noreloc,
                          bool optflag);
  // Removal of a point inside a segment (the destination of `supseg`, of
  // version 0 or 1): its two subsegments become one, every facet at the
  // segment is triangulated anew and each wedge between two facets
  // refilled; false (and the mesh unchanged) otherwise.
  bool suppresssegpoint(face* supseg, list* spinshlist, list* newsegshlist, list* frontlist,
                        list* misfrontlist, list* ptlist, list* conlist, memorypool* viri,
                        queue* flipque, bool noreloc, bool optflag);
  // Points moved into the volume by removals, and facet or segment points
  // that could not be removed.
  long relocatedcount = 0, unsuppcount = 0;

private:
  bool seesallfronts(const double* x, list* frontlist, double* minvol);
  int adjustrelocation(point p, point np, list* frontlist, double* minvol);
  int hiddenfront(point p, double tol, list* frontlist);
  void takeside(const triface& side, list* frontlist);
  bool closesoversubface(triface edge);
  void printfront(const char* what, const triface& f);
  void gluerelocated(point np, list* newtetlist);
  double collapsevalue(point v, list* oldtetlist);
  void removeflattened(triface t);
  face subfacewithedge(list* shlist, point a, point b);
  void takepolygonedge(const face& os, const face& ns);
  face turnedlike(face ns, const face& like);
  struct suppresspolygon;
  struct suppressside;
  void retriangulatepolygon(point p, face start, suppresspolygon& poly, list* ptlist,
                            list* conlist, memorypool* viri, queue* flipque,
                            const point* closing);
  bool fillside(point p, face s, list* newsubs, suppressside& sd, list* frontlist,
                list* misfrontlist, list* ptlist, queue* flipque, bool noreloc);
  void takestar(point p, const triface& t, suppressside& sd, list* ptlist);
  bool fillstar(point p, triface t, list* floor, const double* normal, suppressside& sd,
                list* frontlist, list* misfrontlist, list* ptlist, queue* flipque, bool noreloc);
  void freeoldpolygon(suppresspolygon& poly);
  void freeoldstars(suppressside* sides, int nsides);
  void undosuppression(suppresspolygon* polys, int npolys, suppressside* sides, int nsides,
                       double* entry);
  void undoside(suppressside& sd);
  void mendhullentry(double* entry, suppressside* sides, int nsides);
  void droplinkstofreed(list* oldtets);
  // ---------------------------------------------- segment point removal
  // The ring of subfaces at a segment, the subsegment that replaces two,
  // and the filling of one wedge between two facets (steiner_segment.cpp).
  struct segmentjoin;
  int subfacesatsegment(const face& seg, point a, point p, list* ring);
  void joinsubsegs(segmentjoin& j, point a, point b);
  void unjoinsubsegs(const segmentjoin& j, point a, point b);
  bool fillwedge(point p, int i, suppresspolygon* polys, list* ring, suppressside& sd,
                 list* floor, list* frontlist, list* misfrontlist, list* ptlist, queue* flipque,
                 bool noreloc);
  int wedgepartner(int i, list* ring, suppressside& sd, face* other);
  // ============================================ end Steiner relocation
  // ============================================= Steiner point removal
  // Removing the points that recovery and refinement added, again: on the
  // boundary (-Y) or where the mesh is finer than asked (-R); the phases of
  // removesteiners over facets, segments and the volume (stage steiner/).
public:
  // Removal of a volume point (the origin of `suptet`): its star refilled,
  // else the point collapsed onto a vertex of its star; false (and the
  // mesh unchanged) when neither works. Given no front list it makes its
  // own lists.
  bool suppressvolpoint(triface* suptet, list* frontlist, list* misfrontlist, list* ptlist,
                        queue* flipque, bool optflag);
  // Volume points removed (by refilling or collapse) and those collapsed.
  long suppvolcount = 0, collapsecount = 0;

private:
  struct removallists;
  bool facetpointgoes(bool coarsen, const face& s, point p, removallists& w);
  bool segmentpointgoes(bool coarsen, const face& seg, point v);
  bool volumepointgoes(bool coarsen, tetrahedron t, point p, removallists& w);
  bool segmentonhull(const face& seg);
  bool inputpoint(point p) const;
  bool protectedpoint(point p) const;
  bool removefacetpoints(bool coarsen, removallists& w);
  bool removesegmentpoints(bool coarsen, removallists& w);
  bool removevolumepoints(bool coarsen, removallists& w);
  std::vector<unsigned char> hullcorners(size_t size);
  void gluesegments();
  void smoothrelocated();
  void reportremoval(bool coarsen, int dropped);
  // The live records of a pool at the start of a pass: removals free and
  // reuse records while the pass runs, and the steps they call may walk
  // the same pool.
  std::vector<double**> liverecords(memorypool* pool, bool tetrahedra);
  // ========================================= end Steiner point removal
  // ==================================================== refinement tests
  // The queues of offenders (three subface queues, 64 buckets of bad
  // tetrahedra) and the encroachment and quality tests that fill them
  // (stage refine/).
public:
  void enqueuebadtet(triface* testtet, double ratio2, point insertpt);
  badface* topbadtetra();
  void dequeuebadtet();
  void enqueueencsub(face* testsub, point encpt, int quenumber, double* cent);
  badface* dequeueencsub(int* quenumber);
  // The bucket of a squared radius-edge ratio.
  int badtetbucket(double ratio2) const;

  // Encroachment of a subsegment or subface; without a test point the
  // corners of the tetrahedra around it are tested.
  bool checkseg4encroach(face* testseg, point testpt, point* prefpt, bool enqflag);
  bool segmentsreaching(const double* p, std::vector<shellface>* near);
  bool checksub4encroach(face* testsub, point testpt, bool enqflag);
  bool checktet4badqual(triface* testtet, bool enqflag);
  bool isedgeencroached(point p1, point p2, point testpt, bool degflag);
  // Set by the encroachment tests when the candidate lies in the sphere of
  // a frozen subsegment or subface: the candidate is refused (true from
  // the tally) though nothing is queued, so that no point is made beside
  // a frozen element.
  bool frozenencroached = false;
  // The corners (sorted) of bad tetrahedra whose split point was refused
  // for lying in the sphere of a frozen subsegment or subface: what stays
  // above a bound for that is counted apart.
  std::set<std::array<point, 4>> frozenkept;
  bool keptbyfrozen(const tetrahedron t) const;
  static std::array<point, 4> sortedcorners(const tetrahedron t);
  bool tallencsegs(point testpt, int n, list** ceillists);
  bool tallencsubs(point testpt, int n, list** ceillists);
  bool tallencsegsfsubs(point testpt, list* cavsublist);

  badface* subquefront[3] = {nullptr, nullptr, nullptr};
  badface** subquetail[3] = {&subquefront[0], &subquefront[1], &subquefront[2]};
  badface* tetquefront[64] = {};
  badface* tetquetail[64] = {};
  int nextnonemptyq[64] = {};
  int firstnonemptyq = -1;
  int recentq = -1;
  // Cosine of the smallest dihedral angle allowed (the refinement sets
  // it; 1 lets every angle pass).
  double cosmindihed = 1.0;
  // Off-centre insertion points for tetrahedra too long for their edges:
  // no switch sets these.
  bool offcenter = false;
  double offcenterfactor = 0.6;

private:
  // Inside, on, or within the coplanar tolerance outside the sphere.
  bool insphereof(const double* cent, double r, const double* p) const;
  bool encroachesof(const double* cent, double r, const double* p, const point* corners,
                    int count, int mark) const;
  int segfacetmark(const face& seg) const;
  void queueencseg(face* seg, point e1, point e2);
  bool subsegringapexes(const face& seg, point e1, point e2, std::vector<point>& apexes);
  bool segencroachedbyring(face* testseg, point e1, point e2, const double* cent, double r,
                           point* prefpt);
  // Frozen by a negative bound at them, where the version freezes.
  bool segfrozen(const face& seg, point e1, point e2);
  bool subfrozen(const face& sub);
  // ================================================ end refinement tests
  // ========================================================= optimisation
  // Removing bad tetrahedra from a finished mesh (stage optimise/): the
  // tests that queue them as sliver records in the pool installed at
  // badtetpool, peeling off the hull, face and edge flips, the n-to-m
  // removal of an edge's ring, and the driver of the repair and
  // optimisation modes. A quality value is the cosine of the largest
  // dihedral angle (larger is better); -1.0 or less asks for no quality
  // test. Every removal that fails leaves the mesh as it was.
public:
  // Ill: two faces carry subfaces meeting at an edge without subsegment;
  // the handle ends at the edge opposite that one.
  bool checktet4ill(triface* testtet, bool enqflag);
  // A dihedral angle above the maximum bound; each such edge is queued.
  bool checktet4opt(triface* testtet, bool enqflag);
  // A flat tetrahedron's diagonals (corners p), each queued: the edges
  // whose two faces lie on either side of it in their plane.
  bool queueflatdiagonals(triface* testtet, const double* const p[4], bool enqflag);
  void queuealledges(triface* testtet, const double* const p[4]);
  void tallslivers(bool optflag);
  // Whether a sliver record still names a live tetrahedron with the
  // corners it was queued with.
  bool slivercurrent(const badface* b) const;
  // The cosine of the largest dihedral angle of a, b, c, d; the worst
  // value, -1, for a flat one and, while the optimisation keeps a met
  // radius-edge bound, for one above it.
  double dihedralquality(const double* a, const double* b, const double* c,
                         const double* d) const;
  // Set while an optimisation after refinement runs on a mesh that meets
  // its radius-edge bound: no flip or smoothing may break the bound.
  bool keepsratiobound = false;
  // Set while the last repair flips away tetrahedra flat or turned over
  // in double arithmetic: no flip may make another.
  bool repairsunsound = false;
  // The value a record's flips must exceed (see forbidsunsound).
  static double flipbound(const badface* b);
  // A tetrahedron and the corners it had when it was found.
  struct foundtet {
    tetrahedron tet;
    point p[4];
  };
  // How many of `found` are still in the mesh with those corners; each is
  // told under -V.
  long tellunsoundleft(const std::vector<foundtet>& found) const;

  bool removeedge(badface* remedge, bool optflag);
  bool flipflatonfacet(badface* remedge);
  bool removeedgebyfan(badface* remedge, int n, const triface* ring);
  bool removetetbypeeloff(triface* striptet);
  bool removeedgebyflip32(double* key, triface* abtetlist, triface* newtetlist, queue* flipque);
  bool removefacebyflip23(double* key, triface* abctetlist, triface* newtetlist,
                          queue* flipque);
  bool removeedgebyflip22(double* key, int n, triface* abctetlist, queue* flipque);
  bool removeedgebytranNM(double* key, int n, triface* abtetlist, triface* newtetlist,
                          point e1, point e2, queue* flipque);
  bool removeedgebycombNM(double* key, int n, triface* abtetlist, int* n1, triface* bftetlist,
                          triface* newtetlist, queue* flipque);

  // Moves p inside its star (handles whose face is opposite p) to lower
  // the largest aspect ratio; along the segment e1-e2 when e1 is given.
  // With a key the star's worst dihedral cosine must not fall below it
  // and is stored there.
  bool smoothpoint(point smthpt, point e1, point e2, list* starlist, bool invtori, double* key);
  bool smoothsliver(badface* remedge, list* starlist);
  // Splits a sliver: a point on the segment along the edge opposite the
  // bad one (not with -Y), else at the centroid inserted through its
  // cavity once smoothed; a refused point is freed and the mesh kept.
  // Both work lists are empty on return.
  bool splitsliver(badface* remedge, list* tetlist, list* ceillist);
  // The dihedral angle (radians) above which the optimisation passes work
  // on a sliver, from the third -q value.
  static double sliverboundangle(double maxdihedral);
  // Points moved by smoothpoint on segments and in the volume.
  long smoothsegpoints = 0, smoothvolpoints = 0;
  // The star tetrahedra smoothpoint measured, against the sliver passes'
  // budget.
  long smoothwork = 0;


private:
  badface* queuesliver(const triface& t, double key, const char* what);
  tetrahedron newflipttet(tetrahedron from, point p, point q, point r, point s);
  void bondnewtets(const tetrahedron* fresh, int m);
  void moveouterfaces(const triface* old, int n, const tetrahedron* fresh, int m);
  void relinkouterfaces(const triface* old, int n);
  bool outerface(const triface& f, const triface* old, int n);
  void testnewtets(const triface* fresh, int m, bool optflag);
  int walkring(const triface& start, triface* ring, bool* atsubface);
  bool flipbadface(badface* remedge);
  void freesubsegment(face s1, face s2);
  void removalphase(bool optflag);
  bool walkhardlyhelped(long waiting, long removed) const;
  void sliverpasses();
  long sliversabove(const list& candidates, int from, double bound);
  void optimizationrun(bool optflag);
  void optimizeagain();
  double starvalue(const list* star, bool invtori, const double* x, double limit);
  // ===================================================== end optimisation
  // ====================================== boundary points of an insertion
  // Replacing the subfaces and the split subsegment of a point inserted on
  // a facet or a segment (stage cavity/, cavity_insertshell.cpp).
private:
  // The new subfaces at the ends of a split segment pa-pb, one per facet
  // in ring order: their edges pa-p (from pa) and p-pb (from p).
  struct bowatsegends {
    point pa = nullptr, pb = nullptr;
    std::vector<face> atpa, atpb;
  };
  void insertbowatsubfaces(point bp, face* splitseg, int parts, list** sublists,
                           list** subceillists, bowatsegends* ends);
  face makebowatsubface(const face& s, point bp);
  void bondbowatsubface(face& ns, const face& s, point bp);
  triface bowatnewtetbeside(const triface& t, point x, point y);
  face bowatsubfacearound(const triface& from, point p, point q);
  void bondbowatfan(face ns, point bp, bowatsegends* ends, int part);
  void splitbowatsegment(point bp, face* splitseg, int n, const bowatsegends& ends,
                         bool chkencseg);
  void checkbowatsubfaces(point bp, int parts, list** subceillists, int n, list** ceillists);
  // ================================== end boundary points of an insertion
  // ======================================== encroached subsegment repair
  // Splitting the subsegments waiting in the encroached-subsegment pool:
  // where, whether the local sizes allow it, and the insertion with its
  // periodic images (stage refine/, refine_segments.cpp).
public:
  void repairencsegs(bool chkencsub, bool chkbadtet);
  // The split point of the edge e1-e2 written to newpt: the middle, or with
  // a reference point and exactly one acute end placed by rules 2 and 3;
  // then shifted away from its centre by less than a thousandth of the
  // distance to the reference point (or of half the edge).
  void getsplitpoint(point e1, point e2, point refpt, point newpt);
  bool acceptsegpt(point segpt, point refpt, face* splitseg);
  // The foot on seg (a subsegment inside the volume) of a split point of
  // another segment inside the volume that encroaches it from a hair
  // beside its line, written to newpt, that point to *paired; false where
  // there is none.
  bool pairedsplitpoint(const face& seg, point newpt, point* paired);
  bool apexfootpoint(const face& seg, const std::function<bool(point)>& pairs, point newpt,
                     point* paired);
  bool loosesplitpoint(point p);
  double looselengthnear(const face& seg);
  // How near two segments inside the volume lie to be a hair apart.
  double hairapart() const;
  bool pairsapart(const face& seg, point paired);
  bool segmentmaysplit(const face& seg);
  bool boundarybeyondreach() const;
  void splitencseg(point newpt, face* splitseg, list* tetlist, list* sublist, list* verlist,
                   queue* flipque, bool chkencsub, bool chkbadtet, bool optflag);
  // Split points accepted near an end only because a point encroached, and
  // split points refused by the local sizes.
  long nearsegptcount = 0, rejsegptcount = 0;

private:
  // The work storage of one repair: edge-split lists and flip queue, or
  // (-X) the four cavity arrays; freed on every way out.
  struct segsplitwork {
    bool edgesplit;
    list* tets = nullptr;
    list* subs = nullptr;
    queue* flips = nullptr;
    int nmax = 0;
    list** sublists = nullptr;
    list** subceillists = nullptr;
    list** tetlists = nullptr;
    list** ceillists = nullptr;
    explicit segsplitwork(qembramesh& m);
    ~segsplitwork();
    segsplitwork(const segsplitwork&) = delete;
    segsplitwork& operator=(const segsplitwork&) = delete;
  };
  void repairencseg(badface* b, segsplitwork& w, bool chkencsub, bool chkbadtet);
  bool insertsegpoint(point p, face seg, segsplitwork& w, bool chkencsub, bool chkbadtet);
  void insertsegimages(point p, const face& seg, segsplitwork& w, bool chkencsub, bool chkbadtet);
  triface tetatsubseg(const face& seg);
  bool splitkeepsorientation(point p, const face& seg);
  void checksubfacesatsegpoint(point p, const face& seg, list* sublist);

public:
  // Subsegments that bound no facet (a two-point facet inside the volume),
  // by their end points in address order: no subface leads the
  // tetrahedra to them, so the edge searches look them up here while
  // refinement and optimisation change the mesh.
  // Its members every version has are declared with the cavity
  // (mesh/mesh_members.h).
  std::unordered_map<std::pair<point, point>, shellface, qembra_loose::loosehash> loosesegs;
  bool swallowsloose(list* tetlist);
  face swallowedloose(list* tetlist);
  face swallowedlooseat(const triface& h, std::unordered_set<shellface>* walked);
  // The ring the look-up above walks, kept between calls: a cavity beside
  // segments inside the volume walks thousands of them.
  std::vector<triface> looseringbuf;

private:
  // ==================================== end encroached subsegment repair
  // ============================================ sharp segments and sizes
  // Marking the segments where the boundary is sharp and giving the
  // vertices of sharp segments their local sizes, before refinement
  // without a size map (stage refine/, refine_sharp*.cpp).
public:
  void marksharpsegments(double sharpangle);
  void decidefeaturepointsizes();

private:
  void marksegmentsharp(shellface g, point p);
  std::vector<face> segmentring(shellface g, point t, point u);
  double ringdihedral(const std::vector<face>& ring);
  double facetcorner(face s);
  double ringcorner(const std::vector<face>& ring);
  // Marks sharp every loose chain (a segment bounding no facet) that meets
  // a facet or another segment at one of its ends at an angle below
  // `angle` (radians); how many it marked.
  int markloosesharp(double angle);
  shellface sharpsegmentat(point p, const incidencemap& map) const;
  point sizeneighbour(point p, point v);
  void featurepointsize(point p, shellface g, list* tetlist, list* ptlist, double fixedlimit);
  bool segmentpointsize(point p, bool& endschain);
  void constrainfeaturesizes(const incidencemap& map);
  // ======================================== end sharp segments and sizes
  // ============================================== refinement repairs
  // Splitting encroached subfaces and bad tetrahedra at their centres, the
  // size tests of a candidate point, and the driver that runs the three
  // repairs, boundary first (stage refine/).
public:
  void repairencsubs(bool chkbadtet);
  void repairbadtets();
  bool acceptfacpt(point facpt, list* subceillist, list* verlist);
  bool acceptvolpt(point volpt, list* ceillist, list* verlist);
  // Whether p lies in any subsegment's diametral ball, with the
  // encroachment test's tolerance (the larger radius from the two ends).
  // The balls near p are looked at, kept in step with the subsegments.
  bool encroachesanyseg(point p);
  segballgrid segballs;
  // Candidates refused by the size tests (facet, volume), and bad
  // tetrahedra left outside the trimmed cavity of their own centre.
  long rejfacptcount = 0, rejvolptcount = 0, outcavitycount = 0;
  // Subfaces whose centre was refused while no subsegment waited, with the
  // point count then: until a point is added the mesh is the same and the
  // centre would be refused again. A centre refused again and again for
  // encroaching subsegments whose own splits were refused (their ends'
  // sizes keep every point away) stays refused while those subsegments
  // and the sizes last: points added elsewhere change neither.
  struct refusedseg {
    shellface sh;
    point e1, e2;
  };
  struct refusedsubface {
    point org, dest, apex;
    long points;
    int times;
    long sizes;  // the size generation it was refused under
    std::vector<refusedseg> segs;
    bool forsize;  // by the size test
  };
  std::map<shellface, refusedsubface> refusedsubs;
  // Counts the halvings of the point sizes.
  long sizegeneration = 0;
  std::vector<refusedseg> waitingsegs();
  bool segslive(const std::vector<refusedseg>& segs) const;
  // Splits tried and refused (subfaces, tetrahedra), and the refused count
  // and point count where the current window began: refinement that keeps
  // trying far more splits than it makes gives up (stalled) rather than
  // run on.
  long refusedsplits = 0, stallbase = 0, stallpoints = 0;
  // Points that split a bad tetrahedron, and the refused count and their
  // count where the current window of tetrahedron splitting began: splits
  // of the boundary that never let the bad tetrahedra be split give up too.
  long tetsplits = 0, tetstallbase = 0, stalltetsplits = 0;
  // The same for the short window of tetrahedron splitting.
  long tetshortbase = 0, shorttetsplits = 0;
  // Points when each window began: a window whose refused centres had the
  // boundary split in their place, a point for most of them, mends the bad
  // tetrahedra that way (all along a long thin box every centre encroaches
  // the boundary) and does not stall.
  long tetstallpoints = 0, tetshortpoints = 0;
  // Refinement stopped; tetsplitsrefused: by a window of tetrahedron
  // splitting whose splits were refused again and again.
  bool refinestalled = false, tetsplitsrefused = false;
  // The watch over the offenders while bad tetrahedra are split
  // (refine_growth.h): the window's span, its end and the offenders it
  // found; badtetsgrew names that stop.
  bool tetwatching = false, badtetsgrew = false;
  long tetwindow = 0, tetwindowend = 0, tetwindowbad = 0;
  long tetwindowfloor = 200000;
  int tetwindowsrising = 0;
  void starttetwatch();
  long countbadtets();
  // Small input angles between segments (refine_smallangles.cpp): the far
  // ends of each segment by its marker, made when refinement starts, and
  // the cosine of the largest angle the rule takes as small.
  std::vector<std::array<point, 2>> segmentfarends;
  double cossmallangle = 1.0;
  void collectsegmentfarends();
  bool farendsof(point p, point* a, point* b) const;
  bool farendsofseg(const face& seg, point* a, point* b) const;
  bool needlecorner(point a1, point a2, point b1, point b2, point* v, point* w) const;
  bool online(point p, point v, point w) const;
  bool shellsplitpoint(face seg, point x, point newpt);
  bool acrosssmallangle(point p, point q) const;
  static void shortestedge(const tetrahedron t, point* p, point* q);
  // A tetrahedron's six edges in the order the quality test measures
  // them, and their squared lengths; the result is the first shortest.
  static constexpr int tetedges[6][2] = {{0, 3}, {1, 3}, {2, 3}, {0, 1}, {1, 2}, {2, 0}};
  static int edgelengths(const point p[4], double elen[6]);
  // Whether refinement left bad tetrahedra across small input angles:
  // the optimisation's flip walks then end as after a stall.
  bool smallangleskept = false;
  bool onsmallangleshell(face seg, point newpt);
  // Subface splits made, and how many a volume bound may ask for before
  // the boundary is taken to cascade between facets a hair apart (none:
  // no bound); cascadestalled names that stop.
  long subsplits = 0, subsplitbudget = 0;
  bool cascadestalled = false;
  // Segment splits made, and how many each input segment may make
  // (refine_cascade.h: the work the bounds ask of its length, or beyond
  // reach one shared budget; segsplitbudget their sum) before segments a
  // hair apart are taken to split each other without end;
  // segcascadestalled names that stop.
  long segsplits = 0, segsplitbudget = 0;
  segmentbudgets segbudgets;
  // Subface splits the radius-edge bound pays for beside the budget.
  cascade::ratioallowance ratioallowed;
  bool segcascadestalled = false;
  // Whether pieces of segments inside the volume were split at the feet
  // of each other's vertices, and whether the bound then lay beyond the
  // reach of their shared budget (pairsapart).
  bool looseapart = false, hairbeyondreach = false;
  // Each facet's plane and area by its marker (innerfacets, declared with
  // every version's members).
  // Subfaces whose split points encroached such a facet across, by their
  // corners: they are kept while they last.
  std::map<shellface, std::array<point, 3>> gapkept;
  bool gaprefused = false;
  // Splits refused for such a gap, which the stall windows do not count.
  long gaprefusals = 0;
  // Pieces of those facets' edges kept from splits (keptforgapedge).
  long gapkeptpieces = 0;
  // The inner facet of a marker, or nullptr where the marker names none
  // (0 for the volume, or a facet that was not collected).
  const innerfacet* facetofmark(int mark) const;
  bool keptforgapedge(const face& seg);
  bool hullrimskept() const;
  bool onfacetacross(const innerfacet& a, const double* p) const;
  bool gapedgesplitpoint(const face& seg, point newpt);
  bool gapsubsplitpoint(const face& s, point newpt, double* footfrom);
  bool pairedfootsound(const face& s, const face& at, const double* p, double footfrom);
  bool gapanykept() const { return !gapkept.empty() || gapkeptpieces > 0; }
  void collectinnerfacets();
  double innergapfaces();
  bool gapbeyondreach(point p, const face& s, int n, list** ceillists) const;
  bool gapencroachedahead(point p, const face& s);
  bool keptforgap(const badface* b) const;
  static std::array<point, 3> gapcorners(const badface* b);
  void keepforgap(const badface* b);
  bool leftforgap(const badface* b) const;
  bool spansgap(const tetrahedron t) const;
  // The tetrahedra the cavities of refused and of inserted centres took
  // since those segments stopped alone, and whether that work stops
  // refinement.
  long lonerefusedwork = 0, loneinsertedwork = 0;
  bool lonestopunpaid() const;
  void noteloneworkof(bool inserted, int n, list** tetlists);
  // The two stops as refinement left them, once the volume rounds started
  // budgets of their own (roundsbudgets), and the rounds' subface budget:
  // what the volume bound asks for apart from the features.
  bool roundsbudgets = false, refinecascadestalled = false, refinesegcascadestalled = false;
  long roundssubsplitbudget = 0;
  // The volume rounds' tries whose cavities take a large share of the
  // mesh, in a row: beside a segment a hair from a box edge, whose flat
  // tetrahedra have spheres across the box, each point tried costs a pass
  // over much of the mesh, and the rounds would take hours; enough such
  // tries in a row stop them (refine_driver.cpp).
  int roundtrieswide = 0;
  bool roundcavitiesspread = false;
  // Set where the walk to a subface's centre went round subfaces a
  // rounding wide, their corners off one plane (beside a segment's end a
  // hair from a facet's edge in a turned input): the centres there find no
  // subface, and the splits around them only pile points up; refinement
  // stops (refine_subfaces.cpp).
  bool walkwentround = false;
  void noteroundcavity(long tets);
  const char* stopname(bool ratio) const;
  void startcascadewatch();
  void starttetstallwatch();
  void starttetshortwatch();
  bool tetwindowstalled(long base, long splits, long points, long window, long ratio) const;
  // The last volume pass splits at the centroid where the centre is refused.
  bool centroidsplits = false;
  void startstallwatch();
  bool stalled();
  bool anypointsize();
  // Tetrahedra above a volume bound once refinement and optimisation are
  // done are split again, the local sizes that protect sharp features
  // halved each round while some remain; the count left is returned.
  long enforcevolumebounds();
  long countoverbounds(bool volume, bool frozen = false);
  // Whether the radius-edge ratio of a, b, c, d is above the bound given
  // squared (a flat one has none finite).
  static bool ratioabovebound(const double* a, const double* b, const double* c,
                              const double* d, double bound2);
  void overratiokept(long* outside, long* frozen, long* smallangle, long* inregion,
                     long* beside);
  // The tetrahedra left above the bounds, named at -V.
  void reportbounds();
  bool volumeonly = false;
  void shrinkpointsizes();
  void queueboundaryof(const triface& t);
  // Cosine of the largest dihedral angle allowed (set with cosmindihed).
  double cosmaxdihed = -1.0;

  // The three offender pools of one refinement. The driver owns them for
  // its whole run, so every way out, throws included, frees them; freeing
  // a pool also clears the queues and the subsegments' and subfaces'
  // waiting slots that still lead into it.
  struct refinepools {
    qembramesh& m;
    explicit refinepools(qembramesh& m);
    ~refinepools();
    refinepools(const refinepools&) = delete;
    refinepools& operator=(const refinepools&) = delete;
    void makebadtets();
    void freebadtets();
  };

private:
  void splitbadtet(badface* b, list* tetlist, list* ceillist, list* verlist);
  // With besidesubfaces the point may lie in the equatorial sphere of
  // subfaces (they stay; its cavity ends at them).
  bool insertbadtetpoint(badface* b, const double* at, list* tetlist, list* ceillist,
                         list* verlist, bool besidesubfaces = false);
  void splitencsub(badface* b, int quenumber, bool chkbadtet, list* verlist, int* nmax,
                   list**& sublists, list**& subceillists, list**& tetlists, list**& ceillists);
  bool refusedagain(const badface* b);
  bool refusedforsize(const badface* b) const;
  bool tryfacpt(point p, face* s, bool sizefirst, list* verlist, int* n, int* nmax,
                list**& sublists, list**& subceillists, list**& tetlists, list**& ceillists);
  bool insertpbcfacpt(point p, face* s, bool chkbadtet, list* verlist, int* n, int* nmax,
                      list**& sublists, list**& subceillists, list**& tetlists,
                      list**& ceillists);
  bool sizerefuses(point p, list* verlist) const;
  void collectfacetvertices(list* subceillist, list* verlist);
  bool refusedforsizefirst(point p, face* s, list* verlist, int* n, int nmax, list** sublists,
                           list** subceillists, list** tetlists, list** ceillists);
  // Subsegments whose splits were refused while the mesh held `points`
  // points under size generation `sizes`: after a refused facet centre
  // (they refuse the next facet centres) and, all by the size test, after
  // a refused volume centre (they refuse the next volume centres).
  struct unsplitrecord {
    std::vector<refusedseg> segs;
    long points = -1, sizes = -1;
  };
  unsplitrecord unsplitfacet, unsplitvolume;
  void rememberunsplit(unsplitrecord& r, const std::vector<refusedseg>& segs);
  std::vector<shellface> unsplitencroached(const unsplitrecord& r, point p);
  // Grows a subface cavity as formbowatcavitysub does; with `stopat`, stops
  // (true) at the first boundary edge that carries one of its subsegments.
  bool growbowatsub(point bp, face* bpseg, list* sublist, list* subceillist,
                    const std::vector<shellface>* stopat);
  bool boundsat(const face& f, const std::vector<shellface>& segs) const;
  bool refusedforunsplit(point p, face* s, int* n, int nmax, list** sublists,
                         list** subceillists, list** tetlists, list** ceillists);
  bool unsplitmaydecide() const;
  bool formbadtetcavity(point p, list* tetlist, list* ceillist);
  std::vector<shellface> heldencroached(point p);

public:
  // Raises the internal error of a split point `newpt` found on the vertex
  // `existing` while repairing `what` with the given corners.
  [[noreturn]] void coincidentpoint(const char* where, const char* what, const point* corners,
                                    int count, point newpt, point existing);
private:
  // ========================================== end refinement repairs
  // ============================================================ size map
  // Sizes prescribed at the vertices of a background mesh (-m): the copy
  // of this mesh that serves as one when none is given, the sizes of every
  // point interpolated from it, and the size of a new point (stage
  // refine/). duplicatebgmesh() and interpolatesizemap() are declared with
  // the pipeline's steps.
public:
  // Locates pt in the background mesh from *bgmtet and gives it the sizes
  // interpolated there (barycentric weights); *bgmtet is left at the
  // tetrahedron found (null record when none). False when pt lies outside
  // the background mesh: its sizes are then left as they are. scount, when
  // given, counts the searches that had to try every tetrahedron.
  bool p1interpolatebgm(point pt, triface* bgmtet, long* scount);
  // The size of a new point: from the background mesh with -m, else
  // linear between e1 and e2 when e2 is given, else left at 0.
  void setnewpointsize(point newpt, point e1, point e2);
  // Whether point records hold the background-mesh link (-m with -p or
  // -r). Without it every search in the background mesh starts from its
  // most recent tetrahedron.
  bool hasbgmlink() const { return behavior->sizemap && pointlinkfirst + 3 < pointmarkerslot; }

private:
  std::vector<point> copypointstobgm();
  void copytetstobgm(const std::vector<point>& copies);
  void makebgmhullsubface(const triface& hull, const triface& copy,
                          const std::vector<point>& copies);
  void linkhullsubfaces();
  triface hullfaceatedge(triface hull, point a, point b);
  void interpolatefrombgm(point pt, long* scount);
  triface bgmsearchstart(point pt) const;
  bool locateinbgm(point pt, triface* bgmtet, long* scount);
  // ======================================================== end size map
  // ================================================== constrained points
  // Inserting the user's additional points (-i) into the finished
  // tetrahedralization (stage insertion/); insertconstrainedpoints() is
  // declared with the pipeline's steps.
private:
  locateresult locateconstrained(point p, triface* t);
  bool insertconstrained(point p, triface* t, locateresult loc, queue* flipque);
  // ============================================== end constrained points
};

// One meshing run (behaviour form and switch-string form): failures are
// integers thrown after a message (0 after help, 1 for input errors, 2 for
// internal errors); both meshes of the run are released on every way out.
void tetrahedralize(qembrabehavior* b, qembraio* in, qembraio* out, qembraio* addin = nullptr,
                    qembraio* bgmin = nullptr);
void tetrahedralize(const char* switches, qembraio* in, qembraio* out,
                    qembraio* addin = nullptr, qembraio* bgmin = nullptr);
// Ends a run the generator's way: throws code.
[[noreturn]] void terminateqembra(int code);

}  // namespace QEMBRA_NS

#endif
