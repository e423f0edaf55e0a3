// Test-only PLCs for the surface stage and the checks of what it leaves.
#include "qembra141/surface/tests/surface_plc.h"

#include <cmath>
#include <sstream>

namespace qembra_141 {
namespace testing_surface {

using testing_mesh::builtmesh;
using testing_mesh::meshinput;

// Turns a PLC written as plain data into a mesh carried through meshsurface(), then reads the
// result back from the subface and subsegment pools. plcinput() wraps the data as a meshinput
// whose prepare callback fills in the facets while builtmesh is being constructed; surfacerun then
// runs the two stages and keeps the code thrown. The queries work on the finished mesh and gather
// a pool's live records into a vector before looking at them. checksurface() follows the links
// from both pools and uses ringapexes() to test whether a ring closes.
plcdata unitcubeplc() {
  plcdata p;
  p.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  p.facets = {{{{1, 2, 3, 4}}, {}}, {{{5, 6, 7, 8}}, {}}, {{{1, 2, 6, 5}}, {}},
              {{{2, 3, 7, 6}}, {}}, {{{3, 4, 8, 7}}, {}}, {{{4, 1, 5, 8}}, {}}};
  p.markers = {1, 2, 3, 4, 5, 6};
  return p;
}

namespace {

// Corner numbers are copied as they stand, so they must already count from plc.firstnumber. The
// arrays come from new[] and are left to the structure.
void fillfacets(qembraio& in, const plcdata& plc) {
  in.firstnumber = plc.firstnumber;
  in.numberoffacets = (int)plc.facets.size();
  in.facetlist = new qembraio::facet[plc.facets.size() + 1];
  for (size_t i = 0; i < plc.facets.size(); i++) {
    const plcfacet& f = plc.facets[i];
    qembraio::facet& g = in.facetlist[i];
    g.numberofpolygons = (int)f.polygons.size();
    g.polygonlist = new qembraio::polygon[f.polygons.size() + 1];
    for (size_t j = 0; j < f.polygons.size(); j++) {
      const std::vector<int>& v = f.polygons[j];
      g.polygonlist[j].numberofvertices = (int)v.size();
      g.polygonlist[j].vertexlist = new int[v.size() + 1];
      for (size_t k = 0; k < v.size(); k++) g.polygonlist[j].vertexlist[k] = v[k];
    }
    g.numberofholes = (int)f.holes.size();
    g.holelist = f.holes.empty() ? nullptr : new double[3 * f.holes.size()];
    for (size_t h = 0; h < f.holes.size(); h++) {
      for (int c = 0; c < 3; c++) g.holelist[3 * h + c] = f.holes[h][c];
    }
  }
}

meshinput plcinput(const plcdata& plc, const std::string& switches,
                   std::function<void(qembraio&)> prepare) {
  meshinput d;
  d.points = plc.points;
  d.firstnumber = plc.firstnumber;
  // One marker per facet is expected; the facet count itself is set later, by fillfacets().
  d.facetmarkers = plc.markers;
  d.switches = "p" + switches;
  // Captured by value because builtmesh calls this after plcinput() has returned. The facets are
  // filled first, so the caller's prepare can refer to them.
  d.prepare = [plc, prepare](qembraio& in) {
    fillfacets(in, plc);
    if (prepare) prepare(in);
  };
  return d;
}

// Half the length of the cross product of two edges: (0,0,0), (1,0,0), (1,1,0) give n = (0,0,1)
// and area 0.5.
double area(const double* a, const double* b, const double* c) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// The traversal position belongs to the pool, so it is reset here and run to its null end before a
// caller uses the records.
std::vector<Q::shellface> live(Q& m, Q::memorypool* pool) {
  std::vector<Q::shellface> out;
  pool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(pool)) out.push_back(s);
  return out;
}

// Compares point records by address, in either order; a and b must differ for the answer to mean
// an edge.
bool hasedge(Q::shellface s, Q::point a, Q::point b) {
  auto has = [&](Q::point p) { return s[3] == p || s[4] == p || s[5] == p; };
  return has(a) && has(b);
}

}  // namespace

surfacerun::surfacerun(const plcdata& plc, const std::string& switches, bool stl,
                       std::function<void(qembraio&)> prepare)
    : bm(new builtmesh(plcinput(plc, switches, prepare))), m(bm->m) {
  // Set after the builder has parsed the switches and before the surface stage runs.
  if (stl) bm->b.inputkind = qembrabehavior::INPUTSTL;
  // If either stage throws, segments keeps its initial -1.
  code = testing_mesh::thrown([&] {
    m.delaunizevertices();
    segments = m.meshsurface();
  }, &out);
}

int subfacecount(Q& m, int facet) {
  int n = 0;
  for (Q::shellface s : live(m, m.subfacepool)) n += m.shellmark(s) == facet ? 1 : 0;
  return n;
}

double facetarea(Q& m, int facet) {
  double sum = 0.0;
  for (Q::shellface s : live(m, m.subfacepool)) {
    if (m.shellmark(s) == facet) sum += area(s[3], s[4], s[5]);
  }
  return sum;
}

// The smaller number goes first, so ends 7 and 3 are stored as (3, 7); two subsegments with the
// same ends count once.
std::set<std::pair<int, int>> subsegmentpairs(Q& m) {
  std::set<std::pair<int, int>> out;
  for (Q::shellface s : live(m, m.subsegpool)) {
    const int a = m.pointmark(s[3]), b = m.pointmark(s[4]);
    out.insert({a < b ? a : b, a < b ? b : a});
  }
  return out;
}

Q::face subsegmentat(Q& m, int a, int b) {
  for (Q::shellface s : live(m, m.subsegpool)) {
    Q::face f{s, 0};
    if (m.pointmark(Q::sorg(f)) == a && m.pointmark(Q::sdest(f)) == b) return f;
    // Version 1 is the same record read from its other end.
    if (m.pointmark(Q::sorg(f)) == b && m.pointmark(Q::sdest(f)) == a) return Q::face{s, 1};
  }
  return Q::face{nullptr, 0};
}

// Starts at the subface in the segment's link 0 and follows spivot links until that record
// returns. An empty result also covers a segment with no subface.
std::vector<int> ringapexes(Q& m, const Q::face& seg) {
  const Q::point o = Q::sorg(seg), d = Q::sdest(seg);
  Q::face first = Q::shellword(seg.sh, 0);
  std::vector<int> out;
  if (first.sh == m.dummysh) return out;
  Q::face cur = first;
  // A ring cannot have more members than there are live subfaces, so this bound ends a walk that
  // loops without meeting the first one.
  const long limit = m.subfacepool->livecount + 1;
  for (long k = 0; k <= limit; k++) {
    if (!hasedge(cur.sh, o, d)) return {};
    // Turned to o -> d before reading, since both the apex and the next link depend on which edge
    // the handle names.
    m.findedge(&cur, o, d);
    out.push_back(m.pointmark(Q::sapex(cur)));
    Q::face next;
    Q::spivot(cur, next);
    if (next.sh == first.sh) return out;
    if (next.sh == m.dummysh) return {};
    cur = next;
  }
  return {};
}

std::string checksurface(Q& m) {
  std::ostringstream err;
  auto name = [&](Q::shellface s) {
    std::ostringstream n;
    n << "(" << m.pointmark(s[3]) << ", " << m.pointmark(s[4]);
    if (s[5] != nullptr) n << ", " << m.pointmark(s[5]);
    n << ")";
    return n.str();
  };
  for (Q::shellface sh : live(m, m.subfacepool)) {
    // Versions 0, 2 and 4 name the three edges once each; odd versions are the same edges
    // reversed.
    for (int v = 0; v < 6; v += 2) {
      const Q::face s{sh, v};
      const Q::point a = Q::sorg(s), b = Q::sdest(s);
      Q::face seg, n;
      Q::sspivot(s, seg);
      Q::spivot(s, n);
      if (seg.sh != m.dummysh) {
        // A null in slot 3 marks a record that is no longer live, so it is tested before the
        // corners are compared.
        if (seg.sh[3] == nullptr || !hasedge(seg.sh, a, b)) {
          err << "subface " << name(sh) << ": a subsegment link names no subsegment of its edge\n";
          continue;
        }
        // Reached from each subface at the edge, so one open ring can be reported several times.
        if (ringapexes(m, Q::face{seg.sh, 0}).empty()) {
          err << "subsegment " << name(seg.sh) << ": its ring does not close\n";
        }
        // Every member of the ring at a subface's edge carries the
        // subsegment.
        Q::face cur = s;
        for (long k = 0; k <= m.subfacepool->livecount; k++) {
          Q::face next, g;
          m.findedge(&cur, a, b);
          Q::sspivot(cur, g);
          if (g.sh != seg.sh) err << "subface " << name(cur.sh) << " in a ring misses its subsegment\n";
          Q::spivot(cur, next);
          if (next.sh == sh || next.sh == m.dummysh || next.sh[3] == nullptr) break;
          cur = next;
        }
      } else if (n.sh != m.dummysh) {
        // With no subsegment on the edge, the two subfaces must link to each other directly.
        if (n.sh[3] == nullptr || !hasedge(n.sh, a, b)) {
          err << "subface " << name(sh) << ": a neighbour without the common edge\n";
          continue;
        }
        Q::face back;
        m.findedge(&n, a, b);
        Q::spivot(n, back);
        if (back.sh != sh) err << "subface " << name(sh) << ": a neighbour does not link back\n";
      }
    }
  }
  // Finds subsegments that no subface links to, which the loop above cannot reach.
  for (Q::shellface sh : live(m, m.subsegpool)) {
    const Q::face f = Q::shellword(sh, 0);
    if (f.sh == m.dummysh || f.sh[3] == nullptr || !hasedge(f.sh, sh[3], sh[4])) {
      err << "subsegment " << name(sh) << ": its first link names no subface on its edge\n";
    }
  }
  return err.str();
}

}  // namespace testing_surface
}  // namespace qembra_141
