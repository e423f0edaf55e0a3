// The statistics report: counts by switches, and the quality histograms
// against measures computed here by other formulas.
#include "qembra141/tests/meshbuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::meshinput;
using testing_mesh::thrown;
typedef qembramesh Q;

// Returns the printed text, which comes back through the &out handed to thrown. The quality report
// is called directly, so its tests set no switches.
std::string report(builtmesh& bm, bool quality) {
  std::string out;
  thrown([&] {
    if (quality) {
      bm.m.qualitystatistics();
    } else {
      bm.m.statistics();
    }
  }, &out);
  return out;
}

// The counts of one histogram: the numbers after ':' on its lines, left
// column first, in bin order.
std::vector<int> histogram(const std::string& out, const std::string& title, int bins) {
  std::vector<int> left, right;
  // A title that is not in the text makes find return npos, and substr then throws
  // std::out_of_range: a renamed heading ends the test instead of giving wrong counts.
  std::istringstream in(out.substr(out.find(title)));
  std::string line;
  std::getline(in, line);
  // A row carries two bins, so bins must be even: with 18 there are nine rows, and row 0 holds
  // bins 0 and 9.
  for (int i = 0; i < bins / 2; i++) {
    std::getline(in, line);
    const size_t c1 = line.find(':'), c2 = line.find(':', c1 + 1);
    left.push_back(std::stoi(line.substr(c1 + 1)));
    right.push_back(std::stoi(line.substr(c2 + 1)));
  }
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

TEST(StatisticsReport, CountsBySwitches) {
  meshinput d = testing_mesh::cube5();
  builtmesh points(d);
  // The expected text has 8 mesh points but 10 input points; the difference is the 2 set here.
  points.m.jettisoncount = 2;
  std::string out = report(points, false);
  EXPECT_EQ(out, "\nStatistics:\n\n  Input points: 10\n\n  Mesh points: 8\n  Mesh tetrahedra: 5\n"
                 "  Convex hull faces: 12\n\n");
  d.switches = "r";
  builtmesh rebuilt(d);
  out = report(rebuilt, false);
  EXPECT_NE(out.find("  Input tetrahedra: 5\n"), std::string::npos);
  // Five tetrahedra have 20 sides, and 12 of them lie on the hull; the 8 others pair up, which
  // gives 12 + 8 / 2 = 16 faces.
  EXPECT_NE(out.find("  Mesh faces: 16\n  Mesh subfaces: 0\n  Mesh subsegments: 0\n\n"), std::string::npos);
  EXPECT_EQ(out.find("Input facets"), std::string::npos);
  d.switches = "pV";
  builtmesh verbose(d);
  out = report(verbose, false);
  EXPECT_NE(out.find("  Input facets: 0\n  Input holes: 0\n  Input regions: 0\n"), std::string::npos);
  EXPECT_NE(out.find("Mesh quality statistics:\n\n"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 3), "\n\n\n");
}

// A regular tetrahedron: six dihedral angles of about 70.53 degrees, both
// counted in the bin 70-80; the largest cut to 8 characters.
TEST(StatisticsReport, RegularTetrahedron) {
  meshinput d;
  d.points = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
  d.tets = {{0, 1, 2, 3}};
  builtmesh bm(d);
  const std::string out = report(bm, true);
  const std::vector<int> dihedral = histogram(out, "  Dihedral angle histogram:", 18);
  EXPECT_EQ(dihedral[8], 2) << out;
  // The angle is 70.528779..., so rounding to five decimals would end in 78; the expected 77 shows
  // that digits are dropped.
  EXPECT_NE(out.find("|  Largest dihedral:       70.52877\n\n"), std::string::npos) << out;
  // The corners lie sqrt(3) from the origin, which is the circumcentre, and the edges are 2
  // sqrt(2) long: 1.732 / 2.828 = 0.612.
  const std::vector<int> radiusedge = histogram(out, "  Radius-edge ratio histogram:", 12);
  EXPECT_EQ(radiusedge[0], 1);  // sqrt(6) / 4 = 0.612
  const std::vector<int> aspect = histogram(out, "  Aspect ratio histogram:", 12);
  EXPECT_EQ(aspect[0], 1);  // sqrt(3 / 2) = 1.22
  EXPECT_NE(out.find("  Smallest volume:           2.6667   |  Largest volume:           2.6667\n"), std::string::npos) << out;
}

// The points stay but the tetrahedra are gone, so no measure replaces a starting value: the
// smallest dihedral stays at 180, the largest at 0. The histograms must still be printed, with
// zeros, or histogram() would throw.
TEST(StatisticsReport, NoTetrahedraPrintsTheStartingValues) {
  meshinput d = testing_mesh::cube5();
  d.tets.clear();
  builtmesh bm(d);
  const std::string out = report(bm, true);
  EXPECT_NE(out.find("  Shortest edge:                  3   |  Longest edge:                  0\n"),
            std::string::npos) << out;
  EXPECT_NE(out.find("  Smallest dihedral:            180   |  Largest dihedral:       0\n\n"),
            std::string::npos) << out;
  for (int c : histogram(out, "  Dihedral angle histogram:", 18)) EXPECT_EQ(c, 0);
}

// Every tetrahedron of a lattice in the bins of its measures, computed here
// from cross products: radius-edge ratio, aspect ratio (longest edge over
// smallest height) and the dihedral angles.
TEST(StatisticsReport, HistogramsOfALattice) {
  meshinput d = testing_mesh::lattice(3);
  d.points[13] = {1.2, 0.9, 1.1};  // a little irregular
  builtmesh bm(d);
  const double re[11] = {0.707, 1.0, 1.1, 1.2, 1.4, 1.6, 1.8, 2.0, 2.5, 3.0, 10.0};
  const double as[11] = {1.5, 2.0, 2.5, 3.0, 4.0, 6.0, 10.0, 15.0, 25.0, 50.0, 100.0};
  // Index of the first bound not below r, so a value equal to a bound stays in the lower bin.
  // Among the radius-edge bounds 1.0 gives bin 1, 1.05 gives bin 2, and a ratio above 10 gives bin
  // 11, the last.
  auto bin = [](const double* t, double r) {
    int i = 0;
    while (i < 11 && r > t[i]) i++;
    return i;
  };
  std::vector<int> rehist(12), ashist(12);
  for (Q::tetrahedron t : bm.tets) {
    const double* p[4] = {t[4], t[5], t[6], t[7]};
    auto sub = [](const double* a, const double* b, double* o) {
      for (int k = 0; k < 3; k++) o[k] = a[k] - b[k];
    };
    auto cross = [](const double* a, const double* b, double* o) {
      o[0] = a[1] * b[2] - a[2] * b[1];
      o[1] = a[2] * b[0] - a[0] * b[2];
      o[2] = a[0] * b[1] - a[1] * b[0];
    };
    auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    double a[3], b[3], c[3];
    sub(p[1], p[0], a);
    sub(p[2], p[0], b);
    sub(p[3], p[0], c);
    double bc[3], ca[3], ab[3];
    cross(b, c, bc);
    cross(c, a, ca);
    cross(a, b, ab);
    const double det = dot(a, bc);
    double centre[3];
    // The circumcentre is measured from p[0], which is why its length is the radius. The sign of
    // det cancels against that of the cross products, so either corner order works.
    for (int k = 0; k < 3; k++) centre[k] = (dot(a, a) * bc[k] + dot(b, b) * ca[k] + dot(c, c) * ab[k]) / (2 * det);
    const double radius = std::sqrt(dot(centre, centre));
    double shortest = 1e300, longest = 0, largestarea = 0;
    for (int i = 0; i < 4; i++) {
      for (int j = i + 1; j < 4; j++) {
        double e[3];
        sub(p[i], p[j], e);
        shortest = std::fmin(shortest, std::sqrt(dot(e, e)));
        longest = std::fmax(longest, std::sqrt(dot(e, e)));
      }
      double u[3], v[3], n[3];
      // Corners i, i + 1 and i + 2 mod 4 leave out i + 3, so the four rounds take each face once.
      // The length of n is twice the face's area.
      sub(p[(i + 1) % 4], p[i], u);
      sub(p[(i + 2) % 4], p[i], v);
      cross(u, v, n);
      largestarea = std::fmax(largestarea, std::sqrt(dot(n, n)));
    }
    // The smallest height is 3 V over the largest face area: |det| / |n|.
    rehist[bin(re, radius / shortest)]++;
    // With V = |det| / 6 and area |n| / 2, the height 3 V / area is (|det| / 2) / (|n| / 2): the
    // halves cancel, so largestarea can stay doubled.
    ashist[bin(as, longest / (std::fabs(det) / largestarea))]++;
  }
  const std::string out = report(bm, true);
  EXPECT_EQ(histogram(out, "  Radius-edge ratio histogram:", 12), rehist) << out;
  EXPECT_EQ(histogram(out, "  Aspect ratio histogram:", 12), ashist) << out;
  int total = 0;
  for (int c : histogram(out, "  Dihedral angle histogram:", 18)) total += c;
  EXPECT_EQ(total, 2 * (int)bm.tets.size());
}

}  // namespace
}  // namespace qembra_141
