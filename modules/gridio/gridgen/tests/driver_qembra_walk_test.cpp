// A walk over every generator version, a few small inputs of each kind and
// switch strings drawn from the documented switches: every run ends, in a
// child of its own under a watchdog, with a mesh whose volume is the
// input's (the hull of a point set, the solid of a surface) or with nil.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "exactcheck.h"
#include "gridgen/qembra/qembragen.h"
#include "gridgen/qembra/qembrawrap.h"
#include "vxtest/child_process.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

struct WalkInput {
  const char* name;
  const char* paths;  // the path name of its folder
  const char* file;
  double volume;      // of the hull (points) or of the solid (surfaces)
};

// The sample cube and its five points (two tetrahedra, half the unit cube),
// and the unit cube in every surface format the readers take.
WalkInput const walk_inputs[] = {
    {"poly", "QEMBRA_WALK_SAMPLES", "cube.poly", 1.0},
    {"node", "QEMBRA_WALK_SAMPLES", "tet.node", 0.5},
    {"ele", "QEMBRA_WALK_SAMPLES", "tet.ele", 0.5},
    {"off", "QEMBRA_WALK_SURFACES", "cube.off", 1.0},
    {"ply", "QEMBRA_WALK_SURFACES", "cube.ply", 1.0},
    {"stl", "QEMBRA_WALK_SURFACES", "cube.stl", 1.0},
    {"medit", "QEMBRA_WALK_SURFACES", "cube.mesh", 1.0},
    // A listed point inside a facet is one of its vertices.
    {"point_in_facet", "QEMBRA_WALK_FIXTURES", "pt_facet.poly", 1.0},
    // Points on one sphere, whose refinement leaves flips that undo each
    // other; the hull is eight times the square root of 3.
    {"cospherical", "QEMBRA_WALK_FIXTURES", "cospherical.node", 13.856406460551025},
    // Ten random points: a quality mesh fills their whole hull.
    {"random_points", "QEMBRA_WALK_FIXTURES", "rp10_0.node", 0.24985279121368300},
    // Cubes small beside their coordinates, or tiny at the origin: no
    // switch may end the program on a failed check.
    {"small_far_cube", "QEMBRA_WALK_FIXTURES", "c_small_at_1e9.poly", 0x1p-39},
    {"tiny_cube", "QEMBRA_WALK_FIXTURES", "c_1e-17.poly", 1e-51},
    // Listed points in the volume, in a facet and on an edge.
    {"loose_points", "QEMBRA_WALK_FIXTURES", "loosepoints2.poly", 1.0},
    // A facet of no area closing a corner that lies on another's edge.
    {"tjunction_sliver", "QEMBRA_WALK_FIXTURES", "tjunction_sliver.poly", 1.0},
    // The same as an STL surface: a triangle of no area whose corners lie
    // on the edges of the others.
    {"zero_area_stl", "QEMBRA_WALK_FIXTURES", "cube_zero_area_triangle.stl", 1000.0},
    // Such surfaces turned off the axes: the corners of the triangles of
    // no area lie on one line only up to the rounding of their
    // coordinates. Kept, a triangle of them once stopped a run with a
    // failed check or an internal error, left it tetrahedra that no
    // refinement could mend, or had it refuse a sound input.
    {"zero_area_stl_turned", "QEMBRA_WALK_FIXTURES", "cube_zero_area_turned.stl", 1000.0},
    {"two_zero_area_stl_turned", "QEMBRA_WALK_FIXTURES", "cube_two_zero_area_turned.stl", 1000.0},
    {"zero_area_octahedron_turned1", "QEMBRA_WALK_FIXTURES", "octahedron_zero_area_turned1.stl",
     500.0 / 3},
    {"zero_area_octahedron_turned2", "QEMBRA_WALK_FIXTURES", "octahedron_zero_area_turned2.stl",
     500.0 / 3},
};

// With and without p, q with and without numbers (a radius-edge bound
// below 1 and a dihedral bound beside a tight ratio among them), volume
// bounds (0 among them), regions, coarsening, unsplit boundary, added
// points without their file, second order, a tolerance, rebuilding.
const char* const walk_switches[] = {
    "", "q", "q1.2", "a0.05", "a0.01", "qa0.05", "R", "qR", "A", "Y", "qY", "i", "o2", "T1e-6",
    "p", "pq", "pq1.2", "pq1.2q12", "pa0.05", "pqa0.05", "pa0", "pR", "pqR", "pY",
    "pqY", "pA", "pqA", "pqo2", "pi", "pT1e-6", "pqAa0.1R", "r", "rq", "ra0.05",
};

// Runs that give a mesh, never nil, in every version; with a `ratio`,
// one whose every tetrahedron meets that radius-edge bound.
struct WalkMeshes {
  const char* input;  // a WalkInput's name
  const char* switches;
  double ratio = 0;
};
WalkMeshes const walk_meshes[] = {
    {"point_in_facet", "p"},    {"point_in_facet", "pq"},    {"point_in_facet", "pqa0.05"},
    {"tjunction_sliver", "pY"}, {"tjunction_sliver", "pqY"},
    // Whether the boundary may be split or not, a facet of no area whose
    // corners lie on the edges of others gives way to them.
    {"tjunction_sliver", "p"},  {"tjunction_sliver", "pq"},  {"tjunction_sliver", "pR"},
    {"zero_area_stl", "p"},     {"zero_area_stl", "pq1.2"},  {"zero_area_stl", "pY"},
    {"zero_area_stl", "pqo2"},
    // Turned, they give way alike, and the quality bound is met as upright.
    {"zero_area_stl_turned", "p"}, {"zero_area_stl_turned", "pq", 2.0},
    {"zero_area_stl_turned", "pR"}, {"zero_area_stl_turned", "pY"},
    {"two_zero_area_stl_turned", "p"}, {"two_zero_area_stl_turned", "pq", 2.0},
    {"two_zero_area_stl_turned", "pR"}, {"two_zero_area_stl_turned", "pY"},
    {"zero_area_octahedron_turned1", "p"}, {"zero_area_octahedron_turned1", "pq", 2.0},
    {"zero_area_octahedron_turned1", "pR"}, {"zero_area_octahedron_turned1", "pY"},
    {"zero_area_octahedron_turned2", "p"}, {"zero_area_octahedron_turned2", "pq", 2.0},
    {"zero_area_octahedron_turned2", "pR"}, {"zero_area_octahedron_turned2", "pY"}};

WalkMeshes const* mustmesh(const char* input, const char* switches) {
  for (WalkMeshes const& w : walk_meshes) {
    if (std::string(w.input) == input && std::string(w.switches) == switches) return &w;
  }
  return nullptr;
}

struct WalkVersion {
  qembra_version number;
  void (*choose)();
};
WalkVersion const walk_versions[] = {{qembra_version_141, ggQembraVersion141},
                                     {qembra_version_142, ggQembraVersion142},
                                     {qembra_version_143, ggQembraVersion143}};

// Meshes `file` under `switches` with the version `choose` picks, in a
// child under a generous watchdog (a run that never ends is killed, not
// timed); the report is "nil" or the line `describe` makes of the mesh.
vxtest::ChildResult mesh_in_child(void (*choose)(), const std::string& file,
                                  const std::string& switches,
                                  const std::function<std::string(GridGenIO const&)>& describe) {
  return vxtest::run_in_child(
      [&](std::string& report) {
        choose();
        Ptr<GridGenIO> out = ggQembraF(file.c_str(), switches.c_str());
        report = out ? describe(*out) : "nil";
      },
      120);
}

