// Ordinary polygons (stars, a fan, regions, holes, polygons with a polygon
// hole, an L) meshed under pq,
// pq30 and an area bound: no triangle lies below the asked angle unless it
// touches an input corner whose angle is smaller or is a shell of a small
// wedge between the boundary and an inner segment, and every triangle keeps
// its area bound.
#include "triangle/triangle.h"

#include "meshcheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace ordinary {

using namespace tritest;

// Appends a closed loop of corners (x, y, x, y, ...) with its segments.
void loop(Input& in, const std::vector<double>& xy, int marker = 1) {
  int first = (int)in.points.size() / 2 + 1, n = (int)xy.size() / 2;
  in.points.insert(in.points.end(), xy.begin(), xy.end());
  for (int i = 0; i < n; i++) {
    in.segments.push_back(first + i);
    in.segments.push_back(first + (i + 1) % n);
    in.markers.push_back(marker);
  }
}

// The six-corner star of repro-8befaa5/planar/in/star_min.in.
Input starmin() {
  Input in;
  loop(in, {-0.28430889759515804, 0.18050158137018535, -0.72953103826251753, 0.45839222517295658,
            -0.4568867002525237, 0.28354499440725062, -0.63657601764164229, 0.37673020247727163,
            0.58634819227533674, -0.67594600166591756, 0.98185150682724498, -0.07163880380048622});
  return in;
}

// A star of n tips, outer radius 1, inner radius r.
Input star(int n, double r) {
  Input in;
  std::vector<double> xy;
  for (int i = 0; i < 2 * n; i++) {
    double t = M_PI * i / n, s = i % 2 ? r : 1.0;
    xy.push_back(s * std::cos(t));
    xy.push_back(s * std::sin(t));
  }
  loop(in, xy);
  return in;
}

// The unit square with seven segments fanning out of the corner (0, 0) to
// points of its right and top sides.
Input fan() {
  Input in;
  loop(in, {0, 0, 1, 0, 1, 0.25, 1, 0.5, 1, 0.75, 1, 1, 0.75, 1, 0.5, 1, 0.25, 1, 0, 1});
  for (int k = 3; k <= 9; k++) {
    in.segments.push_back(1);
    in.segments.push_back(k);
    in.markers.push_back(2);
  }
  return in;
}

// The unit square halved at x = 0.5: region 1 (bound 0.002) left, region 2
// (bound 0.02) right.
Input regions() {
  Input in;
  loop(in, {0, 0, 0.5, 0, 1, 0, 1, 1, 0.5, 1, 0, 1});
  in.segments.insert(in.segments.end(), {2, 5});
  in.markers.push_back(2);
  in.regions = {0.25, 0.5, 1, 0.002, 0.75, 0.5, 2, 0.02};
  return in;
}

// The unit square with 3 x 3 square holes.
Input holes() {
  Input in;
  loop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  for (int i = 0; i < 3; i++) {
    for (int j = 0; j < 3; j++) {
      double x = 0.2 + 0.3 * i, y = 0.2 + 0.3 * j, h = 0.06;
      loop(in, {x - h, y - h, x - h, y + h, x + h, y + h, x + h, y - h}, 3);
      in.holes.push_back(x);
      in.holes.push_back(y);
    }
  }
  return in;
}

Input lshape() {
  Input in;
  loop(in, {0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2});
  return in;
}

// The unit square with a segment out of the corner (0, 0) at `degrees` to
// its lower side, ending inside the square, or at its right side.
Input wedge(double degrees, bool reachesside) {
  Input in;
  loop(in, {0, 0, 1, 0, 1, 1, 0, 1});
  double t = std::tan(degrees * M_PI / 180);
  if (reachesside) {
    in.points.insert(in.points.end(), {1, t});
    in.segments = {1, 2, 2, 5, 5, 3, 3, 4, 4, 1, 1, 5};
    in.markers = {1, 1, 1, 1, 1, 2};
  } else {
    in.points.insert(in.points.end(), {0.9, 0.9 * t});
    in.segments.insert(in.segments.end(), {1, 5});
    in.markers.push_back(2);
  }
  return in;
}

