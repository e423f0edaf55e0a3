// The point budgets of refinement: the first round's, from the input's
// corners, its thin parts and the area bounds, the second round's, and the
// cap a round asking triunsuitable() raises to what the test asks.
#include "triangle/triangle_budget.h"

#include "triangle/triangle_refine.h"

#include <algorithm>
#include <cmath>

#include "triangle/triangle.h"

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

// The segments that meet at v, counted up to `most`.
int segmentsat(const Cdt& cdt, Vertex_handle v, int most) {
  if (cdt.is_infinite(v)) return 0;
  int segments = 0;
  auto e = cdt.incident_edges(v), done = e;
  if (e == nullptr) return 0;
  do {
    if (!cdt.is_infinite(*e) && cdt.is_constrained(*e)) segments++;
  } while (++e != done && segments < most);
  return segments;
}

// What the triangle f beside a piece spans, seen from its corner `apex`
// opposite the piece.
enum class Span {
  kWedge,   // a wedge, which refinement fills to its corner
  kStrip,   // a strip between segments, its width the apex's distance
  kClosed,  // a wedge within the narrowest, closed by a short rim
  kOpen,    // a wedge within the narrowest of two segments ending free side by side
};

// A strip where the apex is joined by a segment to an end of the piece at
// an angle wider than the narrowest wedge: refinement fills it to the
// strip's end. Where the apex is joined so to one end and within the
// narrowest wedge to the other, the triangle is a narrow wedge closed by a
// short rim: refinement keeps the wedge's thin triangles whole, and counted
// as a strip its sides asked for a million points each (a closed fan of
// two wedges 5e-8 degrees wide gave its second round under pq34 a budget of
// 3.1 million points, which it spent). Two segments alone at a corner
// within the narrowest wedge whose far ends are free, side by side, are
// an open wedge: the edge between those ends stands for a rim.
Span spanned(const Cdt& cdt, Face_handle f, int apex) {
  const Point& p = f->vertex(apex)->point();
  bool strip = false, wedge = false, rim = false, lone = false;
  for (int side = 1; side <= 2; side++) {
    int end = (apex + side) % 3, other = (apex + 3 - side) % 3;
    // The edge from the apex to `end` lies opposite `other`.
    if (!f->is_constrained(other) && segmentsat(cdt, f->vertex(apex), 2) == 1 &&
        segmentsat(cdt, f->vertex(end), 2) == 1)
      rim = true;
    if (!f->is_constrained(other) || cdt.is_infinite(f->vertex(end))) continue;
    const Point &e = f->vertex(end)->point(), &q = f->vertex(other)->point();
    double ux = p.x() - e.x(), uy = p.y() - e.y(), vx = q.x() - e.x(), vy = q.y() - e.y();
    double cross = ux * vy - uy * vx;
    if (cross * cross >= kNarrow2 * (ux * ux + uy * uy) * (vx * vx + vy * vy))
      strip = true;
    else
      wedge = true, lone = segmentsat(cdt, f->vertex(end), 3) == 2;
  }
  if (wedge && rim && lone && !strip) return Span::kOpen;
  return !strip ? Span::kWedge : wedge ? Span::kClosed : Span::kStrip;
}

// True when both sides of the edge (f, i) lie in the domain.
bool domainbothsides(const Cdt& cdt, Face_handle f, int i) {
  Face_handle g = f->neighbor(i);
  return !cdt.is_infinite(f) && !cdt.is_infinite(g) && f->is_in_domain() && g->is_in_domain();
}