class DriverQembraWalk : public ::testing::TestWithParam<WalkInput> {};

TEST_P(DriverQembraWalk, EveryRunEndsWithTheInputsVolumeOrNil) {
  WalkInput const& in = GetParam();
  const std::string file = vxtest::path(in.paths) + "/" + in.file;
  for (WalkVersion const& v : walk_versions) {
    bool meshed = false;  // the walk reached the input at all
    for (const char* sw : walk_switches) {
      const std::string switches = std::string(sw) + "Q";
      SCOPED_TRACE(std::string(in.file) + " \"" + switches + "\" with " + std::to_string(v.number));
      WalkMeshes const* must = mustmesh(in.name, sw);
      const double ratio = must != nullptr ? must->ratio : 0.0;
      vxtest::ChildResult r = mesh_in_child(v.choose, file, switches, [&](GridGenIO const& out) {
        MeshSummary s = summarize(out);
        char line[160];
        std::snprintf(line, sizeof line, "%d %d %.17g %d", s.flat, s.mixed_orientation, s.volume,
                      ratio > 0 ? above_ratio(out, ratio) : 0);
        return std::string(line);
      });
      ASSERT_EQ(r.status, 0) << output_tail(r.out) << r.err;
      if (r.report == "nil") {
        EXPECT_EQ(must, nullptr) << output_tail(r.out) << r.err;
        continue;
      }
      int flat = -1, mixed = -1, above = -1;
      double volume = 0;
      ASSERT_EQ(std::sscanf(r.report.c_str(), "%d %d %lf %d", &flat, &mixed, &volume, &above), 4)
          << r.report;
      EXPECT_EQ(flat, 0);
      EXPECT_EQ(mixed, 0);
      EXPECT_NEAR(volume, in.volume, 1e-9 * in.volume);
      EXPECT_EQ(above, 0) << output_tail(r.out);
      meshed = true;
    }
    EXPECT_TRUE(meshed) << in.file << " with " << v.number;
  }
}

INSTANTIATE_TEST_SUITE_P(Walk, DriverQembraWalk, ::testing::ValuesIn(walk_inputs),
                         [](auto const& info) { return std::string(info.param.name); });

// Runs that once ended the program on a failed check, refused a sound
// input or lost their result: each gives, in a child, a mesh of the
// input's volume with at least `points` points and no tetrahedron that
// double arithmetic finds flat or turned over; with `dump` the mesh is
// written and read back with cells of as many points as it had; with
// `ratio`, no tetrahedron has a radius-edge ratio above it (one flat up to
// the rounding of its corners has none); with `facets`, the boundary
// triangles of each marker named cover that facet's area. A run with a
// `refusal` gives nil after that text instead.
struct FacetArea {
  int marker = 0;
  double area = 0;
};
struct KeptRun {
  const char* name;
  qembra_version version;
  const char* paths;
  const char* file;
  const char* switches;
  double volume;
  int points;
  bool dump = false;
  const char* refusal = nullptr;
  double ratio = 0;
  FacetArea facets[2] = {};
  // Tetrahedra flat or turned over in double arithmetic that no flip
  // removes: where the input's own features lie a rounding apart.
  int unsoundleft = 0;
};

// The refusal of issue1225.off's overlap under -Y names the first two
// subfaces that the intersection check finds overlapping there.
const char* const kNeedleOverlap =
    "  Two subfaces (14, 19, 20) and (15, 19, 70)\n  are found intersecting each other.\n"
    "  Hint:  Use -d switch to find all overlapping facets.";

// The refusal of a segment whose end lies on a turned square up to the
// rounding, inside it or on its edge, where the square has no corner.
const char* const kSegmentEndOnSquare =
    "  The end 14 of the segment (13, 14) lies on facet #7 (";

// The refusal of a turned cube's edge kept whole on one side that the
// other side's corners split.
const char* const kSegmentThrough = "which is not one of its ends.\n";

// The refusal of two inner facets of different markers that the
// unification of their points makes one.
const char* const kFacetsUnified =
    "Error:  Facets #7 and #8 (markers 7 and 8) become one: their points closer than the "
    "tolerance are unified.\n"
    "  Hint:  Move them further apart, or give a smaller tolerance (-T).";

// The refusal of a corner of one facet that touches another where that
// one has no corner.
const char* const kCornerTouches =
    "Error:  Invalid PLC.\n  The point 13 of facet #8 lies on facet #7";

// The refusals of a corner inside the box's inner square and of a
// triangle's corner on another triangle, with their hint.
const char* const kCornerInside =
    "  The point 13 of facet #8 lies on facet #7 (10, 12, 9),\n  which has no corner there.\n"
    "  Hint:  Make the point a corner of both facets, or move it off the other.\n";
const char* const kCornerOnTriangle =
    "  The point 12 of facet #8 lies on facet #7 (9, 10, 11),\n  which has no corner there.\n"
    "  Hint:  Make the point a corner of both facets, or move it off the other.\n";

// The refusal of a triangle whose edge passes skew a hair over a square's
// edge, under -Y: the gap named is the facets' own, at that edge, not the
// distance of the unrecovered subface's middle (0.302 there).
const char* const kSkewGap =
    "Error:  Facet #7 cannot be recovered: facet #8 lies 1e-11 beside it.\n";

// The refusal of a square beside which a triangle's edge slants a hair over
// the square's edge.
const char* const kSlantGap =
    "Error:  Facet #7 cannot be recovered: facet #8 lies 1e-12 beside it.\n";

// The refusal of a square filling a turned cube's section under its top:
// a side of the cube and the square cross.
const char* const kSectionCrossing =
    "  Two subfaces (3, 7, 6) and (9, 10, 11)\n  are found intersecting each other.";

