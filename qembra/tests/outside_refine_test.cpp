// Quality and volume refinement on received files: each run ends in its
// time limit without a crash, and its mesh meets the bounds it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct refinerow {
  const char* name;
  const char* file;
  const char* switches;
  double ratio;   // radius-edge bound the audit holds, 0: none
  double volume;  // volume bound the audit holds, 0: none
  int limit;      // seconds
};
void PrintTo(const refinerow& r, std::ostream* os) { *os << r.name; }

class OutsideRefine : public ::testing::TestWithParam<refinerow> {};

TEST_P(OutsideRefine, MeshMeetsItsBounds) {
  const refinerow& row = GetParam();
  const outsideresult r =
      runoutside(row.file, row.switches, auditall(row.ratio, row.volume), row.limit);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.findings, "");
}

const refinerow refinerows[] = {
    // A point set without facets: the hull faces carry no subfaces, and
    // the tetrahedra made at them must still be bonded to each other.
    {"PointSetQuality", "box1.node", "qQ", 0.0, 0.0, 60},
    {"PointSetQualityNoOptimisation", "box1.node", "qs0Q", 0.0, 0.0, 60},
    // Volume bounds at sharp corners, where the corners' sizes refuse the
    // points that would split the largest tetrahedra.
    {"TetrahedronQualityVolume", "tetrahedron.off", "pq1.414a0.001V", 0.0, 0.001, 60},
    {"TetrahedronVolume", "tetrahedron.off", "pa0.001Q", 0.0, 0.001, 60},
    {"OctahedronQualityVolume", "octahedron.off", "pq1.414a0.01V", 0.0, 0.01, 60},
    // A segment inside the volume that bounds no facet (a two-point
    // facet): no subface leads refinement to it, yet it stays a chain of
    // edges and the volume bound holds around it, whether its splits are
    // made at the edge or (-X) by cavities.
    {"InnerSegmentVolume", "innerfacet.poly", "pa0.01Q", 0.0, 0.01, 60},
    {"InnerSegmentQualityVolume", "innerfacet.poly", "pq1.414a0.01Q", 1.414, 0.01, 60},
    {"InnerSegmentSmallVolume", "innerfacet.poly", "pq1.414a0.001Q", 1.414, 0.001, 60},
    {"InnerSegmentCavitySplits", "innerfacet.poly", "pqXa0.01Q", 2.0, 0.01, 60},
    // A smooth closed surface under a bound of a thirty-thousandth of its
    // volume: every triangle has a corner under the sharp angle, so
    // nearly every input vertex keeps points away. The first volume pass,
    // with refinement's sizes, has thousands of splits refused; its stall
    // once ended the rounds before any of them halved the sizes.
    {"SmoothSurfaceFineVolume", "elephant.off", "pa1.5e-6Q", 0.0, 1.5e-6, 60},
};
// The inner segment kept through refinement passes the generator's own
// boundary check: a subsegment with no subface is sound when its edge is
// there and no subface lies at it.
TEST(OutsideRefineEnds, InnerSegmentPassesTheBoundaryCheck) {
  const outsideresult r = runoutside("innerfacet.poly", "pqa0.01CV", auditall(0.0, 0.01), 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_NE(r.printed.find(kConnected), std::string::npos) << r.printed;
  EXPECT_EQ(r.printed.find("Wrong subsegment-subface connection"), std::string::npos) << r.printed;
  EXPECT_EQ(r.findings, "");
}
// A protected segment and the subfaces at its protected end, refused again
// and again for every bad tetrahedron near them, must not stall the run:
// it ends well within its limit.
TEST(OutsideRefineEnds, ProtectedCornerDoesNotStall) {
  const outsidecheck none = [](const auditedmesh&, const plcsample&, const std::string&) {
    return std::string();
  };
  const outsideresult r = runoutside("mpi.off", "pq1.414Q", none, 240);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  EXPECT_EQ(r.code, 0) << r.printed;
}

// The volume bound inside mpi.off (bent quadrilaterals, protected corners
// a hair apart): tetrahedra above it once stayed with no rule keeping
// them; every one now meets it.
TEST(OutsideRefineEnds, VolumeBoundMetInside) {
  const outsidecheck volume = [](const auditedmesh& m, const plcsample&, const std::string&) {
    return auditquality(m, 0.0, 1.97106);
  };
  const outsideresult r = runoutside("mpi.off", "pq1.414a1.97106V", volume, 240);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.findings, "");
  EXPECT_EQ(r.printed.find("remain above the volume bound"), std::string::npos) << r.printed;
}

