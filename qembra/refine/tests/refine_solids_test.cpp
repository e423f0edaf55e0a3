// Quality and volume refinement of thin solids exported from CAD models,
// whole runs in forked children: each ends in its time limit, asks no
// more splits of the boundary than its bounds need, and counts at -V,
// by the rule that kept them, exactly the tetrahedra the audit finds
// above each bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct solidrow {
  const char* name;
  const char* file;
  const char* switches;
  double ratio;     // the radius-edge bound the run applies
  double volume;    // the volume bound
  size_t maxtets;   // a mesh the bounds ask for is smaller than this
  const char* rule; // the rule -V names for what stays above a bound
};
void PrintTo(const solidrow& r, std::ostream* os) { *os << r.name; }

class RefineSolids : public ::testing::TestWithParam<solidrow> {};

std::string overbound(const auditedmesh& m, double ratio, double volume) {
  const std::string above = auditquality(m, ratio, volume);
  return std::to_string(std::count(above.begin(), above.end(), '\n'));
}

TEST_P(RefineSolids, EndsAndCountsWhatStaysAbove) {
  const solidrow& row = GetParam();
  const outsidecheck counted = [row](const auditedmesh& m, const plcsample& s,
                                     const std::string&) {
    std::string found = auditroundedsurface(m, s, "");
    if (m.tets.size() >= row.maxtets) found += "tetrahedra " + std::to_string(m.tets.size()) + "\n";
    return found + "radius-edge " + overbound(m, row.ratio, 0.0) + "\nvolume " +
           overbound(m, 0.0, row.volume) + "\n";
  };
  const outsideresult r = runoutside(row.file, row.switches, counted, 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.findings, "radius-edge " + std::to_string(printedoverbound(r.printed, "radius-edge")) +
                            "\nvolume " + std::to_string(printedoverbound(r.printed, "volume")) +
                            "\n");
  EXPECT_NE(r.printed.find(row.rule), std::string::npos) << r.printed;
}

const char kCascade[] = "(refinement stalled: subface splits cascade between facets a hair apart)";
const char kSmallAngles[] = "(small input angles)";
// The hull of two faceted spheres lies beside the received files: from
// there, this folder's own data.
const char kHullNeedles[] = "../../refine/testdata/hull_needles.off";

const solidrow solidrows[] = {
    // A bound above the whole volume asks for no split: the cascade
    // between the facets a hair apart once went on to a quarter of a
    // million tetrahedra before its budget stopped it.
    {"NeedleAboveWholeVolume", "thin_tetrahedron.off", "pa5e-06V", 2.0, 5e-06, 10000, kCascade},
    // A thousandth of the volume: the budget once let the cascade run out
    // of memory.
    {"NeedleQualityThousandth", "thin_tetrahedron.off", "pq1.414a4.80908e-09V", 1.414, 4.80908e-09,
     100000, kCascade},
    // Needle triangles whose long edges meet at under a degree: midpoint
    // splits of one encroached the other down to the gap between them,
    // and the volume was graded out from there (28,000 tetrahedra, a
    // hundred times as many on the CAD model it stands for).
    {"NeedlesQuality", kHullNeedles, "pq1.414V", 1.414, 0.0, 20000, kSmallAngles},
    {"NeedlesQualityVolume", kHullNeedles, "pq1.414a0.25V", 1.414, 0.25, 20000, kSmallAngles},
};

INSTANTIATE_TEST_SUITE_P(Refine, RefineSolids, ::testing::ValuesIn(solidrows),
                         [](const ::testing::TestParamInfo<solidrow>& i) { return i.param.name; });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
