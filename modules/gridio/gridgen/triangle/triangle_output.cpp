// Output lists: input points first and in order, new points after them;
// triangles of the domain counterclockwise from their lowest-numbered corner;
// every input segment as the chain of pieces refinement left of it, each
// piece with the segment's marker.
#include "triangle/triangle_output.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <vector>

namespace trimesh {

namespace {

// Numbers the points made here after the input points, in the order the
// triangulation lists them; returns all vertices by number.
std::vector<Vertex_handle> numberpoints(const triangulateio& in, Domain& d) {
  std::vector<Vertex_handle> byid(in.numberofpoints);
  for (auto v = d.cdt.finite_vertices_begin(); v != d.cdt.finite_vertices_end(); ++v) {
    if (v->info().id < 0) {
      v->info().id = (int)byid.size();
      byid.push_back(v);
    } else {
      byid[v->info().id] = v;
    }
  }
  return byid;
}

// Attributes of a new point: linear in the triangle of the unrefined
// triangulation that holds it (a point outside all of them takes those of
// its nearest corner's point).
void interpolate(const triangulateio& in, const Snapshot& before, const Point& p, double* attr) {
  int na = in.numberofpointattributes;
  Cdt0::Face_handle f = before.cdt->locate(p);
  double w[3] = {0, 0, 0};
  if (!before.cdt->is_infinite(f)) {
    const Point &a = f->vertex(0)->point(), &b = f->vertex(1)->point(), &c = f->vertex(2)->point();
    double area = CGAL::area(a, b, c);
    if (area > 0) {
      w[0] = CGAL::area(p, b, c) / area;
      w[1] = CGAL::area(a, p, c) / area;
      w[2] = CGAL::area(a, b, p) / area;
    }
  } else {
    int i = f->index(before.cdt->infinite_vertex());
    f = f->neighbor(i);
  }
  if (w[0] == 0 && w[1] == 0 && w[2] == 0) w[0] = 1;
  for (int k = 0; k < na; k++) attr[k] = 0;
  for (int j = 0; j < 3; j++) {
    int id = f->vertex(j)->info().id;
    if (id < 0 || id >= in.numberofpoints || before.cdt->is_infinite(f->vertex(j))) continue;
    for (int k = 0; k < na; k++) attr[k] += w[j] * in.pointattributelist[id * na + k];
  }
}

void collectpoints(const triangulateio& in, const Snapshot& before,
                   const std::vector<Vertex_handle>& byid, Output& o) {
  int n = in.numberofpoints, na = in.numberofpointattributes;
  o.numberofpointattributes = na;
  o.points.assign(in.pointlist, in.pointlist + 2 * n);
  o.pointattributes.assign(in.pointattributelist ? in.pointattributelist : nullptr,
                           in.pointattributelist ? in.pointattributelist + na * n : nullptr);
  o.pointmarkers.assign(n, 0);
  if (in.pointmarkerlist) o.pointmarkers.assign(in.pointmarkerlist, in.pointmarkerlist + n);
  for (std::size_t i = n; i < byid.size(); i++) {
    const Point& p = byid[i]->point();
    o.points.push_back(p.x());
    o.points.push_back(p.y());
    o.pointmarkers.push_back(0);
    if (na > 0) {
      o.pointattributes.resize(o.pointattributes.size() + na);
      interpolate(in, before, p, o.pointattributes.data() + i * na);
    }
  }
}

void collecttriangles(const triangulateio& in, const Switches& sw, Domain& d, Output& o) {
  int given = sw.refine ? in.numberoftriangleattributes : 0;
  o.numberoftriangleattributes = given + (sw.regionattrib ? 1 : 0);
  for (auto f = d.cdt.finite_faces_begin(); f != d.cdt.finite_faces_end(); ++f) {
    if (!f->is_in_domain()) continue;
    int c[3];
    for (int k = 0; k < 3; k++) c[k] = f->vertex(k)->info().id + 1;
    int first = (int)(std::min_element(c, c + 3) - c);
    for (int k = 0; k < 3; k++) o.triangles.push_back(c[(first + k) % 3]);
    int src = f->info().source;
    for (int k = 0; k < given; k++)
      o.triangleattributes.push_back(src >= 0 ? in.triangleattributelist[src * given + k] : 0.0);
    if (sw.regionattrib) o.triangleattributes.push_back(f->info().regionattr);
  }
}

bool bordersdomain(Domain& d, Vertex_handle a, Vertex_handle b) {
  Face_handle f;
  int i;
  if (!d.cdt.is_edge(a, b, f, i)) return false;
  Face_handle n = f->neighbor(i);
  return (!d.cdt.is_infinite(f) && f->is_in_domain()) || (!d.cdt.is_infinite(n) && n->is_in_domain());
}

// True when x is the corner b, or a point refinement put on the piece of a
// segment between the corners a and b.
bool onpiece(Vertex_handle a, Vertex_handle b, Vertex_handle x) {
  if (x == b) return true;
  const VertexData& d = x->info();
  const int s = a->info().corner, t = b->info().corner;
  return d.corner < 0 && s >= 0 && t >= 0 && ((d.ends[0] == s && d.ends[1] == t) || (d.ends[0] == t && d.ends[1] == s));
}

// The vertices from the corner a to the corner b of a constraint, next to
// each other on it: b, or the points refinement put between them, walked
// along the constrained edges. Refinement splits its pieces without telling
// the constraints, which list the corners only (see refinemesh()).
void piecechain(const Cdt& cdt, Vertex_handle a, Vertex_handle b, std::vector<Vertex_handle>& chain) {
  chain.clear();
  Vertex_handle prev, at = a;
  while (at != b) {
    Vertex_handle next;
    auto ec = cdt.incident_edges(at), done = ec;
    if (ec == nullptr) return;
    do {
      if (cdt.is_infinite(*ec) || !cdt.is_constrained(*ec)) continue;
      Vertex_handle x = ec->first->vertex(Cdt::ccw(ec->second));
      if (x == at) x = ec->first->vertex(Cdt::cw(ec->second));
      if (x != prev && onpiece(a, b, x)) next = x;
    } while (next == Vertex_handle() && ++ec != done);
    if (next == Vertex_handle()) return;
    chain.push_back(next);
    prev = at;
    at = next;
  }
}

void collectsegments(Domain& d, Output& o) {
  std::set<std::pair<int, int> > done;
  std::vector<Vertex_handle> chain;
  for (const Constraint& c : d.constraints) {
    if (!c.output) continue;
    auto v = d.cdt.vertices_in_constraint_begin(c.cid), end = d.cdt.vertices_in_constraint_end(c.cid);
    Vertex_handle prev = *v;
    for (++v; v != end; ++v) {
      piecechain(d.cdt, prev, *v, chain);
      for (Vertex_handle cur : chain) {
        int a = prev->info().id, b = cur->info().id;
        if (bordersdomain(d, prev, cur) && done.insert(std::minmax(a, b)).second) {
          o.segments.push_back(a + 1);
          o.segments.push_back(b + 1);
          o.segmentmarkers.push_back(c.marker);
          if (o.pointmarkers[a] == 0) o.pointmarkers[a] = c.marker;
          if (o.pointmarkers[b] == 0) o.pointmarkers[b] = c.marker;
        }
        prev = cur;
      }
      prev = *v;
    }
  }
}

template <class T>
T* copyout(const std::vector<T>& v, std::vector<void*>& taken) {
  if (v.empty()) return nullptr;
  T* p = (T*)std::malloc(v.size() * sizeof(T));
  if (!p) {
    for (void* q : taken) std::free(q);
    throw std::bad_alloc();
  }
  std::memcpy(p, v.data(), v.size() * sizeof(T));
  taken.push_back(p);
  return p;
}

}  // namespace

void collectoutput(const triangulateio& in, const Switches& sw, Domain& d, const Snapshot& before,
                   Output& o) {
  std::vector<Vertex_handle> byid = numberpoints(in, d);
  collectpoints(in, before, byid, o);
  collecttriangles(in, sw, d, o);
  if (sw.poly || sw.convex) collectsegments(d, o);
}

void handover(const Output& o, triangulateio& out) {
  std::vector<void*> taken;
  triangulateio r = triangulateio();
  r.pointlist = copyout(o.points, taken);
  r.pointattributelist = copyout(o.pointattributes, taken);
  r.pointmarkerlist = copyout(o.pointmarkers, taken);
  r.trianglelist = copyout(o.triangles, taken);
  r.triangleattributelist = copyout(o.triangleattributes, taken);
  r.segmentlist = copyout(o.segments, taken);
  r.segmentmarkerlist = copyout(o.segmentmarkers, taken);
  r.numberofpoints = (int)(o.points.size() / 2);
  r.numberofpointattributes = o.numberofpointattributes;
  r.numberoftriangles = (int)(o.triangles.size() / 3);
  r.numberofcorners = 3;
  r.numberoftriangleattributes = o.numberoftriangleattributes;
  r.numberofsegments = (int)o.segmentmarkers.size();
  out = r;
}

}  // namespace trimesh