// The length over the width of the strip between the piece a-b and a
// segment from its apex v that shares no end with it (a segment end a hair
// off a side, not an angle of the input): the sum of one over the width
// along the length on which they face each other, the width running
// linearly between the segment's ends there; 0: none. `free`: whether that
// segment has the domain on both sides.
double apexstripratio(const Cdt& cdt, const Point& a, const Point& b, Vertex_handle v, bool& free) {
  if (cdt.is_infinite(v)) return 0;
  const double ux = b.x() - a.x(), uy = b.y() - a.y(), u2 = ux * ux + uy * uy, u = std::sqrt(u2);
  double best = 0;
  auto e = cdt.incident_edges(v), done = e;
  if (e == nullptr || !(u2 > 0)) return 0;
  do {
    if (cdt.is_infinite(*e) || !cdt.is_constrained(*e)) continue;
    Vertex_handle p = e->first->vertex(Cdt::ccw(e->second)), q = e->first->vertex(Cdt::cw(e->second));
    if (cdt.is_infinite(p) || cdt.is_infinite(q)) continue;
    const Point &t0 = p->point(), &t1 = q->point();
    if (t0 == a || t0 == b || t1 == a || t1 == b) continue;
    // Along the piece, and off its line, of each end of the segment.
    const double s0 = (ux * (t0.x() - a.x()) + uy * (t0.y() - a.y())) / u2;
    const double s1 = (ux * (t1.x() - a.x()) + uy * (t1.y() - a.y())) / u2;
    const double h0 = (ux * (t0.y() - a.y()) - uy * (t0.x() - a.x())) / u;
    const double h1 = (ux * (t1.y() - a.y()) - uy * (t1.x() - a.x())) / u;
    if (!(h0 * h1 > 0) || s0 == s1) continue;
    const double lo = std::max(0.0, std::min(s0, s1)), hi = std::min(1.0, std::max(s0, s1));
    if (!(hi > lo)) continue;
    const double w0 = std::fabs(h0 + (h1 - h0) * (lo - s0) / (s1 - s0));
    const double w1 = std::fabs(h0 + (h1 - h0) * (hi - s0) / (s1 - s0));
    const double facing = (hi - lo) * u;
    const double r = std::fabs(w1 - w0) > 1e-9 * std::max(w0, w1) ? facing * std::log(w1 / w0) / (w1 - w0)
                                                                 : facing / std::max(w0, w1);
    if (r > best) best = r, free = domainbothsides(cdt, e->first, e->second);
  } while (++e != done);
  return best;
}

// The length over the width of the strip between the free piece a-b and a
// free segment from v parallel to it, not meeting it (a wedge); 0: none.
// `width` gains the strip's width.
double freestripratio(const Cdt& cdt, const Point& a, const Point& b, Vertex_handle v, double& width) {
  if (cdt.is_infinite(v)) return 0;
  const double ux = b.x() - a.x(), uy = b.y() - a.y(), u2 = ux * ux + uy * uy;
  double best = 0;
  auto e = cdt.incident_edges(v), done = e;
  if (e == nullptr) return 0;
  do {
    if (cdt.is_infinite(*e) || !cdt.is_constrained(*e) || !domainbothsides(cdt, e->first, e->second)) continue;
    Vertex_handle p = e->first->vertex(Cdt::ccw(e->second)), q = e->first->vertex(Cdt::cw(e->second));
    if (cdt.is_infinite(p) || cdt.is_infinite(q)) continue;
    const Point &t0 = p->point(), &t1 = q->point();
    if (t0 == a || t0 == b || t1 == a || t1 == b) continue;
    const double vx = t1.x() - t0.x(), vy = t1.y() - t0.y(), cross = ux * vy - uy * vx;
    if (!(cross * cross < kNarrow2 * u2 * (vx * vx + vy * vy))) continue;
    const double w = std::max(std::fabs(ux * (t0.y() - a.y()) - uy * (t0.x() - a.x())),
                              std::fabs(ux * (t1.y() - a.y()) - uy * (t1.x() - a.x()))) / std::sqrt(u2);
    const double p0 = (ux * (t0.x() - a.x()) + uy * (t0.y() - a.y())) / u2;
    const double p1 = (ux * (t1.x() - a.x()) + uy * (t1.y() - a.y())) / u2;
    const double facing = (std::min(1.0, std::max(p0, p1)) - std::max(0.0, std::min(p0, p1))) * std::sqrt(u2);
    if (w > 0 && facing > w && facing / w > best) best = facing / w, width = w;
  } while (++e != done);
  return best;
}

}  // namespace

