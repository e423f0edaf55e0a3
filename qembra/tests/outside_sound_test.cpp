// Sound inputs that runs once ended on with an internal error: a box with a
// segment along its diagonal under a volume bound (a split on a hull facet
// freed the tetrahedron the hull search starts from), a gear coarsened (a
// wedge given up after two of its fronts were glued left the mesh bonded
// to freed subfaces), a plate with pegs coarsened (a removed point's
// polygon, its corners a little off one plane, was triangulated folded
// over itself: the walk along its edges went round without an end, and
// a fold the walk got through changed the boundary), a box a few units in
// the last place wide nested at 2^30 (a subface centre rounded onto a
// vertex), and a solid of flat and curved parts meshed and its mesh refined
// as given (a subface cavity reached round the loose end of a segment to
// its other side), and triangles a degree apart round one edge inside a
// box (a subface cavity trimmed beside a segment that bounds one triangle
// alone lost that segment from its boundary: the new subfaces left the
// segment's ring naming a freed subface), and a segment inside the volume
// given twice, or twice once its ends were unified with another's (the two
// subsegments at one edge ended the run with signal 11), and a segment a
// hair from a box edge with the boundary kept under a volume bound (the
// walk toward a segment's far end, turned away by the flat tetrahedra at
// its start, took the segment for lost), and eight parallel segments a
// hair apart on a grid in a turned box (the search of the tetrahedra round
// a segment's end, that walk's fallback, handed the edge over on a face
// that did not hold it). Each run goes in a forked child with a time limit and must end with a mesh
// the independent audit passes, what it leaves above the radius-edge bound
// named at -V. The coarsened gear's and plate's polygons, merged from
// triangles a little off one plane and triangulated anew, are audited as a
// rounded surface.
#include <gtest/gtest.h>

#include <string>

#include "qembra/tests/outside.h"
#include "vxtest/paths.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct soundrow {
  const char* name;
  const char* dir;  // the path name of its folder
  const char* file;
  const char* switches;
  double ratio;   // the radius-edge bound the run was given, 0: none
  double volume;  // the volume bound the audit holds, 0: none
  bool rounded;   // audited as a surface whose polygons lie off their planes
  // The switches of a run whose mesh the row refines (-r), "" for none.
  const char* first = "";
};
void PrintTo(const soundrow& r, std::ostream* os) { *os << r.name; }

class OutsideSound : public ::testing::TestWithParam<soundrow> {};

TEST_P(OutsideSound, Meshed) {
  const soundrow& row = GetParam();
  const std::string file = vxtest::path(row.dir) + "/" + row.file;
  if (row.first[0] != '\0') {
    // The boundary faces given are merged into facets and creased where
    // the generator's coplanar tolerance says: the volume is held to
    // within that rounding, the tetrahedra and faces exactly.
    const outsidecheck filled = [](const auditedmesh& m, const plcsample& s, const std::string&) {
      const double v = enclosedvolume(s);
      return auditvolume(m, v, 1e-8 * v);
    };
    const outsideresult r = runoutside(file, row.switches, filled, 120, row.first);
    ASSERT_EQ(r.status, 0) << r.printed;
    ASSERT_EQ(r.code, 0) << r.printed;
    EXPECT_EQ(r.findings, "");
    return;
  }
  if (!row.rounded) {
    EXPECT_EQ(fillsinbounds(file, row.switches, row.ratio, row.volume, 120, row.first), "");
    return;
  }
  const outsideresult r = runoutside(file, row.switches, auditroundedsurface, 120);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.findings, "");
}

const soundrow soundrows[] = {
    {"PrismDiagonalVolume", "QEMBRA_REFINE_TESTDATA", "prism_diagonal.off", "pq1.414a0.005V", 1.414,
     0.005, false},
    {"PinionCoarsened", "QEMBRA_OUTSIDE", "pinion.off", "pRQ", 0.0, 0.0, true},
    {"PinionCoarsenedQuality", "QEMBRA_OUTSIDE", "pinion.off", "pRqQ", 0.0, 0.0, true},
    {"PeggedPlateCoarsened", "QEMBRA_OUTSIDE", "pegged_plate.off", "pRQ", 0.0, 0.0, true},
    {"PeggedPlateCoarsenedQuality", "QEMBRA_OUTSIDE", "pegged_plate.off", "pRqQ", 0.0, 0.0, true},
    {"NestedAt2p30KeptBoundary", "QEMBRA_OUTSIDE", "nested_2p30.poly", "pqYYAV", 2.0, 0.0, false},
    {"NestedAt2p30KeptHull", "QEMBRA_OUTSIDE", "nested_2p30.poly", "pqYAV", 2.0, 0.0, false},
    // Their narrow wedges keep tetrahedra above both bounds.
    {"FinsRoundAnEdgeQuality", "QEMBRA_OUTSIDE", "fins_16_1deg.poly", "pqQ", 0.0, 0.0, false},
    {"FinsRoundAnEdgeVolume", "QEMBRA_OUTSIDE", "fins_16_1deg.poly", "pqa0.5Q", 0.0, 0.0, false},
    {"SegmentGivenTwiceVolume", "QEMBRA_OUTSIDE", "segment_twice.poly", "pqa0.5Q", 2.0, 0.5, false},
    {"SegmentsUnifiedVolume", "QEMBRA_OUTSIDE", "segments_1e-8.poly", "pqa0.5Q", 2.0, 0.5, false},
    {"SegmentBesideEdgeKeptVolume", "QEMBRA_OUTSIDE", "segment_beside_edge_t.poly", "pqa0.5YQ", 0.0,
     0.0, false},
    {"SegmentsInAGridQuality", "QEMBRA_OUTSIDE", "segments_grid_1e-5_t.poly", "pqQ", 0.0, 0.0,
     false},
    {"UnionDifferenceOwnMeshRefined", "QEMBRA_OUTSIDE", "union_difference.off", "rqQ", 0.0, 0.0,
     false, "pQ"},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideSound, ::testing::ValuesIn(soundrows),
                         [](const ::testing::TestParamInfo<soundrow>& i) { return i.param.name; });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
