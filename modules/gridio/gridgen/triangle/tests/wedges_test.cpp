// Inputs whose small angles once kept refinement going: fans of inner
// segments at one point, star polygons of thin spikes, a thin inclusion,
// holes touching segments, an open strip between two free segments, holes
// and segments a hair beside a side. Each
// runs in a child with a deadline; the mesh is checked there: not ended by
// the point budget (a row may let the first round spend its own where the
// second then meets the angle), well formed, area
// bounds held, no more cells than a generous bound, every triangle below
// the asked angle at an input angle that is smaller, and under Y no new
// point within rounding of a kept segment.
#include "triangle/triangle.h"

#include "child.h"
#include "meshcheck.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace wedges {

using namespace tritest;

void addloop(Input& in, const std::vector<double>& xy) {
  int first = (int)in.points.size() / 2 + 1, n = (int)xy.size() / 2;
  in.points.insert(in.points.end(), xy.begin(), xy.end());
  for (int i = 0; i < n; i++) {
    in.segments.push_back(first + i);
    in.segments.push_back(first + (i + 1) % n);
    in.markers.push_back(1);
  }
}

// A point (cx, cy) and n inner segments out of it, their lengths taken
// from `lengths` in turn, `step` radians apart from the direction `from`;
// `closed` joins their far ends by segments.
void addfan(Input& in, double cx, double cy, const std::vector<double>& lengths, int n, double step, double from,
            bool closed) {
  const int apex = (int)in.points.size() / 2 + 1;
  in.points.insert(in.points.end(), {cx, cy});
  for (int k = 0; k < n; k++) {
    double length = lengths[k % lengths.size()];
    in.points.insert(in.points.end(), {cx + length * std::cos(from + k * step), cy + length * std::sin(from + k * step)});
    in.segments.insert(in.segments.end(), {apex, apex + 1 + k});
    in.markers.push_back(2);
    if (closed && k > 0) {
      in.segments.insert(in.segments.end(), {apex + k, apex + 1 + k});
      in.markers.push_back(2);
    }
  }
}

// The unit square and n inner segments of length 0.4 out of (0.5, 0.5),
// `step` radians apart from the direction `from`; `closed` joins their far
// ends by segments. Steps
// below 1e-8 would put the segments within the check's tolerance of one
// another, where it cannot tell their chains apart.
Input fan(int n, double step, bool closed, double from = 0.3) {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  in.boundary = 4;
  addfan(in, 0.5, 0.5, {0.4}, n, step, from, closed);
  return in;
}

// The unit square and n free inner segments 0.35 long out of (0.4, 0.45),
// `step` radians apart from the direction `from`.
Input offfan(int n, double step, double from) {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  in.boundary = 4;
  addfan(in, 0.4, 0.45, {0.35}, n, step, from, false);
  return in;
}

// The same fan from the direction 0, its far ends joined by segments.
Input offclosedfan(int n, double step) {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  in.boundary = 4;
  addfan(in, 0.4, 0.45, {0.35}, n, step, 0, true);
  return in;
}

// The unit square alone: an ordinary input, for asked angles above the
// first round's.
Input unitsquare() {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  in.boundary = 4;
  return in;
}

// The unit square, an inner segment (0.2, 0.5)-(0.8, 0.5) and a free point
// `gap` above its middle: a feature far below the domain's size where no
// input angle is small
// (ptgap_1e-12.in of the planar probe inputs).
Input pointgap(double gap) {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  in.points.insert(in.points.end(), {0.2, 0.5, 0.8, 0.5, 0.5, 0.5 + gap});
  in.segments.insert(in.segments.end(), {5, 6});
  in.markers.push_back(2);
  return in;
}

// The unit square and two inner segments from x = 0.1 to 0.9, at y = 0.2
// and `gap` above it: a small feature where no input angle is small
// (s4p_kept_par.in of the planar probe inputs).
Input parallelpair(double gap) {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  in.boundary = 4;
  in.points.insert(in.points.end(), {0.1, 0.2, 0.9, 0.2, 0.1, 0.2 + gap, 0.9, 0.2 + gap});
  in.segments.insert(in.segments.end(), {5, 6, 7, 8});
  in.markers.insert(in.markers.end(), {2, 2});
  return in;
}

// A thin region of 1 degree whose short side stands on the lower side of
// the unit square, its sharp corner on that side too
// (sliver_side_1.in of the planar probe inputs).
Input sliverside() {
  Input in;
  in.points = {0, 0, 0.2, 0, 0.8, 0, 1, 0, 1, 1, 0, 1, 0.8, 0.010473038956930551};
  in.segments = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1, 2, 7, 7, 3};
  in.markers = {1, 1, 1, 1, 1, 1, 2, 2};
  in.regions = {0.7, 0.0052365194784652755, 2, 0.0001, 0.5, 0.5, 1, 0.01};
  return in;
}

// A star polygon of n corners at radii between 0.3 and 1 (a fixed
// sequence), so that neighbouring spikes face each other across thin strips
// outside the domain, as in repro-7786ab2/planar/in/star1000.in.
Input star(int n) {
  Input in;
  std::vector<double> xy;
  unsigned s = 12345;
  for (int i = 0; i < n; i++) {
    s = s * 1103515245u + 12345u;
    double r = 0.3 + 0.7 * ((s >> 8) & 0xffff) / 65535.0, t = 2 * M_PI * i / n;
    xy.push_back(r * std::cos(t));
    xy.push_back(r * std::sin(t));
  }
  addloop(in, xy);
  return in;
}

// A star of n spikes within a narrow sector, closed through the origin:
// tips at radius 1, `step` radians apart, the corners between them at radii
// from 0.3 to 0.6 (a fixed sequence). Its spikes, each under a hundredth
// of a degree, ask for some thousand points each, far more than the count
// of its corners says.
Input sectorstar(int n, double step) {
  Input in;
  std::vector<double> xy = {0, 0};
  unsigned s = 12345;
  for (int i = 0; i < n; i++) {
    xy.push_back(std::cos(i * step));
    xy.push_back(std::sin(i * step));
    if (i == n - 1) break;
    s = s * 1103515245u + 12345u;
    double r = 0.3 + 0.3 * ((s >> 8) & 0xffff) / 65535.0, t = (i + 0.5) * step;
    xy.push_back(r * std::cos(t));
    xy.push_back(r * std::sin(t));
  }
  addloop(in, xy);
  return in;
}

// A star of n thin spikes from a circle of radius 0.1 to radius 1, each
// ending in a blunt tip of two corners 2e-4 of a spike's step apart: no
// angle of the input is small, yet each spike is a thin strip that asks
// for some thousand points.
Input bluntstar(int n) {
  Input in;
  std::vector<double> xy;
  double step = 2 * M_PI / n;
  for (int k = 0; k < n; k++) {
    xy.push_back(0.1 * std::cos(k * step));
    xy.push_back(0.1 * std::sin(k * step));
    for (int side = -1; side <= 1; side += 2) {
      double t = (k + 0.5) * step + side * 1e-4 * step;
      xy.push_back(std::cos(t));
      xy.push_back(std::sin(t));
    }
  }
  addloop(in, xy);
  return in;
}

// The unit square holding a region of a 1 degree triangle
// (repro-7786ab2/planar/in/incl1.in).
Input inclusion() {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  addloop(in, {0.2, 0.2, 0.62795026949250898, 0.62054555857991056, 0.62054555857991056, 0.62795026949250898});
  in.regions = {0.9, 0.1, 1, 0, 0.48283194269080648, 0.48283194269080654, 2, 0};
  return in;
}

// The unit square holding a strip 0.6 long and `width` wide: a thin part
// the refinement fills along all of its length.
Input strip(double width) {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  addloop(in, {0.2, 0.5, 0.8, 0.5, 0.8, 0.5 + width, 0.2, 0.5 + width});
  return in;
}

// A rectangle 2 x 1.3 with two free segments 1.8 long, `gap` apart: an
// open strip whose first round spends its budget and whose second round
// still meets the angle.
Input freestrip(double gap) {
  Input in;
  addloop(in, {0, 0, 2, 0, 2, 1.3, 0, 1.3});
  in.boundary = 4;
  in.points.insert(in.points.end(), {0.1, 0.6, 1.9, 0.6, 0.1, 0.6 + gap, 1.9, 0.6 + gap});
  in.segments.insert(in.segments.end(), {5, 6, 7, 8});
  in.markers.insert(in.markers.end(), {2, 2});
  return in;
}

// The unit square and two inner segments, (x0, y)-(x1, y) and
// (u0, y + gap)-(u1, y + gap), turned by `turn` radians about (0.5, 0.5):
// a strip between two free segments, the domain on both sides of it.
Input freepair(double y, double x0, double x1, double u0, double u1, double gap, double turn) {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  in.boundary = 4;
  const double c = std::cos(turn), s = std::sin(turn);
  for (const xy& p : {xy{x0, y}, xy{x1, y}, xy{u0, y + gap}, xy{u1, y + gap}}) {
    double dx = p[0] - 0.5, dy = p[1] - 0.5;
    in.points.insert(in.points.end(), {0.5 + c * dx - s * dy, 0.5 + s * dx + c * dy});
  }
  in.segments.insert(in.segments.end(), {5, 6, 7, 8});
  in.markers.insert(in.markers.end(), {2, 2});
  return in;
}

// The unit square and a U of free segments: (0.8, 0.5)-(0.2, 0.5), up
// `gap` and back to (0.8, 0.5 + gap), turned by `turn` radians about
// (0.5, 0.5), the strip inside it too thin beside its length to fill
// (hairpin_g1e-06_t0.in and hairpin_g1e-06_t0.61.in of the planar look
// inputs).
Input hairpin(double gap, double turn = 0) {
  Input in = freepair(0.5, 0.8, 0.2, 0.2, 0.8, gap, turn);
  in.segments.insert(in.segments.end(), {6, 7});
  in.markers.push_back(2);
  return in;
}

// The box (0, 0)-(3, 2) with a stack of `n` free segments `gap` apart, the
// k-th from (0.9 + 0.01 k, 1 + k gap) to (2.1, 1 + k gap), each shorter than
// the one below, turned by `turn` radians about (1.5, 1): strips side by
// side, the middle segments with a strip on both sides.
Input freestack(int n, double gap, double turn) {
  Input in;
  addloop(in, {0, 0, 3, 0, 3, 2, 0, 2});
  in.boundary = 4;
  const double c = std::cos(turn), s = std::sin(turn);
  for (int k = 0; k < n; k++) {
    for (const xy& p : {xy{0.9 + 0.01 * k, 1 + k * gap}, xy{2.1, 1 + k * gap}}) {
      double dx = p[0] - 1.5, dy = p[1] - 1;
      in.points.insert(in.points.end(), {1.5 + c * dx - s * dy, 1 + s * dx + c * dy});
    }
    in.segments.insert(in.segments.end(), {5 + 2 * k, 6 + 2 * k});
    in.markers.push_back(2);
  }
  return in;
}

// The unit square with a hole whose lower side lies `gap` above the
// square's (gh_1e-08.in of the planar probe inputs): a strip 0.6 long
// between the two.
Input holegap(double gap) {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  addloop(in, {0.2, gap, 0.8, gap, 0.6, 0.3, 0.3, 0.35});
  in.holes = {0.5, 0.15};
  return in;
}

// The unit square with a hole 0.8 wide and 0.2 high whose upper side lies
// `gap` below the square's, both turned by `turn` radians about (0.5, 0.5)
// (holeun_g6e-06_w0.8_tl0.5_t63.in of the planar inputs): a strip 0.8 long
// between two sides of the domain, none of them along an axis.
Input turnedholeunder(double gap, double turn) {
  Input in;
  const double c = std::cos(turn), s = std::sin(turn);
  auto turned = [&](std::initializer_list<double> xy) {
    std::vector<double> t;
    for (auto p = xy.begin(); p != xy.end(); p += 2) {
      double dx = p[0] - 0.5, dy = p[1] - 0.5;
      t.insert(t.end(), {0.5 + c * dx - s * dy, 0.5 + s * dx + c * dy});
    }
    return t;
  };
  addloop(in, turned({0, 0, 1, 0, 1, 1, 0, 1}));
  addloop(in, turned({0.1, 0.8 - gap, 0.9, 0.8 - gap, 0.9, 1 - gap, 0.1, 1 - gap}));
  in.holes = turned({0.5, 0.9 - gap});
  return in;
}

// The unit square with an inner segment from x = `x0` to `x1` (0.8 long
// by default) `gap` below its upper side (gqa_1e-09.in of the planar probe
// inputs).
Input innergap(double gap, double x0 = 0.1, double x1 = 0.9) {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  in.boundary = 4;
  in.points.insert(in.points.end(), {x0, 1 - gap, x1, 1 - gap});
  in.segments.insert(in.segments.end(), {5, 6});
  in.markers.push_back(2);
  return in;
}

// The unit square under a box 0.5 high, their shared side from side to
// side, and an inner segment from x = `x0` to `x1` `gap` above that side:
// the domain lies beyond both (above_3e-05_L0.9.in of the planar inputs).
Input sideabove(double gap, double x0, double x1) {
  Input in;
  in.points = {0, 0, 1, 0, 1, 1, 0, 1, 0, 1.5, 1, 1.5, x0, 1 + gap, x1, 1 + gap};
  in.segments = {1, 2, 2, 3, 3, 6, 6, 5, 5, 4, 4, 1, 4, 3, 7, 8};
  in.markers = {1, 1, 1, 1, 1, 1, 1, 2};
  in.boundary = 6;
  return in;
}

// The unit square (or a box `side` wide and 1 high) with an inner segment
// from side to side `gap` below its upper side, its ends on the two sides
// (underfull1e-05.in of the planar probe inputs).
Input innerfull(double gap, double side = 1) {
  Input in;
  in.points = {0, 0, side, 0, side, 1 - gap, side, 1, 0, 1, 0, 1 - gap};
  in.segments = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1, 6, 3};
  in.markers = {1, 1, 1, 1, 1, 1, 2};
  in.boundary = 6;
  return in;
}

// The unit square (or a box `side` wide and 1 high) cut by two segments
// from side to side, y = 0.5 and y = 0.5 + width: a strip across the whole
// box between two regions (s4p_strip1e-6.in of the planar probe inputs,
// there 1e-6 wide).
Input crossstrip(double width, double side = 1) {
  Input in;
  double top = 0.5 + width;
  in.points = {0, 0, side, 0, side, 1, 0, 1, 0, 0.5, side, 0.5, side, top, 0, top};
  in.segments = {1, 2, 2, 6, 6, 7, 7, 3, 3, 4, 4, 8, 8, 5, 5, 1, 5, 6, 8, 7};
  in.markers = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2};
  in.boundary = 8;
  in.regions = {side / 2, 0.5 + width / 2, 2, 0.001, side / 2, 0.2, 1, 0.001};
  return in;
}

