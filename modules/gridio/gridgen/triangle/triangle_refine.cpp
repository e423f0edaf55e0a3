// Refinement: the badness test of a triangle (angle, area bounds, the user
// test) and the mesher's two levels (segments, then triangles) run one step
// at a time, so that a cap on the vertex count can end a run that would not.
#include "triangle/triangle_refine.h"

#include "triangle/triangle.h"
#include "triangle/triangle_hints.h"
#include "triangle/triangle_queue.h"
#include "triangle/triangle_stacks.h"

// The visitor's header needs the levels declared first.
#include <CGAL/Mesh_2/Face_badness.h>
#include <CGAL/Mesh_2/Refine_edges_with_clusters.h>
#include <CGAL/Mesher_level.h>
#include <CGAL/Meshes/Triangulation_mesher_level_traits_2.h>
#include <CGAL/Mesh_2/Refine_edges_visitor.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace trimesh {

namespace {

// The corners of the segment the piece a-b belongs to ({-1, -1}: none known).
std::array<int, 2> segmentends(Vertex_handle a, Vertex_handle b) {
  const VertexData &da = a->info(), &db = b->info();
  if (da.corner >= 0 && db.corner >= 0) return {da.corner, db.corner};
  const VertexData& split = da.corner < 0 ? da : db;
  return {split.ends[0], split.ends[1]};
}

// The corners at the far ends of the segments through v: one segment for a
// point on a segment, each constrained edge's for a corner, none for a
// point inside the domain.
int segmentsof(const Cdt0& cdt, Vertex_handle v, std::array<int, 2>* segs, int most) {
  const VertexData& d = v->info();
  if (d.corner < 0) {
    if (d.ends[0] < 0) return 0;
    segs[0] = {d.ends[0], d.ends[1]};
    return 1;
  }
  int n = 0;
  auto ec = cdt.incident_edges(v), done = ec;
  if (ec == nullptr) return 0;
  do {
    if (cdt.is_infinite(*ec) || !cdt.is_constrained(*ec)) continue;
    Vertex_handle x = ec->first->vertex(Cdt0::ccw(ec->second));
    if (x == v) x = ec->first->vertex(Cdt0::cw(ec->second));
    const VertexData& dx = x->info();
    int other = dx.corner >= 0 ? dx.corner : (dx.ends[0] == d.corner ? dx.ends[1] : dx.ends[0]);
    if (other >= 0 && n < most) segs[n++] = {d.corner, other};
  } while (++ec != done);
  return n;
}

double distance2(const Point& a, const Point& b) {
  double dx = a.x() - b.x(), dy = a.y() - b.y();
  return dx * dx + dy * dy;
}

// The index of the triangle's shortest edge (longest: its longest),
// the edge opposite that vertex.
int edgeby(Face_handle f, bool longest) {
  int e = 0;
  double best = 0;
  for (int i = 0; i < 3; i++) {
    double l = distance2(f->vertex(Cdt0::ccw(i))->point(), f->vertex(Cdt0::cw(i))->point());
    if (i == 0 || (longest ? l > best : l < best)) best = l, e = i;
  }
  return e;
}

const int kMost = 64;  // segments looked at around one corner

std::pair<int, int> ordered(const std::array<int, 2>& s) {
  return {std::min(s[0], s[1]), std::max(s[0], s[1])};
}

// During refinement, the segments that bound the domain and those whose two
// ends each meet another segment (found before it: the pieces are in flux
// while it runs).
thread_local const std::set<std::pair<int, int> >* activeboundary = nullptr;
thread_local const std::set<std::pair<int, int> >* activeclosed = nullptr;

thread_local const std::vector<Vertex_handle>* activecorners = nullptr;

// The squared sine of the narrowest wedge filled towards its corner. A
// narrower one keeps its concentric shells: filling it costs a level of
// ever smaller triangles per halving of its width, where the shells leave a
// few triangles of the input's angle.
const double kFill2 = 0.0076;  // about 5 degrees

// The corner the segments s and t share (-1: none) and their directions
// out of it, (ax, ay) along s and (bx, by) along t.
int sharedcorner(const std::vector<Vertex_handle>& corners, const std::array<int, 2>& s,
                 const std::array<int, 2>& t, double* ax, double* ay, double* bx, double* by) {
  for (int a = 0; a < 2; a++) {
    for (int b = 0; b < 2; b++) {
      if (s[a] != t[b]) continue;
      const Point& o = corners[s[a]]->point();
      const Point& pa = corners[s[1 - a]]->point();
      const Point& pb = corners[t[1 - b]]->point();
      *ax = pa.x() - o.x(), *ay = pa.y() - o.y(), *bx = pb.x() - o.x(), *by = pb.y() - o.y();
      return s[a];
    }
  }
  return -1;
}

// True when the segments s and t, from one corner, meet at an angle of
// about 5 degrees or more.
bool widewedge(const std::vector<Vertex_handle>& corners, const std::array<int, 2>& s, const std::array<int, 2>& t) {
  double ax, ay, bx, by;
  if (sharedcorner(corners, s, t, &ax, &ay, &bx, &by) < 0) return true;
  double cross = ax * by - ay * bx;
  return cross * cross >= kFill2 * (ax * ax + ay * ay) * (bx * bx + by * by);
}

// True when refinement fills the wedge between the segments s and t towards
// its corner, where only the triangle at the corner keeps the input's angle:
// a spike of the domain (both segments bound it), or a closed wedge between
// two segments inside it (a fan). A wedge between the domain's boundary and
// a segment inside it, or one a segment with a free end bounds, keeps its
// concentric shells instead: refinement on the far side of the inner
// segment would split it ever closer to the corner, chasing the corner down
// to the smallest size.
bool filledwedge(const std::array<int, 2>& s, const std::array<int, 2>& t) {
  if (activeboundary == nullptr || activeclosed == nullptr || activecorners == nullptr ||
      !widewedge(*activecorners, s, t))
    return false;
  bool sb = activeboundary->count(ordered(s)) > 0, tb = activeboundary->count(ordered(t)) > 0;
  if (sb && tb) return true;
  return !sb && !tb && activeclosed->count(ordered(s)) > 0 && activeclosed->count(ordered(t)) > 0;
}

// Where two different segments meet at less than 60 degrees (`narrow`
// below kNarrow2): the corner
// they share (returned, or -1), or, when they share none, the crossing of
// their lines at an end of both (pieces of segments that crossed there,
// which the crossing's other pieces part from the corner between them). False when they meet at no small angle.
bool smallwedge(const std::vector<Vertex_handle>& corners, const std::array<int, 2>& s,
                const std::array<int, 2>& t, Point* apex, int* apexcorner, bool* narrow) {
  if (s == t || (s[0] == t[1] && s[1] == t[0])) return false;
  double ux, uy, vx, vy;
  int shared = sharedcorner(corners, s, t, &ux, &uy, &vx, &vy);
  if (shared >= 0) {
    double dot = ux * vx + uy * vy;
    if (!(dot > 0 && 4 * dot * dot > (ux * ux + uy * uy) * (vx * vx + vy * vy))) return false;
    double cross = ux * vy - uy * vx;
    *narrow = cross * cross < kNarrow2 * (ux * ux + uy * uy) * (vx * vx + vy * vy);
    *apex = corners[shared]->point();
    *apexcorner = shared;
    return true;
  }
  const Point &a0 = corners[s[0]]->point(), &a1 = corners[s[1]]->point();
  const Point &b0 = corners[t[0]]->point(), &b1 = corners[t[1]]->point();
  double ax = a1.x() - a0.x(), ay = a1.y() - a0.y(), bx = b1.x() - b0.x(), by = b1.y() - b0.y();
  double dot = ax * bx + ay * by, cross = ax * by - ay * bx;
  if (!(4 * dot * dot > (ax * ax + ay * ay) * (bx * bx + by * by)) || cross == 0) return false;
  double cx = b0.x() - a0.x(), cy = b0.y() - a0.y();
  double ta = (cx * by - cy * bx) / cross, tb = (cx * ay - cy * ax) / cross;
  // The lines must cross at an end of each piece, up to rounding: at the
  // corner where the two segments crossed.
  const double near = std::ldexp(1.0, -20);
  if (!(std::min(std::fabs(ta), std::fabs(ta - 1)) <= near && std::min(std::fabs(tb), std::fabs(tb - 1)) <= near))
    return false;
  *apex = Point(a0.x() + ta * ax, a0.y() + ta * ay);
  *apexcorner = -1;
  *narrow = cross * cross < kNarrow2 * (ax * ax + ay * ay) * (bx * bx + by * by);
  return true;
}

// True when the segments s and t meet at the input corner `at` at less
// than 60 degrees.
bool smallwedgeat(const std::vector<Vertex_handle>& corners, const std::array<int, 2>& s,
                  const std::array<int, 2>& t, int at) {
  Point apex;
  int corner;
  bool narrow;
  return smallwedge(corners, s, t, &apex, &corner, &narrow) && corner == at;
}

// The corners of the running refinement, for the conformity test, which the
// mesher builds itself, and the segments no new point may split (Y).
thread_local int activekeep = 0;
thread_local const std::set<std::pair<int, int> >* activekept = nullptr;
// The squared length below which no piece or triangle edge is split: new
// points closer than that to others would ask for ever more points about
// angles the arithmetic cannot resolve.
thread_local double activefloor2 = 0.0;

bool tiny(const Point& a, const Point& b) { return distance2(a, b) < activefloor2; }

// True when the piece va-vb lies on a segment kept whole.
bool kept(Vertex_handle va, Vertex_handle vb) {
  if (activekeep >= 2) return true;
  if (activekeep == 0 || !activekept) return false;
  std::array<int, 2> s = segmentends(va, vb);
  return s[0] >= 0 && activekept->count(ordered(s)) > 0;
}

// A segment piece is split when a vertex seen from the domain lies strictly
// inside the circle on it (the apex of a triangle of the domain beside it),
// except a point put on another segment meeting it at a small angle: those
// two would split each other towards their corner without end. Vertices
// beyond a hole or the outside do not count: segments facing each other
// across a thin strip outside the domain would split each other down to the
// strip's width. A piece of a segment kept whole is never split.
struct Conforming : CGAL::Mesh_2::Is_locally_conforming_Gabriel<Cdt0> {
  typedef CGAL::Mesh_2::Is_locally_conforming_Gabriel<Cdt0> Base;

  bool operator()(const Cdt0& tr, const Face_handle& fh, const int i) const {
    Vertex_handle va = fh->vertex(Cdt0::cw(i)), vb = fh->vertex(Cdt0::ccw(i));
    if (kept(va, vb)) return true;
    Face_handle n = fh->neighbor(i);
    return (!seenfrom(tr, fh) || conforms(tr, va, vb, fh->vertex(i))) &&
           (!seenfrom(tr, n) || conforms(tr, va, vb, tr.tds().mirror_vertex(fh, i)));
  }

  bool operator()(const Cdt0& tr, const Vertex_handle& va, const Vertex_handle& vb) const {
    Face_handle fh;
    int i;
    if (!tr.is_edge(va, vb, fh, i)) return true;
    return operator()(tr, fh, i);
  }

  // A new point's zone may lie beyond the domain (a flat triangle's
  // circumcentre in a hole or outside): a piece there, which no triangle of
  // the domain borders, is not split for it; the triangle level sends the
  // point to the segment the domain sees instead.
  bool operator()(const Cdt0& tr, const Face_handle& fh, const int i, const Point& p) const {
    if (!seenfrom(tr, fh) && !seenfrom(tr, fh->neighbor(i))) return true;
    return operator()(tr, fh->vertex(Cdt0::cw(i)), fh->vertex(Cdt0::ccw(i)), p);
  }

  bool operator()(const Cdt0& tr, const Vertex_handle& va, const Vertex_handle& vb, const Point& p) const {
    return kept(va, vb) || Base::operator()(tr, va, vb, p);
  }

 private:
  static bool seenfrom(const Cdt0& tr, Face_handle f) { return !tr.is_infinite(f) && f->is_in_domain(); }

  static bool conforms(const Cdt0& tr, Vertex_handle va, Vertex_handle vb, Vertex_handle v) {
    if (tr.is_infinite(v)) return true;
    if (CGAL::angle(va->point(), v->point(), vb->point()) != CGAL::OBTUSE) return true;
    // A corner is never let off: a segment it encroaches may hide it from
    // the circumcentres of the triangles beside that segment.
    if (!activecorners || v->info().corner >= 0) return false;
    std::array<int, 2> piece = segmentends(va, vb), sv[kMost];
    if (piece[0] < 0) return false;
    int n = segmentsof(tr, v, sv, kMost);
    Point apex;
    int corner;
    bool narrow;
    for (int k = 0; k < n; k++)
      if (smallwedge(*activecorners, piece, sv[k], &apex, &corner, &narrow) &&
          (narrow || !filledwedge(piece, sv[k])))
        return true;
    return false;
  }
};

// The segments kept whole under Y: those with the domain on one side.
std::set<std::pair<int, int> > boundarysegments(const Cdt0& cdt) {
  std::set<std::pair<int, int> > s;
  for (auto e = cdt.finite_edges_begin(); e != cdt.finite_edges_end(); ++e) {
    if (!cdt.is_constrained(*e)) continue;
    Face_handle f = e->first, n = f->neighbor(e->second);
    bool in = !cdt.is_infinite(f) && f->is_in_domain(), nin = !cdt.is_infinite(n) && n->is_in_domain();
    if (in == nin) continue;
    std::array<int, 2> ends = segmentends(f->vertex(Cdt0::ccw(e->second)), f->vertex(Cdt0::cw(e->second)));
    if (ends[0] >= 0) s.insert(ordered(ends));
  }
  return s;
}

// The segments whose two ends each meet another segment.
std::set<std::pair<int, int> > closedsegments(const Cdt0& cdt) {
  std::set<std::pair<int, int> > all, closed;
  for (auto e = cdt.finite_edges_begin(); e != cdt.finite_edges_end(); ++e) {
    if (!cdt.is_constrained(*e)) continue;
    std::array<int, 2> ends = segmentends(e->first->vertex(Cdt0::ccw(e->second)), e->first->vertex(Cdt0::cw(e->second)));
    if (ends[0] >= 0) all.insert(ordered(ends));
  }
  std::map<int, int> meeting;
  for (const auto& s : all) {
    meeting[s.first]++;
    meeting[s.second]++;
  }
  for (const auto& s : all)
    if (meeting[s.first] > 1 && meeting[s.second] > 1) closed.insert(s);
  return closed;
}

// The segments of `segments` whose two ends lie on the domain's boundary.
std::set<std::pair<int, int> > boundedsegments(const std::set<std::pair<int, int> >& segments,
                                               const std::set<std::pair<int, int> >& boundary) {
  std::set<int> onboundary;
  for (const auto& b : boundary) onboundary.insert({b.first, b.second});
  std::set<std::pair<int, int> > bounded;
  for (const auto& s : segments)
    if (onboundary.count(s.first) && onboundary.count(s.second)) bounded.insert(s);
  return bounded;
}

class Criteria {
 public:
  // first: squared sine of the smallest angle; second: area over its bound
  // (above 1 the triangle must go whatever its shape).
  struct Quality : public std::pair<double, double> {
    Quality() : std::pair<double, double>(0.0, 0.0) {}
    const double& size() const { return second; }
    const double& sine() const { return first; }
  };

  class Is_bad {
   public:
    Is_bad(const RefineRules& r, const FaceDataKeeper& k, const Cdt0& t) : rules_(r), keeper_(k), cdt_(t) {}

    CGAL::Mesh_2::Face_badness operator()(const Quality q) const {
      if (q.size() > 1) return CGAL::Mesh_2::IMPERATIVELY_BAD;
      if (q.sine() < rules_.minsine2) return CGAL::Mesh_2::BAD;
      return CGAL::Mesh_2::NOT_BAD;
    }

