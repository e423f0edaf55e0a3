// The first round's point budget, from the input's corners, its small
// wedges and the area bounds.
#include "triangle/triangle_budget.h"

#include "triangle/triangle_refine.h"

#include <algorithm>
#include <cmath>

namespace trimesh {

namespace {

// The narrowest wedge refinement fills (about 0.005 degrees). A narrower
// one counts as that: its corner is left alone, yet the spike it opens
// into is filled.
const double kNarrowest = std::asin(std::sqrt(kNarrow2));

// The angle at v of the triangle f (v its corner i).
double cornerangle(Face_handle f, int i) {
  const Point &o = f->vertex(i)->point(), &a = f->vertex(Cdt::ccw(i))->point(), &b = f->vertex(Cdt::cw(i))->point();
  double ax = a.x() - o.x(), ay = a.y() - o.y(), bx = b.x() - o.x(), by = b.y() - o.y();
  return std::atan2(std::fabs(ax * by - ay * bx), ax * bx + ay * by);
}

// The demand of the wedges at v: its triangles are walked counterclockwise
// from a segment, their angles at v added up until the next segment.
double demandat(const Cdt& cdt, Vertex_handle v) {
  auto fc = cdt.incident_faces(v), done = fc;
  if (fc == nullptr) return 0;
  // Counterclockwise about v a triangle runs from the edge to its corner
  // after v to the edge to its corner before v. The walk starts at a
  // triangle whose first edge is a segment.
  bool found = false;
  do {
    if (fc->is_constrained(Cdt::cw(fc->index(v)))) {
      found = true;
      break;
    }
  } while (++fc != done);
  if (!found) return 0;
  done = fc;
  double demand = 0, angle = 0;
  bool inside = true;
  do {
    int i = fc->index(v);
    if (cdt.is_infinite(fc) || !fc->is_in_domain())
      inside = false;
    else
      angle += cornerangle(fc, i);
    // A segment as the triangle's last edge closes the wedge.
    if (fc->is_constrained(Cdt::ccw(i))) {
      if (inside && angle < M_PI / 3) demand += (M_PI / 3) / std::max(angle, kNarrowest);
      angle = 0;
      inside = true;
    }
  } while (++fc != done);
  return demand;
}

}  // namespace

double wedgedemand(const Cdt& cdt) {
  double demand = 0;
  for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) demand += demandat(cdt, v);
  return demand;
}

// A spike of the domain takes a point for about every unit of its demand
// (more for some, fewer for wedges near the narrow limit); four times that
// still ends a fault in memory that is there.
std::size_t firstbudget(const Cdt& cdt, double needed) {
  return 64 * (cdt.number_of_vertices() + (std::size_t)needed) + (std::size_t)(4 * wedgedemand(cdt)) + 100000;
}

}  // namespace trimesh
