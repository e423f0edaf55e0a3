// Refinement: the badness test of a triangle (angle, area bounds, the user
// test) and the mesher's two levels (segments, then triangles) run one step
// at a time, so that a cap on the vertex count can end a run that would not.
#include "triangle/triangle_refine.h"

#include "triangle/triangle.h"

// The visitor's header needs the levels declared first.
#include <CGAL/Mesh_2/Refine_edges_with_clusters.h>
#include <CGAL/Mesh_2/Refine_faces.h>
#include <CGAL/Mesh_2/Refine_edges_visitor.h>

#include <utility>

namespace trimesh {

namespace {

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
    Is_bad(const RefineRules& r, const FaceDataKeeper& k) : rules_(r), keeper_(k) {}

    CGAL::Mesh_2::Face_badness operator()(const Quality q) const {
      if (q.size() > 1) return CGAL::Mesh_2::IMPERATIVELY_BAD;
      if (q.sine() < rules_.minsine2) return CGAL::Mesh_2::BAD;
      return CGAL::Mesh_2::NOT_BAD;
    }

    CGAL::Mesh_2::Face_badness operator()(const Face_handle& fh, Quality& q) const {
      keeper_.restore(fh);
      const Point* p[3] = {&fh->vertex(0)->point(), &fh->vertex(1)->point(),
                           &fh->vertex(2)->point()};
      double l[3];
      for (int i = 0; i < 3; i++) l[i] = CGAL::squared_distance(*p[(i + 1) % 3], *p[(i + 2) % 3]);
      double cross = (p[1]->x() - p[0]->x()) * (p[2]->y() - p[0]->y()) -
                     (p[1]->y() - p[0]->y()) * (p[2]->x() - p[0]->x());
      double area = cross / 2;
      // The smallest angle lies between the two longest edges.
      double lmax = std::max(l[0], std::max(l[1], l[2]));
      double lmin = std::min(l[0], std::min(l[1], l[2]));
      double lmid = l[0] + l[1] + l[2] - lmax - lmin;
      q.first = (lmax > 0 && lmid > 0) ? cross * cross / (lmax * lmid) : 0.0;
      q.second = sizeratio(fh, area);
      if (q.second <= 1 && rules_.usertest && usertest(p, area)) q.second = 2;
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
    static bool usertest(const Point* p[3], double area) {
      int o = 0;
      for (int i = 1; i < 3; i++) {
        if (p[i]->x() < p[o]->x() || (p[i]->x() == p[o]->x() && p[i]->y() < p[o]->y())) o = i;
      }
      double c[3][2];
      for (int i = 0; i < 3; i++) {
        c[i][0] = p[(o + i) % 3]->x();
        c[i][1] = p[(o + i) % 3]->y();
      }
      return triunsuitable(c[0], c[1], c[2], area) != 0;
    }

    const RefineRules& rules_;
    const FaceDataKeeper& keeper_;
  };

  Criteria(const RefineRules& r, const FaceDataKeeper& k) : rules_(r), keeper_(k) {}
  Is_bad is_bad_object() const { return Is_bad(rules_, keeper_); }

 private:
  const RefineRules& rules_;
  const FaceDataKeeper& keeper_;
};

typedef CGAL::Mesh_2::Refine_edges_with_clusters<Cdt, CGAL::Mesh_2::Is_locally_conforming_Gabriel<Cdt> >
    EdgesLevel;
typedef CGAL::Mesh_2::Refine_faces<Cdt, Criteria, EdgesLevel> FacesLevel;
typedef CGAL::Triangulation_mesher_level_traits_2<Cdt>::Zone Zone;
typedef Cdt::Edge Edge;

// The segment level's visitor: the library's (which carries the in-domain
// marks across a split segment) plus the triangle data. The data is put back
// before the library's visitor tests the new triangles.
class EdgesVisitor {
 public:
  typedef CGAL::Mesh_2::Refine_edges_visitor<FacesLevel> Base;
  EdgesVisitor(FacesLevel& f, EdgesLevel& e, CGAL::Null_mesh_visitor& n, FaceDataKeeper& k, Cdt& t)
      : base_(f, e, n), keeper_(&k), cdt_(&t) {}
  CGAL::Null_mesh_visitor previous_level() const { return base_.previous_level(); }
  void before_conflicts(const Edge& e, const Point& p) { base_.before_conflicts(e, p); }
  void before_insertion(const Edge& e, const Point& p, Zone& z) {
    keeper_->record(z);
    base_.before_insertion(e, p, z);
  }
  void after_insertion(const Vertex_handle& v) {
    keeper_->restorestar(*cdt_, v);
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
  template <typename E, typename P>
  void before_insertion(E, P, Zone& z) { keeper_->record(z); }
  void after_insertion(const Vertex_handle& v) { keeper_->restorestar(*cdt_, v); }
  template <typename E, typename P, typename Z>
  void after_no_insertion(E, P, Z) const {}

 private:
  EdgesVisitor previous_;
  FaceDataKeeper* keeper_;
  Cdt* cdt_;
};

}  // namespace

bool refinemesh(Cdt& cdt, const RefineRules& rules, std::size_t cap) {
  FaceDataKeeper keeper;
  Criteria criteria(rules, keeper);
  CGAL::Null_mesher_level nulllevel;
  CGAL::Null_mesh_visitor nullvisitor;
  CGAL::Mesh_2::Clusters<Cdt> clusters(cdt);
  EdgesLevel edges(cdt, clusters, nulllevel);
  FacesLevel faces(cdt, criteria, edges);
  FacesVisitor visitor(faces, edges, nullvisitor, keeper, cdt);
  clusters.create_clusters();
  edges.scan_triangulation();
  faces.scan_triangulation();
  while (!faces.is_algorithm_done()) {
    if (cap > 0 && cdt.number_of_vertices() >= cap) return false;
    faces.one_step(visitor);
  }
  return true;
}

}  // namespace trimesh
