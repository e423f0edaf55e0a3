// Public header of generator version 1.4.1 (namespace qembra_141): the
// meshing entries, the switches, the exchange structure and the mesh, with
// the robust predicates, the containers and the version tables it shares
// with 1.4.2 and 1.4.3, and its geometry. The shared
// headers are read with QEMBRA_VERSION set to 141 for the length of this
// header, so a translation unit may include this beside the other versions'
// public headers in any order.
#pragma push_macro("QEMBRA_VERSION")
#pragma push_macro("QEMBRA_NS")
#undef QEMBRA_VERSION
#define QEMBRA_VERSION 141
#include "qembra141/version.h"
#include "qembra/boundary/boundary_fan.h"
#include "qembra/boundary/boundary_nearend.h"
#include "qembra/intersection/contact.h"
#include "qembra/intersection/intersection_search.h"
#include "qembra/mesh/mesh_containers.h"
#include "qembra/mesh/mesh_handles.h"
#include "qembra/mesh/mesh_pools.h"
#include "qembra/mesh/mesh_tables.h"
#include "qembra/predicates/predicates.h"
#include "qembra/refine/refine_facetplane.h"
#include "qembra/refine/refine_ratioallowance.h"
#include "qembra/refine/refine_segbudgets.h"
#include "qembra/refine/refine_innerrecords.h"
#include "qembra/geometry/geometry_vec.h"
#pragma pop_macro("QEMBRA_NS")
#pragma pop_macro("QEMBRA_VERSION")

#ifndef QEMBRA141_QEMBRAMESH_H
#define QEMBRA141_QEMBRAMESH_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <utility>

#include "qembra141/io/behavior.h"
#include "qembra141/qembraio.h"
#include "qembra141/refine/refine_poolorder.h"

namespace qembra_141 {

namespace ioutil {
class outputfile;
}

// One meshing run on `in` as the switches say; the result goes to `out`, or
// to files named after the output name when `out` is null. `bgmin` is the
// background mesh (read with -b only); points added with -i come from `in`.
// Failures are thrown integers: 0 nothing to do, 1 bad input, 2 internal.
void tetrahedralize(qembrabehavior* b, qembraio* in, qembraio* out, qembraio* bgmin);
// The same after parsing `switches` (the switch-string form); a string the
// parser refuses throws 1.
void tetrahedralize(const char* switches, qembraio* in, qembraio* out, qembraio* bgmin);

// The mesh of one 1.4.1 run: points, tetrahedra, subfaces and subsegments in
// pools, the two dummy records that stand for a missing neighbour, and the
// handles that address an oriented face or edge of a record.
//
// Record layout. A record is an array of pointer-sized slots: where the
// format lays a record out in 4-byte words, each word, and each double,
// takes one slot here. The order of the fields and the conditions for their
// presence are the format's; initializepools() computes every slot index
// from the real sizes once, and code outside this class reads and writes
// records only through the accessors below.
//
//   point:       x, y, z, attributes, [size with -q], [with -p or -r: a
//                tetrahedron, a shell record, a duplicated point, [the
//                background tetrahedron with a background mesh],
//                [periodic partner]], number, type
//   tetrahedron: 0-3 neighbours, 4-7 corners, [8-11 subfaces], attributes,
//                [region attribute], [volume bound], [number], [nodes]
//   shell:       0-2 edge links, 3-5 vertices, 6-7 tetrahedra, 8-10
//                subsegments, 11 queued bad record, [area bound], marker,
//                type, [periodic group]
//
// Encodings. Records are 8-aligned, so a link keeps information in the three
// low bits of the address: a tetrahedron's neighbour link holds the
// neighbour's face (bits 0-1) and bit 2 of word 0 is the tetrahedron's mark;
// a link to a subface or subsegment holds a version (bits 0-2); a shell
// record's tetrahedron link holds a face (bits 0-1) and bit 2 of word 6 is
// the record's mark.
//
// The record types (point, tetrahedron, shellface), the handles (triface,
// face), the slot access and the corner accessors of a handle are the ones
// every version shares (meshhandles, qembra/mesh/mesh_handles.h), as are
// the input, switches, background mesh, element pools and dummies
// (meshpools, qembra/mesh/mesh_pools.h).
class qembramesh : public meshpools {
public:
  // Point types (the type word of a point record): what a point is to the
  // mesh, set by the stage that made or placed it; DEAD_POINT marks a point
  // removed for good.
  enum pointtypes {
    UNUSED_POINT = 0,
    DUPLICATE_POINT = 1,
    SEGMENT_CORNER = 2,
    ACUTE_CORNER = 3,
    SEGMENT_STEINER = 4,
    FACET_VERTEX = 5,
    FACET_STEINER = 6,
    VOLUME_VERTEX = 7,
    VOLUME_STEINER = 8,
    DEAD_POINT = -32768
  };

  // One periodic group of two facets or two segments; matrix 0 maps the
  // first side onto the second, matrix 1 back.
  struct pbcdata {
    int fmark[2];
    int segid[2];
    face ss[2];
    double transmat[2][4][4];
  };

  // ----------------------------------------------------------------- members
  // input, behavior, bgm, the four element pools and the dummies come from
  // meshpools (qembra/mesh/mesh_pools.h).
  memorypool* badsegpool = nullptr;
  // The live entries of badsegpool in pool order, kept by enqueuebadseg
  // and repairencsegs.
  poolorder badsegorder{[](const void* b) { return static_cast<const badface*>(b)->forg != nullptr; }};
  memorypool* badsubpool = nullptr;
  memorypool* badtetpool = nullptr;
  memorypool* flippool = nullptr;

  point* facetabovepts = nullptr;
  point abovepoint = nullptr;
  point* secondordernodes = nullptr;
  pbcdata* facetpbctable = nullptr;
  list* segpbctable = nullptr;
  int* segpbcindex = nullptr;
  int* segpbclist = nullptr;

  badface* encsubfronts[3] = {};
  badface** encsubtails[3] = {};
  badface* badtetfronts[64] = {};
  badface** badtettails[64] = {};

  triface recenttet;

  double xmax = 0, xmin = 0, ymax = 0, ymin = 0, zmax = 0, zmin = 0;
  double bboxdiagonal = 0;
  double lengthtolerance = 0;
  long hullfacecount = 0;
  long surfacesegcount = 0;
  long steinersleft = 0;

  int pointmtrindex = 0;
  int pointlinkindex = 0;
  int pointnumberindex = 0;
  int pointpbcindex = 0;
  int tetnodesindex = 0;
  int tetattribindex = 0;
  int tetvolumeindex = 0;
  int tetnumberindex = 0;
  int shmarkerindex = 0;
  int shareaindex = 0;

  int respectsubfaces = 0;
  int haspbc = 0;
  int hasconstraints = 0;
  int hullcarved = 0;

  long duplicatecount = 0;
  long unusedcount = 0;
  long relocatedcount = 0, suppressedcount = 0, collapsedcount = 0, unsuppressedcount = 0;
  long jettisoncount = 0;
  int incavity = 0;
  long locatesamples = 0;
  // Tetrahedra the point-location walks step into and faces the spins
  // round an edge to its subsegment (tsspivot) turn to, for the watch over
  // what each segment split costs (refine/refine_stall.cpp).
  long lookupsteps = 0;
  // 32-bit arithmetic, so that the sequence is the same on every platform.
  uint32_t randomseed = 0;
  double macheps = 0;
  double maxdihedcos = 0, mindihedcos = 0;

  // Counters of the construction, printed by algorithmicstatistics().
  long maxcavfaces = 0, maxcavverts = 0, expcavcount = 0;
  long abovecount = 0;
  long bowatvolcount = 0, bowatsubcount = 0, bowatsegcount = 0;
  long updvolcount = 0, updsubcount = 0, updsegcount = 0;
  long failvolcount = 0, failsubcount = 0, failsegcount = 0;
  long repairflipcount = 0;
  long outbowatcircumcount = 0;
  long r1count = 0, r2count = 0, r3count = 0, r4count = 0;
  long cdtenforcesegpts = 0;
  long rejsegpts = 0, rejsubpts = 0, rejtetpts = 0;
  long repairedsegs = 0, repairedsubs = 0, repairedtets = 0;
  long smoothcdtsegpt = 0, smoothsegpt = 0, smoothsubpt = 0, smoothvolpt = 0;
  long unsmoothcdtsegpt = 0, unsmoothsegpt = 0, unsmoothsubpt = 0, unsmoothvolpt = 0;
  long flip23s = 0, flip32s = 0, flip22s = 0, flip44s = 0;

  // ------------------------------------------------------ life and pools
  qembramesh() = default;
  ~qembramesh();
  qembramesh(const qembramesh&) = delete;
  qembramesh& operator=(const qembramesh&) = delete;

