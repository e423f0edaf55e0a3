// Facets that are no polygon, given as .poly, .off and .stl: a top given as
// a bow tie, a facet whose four corners lie on a line on another facet. Every run (plain, quality, boundary kept) is refused
// naming the facet, or meshed; never an internal error. Each run goes in
// a forked child with a time limit.
#include <gtest/gtest.h>

#include <string>

#include "qembra/tests/outside.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct polygonrow {
  const char* name;
  plcsample (*sample)();
  const char* suffix;  // ".poly", ".off" or ".stl"
};
void PrintTo(const polygonrow& r, std::ostream* os) { *os << r.name; }

// The sample's polygons as fans of triangles, as an STL file gives them.
plcsample fanned(plcsample s) {
  for (plcfacet& f : s.plc.facets) {
    std::vector<std::vector<int>> triangles;
    for (const auto& pg : f.polygons) {
      for (size_t k = 1; k + 1 < pg.size(); k++) triangles.push_back({pg[0], pg[k], pg[k + 1]});
    }
    f.polygons = triangles;
  }
  return s;
}

std::string written(const polygonrow& row, const vxtest::TempDir& dir) {
  const plcsample s = row.sample();
  const std::string suffix = row.suffix;
  if (suffix == ".poly") {
    writesample(s, dir.file("given"));
  } else if (suffix == ".off") {
    writeoff(s, dir.file("given.off"));
  } else {
    writestl(fanned(s), dir.file("given.stl"));
  }
  return dir.file("given" + suffix);
}

class OutsidePolygons : public ::testing::TestWithParam<polygonrow> {};

TEST_P(OutsidePolygons, RefusedNamingTheFacetOrMeshed) {
  vxtest::TempDir dir("polygons");
  const std::string file = written(GetParam(), dir);
  for (const char* switches : {"pQ", "pqQ", "pYQ"}) {
    SCOPED_TRACE(switches);
    const outsideresult r = runoutside(file, switches, auditall(), 60);
    ASSERT_EQ(r.status, 0) << r.printed;
    EXPECT_EQ(r.printed.find("nternal"), std::string::npos) << r.printed;
    EXPECT_EQ(r.printed.find("Please report"), std::string::npos) << r.printed;
    if (r.read && r.code == 0) {
      EXPECT_EQ(r.findings, "");
      continue;
    }
    // Refused by the reader or the run, naming the facet or its subfaces.
    EXPECT_TRUE(r.code == 1 || !r.read) << r.printed;
    const bool named = r.printed.find("Facet ") != std::string::npos ||
                       r.printed.find("Two subfaces") != std::string::npos;
    EXPECT_TRUE(named) << r.printed;
  }
}

const polygonrow polygonrows[] = {
    // The edges of the bow tie cross: recovering the second one flipped
    // the first away, and 1.4.1 met the lost segment at an internal error.
    {"CrossedTopPoly", crossedtopcube, ".poly"},
    {"CrossedTopOff", crossedtopcube, ".off"},
    {"CrossedTopStl", crossedtopcube, ".stl"},
    // The lowered tolerance took rounding for a spanning triangle, and the
    // walk along the facet's edges on one line went round for ever.
    {"DiagonalFacetPoly", diagonalfacetcube, ".poly"},
    {"DiagonalFacetOff", diagonalfacetcube, ".off"},
    {"DiagonalFacetStl", diagonalfacetcube, ".stl"},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsidePolygons, ::testing::ValuesIn(polygonrows),
                         [](const ::testing::TestParamInfo<polygonrow>& i) { return i.param.name; });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
