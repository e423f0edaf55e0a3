// Refinement: the badness test of a triangle (angle, area bounds, the user
// test) and the mesher's two levels (segments, then triangles) run one step
// at a time, so that a cap on the vertex count can end a run that would not.
#include "triangle/triangle_refine.h"

#include "triangle/triangle.h"

// The visitor's header needs the levels declared first.
#include <CGAL/Mesh_2/Refine_edges_with_clusters.h>
#include <CGAL/Mesh_2/Refine_faces.h>
#include <CGAL/Mesh_2/Refine_edges_visitor.h>

#include <algorithm>
#include <array>
#include <cmath>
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
int segmentsof(const Cdt& cdt, Vertex_handle v, std::array<int, 2>* segs, int most) {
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
    Vertex_handle x = ec->first->vertex(Cdt::ccw(ec->second));
    if (x == v) x = ec->first->vertex(Cdt::cw(ec->second));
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

const int kMost = 16;  // segments looked at around one corner

// The corner two different segments share when they meet there at less
// than 60 degrees, else -1.
int smallwedge(const std::vector<Vertex_handle>& corners, const std::array<int, 2>& s,
               const std::array<int, 2>& t) {
  for (int a = 0; a < 2; a++) {
    for (int b = 0; b < 2; b++) {
      int apex = s[a];
      if (apex != t[b] || s[1 - a] == t[1 - b]) continue;
      const Point& o = corners[apex]->point();
      const Point& pa = corners[s[1 - a]]->point();
      const Point& pb = corners[t[1 - b]]->point();
      double ax = pa.x() - o.x(), ay = pa.y() - o.y(), bx = pb.x() - o.x(), by = pb.y() - o.y();
      double dot = ax * bx + ay * by;
      if (dot > 0 && 4 * dot * dot > (ax * ax + ay * ay) * (bx * bx + by * by)) return apex;
    }
  }
  return -1;
}

// The corners of the running refinement, for the conformity test, which the
// mesher builds itself.
thread_local const std::vector<Vertex_handle>* activecorners = nullptr;

// A segment piece is split when a vertex lies strictly inside the circle on
// it, except a point put on another segment meeting it at a small angle:
// those two would split each other towards their corner without end.
struct Conforming : CGAL::Mesh_2::Is_locally_conforming_Gabriel<Cdt> {
  typedef CGAL::Mesh_2::Is_locally_conforming_Gabriel<Cdt> Base;
  using Base::operator();

  bool operator()(const Cdt& tr, const Face_handle& fh, const int i) const {
    Vertex_handle va = fh->vertex(Cdt::cw(i)), vb = fh->vertex(Cdt::ccw(i));
    return conforms(tr, va, vb, fh->vertex(i)) && conforms(tr, va, vb, tr.tds().mirror_vertex(fh, i));
  }

  bool operator()(const Cdt& tr, const Vertex_handle& va, const Vertex_handle& vb) const {
    Face_handle fh;
    int i;
    if (!tr.is_edge(va, vb, fh, i)) return true;
    return operator()(tr, fh, i);
  }

 private:
  static bool conforms(const Cdt& tr, Vertex_handle va, Vertex_handle vb, Vertex_handle v) {
    if (tr.is_infinite(v)) return true;
    if (CGAL::angle(va->point(), v->point(), vb->point()) != CGAL::OBTUSE) return true;
    // A corner is never let off: a segment it encroaches may hide it from
    // the circumcentres of the triangles beside that segment.
    if (!activecorners || v->info().corner >= 0) return false;
    std::array<int, 2> piece = segmentends(va, vb), sv[kMost];
    if (piece[0] < 0) return false;
    int n = segmentsof(tr, v, sv, kMost);
    for (int k = 0; k < n; k++)
      if (smallwedge(*activecorners, piece, sv[k]) >= 0) return true;
    return false;
  }
};


class Criteria {
 public:
  // first: squared sine of the smallest angle; second: area over its bound
  // (above 1 the triangle must go whatever its shape). Triangles over their
  // size go first, largest first, then the worst shaped.
  struct Quality : public std::pair<double, double> {
    Quality() : std::pair<double, double>(0.0, 0.0) {}
    const double& size() const { return second; }
    const double& sine() const { return first; }
    bool operator<(const Quality& q) const {
      if (size() > 1) return q.size() > 1 ? size() > q.size() : true;
      if (q.size() > 1) return false;
      return sine() < q.sine();
    }
  };

  class Is_bad {
   public:
    Is_bad(const RefineRules& r, const FaceDataKeeper& k, const Cdt& t) : rules_(r), keeper_(k), cdt_(t) {}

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
      if (q.first < rules_.minsine2 && rules_.corners && fixedbyinput(cdt_, *rules_.corners, fh))
        q.first = 1.0;
      q.second = sizeratio(fh, area);
      if (q.second <= 1 && rules_.usertest && usertest(p, area, rules_.shift)) q.second = 2;
      return operator()(q);
    }

   private:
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
    const Cdt& cdt_;
  };

  Criteria(const RefineRules& r, const FaceDataKeeper& k, const Cdt& t) : rules_(r), keeper_(k), cdt_(t) {}
  Is_bad is_bad_object() const { return Is_bad(rules_, keeper_, cdt_); }

 private:
  const RefineRules& rules_;
  const FaceDataKeeper& keeper_;
  const Cdt& cdt_;
};

