// Received surfaces whose facets cross or overlap: each run is refused as
// an input error that names two crossing subfaces, whichever stage meets
// the crossing first (the location of a break point in a facet, the flips
// of a split segment's subfaces, the flips of merged facets, a facet's missing region, a duplicate
// whose deletion opens a facet, a segment split at a vertex already there),
// never with an internal error, an abort or a run that does not end.
// A triangle given twice between two solids is no crossing: it is meshed.
#include <gtest/gtest.h>

#include <string>

#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// Two crossing facets are named by what the user gave: their corners when
// all are input points, else the facets, never a point the run added.
struct refusalrow {
  const char* name;
  const char* file;
  const char* switches;
  const char* named;
};
void PrintTo(const refusalrow& r, std::ostream* os) { *os << r.name; }

class OutsideRefusal : public ::testing::TestWithParam<refusalrow> {};

TEST_P(OutsideRefusal, NamesWhatTheUserGave) {
  const refusalrow& row = GetParam();
  const outsideresult r = runoutside(row.file, row.switches, auditall(), 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  EXPECT_EQ(r.code, 1) << r.printed;
  EXPECT_NE(r.printed.find(std::string("Error:  Invalid PLC.\n") + row.named +
                           "  are found intersecting each other.\n"),
            std::string::npos)
      << r.printed;
  EXPECT_EQ(r.printed.find("nternal"), std::string::npos) << r.printed;
  EXPECT_EQ(r.printed.find("Please report this bug"), std::string::npos) << r.printed;
}

const char kFoldNamed[] = "  Two subfaces of facet #5 and facet #7\n";
const char kViceBarNamed[] = "  Two subfaces of facet #55 and facet #193\n";
const char kWingNamed[] = "  Two subfaces (352, 76, 117) and (349, 350, 32)\n";
const char kWingPieceNamed[] = "  Two subfaces (2, 6, 1) and (1, 4, 3)\n";
const char kBedNamed[] = "  Two subfaces (2, 4, 5) and (8, 9, 10)\n";
const char kFramePieceNamed[] = "  Two subfaces (7, 6, 0) and (2, 3, 1)\n";
const char kFrameNamed[] = "  Two subfaces (5875, 5949, 5551) and (5798, 5802, 5552)\n";

const refusalrow refusalrows[] = {
    {"InputCorners", "tetra_intersected_by_triangle.off", "pQ",
     "  Two subfaces (3, 2, 0) and (4, 5, 6)\n"},
    {"InputFacets", "pig.off", "pQ", "  Two subfaces of facet #536 and facet #506\n"},
    // A box whose top folds a sliver back over itself: the fold and the
    // top's triangle under it give one face twice, and deleting one piece
    // opened the top (a later quality run aborted on the open edge). The
    // duplicate's corner is a point the run added: the facets are named.
    {"FoldedSliverPlain", "folded_sliver.stl", "p", kFoldNamed},
    {"FoldedSliverQuality", "folded_sliver.stl", "pq1.414", kFoldNamed},
    {"ViceBarPlain", "bad-stl-pcbvicebar.stl", "pQ", kViceBarNamed},
    {"ViceBarQuality", "bad-stl-pcbvicebar.stl", "pq1.414Q", kViceBarNamed},
    {"ViceBarQualityTwo", "bad-stl-pcbvicebar.stl", "pq2Q", kViceBarNamed},
    // A wing pierced by its own spar: the walk that locates a break point
    // in a facet circles the crossing.
    {"WingPlain", "wing.off", "pQ", kWingNamed},
    {"WingQuality", "wing.off", "pq1.414Q", kWingNamed},
    // Five overlapping triangles in one plane cut from a CAD program's
    // wing: flipping the subfaces of a split segment meets an edge that
    // is in none of them.
    {"WingPiecePlain", "bad-stl-wing_min.stl", "pQ", kWingPieceNamed},
    {"WingPieceQuality", "bad-stl-wing_min.stl", "pq1.414Q", kWingPieceNamed},
    // Non-manifold and self-crossing: a missing region's rearrangement
    // meets an edge no subface has.
    {"Example017Plain", "example017.off", "pQ",
     "  Two subfaces (174, 249, 219) and (175, 219, 249)\n"},
    // Five triangles cut from a printer bed's surface shipped by a 3-D
    // printing program: the big plate overlaps three small ones in its
    // plane. The recovery of their segments split one at a vertex that
    // was already there and went on splitting for ever.
    {"PrinterBedOverlapPlain", "bibo_hang.stl", "pQ", kBedNamed},
    {"PrinterBedOverlapQuality", "bibo_hang.stl", "pq1.414Q", kBedNamed},
    // A printer's frame with many crossing triangles: the flips of its
    // slightly folded merged facets circled for ever. They stop once an
    // edge comes back too often, and perturbation meets the crossing.
    {"PrinterFramePlain", "printer_frame.off", "pQ", kFrameNamed},
    {"PrinterFrameQuality", "printer_frame.off", "pq1.414Q", kFrameNamed},
    // Six of its triangles overlapping in one plane: the flips of the
    // subfaces around a recovered segment circled there.
    {"PrinterFrameOverlapPlain", "printer_frame_min.off", "pQ", kFramePieceNamed},
    {"PrinterFrameOverlapQuality", "printer_frame_min.off", "pq1.414Q", kFramePieceNamed},
    // A triangle given twice and triangles overlapping it in one plane,
    // around a needle whose corners are 1e-6 apart: the plain run and the
    // radius-edge bound alone mesh it, while quality refinement under a
    // volume bound meets an internal error at the overlap.
    {"NeedleOverlapQuality", "issue1225.off", "pq1.414a0.01Q",
     "  Two subfaces (19, 18, 13) and (18, 5, 20)\n"},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideRefusal, ::testing::ValuesIn(refusalrows),
                         [](const ::testing::TestParamInfo<refusalrow>& i) { return i.param.name; });

// Two tetrahedra of a split pyramid, the shared triangle given once by each:
// the second copy is deleted with a warning and the mesh keeps the first as
// a face between the two (the audit's volume and boundary hold).
TEST(OutsideTwice, TriangleGivenTwiceIsMeshed) {
  for (const char* switches : {"pQ", "pq1.414"}) {
    const outsideresult r = runoutside("split_pyramid.off", switches, auditall(), 60);
    ASSERT_EQ(r.status, 0) << r.printed;
    ASSERT_EQ(r.code, 0) << switches << "\n" << r.printed;
    EXPECT_EQ(r.findings, "") << switches;
  }
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