// The corners of a regular polygon (`inner` 0) or a star of n tips (every
// other corner at radius `inner`), the first at angle `turn`, clockwise
// when `hole`.
std::vector<double> ring(int n, double outer, double inner, double turn, bool hole) {
  int m = inner > 0 ? 2 * n : n;
  std::vector<double> xy;
  for (int i = 0; i < m; i++) {
    int k = hole ? (m - i) % m : i;
    double t = turn + 2 * M_PI * k / m, r = inner > 0 && k % 2 ? inner : outer;
    xy.push_back(r * std::cos(t));
    xy.push_back(r * std::sin(t));
  }
  return xy;
}

// Polygons holding a polygon hole, no input angle below 45 degrees: the
// triangles from an outer corner to the hole's corners lie inside the
// corner's wedge, thinner than it (10.5 degrees at a corner of 55.8), and
// owe nothing to the input. A triangle with a pentagon hole; a five-tip
// star with a star or an octagon hole; a triangle with a triangle hole.
Input polygonhole(const std::vector<double>& outer, const std::vector<double>& hole, double hx, double hy) {
  Input in;
  loop(in, outer);
  loop(in, hole, 3);
  in.holes = {hx, hy};
  return in;
}

Input trianglepentagon() {
  return polygonhole({0.8420419293285507, 0.351141305445944, -0.7845583291982643, 0.647950772904483,
                      -0.15080684787430476, -1.0491559499035341},
                     {-0.08167541879338454, -0.05355588550410727, -0.11844386069537385, 0.13667719803872183,
                      0.06372074540664541, 0.20658540839208273, 0.19253363185876857, 0.06563527549889941,
                      0.0980164806208783, -0.08613464281480684},
                     0.03083031567950678, 0.05384147072215797);
}

struct Shape {
  const char* name;
  Input (*make)();
  const char* area;  // the area switch: "a<bound>", or "Aa" for the region bounds
  double bound;      // the bound of "a<bound>"
};

const Shape kShapes[] = {
    {"star_min", starmin, "a0.01", 0.01},
    {"star5", [] { return star(5, 0.4); }, "a0.005", 0.005},
    {"star12_thin", [] { return star(12, 0.2); }, "a0.005", 0.005},
    {"star40_spiky", [] { return star(40, 0.5); }, "a0.01", 0.01},
    {"fan", fan, "a0.002", 0.002},
    {"regions", regions, "Aa", 0},
    {"holes", holes, "a0.001", 0.001},
    {"lshape", lshape, "a0.01", 0.01},
    {"wedge10_open", [] { return wedge(10, false); }, "a0.01", 0.01},
    {"wedge1_open", [] { return wedge(1, false); }, "a0.01", 0.01},
    {"wedge10_closed", [] { return wedge(10, true); }, "a0.01", 0.01},
    {"triangle_pentagonhole", trianglepentagon, "a0.01", 0.01},
    {"star5_starhole", [] { return polygonhole(ring(5, 1, 0.5, 0, false), ring(5, 0.3, 0.2, 0.1, true), 0, 0); },
     "a0.01", 0.01},
    {"star5_octagonhole", [] { return polygonhole(ring(5, 1, 0.5, 0, false), ring(8, 0.2, 0, 0.1, true), 0, 0); },
     "a0.01", 0.01},
    {"triangle_trianglehole",
     [] { return polygonhole({0, 0, 1, 0, 0.5, 0.9}, {0.4, 0.25, 0.5, 0.45, 0.6, 0.25}, 0.5, 0.3); }, "a0.01", 0.01},
};

struct Row {
  Shape shape;
  std::string switches;
  double angle;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.shape.name << " \"" << r.switches << "\""; }

std::vector<Row> rows() {
  std::vector<Row> r;
  for (const Shape& s : kShapes) {
    r.push_back({s, "pqQ", 20});
    r.push_back({s, "pq30Q", 30});
    r.push_back({s, std::string("pqQ") + s.area, 20});
  }
  return r;
}

// True when p lies on the segment o-a, away from o.
bool onsegment(const xy& p, const xy& o, const xy& a) {
  double ux = a[0] - o[0], uy = a[1] - o[1], vx = p[0] - o[0], vy = p[1] - o[1];
  double len2 = ux * ux + uy * uy, along = ux * vx + uy * vy;
  return along > 0 && along <= len2 * (1 + 1e-12) && std::fabs(ux * vy - uy * vx) <= 1e-9 * len2;
}

