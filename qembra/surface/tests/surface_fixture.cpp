// Chain checks, snapshots with subsegments, subfaces by corners and the
// edge-flip pass of the surface tests.
#include "qembra/surface/tests/surface_fixture.h"

#include <algorithm>

#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {

typedef qembramesh::face face;
typedef qembramesh::point point;
typedef qembramesh::shellface shellface;

namespace {
// The list is complete before a caller starts work, so callers may run nested or later traversals
// of the same pool without disturbing its single cursor. A null pool gives an empty list.
std::vector<shellface> live(qembramesh& m, qembramesh::memorypool* pool) {
  std::vector<shellface> out;
  if (pool == nullptr) return out;
  pool->traversalinit();
  while (shellface s = m.shellfacetraverse(pool)) out.push_back(s);
  return out;
}
bool hascorner(shellface s, point p) { return s[3] == p || s[4] == p || s[5] == p; }

// Checks the links and the subface of one subsegment and returns the first fault as text, or an
// empty string. Word 1 links to the subsegment beyond seg[4], word 2 to the one beyond seg[3].
std::string checkchain(qembramesh& m, shellface seg) {
  for (int w = 1; w <= 2; w++) {
    point end = seg[w == 1 ? 4 : 3];
    shellface next = qembramesh::decodeptr(seg[w]);
    if (next == m.dummysh) continue;
    if (qembramesh::isdeadshell(next)) return "a chain link leads to a dead subsegment";
    if (next[3] != end && next[4] != end) return "chained subsegments share no end point";
    // The neighbour may run either way, so the word that must lead back depends on which of its
    // ends is shared. For seg (a, b) and next (b, c), the shared end b is next[3], so word 2 of
    // next must name seg.
    if (qembramesh::decodeptr(next[next[4] == end ? 1 : 2]) != seg) {
      return "a chain link does not lead back";
    }
  }
  face s = qembramesh::shellword(seg, 0);
  // A subsegment without a subface is valid; only its chain links could be checked.
  if (s.sh == m.dummysh) return "";
  if (qembramesh::isdeadshell(s.sh)) return "a subsegment's subface is dead";
  face back;
  qembramesh::ssubseg(s, back);
  if (back.sh != seg) return "a subsegment's subface does not carry it";
  std::array<point, 2> e = {qembramesh::sorg(s), qembramesh::sdest(s)}, c = {seg[3], seg[4]};
  // The subface may hold the edge in the opposite direction. Sorting both pairs by address makes
  // the comparison ignore direction.
  std::sort(e.begin(), e.end());
  std::sort(c.begin(), c.end());
  if (e != c) return "a subsegment lies on another edge of its subface";
  return "";
}
}  // namespace

std::vector<shellface> livesubfacelist(qembramesh& m) { return live(m, m.subfacepool); }
std::vector<shellface> livesubseglist(qembramesh& m) { return live(m, m.subsegpool); }

// The subsegment loop sees only the one subface that word 0 of each subsegment names. The subface
// loop then covers the other subfaces around a segment, so both are needed. An empty result means
// no fault was found.
std::string checkshells(qembramesh& m) {
  std::string e = validate(m);
  if (!e.empty()) return e;
  for (shellface seg : livesubseglist(m)) {
    e = checkchain(m, seg);
    if (!e.empty()) return e;
  }
  for (shellface sh : livesubfacelist(m)) {
    // Versions 0, 2 and 4 are the three edges, each in one direction.
    for (int v = 0; v < 6; v += 2) {
      face s = {sh, v}, seg;
      qembramesh::ssubseg(s, seg);
      if (seg.sh == m.dummysh) continue;
      if (qembramesh::isdeadshell(seg.sh)) return "a subface carries a dead subsegment";
      point a = qembramesh::sorg(s), b = qembramesh::sdest(s);
      if (!((seg.sh[3] == a && seg.sh[4] == b) || (seg.sh[3] == b && seg.sh[4] == a))) {
        return "a subface carries a subsegment of another edge";
      }
    }
  }
  return "";
}

snapshot shellsnapshot(qembramesh& m) {
  snapshot out = takesnapshot(m);
  // Copies words 1 to 10. Word 0 is left out, so a subsegment that merely names another subface
  // still compares equal.
  for (shellface s : livesubseglist(m)) out[s] = std::vector<const void*>(s + 1, s + 11);
  return out;
}

// The corners may be given in any order; the result is turned to the edge between i and j. If no
// subface has all three, its sh is null.
face subfaceat(builtmesh& bm, int i, int j, int k) {
  for (shellface sh : livesubfacelist(bm.m)) {
    if (hascorner(sh, bm.pts[i]) && hascorner(sh, bm.pts[j]) && hascorner(sh, bm.pts[k])) {
      face s = {sh, 0};
      bm.m.findedge(&s, bm.pts[i], bm.pts[j]);
      return s;
    }
  }
  return face();
}

