// Thin solids under the radius-edge bound alone: slabs and wedges from 1e-4
// to 1e-7 thick, whose faces the bound would mesh at their thickness (tens
// of millions of boundary faces, a mesh no run reaches), in the versions
// and at the bounds where such a run once went on without end, or for
// minutes in the cavity trimming and the removal rounds of the sliver
// repair. Each run goes in a child of its own with a deadline that only
// means "did not end", and must give a mesh the exact checker passes: no
// flat tetrahedron, one orientation, the solid's volume.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "exactcheck.h"
#include "gridgen/qembra/qembragen.h"
#include "vxtest/child_process.h"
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

struct ThinRun {
  const char* name;
  bool wedge;
  double thickness;
  int version;
  const char* switches;
  bool turned;  // wedges only: see wedge_poly
  // The radius-edge bound every tetrahedron must meet (0: not judged).
  double ratio = 0;
};
void PrintTo(ThinRun const& r, std::ostream* os) { *os << r.name; }

// 1.4.2 and 1.4.3 split the slabs' faces without end (1e-4 also on the
// main before), 1.4.1 trimmed the cavities of its sliver splits for
// minutes on the thinnest wedges and slabs; the turned wedge's peeling
// in 1.4.2's and 1.4.3's optimisation flipped a hull subface with one of
// the other side's and ended in an internal error.
ThinRun const thin_runs[] = {
    {"slab1e4_142_q1_2", false, 1e-4, 142, "pq1.2Q", false},
    {"slab1e4_143_q2", false, 1e-4, 143, "pq2Q", false},
    {"slab1e6_142_q1_414", false, 1e-6, 142, "pq1.414Q", false},
    {"slab1e6_143_q1_414", false, 1e-6, 143, "pq1.414Q", false},
    {"slab1e7_141_q2", false, 1e-7, 141, "pq2Q", false},
    {"slab1e7_142_q1_2", false, 1e-7, 142, "pq1.2Q", false},
    {"wedge1e6_141_q1_2", true, 1e-6, 141, "pq1.2Q", false},
    {"wedge1e7_141_q1_414", true, 1e-7, 141, "pq1.414Q", false},
    {"wedge1e7_143_q2", true, 1e-7, 143, "pq2Q", false},
    {"wedge1e7_142_q2_turned", true, 1e-7, 142, "pq2Q", true},
    {"wedge1e7_143_q1_2_turned", true, 1e-7, 143, "pq1.2Q", true},
    // A volume bound of the whole slab asks for no split: the run must
    // meet the radius-edge bound as it does without it (its subface
    // budget once stopped the refinement with a twentieth of the
    // tetrahedra above the bound).
    {"slab2e2_141_q1_414_a", false, 0.02, 141, "pq1.414a0.02Q", false, 1.414},
    {"slab2e2_142_q1_414_a", false, 0.02, 142, "pq1.414a0.02Q", false, 1.414},
    {"slab2e2_143_q1_414_a", false, 0.02, 143, "pq1.414a0.02Q", false, 1.414},
    {"slab2e2_142_q1_414", false, 0.02, 142, "pq1.414Q", false, 1.414},
};

class DriverQembraThin : public ::testing::TestWithParam<ThinRun> {};

// Meshes poly in a child under a generous watchdog (a run that never ends
// is killed, not timed) and expects a mesh with no flat tetrahedron, one
// orientation, the solid's volume and no two vertices joined by an edge
// that only the rounding of their coordinates tells apart; with `ratio`,
// none of its tetrahedra above that radius-edge bound, or with `share` too,
// fewer than that share; with `volumebound`, none above that volume.
void expect_sound_mesh(std::string const& poly, int version, const char* switches,
                       double volume, double ratio = 0, double share = 0,
                       double volumebound = 0) {
  vxtest::ChildResult r = vxtest::run_in_child(
      [&](std::string& report) {
        use_version(version);
        Ptr<GridGenIO> out = ggQembraF(poly.c_str(), switches);
        if (!out) {
          report = "nil";
          return;
        }
        MeshSummary s = summarize(*out);
        char line[200];
        std::snprintf(line, sizeof line, "%d %d %d %.17g %d %d %.17g", out->cells->nrow(),
                      s.flat, s.mixed_orientation, s.volume,
                      ratio > 0 ? above_ratio(*out, ratio) : 0, rounding_close_edges(*out, 8),
                      s.maxvolume);
        report = line;
      },
      600);
  ASSERT_EQ(r.status, 0) << output_tail(r.out) << r.err;
  ASSERT_NE(r.report, "nil") << output_tail(r.out) << r.err;
  int cells = 0, flat = -1, mixed = -1, above = -1, close = -1;
  double filled = 0, largest = 0;
  ASSERT_EQ(std::sscanf(r.report.c_str(), "%d %d %d %lf %d %d %lf", &cells, &flat, &mixed,
                        &filled, &above, &close, &largest),
            7)
      << r.report;
  EXPECT_GT(cells, 0);
  EXPECT_EQ(flat, 0);
  EXPECT_EQ(mixed, 0);
  EXPECT_NEAR(filled, volume, 1e-9 * volume);
  EXPECT_EQ(close, 0) << "edges within the rounding of their ends' coordinates";
  if (volumebound > 0) {
    EXPECT_LE(largest, volumebound * (1 + 1e-9)) << "the volume bound";
  }
  if (share > 0) {
    EXPECT_LT(above, share * cells) << above << " of " << cells << " above " << ratio;
  } else {
    EXPECT_EQ(above, 0) << "of " << cells << " tetrahedra above " << ratio;
  }
}