// The unit square with a triangular hole whose corner lies on its lower
// side (repro-7786ab2/planar/in/hole_touch_bnd.in).
Input holetouching() {
  Input in;
  in.points = {0, 0, 1, 0, 1, 1, 0, 1, 0.5, 0, 0.7, 0.3, 0.3, 0.3};
  in.segments = {1, 5, 5, 2, 2, 3, 3, 4, 4, 1, 5, 6, 6, 7, 7, 5};
  in.markers = {1, 1, 1, 1, 1, 2, 2, 2};
  in.holes = {0.5, 0.2};
  return in;
}

// The unit square whose left half is a hole, its side at x = 0.5 a segment
// of its own (repro-7786ab2/planar/in/hole_half.in); the three sides of the
// square within the hole come last.
Input holehalf() {
  Input in;
  in.points = {0, 0, 1, 0, 1, 1, 0, 1, 0.5, 0, 0.5, 1};
  in.segments = {5, 2, 2, 3, 3, 6, 5, 6, 1, 5, 6, 4, 4, 1};
  in.markers = {1, 1, 1, 2, 1, 1, 1};
  in.holes = {0.25, 0.5};
  in.unseen = 3;
  return in;
}

// The unit square with two inner segments 1e-3 apart, (0.1, 0.2)-(0.9, 0.2)
// and (0.1, 0.201)-(0.9, 0.201) (s4p_kept_par.in of the planar probe
// inputs): under Y the square's sides stay whole, the pair may be split.
Input keptpair() {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  in.boundary = 4;
  in.points.insert(in.points.end(), {0.1, 0.2, 0.9, 0.2, 0.1, 0.201, 0.9, 0.201});
  in.segments.insert(in.segments.end(), {5, 6, 7, 8});
  in.markers.insert(in.markers.end(), {3, 3});
  return in;
}

// The pentagon (0, 0) (3, 0) (3.4, 1.1) (2.2, 2.1) (-0.3, 1.6) and n inner
// segments of length `length` out of (1.2, 0.7), `step` radians apart from
// 0.3 radians; `closed` joins their far ends (as l5s_fanC_8_24d.in of the
// planar look inputs). Corner 6 is the fan's point.
Input pentafan(int n, double step, bool closed, double length = 0.8) {
  Input in;
  addloop(in, {0, 0, 3, 0, 3.4, 1.1, 2.2, 2.1, -0.3, 1.6});
  in.boundary = 5;
  addfan(in, 1.2, 0.7, {length}, n, step, 0.3, closed);
  return in;
}

// Ragged fans: segments of unequal lengths, whose shells reach their far
// ends at different rounds. The pentagon's fan with lengths 0.8, 0.55, 0.7
// in turn (g7_fanOr_* of the planar look inputs), and the box (0, 0)-(4, 3)
// with n segments out of (2, 1.5) from 0.2 radians (planar8_g8r_*).
Input raggedpentafan(int n, double step, bool closed) {
  Input in;
  addloop(in, {0, 0, 3, 0, 3.4, 1.1, 2.2, 2.1, -0.3, 1.6});
  in.boundary = 5;
  addfan(in, 1.2, 0.7, {0.8, 0.55, 0.7}, n, step, 0.3, closed);
  return in;
}

// The box with `m` fans of 7 segments of length 0.6, `step` radians
// apart, out of (1, 1), (3, 1) and (2, 2.2) in turn, the j-th from 0.3 + j
// radians (planar8_g8_multi*).
Input boxfans(int m, double step, bool closed) {
  Input in;
  addloop(in, {0, 0, 4, 0, 4, 3, 0, 3});
  in.boundary = 4;
  const double at[3][2] = {{1, 1}, {3, 1}, {2, 2.2}};
  for (int j = 0; j < m; j++) addfan(in, at[j][0], at[j][1], {0.6}, 7, step, 0.3 + j, closed);
  return in;
}

Input raggedboxfan(int n, double step, bool closed, const std::vector<double>& lengths) {
  Input in;
  addloop(in, {0, 0, 4, 0, 4, 3, 0, 3});
  in.boundary = 4;
  addfan(in, 2, 1.5, lengths, n, step, 0.2, closed);
  return in;
}

// The polygon `loop` holding the inner points `xy` after its corners and
// the inner segments `segments` between them.
Input loopwith(const std::vector<double>& loop, const std::vector<double>& xy, const std::vector<int>& segments) {
  Input in;
  addloop(in, loop);
  in.boundary = (int)loop.size() / 2;
  in.points.insert(in.points.end(), xy.begin(), xy.end());
  in.segments.insert(in.segments.end(), segments.begin(), segments.end());
  in.markers.insert(in.markers.end(), segments.size() / 2, 2);
  return in;
}

// The unit square with free segments from x = spans[k][0] to spans[k][1],
// the k-th at y = 0.5 + k gap, all turned by `turn` radians about the
// square's middle.
Input squarestack(const std::vector<xy>& spans, double gap, double turn) {
  const double c = std::cos(turn), s = std::sin(turn);
  auto turned = [c, s](double x, double y) {
    double dx = x - 0.5, dy = y - 0.5;
    return std::vector<double>{0.5 + c * dx - s * dy, 0.5 + s * dx + c * dy};
  };
  std::vector<double> square, inner;
  for (const xy& p : {xy{0, 0}, xy{1, 0}, xy{1, 1}, xy{0, 1}}) {
    std::vector<double> q = turned(p[0], p[1]);
    square.insert(square.end(), q.begin(), q.end());
  }
  std::vector<int> segments;
  for (std::size_t k = 0; k < spans.size(); k++) {
    for (double x : spans[k]) {
      std::vector<double> q = turned(x, 0.5 + k * gap);
      inner.insert(inner.end(), q.begin(), q.end());
    }
    segments.insert(segments.end(), {5 + 2 * (int)k, 6 + 2 * (int)k});
  }
  return loopwith(square, inner, segments);
}

// The lowest `kept` of `n` free segments 1 long, 1e-6 apart, each 0.3 right
// of the one below, the top one ending 0.3 past the unit square's right
// side, cut where they cross its sides (the inner parts of fan4_g1e-6_t0.in
// of the planar fan inputs): the lowest strip faces its neighbour over 0.4,
// the others over 0.7.
Input paststack(int n, int kept) {
  std::vector<xy> spans;
  for (int k = 0; k < kept; k++) {
    const double right = 1.3 - 0.3 * (n - 1 - k);
    spans.push_back({std::max(0.0, right - 1), std::min(1.0, right)});
  }
  return squarestack(spans, 1e-6, 0);
}

// The box (0, 0)-(3, 2) holding the inner points `xy` (numbered from 5)
// and the inner segments `segments` between them, given whole: rounded,
// the fans of the planar look inputs (in5/m*.in) below end by themselves.
Input box3x2(const std::vector<double>& xy, const std::vector<int>& segments) {
  return loopwith({0, 0, 3, 0, 3, 2, 0, 2}, xy, segments);
}

// The rectangle 3 x 2 with four parallel free segments 0.8 long, 1e-4
// apart, turned 13 degrees (strips4_0.0001.in of the planar probe inputs):
// three strips side by side, the domain beyond the outer two.
Input freestrips4() {
  return box3x2(
      {1.155242184954679, 0.71514556530540707, 1.9347382367828669, 0.89510640878049896,
       1.1552196898492446, 0.71524300231188553, 1.9347157416774325, 0.89520384578697743,
       1.1551971947438102, 0.71534043931836411, 1.9346932465719981, 0.895301282793456,
       1.1551746996383758, 0.71543787632484257, 1.9346707514665638, 0.89539871979993446},
      {5, 6, 7, 8, 9, 10, 11, 12});
}