typedef CGAL::Mesh_2::Refine_edges_with_clusters<Cdt, Conforming>
    EdgesLevel;
typedef CGAL::Mesh_2::Refine_faces<Cdt, Criteria, EdgesLevel> FacesLevel;
typedef CGAL::Triangulation_mesher_level_traits_2<Cdt>::Zone Zone;
typedef Cdt::Edge Edge;

// Thrown when a new point, rounded, does not see every edge around the
// triangles it would replace from inside (segments crossing at angles too
// small for the arithmetic): joining it to them would fold triangles over.
// The refinement ends there, its triangulation untouched.
struct Unsplittable {};

// Each boundary edge of the zone is given from the triangle outside it; the
// new triangle on it must turn counterclockwise.
bool starshaped(const Cdt& cdt, const Zone& z, const Point& p) {
  for (const auto& e : z.boundary_edges) {
    Vertex_handle a = e.first->vertex(Cdt::cw(e.second)), b = e.first->vertex(Cdt::ccw(e.second));
    if (cdt.is_infinite(a) || cdt.is_infinite(b)) continue;
    Face_handle out = e.first;
    bool inside = false;
    for (Face_handle f : z.faces)
      if (f == out) inside = true;
    if (inside) std::swap(a, b);
    if (CGAL::orientation(a->point(), b->point(), p) != CGAL::LEFT_TURN) return false;
  }
  return true;
}

// A circumcentre replaces triangles of the domain only: one whose zone
// reaches past the domain's boundary lies outside it (a triangle so flat
// that rounding hid the segment its circumcentre encroaches).
bool withindomain(const Cdt& cdt, const Zone& z) {
  for (Face_handle f : z.faces)
    if (cdt.is_infinite(f) || !f->is_in_domain()) return false;
  return true;
}

// The split point of a segment piece, rounded, must lie on the piece or in
// one of its two triangles, in conflict with one of them: else the
// segment's zone is not the one the split is built on (a piece beside
// segments crossing at angles too small for the arithmetic).
bool onpiece(const Cdt& cdt, const Edge& e, const Point& p) {
  Cdt::Locate_type lt;
  int li;
  Face_handle at = cdt.locate(p, lt, li, e.first);
  if (lt == Cdt::EDGE) return true;
  Face_handle f = e.first, n = f->neighbor(e.second);
  bool fc = cdt.test_conflict(p, f), nc = cdt.test_conflict(p, n);
  return (fc || n == at) && (fc || nc);
}

// The segment of the piece being split, from before the insertion to after
// it (the mesher passes its visitors by value).
thread_local std::array<int, 2> pendingends = {-1, -1};