// Coplanar boundary triangles split at protected points: the optimisation
// once flipped in a flat tetrahedron between two of them (its zero normals
// read as right angles; its ratio was 1e16). The mesh fills the surface
// with no flat one, nor one so nearly flat that its ratio passes a million.
TEST(OutsideRefineEnds, NoFlipMakesAFlatTetrahedron) {
  const outsidecheck filled = [](const auditedmesh& m, const plcsample& s, const std::string&) {
    return auditvolume(m, enclosedvolume(s)) + auditquality(m, 1e6, 0.0);
  };
  const outsideresult r = runoutside("u.off", "pq1.414Q", filled, 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.findings, "");
}

// A point set has no protected vertices: what stays above the radius-edge
// bound is named by the rule that keeps it, centres outside the hull.
TEST(OutsideRefineEnds, PointSetNamesWhyTetrahedraStayBad) {
  const outsideresult r = runoutside("box1.node", "qV", auditall(), 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_NE(r.printed.find("tetrahedra remain above the radius-edge bound (centres outside the hull)."),
            std::string::npos)
      << r.printed;
  EXPECT_EQ(r.printed.find("(protected vertices)"), std::string::npos) << r.printed;
  EXPECT_EQ(r.findings, "");
}

// The triangulated form of mpi.off: hair-thin triangles between facets a
// hair apart once made refinement refuse the same subfaces for ever, and
// under a volume bound split the boundary for minutes while the bad
// tetrahedra whose centres were refused stayed. The run ends in its limit
// and -V names the stall that left bad tetrahedra (the audit counts the
// same), for both bounds it stops under, or the volume bound is met.
struct stallrow {
  const char* name;
  const char* switches;
  double volume;     // the volume bound given, 0: none
  bool volumestays;  // the stall leaves tetrahedra above the volume bound
};
void PrintTo(const stallrow& r, std::ostream* os) { *os << r.name; }

class OutsideStall : public ::testing::TestWithParam<stallrow> {};

TEST_P(OutsideStall, TriangulatedPolygonsEndCounted) {
  const stallrow& row = GetParam();
  // The child audits the mesh (its facets merged from near-coplanar
  // triangles lie off their planes by a rounding) and reports what it
  // finds above each bound; the parent compares with what -V counted.
  const outsidecheck counted = [row](const auditedmesh& m, const plcsample& s,
                                     const std::string&) {
    std::string found = auditroundedsurface(m, s, "");
    const std::string ratio = auditquality(m, 1.414, 0.0);
    found += "radius-edge " + std::to_string(std::count(ratio.begin(), ratio.end(), '\n')) + "\n";
    if (row.volume > 0.0) {
      const std::string volume = auditquality(m, 0.0, row.volume);
      found += "volume " + std::to_string(std::count(volume.begin(), volume.end(), '\n')) + "\n";
    }
    return found;
  };
  const outsideresult r = runoutside("mpi_triang.off", row.switches, counted, 240);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  std::string printed = "radius-edge " +
                        std::to_string(printedoverbound(r.printed, "radius-edge")) + "\n";
  if (row.volume > 0.0) {
    printed += "volume " + std::to_string(printedoverbound(r.printed, "volume")) + "\n";
  }
  EXPECT_EQ(r.findings, printed);
  const char* rule = "(refinement stalled: splits of bad tetrahedra were refused again and again)";
  EXPECT_NE(r.printed.find(std::string("remain above the radius-edge bound ") + rule),
            std::string::npos)
      << r.printed;
  if (row.volumestays) {
    EXPECT_NE(r.printed.find(std::string("remain above the volume bound ") + rule),
              std::string::npos)
        << r.printed;
  } else {
    EXPECT_EQ(r.printed.find("remain above the volume bound"), std::string::npos) << r.printed;
  }
}

const stallrow stallrows[] = {
    {"RadiusEdge", "pq1.414V", 0.0, false},
    // A thousandth of the enclosed volume: the stall of the radius-edge
    // splits keeps none above it, the last pass putting centroids in beside
    // the subfaces whose splits were refused.
    {"RadiusEdgeVolume", "pq1.414a1.97106V", 1.97106, false},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideStall, ::testing::ValuesIn(stallrows),
                         [](const ::testing::TestParamInfo<stallrow>& i) { return i.param.name; });

// A needle-thin tetrahedron: its facets lie a hair apart over their whole
// area, so under a volume bound every subface split encroaches the facet
// across and the splits (none refused) would go on for hours. The run ends
// in its limit with a valid mesh under the volume bound, and -V names the
// rule that stopped the cascade.
struct cascaderow {
  const char* name;
  const char* switches;
  double volume;
};
void PrintTo(const cascaderow& r, std::ostream* os) { *os << r.name; }

class OutsideCascade : public ::testing::TestWithParam<cascaderow> {};

TEST_P(OutsideCascade, NeedleTetrahedronEndsNamed) {
  const cascaderow& row = GetParam();
  const outsidecheck counted = [row](const auditedmesh& m, const plcsample& s,
                                     const std::string&) {
    std::string found = auditroundedsurface(m, s, "");
    const std::string volume = auditquality(m, 0.0, row.volume);
    return found + "volume " + std::to_string(std::count(volume.begin(), volume.end(), '\n')) +
           "\n";
  };
  const outsideresult r = runoutside("needle_tet.off", row.switches, counted, 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.findings, "volume " + std::to_string(printedoverbound(r.printed, "volume")) + "\n");
  EXPECT_NE(r.printed.find("(refinement stalled: subface splits cascade between facets a hair "
                           "apart)"),
            std::string::npos)
      << r.printed;
}

const cascaderow cascaderows[] = {
    // A tenth and a hundredth of the enclosed volume.
    {"Volume", "pa8.33333e-06V", 8.33333e-06},
    {"RadiusEdgeVolume", "pq1.414a8.33333e-07V", 8.33333e-07},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideCascade, ::testing::ValuesIn(cascaderows),
                         [](const ::testing::TestParamInfo<cascaderow>& i) { return i.param.name; });

// Small convex shapes whose sharp corners protect them whole: a corner's
// size is the distance to its nearest neighbour, and at the apex of the
// pyramid that is the length of every segment there, so no split point
// of those segments (nor any point that encroaches them) is accepted.
// What stays above the bound is counted by the rule that keeps it, and
// the counts add up to the audit's own count.
struct protectedrow {
  const char* name;
  const char* file;
  long protectedvertices;
  long outsidemesh;
};
void PrintTo(const protectedrow& r, std::ostream* os) { *os << r.name; }

class OutsideProtected : public ::testing::TestWithParam<protectedrow> {};

std::string remainline(long count, const char* rule) {
  return "  " + std::to_string(count) + " tetrahedra remain above the radius-edge bound (" + rule +
         ").\n";
}

TEST_P(OutsideProtected, CountsWhatStaysAboveTheBoundByRule) {
  const protectedrow& row = GetParam();
  // The check runs in the child: it reports a count that differs.
  const long expected = row.protectedvertices + row.outsidemesh;
  const outsidecheck count = [expected](const auditedmesh& m, const plcsample& s,
                                        const std::string&) {
    const std::string over = auditquality(m, 1.414, 0.0);
    const long audited = (long)std::count(over.begin(), over.end(), '\n');
    std::string found = auditvolume(m, enclosedvolume(s));
    if (audited != expected) {
      found += "the audit finds " + std::to_string(audited) + " above the bound\n";
    }
    return found;
  };
  const outsideresult r = runoutside(row.file, "pq1.414V", count, 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.findings, "");
  EXPECT_NE(r.printed.find(remainline(row.protectedvertices, "protected vertices")),
            std::string::npos)
      << r.printed;
  if (row.outsidemesh > 0) {
    EXPECT_NE(r.printed.find(remainline(row.outsidemesh, "centres outside the mesh")),
              std::string::npos)
        << r.printed;
  } else {
    EXPECT_EQ(r.printed.find("(centres outside the mesh)"), std::string::npos) << r.printed;
  }
}

const protectedrow protectedrows[] = {
    {"Pyramid", "pyramid.off", 3, 1},
    {"QuintTriangles", "quint_tris.off", 8, 0},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideProtected, ::testing::ValuesIn(protectedrows),
                         [](const ::testing::TestParamInfo<protectedrow>& i) { return i.param.name; });

// Points read from a surface file with no face: the empty result says why.
TEST(OutsideRefineEnds, PointsWithoutFacetsSayWhyEmpty) {
  for (const char* switches : {"p", "pV"}) {
    const outsideresult r = runoutside("kitten_min.off", switches, auditall(), 60);
    ASSERT_EQ(r.status, 0) << r.printed;
    EXPECT_EQ(r.code, 0) << r.printed;
    EXPECT_NE(r.printed.find("Warning:  The input has points but no facets: nothing bounds a "
                             "volume, the mesh is empty."),
              std::string::npos)
        << switches << "\n" << r.printed;
  }
}

INSTANTIATE_TEST_SUITE_P(Outside, OutsideRefine, ::testing::ValuesIn(refinerows),
                         [](const ::testing::TestParamInfo<refinerow>& i) { return i.param.name; });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