  // Computes the slot layout from the input, the switches and bgm (all
  // set), creates the four element pools and the dummies.
  void initializepools();
  // Copies the input points into point records: their numbers, the box
  // and its diagonal. Coordinates the exact tests cannot take, and a box of
  // size 0, are input errors (throw 1).
  void transfernodes();


  // ------------------------------------------------------ tetrahedron handles
  // slot, setslot, encode, decodeptr, lowbits, org, dest, apex, oppo,
  // tetcorner, settetcorner, nextedge and reverseedge come from meshhandles
  // (qembra/mesh/mesh_handles.h).
  // Neighbour across face loc at the face of the link; the version is kept
  // and means nothing there until findedge() or findorg() sets it.
  static void sym(const triface& t, triface& n) {
    double* w = t.tet[t.loc];
    n.tet = decodeptr(w);
    n.loc = lowbits(w, 3);
    n.ver = t.ver;
  }
  // Word loc of t := (record, face); the mark of word 0 survives.
  static void setneighbor(const triface& t, tetrahedron rec, int face) {
    int keep = t.loc == 0 ? lowbits(t.tet[0], 4) : 0;
    t.tet[t.loc] = encode(rec, face | keep);
  }
  static void bond(const triface& a, const triface& b) {
    setneighbor(a, b.tet, b.loc);
    setneighbor(b, a.tet, a.loc);
  }
  static bool infected(const triface& t) { return lowbits(t.tet[0], 4) != 0; }
  static void infect(const triface& t) { t.tet[0] = encode(t.tet[0], 4); }
  static void uninfect(const triface& t) { t.tet[0] = encode(decodeptr(t.tet[0]), lowbits(t.tet[0], 3)); }

  // Subface at face loc (with subfaces only).
  static void tspivot(const triface& t, face& s) {
    double* w = t.tet[8 + t.loc];
    s.sh = decodeptr(w);
    s.shver = lowbits(w, 7);
  }
  // Tetrahedron on side shver mod 2 of a shell record, at its stored face.
  static void stpivot(const face& s, triface& t) {
    double* w = s.sh[6 + (s.shver & 1)];
    t.tet = decodeptr(w);
    t.loc = lowbits(w, 3);
    t.ver = 0;
  }
  // The same under the name the shared refinement sources use.
  static void subfacetet(const face& s, triface& t) { stpivot(s, t); }
  // Bonds face loc of t and side shver mod 2 of s to each other; the
  // record's mark in word 6 survives.
  static void tsbond(const triface& t, const face& s) {
    t.tet[8 + t.loc] = encode(s.sh, s.shver);
    int side = 6 + (s.shver & 1);
    int keep = side == 6 ? lowbits(s.sh[6], 4) : 0;
    s.sh[side] = encode(t.tet, t.loc | keep);
  }

  double elemattribute(tetrahedron t, int i) const { return slot<double>(t, tetattribindex + i); }
  void setelemattribute(tetrahedron t, int i, double v) const { setslot(t, tetattribindex + i, v); }
  // The attribute slots of a record: the input's and the region's. The
  // input's count grows by the region's once holes are carved, so it cannot
  // say this.
  int elemattributeslots() const { return tetvolumeindex - tetattribindex; }
  double volumebound(tetrahedron t) const { return slot<double>(t, tetvolumeindex); }
  void setvolumebound(tetrahedron t, double v) const { setslot(t, tetvolumeindex, v); }
  int elemnumber(tetrahedron t) const { return slot<int>(t, tetnumberindex); }
  void setelemnumber(tetrahedron t, int v) const { setslot(t, tetnumberindex, v); }
  point* tetnodes(tetrahedron t) const { return slot<point*>(t, tetnodesindex); }
  void settetnodes(tetrahedron t, point* v) const { setslot(t, tetnodesindex, v); }

  // ------------------------------------------------------ shell handles
  // sorg, sdest and sapex come from meshhandles.
  static void senext(face& s) { s.shver = ve[s.shver]; }
  static void sesym(face& s) { s.shver ^= 1; }
  // Link at the edge of the handle's version (word shver / 2).
  static void spivot(const face& s, face& n) {
    double* w = s.sh[s.shver >> 1];
    n.sh = decodeptr(w);
    n.shver = lowbits(w, 7);
  }
  static void setspivot(const face& s, const face& n) { s.sh[s.shver >> 1] = encode(n.sh, n.shver); }
  // Subsegment at the edge of a subface's version (word 8 + shver / 2).
  static void sspivot(const face& s, face& seg) {
    double* w = s.sh[8 + (s.shver >> 1)];
    seg.sh = decodeptr(w);
    seg.shver = lowbits(w, 7);
  }
  // Bonds a subsegment to a subface's edge; the subsegment's word 0 then
  // holds the subface.
  static void ssbond(const face& s, const face& seg) {
    s.sh[8 + (s.shver >> 1)] = encode(seg.sh, seg.shver);
    seg.sh[0] = encode(s.sh, s.shver);
  }
  // Word k of a shell record as a handle.
  static face shellword(shellface sh, int k) {
    face f;
    f.sh = decodeptr(sh[k]);
    f.shver = lowbits(sh[k], 7);
    return f;
  }
  static bool sinfected(const face& s) { return lowbits(s.sh[6], 4) != 0; }
  static void sinfect(const face& s) { s.sh[6] = encode(s.sh[6], 4); }
  static void suninfect(const face& s) { s.sh[6] = encode(decodeptr(s.sh[6]), lowbits(s.sh[6], 3)); }
  static badface* shellqueue(shellface s) { return slot<badface*>(s, 11); }
  static void setshellqueue(shellface s, badface* b) { setslot(s, 11, b); }
  double areabound(shellface s) const { return slot<double>(s, shareaindex); }
  void setareabound(shellface s, double v) const { setslot(s, shareaindex, v); }
  int shellmark(shellface s) const { return slot<int>(s, shmarkerindex); }
  void setshellmark(shellface s, int v) const { setslot(s, shmarkerindex, v); }
  int shelltype(shellface s) const { return slot<int>(s, shmarkerindex + 1); }
  void setshelltype(shellface s, int v) const { setslot(s, shmarkerindex + 1, v); }
  int shellpbcgroup(shellface s) const { return slot<int>(s, shmarkerindex + 2); }
  void setshellpbcgroup(shellface s, int v) const { setslot(s, shmarkerindex + 2, v); }

  // ------------------------------------------------------ points
  int pointmark(point p) const { return slot<int>(p, pointnumberindex); }
  void setpointmark(point p, int v) const { setslot(p, pointnumberindex, v); }
  int pointtype(point p) const { return slot<int>(p, pointnumberindex + 1); }
  void setpointtype(point p, int v) const { setslot(p, pointnumberindex + 1, v); }
  double pointsize(point p) const { return p[pointmtrindex]; }
  // Link slots (-p or -r only): +0 a tetrahedron (with a face), +1 a shell
  // record (with a version), +2 the duplicated point, +3 the background
  // tetrahedron (with a background mesh).
  double* point2tet(point p) const { return slot<double*>(p, pointlinkindex); }
  void setpoint2tet(point p, const void* v) const { setslot(p, pointlinkindex, v); }
  double* point2sh(point p) const { return slot<double*>(p, pointlinkindex + 1); }
  void setpoint2sh(point p, const void* v) const { setslot(p, pointlinkindex + 1, v); }
  point point2ppt(point p) const { return slot<point>(p, pointlinkindex + 2); }
  void setpoint2ppt(point p, point v) const { setslot(p, pointlinkindex + 2, v); }
  double* point2bgmtet(point p) const { return slot<double*>(p, pointlinkindex + 3); }
  void setpoint2bgmtet(point p, const void* v) const { setslot(p, pointlinkindex + 3, v); }
  point point2pbcpt(point p) const { return slot<point>(p, pointpbcindex); }
  void setpoint2pbcpt(point p, point v) const { setslot(p, pointpbcindex, v); }

  // ------------------------------------------------------ creation, traversal
  void makepoint(point* pnew);
  void maketetrahedron(triface* t);
  void makeshellface(memorypool* pool, face* s);
  void pointdealloc(point p);
  void tetrahedrondealloc(tetrahedron t);
  void shellfacedealloc(memorypool* pool, shellface s);
  void badfacedealloc(memorypool* pool, badface* b);
  point pointtraverse();
  tetrahedron tetrahedrontraverse();
  shellface shellfacetraverse(memorypool* pool);
  badface* badfacetraverse(memorypool* pool);

