// Thin solids under the radius-edge bound alone: slabs and wedges from 1e-4
// to 1e-7 thick (and two facets a little apart inside a box), whose faces
// the bound would mesh at their thickness (tens of millions of boundary
// faces, a mesh no run reaches), in the versions
// and at the bounds where such a run once went on without end, or for
// minutes in the cavity trimming and the removal rounds of the sliver
// repair. Each run goes in a child of its own with a deadline that only
// means "did not end", and must give a mesh the exact checker passes: no
// flat tetrahedron, one orientation, the solid's volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "exactcheck.h"
#include "gridgen/qembra/qembragen.h"
#include "vxtest/child_process.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

// The unit square at z = 0 and at z = t, six quadrilaterals.
std::string slab_poly(double t) {
  char text[600];
  std::snprintf(text, sizeof text,
                "8 3 0 0\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 %.17g\n6 1 0 %.17g\n"
                "7 1 1 %.17g\n8 0 1 %.17g\n6 1\n1 0 1\n4 1 4 3 2\n1 0 2\n4 5 6 7 8\n"
                "1 0 3\n4 1 2 6 5\n1 0 4\n4 2 3 7 6\n1 0 5\n4 3 4 8 7\n1 0 6\n4 4 1 5 8\n0\n0\n",
                t, t, t, t);
  return text;
}

// The triangle (0,0) (1,0) (1,t) drawn out from z = 0 to z = 1: two facets
// meet at an angle of t radians along the edge at the origin. Turned, it is
// rotated by 30 degrees about the x axis and then about the z axis, so that
// no facet lies in a coordinate plane.
std::string wedge_poly(double t, bool turned) {
  double p[6][3] = {{0, 0, 0}, {1, 0, 0}, {1, t, 0}, {0, 0, 1}, {1, 0, 1}, {1, t, 1}};
  if (turned) {
    const double c = std::cos(30 * M_PI / 180), s = std::sin(30 * M_PI / 180);
    for (auto& q : p) {
      const double y = q[1] * c - q[2] * s, z = q[1] * s + q[2] * c;
      const double x = q[0] * c - y * s;
      q[1] = q[0] * s + y * c;
      q[0] = x;
      q[2] = z;
    }
  }
  std::string text = "6 3 0 0\n";
  char line[120];
  for (int i = 0; i < 6; i++) {
    std::snprintf(line, sizeof line, "%d %.17g %.17g %.17g\n", i + 1, p[i][0], p[i][1], p[i][2]);
    text += line;
  }
  return text +
         "5 1\n1 0 1\n3 1 2 3\n1 0 2\n3 4 6 5\n1 0 3\n4 1 2 5 4\n1 0 4\n4 2 3 6 5\n"
         "1 0 5\n4 1 4 6 3\n0\n0\n";
}

// A T-section: a flange 1 wide and a web 1 high, both walls t thick, its
// profile in the xz plane drawn out from y = 0 to y = 1; turned, it is
// rotated by 0.9 radians about (1, 2, 3) and shifted, so that no facet
// lies in a coordinate plane.
std::string tee_poly(double t, bool turned) {
  const double profile[8][2] = {{0, 0},           {1, 0},           {1, t},
                                {0.5 + t / 2, t}, {0.5 + t / 2, 1}, {0.5 - t / 2, 1},
                                {0.5 - t / 2, t}, {0, t}};
  const double k[3] = {1 / std::sqrt(14.0), 2 / std::sqrt(14.0), 3 / std::sqrt(14.0)};
  const double c = std::cos(0.9), s = std::sin(0.9);
  std::string text = "16 3 0 0\n";
  char line[120];
  for (int i = 0; i < 16; i++) {
    const double x[3] = {profile[i % 8][0], i < 8 ? 0.0 : 1.0, profile[i % 8][1]};
    double q[3] = {x[0], x[1], x[2]};
    if (turned) {
      const double kx[3] = {k[1] * x[2] - k[2] * x[1], k[2] * x[0] - k[0] * x[2],
                            k[0] * x[1] - k[1] * x[0]};
      const double kd = k[0] * x[0] + k[1] * x[1] + k[2] * x[2];
      const double shift[3] = {0.3125, -1.7, 2.05};
      for (int j = 0; j < 3; j++) q[j] = x[j] * c + kx[j] * s + k[j] * kd * (1 - c) + shift[j];
    }
    std::snprintf(line, sizeof line, "%d %.17g %.17g %.17g\n", i + 1, q[0], q[1], q[2]);
    text += line;
  }
  text += "10 0\n1 0\n8 8 7 6 5 4 3 2 1\n1 0\n8 9 10 11 12 13 14 15 16\n";
  for (int i = 1; i <= 8; i++) {
    const int j = i % 8 + 1;
    std::snprintf(line, sizeof line, "1 0\n4 %d %d %d %d\n", i, j, j + 8, i + 8);
    text += line;
  }
  return text + "0\n0\n";
}

std::array<double, 3> turned(std::array<double, 3> const& x);

// The point section of a .poly file holding pts, turned (turned()) or not.
std::string nodes_text(std::vector<std::array<double, 3>> const& pts, bool turn) {
  std::string text = std::to_string(pts.size()) + " 3 0 0\n";
  char line[120];
  for (size_t i = 0; i < pts.size(); i++) {
    const std::array<double, 3> q = turn ? turned(pts[i]) : pts[i];
    std::snprintf(line, sizeof line, "%zu %.17g %.17g %.17g\n", i + 1, q[0], q[1], q[2]);
    text += line;
  }
  return text;
}

// The centre, normal and sides of the lower facet of pair_poly; `half` its
// half width along the sides, `reach` how far from it a tetrahedron lies
// away from the gap.
struct PairFrame {
  std::array<double, 3> centre, normal, u, v;
  double half = 3, reach = 1;
  // Whether the frame is a box's instead (nested_poly): its centre and
  // axes, `half` its half side; away lie the tetrahedra whose circumcentres
  // lie farther than `reach` from its walls and from those of the box of
  // half side `outer` round it, inside both, between them or outside.
  // The flat tetrahedra across the gap have their centres far from it
  // where the meshes on its two sides differ.
  bool box = false;
  double outer = 0.5;
};
PairFrame pair_frame(bool diagonal, bool turn) {
  const double h = std::sqrt(0.5);
  PairFrame f = diagonal ? PairFrame{{5, 5, 5}, {h, 0, h}, {h, 0, -h}, {0, 1, 0}}
                         : PairFrame{{5, 5, 5}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
  if (turn) f = {turned(f.centre), turned(f.normal), turned(f.u), turned(f.v)};
  return f;
}

// The frame of the facet of undertop_poly, t under the top.
PairFrame undertop_frame(double t, bool turn) {
  PairFrame f{{5, 5, 10 - t}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
  if (turn) f = {turned(f.centre), turned(f.normal), turned(f.u), turned(f.v)};
  return f;
}

// The frame of the triangles of stack_poly: the square they lie in at half
// the unit cube's height, a tenth of a unit around.
PairFrame stack_frame(bool turn) {
  PairFrame f{{0.5, 0.5, 0.5}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0.3, 0.1};
  if (turn) f = {turned(f.centre), turned(f.normal), turned(f.u), turned(f.v), f.half, f.reach};
  return f;
}

// The frame of the inner box of nested_poly, t inside the unit cube.
PairFrame nested_frame(double t, bool turn) {
  PairFrame f{{0.5, 0.5, 0.5}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0.5 - t, 0.1, true};
  if (turn) f = {turned(f.centre), turned(f.normal), turned(f.u), turned(f.v), f.half, f.reach, true};
  return f;
}

// A box of 10 holding the quadrilaterals of `quads` (four points each) as
// facets; turned as the box of segments below (turned()).
std::string boxed_poly(std::vector<std::array<double, 3>> const& quads, bool turn) {
  std::vector<std::array<double, 3>> pts = {{0, 0, 0},  {10, 0, 0}, {10, 10, 0}, {0, 10, 0},
                                             {0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}};
  pts.insert(pts.end(), quads.begin(), quads.end());
  std::string text = nodes_text(pts, turn);
  text += std::to_string(6 + quads.size() / 4) +
          " 0\n1 0\n4 1 4 3 2\n1 0\n4 5 6 7 8\n1 0\n4 1 2 6 5\n1 0\n4 2 3 7 6\n"
          "1 0\n4 3 4 8 7\n1 0\n4 4 1 5 8\n";
  char line[120];
  for (size_t k = 9; k < pts.size(); k += 4) {
    std::snprintf(line, sizeof line, "1 0\n4 %zu %zu %zu %zu\n", k, k + 1, k + 2, k + 3);
    text += line;
  }
  return text + "0\n0\n";
}

// A box of 10 holding two 6 x 6 facets t apart, one above the other at half
// its height; on a diagonal plane (`diagonal`), the facets lie across the box
// in the plane x + z = 10 and t above it, the upper one 5 x 5, so that their
// edges lie half a unit apart and only their faces lie a gap apart; turned,
// as the box of segments below (turned()).
std::string pair_poly(double t, bool turn, bool diagonal = false) {
  const PairFrame f = pair_frame(diagonal, false);
  std::vector<std::array<double, 3>> quads;
  for (double z : {0.0, t}) {
    const double half = diagonal && z > 0 ? 2.5 : 3;
    for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
      std::array<double, 3> q;
      for (int k = 0; k < 3; k++) {
        q[k] = f.centre[k] + z * f.normal[k] + half * (a * f.u[k] + b * f.v[k]);
      }
      quads.push_back(q);
    }
  }
  return boxed_poly(quads, turn);
}

// A box of 10 with a 6 x 6 facet t under its top; turned as pair_poly.
std::string undertop_poly(double t, bool turn) {
  return boxed_poly({{2, 2, 10 - t}, {8, 2, 10 - t}, {8, 8, 10 - t}, {2, 8, 10 - t}}, turn);
}

// The unit cube holding a box t inside its walls, both meshed; turned as
// the box of segments below (turned()).
std::string nested_poly(double t, bool turn) {
  std::vector<std::array<double, 3>> pts;
  for (double lo : {0.0, t}) {
    const double hi = 1 - lo;
    pts.insert(pts.end(), {{lo, lo, lo}, {hi, lo, lo}, {hi, hi, lo}, {lo, hi, lo},
                           {lo, lo, hi}, {hi, lo, hi}, {hi, hi, hi}, {lo, hi, hi}});
  }
  std::string text = nodes_text(pts, turn) + "12 0\n";
  for (int k : {1, 9}) {
    char line[320];
    std::snprintf(line, sizeof line,
                  "1 0\n4 %d %d %d %d\n1 0\n4 %d %d %d %d\n1 0\n4 %d %d %d %d\n"
                  "1 0\n4 %d %d %d %d\n1 0\n4 %d %d %d %d\n1 0\n4 %d %d %d %d\n",
                  k, k + 3, k + 2, k + 1, k + 4, k + 5, k + 6, k + 7, k, k + 1, k + 5, k + 4,
                  k + 1, k + 2, k + 6, k + 5, k + 2, k + 3, k + 7, k + 6, k + 3, k, k + 4, k + 7);
    text += line;
  }
  return text + "0\n0\n";
}

// The unit cube holding `count` triangles t apart, one over the other at
// half its height; turned, as the box of segments below (turned()).
std::string stack_poly(double t, bool turn, int count = 3) {
  std::vector<std::array<double, 3>> pts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                             {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (int i = 0; i < count; i++) {
    const double z = 0.5 + i * t;
    pts.insert(pts.end(), {{0.2, 0.2, z}, {0.8, 0.3, z}, {0.4, 0.8, z}});
  }
  std::string text = nodes_text(pts, turn) + std::to_string(6 + count) +
                     " 0\n1 0\n4 1 4 3 2\n1 0\n4 5 6 7 8\n1 0\n4 1 2 6 5\n1 0\n4 2 3 7 6\n"
                     "1 0\n4 3 4 8 7\n1 0\n4 4 1 5 8\n";
  for (int i = 0; i < count; i++) {
    const int k = 9 + 3 * i;
    text += "1 0\n3 " + std::to_string(k) + " " + std::to_string(k + 1) + " " + std::to_string(k + 2) + "\n";
  }
  return text + "0\n0\n";
}

// The corners of cell c into corner (p pointing at them) and its centroid
// into g.
void cell_corners(GridGenIO const& gg, int c, double corner[4][3], double const* p[4],
                  double g[3]) {
  g[0] = g[1] = g[2] = 0;
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 3; ++k) {
      corner[i][k] = (*gg.points)((*gg.cells)(c, i + 1), k + 1);
      g[k] += corner[i][k] / 4;
    }
    p[i] = corner[i];
  }
}