FreeStrips freestrips(const Cdt& cdt, double thinnest) {
  FreeStrips s;
  for (auto e = cdt.finite_edges_begin(); e != cdt.finite_edges_end(); ++e) {
    if (!cdt.is_constrained(*e) || !domainbothsides(cdt, e->first, e->second)) continue;
    const Point &a = e->first->vertex(Cdt::ccw(e->second))->point(), &b = e->first->vertex(Cdt::cw(e->second))->point();
    Vertex_handle apex[2] = {e->first->vertex(e->second), cdt.tds().mirror_vertex(e->first, e->second)};
    double ratio[2], width[2] = {0, 0};
    for (int k = 0; k < 2; k++) {
      ratio[k] = freestripratio(cdt, a, b, apex[k], width[k]);
      // One thinner than the rounds fill is left unsplit.
      if (ratio[k] > 0 && ratio[k] * thinnest > 1) ratio[k] = 0;
    }
    for (int k = 0; k < 2; k++) {
      if (ratio[k] == 0) continue;
      // Each strip is seen from both its segments.
      s.strips += ratio[k] / 2;
      if (ratio[1 - k] == 0) s.graded += ratio[k];
      if (width[k] > s.width) s.width = width[k], s.at = CGAL::midpoint(a, apex[k]->point());
    }
  }
  return s;
}

// Above kSizePointAngle the second round places circumcentres, which grade
// the mesh away from pieces as short as a strip is wide far more slowly
// than size points: at 33 degrees two free segments 0.6 long and 1e-4 apart
// took 70,352 new points after the first round, four of them 1e-4 apart
// along 0.8 took 157,543, about 4 a unit of length over width to fill a
// strip and 3.5 for each side graded away from one, both growing with the
// angle's tangent squared.
double freestripcost(double angle, const FreeStrips& s) {
  const double t = std::tan(std::min(angle, 60.0) * M_PI / 180) / std::tan(33 * M_PI / 180);
  return (4 * s.strips + 3.5 * s.graded) * t * t;
}

double gradedstripcost(double angle, double ratio) {
  const double t = std::tan(std::min(angle, 60.0) * M_PI / 180) / std::tan(33 * M_PI / 180);
  return 8.5 * t * t * ratio;
}

double gradedstripratio(double angle, std::size_t room) {
  return gradedstripcost(angle, 1) / std::max<double>(1.0, (double)room);
}

ThinParts thinparts(const Cdt& cdt) {
  ThinParts thin;
  for (auto e = cdt.finite_edges_begin(); e != cdt.finite_edges_end(); ++e) {
    if (!cdt.is_constrained(*e)) continue;
    Face_handle sides[2] = {e->first, e->first->neighbor(e->second)};
    int apex[2] = {e->second, cdt.tds().mirror_index(e->first, e->second)};
    const Point &a = e->first->vertex(Cdt::ccw(e->second))->point(), &b = e->first->vertex(Cdt::cw(e->second))->point();
    double length = std::hypot(b.x() - a.x(), b.y() - a.y()), gap = HUGE_VAL;
    Span span = Span::kWedge;
    int near = 0;
    for (int k = 0; k < 2; k++) {
      if (cdt.is_infinite(sides[k]) || !sides[k]->is_in_domain()) continue;
      double g = segmentdistance(sides[k]->vertex(apex[k])->point(), a, b);
      if (g < gap) gap = g, span = spanned(cdt, sides[k], apex[k]), near = k;
    }
    if (gap == HUGE_VAL || !(length > 0)) continue;
    const bool strip = span == Span::kStrip;
    if (strip && gap < length * kThinnestStrip) thin.toothin = true;
    double piece = length / std::max(gap, length * (strip ? kThinnestStrip : kNarrowest));
    thin.wedged += piece;
    // An apex a hair off the piece with a segment from it along the piece
    // makes a strip, not a wedge, where that asks more: counted as the
    // narrowest wedge, a segment 0.6 long 5e-6 above a side asked 11,459
    // points, and the round ran out of its budget filling the strip with
    // 120,000.
    bool free = false;
    const double along = span == Span::kWedge ? apexstripratio(cdt, a, b, sides[near]->vertex(apex[near]), free) : 0;
    if (along > piece) {
      if (along > 1 / kThinnestStrip) thin.toothin = true;
      piece = std::min(along, 1 / kThinnestStrip);
      const int graded = (domainbothsides(cdt, e->first, e->second) ? 1 : 0) + (free ? 1 : 0);
      thin.besides.push_back({along, graded});
    }
    thin.demand += piece;
    // A closed wedge counts as the narrowest wedge, but with the strips:
    // the mesh about its rim is graded from pieces as short as the rim,
    // which at 33 degrees took 11,131 to 15,578 points about a closed fan
    // of two wedges 5e-8 degrees wide, more than an ordinary second round
    // grants (15,392 there).
    // Two segments alone at the wedge's corner whose sides end free, side
    // by side, are closed by their gap as by a rim: the mesh about the two
    // ends is graded from pieces as short as the gap (two segments 1e-9
    // radians apart ran out of the second round's budget under pq33 with
    // 30,641 cells, where closed by a rim they end by themselves with
    // 31,979). Not at a fan's point: there the larger budget let the tries
    // after it keep free cells of 24 to 28 degrees by the far ends, where
    // the runs ended at 33.
    if (span == Span::kOpen)
      thin.openwedges += piece;
    else if (span != Span::kWedge)
      thin.strips += piece;
    if (strip && gap < length * kThinnestStrip) thin.unfilled += piece;
  }
  return thin;
}