  // ------------------------------------------------------ navigation
  void findedge(triface* t, point a, point b);
  void findedge(face* s, point a, point b);
  bool findorg(triface* t, point p);
  bool findorg(face* s, point p);
  // The next face around t's edge into `out`, or into t when out is null;
  // false (nothing changed) at the hull.
  bool getnextface(triface* t, triface* out);
  void getnextsface(face* s, face* out);
  void tsspivot(triface* t, face* seg);
  void sstpivot(face* seg, triface* t);
  void getonextseg(face* s, face* seg);
  point getsubsegfarorg(face* seg);
  point getsubsegfardest(face* seg);
  point getsegmentorigin(face* seg);
  void getseghasorg(face* seg, point p);
  void formstarpolygon(point pt, list* trilist, list* vertlist);
  void formstarpolyhedron(point pt, list* tetlist, list* verlist, bool complete);
  // The vertex joined to a by an edge of the tetrahedralization, the
  // nearest to a, that inside(a, b, v) takes for a point of the segment ab
  // (a corner of another facet at a T-junction, say); none when there is
  // none, or when a's link and a walk to it find no tetrahedron at a.
  point joinedvertexon(point a, point b, bool (*inside)(const qembramesh&, point, point, point));
  // Whether the vertex v lies on the subsegment ab between its ends within
  // the rounding of the coordinates (a corner of a facet at a T-junction,
  // turned a hair off the line); a vertex farther off is one of its own.
  bool liesinsidesubsegment(point a, point b, point v) const;

  // ------------------------------------------------------ maps
  // Arrays the caller owns and deletes (delete[]).
  void makesegmentmap(int*& idx2seglist, shellface*& segsperverlist);
  void makesubfacemap(int*& idx2facelist, shellface*& facesperverlist);
  void maketetrahedronmap(int*& idx2tetlist, tetrahedron*& tetsperverlist);
  void makeindex2pointmap(point*& idx2verlist);
  void makepoint2tetmap();

  // ------------------------------------------------------ random numbers
  // 0 .. choices - 1 from the seed's next value, by a quotient.
  uint32_t randomnation(uint32_t choices);
  // A multiple of 10^(e - 3) from 0 to about abs(range), 10^e the range's
  // decade.
  double randgenerator(double range);
  // Squared distance from p to the centroid of t's corners.
  double distance2(tetrahedron t, const double* p) const;
  // The size of pnew from the points of `neighbours` (items: point).
  void shepardinterpolate(point pnew, list* neighbours);

  // ------------------------------------------------------ point location
  enum locateresult { INTETRAHEDRON, ONFACE, ONEDGE, ONVERTEX, OUTSIDE };
  enum finddirectionresult {
    ACROSSEDGE,
    ACROSSFACE,
    APEXCOLLINEAR,
    DESTCOLLINEAR,
    OPPOCOLLINEAR,
    HULLREACHED
  };
  // Where p lies, from a start near it that random samples of the pool
  // pick; the handle is left at the tetrahedron, face, edge or vertex.
  locateresult locate(const double* p, triface* searchtet);
  // The walk from the handle towards p, at most maxtetnumber steps.
  locateresult preciselocate(const double* p, triface* searchtet, long maxtetnumber);
  // The handle turned until the segment from its origin to `endpt` leaves
  // its tetrahedron through a face or an edge, or runs along an edge.
  finddirectionresult finddirection(triface* searchtet, const double* endpt, long maxtetnumber);
  // A tetrahedron with a or b as its origin; the other point goes to
  // *pother.
  void getsearchtet(point p1, point p2, triface* searchtet, point* pother);
  // The face with origin x, destination y and apex z.
  void findface(triface* fface, point x, point y, point z);

  // A location of the same handle re-read with the coplanarity tolerance
  // eps: nearly on a face, edge or vertex counts as on it.
  locateresult adjustlocate(const double* p, triface* searchtet, locateresult precise, double eps);
  // Whether p lies in t's tetrahedron; with a positive eps also nearly on
  // one of its hull faces. The handle is left on the face p lies beyond.
  bool intettest(const double* p, triface* t, double eps);
  // Where p, in the plane of the facet of the handle's subface, lies on the
  // facet (abovepoint set off the plane); with `stopatseg` the walk ends at
  // subsegments, eps > 0 adds the coplanarity tolerance. A walk that comes
  // back to a subface it stood on ends as OUTSIDE and sets walkwentround.
  locateresult locatesub(const double* p, face* searchsh, int stopatseg, double eps);
  bool walkwentround = false;
  // Where p, on the line of the handle's segment, lies along its chain of
  // subsegments: ONVERTEX, ONEDGE, or OUTSIDE past the chain's end.
  locateresult locateseg(const double* p, face* searchseg);
  // A location on a segment re-read with a distance tolerance eps x length.
  locateresult adjustlocateseg(const double* p, face* searchseg, locateresult precise, double eps);
  // A location in a subface re-read with a tolerance of eps x box diagonal
  // from the lines of its edges.
  locateresult adjustlocatesub(const double* p, face* searchsh, locateresult precise, double eps);

  // ------------------------------------------------------ statistics
  void statistics();
  void qualitystatistics();
  void algorithmicstatistics();
  void printtet(triface* t);
  void printsh(face* s);

  // ------ checks and the run: mesh checks, stages not in this build
  // Each check prints every fault it finds and a summary; none changes the
  // mesh (checkdelaunay with a queue only appends the faces it finds).
  int checkmesh();
  int checkshells();
  void checkdelaunay(double eps, queue* flipqueue);
  int checkconforming();
  void checkdegeneracy(double eps);
  // The summary of checkmesh, and the checks of one boundary record that
  // checkshells runs (qembra/checks/checks_consistency.cpp).
  void reportcount(int horrors, const char* fine) const;
  int checksubfacesides(face s);
  int checksubfaceedges(face s);
  int checksubsegment(face g);
  // The run's stages of the boundary and of improvement: the surface
  // (surface/), perturbation, segment and facet recovery (recovery/), holes
  // and regions and the intersection check (regions/, intersection/),
  // repair and smoothing (repair/), Steiner point removal (steiner/) and
  // quality (refine/).
  long meshsurface();
  // A run's surface stage makes the listed points inside a facet its
  // vertices; the stage alone, on a bare PLC, does not.
  bool facetsholdinnerpoints = false;
  // The segments the surface stage made from the input, before any split.
  long inputsegmentcount = 0;
  // The current facet's first corners as its input gave them
  // (qembra/surface/surface_facetnames.h); the refusal of the facet names these.
  int givencorners[3] = {0, 0, 0};
  int givencornercount = 0;
  void incrperturbvertices(double tolerance);
  void delaunizesegments();
  void constrainedfacets();
  void carveholes();
  void repairmesh();
  void removesteiners();
  void enforcequality();
  void smoothmesh();
  void detectinterfaces();

  // ------ output: mesh output into the exchange structure and files
  // Each out* routine fills the arrays of `out` or, when it is null, writes
  // the file behaviour->outfilename + its suffix. Item numbers count from
  // outfirstindex(); every point reference is its index minus
  // outindexshift(). The routines every version has are declared with the
  // cavity (qembra/mesh/mesh_members.h).
  // 0 with -z, else the input's firstnumber.
  int outfirstindex() const;
  // 1 with -z when the input counts from 1, else 0.
  int outindexshift() const;
  // The boundary marker of the facet a subface belongs to.
  int outfacetmarker(shellface s) const;
  // Every boundary point's subface link: the last subface in pool order
  // that has it as a corner or, with -o2, as a node on an edge.
  void outlinkboundarypoints();
  // The marker of the k-th live point in pool order.
  int outnodemarker(point p, int k) const;
  // The point partner of p across periodic group `group` (of facet
  // markers fm1, fm2), found through the subface edge `edge`; null: none.
  point outpbcpartner(point p, const face& edge, int fm1, int fm2);

  // ------ reconstruct, periodic: the mesh rebuilt from given tetrahedra,
  // and the periodic group tables
  // The whole mesh from the input's tetrahedra, faces and periodic groups
  // (fresh pools, points transferred); returns the number of hull faces.
  // A corner index outside the points is an input error (throw 1).
  long reconstructmesh();
  // The steps of reconstructmesh(), in its order; the maps are by point
  // index (number minus firstnumber).
  void reconcheckindices() const;
  void recontetrahedra(const point* idx2pt);
  // The shared steps (qembra/reconstruct/): the corners of a given
  // tetrahedron oriented, its open faces bonded, the hull and region faces
  // given subfaces.
  void orientcorners(point p[4], int number) const;
  bool findmarkedface(const tetrahedron* from, const tetrahedron* to, tetrahedron skip,
                      const int* marks, bool onlyopen, triface& found) const;
  void bondopenfaces(int* pointmarkers);
  void sortedfacecorners(tetrahedron t, int c[4][3]) const;
  void insertboundarysubfaces();
  void reconinputsubfaces(const point* idx2pt, const int* tetstart, const tetrahedron* tets,
                          int* marks);
  void ringsubfaces();
  // Whether the ring edge of s, which has no subsegment yet, carries one
  // (coplanarity within eps).
  bool ringneedssegment(const face& s, double eps) const;
  // Calls f at every subface edge (even versions, in pool order) that
  // ringneedssegment() picks at the time it is reached.
  void foreachsegmentedge(double eps, const std::function<void(const face& s)>& f);
  void reconsubsegments();
  // The facets numbered by the shared walk (markfacets,
  // qembra/reconstruct/reconstruct_facetmarks.cpp).
  void reconfacets();
  void markfacets();
  void reconperiodic(const point* idx2pt);