// The 3 x 2 box with `n` (3 or 5) free segments 5e-5 apart about y = 1,
// each shorter than the one below and set off to its right
// (mstrip_5e-05_3_0.in and mstrip_5e-05_5_0.in of the planar probe inputs).
Input staggeredstrips(int n) {
  if (n == 3)
    return box3x2({1, 0.99992499999999995, 2, 0.99992499999999995, 1.0700000000000001, 0.99997499999999995, 1.97,
                   0.99997499999999995, 1.1400000000000001, 1.0000249999999999, 1.9399999999999999,
                   1.0000249999999999},
                  {5, 6, 7, 8, 9, 10});
  return box3x2({1, 0.99987499999999996, 2, 0.99987499999999996, 1.0700000000000001, 0.99992499999999995, 1.97,
                 0.99992499999999995, 1.1400000000000001, 0.99997499999999995, 1.9399999999999999,
                 0.99997499999999995, 1.21, 1.0000249999999999, 1.9100000000000001, 1.0000249999999999, 1.28,
                 1.000075, 1.8799999999999999, 1.000075},
                {5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
}

// The unit square with four free segments 1e-4 apart about y = 0.5, 0.6
// to 0.45 long, each shorter than the one below by 0.03 at both ends
// (four_1e-04.in of the planar strip inputs).
Input staggeredfour() {
  return loopwith({0, 0, 1, 0, 1, 1, 0, 1}, {0.20000000000000001, 0.5, 0.80000000000000004, 0.5, 0.23000000000000001, 0.50009999999999999,
                     0.78000000000000003, 0.50009999999999999, 0.26000000000000001, 0.50019999999999998,
                     0.76000000000000001, 0.50019999999999998, 0.29000000000000004, 0.50029999999999997,
                     0.73999999999999999, 0.50029999999999997},
                    {5, 6, 7, 8, 9, 10, 11, 12});
}

// The box (-0.2, -0.2)-(1.2, 1.2) with two free segments 0.6 long, 1e-4
// apart, side by side, turned 45 degrees about (0.5, 0.5)
// (st2_g0.0001_s0_t45.in of the planar strip inputs).
Input turnedpairbox() {
  return loopwith({-0.2, -0.2, 1.2, -0.2, 1.2, 1.2, -0.2, 1.2},
                  {0.2878679656440357, 0.2878679656440358, 0.7121320343559643, 0.7121320343559643,
                   0.28779725496591707, 0.2879386763221544, 0.7120613236778456, 0.712202745034083},
                  {5, 6, 7, 8});
}

// The unit square and a free fan of five segments 0.35 long, 1e-7 radians
// apart, out of its centre towards 70.7 degrees (fanfree_n5_g1e-07.in of
// the planar fan inputs).
Input freefan5tight() {
  return loopwith({0, 0, 1, 0, 1, 1, 0, 1}, {0.5, 0.5, 0.6154754685193344, 0.830401900978551, 0.6154754354791437, 0.8304019125260962,
                     0.6154754024389519, 0.830401924073638, 0.6154753693987589, 0.8304019356211767,
                     0.6154753363585648, 0.830401947168712},
                    {5, 6, 5, 7, 5, 8, 5, 9, 5, 10});
}

// A pentagon with a fan of twelve segments 0.4 long, 1e-9 radians apart,
// out of its corner (0.85, 0.14) into it (fanbnd_n12_g1e-09.in of the
// planar fan inputs).
Input cornerfan12tight() {
  std::vector<int> spokes;
  for (int k = 6; k <= 17; k++) spokes.insert(spokes.end(), {2, k});
  return loopwith({0.4945566302232629, -0.20708582910808904, 0.850821229665676, 0.14373540055758693,
                   1.207085829108089, 0.4945566302232629, 0.5054433697767371, 1.207085829108089,
                   -0.20708582910808904, 0.5054433697767371},
                  {0.5701642475006995, 0.42874708165513087, 0.5701642472156878, 0.42874708137447387,
                   0.570164246930676,  0.4287470810938168,  0.5701642466456645, 0.42874708081316,
                   0.5701642463606529, 0.42874708053250293, 0.5701642460756411, 0.42874708025184594,
                   0.5701642457906294, 0.42874707997118894, 0.5701642455056177, 0.42874707969053194,
                   0.5701642452206059, 0.42874707940987494, 0.5701642449355944, 0.42874707912921806,
                   0.5701642446505828, 0.42874707884856106, 0.570164244365571,  0.428747078567904},
                  spokes);
}

// An open ragged fan of 8 segments 23.49 degrees apart out of (0.75, 0.7),
// 0.17 to 0.29 long (the first fan of in5/m012.in).
Input box3x2raggedfan() {
  return box3x2({0.75, 0.69999999999999996, 0.69781469790967188, 0.89532281402307168, 0.57074213178680211,
                 0.9257868430968943, 0.5029636554041611, 0.83170955154184656, 0.56194435641886709,
                 0.71505241123718033, 0.49504025136166974, 0.61264795539225714, 0.6267395742966636,
                 0.58744622204180119, 0.66177869015785062, 0.50288261924128996, 0.74760899374604706,
                 0.48007381205224342},
                {5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 5, 11, 5, 12, 5, 13});
}

// The segments from point 5 to each of the `n` points after it: box3x2()'s
// fan whose point comes first.
std::vector<int> spokes(int n) {
  std::vector<int> s;
  for (int k = 6; k <= 5 + n; k++) s.insert(s.end(), {5, k});
  return s;
}

// An open fan of 30 segments 0.7 long, 7 degrees apart, out of (1.5, 0.6),
// spanning -11.5 to 191.5 degrees (of30_7_t0.in of the planar fan inputs).
Input box3x2openfan30() {
  return box3x2(
      {1.5, 0.59999999999999998, 2.1859472932345807, 0.46044244590796185, 2.1978421336131895, 0.5450786329905084,
       2.1993337551073004, 0.63053357115573505, 2.1903999210760619, 0.71553332410247417, 2.171173814407735,
       0.79881074129274565, 2.1419420520695871, 0.87912434824767216, 2.103140412309068, 0.95527685407249274,
       2.0553473382038647, 1.0261330003061042, 1.9992753144079272, 1.0906364850098955, 1.9357602456463339,
       1.1478257097966895, 1.8657489953011643, 1.1968481150478643, 1.7902852698593674, 1.2369728896135803,
       1.7104940596529912, 1.2676018655237589, 1.6275648678445034, 1.288278435294768, 1.5427339776743998,
       1.2986943588953068, 1.4572660223256002, 1.2986943588953068, 1.3724351321554968, 1.2882784352947683,
       1.2895059403470088, 1.2676018655237589, 1.2097147301406328, 1.2369728896135803, 1.1342510046988361,
       1.1968481150478647, 1.0642397543536664, 1.1478257097966897, 1.0007246855920728, 1.0906364850098953,
       0.9446526617961355, 1.0261330003061047, 0.89685958769093199, 0.95527685407249274, 0.85805794793041323,
       0.87912434824767249, 0.82882618559226495, 0.79881074129274576, 0.80960007892393815, 0.71553332410247461,
       0.80066624489269955, 0.63053357115573527, 0.80215786638681041, 0.54507863299050829, 0.8140527067654193,
       0.46044244590796213},
      spokes(30));
}

// An open fan of 15 segments 0.7 long, 1e-9 radians apart, out of
// (1.5, 0.6) towards 111.2 degrees (of15_1e-9r_t0.37.in of the planar fan
// inputs).
Input box3x2openfan15tight() {
  return box3x2(
      {1.5, 0.59999999999999998, 1.2468692021929306, 1.2526291436961396, 1.2468692015403016, 1.2526291434430088,
       1.2468692008876725, 1.2526291431898779, 1.2468692002350432, 1.2526291429367473, 1.2468691995824139,
       1.2526291426836165, 1.2468691989297849, 1.2526291424304856, 1.2468691982771558, 1.252629142177355,
       1.2468691976245267, 1.2526291419242241, 1.2468691969718975, 1.2526291416710933, 1.2468691963192684,
       1.2526291414179624, 1.2468691956666393, 1.2526291411648316, 1.2468691950140101, 1.2526291409117007,
       1.246869194361381, 1.2526291406585699, 1.2468691937087519, 1.2526291404054393, 1.2468691930561226,
       1.2526291401523084},
      spokes(15));
}

// An open fan of 6 segments 0.355 long, 24.79 degrees apart, out of
// (0.75, 0.7) and a closed ragged fan of 5 segments 0.12 to 0.26 long,
// 25.92 degrees apart, out of (2.25, 0.7) (in5/m003.in).
Input box3x2twofans() {
  return box3x2({0.75, 0.69999999999999996, 0.41489875240457341, 0.81676629074523421, 0.39681629011255848,
                 0.66552566368216048, 0.44380403842668259, 0.52063655358294558, 0.54720502197375365,
                 0.40879318400534259, 0.68796874780087092, 0.35060146459233682, 0.84016104898908384,
                 0.35678257905578276, 2.25, 0.69999999999999996, 2.0906458509308128, 0.78271103774892126,
                 2.1260720876521102, 0.70327113737453351, 2.1325036399127391, 0.64668377769801322,
                 2.1173529206340387, 0.54007730453655567, 2.189066853282478, 0.45107635438805105},
                {5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 5, 11, 12, 13, 12, 14, 12, 15, 12, 16, 12, 17, 13, 14, 14, 15,
                 15, 16, 16, 17});
}

// A wheel of 13 segments 0.26 to 0.58 long, 27.69 degrees apart, out of
// (1.4, 1), the far ends of the first and the last joined, which meet the
// first at 49.3 degrees (in5/s029_k13.in).
Input box3x2raggedwheel() {
  return box3x2({1.3999999999999999, 1, 1.9641060678681845, 1.0879233261442611, 1.7897653759032826,
                 1.2889519043681472, 1.5576581670708556, 1.3267664277266835, 1.3818919580698006, 1.5357182554879001,
                 1.2682281712756642, 1.231694303306107, 1.0410953600762893, 1.2302308784099083, 0.99350629281523084,
                 1.0354716204861714, 1.098993629536378, 0.87405437533294827, 1.0275413891063652, 0.54981518745450075,
                 1.3176149488474722, 0.60939995096406863, 1.4701302220748942, 0.75186912421434171, 1.6324745891561152,
                 0.75480361201942014, 1.8206441524318906, 0.85652827981573854},
                {5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 5, 11, 5, 12, 5, 13, 5, 14, 5, 15, 5, 16, 5, 17, 5, 18, 6, 18});
}

// The square (-1.5, -1.5) (1.5, 1.5) holding a closed wheel of 13
// segments 0.50 to 0.88 long, 27.69 degrees apart, out of (0.011, -0.013),
// each far end joined to the next: a rim meets its spoke at 48.8 degrees
// and the next rim at 103 (in/w6_k13.in of the planar look inputs).
Input boxclosedwheel() {
  Input in;
  addloop(in, {-1.5, -1.5, 1.5, -1.5, 1.5, 1.5, -1.5, 1.5});
  in.boundary = 4;
  in.points.insert(in.points.end(),
                   {0.010999999999999999, -0.012999999999999999, 0.51935564465386241, 0.095352164717239715,
                    0.4923829892829979, 0.38699858521324804, 0.2372408659339787, 0.53095637730871337,
                    -0.067222855047325822, 0.8619113934699405, -0.36421340902549654, 0.56918724057988634,
                    -0.4556657933762488, 0.25109505874883348, -0.50713271299393459, 0.0034100696314531814,
                    -0.62683911833758044, -0.32241911196595519, -0.30235898012582446, -0.43757310589361342,
                    -0.065325573622046246, -0.50963790012976296, 0.28408815317888586, -0.80812512727614227,
                    0.37593626628850896, -0.35753044472535878, 0.8044172787560554, -0.23542487944936497});
  for (int k = 6; k <= 18; k++) in.segments.insert(in.segments.end(), {5, k});
  for (int k = 6; k <= 18; k++) in.segments.insert(in.segments.end(), {k, k == 18 ? 6 : k + 1});
  in.markers.insert(in.markers.end(), 26, 2);
  return in;
}

// Points where more than two inner segments meet at angles no smaller than
// about 30 degrees, in the box (0, 0)-(3, 2): four segments 0.47 to 0.73
// long out of (1.5, 1), 67 to 102 degrees apart; wheels of ten and nine
// spokes 0.42 to 0.75 long, 36 and 40 degrees apart; a wheel of eleven
// spokes 32.7 degrees apart whose far ends a rim joins in turn.
Input box3x2junction() {
  return box3x2({1.5, 1, 2.2253285005429282, 1, 1.3493690976859953, 1.7137132137157876, 0.84922469280400459,
                 0.88198759894634038, 1.6800830503113886, 0.57227191487847917},
                {5, 6, 5, 7, 5, 8, 5, 9});
}

Input box3x2wheel10() {
  return box3x2({1.5, 1, 1.9955875866729595, 1.100460577292133, 1.9164348337612285, 1.4538089699824117,
                 1.5630139847491273, 1.5495831335142154, 1.1865192592666178, 1.5549980907966043, 0.91302991935229882,
                 1.2680031732902004, 1.0652518851696771, 0.91187219420541676, 1.2128263314732664, 0.68705310854252333,
                 1.4178141447830832, 0.28320737022928333, 1.75247564440114, 0.55300762564405403, 1.9587980742633442,
                 0.79051855647168945},
                {5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 5, 11, 5, 12, 5, 13, 5, 14, 5, 15});
}

// The unit square and a closed wheel of five inner segments 0.35 long out
// of (0.43, 0.46), 72 degrees apart, each far end joined to the next: no
// two segments meet below 54 degrees.
Input closedwheel5() {
  Input in = unitsquare();
  addfan(in, 0.43, 0.46, {0.35}, 5, 72 * M_PI / 180, 0, true);
  in.segments.insert(in.segments.end(), {10, 6});
  in.markers.push_back(2);
  return in;
}

// A closed ragged fan of ten segments 0.33 to 0.70 long, 25 degrees
// apart from 0.2 radians, out of (1.5, 1) in the box (0, 0)-(3, 2), each
// far end joined to the next (ufan10_25c.in of the planar probe inputs).
Input box3x2raggedclosedfan10() {
  Input in = box3x2({}, {});
  addfan(in, 1.5, 1, {0.510314663522877, 0.524270728795387, 0.325489579488215, 0.625875327961868, 0.690739080909855,
                      0.442090341643437, 0.427239318662761, 0.697286917031625, 0.34304247161141, 0.330443226253131},
         10, 25 * M_PI / 180, 0.2, true);
  return in;
}

Input box3x2wheel9() {
  return box3x2({1.5, 1, 2.2489397680671197, 1.1518176069787427, 1.974293839341106, 1.5953973783541642,
                 1.4887865695464888, 1.440215698027802, 1.2016945691359613, 1.3376576715757342, 0.78721367367430362,
                 1.1070461545107768, 0.91572983000061603, 0.64253144244769356, 1.2897820880490927, 0.37321013669172642,
                 1.6942339814334371, 0.50587562704790567, 2.0605910587683023, 0.69510625400477211},
                {5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 5, 11, 5, 12, 5, 13, 5, 14});
}

Input box3x2rimmedwheel11() {
  return box3x2({1.5, 1, 1.9590348884614492, 1.09305097853974, 2.0199345001144593, 1.5053746452584151,
                 1.6573514671094354, 1.6769108780531397, 1.327962780418267, 1.482045507607888, 1.0261306396692733,
                 1.3653470783022303, 0.92031347270824004, 1.049742330402212, 0.92109824933926343, 0.69448536705146735,
                 1.1538986491237719, 0.38701880069889982, 1.5259427558188499, 0.54695271827758818, 1.7528962136225221,
                 0.65197711867012575, 2.1717789328929968, 0.73851489223309885},
                {5, 6,  5, 7,  5, 8,  5, 9,  5, 10, 5, 11, 5,  12, 5,  13, 5,  14, 5,  15, 5,  16,
                 6, 7,  7, 8,  8, 9,  9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 6});
}

// The hexagon of radius 1.6 round the origin holding a fan of 7 segments
// 0.46 to 0.82 long, 40 degrees apart, out of (0.03, -0.02), its far ends
// joined in turn: a rim on the fan's side, 120 degrees open on the other.
Input hexagonrimmedfan() {
  Input in;
  addloop(in, {1.6000000000000001, 0, 0.80000000000000027, 1.3856406460551018, -0.79999999999999971,
               1.3856406460551021, -1.6000000000000001, 1.9594348786357652e-16, -0.80000000000000071,
               -1.3856406460551014, 0.80000000000000027, -1.3856406460551018});
  in.boundary = 6;
  in.points.insert(in.points.end(),
                   {0.029999999999999999, -0.02, 0.74213829705679091, 0.16183876094555805, 0.41791994930753962,
                    0.52032410096516946, -0.025661810117969072, 0.7161634231696512, -0.3584768733390209,
                    0.37775435101293092, -0.81934256012666917, 0.064417181792335715, -0.67905149328712988,
                    -0.50411647299350337, -0.17945798144658648, -0.76636772714613388});
  for (int k = 8; k <= 14; k++) in.segments.insert(in.segments.end(), {7, k});
  for (int k = 8; k < 14; k++) in.segments.insert(in.segments.end(), {k, k + 1});
  in.markers.insert(in.markers.end(), 13, 2);
  return in;
}

// The box 3.2 x 2.3 holding an open fan of 8 segments 0.26 to 0.65 long
// out of (1.51, 1.10), its wedges 27.49 to 37.61 degrees wide
// (in/f_k8_d33_v2_op.in of the planar look inputs).
Input boxopenfan() {
  Input in;
  addloop(in, {0, 0, 3.2000000000000002, 0, 3.2000000000000002, 2.2999999999999998, 0, 2.2999999999999998});
  in.boundary = 4;
  in.points.insert(in.points.end(),
                   {1.5115099215554413, 1.1032812004681347, 0.8944903194038587, 0.90354435019582713,
                    1.0741688272878254, 0.61645257144459209, 1.4323634066068822, 0.61366054469391729,
                    1.706546494725889, 0.51364728565228723, 2.0251294551682624, 0.70526802799043486,
                    2.0771624785818679, 1.0878915325476637, 1.8152908806514509, 1.3081471709304735,
                    1.5919835496729116, 1.3453250231123404});
  for (int k = 6; k <= 13; k++) in.segments.insert(in.segments.end(), {5, k});
  in.markers.insert(in.markers.end(), 8, 2);
  return in;
}

// The triangle (-0.5, -0.3) (3.6, -0.3) (1.5, 3), its corners of 57.5 to
// 63.7 degrees, holding an open ragged fan of 9 segments 0.12 to 0.32 long,
// 29.65 degrees apart, out of (1.3, 0.95) (in2/r264_k9_d29.6_rag_op_tri.in).
Input triangleraggedfan() {
  Input in;
  addloop(in, {-0.5, -0.29999999999999999, 3.6000000000000001, -0.29999999999999999, 1.5, 3});
  in.boundary = 3;
  in.points.insert(in.points.end(),
                   {1.3, 0.94999999999999996, 1.2154845233900458, 0.82911903539900467, 1.2888865973502914,
                    0.83048649948448749, 1.365780677129369, 0.80454656245132838, 1.5132580597579224,
                    0.79495591302908908, 1.4887913833392996, 0.92892080322957526, 1.5941022600882175,
                    1.0765165724804613, 1.4547595948225438, 1.1548040486423274, 1.3166477223391995,
                    1.077671241865124, 1.2057519468416431, 1.1807399530304392});
  for (int k = 5; k <= 13; k++) in.segments.insert(in.segments.end(), {4, k});
  in.markers.insert(in.markers.end(), 9, 2);
  return in;
}

// The point `r` from the pentagon fan's point in the direction `t`.
std::vector<double> fanpoint(double r, double t) { return {1.2 + r * std::cos(t), 0.7 + r * std::sin(t)}; }

// Beside a fan of 8 segments, one feature more (the planar look inputs
// planar7_*): a hole in its fourth wedge, a free point 0.01 out in its
// third, a segment from the domain's corner (0, 0) to its point, or one
// more segment `off` radians before its segment k.
Input fanhole(double step) {
  Input in = pentafan(8, step, true);
  in.holes = fanpoint(0.5, 0.3 + 3.5 * step);
  return in;
}

Input fanfreepoint(double step) {
  Input in = pentafan(8, step, true);
  std::vector<double> p = fanpoint(0.01, 0.3 + 2.5 * step);
  in.points.insert(in.points.end(), p.begin(), p.end());
  return in;
}

Input fancrack(double step) {
  Input in = pentafan(8, step, false);
  in.segments.insert(in.segments.end(), {1, 6});
  in.markers.push_back(2);
  return in;
}

Input fanbeside(double step, int k, double off) {
  Input in = pentafan(8, step, false);
  std::vector<double> p = fanpoint(0.8, 0.3 + k * step - off);
  in.points.insert(in.points.end(), p.begin(), p.end());
  in.segments.insert(in.segments.end(), {6, (int)in.points.size() / 2});
  in.markers.push_back(2);
  return in;
}

// The 2 by 2 box whose lower side has a corner at its middle, and a fan of
// segments out of that corner to the points `ends`: a fan standing on the
// domain's edge; `closed` joins the far ends in turn.
Input edgefan(const std::vector<double>& ends, bool closed) {
  Input in;
  addloop(in, {0, 0, 1, 0, 2, 0, 2, 2, 0, 2});
  in.boundary = 5;
  in.points.insert(in.points.end(), ends.begin(), ends.end());
  for (int k = 0; k < (int)ends.size() / 2; k++) {
    in.segments.insert(in.segments.end(), {2, 6 + k});
    in.markers.push_back(2);
    if (closed && k > 0) {
      in.segments.insert(in.segments.end(), {5 + k, 6 + k});
      in.markers.push_back(3);
    }
  }
  return in;
}

// The box 2.5 x 2 whose lower side has a corner at (1.3, 0), and a closed
// wedge of 10 degrees out of that corner, its sides 0.52 and 0.60 long
// (in/fb_edge_k2_d10.in of the planar look inputs).
Input edgewedge() {
  Input in;
  addloop(in, {0, 0, 1.3, 0, 2.5, 0, 2.5, 2, 0, 2});
  in.boundary = 5;
  in.points.insert(in.points.end(),
                   {1.3368434949316739, 0.60306695072746774, 1.2409921729623821, 0.51758834035171231});
  in.segments.insert(in.segments.end(), {2, 6, 2, 7, 6, 7});
  in.markers.insert(in.markers.end(), {2, 2, 3});
  return in;
}

// Nine segments of uneven lengths (0.65 to 1), 10 degrees apart from 50 to
// 130 degrees.
const std::vector<double> kEdgeFan9 = {
    1.4808670858779787, 0.57307507715538941,
    1.3864379749120788, 0.66933020652174735,
    1.3321406108424489, 0.91254882837349294,
    1.1140659767728596, 0.64690030030885404,
    1, 0.65837529259523975,
    0.8442529453809785, 0.88328543931986303,
    0.77814039566999615, 0.60955425318582246,
    0.61257781449629811, 0.67103490927178666,
    0.35722878489844534, 0.76602490481342411,
};

// Two segments 15 degrees apart, of lengths 1.14 and 1.13.
const std::vector<double> kEdgeFan2 = {1.1166764237261304, 0.8862454253758163, 0.90591557228316588,
                                       0.71464217877353597};

// The unit square and an open fan of 11 segments 0.3 long out of
// (0.35, 0.3), 23 degrees apart from 15 (the far ends as a generator
// rounded them): its last far end comes within 0.028 of the square's lower
// side.
Input lowfan11() {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  in.boundary = 4;
  in.points.insert(in.points.end(),
                   {0.35, 0.3, 0.63977774788672048, 0.37764571353075621, 0.58640322608201656, 0.48469844259769745,
                    0.49544288607390108, 0.56238591214181866, 0.38135853898029604, 0.59835656861048192,
                    0.26228848858317899, 0.58689142678891071, 0.15716371709403817, 0.52981333293569333,
                    0.08269804274348963, 0.43619714992186404, 0.050730784922052741, 0.32092694212323764,
                    0.066344427320204957, 0.20232955366285296, 0.1270565523567817, 0.099260818092342523,
                    0.22321452147779022, 0.028107663889004986});
  for (int k = 0; k < 11; k++) {
    in.segments.insert(in.segments.end(), {5, 6 + k});
    in.markers.push_back(2);
  }
  return in;
}

Input polygon600() { return polygon(600, 0.2, -0.1, 1.7, 0.05); }

// A box of 1 by 0.8 holding 100 free points scattered by a fixed
// multiplicative congruential sequence.
Input boxcloud() {
  Input in;
  addloop(in, {0, 0, 1, 0, 1, 0.8, 0, 0.8});
  unsigned long long x = 1;
  auto next = [&x] {
    x = x * 48271 % 2147483647;
    return (double)x / 2147483647;
  };
  for (int k = 0; k < 100; k++) {
    double px = next(), py = 0.8 * next();
    in.points.insert(in.points.end(), {px, py});
  }
  return in;
}

struct Case {
  const char* name;
  Input (*make)();
  const char* switches;
  double angle;    // asked smallest angle
  double bound;    // area bound (0: none)
  long mostcells;  // a generous bound on the cells
  // The first round may end on its point budget: the second round must
  // then meet the angle.
  bool firstspent = false;
  // Under Y on the unit square: a triangle below the angle stays only on a
  // kept side, or where the point that gives it the angle lies beyond or
  // beside one.
  bool keptshape = false;
  // The first run ends on its point budget and a try that ends by itself
  // is kept: a triangle below the angle may stand away from the input's
  // corners too, no thinner than the smallest angle at which segments of
  // the input meet.
  bool spent = false;
  // A strip asking for more points than any budget allows: the second
  // round and the round that settles the angle after it end on their
  // budgets, told, with no more points than the told budget. Only the
  // mesh's form is checked.
  bool settlecapped = false;
  // A strip this wide beside a side of the unit square, too thin beside its
  // length to fill: the run ends by itself, told that pieces along the
  // strip stopped, and a triangle below the angle has every corner within
  // the strip's width of the square's sides.
  double sidegap = 0;
  // Two inner segments this far apart, too thin beside their length to
  // fill: the run ends by itself, told that pieces along the strip
  // stopped, and a triangle below the angle has every corner within the
  // gap of one segment of the input (it lies in the strip: the pieces
  // towards the segments' ends are graded to the angle).
  double freegap = 0;
  // The smallest angle a triangle may keep where none of its corners is an
  // input point whose segments meet below the asked angle (0: no such
  // bound). The cells inside a fan's wedges are not held by the input
  // there: their far corners may be placed to widen them.
  double loose = 0;
  // A strip whose cells the second round leaves as the first round made
  // them: the run ends by itself, told so (`told`), and a triangle below
  // the asked angle keeps the first round's angle, every corner within
  // `within` of one segment of the input. Between two free segments the
  // grading at the asked angle asks more points than the round is given;
  // along a segment with the domain beyond it the strip is too thin for an
  // angle above the first round's (its pieces and the grading away from
  // them are kept).
  struct Held {
    double within = 0;  // 0: no such strip
    const char* told = "";
  } held = {};
  // An input whose mesh under the same switches keeps the thinnest cell
  // this one may keep (none: no such bound): a stack of segments keeps no
  // cell thinner than its two lowest segments alone.
  Input (*thinnest)() = nullptr;
};

// What the run tells of a held strip between free segments, and of one
// along a segment with the domain beyond it.
const char kHeldFree[] = "kept the first round's angle beside strips between free segments";
const char kHeldBeyond[] = "a strip of the domain near";

const double kDeg = M_PI / 180;

const Case kCases[] = {
    {"fan2_1e8rad_pq", [] { return fan(2, 1e-8, false); }, "pqQ", 20, 0, 20000},
    // An angle above 30 degrees with an area bound is met, with the cells
    // circumcentres give (17,769), not two to three times as many.
    {"square_pq34a", unitsquare, "pq34a0.0001Q", 34, 0.0001, 25000},
    {"fan12_1e8rad_pq", [] { return fan(12, 1e-8, false); }, "pqQ", 20, 0, 20000},
    {"fan12_1e8rad_pqa", [] { return fan(12, 1e-8, false); }, "pqa0.01Q", 20, 0.01, 20000},
    {"fan30_1e6rad_pq30", [] { return fan(30, 1e-6 * kDeg, false); }, "pq30Q", 30, 0, 30000},
    {"fan8_6deg_pqaYY", [] { return fan(8, 6 * kDeg, false); }, "pqa0.001YYQ", 20, 0.001, 4000},
    {"fan16_6deg_pqaYY", [] { return fan(16, 6 * kDeg, false); }, "pqa0.001YYQ", 20, 0.001, 4000},
    // Beside segments kept whole a triangle less than ten times too large
    // is split by its size point even where the triangle that leaves on its
    // shortest edge misses the angle: circumcentres there left 1,522 cells
    // (in/yfan8_6.in of the planar repro inputs).
    {"fan8_6deg_from0_pqaYY", [] { return fan(8, 6 * kDeg, false, 0); }, "pqa0.001YYQ", 20, 0.001, 1464},
    {"fan7_3deg_pqaYY", [] { return fan(7, 3 * kDeg, false); }, "pqa0.001YYQ", 20, 0.001, 4000},
    {"fan16_6deg_closed_pqa", [] { return fan(16, 6 * kDeg, true); }, "pqa0.001Q", 20, 0.001, 30000},
    {"fan5_10deg_pq30", [] { return fan(5, 10 * kDeg, false); }, "pq30Q", 30, 0, 30000},
    {"fan10_12deg_pqa", [] { return fan(10, 12 * kDeg, false); }, "pqa0.001Q", 20, 0.001, 30000},
    {"fan3_1deg_closed_pqYY", [] { return fan(3, 1 * kDeg, true); }, "pqYYQ", 20, 0, 30000},
    // Fans of 2 to 30 segments, 1e-8 radians to 10 degrees apart, free and
    // closed, under each kind of switch: the wedges keep their angle, the
    // tips and what lies beyond them do not.
    {"fan2_1e8rad_closed_pq30", [] { return fan(2, 1e-8, true); }, "pq30Q", 30, 0, 20000},
    // Above 33 degrees the mesh graded from a closed fan's short rim finds
    // no end: the run ends with the mesh asking 33 makes, its free cells
    // at 33, not millions of points on a budget counted for a strip.
    {"fan2_1e8rad_closed_pq34", [] { return fan(2, 1e-8, true); }, "pq34Q", 33, 0, 40000},
    {"fan20_1e8rad_closed_pq34u", [] { return fan(20, 1e-8, true); }, "pq34uQ", 33, 0, 40000},
    // Open, the two free ends 4e-9 apart ask the same grading as a rim:
    // counted as a wedge, the second round ran out of its budget (29,612
    // cells) where closed it ends by itself.
    {"fan2_1e8rad_pq34", [] { return fan(2, 1e-8, false); }, "pq34Q", 33, 0, 40000},
    // Three free segments: the run at 34 ran out of its budget, and the
    // try at 33, which ends by itself with fewer cells below 20 and 30
    // degrees, was refused for the cells its budget mesh had bought
    // between 33 and 34 (25,749 cells where the try ends in 17,388).
    {"fan3_1e6rad_pq34", [] { return fan(3, 1e-6, false); }, "pq34Q", 33, 0, 40000},
    {"fan3_1e7rad_pq34", [] { return fan(3, 1e-7, false); }, "pq34Q", 33, 0, 40000},
    {"fan3_1e8rad_pq34", [] { return fan(3, 1e-8, false); }, "pq34Q", 33, 0, 40000},
    // Twelve: each narrow wedge at a fan's point asks its own points of the
    // second round, and the budget counted on the first round's vertices
    // alone ran out (29,920 cells, free ones of 27.7 degrees); above 33 the
    // try at 33 then ran out of it too.
    {"fan12_1e8rad_pq33", [] { return fan(12, 1e-8, false); }, "pq33Q", 33, 0, 40000},
    {"fan12_1e8rad_pq34", [] { return fan(12, 1e-8, false); }, "pq34Q", 33, 0, 40000},
    {"fan30_1e8rad_pq", [] { return fan(30, 1e-8, false); }, "pqQ", 20, 0, 20000},
    {"fan30_1e8rad_closed_pqaYY", [] { return fan(30, 1e-8, true); }, "pqa0.001YYQ", 20, 0.001, 4000},
    {"fan5_1deg_closed_pq", [] { return fan(5, 1 * kDeg, true); }, "pqQ", 20, 0, 5000},
    {"fan5_10deg_pq", [] { return fan(5, 10 * kDeg, false); }, "pqQ", 20, 0, 5000},
    {"fan30_1deg_pq", [] { return fan(30, 1 * kDeg, false); }, "pqQ", 20, 0, 10000},
    {"fan12_3deg_closed_pq30", [] { return fan(12, 3 * kDeg, true); }, "pq30Q", 30, 0, 20000},
    {"fan4_10deg_closed_pqaYY", [] { return fan(4, 10 * kDeg, true); }, "pqa0.001YYQ", 20, 0.001, 4000},
    {"fan20_2deg_closed_pqa", [] { return fan(20, 2 * kDeg, true); }, "pqa0.001Q", 20, 0.001, 4000},
    {"fan6_0p01deg_pqaY", [] { return fan(6, 0.01 * kDeg, false); }, "pqa0.001YQ", 20, 0.001, 4000},
    {"pointgap_1e12_pq", [] { return pointgap(1e-12); }, "pqQ", 20, 0, 5000},
    {"pointgap_1e10_pq30", [] { return pointgap(1e-10); }, "pq30Q", 30, 0, 20000},
    {"sliver_side_pq30A", sliverside, "pq30AQ", 30, 0, 20000},
    // Fans of 1 degree or less under 30 degrees: the second round must end
    // where the wedges' angle says, not on its point budget.
    // (the first as in/fan1e-6.in of the planar repro inputs)
    {"fan40_1e6deg_pq30", [] { return fan(40, 1e-6 * kDeg, false, 0); }, "pq30Q", 30, 0, 8000},
    {"fan30_1deg_pq30", [] { return fan(30, 1 * kDeg, false); }, "pq30Q", 30, 0, 3000},
    // Closed fans inside the domain under 30 degrees: the second round ends
    // on the angle, its wedges keeping their shells, not on its budget.
    {"fan12_10deg_closed_pq30", [] { return fan(12, 10 * kDeg, true); }, "pq30Q", 30, 0, 20000},
    {"fan8_6deg_closed_pq30", [] { return fan(8, 6 * kDeg, true); }, "pq30Q", 30, 0, 20000},
    {"fan3_8deg_closed_pq30", [] { return fan(3, 8 * kDeg, true); }, "pq30Q", 30, 0, 20000},
    // Open fans of 23 degrees off the square's centre: a point past the
    // free ends of two segments, inside the wedge's directions, made a cell
    // at the fan's point thinner than the wedge (11.5 degrees), held as the
    // input's; under 32 degrees the first run ran out of its budget with
    // pieces 2e-11 from the fan's point and every try was thrown away for
    // such a cell (17,997 cells; now 124).
    {"offfan11_23deg_pq30", [] { return offfan(11, 23 * kDeg, 24 * kDeg); }, "pq30Q", 30, 0, 2000},
    {"offfan12_23deg_pq32", [] { return offfan(12, 23 * kDeg, 24 * kDeg); }, "pq32Q", 32, 0, 2000},
    // Closed, a rim split at its middle left the two cells on it at the
    // fan's point, 11.5 degrees in a wedge of 23, held as the input's.
    {"offclosedfan11_23deg_pq25", [] { return offclosedfan(11, 23 * kDeg); }, "pq25Q", 25, 0, 2000},
    {"offclosedfan11_23deg_pq30", [] { return offclosedfan(11, 23 * kDeg); }, "pq30Q", 30, 0, 2000},
    // Closed fans of 11 to 25 degrees above the first round's angle: the
    // cells between two shells keep the wedge's angle (a shell twice as far
    // out left atan(sin t / (2 - cos t)) on the inner one: 17.9 degrees in
    // a wedge of 20), and the second round ends on the angle.
    {"fan7_20deg_closed_pq33", [] { return fan(7, 20 * kDeg, true); }, "pq33Q", 33, 0, 5000},
    {"fan3_25deg_closed_pq30", [] { return fan(3, 25 * kDeg, true); }, "pq30Q", 30, 0, 5000},
    // Fans 24 degrees apart above the first round's angle: refined as
    // elsewhere, the cells outside the fan at its point halve its outer
    // segments' pieces there and the wedges pass it on, down to the
    // smallest size; the run made again leaves the cells the input's angle
    // makes bad, and ends on that angle.
    {"pentafan8_24deg_closed_pq33", [] { return pentafan(8, 24 * kDeg, true); }, "pq33Q", 33, 0, 3000},
    {"pentafan8_24deg_pq33", [] { return pentafan(8, 24 * kDeg, false); }, "pq33Q", 33, 0, 3000},
    {"pentafan9_24deg_closed_pq31", [] { return pentafan(9, 24 * kDeg, true); }, "pq31Q", 31, 0, 3000},
    // Ragged fans: a try that spares the cells at the point stops where
    // one piece there was halved and its neighbour not, a cell thinner than
    // the fan's angle between them; the longer is split instead.
    {"raggedpentafan8_25deg_pq33", [] { return raggedpentafan(8, 25 * kDeg, false); }, "pq33Q", 33, 0, 3000},
    {"raggedboxfan6_22deg_closed_pq33", [] { return raggedboxfan(6, 22 * kDeg, true, {0.8, 0.55, 0.7}); }, "pq33Q",
     33, 0, 3000},
    {"raggedboxfan7_26deg_closed_pq33", [] { return raggedboxfan(7, 26 * kDeg, true, {0.8, 0.55, 0.7}); }, "pq33Q",
     33, 0, 3000},
    {"raggedboxfan9_26deg_pq33", [] { return raggedboxfan(9, 26 * kDeg, false, {0.5, 0.9, 0.7, 0.6}); }, "pq33Q", 33,
     0, 3000},
    // Ragged fans whose first run ends on its budget: the try ends by
    // itself with free cells thinner than the budget mesh's, yet no thinner
    // than the fan's own angle, and is kept.
    {"raggedpentafan8_26deg_pq33", [] { return raggedpentafan(8, 26 * kDeg, false); }, "pq33Q", 33, 0, 3000, false,
     false, true},
    {"raggedboxfan7_23deg_closed_pq33", [] { return raggedboxfan(7, 23 * kDeg, true, {0.8, 0.55, 0.7}); }, "pq33Q",
     33, 0, 3000, false, false, true},
    {"raggedboxfan9_23deg_pq32", [] { return raggedboxfan(9, 23 * kDeg, false, {0.5, 0.9, 0.7, 0.6}); }, "pq32Q", 32,
     0, 6000, false, false, true},
    {"raggedboxfan9_23deg_pq33", [] { return raggedboxfan(9, 23 * kDeg, false, {0.5, 0.9, 0.7, 0.6}); }, "pq33Q", 33,
     0, 6000, false, false, true},
    // Closed ragged fans whose far ends meet at 35 to 60 degrees, above the
    // asked angle: a triangle there thinner than the corner (16.5 degrees)
    // is refined, and the try ends by itself.
    {"raggedboxfan6_22deg_closed_pq32", [] { return raggedboxfan(6, 22 * kDeg, true, {0.8, 0.55, 0.7}); }, "pq32Q",
     32, 0, 3000},
    {"raggedboxfan8_22deg_closed_pq32", [] { return raggedboxfan(8, 22 * kDeg, true, {0.8, 0.55, 0.7}); }, "pq32Q",
     32, 0, 3000},
    // A closed ragged fan whose first try ends on its budget too: the try
    // that splits the longer piece is made all the same (the budget mesh
    // kept free triangles of 12.8 degrees, below any angle of the input).
    {"raggedboxfan6_21deg_closed_pq34",
     [] { return raggedboxfan(6, 21.15 * M_PI / 180, true, {0.5375, 0.5116, 0.7682, 0.7383, 0.8461, 0.4435}); }, "pq34Q", 34,
     0, 3000},
    // An angle beyond what refinement is sure to reach about a fan of 23.5
    // degrees: the tries at 34 spread points over the whole box and ran out
    // of their budget (24,147 cells, free ones of 11.1 degrees); asked 33
    // they end by themselves.
    {"box3x2fan8_23deg_ragged_pq34",
     box3x2raggedfan, "pq34Q", 34, 0, 6000, false, false, true},
    // Every try left a cell of 24 degrees in a wedge of 25.9 of the closed
    // ragged fan, away from its point: two corners on one side, at the shell
    // and halfway to the far end, the third on the shell of the other side,
    // whose piece beyond had no room at its middle. The last try splits such
    // a cell, thinner than its wedge, ends by itself and is kept.
    {"box3x2twofans_25deg_ragged_closed_pq34", box3x2twofans, "pq34Q", 34, 0, 6000, false, false, true},
    // An open fan of 7-degree wedges whose first run ends on its budget
    // under 33 and 34 (20,944 cells, 670 and 1,522 below the angle), its
    // thinnest cell off the fan's point 13.5 degrees inside a wedge, where a
    // piece was halved on one side and not on the other: the try sparing
    // what the fan's angle makes bad ends in some 1,500 cells, its free
    // cells down to 19.68 beside such a piece, and is kept, none thinner off
    // the fan's point than the budget mesh's.
    {"box3x2openfan30_7deg_pq34", box3x2openfan30, "pq34Q", 34, 0, 3000, false, false, true, false, 0, 0, 13.5},
    {"box3x2openfan30_7deg_pq33", box3x2openfan30, "pq33Q", 33, 0, 3000, false, false, true, false, 0, 0, 13.5},
    // The same box with a fan of 15 segments 1e-9 radians apart: the first
    // run's second round ran out of its budget under 34 (34,105 cells, 490
    // below 20, its free angle 33.06 with the points spent), and the try at
    // 33 that ends by itself in 29,255 cells, 470 below 20, widened no free
    // angle beyond that: the run ended on its budget.
    {"box3x2openfan15_1e9rad_pq34", box3x2openfan15tight, "pq34Q", 34, 0, 40000, false, false, true},
    // A free fan of five segments 1e-7 radians apart, and a fan of twelve
    // 1e-9 apart out of a corner of the domain, under 34 and 35: the run
    // ran out of its budget (free cells of 30.2 and 31.4 degrees), and the
    // try at 33 that ends by itself, every free cell at 33, was refused for
    // one cell across a wedge, away from its corner, 3 % thinner than the
    // wedge.
    {"freefan5_1e7rad_pq34", freefan5tight, "pq34Q", 33, 0, 40000, false, false, true},
    {"freefan5_1e7rad_pq35", freefan5tight, "pq35Q", 33, 0, 40000, false, false, true},
    {"cornerfan12_1e9rad_pq34", cornerfan12tight, "pq34Q", 33, 0, 40000, false, false, true},
    {"cornerfan12_1e9rad_pq35", cornerfan12tight, "pq35Q", 33, 0, 40000, false, false, true},
    // A ragged wheel whose first run ends on its budget, where every try
    // before the last left cells thinner than the wheel's angle (22.6 to
    // 26.8 degrees), and the last one of 25.4 beside the segment that joins
    // two far ends: spared for the corner of 49.3 degrees at which that
    // segment meets the wheel's first, which holds down nothing.
    {"box3x2wheel13_28deg_ragged_pq33", box3x2raggedwheel, "pq33Q", 33, 0, 3000, false, false, true},
    {"box3x2wheel13_28deg_ragged_pq34", box3x2raggedwheel, "pq34Q", 34, 0, 3000, false, false, true},
    // A closed wheel whose first run ends on its budget: the last try left
    // a free cell of 25.1 degrees in a wedge of 27.7, away from the wheel's
    // point, spared for the corner of 48.8 degrees where a rim meets its
    // spoke, whose third segment (the next rim) meets neither at a small
    // angle and passes no split on.
    {"boxwheel13_28deg_closed_pq33", boxclosedwheel, "pq33Q", 33, 0, 3000, false, false, true},
    // Under 34 every try before left it a free cell of 25.1 degrees, below
    // the wheel's 27.7; the try splitting the pieces at its point and its
    // far ends on shells round them ends at 34 wherever the input does not
    // hold the angle.
    {"boxwheel13_28deg_closed_pq34", boxclosedwheel, "pq34Q", 34, 0, 6000, false, false, true},
    // Under a user test refusing nothing the try on shells was made only
    // where no segments meet below the asked angle: the wheel kept free
    // cells of 25.1 degrees in its wedges of 27.7 under pq34u (685 cells),
    // and about a closed ragged fan of 25-degree wedges under pq30u the
    // run spent 5,975 cells (10,873 with the probe input's order of segments,
    // where the try ends in 992).
    {"boxwheel13_28deg_closed_pq34u", boxclosedwheel, "pq34uQ", 34, 0, 6000, false, false, true},
    {"raggedclosedfan10_25deg_pq30u", box3x2raggedclosedfan10, "pq30uQ", 30, 0, 3000},
    // Points where several segments meet, no two at less than about 30
    // degrees: split at their middles, the pieces there stay uneven and each
    // split is handed on round the point, down to the budget (the junction
    // of four: 16,986 cells, free ones of 26.4 degrees under 33), or the
    // tries left free cells below the asked angle (the wheel of ten: 30.8,
    // the rimmed wheel: 26.1, the rimmed fan: 27.3 under 34; the wheel of
    // nine one of 19.8 splitting a wedge of 40 at its point, which
    // counted as the input's). Split on shells round such points they end
    // at the asked angle.
    {"junction4_67deg_pq33", box3x2junction, "pq33Q", 33, 0, 1000},
    {"junction4_67deg_pq34", box3x2junction, "pq34Q", 34, 0, 1000},
    {"wheel10_36deg_ragged_pq33", box3x2wheel10, "pq33Q", 33, 0, 2000},
    {"wheel10_36deg_ragged_pq34", box3x2wheel10, "pq34Q", 34, 0, 2000},
    {"wheel9_40deg_ragged_pq34", box3x2wheel9, "pq34Q", 34, 0, 2000},
    {"wheel11_33deg_ragged_rimmed_pq33", box3x2rimmedwheel11, "pq33Q", 33, 0, 4000},
    {"hexagon_fan7_40deg_rimmed_pq34", hexagonrimmedfan, "pq34Q", 34, 0, 3000},
    // A closed fan of 10-degree wedges: the first run ends with the cells
    // inside its wedges no thinner than 18.6 degrees; the try on shells
    // widened what a fan's point seems to hold, but left cells of 10.7
    // between shells 1.9 times as far apart, which a point nearer the inner
    // shell would widen, and was kept. The first run keeps one cell of 27.4
    // beside the fan's last segment: the row asks 27 away from the fan.
    {"closedfan11_10deg_pq33", [] { return offclosedfan(11, 10 * kDeg); }, "pq33Q", 27, 0, 3000, false, false, false,
     false, 0, 0, 18},
    // Above 32 the try that splits the longer of two uneven pieces kept a
    // free cell of 27.44 degrees there, on the fan's open side, where
    // off-centres sparing none end at 33.4 with a third of its cells.
    {"closedfan11_10deg_open_pq33", [] { return offclosedfan(11, 10 * kDeg); }, "pq33Q", 33, 0, 1000, false, false,
     false, false, 0, 0, 18},
    {"closedfan11_10deg_open_pq34", [] { return offclosedfan(11, 10 * kDeg); }, "pq34Q", 33, 0, 1000, false, false,
     false, false, 0, 0, 18},
    // A closed fan of 23-degree wedges centred in the square: the first run
    // ends on its point budget, and the sparing try kept free cells of
    // 30.36 degrees inside the wedges by the rim, spared for the fan's
    // point at the spokes' far ends; the try on shells ran out of its
    // budget under 33.
    {"closedfan11_23deg_pq32", [] { return fan(11, 23 * kDeg, true); }, "pq32Q", 32, 0, 4000, false, false, false,
     false, 0, 0, 32},
    {"closedfan11_23deg_pq33", [] { return fan(11, 23 * kDeg, true); }, "pq33Q", 33, 0, 4000, false, false, false,
     false, 0, 0, 33},
    {"closedfan11_23deg_pq33u", [] { return fan(11, 23 * kDeg, true); }, "pq33uQ", 33, 0, 4000, false, false, false,
     false, 0, 0, 33},
    // Under 34 the try at 33 kept there left its free cells of 30.36: a
    // round at 33 sparing none after it splits the pieces beside them
    // (387 cells where 302 kept 30.36, and fewer below 34).
    {"closedfan11_23deg_pq34", [] { return fan(11, 23 * kDeg, true); }, "pq34Q", 33, 0, 4000, false, false, false,
     false, 0, 0, 33},
    // Under a user test refusing nothing too: the first run ends by itself
    // in a few points, and the try on shells, given a quarter of those,
    // ran out at once (free triangles of 24.6 degrees).
    {"closedwheel5_54deg_pq33u", closedwheel5, "pq33uQ", 33, 0, 2000},
    {"closedwheel5_54deg_pq34u", closedwheel5, "pq34uQ", 34, 0, 6000},
    // The same beside a polygon's corners of 57.5 to 63.7 degrees.
    {"triangle_fan9_30deg_ragged_pq34", triangleraggedfan, "pq34Q", 34, 0, 3000, false, false, true},
    // An open fan whose wedges are no narrower than 27.49 degrees: the
    // first run's second round passed split pieces round the fan down to
    // 1e-11 from its point (3,133 cells, free triangles of 17.75 degrees
    // under pq30; 14,450 cells under pq32), and the try that splits the
    // longer of two uneven pieces kept free ones of 23.9 beside it.
    {"box_openfan8_27deg_pq30", boxopenfan, "pq30Q", 30, 0, 1000},
    {"box_openfan8_27deg_pq32", boxopenfan, "pq32Q", 32, 0, 1000},
    // Several fans under an area bound: the try that spares leaves a cell
    // thinner than any input angle between uneven pieces at a fan's point.
    {"boxfans2_23deg_closed_pq33a", [] { return boxfans(2, 23 * kDeg, true); }, "pq33a0.01Q", 33, 0.01, 6000},
    {"boxfans3_23deg_pq33a", [] { return boxfans(3, 23 * kDeg, false); }, "pq33a0.01Q", 33, 0.01, 6000},
    // With one more feature beside the fan the run ends on the angle too.
    {"pentafan8_24deg_hole_pq34", [] { return fanhole(24 * kDeg); }, "pq34Q", 34, 0, 8000},
    {"pentafan8_21deg_point_pq34", [] { return fanfreepoint(21 * kDeg); }, "pq34Q", 34, 0, 40000},
    {"pentafan8_21deg_crack_pq34", [] { return fancrack(21 * kDeg); }, "pq34Q", 34, 0, 2000},
    {"pentafan8_21deg_short_closed_pq34", [] { return pentafan(8, 21 * kDeg, true, 0.03); }, "pq34Q", 34, 0, 60000},
    // A fan on the domain's edge, and a polygon of many sides above 33
    // degrees: circumcentres passed a split on round the fan's point and
    // along the edge, or over the polygon, until the second round's budget
    // ran out (19,169 and 92,838 cells); off-centres end there.
    // The first run's second round passed split pieces round the wedge's
    // corner down to the split floor (2,008 cells, half of them within 1e-6
    // of the lower side), which left its angle wider than the input's by
    // rounding: the try that spares the wedge is kept (128 cells).
    {"edgewedge_10deg_closed_pq30", edgewedge, "pq30Q", 30, 0, 600},
    {"edgefan9_10deg_pq33", [] { return edgefan(kEdgeFan9, false); }, "pq33Q", 33, 0, 3000},
    {"edgefan9_10deg_pq34", [] { return edgefan(kEdgeFan9, false); }, "pq34Q", 34, 0, 3000, false, false, true},
    {"polygon600_pq34", polygon600, "pq34Q", 34, 0, 25000},
    // Off-centres end a polygon of 500 sides at 34 degrees with a tenth
    // more points than a quarter of the second round's budget, where the
    // run ended on it (78,954 cells, free ones of 32). Over one of 1,000
    // sides (145,675 cells, free ones of 29.8) they found no end at 34 and
    // end at 33, as in a box of scattered points: the rows ask 33 there.
    {"polygon500_pq34", [] { return polygon(500, 0.1, 0, 1, 0.01); }, "pq34Q", 34, 0, 25000},
    {"polygon1000_pq34", [] { return polygon(1000, 0.1, 0, 1, 0.01); }, "pq34Q", 33, 0, 20000},
    {"boxcloud100_pq34", boxcloud, "pq34Q", 33, 0, 8000},
    // Beside an inner segment 0.001 below a side the cells grade from
    // pieces of the strip's width: at 34 degrees neither circumcentres nor
    // off-centres found an end there, and the try at 33 after them, on a
    // quarter of the budget, ran out at 10,417 points where it ends with
    // 13,286 (the run kept the budget mesh of 38,784 points at 30.6).
    {"innergap_1e3_pq34", [] { return innergap(1e-3); }, "pq34Q", 33, 0, 40000},
    // At 1e-4 the off-centres at 33 ran out of their half of the budget
    // (55,311 points) and the run kept the budget mesh, 234,056 cells at
    // 32.4 degrees: circumcentres at 33 end with 129,670, as under pq33.
    {"innergap_1e4_pq34", [] { return innergap(1e-4); }, "pq34Q", 33, 0, 150000},
    // Fans of 11 segments 10 degrees apart: the off-centres at 34 ran out
    // and the sparing try after them left free triangles of 9.7 degrees;
    // no try at 33 followed and the runs ended on the point budget (17,663
    // and 17,562 cells). Off-centres at 33 end.
    {"fan11_10deg_pq34", [] { return fan(11, 10 * kDeg, false, 15 * kDeg); }, "pq34Q", 33, 0, 3000},
    {"fan11_10deg_closed_pq34", [] { return fan(11, 10 * kDeg, true, 24 * kDeg); }, "pq34Q", 33, 0, 3000},
    // The first try about a closed fan on the domain's edge ends by itself
    // with 56 cells, its thinnest the fan's own 15 degrees; the budget mesh
    // (16,925 cells) kept 15.001 there, on pieces so short their rounding
    // widened it, and the try was thrown away for being thinner.
    {"edgefan2_15deg_closed_pq33", [] { return edgefan(kEdgeFan2, true); }, "pq33Q", 33, 0, 3000, false, false, true},
    {"pentafan8_26p5deg_beside_pq32", [] { return fanbeside(26.5 * kDeg, 5, 2 * kDeg); }, "pq32Q", 32, 0, 4000},
    {"fan11_11deg_closed_pq30", [] { return fan(11, 11 * kDeg, true); }, "pq30Q", 30, 0, 5000},
    {"fan3_20deg_pq", [] { return fan(3, 20 * kDeg, false); }, "pqQ", 20, 0, 5000},
    {"fan7_15deg_closed_pq30", [] { return fan(7, 15 * kDeg, true); }, "pq30Q", 30, 0, 20000},
    {"fan11_15deg_closed_pq30", [] { return fan(11, 15 * kDeg, true); }, "pq30Q", 30, 0, 20000},
    // Two segments a thousandth apart at 33 degrees: about ten times the
    // points of the first round (the peer's mesh has 54,642 cells).
    {"parallelpair_1e3_pq33", [] { return parallelpair(1e-3); }, "pq33Q", 33, 0, 120000},
    {"star300_pq", [] { return star(300); }, "pqQ", 20, 0, 60000},
    {"star300_pq30Y", [] { return star(300); }, "pq30YQ", 30, 0, 60000},
    // The circumcentre of a flat triangle in a spike lies beyond its side,
    // in the thin notch outside or in the next spike: the pieces across the
    // notch were split for it as though the domain saw it, 4,882 and 9,150
    // cells, most of their points on sides facing each other across the
    // notches. Beyond a side only the pieces of the segment crossed count:
    // 2,912 and 4,966.
    {"star500_pq", [] { return star(500); }, "pqQ", 20, 0, 3800},
    {"star500_pq30", [] { return star(500); }, "pq30Q", 30, 0, 6500},
    {"sectorstar80_pq", [] { return sectorstar(80, 1e-4); }, "pqQ", 20, 0, 400000},
    {"bluntstar200_pq", [] { return bluntstar(200); }, "pqQ", 20, 0, 800000},
    {"inclusion_pq30A", inclusion, "pq30AQ", 30, 0, 5000},
    // A strip asks for about its length over its width in points, far more
    // than a wedge as narrow: the first round ends on the angle, not on its
    // budget.
    {"strip_5e6_pq", [] { return strip(5e-6); }, "pqQ", 20, 0, 700000},
    // Skipping the second round after a spent first round left 115,794
    // cells below 20 degrees, down to 6.4, away from any small input angle.
    {"freestrip_1e5_pq", [] { return freestrip(1e-5); }, "pqQ", 20, 0, 700000, true},
    // A gap of 1e-7 asks some 18 million points at the safe angle: the
    // settling round once ran on to gigabytes without an end, and then
    // ended only on its budget after minutes. Like the strips below, it
    // keeps its pieces whole.
    {"freestrip_1e7_pq", [] { return freestrip(1e-7); }, "pqQ", 20, 0, 20000, false, false, false, false, 0, 1e-7},
    // A U of free segments 1e-6 and 1e-9 apart under 34 and 35 degrees: the
    // strip, counted in the second round's budget though no round fills
    // it, gave that round 1,050,656 points, which it spent in 30 s; the try
    // at 33 degrees, which ends by itself in 13,572 as under pq33, was not
    // made for that budget, nor kept over the budget mesh for its thinner
    // cells across the strip.
    {"hairpin_1e6_pq34", [] { return hairpin(1e-6); }, "pq34Q", 33, 0, 40000, false, false, false, false, 0, 1e-6},
    {"hairpin_1e6_pq35", [] { return hairpin(1e-6); }, "pq35Q", 33, 0, 40000, false, false, false, false, 0, 1e-6},
    {"hairpin_1e9_pq34", [] { return hairpin(1e-9); }, "pq34Q", 33, 0, 60000, false, false, false, false, 0, 1e-9},
    {"hairpin_1e6_turned_pq34", [] { return hairpin(1e-6, 0.61); }, "pq34Q", 33, 0, 40000, false, false, false, false, 0,
     1e-6},
    // A segment or a hole's side 5e-6 off a side of the square, along 0.6:
    // the side's piece below the segment's end once counted as the
    // narrowest wedge, 11,459 points where filling the strip takes about
    // 120,000, and the first round ended on its budget (340,215 cells).
    {"innergap_5e6_pq", [] { return innergap(5e-6, 0.2, 0.8); }, "pqQ", 20, 0, 300000},
    // Under 33 degrees the grading away from that segment's strip asks
    // more than four times the first round's mesh: the second round ran
    // out of that keeping 30.13 degrees (29.27 and 22,770 cells below 33
    // with the segment above the lower side), and ends with 1,600,240
    // cells, none below 33.
    {"innergap_5e6_pq33", [] { return innergap(5e-6, 0.2, 0.8); }, "pq33Q", 33, 0, 1700000},
    // Under 34 the round at 34 runs out, and so did the try at 33 with
    // circumcentres after it, on the second round's budget: the run kept
    // the budget mesh at 30.13 degrees. Given what the strip asks, the try
    // ends (with the segment above the lower side: 703,279 new points where
    // 409,798 ran out, 84,028 cells below 34 and none below 33, where the
    // budget mesh kept 96,905 below 34 at 29.27).
    {"innergap_5e6_pq34", [] { return innergap(5e-6, 0.2, 0.8); }, "pq34Q", 33, 0, 1700000},
    // With the domain beyond both the side and the segment, 3e-5 apart
    // along 0.9, the second round at 30 degrees asks more than four times
    // the first round's mesh: it ran out of that (188,842 points, 26.78
    // degrees kept) until the strip counted in its budget.
    {"sideabove_3e5_pq30", [] { return sideabove(3e-5, 0.05, 0.95); }, "pq30Q", 30, 0, 600000},
    // Above the first round's angle a strip asks for pieces about as long
    // as its width and points graded away from them: the second round
    // ends on the angle, not on its budget.
    {"crossstrip_1e4_pq30", [] { return crossstrip(1e-4); }, "pq30Q", 30, 0, 300000},
    // A hole or an inner segment a hundred-millionth or less beside a side
    // asks for more points than any budget allows, and the zone of each
    // point stretched along the strip: such runs went on for minutes without
    // reaching their budget. The strip keeps its pieces whole.
    {"holegap_1e8_pq", [] { return holegap(1e-8); }, "pqQ", 20, 0, 5000, false, false, false, false, 1e-8},
    // At 1e-6, under two millionths of the strip's length, the first round
    // ran out of its budget filling the strip, leaving cells of 4.7 degrees
    // there, and the round settling the angle after it out of its own.
    {"holegap_1e6_pq33", [] { return holegap(1e-6); }, "pq33Q", 33, 0, 100000, false, false, false, false, 1e-6},
    // The strip along a turned side is too thin for 35 degrees, and the try
    // at 33 ends by itself there. Rounding put points split off the side a
    // hair inside it, the hull's edges passed over them, and the hull no
    // longer counted as closed: every circumcentre beyond the side walked
    // the flat triangles rounding left between the hull and the pieces
    // (90,000 a walk), and the run went on for over ten minutes.
    {"turnedholeunder_6e6_pq35", [] { return turnedholeunder(6e-6, 63 * kDeg); }, "pq35Q", 33, 0, 250000},
    {"innergap_1e9_pq30", [] { return innergap(1e-9); }, "pq30Q", 30, 0, 20000, false, false, false, false, 1e-9},
    // Two free segments a ten-millionth or less apart, parallel, one
    // shorter than the other or sharing an end's abscissa, turned, off the
    // square's centre: no budget was reached in minutes (1e-8, 1e-9), or
    // both rounds ended on theirs (1e-7), the strip filled with millions of
    // points. Only the strip keeps cells below the angle.
    {"freepair_1e8_pq", [] { return freepair(0.5, 0.2, 0.8, 0.2, 0.8, 1e-8, 0); }, "pqQ", 20, 0, 20000,
     false, false, false, false, 0, 1e-8},
    {"freepair_short_1e9_pq30", [] { return freepair(0.5, 0.2, 0.8, 0.35, 0.65, 1e-9, 0); }, "pq30Q", 30, 0, 30000,
     false, false, false, false, 0, 1e-9},
    {"freepair_end_1e8_pqa", [] { return freepair(0.5, 0.2, 0.8, 0.2, 0.5, 1e-8, 0); }, "pqa0.01Q", 20, 0.01, 20000,
     false, false, false, false, 0, 1e-8},
    {"freepair_17deg_1e7_pq", [] { return freepair(0.5, 0.2, 0.8, 0.2, 0.8, 1e-7, 17 * kDeg); }, "pqQ", 20, 0,
     20000, false, false, false, false, 0, 1e-7},
    {"freepair_33deg_1e9_pq30", [] { return freepair(0.5, 0.2, 0.8, 0.2, 0.8, 1e-9, 33 * kDeg); }, "pq30Q", 30, 0,
     30000, false, false, false, false, 0, 1e-9},
    // Under 34 both rounds ended on their budgets (38,556 cells) and the
    // off-centres at 33 on theirs: circumcentres at 33 end, as under pq33.
    // An open fan of 11 segments 23 degrees apart off the square's centre,
    // its far ends 0.028 from the square's lower side: every try sparing
    // what the fan's angle makes bad kept a free triangle of 22.1 degrees
    // at a far end, below the fan's 23, and the runs ended on the point
    // budget with 21,130 cells.
    {"lowfan11_23deg_pq32", lowfan11, "pq32Q", 32, 0, 3000, false, false, true},
    {"lowfan11_23deg_pq34", lowfan11, "pq34Q", 33, 0, 3000, false, false, true},
    {"freepair_1e8_pq34", [] { return freepair(0.5, 0.2, 0.8, 0.2, 0.8, 1e-8, 0); }, "pq34Q", 33, 0, 40000,
     false, false, false, false, 0, 1e-8},
    {"freepair_off_1e8_pq", [] { return freepair(0.3, 0.1, 0.6, 0.1, 0.6, 1e-8, 0); }, "pqQ", 20, 0, 20000, false,
     false, false, false, 0, 1e-8},
    // A millionth apart (1.7e-6 of their length, above a fixed 2^-20) the
    // flat triangles across the strip encroached a piece on both sides and
    // halved it: both rounds ended on their budgets with a million points
    // (1e-6, turned or one shorter too). Filling the strip at 20 degrees
    // asks more than the budget grants: it keeps its pieces whole.
    {"freepair_1e6_pq", [] { return freepair(0.5, 0.2, 0.8, 0.2, 0.8, 1e-6, 0); }, "pqQ", 20, 0, 20000, false,
     false, false, false, 0, 1e-6},
    {"freepair_17deg_1e6_pq", [] { return freepair(0.5, 0.2, 0.8, 0.2, 0.8, 1e-6, 17 * kDeg); }, "pqQ", 20, 0,
     20000, false, false, false, false, 0, 1e-6},
    {"freepair_short_1e6_pq", [] { return freepair(0.5, 0.2, 0.8, 0.3, 0.7, 1e-6, 0); }, "pqQ", 20, 0, 20000,
     false, false, false, false, 0, 1e-6},
    // Stacks of three to six free segments, staggered: the pieces of a
    // segment with a strip on each side were split for every vertex across
    // inside their circles, down to 0.00024 where the outer ones stopped at
    // 0.045, and kept cells of 4.9e-5 degrees (three 1e-6 apart), 7.7e-7
    // (four, turned) and 7.4e-8 (six 1e-7 apart, 107,413 cells), where two
    // segments keep 1.9e-4 and 1.9e-5.
    {"freestack3_1e6_pq", [] { return freestack(3, 1e-6, 0); }, "pqQ", 20, 0, 20000, false, false, false, false, 0,
     1e-6, 0, {}, [] { return freestack(2, 1e-6, 0); }},
    {"freestack4_turned_1e6_pq", [] { return freestack(4, 1e-6, 0.2718); }, "pqQ", 20, 0, 20000, false, false, false,
     false, 0, 1e-6, 0, {}, [] { return freestack(2, 1e-6, 0.2718); }},
    {"freestack6_1e7_pq", [] { return freestack(6, 1e-7, 0); }, "pqQ", 20, 0, 20000, false, false, false, false, 0,
     1e-7, 0, {}, [] { return freestack(2, 1e-7, 0); }},
    // Stacks of free segments 1e-6 apart, staggered, running to the
    // square's sides: the lowest strip, facing its neighbour over 0.4, was
    // wide enough to fill, the next, over 0.7, was not. Filling the first
    // cut the segment between them into pieces 1e-6 long while the pieces
    // across the next stayed long, and that strip became a fan of flat
    // triangles whose refused circumcentres each crossed it: no end in
    // minutes (three, four or five segments, and four inside the square,
    // turned). The strips beside one too thin to fill keep their pieces
    // whole.
    {"paststack3_1e6_pq", [] { return paststack(4, 3); }, "pqQ", 20, 0, 20000, false, false, false, false, 0,
     1e-6},
    {"paststack4_1e6_pq", [] { return paststack(4, 4); }, "pqQ", 20, 0, 20000, false, false, false, false, 0,
     1e-6},
    {"paststack5_1e6_pq", [] { return paststack(5, 5); }, "pqQ", 20, 0, 20000, false, false, false, false, 0,
     1e-6},
    // Inside the square, their left ends side by side, turned: the lowest
    // strip faces over 0.3, the others over 0.6 and 0.65.
    {"insidestack4_45deg_1e6_pq",
     [] { return squarestack({{0.1, 0.4}, {0.1, 0.7}, {0.1, 0.9}, {0.3, 0.95}}, 1e-6, 45 * kDeg); }, "pqQ", 20, 0,
     20000, false, false, false, false, 0, 1e-6},
    // At 33 degrees circumcentres grade the mesh away from pieces as short
    // as a strip between free segments is wide: four segments 1e-4 apart
    // ran out of the second round's budget 17,635 points short of the
    // angle (975 cells below it), and two 1e-5 apart out of 395,815 points,
    // a million short, their pieces stopped or not. The first are given
    // what they ask and meet the angle; beside the second the cells keep
    // the first round's angle and the run ends by itself. The row's pair
    // is 0.2 long, not 0.6: it ran out too (146,405 new points).
    {"freestrips4_1e4_pq33", freestrips4, "pq33Q", 33, 0, 500000},
    {"freepair_1e5_pq33", [] { return freepair(0.5, 0.4, 0.6, 0.4, 0.6, 1e-5, 0); }, "pq33Q", 33, 0, 1000000,
     false, false, false, false, 0, 0, 0, {1000 * 1e-5, kHeldFree}},
    // The circumcentre of a flat triangle between two of five staggered
    // free segments lay 1e-14 below the box's side, a unit away: it halved
    // that side down to the split floor and left points 1e-12 to 1e-9 off
    // it, in cells of 8.76 degrees.
    {"staggered5_5e5_pq33", [] { return staggeredstrips(5); }, "pq33Q", 33, 0, 400000, false, false, false, false,
     0, 0, 0, {1000 * 5e-5, kHeldFree}},
    // Above 33 degrees no round held there: the round and every try after
    // it ran out of its budget. The try at 33 holding the cells beside the
    // strips ends by itself, as under pq33.
    {"staggered3_5e5_pq34", [] { return staggeredstrips(3); }, "pq34Q", 33, 0, 400000, false, false, false, false,
     0, 0, 0, {1000 * 5e-5, kHeldFree}},
    {"staggered5_5e5_pq35", [] { return staggeredstrips(5); }, "pq35Q", 33, 0, 400000, false, false, false, false,
     0, 0, 0, {1000 * 5e-5, kHeldFree}},
    // Two free segments 5e-5 apart along 0.45, their ends 0.05 apart,
    // under 34: the round at the asked angle finds no end (it ran
    // out of twelve times its budget), and the try at 33 with circumcentres
    // ran out of the whole second round's budget, 125,733 new points, where
    // it ends with 142,759 (the strips' estimate, made on segments ending
    // side by side, counts 99,000): the run kept the budget mesh, 6,870
    // cells below 34 at 29.78 degrees. Turned, the same.
    {"freepair_5e5_staggered_pq34", [] { return freepair(0.5, 0.1, 0.6, 0.15, 0.65, 5e-5, 0); }, "pq34Q", 33, 0,
     400000},
    {"freepair_turned_5e5_staggered_pq34", [] { return freepair(0.5, 0.1, 0.6, 0.15, 0.65, 5e-5, 0.21); }, "pq34Q",
     33, 0, 400000},
    // Four free segments 1e-4 apart, their ends staggered by 0.03: the
    // strips' estimate, made on segments ending side by side, counts 95,000
    // points where the round at 33 takes 280,000, and under pq33 the round
    // ran out of its budget keeping free cells of 20.9 degrees. Under pq35
    // the try at 33 ended by itself at 33 on every cell (588,390 cells, as
    // under pq34), refused for its cells between 33 and 35 beside the
    // budget mesh's, which kept 20.9.
    {"staggered4_1e4_pq33", staggeredfour, "pq33Q", 33, 0, 700000},
    {"staggered4_1e4_pq35", staggeredfour, "pq35Q", 33, 0, 700000},
    // Two free segments 1e-4 apart, 0.6 long, side by side, turned 45
    // degrees in a box 1.4 wide, under 35: the budget mesh kept 33.4
    // degrees with the points it spent (248,947 cells), and the try at 33
    // that ends by itself with 180,553 was refused for its narrower angle.
    {"freepair_45deg_box_1e4_pq35", turnedpairbox, "pq35Q", 33, 0, 400000},
    // Strips 1e-5 wide beside a side or across the square, along a segment
    // with the domain on its far side, under 33 and 34 degrees: grading to
    // the asked angle from pieces of the strip's width into the domain
    // beyond the segment ran both rounds out of their budgets (690,583
    // cells for a segment 0.8 long under 33 or 34; 2,316,875 from side to
    // side under 34, which meets 33 by itself in 1,477,757), then every try
    // after them out of theirs. The rows ask 33: the grading finds no end
    // at 34 there. Their strips are shorter, and ran out all the same: the
    // segment 0.2 long (125,439 new points), from side to side of a box 0.2
    // wide (181,330) and across one 0.2 wide (215,753).
    {"innergap_1e5_pq34", [] { return innergap(1e-5, 0.4, 0.6); }, "pq34Q", 33, 0, 400000, false, false, false, false, 0, 0, 0,
     {0.005, kHeldBeyond}},
    {"innergap_1e5_pq33", [] { return innergap(1e-5, 0.4, 0.6); }, "pq33Q", 33, 0, 400000, false, false, false, false, 0, 0, 0,
     {0.005, kHeldBeyond}},
    // A segment 0.4 long 3e-5 below the side is wider than those strips
    // beside its length, yet grading away from it to 33 degrees takes about
    // 157,000 points where the second round had room for 108,866: the run
    // ended on that budget under 33 and 34 (236,088 cells, 28.5 degrees).
    // The round holds beside the strip at once.
    {"innershort_3e5_pq33", [] { return innergap(3e-5, 0.3, 0.7); }, "pq33Q", 33, 0, 236088, false, false, false, false,
     0, 0, 0, {0.005, kHeldBeyond}},
    // From side to side the strip faces the box's side along all its
    // length: the cells left as they are reach a little farther from it.
    {"innerfull_1e5_pq34", [] { return innerfull(1e-5, 0.2); }, "pq34Q", 33, 0, 500000, false, false, false, false, 0, 0,
     0, {0.01, kHeldBeyond}},
    // Across a box 0.2 wide the try at 33 with circumcentres, given what
    // the strips beside the segment's ends ask, ends by itself at 33 (it
    // ran out of its share before, and the held try was kept).
    {"crossstrip_1e5_pq34", [] { return crossstrip(1e-5, 0.2); }, "pq34Q", 33, 0, 800000},
    {"hole_touching_pqaY", holetouching, "pqa0.0001YQ", 20, 0.0001, 100000},
    {"hole_half_pqaY", holehalf, "pqa0.0005YQ", 20, 0.0005, 20000},
    {"hole_half_pqa", holehalf, "pqa0.0005Q", 20, 0.0005, 20000},
    // Thin triangles fanned from the square's corners to the inner pair
    // once stayed at 0.06 degrees, far from the sides, as their
    // circumcentres lay beyond them.
    {"kept_pair_pqY", keptpair, "pqYQ", 20, 0, 20000, false, true},
    {"fan5_10deg_pqY", [] { return fan(5, 10 * kDeg, false); }, "pqYQ", 20, 0, 20000, false, true},
};

// The distance from p to the segment a-b over its length, and whether p
// projects inside it.
double besideby(const xy& p, const xy& a, const xy& b, bool* inside) {
  double ux = b[0] - a[0], uy = b[1] - a[1], vx = p[0] - a[0], vy = p[1] - a[1];
  double len2 = ux * ux + uy * uy, along = (ux * vx + uy * vy) / len2;
  *inside = along > 0 && along <= 1;
  return std::fabs(ux * vy - uy * vx) / len2;
}

double dist2(const xy& a, const xy& b) { return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]); }