// The distance from x (box axes, from its centre) to the walls of a cube
// of half side `half`, from inside or outside.
double box_wall_distance(double const* x, double half) {
  double out2 = 0, in = half;
  for (int k = 0; k < 3; ++k) {
    const double d = std::fabs(x[k]) - half;
    if (d > 0) out2 += d * d;
    in = std::min(in, -d);
  }
  return out2 > 0 ? std::sqrt(out2) : in;
}

// Of the tetrahedra whose centroids lie farther than f.reach from the
// square of the pair in frame f and from its plane t above, how many there
// are and how many lie above the bound.
std::array<int, 2> away_from_pair(GridGenIO const& gg, PairFrame const& f, double t,
                                  double bound) {
  std::array<int, 2> n = {0, 0};
  auto along = [](std::array<double, 3> const& a, double const* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  };
  for (int c = 1; c <= gg.cells->nrow(); ++c) {
    double const* p[4];
    double corner[4][3], g[3];
    cell_corners(gg, c, corner, p, g);
    for (int k = 0; k < 3; ++k) g[k] -= f.centre[k];
    if (f.box) {
      double c[3];
      circumcentre_offset(p, c);
      for (int k = 0; k < 3; ++k) c[k] += p[0][k] - f.centre[k];
      const double x[3] = {along(f.u, c), along(f.v, c), along(f.normal, c)};
      if (box_wall_distance(x, f.half) <= f.reach || box_wall_distance(x, f.outer) <= f.reach) continue;
      n[0]++;
      if (!(radius_edge(p) <= bound * (1 + 1e-9))) n[1]++;
      continue;
    }
    const double du = std::max(std::fabs(along(f.u, g)) - f.half, 0.0);
    const double dv = std::max(std::fabs(along(f.v, g)) - f.half, 0.0);
    const double h = along(f.normal, g), near = std::min(std::fabs(h), std::fabs(h - t));
    if (du * du + dv * dv + near * near <= f.reach * f.reach) continue;
    n[0]++;
    if (!(radius_edge(p) <= bound * (1 + 1e-9))) n[1]++;
  }
  return n;
}

enum class Solid { slab, wedge, tee, pair, diagpair, undertop, stack, nested, given };

struct ThinRun {
  const char* name;
  Solid solid;
  double thickness;
  int version;
  const char* switches;
  bool turned;  // wedges and T-sections: see wedge_poly, tee_poly
  // The radius-edge bound every tetrahedron must meet (0: not judged).
  double ratio = 0;
  // Whether the bound is not met by design, and every tetrahedron left
  // above it must be told at -V instead.
  bool told = false;
  // Triangles in a stack (stack_poly).
  int count = 3;
  // Seconds the child is given to end.
  int limit = 600;
  // With `ratio`, the share of the tetrahedra that may stay above it (0:
  // none may).
  double share = 0;
  // A given solid: its file among the fixtures and its volume.
  const char* fixture = nullptr;
  double volume = 0;
};
void PrintTo(ThinRun const& r, std::ostream* os) { *os << r.name; }

