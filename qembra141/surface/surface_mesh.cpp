// The surface stage of a run: every facet of the input gathered into its
// vertices and polygon edges (with warnings for bad polygon vertices) and
// triangulated in its own plane, then the subsegments facets share made
// one, the periodic segment groups built, the redundant points of STL
// input removed and coplanar facets of equal markers merged.
#include "qembra/surface/surface_facetnames.h"
#include "qembra/surface/surface_innerpoints.h"
#include "qembra/surface/surface_junctions.h"
#include "qembra/surface/surface_mergedinput.h"
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace qembra_141 {

using namespace surface;

namespace {

// The working storage of the stage, reused for every facet.
struct facetwork {
  Q::list vertices{(int)sizeof(Q::point), nullptr, 256, 128};
  Q::list segments{(int)(2 * sizeof(Q::point)), nullptr, 256, 128};
  Q::memorypool infected{(int)sizeof(Q::shellface), 1024, WORD_POINTER, 0};
  Q::queue flipqueue{(int)sizeof(Q::badface)};
  std::unique_ptr<Q::point[]> idx2point;
  std::vector<int> marks;  // by index - firstnumber: the vertex is listed
};

bool validindex(const qembraio* in, int v) {
  return v >= in->firstnumber && v < in->firstnumber + in->numberofpoints;
}

// Polygon vertices that name a duplicate point name the point it
// duplicates instead (in the input's lists).
void replaceduplicates(const Q& m, qembraio::facet& f, const Q::point* idx2point) {
  const qembraio* in = m.input;
  for (int i = 0; i < f.numberofpolygons; i++) {
    qembraio::polygon& pg = f.polygonlist[i];
    for (int k = 0; k < pg.numberofvertices; k++) {
      int& v = pg.vertexlist[k];
      if (!validindex(in, v)) continue;
      const Q::point p = idx2point[v - in->firstnumber];
      if (m.pointtype(p) == Q::DUPLICATE_POINT && m.point2ppt(p) != nullptr) {
        v = m.pointmark(m.point2ppt(p));
      }
    }
  }
}

// The vertices of facet `fn` once each into w.vertices and one point pair
// per polygon edge into w.segments; invalid vertices and repeated ones are
// reported (unless quiet) and passed over.
void gatherfacet(Q& m, int fn, facetwork& w) {
  const qembraio* in = m.input;
  const bool warn = !m.behavior->quiet;
  const qembraio::facet& f = in->facetlist[fn - 1];
  auto pointof = [&](int v) { return w.idx2point[v - in->firstnumber]; };
  auto addvertex = [&](int v) {
    int& mark = w.marks[v - in->firstnumber];
    if (mark != 0) return;
    mark = 1;
    const Q::point p = pointof(v);
    w.vertices.append(&p);
  };
  for (int i = 1; i <= f.numberofpolygons; i++) {
    const qembraio::polygon& pg = f.polygonlist[i - 1];
    // A polygon without vertices has no first vertex to read.
    if (pg.numberofvertices <= 0 || pg.vertexlist == nullptr) continue;
    int a = pg.vertexlist[0];
    if (!validindex(in, a)) {
      if (warn) {
        std::printf("Warning:  Invalid the 1st vertex %d of polygon", a);
        std::printf(" %d in facet %d.\n", i, fn);
      }
      continue;
    }
    addvertex(a);
    const int n = pg.numberofvertices;
    // Two vertices make one edge, not that edge and its way back.
    const int last = n == 2 ? 1 : n;
    for (int j = 1; j <= last; j++) {
      const int b = j < n ? pg.vertexlist[j] : pg.vertexlist[0];
      if (!validindex(in, b)) {
        if (warn) {
          std::printf("Warning:  Invalid vertex %d in polygon %d", b, i);
          std::printf(" in facet %d.\n", fn);
        }
      } else if (b == a) {
        if (n > 2 && warn) {
          std::printf("Warning:  Polygon %d has two identical verts", i);
          std::printf(" in facet %d.\n", fn);
        }
      } else {
        addvertex(b);
        const Q::point pair[2] = {pointof(a), pointof(b)};
        w.segments.append(pair);
        a = b;
      }
    }
  }
  for (int i = 0; i < w.vertices.len(); i++) {
    const Q::point p = *static_cast<Q::point*>(w.vertices[i]);
    int& mark = w.marks[m.pointmark(p) - in->firstnumber];
    if (mark != 1) {
      internalerror(
          "Internal error in meshsurface():  A facet vertex lost its mark.\n");
    }
    mark = 0;
  }
}

// Whether every polygon of the facet names two vertices: a polygon of
// more that lost vertices to bad indices is no segment.
bool twopointpolygons(const qembraio::facet& f) {
  for (int i = 0; i < f.numberofpolygons; i++) {
    const qembraio::polygon& pg = f.polygonlist[i];
    if (pg.numberofvertices > 0 && pg.numberofvertices != 2) return false;
  }
  return true;
}

// Above points that the removal of unused points freed are chosen anew when
// a facet needs one again.
void forgetdeadabovepoints(Q& m, int facets) {
  for (int i = 0; i <= facets; i++) {
    Q::point& a = m.facetabovepts[i];
    if (a != nullptr && m.pointtype(a) == Q::DEAD_POINT) a = nullptr;
  }
  if (m.abovepoint != nullptr && m.pointtype(m.abovepoint) == Q::DEAD_POINT) m.abovepoint = nullptr;
}

}  // namespace

long qembramesh::meshsurface() {
  qembraio* in = input;
  const qembrabehavior* b = behavior;
  if (!b->quiet) std::printf("Creating surface mesh.\n");
  facetwork w;
  {
    point* idx = nullptr;
    makeindex2pointmap(idx);
    w.idx2point.reset(idx);
  }
  // Points have link slots only with -p or -r: without -p a PLC file is
  // read as its points (-q, -a and -R mesh those), its facets are left out.
  if (b->plcinput || b->reconstruct) makepoint2tetmap();
  const int facets = b->plcinput && in->numberoffacets > 0 ? in->numberoffacets : 0;
  delete[] facetabovepts;
  facetabovepts = new point[(in->numberoffacets > 0 ? in->numberoffacets : 0) + 1]();
  if (haspbc) createsubpbcgrouptable();
  w.marks.assign((size_t)in->numberofpoints + 1, 0);

  const bool stl = b->inputkind == qembrabehavior::INPUTSTL;
  const double tolerance = 100.0 * b->coplanartol;
  std::vector<Q::point> loose;
  // A facet of no area gives way to the facets its corners lie on, which
  // take those corners: wherever the boundary may not be split, and
  // elsewhere where the triangulation would refuse it or its corners are
  // off their line by rounding alone, save in the intersection check
  // (-d), which reports it as no valid polygon however it is turned.
  innerpoints::flatfacets<Q::point> flat;
  std::vector<std::pair<Q::point, Q::point>> edges;
  auto refused = [&](const std::vector<Q::point>& c) {
    return refusesfacet(c.data(), (int)c.size(), tolerance);
  };
  // A surface of triangles is split at its T-junctions.
  const bool junctions = stl && facetsholdinnerpoints && !b->diagnose;
  const innerpoints::cornergrid<Q::point> corners =
      innerpoints::junctiongridif(junctions, *this, in, w.idx2point.get(), facets);
  if (facetsholdinnerpoints) {
    loose = innerpoints::loose(*this, in, w.idx2point.get(), facets);
    flat = innerpoints::flat(*this, in, w.idx2point.get(), facets, b->noboundarysplit > 0,
                             b->diagnose != 0, refused);
    edges = innerpoints::edges(*this, in, w.idx2point.get(), facets);
    if (!stl && !b->diagnose) mergedinput::refuse(*this, in, w.idx2point.get(), facets);
  }
  for (int fn = 1; fn <= facets; fn++) {
    qembraio::facet& f = in->facetlist[fn - 1];
    if (!flat.dropped.empty() && flat.dropped[fn - 1]) {
      if (!b->quiet) {
        std::printf("Warning:  Facet %d has no area, its corners lie on other facets.\n", fn);
      }
      continue;
    }
    givencornercount = facetnames::given(f, givencorners);
    if (stl || duplicatecount > 0) replaceduplicates(*this, f, w.idx2point.get());
    gatherfacet(*this, fn, w);
    if (junctions) innerpoints::splitatjunctions(corners, &w.vertices, &w.segments);
    innerpoints::splitatowncorners<Q::point>(&w.vertices, &w.segments);
    if (!flat.reported.empty() && flat.reported[fn - 1]) invalidfacet(&w.vertices, fn);
    innerpoints::add(f, loose, &w.vertices, w.segments);
    addfacetsteiners(fn, &w.vertices);
    if (!flat.onedges.empty()) innerpoints::split(flat.onedges[fn - 1], &w.vertices, &w.segments);
    innerpoints::chords(f, edges, &w.vertices, &w.segments);
    triangulate(fn, tolerance, &w.vertices, &w.segments, f.numberofholes, f.holelist, &w.infected,
                &w.flipqueue);
    // A facet of two-point polygons on two points is a segment that bounds
    // no facet (one inside the volume, say): the triangulation makes
    // nothing of it, its subsegment stands alone.
    if (w.vertices.len() == 2 && w.segments.len() > 0 && twopointpolygons(f)) {
      const Q::point* pair = static_cast<const Q::point*>(w.segments[0]);
      makeloosesubseg(*this, pair[0], pair[1]);
    }
    w.vertices.clear();
    w.segments.clear();
    w.infected.restart();
  }
  givencornercount = 0;

  // The intersection check (-d) reports the copies instead.
  if (!b->diagnose) dropduplicatedfacets();
  unifysegments();
  inputsegmentcount = subsegpool->livecount;
  if (haspbc) createsegpbcgrouptable();
  if (stl) {
    jettisonnodes();
    forgetdeadabovepoints(*this, facets);
  }
  if (!b->nofacetmerge && !haspbc) mergefacets(&w.flipqueue);
  // Subsegments that bound no facet are found by their end points from now on.
  collectloosesegs();
  return subsegpool->livecount;
}

}  // namespace qembra_141