// True when p lies on the segment o-a, away from o.
bool onside(const xy& p, const xy& o, const xy& a) {
  bool inside;
  return besideby(p, o, a, &inside) <= 1e-9 && inside;
}

// True when a corner of t is an input point whose segments meet below
// `angle`.
bool onnarrowpoint(const Input& in, const std::vector<double>& given, const std::array<xy, 3>& t, double angle) {
  for (std::size_t i = 0; i < given.size(); i++) {
    if (given[i] >= angle) continue;
    for (const xy& c : t)
      if (c == xy{in.points[2 * i], in.points[2 * i + 1]}) return true;
  }
  return false;
}

// The input angle below the asked one that the triangle's smallest angle
// comes from, -1 when none: it touches an input point whose segments meet
// at less than the angle, or lies inside such a wedge (its corners within
// the wedge's sides, seen from the wedge's corner), or its shortest edge
// joins the wedge's two sides. The least such angle is returned.
double excused(const Input& in, const std::vector<double>& given, const std::array<xy, 3>& t, double angle) {
  int n = (int)in.points.size() / 2;
  auto at = [&](int i) { return xy{in.points[2 * i], in.points[2 * i + 1]}; };
  double by = -1;
  auto take = [&by](double a) { by = by < 0 ? a : std::min(by, a); };
  for (int i = 0; i < n; i++) {
    if (given[i] >= angle) continue;
    for (const xy& c : t)
      if (c == at(i)) take(given[i]);
  }
  for (std::size_t i = 0; i < in.markers.size(); i++)
    for (std::size_t j = i + 1; j < in.markers.size(); j++) {
      int si[2] = {in.segments[2 * i], in.segments[2 * i + 1]}, sj[2] = {in.segments[2 * j], in.segments[2 * j + 1]};
      for (int a = 0; a < 2; a++)
        for (int b = 0; b < 2; b++) {
          if (si[a] != sj[b]) continue;
          xy o = at(si[a] - 1), p = at(si[1 - a] - 1), q = at(sj[1 - b] - 1);
          double wedge = angleat(o, p, q);
          if (wedge >= angle) continue;
          // A corner lies in the wedge: between its sides, seen from its
          // corner, and no farther from it than its longer side reaches
          // (beyond a free end the input no longer holds the angle).
          double reach = std::max(dist2(o, p), dist2(o, q)) * (1 + 1e-9);
          auto inwedge = [&](const xy& c) {
            return angleat(o, p, c) <= wedge * (1 + 1e-6) + 1e-12 && angleat(o, q, c) <= wedge * (1 + 1e-6) + 1e-12 &&
                   dist2(o, c) <= reach;
          };
          // Its shortest edge joins the two sides of the wedge and its
          // third corner lies in the wedge too.
          int e = 0;
          for (int k = 1; k < 3; k++)
            if (dist2(t[k], t[(k + 1) % 3]) < dist2(t[e], t[(e + 1) % 3])) e = k;
          const xy &u = t[e], &w = t[(e + 1) % 3];
          if (((onside(u, o, p) && onside(w, o, q)) || (onside(u, o, q) && onside(w, o, p))) && inwedge(t[(e + 2) % 3]))
            take(wedge);
          bool within = true;
          for (const xy& c : t) within = within && inwedge(c);
          if (within) take(wedge);
        }
    }
  return by;
}

