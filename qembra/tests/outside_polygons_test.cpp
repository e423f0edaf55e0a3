// Facets that are no polygon, given as .poly, .off and .stl (the rows of
// nopolygons.h): a top given as a bow tie, a facet whose four corners lie
// on a line on another facet. Every run (plain, quality, boundary kept) is
// refused naming the facet, or meshed; never an internal error. Each run
// goes in a forked child with a time limit.
#include <gtest/gtest.h>

#include <string>

#include "qembra/tests/outside.h"
#include "qembrasamples/nopolygons.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

class OutsidePolygons : public ::testing::TestWithParam<nopolygonrow> {};

TEST_P(OutsidePolygons, RefusedNamingTheFacetOrMeshed) {
  vxtest::TempDir dir("polygons");
  const std::string file = writenopolygon(GetParam(), dir.file("given"));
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

INSTANTIATE_TEST_SUITE_P(Outside, OutsidePolygons, ::testing::ValuesIn(nopolygonrows()),
                         [](const ::testing::TestParamInfo<nopolygonrow>& i) { return i.param.name; });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
