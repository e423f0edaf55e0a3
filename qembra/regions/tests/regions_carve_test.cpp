// Removing the exterior and the holes of a PLC and spreading its regions:
// a table of switch and input cases on a box inside a box, the exact trace,
// the marking of a closed hull, and carving that leaves a sound mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "qembra/regions/tests/regions_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;

// Outer box [0,4]^3: 64 cells of 6 tetrahedra; inner box [1,3]^3: 8 cells.
const int kBoxTets = 384, kInnerTets = 48, kShellTets = kBoxTets - kInnerTets;
// Subfaces: 2 per unit square of the two boxes' sides, 2 on the fin.
const int kOuterSubfaces = 192, kInnerSubfaces = 48, kFinSubfaces = 2;
// Lattice points with a coordinate 5 are used by the exterior only.
const int kExteriorPoints = 6 * 6 * 6 - 5 * 5 * 5;

const std::array<double, 3> kHole = {2.5, 2.5, 2.5};
const region kShellRegion = {0.5, 0.5, 0.5, 7.0, 0.5};
const region kInnerRegion = {2.5, 2.5, 2.5, 2.7, 0.25};
const region kInnerRegion2 = {1.5, 2.5, 1.5, 4.0, 0.125};
const region kInnerRegionOne = {2.5, 2.5, 2.5, 1.0, 0.25};

struct carvecase {
  const char* name;
  const char* switches;
  std::vector<std::array<double, 3>> holes;
  std::vector<region> regions;
  bool planar;          // input of mesh dimension 2
  int tets;             // live after carving
  int orphans;          // the orphan count
  std::map<double, int> attributes;  // tetrahedra by region attribute
  std::map<double, int> volumes;     // tetrahedra by volume bound (-a)
  int attributecount;   // the input's count afterwards
  int warnings;         // open-face warnings printed
  int subfaces, subsegs, marked;     // live; subfaces with marker 1
};

void PrintTo(const carvecase& c, std::ostream* os) { *os << c.name; }