KeptRun const kept_runs[] = {
    // New subfaces of a facet small beside its coordinates are turned by
    // their own plane, not by a point off it that rounds back onto it.
    {"small_far_cube_pY", qembra_version_142, "QEMBRA_WALK_FIXTURES", "c_small_at_1e9.poly", "pYQ",
     0x1p-39, 8},
    {"tiny_cube_pR", qembra_version_143, "QEMBRA_WALK_FIXTURES", "c_1e-17.poly", "pRQ", 1e-51, 8},
    // A segment point left at the end of its chain by coarsening.
    {"u_pRq_142", qembra_version_142, "QEMBRA_WALK_OUTSIDE", "u.off", "pRqQ", 0.054637873431050595, 100},
    {"u_pRq_143", qembra_version_143, "QEMBRA_WALK_OUTSIDE", "u.off", "pRqQ", 0.054637873431050595, 100},
    // Faces recovered in the small mesh of a point's removal.
    {"anchor_pqYY_142", qembra_version_142, "QEMBRA_WALK_OUTSIDE", "anchor.off", "pqYYQ",
     0.14342795641980305, 519},
    // Its Steiner points' refilled stars keep tetrahedra of four input
    // corners flat up to rounding, which the quality refinement then takes
    // out; refusing those fills changed the removal, and its mesh kept a
    // tetrahedron of radius-edge ratio 3.4e7.
    {"anchor_pqYY_142_ratio", qembra_version_142, "QEMBRA_WALK_OUTSIDE", "anchor.off", "pqYYQ",
     0.14342795641980305, 571, false, nullptr, 1e4},
    // A bad tetrahedron's centre on a vertex is refused, not an error.
    {"two_cubes_at_a_corner_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "touch_point_pts.node", "qa1e-3Q", 4.0, 1000},
    {"two_cubes_at_a_corner_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "touch_point_pts.node", "qa1e-3Q", 4.0, 1000},
    // A long narrow facet is no line, and a listed point on an edge stays.
    {"long_box_pY_141", qembra_version_141, "QEMBRA_WALK_FIXTURES", "bar20000.poly", "pYQ", 20000.0,
     8},
    // A triangle given twice in an STL file: the copy is deleted, where
    // its perturbed twin once crossed the first.
    {"stl_triangle_twice_142", qembra_version_142, "QEMBRA_WALK_FIXTURES", "cube_triangle_twice.stl",
     "pq1.2Q", 1.0, 8},
    {"stl_triangle_twice_143", qembra_version_143, "QEMBRA_WALK_FIXTURES", "cube_triangle_twice.stl",
     "pQ", 1.0, 8},
    {"point_on_edge_pYA_141", qembra_version_141, "QEMBRA_WALK_FIXTURES", "loosepoints2.poly",
     "pYAQ", 1.0, 11},
    // No iteration numbers in names keeps the points of the record.
    {"cube_pI", qembra_version_142, "QEMBRA_WALK_SAMPLES", "cube.poly", "pIQ", 1.0, 8},
    {"cube_pqo2_dumped", qembra_version_143, "QEMBRA_WALK_SAMPLES", "cube.poly", "pqo2Q", 1.0, 8,
     true},
    // A facet whose corners lie on one line, where -Y may not split the
    // boundary to mend it, is no facet: the corner on the edge of its neighbour is a corner of
    // that neighbour, no new point on the boundary. The surface's needle
    // beside it folds onto the facet next to it in one plane (a corner
    // strictly inside that facet): 1.4.1 meshes it, the later versions
    // refuse the overlap as the input's fault, naming it.
    {"flat_facet_pY_141", qembra_version_141, "QEMBRA_WALK_FIXTURES", "issue1225.off", "pYQ",
     38331.81614941463, 81},
    {"flat_facet_pY", qembra_version_142, "QEMBRA_WALK_FIXTURES", "issue1225.off", "pYQ", 0.0, 0,
     false, kNeedleOverlap},
    {"flat_facet_pY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES", "issue1225.off", "pYQ", 0.0,
     0, false, kNeedleOverlap},
    {"tjunction_sliver_pY_141", qembra_version_141, "QEMBRA_WALK_FIXTURES", "tjunction_sliver.poly",
     "pYQ", 1.0, 9},
    {"tjunction_sliver_pY_142", qembra_version_142, "QEMBRA_WALK_FIXTURES", "tjunction_sliver.poly",
     "pYQ", 1.0, 9},
    {"tjunction_sliver_pY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES", "tjunction_sliver.poly",
     "pYQ", 1.0, 9},
    // A turned gear whose facets, their Steiner points taken out again
    // (-YY), hold a flat tetrahedron between two subfaces of one facet. A
    // subface's centre fell in one of the two, a hair off the facet on the
    // side away from the flat tetrahedron, whose sphere missed it: the
    // trimming dropped the subface holding the centre from its cavity, the
    // new subfaces round the centre folded the facet over itself, and a
    // later walk to a centre went round the fold until it stopped with an
    // internal error.
    {"turned_gear_pqYY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES", "gear24_turned.poly",
     "pqYYQ", 124.43510467442127, 272},
    // Two inner facets of a turned box that cross each other, their edges
    // both diagonals of the bottom (whose corners lie a rounding off one
    // plane): the bottom takes one of the two as its own, not both, so the
    // run refuses the crossing facets rather than the bottom as a polygon
    // whose edges cross.
    {"crossing_diagonals_turned_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_diagonals_crossing_turned.poly", "pQ", 0.0, 0, false,
     "  are found intersecting each other."},
    {"crossing_diagonals_turned_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box_diagonals_crossing_turned.poly", "pqQ", 0.0, 0, false,
     "  Two subfaces of facet #7 and facet #8\n  are found intersecting each other."},
    {"crossing_diagonals_turned_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box_diagonals_crossing_turned.poly", "pYQ", 0.0, 0, false,
     "  Two subfaces of facet #7 and facet #8\n  are found intersecting each other."},
    // The intersection check reports a triangle of no area closing a
    // T-junction as no valid polygon, turned off the axes as upright,
    // where the triangulation took the turned one and the check passed.
    {"zero_area_stl_turned_pd_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "cube_zero_area_turned.stl", "pdQ", 0.0, 0, false,
     "Error:  Invalid PLC.\n  Facet 12 (34, 35, 36) is not a valid polygon.\n"},
    {"zero_area_stl_turned_pd_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "cube_zero_area_turned.stl", "pdQ", 0.0, 0, false,
     "Error:  Invalid PLC.\n  Facet (34, 35, 36) (12) is not a valid polygon.\n"},
    {"zero_area_octahedron_turned_pd_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "octahedron_zero_area_turned2.stl", "pdQ", 0.0, 0, false,
     "Error:  Invalid PLC.\n  Facet (28, 29, 30) (10) is not a valid polygon.\n"},
    // A turned cube's edge kept whole by one face and split by three
    // corners of the other, only a rounding off it: every split point of
    // the edge's segment is drawn onto a corner, 1.4.1 split it again for
    // ever and the later versions stopped with an internal error. Every
    // version splits such an edge of an STL triangle at those corners and
    // meshes the cube with its 11 points; given as a PLC, whose facets are
    // not split so, the later versions refuse the segment through a
    // corner, named with it.
    {"tjunction_box_turned_pY_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "tjunction_box_turned.stl", "pYQ", 1.0, 11},
    {"tjunction_box_turned_pqo2_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "tjunction_box_turned.stl", "pqo2Q", 1.0, 11},
    {"tjunction_box_turned_pY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "tjunction_box_turned.stl", "pYQ", 1.0, 11},
    {"tjunction_box_turned_pYY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "tjunction_box_turned.stl", "pYYQ", 1.0, 11},
    {"tjunction_box_turned_plc_pqo2_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "tjunction_box_turned.poly", "pqo2Q", 0.0, 0, false, kSegmentThrough},
    {"tjunction_box_turned_plc_pq_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "tjunction_box_turned.poly", "pqQ", 0.0, 0, false, kSegmentThrough},
    // A triangle (marker 7) and a quadrilateral (marker 8) 1e-7 apart
    // inside a turned box: the tetrahedralization of the thin cavity
    // between them cuts some of the triangle's subfaces where their corners
    // lie a rounding off its plane, and no flip brings them in. The run
    // starts over with a Steiner point splitting such a subface and meshes
    // the box with both facets whole, where it once refused them, and
    // before that stopped with an internal error.
    {"facets_1e7_apart_turned_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "facets_1e-7_apart_turned.poly", "pQ", 1000.0, 16, false, nullptr, 0, {{7, 32}, {8, 36}}},
    {"facets_1e7_apart_turned_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "facets_1e-7_apart_turned.poly", "pqQ", 1000.0, 16, false, nullptr, 0, {{7, 32}, {8, 36}}},
    {"facets_1e7_apart_turned_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "facets_1e-7_apart_turned.poly", "pQ", 1000.0, 16, false, nullptr, 0, {{7, 32}, {8, 36}}},
    // Inner facets of a box whose corners lie 1e-7 or 1e-8 apart, within
    // the tolerance that unifies points: two quadrilaterals one over the
    // other (turned), a segment over a quadrilateral's edge (upright), a
    // segment over another (turned), each with a marker of its own.
    // Unified, the two became one and the mesh lacked one of them and its
    // marker without an error; the run refuses them, naming both.
    // A triangle standing on a turned box's inner square, its edge along
    // the square's edge between two points inside it (copied from the
    // testers' generated B_edge_e0_r1.poly), and a triangle in the
    // square's plane beside it along that edge (E_coplanar_edge_e0_r0.poly).
    // The segment recovery splits the square's edge at the triangle's
    // corners; the piece between them and the triangle's own edge were two
    // subsegments on one edge, and the refinement that split one left the
    // other on a lost edge: the run was refused as two crossing facets
    // under pq1.414Q and pq1.2Q, where pQ meshed.
    {"triangle_along_square_edge_turned_q1414_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_triangle_edge_along_square_edge_turned.poly", "pq1.414Q", 8.0, 17},
    {"triangle_along_square_edge_turned_q12_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_triangle_edge_along_square_edge_turned.poly", "pq1.2Q", 8.0, 17},
    {"coplanar_triangle_along_square_edge_q1414_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_coplanar_triangle_along_square_edge.poly", "pq1.414Q", 8.0, 15},
    {"coplanar_triangle_along_square_edge_q12_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_coplanar_triangle_along_square_edge.poly", "pq1.2Q", 8.0, 15},
    // In an upright box, a standing triangle's edge reaching past both
    // ends of the square's edge: the triangle's edge is split at the
    // square's corners, and the square's whole edge is the record dropped.
    {"triangle_over_square_edge_q1414_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_triangle_edge_over_square_edge.poly", "pq1.414Q", 8.0, 17},
    {"facets_unified_turned_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "facets_unified_1e-7_turned.poly", "pQ", 0.0, 0, false, kFacetsUnified},
    {"facets_unified_turned_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "facets_unified_1e-7_turned.poly", "pqQ", 0.0, 0, false, kFacetsUnified},
    {"facets_unified_turned_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "facets_unified_1e-7_turned.poly", "pQ", 0.0, 0, false, kFacetsUnified},
    {"segment_unified_edge_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "segment_unified_edge_1e-8.poly", "pqQ", 0.0, 0, false, kFacetsUnified},
    {"segment_unified_edge_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "segment_unified_edge_1e-8.poly", "pQ", 0.0, 0, false, kFacetsUnified},
    {"segment_unified_edge_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "segment_unified_edge_1e-8.poly", "pqQ", 0.0, 0, false, kFacetsUnified},
    {"segments_unified_turned_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "segments_unified_1e-8_turned.poly", "pQ", 0.0, 0, false, kFacetsUnified},
    {"segments_unified_turned_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "segments_unified_1e-8_turned.poly", "pQ", 0.0, 0, false, kFacetsUnified},
    {"segments_unified_turned_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "segments_unified_1e-8_turned.poly", "pqQ", 0.0, 0, false, kFacetsUnified},
    // A turned box inside a box, the Steiner points of its edges taken out
    // again (-YY): the refilled star of such a point once kept a
    // tetrahedron of the four corners of a face of the inner box, flat up
    // to the rounding of the turn.
    {"nested_boxes_turned_pYY_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "nested_boxes_turned.poly", "pYYQ", 1000.0, 16, false, nullptr, 100.0},
    {"nested_boxes_turned_pYY_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "nested_boxes_turned.poly", "pYYQ", 1000.0, 16, false, nullptr, 100.0},
    {"nested_boxes_turned_pYY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "nested_boxes_turned.poly", "pYYQ", 1000.0, 16, false, nullptr, 100.0},
    // Turned boxes whose edge one face splits at three corners and the
    // other keeps whole: the corners lie a rounding off the edge's line.
    // 1.4.1 split the edge at a corner behind its end, and the halves at
    // each other, without end; where the edge was already an edge of the
    // tetrahedralization beside the corners it was not split at all, and
    // the facets leaked through flat tetrahedra until nothing was left.
    // Every run keeps the 12 points of the input.
    {"tjunction_box_turned_pq_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_tjunction_turned.stl", "pqQ", 1.0, 12},
    {"tjunction_box_turned_pq1414_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_tjunction_turned.stl", "pq1.414Q", 1.0, 12},
    {"tjunction_box_turned_pR_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_tjunction_turned.stl", "pRQ", 1.0, 12},
    {"tjunction_box_turned_pYY_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_tjunction_turned.stl", "pYYQ", 1.0, 12},
    {"tjunction_box_turned_pqo2_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_tjunction_turned.stl", "pqo2Q", 1.0, 12},
    {"tjunction_box10_turned_pq_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction_turned.stl", "pqQ", 80.0, 12, false, nullptr, 2.0},
    {"tjunction_box10_turned_pq1414_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction_turned.stl", "pq1.414Q", 80.0, 12, false, nullptr, 1.414},
    {"tjunction_box10_turned_pR_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction_turned.stl", "pRQ", 80.0, 12},
    {"tjunction_box10_turned_pY_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction_turned.stl", "pYQ", 80.0, 12},
    // Upright, the corners lie on the line, and the edge split at them was
    // a second segment on each piece: the quality refinement split one of
    // the twins and met the other, and the run was refused as crossing
    // facets.
    {"tjunction_box10_pq_141", qembra_version_141, "QEMBRA_WALK_FIXTURES", "box10_tjunction.stl",
     "pqQ", 80.0, 12, false, nullptr, 2.0},
    {"tjunction_box10_pq1414_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction.stl", "pq1.414Q", 80.0, 12, false, nullptr, 1.414},
    // 1.4.2 and 1.4.3 split such an edge as 1.4.1 does: they refused these
    // boxes as crossing facets or as enclosing no volume. Their coarsening
    // (-R) takes out the corners on the edge, as any unmarked input point
    // of a facet or segment.
    {"tjunction_box_turned_pq_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box_tjunction_turned.stl", "pqQ", 1.0, 12},
    {"tjunction_box_turned_pq1414_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box_tjunction_turned.stl", "pq1.414Q", 1.0, 12, false, nullptr, 1.414},
    {"tjunction_box_turned_pqo2_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box_tjunction_turned.stl", "pqo2Q", 1.0, 12},
    {"tjunction_box10_turned_pq1414_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction_turned.stl", "pq1.414Q", 80.0, 12, false, nullptr, 1.414},
    {"tjunction_box10_turned_pR_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction_turned.stl", "pRQ", 80.0, 8},
    {"tjunction_box10_turned_pYY_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction_turned.stl", "pYYQ", 80.0, 12},
    {"tjunction_box10_turned_pY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction_turned.stl", "pYQ", 80.0, 12},
    {"tjunction_box10_turned_pqo2_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction_turned.stl", "pqo2Q", 80.0, 12},
    {"tjunction_box10_pq_142", qembra_version_142, "QEMBRA_WALK_FIXTURES", "box10_tjunction.stl",
     "pqQ", 80.0, 12, false, nullptr, 2.0},
    {"tjunction_box10_pY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES", "box10_tjunction.stl",
     "pYQ", 80.0, 12},
    // Open there, the box is refused naming a face where it is open.
    {"tjunction_box10_open_turned_pq_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction_open_turned.stl", "pqQ", 0.0, 0, false, "  The surface is open at the face ("},
    // A quadrilateral inside the turned unit cube and a triangle rising
    // from it whose corner lies a rounding off one of its edges, 1e-7 from
    // that edge's end, and whose edge runs 1e-7 beside the next edge: the
    // corner touches the quadrilateral where it has no corner. 1.4.1's
    // refinement stopped there with an internal error, the later versions
    // refused the input without a reason; each names the point and both
    // facets.
    {"corner_beside_edge_turned_pq_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "corner_beside_edge_1e-7_turned.poly", "pqQ", 0.0, 0, false, kCornerTouches},
    {"corner_beside_edge_turned_pqo2_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "corner_beside_edge_1e-7_turned.poly", "pqo2Q", 0.0, 0, false, kCornerTouches},
    {"corner_beside_edge_turned_pq_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "corner_beside_edge_1e-7_turned.poly", "pqQ", 0.0, 0, false, kCornerTouches},
    {"corner_beside_edge_turned_p_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "corner_beside_edge_1e-7_turned.poly", "pQ", 0.0, 0, false, kCornerTouches},
    // A triangle's corner on a turned cube's face, a rounding off it, where
    // the face has no corner: 1.4.1 meshed the two through tetrahedra flat
    // up to the rounding (worst radius-edge ratio inf in floating point)
    // with no error; it refuses them naming the point and both facets, as
    // the later versions refuse them.
    {"corner_on_face_turned_p_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "corner_on_face_turned.poly", "pQ", 0.0, 0, false,
     "Error:  Invalid PLC.\n  The point 11 of facet #7 lies on facet #4"},
    // The later versions named the two facets as crossing, where the
    // recovery of the face met the triangle's subface, or the contact
    // search took the touch for a crossing; inside the box's inner square
    // as on its face they name the point and both facets.
    {"corner_on_face_turned_p_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "corner_on_face_turned.poly", "pQ", 0.0, 0, false,
     "Error:  Invalid PLC.\n  The point 11 of facet #7 lies on facet #4"},
    {"corner_on_face_turned_pq1_414_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "corner_on_face_turned.poly", "pq1.414Q", 0.0, 0, false,
     "Error:  Invalid PLC.\n  The point 11 of facet #7 lies on facet #4"},
    {"corner_in_inner_square_pq1_414_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "corner_in_inner_square.poly", "pq1.414Q", 0.0, 0, false, kCornerTouches},
    {"corner_in_inner_square_p_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "corner_in_inner_square.poly", "pQ", 0.0, 0, false, kCornerTouches},
    // Turned, the corner inside the inner square and a triangle's corner
    // inside another were meshed under a quality bound through tetrahedra
    // flat up to the rounding (worst radius-edge ratio 9.1e15 and 2.9e15
    // under pq1.2; 8.9e14 with a volume bound); the later versions refuse
    // them as they refuse them without a bound, with the hint of a
    // touching corner.
    {"corner_in_inner_square_turned_pq1_2_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "corner_in_inner_square_turned3.poly", "pq1.2Q", 0.0, 0, false, kCornerInside},
    {"corner_in_inner_square_turned_pq1_414a_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "corner_in_inner_square_turned3.poly", "pq1.414a0.001Q", 0.0, 0, false, kCornerInside},
    {"corner_in_triangle_turned_pq1_2_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "corner_in_triangle_turned5.poly", "pq1.2Q", 0.0, 0, false, kCornerOnTriangle},
    // A square filling a turned cube's section under its top, its edges on
    // the cube's sides: the later versions refused it as "Facet #3 and
    // facet #3 overlap each other", where the recovery of a side met a
    // subface of that side; the crossing pair is named instead.
    {"section_under_top_turned_p_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "section_under_top_turned.poly", "pQ", 0.0, 0, false, kSectionCrossing},
    {"section_under_top_turned_pq_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "section_under_top_turned.poly", "pqQ", 0.0, 0, false, kSectionCrossing},
    // A turned box whose face is split at a corner a rounding off the
    // bottom's edge, closed there by triangles on both sides: 1.4.2 and 1.4.3
    // stopped with an internal error in the front search under -pY and -pYY;
    // with the bottom's edge split at the corner, every version meshes it.
    {"tjunction_closed_turned_pY_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box_tjunction_closed_turned.stl", "pYQ", 2.0, 10},
    {"tjunction_closed_turned_pYY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box_tjunction_closed_turned.stl", "pYYQ", 2.0, 10},
    {"tjunction_box10_open_turned_pq_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction_open_turned.stl", "pqQ", 0.0, 0, false, "  The surface is open at the face ("},
    {"tjunction_box10_open_turned_pY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box10_tjunction_open_turned.stl", "pYQ", 0.0, 0, false, "  The surface is open at the face ("},
    // A turned 2 x 1 x 1 box: the four corners of a face lie on one sphere
    // up to rounding, and the tetrahedralization may take the face's other
    // diagonal, its ends a hair outside the ball of the diagonal segment.
    // 1.4.2 and 1.4.3 refused the box under -Y as an invalid PLC naming
    // nothing; a corner on the sphere now splits the segment.
    {"box_diagonals_turned_pY_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box2_turned_diagonals.stl", "pYQ", 2.0, 8},
    {"box_diagonals_turned_pYY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box2_turned_diagonals.stl", "pYYQ", 2.0, 8},
    // With the quality refinement after it the removal keeps such fills,
    // and -YY lets no split reach them: the optimisation flips them out. A
    // tetrahedron of an outer and an inner edge, flat in floating point,
    // once read as right angles there and stayed.
    {"nested_boxes_turned_pqYY_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "nested_boxes_turned.poly", "pqYYQ", 1000.0, 16, false, nullptr, 100.0},
    // Four corners on two parallel edges lie in one plane up to the
    // rounding of the turn: two squares 1e-7 apart (their edges one over
    // the other), segments on a grid 1e-5 wide, an inner box's edges
    // beneath a segment 1e-8 over them. The exact predicates give the
    // tetrahedron joining them a volume that rounds to none in doubles, so
    // every step kept it to the output (radius-edge ratio without bound);
    // it is flipped away once every point is in place.
    {"squares_1e7_apart_unit_turned_pY_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "squares_1e-7_apart_unit_turned.poly", "pYQ", 1.0, 16},
    {"squares_1e7_apart_unit_turned_pY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "squares_1e-7_apart_unit_turned.poly", "pYQ", 1.0, 16},
    {"segments_grid_1e5_turned_pY_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "segments_grid_1e-5_turned.poly", "pYQ", 1000.0, 24},
    {"segments_grid_1e5_turned_pY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "segments_grid_1e-5_turned.poly", "pYQ", 1000.0, 24},
    {"nested_box_segment_1e8_turned_p_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "nested_box_segment_1e-8_turned.poly", "pQ", 1000.0, 20},
    {"nested_box_segment_1e8_turned_p_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "nested_box_segment_1e-8_turned.poly", "pQ", 1000.0, 20},
    // A segment beside a turned box's edge: a tetrahedron of exact volume
    // above 0 that doubles read as turned over in some order of its
    // corners went to the output; the last repair flips it away.
    {"segment_beside_edge_turned_p_142", qembra_version_142, "QEMBRA_WALK_OUTSIDE",
     "segment_beside_edge_t.poly", "pQ", 1000.0, 10},
    {"segment_beside_edge_turned_p_143", qembra_version_143, "QEMBRA_WALK_OUTSIDE",
     "segment_beside_edge_t.poly", "pQ", 1000.0, 10},
    // A segment rising from a square inside a turned box of side 2, its end
    // 1e-15 past the square's edge. A centre's cavity there took every
    // tetrahedron round an edge of its cavity in the square, which ended
    // the quality run in an internal error.
    {"segment_end_1e15_past_square_edge_turned_pq1414_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box_segment_end_1e-15_past_square_edge_turned.poly", "pq1.414Q", 8.0, 14},
    {"segment_end_1e15_past_square_edge_turned_pq1414_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box_segment_end_1e-15_past_square_edge_turned.poly", "pq1.414Q", 8.0, 14},
    // A segment from above a square in a turned box of side 2, its end
    // 1e-15 inside the square (exactly a hair above it) or on the square's
    // edge up to the rounding: the recovery lost the segment, or a walk
    // round subfaces a rounding wide ended the quality run, each in an
    // internal error. The end is named, with the segment and the facet.
    {"segment_end_1e15_inside_square_turned_p_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box_segment_end_1e-15_inside_square_turned.poly", "pQ", 0.0, 0, false, kSegmentEndOnSquare},
    {"segment_end_1e15_inside_square_turned_pq1414_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box_segment_end_1e-15_inside_square_turned.poly", "pq1.414Q", 0.0, 0, false,
     kSegmentEndOnSquare},
    {"segment_end_on_square_edge_turned_pq_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box_segment_end_on_square_edge_turned.poly", "pqQ", 0.0, 0, false, kSegmentEndOnSquare},
    {"segment_end_on_square_edge_turned_p_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box_segment_end_on_square_edge_turned.poly", "pQ", 0.0, 0, false, kSegmentEndOnSquare},
    // A segment rising from 1e-12 outside a square's edge, turned: without
    // refinement the last flips took the segment's edge away (an internal
    // error; two tetrahedra between the segment's end and the split points
    // beside it stay flat in doubles), and under quality refinement the walk to a subface's centre there went round without end (an internal
    // error); refinement now stops and the mesh is given.
    {"segment_from_1e12_past_square_edge_turned_p_142", qembra_version_142,
     "QEMBRA_WALK_FIXTURES", "box_segment_from_1e-12_past_square_edge_turned.poly", "pQ", 8.0, 14,
     false, nullptr, 0, {}, 2},
    {"segment_from_1e12_past_square_edge_turned_p_143", qembra_version_143,
     "QEMBRA_WALK_FIXTURES", "box_segment_from_1e-12_past_square_edge_turned.poly", "pQ", 8.0, 14,
     false, nullptr, 0, {}, 2},
    {"segment_from_1e12_past_square_edge_turned_pq1414_142", qembra_version_142,
     "QEMBRA_WALK_FIXTURES", "box_segment_from_1e-12_past_square_edge_turned2.poly", "pq1.414Q",
     8.0, 14},
    {"segment_from_1e12_past_square_edge_turned_pq12_143", qembra_version_143,
     "QEMBRA_WALK_FIXTURES", "box_segment_from_1e-12_past_square_edge_turned2.poly", "pq1.2Q",
     8.0, 14},
    // The same with the segment leaning back over the square, under -Y:
    // moving a point of a box edge into the volume grew its star round the
    // square's rim until it met its own tetrahedra across a subface, and
    // the run ended on a failed assertion. The point now stays.
    {"segment_end_1e15_past_square_edge_leaning_turned_pY_142", qembra_version_142,
     "QEMBRA_WALK_FIXTURES", "box_segment_end_1e-15_past_square_edge_leaning_turned.poly", "pYQ",
     8.0, 14, false, nullptr, 0, {{7, 1.0}}},
    {"segment_end_1e15_past_square_edge_leaning_turned_pY_143", qembra_version_143,
     "QEMBRA_WALK_FIXTURES", "box_segment_end_1e-15_past_square_edge_leaning_turned.poly", "pYQ",
     8.0, 14, false, nullptr, 0, {{7, 1.0}}},
    // 1.4.1: a triangle's corner 1e-12 above a square's edge, turned. A
    // facet point's two quadrants met past the triangle; the trim took a
    // tetrahedron off one and left the face it bared on the other out of
    // both boundaries, so the insertion freed a tetrahedron still linked
    // from outside and the next cavity ended in an internal error (in
    // the run before, on a null pointer).
    {"triangle_corner_1e12_above_square_edge_turned_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_triangle_corner_1e-12_above_square_edge_turned.poly", "pq1.414Q", 1.0, 15, false, nullptr,
     0, {{7, 0.36}, {8, 0.06408002808974103}}},
    // A triangle in a turned unit box, its tip 1e-9 (1e-11) from a box
    // edge. Its subsegments are split down to a hair at the tip, and the
    // centre of a subface there with its corners on one line within the
    // rounding, computed in a plane of no meaning, lay a tenth of the box
    // off the triangle, outside the box; inserted, it grew the mesh out of
    // the box (0.4 to 0.5 % more volume than the input's). The box and
    // the triangle keep their areas (from the testers' inputs).
    {"triangle_tip_1e9_from_edge_turned_pq_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_triangle_tip_1e-09_from_edge_turned.poly", "pqQ", 1.0, 11, false, nullptr, 0,
     {{1, 6.0}, {2, 0.07071067801865476}}},
    {"triangle_tip_1e9_from_edge_turned_pq1414_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_triangle_tip_1e-09_from_edge_turned.poly", "pq1.414Q", 1.0, 11, false, nullptr, 0,
     {{1, 6.0}, {2, 0.07071067801865476}}},
    {"triangle_tip_1e11_from_edge_turned_pq_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box_triangle_tip_1e-11_from_edge_turned.poly", "pqQ", 1.0, 11, false, nullptr, 0,
     {{1, 6.0}, {2, 0.07071067811765476}}},
    {"triangle_tip_1e11_from_edge_turned_pq12_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box_triangle_tip_1e-11_from_edge_turned.poly", "pq1.2Q", 1.0, 11, false, nullptr, 0,
     {{1, 6.0}, {2, 0.07071067811765476}}},
    // 1.4.1: eight triangles in a turned unit box, fanning from two points
    // at the middle of two box edges: a centre beside the fan was put
    // outside the box the same way (0.25 % more volume; from the testers'
    // inputs).
    {"triangle_fans_at_rim_points_turned_pq_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_triangle_fans_at_rim_points_turned.poly", "pqQ", 1.0, 26, false, nullptr, 0, {}, 15},
    {"triangle_fans_at_rim_points_turned_pq12_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_triangle_fans_at_rim_points_turned.poly", "pq1.2Q", 1.0, 26, false, nullptr, 0, {}, 15},
    // A wall across a turned box, its edges from the middle of a box edge
    // to the middle of the opposite one: turned, a corner of the wall lies
    // a rounding beside the box edge it splits, and the box's side through
    // that edge was refused as a polygon whose edges cross.
    {"wall_across_turned_p_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_wall_across_turned.poly", "pQ", 16.0, 16},
    {"wall_across_turned2_pq1414_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_wall_across_turned2.poly", "pq1.414Q", 16.0, 16, false, nullptr, 1.414},
    {"wall_across_turned_pq_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "box_wall_across_turned.poly", "pqQ", 16.0, 16, false, nullptr, 2.0},
    {"wall_across_turned_p_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box_wall_across_turned.poly", "pQ", 16.0, 16},
    // A turned L prism whose L has a corner on its own bottom edge (from
    // the testers' inputs, f7L_seventh_r1): the side under that edge names
    // it whole, and the L took it as a chord across itself beside its split
    // edge, a flat triangle on its rim that 1.4.1's recovery found no face
    // for.
    {"l_corner_on_own_edge_turned_p_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "l_facet_corner_on_own_edge_turned.poly", "pQ", 26.0 / 7.0, 18},
    {"l_corner_on_own_edge_turned_pq_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "l_facet_corner_on_own_edge_turned.poly", "pqQ", 26.0 / 7.0, 18, false, nullptr, 2.0},
    {"l_corner_on_own_edge_turned_pq_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "l_facet_corner_on_own_edge_turned.poly", "pqQ", 26.0 / 7.0, 18, false, nullptr, 2.0},
    {"triangle_edge_1e11_over_square_edge_skew_pY_141", qembra_version_141, "QEMBRA_WALK_FIXTURES",
     "box_triangle_edge_1e-11_over_square_edge_skew_turned.poly", "pYQ", 0.0, 0, false, kSkewGap},
    {"triangle_edge_1e11_over_square_edge_skew_pY_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "box_triangle_edge_1e-11_over_square_edge_skew_turned.poly", "pYQ", 0.0, 0, false, kSkewGap},
    // A triangle whose edge slants from 1e-12 over a square's edge, in a
    // turned box, three turnings. Between the crowded split points of the
    // two edges the facet's flips leave subfaces flat along a segment that
    // no tetrahedron of the square's cavity crosses: the fill was open at
    // their corners (an internal error in scoutfront(), a failed check
    // finding a cavity vertex), or its carving ran round a floor whose
    // rounded plane has the triangle's split points on its far side (a
    // failed check in the carving). The square is refused, naming the
    // triangle a hair beside it, as under -Y.
    {"triangle_edge_slanting_over_square_edge_turned1_p_142", qembra_version_142,
     "QEMBRA_WALK_FIXTURES", "box_triangle_edge_1e-12_slanting_over_square_edge_turned1.poly", "pQ",
     0.0, 0, false, kSlantGap},
    {"triangle_edge_slanting_over_square_edge_turned1_pq1414_143", qembra_version_143,
     "QEMBRA_WALK_FIXTURES", "box_triangle_edge_1e-12_slanting_over_square_edge_turned1.poly",
     "pq1.414Q", 0.0, 0, false, kSlantGap},
    {"triangle_edge_slanting_over_square_edge_turned2_pq_142", qembra_version_142,
     "QEMBRA_WALK_FIXTURES", "box_triangle_edge_1e-12_slanting_over_square_edge_turned2.poly",
     "pqQ", 0.0, 0, false, kSlantGap},
    {"triangle_edge_slanting_over_square_edge_turned2_pY_143", qembra_version_143,
     "QEMBRA_WALK_FIXTURES", "box_triangle_edge_1e-12_slanting_over_square_edge_turned2.poly",
     "pYQ", 0.0, 0, false, kSlantGap},
    {"triangle_edge_slanting_over_square_edge_turned3_pq12_142", qembra_version_142,
     "QEMBRA_WALK_FIXTURES", "box_triangle_edge_1e-12_slanting_over_square_edge_turned3.poly",
     "pq1.2Q", 0.0, 0, false, kSlantGap},
    {"triangle_edge_slanting_over_square_edge_turned3_p_143", qembra_version_143,
     "QEMBRA_WALK_FIXTURES", "box_triangle_edge_1e-12_slanting_over_square_edge_turned3.poly", "pQ",
     0.0, 0, false, kSlantGap},
    // A turned prism on a polygon with two notches (from the testers'
    // inputs, f6notch2_r1l): the cavity of a side on the hull was flat, its
    // fill made without the point that breaks a set of points on one
    // circle, and the run ended in an internal error in scoutfront(). It
    // starts over with a point in that side and meshes.
    {"prism_two_notches_turned_p_142", qembra_version_142, "QEMBRA_WALK_FIXTURES",
     "prism_two_notches_turned.poly", "pQ", 9.0, 20},
    {"prism_two_notches_turned_pq12_143", qembra_version_143, "QEMBRA_WALK_FIXTURES",
     "prism_two_notches_turned.poly", "pq1.2Q", 9.0, 20, false, nullptr, 1.2},
};

// A corner of one facet inside another where that one has no corner, the
// corner's facet rising out of the other's plane, upright and turned (and
// in 1.4.1 one on the other's boundary edge): every turning of one input
// is answered alike in each version. 1.4.2 and 1.4.3 meshed some turnings through
// tetrahedra flat up to the rounding (the inner square's corner turned
// once: radius-edge ratio 9.1e15; the triangle's corner inside the other
// in four turnings of ten) and refused the others; upright, the refusal
// asked for overlapping facets. Each now refuses every turning before the
// recovery, naming the point and both facets. 1.4.1 meshes a corner on
// the other triangle's edge, splitting the edge there, in every turning.
// A segment in an inner square's plane from inside it across its edge: the
// upright input was refused as two segments crossing, one or two turnings
// as the segment meeting the square; the others named two subfaces that do
// not cross (the square and a side of the cube) or stopped with an
// internal error. Every version now refuses every turning before the
// recovery, naming the two segments.
const char* const kCornerHint =
    "  Hint:  Make the point a corner of both facets, or move it off the other.\n";
struct TurnedCorners {
  const char* name;
  const char* const* files;  // up to a nullptr
  qembra_version version;
  const char* refusal;  // nullptr: a sound mesh of the unit cube
  const char* hint = kCornerHint;
  const char* switches = "pQ";
  const char* unreached = nullptr;  // a step the refusal must come before
};

const char* const kInnerSquareTurnings[] = {"corner_in_inner_square.poly",
                                            "corner_in_inner_square_turned3.poly",
                                            "corner_in_inner_square_turned7.poly", nullptr};
const char* const kTriangleTurnings[] = {"corner_in_triangle.poly", "corner_in_triangle_turned1.poly", "corner_in_triangle_turned2.poly", "corner_in_triangle_turned3.poly", "corner_in_triangle_turned4.poly", "corner_in_triangle_turned5.poly", "corner_in_triangle_turned6.poly", "corner_in_triangle_turned7.poly", "corner_in_triangle_turned8.poly", "corner_in_triangle_turned9.poly", nullptr};
const char* const kTriangleEdgeTurnings[] = {"corner_on_triangle_edge.poly", "corner_on_triangle_edge_turned1.poly", "corner_on_triangle_edge_turned2.poly", "corner_on_triangle_edge_turned3.poly", "corner_on_triangle_edge_turned4.poly", "corner_on_triangle_edge_turned5.poly", "corner_on_triangle_edge_turned6.poly", "corner_on_triangle_edge_turned7.poly", "corner_on_triangle_edge_turned8.poly", "corner_on_triangle_edge_turned9.poly", nullptr};

const char* const kTriangleCorner = "  The point 12 of facet #8 lies on facet #7 (9, 10, 11),\n";
const char* const kSegmentAcrossTurnings[] = {"segment_across_square_edge.poly", "segment_across_square_edge_turned1.poly", "segment_across_square_edge_turned2.poly", "segment_across_square_edge_turned3.poly", "segment_across_square_edge_turned4.poly", "segment_across_square_edge_turned5.poly", "segment_across_square_edge_turned6.poly", "segment_across_square_edge_turned7.poly", "segment_across_square_edge_turned8.poly", "segment_across_square_edge_turned9.poly", nullptr};
const char* const kSegmentsAcross =
    "Error:  Invalid PLC.\n  Two segments (10, 11) and (13, 14)\n  are found intersecting each "
    "other.\n";
const char* const kCrossingHint = "  Hint:  Use -d switch to find all intersecting facets.\n";
const char* const kSegmentThroughTurnings[] = {"segment_through_square.poly", "segment_through_square_turned1.poly", "segment_through_square_turned2.poly", "segment_through_square_turned3.poly", "segment_through_square_turned4.poly", "segment_through_square_turned5.poly", "segment_through_square_turned6.poly", "segment_through_square_turned7.poly", "segment_through_square_turned8.poly", "segment_through_square_turned9.poly", nullptr};
// Refused on the input itself, before the recovery meets it: turned, the
// recovery and the refinement take its end for one on the square.
const char* const kSegmentThroughSquare = "Error:  Invalid PLC.\n  A segment (13, 14) and a subface (";
const char* const kRecovery = "Delaunizing segments.";

TurnedCorners const turned_corners[] = {
    {"inner_square_141", kInnerSquareTurnings, qembra_version_141, kCornerTouches},
    {"inner_square_142", kInnerSquareTurnings, qembra_version_142, kCornerTouches},
    {"inner_square_143", kInnerSquareTurnings, qembra_version_143, kCornerTouches},
    {"triangle_141", kTriangleTurnings, qembra_version_141, kTriangleCorner},
    {"triangle_142", kTriangleTurnings, qembra_version_142, kTriangleCorner},
    {"triangle_143", kTriangleTurnings, qembra_version_143, kTriangleCorner},
    {"triangle_edge_141", kTriangleEdgeTurnings, qembra_version_141, nullptr},
    {"segment_across_edge_141", kSegmentAcrossTurnings, qembra_version_141, kSegmentsAcross,
     kCrossingHint},
    {"segment_across_edge_142", kSegmentAcrossTurnings, qembra_version_142, kSegmentsAcross,
     kCrossingHint},
    {"segment_across_edge_143", kSegmentAcrossTurnings, qembra_version_143, kSegmentsAcross,
     kCrossingHint},
    {"segment_through_square_142", kSegmentThroughTurnings, qembra_version_142, kSegmentThroughSquare,
     kCrossingHint, "pV", kRecovery},
    {"segment_through_square_143", kSegmentThroughTurnings, qembra_version_143, kSegmentThroughSquare,
     kCrossingHint, "pV", kRecovery},
};

void PrintTo(TurnedCorners const& c, std::ostream* os) { *os << c.name; }

class DriverQembraTurnedCorners : public ::testing::TestWithParam<TurnedCorners> {};

TEST_P(DriverQembraTurnedCorners, EveryTurningAnsweredAlike) {
  TurnedCorners const& c = GetParam();
  for (const char* const* name = c.files; *name != nullptr; name++) {
    SCOPED_TRACE(*name);
    const std::string file = vxtest::path("QEMBRA_WALK_FIXTURES") + "/" + *name;
    void (*choose)() = nullptr;
    for (WalkVersion const& v : walk_versions)
      if (v.number == c.version) choose = v.choose;
    vxtest::ChildResult r = mesh_in_child(choose, file, c.switches, [](GridGenIO const& out) {
      MeshSummary s = summarize(out);
      char line[160];
      std::snprintf(line, sizeof line, "%d %d %d %.17g", s.flat, s.double_unsound,
                    above_ratio(out, 100.0), s.volume);
      return std::string(line);
    });
    ASSERT_EQ(r.status, 0) << output_tail(r.out) << r.err;
    if (c.refusal != nullptr) {
      EXPECT_EQ(r.report, "nil");
      EXPECT_NE(r.out.find(c.refusal), std::string::npos) << output_tail(r.out);
      EXPECT_NE(r.out.find(c.hint), std::string::npos) << output_tail(r.out);
      if (c.unreached != nullptr) {
        EXPECT_EQ(r.out.find(c.unreached), std::string::npos) << output_tail(r.out);
      }
      continue;
    }
    int flat = -1, unsound = -1, above = -1;
    double volume = 0;
    ASSERT_EQ(std::sscanf(r.report.c_str(), "%d %d %d %lf", &flat, &unsound, &above, &volume), 4)
        << r.report << output_tail(r.out);
    EXPECT_EQ(flat, 0);
    EXPECT_EQ(unsound, 0);
    EXPECT_EQ(above, 0) << "tetrahedra above the radius-edge ratio 100";
    EXPECT_NEAR(volume, 1.0, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Turned, DriverQembraTurnedCorners, ::testing::ValuesIn(turned_corners),
                         [](auto const& info) { return std::string(info.param.name); });

void PrintTo(KeptRun const& c, std::ostream* os) { *os << c.name; }

class DriverQembraKept : public ::testing::TestWithParam<KeptRun> {};

TEST_P(DriverQembraKept, GivesTheMesh) {
  KeptRun const& c = GetParam();
  const std::string file = vxtest::path(c.paths) + "/" + c.file;
  vxtest::TempDir dir("kept");
  vxtest::ChildResult r = vxtest::run_in_child(
      [&](std::string& report) {
        for (WalkVersion const& v : walk_versions)
          if (v.number == c.version) v.choose();
        Ptr<GridGenIO> out = ggQembraF(file.c_str(), c.switches);
        if (out && c.dump) {
          ggDumpQembra(out, dir.file("dumped").c_str());
          Ptr<GridGenIO> back = ggLoadQembra(dir.file("dumped.ele").c_str());
          if (!back || back->cells->ncol() != out->cells->ncol()) out = Ptr<GridGenIO>();
        }
        if (!out) {
          report = "nil";
          return;
        }
        MeshSummary s = summarize(*out);
        char line[240];
        std::snprintf(line, sizeof line, "%d %d %d %.17g %d %.17g %.17g %d", out->points->nrow(),
                      s.flat, s.mixed_orientation, s.volume,
                      c.ratio > 0 ? above_ratio(*out, c.ratio) : 0,
                      s.markerarea[c.facets[0].marker], s.markerarea[c.facets[1].marker],
                      s.double_unsound);
        report = line;
      },
      300);
  ASSERT_EQ(r.status, 0) << output_tail(r.out) << r.err;
  if (c.refusal) {
    EXPECT_EQ(r.report, "nil");
    EXPECT_NE(r.out.find(c.refusal), std::string::npos) << output_tail(r.out);
    EXPECT_EQ(r.out.find("failed assertion"), std::string::npos) << output_tail(r.out);
    return;
  }
  int points = 0, flat = -1, mixed = -1, above = -1, unsound = -1;
  double volume = 0, areas[2] = {0, 0};
  ASSERT_EQ(std::sscanf(r.report.c_str(), "%d %d %d %lf %d %lf %lf %d", &points, &flat, &mixed,
                        &volume, &above, &areas[0], &areas[1], &unsound),
            8)
      << r.report << output_tail(r.out);
  for (int k = 0; k < 2; k++) {
    if (c.facets[k].marker == 0) continue;
    EXPECT_NEAR(areas[k], c.facets[k].area, 1e-9 * c.facets[k].area)
        << "the boundary triangles of marker " << c.facets[k].marker;
  }
  EXPECT_GE(points, c.points);
  EXPECT_EQ(flat, 0);
  EXPECT_EQ(unsound, c.unsoundleft) << "tetrahedra flat or turned over in double arithmetic";
  EXPECT_EQ(above, 0) << "tetrahedra above the radius-edge ratio " << c.ratio;
  EXPECT_EQ(mixed, 0);
  EXPECT_NEAR(volume, c.volume, 1e-9 * c.volume);
}

INSTANTIATE_TEST_SUITE_P(Kept, DriverQembraKept, ::testing::ValuesIn(kept_runs),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