// 1.4.2 and 1.4.3 split the slabs' faces without end (1e-4 also on the
// main before), 1.4.1 trimmed the cavities of its sliver splits for
// minutes on the thinnest wedges and slabs; the turned wedge's peeling
// in 1.4.2's and 1.4.3's optimisation flipped a hull subface with one of
// the other side's and ended in an internal error.
ThinRun const thin_runs[] = {
    {"slab1e4_142_q1_2", Solid::slab, 1e-4, 142, "pq1.2Q", false},
    {"slab1e4_143_q2", Solid::slab, 1e-4, 143, "pq2Q", false},
    {"slab1e6_142_q1_414", Solid::slab, 1e-6, 142, "pq1.414Q", false},
    {"slab1e6_143_q1_414", Solid::slab, 1e-6, 143, "pq1.414Q", false},
    {"slab1e7_141_q2", Solid::slab, 1e-7, 141, "pq2Q", false},
    {"slab1e7_142_q1_2", Solid::slab, 1e-7, 142, "pq1.2Q", false},
    {"wedge1e6_141_q1_2", Solid::wedge, 1e-6, 141, "pq1.2Q", false},
    {"wedge1e7_141_q1_414", Solid::wedge, 1e-7, 141, "pq1.414Q", false},
    {"wedge1e7_143_q2", Solid::wedge, 1e-7, 143, "pq2Q", false},
    {"wedge1e7_142_q2_turned", Solid::wedge, 1e-7, 142, "pq2Q", true},
    {"wedge1e7_143_q1_2_turned", Solid::wedge, 1e-7, 143, "pq1.2Q", true},
    // 1.4.1's sliver removal stripped tetrahedra reaching from one wall's
    // facet to the other's off the hull, and left a subface on the
    // deleted tetrahedron, which the output then read.
    {"tee1e7_141_q_turned", Solid::tee, 1e-7, 141, "pqQ", true},
    // 1.4.1 looked up the subsegment at every edge round a segment's new
    // point by spinning round the edge, hundreds of tetrahedra where the
    // walls' edges split each other, and did not end in minutes.
    {"tee1e4_141_q2_turned", Solid::tee, 1e-4, 141, "pq2Q", true},
    // A volume bound of the whole slab asks for no split: the run must
    // meet the radius-edge bound as it does without it (its subface
    // budget once stopped the refinement with a twentieth of the
    // tetrahedra above the bound).
    {"slab2e2_141_q1_414_a", Solid::slab, 0.02, 141, "pq1.414a0.02Q", false, 1.414},
    {"slab2e2_142_q1_414_a", Solid::slab, 0.02, 142, "pq1.414a0.02Q", false, 1.414},
    {"slab2e2_143_q1_414_a", Solid::slab, 0.02, 143, "pq1.414a0.02Q", false, 1.414},
    {"slab2e2_142_q1_414", Solid::slab, 0.02, 142, "pq1.414Q", false, 1.414},
    // A wedge a thousandth wide at its wide side: its corners' sizes keep
    // every centre near them away and the centres of its flat tetrahedra
    // fall outside it, so the bound stays unmet by design; the run says so
    // of every tetrahedron left above it. The cavities of the 1e-4 wedge's
    // subface centres hold the whole mesh, and tens of thousands of them
    // are refused for the same few subsegments at its corners.
    {"wedge1e3_142_q1_414", Solid::wedge, 1e-3, 142, "pq1.414V", false, 1.414, true},
    {"wedge1e3_143_q1_2", Solid::wedge, 1e-3, 143, "pq1.2V", false, 1.2, true},
    {"wedge1e3_142_a_turned", Solid::wedge, 1e-3, 142, "pqaV", true, 2, true},
    {"wedge1e4_142_q", Solid::wedge, 1e-4, 142, "pqV", false, 2, true},
    // Two facets inside a box a little apart (pair_poly): every split point
    // on one encroached the subfaces across, and both were meshed down to
    // the gap, four million tetrahedra 1e-2 apart, and 1e-3 apart a run
    // that did not end. Too close for their size they keep the subfaces
    // across once those are small, the tetrahedra in the gap and beside
    // it stay above the bound, and those away from it are refined to it.
    {"pair1e3_142_q1_414", Solid::pair, 1e-3, 142, "pq1.414V", false, 1.414, true},
    {"pair1e2_143_q_turned", Solid::pair, 1e-2, 143, "pqV", true, 2, true},
    // Their edges 3e-4 over each other split each other down to the gap,
    // spent the segments' budget and stopped the run with nearly the whole
    // box above the bound; kept once short, they stop beside the gap alone.
    {"pair3e4_142_q", Solid::pair, 3e-4, 142, "pqV", false, 2, true},
    {"pair3e4_143_q1_414", Solid::pair, 3e-4, 143, "pq1.414V", false, 1.414, true},
    // A hair apart their edges' pieces are kept as well, and the flat
    // tetrahedra spanning the gap and its rim took thousands of tetrahedra
    // into each cavity beside it: the run went on for minutes. Those
    // tetrahedra bound the cavities now, and the run ends in seconds.
    {"pair1e6_143_q1_414_turned", Solid::pair, 1e-6, 143, "pq1.414V", true, 1.414, true, 3, 90},
    {"pair1e5_142_q_turned", Solid::pair, 1e-5, 142, "pqV", true, 2, true, 3, 90},
    // Upright 1e-6 apart, the sphere test's tolerance took each vertex a
    // hair across a corner for one encroaching the pieces and subfaces at
    // it: the facets split each other down to the gap, the segments' budget
    // was spent, and the run stopped with the whole box above the bound.
    // Split at the feet of the vertices across, the two facets mesh alike
    // and the box away from them meets the bound.
    {"pair1e6_142_q1_414", Solid::pair, 1e-6, 142, "pq1.414V", false, 1.414, true, 3, 60},
    {"pair1e6_143_q1_2", Solid::pair, 1e-6, 143, "pq1.2V", false, 1.2, true, 3, 60},
    {"pair1e6_142_q", Solid::pair, 1e-6, 142, "pqV", false, 2, true, 3, 60},
    // Within reach a volume bound's subface budget stopped the same cascade
    // at a quarter of the splits it ends at, before any tetrahedron was
    // split for the radius-edge bound: half the mesh stayed above it.
    {"pair5e2_142_a", Solid::pair, 5e-2, 142, "pqa3.33333Q", false, 2},
    {"pair5e2_143_a_turned", Solid::pair, 5e-2, 143, "pqa3.33333Q", true, 2},
    // Three triangles a hair apart (stack_poly): their segments' splits
    // cascade and the refinement stalls, told. Turned, a 4-4 flip took a
    // new point on one triangle and two subfaces of the next as one
    // plane, flipped the edge between those two away and left one of
    // them on a face without that edge: an internal error.
    {"stack1e6_142_q1_414_turned", Solid::stack, 1e-6, 142, "pq1.414V", true, 1.414, true},
    {"stack1e6_143_q2_turned", Solid::stack, 1e-6, 143, "pq2V", true, 2, true},
    // Two triangles a hair apart: the splits of their edges down to the
    // gap spent the segments' budget and stopped the whole run, nearly
    // every tetrahedron above the bound. Their edges' pieces are kept as
    // short as the subfaces across, and the run stops beside the gap alone.
    {"stack2_1e6_142_q", Solid::stack, 1e-6, 142, "pqV", false, 2, true, 2},
    {"stack2_3e6_143_q", Solid::stack, 3e-6, 143, "pqV", false, 2, true, 2},
    {"stack2_1e5_143_q1_414", Solid::stack, 1e-5, 143, "pq1.414V", false, 1.414, true, 2},
    {"stack2_3e6_142_q1_414_turned", Solid::stack, 3e-6, 142, "pq1.414V", true, 1.414, true, 2},
    {"stack2_1e5_142_q_turned", Solid::stack, 1e-5, 142, "pqV", true, 2, true, 2},
    // Beyond reach on a diagonal plane the same budget stopped every
    // refinement, the tetrahedra far from the gap too, while the gap rule
    // that keeps the subfaces across had been left out under the bound.
    {"diagpair3e4_142_a", Solid::diagpair, 3e-4, 142, "pqa3.33333V", false, 2, true},
    {"diagpair3e4_143_a_turned", Solid::diagpair, 3e-4, 143, "pqa3.33333V", true, 2, true},
    // A facet 0.03 under a box's top cascades with the top as two inner
    // facets do; the budget that paid for neither stopped the run with two
    // thirds of the mesh above the bound.
    {"undertop3e2_142_a", Solid::undertop, 3e-2, 142, "pqa3.33333Q", false, 2},
    {"undertop3e2_143_a_turned", Solid::undertop, 3e-2, 143, "pqa3.33333Q", true, 2},
    // 1e-2 under the top the pair lies beyond reach: the budget stopped
    // the run under the volume bound with the tetrahedra far from the
    // facet above the bound. The gap rule keeps the subfaces of both.
    {"undertop1e2_142_a", Solid::undertop, 1e-2, 142, "pqa3.33333V", false, 2, true},
    {"undertop1e2_143_a_turned", Solid::undertop, 1e-2, 143, "pqa3.33333V", true, 2, true},
    // A box 1e-4 inside a unit cube: its edges and the outer box's split
    // each other down to the gap, the facets graded down to those pieces,
    // and the optimisation walked over a million slivers: no end in
    // minutes. 1e-5 inside, the inner floor, exactly the gap over the
    // outer one, was not taken for a pair: it cascaded with it down to the
    // gap and, once the edges were kept, did not end either. The
    // tetrahedra in the gap and beside it stay above the bound, those deep
    // inside the inner box meet it.
    {"nested1e4_142_q1_414", Solid::nested, 1e-4, 142, "pq1.414V", false, 1.414, true, 3},
    {"nested1e5_143_q1_414", Solid::nested, 1e-5, 143, "pq1.414V", false, 1.414, true, 3},
    {"nested1e4_143_q1_2_turned", Solid::nested, 1e-4, 143, "pq1.2V", true, 1.2, true, 3},
    // The two meshes across the gap, unpaired, left slivers whose centres
    // lay deep inside the inner box or outside the hull, refused for the
    // subfaces kept beside the gap: 1e-3 and 1e-4 apart four in five of the
    // tetrahedra away from the gap stayed above the bound. Paired, and 1e-3
    // apart with feet a quarter of a subface's radius inside it, they meet.
    {"nested1e3_142_q1_414", Solid::nested, 1e-3, 142, "pq1.414V", false, 1.414, true, 3},
    {"nested1e3_143_q1_414_turned", Solid::nested, 1e-3, 143, "pq1.414V", true, 1.414, true, 3},
    {"nested3e4_143_q1_414", Solid::nested, 3e-4, 143, "pq1.414V", false, 1.414, true, 3},
    {"nested3e4_142_q_turned", Solid::nested, 3e-4, 142, "pqV", true, 2, true, 3},
    // 2e-6 apart and closer the foot of a wall's vertex, its twin across,
    // lies outside the sphere of a kept subface it is a corner of by less
    // than the sphere test's tolerance: taken for encroaching that
    // subface, the feet were refused, the walls' vertices beside the rim
    // stayed unpaired, and the flat tetrahedra between the two meshes,
    // their centres far off, left most of those away from the gap above
    // the bound (2e-6: 2,483 of 3,289; 1e-6: 55,442 of 56,121).
    {"nested2e6_143_q1_414", Solid::nested, 2e-6, 143, "pq1.414V", false, 1.414, true, 3},
    {"nested1e6_142_q1_414_turned", Solid::nested, 1e-6, 142, "pq1.414V", true, 1.414, true, 3},
    {"nested1e7_143_q1_2_turned", Solid::nested, 1e-7, 143, "pq1.2V", true, 1.2, true, 3},
    // 1.4.1 gave the points its splits added on both facets sizes shared
    // from far corners, five times the gap, and refused every split the
    // tetrahedra between them asked for: 302 of 832 stayed above the bound.
    // What is left stays at the box's protected corners and edges.
    {"undertop3e2_141_q", Solid::undertop, 3e-2, 141, "pqQ", false, 2, false, 3, 600, 0.01},
    {"undertop3e2_141_q1_414_turned", Solid::undertop, 3e-2, 141, "pq1.414Q", true, 1.414, false, 3, 600, 0.01},
    // A gap ten times as wide: a facet split point's cavity took every
    // tetrahedron around a subsegment of the inner facet's edge, the point
    // went in 1.7e-5 from that edge unsplit, and slivers far above the
    // bound stayed in the gap.
    {"undertop1e1_141_q1_414", Solid::undertop, 1e-1, 141, "pq1.414Q", false, 20},
    // A hundredth of the box under the top the gap's sizes take the pair's
    // subfaces down to it: 1.4.1 left one tetrahedron in four above the
    // bound there. Under a volume bound those splits spent the budget the
    // bound alone pays for, and the run stopped before it split any bad
    // tetrahedron (one in eight above 1.414, one in ten above 2).
    {"undertop1e1_141_q1_414_share", Solid::undertop, 1e-1, 141, "pq1.414Q", false, 1.414, false, 3, 600, 0.01},
    {"undertop1e1_141_q1_414_a1", Solid::undertop, 1e-1, 141, "pq1.414a1Q", false, 1.414, false, 3, 600, 0.01},
    {"undertop1e1_141_a1_turned", Solid::undertop, 1e-1, 141, "pqa1Q", true, 2, false, 3, 600, 0.01},
    {"undertop1e1_141_q1_414_a10_turned", Solid::undertop, 1e-1, 141, "pq1.414a10Q", true, 1.414, false, 3, 600, 0.01},
    // A rectangle 0.005 under the top of a box 4 long, turned: the needles
    // from its rim across the box, whose centres encroach its capped
    // subfaces, came first, their refused tries stopped the splitting of
    // bad tetrahedra, and a quarter of the mesh stayed above the bound
    // (worst ratio 100).
    {"longtop5e3_141_q1_414_turned", Solid::given, 5e-3, 141, "pq1.414Q", true, 1.414, false, 3, 600, 0.01,
     "longbox_facet_5e-3_under_top_turned.poly", 4},
    // Three squares by a unit cube's walls, one pair within reach beside
    // two beyond it: the same stop left a quarter of the mesh above it.
    {"walls3_1e3_141_q1_414", Solid::given, 1e-3, 141, "pq1.414Q", false, 1.414, false, 3, 600, 0.01,
     "cube_facets_1e-3_2e-3_from_walls.poly", 1},
    // Six squares 0.002 from a unit cube's walls: capped, the six pairs
    // took 2.6 million tetrahedra and 16 s and left a third of them above
    // the bound; past what a run may cap they mesh by the feature sizes.
    {"walls6_2e3_141_q1_414", Solid::given, 2e-3, 141, "pq1.414Q", false, 0, false, 3, 10, 0,
     "cube_six_facets_2e-3_from_walls.poly", 1},
    // Two squares 0.724 wide 0.002 from a unit cube's top and bottom, both
    // pairs capped: the first splits of bad tetrahedra break up the needles
    // over the gap-sized faces in cavities of tens of thousands of
    // tetrahedra, and two such windows of tries stopped the run with a
    // quarter of the mesh above the bound.
    {"walls2_2e3_141_q1_414", Solid::given, 2e-3, 141, "pq1.414Q", false, 1.414, false, 3, 600, 0.01,
     "cube_two_facets_2e-3_from_walls.poly", 1},
    // Four squares 0.6 wide 0.002 from a unit cube's walls, turned, all
    // four pairs capped: without a volume bound their subface splits had
    // only the segments' budget, spent it and stopped the run with 258,029
    // of 2.1 million tetrahedra above the bound.
    {"walls4_2e3_141_q1_414_turned", Solid::given, 2e-3, 141, "pq1.414Q", true, 1.414, false, 3, 600, 0.01,
     "cube_four_facets_2e-3_from_walls_turned.poly", 1},
    // Two squares 1e-7 apart in a unit cube, turned: their splits cascaded
    // down to the gap and stopped the run with all but a few dozen of the
    // tetrahedra above the bound. Split at the feet of the vertices across,
    // only the flat tetrahedra of the gap and its rim stay above it; a foot
    // on a vertex on a subface's circle, or a hair off an edge beside a
    // subface whose corners nearly lie in a line, made cavities whose walks
    // did not end.
    {"squares1e7_142_q1_414_turned1", Solid::given, 1e-7, 142, "pq1.414Q", true, 1.414, false, 3, 60, 0.4,
     "cube_squares_1e-7_apart_turned1.poly", 1},
    {"squares1e7_143_q1_2_turned2", Solid::given, 1e-7, 143, "pq1.2Q", true, 1.2, false, 3, 60, 0.4,
     "cube_squares_1e-7_apart_turned2.poly", 1},
    // Two boxes side by side 1e-7 inside a 2 x 1 x 1 box, turned: the
    // edges of the walls facing each other split on down to the gap, kept
    // only for the wall their subsegments named (40 s of subface splits);
    // a foot of a vertex across already paired landed on a vertex within
    // rounding and the walks over that facet did not end; and the last
    // repair turned a flat tetrahedron along a box edge onto the other
    // wall's subface, which then bound no tetrahedron. Each ended in an
    // internal error.
    {"boxes2_1e7_143_q1_414_turned3", Solid::given, 1e-7, 143, "pq1.414Q", true, 0, false, 3, 600, 0,
     "two_boxes_1e-7_inside_box_turned3.poly", 2},
    {"boxes2_1e7_142_q1_414_turned7", Solid::given, 1e-7, 142, "pq1.414Q", true, 0, false, 3, 600, 0,
     "two_boxes_1e-7_inside_box_turned7.poly", 2},
};