  // One record per input group with both maps; a singular matrix is an
  // input error (throw 1).
  void createsubpbcgrouptable();
  // The segment pairs of the periodic facets, those reached through two
  // groups, and the index of the records by segment number.
  void createsegpbcgrouptable();
  locateresult getsubpbcsympoint(double* pt, face* sub, double* sympoint, face* symsub);
  locateresult getsegpbcsympoint(double* pt, face* seg, double* sympoint, face* symseg,
                                 int group);
  void getsubpbcgroup(face* sub, pbcdata** group, int* side, int* otherside);
  // ------ insertion and delaunay: point insertion by splitting, its inverse, and the incremental construction
  // What insertsite() did with a point: split a tetrahedron, a face or an
  // edge at it, or nothing (on a vertex, or outside the mesh).
  enum insertsiteresult { SUCCESSINTET, SUCCESSONFACE, SUCCESSONEDGE, DUPLICATESITE, OUTSIDESITE };

  // Splits at v: the handle names the tetrahedron (face abc, d opposite),
  // the face or the edge point location found; on return it names an
  // element with v as a corner (abc of abcv; abv of abvd; the edge a -> v
  // of the first piece). Faces that may have lost the empty-sphere property
  // are appended to the queue when one is given; nothing is flipped.
  void splittetrahedron(point v, triface* splittet, queue* flipqueue);
  void splittetface(point v, triface* splittet, queue* flipqueue);
  void splittetedge(point v, triface* splittet, queue* flipqueue);
  // Whether both pieces of every tetrahedron around the edge, split at v
  // (a point on the edge up to its rounding), keep that tetrahedron's
  // orientation: beside a nearly flat tetrahedron the rounding can put v
  // beyond one of its faces, and the split would leave a piece inverted.
  bool edgesplitkeepsorientation(point v, const triface& edge);
  // The same for the surface mesh: the subface (abv on return), or every
  // subface around the edge and its subsegment; queued are subface edges.
  void splitsubface(point v, face* splitsh, queue* flipqueue);
  void splitsubedge(point v, face* splitsh, queue* flipqueue);
  // The inverses, each given the handle its split returned.
  void unsplittetrahedron(triface* splittet);
  void unsplittetface(triface* splittet);
  void unsplittetedge(triface* splittet);
  void unsplitsubface(face* splitsh);
  void unsplitsubedge(face* splitsh);
  // Finds the face (a, b, c) with d opposite, then takes the split of
  // `result` back.
  void undosite(insertsiteresult result, triface* splittet, point a, point b, point c, point d);

  // Tetrahedralizes every live point; returns the hull-face count.
  long delaunizevertices();
  // Adds a tetrahedralization of the n points of `ptlist` (permuted in
  // place) to the mesh; see delaunay/delaunay_incremental.cpp.
  void incrflipdelaunay(triface* oldtet, point* ptlist, long n, bool random, bool merge,
                        double eps, queue* flipqueue);
  // Locates p from the handle (null tetrahedron: from the hull entry) and
  // splits there; with `approx` a location near a vertex, an edge or a face
  // is snapped to it.
  insertsiteresult insertsite(point p, triface* searchtet, bool approx, queue* flipqueue);
  // Merges p with a vertex of the location closer than eps x diagonal.
  bool unifypoint(point p, triface* t, locateresult loc, double eps);
  // Joins v, outside the hull, to every hull face it sees from `horiz`.
  void inserthullsite(point v, triface* horiz, queue* flipqueue);
  void closeopenface(triface* face1, queue* flipqueue);

  // ------ surface: subface flips, facet above point, facet triangulation
  // Flips the handle's edge ab (no subsegment on it) to the other diagonal
  // cd of the quadrilateral of its two subfaces; the outer edges keep their
  // neighbours and rings. With a queue, the four outer edges are appended.
  void flip22sub(face* flipedge, queue* flipqueue);
  // Flips every queued edge that is not locally Delaunay in its facet's
  // plane until the queue is empty; returns the number of flips.
  long flipsub(queue* flipqueue);
  // Queues the edges opposite inspoint in the subfaces around both halves
  // of the subsegment it was just inserted on.
  void collectflipedges(point inspoint, face* splitseg, queue* flipqueue);
  // Flips the handle's edge after the flips that make its quadrilateral
  // convex (tested against abovepoint); the handle holds the new edge.
  void flipedgerecursive(face* flipedge, queue* flipqueue);
  // Appends the handle with its edge's origin and destination.
  void enqueueflipedge(face& checkedge, queue* flipqueue);
  // Finds or makes the above point of the handle's facet, makes it the
  // current one and stores it in the facet's entry of facetabovepts.
  void getfacetabovepoint(face* facetsh);
  // The Delaunay triangulation of the listed vertices (reordered) as
  // subfaces of facet shmark; the hole points are moved onto its plane. A
  // facet collinear within eps is refused (throw 1).
  void incrflipdelaunaysub(int shmark, double eps, list* ptlist, int holes, double* holelist,
                           queue* flipqueue);
  // Joins inspoint, outside the facet's triangulation, to every hull edge
  // visible from it, starting at the hull edge *horiz.
  void collectvisiblesubs(int shmark, point inspoint, face* horiz, queue* flipqueue);
  // Inserts p into the facet's triangulation unless it is a vertex of it
  // already (qembra/surface/surface_facetpoint.cpp); the flips it queued
  // are left to the caller.
  void placefacetpoint(int shmark, point p, queue* flipqueue);

  // ------ refine: refinement queues and quality tests, point sizes, Steiner points
  // The shell type word of subsegments and subfaces during refinement.
  enum shelltype { PLAIN_SHELL = 0, SHARP_SHELL = 1, SKINNY_SHELL = 2 };
  // Bad elements wait in the pools badsegpool (visited in pool order),
  // badsubpool (three first-in first-out queues; 2 is served before 1
  // before 0) and badtetpool (64 buckets by squared radius-edge ratio, the
  // highest served first). The pools belong to the quality driver; an empty
  // queue's tail is its head (a null tail counts as that too).
  void enqueueencsub(face* testsub, point encpt, int quenumber, const double* cent);
  badface* dequeueencsub(int* quenumber);
  void enqueuebadtet(triface* testtet, double key, const double* cent);
  badface* dequeuebadtet();
  // The bucket of a bad tetrahedron with squared ratio `key`.
  int badtetbucket(double key) const;
  // Queues a subsegment into badsegpool with the encroached or the
  // bad-quality message; an element already queued is left as it is.
  void enqueuebadseg(face* seg, bool badqual);
  // -q or -a with facet or segment constraints: subsegments carry a length
  // bound and subfaces an area bound.
  bool areaboundsinuse() const;
  bool isedgeencroached(point p1, point p2, point testpt, bool degflag) const;
  // Without a test point the mesh vertices near the element are tested; a
  // reference-point place receives the encroaching vertex of the largest
  // circle through the subsegment.
  bool checkseg4encroach(face* testseg, point testpt, point* prefpt, bool enqflag);
  bool checksub4encroach(face* testsub, point testpt, bool enqflag);
  bool checkseg4badqual(face* testseg, bool enqflag);
  bool checksub4badqual(face* testsub, bool enqflag);
  // A tetrahedron whose edge rows are singular is never bad here: flat
  // tetrahedra are left to the repair.
  bool checktet4badqual(triface* testtet, bool enqflag);
  // What the quality test measures of a tetrahedron: its circumcentre, the
  // squared circumradius, the squared radius-edge ratio and the volume.
  struct tetmeasures {
    double cent[3], radius2, key, volume;
  };
  // False when the edge rows are singular or the ratio is not finite in
  // doubles: the tetrahedron is flat as far as the test can tell.
  bool tetratio(tetrahedron t, tetmeasures* m) const;
  // Passes over the faces of n lists of tetrahedron handles (all elements
  // when the lists are null); true when the pool grew.
  bool tallencsegs(point testpt, int n, list** ceillists);
  bool tallencsubs(point testpt, int n, list** ceillists);
  bool tallencsegsfsubs(point testpt, list* cavsublist);
  void tallbadtetrahedrons();
  // The size of a point: with a background mesh its first attribute,
  // otherwise its size slot (0 when the layout has neither).
  double refinesize(point p) const;
  void calclocalfeaturesizes();
  void interpolatesizemap();
  bool interpolatepointsize(point pt, triface* bgmtet, long* scount);
  // The depth-first visit from one tetrahedron, on an explicit stack.
  void searchpointrecursive(triface* searchtet, long* scount);
  void setnewpointsize(point newpt, list* verlist);
  // Inner facets a gap beside a parallel hull facet, each with the gap.
  struct hullgap {
    gaps::facetplane inner, hull;
    double gap;
  };
  std::vector<hullgap> hullgaps;
  // The subface splits those pairs take, down to their gaps.
  double hullgapfaces = 0.0;
  // The pieces a gap long round the inner facets of those pairs.
  double hullgaprims = 0.0;
  void collecthullgaps();
  double facetperimeter(int mark);
  void caphullgapsize(point p) const;
  void caphullgapsizes();
  void getsplitpoint(point e1, point e2, point refpt, point newpt);
  bool acceptsegpt(point segpt, point refpt, face* splitseg);
  bool acceptfacpt(point facpt, list* subceillist, list* verlist);
  bool acceptvolpt(point volpt, list* ceillist, list* verlist);

