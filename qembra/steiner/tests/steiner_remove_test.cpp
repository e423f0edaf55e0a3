// The Steiner point removal run on small built meshes: which facet and
// volume points go in each mode (-Y once or twice, -R with and without
// protecting markers), the summary lines, and the mesh after the run.
#include <gtest/gtest.h>

#include <functional>

#include "qembra/predicates/predicates.h"
#include "qembra/recovery/tests/recovery_constrained_fixture.h"
#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// A kite a, b, c, d (0..3) at z = 0 with the point p (4) inside it, split
// into four subfaces at p and bounded by one segment, under the apex e (5)
// and, for an inner facet, above the apex f (6).
meshinput kitefacet(bool inner) {
  meshinput d;
  d.points = {{-2, 0, 0}, {0, -1, 0}, {2, 0, 0}, {0, 1, 0}, {0.1, 0.05, 0}, {0, 0, 1}};
  if (inner) d.points.push_back({0, 0, -1});
  for (int apex = 5; apex < (inner ? 7 : 6); apex++) {
    for (int i = 0; i < 4; i++) {
      d.tets.push_back({i, (i + 1) % 4, apex, 4});
      d.triangles.push_back({i, (i + 1) % 4, apex});
    }
  }
  for (int i = 0; i < 4; i++) d.triangles.push_back({i, (i + 1) % 4, 4});
  d.segments = {{0, 1, 2, 3, 0}};
  return d;
}

// A star-shaped polyhedron with its centre as a volume point.
std::function<meshinput()> star(starinput (*shape)()) {
  return [shape] {
    const starinput s = shape();
    meshinput d;
    d.points = s.points;
    const int centre = (int)s.points.size() - 1;
    for (const auto& f : s.faces) d.tets.push_back({f[0], f[1], f[2], centre});
    d.triangles = s.faces;
    return d;
  };
}

// The twisted prism with its centre moved towards a side.
starinput offcentretwist() {
  starinput s = twistedstar();
  s.points.back() = {0.15, 0.1, 0.4};
  return s;
}

struct removerow {
  const char* name;
  std::function<meshinput()> mesh;
  int point;  // the candidate (position)
  qembramesh::pointkind type;
  const char* switches;
  bool coarsen;
  bool input;      // the point counts as an input point (marked nonzero)
  long relocated;  // relocated points left by earlier removals
  bool goes;
  const char* printed;
};
void PrintTo(const removerow& r, std::ostream* os) { *os << r.name; }

class SteinerRemoval : public ::testing::TestWithParam<removerow> {
protected:
  void SetUp() override { exactinit(); }
};

TEST_P(SteinerRemoval, RemovesThePointsItShould) {
  const removerow& row = GetParam();
  meshinput d = row.mesh();
  d.switches = row.switches;
  // Every point carries a nonzero marker, which protects the input
  // points from the coarsening.
  d.pointmarkers.assign(d.points.size(), 1);
  builtmesh bm(d);
  qembramesh& m = bm.m;
  closelonesegments(m);
  // Every point but the candidate is a segment vertex, which no phase
  // removes; the points after it count as added to the input.
  for (point p : bm.pts) m.setpointtype(p, qembramesh::SEGMENTPOINT);
  const point p = bm.pts[row.point];
  m.setpointtype(p, row.type);
  bm.in.numberofpoints = row.point + (row.input ? 1 : 0);
  m.relocatedcount = row.relocated;
  const std::string before = recorddump(m);
  std::string printed;
  ASSERT_EQ(thrown([&] { m.removesteiners(row.coarsen); }, &printed), 0) << printed;
  EXPECT_EQ(printed, row.printed);
  std::string checked;
  int faults = -1;
  thrown([&] { faults = m.checkmesh() + m.checkshells(); }, &checked);
  EXPECT_EQ(faults, 0) << checked;
  EXPECT_EQ(checkshells(m), "");
  bool used = false;
  for (qembramesh::tetrahedron t : livetets(m)) used |= qembramesh::cornerslot(t, p) >= 0;
  EXPECT_EQ(used, !row.goes);
  EXPECT_EQ(m.pointtype(p), row.goes ? qembramesh::UNUSEDPOINT : row.type);
  EXPECT_EQ(m.unusedcount, row.goes ? 1 : 0);
  if (!row.goes && row.relocated == 0) { EXPECT_EQ(recorddump(m), before); }
}

