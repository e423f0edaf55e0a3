// Exact checks of planar meshes for the mesher's tests; independent of the
// mesher's own arithmetic (GMP rationals from the doubles as given).
#include "meshcheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace tritest {

// Carries a mesher run from input to verdict: an Input lends its lists to a triangulateio record,
// the output is copied into a Result, and the checks compare the two. Where a check needs to know
// what became of an input segment, chain walks the output segments from one end to the other over
// the index built by piecesbypoint. Those walks look up input point numbers among the output
// points, so they rely on the input points coming first, which wellformed tests before walking.
// Numbers start at 1 and vectors at 0, hence the subtractions of 1. Areas and signs are rational;
// angles and gaps are doubles.
triangulateio Input::record() {
  triangulateio io = triangulateio();
  io.pointlist = points.data();
  io.numberofpoints = (int)points.size() / 2;
  io.pointattributelist = pointattributes.empty() ? nullptr : pointattributes.data();
  io.numberofpointattributes = numberofpointattributes;
  io.segmentlist = segments.empty() ? nullptr : segments.data();
  io.segmentmarkerlist = markers.empty() ? nullptr : markers.data();
  io.numberofsegments = (int)segments.size() / 2;
  io.holelist = holes.empty() ? nullptr : holes.data();
  io.numberofholes = (int)holes.size() / 2;
  io.regionlist = regions.empty() ? nullptr : regions.data();
  io.numberofregions = (int)regions.size() / 4;
  io.trianglelist = triangles.empty() ? nullptr : triangles.data();
  io.numberoftriangles = (int)triangles.size() / 3;
  io.numberofcorners = 3;
  io.triangleattributelist = triangleattributes.empty() ? nullptr : triangleattributes.data();
  io.numberoftriangleattributes = numberoftriangleattributes;
  io.trianglearealist = triangleareas.empty() ? nullptr : triangleareas.data();
  return io;
}

// Takes ownership of the lists, which must come from malloc. Absent lists may be null, since free
// accepts that, and the final reset leaves no dangling pointers in the caller's record.
Result takeresult(triangulateio& out) {
  Result r;
  for (int i = 0; i < out.numberofpoints; i++) r.points.push_back({out.pointlist[2 * i], out.pointlist[2 * i + 1]});
  for (int t = 0; t < out.numberoftriangles; t++)
    r.triangles.push_back({out.trianglelist[3 * t], out.trianglelist[3 * t + 1], out.trianglelist[3 * t + 2]});
  r.numberofpointattributes = out.numberofpointattributes;
  if (out.pointattributelist)
    r.pointattributes.assign(out.pointattributelist,
                             out.pointattributelist + out.numberofpoints * out.numberofpointattributes);
  r.numberofattributes = out.numberoftriangleattributes;
  if (out.triangleattributelist)
    r.attributes.assign(out.triangleattributelist,
                        out.triangleattributelist + out.numberoftriangles * out.numberoftriangleattributes);
  for (int s = 0; s < out.numberofsegments; s++) {
    r.segments.push_back({out.segmentlist[2 * s], out.segmentlist[2 * s + 1]});
    r.markers.push_back(out.segmentmarkerlist ? out.segmentmarkerlist[s] : 0);
  }
  std::free(out.pointlist);
  std::free(out.pointattributelist);
  std::free(out.pointmarkerlist);
  std::free(out.trianglelist);
  std::free(out.triangleattributelist);
  std::free(out.segmentlist);
  std::free(out.segmentmarkerlist);
  out = triangulateio();
  return r;
}

Input polygon(int n, double cx, double cy, double r, double from) {
  Input in;
  for (int k = 0; k < n; k++) {
    double t = from + 2 * M_PI * k / n;
    in.points.insert(in.points.end(), {cx + r * std::cos(t), cy + r * std::sin(t)});
    // The remainder closes the loop: for n = 4, k = 3 gives the segment from 4 back to 1.
    in.segments.insert(in.segments.end(), {k + 1, (k + 1) % n + 1});
    in.markers.push_back(1);
  }
  return in;
}

// A double converts to a rational without rounding, so the sign can be relied on: positive for
// counterclockwise, 0 only for points exactly in line. (0,0), (1,0), (0,1) gives 1.
mpq_class area2(const xy& a, const xy& b, const xy& c) {
  mpq_class ax(a[0]), ay(a[1]);
  return (mpq_class(b[0]) - ax) * (mpq_class(c[1]) - ay) - (mpq_class(b[1]) - ay) * (mpq_class(c[0]) - ax);
}