const std::vector<carvecase>& carvecases() {
  static const std::vector<carvecase> cases = {
      {"ExteriorOnly", "p", {}, {}, false, kBoxTets, kExteriorPoints, {{0, kBoxTets}}, {}, 0, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
      {"HoleEmptiesTheInnerBox", "p", {kHole}, {}, false, kShellTets, kExteriorPoints + 1,
       {{0, kShellTets}}, {}, 0, 1, kOuterSubfaces + kInnerSubfaces, 2,
       kOuterSubfaces + kInnerSubfaces},
      // The fin's corner (2,2,2) is a facet point: -J keeps it; the
      // exterior's volume points go all the same.
      {"KeepOrphansKeepsFacetPointsOnly", "pJ", {kHole}, {}, false, kShellTets, kExteriorPoints,
       {{0, kShellTets}}, {}, 0, 1, kOuterSubfaces + kInnerSubfaces, 2,
       kOuterSubfaces + kInnerSubfaces},
      {"TwoHolesInOneTetrahedron", "p", {kHole, kHole}, {}, false, kShellTets,
       kExteriorPoints + 1, {{0, kShellTets}}, {}, 0, 1, kOuterSubfaces + kInnerSubfaces, 2,
       kOuterSubfaces + kInnerSubfaces},
      {"QuietPrintsNoWarning", "pQ", {kHole}, {}, false, kShellTets, kExteriorPoints + 1,
       {{0, kShellTets}}, {}, 0, 0, kOuterSubfaces + kInnerSubfaces, 2,
       kOuterSubfaces + kInnerSubfaces},
      {"PlanarInputKeepsOpenSubfaces", "p", {kHole}, {}, true, kShellTets, kExteriorPoints + 1,
       {{0, kShellTets}}, {}, 0, 1, kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 2,
       kOuterSubfaces + kInnerSubfaces},
      {"HolesOutsideTheBoxOrMeshDoNothing", "p", {{9, 9, 9}, {-0.5, 1, 1}, {4.5, 4.5, 4.5}}, {},
       false, kBoxTets, kExteriorPoints, {{0, kBoxTets}}, {}, 0, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
      {"OneAttributeSlotOfZeros", "pA", {}, {}, false, kBoxTets, kExteriorPoints,
       {{0, kBoxTets}}, {}, 1, 0, kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4,
       kOuterSubfaces},
      {"NumbersTwoUnassignedRegions", "pAA", {}, {}, false, kBoxTets, kExteriorPoints,
       {{1, kShellTets}, {2, kInnerTets}}, {}, 1, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
      {"UserRegionTwoPointSevenIsNumberTwo", "pAA", {}, {kInnerRegion}, false, kBoxTets,
       kExteriorPoints, {{1, kShellTets}, {2.7, kInnerTets}}, {}, 1, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
      // A number beyond int still marks a user region; NaN marks none, so
      // that part is numbered like an unassigned one.
      {"HugeUserAttributeIsKept", "pAA", {}, {{2.5, 2.5, 2.5, 1e300, 0.25}}, false, kBoxTets,
       kExteriorPoints, {{1, kShellTets}, {1e300, kInnerTets}}, {}, 1, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
      {"NaNUserAttributeIsRenumbered", "pAA", {}, {{2.5, 2.5, 2.5, std::nan(""), 0.25}}, false,
       kBoxTets, kExteriorPoints, {{1, kShellTets}, {2, kInnerTets}}, {}, 1, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
      {"UnassignedRegionSkipsAUserNumber", "pAA", {}, {kInnerRegionOne}, false, kBoxTets,
       kExteriorPoints, {{1, kInnerTets}, {2, kShellTets}}, {}, 1, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
      {"AttributesAndVolumes", "pAa", {}, {kShellRegion, kInnerRegion}, false, kBoxTets,
       kExteriorPoints, {{7, kShellTets}, {2.7, kInnerTets}},
       {{0.5, kShellTets}, {0.25, kInnerTets}}, 1, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
      {"VolumesOnly", "pa", {}, {kShellRegion, kInnerRegion}, false, kBoxTets, kExteriorPoints,
       {{0, kBoxTets}}, {{0.5, kShellTets}, {0.25, kInnerTets}}, 0, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
      // Unset bounds keep the new tetrahedron's "no bound" (-1 in 1.4.2, 0 in
      // 1.4.3).
      {"VolumeBoundsUnsetKeepMinusOne", "pa", {}, {kInnerRegion}, false, kBoxTets,
       kExteriorPoints, {{0, kBoxTets}},
       {{version::kNewVolumeBound, kShellTets}, {0.25, kInnerTets}}, 0, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
      // A negative region bound is stored as given in both versions (1.4.3's
      // refinement reads it as "never refine").
      {"NegativeRegionBoundStoredAsGiven", "pa", {}, {{2.5, 2.5, 2.5, 0, -0.5}}, false,
       kBoxTets, kExteriorPoints, {{0, kBoxTets}},
       {{version::kNewVolumeBound, kShellTets}, {-0.5, kInnerTets}}, 0, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
      {"LaterRegionInTheSamePartWins", "pA", {}, {kInnerRegion, kInnerRegion2}, false, kBoxTets,
       kExteriorPoints, {{0, kShellTets}, {4, kInnerTets}}, {}, 1, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
      {"RegionInAHoleAssignsNothing", "pAA", {kHole}, {kShellRegion, kInnerRegion}, false,
       kShellTets, kExteriorPoints + 1, {{7, kShellTets}}, {}, 1, 1,
       kOuterSubfaces + kInnerSubfaces, 2, kOuterSubfaces + kInnerSubfaces},
      {"RegionOutsideAssignsNothing", "pA", {}, {{4.5, 4.5, 4.5, 3, 1}, {9, 9, 9, 3, 1}},
       false, kBoxTets, kExteriorPoints, {{0, kBoxTets}}, {}, 1, 0,
       kOuterSubfaces + kInnerSubfaces + kFinSubfaces, 4, kOuterSubfaces},
  };
  return cases;
}

class Carve : public ::testing::TestWithParam<carvecase> {};

TEST_P(Carve, RemovesAndSpreads) {
  const carvecase& c = GetParam();
  meshinput d = nestedboxes();
  d.switches = c.switches;
  withholes(d, c.holes, c.regions, c.planar);
  builtmesh bm(d);
  for (auto sh : bm.subfaces) bm.m.setshellmark(face{sh, 0}, 0);
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.carveholes(); }, &out), 0) << out;

  EXPECT_EQ(bm.m.tetpool->livecount, c.tets);
  EXPECT_EQ(bm.m.unusedcount, c.orphans);
  EXPECT_EQ(pointsoftype(bm.m, qembramesh::UNUSEDPOINT), c.orphans);
  EXPECT_EQ(tetsbyattribute(bm.m, 0), c.attributes);
  if (!c.volumes.empty()) {
    EXPECT_EQ(tetsbyvolume(bm.m), c.volumes);
  }
  EXPECT_EQ(bm.in.numberoftetrahedronattributes, c.attributecount);
  EXPECT_EQ(occurrences(out, "Warning:  Detecting an open face ("), c.warnings) << out;
  EXPECT_EQ(bm.m.subfacepool->livecount, c.subfaces);
  EXPECT_EQ(bm.m.subsegpool->livecount, c.subsegs);
  int marked = 0;
  for (auto sh : bm.subfaces) {
    if (!qembramesh::isdeadshell(sh)) marked += bm.m.shellmark(face{sh, 0}) == 1 ? 1 : 0;
  }
  EXPECT_EQ(marked, c.marked);
  EXPECT_EQ(carvedmeshfault(bm.m), "");
  if (c.planar) {
    // The fin survives, attached to no tetrahedron.
    int detached = 0;
    for (auto sh : bm.subfaces) {
      if (qembramesh::isdeadshell(sh)) continue;
      qembramesh::triface a, b;
      qembramesh::subfacetet(face{sh, 0}, a);
      qembramesh::subfacetet(face{sh, 1}, b);
      detached += (a.tet == bm.m.dummytet && b.tet == bm.m.dummytet) ? 1 : 0;
    }
    EXPECT_EQ(detached, kFinSubfaces);
  }
}

INSTANTIATE_TEST_SUITE_P(Regions, Carve, ::testing::ValuesIn(carvecases()),
                         [](const ::testing::TestParamInfo<carvecase>& i) {
                           return std::string(i.param.name);
                         });

// The fin's segments: the two where it met the inner box's floor and wall
// stay with the box's subfaces; the two it bordered alone are gone, and the
// chain of the surviving ones has no link to a freed subsegment.
TEST(Carve, SegmentsOfAnOpenFacetLeaveItsRings) {
  meshinput d = nestedboxes();
  d.switches = "pQ";
  withholes(d, {kHole});
  builtmesh bm(d);
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.carveholes(); }, &out), 0) << out;
  std::set<std::set<int>> kept;
  for (auto seg : bm.subsegs[0]) {
    if (qembramesh::isdeadshell(seg)) continue;
    kept.insert({bm.position(seg[3]), bm.position(seg[4])});
    face f = qembramesh::shellword(seg, 0);
    ASSERT_FALSE(qembramesh::isdeadshell(f.sh));
    face ring;
    qembramesh::sneighbor(f, ring);
    // Floor or wall: two subfaces of the same plane are left at the edge.
    EXPECT_NE(ring.sh, f.sh);
    face back;
    qembramesh::sneighbor(ring, back);
    EXPECT_EQ(back.sh, f.sh);
  }
  std::set<std::set<int>> want = {{latticeid(1, 2, 1), latticeid(2, 2, 1)},
                                  {latticeid(1, 2, 2), latticeid(1, 2, 1)}};
  EXPECT_EQ(kept, want);
  EXPECT_EQ(carvedmeshfault(bm.m), "");
}

TEST(Carve, TraceWithTwoVerbosityLevels) {
  meshinput d = nestedboxes();
  d.switches = "pAAaVV";
  withholes(d, {kHole}, {{0.5, 0.5, 0.5, 7.0, 0.5}});
  builtmesh bm(d);
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.carveholes(); }, &out), 0) << out;
  // The open face is one of the fin's two triangles, by point numbers.
  const std::string fin = "(" + std::to_string(latticeid(1, 2, 1)) + "|" +
                          std::to_string(latticeid(2, 2, 1)) + "|" +
                          std::to_string(latticeid(2, 2, 2)) + "|" +
                          std::to_string(latticeid(1, 2, 2)) + ")";
  std::regex want(
      "Removing unwanted tetrahedra\\.\n"
      "  Marking holes for elimination\\.\n"
      "  Marking concavities for elimination\\.\n"
      "  Marking neighbors of marked tetrahedra\\.\n"
      "Warning:  Detecting an open face \\(" + fin + ", " + fin + ", " + fin + "\\)\\.\n"
      "Spreading regional attributes and volume constraints\\.\n"
      "  Marking neighbors of marked tetrahedra\\.\n"
      "  Unmarking marked tetrahedra\\.\n"
      "  Deleting marked tetrahedra\\.\n"
      "  Assign region numbers\\.\n"
      "  1 user-specified regions\\.\n"
      "  0 regions are numbered\\.\n");
  EXPECT_TRUE(std::regex_match(out, want)) << out;
}

// A closed surface around the whole mesh: nothing is outside, and its hull
// subfaces count as boundary.
TEST(Carve, ClosedHullLosesNothingAndMarksItsSubfaces) {
  meshinput d = cube5();
  d.triangles = hulltriangles(d);
  d.switches = "pQ";
  builtmesh bm(d);
  for (auto sh : bm.subfaces) bm.m.setshellmark(face{sh, 0}, 0);
  qembramesh::memorypool viri((int)sizeof(qembramesh::tetrahedron), 1024, WORD_POINTER, 0);
  bm.m.infecthull(&viri);
  EXPECT_EQ(viri.livecount, 0);
  for (auto sh : bm.subfaces) EXPECT_EQ(bm.m.shellmark(face{sh, 0}), 1);
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.carveholes(); }, &out), 0) << out;
  EXPECT_EQ(bm.m.tetpool->livecount, 5);
  EXPECT_EQ(bm.m.unusedcount, 0);
  EXPECT_EQ(carvedmeshfault(bm.m), "");
}

