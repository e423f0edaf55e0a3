// The first round's point budget, from the input's corners, its thin parts
// and the area bounds.
#include "triangle/triangle_budget.h"

#include "triangle/triangle_refine.h"

#include <algorithm>
#include <cmath>

namespace trimesh {

namespace {

// The sine of the narrowest wedge refinement fills (about 0.005 degrees).
const double kNarrowest = std::sqrt(kNarrow2);

// The distance from p to the segment a-b.
double segmentdistance(const Point& p, const Point& a, const Point& b) {
  double ux = b.x() - a.x(), uy = b.y() - a.y(), vx = p.x() - a.x(), vy = p.y() - a.y();
  double len2 = ux * ux + uy * uy, t = len2 > 0 ? (ux * vx + uy * vy) / len2 : 0;
  t = std::min(1.0, std::max(0.0, t));
  return std::hypot(vx - t * ux, vy - t * uy);
}

}  // namespace

double thindemand(const Cdt& cdt) {
  double demand = 0;
  for (auto e = cdt.finite_edges_begin(); e != cdt.finite_edges_end(); ++e) {
    if (!cdt.is_constrained(*e)) continue;
    Face_handle sides[2] = {e->first, e->first->neighbor(e->second)};
    int apex[2] = {e->second, cdt.tds().mirror_index(e->first, e->second)};
    const Point &a = e->first->vertex(Cdt::ccw(e->second))->point(), &b = e->first->vertex(Cdt::cw(e->second))->point();
    double length = std::hypot(b.x() - a.x(), b.y() - a.y()), gap = HUGE_VAL;
    for (int k = 0; k < 2; k++)
      if (!cdt.is_infinite(sides[k]) && sides[k]->is_in_domain())
        gap = std::min(gap, segmentdistance(sides[k]->vertex(apex[k])->point(), a, b));
    if (gap == HUGE_VAL || !(length > 0)) continue;
    demand += length / std::max(gap, length * kNarrowest);
  }
  return demand;
}

// A thin part takes about a point for each unit of its demand; twice that
// still ends a fault in memory that is there.
std::size_t firstbudget(const Cdt& cdt, double needed) {
  return 64 * (cdt.number_of_vertices() + (std::size_t)needed) + (std::size_t)(2 * thindemand(cdt)) + 100000;
}

}  // namespace trimesh
