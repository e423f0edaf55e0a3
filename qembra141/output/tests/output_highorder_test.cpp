// Second-order nodes: one per edge, at its midpoint, shared by every
// tetrahedron around it, numbered on after the existing points.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "qembra141/output/tests/output_fixtures.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh::point point;

meshinput onetet() {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  d.tets = {{0, 1, 2, 3}};
  return d;
}

meshinput twotets() {
  meshinput d = onetet();
  d.points.push_back({1, 1, 1});
  d.tets.push_back({1, 2, 3, 4});
  return d;
}

meshinput lattice3() { return lattice(3); }

meshinput attributed() {
  meshinput d = lattice(2);
  for (size_t i = 0; i < d.points.size(); i++) d.pointattributes.push_back({(double)i, -2.0 * (double)i});
  return d;
}

struct highordercase {
  const char* name;
  meshinput (*make)();
  int firstnumber;
  long edges;  // new nodes expected
};
void PrintTo(const highordercase& c, std::ostream* os) { *os << c.name; }

const highordercase highordercases[] = {
    {"one_tetrahedron", onetet, 0, 6},
    {"one_tetrahedron_from1", onetet, 1, 6},
    {"two_sharing_a_face", twotets, 0, 9},
    {"cube", cube5, 1, 18},
    // 3 x 3 x 3 points: 54 axis edges, 36 face and 8 cell diagonals.
    {"lattice", lattice3, 0, 98},
    {"attributes", attributed, 0, 19},
};

class HighOrder : public ::testing::TestWithParam<highordercase> {};

// Slot j lies on the edge between these corners.
const int slotedge[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};

TEST_P(HighOrder, OneNodePerEdge) {
  const highordercase& c = GetParam();
  meshinput d = c.make();
  d.firstnumber = c.firstnumber;
  d.switches = "o2Q";
  builtmesh bm(d);
  const long before = bm.m.pointpool->livecount;
  std::string printed;
  ASSERT_EQ(thrown([&] { bm.m.highorder(); }, &printed), 0) << printed;
  EXPECT_EQ(bm.m.pointpool->livecount - before, c.edges);
  EXPECT_EQ(bm.m.pointpool->deadstack, nullptr);

  const int nattr = bm.in.numberofpointattributes;
  std::map<std::array<point, 2>, point> byedge;
  std::vector<point> order;  // first appearance in pool order, slot order
  for (auto t : bm.tets) {
    point* nodes = bm.m.tetnodes(t);
    for (int j = 0; j < 6; j++) {
      point a = qembramesh::tetcorner(t, slotedge[j][0]), b = qembramesh::tetcorner(t, slotedge[j][1]);
      point n = nodes[j];
      ASSERT_NE(n, nullptr);
      for (int i = 0; i < 3 + nattr; i++) EXPECT_EQ(n[i], 0.5 * (a[i] + b[i]));
      EXPECT_NE(bm.m.pointtype(n), qembramesh::DEAD_POINT);
      std::array<point, 2> key = {std::min(a, b), std::max(a, b)};
      auto it = byedge.emplace(key, n);
      EXPECT_EQ(it.first->second, n) << "the tetrahedra around an edge share its node";
      if (it.second) order.push_back(n);
    }
  }
  ASSERT_EQ((long)order.size(), c.edges);
  // Numbered on from the existing points in the order they were made.
  for (size_t k = 0; k < order.size(); k++) {
    EXPECT_EQ(bm.m.pointmark(order[k]), c.firstnumber + before + (long)k);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HighOrder, ::testing::ValuesIn(highordercases));

TEST(HighOrderMessage, AnnouncedUnlessQuiet) {
  meshinput d = onetet();
  d.switches = "o2";
  builtmesh bm(d);
  std::string printed;
  ASSERT_EQ(thrown([&] { bm.m.highorder(); }, &printed), 0);
  EXPECT_EQ(printed, "Adding vertices for second-order tetrahedra.\n");
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