double filledbesides(const ThinParts& thin, const std::array<double, 3>& thinstrip) {
  double sum = 0;
  for (const ThinParts::Beside& b : thin.besides)
    if (1 / b.ratio >= thinstrip[b.graded]) sum += b.ratio;
  return sum;
}

// A thin part takes about a point for each unit of its demand; twice that
// still ends a fault in memory that is there.
std::size_t firstbudget(const Cdt& cdt, double needed, const ThinParts& thin, bool wedged) {
  const double demand = wedged ? thin.wedged : thin.demand;
  return 64 * (cdt.number_of_vertices() + (std::size_t)needed) + (std::size_t)(2 * demand) + 100000;
}

// Points for 33 degrees grow fast around a small feature: two segments a
// thousandth apart leave 2,134 vertices at the first round's angle and ask
// 4,479 more for 32 degrees, 23,068 for 33 and 39,429 for 33.5; a fan of
// wedges a billionth of a radian wide asks 11,231 beside its 237. Each
// narrow wedge more at a fan's point asks about 850 more, where the first
// round adds only a few vertices for it: a free fan of eight segments 1e-9
// radians apart asks 17,648 beside its 251, and ran out of 16,032.
const std::size_t kFanWedgePoints = 1024;

std::size_t secondbudget(std::size_t before, std::size_t firstcap, double strips, int fanwedges) {
  std::size_t bystrips = 4 * before + 1000 + (std::size_t)(2 * strips);
  const std::size_t byfeatures = 32 * before + 8000 + kFanWedgePoints * (std::size_t)fanwedges;
  return std::max(bystrips, std::min(firstcap, byfeatures));
}

// Across a strip of width w the angle t asks for pieces on both its sides
// no longer than about 2w/tan(t): about tan(t) points per length over width
// (a hole 1e-6 above the unit square's side, 0.6 long, filled at 20
// degrees with 232,800 points). Where a segment has the domain on its far
// side too, the mesh there is graded from those pieces to the domain's
// size, about 0.9 (tan(t) / tan(20))^2 more for each: two free segments
// 0.6 long took about 2.2 per length over width at 20 degrees (129,918
// points 1e-5 apart), about twice that at 30 (34,862 at 1e-4). A strip
// asking more than the grant only spends it: two free segments 1e-6 apart
// ended on both budgets (a million points), each flat triangle across the
// strip encroaching a piece on both sides.
std::size_t unfilledroom(std::size_t before) { return 128 * before + 8000; }

double thinneststrip(double angle, std::size_t grant, int graded) {
  const double tan20 = std::tan(20 * M_PI / 180);
  const double t = std::tan(std::min(angle, 60.0) * M_PI / 180) / tan20;
  const double points = tan20 * t + 0.9 * graded * t * t;
  return std::max(kThinnestStrip, points / std::max<double>(1.0, (double)grant));
}

}  // namespace trimesh