    CGAL::Mesh_2::Face_badness operator()(const Face_handle& fh, Quality& q) const {
      keeper_.restore(fh);
      const Point* p[3] = {&fh->vertex(0)->point(), &fh->vertex(1)->point(),
                           &fh->vertex(2)->point()};
      double cross = (p[1]->x() - p[0]->x()) * (p[2]->y() - p[0]->y()) -
                     (p[1]->y() - p[0]->y()) * (p[2]->x() - p[0]->x());
      double area = cross / 2;
      q.first = sine2(*p[0], *p[1], *p[2]);
      // An angle the input fixes counts as good: splitting there would only
      // make more triangles with the same angle, without end.
      if (q.first < rules_.minsine2 && rules_.corners &&
          fixedbyinput(cdt_, *rules_.corners, fh, rules_.widewedges ? rules_.minsine2 : rules_.widecorner2,
                       rules_.widewedges ? rules_.minsine2 : 2.0))
        q.first = 1.0;
      if (q.first < rules_.minsine2 && q.first >= rules_.heldsine2 && shortest2(p) < rules_.holdedge2) q.first = 1.0;
      q.second = sizeratio(fh, area);
      if (q.second <= 1 && rules_.usertest && usertest(p, area, rules_.shift)) q.second = 2;
      return operator()(q);
    }

    // The triangle's area over its least bound (0: no bound).
    double arearatio(const Face_handle& fh) const {
      const Point &a = fh->vertex(0)->point(), &b = fh->vertex(1)->point(), &c = fh->vertex(2)->point();
      return sizeratio(fh, ((b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x())) / 2);
    }

   private:
    static double shortest2(const Point* p[3]) {
      return std::min({distance2(*p[0], *p[1]), distance2(*p[1], *p[2]), distance2(*p[2], *p[0])});
    }

    double sizeratio(const Face_handle& fh, double area) const {
      double ratio = 0;
      if (rules_.maxarea > 0) ratio = area / rules_.maxarea;
      double own = fh->info().areabound;
      if (rules_.facebounds && own > 0) ratio = std::max(ratio, area / own);
      return ratio;
    }

    // The origin is the corner with the smallest x (then y); the others
    // follow counterclockwise, so a triangle is always asked the same way.
    static bool usertest(const Point* p[3], double area, int shift) {
      int o = 0;
      for (int i = 1; i < 3; i++) {
        if (p[i]->x() < p[o]->x() || (p[i]->x() == p[o]->x() && p[i]->y() < p[o]->y())) o = i;
      }
      double c[3][2];
      for (int i = 0; i < 3; i++) {
        c[i][0] = std::ldexp(p[(o + i) % 3]->x(), shift);
        c[i][1] = std::ldexp(p[(o + i) % 3]->y(), shift);
      }
      return triunsuitable(c[0], c[1], c[2], std::ldexp(area, 2 * shift)) != 0;
    }

    const RefineRules& rules_;
    const FaceDataKeeper& keeper_;
    const Cdt0& cdt_;
  };

  Criteria(const RefineRules& r, const FaceDataKeeper& k, const Cdt0& t) : rules_(r), keeper_(k), cdt_(t) {}
  double minsine2() const { return rules_.minsine2; }
  bool sizepoints() const { return rules_.sizepoints; }
  bool offcentres() const { return rules_.offcentres; }
  bool usertest() const { return rules_.usertest; }
  // True when a bound or the user test asks a size of the triangles.
  bool sized() const { return rules_.maxarea > 0 || rules_.facebounds || rules_.usertest; }
  Is_bad is_bad_object() const { return Is_bad(rules_, keeper_, cdt_); }