// True when the triangle t (below `angle` degrees) has an edge on a side of
// the unit square, or the point on the way from the middle of its shortest
// edge to its circumcentre where the triangle on that edge has the angle at
// its apex lies outside the square or within a sixteenth of its side from
// it: only there do the sides kept whole hold the angle down.
bool besidekeptsides(const std::array<xy, 3>& t, double angle) {
  auto onside = [](const xy& a, const xy& b) {
    for (int k = 0; k < 2; k++)
      for (double v : {0.0, 1.0})
        if (a[k] == v && b[k] == v) return true;
    return false;
  };
  int e = 0;
  for (int k = 0; k < 3; k++) {
    if (onside(t[k], t[(k + 1) % 3])) return true;
    if (dist2(t[k], t[(k + 1) % 3]) < dist2(t[e], t[(e + 1) % 3])) e = k;
  }
  const xy &a = t[e], &b = t[(e + 1) % 3], &c = t[(e + 2) % 3];
  // The circumcentre, from a.
  double bx = b[0] - a[0], by = b[1] - a[1], cx = c[0] - a[0], cy = c[1] - a[1];
  double d = 2 * (bx * cy - by * cx), b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  xy centre = {a[0] + (cy * b2 - by * c2) / d, a[1] + (bx * c2 - cx * b2) / d};
  xy mid = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
  double toc = std::sqrt(dist2(mid, centre)), height = std::sqrt(dist2(a, b)) / 2 / std::tan(angle * kDeg / 2);
  double s = std::min(1.0, height / toc);
  xy p = {mid[0] + s * (centre[0] - mid[0]), mid[1] + s * (centre[1] - mid[1])};
  double band = 1.0 / 16;
  return std::min(std::min(p[0], 1 - p[0]), std::min(p[1], 1 - p[1])) < band;
}

