// Removal of the points that boundary recovery (or refinement) put on
// segments and facets, in meshes of sample PLCs taken through a run's
// steps: each point removed (or kept and counted, every record as before),
// the mesh's own checks clean and the mesh written from what is left
// audited by the independent reader.
#include <gtest/gtest.h>

#include <vector>

#include "qembra/pipeline/pipeline.h"
#include "qembra/predicates/predicates.h"
#include "qembra/recovery/tests/recovery_constrained_fixture.h"
#include "qembra/steiner/tests/steiner_removal_fixture.h"
#include "qembra/surface/tests/surface_fixture.h"
#include "qembrasamples/meshaudit.h"
#include "qembra/tests/plcsamples_fill.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// The live points of one type, in pool order.
std::vector<point> pointsoftype(qembramesh& m, qembramesh::pointkind kind) {
  std::vector<point> out;
  m.pointpool->traversalinit();
  while (point p = m.pointtraverse()) {
    if (m.pointtype(p) == kind) out.push_back(p);
  }
  return out;
}

const qembramesh::pointkind SEG = qembramesh::SEGSTEINERPOINT;
const qembramesh::pointkind FACET = qembramesh::FACETPOINT;

struct runrow {
  const char* name;
  plcsample (*make)();
  const char* switches;
  bool refine;
  qembramesh::pointkind kind;  // the points removed
  bool noreloc;
  bool relocates;  // some side or wedge is filled from a relocated point
  bool keeps;      // some point cannot be removed
};
void PrintTo(const runrow& r, std::ostream* os) { *os << r.name; }

const runrow runrows[] = {
    {"wedge", wedge, "pQ", false, SEG, false, false, false},
    {"cube", cubesample, "pQ", false, SEG, false, false, false},
    // Around the hole one wedge is filled only from a relocated point;
    // without relocation that removal is undone.
    {"holedbox", holedbox, "pQ", false, SEG, false, true, false},
    {"holedbox_norelocation", holedbox, "pQ", false, SEG, true, false, true},
    // Three facets at the segments of the inner facet.
    {"tworegions", tworegions, "pQ", false, SEG, false, false, false},
    {"lprism", lprism, "pQ", false, SEG, false, false, false},
    {"lprism_norelocation", lprism, "pQ", false, SEG, true, false, false},
    {"crossedfacet", crossedfacet, "pQ", false, SEG, false, false, true},
    {"pointonsegment", pointonsegment, "pQ", false, SEG, false, false, false},
    // Refined meshes: more points on each segment, more tetrahedra around.
    {"cube_refined", cubesample, "pq1.4Q", true, SEG, false, true, false},
    {"cube_refined_norelocation", cubesample, "pq1.4Q", true, SEG, true, false, true},
    {"holedbox_refined", holedbox, "pq1.4Q", true, SEG, true, false, false},
    {"twistedprism_refined_norelocation", twistedprism, "pq1.4Q", true, SEG, true, false, true},
    // Points inside facets, their stars away from the hull; inside the inner
    // facet both sides are refilled.
    {"holedbox_refined_facets", holedbox, "pq1.4Q", true, FACET, true, false, false},
    {"tworegions_refined_facets", tworegions, "pq1.4Q", true, FACET, false, false, false},
};

class SteinerPointRemovalRun : public ::testing::TestWithParam<runrow> {};

TEST_P(SteinerPointRemovalRun, LeavesAMeshOfThePlc) {
  const runrow& row = GetParam();
  const plcsample s = row.make();
  vxtest::TempDir dir("steinerrun");
  poolmesh pm(row.switches, [&](qembraio& in) { fillsample(in, s); });
  qembramesh& m = pm.m;
  m.machineepsilon = exactinit();
  std::string printed;
  ASSERT_EQ(thrown([&] { stepsbeforeremoval(m, row.refine); }, &printed), 0) << printed;
  const std::vector<point> points = pointsoftype(m, row.kind);
  ASSERT_FALSE(points.empty()) << "no point to remove";

  removallists lists;
  long removed = 0;
  for (point p : points) {
    const face start = row.kind == SEG ? pieceto(m, nullptr, p) : subfacewithapex(m, p);
    ASSERT_NE(start.sh, nullptr);
    const std::string before = recorddump(m);
    const snapshot words = shellsnapshot(m);
    bool done = false;
    const int code = row.kind == SEG ? lists.segment(m, start, row.noreloc, &done, &printed)
                                     : lists.facet(m, start, row.noreloc, &done, &printed);
    ASSERT_EQ(code, 0) << printed;
    removed += done ? 1 : 0;
    EXPECT_EQ(m.pointtype(p), done ? qembramesh::UNUSEDPOINT : row.kind);
    if (!done) {
      EXPECT_EQ(recorddump(m), before) << "kept point " << m.pointmark(p);
      EXPECT_TRUE(shellsnapshot(m) == words) << "kept point " << m.pointmark(p);
    }
  }
  EXPECT_GT(removed, 0);
  EXPECT_EQ(removed + m.unsuppcount, (long)points.size());
  EXPECT_EQ(m.relocatedcount > 0, row.relocates);
  EXPECT_EQ(m.unsuppcount > 0, row.keeps);
  int faults = -1;
  thrown([&] { faults = m.checkmesh() + m.checkshells(); }, &printed);
  EXPECT_EQ(faults, 0) << printed;

  const std::string stem = dir.file(s.name + ".1");
  std::snprintf(pm.b.outfilename, sizeof pm.b.outfilename, "%s", stem.c_str());
  ASSERT_EQ(thrown(
                [&] {
                  m.jettisonnodes();
                  pipeline::writeout(m, nullptr);
                },
                &printed),
            0)
      << printed;
  auditedmesh written;
  ASSERT_EQ(readaudited(stem, written), "");
  EXPECT_EQ(auditvolume(written, s.volume), "");
  EXPECT_EQ(auditboundary(written, s), "");
}

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerPointRemovalRun, ::testing::ValuesIn(runrows),
                         [](const ::testing::TestParamInfo<runrow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
