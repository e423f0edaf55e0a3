// Received surfaces that the construction of the mesh once failed on: a
// closed surface of quadrilaterals a little off their planes, a piece of
// it, a needle beside a facet, and polygons bent far out of their planes.
// Each run either ends with a mesh that passes the audit or refuses the
// input by naming the polygon; none reaches an internal error.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// Twice the area of a triangle.
double area2(const std::array<double, 3>& a, const std::array<double, 3>& b,
             const std::array<double, 3>& c) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                       u[0] * v[1] - u[1] * v[0]};
  return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

std::string unlessclose(const char* what, double got, double want) {
  if (std::fabs(got - want) <= 1e-6 * std::fabs(want)) return "";
  std::ostringstream bad;
  bad << what << " " << got << " instead of " << want << "\n";
  return bad.str();
}

// The audit of a closed surface whose polygons lie off their planes by a
// rounding of their coordinates: the tetrahedra and the segments exactly,
// the volume and the area of the boundary to a relative 1e-6, since the
// input's volume and its polygons' planes hang on diagonals it does not
// give.
std::string auditrounded(const auditedmesh& m, const plcsample& s, const std::string&) {
  std::string bad = auditvolume(m, std::nan(""));
  std::istringstream lines(auditboundary(m, s));
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("facet ", 0) != 0) bad += l + "\n";
  }
  double volume = 0.0, area = 0.0, want = 0.0;
  for (const auto& t : m.tets) {
    const auto &a = m.points[t[0]], &b = m.points[t[1]], &c = m.points[t[2]], &d = m.points[t[3]];
    const double u[3] = {a[0] - d[0], a[1] - d[1], a[2] - d[2]};
    const double v[3] = {b[0] - d[0], b[1] - d[1], b[2] - d[2]};
    const double w[3] = {c[0] - d[0], c[1] - d[1], c[2] - d[2]};
    volume += std::fabs(u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                        u[2] * (v[0] * w[1] - v[1] * w[0])) / 6.0;
  }
  for (const auto& f : m.faces) area += area2(m.points[f[0]], m.points[f[1]], m.points[f[2]]);
  const int first = s.plc.firstnumber;
  for (const plcfacet& f : s.plc.facets) {
    for (const auto& pg : f.polygons) {
      for (size_t i = 1; i + 1 < pg.size(); i++) {
        want += area2(s.plc.points[pg[0] - first], s.plc.points[pg[i] - first],
                      s.plc.points[pg[i + 1] - first]);
      }
    }
  }
  return bad + unlessclose("volume", volume, enclosedvolume(s)) +
         unlessclose("boundary area", area / 2.0, want / 2.0);
}

enum class outcome {
  rounded,  // a mesh that passes auditrounded
  empty,    // an open surface: the run ends, and no tetrahedron is left
  refused,  // the input error kRefusal
};

struct constructionrow {
  const char* name;
  const char* file;
  const char* switches;
  outcome want;
};
void PrintTo(const constructionrow& r, std::ostream* os) { *os << r.name; }

class OutsideConstruction : public ::testing::TestWithParam<constructionrow> {};

const char kRefusal[] = "Error:  Polygon 1 of facet 1 is not planar.\n";

TEST_P(OutsideConstruction, MeshOrInputError) {
  const constructionrow& row = GetParam();
  const outsideresult r = runoutside(row.file, row.switches, auditrounded);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  EXPECT_EQ(r.printed.find("Please report this bug"), std::string::npos) << r.printed;
  EXPECT_EQ(r.printed.find("Internal error"), std::string::npos) << r.printed;
  if (row.want == outcome::refused) {
    EXPECT_EQ(r.code, 1) << r.printed;
    EXPECT_NE(r.printed.find(kRefusal), std::string::npos) << r.printed;
    return;
  }
  ASSERT_EQ(r.code, 0) << r.printed;
  // No tetrahedron left, no element file written.
  if (row.want == outcome::empty) return;
  EXPECT_EQ(r.findings, "");
}

const constructionrow constructionrows[] = {
    // Genus 3, 23 quadrilaterals each off its plane by about 1e-6 of its
    // size: a floor of a cavity that the Delaunay mesh of the cavity's
    // corners cuts by the other diagonal is brought in by flips.
    {"TorusGenus3Plain", "3torus.off", "pQ", outcome::rounded},
    {"TorusGenus3Quality", "3torus.off", "pq1.414Q", outcome::rounded},
    // Three of those quadrilaterals, open: the construction ends, and the
    // carving takes every tetrahedron away.
    {"TorusPiecePlain", "3torus_min.off", "pQ", outcome::empty},
    // A needle 5e-5 degrees from a line passes the coplanarity test beside
    // a facet at 12 degrees; merged, their facet was no longer flat.
    {"NeedleBesideFacetPlain", "mpi_triang_min.off", "pQ", outcome::empty},
    // Quadrilaterals bent far out of their planes (the corners of a
    // tetrahedron; a corner lifted by a fifth of the side).
    {"TetrahedronCornersQuad", "nonplanar_quad.off", "pQ", outcome::refused},
    {"TetrahedronCornersQuadFifthPoint", "nonplanar_quad5.off", "pQ", outcome::refused},
    {"WarpedQuad", "warped_quad.off", "pQ", outcome::refused},
    {"WarpedQuadIntersectionCheck", "warped_quad.off", "dQ", outcome::refused},
};
INSTANTIATE_TEST_SUITE_P(Outside, OutsideConstruction, ::testing::ValuesIn(constructionrows),
                         [](const ::testing::TestParamInfo<constructionrow>& i) {
                           return i.param.name;
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