const qembramesh::pointkind kFacet = qembramesh::FACETPOINT, kVolume = qembramesh::VOLUMEPOINT;

const removerow rows[] = {
    {"InnerFacetPointStaysWithOneY", [] { return kitefacet(true); }, 4, kFacet, "pQYV", false,
     false, 0, false, "  0 points removed from boundary\n"},
    {"InnerFacetPointGoesWithTwoY", [] { return kitefacet(true); }, 4, kFacet, "pYYV", false,
     false, 0, true, "Removing Steiner points.\n  1 points removed from boundary\n"},
    {"OuterFacetPointGoesWithOneY", [] { return kitefacet(false); }, 4, kFacet, "pYV", false,
     false, 0, true, "Removing Steiner points.\n  1 points removed from boundary\n"},
    {"RelocatedPointGoes", star(splittetrahedron), 4, kVolume, "pYV", false, false, 1, true,
     "Removing Steiner points.\n  1 points removed from boundary\n"
     "  1 points relocated (1 suppressed, 0 collapsed).\n"},
    {"CentredRelocatedPointStays", star(twistedstar), 6, kVolume, "pYV", false, false, 1, false,
     "Removing Steiner points.\n  Smoothing relocated points.\n"
     "  0 points removed from boundary\n"
     "  1 points relocated (0 suppressed, 0 collapsed).\n"},
    {"OffCentreRelocatedPointIsSmoothed", star(offcentretwist), 6, kVolume, "pYV", false, false,
     1, false,
     "Removing Steiner points.\n  Smoothing relocated points.\n"
     "  0 points removed from boundary\n"
     "  1 points relocated (0 suppressed, 0 collapsed).\n  1 points are smoothed.\n"},
    {"VolumePointsStayWithoutRelocation", star(splittetrahedron), 4, kVolume, "pYV", false,
     false, 0, false, "Removing Steiner points.\n  0 points removed from boundary\n"},
    {"InputPointStays", star(splittetrahedron), 4, kVolume, "pYV", false, true, 1, false,
     "Removing Steiner points.\n  Smoothing relocated points.\n"
     "  0 points removed from boundary\n"
     "  1 points relocated (0 suppressed, 0 collapsed).\n"},
    {"CoarsenedVolumePoint", star(splittetrahedron), 4, kVolume, "pRV", true, false, 0, true,
     "Coarsening mesh.\n  Constructing mapping from points to segments.\n"
     "  1 points are removed.\n"},
    {"CoarsenedInnerFacetPoint", [] { return kitefacet(true); }, 4, kFacet, "pRV", true, false,
     0, true, "Coarsening mesh.\n  Constructing mapping from points to segments.\n"
     "  1 points are removed.\n"},
    {"ProtectedPointStaysInCoarsening", star(splittetrahedron), 4, kVolume, "pRV", true, true, 0,
     false, "Coarsening mesh.\n  Constructing mapping from points to segments.\n"
     "  0 points are removed.\n"},
    {"FacetPointStaysInCoarseningWithY", [] { return kitefacet(true); }, 4, kFacet, "pRYV",
     true, false, 0, false,
     "Coarsening mesh.\n  Constructing mapping from points to segments.\n"
     "  0 points are removed.\n"},
    {"OnlyTheFirstLineWithoutV", star(splittetrahedron), 4, kVolume, "pR", true, false, 0, true,
     "Coarsening mesh.\n"},
    {"NothingWithQ", [] { return kitefacet(true); }, 4, kFacet, "pYYQ", false, false, 0, true,
     ""},
};

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerRemoval, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<removerow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
