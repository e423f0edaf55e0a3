// Surface meshing of a PLC: every facet of the input gathered into its
// points and polygon edges and triangulated in its own plane, then the
// subsegments that facets share made one, the periodic segment groups
// built, redundant points of STL input removed and coplanar facets of
// equal marker merged.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/surface/surface_facetnames.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

typedef qembramesh::point point;

// The working storage of one run, reused for every facet.
struct facetwork {
  qembramesh::list ptlist{(int)sizeof(point), nullptr, 256, 128};
  qembramesh::list conlist{(int)(2 * sizeof(point)), nullptr, 256, 128};
  qembramesh::memorypool viri{(int)sizeof(qembramesh::shellface), 1024, WORD_POINTER, 0};
  qembramesh::queue flipqueue{(int)sizeof(qembramesh::badface)};
  std::unique_ptr<char[]> used;
  std::unique_ptr<point[]> idx2point;
};

bool validnumber(const qembraio* in, int v) {
  return v >= in->firstnumber && v < in->firstnumber + in->numberofpoints;
}

// Polygon vertex numbers of duplicate points name the kept point instead.
void replaceduplicates(const qembramesh& m, const qembraio* in, qembraio::facet& f,
                       const point* idx2point) {
  for (int j = 0; j < f.numberofpolygons; j++) {
    qembraio::polygon& pg = f.polygonlist[j];
    for (int k = 0; k < pg.numberofvertices; k++) {
      int& v = pg.vertexlist[k];
      if (!validnumber(in, v)) continue;
      point p = idx2point[v - in->firstnumber];
      if (m.pointtype(p) == qembramesh::DUPLICATEPOINT && m.point2ppt(p) != nullptr) {
        v = m.pointmark(m.point2ppt(p));
      }
    }
  }
}

// The input points no facet polygon names (live vertices of the volume).
std::vector<point> loosepoints(const qembramesh& m, const qembraio* in, const point* idx2point,
                               int facets) {
  std::vector<char> named((size_t)in->numberofpoints, 0);
  for (int i = 0; i < facets; i++) {
    const qembraio::facet& f = in->facetlist[i];
    for (int j = 0; j < f.numberofpolygons; j++) {
      const qembraio::polygon& pg = f.polygonlist[j];
      for (int k = 0; k < pg.numberofvertices && pg.vertexlist != nullptr; k++) {
        if (validnumber(in, pg.vertexlist[k])) named[pg.vertexlist[k] - in->firstnumber] = 1;
      }
    }
  }
  std::vector<point> loose;
  for (int i = 0; i < in->numberofpoints; i++) {
    const point p = idx2point[i];
    if (named[i] || p == nullptr || m.pointtype(p) == qembramesh::DUPLICATEPOINT) continue;
    loose.push_back(p);
  }
  return loose;
}

