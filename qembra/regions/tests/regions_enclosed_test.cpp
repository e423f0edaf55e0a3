// Carving as a run does it: facets that enclose no volume, or whose every
// part is a hole, fail the run with an input error instead of handing back
// an empty mesh; points without facets and a flat input keep what carving
// leaves. On built meshes, and on a received open surface in
// whole runs, where nothing may be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qembra/regions/tests/regions_fixture.h"
#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

const char kNoVolume[] =
    "Error:  The facets enclose no volume: hole carving removed every tetrahedron.\n";
// The refusal names the face where the surface is open.
const char kNoVolumeOpen[] =
    "Error:  The facets enclose no volume: hole carving removed every tetrahedron.\n"
    "  The surface is open at the face (0, 1, 3): no facet closes it off there.\n";
const char kNoVolumeOutsideHoles[] =
    "Error:  The facets enclose no volume outside the holes: hole carving removed every "
    "tetrahedron.\n";

struct enclosedcase {
  const char* name;
  meshinput (*input)();
  const char* refusal;  // the line printed before 1 is thrown; null: the carving stands
  long tets;            // live afterwards
};
void PrintTo(const enclosedcase& c, std::ostream* os) { *os << c.name; }

// The outer box and the inner box of nestedboxes() each get a hole point.
meshinput everypartahole(const char* switches, bool planar) {
  meshinput d = nestedboxes();
  d.switches = switches;
  withholes(d, {{0.5, 0.5, 0.5}, {2.5, 2.5, 2.5}}, {}, planar);
  return d;
}

meshinput holesplain() { return everypartahole("pQ", false); }
meshinput holesplanar() { return everypartahole("pQ", true); }
meshinput holeinner() {
  meshinput d = nestedboxes();
  d.switches = "pQ";
  withholes(d, {{2.5, 2.5, 2.5}});
  return d;
}
// The unit cube with one hull triangle as its only facet, and with none.
meshinput onetriangle() {
  meshinput d = cube5();
  d.switches = "pQ";
  d.triangles = {{0, 1, 3}};
  return d;
}
meshinput nofacets() {
  meshinput d = cube5();
  d.switches = "pQ";
  return d;
}

const enclosedcase enclosedcases[] = {
    {"OpenFacetRefused", onetriangle, kNoVolumeOpen, 0},
    {"EveryPartAHoleRefused", holesplain, kNoVolumeOutsideHoles, 0},
    {"OneHoleLeavesTheShell", holeinner, nullptr, 336},
    {"PointsWithoutFacetsKeepTheEmptyMesh", nofacets, nullptr, 0},
    {"FlatInputKeepsTheEmptyMesh", holesplanar, nullptr, 0},
};

class CarveEnclosed : public ::testing::TestWithParam<enclosedcase> {};

TEST_P(CarveEnclosed, RefusedOnlyWhenFacetsEncloseNothing) {
  const enclosedcase& c = GetParam();
  builtmesh bm(c.input());
  std::string out;
  const int code = thrown([&] { bm.m.carveholesorrefuse(); }, &out);
  EXPECT_EQ(bm.m.tetpool->livecount, c.tets);
  if (c.refusal == nullptr) {
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(out.find("Error:"), std::string::npos) << out;
    return;
  }
  EXPECT_EQ(code, 1) << out;
  EXPECT_EQ(out, c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Rows, CarveEnclosed, ::testing::ValuesIn(enclosedcases),
                         [](const ::testing::TestParamInfo<enclosedcase>& i) {
                           return i.param.name;
                         });

// Whole runs on a received open surface (two squares joined by triangles,
// one triangle given twice): every switch set that carves refuses it and
// writes no file; the intersection check does not carve and ends normally.
struct openrun {
  const char* name;
  const char* file;
  const char* switches;
  int code;
};
void PrintTo(const openrun& r, std::ostream* os) { *os << r.name; }

const openrun openruns[] = {
    {"OpenSheetsPlain", "issue964.off", "pQ", 1},
    {"OpenSheetsQuality", "issue964.off", "pq1.414Q", 1},
    {"OpenSheetsQualityVolume", "issue964.off", "pq1.414a1.6QA", 1},
    {"OpenSheetsIntersectionCheck", "issue964.off", "pdQ", 0},
    {"FlatSquare", "square2.off", "pQ", 0},
    {"PointsOnly", "kitten_min.off", "pQ", 0},
};

class CarveEnclosedRun : public ::testing::TestWithParam<openrun> {};

TEST_P(CarveEnclosedRun, RefusalWritesNothing) {
  const openrun& row = GetParam();
  const outsidecheck none = [](const auditedmesh&, const plcsample&, const std::string&) {
    return std::string();
  };
  const outsideresult r = runoutside(row.file, row.switches, none, 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  EXPECT_EQ(r.code, row.code) << r.printed;
  if (row.code == 0) {
    EXPECT_EQ(r.printed.find("Error:"), std::string::npos) << r.printed;
    return;
  }
  EXPECT_NE(r.printed.find(kNoVolume), std::string::npos) << r.printed;
  EXPECT_EQ(r.written, std::vector<std::string>()) << r.printed;
}

INSTANTIATE_TEST_SUITE_P(Outside, CarveEnclosedRun, ::testing::ValuesIn(openruns),
                         [](const ::testing::TestParamInfo<openrun>& i) { return i.param.name; });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
