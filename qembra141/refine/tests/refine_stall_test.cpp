// When refinement gives up: the budget of subface splits under a uniform
// volume bound (its value on the unit cube, and the stop once it is spent),
// the watch over the splitting of bad tetrahedra (a window that leaves more
// offenders than it found, and over two thirds of the mesh, stops it), the
// watch over the cavities of the split points (cavities spread over the
// mesh, or too much work for the mesh they made, stop it), the stop of
// segment splits where the mesh grows as the square of its points or
// where their look-ups cost many times the mesh, and
// whole runs on a needle-thin tetrahedron that once went on until memory
// ran out: each now ends, sound, with -V counting what stays above each
// bound as the independent audit does and naming the stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qembra141/refine/tests/refine_fixture.h"
#include "qembra141/tests/offrun.h"
#include "qembrasamples/meshaudit.h"
#include "qembrasamples/plcsamples.h"
#include "vxtest/child_process.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace qembra_141 {
namespace {

using namespace testing_mesh;

// The unit cube's five tetrahedra with its hull as subfaces. Under -q0.8
// the four corner tetrahedra (ratio 0.866) are offenders and the middle
// one (0.612) is not; under -q0.9 none is.
meshinput hullcube(const char* switches) {
  meshinput d = cube5();
  d.triangles = hulltriangles(d);
  d.switches = switches;
  return d;
}

struct budgetrow {
  const char* name;
  const char* switches;
  long budget;  // 0: no budget
  // The subface splits the pairs whose sizes are capped at their gap ask
  // for (hullgapfaces).
  double capped = 0.0;
};
void PrintTo(const budgetrow& r, std::ostream* os) { *os << r.name; }

class CascadeBudget141 : public ::testing::TestWithParam<budgetrow> {};

// 12 subfaces of area 6 in all, volume 1: the edge of a tetrahedron at the
// bound b is cbrt(6 b); the budget is 64 per subface and 4 per face of the
// lesser of area / edge^2 and volume / b.
TEST_P(CascadeBudget141, CountedFromTheBoundaryAndTheVolume) {
  const budgetrow& row = GetParam();
  builtmesh bm(hullcube(row.switches));
  bm.m.hullgapfaces = row.capped;
  bm.m.startcascadewatch();
  EXPECT_EQ(bm.m.subsplitbudget, row.budget);
  EXPECT_FALSE(bm.m.stalled());
  bm.m.subsplits = row.budget;
  EXPECT_FALSE(bm.m.stalled()) << "the last split of the budget is allowed";
  bm.m.subsplits = row.budget + 1;
  EXPECT_EQ(bm.m.stalled(), row.budget > 0);
  EXPECT_EQ(bm.m.cascadestalled, row.budget > 0);
  // A new run of the stage starts with nothing spent.
  bm.m.startcascadewatch();
  EXPECT_FALSE(bm.m.cascadestalled);
  EXPECT_EQ(bm.m.subsplits, 0);
}

const budgetrow budgetrows[] = {
    // By area 6 / 0.006^(2/3) = 181.7, by volume 1000: 768 + 726.9, + 1.
    {"AreaTheLesser", "rqa0.001", 1495},
    // By area 6 / 0.6^(2/3) = 8.43, by volume 10: 768 + 33.7, + 1.
    {"AreaTheLesserNearTheWholeVolume", "rqa0.1", 802},
    // By area 6 / 12^(2/3) = 1.14, by volume 0.5: 768 + 2, + 1.
    {"VolumeTheLesser", "rqa2", 771},
    // Per-region bounds asked for, but no tetrahedron carries one: a run
    // without a size, the segments' budget as under rq.
    {"RegionBoundsOnNone", "rqa", 4096},
    // No volume bound: the segments' budget, 4,096 splits per input
    // segment (this mesh has none, and counts one).
    {"NoVolumeBound", "rq", 4096},
    // The capped pairs' splits are paid for with a volume bound or without
    // one: four squares 0.002 from a unit cube's walls, turned, spent the
    // segments' budget alone on them and stopped with a tenth of the mesh
    // above the radius-edge bound.
    {"CappedPairsUnderAVolumeBound", "rqa0.001", 1495 + 180000, 180000},
    {"CappedPairsWithoutAVolumeBound", "rq", 4096 + 180000, 180000},
};

INSTANTIATE_TEST_SUITE_P(Watch, CascadeBudget141, ::testing::ValuesIn(budgetrows),
                         [](const ::testing::TestParamInfo<budgetrow>& i) { return i.param.name; });

// Per-region bounds that a tetrahedron carries: the sizes decide, and the
// subface splits get no budget.
TEST(RegionBudget141, NoBudgetWhereARegionBoundSizes) {
  builtmesh bm(hullcube("rqa"));
  bm.m.tetpool->traversalinit();
  bm.m.setvolumebound(bm.m.tetrahedrontraverse(), 0.01);
  bm.m.startcascadewatch();
  EXPECT_EQ(bm.m.subsplitbudget, 0);
}

// Segment splits get 4,096 per input segment whatever the bounds; the
// split past the budget stops the refinement, and a new run of the stage
// starts with nothing spent.
TEST(SegmentBudget141, FourThousandSplitsPerInputSegment) {
  for (const char* switches : {"rq", "rqa0.1"}) {
    builtmesh bm(hullcube(switches));
    bm.m.inputsegmentcount = 3;
    bm.m.startcascadewatch();
    EXPECT_EQ(bm.m.segsplitbudget, 3 * 4096) << switches;
    bm.m.segsplits = 3 * 4096 - 1;
    bm.m.countsegsplit();
    EXPECT_FALSE(bm.m.stalled()) << "the last split of the budget is allowed";
    bm.m.countsegsplit();
    EXPECT_TRUE(bm.m.segcascadestalled);
    EXPECT_TRUE(bm.m.stalled());
    bm.m.startcascadewatch();
    EXPECT_FALSE(bm.m.segcascadestalled);
    EXPECT_EQ(bm.m.segsplits, 0);
  }
}

// Segment splits stop once the tetrahedra outnumber the points more than
// 32 times over in a mesh of more than 2^17 of them (points along segments
// a hair apart joined across the gap by flat tetrahedra); a smaller mesh
// keeps its splits whatever its share.
struct squarerow {
  const char* name;
  long tets, points;
  bool stops;
};
void PrintTo(const squarerow& r, std::ostream* os) { *os << r.name; }

class SquareGrowth141 : public ::testing::TestWithParam<squarerow> {};

TEST_P(SquareGrowth141, StopsSegmentSplits) {
  const squarerow& row = GetParam();
  builtmesh bm(hullcube("rq"));
  qembramesh& m = bm.m;
  m.startcascadewatch();
  const long tets = m.tetpool->livecount, points = m.pointpool->livecount;
  m.tetpool->livecount = row.tets;
  m.pointpool->livecount = row.points;
  const qembramesh::face seg{m.dummysh, 0};
  EXPECT_EQ(m.segmentmaysplit(seg), !row.stops);
  EXPECT_EQ(m.segcascadestalled, row.stops);
  m.tetpool->livecount = tets;
  m.pointpool->livecount = points;
}

const squarerow squarerows[] = {
    {"ThirtyThreeAPoint", 132000, 4000, true},
    {"ThirtyTwoAPoint", 132000, 4125, false},
    {"SmallMeshManyAPoint", 131072, 100, false},
    {"PlainMesh", 1000000, 150000, false},
};

INSTANTIATE_TEST_SUITE_P(Watch, SquareGrowth141, ::testing::ValuesIn(squarerows),
                         [](const ::testing::TestParamInfo<squarerow>& i) { return i.param.name; });

// Segment splits stop once their look-ups (steps of the walks to a loose
// subsegment's edge and of the spins round edges to their subsegments)
// come to more than 32 per tetrahedron of the mesh and 2^24 more; a new
// run of the stage starts with none spent.
struct lookuprow {
  const char* name;
  long tets, lookups;
  bool stops;
};
void PrintTo(const lookuprow& r, std::ostream* os) { *os << r.name; }

class LookupWork141 : public ::testing::TestWithParam<lookuprow> {};

TEST_P(LookupWork141, StopsSegmentSplits) {
  const lookuprow& row = GetParam();
  builtmesh bm(hullcube("rq"));
  qembramesh& m = bm.m;
  m.startcascadewatch();
  const long tets = m.tetpool->livecount;
  m.tetpool->livecount = row.tets;
  m.segmentlookups = row.lookups;
  const qembramesh::face seg{m.dummysh, 0};
  EXPECT_EQ(m.segmentmaysplit(seg), !row.stops);
  EXPECT_EQ(m.segcascadestalled, row.stops);
  EXPECT_EQ(m.stalled(), row.stops);
  m.startcascadewatch();
  EXPECT_EQ(m.segmentlookups, 0);
  EXPECT_TRUE(m.segmentmaysplit(seg));
  m.tetpool->livecount = tets;
}

const lookuprow lookuprows[] = {
    {"PastTheBound", 100000, 32 * 100000 + (1L << 24) + 1, true},
    {"AtTheBound", 100000, 32 * 100000 + (1L << 24), false},
    // Hundreds a tetrahedron in a small mesh: the floor leaves it its splits.
    {"SmallMeshBelowTheFloor", 20000, 1L << 24, false},
};

INSTANTIATE_TEST_SUITE_P(Watch, LookupWork141, ::testing::ValuesIn(lookuprows),
                         [](const ::testing::TestParamInfo<lookuprow>& i) { return i.param.name; });

struct tetwatchrow {
  const char* name;
  const char* switches;
  long found;     // offenders when the window began
  bool reached;   // the window's points are in
  bool stops;
};
void PrintTo(const tetwatchrow& r, std::ostream* os) { *os << r.name; }

class TetWatch141 : public ::testing::TestWithParam<tetwatchrow> {};

TEST_P(TetWatch141, StopsWhenAWindowMendsNothing) {
  const tetwatchrow& row = GetParam();
  builtmesh bm(hullcube(row.switches));
  qembramesh& m = bm.m;
  m.startcascadewatch();
  m.starttetwatch();
  ASSERT_TRUE(m.tetwatching);
  // The first window is as large as the floor, far beyond this mesh.
  EXPECT_EQ(m.tetwindow, m.tetwindowfloor);
  EXPECT_FALSE(m.stalled());
  m.tetwindowbad = row.found;
  m.tetwindowend = m.pointpool->livecount + (row.reached ? 0 : 1);
  EXPECT_EQ(m.stalled(), row.stops);
  EXPECT_EQ(m.badtetsgrew, row.stops);
  if (row.reached) {
    // The next window starts from this count.
    EXPECT_EQ(m.tetwindowbad, m.countratiooffenders());
    EXPECT_EQ(m.tetwindowend, m.pointpool->livecount + m.tetwindow);
  }
  // Out of the splitting of bad tetrahedra the watch says nothing more.
  m.badtetsgrew = false;
  m.stoptetwatch();
  m.tetwindowend = 0;
  EXPECT_FALSE(m.stalled());
}

const tetwatchrow tetwatchrows[] = {
    {"MoreThanItFound", "rq0.8", 3, true, true},
    {"AsManyAsItFound", "rq0.8", 4, true, false},
    {"FewerThanItFound", "rq0.8", 5, true, false},
    {"WindowNotOver", "rq0.8", 0, false, false},
    // No offender at all is not most of the mesh.
    {"NoneLeft", "rq0.9", 0, true, false},
};

INSTANTIATE_TEST_SUITE_P(Watch, TetWatch141, ::testing::ValuesIn(tetwatchrows),
                         [](const ::testing::TestParamInfo<tetwatchrow>& i) { return i.param.name; });

TEST(TetWatch141, CountsFourCornerOffenders) {
  builtmesh bm(hullcube("rq0.8"));
  EXPECT_EQ(bm.m.countratiooffenders(), 4);
}

// The cavity watch, fed the sizes of the cavities a run's points formed
// (runs of `count` cavities of `tets` tetrahedra each, none of them
// inserted) on the five tetrahedra of the cube: windows of 32 cavities
// averaging more than 8,192 tetrahedra (and an eighth of the mesh) stop it
// two in a row, eight windows averaging more than 2,048 in a row that add
// no point stop it too, as do thirty-two such windows averaging more than
// 768, and so does a sum past 256 per tetrahedron of the
// mesh and 2^25 more. Only the last stops the volume passes of a run whose
// cavities spread, which split the tetrahedra above the bound past the
// others. In a mesh said to hold `mesh` tetrahedra (round a bundle of
// segments a hair apart, where an eighth of it is never reached) two
// windows in a row averaging more than 16,384 stop it all the same; with
// `rims` pieces a gap long round inner facets whose sizes are capped at a
// gap under the hull, one more such window in a row is allowed for every
// 32 of them, as one more refused one is.
struct cavityrun {
  long count;
  long tets;
};
struct cavityrow {
  const char* name;
  std::vector<cavityrun> runs;
  bool stops;
  bool spent = false;  // the work bound stops them
  long mesh = 0;       // the tetrahedra the mesh is said to hold (0: the cube's)
  double rims = 0;     // the pieces round capped inner facets (hullgaprims)
};
void PrintTo(const cavityrow& r, std::ostream* os) { *os << r.name; }

class CavityWatch141 : public ::testing::TestWithParam<cavityrow> {};

TEST_P(CavityWatch141, StopsWhereCavitiesSpreadOverTheMesh) {
  const cavityrow& row = GetParam();
  builtmesh bm(hullcube("rq0.8"));
  qembramesh& m = bm.m;
  m.startcascadewatch();
  ASSERT_EQ(m.tetpool->livecount, 5);
  if (row.mesh > 0) m.tetpool->livecount = row.mesh;
  m.hullgaprims = row.rims;
  for (const cavityrun& r : row.runs) {
    for (long i = 0; i < r.count; i++) m.notecavity(r.tets);
  }
  m.tetpool->livecount = 5;
  EXPECT_EQ(m.cavitiesspread, row.stops);
  EXPECT_EQ(m.stalled(), row.stops);
  EXPECT_EQ(m.volumesplitsstalled(), row.stops);
  m.spreadpasses = true;
  EXPECT_EQ(m.volumesplitsstalled(), row.spent);
  m.spreadpasses = false;
  // A new run of the stage starts with nothing counted.
  m.startcascadewatch();
  EXPECT_FALSE(m.cavitiesspread);
  for (long i = 0; i < 31; i++) m.notecavity(1L << 20);
  EXPECT_FALSE(m.stalled()) << "a window not over says nothing";
}

const long workbudget = 256 * 5 + (1L << 25);

const cavityrow cavityrows[] = {
    {"PlainCavities", {{100000, 30}}, false},
    {"TwoWideWindows", {{64, 8193}}, true},
    {"WideWindowsApart", {{32, 16384}, {32, 10}, {32, 16384}, {32, 10}}, false},
    {"OneWindowAtTheBound", {{32, 8192}, {32, 16384}}, false},
    {"SevenRefusedWindows", {{7 * 32, 4096}}, false},
    {"EightRefusedWindows", {{8 * 32, 4096}}, true},
    {"WorkUpToTheBudget", {{32, workbudget / 32}}, false},
    {"WorkPastTheBudget", {{31, workbudget / 31}, {1, 31}}, true, true},
    {"TwoHugeWindowsInALargeMesh", {{64, 40000}}, true, false, 1300000},
    {"HugeWindowsApartInALargeMesh", {{32, 40000}, {32, 16384}, {32, 40000}}, false, false, 1300000},
    {"WideWindowsInALargeMesh", {{64, 16384}}, false, false, 1300000},
    // The first splits of bad tetrahedra beside two squares 0.002 from a
    // unit cube's walls, whose rims hold 2,896 pieces: two huge windows
    // stopped them with a quarter of the mesh above the bound.
    {"HugeWindowsRoundCappedRims", {{3 * 32, 40000}}, false, false, 1300000, 64},
};

INSTANTIATE_TEST_SUITE_P(Watch, CavityWatch141, ::testing::ValuesIn(cavityrows),
                         [](const ::testing::TestParamInfo<cavityrow>& i) { return i.param.name; });

// In the volume passes of a run whose cavities spread the passes stop
// after three windows in a row averaging more than 8,192 tetrahedra; the
// same windows in refinement stop it by the rules above, yet leave the
// volume passes after it free.
struct passrow {
  const char* name;
  std::vector<cavityrun> runs;
  bool inpasses;
  bool stops;
};
void PrintTo(const passrow& r, std::ostream* os) { *os << r.name; }

class CavityPasses141 : public ::testing::TestWithParam<passrow> {};

TEST_P(CavityPasses141, StopWhereTheirOwnCavitiesStayWide) {
  const passrow& row = GetParam();
  builtmesh bm(hullcube("rq0.8"));
  qembramesh& m = bm.m;
  m.startcascadewatch();
  m.spreadpasses = row.inpasses;
  for (const cavityrun& r : row.runs) {
    for (long i = 0; i < r.count; i++) m.notecavity(r.tets);
  }
  EXPECT_EQ(m.cavityworkspent, row.stops);
  m.spreadpasses = true;
  EXPECT_EQ(m.volumesplitsstalled(), row.stops);
}

const passrow passrows[] = {
    {"ThreeWideWindows", {{3 * 32, 8193}}, true, false},
    {"FourWideWindows", {{4 * 32, 8193}}, true, true},
    {"FourAtTheBound", {{4 * 32, 8192}}, true, false},
    {"FourWithANarrowOneBetween",
     {{32, 8193}, {32, 100}, {32, 8193}, {32, 8193}, {32, 8193}}, true, false},
    {"FourInRefinement", {{4 * 32, 8193}}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Watch, CavityPasses141, ::testing::ValuesIn(passrows),
                         [](const ::testing::TestParamInfo<passrow>& i) { return i.param.name; });

// Whole runs on the needle-thin tetrahedron of the received surfaces.
struct needlerow {
  const char* name;
  const char* switches;
  double ratio;   // the radius-edge bound the run applies
  double volume;  // the -a bound
};
void PrintTo(const needlerow& r, std::ostream* os) { *os << r.name; }

// The lines of an audit's report: one a finding.
long findings(const std::string& report) { return std::count(report.begin(), report.end(), '\n'); }

// The child's side: the surface's faults, then the tetrahedra the audit
// finds above the ratio bound, then those above the volume bound, each
// count on its own line.
std::string needlechild(const needlerow& row, const std::string& dir) {
  const std::string input = vxtest::path("QEMBRA_OUTSIDE") + "/thin_tetrahedron.off";
  const std::string stem = dir + "/mesh";
  testing_mesh::offrun run;
  const std::string failed = run.mesh(input, row.switches, stem);
  if (!failed.empty()) return failed;
  qembra_samples::auditedmesh m;
  const std::string unread = qembra_samples::readaudited(stem, m);
  if (!unread.empty()) return unread;
  const qembra_samples::plcsample s = qembra_samples::sampleofio(run.in);
  const std::string faults = qembra_samples::auditroundedsurface(m, s, "");
  const long ratio = findings(qembra_samples::auditquality(m, row.ratio, 0.0));
  const long volume = findings(qembra_samples::auditquality(m, 0.0, row.volume));
  return faults + "ratio " + std::to_string(ratio) + "\nvolume " + std::to_string(volume) + "\n";
}

class NeedleRuns141 : public ::testing::TestWithParam<needlerow> {};

TEST_P(NeedleRuns141, EndsSoundWithTheStopNamed) {
  const needlerow& row = GetParam();
  vxtest::TempDir dir("stall141");
  // The run takes two seconds, a dozen in the sanitizer build; before the
  // budget it filled the memory. The limit leaves room for a loaded machine.
  const vxtest::ChildResult c = vxtest::run_in_child(
      [&](std::string& report) { report = needlechild(row, dir.path()); }, 300);
  const std::string printed = c.out + c.err;
  ASSERT_EQ(c.status, 0) << printed;
  const long ratio = qembra_samples::printedoverbound(printed, "radius-edge");
  const long volume = qembra_samples::printedoverbound(printed, "volume");
  EXPECT_EQ(c.report,
            "ratio " + std::to_string(ratio) + "\nvolume " + std::to_string(volume) + "\n")
      << printed;
  EXPECT_NE(printed.find("(refinement stalled: subface splits cascade between facets a hair "
                         "apart)"),
            std::string::npos)
      << printed;
}

const needlerow needlerows[] = {
    // A thousandth of the enclosed volume (4.8e-6).
    {"RadiusEdgeVolume", "pq1.414a4.80908e-09V", 1.414, 4.80908e-09},
    // -a alone: the ratio test keeps its default bound 2.
    {"Volume", "pa4.80908e-09V", 2.0, 4.80908e-09},
};

INSTANTIATE_TEST_SUITE_P(Whole, NeedleRuns141, ::testing::ValuesIn(needlerows),
                         [](const ::testing::TestParamInfo<needlerow>& i) { return i.param.name; });

}  // namespace
}  // namespace qembra_141