class DriverQembraThin : public ::testing::TestWithParam<ThinRun> {};

// The tetrahedra a -V run says remain above the radius-edge bound, summed
// over its reasons.
int told_above(std::string const& out) {
  const std::string tail = " tetrahedra remain above the radius-edge bound";
  int sum = 0;
  size_t at = 0;
  while ((at = out.find(tail, at)) != std::string::npos) {
    size_t start = out.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    sum += std::atoi(out.c_str() + start);
    at += tail.size();
  }
  return sum;
}

// The tetrahedra a -V run names as left flat or turned over in double
// arithmetic, one line each.
int told_unsound(std::string const& out) {
  const std::string tail = " is left flat or turned over in double arithmetic";
  int count = 0;
  for (size_t at = out.find(tail); at != std::string::npos; at = out.find(tail, at + 1)) count++;
  return count;
}

// Meshes poly in a child under a generous watchdog (a run that never ends
// is killed, not timed) and expects a mesh with no flat tetrahedron, one
// orientation, the solid's volume and no two vertices joined by an edge
// that only the rounding of their coordinates tells apart; with `ratio`,
// none of its tetrahedra above that radius-edge bound, or with `share` too,
// fewer than that share; with `volumebound`, none above that volume; with
// `told` (a run at -V), as many above the radius-edge bound as its lines on
// the tetrahedra that remain above it count, and every tetrahedron left
// flat or turned over in double arithmetic named; with `sound`, none left
// so. With `pre`, poly is meshed
// under those switches first (by `preversion` where it is set), the mesh
// written beside it, and `switches` refine what was written. With `pairgap`
// (pair_poly in the frame `pair`), hardly any of the tetrahedra away from
// the two facets above the bound: refinement stopped beside the gap alone. `limit`
// is the child's processor seconds: a row whose run takes seconds where its
// fault takes minutes sets a closer one, so that the fault still tells.
void expect_sound_mesh(std::string const& poly, int version, const char* switches,
                       double volume, double ratio = 0, double share = 0,
                       double volumebound = 0, bool told = false, const char* pre = nullptr,
                       int preversion = 0, double pairgap = 0, int limit = 600,
                       PairFrame const& pair = pair_frame(false, false), bool sound = false) {
  vxtest::ChildResult r = vxtest::run_in_child(
      [&](std::string& report) {
        use_version(version);
        std::string input = poly;
        if (pre != nullptr) {
          if (preversion != 0) use_version(preversion);
          Ptr<GridGenIO> first = ggQembraF(poly.c_str(), pre);
          if (!first) {
            report = "nil";
            return;
          }
          const std::string written = poly.substr(0, poly.rfind('.')) + "_pre";
          ggDumpQembra(first, written.c_str());
          input = written + ".ele";
          use_version(version);
        }
        Ptr<GridGenIO> out = ggQembraF(input.c_str(), switches);
        if (!out) {
          report = "nil";
          return;
        }
        MeshSummary s = summarize(*out);
        char line[240];
        const std::array<int, 2> away =
            pairgap > 0 ? away_from_pair(*out, pair, pairgap, ratio) : std::array<int, 2>{0, 0};
        std::snprintf(line, sizeof line, "%d %d %d %.17g %d %d %.17g %d %d %d", out->cells->nrow(),
                      s.flat, s.mixed_orientation, s.volume,
                      ratio > 0 ? above_ratio(*out, ratio) : 0, rounding_close_edges(*out, 8),
                      s.maxvolume, away[0], away[1], s.double_unsound);
        report = line;
      },
      limit);
  ASSERT_EQ(r.status, 0) << output_tail(r.out) << r.err;
  ASSERT_NE(r.report, "nil") << output_tail(r.out) << r.err;
  int cells = 0, flat = -1, mixed = -1, above = -1, close = -1, away = -1, awayabove = -1,
      unsound = -1;
  double filled = 0, largest = 0;
  ASSERT_EQ(std::sscanf(r.report.c_str(), "%d %d %d %lf %d %d %lf %d %d %d", &cells, &flat,
                        &mixed, &filled, &above, &close, &largest, &away, &awayabove, &unsound),
            10)
      << r.report;
  if (pairgap > 0) {
    EXPECT_GT(away, 0);
    EXPECT_LT(awayabove * 100, away) << awayabove << " of " << away << " away from the gap above " << ratio;
  }
  EXPECT_GT(cells, 0);
  EXPECT_EQ(flat, 0);
  EXPECT_EQ(mixed, 0);
  EXPECT_NEAR(filled, volume, 1e-9 * volume);
  EXPECT_EQ(close, 0) << "edges within the rounding of their ends' coordinates";
  if (sound) EXPECT_EQ(unsound, 0) << "tetrahedra flat or turned over in double arithmetic";
  if (volumebound > 0) {
    EXPECT_LE(largest, volumebound * (1 + 1e-9)) << "the volume bound";
  }
  if (told) {
    EXPECT_GT(above, 0) << "the bound was met";
    EXPECT_EQ(told_above(r.out), above) << output_tail(r.out);
    EXPECT_EQ(told_unsound(r.out), unsound)
        << "tetrahedra flat or turned over in double arithmetic" << output_tail(r.out);
  } else if (share > 0) {
    EXPECT_LT(above, share * cells) << above << " of " << cells << " above " << ratio;
  } else {
    EXPECT_EQ(above, 0) << "of " << cells << " tetrahedra above " << ratio;
  }
}

