// The 1.4.1 mesh's contact classifiers, one table: every row names the
// expected kind, which must hold for every order of the corners within each
// object and, for two objects of one kind, with the objects swapped.
#include "qembra141/qembramesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace qembra_141;

namespace {

typedef std::array<double, 3> P3;

const char* name(int r) {
  static const char* n[] = {"APART", "TOUCHVERTEX", "TOUCHEDGE", "TOUCHFACE", "INTERSECTING"};
  return r >= 0 && r <= 4 ? n[r] : "?";
}

// Which classifier a row is for; its points are the objects' corners in
// argument order.
enum kind { EDGE_EDGE, TRI_EDGE, TRI_TRI };

struct Row {
  const char* name;
  kind k;
  std::vector<P3> pts;
  contactresult expect;
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// The lifted point of the coplanar rows, which lie in z = 0.
const P3 kLift = {0.1, 0.2, 5};

// The flat rows lie far from the origin, so that lifting a corner takes
// several doublings of the perturbation unit.
const double F = 1024;

const Row kRows[] = {
    {"CollinearOverlap", EDGE_EDGE, {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}}, INTERSECTING},
    {"CollinearSharedEnd", EDGE_EDGE, {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {3, 0, 0}}, TOUCHVERTEX},
    {"CollinearSameSegment", EDGE_EDGE, {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {0, 0, 0}}, TOUCHEDGE},
    {"CollinearInsideTheOther", EDGE_EDGE, {{0, 0, 0}, {4, 0, 0}, {1, 0, 0}, {2, 0, 0}},
     INTERSECTING},
    {"SegmentCrossesTheFace",
     TRI_EDGE,
     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, -1}, {1, 1, 1}},
     INTERSECTING},
    {"SegmentThroughAVertex",
     TRI_EDGE,
     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {-1, -1, -1}, {1, 1, 1}},
     TOUCHVERTEX},
    {"SegmentOnAnEdge", TRI_EDGE, {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 0, 0}, {0, 0, 0}}, TOUCHEDGE},
    {"SegmentInsideAnEdge",
     TRI_EDGE,
     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 0, 0}, {3, 0, 0}},
     INTERSECTING},
    {"TrianglesCross",
     TRI_TRI,
     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, -1}, {1, 1, 1}, {-2, -2, 0}},
     INTERSECTING},
    {"SharedVertexOnly",
     TRI_TRI,
     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 0}, {-1, -2, 3}, {-3, -1, 2}},
     TOUCHVERTEX},
    {"SharedEdgeInTwoPlanes",
     TRI_TRI,
     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 0}, {4, 0, 0}, {1, -2, 3}},
     TOUCHEDGE},
    {"SameTriangle",
     TRI_TRI,
     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 4, 0}, {0, 0, 0}, {4, 0, 0}},
     TOUCHFACE},
    {"VertexInsideAnEdge",
     TRI_TRI,
     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {2, 0, 0}, {2, -1, 3}, {3, -2, 1}},
     INTERSECTING},
    {"VertexInsideTheFace",
     TRI_TRI,
     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}, {1, 1, 3}, {2, -3, 2}},
     INTERSECTING},
    {"CoplanarOverlap",
     TRI_TRI,
     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}, {5, 1, 0}, {1, 5, 0}},
     INTERSECTING},
    // A triangle with three collinear corners has no plane: every
    // orientation against it is 0 and the classifier lifts a corner by the
    // perturbation unit. Its segment crosses the other triangle's edge.
    {"FlatTriangleAcrossAnEdgeEnds",
     TRI_TRI,
     {{F, F, F}, {F + 1, F, F}, {F + 2, F, F}, {F + 1.5, F - 1, F}, {F + 1.5, F + 1, F},
      {F + 6, F, F}},
     INTERSECTING},
};

class Intersection : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { exactinit(); }
  qembramesh m;

  int run(kind k, const std::vector<const double*>& p) const {
    switch (k) {
      case EDGE_EDGE:
        return m.edge_edge_cop_inter(p[0], p[1], p[2], p[3], kLift.data());
      case TRI_EDGE:
        return m.tri_edge_inter(p[0], p[1], p[2], p[3], p[4]);
      case TRI_TRI:
        return m.tri_tri_inter(p[0], p[1], p[2], p[3], p[4], p[5]);
    }
    return -1;
  }
};

TEST_P(Intersection, ExpectedKindInEveryOrder) {
  const Row& row = GetParam();
  const int na = row.k == EDGE_EDGE ? 2 : 3;
  const int nb = row.k == TRI_TRI ? 3 : 2;
  std::vector<int> a(na), b(nb);
  for (int i = 0; i < na; i++) a[i] = i;
  std::vector<std::vector<int>> firsts, seconds;
  do firsts.push_back(a); while (std::next_permutation(a.begin(), a.end()));
  for (int i = 0; i < nb; i++) b[i] = na + i;
  do seconds.push_back(b); while (std::next_permutation(b.begin(), b.end()));
  for (int swapped = 0; swapped < (na == nb ? 2 : 1); swapped++) {
    for (auto& f : firsts) {
      for (auto& s : seconds) {
        std::vector<const double*> p;
        for (int i : swapped ? s : f) p.push_back(row.pts[i].data());
        for (int i : swapped ? f : s) p.push_back(row.pts[i].data());
        std::string order;
        for (const double* q : p) order += std::to_string(int(q - row.pts[0].data()) / 3);
        ASSERT_STREQ(name(run(row.k, p)), name(row.expect)) << "order " << order;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Intersection, Intersection, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