mpq_class meshedarea(const Result& r) {
  mpq_class sum = 0;
  // The terms are signed, so a clockwise triangle would take its area away instead of adding it.
  for (const auto& t : r.triangles) sum += area2(r.points[t[0] - 1], r.points[t[1] - 1], r.points[t[2] - 1]);
  return sum / 2;
}

namespace {

xy inputpoint(const Input& in, int number) {
  return {in.points[2 * (number - 1)], in.points[2 * (number - 1) + 1]};
}

// Twice the signed area of the triangle from the origin to a and b. Summed along a closed loop,
// the parts outside the loop cancel and twice the enclosed area remains.
mpq_class cross(const xy& a, const xy& b) {
  return mpq_class(a[0]) * mpq_class(b[1]) - mpq_class(a[1]) * mpq_class(b[0]);
}

// Stays squared because a square root would leave the rationals.
mpq_class dist2(const xy& a, const xy& b) {
  mpq_class dx = mpq_class(a[0]) - mpq_class(b[0]), dy = mpq_class(a[1]) - mpq_class(b[1]);
  return dx * dx + dy * dy;
}

// p on the segment ab: exactly, or within 1e-9 of its length.
bool onsegment(const xy& a, const xy& b, const xy& p, bool exact) {
  mpq_class d = area2(a, b, p);
  // d is the distance from the line times the length of ab, so the bound is set against the
  // squared length: for a length of 2, d may reach 4e-9, a distance of 2e-9.
  if (exact ? d != 0 : std::fabs(d.get_d()) > 1e-9 * dist2(a, b).get_d()) return false;
  // The projection of p on ab, scaled by the length of ab; from 0 to the squared length means
  // between the ends, both included. This part has no tolerance even when `exact` is false.
  mpq_class t = (mpq_class(p[0]) - mpq_class(a[0])) * (mpq_class(b[0]) - mpq_class(a[0])) +
                (mpq_class(p[1]) - mpq_class(a[1])) * (mpq_class(b[1]) - mpq_class(a[1]));
  return t >= 0 && t <= dist2(a, b);
}

struct Piece {
  int other, marker;
};

typedef std::multimap<int, Piece> Pieces;

// Enters each segment under both of its ends, so a chain can be followed whichever way the output
// lists its pieces.
Pieces piecesbypoint(const Result& r) {
  Pieces p;
  for (std::size_t s = 0; s < r.segments.size(); s++) {
    p.insert({r.segments[s][0], {r.segments[s][1], r.markers[s]}});
    p.insert({r.segments[s][1], {r.segments[s][0], r.markers[s]}});
  }
  return p;
}

// The output points from a to b along output segments on the input
// segment, each nearer to b; empty when the chain breaks. Of the pieces
// from a point that lie on the segment within the tolerance, the chain
// takes the one whose far end lies nearest its line: segments a billionth
// of a radian apart out of one point all lie within it near that point.
std::vector<int> chain(const Pieces& pieces, const Result& r, int a, int b, int marker, bool exact,
                       std::string& why) {
  std::vector<int> path(1, a);
  const xy &pa = r.points[a - 1], &pb = r.points[b - 1];
  while (path.back() != b) {
    int cur = path.back(), next = 0;
    mpq_class nearest;
    auto range = pieces.equal_range(cur);
    for (auto it = range.first; it != range.second; ++it) {
      const xy& q = r.points[it->second.other - 1];
      // Each step must come strictly nearer to b, which keeps the walk from turning back to a
      // point it has passed and makes it end.
      if (!onsegment(pa, pb, q, exact) || dist2(q, pb) >= dist2(r.points[cur - 1], pb)) continue;
      // A wrong marker on any fitting piece fails the whole chain at once, even if another piece
      // from this point carries the right one.
      if (it->second.marker != marker) {
        why = "a piece carries marker " + std::to_string(it->second.marker);
        return {};
      }
      // All candidates share the base ab, so comparing these areas compares their distances from
      // the line.
      mpq_class off = abs(area2(pa, pb, q));
      if (next == 0 || off < nearest) next = it->second.other, nearest = off;
    }
    if (next == 0) {
      why = "the chain breaks at point " + std::to_string(cur);
      return {};
    }
    path.push_back(next);
  }
  return path;
}

// The end of the boundary within `segments`, which holds two entries per segment: a boundary of 16
// gives 32.
std::size_t boundaryends(const Input& in) {
  return in.boundary < 0 ? in.segments.size() : 2 * (std::size_t)in.boundary;
}

}  // namespace

