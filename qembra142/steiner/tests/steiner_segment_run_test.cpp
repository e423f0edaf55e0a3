// Removal of the points that boundary recovery put on segments, in meshes
// of sample PLCs taken through a run's steps up to that removal: each point
// removed (or kept and counted), the mesh's own checks clean and the mesh
// written from what is left audited by the independent reader.
#include <gtest/gtest.h>

#include <vector>

#include "qembra142/pipeline/pipeline.h"
#include "qembra142/predicates/predicates.h"
#include "qembra142/flips/tests/flips_fixture.h"
#include "qembra142/recovery/tests/recovery_constrained_fixture.h"
#include "qembra142/recovery/tests/recovery_fixture.h"
#include "qembra142/steiner/tests/steiner_segment_fixture.h"
#include "qembra142/surface/tests/surface_fixture.h"
#include "qembra142/tests/meshaudit.h"
#include "qembra142/tests/plcsamples.h"
#include "vxtest/tempdir.h"

namespace qembra_142 {
namespace testing_mesh {
namespace {

// A run's steps before its boundary points are removed: the Delaunay
// tetrahedralization, the surface, segments and facets recovered, holes
// carved, the repair.
void stepsbeforeremoval(qembramesh& m) {
  m.checksubfaces = 0;
  m.steinerbudget = m.behavior->steinerlimit;
  m.transfernodes();
  m.delaunizevertices();
  m.meshsurface();
  m.markacutevertices(89.0);
  m.incrperturbvertices(m.behavior->coplanartolerance);
  m.delaunizesegments();
  m.constrainedfacets();
  m.carveholes();
  m.optimizemesh(false);
}

// The live points that recovery put on segments, in pool order.
std::vector<point> segmentsteiners(qembramesh& m) {
  std::vector<point> out;
  m.pointpool->traversalinit();
  while (point p = m.pointtraverse()) {
    if (m.pointtype(p) == qembramesh::SEGSTEINERPOINT) out.push_back(p);
  }
  return out;
}

struct runrow {
  const char* name;
  plcsample (*make)();
  const char* switches;
  bool noreloc;
  bool relocates;  // some wedge is filled from a relocated point
  bool keeps;      // some point cannot be removed
};
void PrintTo(const runrow& r, std::ostream* os) { *os << r.name; }

const runrow runrows[] = {
    {"wedge", wedge, "pQ", false, false, false},
    {"cube", cubesample, "pQ", false, false, false},
    // Around the hole one wedge is filled only from a relocated point; without
    // relocation that removal is undone.
    {"holedbox", holedbox, "pQ", false, true, false},
    {"holedbox_norelocation", holedbox, "pQ", true, false, true},
    // Three facets at the segments of the inner facet.
    {"tworegions", tworegions, "pQ", false, false, false},
    {"lprism", lprism, "pQ", false, false, false},
    {"lprism_norelocation", lprism, "pQ", true, false, false},
    {"crossedfacet", crossedfacet, "pQ", false, false, true},
    {"pointonsegment", pointonsegment, "pQ", false, false, false},
};

class SteinerSegmentPointRun : public ::testing::TestWithParam<runrow> {};

TEST_P(SteinerSegmentPointRun, LeavesAMeshOfThePlc) {
  const runrow& row = GetParam();
  const plcsample s = row.make();
  vxtest::TempDir dir("segpoint");
  poolmesh pm(row.switches, [&](qembraio& in) { fillsample(in, s); });
  qembramesh& m = pm.m;
  m.machineepsilon = exactinit();
  std::string printed;
  ASSERT_EQ(thrown([&] { stepsbeforeremoval(m); }, &printed), 0) << printed;
  const std::vector<point> points = segmentsteiners(m);
  ASSERT_FALSE(points.empty()) << "recovery put no point on a segment";

  segmentremoval lists;
  long removed = 0;
  for (point p : points) {
    const face seg = pieceto(m, nullptr, p);
    ASSERT_NE(seg.sh, nullptr);
    const std::string before = recorddump(m);
    const snapshot words = shellsnapshot(m);
    bool done = false;
    ASSERT_EQ(lists.run(m, seg, row.noreloc, &done, &printed), 0) << printed;
    removed += done ? 1 : 0;
    if (!done) {
      EXPECT_EQ(recorddump(m), before) << "kept point " << m.pointmark(p);
      EXPECT_TRUE(shellsnapshot(m) == words) << "kept point " << m.pointmark(p);
    }
    EXPECT_EQ(m.pointtype(p),
              done ? qembramesh::UNUSEDPOINT : qembramesh::SEGSTEINERPOINT);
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

INSTANTIATE_TEST_SUITE_P(Samples, SteinerSegmentPointRun, ::testing::ValuesIn(runrows),
                         [](const ::testing::TestParamInfo<runrow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_142