TEST_P(DriverQembraThin, EndsWithASoundMesh) {
  ThinRun const& run = GetParam();
  vxtest::TempDir dir("thin");
  const double t = run.thickness;
  std::string text = slab_poly(t);
  double volume = t;
  if (run.solid == Solid::wedge) {
    text = wedge_poly(t, run.turned);
    volume = t / 2;
  } else if (run.solid == Solid::tee) {
    text = tee_poly(t, run.turned);
    volume = 2 * t - t * t;
  } else if (run.solid == Solid::pair || run.solid == Solid::diagpair) {
    text = pair_poly(t, run.turned, run.solid == Solid::diagpair);
    volume = 1000.0;
  } else if (run.solid == Solid::undertop) {
    text = undertop_poly(t, run.turned);
    volume = 1000.0;
  } else if (run.solid == Solid::stack) {
    text = stack_poly(t, run.turned, run.count);
    volume = 1.0;
  } else if (run.solid == Solid::nested) {
    text = nested_poly(t, run.turned);
    volume = 1.0;
  } else if (run.solid == Solid::given) {
    volume = run.volume;
  }
  const std::string poly = run.solid == Solid::given
                               ? vxtest::path("QEMBRA_WALK_FIXTURES") + "/" + run.fixture
                               : dir.write("thin.poly", text);
  // The pairs of two facets are judged away from their gap.
  const bool stacked = run.solid == Solid::stack && run.count == 2;
  const bool under = run.solid == Solid::undertop && run.told;
  const double pairgap = (run.solid == Solid::pair && !run.turned) ||
                                 run.solid == Solid::diagpair || stacked || under ||
                                 run.solid == Solid::nested
                             ? t
                             : 0;
  const PairFrame frame = run.solid == Solid::nested ? nested_frame(t, run.turned)
                          : stacked ? stack_frame(run.turned)
                          : under ? undertop_frame(t, run.turned)
                                  : pair_frame(run.solid == Solid::diagpair, run.turned);
  expect_sound_mesh(poly, run.version, run.switches, volume, run.ratio, run.share, 0, run.told, nullptr, 0,
                    pairgap, run.limit, frame);
}

INSTANTIATE_TEST_SUITE_P(Thin, DriverQembraThin, ::testing::ValuesIn(thin_runs),
                         [](auto const& info) { return std::string(info.param.name); });

// Two fins 0.3 degrees apart inside a box of 10, meshed by 1.4.2 and
// refined by 1.4.1 (`preversion`): the first mesh is not Delaunay beside
// the fins' common edge, and the centre of one bad tetrahedron there is a
// vertex of it already, beyond a face without a subface; the refinement
// once stopped there with an internal error.
const char* const fins_0_3 =
    "14 3 0 0\n1 0 0 0\n2 10 0 0\n3 10 10 0\n4 0 10 0\n5 0 0 10\n6 10 0 10\n7 10 10 10\n"
    "8 0 10 10\n9 2 2 5\n10 8 2 5\n11 8 8 5\n12 2 8 5\n"
    "13 7.99991775348456 2 5.0314157829885175\n14 7.99991775348456 8 5.0314157829885175\n"
    "8 0\n1 0\n4 1 4 3 2\n1 0\n4 5 6 7 8\n1 0\n4 1 2 6 5\n1 0\n4 2 3 7 6\n1 0\n4 3 4 8 7\n"
    "1 0\n4 4 1 5 8\n1 0\n4 9 10 11 12\n1 0\n4 9 13 14 12\n0\n0\n";

// The generator's own mesh of a thin solid refined again (-r): the walls
// are cut into needles along the solid's edges, whose orientation over
// their mean edge length passes for flat at a right angle, so the edges
// once came back without their subsegments (the refinement then ended in
// an internal error, or flipped a wall into the face beside it); the
// needles of three points along a turned edge have no plane of their own,
// and their long edges once came back as second subsegments a rounding
// beside the edge's, split against one another without end.
// A surface of the refinement's test data (its volume given) is meshed
// instead of a slab or a wedge where `surface` is set: the needle fan's
// mesh is split along its creases into thousands of subsegments, and
// refining it again once stopped at the budget of the few straight chains
// they form, with nearly nine in ten tetrahedra above the bound, before a
// segment's budget grew with its length.
struct RefineRun {
  const char* name;
  bool wedge;
  double thickness;
  int version;
  const char* pre;
  const char* switches;
  bool turned;
  const char* surface = nullptr;
  double volume = 0;
  // The radius-edge bound and the share of tetrahedra that may stay above
  // it (0: not judged).
  double ratio = 0;
  double share = 0;
  // The input's text, where neither a slab, a wedge nor a surface file
  // draws it, and the version of the first run (0: the same).
  const char* poly = nullptr;
  int preversion = 0;
};
void PrintTo(RefineRun const& r, std::ostream* os) { *os << r.name; }

RefineRun const refine_runs[] = {
    {"slab1e5_142_rq1_414", false, 1e-5, 142, "pqQ", "rq1.414Q", false},
    {"slab1e7_143_rq", false, 1e-7, 143, "pqQ", "rqQ", false},
    {"wedge1e5_142_rq1_2", true, 1e-5, 142, "pqQ", "rq1.2Q", false},
    {"wedge1e7_142_rq1_414_turned", true, 1e-7, 142, "pqQ", "rq1.414Q", true},
    {"wedge1e5_143_rq_turned", true, 1e-5, 143, "pqQ", "rqQ", true},
    {"needlefan_142_rq1_414", false, 0, 142, "pqQ", "rq1.414Q", false, "needle_fan.off",
     18.911812095513, 1.414, 0.02},
    {"fins0_3_141_rq1_414_of_142", false, 0, 141, "pqQ", "rq1.414Q", false, nullptr, 1000, 1.414,
     0.1, fins_0_3, 142},
};

class DriverQembraThinRefined : public ::testing::TestWithParam<RefineRun> {};

TEST_P(DriverQembraThinRefined, EndsWithASoundMesh) {
  RefineRun const& run = GetParam();
  vxtest::TempDir dir("thinr");
  std::string input;
  double volume = run.wedge ? run.thickness / 2 : run.thickness;
  if (run.surface != nullptr) {
    // A copy, so that the first run's mesh is written beside it.
    const std::string given = vxtest::path("QEMBRA_REFINE_DATA") + "/" + run.surface;
    input = dir.write(run.surface, vxtest::read_file(given));
    volume = run.volume;
  } else if (run.poly != nullptr) {
    input = dir.write("given.poly", run.poly);
    volume = run.volume;
  } else {
    input = dir.write("thin.poly", run.wedge ? wedge_poly(run.thickness, run.turned)
                                             : slab_poly(run.thickness));
  }
  expect_sound_mesh(input, run.version, run.switches, volume, run.ratio, run.share, 0, false,
                    run.pre, run.preversion);
}

INSTANTIATE_TEST_SUITE_P(ThinRefined, DriverQembraThinRefined, ::testing::ValuesIn(refine_runs),
                         [](auto const& info) { return std::string(info.param.name); });