// True when every corner of t lies within `gap` of one segment of the
// input (of the segment itself, not of its line).
bool withinofone(const Input& in, const std::array<xy, 3>& t, double gap) {
  auto at = [&](int i) { return xy{in.points[2 * i - 2], in.points[2 * i - 1]}; };
  for (std::size_t s = 0; s < in.markers.size(); s++) {
    xy a = at(in.segments[2 * s]), b = at(in.segments[2 * s + 1]);
    double ux = b[0] - a[0], uy = b[1] - a[1], len2 = ux * ux + uy * uy;
    bool all = true;
    for (const xy& c : t) {
      double along = std::min(1.0, std::max(0.0, ((c[0] - a[0]) * ux + (c[1] - a[1]) * uy) / len2));
      xy foot = {a[0] + along * ux, a[1] + along * uy};
      all = all && dist2(c, foot) <= gap * gap;
    }
    if (all) return true;
  }
  return false;
}

// The fault of triangle t, below the angle at `least` degrees, outside
// the strip that alone may keep such triangles.
std::string outsidestrip(std::size_t t, double least, const std::array<xy, 3>& p) {
  char at[240];
  std::snprintf(at, sizeof at, " at (%.9g %.9g) (%.9g %.9g) (%.9g %.9g), outside the strip", p[0][0], p[0][1], p[1][0],
                p[1][1], p[2][0], p[2][1]);
  return "triangle " + std::to_string(t + 1) + " keeps " + std::to_string(least) + " degrees" + at;
}