mpq_class inputarea(const Input& in) {
  mpq_class sum = 0;
  // For the unit square the four terms are 0, 1, 1 and 0, which halve to an area of 1; clockwise
  // hole loops count negative.
  for (std::size_t s = 0; s < boundaryends(in); s += 2)
    sum += cross(inputpoint(in, in.segments[s]), inputpoint(in, in.segments[s + 1]));
  return sum / 2;
}

mpq_class chainarea(const Input& in, const Result& r) {
  Pieces pieces = piecesbypoint(r);
  mpq_class sum = 0;
  for (std::size_t s = 0; s < boundaryends(in); s += 2) {
    std::string why;
    int marker = in.markers.empty() ? 1 : in.markers[s / 2];
    std::vector<int> path = chain(pieces, r, in.segments[s], in.segments[s + 1], marker, false, why);
    // A broken chain comes back empty and adds nothing here, so it shows only as a wrong area;
    // wellformed is the check that gives the reason.
    for (std::size_t k = 1; k < path.size(); k++) sum += cross(r.points[path[k - 1] - 1], r.points[path[k] - 1]);
  }
  return sum / 2;
}

double minangle(const Result& r) {
  double best = 180;
  for (const auto& t : r.triangles) {
    for (int k = 0; k < 3; k++) {
      const xy &a = r.points[t[k] - 1], &b = r.points[t[(k + 1) % 3] - 1], &c = r.points[t[(k + 2) % 3] - 1];
      double ux = b[0] - a[0], uy = b[1] - a[1], vx = c[0] - a[0], vy = c[1] - a[1];
      // atan2 of the cross and dot products needs no lengths and covers 0 to 180 degrees: sides
      // (1,0) and (1,1) give atan2(1, 1), 45 degrees.
      double angle = std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * 180 / M_PI;
      best = std::min(best, angle);
    }
  }
  return best;
}

::testing::AssertionResult wellformed(const Input& in, const Result& r, bool exact) {
  std::size_t n = in.points.size() / 2;
  if (r.points.size() < n) return ::testing::AssertionFailure() << "fewer points than the input";
  for (std::size_t i = 0; i < n; i++) {
    // Compared bit for bit in value, with no tolerance: the input points must pass through the
    // mesher unmoved and in order.
    if (r.points[i][0] != in.points[2 * i] || r.points[i][1] != in.points[2 * i + 1])
      return ::testing::AssertionFailure() << "point " << i + 1 << " is not input point " << i + 1;
  }
  std::map<std::pair<int, int>, int> uses;
  for (std::size_t t = 0; t < r.triangles.size(); t++) {
    for (int c : r.triangles[t]) {
      if (c < 1 || c > (int)r.points.size())
        return ::testing::AssertionFailure() << "triangle " << t + 1 << " names point " << c;
    }
    const auto& c = r.triangles[t];
    // Runs after the range check above, since it indexes the points by these corners. A triangle
    // of zero area fails too.
    if (area2(r.points[c[0] - 1], r.points[c[1] - 1], r.points[c[2] - 1]) <= 0)
      return ::testing::AssertionFailure() << "triangle " << t + 1 << " is not counterclockwise";
    // Ordering the two ends gives neighbours the same key: triangles 1-2-3 and 1-3-4 count edge
    // 1-3 twice and edge 1-2 once.
    for (int k = 0; k < 3; k++) uses[std::minmax(c[k], c[(k + 1) % 3])]++;
  }
  Pieces pieces = piecesbypoint(r);
  // The unseen count is added on the left because the sizes are unsigned and a subtraction could
  // wrap. With 10 segments and 1 unseen, s runs to 16, nine segments.
  for (std::size_t s = 0; s + 2 * (std::size_t)in.unseen < in.segments.size(); s += 2) {
    std::string why;
    int marker = in.markers.empty() ? 1 : in.markers[s / 2];
    if (chain(pieces, r, in.segments[s], in.segments[s + 1], marker, exact, why).empty())
      return ::testing::AssertionFailure() << "input segment " << s / 2 + 1 << ": " << why;
  }
  // An input without segments may yield a mesh whose hull is not listed as segments, so the edge
  // counts are judged only when there are some.
  if (!in.segments.empty()) {
    std::set<std::pair<int, int> > segs;
    for (const auto& s : r.segments) segs.insert(std::minmax(s[0], s[1]));
    for (const auto& u : uses) {
      if (u.second > 2) return ::testing::AssertionFailure() << "an edge of " << u.second << " triangles";
      if (u.second == 1 && !segs.count(u.first))
        return ::testing::AssertionFailure() << "edge " << u.first.first << "-" << u.first.second
                                             << " bounds the mesh but is no segment";
    }
  }
  return ::testing::AssertionSuccess();
}