  // ------ flips: flips of the tetrahedralization, and the insertion of
  // additional points that ends with them
  // What removes a face: a 2-3 flip, a 3-2 flip at the handle's edge, a 2-2
  // or 4-4 flip of the planar quadrilateral at that edge, or nothing.
  enum flipcase {
    T23 = 0,
    T32 = 1,
    T22 = 2,
    T44 = 3,
    UNFLIPPABLE = 4,
    SUBFACE_LOCKED = 5,
    SUBSEGMENT_LOCKED = 6,
    DEGENERATE = 7
  };
  // The name the shared source reads it under.
  typedef flipcase facecategory;
  // The flip that removes the handle's face; the handle is turned to the
  // edge a 3-2, 2-2 or 4-4 flip (or a refusal at an edge) concerns.
  flipcase categorizeface(triface& horiz);
  void flip23(triface* flipface, queue* flipqueue);
  void flip32(triface* flipface, queue* flipqueue);
  void flip22(triface* flipface, queue* flipqueue);
  // Flips queued faces until all are locally Delaunay; the number of flips.
  // With `plastflip` the flips are recorded there, newest first.
  long flip(queue* flipqueue, badface** plastflip);
  void repairflips(queue* flipqueue);
  bool constrainedflip(triface* flipface, triface* front, queue* flipqueue);
  void undoflip(badface* lastflip);
  void enqueueflipface(triface& checkface, queue* flipqueue);
  // The neighbour across the face, turned to the reversed edge; false at
  // the hull.
  bool flipneighbor(const triface& t, triface* n);
  // Orientation o of x, y, z, w with the coplanarity tolerances of the
  // faces f1 and f2 meeting at their current edge; *locked is set when both
  // carry subfaces and the edge no subsegment.
  double facepairorient(const double* x, const double* y, const double* z, const double* w,
                        triface f1, triface f2, bool* locked);
  bool carriessubface(const triface& t) const;
  // Whether one of the next `count` faces around t's edge (up to the hull)
  // carries a subface.
  bool subfaceahead(const triface& t, int count);
  // The tetrahedra `oldrecs` replaced by tetrahedra with the corners of
  // `corners` (slot order), reusing the old records first; outer bonds and
  // subfaces move to the faces with the same corners. Returns the records.
  void rewireregion(tetrahedron* oldrecs, int nold, const point (*corners)[4], int nnew,
                    tetrahedron* newrecs);

  void bondplanesubfaces(tetrahedron* recs, int n, face s1, face s2);
  // (insertion) The additional points of -i inserted into the mesh, each
  // followed by flips; a point on a vertex or outside is dropped.
  void insertaddpoints();
  // The first live tetrahedron holding p (hull faces with the coplanarity
  // tolerance), its face 0 into the handle; false when none does.
  bool bruteforcelocate(const double* p, triface* searchtet);
  // ------ cavity: Bowyer-Watson point insertion; refine: repair of encroached and bad elements
  // The cavity, the output and the loose subsegments as every version
  // declares them.
#include "qembra/mesh/mesh_members.h"
  // The tolerance -T, in units of the bounding box diagonal, under which
  // the Delaunay step unifies a point with a vertex.
  double pointtolerance() const { return behavior->coplanartol; }
  double diagonallength() const { return bboxdiagonal; }
  // Replaces the trimmed cavity by the new elements; the boundary lists
  // then hold the new tetrahedra and subfaces.
  void bowatinsertsite(point bp, face* splitseg, int n, list** sublists, list** subceillists,
                       list** tetlists, list** ceillists, list* verlist, queue* flipque,
                       bool chkencseg, bool chkencsub, bool chkbadtet);
  // Repair of the queued elements by new points (refinement): encroached
  // and long subsegments (an edge split, with -X the cavity insertion),
  // encroached and bad subfaces, bad tetrahedra; lower pools first.
  void repairencsegs(bool chkencsub, bool chkbadtet);
  bool splitencseg(point newpt, face* splitseg, list* tetlist, list* sublist, list* verlist,
                   queue* flipque, bool chkencsub, bool chkbadtet);
  void repairencsubs(bool chkbadtet);
  void repairbadtets();

  // ------ refine: the quality refinement driver
  // enforcequality() (declared with the run's stages above) marks, sizes
  // and repairs. marksharpsubsegs gives every subsegment SHARP_SHELL or
  // PLAIN_SHELL by the smallest dihedral angle (degrees) at its segment on
  // the side of tetrahedra; markskinnysubfaces gives SKINNY_SHELL to the
  // facet regions with a corner between two segments below the angle.
  void marksharpsubsegs(double sharpangle);
  void markskinnysubfaces(double skinnyangle);
  // ------ recovery: segment recovery (delaunizesegments() is declared with the run's stages)
  // Two subsegments on one edge after the recovery: a whole segment of one
  // facet dropped, its subfaces joined to the other's ring (kept and
  // dropped swap where only kept is whole; pieces of two longer segments
  // stay apart).
  void joincoincidentsegments();
  void joinsegment(shellface kept, shellface dropped);
  // Types every endpoint of a subsegment not typed yet: ACUTE_CORNER where
  // two subsegments meet at `angle` degrees or less, else SEGMENT_CORNER.
  void markacutevertices(double angle);
  // The reference point of the segment from searchtet's origin to tend: of
  // the vertices of the tetrahedra the segment meets, the encroaching one on
  // the largest circle through the ends; a vertex on the segment at once;
  // null when none encroaches. The handle is left in a tetrahedron met.
  point scoutrefpoint(triface* searchtet, double* tend);
  // A new point on the subsegment, placed from the reference point by the
  // rule of the segment's type (the midpoint without one); the handle may
  // come back reversed.
  point getsplitpoint(face* splitseg, double* refpoint);
  bool segmentthrough(point p, point ends[2]);
  point fanvertex(face seg, point refpoint, point acute);
  [[noreturn]] void refuseladder(face seg, point refpoint);
  // The split points of segment recovery that landed within the tolerance
  // of an end of their subsegment, each with the length of the chase of
  // such splits that made it.
  nearendchase nearendsplits;
  // The vertices whose segments leave them as fans, split on spheres
  // around them once their splits chased each other.
  fanprotection fansplits;
  // ------ repair: mesh repair and smoothing
  // The stages keep the tetrahedra to remove in badtetpool (visited in pool
  // order, not a queue); maxdihedcos holds the cosine of the sliver angle.
  // Tetrahedra stripped off the hull and flipped away by the last stage.
  long strippedtetcount = 0, flippedtetcount = 0;
  // repairmesh() (flat and ill tetrahedra, -p or -r) and smoothmesh()
  // (slivers, -q) are declared with the run's stages.
  // Tests every live tetrahedron: in repair mode for flatness, then for
  // illness; otherwise against the sliver angle.
  void tallslivers(bool repairmode);
  // Flat (volume 0) or, without `flattest`, largest dihedral angle beyond
  // the sliver angle; with `enqflag` the handle is turned to the edge of
  // that angle and queued with its cosine as key.
  bool checktet4sliver(triface* testtet, bool flattest, bool enqflag);
  // Two faces carrying subfaces meet at an edge without a subsegment.
  bool checktet4ill(triface* testtet, bool enqflag);
  // The entry's tetrahedron stripped off the hull or flipped away at its
  // edge or at the opposite one; in smoothing only by a flip that makes no
  // worse sliver.
  bool removetetbyrecon(badface* remtet, bool repairmode);
  void removetetbystripoff(triface* striptet);
  // The 3-2 flip of the handle's edge; an ill tetrahedron's two subfaces
  // first move to its other two faces. The new ones are tested with
  // `enqflag` (for illness, or as slivers).
  bool removetetbyflip32(triface* fliptet, bool enqflag, bool illtest);
  // A point at the middle of the worst edge (or the split point of a
  // subsegment there), its cavity trimmed to make no worse sliver.
  bool removetetbysplit(badface* remtet);

