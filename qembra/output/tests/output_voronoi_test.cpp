// The Voronoi output: a single tetrahedron worked by hand, files against the
// structure and the reader, and a mesh with an unused point and two parts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "qembra/predicates/predicates.h"
#include "qembra/output/tests/output_testutil.h"
#include "qembra/tests/meshbuilder.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// Checks the Voronoi output against counts and adjacencies that don't come from the code under
// test: by hand for one tetrahedron, and from the input's corner lists for larger meshes. The
// duality carries both tests: a tetrahedron gives a vertex, a face an edge, a mesh edge a facet
// and a point a cell. The larger cases write the same mesh to files and into a structure, then
// compare the two directly and through the reader.
TEST(Voronoi, SingleTetrahedron) {
  exactinit();
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  d.tets = {{0, 1, 2, 3}};
  d.switches = "vQ";
  builtmesh bm(d);
  qembraio s;
  s.initialize();
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.outvoronoi(&s); }, &out), 0);
  EXPECT_EQ(out, "");
  ASSERT_EQ(s.numberofvpoints, 1);
  // The point (1, 1, 1) lies at squared distance 3 from all four corners, so it is the
  // circumcentre.
  for (int i = 0; i < 3; i++) EXPECT_EQ(s.vpointlist[i], 1.0);
  // All four faces are on the hull, so (4 * 1 + 4) / 2 = 4 edges, each a ray with -1 in place of a
  // second vertex.
  ASSERT_EQ(s.numberofvedges, 4);
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(s.vedgelist[k].vertex1, 0);
    EXPECT_EQ(s.vedgelist[k].vertex2, -1);
    const double* n = s.vedgelist[k].vnormal;
    EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-15);
  }
  ASSERT_EQ(s.numberofvfacets, 6);
  for (int f = 0; f < 6; f++) {
    ASSERT_NE(s.vfacetlist[f].elist, nullptr);
    // Slot 0 holds the length. Two hull faces meet at each edge of the tetrahedron, so its facet
    // consists of their two different rays.
    EXPECT_EQ(s.vfacetlist[f].elist[0], 2);
    EXPECT_NE(s.vfacetlist[f].elist[1], s.vfacetlist[f].elist[2]);
    EXPECT_NE(s.vfacetlist[f].cell1, s.vfacetlist[f].cell2);
  }
  ASSERT_EQ(s.numberofvcells, 4);
  for (int c = 0; c < 4; c++) {
    ASSERT_EQ(s.vcelllist[c][0], 3);
    // The cell's facets are those whose edge has the point as an end.
    for (int i = 1; i <= 3; i++) {
      // Facet numbers start at 0 here, so they index the facet list directly.
      const qembraio::vorofacet& vf = s.vfacetlist[s.vcelllist[c][i]];
      EXPECT_TRUE(vf.cell1 == c || vf.cell2 == c);
    }
  }
  s.deinitialize();
}

struct vorocase {
  const char* name;
  bool twoparts;
  int firstnumber;
  const char* switches;
  // The number that the first point, facet or cell is expected to get in the output.
  int g;
};
// Found by GoogleTest through argument-dependent lookup, so a failure shows the case's name
// instead of the struct's bytes.
void PrintTo(const vorocase& c, std::ostream* os) { *os << c.name; }

// With -z an input numbered from 1 is written from 0, hence the third case's 0 beside a first
// number of 1.
const vorocase vorocases[] = {
    {"cube", false, 0, "vQ", 0},
    {"cube_from1", false, 1, "vQ", 1},
    {"cube_from1_zerobased", false, 1, "vzQ", 0},
    {"parts_unused_point", true, 0, "vJQ", 0},
};

class VoronoiFiles : public ::testing::TestWithParam<vorocase> {};