namespace trimesh {

namespace {

// True when triunsuitable() refuses the equilateral triangle of edge `edge`
// centred at (x, y), asked as refinemesh() asks it.
// The least a raised cap adds, in vertices.
const std::size_t kBase = 100000;

bool refuses(double x, double y, double edge, int shift) {
  const double r = edge / std::sqrt(3.0);
  double c[3][2];
  for (int i = 0; i < 3; i++) {
    // Smallest x first, the others counterclockwise.
    double t = M_PI * (210.0 + 120.0 * i) / 180.0;
    c[i][0] = std::ldexp(x + r * std::cos(t), shift);
    c[i][1] = std::ldexp(y + r * std::sin(t), shift);
  }
  double area = std::ldexp(std::sqrt(3.0) / 4 * edge * edge, 2 * shift);
  return triunsuitable(c[0], c[1], c[2], area) != 0;
}

}  // namespace

SizeDemand sizedemand(const Cdt& cdt, int shift, double floor) {
  SizeDemand d;
  const double kEquilateral = std::sqrt(3.0) / 4;
  for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
    if (!f->is_in_domain()) continue;
    d.cells++;
    const Point &a = f->vertex(0)->point(), &b = f->vertex(1)->point(), &c = f->vertex(2)->point();
    double area = std::fabs((b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x())) / 2;
    double x = (a.x() + b.x() + c.x()) / 3, y = (a.y() + b.y() + c.y()) / 3;
    double hi = std::max({std::hypot(b.x() - a.x(), b.y() - a.y()), std::hypot(c.x() - b.x(), c.y() - b.y()),
                          std::hypot(a.x() - c.x(), a.y() - c.y())});
    if (!refuses(x, y, hi, shift)) {
      d.triangles += 1;
      continue;
    }
    // Down by halves from the cell's own size, which is near the size asked
    // in a mesh on its way: a step or two a cell, then one more within a
    // factor of the square root of two.
    double lo = hi / 2;
    while (lo > floor && refuses(x, y, lo, shift)) hi = lo, lo /= 2;
    // One place out of reach decides the round.
    if (lo <= floor && refuses(x, y, floor, shift)) {
      d.at = Point(x, y);
      d.unreachable = true;
      return d;
    }
    lo = std::max(lo, floor);
    double mid = std::sqrt(lo * hi);
    if (!refuses(x, y, mid, shift)) lo = mid;
    d.triangles += std::max(1.0, area / (kEquilateral * lo * lo));
  }
  return d;
}

bool refinewithin(Cdt& cdt, const RefineRules& rules, std::size_t cap, double most, bool raise, Stops& stops) {
  if (!rules.usertest) return refinemesh(cdt, rules, cap, stops);
  if (cap == 0) cap = cdt.number_of_vertices() + kBase;
  // A budget an earlier round of these stops ran out stays told.
  bool earlier = stops.budget;
  stops.budget = false;
  // Raises by little mean the test refuses what its own size accepts (a
  // test of shape, or one that refuses at random): a few of them end it.
  for (int small = 0;;) {
    bool ended = refinemesh(cdt, rules, cap, stops);
    if (ended || !stops.budget) {
      stops.budget = stops.budget || earlier;
      return ended;
    }
    SizeDemand d = sizedemand(cdt, rules.shift, stops.floor);
    stops.demand = d.triangles;
    if (d.unreachable) {
      stops.unreachable = true;
      stops.unmet = d.at;
      return false;
    }
    if (d.triangles > most) {
      stops.asked = d.triangles;
      return false;
    }
    if (!raise) return false;
    // A mesh meeting a size holds about as many points as equilateral
    // triangles of that size would fill it with: the cap allows twice the
    // asked triangles beyond those there, so that a raise or two meets it.
    double extra = std::max(0.0, d.triangles - d.cells);
    if (extra < kBase && ++small > 8) return false;
    stops.budget = false;
    cap = cdt.number_of_vertices() + 2 * (std::size_t)extra + kBase;
  }
}

}  // namespace trimesh
