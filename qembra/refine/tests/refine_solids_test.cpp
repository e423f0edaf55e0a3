// Quality and volume refinement of thin solids exported from CAD models,
// whole runs in forked children: each ends in its time limit, keeps every
// boundary point on the input surface, asks no more splits of the boundary
// than its bounds need, and counts at -V, by the rule that kept them,
// exactly the tetrahedra the audit finds above each bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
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
  const char* rule; // the rule -V names for what stays above a bound;
                    // null: nothing stays above the volume bound
  const char* first = "";  // switches the file is meshed with before, the
                           // run (-r) being on that mesh
};
void PrintTo(const solidrow& r, std::ostream* os) { *os << r.name; }

class RefineSolids : public ::testing::TestWithParam<solidrow> {};

typedef std::array<double, 3> xyz;

xyz minus(const xyz& a, const xyz& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const xyz& a, const xyz& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
xyz cross(const xyz& a, const xyz& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double tosegment(const xyz& p, const xyz& a, const xyz& b) {
  const xyz ab = minus(b, a);
  const double l = dot(ab, ab);
  const double t = l > 0.0 ? std::max(0.0, std::min(1.0, dot(minus(p, a), ab) / l)) : 0.0;
  const xyz q = {a[0] + t * ab[0], a[1] + t * ab[1], a[2] + t * ab[2]};
  return std::sqrt(dot(minus(p, q), minus(p, q)));
}

// The distance from p to the triangle a, b, c.
double totriangle(const xyz& p, const xyz& a, const xyz& b, const xyz& c) {
  const xyz n = cross(minus(b, a), minus(c, a));
  const double nn = std::sqrt(dot(n, n));
  if (nn > 0.0) {
    const double h = dot(minus(p, a), n) / nn;
    const xyz q = {p[0] - h * n[0] / nn, p[1] - h * n[1] / nn, p[2] - h * n[2] / nn};
    if (dot(cross(minus(b, a), minus(q, a)), n) >= 0.0 &&
        dot(cross(minus(c, b), minus(q, b)), n) >= 0.0 &&
        dot(cross(minus(a, c), minus(q, c)), n) >= 0.0) {
      return std::fabs(h);
    }
  }
  return std::min({tosegment(p, a, b), tosegment(p, b, c), tosegment(p, c, a)});
}

// The corners of boundary faces farther than a millionth of the bounding
// box's diagonal from every input triangle.
std::string offthesurface(const auditedmesh& m, const plcsample& s) {
  const auto& in = s.plc.points;
  xyz lo = in[0], hi = in[0];
  for (const xyz& p : in) {
    for (int k = 0; k < 3; k++) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  }
  const double tolerance = 1e-6 * std::sqrt(dot(minus(hi, lo), minus(hi, lo)));
  const int first = s.plc.firstnumber;
  std::ostringstream bad;
  for (const auto& f : m.faces) {
    for (int corner : f) {
      const xyz& p = m.points[corner];
      double nearest = HUGE_VAL;
      for (const plcfacet& facet : s.plc.facets) {
        for (const auto& pg : facet.polygons) {
          for (size_t i = 1; i + 1 < pg.size(); i++) {
            nearest = std::min(nearest, totriangle(p, in[pg[0] - first], in[pg[i] - first],
                                                   in[pg[i + 1] - first]));
          }
        }
      }
      if (nearest > tolerance) {
        bad << "point (" << p[0] << ", " << p[1] << ", " << p[2] << ") lies " << nearest
            << " off the surface\n";
        return bad.str();
      }
    }
  }
  return bad.str();
}

std::string overbound(const auditedmesh& m, double ratio, double volume) {
  const std::string above = auditquality(m, ratio, volume);
  return std::to_string(std::count(above.begin(), above.end(), '\n'));
}

TEST_P(RefineSolids, EndsAndCountsWhatStaysAbove) {
  const solidrow& row = GetParam();
  const outsidecheck counted = [row](const auditedmesh& m, const plcsample& s,
                                     const std::string&) {
    // A facet inside the volume (a fin) leaves the surface open: the
    // boundary is audited without a volume to fill.
    std::string found = (closedsurface(s) ? auditroundedsurface(m, s, "")
                                          : auditvolume(m, std::nan("")) + auditboundary(m, s)) +
                        offthesurface(m, s);
    if (m.tets.size() >= row.maxtets) found += "tetrahedra " + std::to_string(m.tets.size()) + "\n";
    return found + "radius-edge " + overbound(m, row.ratio, 0.0) + "\nvolume " +
           overbound(m, 0.0, row.volume) + "\n";
  };
  const outsideresult r = runoutside(row.file, row.switches, counted, 60, row.first);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.findings, "radius-edge " + std::to_string(printedoverbound(r.printed, "radius-edge")) +
                            "\nvolume " + std::to_string(printedoverbound(r.printed, "volume")) +
                            "\n");
  if (row.rule != nullptr) {
    EXPECT_NE(r.printed.find(row.rule), std::string::npos) << r.printed;
  } else {
    EXPECT_EQ(r.printed.find("remain above the volume bound"), std::string::npos) << r.printed;
  }
}

const char kCascade[] = "(refinement stalled: subface splits cascade between facets a hair apart)";
const char kSmallAngles[] = "(small input angles)";
// The hull of two faceted spheres lies beside the received files: from
// there, this folder's own data.
const char kHullNeedles[] = "../../refine/testdata/hull_needles.off";
const char kNeedleFan[] = "../../refine/testdata/needle_fan.off";
const char kEdgePoints[] = "../../refine/testdata/tet2pts.poly";
const char kProtected[] = "(protected vertices)";
const char kFin[] = "../../refine/testdata/fin_0p1.poly";
const char kOutsideHull[] = "(centres outside the hull)";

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
    // Needles a hundredth wide meeting in one facet: a subface with its
    // corners nearly on one line has its centre thousands of diagonals
    // off, which the tolerance of the walk in the facet once took as on
    // the facet's border. It was inserted there, and the centres of the
    // subfaces it made came back towards the facet in halving steps, each
    // inserted off the surface.
    {"NeedleFanQuality", kNeedleFan, "pq1.414V", 1.414, 0.0, 100000, kSmallAngles},
    {"NeedleFanQualityVolume", kNeedleFan, "pq1.414a0.25V", 1.414, 0.25, 100000, kSmallAngles},
    // A tetrahedron of volume 1 with points on its edges: refinement's
    // sizes refuse every centre, and a refusal remembered across the
    // halving of the sizes once left all the rounds idle; the last pass
    // then split at the centroids with sizes 2^-11 of refinement's, and the
    // splits at the corners closed in on them (5,989 tetrahedra down to
    // 1e-12). 1.4.1 makes 49, 49, 73 and 84 of these; four times that
    // at most.
    {"EdgePointsTenthVolume", kEdgePoints, "pa0.1V", 2.0, 0.1, 4 * 49, nullptr},
    {"EdgePointsTwelfthVolume", kEdgePoints, "pa0.0833333V", 2.0, 0.0833333, 4 * 49, nullptr},
    {"EdgePointsTwentiethVolume", kEdgePoints, "pa0.05V", 2.0, 0.05, 4 * 73, nullptr},
    {"EdgePointsQualityTwelfthVolume", kEdgePoints, "pq1.414a0.0833333V", 1.414, 0.0833333, 4 * 84,
     kProtected},
    // A fin whose sides meet at 0.1 degrees, meshed with pq and that mesh
    // refined: the splits across the wedge between its facets, each
    // encroaching the subfaces across, once went on to half a million
    // tetrahedra.
    {"FinRebuiltQuality", kFin, "rqV", 2.0, 0.0, 20000, kOutsideHull, "pq"},
    {"FinRebuiltQualityFiner", kFin, "rq1.414V", 1.414, 0.0, 20000, kOutsideHull, "pq"},
};

INSTANTIATE_TEST_SUITE_P(Refine, RefineSolids, ::testing::ValuesIn(solidrows),
                         [](const ::testing::TestParamInfo<solidrow>& i) { return i.param.name; });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