// An existing tetrahedron attribute keeps its slot; the region number goes
// into the next one.
TEST(Carve, RegionSlotFollowsTheInputAttributes) {
  meshinput d = nestedboxes();
  d.switches = "pAAQ";
  d.tetattributes.assign(d.tets.size(), {9.0});
  builtmesh bm(d);
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.carveholes(); }, &out), 0) << out;
  EXPECT_EQ(bm.in.numberoftetrahedronattributes, 2);
  EXPECT_EQ(tetsbyattribute(bm.m, 0), (std::map<double, int>{{9.0, kBoxTets}}));
  EXPECT_EQ(tetsbyattribute(bm.m, 1), (std::map<double, int>{{1, kShellTets}, {2, kInnerTets}}));
}

// Everything removed: no kept face is left for dummytet to name, and no
// freed record is named instead.
TEST(Carve, AllRemovedLeavesNoStaleHullFace) {
  meshinput d = cube5();
  d.switches = "pQ";
  d.triangles = {{0, 1, 3}};  // a face of the first tetrahedron only
  builtmesh bm(d);
  // The one triangle must lie on the hull for the case to mean anything.
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.carveholes(); }, &out), 0) << out;
  EXPECT_EQ(bm.m.tetpool->livecount, 0);
  EXPECT_EQ(qembramesh::decodeptr(bm.m.dummytet[0]), bm.m.dummytet);
  EXPECT_EQ(bm.m.hullfacecount, 0);
  EXPECT_EQ(bm.m.subfacepool->livecount, 0);
}

