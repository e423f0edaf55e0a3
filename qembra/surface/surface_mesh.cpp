// Surface meshing of a PLC: every facet of the input gathered into its
// points and polygon edges and triangulated in its own plane, then the
// subsegments that facets share made one, the periodic segment groups
// built, redundant points of STL input removed and coplanar facets of
// equal marker merged.
#include <cstdio>
#include <memory>
#include <vector>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/surface/surface_facetnames.h"
#include "qembra/surface/surface_innerpoints.h"
#include "qembra/surface/surface_junctions.h"
#include "qembra/surface/surface_mergedinput.h"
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
  // A facet of no area gives way to the facets its corners lie on, which
  // take those corners: wherever the boundary may not be split, and
  // elsewhere where the triangulation would refuse it or its corners are
  // off their line by rounding alone, save in the intersection check
  // (-d), which reports it as no valid polygon however it is turned.
  innerpoints::flatfacets<point> flat;
  std::vector<std::pair<point, point>> edges;
  const double tolerance = 100.0 * behavior->coplanartolerance;
  auto refused = [&](const std::vector<point>& c) {
    return refusesfacet(c.data(), (int)c.size(), tolerance);
  };
  // A surface of triangles is split at its T-junctions.
  const bool junctions =
      behavior->inputkind == INPUT_STL && facetsholdinnerpoints && !behavior->selfintersect;
  const innerpoints::cornergrid<point> corners =
      innerpoints::junctiongridif(junctions, *this, in, w.idx2point.get(), facets);
  if (facetsholdinnerpoints) {
    loose = innerpoints::loose(*this, in, w.idx2point.get(), facets);
    flat = innerpoints::flat(*this, in, w.idx2point.get(), facets, behavior->nosplitboundary > 0,
                             behavior->selfintersect != 0, refused);
    edges = innerpoints::edges(*this, in, w.idx2point.get(), facets);
    if (behavior->inputkind != INPUT_STL && !behavior->selfintersect) {
      mergedinput::refuse(*this, in, w.idx2point.get(), facets);
    }
  }
  for (int i = 1; i <= facets; i++) {
    qembraio::facet& f = in->facetlist[i - 1];
    if (!flat.dropped.empty() && flat.dropped[i - 1]) {
      if (!behavior->quiet) {
        std::printf("Warning:  Facet %d has no area, its corners lie on other facets.\n", i);
      }
      continue;
    }
    givencornercount = facetnames::given(f, givencorners);
    if (replace) replaceduplicates(*this, in, f, w.idx2point.get());
    gatherfacet(i, w.idx2point.get(), w.used.get(), &w.ptlist, &w.conlist);
    if (junctions) innerpoints::splitatjunctions(corners, &w.ptlist, &w.conlist);
    innerpoints::splitatowncorners<point>(&w.ptlist, &w.conlist);
    if (!flat.reported.empty() && flat.reported[i - 1]) invalidfacet(&w.ptlist, i);
    innerpoints::add(f, loose, &w.ptlist, w.conlist);
    addfacetsteiners(i, &w.ptlist);
    if (!flat.onedges.empty()) innerpoints::split(flat.onedges[i - 1], &w.ptlist, &w.conlist);
    innerpoints::chords(f, edges, &w.ptlist, &w.conlist);
    checkfacetflat(i, w.idx2point.get(), &w.ptlist, tolerance);
    triangulate(i, tolerance, &w.ptlist, &w.conlist,
                f.numberofholes, f.holelist, &w.viri, &w.flipqueue);
    w.ptlist.clear();
    w.conlist.clear();
    w.viri.restart();
  }
  givencornercount = 0;

  // The intersection check (-d) reports the copies instead.
  if (!behavior->selfintersect) dropduplicatedfacets();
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