  // ------ steiner: relocation, collapse and removal of Steiner points
  // The hole a point leaves is held in lists of tetrahedron handles: its
  // fronts (each boundary face seen from the tetrahedron outside the hole,
  // or from a placeholder behind a hull subface: a record whose corner
  // opposite face 0 is null), its old tetrahedra (marked while the hole
  // lives) and the new tetrahedra that fill it.
  // A position for a new point r seen strictly from inside every front,
  // searched along n from s; the hole may grow. False: none found.
  bool findrelocatepoint(point s, point r, double* n, list* frontlist, list* oldtetlist);
  // Takes into the hole every tetrahedron behind a front without a subface
  // that s does not see clearly (tolerance tol).
  void expandsteinercavity(point s, double tol, list* frontlist, list* oldtetlist);
  // Fills the hole with the star of tetrahedra from r to every front; the
  // template (may be null) gives their attributes; with a queue, flips.
  void relocatepoint(point r, triface* templ, list* frontlist, list* newtetlist, queue* flipqueue);
  // Frees the placeholders of the fronts; what linked to them links to the
  // outer space again.
  void deallocfaketets(list* frontlist);
  // Removes p from the volume by collapsing one of its edges (no stage of
  // the run calls these).
  bool collapseedgepoint(point p, list* oldtetlist, list* deadtetlist, list* ptlist);
  bool findcollapseedge(point p, point* target, list* oldtetlist, list* ptlist);
  void collapseedge(point p, point target, list* oldtetlist, list* deadtetlist);
  // removesteiners() (declared with the run's stages) suppresses Steiner
  // points of facets (the handle's apex), of segments (the destination of
  // the handle in version 0) and of the volume; each either completes or
  // leaves the mesh as it was, and every work list empty.
  bool suppressfacetpoint(face* supsh, list* frontlist, list* misfrontlist, list* ptlist,
                          list* conlist, memorypool* viri, queue* flipqueue);
  bool suppresssegpoint(face* supseg, list* spinshlist, list* newsegshlist, list* frontlist,
                        list* misfrontlist, list* ptlist, list* conlist, memorypool* viri,
                        queue* flipqueue);
  bool suppressvolpoint(point p, list* frontlist, list* misfrontlist, list* ptlist, queue* flipqueue);
  // Turns every listed subface like refsh; norm receives refsh's unit normal.
  void orientnewsubs(list* newshlist, face* refsh, double* norm);
  // The new triangulation of a polygon takes the old one's bonds at its
  // boundary (the lists exchanged: back again).
  void replacepolygonsubs(list* oldshlist, list* newshlist);
  // Bonds the listed tetrahedra back to their neighbours and subfaces.
  void restorepolyhedron(list* oldtetlist);
  // ------ regions: holes and regions; intersection: the self-intersection check
  // carveholes() and detectinterfaces() are declared with the run's stages.
  // The infection pools hold one tetrahedron pointer per item; items added
  // while a pool is traversed are visited in the same traversal.
  // Marks the hull tetrahedra no subface protects (and gives a hull subface
  // marker 0 the marker 1).
  void infecthull(memorypool* pool);
  // Spreads the marks across faces without a subface; a subface between a
  // marked and a kept tetrahedron becomes boundary, one with removed space
  // on both sides (an open face) is reported once and removed.
  void plague(memorypool* pool);
  // Gives the region of the pool's tetrahedra its attribute (-A) and volume
  // bound (-a without a number); the marks are cleared and the pool emptied.
  void regionplague(memorypool* pool, double attribute, double volumebound);
  // Deletes the pool's tetrahedra, keeping the hull-face count, and frees
  // the volume points left without a tetrahedron.
  void removeholetets(memorypool* pool);
  // -AA: numbers every region without a user attribute past the user's.
  void assignregionattribs();
  // Marks seed and every tetrahedron reached from it across faces without a
  // subface; with `write` each gets `value` as its region attribute.
  void spreadregion(tetrahedron seed, list& work, bool write, double value);
  // Takes an open subface (its handle at t's face, n across) out of the
  // mesh: out of the rings at its subsegments, off n, out of the pool.
  void removeopenface(const face& s, const triface& n);
  // The box split of the self-intersection check over the array (taken
  // over); the pairs found are added to *internum and their subfaces
  // marked.
  void interecursive(shellface* subfacearray, int arraysize, int axis, double bxmin,
                     double bxmax, double bymin, double bymax, double bzmin, double bzmax,
                     int* internum);

  // ------ surface: facet segments, holes and the surface stage
  // meshsurface() is declared with the run's stages above. One facet
  // triangulated in its plane: its vertices (Delaunay), its polygon edges
  // (point pairs in `segments`) recovered as subsegments, then the subfaces
  // outside it or in its holes carved through the caller's pool of shell
  // pointers `infected`, which is empty again on return.
  void triangulate(int facetnumber, double tolerance, list* vertices, list* segments, int holecount,
                   double* holes, memorypool* infected, queue* flipqueue);
  // Refuses the facet as no valid polygon, naming it and its corners.
  [[noreturn]] void invalidfacet(list* vertices, int facetnumber);
  // The edge tstart-tend made edges of the facet's triangulation carrying
  // subsegments (one per piece where vertices lie on it).
  void recoversegment(point tstart, point tend, queue* flipqueue);
  // From the handle's origin along existing edges towards tend, putting
  // subsegments on them; false where an edge crosses the way (the handle
  // then has the blocked piece's start as origin, turned towards tend).
  bool scoutsegmentsub(face* searchsub, point tend);
  // Turns the handle around its origin until tend lies between its
  // destination and its apex: ACROSSEDGE, or APEXCOLLINEAR / DESTCOLLINEAR
  // when tend lies on the line through the origin and that corner.
  finddirectionresult finddirectionsub(face* searchsub, point tend);
  // The edge from the handle's origin to tend forced by flips.
  void constrainededge(face* startsub, point tend, queue* flipqueue);
  // A subsegment on the handle's edge unless one is there, bonded to the
  // subfaces on both sides.
  void insertsubseg(face* sub);
  // Removes the subfaces reachable from the hull and from the hole points
  // without crossing a subsegment, and the subsegments left alone.
  void carveholessub(int holecount, double* holes, memorypool* infected);
  void infecthullsub(memorypool* infected);
  void plaguesub(memorypool* infected);
  // One subsegment per edge, the subfaces at it in a ring ordered by angle
  // around it, and the segments numbered 1, 2, ... in pool order.
  void unifysegments();
  // f (turned to o -> d) into the ring of subfaces at the edge o d, in its
  // place by angle around it.
  void insertaround(list* ring, face f, point o, point d);
  // The subfaces of the ring bonded to seg and to each other in ring
  // order; another live subsegment that one of them held is freed.
  void bondaround(list* ring, const face& seg);
  // Deletes the facets that repeat an earlier facet subface for subface.
  void dropduplicatedfacets();
  // Removes the segments between two coplanar facets of equal markers and
  // flips the merged facets back to Delaunay.
  void mergefacets(queue* flipqueue);

  // ------ recovery: cavities re-tetrahedralized (one side at a time, or constrained by flips) and subface collection
  // A front is a face bounding the cavity, named from the tetrahedron
  // outside it: a real tetrahedron or a placeholder (a record whose fourth
  // corner is null) standing for an empty side. An auxiliary subface (null
  // corners, its word 0 naming the front) marks a face of the cavity's own
  // tetrahedralization that was identified with a front.
  // Fills the side of the cavity that the floor handles' versions select.
  void delaunizecavity(list* floorlist, list* ceillist, list* ceilptlist, list* floorptlist,
                       list* frontlist, list* misfrontlist, list* newtetlist, list* crossedtets,
                       queue* missingqueue, queue* flipqueue);
  void initializecavity(list* floorlist, list* ceillist, list* frontlist);
  // The points of both lists (the second and `oldtet` may be null)
  // tetrahedralized by themselves; their tetrahedra into newtetlist.
  void delaunizecavvertices(triface* oldtet, list* floorptlist, list* ceilptlist,
                            list* newtetlist, queue* flipqueue);
  void retrievenewtets(list* newtetlist);
  void insertauxsubface(triface* front, triface* idfront);
  bool scoutfront(triface* front, triface* idfront, list* newtetlist);
  void gluefronts(triface* front, triface* front1);
  void pairfronts(triface* front, triface* front1, list* flatfronts);
  // Two fronts on one face (the cavity is flat there) are glued at once,
  // or, with `flatfronts`, handed over in it two by two for the caller to
  // glue once the cavity is kept.
  bool identifyfronts(list* frontlist, list* misfrontlist, list* newtetlist,
                      list* flatfronts = nullptr);
  void detachauxsubfaces(list* newtetlist);
  void expandcavity(list* frontlist, list* misfrontlist, list* newtetlist, list* crossedtets,
                    queue* missingqueue, queue* flipqueue);
  void carvecavity(list* newtetlist, list* outtetlist, queue* flipqueue);
  void markcavityoutside(list* newtetlist, list* outtetlist);
  // A fill that would keep a tetrahedron of no volume is refused, as a flip
  // that would make one is.
  bool carvingkeepsflat(list* newtetlist);
  // True: filled and glued; false: nothing new is left and frontlist holds
  // every front again.
  bool constrainedcavity(triface* oldtet, list* floorlist, list* ceillist, list* ptlist,
                         list* frontlist, list* misfrontlist, list* newtetlist, queue* flipqueue);
  bool recoverfront(triface* front, list* newtetlist, queue* flipqueue);
  // Passes of recoverfront over the missing fronts (odd versions) while a
  // pass recovers one; a recovered one moves to frontlist, the last
  // missing one taking its place. newtetlist is completed afterwards.
  void recovermissingfronts(list* frontlist, list* misfrontlist, list* newtetlist,
                            queue* flipqueue);
  // Whether enlarging at a missing front takes in the tetrahedron behind
  // it: not behind a placeholder or a subface with nothing of the cavity
  // behind it, unless another missing front takes the same one in.
  bool frontcangrow(const triface& misfront, list* misfrontlist);
  // Missing fronts that no enlargement can reach (a floor of a facet a
  // little bent, which the cavity's tetrahedralization cuts along the
  // other diagonal) brought in by flips; those still missing wait in
  // frontlist, so misfrontlist keeps only fronts an enlargement takes in.
  void flipinstuckfronts(list* frontlist, list* misfrontlist, list* newtetlist, queue* flipqueue);
  // The region of subfaces connected to the one in dummysh's word 0; with
  // `removeseg` the subsegments on its outer edges are deleted.
  void retrievenewsubs(list* newshlist, bool removeseg);
  // Grows cavsublist by the subfaces of its facet whose circumcircle holds
  // newpt strictly inside (abovepoint set for the facet).
  void collectcavsubs(point newpt, list* cavsublist);