// A 10 x 10 x 10 box holding segments inside it close together: two
// parallel ones `gap` apart (in one plane), three (the third `gap` above
// the first, out of that plane), one at `gap` above the bottom facet
// (along the box's axis, or across it from (2,3) to (8,6)), or one `gap`
// from two facets along the edge where they meet; turned, the box
// and its segments are rotated by 0.9 radians about the axis (1,2,3).
// They split each other (or the facet) down to the gap between them; a
// Steiner limit or the segments' split budget stops that while their
// pieces are many times the gap long. The sliver removal after it once
// took the edge of a piece away with the ring of tetrahedra around it (no
// subface around a segment inside the volume stops the ring), so the mesh
// lost part of a segment; a spent budget once stopped the refinement of
// the whole box, far corners too, with every tetrahedron above the bound.
// Under a volume bound the segment's splits spend the subfaces' budget and
// leave the facets far from it coarse: tetrahedra whose centroids lay in
// the spheres of those subfaces, whose own centres lay beyond the facet,
// once stayed above the bound; turned, with the segment across, a point
// splitting one rounded to a unit in the last place beside a vertex and
// went in. Segments a hair apart in the turned box have ends that fall
// together as duplicates: two segments inside the volume then ran between
// the same two points, and splitting the one the edge did not lead to
// once left it without its halves. A segment a thousandth from a box edge
// is no hair's breadth from it in a box of 10: its splits and the edge's
// once spent the edge's budget with a quarter of the tetrahedra above the
// bound, under any bound.
// Four segments on the corners of a square the gap wide (with a free point
// at its middle and two away from it), or six in one plane the gap apart,
// stop alone beyond reach: the centres of the flat tetrahedra round their
// spent pieces lie far off, and their cavities, a tenth of the mesh each,
// were refused one after another for minutes. Four 1e-4 apart were once
// judged within reach by the two that paired first, and their splits spent
// the whole budget with most of the box above the bound.
// Two segments the gap apart along a box edge, a thousandth from both its
// faces: 1e-3 apart they are within the bound's reach and meet it, where
// pieces split at each other's feet left the flat tetrahedra between them
// and the edge with centres refused, each cavity a tenth of the mesh, and
// half the box above the bound; 1e-5 apart the centres of the faces'
// subfaces beside them were refused one after another for minutes, and
// 1e-6 apart for more than a minute. A third segment the gap above the
// first (nearedge3) pairs with both: 1e-3 apart in the turned box the
// three once ran past a minute where their ordinary splits meet the bound
// in seconds.
// A pair 1e-3 apart with twelve lone segments 1 apart in two rows away from
// it (twoplus): the lone ones' lengths once counted with the pair's when
// the bound's reach was judged, and the pair, which meets the bound alone,
// was given up with a twentieth of the mesh above it.
// Nine segments on a 3 x 3 grid the gap apart round (5, 5), with two free
// points among them (grid): 3e-8 apart their ends fall together into two
// segments nearly crossing, whose splits go on down to the gap along their
// whole length; the edges nearly along them gathered rings that grew with
// every split, each new point's edge was found by a walk along the line of
// points, and the run went on for far longer than a minute.
// Four segments side by side, each the gap beside and half the gap below
// the one before, with six free points among them (bundle): 1e-5 apart
// their recovery splits climbed each other by a third of the gap a step,
// a million steps along their length, and the run refused the segments as
// too close to be split apart.
// A segment the gap beside an inner facet across the box at x = 5
// (beside): each split point of the segment encroached the subfaces under
// it and their centres the pieces back, down to 1e-5 along the whole
// segment, until its budget stopped the whole run with a million
// tetrahedra, all but a few thousand of them above the bound.
enum class Close {
  two, three, square, row, facet, facetacross, edge, nearedge, nearedge3, twoplus, grid, bundle,
  beside
};

std::array<double, 3> turned(std::array<double, 3> const& x) {
  const double n = std::sqrt(14.0), k[3] = {1 / n, 2 / n, 3 / n};
  const double c = std::cos(0.9), s = std::sin(0.9);
  const double kx[3] = {k[1] * x[2] - k[2] * x[1], k[2] * x[0] - k[0] * x[2],
                        k[0] * x[1] - k[1] * x[0]};
  const double kd = k[0] * x[0] + k[1] * x[1] + k[2] * x[2];
  std::array<double, 3> r;
  for (int i = 0; i < 3; i++) r[i] = x[i] * c + kx[i] * s + k[i] * kd * (1 - c);
  return r;
}

std::string close_poly(Close kind, double gap, bool turn = false) {
  std::vector<std::array<double, 3>> pts = {{0, 0, 0},   {10, 0, 0},  {10, 10, 0},
                                             {0, 10, 0},  {0, 0, 10},  {10, 0, 10},
                                             {10, 10, 10}, {0, 10, 10}};
  auto at = [](double x, double y, double z) { return std::array<double, 3>{x, y, z}; };
  int segments = 0;
  std::string inner;
  if (kind == Close::beside) {
    pts.insert(pts.end(), {at(5, 1, 1), at(5, 9, 1), at(5, 9, 9), at(5, 1, 9),
                           at(5 + gap, 2, 3), at(5 + gap, 8, 7.5)});
    inner = "1 0 1\n4 9 10 11 12\n";
    segments = 1;
  } else if (kind == Close::facet) {
    pts.insert(pts.end(), {at(1, 5, gap), at(9, 5, gap)});
    segments = 1;
  } else if (kind == Close::facetacross) {
    pts.insert(pts.end(), {at(2, 3, gap), at(8, 6, gap)});
    segments = 1;
  } else if (kind == Close::edge) {
    pts.insert(pts.end(), {at(1, gap, gap), at(9, gap, gap)});
    segments = 1;
  } else if (kind == Close::nearedge || kind == Close::nearedge3) {
    const double d = 1e-3;
    pts.insert(pts.end(), {at(1, d, d), at(9, d, d), at(1, d + gap, d), at(9, d + gap, d)});
    segments = 2;
    if (kind == Close::nearedge3) {
      pts.insert(pts.end(), {at(1, d, d + gap), at(9, d, d + gap)});
      segments = 3;
    }
  } else if (kind == Close::twoplus) {
    pts.insert(pts.end(), {at(1, 5, 5), at(9, 5, 5), at(1, 5 + gap, 5), at(9, 5 + gap, 5)});
    for (segments = 2; segments < 14; segments++) {
      const int k = segments - 2;
      const double y = 1.5 + k % 6, z = k < 6 ? 2 : 8;
      pts.insert(pts.end(), {at(1, y, z), at(9, y, z)});
    }
  } else if (kind == Close::grid) {
    for (segments = 0; segments < 9; segments++) {
      const double y = 5 + segments / 3 * gap, z = 5 + segments % 3 * gap;
      pts.insert(pts.end(), {at(1, y, z), at(9, y, z)});
    }
    pts.insert(pts.end(), {at(5, 5 + gap / 2, 5 + gap / 2), at(3, 5 + 1.5 * gap, 5 + gap / 2)});
  } else if (kind == Close::bundle) {
    for (segments = 0; segments < 4; segments++) {
      const double y = 5 + segments * gap, z = 5 - segments * gap / 2;
      pts.insert(pts.end(), {at(2, y, z), at(8, y, z)});
    }
    for (int k = 0; k < 6; k++) {
      pts.push_back(at(3 + k, 5 + (k % 2 == 0 ? 0.5 : 1.5) * gap, 5 + k % 3 * gap));
    }
  } else if (kind == Close::row) {
    for (segments = 0; segments < 6; segments++) {
      pts.insert(pts.end(), {at(2, 5 + segments * gap, 5), at(8, 5 + segments * gap, 5)});
    }
  } else {
    pts.insert(pts.end(), {at(1, 5, 5), at(9, 5, 5), at(1, 5 + gap, 5), at(9, 5 + gap, 5)});
    segments = 2;
    if (kind == Close::three || kind == Close::square) {
      pts.insert(pts.end(), {at(1, 5, 5 + gap), at(9, 5, 5 + gap)});
      segments = 3;
    }
    if (kind == Close::square) {
      pts.insert(pts.end(), {at(1, 5 + gap, 5 + gap), at(9, 5 + gap, 5 + gap),
                             at(5, 5 + gap / 2, 5 + gap / 2), at(3, 4, 6), at(7, 6, 4)});
      segments = 4;
    }
  }
  if (turn) {
    for (auto& p : pts) p = turned(p);
  }
  std::string text = std::to_string(pts.size()) + " 3 0 0\n";
  char line[120];
  for (size_t i = 0; i < pts.size(); i++) {
    std::snprintf(line, sizeof line, "%zu %.17g %.17g %.17g\n", i + 1, pts[i][0], pts[i][1],
                  pts[i][2]);
    text += line;
  }
  const int first = inner.empty() ? 9 : 13;
  text += std::to_string(6 + (inner.empty() ? 0 : 1) + segments) + " 1\n";
  text += "1 0 1\n4 1 4 3 2\n1 0 1\n4 5 6 7 8\n1 0 1\n4 1 2 6 5\n1 0 1\n4 2 3 7 6\n"
          "1 0 1\n4 3 4 8 7\n1 0 1\n4 4 1 5 8\n" + inner;
  for (int k = 0; k < segments; k++) {
    text += "1 0 1\n2 " + std::to_string(first + 2 * k) + " " + std::to_string(first + 1 + 2 * k) +
            "\n";
  }
  return text + "0\n0\n";
}

struct SegmentsRun {
  const char* name;
  Close kind;
  double gap;
  int version;
  const char* switches;
  // The share of tetrahedra that may stay above the radius-edge bound 2
  // (1: not checked): those the close features keep bad, round them.
  double share;
  bool turn = false;
  double volumebound = 0;  // no tetrahedron above it (0: not checked)
  // Switches of a first run whose mesh, read back, is the input (none:
  // the box itself).
  const char* pre = nullptr;
  // The input itself, where no kind above draws it.
  const char* given = nullptr;
  int limit = 600;  // the child's processor seconds (expect_sound_mesh)
  // The run's radius-edge bound (0: none) whose tetrahedra left above it
  // the run's -V lines count, all of them, in place of `share`.
  double told = 0;
  // The input as a file of the fixtures, where neither draws it.
  const char* fixture = nullptr;
  // No tetrahedron left flat or turned over in double arithmetic.
  bool sound = false;
  double volume = 1000.0;  // the input's (the box of 10 unless given)
};
void PrintTo(SegmentsRun const& r, std::ostream* os) { *os << r.name; }


