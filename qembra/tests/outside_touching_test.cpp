// Received surfaces of solids that touch along an edge: four facets meet at
// one segment and the tetrahedra around it form two fans that no walk
// across faces joins. A legal input: every run, refined or not, ends with a
// mesh that fills the surfaces, keeps their facets and meets its bounds,
// never with an internal error.
#include <gtest/gtest.h>

#include <string>

#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct touchingrow {
  const char* name;
  const char* file;
  const char* switches;
  double ratio;   // radius-edge bound the run was given, 0: none
  double volume;  // volume bound the audit holds, 0: none
};
void PrintTo(const touchingrow& r, std::ostream* os) { *os << r.name; }

class OutsideTouching : public ::testing::TestWithParam<touchingrow> {};

TEST_P(OutsideTouching, BothFansAreSplit) {
  const touchingrow& row = GetParam();
  const double ratio = row.ratio, volume = row.volume;
  const outsidecheck check = [ratio, volume](const auditedmesh& m, const plcsample& s,
                                             const std::string& printed) {
    return auditall(0.0, volume)(m, s, printed) + auditquality(m, ratio, 0.0);
  };
  const outsideresult r = runoutside(row.file, row.switches, check, 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  long overratio = 0;
  EXPECT_EQ(otherthanratio(r.findings, &overratio), "");
  EXPECT_LE(overratio, printedoverbound(r.printed, "radius-edge")) << r.findings;
}

const touchingrow touchingrows[] = {
    // Two boxes of a CAD program's test model sharing one edge.
    {"TwoBoxesPlain", "issue584.off", "pQ", 0.0, 0.0},
    {"TwoBoxesQuality", "issue584.off", "pq1.414V", 1.414, 0.0},
    {"TwoBoxesQualityVolume", "issue584.off", "pq1.414a2V", 1.414, 2.0},
    // A CAD program's union test model: solids that touch along edges.
    {"UnionPlain", "union_tests.off", "pQ", 0.0, 0.0},
    {"UnionQuality", "union_tests.off", "pq1.414V", 1.414, 0.0},
    {"UnionQualityVolume", "union_tests.off", "pq1.414a6.232V", 1.414, 6.232},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideTouching, ::testing::ValuesIn(touchingrows),
                         [](const ::testing::TestParamInfo<touchingrow>& i) {
                           return i.param.name;
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
