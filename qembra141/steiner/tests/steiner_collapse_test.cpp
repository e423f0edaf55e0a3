// Removing a point of the volume by collapsing one of its edges: a point
// inside one tetrahedron of the cube and the centre of the lattice collapse
// onto a neighbour; the point inside a folded prism, which no tetrahedra
// on the prism's corners fill, stays.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "qembra141/cavity/tests/cavity_fixture.h"
#include "qembra141/insertion/tests/meshcheck.h"
#include "qembra141/steiner/tests/steiner_fixture.h"
#include "qembra141/steiner/tests/steiner_meshes.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

// The unit cube in five tetrahedra, the one without a hull face split at
// a point inside it (point 8), nearer to its first corner.
meshinput splitcube() {
  meshinput d = cube5();
  std::map<std::array<int, 3>, int> faces;
  static const int fc[4][3] = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
  for (const auto& t : d.tets) {
    for (const auto& f : fc) {
      std::array<int, 3> key = {t[f[0]], t[f[1]], t[f[2]]};
      std::sort(key.begin(), key.end());
      faces[key]++;
    }
  }
  std::vector<std::array<int, 4>> tets;
  std::array<int, 4> inner{};
  for (const auto& t : d.tets) {
    int shared = 0;
    for (const auto& f : fc) {
      std::array<int, 3> key = {t[f[0]], t[f[1]], t[f[2]]};
      std::sort(key.begin(), key.end());
      shared += faces[key] == 2;
    }
    if (shared == 4) {
      inner = t;
    } else {
      tets.push_back(t);
    }
  }
  std::array<double, 3> c = {0, 0, 0};
  const double w[4] = {0.4, 0.2, 0.2, 0.2};
  for (int v = 0; v < 4; v++) {
    for (int k = 0; k < 3; k++) c[k] += d.points[inner[v]][k] * w[v];
  }
  d.points.push_back(c);
  for (const auto& f : fc) tets.push_back({inner[f[0]], inner[f[1]], inner[f[2]], 8});
  d.tets = tets;
  d.triangles = hulltriangles(d);
  d.switches = "pQ";
  return d;
}

struct collapserow {
  const char* name;
  std::function<meshinput()> mesh;
  int point;
  bool collapses;
  long tets;  // live afterwards
};
void PrintTo(const collapserow& r, std::ostream* os) { *os << r.name; }

class SteinerCollapse : public ::testing::TestWithParam<collapserow> {
protected:
  void SetUp() override { exactinit(); }
};

TEST_P(SteinerCollapse, CollapsesOntoANeighbourOrLeavesThePoint) {
  const collapserow& row = GetParam();
  builtmesh bm(row.mesh());
  Q& m = bm.m;
  const picture before = takepicture(m);
  mpq_class volume0;
  ASSERT_EQ(audit(m, &volume0), "");
  Q::list oldtets((int)sizeof(Q::triface), nullptr), dead((int)sizeof(Q::triface), nullptr);
  Q::list points((int)sizeof(Q::point), nullptr);
  std::string out;
  bool collapsed = !row.collapses;
  m.behavior->verbose = 3;
  thrown([&] { collapsed = m.collapseedgepoint(bm.pts[row.point], &oldtets, &dead, &points); },
         &out);
  m.behavior->verbose = 0;
  EXPECT_EQ(collapsed, row.collapses) << out;
  EXPECT_NE(out.find("    Collapse point " + std::to_string(row.point) + ".\n"), std::string::npos);
  EXPECT_EQ(oldtets.len() + dead.len() + points.len(), 0);
  mpq_class volume;
  EXPECT_EQ(audit(m, &volume), "");
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(volume, volume0);
  EXPECT_EQ(m.tetpool->livecount, row.tets);
  EXPECT_EQ(m.collapsedcount, row.collapses ? 1 : 0);
  if (row.collapses) {
    EXPECT_EQ(m.pointtype(bm.pts[row.point]), Q::UNUSED_POINT);
    EXPECT_NE(out.find("    Collapse edge (" + std::to_string(row.point) + ","), std::string::npos);
  } else {
    const picture after = takepicture(m);
    EXPECT_TRUE(after == before) << differences(before, after);
  }
}

const collapserow collapserows[] = {
    // The point collapses onto the corner it is nearest to: the three
    // tetrahedra at that edge flatten; the fourth is the cube's again.
    {"point inside the cube's middle tetrahedron", splitcube, 8, true, 5},
    // Six of the centre's tetrahedra share the edge to the neighbour it
    // collapses onto.
    {"centre of the lattice",
     [] {
       meshinput d = lattice(3);
       d.triangles = hulltriangles(d);
       d.switches = "pQ";
       return d;
     },
     13, true, 42},
    {"point inside a folded prism", [] { return twistedprism(false).data; }, 6, false, 8},
};

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerCollapse, ::testing::ValuesIn(collapserows));

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
