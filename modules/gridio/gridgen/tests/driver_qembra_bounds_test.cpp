// Plain shapes (boxes of aspect 1 to 10,000, a box with a hole, two boxes
// sharing a facet, a thin slab) under every version and the quality
// switches: every run ends, in a child of its own, with a mesh whose
// tetrahedra meet the bounds asked for, judged here from the coordinates,
// and the solid's volume. What stays above the radius-edge bound is what
// -V counts under a rule that keeps it (protected vertices, centres
// outside the mesh), never a stall but where a shape says so.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "exactcheck.h"
#include "gridgen/qembra/qembragen.h"
#include "gridgen/qembra/qembrawrap.h"
#include "vxtest/child_process.h"
#include "vxtest/sanitizer.h"

namespace {

struct BoundsShape {
  const char* name;
  Ptr<GridGenIO> (*make)();
  double volume;      // of the solid
  const char* size;   // the volume bound of the quality rows
  bool plainonly;     // too long a run for the instrumented build
  bool ratiomet;      // every version meets the radius-edge bounds asked for
  // Refinement stalls on the radius-edge bound beside a volume bound and
  // -V names the stall; the volume bound is met all the same.
  bool ratiostalls = false;
};

Ptr<GridGenIO> box_of(double length) {
  double const lo[3] = {0, 0, 0}, hi[3] = {length, 1, 1};
  return box_record(lo, hi);
}
Ptr<GridGenIO> cube() { return box_of(1); }
Ptr<GridGenIO> box10() { return box_of(10); }
Ptr<GridGenIO> box100() { return box_of(100); }
Ptr<GridGenIO> box1000() { return box_of(1000); }
Ptr<GridGenIO> box2000() { return box_of(2000); }
Ptr<GridGenIO> box10000() { return box_of(10000); }
Ptr<GridGenIO> slab() {
  double const lo[3] = {0, 0, 0}, hi[3] = {10, 10, 0.1};
  return box_record(lo, hi);
}

// The volume bounds keep the boxes small; the longest asks of its edges
// more splits than 4,096 per input segment, a budget that once gave up
// 18,937 tetrahedra above the bound. The optimisation's flips once left
// two tetrahedra of the 2,000-long box above a radius-edge bound of 1.414
// that refinement had met.
BoundsShape const bounds_shapes[] = {
    {"cube", cube, 1, "0.01", false, false},
    {"box10", box10, 10, "0.05", false, false},
    {"box100", box100, 100, "0.1", false, false},
    {"box1000", box1000, 1000, "0.5", false, false},
    {"box2000", box2000, 2000, "0.1", true, true},
    {"box10000", box10000, 10000, "0.2", true, false},
    {"box_with_hole", box_with_hole, 26, "0.05", false, false},
    {"two_boxes", box_cut, 2, "0.01", false, false},
    // A thin slab: the radius-edge bound spends the subface budget, and
    // 1.4.1 once left tetrahedra above the volume bound for it.
    {"slab", slab, 10, "0.02", false, false, true},
};

struct BoundsSwitches {
  const char* head;   // before the volume bound
  bool volume;        // the shape's volume bound follows
  double ratio;       // the radius-edge bound asked for (0: none)
};
BoundsSwitches const bounds_switches[] = {
    {"pqa", true, 2.0}, {"pq1.414a", true, 1.414}, {"pY", false, 0.0},
    {"pR", false, 0.0}, {"pRq", false, 2.0},
};

struct BoundsVersion {
  int number;
  void (*choose)();
};
BoundsVersion const bounds_versions[] = {
    {141, ggQembraVersion141}, {142, ggQembraVersion142}, {143, ggQembraVersion143}};

// The tetrahedra -V counts above the radius-edge bound, and whether a
// stall or a limit named any of them.
int printed_above_ratio(const std::string& out, bool* stalled) {
  int total = 0;
  const std::string tag = " tetrahedra remain above the radius-edge bound (";
  for (size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at + 1)) {
    size_t begin = out.rfind('\n', at);
    begin = begin == std::string::npos ? 0 : begin + 1;
    total += std::atoi(out.c_str() + begin);
    const std::string rule = out.substr(at + tag.size(), out.find('\n', at) - at - tag.size());
    if (rule.find("stalled") != std::string::npos || rule.find("limit") != std::string::npos)
      *stalled = true;
  }
  return total;
}

bool mentions_volume_left(const std::string& out) {
  return out.find("remain above the volume bound") != std::string::npos;
}

class DriverQembraBounds : public ::testing::TestWithParam<BoundsShape> {};

TEST_P(DriverQembraBounds, EveryTetrahedronMeetsTheBoundsAsked) {
  BoundsShape const& shape = GetParam();
#ifdef VX_ADDRESS_SANITIZER
  if (shape.plainonly) GTEST_SKIP() << "left to the plain build";
#endif
  for (BoundsVersion const& v : bounds_versions) {
    for (BoundsSwitches const& sw : bounds_switches) {
      const std::string switches =
          std::string(sw.head) + (sw.volume ? shape.size : "") + "V";
      const double bound = sw.volume ? std::atof(shape.size) : 0.0;
      SCOPED_TRACE(std::string(shape.name) + " \"" + switches + "\" with " +
                   std::to_string(v.number));
      // A generous watchdog: a run that never ends is killed, not timed.
      vxtest::ChildResult r = vxtest::run_in_child(
          [&](std::string& report) {
            v.choose();
            Ptr<GridGenIO> out = ggQembra(shape.make(), switches.c_str());
            if (!out) {
              report = "nil";
              return;
            }
            MeshSummary s = summarize(*out);
            const int ratio = sw.ratio > 0 ? above_ratio(*out, sw.ratio) : 0;
            char line[200];
            std::snprintf(line, sizeof line, "%d %d %.17g %.17g %d", s.flat,
                          s.mixed_orientation, s.volume, s.maxvolume, ratio);
            report = line;
          },
          600);
      ASSERT_EQ(r.status, 0) << output_tail(r.out) << r.err;
      ASSERT_NE(r.report, "nil") << output_tail(r.out) << r.err;
      int flat = -1, mixed = -1, ratio = -1;
      double volume = 0, largest = 0;
      ASSERT_EQ(std::sscanf(r.report.c_str(), "%d %d %lf %lf %d", &flat, &mixed, &volume,
                            &largest, &ratio),
                5)
          << r.report;
      EXPECT_EQ(flat, 0);
      EXPECT_EQ(mixed, 0);
      EXPECT_NEAR(volume, shape.volume, 1e-9 * shape.volume);
      if (bound > 0) {
        EXPECT_LE(largest, bound * (1 + 1e-9)) << output_tail(r.out);
        EXPECT_FALSE(mentions_volume_left(r.out)) << output_tail(r.out);
      }
      if (shape.ratiomet) {
        EXPECT_EQ(ratio, 0) << output_tail(r.out);
      }
      bool stalled = false;
      EXPECT_EQ(ratio, printed_above_ratio(r.out, &stalled)) << output_tail(r.out);
      if (!shape.ratiostalls) {
        EXPECT_FALSE(stalled) << output_tail(r.out);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, DriverQembraBounds, ::testing::ValuesIn(bounds_shapes),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