// An inner edge has two subfaces, and the first in pool order is returned, so callers should not
// rely on which side they get. The sh is null if the edge does not exist.
face subfacewithedge(builtmesh& bm, int i, int j) {
  for (shellface sh : livesubfacelist(bm.m)) {
    if (hascorner(sh, bm.pts[i]) && hascorner(sh, bm.pts[j])) {
      face s = {sh, 0};
      bm.m.findedge(&s, bm.pts[i], bm.pts[j]);
      return s;
    }
  }
  return face();
}

void closelonesegments(qembramesh& m) {
  for (shellface sh : livesubfacelist(m)) {
    for (int v = 0; v < 6; v += 2) {
      face s = {sh, v}, seg, n;
      qembramesh::ssubseg(s, seg);
      qembramesh::sneighbor(s, n);
      // A lone subface becomes its own neighbour, a cycle of length one, just as unifysegments
      // bonds a list with a single entry.
      if (seg.sh != m.dummysh && n.sh == m.dummysh) qembramesh::setsneighbor(s, s);
    }
  }
}

std::vector<std::array<int, 2>> drainedges(builtmesh& bm, qembramesh::queue& q) {
  std::vector<std::array<int, 2>> out;
  while (!q.empty()) {
    auto* b = static_cast<qembramesh::badface*>(q.pop());
    if (b->ss.sh == bm.m.dummysh) {
      // Entries without a subface keep their place in the result, so its length is the number of
      // queued entries.
      out.push_back({-1, -1});
    } else {
      out.push_back({pos(bm, b->forg), pos(bm, b->fdest)});
    }
  }
  return out;
}