// True when the triangle is a shell of a wedge smaller than `angle` between
// the domain's boundary and a segment inside it (the inputs of this table
// mark their inner segments 2): such a wedge keeps its concentric shells,
// whose triangles span it from one segment to the other.
bool shelltriangle(const Input& in, const std::array<xy, 3>& t, double angle) {
  auto at = [&](int i) { return xy{in.points[2 * i - 2], in.points[2 * i - 1]}; };
  auto spans = [&](const xy& o, const xy& a) {
    for (const xy& c : t)
      if (onsegment(c, o, a)) return true;
    return false;
  };
  std::size_t n = in.markers.size();
  for (std::size_t i = 0; i < n; i++)
    for (std::size_t j = 0; j < n; j++) {
      if (i == j || (in.markers[i] == 2) == (in.markers[j] == 2)) continue;
      int si[2] = {in.segments[2 * i], in.segments[2 * i + 1]}, sj[2] = {in.segments[2 * j], in.segments[2 * j + 1]};
      for (int a = 0; a < 2; a++)
        for (int b = 0; b < 2; b++) {
          if (si[a] != sj[b]) continue;
          xy o = at(si[a]), p = at(si[1 - a]), q = at(sj[1 - b]);
          if (angleat(o, p, q) < angle && spans(o, p) && spans(o, q)) return true;
        }
    }
  return false;
}

double regionbound(const Input& in, double attribute) {
  for (std::size_t r = 0; r + 3 < in.regions.size(); r += 4)
    if (in.regions[r + 2] == attribute) return in.regions[r + 3];
  return 0;
}

class OrdinaryInputs : public ::testing::TestWithParam<Row> {};

TEST_P(OrdinaryInputs, KeepTheAngleAndTheAreaBounds) {
  const Row& row = GetParam();
  Input in = row.shape.make();
  triangulateio rin = in.record(), rout = triangulateio();
  std::string switches = row.switches;
  triangulate(&switches[0], &rin, &rout, nullptr);
  ASSERT_STREQ(triangulate_error(), "");
  Result r = takeresult(rout);
  ASSERT_FALSE(r.triangles.empty());
  EXPECT_TRUE(wellformed(in, r, false));
  std::vector<double> given = inputangles(in);
  int ninput = (int)in.points.size() / 2;
  bool regionbounds = row.switches.find("Aa") != std::string::npos;
  bool fixedbound = !regionbounds && row.switches.find('a') != std::string::npos;
  int below = 0, over = 0;
  for (std::size_t t = 0; t < r.triangles.size(); t++) {
    const auto& c = r.triangles[t];
    const xy &a = r.points[c[0] - 1], &b = r.points[c[1] - 1], &d = r.points[c[2] - 1];
    double least = std::min(angleat(a, b, d), std::min(angleat(b, d, a), angleat(d, a, b)));
    bool excused = false;
    for (int k = 0; k < 3; k++) excused = excused || (c[k] <= ninput && given[c[k] - 1] < row.angle);
    excused = excused || shelltriangle(in, {a, b, d}, row.angle);
    if (least < row.angle - 1e-9 && !excused) {
      below++;
      ADD_FAILURE() << "triangle " << t + 1 << " keeps " << least << " degrees at (" << a[0] << ", " << a[1]
                    << ") (" << b[0] << ", " << b[1] << ") (" << d[0] << ", " << d[1] << ")";
    }
    double area = area2(a, b, d).get_d() / 2;
    double bound = fixedbound ? row.shape.bound : regionbounds ? regionbound(in, r.attributes[t * r.numberofattributes]) : 0;
    if (bound > 0 && area > bound * (1 + 1e-12)) over++;
  }
  EXPECT_EQ(below, 0);
  EXPECT_EQ(over, 0);
}

INSTANTIATE_TEST_SUITE_P(Triangulate, OrdinaryInputs, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& i) {
                           std::string s = i.param.switches;
                           s.erase(std::remove_if(s.begin(), s.end(), [](char ch) { return !std::isalnum((unsigned char)ch); }), s.end());
                           return std::string(i.param.shape.name) + "_" + s;
                         });

}  // namespace ordinary