// A new point that no cell uses (one put on a segment the domain does not
// border), "" when none.
std::string unusedpoint(const Input& in, const Result& r) {
  std::vector<bool> used(r.points.size(), false);
  for (const auto& k : r.triangles)
    for (int c : k) used[c - 1] = true;
  for (std::size_t v = in.points.size() / 2; v < r.points.size(); v++)
    if (!used[v]) {
      char at[120];
      std::snprintf(at, sizeof at, "new point %zu (%.17g %.17g) in no cell", v + 1, r.points[v][0], r.points[v][1]);
      return at;
    }
  return "";
}

// The warning is the note that the first round spent its point budget,
// and nothing else.
bool firstbudgetonly(const std::string& warned) {
  const std::string note = "Warning: the first round of refinement ended on its point budget of ";
  return warned.compare(0, note.size(), note) == 0 && warned.find('\n') + 1 == warned.size();
}

// Where the settling round ended on its budget: "" when the warning says
// the second round's budget ran out and the mesh keeps within it.
std::string settlecapcheck(const std::string& warned, const Result& r) {
  const std::string note = "the second round stopped where the round's point budget of ";
  std::size_t at = warned.find(note);
  if (at == std::string::npos) return "no second round's budget told: " + warned;
  long cap = std::atol(warned.c_str() + at + note.size());
  if (cap <= 0 || (long)r.points.size() > cap)
    return std::to_string(r.points.size()) + " points beyond the budget told: " + warned;
  return "";
}