struct boxholecase {
  const char* name;
  std::array<double, 3> hole;
  int tets;  // left of the cube's five
};
void PrintTo(const boxholecase& c, std::ostream* os) { *os << c.name; }

class BoxHole : public ::testing::TestWithParam<boxholecase> {};

// The unit cube closed by subfaces: a hole on its bounding box is located
// and empties it; one just outside is ignored.
TEST_P(BoxHole, LocatedWithinTheBoundsIncluded) {
  const boxholecase& c = GetParam();
  meshinput d = cube5();
  d.triangles = hulltriangles(d);
  d.switches = "pQ";
  withholes(d, {c.hole});
  builtmesh bm(d);
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.carveholes(); }, &out), 0) << out;
  EXPECT_EQ(bm.m.tetpool->livecount, c.tets);
  EXPECT_EQ(bm.m.hullfacecount, c.tets == 5 ? 12 : 0);
  EXPECT_EQ(carvedmeshfault(bm.m), "");
}

INSTANTIATE_TEST_SUITE_P(
    Regions, BoxHole,
    ::testing::Values(boxholecase{"OnTheBound", {1, 0.5, 0.25}, 0},
                      boxholecase{"JustOutside", {std::nextafter(1.0, 2.0), 0.5, 0.25}, 5}),
    [](const ::testing::TestParamInfo<boxholecase>& i) { return std::string(i.param.name); });