  // ------ recovery: facet recovery
  // constrainedfacets() (declared with the run's stages) makes every subface
  // a face of the tetrahedralization. A missing subface carries the shell
  // mark; cavity tetrahedra carry the tetrahedron mark. The work array holds
  // one int per point index (pointmark - firstnumber): 1 a region vertex,
  // 2 / 3 a cavity vertex above / below the region's plane, 4 a vertex of a
  // crossing subface; it is all zero between regions.
  void insertallsubfaces(queue* missingqueue);
  // True when sub's three corners make a face (sub then bonded to it, or
  // deleted as a duplicate of the subface already there).
  bool insertsubface(face* sub, triface* searchtet);
  void formmissingregion(face* seed, list* region, list* equatorpoints, int* worklist);
  // True when an edge of the tetrahedralization crosses the region; it is
  // appended (the only one) to crossingedges.
  bool scoutcrossingedge(list* region, list* boundaryedges, list* crossingedges, int* worklist);
  // True when the tetrahedron of f (a face at boundary edge e's edge) has
  // the edge from f's apex to its opposite corner crossing the region's
  // plane and the face of that edge at `target` meeting the region; *edge
  // is then that edge, from the apex.
  bool crossingedgeat(const triface& f, const face& e, point target, list* region, int* worklist,
                      triface* edge);
  void formcavity(list* region, list* crossingedges, list* equatorpoints, list* crossingsubs,
                  list* crossingtets, list* positivefaces, list* negativefaces, list* floorpoints,
                  list* positivepoints, list* negativepoints, queue* missingqueue, int* worklist);
  // A flat region rebuilt from the faces of the tetrahedralization that
  // cover it; its old subfaces are deleted.
  void rearrangesubfaces(list* region, list* boundaryedges, list* equatorpoints, int* worklist);
  // The facet stage's helpers. The work array's entry of p (an index out of
  // range is an internal error).
  int& facetworkslot(int* worklist, point p) const;
  // A handle with the edge p-q (origin p, or q when the search started from
  // q; *target is the other end); false when the edge is not in the mesh.
  bool facetedge(point p, point q, triface* t, point* target);
  // The faces around t's edge in the order of the rotation (t first; at the
  // hull the rotation goes on from t reversed). A broken ring is an
  // internal error.
  void facetring(const triface& t, list* ring);
  // Subface s bonded to face f (made even) and, unless f is on the hull, to
  // the neighbour's face, reversed.
  void facetbond(triface f, face s);
  // Takes s out of the rings around its edges and off the subsegments and
  // points that name it, before it is deleted.
  void facetunlink(face s, face replacement);
  // Raises an internal error in `where` with the line `what`.
  [[noreturn]] void faceterror(const char* where, const char* what) const;
  // Refuses the input: the subfaces own and sub cross.
  [[noreturn]] void facetscross(const face& own, const face& sub) const;
  // Before the boundary is recovered: refuses the input when an edge of a
  // subface pierces another (a triangle given twice, or overlapping in one
  // plane, is left to the facet recovery), and keeps the surface for the
  // search after a held internal error.
  void refusecrossingfacets();
  // ------ recovery: perturbation of cocircular subfaces
  // incrperturbvertices() is declared with the run's stages. Two subfaces of
  // a facet sharing an edge without a subsegment are degenerate when their
  // corners are cocircular (exactly, or within the tolerance); the stage
  // queues them in badsubpool and breaks each pair with a point near a
  // circumcentre, splitting first the subsegments (queued in badsegpool)
  // that the point would encroach upon.
  // True when an edge of the subface is degenerate; with `once` a pair is
  // tested only from its subface of the lower record address, with
  // `enqueue` (and badsubpool) the first degenerate edge is queued.
  bool checksub4cocir(face* testsub, double tolerance, bool once, bool enqueue);
  void tallcocirsubs(double tolerance, bool enqueue);
  // Break points for the queued subfaces; `cavitysubs` is scratch.
  void perturbrepairencsubs(list* cavitysubs, queue* flipqueue);
  // Every queued subsegment split at a point near its midpoint.
  void perturbrepairencsegs(queue* flipqueue);

  // ===================================== geometric primitives and contacts
  // Coordinate geometry and the exact contact classifiers (stages
  // geometry/, intersection/): each reaches the function of the same name
  // that every version shares (qembra/geometry/geometry.h,
  // qembra/intersection/contact.h). The classifiers push a lifted point
  // off a flat triangle by multiples of kPerturbationUnit, the machine
  // epsilon: a zero unit would never move it.
  static constexpr double kPerturbationUnit = 0x1p-53;
  // The same unit under the name the shared self-intersection check asks.
  double perturbationunit() const { return kPerturbationUnit; }

  bool lu_decmp(double lu[4][4], int n, int* ps, double* d, int N) const;
  void lu_solve(double lu[4][4], int n, int* ps, double* b, int N) const;
  double shortdistance(const double* p, const double* a, const double* b) const;
  double shortdistance(const double* p, const double* a, const double* b, const double* c) const;
  void projpt2edge(const double* p, const double* a, const double* b, double* q) const;
  void projpt2face(const double* p, const double* a, const double* b, const double* c,
                   double* q) const;
  void facenormal(const double* a, const double* b, const double* c, double* n, double* len) const;
  void edgeorthonormal(const double* a, const double* b, const double* c, double* v) const;
  bool iscoplanar(const double* a, const double* b, const double* c, const double* d, double v,
                  double eps) const;
  bool iscospheric(const double* a, const double* b, const double* c, const double* d,
                   const double* e, double v, double eps) const;
  double interiorangle(const double* o, const double* p1, const double* p2, const double* n) const;
  double facedihedral(const double* a, const double* b, const double* c1, const double* c2) const;
  void tetallnormal(const double* a, const double* b, const double* c, const double* d,
                    double N[4][3], double* volume) const;
  void tetalldihedral(const double* a, const double* b, const double* c, const double* d,
                      double* cosdd, double* cosmaxd, double* cosmind) const;
  bool circumsphere(const double* a, const double* b, const double* c, const double* d,
                    double* cent, double* radius) const;
  void inscribedsphere(const double* a, const double* b, const double* c, const double* d,
                       double* cent, double* radius) const;
  double insphere_sos(const double* a, const double* b, const double* c, const double* d,
                      const double* e, int ia, int ib, int ic, int id, int ie) const;
  double tetaspectratio(const double* a, const double* b, const double* c, const double* d) const;

  contactresult edge_vert_col_inter(const double* a, const double* b, const double* p) const;
  contactresult tri_vert_cop_inter(const double* a, const double* b, const double* c,
                                   const double* p, const double* r) const;
  contactresult edge_edge_cop_inter(const double* a, const double* b, const double* p,
                                    const double* q, const double* r) const;
  contactresult tri_edge_cop_inter(const double* a, const double* b, const double* c,
                                   const double* p, const double* q, const double* r) const;
  contactresult tri_edge_inter_tail(const double* a, const double* b, const double* c,
                                    const double* p, const double* q, double sp, double sq) const;
  contactresult tri_edge_inter(const double* a, const double* b, const double* c, const double* p,
                               const double* q) const;
  contactresult tri_tri_inter(const double* a, const double* b, const double* c, const double* o,
                              const double* p, const double* q) const;
  // Whether the face triangle of t and triangle pqr cross (INTERSECTING).
  bool tritritest(triface* t, point p, point q, point r) const;
  void linelineint(const double* p1, const double* p2, const double* p3, const double* p4,
                   double* out) const;
  void spherelineint(const double* p1, const double* p2, const double* c, double r,
                     double* out) const;
  void planelineint(const double* a, const double* b, const double* c, const double* e1,
                    const double* e2, double* ip, double* t) const;