// Whether q lies strictly inside the one polygon whose edges are in
// conlist, in the plane of p0, p1, p2, the two axes kept across the
// plane's normal (crossings of a ray; a point on an edge is not inside).
bool insidepolygon(const point q, const double* n, const qembramesh::list& conlist) {
  int drop = 0;
  for (int k = 1; k < 3; k++) {
    if (std::fabs(n[k]) > std::fabs(n[drop])) drop = k;
  }
  const int u = drop == 0 ? 1 : 0, v = drop == 2 ? 1 : 2;
  bool inside = false;
  for (int i = 0; i < conlist.len(); i++) {
    const point* e = static_cast<const point*>(conlist[i]);
    const double a[2] = {e[0][u], e[0][v]}, b[2] = {e[1][u], e[1][v]}, c[2] = {q[u], q[v]};
    const double lo = std::min(a[1], b[1]), hi = std::max(a[1], b[1]);
    if (orient2d(a, b, c) == 0.0 && c[0] >= std::min(a[0], b[0]) &&
        c[0] <= std::max(a[0], b[0]) && c[1] >= lo && c[1] <= hi) {
      return false;
    }
    if ((a[1] > c[1]) != (b[1] > c[1])) {
      const double x = a[0] + (c[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
      if (c[0] < x) inside = !inside;
    }
  }
  return inside;
}

// A listed point that lies inside a facet of one polygon and no hole is
// a vertex of that facet: the triangulation of the facet takes it, so the
// subfaces are faces of the tetrahedralization that has it as a vertex.
void addinnerpoints(const qembraio::facet& f, std::vector<point>& loose,
                    qembramesh::list* ptlist, const qembramesh::list& conlist) {
  if (loose.empty() || f.numberofpolygons != 1 || f.numberofholes > 0 || ptlist->len() < 3) {
    return;
  }
  const point p0 = *static_cast<point*>((*ptlist)[0]);
  double n[3] = {0.0, 0.0, 0.0};
  point p1 = nullptr, p2 = nullptr;
  for (int i = 1; i + 1 < ptlist->len() && p2 == nullptr; i++) {
    const point a = *static_cast<point*>((*ptlist)[i]);
    const point b = *static_cast<point*>((*ptlist)[i + 1]);
    double ea[3], eb[3];
    for (int k = 0; k < 3; k++) {
      ea[k] = a[k] - p0[k];
      eb[k] = b[k] - p0[k];
    }
    n[0] = ea[1] * eb[2] - ea[2] * eb[1];
    n[1] = ea[2] * eb[0] - ea[0] * eb[2];
    n[2] = ea[0] * eb[1] - ea[1] * eb[0];
    if (n[0] != 0.0 || n[1] != 0.0 || n[2] != 0.0) {
      p1 = a;
      p2 = b;
    }
  }
  if (p2 == nullptr) return;
  for (point& q : loose) {
    if (q == nullptr || orient3d(p0, p1, p2, q) != 0.0 || !insidepolygon(q, n, conlist)) continue;
    ptlist->append(&q);
    q = nullptr;
  }
}

}  // namespace

// The points of facet `facetno` (1-based) once each, and one pair per
// polygon edge; invalid and repeated vertex numbers are warned about and
// skipped.
void qembramesh::gatherfacet(int facetno, const point* idx2point, char* used, list* ptlist,
                             list* conlist) {
  const qembraio* in = input;
  const bool warn = !behavior->quiet;
  const qembraio::facet& f = in->facetlist[facetno - 1];
  auto addpoint = [&](point p) {
    char& flag = used[pointmark(p) - in->firstnumber];
    if (flag == 0) {
      flag = 1;
      ptlist->append(&p);
    }
  };
  for (int j = 1; j <= f.numberofpolygons; j++) {
    const qembraio::polygon& pg = f.polygonlist[j - 1];
    // A polygon without vertices has no first vertex to read.
    if (pg.numberofvertices <= 0 || pg.vertexlist == nullptr) continue;
    const int first = pg.vertexlist[0];
    if (!validnumber(in, first)) {
      if (warn) {
        std::printf("Warning:  Invalid the 1st vertex %d of polygon", first);
        std::printf(" %d in facet %d.\n", j, facetno);
      }
      continue;
    }
    int prev = first;
    addpoint(idx2point[first - in->firstnumber]);
    for (int k = 1; k <= pg.numberofvertices; k++) {
      const int v = k < pg.numberofvertices ? pg.vertexlist[k] : first;
      if (!validnumber(in, v)) {
        if (warn) {
          std::printf("Warning:  Invalid vertex %d in polygon %d", v, j);
          std::printf(" in facet %d.\n", facetno);
        }
        continue;
      }
      if (v == prev) {
        if (warn && pg.numberofvertices > 2) {
          std::printf("Warning:  Polygon %d has two identical verts", j);
          std::printf(" in facet %d.\n", facetno);
        }
        continue;
      }
      point pair[2] = {idx2point[prev - in->firstnumber], idx2point[v - in->firstnumber]};
      addpoint(pair[1]);
      conlist->append(pair);
      prev = v;
      if (pg.numberofvertices == 2) break;
    }
  }
  for (int i = 0; i < ptlist->len(); i++) {
    char& flag = used[pointmark(*static_cast<point*>((*ptlist)[i])) - in->firstnumber];
    QEMBRA_MESH_ASSERT("qembra142/surface_mesh", flag == 1);
    flag = 0;
  }
}

long qembramesh::meshsurface() {
  qembraio* in = input;
  if (!behavior->quiet) std::printf("Creating surface mesh.\n");
  facetwork w;
  {
    point* idx = nullptr;
    makeindex2pointmap(idx);
    w.idx2point.reset(idx);
  }
  // Points have link words only with -p or -r.
  if (pointlinkfirst < pointmarkerslot) makepoint2tetmap();
  // Without -p a PLC file is read as its points: quality, volume and
  // coarsening switches then mesh those points, and the facets (whose
  // subfaces would need the link words) are left out.
  const int facets = behavior->plc && in->numberoffacets > 0 ? in->numberoffacets : 0;
  delete[] facetabovepoints;
  facetabovepoints = new point[(in->numberoffacets > 0 ? in->numberoffacets : 0) + 1]();
  if (haspbc) createsubpbcgrouptable();
  w.used.reset(new char[in->numberofpoints + 1]());

  const bool replace = behavior->inputkind == INPUT_STL || duplicatecount > 0;
  std::vector<point> loose;
  if (facetsholdinnerpoints) loose = loosepoints(*this, in, w.idx2point.get(), facets);
  for (int i = 1; i <= facets; i++) {
    qembraio::facet& f = in->facetlist[i - 1];
    givencornercount = facetnames::given(f, givencorners);
    if (replace) replaceduplicates(*this, in, f, w.idx2point.get());
    gatherfacet(i, w.idx2point.get(), w.used.get(), &w.ptlist, &w.conlist);
    addinnerpoints(f, loose, &w.ptlist, w.conlist);
    checkfacetflat(i, w.idx2point.get(), &w.ptlist, 100.0 * behavior->coplanartolerance);
    triangulate(i, 100.0 * behavior->coplanartolerance, &w.ptlist, &w.conlist,
                f.numberofholes, f.holelist, &w.viri, &w.flipqueue);
    w.ptlist.clear();
    w.conlist.clear();
    w.viri.restart();
  }
  givencornercount = 0;

  unifysegments();
  inputsegmentcount = subsegpool->livecount;
  if (haspbc) createsegpbcgrouptable();
  if (behavior->inputkind == INPUT_STL) {
    jettisonnodes();
    forgetdeadabovepoints();
  }
  if (!behavior->nomergefacets && !behavior->nosplitboundary && !haspbc) {
    mergefacets(&w.flipqueue);
  }
  return subsegpool->livecount;
}

// Above points that the clean-up of unused points has freed are chosen
// anew when a facet needs one again.
void qembramesh::forgetdeadabovepoints() {
  const int facets = input->numberoffacets > 0 ? input->numberoffacets : 0;
  for (int i = 0; i <= facets; i++) {
    point& a = facetabovepoints[i];
    if (a != nullptr && pointtype(a) == DEADPOINT) a = nullptr;
  }
  if (abovepoint != nullptr && pointtype(abovepoint) == DEADPOINT) abovepoint = nullptr;
}

}  // namespace QEMBRA_NS