// The segment level's visitor: the library's (which carries the in-domain
// marks across a split segment) plus the triangle data. The data is put back
// before the library's visitor tests the new triangles.
class EdgesVisitor {
 public:
  typedef CGAL::Mesh_2::Refine_edges_visitor<FacesLevel> Base;
  EdgesVisitor(FacesLevel& f, EdgesLevel& e, CGAL::Null_mesh_visitor& n, FaceDataKeeper& k, Cdt& t)
      : base_(f, e, n), keeper_(&k), cdt_(&t) {}
  CGAL::Null_mesh_visitor previous_level() const { return base_.previous_level(); }
  void before_conflicts(const Edge& e, const Point& p) {
    if (!onpiece(*cdt_, e, p)) throw Unsplittable();
    base_.before_conflicts(e, p);
  }
  void before_insertion(const Edge& e, const Point& p, Zone& z) {
    if (!starshaped(*cdt_, z, p)) throw Unsplittable();
    keeper_->record(z);
    pendingends = segmentends(e.first->vertex(Cdt::ccw(e.second)), e.first->vertex(Cdt::cw(e.second)));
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
  Cdt* cdt_;
};

// The triangle level's visitor. The library tests the new triangles before
// this visitor hears of the insertion; the test itself restores their data
// (Criteria::Is_bad), and after_insertion catches the rest.
class FacesVisitor {
 public:
  FacesVisitor(FacesLevel& f, EdgesLevel& e, CGAL::Null_mesh_visitor& n, FaceDataKeeper& k, Cdt& t)
      : previous_(f, e, n, k, t), keeper_(&k), cdt_(&t) {}
  EdgesVisitor& previous_level() { return previous_; }
  template <typename E, typename P>
  void before_conflicts(E, P) const {}
  template <typename E>
  void before_insertion(E, const Point& p, Zone& z) {
    if (!withindomain(*cdt_, z) || !starshaped(*cdt_, z, p)) throw Unsplittable();
    keeper_->record(z);
  }
  void after_insertion(const Vertex_handle& v) { keeper_->restorestar(*cdt_, v); }
  template <typename E, typename P, typename Z>
  void after_no_insertion(E, P, Z) const {}

 private:
  EdgesVisitor previous_;
  FaceDataKeeper* keeper_;
  Cdt* cdt_;
};

}  // namespace

void numbercorners(Cdt& cdt, std::vector<Vertex_handle>& corners) {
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

bool fixedbyinput(const Cdt& cdt, const std::vector<Vertex_handle>& corners, Face_handle f) {
  int shortest = 0;
  double best = 0;
  for (int i = 0; i < 3; i++) {
    double l = distance2(f->vertex(Cdt::ccw(i))->point(), f->vertex(Cdt::cw(i))->point());
    if (i == 0 || l < best) best = l, shortest = i;
  }
  Vertex_handle u = f->vertex(Cdt::ccw(shortest)), w = f->vertex(Cdt::cw(shortest));
  std::array<int, 2> su[kMost], sw[kMost];
  int nu = segmentsof(cdt, u, su, kMost), nw = segmentsof(cdt, w, sw, kMost);
  for (int i = 0; i < nu; i++) {
    for (int j = 0; j < nw; j++) {
      int apex = smallwedge(corners, su[i], sw[j]);
      if (apex < 0 || apex == u->info().corner || apex == w->info().corner) continue;
      const Point& o = corners[apex]->point();
      double du = distance2(o, u->point()), dw = distance2(o, w->point());
      if (std::max(du, dw) <= 2.25 * std::min(du, dw)) return true;
    }
  }
  return false;
}

bool refinemesh(Cdt& cdt, const RefineRules& rules, std::size_t cap) {
  FaceDataKeeper keeper;
  Criteria criteria(rules, keeper, cdt);
  CGAL::Null_mesher_level nulllevel;
  CGAL::Null_mesh_visitor nullvisitor;
  CGAL::Mesh_2::Clusters<Cdt> clusters(cdt);
  EdgesLevel edges(cdt, clusters, nulllevel);
  FacesLevel faces(cdt, criteria, edges);
  FacesVisitor visitor(faces, edges, nullvisitor, keeper, cdt);
  if (rules.clusters) clusters.create_clusters();
  activecorners = rules.corners;
  edges.scan_triangulation();
  faces.scan_triangulation();
  // A step that makes no point is a refusal of one triangle or segment;
  // steps without a new point beyond every triangle's share mean the
  // mesher goes round in a circle of rounding, and it stops there.
  std::size_t idle = 0, last = cdt.number_of_vertices();
  while (!faces.is_algorithm_done()) {
    if (cap > 0 && last >= cap) return false;
    try {
      faces.one_step(visitor);
    } catch (const Unsplittable&) {
      return false;
    }
    std::size_t now = cdt.number_of_vertices();
    idle = now == last ? idle + 1 : 0;
    last = now;
    if (idle > 8 * now + 1000) return false;
  }
  return true;
}

}  // namespace trimesh