  // ====================================== volume bound after smoothing
  // (refine/refine_volumes.cpp, with the rounds shared with 1.4.2.)
  // Splits the tetrahedra left above a volume bound (-a) once refinement
  // and smoothing are done; returns how many remain above it.
  long enforcevolumebounds();
  // Set by its last pass: the repair of bad tetrahedra tries an offender's
  // centroid where its centre is refused.
  bool centroidsplits = false;
  // Set where that pass refused a centroid for a subface it encroaches
  // whose centre lies off the subface's facet (beside two facets nearly
  // touching at a corner): neither is split, and the offender stays.
  bool offfacetkept = false;
  // Set by every pass of a run whose cavities spread (refine_stall.cpp):
  // the boundary's splits beside the thin spot stall as before, the
  // offenders go on being split, at their centroids where their centres
  // are refused, until the work bound of the cavity watch.
  bool spreadpasses = false;
  // ================================= end volume bound after smoothing

  // ============================================ refinement stall rules
  // (refine/refine_stall.cpp.) Under a uniform volume bound the subface
  // splits get a budget, counted from the start of quality refinement:
  // where two facets lie a hair apart every split point encroaches the
  // facet across and the splits would go on far below anything the bound
  // asks for. cascadestalled names that stop.
  // While bad tetrahedra are split, the tetrahedra above the radius-edge
  // bound are counted after every window of new points (as many as the
  // mesh had when the splitting began, at least tetwindowfloor); when a
  // window left more of them than it found, and they are more than two
  // thirds of the mesh, the splits feed on their own points instead of
  // mending the mesh, and badtetsgrew names that stop.
  // Every segment split is counted too: past a segment's own budget
  // (4,096 splits and, within reach, eight per spacing the bounds give
  // along it; beyond reach one shared budget, refine_cascade.h;
  // segsplitbudget their sum) segments a hair apart are taken to split
  // each other without end, and segcascadestalled names that stop; so
  // it does where the look-ups of the segment splits (segmentlookups, the
  // steps of lookupsteps they took) add up to many times the mesh.
  // stalled() tells the repair loops and the volume rounds to stop.
  long subsplits = 0, subsplitbudget = 0;
  bool cascadestalled = false;
  long segsplits = 0, segsplitbudget = 0;
  segmentbudgets segbudgets;
  // Subface splits the radius-edge bound pays for beside the budget.
  cascade::ratioallowance ratioallowed;
  bool segcascadestalled = false;
  void startcascadewatch();
  void startsegmentwatch();
  bool anyregionbound();
  bool segmentmaysplit(const face& seg);
  // Whether the tetrahedra have come to outnumber the points many times over.
  bool meshgrowssquare() const;
  long segmentlookups = 0;
  // Whether the look-ups of the segment splits have cost many times the mesh.
  bool segmentlookupsspent() const;
  // The subface on the handle's face, dummysh for none.
  face bowatsubface(const triface& t) const;
  void countsegsplit();
  bool tetwatching = false, badtetsgrew = false;
  long tetwindow = 0, tetwindowend = 0, tetwindowbad = 0;
  // The least window of new points: while the offenders rise and fall as
  // refinement goes, a mesh that ends within a few hundred thousand points
  // is refined to the end.
  long tetwindowfloor = 200000;
  int tetwindowsrising = 0;
  void starttetwatch();
  void stoptetwatch() { tetwatching = false; }
  // The cavities the points of encroached subfaces and bad tetrahedra
  // form are counted too, by windows of points tried (refine_stall.cpp):
  // where they spread over much of the mesh (beside a segment a hair from
  // a box edge, whose flat tetrahedra have spheres across the box) each
  // try costs a pass over much of the mesh, its points are nearly all
  // refused, and the run would take hours; so would cavities that add up
  // to hundreds of times the mesh. cavitiesspread names that stop;
  // cavityworkspent tells the second, which bounds all the work, or the
  // wide windows that stop the volume passes after it.
  long cavitytries = 0, cavitywork = 0, cavitytotal = 0, cavitywindowpoints = 0;
  int cavitywindowswide = 0, cavitywindowsrefused = 0, cavitypasswindowswide = 0;
  int cavitywindowshuge = 0;
  bool cavitiesspread = false, cavityworkspent = false;
  void startcavitywatch();
  void notecavity(long tets);
  long countratiooffenders();
  bool stalled();
  // What stops the splitting of bad tetrahedra: stalled(), or in the
  // volume passes of a run whose cavities spread the work bound alone.
  bool volumesplitsstalled();
  // ======================================== end refinement stall rules

  // Inside, on, or within the coplanar tolerance outside the sphere (the
  // test of a kept piece beside a facet, refine_segbeside.cpp).
  bool insphereof(const double* cent, double r, const double* p) const {
    return vec::withinsphere(cent, r, p, behavior->coplanartol);
  }

  // ================================================ loose subsegments
  // Subsegments that bound no facet (a two-point facet, a segment inside
  // the volume), by their end points in address order: no subface leads
  // from the tetrahedra to them, so the edge searches (tsspivot), the edge
  // splits and the boundary check look them up here while recovery,
  // refinement and smoothing change the mesh. Empty when the input has
  // none, and then nothing of this is consulted.
  // Filled and kept by the members declared with the cavity
  // (qembra/mesh/mesh_members.h, defined in qembra/mesh/mesh_loosesegs.cpp).
  std::map<std::pair<point, point>, shellface> loosesegs;
  // Whether the cavity of tetlist (infected) holds every tetrahedron around
  // a loose subsegment's edge, which its insertion would remove; with
  // `enqueue` that subsegment is queued to be split first.
  bool swallowsloose(list* tetlist, bool enqueue);
  // ============================================ end loose subsegments

  // ================================================ the shared names
  // The names under which the source every version shares (qembra/) reads
  // this mesh, where 1.4.1's own code names the same thing otherwise.
  static constexpr int DEADPOINT = DEAD_POINT;
  static bool isdeadshell(shellface s) { return s[3] == nullptr; }
  static bool isdead(tetrahedron t) { return t[7] == nullptr; }
  static constexpr int UNUSEDPOINT = UNUSED_POINT;
  static constexpr int DUPLICATEPOINT = DUPLICATE_POINT;
  int firstoutnumber() const { return outfirstindex(); }
  point* highorder(tetrahedron t) const { return tetnodes(t); }
  void setelemmarker(tetrahedron t, int v) const { setelemnumber(t, v); }
  static bool infected(const face& s) { return sinfected(s); }
  static void infect(const face& s) { sinfect(s); }
  static void uninfect(const face& s) { suninfect(s); }
  static void ssubseg(const face& s, face& seg) { sspivot(s, seg); }
  static void sneighbor(const face& s, face& n) { spivot(s, n); }
  void setshellmark(const face& s, int v) const { setshellmark(s.sh, v); }
  static void tetneighbor(const triface& t, triface& n) { sym(t, n); }
  bool nextface(triface& t) { return getnextface(&t, nullptr); }
  static void tetsubface(const triface& t, face& s) { tspivot(t, s); }
  int shellmark(const face& s) const { return shellmark(s.sh); }
  int facetmarker(const face& s) const { return outfacetmarker(s.sh); }
  int pointshift() const { return outindexshift(); }
  static constexpr double machineepsilon = kPerturbationUnit;
  int pointposition(point p) const { return pointmark(p) - input->firstnumber; }
  static void setsneighbor(const face& s, const face& n) { setspivot(s, n); }
  static void sreverse(face& s) { sesym(s); }
  static void snextedge(face& s) { senext(s); }
  static void tetsubbond(const triface& t, const face& s) { tsbond(t, s); }
  static void tetbond(const triface& a, const triface& b) { bond(a, b); }
  static constexpr int FACETPOINT = FACET_VERTEX;

private:
  // The files for other programs (qembra/output/output_export.cpp): the
  // name they are written under, opened after the "Writing" line (false
  // after a message), and the points numbered 1, 2, ... in pool order.
  const char* exportstem(const char* stem) const;
  bool openexport(const char* stem, const char* suffix, char* name, ioutil::outputfile& out) const;
  std::map<point, int> exportnumbers();
  void gidcoordinates(FILE* f);
  // A layout whose slots overlap or leave the record is an internal error.
  void checklayout() const;
  void makeincidencemap(memorypool* pool, int corners, int*& start, double***& items);
  uint32_t nextrandom();
};

}  // namespace qembra_141

#endif