namespace {

// The distance from p to the segment a-b.
double segmentgap(const xy& p, const xy& a, const xy& b) {
  double ux = b[0] - a[0], uy = b[1] - a[1], vx = p[0] - a[0], vy = p[1] - a[1];
  // Clamping t to 0..1 measures to the nearer end when p projects beyond the segment. A segment of
  // zero length gives t = 0, the distance to a point, which besidesegment uses for single points.
  double len2 = ux * ux + uy * uy, t = len2 > 0 ? std::min(1.0, std::max(0.0, (ux * vx + uy * vy) / len2)) : 0;
  return std::hypot(vx - t * ux, vy - t * uy);
}

}  // namespace

std::string besidesegment(const Input& in, const Result& r, double share) {
  const std::size_t n = in.points.size() / 2, seen = in.segments.size() / 2 - (std::size_t)in.unseen;
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
  for (std::size_t i = 0; i < n; i++)
    for (int k = 0; k < 2; k++) {
      lo[k] = std::min(lo[k], in.points[2 * i + k]);
      hi[k] = std::max(hi[k], in.points[2 * i + k]);
    }
  // The larger side of the bounding box sets the scale, so `share` means the same for inputs of
  // any size.
  const double near = share * std::max(hi[0] - lo[0], hi[1] - lo[1]);
  auto end = [&](std::size_t s, int k) { return inputpoint(in, in.segments[2 * s + k]); };
  // The points on the input segments' chains.
  Pieces pieces = piecesbypoint(r);
  // Points that split an input segment lie on it up to rounding, and would otherwise be reported
  // as lying very close to it.
  std::set<int> on;
  for (std::size_t s = 0; s < seen; s++) {
    std::string why;
    int marker = in.markers.empty() ? 1 : in.markers[s];
    for (int v : chain(pieces, r, in.segments[2 * s], in.segments[2 * s + 1], marker, false, why)) on.insert(v);
  }
  for (std::size_t v = n; v < r.points.size(); v++) {
    if (on.count((int)v + 1)) continue;
    const xy& p = r.points[v];
    for (std::size_t s = 0; s < seen; s++) {
      const double gap = segmentgap(p, end(s, 0), end(s, 1));
      if (!(gap < near)) continue;
      double other = HUGE_VAL;
      for (std::size_t t = 0; t < seen; t++)
        if (t != s) other = std::min(other, segmentgap(p, end(t, 0), end(t, 1)));
      for (std::size_t i = 1; i <= n; i++) {
        // Ends of segment s are left out by coordinates, not by number, so a repeated point at an
        // end does not count as another feature.
        const xy q = inputpoint(in, (int)i);
        if (q != end(s, 0) && q != end(s, 1)) other = std::min(other, segmentgap(p, q, q));
      }
      // With a gap of 1e-6, another feature 5e-4 away excuses the point and one 0.1 away does not.
      // Segments sharing a corner with s count as well, which excuses points deep in a corner.
      if (other <= 1000 * gap) continue;
      char at[200];
      std::snprintf(at, sizeof at, "new point %zu (%.17g %.17g) lies %.3g from input segment %zu", v + 1, p[0], p[1],
                    gap, s + 1);
      return at;
    }
  }
  return "";
}

double angleat(const xy& o, const xy& a, const xy& b) {
  double ux = a[0] - o[0], uy = a[1] - o[1], vx = b[0] - o[0], vy = b[1] - o[1];
  return std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * 180 / M_PI;
}

std::vector<double> inputangles(const Input& in) {
  int n = (int)in.points.size() / 2;
  // Zero-based neighbours of each point along the input segments, entered from both ends.
  std::vector<std::vector<int> > far(n);
  for (std::size_t k = 0; k + 1 < in.segments.size(); k += 2) {
    far[in.segments[k] - 1].push_back(in.segments[k + 1] - 1);
    far[in.segments[k + 1] - 1].push_back(in.segments[k] - 1);
  }
  auto at = [&](int i) { return xy{in.points[2 * i], in.points[2 * i + 1]}; };
  // Neighbours are not sorted by direction, so every pair is tried. A square's corner with a
  // diagonal gives 90, 45 and 45, and keeps 45.
  std::vector<double> least(n, 180);
  for (int i = 0; i < n; i++)
    for (std::size_t a = 0; a < far[i].size(); a++)
      for (std::size_t b = a + 1; b < far[i].size(); b++)
        least[i] = std::min(least[i], angleat(at(i), at(far[i][a]), at(far[i][b])));
  return least;
}

}  // namespace tritest