// Three segments inside a box turned about no axis, the second 1e-5 from
// the first and the third 1e-5 from both (the inputs of a second look at
// the generator): the walk along a piece's edge stopped short beside the
// pieces of the others, so the run refused a mesh whose edges were all
// there.
const char* const three_turned_1e5 =
    "14 3 0 0\n1 0 0 0\n2 6.4863782767990266 6.821144868898644 -3.3762226715321049\n"
    "3 0.74634778426991288 14.118358927974819 0.33897811992681692\n"
    "4 -5.7400304925291135 7.2972140590761745 3.7152007914589218\n"
    "5 4.9978942360864007 -0.471857662350331 8.6486070295380877\n"
    "6 11.484272512885427 6.349287206548313 5.2723843580059819\n"
    "7 5.7442420203563138 13.646501265624487 8.9875851494649055\n"
    "8 -0.74213625644271342 6.8253563967258444 12.363807820997009\n"
    "9 0.27756969945854593 4.0947926852527861 5.844281643345294\n"
    "10 5.466672320897767 9.5517085803717006 3.1433035061196097\n"
    "11 0.27756395942805345 4.0947999824668448 5.8442853585460854\n"
    "12 5.4666665808672752 9.5517158775857602 3.1433072213204016\n"
    "13 0.27757115761970808 4.0947959252310797 5.8442909906393776\n"
    "14 5.4666737790589295 9.5517118203499951 3.1433128534136938\n"
    "9 1\n1 0 1\n4 1 4 3 2\n1 0 1\n4 5 6 7 8\n1 0 1\n4 1 2 6 5\n1 0 1\n4 2 3 7 6\n"
    "1 0 1\n4 3 4 8 7\n1 0 1\n4 4 1 5 8\n1 0 2\n2 9 10\n1 0 2\n2 11 12\n1 0 2\n2 13 14\n"
    "0\n0\n";

// The box turned about no axis with an inner facet (1, 3, 7, 5) from one
// edge to the opposite one: its edges 1-3 and 5-7 are diagonals of the
// bottom and the top facet. The top's corners lie a rounding off one
// plane, and its triangulation took the other diagonal: every version
// refused the box as crossing facets, though upright it meshes.
const char* const diagonal_facet_turned =
    "8 3 0 0\n1 4.377925165775112 -3.495396898414178 3.437548580262778\n"
    "2 7.847219662324101 3.320932967520052 -3.0046282921141323\n"
    "3 0.1967438785692437 9.350976955122192 -0.7443650796179018\n"
    "4 -3.2725506179797463 2.534647089187963 5.697811792759008\n"
    "5 9.803256121430756 0.6490230448778078 10.744365079617902\n"
    "6 13.272550617979746 7.465352910812037 4.302188207240992\n"
    "7 5.622074834224888 13.495396898414178 6.562451419737222\n"
    "8 2.1527803376758987 6.6790670324799475 13.004628292114132\n7 0\n1 0\n4 1 4 3 2\n1 0\n"
    "4 5 6 7 8\n1 0\n4 1 2 6 5\n1 0\n4 2 3 7 6\n1 0\n4 3 4 8 7\n1 0\n4 4 1 5 8\n1 0\n"
    "4 1 3 7 5\n0\n0\n";

// The box turned about no axis with the inner facet (1, 3, 7, 5) and a
// triangle (3, 7, 9) on its edge 3-7. The top's corners lie exactly on
// one plane after the turn, the inner facet's do not: the top's
// triangulation took the diagonal 6-8, and the point splitting the inner
// facet's edge 5-7 across the top fell a rounding off the top's plane, so
// every version refused the top and the inner facet as crossing.
const char* const diagonal_fan_turned =
    "9 3 0 0\n1 1.0353962450365497 1.484056786297701 11.84982192353571\n"
    "2 -2.1330567494403603 0.8417795672797279 2.3868210466615665\n"
    "3 -0.3513123262505964 10.600900149984811 1.1278721745248959\n"
    "4 2.8171406682263136 11.243177369002785 10.59087305139904\n"
    "5 10.351312326250596 -0.6009001499848114 8.872127825475104\n"
    "6 7.182859331773686 -1.243177369002785 -0.5908730513990399\n"
    "7 8.96460375496345 8.515943213702299 -1.8498219235357105\n"
    "8 12.13305674944036 9.158220432720272 7.6131789533384335\n"
    "9 3.376269917571283 2.791264995851794 1.4665894236776764\n8 0\n1 0\n4 1 4 3 2\n1 0\n"
    "4 5 6 7 8\n1 0\n4 1 2 6 5\n1 0\n4 2 3 7 6\n1 0\n4 3 4 8 7\n1 0\n4 4 1 5 8\n1 0\n"
    "4 1 3 7 5\n1 0\n3 3 7 9\n0\n0\n";

// The box turned otherwise, with the inner facet (1, 3, 7, 5) and a square
// tilted beside it, 1e-2 away at its nearest: the bottom's corners lie
// exactly on one plane, and the split of the inner facet's edge 1-3
// across it fell off that plane.
const char* const near_diagonal_turned =
    "12 3 0 0\n1 -0.29092778505673866 0.25377854054358195 0.05232731164338311\n"
    "2 9.646678906598304 0.7510733565581873 -0.9460068548248985\n"
    "3 9.248926643441813 10.693661327614313 0.0473397991504072\n"
    "4 -0.6886800482132296 10.196366511599708 1.0456739656186889\n"
    "5 0.7510733565581864 -0.6936613276143131 9.952660200849593\n"
    "6 10.688680048213229 -0.19636651159970775 8.95432603438131\n"
    "7 10.290927785056738 9.746221459456418 9.947672688356617\n"
    "8 0.3533210934016955 9.248926643441813 10.946006854824898\n"
    "9 2.890937088380249 3.0948325853772083 3.0195225936432584\n"
    "10 6.706878859779669 7.270785700205501 3.017527588646068\n"
    "11 7.145603923634473 6.871773260421668 6.973435751286267\n"
    "12 3.3296621522350516 2.695820145593377 6.975430756283457\n8 0\n1 0\n4 1 4 3 2\n1 0\n"
    "4 5 6 7 8\n1 0\n4 1 2 6 5\n1 0\n4 2 3 7 6\n1 0\n4 3 4 8 7\n1 0\n4 4 1 5 8\n1 0\n"
    "4 1 3 7 5\n1 0\n4 9 10 11 12\n0\n0\n";