TEST_P(VoronoiFiles, AgreeWithTheStructureAndCountByWalking) {
  exactinit();
  const vorocase& c = GetParam();
  vxtest::TempDir dir("voronoi");
  meshinput d = c.twoparts ? twocubes() : cube5();
  d.firstnumber = c.firstnumber;
  d.switches = c.switches;
  builtmesh bm(d);
  setoutput(bm, dir);
  qembraio s;
  s.initialize();
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.outvoronoi(nullptr); bm.m.outvoronoi(&s); }, &out), 0) << out;

  // Each corner pair is stored smaller index first, so an edge shared by several tetrahedra counts
  // once.
  std::set<std::pair<int, int>> edges;
  for (const auto& t : d.tets)
    for (int i = 0; i < 4; i++)
      for (int j = i + 1; j < 4; j++) edges.insert({std::min(t[i], t[j]), std::max(t[i], t[j])});
  EXPECT_EQ(s.numberofvfacets, (int)edges.size());
  EXPECT_EQ(s.numberofvcells, (int)d.points.size());
  std::set<std::pair<int, int>> cells;
  for (int f = 0; f < s.numberofvfacets; f++) {
    int a = s.vfacetlist[f].cell1 - c.g, b = s.vfacetlist[f].cell2 - c.g;
    cells.insert({std::min(a, b), std::max(a, b)});
  }
  // Together with the equal counts above, equal sets mean that every mesh edge has exactly one
  // facet, with no duplicates.
  EXPECT_EQ(cells, edges);
  // Every cell lists as many facets as its point has edges.
  for (int p = 0; p < s.numberofvcells; p++) {
    int degree = 0;
    // The ends of an edge differ, so it adds at most 1 for a given point. A point without
    // tetrahedra keeps degree 0 and must have an empty cell.
    for (const auto& e : edges) degree += (e.first == p) + (e.second == p);
    EXPECT_EQ(s.vcelllist[p][0], degree) << "cell " << p;
  }

  // The file texts hold what the structure holds.
  std::string cellfile = vxtest::read_file(dir.file("out.v.cell"));
  std::istringstream cin(cellfile);
  int header = -1;
  cin >> header;
  EXPECT_EQ(header, s.numberofvcells);
  for (int p = 0; p < s.numberofvcells; p++) {
    int number, n;
    cin >> number >> n;
    EXPECT_EQ(number, p + c.g);
    // Stops the test on a mismatch, because the loop below would otherwise index past the cell's
    // list and lose its place in the stream.
    ASSERT_EQ(n, s.vcelllist[p][0]);
    for (int i = 1; i <= n; i++) {
      int v;
      cin >> v;
      EXPECT_EQ(v, s.vcelllist[p][i]);
    }
  }
  std::string facefile = vxtest::read_file(dir.file("out.v.face"));
  // Parses just the leading count of the header and stops at the blank after it.
  EXPECT_EQ(std::stoi(facefile), s.numberofvfacets);

  qembraio r;
  r.initialize();
  ASSERT_TRUE(r.load_voronoi(dir.file("out").c_str()));
  ASSERT_EQ(r.numberofvpoints, s.numberofvpoints);
  for (int i = 0; i < 3 * r.numberofvpoints; i++) {
    // The file keeps eight decimals of the mantissa while the structure holds full doubles, so
    // exact equality can't be expected.
    EXPECT_NEAR(r.vpointlist[i], s.vpointlist[i], 1e-7);
  }
  ASSERT_EQ(r.numberofvedges, s.numberofvedges);
  for (int k = 0; k < r.numberofvedges; k++) {
    EXPECT_EQ(r.vedgelist[k].vertex1, s.vedgelist[k].vertex1);
    // A ray has no second vertex to compare, so only the negative sign has to agree.
    EXPECT_EQ(r.vedgelist[k].vertex2 < 0, s.vedgelist[k].vertex2 < 0);
    if (s.vedgelist[k].vertex2 >= 0) {
      EXPECT_EQ(r.vedgelist[k].vertex2, s.vedgelist[k].vertex2);
    }
  }
  r.deinitialize();
  s.deinitialize();
}

INSTANTIATE_TEST_SUITE_P(Cases, VoronoiFiles, ::testing::ValuesIn(vorocases));

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