// Twice the signed area in the xy plane, z ignored; counterclockwise is positive. For (0,0),
// (2,0), (2,2) it is 2 * 2 - 0 * 2 = 4.
double area2(const double* a, const double* b, const double* c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// Positive when d lies inside the circle through a counterclockwise a, b, c; the sign turns for
// clockwise corners. For (1,0), (0,1), (-1,0) and d = (0,0) it is 2.
double incircle2(const double* a, const double* b, const double* c, const double* d) {
  double ax = a[0] - d[0], ay = a[1] - d[1], bx = b[0] - d[0], by = b[1] - d[1];
  double cx = c[0] - d[0], cy = c[1] - d[1];
  double al = ax * ax + ay * ay, bl = bx * bx + by * by, cl = cx * cx + cy * cy;
  return ax * (by * cl - bl * cy) - ay * (bx * cl - bl * cx) + al * (bx * cy - by * cx);
}

bool edgeflippass(qembramesh& m, qembramesh::queue& q) {
  for (long flips = 0; !q.empty();) {
    auto* b = static_cast<qembramesh::badface*>(q.pop());
    face s = b->ss;
    if (s.sh == m.dummysh || qembramesh::isdeadshell(s.sh)) continue;
    // Earlier flips may have rebuilt this subface since the edge was queued. An entry whose ends
    // are no longer both corners is stale, and findedge must not be asked for it.
    if (!hascorner(s.sh, b->forg) || !hascorner(s.sh, b->fdest)) continue;
    m.findedge(&s, b->forg, b->fdest);
    face seg, n;
    qembramesh::ssubseg(s, seg);
    if (seg.sh != m.dummysh) continue;
    qembramesh::sneighbor(s, n);
    // Neither a hull edge nor a subface bonded to itself has a second triangle to flip with.
    if (n.sh == m.dummysh || n.sh == s.sh) continue;
    point a = qembramesh::sorg(s), c = qembramesh::sapex(s);
    point d = n.sh[3] != a && n.sh[3] != b->fdest ? n.sh[3]
            : n.sh[4] != a && n.sh[4] != b->fdest ? n.sh[4]
                                                  : n.sh[5];
    // The circle through a, b, c is where any sphere through them and the
    // point above the facet meets the facet's plane.
    double o = orient3d(a, b->fdest, c, m.abovepoint);
    // The sign of insphere depends on the side abovepoint lies on; multiplying by o cancels that.
    // A zero product means four points on one circle and gives no flip, so such a diagonal cannot
    // flip back and forth.
    double in = insphere(a, b->fdest, c, m.abovepoint, d);
    if (o * in > 0.0) {
      // Bounds a pass that would not settle: flip 100001 is not made, and false is returned with
      // the queue left as it stands.
      if (++flips > 100000) return false;
      m.flip22sub(&s, &q);
    }
  }
  return true;
}

// Suits only facets in a plane of constant z, since both helpers ignore z. Subsegments and hull
// edges are exempt, and each inner edge is tested from both sides.
std::string locallydelaunay(qembramesh& m) {
  for (qembramesh::shellface sh : livesubfacelist(m)) {
    for (int v = 0; v < 6; v += 2) {
      face s = {sh, v}, n, seg;
      qembramesh::ssubseg(s, seg);
      qembramesh::sneighbor(s, n);
      if (seg.sh != m.dummysh || n.sh == m.dummysh) continue;
      point a = qembramesh::sorg(s), b = qembramesh::sdest(s), c = qembramesh::sapex(s);
      point d = nullptr;
      for (int k = 3; k < 6; k++) {
        if (n.sh[k] != a && n.sh[k] != b) d = n.sh[k];
      }
      // Subfaces may be clockwise, so the sign of the area corrects the in-circle value.
      double in = incircle2(a, b, c, d) * (area2(a, b, c) > 0.0 ? 1.0 : -1.0);
      if (in > 0.0) return "an edge is not locally Delaunay";
    }
  }
  return "";
}

void fillplc(qembraio& in, const plcinput& plc) {
  in.firstnumber = plc.firstnumber;
  in.numberofpoints = (int)plc.points.size();
  in.pointlist = new double[3 * plc.points.size() + 1];
  for (size_t i = 0; i < plc.points.size(); i++) {
    for (int k = 0; k < 3; k++) in.pointlist[3 * i + k] = plc.points[i][k];
  }
  in.numberoffacets = (int)plc.facets.size();
  in.facetlist = new qembraio::facet[plc.facets.size() + 1]();
  for (size_t f = 0; f < plc.facets.size(); f++) {
    const plcfacet& src = plc.facets[f];
    qembraio::facet& dst = in.facetlist[f];
    dst.numberofpolygons = (int)src.polygons.size();
    dst.polygonlist = new qembraio::polygon[src.polygons.size() + 1]();
    for (size_t j = 0; j < src.polygons.size(); j++) {
      qembraio::polygon& pg = dst.polygonlist[j];
      pg.numberofvertices = (int)src.polygons[j].size();
      pg.vertexlist = new int[src.polygons[j].size() + 1];
      // Vertex numbers are copied unshifted, so they must already count from plc.firstnumber.
      for (size_t k = 0; k < src.polygons[j].size(); k++) pg.vertexlist[k] = src.polygons[j][k];
    }
    dst.numberofholes = (int)src.holes.size();
    if (!src.holes.empty()) {
      dst.holelist = new double[3 * src.holes.size()];
      for (size_t h = 0; h < src.holes.size(); h++) {
        for (int k = 0; k < 3; k++) dst.holelist[3 * h + k] = src.holes[h][k];
      }
    }
  }
  if (!plc.markers.empty()) {
    in.facetmarkerlist = new int[plc.markers.size()];
    for (size_t f = 0; f < plc.markers.size(); f++) in.facetmarkerlist[f] = plc.markers[f];
  }
}

// Facets 1 to 6 lie at z = 0, z = 1, y = 0, y = 1, x = 0 and x = 1, and each marker equals its
// facet's number.
plcinput unitcube() {
  plcinput c;
  c.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
              {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  c.facets = {{{{1, 2, 3, 4}}, {}}, {{{5, 8, 7, 6}}, {}}, {{{1, 5, 6, 2}}, {}},
              {{{4, 3, 7, 8}}, {}}, {{{1, 4, 8, 5}}, {}}, {{{2, 6, 7, 3}}, {}}};
  c.markers = {1, 2, 3, 4, 5, 6};
  return c;
}

surfacerun::surfacerun(const char* switches, const std::function<void(qembraio&)>& prepare,
                       bool delaunay, inputkindtype kind) {
  exactinit();
  pm.reset(new poolmesh(switches, prepare));
  pm->m.checksubfaces = 0;
  pm->b.inputkind = kind;
  pm->m.machineepsilon = exactinit();
  // The outcome goes to code and the output to printed, so a test checks code before it looks at
  // the mesh.
  code = thrown(
      [&] {
        pm->m.transfernodes();
        // Without this step the surface is meshed with no tetrahedra present, and the above point
        // of a facet has to be calculated.
        if (delaunay) pm->m.delaunizevertices();
        pm->m.meshsurface();
      },
      &printed);
}

// Each row is the three point marks in ascending order, then the facet mark. Sorting corners and
// rows makes the result independent of orientation and pool order: corners 3, 1, 2 of facet 1 give
// {1, 2, 3, 1}.
std::vector<std::array<int, 4>> surfacerun::subfaces() {
  std::vector<std::array<int, 4>> out;
  for (shellface sh : livesubfacelist(m())) {
    std::array<int, 3> c = {m().pointmark(sh[3]), m().pointmark(sh[4]), m().pointmark(sh[5])};
    std::sort(c.begin(), c.end());
    face s = {sh, 0};
    out.push_back({c[0], c[1], c[2], m().shellmark(s)});
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Ends are sorted too, so 4 to 1 appears as {1, 4}. Duplicates are kept, so two subsegments at one
// edge show up as two equal rows.
std::vector<std::array<int, 2>> surfacerun::subsegments() {
  std::vector<std::array<int, 2>> out;
  for (shellface sh : livesubseglist(m())) {
    std::array<int, 2> e = {m().pointmark(sh[3]), m().pointmark(sh[4])};
    std::sort(e.begin(), e.end());
    out.push_back(e);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