// The smallest angle of the mesh of `in` under `switches`, in degrees (-1:
// refused or no mesh).
double leastangle(Input in, const char* switches) {
  triangulateio rin = in.record(), rout = triangulateio();
  std::string sw = switches;
  triangulate(&sw[0], &rin, &rout, nullptr);
  if (std::string(triangulate_error()) != "") return -1;
  Result r = takeresult(rout);
  double least = r.triangles.empty() ? -1 : 180;
  for (const auto& k : r.triangles) {
    std::array<xy, 3> p = {r.points[k[0] - 1], r.points[k[1] - 1], r.points[k[2] - 1]};
    least = std::min({least, angleat(p[0], p[1], p[2]), angleat(p[1], p[2], p[0]), angleat(p[2], p[0], p[1])});
  }
  return least;
}

// The mesh's faults, "" when none.
std::string check(const Case& c) {
  const double thinnest = c.thinnest ? leastangle(c.thinnest(), c.switches) : 0;
  Input in = c.make();
  triangulateio rin = in.record(), rout = triangulateio();
  std::string switches = c.switches;
  triangulate(&switches[0], &rin, &rout, nullptr);
  if (std::string(triangulate_error()) != "") return std::string("refused: ") + triangulate_error();
  // The point budget guards against a run that would not end; these runs
  // end by themselves, or in the second round where the row allows it.
  std::string warned = triangulate_warning();
  if (!c.settlecapped && warned.find("budget") != std::string::npos && !(c.firstspent && firstbudgetonly(warned)))
    return "ended on the point budget: " + warned;
  Result r = takeresult(rout);
  if (r.triangles.empty()) return "no triangle";
  ::testing::AssertionResult formed = wellformed(in, r, false);
  if (!formed) return std::string("not well formed: ") + formed.message();
  if (c.settlecapped) return settlecapcheck(warned, r);
  if ((long)r.triangles.size() > c.mostcells) return std::to_string(r.triangles.size()) + " cells";
  if ((c.sidegap > 0 || c.freegap > 0) && warned.find("along a strip of the domain too thin") == std::string::npos)
    return "no stop along the strip told: " + warned;
  if (c.held.within > 0 && warned.find(c.held.told) == std::string::npos)
    return "no held strip told: " + warned;
  std::string unused = unusedpoint(in, r);
  if (!unused.empty()) return unused;
  std::string beside = besidesegment(in, r, 1e-9);
  if (!beside.empty()) return beside;
  std::vector<double> given = inputangles(in);
  bool keep = std::string(c.switches).find('Y') != std::string::npos;
  for (std::size_t t = 0; t < r.triangles.size(); t++) {
    const auto& k = r.triangles[t];
    std::array<xy, 3> p = {r.points[k[0] - 1], r.points[k[1] - 1], r.points[k[2] - 1]};
    double area = area2(p[0], p[1], p[2]).get_d() / 2;
    if (c.bound > 0 && area > c.bound * (1 + 1e-12)) return "a triangle above the area bound";
    double least = std::min(angleat(p[0], p[1], p[2]), std::min(angleat(p[1], p[2], p[0]), angleat(p[2], p[0], p[1])));
    if (c.keptshape && least < c.angle - 1e-9 && !besidekeptsides(p, c.angle) && !excused(in, given, p, c.angle)) {
      char at[200];
      std::snprintf(at, sizeof at, " at (%.9g %.9g) (%.9g %.9g) (%.9g %.9g)", p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1]);
      return "triangle " + std::to_string(t + 1) + " keeps " + std::to_string(least) + " degrees away from the kept sides" + at;
    }
    if (c.loose > 0 && least < c.loose - 1e-9 && !onnarrowpoint(in, given, p, c.angle)) {
      char at[200];
      std::snprintf(at, sizeof at, " at (%.9g %.9g) (%.9g %.9g) (%.9g %.9g)", p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1]);
      return "triangle " + std::to_string(t + 1) + " keeps " + std::to_string(least) + " degrees off the narrow points" + at;
    }
    if (c.thinnest && least < thinnest * (1 - 1e-3)) {
      char at[240];
      std::snprintf(at, sizeof at, " at (%.9g %.9g) (%.9g %.9g) (%.9g %.9g), below the %g the narrower input keeps",
                    p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1], thinnest);
      return "triangle " + std::to_string(t + 1) + " keeps " + std::to_string(least) + " degrees" + at;
    }
    // Beside a segment kept whole the angle may stay below what was asked.
    if (least >= c.angle - 1e-9 || keep) continue;
    if (c.held.within > 0) {
      if (least < 20.7 - 1e-9) return outsidestrip(t, least, p) + ", thinner than the first round's angle";
      if (withinofone(in, p, c.held.within)) continue;
      return outsidestrip(t, least, p);
    }
    if (c.sidegap > 0) {
      double far = 0;
      for (const xy& q : p) far = std::max(far, std::min(std::min(q[0], 1 - q[0]), std::min(q[1], 1 - q[1])));
      if (far <= c.sidegap * (1 + 1e-6)) continue;
      return outsidestrip(t, least, p);
    }
    if (c.freegap > 0) {
      if (withinofone(in, p, c.freegap * (1 + 1e-6))) continue;
      return outsidestrip(t, least, p);
    }
    // An input angle of 5 degrees or more is kept up to rounding; the
    // shells of a narrower wedge hold nine tenths of its squared sine.
    double by = excused(in, given, p, c.angle);
    if (by < 0 && c.spent) by = *std::min_element(given.begin(), given.end());
    if (by < 0 || (by >= 5 && least < by * (1 - 1e-6))) {
      char at[240];
      std::snprintf(at, sizeof at, " at (%.9g %.9g) (%.9g %.9g) (%.9g %.9g), the input's angle there %g", p[0][0],
                    p[0][1], p[1][0], p[1][1], p[2][0], p[2][1], by);
      return "triangle " + std::to_string(t + 1) + " keeps " + std::to_string(least) + " degrees" + at;
    }
  }
  if (!keep) return "";
  // Y keeps the segments that bound the domain (the first `boundary`), YY
  // every one; a segment inside the domain may be split under Y.
  std::size_t kept = in.markers.size();
  if (std::string(c.switches).find("YY") == std::string::npos && in.boundary >= 0) kept = (std::size_t)in.boundary;
  int n = (int)in.points.size() / 2;
  for (std::size_t v = n; v < r.points.size(); v++)
    for (std::size_t s = 0; s < kept; s++) {
      bool inside;
      xy a = {in.points[2 * in.segments[2 * s] - 2], in.points[2 * in.segments[2 * s] - 1]};
      xy b = {in.points[2 * in.segments[2 * s + 1] - 2], in.points[2 * in.segments[2 * s + 1] - 1]};
      double d = besideby(r.points[v], a, b, &inside);
      if (d < 1e-12 && inside) {
        char at[200];
        std::snprintf(at, sizeof at, " (%.17g %.17g) %g beside segment %d", r.points[v][0], r.points[v][1], d, (int)s + 1);
        return std::string("a new point beside a kept segment") + at;
      }
    }
  return "";
}

class Wedges : public ::testing::TestWithParam<Case> {};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A run that has not ended by the deadline counts as one that would not
// end.
TEST_P(Wedges, EndWithAValidMesh) {
  const Case& c = GetParam();
  EXPECT_EQ(inchild([&c] { return check(c); }, 600), "") << c.name;
}

// Free segments 5e-5 apart, staggered, under 34 degrees, where the run
// ended on its budget: no triangle is thinner than the first round's angle,
// and no new point lies a hair beside a segment. With three segments the
// try holding the second round beside the strips left pieces whole beside
// triangles of 13.27 degrees, where the mesh the budget ended keeps 20.82
// (a try is kept only where no triangle the input does not fix is thinner
// than that mesh's); with five the circumcentre of a flat triangle between
// two of them halved the box's side a unit away down to the split floor,
// and the budget mesh kept 12.91 degrees there, beside points 1e-12 off the
// side.
struct Staggered {
  const char* name;
  int segments;
};

class WedgesHeld : public ::testing::TestWithParam<Staggered> {};

void PrintTo(const Staggered& c, std::ostream* os) { *os << c.name; }

std::string staggeredleast(int segments) {
  Input in = staggeredstrips(segments);
  triangulateio rin = in.record(), rout = triangulateio();
  std::string switches = "pq34Q";
  triangulate(&switches[0], &rin, &rout, nullptr);
  if (std::string(triangulate_error()) != "") return std::string("refused: ") + triangulate_error();
  Result r = takeresult(rout);
  double least = 90;
  for (const auto& k : r.triangles) {
    std::array<xy, 3> p = {r.points[k[0] - 1], r.points[k[1] - 1], r.points[k[2] - 1]};
    least = std::min({least, angleat(p[0], p[1], p[2]), angleat(p[1], p[2], p[0]), angleat(p[2], p[0], p[1])});
  }
  if (least < 20.7) return "keeps " + std::to_string(least) + " degrees";
  return besidesegment(in, r, 1e-9);
}

TEST_P(WedgesHeld, StaggeredStripsKeepTheFirstRoundsAngle) {
  const int segments = GetParam().segments;
  EXPECT_EQ(inchild([segments] { return staggeredleast(segments); }, 600), "");
}

const Staggered kStaggered[] = {{"three_pq34", 3}, {"five_pq34", 5}};

INSTANTIATE_TEST_SUITE_P(Triangulate, WedgesHeld, ::testing::ValuesIn(kStaggered),
                         [](const ::testing::TestParamInfo<Staggered>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Triangulate, Wedges, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace wedges