SegmentsRun const segments_runs[] = {
    {"s2000_142", Close::two, 1e-4, 142, "pqQS2000", 1},
    {"s8000_142", Close::two, 1e-4, 142, "pqQS8000", 1},
    {"s2000_143", Close::two, 1e-4, 143, "pqQS2000", 1},
    {"s2000_141", Close::two, 1e-4, 141, "pqQS2000", 1},
    {"two1e3_142", Close::two, 1e-3, 142, "pqQ", 0.25},
    // Their splits at the middle land off each other's by a thousandth of
    // the piece, so each segment's vertices encroached the other's pieces
    // down to the gap along their whole length and spent the budget, and
    // the whole box stayed above the bound; paired across the gap, the
    // pieces stop alone and only the flat tetrahedra across it stay bad.
    {"two1e4_142", Close::two, 1e-4, 142, "pqQ", 0.1},
    {"two1e4_143_turned", Close::two, 1e-4, 143, "pqQ", 0.1, true},
    {"two1e5_142_q1_414", Close::two, 1e-5, 142, "pq1.414Q", 0.1},
    {"three1e5_142_given", Close::three, 1e-5, 142, "pqQ", 0.25, false, 0, nullptr,
     three_turned_1e5},
    {"two1e4_141", Close::two, 1e-4, 141, "pqQ", 0.25},
    {"three3e6_142", Close::three, 3e-6, 142, "pqQ", 1},
    {"square1e4_142", Close::square, 1e-4, 142, "pqQ", 0.25},
    {"square1e6_142", Close::square, 1e-6, 142, "pqQ", 1},
    {"square1e6_142_turned", Close::square, 1e-6, 142, "pqQ", 1, true},
    {"square1e5_143_q1_414", Close::square, 1e-5, 143, "pq1.414Q", 1},
    {"row1e6_142", Close::row, 1e-6, 142, "pqQ", 1},
    {"row1e6_143_turned_q1_414", Close::row, 1e-6, 143, "pq1.414Q", 1, true},
    {"three1e3_143", Close::three, 1e-3, 143, "pqQ", 0.25},
    {"three1e7_141_turned", Close::three, 1e-7, 141, "pqQ", 1, true},
    {"three2e7_141_q1_414_turned", Close::three, 2e-7, 141, "pq1.414Q", 1, true},
    {"facet1e3_142", Close::facet, 1e-3, 142, "pqQ", 0.25},
    {"across1e3_142_a1_turned", Close::facetacross, 1e-3, 142, "pqa1Q", 1, true, 1},
    {"across1e3_143_a1o2_turned", Close::facetacross, 1e-3, 143, "pqa1o2Q", 1, true, 1},
    {"across5e4_142_a1", Close::facetacross, 5e-4, 142, "pqa1Q", 1, false, 1},
    {"facet5e4_142_a0_5_turned", Close::facet, 5e-4, 142, "pqa0.5Q", 1, true, 0.5},
    {"nearedge1e3_142_turned", Close::nearedge, 1e-3, 142, "pqQ", 0, true},
    {"nearedge1e3_143_q1_414_turned", Close::nearedge, 1e-3, 143, "pq1.414Q", 0, true},
    {"nearedge1e5_142", Close::nearedge, 1e-5, 142, "pqQ", 1},
    {"nearedge3e6_143_q1_414", Close::nearedge, 3e-6, 143, "pq1.414Q", 1},
    {"nearedge1e6_142", Close::nearedge, 1e-6, 142, "pqQ", 1},
    {"nearedge3_1e3_142_turned", Close::nearedge3, 1e-3, 142, "pqQ", 0, true},
    {"nearedge3_1e5_143_q1_414", Close::nearedge3, 1e-5, 143, "pq1.414Q", 1},
    {"twoplus1e3_142", Close::twoplus, 1e-3, 142, "pqQ", 0},
    {"edge1e3_142", Close::edge, 1e-3, 142, "pqQ", 0},
    {"edge1e3_143_q1_414", Close::edge, 1e-3, 143, "pq1.414Q", 0},
    // The mesh of a segment a hair from a box edge, refined again: its
    // thousands of subsegments along the segment, each with a budget of
    // its own, split against the edge without end.
    {"edge1e5_142_rq1_414", Close::edge, 1e-5, 142, "rq1.414Q", 1, false, 0, "pqQ"},
    // Under a volume bound the rounds after refinement tried point after
    // point whose cavity took much of the mesh (the flat tetrahedra there
    // have spheres across the box), for hours.
    {"edge1e7_142_a0_5", Close::edge, 1e-7, 142, "pqa0.5Q", 1},
    // 1.4.1's own refinement beside a segment a hair from a box edge: the
    // flat tetrahedra between them have spheres reaching across the box,
    // so that the cavity of every point tried holds much of the mesh and
    // most points are refused; none of the budgets is ever reached.
    {"edge1e5_141", Close::edge, 1e-5, 141, "pqQ", 1},
    // Under a volume bound the stop beside the thin spot once ended the
    // volume passes too (the subfaces' budget, spent beside the edge),
    // and left tetrahedra across the box up to 65 times the bound.
    {"edge1e5_141_a1", Close::edge, 1e-5, 141, "pqa1Q", 1, false, 1},
    {"edge1e7_141_q1_414_turned", Close::edge, 1e-7, 141, "pq1.414Q", 1, true},
    {"edge1e5_141_rq1_414", Close::edge, 1e-5, 141, "rq1.414Q", 1, false, 0, "pqQ"},
    // Refined again at 1e-7 the cavities hold a tenth of the mesh, not
    // most of it, and nearly every point is refused.
    {"edge1e7_141_rq1_414", Close::edge, 1e-7, 141, "rq1.414Q", 1, false, 0, "pqQ"},
    // A segment a hundred thousandth above a facet, across the turned box:
    // its splits spend its budget, and the sliver removal over the
    // million records of the bad tetrahedra left walked them again and
    // again.
    {"across1e5_143_turned", Close::facetacross, 1e-5, 143, "pqQ", 1, true},
    {"beside1e5_142", Close::beside, 1e-5, 142, "pqQ", 0.25},
    {"beside1e7_143_q1_414_turned", Close::beside, 1e-7, 143, "pq1.414Q", 0.25, true},
    // A box of 2 x 1 x 1 inside the box turned about no axis, and a
    // segment 4 long 1e-8 over the inner box's top, across two of its
    // edges and on beyond them: each split point of the segment encroached
    // the subfaces under it and their centres its pieces back, tens of
    // thousands of points a minute without end, where a segment ending
    // over the facet had its pieces kept. The tetrahedra left above the
    // bound lie beside it, and the -V lines tell them all.
    {"nestedbox1e8_142_q1_414_given", Close::two, 0, 142, "pq1.414V", 1, false, 0, nullptr,
     nullptr, 60, 1.414, "nested_box_segment_1e-8_turned.poly"},
    {"nestedbox1e8_143_q1_414_given", Close::two, 0, 143, "pq1.414V", 1, false, 0, nullptr,
     nullptr, 60, 1.414, "nested_box_segment_1e-8_turned.poly"},
    // Segments on a turned grid 1e-5 wide: refinement stalls with most of
    // the box above the bound, and a hundred tetrahedra between segments
    // read as flat or turned over in doubles. The last flips mend some;
    // the -V lines tell the rest, and the bound as it stands after them.
    {"grid1e5_142_q1_414_given", Close::two, 0, 142, "pq1.414V", 1, false, 0, nullptr, nullptr,
     60, 1.414, "segments_grid_1e-5_turned.poly"},
    {"grid1e5_143_q1_2_a0_5_given", Close::two, 0, 143, "pq1.2a0.5V", 1, false, 0, nullptr,
     nullptr, 60, 1.2, "segments_grid_1e-5_turned.poly"},
    // The nested boxes under the segment turned again, meshed to the bound
    // as far as it goes: the split points of a segment lie a rounding off
    // its line, and an edge spanning one of them (three corners on a line)
    // was left, read as flat or turned over in doubles, where no flip the
    // last pass tried could remove it.
    {"nestedbox1e8_142_q1_414_sound", Close::two, 0, 142, "pq1.414Q", 1, false, 0, nullptr,
     nullptr, 60, 0, "nested_box_segment_1e-8_turned.poly", true},
    {"nestedbox1e8_143_q1_414_sound", Close::two, 0, 143, "pq1.414Q", 1, false, 0, nullptr,
     nullptr, 60, 0, "nested_box_segment_1e-8_turned.poly", true},
    // A triangle's corner 1e-12 over another in the turned unit box: a
    // tetrahedron lay flat on the lower triangle's subfaces, across its
    // diagonal, which only turning that diagonal removes.
    {"cornerover1e12_142_q1_414_given", Close::two, 0, 142, "pq1.414Q", 1, false, 0, nullptr,
     nullptr, 60, 0, "triangle_corner_1e-12_over_triangle_turned.poly", true, 1.0},
    // 1.4.1's own refinement split the same segment and the subfaces under
    // it down to the gap, 26,664 points in half a minute; its pieces are
    // kept as the later versions keep them, and the run takes a tenth of a
    // second.
    {"nestedbox1e8_141_q1_414_given", Close::two, 0, 141, "pq1.414V", 1, false, 0, nullptr,
     nullptr, 10, 1.414, "nested_box_segment_1e-8_turned.poly"},
    {"grid3e8_141_q1_414_turned", Close::grid, 3e-8, 141, "pq1.414Q", 1, true},
    {"bundle1e5_142", Close::bundle, 1e-5, 142, "pqQ", 1},
    {"bundle1e5_143_turned", Close::bundle, 1e-5, 143, "pqQ", 1, true},
    {"bundle1e5_141_q1_414", Close::bundle, 1e-5, 141, "pq1.414Q", 1},
    // 1e-7 apart their ends fall together into two segments, split into
    // thousands of pieces: the flat tetrahedra between the two lines of
    // points make rings thousands long round every piece, and the cavity
    // of the first centre on a box facet holds half the mesh. The look for
    // a piece that cavity would swallow walked each ring once per
    // tetrahedron in it (four minutes of the plain build), and the centres
    // taken beside the gap, a tenth of the mesh each, kept the stop for
    // refused work off for a quarter of a minute more; the run takes
    // seconds.
    {"bundle1e7_142_q1_414", Close::bundle, 1e-7, 142, "pq1.414Q", 1, false, 0, nullptr, nullptr,
     120},
    {"diagfacet_141_given", Close::two, 0, 141, "pqQ", 1, false, 0, nullptr,
     diagonal_facet_turned},
    {"diagfacet_142_y_given", Close::two, 0, 142, "pYQ", 1, false, 0, nullptr,
     diagonal_facet_turned},
    {"diagfacet_143_m_given", Close::two, 0, 143, "pqMQ", 1, false, 0, nullptr,
     diagonal_facet_turned},
    {"diagfacet_143_r_given", Close::two, 0, 143, "pRQ", 1, false, 0, nullptr,
     diagonal_facet_turned},
    {"diagfan_141_given", Close::two, 0, 141, "pqQ", 1, false, 0, nullptr, diagonal_fan_turned},
    {"diagfan_142_y_given", Close::two, 0, 142, "pYQ", 1, false, 0, nullptr, diagonal_fan_turned},
    {"diagfan_143_yy_given", Close::two, 0, 143, "pqYYQ", 1, false, 0, nullptr,
     diagonal_fan_turned},
    {"neardiag_141_y_given", Close::two, 0, 141, "pYQ", 1, false, 0, nullptr,
     near_diagonal_turned},
    {"neardiag_142_given", Close::two, 0, 142, "pqQ", 1, false, 0, nullptr,
     near_diagonal_turned},
    {"neardiag_143_given", Close::two, 0, 143, "pQ", 1, false, 0, nullptr, near_diagonal_turned},
};

class DriverQembraSegmentsApart : public ::testing::TestWithParam<SegmentsRun> {};

TEST_P(DriverQembraSegmentsApart, KeepsEverySegment) {
  SegmentsRun const& run = GetParam();
  vxtest::TempDir dir("segs");
  const std::string poly =
      run.fixture != nullptr
          ? vxtest::path("QEMBRA_WALK_FIXTURES") + "/" + run.fixture
          : dir.write("segs.poly",
                      run.given != nullptr ? run.given : close_poly(run.kind, run.gap, run.turn));
  if (run.told > 0) {
    expect_sound_mesh(poly, run.version, run.switches, run.volume, run.told, 0, run.volumebound,
                      true, run.pre, 0, 0, run.limit, pair_frame(false, false), run.sound);
    return;
  }
  expect_sound_mesh(poly, run.version, run.switches, run.volume, run.share < 1 ? 2 : 0,
                    run.share, run.volumebound, false, run.pre, 0, 0, run.limit,
                    pair_frame(false, false), run.sound);
}

INSTANTIATE_TEST_SUITE_P(SegmentsApart, DriverQembraSegmentsApart,
                         ::testing::ValuesIn(segments_runs),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