 private:
  const RefineRules& rules_;
  const FaceDataKeeper& keeper_;
  const Cdt0& cdt_;
};

typedef CGAL::Triangulation_mesher_level_traits_2<Cdt0>::Zone Zone;
typedef Cdt0::Edge Edge;
typedef CGAL::Mesher_level_conflict_status Status;

// Each boundary edge of the zone is given from the triangle outside it; the
// new triangle on it must turn counterclockwise.
bool starshaped(const Cdt0& cdt, const Zone& z, const Point& p) {
  for (Face_handle f : z.faces) f->info().inzone = true;
  bool ok = true;
  for (const auto& e : z.boundary_edges) {
    Vertex_handle a = e.first->vertex(Cdt0::cw(e.second)), b = e.first->vertex(Cdt0::ccw(e.second));
    if (cdt.is_infinite(a) || cdt.is_infinite(b)) continue;
    if (e.first->info().inzone) std::swap(a, b);
    if (CGAL::orientation(a->point(), b->point(), p) != CGAL::LEFT_TURN) {
      ok = false;
      break;
    }
  }
  for (Face_handle f : z.faces) f->info().inzone = false;
  return ok;
}

// True when the zone is bounded by a segment or the hull: only there can a
// point, rounded, fail to see its zone or fall outside the domain; a zone
// of unconstrained edges holds its point, by the exact predicates.
bool nearsegment(const Cdt0& cdt, const Zone& z) {
  for (const auto& e : z.boundary_edges)
    if (e.first->is_constrained(e.second) || cdt.is_infinite(e.first)) return true;
  for (Face_handle f : z.faces)
    if (cdt.is_infinite(f) || !f->is_in_domain()) return true;
  return false;
}

// A circumcentre replaces triangles of the domain only: one whose zone
// reaches past the domain's boundary lies outside it (a triangle so flat
// that rounding hid the segment its circumcentre encroaches).
bool withindomain(const Cdt0& cdt, const Zone& z) {
  for (Face_handle f : z.faces)
    if (cdt.is_infinite(f) || !f->is_in_domain()) return false;
  return true;
}

// True when a piece of a segment kept whole bounds the zone: there a
// circumcentre may lie beyond the boundary without encroaching it, as the
// piece is never split.
bool toucheskept(const Zone& z) {
  if (activekeep == 0) return false;
  for (const auto& e : z.boundary_edges) {
    if (!e.first->is_constrained(e.second)) continue;
    if (kept(e.first->vertex(Cdt0::cw(e.second)), e.first->vertex(Cdt0::ccw(e.second)))) return true;
  }
  return false;
}

// True when the point lies inside the circle on a piece of a segment kept
// whole that bounds the zone. A triangle bad only by its shape keeps its
// shape there: the piece cannot be split, and a point beside it would make
// a thinner triangle on it still, towards its corners without end.
bool encroacheskept(const Zone& z, const Point& p) {
  if (activekeep == 0) return false;
  for (const auto& e : z.boundary_edges) {
    if (!e.first->is_constrained(e.second)) continue;
    Vertex_handle a = e.first->vertex(Cdt0::cw(e.second)), b = e.first->vertex(Cdt0::ccw(e.second));
    if (kept(a, b) && CGAL::angle(a->point(), p, b->point()) == CGAL::OBTUSE) return true;
  }
  return false;
}

// The least height over a piece of a segment kept whole, in units of its
// length, at which a point is put for a size only the user test asks.
const double kKeptBand = 1.0 / 16;

// True when the point lies above a piece of a segment kept whole that
// bounds the zone, closer to it than kKeptBand of its length.
bool besidekept(const Zone& z, const Point& p) {
  if (activekeep == 0) return false;
  for (const auto& e : z.boundary_edges) {
    if (!e.first->is_constrained(e.second)) continue;
    Vertex_handle va = e.first->vertex(Cdt0::cw(e.second)), vb = e.first->vertex(Cdt0::ccw(e.second));
    if (!kept(va, vb)) continue;
    const Point &a = va->point(), &b = vb->point();
    double ux = b.x() - a.x(), uy = b.y() - a.y(), len2 = ux * ux + uy * uy;
    double along = ux * (p.x() - a.x()) + uy * (p.y() - a.y());
    double cross = ux * (p.y() - a.y()) - uy * (p.x() - a.x());
    if (along >= 0 && along <= len2 && std::fabs(cross) < kKeptBand * len2) return true;
  }
  return false;
}

bool finite(const Point& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// True when, under Y, the point lies outside the domain or on a point
// hidden behind a segment: beyond a corner of a hole or of the boundary the
// zone need not reach the kept segment, yet only keeping it whole leaves the
// point there.
bool beyondkept(const Cdt0& cdt, const Zone& z) {
  if (activekeep == 0) return false;
  if (z.locate_type == Cdt0::VERTEX) return true;
  return z.fh == Face_handle() || cdt.is_infinite(z.fh) || !z.fh->is_in_domain();
}

// The split point of a segment piece, rounded, must lie on the piece or in
// one of its two triangles, in conflict with one of them: else the
// segment's zone is not the one the split is built on (a piece beside
// segments crossing at angles too small for the arithmetic).
bool onpiece(const Cdt0& cdt, const Edge& e, const Point& p) {
  Cdt0::Locate_type lt;
  int li;
  Face_handle at = cdt.locate(p, lt, li, e.first);
  if (lt == Cdt0::EDGE) return true;
  Face_handle f = e.first, n = f->neighbor(e.second);
  bool fc = cdt.test_conflict(p, f), nc = cdt.test_conflict(p, n);
  return (fc || n == at) && (fc || nc);
}

// Where a stop is told: the middle of the triangle or piece that stopped.
Point centroid(Face_handle f) {
  const Point &a = f->vertex(0)->point(), &b = f->vertex(1)->point(), &c = f->vertex(2)->point();
  return Point((a.x() + b.x() + c.x()) / 3, (a.y() + b.y() + c.y()) / 3);
}

typedef std::pair<const void*, const void*> PieceKey;

PieceKey piecekey(const Edge& e) {
  const void* a = &*e.first->vertex(Cdt0::cw(e.second));
  const void* b = &*e.first->vertex(Cdt0::ccw(e.second));
  return a < b ? PieceKey(a, b) : PieceKey(b, a);
}

typedef CGAL::Mesh_2::Refine_edges_base_with_clusters<Cdt0, Conforming> EdgesSuper;

// During refinement, the rules' thinstrip: a strip between two segments
// thinner than this, over the length along which they face each other, is
// not filled (by how many of them have the domain on their far sides), and
// the widest under which a strip was found.
thread_local std::array<double, 3> activethinstrip = {{kThinnestStrip, kThinnestStrip, kThinnestStrip}};
thread_local double activestripfound = 0;
// The strips of stacked segments, gathered when a strip is first met.
thread_local StripStacks* activestacks = nullptr;
// A strip is left unfilled for the strips beside it only when filling it
// would cut its segments into more pieces than this (its facing length
// over its width): the fan across the thin strip beside it costs about the
// square of their number. Cut into 50,000, three free segments past a side
// ended in 4 to 13 s as before; into 100,000 to 400,000 they found no end
// in minutes, or ended on the filled strip's cost twice over.
const double kFanPieces = 65536;

// The strip from the segment s to the segment t, parallel to it within the
// narrowest wedge (false when not): t's farther end from s's line, the
// length along which they face each other, and where t's ends fall along s
// (0 and 1 at s's ends).
bool facingstrip(const std::array<int, 2>& s, const std::array<int, 2>& t, double& width, double& facing,
                 double& t0along, double& t1along) {
  const Point &s0 = (*activecorners)[s[0]]->point(), &s1 = (*activecorners)[s[1]]->point();
  const Point &t0 = (*activecorners)[t[0]]->point(), &t1 = (*activecorners)[t[1]]->point();
  const double ux = s1.x() - s0.x(), uy = s1.y() - s0.y(), u2 = ux * ux + uy * uy;
  const double vx = t1.x() - t0.x(), vy = t1.y() - t0.y(), v2 = vx * vx + vy * vy;
  const double cross = ux * vy - uy * vx;
  if (!(cross * cross < kNarrow2 * u2 * v2)) return false;
  width = std::max(std::fabs(ux * (t0.y() - s0.y()) - uy * (t0.x() - s0.x())),
                   std::fabs(ux * (t1.y() - s0.y()) - uy * (t1.x() - s0.x()))) /
          std::sqrt(u2);
  t0along = (ux * (t0.x() - s0.x()) + uy * (t0.y() - s0.y())) / u2;
  t1along = (ux * (t1.x() - s0.x()) + uy * (t1.y() - s0.y())) / u2;
  facing = (std::min(1.0, std::max(t0along, t1along)) - std::max(0.0, std::min(t0along, t1along))) * std::sqrt(u2);
  return true;
}

// True when the segments s and t, both with the domain on both sides, share
// a corner: a wedge, not a strip.
bool freewedge(const std::array<int, 2>& s, const std::array<int, 2>& t) {
  const bool free = activeboundary->count(ordered(s)) == 0 && activeboundary->count(ordered(t)) == 0;
  return free && (t[0] == s[0] || t[0] == s[1] || t[1] == s[0] || t[1] == s[1]);
}

// How many of the segments s and t have the domain on their far sides, as
// activethinstrip is indexed.
int gradedstrip(const std::array<int, 2>& s, const std::array<int, 2>& t) {
  return (activeboundary->count(ordered(s)) > 0 ? 0 : 1) + (activeboundary->count(ordered(t)) > 0 ? 0 : 1);
}

// The side of the segment s (from its smaller corner to its larger) the
// segment t lies on.
int sideof(const std::pair<int, int>& s, const std::pair<int, int>& t) {
  const Point &s0 = (*activecorners)[s.first]->point(), &s1 = (*activecorners)[s.second]->point();
  const Point &t0 = (*activecorners)[t.first]->point(), &t1 = (*activecorners)[t.second]->point();
  const Point m((t0.x() + t1.x()) / 2, (t0.y() + t1.y()) / 2);
  return CGAL::orientation(s0, s1, m) == CGAL::LEFT_TURN ? 1 : -1;
}

// Notes the strip from s to t, seen from s, as a stack's.
void addfacing(StripStacks& stacks, const std::pair<int, int>& s, const std::pair<int, int>& t) {
  double width, facing, t0, t1;
  const std::array<int, 2> sa = {s.first, s.second}, ta = {t.first, t.second};
  if (!facingstrip(sa, ta, width, facing, t0, t1) || !(facing > 0) || !(width < facing)) return;
  stacks.add(s, FacingStrip{t, sideof(s, t), width, facing, gradedstrip(sa, ta)});
}

// Gathers the strips between parallel segments that face each other across
// a triangle of the domain, seen from each of the two.
void gatherstacks(const Cdt0& tr, StripStacks& stacks) {
  stacks.setbuilt();
  std::array<int, 2> segs[kMost];
  for (auto e = tr.finite_edges_begin(); e != tr.finite_edges_end(); ++e) {
    if (!e->first->is_constrained(e->second)) continue;
    const std::array<int, 2> piece = segmentends(e->first->vertex(Cdt0::cw(e->second)),
                                                 e->first->vertex(Cdt0::ccw(e->second)));
    if (piece[0] < 0) continue;
    Face_handle sides[2] = {e->first, e->first->neighbor(e->second)};
    Vertex_handle apex[2] = {e->first->vertex(e->second), tr.tds().mirror_vertex(e->first, e->second)};
    for (int k = 0; k < 2; k++) {
      if (tr.is_infinite(sides[k]) || !sides[k]->is_in_domain()) continue;
      int n = segmentsof(tr, apex[k], segs, kMost);
      for (int j = 0; j < n; j++) {
        if (ordered(segs[j]) == ordered(piece) || freewedge(piece, segs[j])) continue;
        addfacing(stacks, ordered(piece), ordered(segs[j]));
        addfacing(stacks, ordered(segs[j]), ordered(piece));
      }
    }
  }
}

// True when the strip from the piece's segment s to the segment t, thinner
// than kFanPieces allows, is left unfilled for a strip beyond one of them
// (StripStacks).
bool stackedunfilled(const Cdt0& tr, const std::array<int, 2>& s, const std::array<int, 2>& t, double width,
                     double facing) {
  if (activestacks == nullptr || !(width * kFanPieces < facing)) return false;
  if (!activestacks->built()) gatherstacks(tr, *activestacks);
  return activestacks->besideunfilled(ordered(s), ordered(t), activethinstrip);
}

// True when the piece a-b lies along a strip of the domain too thin to
// fill, with v the apex of a triangle of the domain beside it: v lies on
// another segment, parallel to the piece's within the narrowest wedge, that
// runs beyond both ends of the piece, nearer to the piece's line than the
// piece is long, and they lie closer than activethinstrip of the length along
// which they face each other. Near the strip's ends, where a piece reaches
// past the other segment, pieces are split as anywhere. Beside the
// boundary the circumcentres of a strip's flat triangles lie beyond the
// boundary or deep in the domain, and each such point's zone or walk
// stretched along the strip, so that no budget was reached in minutes.
// Between two free segments each point's zone is small (two or three
// triangles), but the circumcentre of a flat triangle across the strip
// lies in it, by the middle of the triangle's long side, and encroaches
// the pieces on both sides: each split halves a piece on each segment, and
// the strip is filled towards pieces as short as it is wide, some 10^8
// points at a width of 1e-8 over 0.6 (a million points in 25 s, no budget
// reached in minutes; at 1e-7 both rounds ended on their budgets). Two
// free segments that meet are a wedge, not a strip.
bool alongthinstrip(const Cdt0& tr, Vertex_handle a, Vertex_handle b, Vertex_handle v, double* facinglength = nullptr) {
  if (activecorners == nullptr || activeboundary == nullptr || tr.is_infinite(v)) return false;
  std::array<int, 2> piece = segmentends(a, b), segs[kMost];
  if (piece[0] < 0) return false;
  const Point &s0 = (*activecorners)[piece[0]]->point(), &s1 = (*activecorners)[piece[1]]->point();
  const double ux = s1.x() - s0.x(), uy = s1.y() - s0.y(), u2 = ux * ux + uy * uy;
  // The apex lies no farther from the piece's line than the other segment's
  // farther end, and the segments face each other along no more than the
  // piece's segment: most apexes are ruled out here.
  const Point& o = v->point();
  double widest = *std::max_element(activethinstrip.begin(), activethinstrip.end());
  if (activestacks != nullptr && widest < 1 / kFanPieces) {
    if (!activestacks->built()) gatherstacks(tr, *activestacks);
    if (activestacks->mayleave(activethinstrip)) widest = 1 / kFanPieces;
  }
  if (!(std::fabs(ux * (o.y() - s0.y()) - uy * (o.x() - s0.x())) < widest * u2)) return false;
  const double length = std::sqrt(distance2(a->point(), b->point()));
  int n = segmentsof(tr, v, segs, kMost);
  for (int k = 0; k < n; k++) {
    if (ordered(segs[k]) == ordered(piece)) continue;
    // Two free segments that meet make a wedge, left to the rules of
    // wedges: its thin cells keep the input's angle there.
    if (freewedge(piece, segs[k])) continue;
    double width, facing, p0, p1;
    if (!facingstrip(piece, segs[k], width, facing, p0, p1)) continue;
    const Point &t0 = (*activecorners)[segs[k][0]]->point(), &t1 = (*activecorners)[segs[k][1]]->point();
    const double vx = t1.x() - t0.x(), vy = t1.y() - t0.y(), v2 = vx * vx + vy * vy;
    double qa = (vx * (a->point().x() - t0.x()) + vy * (a->point().y() - t0.y())) / v2;
    double qb = (vx * (b->point().x() - t0.x()) + vy * (b->point().y() - t0.y())) / v2;
    // Each segment with the domain on its far side too grades the mesh
    // there from the strip's pieces: the strip costs more.
    const double thinnest = activethinstrip[gradedstrip(piece, segs[k])];
    if (qa >= 0 && qa <= 1 && qb >= 0 && qb <= 1 && width < length &&
        (width < thinnest * facing || stackedunfilled(tr, piece, segs[k], width, facing))) {
      activestripfound = std::max(activestripfound, thinnest);
      if (facinglength) *facinglength = facing;
      return true;
    }
  }
  return false;
}

// True when the triangle lies in a wedge of 5 to 60 degrees at a corner of
// the input, away from the corner, with a corner on each of its two
// segments, and is thinner than the wedge: its shape comes from the pieces
// on the two sides (a point on one side halfway to a far end the other side
// does not share), not from the input.
bool thinnerthanwedge(const Cdt0& cdt, Face_handle f);

// True when p lies in the closed wedge at o from the direction of a round
// (counterclockwise or not, as the wedge turns) to that of b.
bool inwedge(const Point& o, const Point& a, const Point& b, const Point& p);

// The squared sine of the wedge at the corner `apex` between the segments
// s and t.
double wedgesine2(const std::vector<Vertex_handle>& corners, int apex, const std::array<int, 2>& s,
                  const std::array<int, 2>& t);

// The first segment piece the line from the middle of the triangle f to
// the point p crosses, as an edge seen from the triangle on p's near side
// of it; false when the line reaches p, or leaves the hull, first.
bool blockingpiece(const Cdt0& tr, Face_handle f, const Point& p, Edge& piece) {
  const Point c = centroid(f);
  for (int steps = 0; steps < 100000; steps++) {
    int out = -1;
    for (int i = 0; i < 3 && out < 0; i++) {
      const Point &a = f->vertex(Cdt0::ccw(i))->point(), &b = f->vertex(Cdt0::cw(i))->point();
      if (CGAL::orientation(a, b, p) != CGAL::RIGHT_TURN) continue;
      if (CGAL::orientation(c, p, a) != CGAL::orientation(c, p, b)) out = i;
    }
    if (out < 0) return false;
    if (f->is_constrained(out)) {
      piece = Edge(f, out);
      return true;
    }
    f = f->neighbor(out);
    if (tr.is_infinite(f)) return false;
  }
  return false;
}

// The segment level: the library's, plus the stop of a piece whose split
// point cannot be placed. A stopped piece leaves the queue and is
// remembered, so that a triangle whose point would split it stops too
// instead of asking for it again.
class EdgesBase : public EdgesSuper {
 public:
  typedef trimesh::Point Point;
  typedef trimesh::Zone Zone;
  typedef trimesh::Edge Edge;
  EdgesBase(Cdt0& t, CGAL::Mesh_2::Clusters<Cdt0>& c) : EdgesSuper(t, c) {}
  void setstops(Stops* s) { stops_ = s; }

  // The sides of the piece keep their domain marks across its split before
  // the new pieces are tested, as only what the domain sees encroaches.
  void before_insertion_impl(const Edge& e, const Point& p, const Zone& z) {
    sides_[0] = e.first->is_in_domain();
    sides_[1] = e.first->neighbor(e.second)->is_in_domain();
    EdgesSuper::before_insertion_impl(e, p, z);
  }

  // Queues the piece e (a segment the domain sees a new point beyond) to be
  // split; false when it may not be: stopped, kept whole or too short.
  bool splitbeyond(const Edge& e) {
    askfrom(e, e.first->vertex(e.second)->point());
    if (!splittable(e)) return false;
    this->add_constrained_edge_to_be_conformed(e);
    return true;
  }

  // True when the piece e may be split: neither stopped, kept whole nor too
  // short.
  bool splittable(const Edge& e) const {
    trimesh::Vertex_handle a = e.first->vertex(Cdt0::cw(e.second)), b = e.first->vertex(Cdt0::ccw(e.second));
    return !kept(a, b) && !tiny(a->point(), b->point()) && !stopped_.count(piecekey(e));
  }

  void after_insertion_impl(const trimesh::Vertex_handle& v) {
    markstar(v);
    EdgesSuper::after_insertion_impl(v);
  }

  // Queues the encroached pieces, taken by their ends' coordinates (the
  // lower end first, then by the other end), the order an index of pieces
  // by their ends would list them. Refinement keeps no such index: its
  // upkeep at every split cost a tenth of the time of a star's mesh.
  void scan_triangulation_impl() {
    this->clear();
    typedef std::pair<trimesh::Vertex_handle, trimesh::Vertex_handle> Piece;
    const Cdt0& tr = this->tr;
    std::vector<Piece> pieces;
    for (auto e = tr.finite_edges_begin(); e != tr.finite_edges_end(); ++e) {
      if (!e->first->is_constrained(e->second)) continue;
      trimesh::Vertex_handle a = e->first->vertex(Cdt0::cw(e->second)), b = e->first->vertex(Cdt0::ccw(e->second));
      if (tr.compare_xy(b->point(), a->point()) == CGAL::SMALLER) std::swap(a, b);
      pieces.emplace_back(a, b);
    }
    auto less = [&tr](const trimesh::Vertex_handle& u, const trimesh::Vertex_handle& w) {
      return tr.compare_xy(u->point(), w->point()) == CGAL::SMALLER;
    };
    std::sort(pieces.begin(), pieces.end(), [&less](const Piece& s, const Piece& t) {
      return less(s.first, t.first) || (!less(t.first, s.first) && less(s.second, t.second));
    });
    for (const Piece& s : pieces)
      if (!this->is_locally_conform(tr, s.first, s.second)) this->add_constrained_edge_to_be_conformed(s.first, s.second);
  }

  Zone conflicts_zone_impl(const Point& p, const Edge& e) {
    piece_ = piecekey(e);
    strip_ = instrip(e);
    misplaced_ = !strip_ && (!finite(p) || !onpiece(this->tr, e, p));
    if (!misplaced_ && !strip_) return EdgesSuper::conflicts_zone_impl(p, e);
    Zone z;
    z.fh = e.first;
    z.i = e.second;
    z.locate_type = Cdt0::EDGE;
    z.parent_face = e.first;
    return z;
  }

  Status private_test_point_conflict_impl(const Point& p, Zone& z) {
    if (tiny(this->va->point(), this->vb->point())) {
      stopped_.insert(piece_);
      stops_->add(Stops::kTiny, midpoint());
      return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
    }
    if (strip_) {
      stopped_.insert(piece_);
      strips_.insert(piece_);
      stops_->add(Stops::kStrip, midpoint());
      return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
    }
    if (!misplaced_ && z.locate_type != Cdt0::VERTEX && starshaped(this->tr, z, p)) return CGAL::NO_CONFLICT;
    stopped_.insert(piece_);
    stops_->add(Stops::kFold, midpoint());
    return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
  }

  Status test_point_conflict_from_superior_impl(const Point& p, Zone& z) {
    // behindinner() walks from the triangle to its point: asked only where
    // its answer is used, after the cheaper tests that may end here first.
    int behind = -1;
    auto isbehind = [&]() {
      if (behind < 0) behind = behindinner(p, z);
      return behind > 0;
    };
    if (stripsseen_ && !isbehind()) {
      for (const Edge& e : z.boundary_edges)
        if (e.first->is_constrained(e.second) && !this->is_locally_conform(this->tr, e.first, e.second, p))
          askfrom(e, centroid(z.parent_face));
    }
    if (!stopped_.empty()) {
      for (const Edge& e : z.boundary_edges) {
        if (e.first->is_constrained(e.second) && stopped_.count(piecekey(e)) &&
            !this->is_locally_conform(this->tr, e.first, e.second, p)) {
          stops_->add(Stops::kBeside, centroid(z.parent_face));
          return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
        }
      }
    }
    bool spare = spared(p, z);
    if (spare && even_ && splitlonger(z.parent_face)) return CGAL::CONFLICT_BUT_ELEMENT_CAN_BE_RECONSIDERED;
    // The triangle level splits the segment in the way (splitblocking()).
    if (!spare && isbehind()) return CGAL::NO_CONFLICT;
    Status s = spare ? CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED
                     : EdgesSuper::test_point_conflict_from_superior_impl(p, z);
    if (s == CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED) stops_->add(Stops::kWedge, centroid(z.parent_face));
    return s;
  }

  // True when the piece e was stopped along a thin strip.
  bool alongstrip(const Edge& e) const { return strips_.count(piecekey(e)) > 0; }

  // True when the zone of the point p lies behind a segment with the domain
  // on both sides, seen from the triangle whose point it is (the zone
  // without it), the triangle spans a strip from that segment to another
  // that does not meet it, no thinner than the rounds fill, and p
  // encroaches pieces beyond but not that segment's, nor any of a segment
  // meeting it, lying a hair from one of them (hair()). Splitting those
  // pieces leaves the triangle as it was, and its point encroaches the
  // halves again, down to its own distance from them: the circumcentre of a flat
  // triangle between two free segments 5e-5 apart, 1e-14 below a side of
  // the domain a unit away, halved that side down to the split floor, and
  // points came 1e-12 to 1e-9 off it, in triangles of 8.8 degrees. In a
  // wedge between segments that meet (a fan's), or where the point lies
  // farther from the pieces, they are split as before: the fans' meshes
  // rest on it, and two free segments 0.001 apart, staggered, under pq34
  // end by themselves so (they ran out of their budget split at the
  // strip).
  bool behindinner(const Point& p, const Zone& z) const {
    trimesh::Face_handle f = z.parent_face;
    if (f == trimesh::Face_handle() || this->tr.is_infinite(f) ||
        std::find(z.faces.begin(), z.faces.end(), f) != z.faces.end() || !hairfromencroached(p, z))
      return false;
    Edge piece;
    if (!blockingpiece(this->tr, f, p, piece)) return false;
    trimesh::Face_handle n = piece.first->neighbor(piece.second);
    if (this->tr.is_infinite(n) || !n->is_in_domain() || !piece.first->is_in_domain()) return false;
    const std::array<int, 2> way = segmentends(piece.first->vertex(Cdt0::cw(piece.second)),
                                               piece.first->vertex(Cdt0::ccw(piece.second)));
    if (way[0] < 0 || !acrossstrip(f, way)) return false;
    bool encroaches = false;
    for (const Edge& e : z.boundary_edges) {
      if (!e.first->is_constrained(e.second) || this->is_locally_conform(this->tr, e.first, e.second, p)) continue;
      const std::array<int, 2> s =
          segmentends(e.first->vertex(Cdt0::cw(e.second)), e.first->vertex(Cdt0::ccw(e.second)));
      if (s[0] < 0 || s[0] == way[0] || s[0] == way[1] || s[1] == way[0] || s[1] == way[1]) return false;
      encroaches = encroaches || hair(p, e);
    }
    // A strip too thin to fill keeps its pieces whole, and the triangles
    // across it are left as they are (beyondstrip()) once a piece of it
    // stopped: there the pieces beyond are split as before (three free
    // segments 1e-6 apart, staggered, under pq34 ended by themselves so, and
    // ran out of their budget split at the strip).
    return encroaches && stripside(piece) < 0;
  }

  // True when p encroaches a piece on the zone's boundary a hair from it:
  // without one behindinner() holds for no segment, and the walk to the
  // point is spared.
  bool hairfromencroached(const Point& p, const Zone& z) const {
    for (const Edge& e : z.boundary_edges)
      if (e.first->is_constrained(e.second) && !this->is_locally_conform(this->tr, e.first, e.second, p) &&
          hair(p, e))
        return true;
    return false;
  }

  // True when p lies closer to the line of the piece e than kHair of its
  // length: halving the piece for it would go on down to that distance.
  bool hair(const Point& p, const Edge& e) const {
    const Point &a = e.first->vertex(Cdt0::cw(e.second))->point(), &b = e.first->vertex(Cdt0::ccw(e.second))->point();
    const double ux = b.x() - a.x(), uy = b.y() - a.y();
    return std::fabs(ux * (p.y() - a.y()) - uy * (p.x() - a.x())) < kHair * (ux * ux + uy * uy);
  }
  static constexpr double kHair = 1.0 / 1024;

  // True when a corner of the triangle f lies on a segment that neither is
  // the segment `way` nor meets it.
  bool acrossstrip(trimesh::Face_handle f, const std::array<int, 2>& way) const {
    std::array<int, 2> segs[kMost];
    for (int i = 0; i < 3; i++) {
      int n = segmentsof(this->tr, f->vertex(i), segs, kMost);
      for (int k = 0; k < n; k++)
        if (segs[k][0] != way[0] && segs[k][0] != way[1] && segs[k][1] != way[0] && segs[k][1] != way[1]) return true;
    }
    return false;
  }

  // True when the point p lies beyond a side of the triangle f that is a
  // piece stopped along a thin strip: the point could only be put in by
  // splitting that piece (a flat triangle across the strip, its
  // circumcentre far beyond it).
  bool beyondstrip(trimesh::Face_handle f, const Point& p) const {
    if (strips_.empty()) return false;
    for (int i = 0; i < 3; i++) {
      if (!f->is_constrained(i) || !alongstrip(Edge(f, i))) continue;
      const Point &a = f->vertex(Cdt0::cw(i))->point(), &b = f->vertex(Cdt0::ccw(i))->point();
      if (CGAL::orientation(a, b, p) == -CGAL::orientation(a, b, f->vertex(i)->point())) return true;
    }
    return false;
  }

  // Without the shells (a round that splits every piece at its middle), a
  // triangle bad only by its shape is left as it is when its point
  // encroaches a piece of a segment that meets another at less than 60
  // degrees, and the piece's middle would lie closer to another vertex than
  // the triangle's shortest edge: such a triangle owes its angle to the
  // input's, and splitting the piece would make smaller ones about that
  // corner, round after round, down to the smallest size. A piece whose
  // middle has room is split, and so is a piece at that corner longer than
  // the shortest there on a segment beside it by more than half again: its
  // middle brings it towards that one, so the triangles between them keep
  // the input's angle, and no piece there becomes shorter than the shortest.
  // With `thin` too, a triangle thinner than the small wedge it lies in,
  // away from the wedge's corner, is not spared, and the segments of a
  // corner of two that meet at an angle whose squared sine is `wide2` or
  // more (no narrower than the asked angle) count as meeting at none. Only
  // that try reads them so: in the tries before it, where the pieces at
  // such corners are still uneven, that ran fans out of their budget or to
  // five times their cells.
  // With `passed` too, a fan's point spares only where its wedges pass a
  // split on (passedon()), and a triangle outside every wedge that spares
  // the piece, away from the wedge's corner, is not spared
  // (withinsparing()): both only in a try made after the one before left a
  // free triangle thinner than any angle of the input.
  void setspare(bool on, bool even, bool thin, bool passed, double wide2) {
    spare_ = on, even_ = even, thin_ = even && thin, passed_ = thin_ && passed;
    wide2_ = thin_ ? wide2 : 2.0;
    askedangle_ = std::asin(std::sqrt(std::min(1.0, wide2)));
  }

  // With `on`, a triangle thinner than every angle of the input (`least2`,
  // its squared sine) is not spared on a piece away from the corners.
  void setbelowinput(bool on, double least2) { belowinput_ = on, inputleast2_ = least2; }

  // With `on`, a triangle beside a junction's shells is spared
  // (besideshells()).
  void setjunctions(bool on) { junctions_ = on; }

  // With `on`, a piece with an end at a free end of its segment is not
  // spared (freeend()).
  void setfreeends(bool on) { freeends_ = on; }

  // With `on`, a piece with one end at a corner where more than two
  // segments meet is split on a shell round that corner
  // (refinement_point_impl()).
  void setpinned(bool on) { pinned_ = on; }

  // With `on`, a piece far from the corner of the small wedge its segment
  // makes is not spared for that wedge (clustered()).
  void setfar(bool on) { far_ = on; }

  // A piece split at its middle next to a corner where more than two
  // segments meet keeps the uneven lengths its segments started with: the
  // triangle across a wedge there between pieces of lengths far apart is
  // bad, its point splits the longer piece, and the wedge on that piece's
  // other side is left uneven in turn, round the corner and down, without
  // end (a junction of four segments at 67 to 102 degrees under 33 spent
  // every budget there). On shells a power of two from the corner the
  // pieces there differ by powers of two, the wedges between them come
  // even, and the halving ends.
  Point refinement_point_impl(const Edge& e) {
    Point p = EdgesSuper::refinement_point_impl(e);
    if (!pinned_ || activecorners == nullptr) return p;
    trimesh::Vertex_handle a = this->va, b = this->vb;
    const bool ja = junctioncorner(a), jb = junctioncorner(b);
    if (ja == jb) return p;
    if (jb) std::swap(a, b);
    const double length = std::sqrt(distance2(a->point(), b->point()));
    if (!(length > 0)) return p;
    const double shell = std::ldexp(1.0, (int)std::lround(std::log2(length / 2)));
    const double t = shell / length;
    return Point(a->point().x() + t * (b->point().x() - a->point().x()),
                 a->point().y() + t * (b->point().y() - a->point().y()));
  }

 private:
  // True when v is a corner of the input at which a single segment ends.
  // A triangle whose point would split the piece there stands beyond the
  // end of any wedge the segment makes with others: its shape comes from
  // what lies about that end (an open fan's far end 0.028 from the
  // domain's side kept one of 22.1 degrees under a fan of 23), not from the
  // input's small angle, and the split sets nothing going round the fan.
  bool freeend(trimesh::Vertex_handle v) const {
    if (v->info().corner < 0) return false;
    std::array<int, 2> segs[2];
    return segmentsof(this->tr, v, segs, 2) == 1;
  }

  // True when the piece a-b has one end at a free end of its segment and
  // the other at a point refinement made.
  bool atfreeend(trimesh::Vertex_handle a, trimesh::Vertex_handle b) const {
    return (freeend(a) && b->info().corner < 0) || (freeend(b) && a->info().corner < 0);
  }

  // True when v is a corner of the input where more than two segments meet.
  bool junctioncorner(trimesh::Vertex_handle v) const {
    if (v->info().corner < 0) return false;
    std::array<int, 2> segs[3];
    return segmentsof(this->tr, v, segs, 3) > 2;
  }

  bool spared(const Point& p, const Zone& z) {
    if (!spare_ || this->imperatively) return false;
    if (thin_ && thinnerthanwedge(this->tr, z.parent_face)) return false;
    trimesh::Face_handle f = z.parent_face;
    double shortest = HUGE_VAL;
    for (int i = 0; i < 3; i++)
      shortest = std::min(shortest, distance2(z.parent_face->vertex(i)->point(),
                                              z.parent_face->vertex(Cdt0::ccw(i))->point()));
    for (const Edge& e : z.boundary_edges) {
      if (!e.first->is_constrained(e.second) || this->is_locally_conform(this->tr, e.first, e.second, p)) continue;
      trimesh::Vertex_handle a = e.first->vertex(Cdt0::cw(e.second)), b = e.first->vertex(Cdt0::ccw(e.second));
      double length = distance2(a->point(), b->point());
      double beside = std::min(besidepiece2(a, b), besidepiece2(b, a));
      bool incluster = beside < HUGE_VAL ? !(length > kLonger2 * beside) : clustered(a, b);
      if (incluster && passed_ && !withinsparing(a, b, f)) continue;
      if (incluster && thinnerthaninput(z.parent_face, a, b)) continue;
      if (incluster && freeends_ && atfreeend(a, b)) continue;
      if (incluster && insertionradius2(a, b) < (1 - 1e-9) * shortest) return true;
      if (junctions_ && besideshells(z.parent_face, a, b, length)) return true;
    }
    return false;
  }
  static constexpr double kLonger2 = 2.25;

  // With `belowinput`: true when the piece a-b lies between two points
  // refinement made and the triangle f is thinner than every angle at which
  // segments of the input meet. Such a triangle owes its shape to the points
  // about it, not to the input: beside the outer segment of an open fan, on
  // its open side, one of 22.9 degrees stood on a piece of that segment
  // halfway out, where the fan's wedges are 27.7 and the input's least angle
  // 23.2.
  bool thinnerthaninput(trimesh::Face_handle f, trimesh::Vertex_handle a, trimesh::Vertex_handle b) const {
    if (!belowinput_ || a->info().corner >= 0 || b->info().corner >= 0) return false;
    return sine2(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point()) < (1 - 1e-6) * inputleast2_;
  }

  // True when the triangle f has its smallest angle at a junction, a corner
  // where more than two segments meet and two of them at less than 60
  // degrees, inside a wider wedge there narrower than twice the asked
  // angle, and its point would split the piece a-b at the junction, no
  // longer than the shortest piece there on a segment of a small wedge. No
  // point inside such a wedge can be joined to the junction without a
  // triangle below the asked angle there; the small wedge sets the
  // junction's shells, and halving a piece at them hands the split on to
  // the small wedge's pieces and back across the wider wedge, ever closer
  // to the junction (a fan's spoke ending on the chain that joins its far
  // ends, 64 degrees from one side of the chain and 13.8 from the other, ran
  // out of its budget there).
  bool besideshells(trimesh::Face_handle f, trimesh::Vertex_handle a, trimesh::Vertex_handle b,
                    double length2) const {
    if (activecorners == nullptr) return false;
    trimesh::Vertex_handle j = f->vertex(edgeby(f, false));
    const int corner = j->info().corner;
    if ((j != a && j != b) || corner < 0) return false;
    std::array<int, 2> segs[kMost];
    int n = segmentsof(this->tr, j, segs, kMost);
    if (n < 3) return false;
    const Point& o = j->point();
    const int at = f->index(j);
    const Point &u = f->vertex(Cdt0::ccw(at))->point(), &w = f->vertex(Cdt0::cw(at))->point();
    bool small = false;
    for (int i = 0; i < n; i++) {
      for (int k = i + 1; k < n; k++) {
        if (!smallwedgeat(*activecorners, segs[i], segs[k], corner)) continue;
        small = true;
        if (inwedge(o, farend(segs[i], corner), farend(segs[k], corner), u) &&
            inwedge(o, farend(segs[i], corner), farend(segs[k], corner), w))
          return false;
      }
    }
    if (!small || !(wedgeround(j, segs, n, u, w) < 2 * askedangle_)) return false;
    return length2 <= (1 + 1e-9) * shellpiece2(j, segs, n);
  }

  const Point& farend(const std::array<int, 2>& s, int corner) const {
    return (*activecorners)[s[0] == corner ? s[1] : s[0]]->point();
  }

  // The angle, in radians, of the wedge between the two segments `segs` at
  // the corner j next to each other round it that holds the directions to
  // u and w.
  double wedgeround(trimesh::Vertex_handle j, const std::array<int, 2>* segs, int n, const Point& u,
                    const Point& w) const {
    const Point& o = j->point();
    double ux = u.x() - o.x(), uy = u.y() - o.y(), wx = w.x() - o.x(), wy = w.y() - o.y();
    double lu = std::hypot(ux, uy), lw = std::hypot(wx, wy);
    double mid = std::atan2(uy / lu + wy / lw, ux / lu + wx / lw);
    double before = 2 * M_PI, after = 2 * M_PI;
    for (int k = 0; k < n; k++) {
      const Point& e = farend(segs[k], j->info().corner);
      double t = std::remainder(std::atan2(e.y() - o.y(), e.x() - o.x()) - mid, 2 * M_PI);
      if (t >= 0)
        after = std::min(after, t);
      else
        before = std::min(before, -t);
    }
    return before + after;
  }

  // The squared length of the shortest piece at the corner j on one of its
  // segments `segs` that meets another there at less than 60 degrees.
  double shellpiece2(trimesh::Vertex_handle j, const std::array<int, 2>* segs, int n) const {
    const int corner = j->info().corner;
    return shortestpiece2(j, [&](trimesh::Vertex_handle, const std::array<int, 2>& s) {
      for (int k = 0; k < n; k++)
        if (smallwedgeat(*activecorners, s, segs[k], corner)) return true;
      return false;
    });
  }

  // The squared length of the shortest piece a-x at the corner a whose far
  // end x and segment `take` accepts (HUGE_VAL: none).
  template <typename Take>
  double shortestpiece2(trimesh::Vertex_handle a, Take take) const {
    double best = HUGE_VAL;
    auto ec = this->tr.incident_edges(a), done = ec;
    if (ec == nullptr) return best;
    do {
      if (this->tr.is_infinite(*ec) || !this->tr.is_constrained(*ec)) continue;
      trimesh::Vertex_handle x = ec->first->vertex(Cdt0::ccw(ec->second));
      if (x == a) x = ec->first->vertex(Cdt0::cw(ec->second));
      std::array<int, 2> s = segmentends(a, x);
      if (s[0] >= 0 && take(x, s)) best = std::min(best, distance2(a->point(), x->point()));
    } while (++ec != done);
    return best;
  }

  // A spared triangle at a corner where two segments meet at less than 60
  // degrees, standing on a piece of each, owes its shape to the input only
  // when the two pieces are about as long: the triangle between a piece and
  // one more than half again as long is thinner than the corner. The longer
  // piece is split instead (queued; false when it may not be), which brings
  // the two sides back onto one shell round the corner.
  bool splitlonger(trimesh::Face_handle f) {
    if (activecorners == nullptr) return false;
    for (int i = 0; i < 3; i++) {
      trimesh::Vertex_handle o = f->vertex(i), u = f->vertex(Cdt0::ccw(i)), w = f->vertex(Cdt0::cw(i));
      if (o->info().corner < 0 || !f->is_constrained(Cdt0::cw(i)) || !f->is_constrained(Cdt0::ccw(i))) continue;
      if (!smallwedgeat(*activecorners, segmentends(o, u), segmentends(o, w), o->info().corner)) continue;
      double du = distance2(o->point(), u->point()), dw = distance2(o->point(), w->point());
      if (std::max(du, dw) <= kLonger2 * std::min(du, dw)) continue;
      int longer = du > dw ? Cdt0::cw(i) : Cdt0::ccw(i);
      return splitbeyond(trimesh::Edge(f, longer));
    }
    return false;
  }

  // True when the segments s and t meet at the corner `at` at an angle
  // that spares the triangles whose point would split them finely: less
  // than 60 degrees, and, at a corner of only those two, less than the
  // angle of `wide2_`. Such a corner holds down no triangle thinner than
  // itself (fixedbyinput()), and a triangle left so beside its segments
  // owes its shape to the points there, not to the input: in the last try
  // at a ragged wheel of 27.7 degrees, one of 25.4 stood on the segment
  // joining two far ends, which meet the wheel's first segment at 49.3.
  // A fan's point still spares them: its wedges pass a split piece on
  // from one to the next, round the fan and down to its point. With
  // `passed_`, a corner where a third segment meets neither s nor t at less
  // than 60 degrees counts as none: it passes nothing on (a far end of a
  // closed wheel, where the rim meets the spoke at 48.8 degrees and the
  // other rim at 103: sparing there left a free triangle of 25.1 under a
  // wheel of 27.7).
  bool sparingwedge(const std::array<int, 2>& s, const std::array<int, 2>& t, int at) const {
    if (!smallwedgeat(*activecorners, s, t, at)) return false;
    if (wide2_ > 1.0) return true;
    if (passed_ ? passedon(s, t, at) : fanpoint(at)) return true;
    return wedgesine2(*activecorners, at, s, t) < wide2_;
  }

  // True when more than two segments meet at the corner `at`.
  bool fanpoint(int at) const {
    std::array<int, 2> segs[3];
    return segmentsof(this->tr, (*activecorners)[at], segs, 3) > 2;
  }

  // True when a segment at the corner `at` other than s and t meets one of
  // them there at less than 60 degrees.
  bool passedon(const std::array<int, 2>& s, const std::array<int, 2>& t, int at) const {
    std::array<int, 2> segs[kMost];
    int n = segmentsof(this->tr, (*activecorners)[at], segs, kMost);
    for (int k = 0; k < n; k++) {
      if (ordered(segs[k]) == ordered(s) || ordered(segs[k]) == ordered(t)) continue;
      if (smallwedgeat(*activecorners, segs[k], s, at) || smallwedgeat(*activecorners, segs[k], t, at)) return true;
    }
    return false;
  }

  // True when the middle of f lies in a wedge that spares (sparingwedge())
  // between the segment of the piece a-b and another at an end of that
  // segment. A triangle on the segment's other side owes its shape to the
  // points about it, not to that wedge: beside a fan of 40-degree wedges
  // one of 25.6, on the open side of the fan's first segment a quarter of
  // the way out, was spared for the wedge across that segment.
  bool withinsparing(trimesh::Vertex_handle a, trimesh::Vertex_handle b, trimesh::Face_handle f) const {
    if (activecorners == nullptr) return true;
    std::array<int, 2> piece = segmentends(a, b), segs[kMost];
    if (piece[0] < 0) return true;
    const Point c = centroid(f);
    for (int end : piece) {
      const Point& o = (*activecorners)[end]->point();
      const Point& far = (*activecorners)[piece[0] == end ? piece[1] : piece[0]]->point();
      int n = segmentsof(this->tr, (*activecorners)[end], segs, kMost);
      for (int k = 0; k < n; k++) {
        if (!sparingwedge(piece, segs[k], end)) continue;
        const Point& other = (*activecorners)[segs[k][0] == end ? segs[k][1] : segs[k][0]]->point();
        if (f->has_vertex((*activecorners)[end]) || inwedge(o, far, other, c)) return true;
      }
    }
    return false;
  }

  // True when the segment of the piece a-b meets another segment at one of
  // its ends at an angle that spares (sparingwedge()). With `far_`, on a
  // segment each of whose ends meets another (a closed fan's spoke), an end
  // farther from the piece than half again its length counts as no such
  // end: the wedge there is wider than the piece is long, and its middle
  // passes no split on towards the corner. A free end's pieces are left as
  // they were: about an open fan's far ends near the domain's side they
  // asked five times the cells for a degree more.
  bool clustered(trimesh::Vertex_handle a, trimesh::Vertex_handle b) const {
    if (activecorners == nullptr) return false;
    std::array<int, 2> piece = segmentends(a, b), segs[kMost];
    if (piece[0] < 0) return false;
    const double length2 = distance2(a->point(), b->point());
    const bool far = far_ && closedat(piece[0]) && closedat(piece[1]);
    for (int end : piece) {
      const Point& o = (*activecorners)[end]->point();
      if (far && std::min(distance2(o, a->point()), distance2(o, b->point())) > kLonger2 * length2) continue;
      int n = segmentsof(this->tr, (*activecorners)[end], segs, kMost);
      for (int k = 0; k < n; k++)
        if (sparingwedge(piece, segs[k], end)) return true;
    }
    return false;
  }

  // True when more than one segment meets at the corner `at`.
  bool closedat(int at) const {
    std::array<int, 2> segs[2];
    return segmentsof(this->tr, (*activecorners)[at], segs, 2) > 1;
  }

  // The squared length of the shortest piece at the corner a on another
  // segment meeting the segment of the piece a-b there at an angle that
  // spares (HUGE_VAL: a is no such corner).
  double besidepiece2(trimesh::Vertex_handle a, trimesh::Vertex_handle b) const {
    if (a->info().corner < 0 || activecorners == nullptr) return HUGE_VAL;
    std::array<int, 2> piece = segmentends(a, b);
    if (piece[0] < 0) return HUGE_VAL;
    return shortestpiece2(a, [&](trimesh::Vertex_handle x, const std::array<int, 2>& other) {
      return x != b && sparingwedge(piece, other, a->info().corner);
    });
  }


  // The squared distance from the middle of the piece a-b to the vertex
  // nearest it: its ends, or a neighbour of either end.
  double insertionradius2(trimesh::Vertex_handle a, trimesh::Vertex_handle b) const {
    Point m((a->point().x() + b->point().x()) / 2, (a->point().y() + b->point().y()) / 2);
    double best = distance2(m, a->point());
    for (trimesh::Vertex_handle end : {a, b}) {
      auto vc = this->tr.incident_vertices(end), done = vc;
      if (vc == nullptr) continue;
      do {
        if (!this->tr.is_infinite(vc) && vc != a && vc != b) best = std::min(best, distance2(m, vc->point()));
      } while (++vc != done);
    }
    return best;
  }

  // The triangles from va round to the piece's other end lie on the first
  // side, the rest on the second.
  void markstar(const trimesh::Vertex_handle& v) {
    trimesh::Face_handle fh = rightof(this->va, v);
    if (fh == trimesh::Face_handle()) return;
    auto fc = this->tr.incident_faces(v, fh), done = fc;
    do {
      if (!this->tr.is_infinite(fc)) fc->set_in_domain(sides_[0]);
      ++fc;
    } while (fc->vertex(Cdt0::ccw(fc->index(v))) != this->vb);
    do {
      if (!this->tr.is_infinite(fc)) fc->set_in_domain(sides_[1]);
    } while (++fc != done);
  }

  // The triangle on the right of the way from a to the new vertex v (the
  // one the library's edge test finds turning round a), found turning round
  // v, whose triangles are few; none when a-v is no edge. Round a corner of
  // the input at a thin spike the triangles are thousands.
  trimesh::Face_handle rightof(const trimesh::Vertex_handle& a, const trimesh::Vertex_handle& v) const {
    auto fc = this->tr.incident_faces(v), done = fc;
    if (fc == nullptr) return trimesh::Face_handle();
    do {
      if (fc->vertex(Cdt0::ccw(fc->index(v))) == a) return fc;
    } while (++fc != done);
    return trimesh::Face_handle();
  }

  // True when the piece e lies along a strip too thin to fill, seen from a
  // triangle of the domain beside it, unless the split is asked from its
  // other side: a triangle there whose point encroaches it, or a vertex
  // there inside its circle. A piece of a segment inside the domain is then
  // split for the refinement beyond the strip (towards the segment's ends
  // it grades down to the strip's ends), and only the strip's own flat
  // triangles are left as they are. A piece with a strip on both sides (the
  // middle of a stack of segments) has no other side: it is split only to
  // follow the pieces across (finerbeside()).
  bool instrip(const Edge& e) {
    int k = stripside(e);
    if (k < 0) return false;
    stripsseen_ = true;
    if (fromaway_.erase(piecekey(e)) > 0) return false;
    if (k == 2) return !finerbeside(e);
    trimesh::Face_handle other = k == 0 ? e.first->neighbor(e.second) : e.first;
    trimesh::Vertex_handle far = k == 0 ? this->tr.tds().mirror_vertex(e.first, e.second) : e.first->vertex(e.second);
    if (this->tr.is_infinite(other) || !other->is_in_domain()) return true;
    trimesh::Vertex_handle a = e.first->vertex(Cdt0::cw(e.second)), b = e.first->vertex(Cdt0::ccw(e.second));
    return CGAL::angle(a->point(), far->point(), b->point()) != CGAL::OBTUSE;
  }

  // True when the apex of a triangle beside the piece e lies over the
  // middle half of the piece, and the pieces of the segment across the
  // strip there are shorter than two thirds of it: that segment is split
  // finer, and the piece is halved to follow it, its halves no shorter than
  // three quarters of the pieces across. Every vertex of a segment 1e-6
  // away over the piece lies inside the piece's circle: split for those,
  // the middle pieces of three segments 1e-6 apart, staggered, were halved
  // down to 0.00024 (cells of 5e-5 degrees, 1.5e-9 at 1e-9 apart) while
  // the outer ones stopped at 0.045; stopped at once, they stayed twice as
  // long as the outer ones, their cells twice as thin; split for any apex
  // over their middle, four or six segments chased each other's halves.
  bool finerbeside(const Edge& e) const {
    const Point &a = e.first->vertex(Cdt0::cw(e.second))->point(), &b = e.first->vertex(Cdt0::ccw(e.second))->point();
    const double ux = b.x() - a.x(), uy = b.y() - a.y(), u2 = ux * ux + uy * uy;
    for (trimesh::Vertex_handle v : {e.first->vertex(e.second), this->tr.tds().mirror_vertex(e.first, e.second)}) {
      const double t = (ux * (v->point().x() - a.x()) + uy * (v->point().y() - a.y())) / u2;
      if (t > 0.25 && t < 0.75 && 9 * longestpiece(v) < 4 * u2) return true;
    }
    return false;
  }

  // The squared length of the longest segment piece at the vertex v.
  double longestpiece(trimesh::Vertex_handle v) const {
    double most = 0;
    auto ec = this->tr.incident_edges(v), done = ec;
    do {
      if (this->tr.is_infinite(*ec) || !this->tr.is_constrained(*ec)) continue;
      const Point &p = ec->first->vertex(Cdt0::ccw(ec->second))->point(), &q = ec->first->vertex(Cdt0::cw(ec->second))->point();
      most = std::max(most, distance2(p, q));
    } while (++ec != done);
    return most;
  }

  // The side of the piece e along a strip too thin to fill (0: e.first's,
  // 1: the other's), -1 when neither, or both (a split from either side
  // would be chased along a strip).
  int stripside(const Edge& e) const {
    trimesh::Vertex_handle a = e.first->vertex(Cdt0::cw(e.second)), b = e.first->vertex(Cdt0::ccw(e.second));
    trimesh::Face_handle sides[2] = {e.first, e.first->neighbor(e.second)};
    trimesh::Vertex_handle apex[2] = {e.first->vertex(e.second), this->tr.tds().mirror_vertex(e.first, e.second)};
    bool along[2];
    for (int k = 0; k < 2; k++)
      along[k] = !this->tr.is_infinite(sides[k]) && sides[k]->is_in_domain() && alongthinstrip(this->tr, a, b, apex[k]);
    if (along[0] && along[1]) return 2;
    return along[0] ? 0 : along[1] ? 1 : -1;
  }

  // Notes a split of the piece e asked from the point `from` beside it,
  // away from the strip along it, once a strip has been met; a piece
  // stopped along the strip is let go again.
  void askfrom(const Edge& e, const Point& from) {
    if (!stripsseen_ || kept(e.first->vertex(Cdt0::cw(e.second)), e.first->vertex(Cdt0::ccw(e.second)))) return;
    int k = stripside(e);
    if (k < 0 || k > 1) return;
    trimesh::Vertex_handle a = e.first->vertex(Cdt0::cw(e.second)), b = e.first->vertex(Cdt0::ccw(e.second));
    trimesh::Vertex_handle apex = k == 0 ? e.first->vertex(e.second) : this->tr.tds().mirror_vertex(e.first, e.second);
    if (CGAL::orientation(a->point(), b->point(), from) != -CGAL::orientation(a->point(), b->point(), apex->point()))
      return;
    PieceKey key = piecekey(e);
    if (strips_.erase(key) > 0) stopped_.erase(key);
    fromaway_.insert(key);
  }

  Point midpoint() const {
    const Point &a = this->va->point(), &b = this->vb->point();
    return Point((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
  }

  Stops* stops_ = nullptr;
  bool spare_ = false, even_ = false, thin_ = false, passed_ = false, belowinput_ = false, junctions_ = false, freeends_ = false;
  bool pinned_ = false, far_ = false;
  double wide2_ = 2.0, askedangle_ = 0, inputleast2_ = 0;
  PieceKey piece_;
  bool misplaced_ = false;
  bool strip_ = false;
  bool sides_[2] = {false, false};
  std::set<PieceKey> stopped_;
  std::set<PieceKey> strips_;  // the pieces stopped along thin strips
  std::set<PieceKey> fromaway_;  // pieces whose split is asked away from the strip along them
  bool stripsseen_ = false;  // a piece was found along a thin strip
};

typedef CGAL::Mesh_2::Refine_edges_with_clusters<Cdt0, Conforming, EdgesBase> EdgesLevel;

class FacesLevel;
typedef CGAL::Triangulation_mesher_level_traits_2<Cdt0> LevelTraits;
typedef CGAL::Mesher_level<Cdt0, FacesLevel, Face_handle, EdgesLevel, LevelTraits> FacesMesher;

// The triangle level: bad triangles in a binary heap (BadQueue), the
// circumcentre as new point, and the stop of a triangle whose point cannot
// be placed, checked only where a segment bounds the zone.
class FacesLevel : public LevelTraits, public CGAL::No_after_no_insertion, public FacesMesher {
 public:
  typedef Cdt0 Triangulation;
  typedef trimesh::Point Point;
  typedef trimesh::Zone Zone;
  typedef trimesh::Vertex_handle Vertex_handle;
  using LevelTraits::triangulation_ref_impl;

  FacesLevel(Cdt0& t, Criteria& c, EdgesLevel& e, Stops& s)
      : LevelTraits(t),
        FacesMesher(e),
        criteria_(c),
        edges_(e),
        stops_(s),
        closedhull_(closedhull(t)),
        outerhull_(!closedhull_ && outerhull(t)),
        hints_(t) {}

  void scan_triangulation_impl() {
    queue_.clear();
    Cdt0& tr = triangulation_ref_impl();
    for (auto f = tr.finite_faces_begin(); f != tr.finite_faces_end(); ++f)
      if (f->is_in_domain()) test(f);
  }

  // A point that is not a finite number (the circumcentre of a triangle
  // that rounding made flat) has no zone: the exact predicates cannot take
  // it, and the test of the point stops the triangle.
  Zone conflicts_zone_impl(const Point& p, Face_handle fh) {
    Zone zone;
    zone.parent_face = fh;
    if (!finite(p)) {
      zone.fh = fh;
      zone.locate_type = Cdt0::FACE;
      return zone;
    }
    beyondstrip_ = edges_.beyondstrip(fh, p);
    if (beyondstrip_) {
      zone.fh = fh;
      zone.locate_type = Cdt0::FACE;
      return zone;
    }
    zone.fh = locate(p, zone, fh);
    zoneof(p, fh, zone);
    Edge side;
    if (zone.locate_type != Cdt0::VERTEX && std::find(zone.faces.begin(), zone.faces.end(), fh) == zone.faces.end() &&
        beyondside(fh, p, side))
      keepside(zone, side);
    return zone;
  }

  // The zone of p, the point of the triangle fh, located in `zone`.
  void zoneof(const Point& p, Face_handle fh, Zone& zone) {
    Cdt0& tr = triangulation_ref_impl();
    if ((closedhull_ || outerhull_) && activekeep == 0 && zone.locate_type == Cdt0::OUTSIDE_CONVEX_HULL) {
      if (outsidezone(p, zone)) return;
      zone.faces.clear();
      zone.boundary_edges.clear();
    }
    if (activekeep == 0 && zone.locate_type != Cdt0::VERTEX && zone.locate_type != Cdt0::OUTSIDE_CONVEX_HULL &&
        !zone.fh->is_in_domain() && beyonddomain(p, zone))
      return;
    // The library locates the point again from the hint: from the triangle
    // that holds it that is at once. A point on an edge or beyond the hull
    // is located from the triangle as before, as the triangle found there,
    // and so the order of the zone, may depend on where the walk starts.
    Face_handle from = zone.locate_type == Cdt0::FACE ? zone.fh : fh;
    tr.get_conflicts_and_boundary(p, std::back_inserter(zone.faces), std::back_inserter(zone.boundary_edges), from);
  }

  // Leaves on the zone of a point beyond the piece `side` of a side of the
  // domain only the pieces of that side's segment, and none where the point
  // lies in the domain again, beyond that side (in the next spike of a
  // star): what the point encroaches beyond the side is not encroached from
  // inside the domain. Where no piece is left the triangle level splits the
  // piece on the way (splitblocking()).
  void keepside(Zone& zone, const Edge& side) const {
    const Cdt0& tr = triangulation_ref_impl();
    const bool inside = zone.locate_type != Cdt0::OUTSIDE_CONVEX_HULL &&
                        zone.locate_type != Cdt0::OUTSIDE_AFFINE_HULL && !tr.is_infinite(zone.fh) &&
                        zone.fh->is_in_domain();
    const std::pair<int, int> crossed =
        ordered(segmentends(side.first->vertex(Cdt0::cw(side.second)), side.first->vertex(Cdt0::ccw(side.second))));
    auto beyond = [&](const Edge& e) {
      if (!e.first->is_constrained(e.second)) return false;
      if (inside || crossed.first < 0) return true;
      return ordered(segmentends(e.first->vertex(Cdt0::cw(e.second)), e.first->vertex(Cdt0::ccw(e.second)))) != crossed;
    };
    zone.boundary_edges.erase(std::remove_if(zone.boundary_edges.begin(), zone.boundary_edges.end(), beyond),
                              zone.boundary_edges.end());
  }

  // True when the way from the triangle f to its point p first crosses a
  // piece of a side of the domain (the domain on its near side only) that
  // may be split, `piece`: p lies outside the domain as f sees it, whatever
  // lies beyond, and is never put in (keepside()). Counted as encroached,
  // the pieces across a thin notch outside the domain were split for
  // circumcentres of flat triangles beyond the notch's other side, down to
  // the notch's width: the spikes of a star of 10,000 corners took 1.44
  // million cells, 1.2 million of their points on its sides. Beside a piece
  // that may not be split the zone stays as it was: the triangle would stop
  // there, thinner than the pieces it encroaches beyond would have left it.
  bool beyondside(Face_handle f, const Point& p, Edge& piece) const {
    const Cdt0& tr = triangulation_ref_impl();
    if (!blockingpiece(tr, f, p, piece)) return false;
    Face_handle n = piece.first->neighbor(piece.second);
    return (tr.is_infinite(n) || !n->is_in_domain()) && edges_.splittable(piece);
  }

  // The triangle holding p, walked to from a vertex beside it: a point
  // inside a triangle has that one whatever the start. On an edge, on a
  // vertex or beyond the hull, the triangle found may depend on the start,
  // and p is walked to from fh. Walked from fh always, a circumcentre beyond
  // a segment crossed every triangle in between: along the thin spikes of
  // a star, hundreds a point on average, more as the spikes grew thinner.
  Face_handle locate(const Point& p, Zone& zone, Face_handle fh) const {
    const Cdt0& tr = triangulation_ref_impl();
    Face_handle s = hints_.start(p, fh);
    if (s != fh) {
      Cdt0::Locate_type lt;
      int li;
      Face_handle g = tr.locate(p, lt, li, s);
      if (lt == Cdt0::FACE) {
        zone.locate_type = lt;
        zone.i = li;
        return g;
      }
    }
    return tr.locate(p, zone.locate_type, zone.i, fh);
  }

  // The zone of a point beyond the hull, where segments close the hull: the
  // run of outer triangles whose half-planes hold the point, walked in the
  // library's order, but not further along the hull than where it can still
  // matter. Such a zone is never filled (it leaves the domain); only the
  // pieces the point encroaches count, each seen at an obtuse angle from
  // it. The pieces the point sees span less than a half turn, so past a
  // vertex b seen at a right angle or more from the far end q of the first
  // piece, every piece is seen at less than a right angle. Nor is a piece
  // b-c next on the way encroached when the point lies at or behind b, seen
  // along it (the angle at b is a right one or more), nor any further on:
  // the hull turns away from the point, so the point lies behind the near
  // end of every later piece it sees too. On a straight side only the piece
  // over the point's foot is left. Without these a circumcentre beyond a
  // long straight side (a flat triangle in a thin gap along it) walked every
  // piece of that side, at every step. Where the hull is not closed by
  // segments the walk may cross an edge of the hull into the triangles
  // outside the domain behind it; it gives up (false, and the library's
  // zone is taken) on a triangle of the domain, or on going back out
  // across the hull, where the zone would no longer be walked as the
  // library walks it.
  bool outsidezone(const Point& p, Zone& zone) const {
    const Cdt0& tr = triangulation_ref_impl();
    Face_handle s = zone.fh;
    zone.faces.push_back(s);
    struct Step {
      Face_handle from;
      int i;
      Vertex_handle far;
    };
    std::vector<Step> stack;
    int k = s->index(tr.infinite_vertex());
    // Across the edge opposite one end of the first piece lies the way
    // towards its other end; the end left behind is the far end.
    for (int i = 2; i >= 0; i--) stack.push_back({s, i, i == k ? Vertex_handle() : s->vertex(i)});
    while (!stack.empty()) {
      Step st = stack.back();
      stack.pop_back();
      Face_handle fn = st.from->neighbor(st.i);
      int j = fn->index(st.from);
      if (!closedhull_ && !st.from->is_constrained(st.i) &&
          (tr.is_infinite(fn) ? !tr.is_infinite(st.from) : fn->is_in_domain()) && tr.test_conflict(p, fn))
        return false;
      if (!st.from->is_constrained(st.i) && tr.is_infinite(fn)) {
        Vertex_handle b = st.from->vertex(Cdt0::ccw(st.i)) == tr.infinite_vertex() ? st.from->vertex(Cdt0::cw(st.i))
                                                                                   : st.from->vertex(Cdt0::ccw(st.i));
        if ((st.far != Vertex_handle() && CGAL::angle(st.far->point(), p, b->point()) != CGAL::ACUTE) ||
            CGAL::angle(p, b->point(), fn->vertex(j)->point()) != CGAL::ACUTE) {
          zone.boundary_edges.push_back(Edge(fn, j));
          continue;
        }
      }
      if (st.from->is_constrained(st.i) || !tr.test_conflict(p, fn) || hidespieces(p, st.from, st.i)) {
        zone.boundary_edges.push_back(Edge(fn, j));
        continue;
      }
      zone.faces.push_back(fn);
      stack.push_back({fn, Cdt0::cw(j), st.far});
      stack.push_back({fn, Cdt0::ccw(j), st.far});
    }
    return true;
  }

  // True when no piece the point encroaches lies beyond the edge i of the
  // triangle f, walked from f into the finite triangle g across it, the
  // point strictly on f's side of the edge and seeing it at an acute angle.
  // Every triangle of the walk beyond holds the point in its circle while
  // the point lies on the near side of the edge it was entered by, so the
  // point lies on the triangle's side of its two other edges (beyond two
  // edges meeting at a vertex lies no point of the circle) and the far
  // corner inside the cone from the point over the entered edge: all that
  // lies beyond stays in the cone over the edge u-v, and a piece a-b there
  // is seen at no more than the angle u-p-v, less than a right one, so it
  // is not encroached. Along a side of the hull split many times, rounding
  // leaves flat triangles outside the domain, between the pieces and an
  // edge of the hull, all of whose circles hold a point beyond that side:
  // without this a circumcentre there walked all of them, at every step (a
  // segment 1e-5 under a side of a turned square, over ten thousand a walk).
  bool hidespieces(const Point& p, Face_handle f, int i) const {
    const Cdt0& tr = triangulation_ref_impl();
    Face_handle g = f->neighbor(i);
    if (tr.is_infinite(g)) return false;
    const Point &u = g->vertex(Cdt0::ccw(g->index(f)))->point(), &v = g->vertex(Cdt0::cw(g->index(f)))->point();
    const Point& w = g->vertex(g->index(f))->point();
    const CGAL::Orientation side = CGAL::orientation(u, v, w);
    return side != CGAL::COLLINEAR && CGAL::orientation(u, v, p) == -side &&
           CGAL::angle(u, p, v) == CGAL::ACUTE;
  }

  // The zone of a point that lies beyond the domain (a flat triangle's
  // circumcentre in a hole): the located triangle and the pieces the point
  // encroaches on the zone's boundary, in the order the library's walk
  // gives them. Such a point is never put in (its zone holds no triangle of
  // the domain), and all the rest of the zone tells is nothing: only
  // encroached pieces are split for it. The walk is the library's, in its
  // order, but it crosses only edges u-v the point sees at a right angle or
  // more: were a piece a-b encroached (seen so), the zone would hold the
  // triangle of the point and the one on a-b, and, being star-shaped from
  // the point, the triangle p-a-b; every edge between them crosses both
  // sides p-a and p-b, so the point sees it at no less than the angle
  // a-p-b. The zone's triangles form a tree across their edges, so the
  // walk meets those pieces as the whole walk does, in the same order.
  // False (the zone left empty) where the walk would leave the hull.
  // Without it a circumcentre deep in a hole beside a thin gap walked the
  // hole's triangles along the gap, at every step.
  bool beyonddomain(const Point& p, Zone& zone) {
    const Cdt0& tr = triangulation_ref_impl();
    Face_handle s = zone.fh;
    walk_.assign({{s, 2}, {s, 1}, {s, 0}});
    while (!walk_.empty()) {
      Face_handle f = walk_.back().first;
      int i = walk_.back().second;
      walk_.pop_back();
      Face_handle fn = f->neighbor(i);
      int j = fn->index(f);
      if (f->is_constrained(i)) {
        if (!Conforming()(tr, f, i, p)) zone.boundary_edges.push_back(Edge(fn, j));
        continue;
      }
      if (CGAL::angle(f->vertex(Cdt0::ccw(i))->point(), p, f->vertex(Cdt0::cw(i))->point()) == CGAL::ACUTE ||
          !tr.test_conflict(p, fn))
        continue;
      // Beyond the hull the zone is no longer star-shaped in the plane.
      if (tr.is_infinite(fn)) {
        zone.boundary_edges.clear();
        return false;
      }
      walk_.push_back({fn, Cdt0::cw(j)});
      walk_.push_back({fn, Cdt0::ccw(j)});
    }
    zone.faces.push_back(s);
    return true;
  }

  bool no_longer_element_to_refine_impl() { return queue_.empty(); }

  Face_handle get_next_element_impl() {
    badness_ = queue_.topbadness();
    return queue_.top();
  }

  void pop_next_element_impl() { queue_.pop(); }

  Point refinement_point_impl(const Face_handle& f) const {
    if (f->info().inward) return inwardpoint(f);
    Point c = triangulation_ref_impl().circumcenter(f);
    const bool shaped = badness_ != CGAL::Mesh_2::IMPERATIVELY_BAD;
    if (f->info().offcentre || (shaped && criteria_.offcentres())) return offcentre(f, c);
    return badness_ == CGAL::Mesh_2::IMPERATIVELY_BAD && criteria_.sizepoints() ? sizepoint(f, c) : c;
  }

  // A triangle too large is split by a point on the way from the middle of
  // its shortest edge to its circumcentre, where the triangle it makes on
  // that edge is as large as the bound allows (a little less), when that
  // triangle keeps the asked angle; else at the circumcentre. The
  // circumcentre would leave triangles of a fraction of the bound beside
  // the edge, layer after layer. Every point of that way lies inside the
  // triangle's circle, so the triangle is replaced.
  Point sizepoint(const Face_handle& f, const Point& c) const {
    int e = edgeby(f, false);
    double best = distance2(f->vertex(Cdt0::ccw(e))->point(), f->vertex(Cdt0::cw(e))->point());
    const Point &a = f->vertex(Cdt0::ccw(e))->point(), &b = f->vertex(Cdt0::cw(e))->point();
    double mx = (a.x() + b.x()) / 2, my = (a.y() + b.y()) / 2;
    double toc = std::sqrt(distance2(Point(mx, my), c)), len = std::sqrt(best);
    const Point& p = f->vertex(e)->point();
    double area = std::fabs((b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x())) / 2;
    double over = overbound(f);
    if (!(over > 1) || !(len > 0) || !(toc > 0)) return c;
    double height = kFill * 2 * (area / over) / len;
    // The angle at the edge's ends is atan(2 height / len). Under Y the
    // angle is not asked of that triangle once it is less than ten times
    // its bound: beside segments kept whole no later round mends shapes,
    // and the circumcentres of triangles that fell back to them there left
    // layers of small triangles which kept no better angle (a fan of
    // segments kept whole in a square: a twentieth more triangles, and more
    // of them below the angle). A triangle larger still is split several
    // times again: its circumcentre shares it out more evenly than a flat
    // triangle on one edge. A triangle too large by the user test alone
    // has no known bound and is always asked the angle: there the point
    // fell at about half its apex's height over its shortest edge, layer
    // after layer towards a segment beside it.
    double t = 2 * height / len;
    bool shaped = activekeep == 0 || over >= kShapedOver || testonly(f);
    if (!(height < toc) || (shaped && t * t < criteria_.minsine2() / (1 - criteria_.minsine2()))) return c;
    double s = height / toc;
    return Point(mx + s * (c.x() - mx), my + s * (c.y() - my));
  }
  static constexpr double kFill = 0.9;

  // The point on the way from the middle of the triangle's shortest edge to
  // its circumcentre where the triangle it makes on that edge has the asked
  // angle at its apex (its two other angles wider): nearer the triangle than
  // a circumcentre beyond a segment kept whole, often inside the domain,
  // and inside the triangle's circle, so that the triangle is replaced.
  Point offcentre(const Face_handle& f, const Point& c) const {
    int e = edgeby(f, false);
    const Point &a = f->vertex(Cdt0::ccw(e))->point(), &b = f->vertex(Cdt0::cw(e))->point();
    double mx = (a.x() + b.x()) / 2, my = (a.y() + b.y()) / 2;
    double toc = std::sqrt(distance2(Point(mx, my), c));
    double half = std::asin(std::sqrt(std::min(1.0, criteria_.minsine2()))) / 2;
    double height = std::sqrt(distance2(a, b)) / 2 / std::tan(half);
    if (!(half > 0) || !(height < toc)) return c;
    double s = height / toc;
    return Point(mx + s * (c.x() - mx), my + s * (c.y() - my));
  }

  // A triangle bad only by its shape whose circumcentre lies on, beyond or
  // beside a segment kept whole goes on once at its off-centre; true when
  // that is still to be tried. Where sizes are asked, the triangles along a
  // kept segment are flat whatever is done (the size keeps them low over
  // it), and off-centres there only thinned them further.
  bool tryoffcentre(const Face_handle& f) {
    if (badness_ == CGAL::Mesh_2::IMPERATIVELY_BAD || f->info().offcentre || f->info().inward || criteria_.sized())
      return false;
    f->info().offcentre = true;
    return true;
  }
  static constexpr double kShapedOver = 10;

  // True when the triangle is too large by the user test alone.
  bool testonly(const Face_handle& f) const {
    return badness_ == CGAL::Mesh_2::IMPERATIVELY_BAD && criteria_.usertest() &&
           !(criteria_.is_bad_object().arearatio(f) > 1);
  }

  // The triangle's area over its bound (above 1: too large).
  double overbound(const Face_handle& f) const {
    Criteria::Quality q;
    criteria_.is_bad_object()(f, q);
    return q.size();
  }

  void before_conflicts_impl(const Face_handle&, const Point&) {
    edges_.set_imperative_refinement(badness_ == CGAL::Mesh_2::IMPERATIVELY_BAD);
  }

  // A point that lands on a vertex would make nothing: the segment it
  // crosses is split, or a triangle too large goes on at its centroid. Under Y a triangle too large whose circumcentre lies on or
  // beyond a segment kept whole, or on a point behind one, is split at its
  // centroid instead, which lies inside it; one only badly shaped stops
  // there.
  Status private_test_point_conflict_impl(const Point& p, Zone& z) {
    const Cdt0& tr = triangulation_ref_impl();
    Face_handle f = z.parent_face;
    for (int i = 0; i < 3; i++) {
      if (tiny(f->vertex(i)->point(), f->vertex(Cdt0::ccw(i))->point())) {
        stops_.add(Stops::kTiny, centroid(f));
        return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
      }
    }
    if (!finite(p)) {
      stops_.add(Stops::kFold, centroid(f));
      return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
    }
    if (beyondstrip_) {
      stops_.add(Stops::kBeside, centroid(f));
      return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
    }
    if (testonly(f) && longestbesidekept(f)) {
      stops_.add(Stops::kKeptEdge, centroid(f));
      return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
    }
    // A size only the user test asks cannot be met on a piece kept whole,
    // which keeps its length whatever lies above it: ever flatter layers on
    // it would end in points on the segment itself. A point close to such a
    // piece stops the triangle, once the point inside it was tried.
    if (testonly(f) && besidekept(z, p)) {
      if (!f->info().inward) {
        f->info().inward = true;
        return CGAL::CONFLICT_BUT_ELEMENT_CAN_BE_RECONSIDERED;
      }
      stops_.add(Stops::kKept, centroid(f));
      return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
    }
    if (!f->info().inward && encroacheskept(z, p) && (!f->info().offcentre || besidekept(z, p))) {
      // A triangle too large goes on at its centroid, which lies inside it
      // and off the segment.
      if (badness_ == CGAL::Mesh_2::IMPERATIVELY_BAD) {
        f->info().inward = true;
        return CGAL::CONFLICT_BUT_ELEMENT_CAN_BE_RECONSIDERED;
      }
      if (tryoffcentre(f)) return CGAL::CONFLICT_BUT_ELEMENT_CAN_BE_RECONSIDERED;
      stops_.add(Stops::kKept, centroid(f));
      return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
    }
    // A circumcentre behind a segment has its zone there, without the
    // triangle: put in, it would leave the triangle as it was and thin the
    // mesh beyond the segment, again and again.
    bool own = std::find(z.faces.begin(), z.faces.end(), f) != z.faces.end();
    if (own && z.locate_type != Cdt0::VERTEX &&
        (!nearsegment(tr, z) || (withindomain(tr, z) && starshaped(tr, z, p))))
      return CGAL::NO_CONFLICT;
    if (toucheskept(z) || beyondkept(tr, z)) {
      if (badness_ == CGAL::Mesh_2::IMPERATIVELY_BAD && !f->info().inward) {
        f->info().inward = true;
        return CGAL::CONFLICT_BUT_ELEMENT_CAN_BE_RECONSIDERED;
      }
      if (tryoffcentre(f)) return CGAL::CONFLICT_BUT_ELEMENT_CAN_BE_RECONSIDERED;
      stops_.add(Stops::kKept, centroid(f));
      return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
    }
    // A circumcentre on a vertex has no zone, so the segment level saw no
    // piece to split: the vertex lies behind the segment the point crosses
    // (points on a wedge's shells meet circumcentres exactly).
    blockedbystrip_ = false;
    if (splitblocking(f, p)) return CGAL::CONFLICT_BUT_ELEMENT_CAN_BE_RECONSIDERED;
    // A triangle too large goes on at its centroid, which it holds.
    if (badness_ == CGAL::Mesh_2::IMPERATIVELY_BAD && !f->info().inward) {
      f->info().inward = true;
      return CGAL::CONFLICT_BUT_ELEMENT_CAN_BE_RECONSIDERED;
    }
    // The point lies beyond a piece stopped along a thin strip, seen past
    // the flat triangles across it.
    stops_.add(blockedbystrip_ ? Stops::kBeside : Stops::kFold, centroid(f));
    return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
  }

  Status test_point_conflict_from_superior_impl(const Point&, Zone&) const { return CGAL::NO_CONFLICT; }

  // The zone's triangles go: their entries turn stale.
  void before_insertion_impl(const Face_handle&, const Point&, Zone& zone) {
    for (Face_handle f : zone.faces) {
      BadQueue::forget(f);
      f->set_in_domain(false);
    }
  }

  void after_insertion_impl(const Vertex_handle& v) {
    Cdt0& tr = triangulation_ref_impl();
    auto fc = tr.incident_faces(v), done = fc;
    do {
      fc->set_in_domain(true);
    } while (++fc != done);
    compute_new_bad_faces(v);
  }

  // Called by the segment level's visitor too, after it marked the domain.
  void compute_new_bad_faces(Vertex_handle v) {
    hints_.add(v);
    Cdt0& tr = triangulation_ref_impl();
    auto fc = tr.incident_faces(v), done = fc;
    do {
      if (!tr.is_infinite(fc) && fc->is_in_domain()) test(fc);
    } while (++fc != done);
  }

 private:
  // Over its size first (keys below 0), then the others by the squared
  // sine. With size points the triangles too large go worst shaped first:
  // that order leaves about an eighth fewer triangles for one bound than
  // largest first did, which left many of half the bound; with
  // circumcentres, largest first.
  void test(Face_handle f) {
    Criteria::Quality q;
    CGAL::Mesh_2::Face_badness b = criteria_.is_bad_object()(f, q);
    if (b == CGAL::Mesh_2::NOT_BAD) return;
    double over = criteria_.sizepoints() ? q.sine() - 2 : -q.size();
    queue_.push(f, q.size() > 1 ? over : q.sine(), b);
  }

  // A point the domain sees beyond a segment encroaches it: the segment is
  // split instead, as a vertex there would lie outside the triangles it
  // replaces (a point let off beside a small wedge hid the segment from the
  // circumcentre test). The segment is the first one the line from the
  // triangle's middle to the point crosses.
  bool splitblocking(Face_handle f, const Point& p) {
    Edge piece;
    if (!blockingpiece(triangulation_ref_impl(), f, p, piece)) return false;
    bool queued = edges_.splitbeyond(piece);
    blockedbystrip_ = !queued && edges_.alongstrip(piece);
    return queued;
  }

  // The point inside a triangle too large whose circumcentre cannot be
  // used. On a piece of a segment kept whole it goes above the piece's
  // middle, at half the height the bound allows there (half the apex's
  // height when that is lower): the triangle left on the piece then holds
  // the bound at once and the rest of the old one is split as usual, where
  // the centroid would leave a third of the area on the piece, again and
  // again in ever flatter layers along it. Elsewhere the centroid; for a
  // triangle too large by the user test alone, whose bound is unknown, the
  // middle of its longest edge where no segment lies on that edge: the
  // centroid of a flat triangle beside a segment lies a third of its height
  // over it, and the triangles it leaves there are flatter still, layer
  // after layer towards the segment, where halving the longest edge halves
  // the size.
  Point inwardpoint(const Face_handle& f) const {
    int on = -1;
    for (int i = 0; i < 3 && on < 0; i++)
      if (f->is_constrained(i) && kept(f->vertex(Cdt0::cw(i)), f->vertex(Cdt0::ccw(i)))) on = i;
    if (on < 0) return testonly(f) ? longestmiddle(f) : centroid(f);
    const Point &a = f->vertex(Cdt0::cw(on))->point(), &b = f->vertex(Cdt0::ccw(on))->point();
    const Point& p = f->vertex(on)->point();
    double ux = b.x() - a.x(), uy = b.y() - a.y(), len2 = ux * ux + uy * uy;
    double cross = std::fabs(ux * (p.y() - a.y()) - uy * (p.x() - a.x()));
    double over = overbound(f);
    if (!(over > 1) || !(cross > 0) || !(len2 > 0)) return centroid(f);
    // Heights over the piece's line, in units of its length: the apex's,
    // and the one at which a triangle on the whole piece fills the bound.
    double apex = cross / len2, allowed = apex / over;
    double s = std::min(0.5, 0.5 * allowed / apex);
    double mx = (a.x() + b.x()) / 2, my = (a.y() + b.y()) / 2;
    return Point(mx + s * (p.x() - mx), my + s * (p.y() - my));
  }

  // True when the triangle's longest edge is one of a triangle of the
  // domain standing on a piece of a segment kept whole. A size the user
  // test asks cannot shorten that edge: every point that would split the
  // triangle lies in the circle of the flat triangle on the piece, and
  // gives that piece a new apex with edges as long again, while the points
  // crowd the segments beside it.
  bool longestbesidekept(const Face_handle& f) const {
    if (activekeep == 0) return false;
    for (int i = 0; i < 3; i++)
      if (f->is_constrained(i) && kept(f->vertex(Cdt0::cw(i)), f->vertex(Cdt0::ccw(i)))) return false;
    int e = edgeby(f, true);
    if (f->is_constrained(e)) return false;
    Face_handle n = f->neighbor(e);
    if (triangulation_ref_impl().is_infinite(n) || !n->is_in_domain()) return false;
    for (int i = 0; i < 3; i++)
      if (n->is_constrained(i) && kept(n->vertex(Cdt0::cw(i)), n->vertex(Cdt0::ccw(i)))) return true;
    return false;
  }

  // The middle of the triangle's longest edge, or its centroid where a
  // segment lies on that edge.
  static Point longestmiddle(const Face_handle& f) {
    int e = edgeby(f, true);
    if (f->is_constrained(e)) return centroid(f);
    const Point &a = f->vertex(Cdt0::ccw(e))->point(), &b = f->vertex(Cdt0::cw(e))->point();
    return Point((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
  }

  // True when every edge of the hull is a segment: points are put only on
  // segments or inside the domain, so the hull stays closed so. Rounding
  // puts some of the points split off a segment of the hull (a side of a
  // turned square) a hair inside it, and an edge of the hull then passes
  // over them, between two points of that segment, beside the flat
  // triangles outside the domain it leaves: the hull is closed by that
  // segment still. Held open there, every later round walked the library's
  // whole zone for a circumcentre beyond such a side, across every one of
  // those flat triangles (a segment 1.2e-5 above a side 0.8 long, 0.7 long,
  // turned 37 degrees: 40,000 a walk, 134 s for a round under pq31 that
  // takes one second with the walk cut short).
  // True when the triangle behind every edge of the hull that is no
  // segment lies outside the domain: then no triangle of the domain can be
  // reached from beyond the hull without crossing a segment (the domain is
  // bounded by segments), and a point beyond the hull is never put in.
  // Segments that reach past the domain's sides leave such edges (staggered
  // segments crossing a side of a square), and a point beyond a long side
  // walked every piece of it, at every step, as beyond an open hull.
  static bool outerhull(const Cdt0& tr) {
    if (tr.dimension() != 2) return false;
    auto fc = tr.incident_faces(tr.infinite_vertex()), done = fc;
    do {
      const int i = fc->index(tr.infinite_vertex());
      if (!fc->is_constrained(i) && fc->neighbor(i)->is_in_domain()) return false;
    } while (++fc != done);
    return true;
  }

  static bool closedhull(const Cdt0& tr) {
    if (tr.dimension() != 2) return false;
    std::set<std::pair<int, int> > boundary;
    auto fc = tr.incident_faces(tr.infinite_vertex()), done = fc;
    do {
      const int i = fc->index(tr.infinite_vertex());
      if (fc->is_constrained(i)) continue;
      if (boundary.empty()) boundary = boundarysegments(tr);
      if (!onesegment(fc->vertex(Cdt0::ccw(i)), fc->vertex(Cdt0::cw(i)), boundary)) return false;
    } while (++fc != done);
    return true;
  }

  // True when a and b both lie on one segment of `boundary` (by its corners),
  // each a corner at an end of it or a point refinement put on it.
  static bool onesegment(Vertex_handle a, Vertex_handle b, const std::set<std::pair<int, int> >& boundary) {
    const std::array<int, 2> ea = onends(a->info()), eb = onends(b->info());
    for (int s : ea) {
      for (int t : eb) {
        if (s < 0 || t < 0 || s == t || !boundary.count(ordered({{s, t}}))) continue;
        auto within = [&](const std::array<int, 2>& e) { return (e[0] == s || e[0] == t) && (e[1] == s || e[1] == t); };
        if (within(ea) && within(eb)) return true;
      }
    }
    return false;
  }

  // The corners of the segment a point refinement put on it lies on; a
  // corner's own number twice.
  static std::array<int, 2> onends(const VertexData& v) {
    if (v.corner >= 0) return {{v.corner, v.corner}};
    return {{v.ends[0], v.ends[1]}};
  }

  Criteria& criteria_;
  EdgesLevel& edges_;
  Stops& stops_;
  bool closedhull_;
  bool outerhull_;  // the hull is open, but only onto triangles outside the domain
  bool beyondstrip_ = false;  // the zone's point lies beyond a piece stopped along a thin strip
  bool blockedbystrip_ = false;  // splitblocking() met such a piece
  std::vector<std::pair<Face_handle, int> > walk_;  // beyonddomain()'s steps, kept for their room
  BadQueue queue_;
  int badness_ = CGAL::Mesh_2::BAD;
  HintGrid hints_;
};

// The segment of the piece being split, from before the insertion to after
// it (the mesher passes its visitors by value).
thread_local std::array<int, 2> pendingends = {-1, -1};

// The segment level's visitor: the library's (which carries the in-domain
// marks across a split segment) plus the triangle data. The data is put back
// before the library's visitor tests the new triangles.
class EdgesVisitor {
 public:
  typedef CGAL::Mesh_2::Refine_edges_visitor<FacesLevel> Base;
  EdgesVisitor(FacesLevel& f, EdgesLevel& e, CGAL::Null_mesh_visitor& n, FaceDataKeeper& k, Cdt0& t)
      : base_(f, e, n), keeper_(&k), cdt_(&t) {}
  CGAL::Null_mesh_visitor previous_level() const { return base_.previous_level(); }
  void before_conflicts(const Edge& e, const Point& p) { base_.before_conflicts(e, p); }
  void before_insertion(const Edge& e, const Point& p, Zone& z) {
    keeper_->record(z);
    pendingends = segmentends(e.first->vertex(Cdt0::ccw(e.second)), e.first->vertex(Cdt0::cw(e.second)));
    base_.before_insertion(e, p, z);
  }
  void after_insertion(const Vertex_handle& v) {
    keeper_->restorestar(*cdt_, v);
    v->info().ends[0] = pendingends[0];
    v->info().ends[1] = pendingends[1];
    base_.after_insertion(v);
  }
  template <typename E, typename P, typename Z>
  void after_no_insertion(E e, P p, Z z) const { base_.after_no_insertion(e, p, z); }

 private:
  Base base_;
  FaceDataKeeper* keeper_;
  Cdt0* cdt_;
};

// The triangle level's visitor. The level tests the new triangles before
// this visitor hears of the insertion; the test itself restores their data
// (Criteria::Is_bad), and after_insertion catches the rest.
class FacesVisitor {
 public:
  FacesVisitor(FacesLevel& f, EdgesLevel& e, CGAL::Null_mesh_visitor& n, FaceDataKeeper& k, Cdt0& t)
      : previous_(f, e, n, k, t), keeper_(&k), cdt_(&t) {}
  EdgesVisitor& previous_level() { return previous_; }
  template <typename E, typename P>
  void before_conflicts(E, P) const {}
  template <typename E>
  void before_insertion(E, const Point&, Zone& z) { keeper_->record(z); }
  void after_insertion(const Vertex_handle& v) { keeper_->restorestar(*cdt_, v); }
  template <typename E, typename P, typename Z>
  void after_no_insertion(E, P, Z) const {}

 private:
  EdgesVisitor previous_;
  FaceDataKeeper* keeper_;
  Cdt0* cdt_;
};

// The shortest piece or edge that is split: about a trillionth (2^-40) of
// the domain's extent, below the input's own small features (the edges
// between the free ends of a fan a billionth of a radian apart, a point a
// trillionth beside a segment), which a floor above them left in thin
// triangles where no input angle is small; and no less than sixteen units in
// the last place of its coordinates, where rounding a new point moves an
// angle by no more than about two degrees. Far from the origin that is what
// lets a bound be met on pieces a hundred units long.
double splitfloor(const Cdt0& cdt) {
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL}, big = 0;
  for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
    double c[2] = {v->point().x(), v->point().y()};
    for (int k = 0; k < 2; k++) {
      lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
      big = std::max(big, std::fabs(c[k]));
    }
  }
  double extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
  return std::max(std::ldexp(extent, -40), std::ldexp(big, -48));
}

// Sets the thread's rules for the conformity test for one refinement.
struct ActiveRules {
  ActiveRules(const RefineRules& r, const std::set<std::pair<int, int> >& keep,
              const std::set<std::pair<int, int> >& boundary, const std::set<std::pair<int, int> >& closed,
              double floor) {
    activeboundary = &boundary;
    activeclosed = &closed;
    activecorners = r.corners;
    activekeep = r.keepsegments;
    activekept = &keep;
    activefloor2 = floor * floor;
    for (int k = 0; k < 3; k++) activethinstrip[k] = std::max(kThinnestStrip, r.thinstrip[k]);
    activestripfound = 0;
    activestacks = &stacks;
  }
  ~ActiveRules() {
    activestacks = nullptr;
    activefloor2 = 0;
    activethinstrip.fill(kThinnestStrip);
    activeboundary = nullptr;
    activeclosed = nullptr;
    activecorners = nullptr;
    activekeep = 0;
    activekept = nullptr;
  }
  StripStacks stacks;
};

}  // namespace

void numbercorners(Cdt0& cdt, std::vector<Vertex_handle>& corners) {
  corners.clear();
  for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
    v->info().corner = (int)corners.size();
    corners.push_back(v);
  }
}

double sine2(const Point& a, const Point& b, const Point& c) {
  double e[3][2] = {{b.x() - a.x(), b.y() - a.y()}, {c.x() - b.x(), c.y() - b.y()},
                    {a.x() - c.x(), a.y() - c.y()}};
  double m = 0;
  for (auto& v : e) m = std::max(m, std::max(std::fabs(v[0]), std::fabs(v[1])));
  if (!(m > 0) || !std::isfinite(m)) return 0.0;
  double l[3];
  for (int i = 0; i < 3; i++) {
    e[i][0] /= m, e[i][1] /= m;
    l[i] = e[i][0] * e[i][0] + e[i][1] * e[i][1];
  }
  double cross = e[0][0] * e[1][1] - e[0][1] * e[1][0];
  // The smallest angle lies between the two longest edges.
  double lmax = std::max(l[0], std::max(l[1], l[2]));
  double lmin = std::min(l[0], std::min(l[1], l[2]));
  double lmid = l[0] + l[1] + l[2] - lmax - lmin;
  if (!(lmid > 0)) return 0.0;
  return std::min(1.0, cross * cross / lmax / lmid);
}

namespace {

double wedgesine2(const std::vector<Vertex_handle>& corners, int apex, const std::array<int, 2>& s,
                  const std::array<int, 2>& t) {
  const Point& o = corners[apex]->point();
  const Point& a = corners[s[0] == apex ? s[1] : s[0]]->point();
  const Point& b = corners[t[0] == apex ? t[1] : t[0]]->point();
  double ax = a.x() - o.x(), ay = a.y() - o.y(), bx = b.x() - o.x(), by = b.y() - o.y();
  double cross = ax * by - ay * bx;
  return cross * cross / ((ax * ax + ay * ay) * (bx * bx + by * by));
}

// True when p lies in the closed wedge at o from the direction of a round
// (counterclockwise or not, as the wedge turns) to that of b.
bool inwedge(const Point& o, const Point& a, const Point& b, const Point& p) {
  CGAL::Orientation turn = CGAL::orientation(o, a, b);
  if (turn == CGAL::COLLINEAR) return false;
  return CGAL::orientation(o, a, p) != -turn && CGAL::orientation(o, p, b) != -turn &&
         CGAL::angle(a, o, p) != CGAL::OBTUSE;
}

// The share of a squared sine by which the rounding of new points may move
// a triangle's angle off the wedge's it copies (a shell's points halve the
// wedge's sides).
const double kRounding = 1e-6;

// True when the vertex x lies in the closed triangle of the corner `apex`
// and the far ends of its segments s and t: at a corner of it, on one of
// its sides (a point on s or t, or on a segment joining the far ends), or
// inside it.
bool withinspan(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, int apex, const std::array<int, 2>& s,
                const std::array<int, 2>& t, Vertex_handle x) {
  const int fa = s[0] == apex ? s[1] : s[0], fb = t[0] == apex ? t[1] : t[0];
  const int c = x->info().corner;
  if (c == apex || c == fa || c == fb) return true;
  std::array<int, 2> sx[kMost];
  int n = segmentsof(cdt, x, sx, kMost);
  for (int k = 0; k < n; k++)
    if (ordered(sx[k]) == ordered(s) || ordered(sx[k]) == ordered(t) || ordered(sx[k]) == ordered({fa, fb}))
      return true;
  const Point &o = corners[apex]->point(), &a = corners[fa]->point(), &b = corners[fb]->point(), &p = x->point();
  CGAL::Orientation turn = CGAL::orientation(o, a, b);
  return turn != CGAL::COLLINEAR && CGAL::orientation(o, a, p) != -turn && CGAL::orientation(a, b, p) != -turn &&
         CGAL::orientation(b, o, p) != -turn;
}

// True when the vertex x is a point refinement put on the segment joining
// the far ends of the segments s and t from the corner `apex` (a closed
// fan's rim between them).
bool onrim(int apex, const std::array<int, 2>& s, const std::array<int, 2>& t, Vertex_handle x) {
  const VertexData& d = x->info();
  if (d.corner >= 0 || d.ends[0] < 0) return false;
  const int fa = s[0] == apex ? s[1] : s[0], fb = t[0] == apex ? t[1] : t[0];
  return ordered({d.ends[0], d.ends[1]}) == ordered({fa, fb});
}

// True when the triangle's smallest angle lies at a corner of the input,
// inside a wedge of two segments from it narrower than 60 degrees: that
// angle is the input's, and splitting the triangle would only make a
// smaller one at the same corner, chasing it down without end. A triangle
// thinner than the corner of a wedge whose squared sine is `wide` or more
// (no narrower than the asked angle) between the only two segments there
// (a corner of a polygon) is not held: a point inside the wedge (a hole's
// corner, a point refinement made) makes its angle, and the triangles that
// span such a wedge from segment to segment keep the asked angle. Where
// more segments meet (a fan) `widefan` stands for `wide`, and a triangle
// there thinner than the wedge is held only with its two other corners
// within the wedge's span (withinspan()): one past the free ends of an open
// fan stands on a point refinement made there, not on the input (a cell of
// 11.5 degrees at the point of a fan of 23, its third corner just past two
// free ends, where the runs made again were thrown away for it and the run
// ended on its budget with pieces 2e-11 from the fan's point).
bool incornerwedge(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, Face_handle f, int at, double wide,
                   double widefan) {
  Vertex_handle o = f->vertex(at);
  if (o->info().corner < 0) return false;
  std::array<int, 2> s[kMost];
  int n = segmentsof(cdt, o, s, kMost);
  const Point &u = f->vertex(Cdt0::ccw(at))->point(), &w = f->vertex(Cdt0::cw(at))->point();
  const double own = sine2(o->point(), u, w);
  for (int i = 0; i < n; i++) {
    for (int j = i + 1; j < n; j++) {
      const int corner = o->info().corner;
      if (!smallwedgeat(corners, s[i], s[j], corner)) continue;
      const Point &a = corners[s[i][0] == corner ? s[i][1] : s[i][0]]->point();
      const Point &b = corners[s[j][0] == corner ? s[j][1] : s[j][0]]->point();
      if (!inwedge(o->point(), a, b, u) || !inwedge(o->point(), a, b, w)) continue;
      // A squared sine is at most one: `wide` above it holds every such wedge.
      const double wedge = wedgesine2(corners, corner, s[i], s[j]);
      if (own >= (1 - kRounding) * wedge) return true;
      if (n > 2 && !(withinspan(cdt, corners, corner, s[i], s[j], f->vertex(Cdt0::ccw(at))) &&
                     withinspan(cdt, corners, corner, s[i], s[j], f->vertex(Cdt0::cw(at)))))
        continue;
      // At a corner narrower than the asked angle, a corner on the rim
      // between the far ends is a point refinement put there: the triangle
      // halves the wedge on it, and points on the wedge's two sides widen it
      // to the wedge's own angle. (At a wider one, as where a wheel's rim
      // meets a spoke at 45 degrees, the cells there stay as they were.)
      if (n > 2 && wedge < wide &&
          (onrim(corner, s[i], s[j], f->vertex(Cdt0::ccw(at))) || onrim(corner, s[i], s[j], f->vertex(Cdt0::cw(at)))))
        continue;
      if (wedge < (n > 2 ? widefan : wide)) return true;
    }
  }
  return false;
}

// True when the vertex x lies in the wedge at the corner `apex` between
// the segments s and t: at the corner, on one of the two segments, or
// inside the triangle of the corner and their far ends. Beyond the far ends
// (past the free ends of a fan, outside a thin inclusion) the input no
// longer holds the angle, and a thin triangle there is refined.
bool withinwedge(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, int apex, const std::array<int, 2>& s,
                 const std::array<int, 2>& t, Vertex_handle x) {
  if (x->info().corner == apex) return true;
  std::array<int, 2> sx[kMost];
  int n = segmentsof(cdt, x, sx, kMost);
  for (int k = 0; k < n; k++)
    if (ordered(sx[k]) == ordered(s) || ordered(sx[k]) == ordered(t)) return true;
  const Point& o = corners[apex]->point();
  const Point& a = corners[s[0] == apex ? s[1] : s[0]]->point();
  const Point& b = corners[t[0] == apex ? t[1] : t[0]]->point();
  CGAL::Orientation turn = CGAL::orientation(o, a, b);
  const Point& p = x->point();
  return turn != CGAL::COLLINEAR && CGAL::orientation(o, a, p) == turn && CGAL::orientation(a, b, p) == turn &&
         CGAL::orientation(b, o, p) == turn;
}

// True when `take` holds for a pair of segments through two corners of the
// triangle that meet at a corner of the input at less than 60 degrees (the
// two segments, the wedge's corner and its number, and whether the wedge is
// narrow, as smallwedge() tells them).
template <typename Take>
bool anywedge(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, Face_handle f, Take take) {
  std::array<int, 2> seg[3][kMost];
  int n[3];
  for (int v = 0; v < 3; v++) n[v] = segmentsof(cdt, f->vertex(v), seg[v], kMost);
  for (int v = 0; v < 3; v++) {
    int x = (v + 1) % 3;
    for (int i = 0; i < n[v]; i++) {
      for (int j = 0; j < n[x]; j++) {
        Point o;
        int apex;
        bool narrow;
        if (smallwedge(corners, seg[v][i], seg[x][j], &o, &apex, &narrow) && apex >= 0 &&
            take(seg[v][i], seg[x][j], o, apex, narrow))
          return true;
      }
    }
  }
  return false;
}

// True when the triangle lies in a wedge narrower than about 5 degrees at
// a corner of the input, with a corner on each of the wedge's two segments
// and no corner more than half as far again from the wedge's corner as
// another, its smallest angle no less than about the wedge's: its thinness
// is the wedge's. A thinner one is split as anywhere (two points close
// together on one side seen from the other). Such a wedge keeps its concentric
// shells; once a split has moved a point off them (without the shells a
// piece is split at its middle), splitting the triangles it left would fill
// the wedge with ever smaller ones, from its far ends towards its corner.
bool innarrowwedge(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, Face_handle f) {
  double own = sine2(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
  return anywedge(cdt, corners, f,
                  [&](const std::array<int, 2>& s, const std::array<int, 2>& t, const Point& o, int apex, bool) {
                    if (widewedge(corners, s, t) || own < 0.9 * wedgesine2(corners, apex, s, t)) return false;
                    double lo = HUGE_VAL, hi = 0;
                    bool inside = true;
                    for (int k = 0; k < 3 && inside; k++) {
                      inside = withinwedge(cdt, corners, apex, s, t, f->vertex(k));
                      double d = distance2(o, f->vertex(k)->point());
                      lo = std::min(lo, d), hi = std::max(hi, d);
                    }
                    return inside && lo > 0 && hi <= 2.25 * lo;
                  });
}

bool thinnerthanwedge(const Cdt0& cdt, Face_handle f) {
  if (activecorners == nullptr) return false;
  const std::vector<Vertex_handle>& corners = *activecorners;
  double own = sine2(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
  return anywedge(cdt, corners, f,
                  [&](const std::array<int, 2>& s, const std::array<int, 2>& t, const Point&, int apex, bool narrow) {
                    if (narrow || !widewedge(corners, s, t)) return false;
                    for (int k = 0; k < 3; k++)
                      if (f->vertex(k)->info().corner == apex || !withinwedge(cdt, corners, apex, s, t, f->vertex(k)))
                        return false;
                    return own < (1 - kRounding) * wedgesine2(corners, apex, s, t);
                  });
}

}  // namespace

double smallestinputangle(const Cdt0& cdt, const std::vector<Vertex_handle>& corners) {
  std::array<int, 2> s[kMost];
  double least = 1.0;
  for (const Vertex_handle& v : corners) {
    int n = segmentsof(cdt, v, s, kMost);
    const int at = v->info().corner;
    for (int i = 0; i < n; i++) {
      for (int j = i + 1; j < n; j++)
        if (smallwedgeat(corners, s[i], s[j], at)) least = std::min(least, wedgesine2(corners, at, s[i], s[j]));
    }
  }
  return std::asin(std::sqrt(least)) * 180.0 / M_PI;
}

bool narrowcorner(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, Vertex_handle v, double wide) {
  const int at = v->info().corner;
  if (at < 0) return false;
  std::array<int, 2> s[kMost];
  int n = segmentsof(cdt, v, s, kMost);
  for (int i = 0; i < n; i++) {
    for (int j = i + 1; j < n; j++)
      if (smallwedgeat(corners, s[i], s[j], at) && wedgesine2(corners, at, s[i], s[j]) < wide) return true;
  }
  return false;
}

int narrowfanwedges(const Cdt0& cdt, const std::vector<Vertex_handle>& corners) {
  std::array<int, 2> s[kMost];
  int wedges = 0;
  for (const Vertex_handle& v : corners) {
    const int n = segmentsof(cdt, v, s, kMost);
    if (n < 3) continue;
    const int at = v->info().corner;
    int narrow = 0;
    for (int i = 0; i < n; i++) {
      bool near = false;
      for (int j = 0; j < n && !near; j++)
        near = j != i && smallwedgeat(corners, s[i], s[j], at) && wedgesine2(corners, at, s[i], s[j]) < kNarrow2;
      narrow += near;
    }
    if (narrow > 1) wedges += narrow - 1;
  }
  return wedges;
}

bool nearfanpoint(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, const Point& p) {
  Vertex_handle nearest;
  double best = HUGE_VAL;
  for (const Vertex_handle& v : corners) {
    double d = distance2(v->point(), p);
    if (d < best) best = d, nearest = v;
  }
  std::array<int, 2> s[3];
  return nearest != Vertex_handle() && segmentsof(cdt, nearest, s, 3) > 2;
}

bool fixedbyinput(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, Face_handle f, double wide,
                  double widefan) {
  int shortest = edgeby(f, false);
  if (incornerwedge(cdt, corners, f, shortest, wide, widefan)) return true;
  double own = sine2(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
  Vertex_handle u = f->vertex(Cdt0::ccw(shortest)), w = f->vertex(Cdt0::cw(shortest));
  std::array<int, 2> su[kMost], sw[kMost];
  // Only a triangle beside segments can be held by the input.
  int nu = segmentsof(cdt, u, su, kMost);
  if (nu == 0) return false;
  int nw = segmentsof(cdt, w, sw, kMost);
  for (int i = 0; i < nu; i++) {
    for (int j = 0; j < nw; j++) {
      Point o;
      int apex;
      bool narrow;
      if (!smallwedge(corners, su[i], sw[j], &o, &apex, &narrow)) continue;
      if (apex >= 0 && (apex == u->info().corner || apex == w->info().corner)) continue;
      // A wider wedge that refinement fills: only the triangle at its
      // corner keeps the input's angle.
      if (!narrow && (apex < 0 || f->vertex(shortest)->info().corner != apex) && filledwedge(su[i], sw[j]))
        continue;
      if (apex >= 0 && !withinwedge(cdt, corners, apex, su[i], sw[j], f->vertex(shortest))) continue;
      // The edge across the wedge is the input's; a far corner that sees it
      // at less than the wedge's own angle is not: a point further out
      // beside it (between two shells twice as far apart, the triangle on
      // the inner one keeps atan(sin t / (2 - cos t)), 17.9 degrees in a
      // wedge of 20) widens it, without going nearer the corner.
      if (!narrow && apex >= 0 && own < (1 - kRounding) * wedgesine2(corners, apex, su[i], sw[j])) continue;
      double du = distance2(o, u->point()), dw = distance2(o, w->point());
      if (std::max(du, dw) <= 2.25 * std::min(du, dw)) return true;
    }
  }
  return innarrowwedge(cdt, corners, f);
}

bool thinstripat(const Cdt0& cdt, const std::vector<Vertex_handle>& corners, const std::array<double, 3>& ratio,
                 const std::array<double, 3>& filled, Point& at, double& facing) {
  std::set<std::pair<int, int> > boundary = boundarysegments(cdt);
  activeboundary = &boundary;
  activecorners = &corners;
  StripStacks stacks;
  activestacks = &stacks;
  bool found = false;
  for (auto e = cdt.finite_edges_begin(); e != cdt.finite_edges_end() && !found; ++e) {
    if (!cdt.is_constrained(*e)) continue;
    Vertex_handle a = e->first->vertex(Cdt0::cw(e->second)), b = e->first->vertex(Cdt0::ccw(e->second));
    Face_handle sides[2] = {e->first, e->first->neighbor(e->second)};
    Vertex_handle apex[2] = {e->first->vertex(e->second), cdt.tds().mirror_vertex(e->first, e->second)};
    for (int k = 0; k < 2 && !found; k++) {
      if (cdt.is_infinite(sides[k]) || !sides[k]->is_in_domain()) continue;
      activethinstrip = filled;
      if (alongthinstrip(cdt, a, b, apex[k])) continue;  // left unfilled
      activethinstrip = ratio;
      found = alongthinstrip(cdt, a, b, apex[k], &facing);
    }
    if (found) at = Point((a->point().x() + b->point().x()) / 2, (a->point().y() + b->point().y()) / 2);
  }
  activethinstrip.fill(kThinnestStrip);
  activestacks = nullptr;
  activecorners = nullptr;
  activeboundary = nullptr;
  return found;
}

bool refinemesh(Cdt0& cdt, const RefineRules& rules, std::size_t cap, Stops& stops) {
  FaceDataKeeper keeper;
  Criteria criteria(rules, keeper, cdt);
  CGAL::Null_mesher_level nulllevel;
  CGAL::Null_mesh_visitor nullvisitor;
  CGAL::Mesh_2::Clusters<Cdt0> clusters(cdt);
  EdgesLevel edges(cdt, clusters, nulllevel);
  edges.setstops(&stops);
  edges.setspare(rules.spare && !rules.clusters, rules.even, rules.thinwedges, rules.passedwedges, rules.minsine2);
  edges.setjunctions(rules.junctions);
  edges.setfreeends(rules.freeends);
  edges.setpinned(rules.pinned);
  edges.setfar(rules.farpieces);
  if (rules.belowinput && rules.corners) {
    const double degrees = smallestinputangle(cdt, *rules.corners);
    const double least = std::sin(degrees * M_PI / 180);
    if (degrees < 90) edges.setbelowinput(true, least * least);
  }
  FacesLevel faces(cdt, criteria, edges, stops);
  FacesVisitor visitor(faces, edges, nullvisitor, keeper, cdt);
  std::set<std::pair<int, int> > boundary = boundarysegments(cdt), closed = closedsegments(cdt), keep;
  if (rules.keepsegments == 1) keep = boundary;
  if (!rules.fillclosed) closed = boundedsegments(closed, boundary);
  stops.floor = splitfloor(cdt);
  ActiveRules active(rules, keep, boundary, closed, stops.floor);
  if (rules.clusters) clusters.create_clusters();
  edges.scan_triangulation();
  faces.scan_triangulation();
  // A step that makes no point is a refusal of one triangle or segment;
  // steps without a new point beyond every triangle's share mean the
  // mesher goes round in a circle of rounding, and it stops there.
  std::size_t idle = 0, start = cdt.number_of_vertices(), last = start;
  bool ended = true;
  while (!faces.is_algorithm_done()) {
    if (cap > 0 && last >= cap) {
      stops.budget = true;
      stops.cap = cap;
      ended = false;
      break;
    }
    faces.one_step(visitor);
    std::size_t now = cdt.number_of_vertices();
    idle = now == last ? idle + 1 : 0;
    last = now;
    if (idle > 8 * now + 1000) {
      stops.circling = true;
      ended = false;
      break;
    }
  }
  stops.points += cdt.number_of_vertices() - start;
  stops.thinstrip = std::max(stops.thinstrip, activestripfound);
  return ended;
}

}  // namespace trimesh