TEST_P(DriverQembraThin, EndsWithASoundMesh) {
  ThinRun const& run = GetParam();
  vxtest::TempDir dir("thin");
  const std::string poly = dir.write(
      "thin.poly", run.wedge ? wedge_poly(run.thickness, run.turned) : slab_poly(run.thickness));
  const double volume = run.wedge ? run.thickness / 2 : run.thickness;
  expect_sound_mesh(poly, run.version, run.switches, volume, run.ratio);
}

INSTANTIATE_TEST_SUITE_P(Thin, DriverQembraThin, ::testing::ValuesIn(thin_runs),
                         [](auto const& info) { return std::string(info.param.name); });

// A 10 x 10 x 10 box holding segments inside it close together: two
// parallel ones `gap` apart (in one plane), three (the third `gap` above
// the first, out of that plane), or one at `gap` above the bottom facet
// (along the box's axis, or across it from (2,3) to (8,6)); turned, the box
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
// went in.
enum class Close { two, three, facet, facetacross };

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
  if (kind == Close::facet) {
    pts.insert(pts.end(), {at(1, 5, gap), at(9, 5, gap)});
    segments = 1;
  } else if (kind == Close::facetacross) {
    pts.insert(pts.end(), {at(2, 3, gap), at(8, 6, gap)});
    segments = 1;
  } else {
    pts.insert(pts.end(), {at(1, 5, 5), at(9, 5, 5), at(1, 5 + gap, 5), at(9, 5 + gap, 5)});
    segments = 2;
    if (kind == Close::three) {
      pts.insert(pts.end(), {at(1, 5, 5 + gap), at(9, 5, 5 + gap)});
      segments = 3;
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
  text += std::to_string(6 + segments) + " 1\n";
  text += "1 0 1\n4 1 4 3 2\n1 0 1\n4 5 6 7 8\n1 0 1\n4 1 2 6 5\n1 0 1\n4 2 3 7 6\n"
          "1 0 1\n4 3 4 8 7\n1 0 1\n4 4 1 5 8\n";
  for (int k = 0; k < segments; k++) {
    text += "1 0 1\n2 " + std::to_string(9 + 2 * k) + " " + std::to_string(10 + 2 * k) + "\n";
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
};
void PrintTo(SegmentsRun const& r, std::ostream* os) { *os << r.name; }

SegmentsRun const segments_runs[] = {
    {"s2000_142", Close::two, 1e-4, 142, "pqQS2000", 1},
    {"s8000_142", Close::two, 1e-4, 142, "pqQS8000", 1},
    {"s2000_143", Close::two, 1e-4, 143, "pqQS2000", 1},
    {"s2000_141", Close::two, 1e-4, 141, "pqQS2000", 1},
    {"two1e3_142", Close::two, 1e-3, 142, "pqQ", 0.25},
    {"two1e4_142", Close::two, 1e-4, 142, "pqQ", 1},
    {"two1e4_141", Close::two, 1e-4, 141, "pqQ", 0.25},
    {"three1e3_143", Close::three, 1e-3, 143, "pqQ", 0.25},
    {"facet1e3_142", Close::facet, 1e-3, 142, "pqQ", 0.25},
    {"across1e3_142_a1_turned", Close::facetacross, 1e-3, 142, "pqa1Q", 1, true, 1},
    {"across1e3_143_a1o2_turned", Close::facetacross, 1e-3, 143, "pqa1o2Q", 1, true, 1},
    {"across5e4_142_a1", Close::facetacross, 5e-4, 142, "pqa1Q", 1, false, 1},
    {"facet5e4_142_a0_5_turned", Close::facet, 5e-4, 142, "pqa0.5Q", 1, true, 0.5},
};

class DriverQembraSegmentsApart : public ::testing::TestWithParam<SegmentsRun> {};

TEST_P(DriverQembraSegmentsApart, KeepsEverySegment) {
  SegmentsRun const& run = GetParam();
  vxtest::TempDir dir("segs");
  const std::string poly = dir.write("segs.poly", close_poly(run.kind, run.gap, run.turn));
  expect_sound_mesh(poly, run.version, run.switches, 1000.0, run.share < 1 ? 2 : 0, run.share,
                    run.volumebound);
}

INSTANTIATE_TEST_SUITE_P(SegmentsApart, DriverQembraSegmentsApart,
                         ::testing::ValuesIn(segments_runs),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
