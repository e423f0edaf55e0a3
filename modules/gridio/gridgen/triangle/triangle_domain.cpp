// The input as a constrained triangulation: points in a spatial order,
// segments as constraints, the outer boundary the mesher must keep; then the
// domain: triangles eaten from the outside and from hole points, region data
// spread from region points, given triangles' data under r.
#include "triangle/triangle_domain.h"

#include <CGAL/Constrained_triangulation_2.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <numeric>

namespace trimesh {

namespace {

void insertpoints(const triangulateio& in, Domain& d) {
  int n = in.numberofpoints;
  std::vector<Point> pts;
  pts.reserve(n);
  for (int i = 0; i < n; i++) pts.emplace_back(in.pointlist[2 * i], in.pointlist[2 * i + 1]);
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  typedef CGAL::Spatial_sort_traits_adapter_2<K, CGAL::Pointer_property_map<Point>::type> Traits;
  CGAL::spatial_sort(order.begin(), order.end(), Traits(CGAL::make_property_map(pts)));
  d.points.assign(n, Vertex_handle());
  Face_handle hint;
  for (std::size_t i : order) {
    Vertex_handle v = d.cdt.insert(pts[i], hint);
    if (v->info().id < 0) v->info().id = (int)i;  // a repeated point keeps the first number
    d.points[i] = v;
    hint = v->face();
  }
}

bool constrained(const Cdt& cdt, Vertex_handle a, Vertex_handle b) {
  Face_handle f;
  int i;
  return cdt.is_edge(a, b, f, i) && f->is_constrained(i);
}

void addconstraint(Domain& d, Vertex_handle a, Vertex_handle b, int marker, bool output) {
  if (a == b || constrained(d.cdt, a, b)) return;
  d.constraints.push_back({d.cdt.insert_constraint(a, b), marker, output});
}

void insertsegments(const triangulateio& in, Domain& d) {
  for (int k = 0; k < in.numberofsegments; k++) {
    Vertex_handle a = d.points[in.segmentlist[2 * k] - 1];
    Vertex_handle b = d.points[in.segmentlist[2 * k + 1] - 1];
    int marker = in.segmentmarkerlist ? in.segmentmarkerlist[k] : 1;
    if (a == b) continue;
    // Overlapping segments are kept once, with the first marker.
    d.constraints.push_back({d.cdt.insert_constraint(a, b), marker, true});
  }
}

// The mesher keeps its points inside constrained edges: the convex hull is
// made of constraints whenever nothing else closes the domain.
void constrainhull(Domain& d, bool output) {
  if (d.cdt.dimension() < 2) return;
  std::vector<std::pair<Vertex_handle, Vertex_handle> > hull;
  auto fc = d.cdt.incident_faces(d.cdt.infinite_vertex()), done = fc;
  do {
    int i = fc->index(d.cdt.infinite_vertex());
    hull.emplace_back(fc->vertex(Cdt::ccw(i)), fc->vertex(Cdt::cw(i)));
  } while (++fc != done);
  for (auto& e : hull) addconstraint(d, e.first, e.second, 1, output);
}

// Under r the outline of the given triangles (edges of one triangle only)
// and every edge between two given triangles whose attributes or area bounds
// differ: a triangle of the mesh then never straddles a change of data.
// A bound that is not a positive number (zero, negative, NaN) is none, and
// all of those are the same.
double areabound(const triangulateio& in, int t) {
  double const a = in.trianglearealist[t];
  return a > 0 ? a : 0;
}

bool samedata(const triangulateio& in, const Switches& sw, int s, int t) {
  int na = in.numberoftriangleattributes;
  for (int k = 0; k < na; k++) {
    if (in.triangleattributelist[s * na + k] != in.triangleattributelist[t * na + k]) return false;
  }
  return !(sw.vararea && in.trianglearealist && areabound(in, s) != areabound(in, t));
}

void constrainoutline(const triangulateio& in, const Switches& sw, Domain& d) {
  std::map<std::pair<int, int>, std::vector<int> > users;
  for (int t = 0; t < in.numberoftriangles; t++) {
    const int* c = in.trianglelist + 3 * t;
    for (int k = 0; k < 3; k++) users[std::minmax(c[k] - 1, c[(k + 1) % 3] - 1)].push_back(t);
  }
  for (auto& u : users) {
    const std::vector<int>& t = u.second;
    if (t.size() == 2 && samedata(in, sw, t[0], t[1])) continue;
    addconstraint(d, d.points[u.first.first], d.points[u.first.second], 1, sw.convex && t.size() == 1);
  }
}

// Floods from `start` across unconstrained edges over the triangles `take`
// accepts, calling `act` on each once.
template <class Take, class Act>
void flood(Face_handle start, Take take, Act act) {
  if (!take(start)) return;
  std::vector<Face_handle> stack(1, start), seen;
  start->info().inzone = true;
  seen.push_back(start);
  while (!stack.empty()) {
    Face_handle f = stack.back();
    stack.pop_back();
    act(f);
    for (int i = 0; i < 3; i++) {
      Face_handle n = f->neighbor(i);
      if (f->is_constrained(i) || n->info().inzone || !take(n)) continue;
      n->info().inzone = true;
      seen.push_back(n);
      stack.push_back(n);
    }
  }
  for (Face_handle f : seen) f->info().inzone = false;
}

bool indomain(const Cdt& cdt, Face_handle f) { return !cdt.is_infinite(f) && f->is_in_domain(); }

void eat(Domain& d, Face_handle start) {
  flood(start, [&](Face_handle f) { return indomain(d.cdt, f); },
        [](Face_handle f) { f->set_in_domain(false); });
}

void eatoutside(Domain& d) {
  const Vertex_handle inf = d.cdt.infinite_vertex();
  auto fc = d.cdt.incident_faces(inf), done = fc;
  do {
    int i = fc->index(inf);
    if (!fc->is_constrained(i)) eat(d, fc->neighbor(i));
  } while (++fc != done);
}

Face_handle locate(Domain& d, const double* xy) {
  return d.cdt.locate(Point(xy[0], xy[1]));
}

bool anyindomain(const Domain& d) {
  for (auto f = d.cdt.finite_faces_begin(); f != d.cdt.finite_faces_end(); ++f)
    if (f->is_in_domain()) return true;
  return false;
}

// The number (from 1) of the hole point that ate the last triangle, or 0.
int eatholes(const triangulateio& in, Domain& d) {
  for (int h = 0; h < in.numberofholes; h++) {
    eat(d, locate(d, in.holelist + 2 * h));
    if (!anyindomain(d)) return h + 1;
  }
  return 0;
}

void spreadregions(const triangulateio& in, const Switches& sw, Domain& d) {
  for (int r = 0; r < in.numberofregions; r++) {
    const double* reg = in.regionlist + 4 * r;
    flood(locate(d, reg), [&](Face_handle f) { return indomain(d.cdt, f); },
          [&](Face_handle f) {
            f->info().regionattr = reg[2];
            if (!sw.vararea) return;
            // The bound goes with the region that labels the triangle, so a
            // later region point reaching it replaces an earlier one's.
            // Under r the triangle also keeps the bound of the given
            // triangle it lies in: the tighter of the two holds.
            int src = f->info().source;
            double given = sw.refine && src >= 0 && in.trianglearealist ? areabound(in, src) : 0;
            double own = reg[3] > 0 ? reg[3] : 0;
            f->info().areabound = given > 0 && (own <= 0 || given < own) ? given : own;
          });
  }
}

// Under r each triangle learns which given triangle holds its centroid; one
// outside all of them leaves the domain.
void assignsources(const triangulateio& in, const Switches& sw, Domain& d) {
  typedef CGAL::Triangulation_vertex_base_with_info_2<int, K> GVb;
  typedef CGAL::Constrained_triangulation_face_base_2<K> GFb;
  typedef CGAL::Triangulation_data_structure_2<GVb, GFb> GTds;
  typedef CGAL::Constrained_triangulation_2<K, GTds, CGAL::Exact_predicates_tag> Given;
  Given given;
  std::vector<Given::Vertex_handle> gv(in.numberofpoints);
  for (int i = 0; i < in.numberofpoints; i++) {
    gv[i] = given.insert(Given::Point(in.pointlist[2 * i], in.pointlist[2 * i + 1]));
    gv[i]->info() = i;
  }
  std::map<std::array<int, 3>, int> byCorners;
  for (int t = 0; t < in.numberoftriangles; t++) {
    std::array<int, 3> c;
    for (int k = 0; k < 3; k++) {
      c[k] = gv[in.trianglelist[3 * t + k] - 1]->info();
      given.insert_constraint(gv[in.trianglelist[3 * t + k] - 1], gv[in.trianglelist[3 * t + (k + 1) % 3] - 1]);
    }
    std::sort(c.begin(), c.end());
    byCorners.emplace(c, t);
  }
  Given::Face_handle hint;
  for (auto f = d.cdt.finite_faces_begin(); f != d.cdt.finite_faces_end(); ++f) {
    Point c = CGAL::centroid(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
    hint = given.locate(c, hint);
    int t = -1;
    if (!given.is_infinite(hint)) {
      std::array<int, 3> k = {hint->vertex(0)->info(), hint->vertex(1)->info(), hint->vertex(2)->info()};
      std::sort(k.begin(), k.end());
      auto it = byCorners.find(k);
      if (it != byCorners.end()) t = it->second;
    }
    f->info().source = t;
    if (t < 0) {
      f->set_in_domain(false);
    } else if (sw.vararea && in.trianglearealist) {
      f->info().areabound = areabound(in, t);
    }
  }
}

}  // namespace

void builddomain(const triangulateio& in, const Switches& sw, Domain& d) {
  insertpoints(in, d);
  if (sw.poly) insertsegments(in, d);
  if (sw.refine) {
    constrainoutline(in, sw, d);
  } else if (sw.convex || !sw.poly) {
    constrainhull(d, sw.convex);
  }
}

std::string markdomain(const triangulateio& in, const Switches& sw, Domain& d) {
  for (auto f = d.cdt.all_faces_begin(); f != d.cdt.all_faces_end(); ++f) {
    f->info() = FaceData();
    f->info().stale = false;
    f->set_in_domain(!d.cdt.is_infinite(f));
  }
  if (d.cdt.dimension() < 2) return "";
  if (sw.refine) assignsources(in, sw, d);
  if (sw.refine && !anyindomain(d)) return "triangulate: no given triangle covers any area";
  if (sw.poly && !sw.convex && !sw.refine && in.numberofsegments <= 0)
    return "triangulate: switch 'p' was given points and no segments: no segment encloses an area";
  if (sw.poly && !sw.convex && !sw.refine) eatoutside(d);
  if (!anyindomain(d))
    return "triangulate: the segments enclose no area: every triangle lies outside them";
  if (sw.poly) {
    if (int h = eatholes(in, d)) {
      char buf[120];
      std::snprintf(buf, sizeof buf, "triangulate: hole %d leaves no triangle: every triangle is reached from it", h);
      return buf;
    }
    spreadregions(in, sw, d);
  }
  return "";
}

}  // namespace trimesh