// A cavity placeholder (three corners, no fourth) next to a removed
// tetrahedron is neither infected, nor freed, nor left linked to the freed
// record.
TEST(Carve, PlaceholderNeighbourIsLeftAlone) {
  meshinput d = cube5();
  d.switches = "pQ";
  builtmesh bm(d);
  qembramesh& m = bm.m;
  qembramesh::triface hull;
  hull.tet = bm.tets[0];
  for (hull.loc = 0; hull.loc < 4; hull.loc++) {
    qembramesh::triface n;
    qembramesh::tetneighbor(hull, n);
    if (n.tet == m.dummytet) break;
  }
  ASSERT_LT(hull.loc, 4);
  qembramesh::triface ph;
  m.maketetrahedron(&ph);
  qembramesh::setorg(ph, qembramesh::dest(hull));
  qembramesh::setdest(ph, qembramesh::org(hull));
  qembramesh::setapex(ph, qembramesh::apex(hull));
  qembramesh::tetbond(hull, ph);
  m.hullfacecount--;
  std::string out;
  ASSERT_EQ(thrown([&] { m.carveholes(); }, &out), 0) << out;
  EXPECT_EQ(m.tetpool->livecount, 1);
  EXPECT_NE(qembramesh::tetcorner(ph.tet, 0), nullptr);
  EXPECT_FALSE(qembramesh::infected(ph));
  qembramesh::triface across;
  qembramesh::tetneighbor(ph, across);
  EXPECT_EQ(across.tet, m.dummytet);
  EXPECT_EQ(m.hullfacecount, 0);
}

// A subface whose first edge is not on the face it is attached to is a
// broken mesh: the carving stops with an internal error.
TEST(Carve, SubfaceOffItsFaceIsAnInternalError) {
  meshinput d = cube5();
  d.triangles = {{0, 1, 3}};
  d.switches = "pQ";
  builtmesh bm(d);
  bm.subfaces[0][4] = bm.pts[6];  // corner 1 leaves the face
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.carveholes(); }, &out), 2);
  EXPECT_NE(out.find("Internalerror in findedge():  Unable to find an edge in tet."),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
