// Received surfaces of solids that touch along an edge: four facets meet at
// one segment and the tetrahedra around it form two fans that no walk
// across faces joins. A legal input: every run, refined or not, ends with a
// mesh that fills the surfaces, keeps their facets and meets its bounds,
// never with an internal error, and a second-order one with one node on
// the shared edge.
#include <gtest/gtest.h>

#include <string>

#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

class OutsideTouching : public ::testing::TestWithParam<fillsrow> {};

TEST_P(OutsideTouching, BothFansAreSplit) {
  const fillsrow& row = GetParam();
  EXPECT_EQ(fillsinbounds(row, 60), "");
}

const fillsrow touchingrows[] = {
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
                         [](const ::testing::TestParamInfo<fillsrow>& i) {
                           return i.param.name;
                         });

// Second order: the tetrahedra of the two fans take one node on the edge
// they share, as on every other edge.
class OutsideTouchingSecondOrder : public ::testing::TestWithParam<fillsrow> {};

TEST_P(OutsideTouchingSecondOrder, OneNodeAnEdge) {
  const fillsrow& row = GetParam();
  // The segments' chains of edges are not looked for: the edge nodes lie
  // on the segments too.
  const outsidecheck check = [](const auditedmesh& m, const plcsample& s, const std::string&) {
    return auditvolume(m, enclosedvolume(s), enclosedslack(s)) + auditsecondorder(m);
  };
  const outsideresult r = runoutside(row.file, row.switches, check, 120);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.findings, "");
}

const fillsrow secondorderrows[] = {
    {"TwoBoxesPlain", "issue584.off", "pqo2Q", 0.0, 0.0},
    {"UnionQuality", "union_tests.off", "pq1.414o2Q", 0.0, 0.0},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideTouchingSecondOrder, ::testing::ValuesIn(secondorderrows),
                         [](const ::testing::TestParamInfo<fillsrow>& i) {
                           return i.param.name;
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
