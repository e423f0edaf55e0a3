// The exact intersection classifiers, one table each: every row names the
// expected kind, and the result must not change when the corners of either
// object are permuted or the two objects are swapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"
#include "qembra/tests/meshbuilder.h"

using namespace QEMBRA_NS;
using namespace QEMBRA_NS::testing_mesh;

namespace {

typedef std::array<double, 3> P3;
typedef qembramesh::intersectionresult result;

// The value indexes the table directly, so the order of the names must follow the numeric values
// of the INTER_ constants, starting at 0. Both sides of the assertion in check go through here, so
// a failure shows two words instead of two numbers.
const char* name(int r) {
  static const char* n[] = {"INTER_APART", "INTER_ATVERTEX", "INTER_ATEDGE",
                            "INTER_SAMETRIANGLE", "INTER_CROSSING"};
  return n[r];
}

// Which classifier a row is for, and how its points group into objects.
enum kind { EDGE_VERT, TRI_VERT, EDGE_EDGE, TRI_EDGE_COP, TRI_EDGE, TRI_TRI };

// The kind fixes how many points a row needs, and check indexes pts without testing its size: 3
// for EDGE_VERT, 4 for TRI_VERT and EDGE_EDGE, 5 for both triangle and edge kinds, 6 for TRI_TRI.
struct Row {
  const char* name;
  std::vector<P3> pts;  // the objects' corners in argument order
  int expect;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Row;
// without it a parameter is printed as raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// The lifted point of the coplanar rows, which all lie in z = 0.
const P3 kLift = {0.1, 0.2, 5};

class Classify : public ::testing::Test {
protected:
  // exactinit sets up the exact predicates, so it must run before any classifier; what it returns
  // is kept as the mesh's epsilon.
  void SetUp() override { m.machineepsilon = exactinit(); }
  poolmesh pm{"Q"};
  // A reference into pm, which must stay declared above it, since members are initialised in the
  // order of their declaration.
  qembramesh& m = pm.m;

  // Only the three coplanar classifiers that turn around a point off the plane are handed kLift.
  // TRI_EDGE and TRI_TRI get none, even for rows whose objects share a plane.
  int run(kind k, const std::vector<const double*>& p) {
    const double* r = kLift.data();
    switch (k) {
      case EDGE_VERT:
        return m.edge_vert_col_inter(p[0], p[1], p[2]);
      case TRI_VERT:
        return m.tri_vert_cop_inter(p[0], p[1], p[2], p[3], r);
      case EDGE_EDGE:
        return m.edge_edge_cop_inter(p[0], p[1], p[2], p[3], r);
      case TRI_EDGE_COP:
        return m.tri_edge_cop_inter(p[0], p[1], p[2], p[3], p[4], r);
      case TRI_EDGE:
        return m.tri_edge_inter(p[0], p[1], p[2], p[3], p[4]);
      case TRI_TRI:
        return m.tri_tri_inter(p[0], p[1], p[2], p[3], p[4], p[5]);
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return -1;
  }

  // Every reordering that must keep the result: the corners within each
  // object, and for two objects of the same kind, the objects themselves.
  void check(kind k, const Row& row) {
    std::vector<int> sizes;
    switch (k) {
      case EDGE_VERT: sizes = {2, 1}; break;
      case TRI_VERT: sizes = {3, 1}; break;
      case EDGE_EDGE: sizes = {2, 2}; break;
      case TRI_EDGE_COP:
      case TRI_EDGE: sizes = {3, 2}; break;
      case TRI_TRI: sizes = {3, 3}; break;
    }
    // Each entry is one ordering of indices into row.pts. A TRI_TRI row makes 6 x 6 orderings,
    // doubled by the swap to 72 calls; a TRI_EDGE row makes 6 x 2 = 12.
    std::vector<std::vector<int>> first, second;
    std::vector<int> a(sizes[0]), b(sizes[1]);
    // Both lists must start ascending: next_permutation returns false once it wraps round to
    // sorted order, so a sorted start visits each ordering exactly once.
    for (int i = 0; i < sizes[0]; i++) a[i] = i;
    for (int i = 0; i < sizes[1]; i++) b[i] = sizes[0] + i;
    do first.push_back(a); while (std::next_permutation(a.begin(), a.end()));
    do second.push_back(b); while (std::next_permutation(b.begin(), b.end()));
    // Equal sizes occur only for two edges or two triangles. Swapping a triangle with an edge
    // would put corners in the wrong arguments.
    const bool swappable = sizes[0] == sizes[1];
    for (int sw = 0; sw < (swappable ? 2 : 1); sw++) {
      for (auto& f : first) {
        for (auto& s : second) {
          std::vector<const double*> p;
          for (int i : (sw ? s : f)) p.push_back(row.pts[i].data());
          for (int i : (sw ? f : s)) p.push_back(row.pts[i].data());
          // The label shown on a failure, such as "021|354 swapped". The first object's indices
          // come first even when its points were passed second.
          std::string order;
          for (int i : f) order += std::to_string(i);
          order += "|";
          for (int i : s) order += std::to_string(i);
          if (sw) order += " swapped";
          // ASSERT leaves check at the first wrong ordering, so a bad row reports once and not up
          // to 72 times.
          ASSERT_EQ(std::string(name(run(k, p))), name(row.expect)) << order;
        }
      }
    }
  }
};

// The rows have to be variadic: the preprocessor splits braced lists at their commas, and
// __VA_ARGS__ puts them back together. Row names become test names, so within a table they must be
// unique and hold only letters, digits and underscores.
#define CLASSIFIER_TABLE(Suite, Kind, ...)                                              \
  class Suite : public Classify, public ::testing::WithParamInterface<Row> {};          \
  TEST_P(Suite, ExpectedKindInEveryOrder) { check(Kind, GetParam()); }                  \
  INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::Values(__VA_ARGS__),                \
                           [](const ::testing::TestParamInfo<Row>& i) {                  \
                             return std::string(i.param.name);                           \
                           })

const int APART = qembramesh::INTER_APART, ATVERTEX = qembramesh::INTER_ATVERTEX,
          ATEDGE = qembramesh::INTER_ATEDGE, SAME = qembramesh::INTER_SAMETRIANGLE,
          CROSSING = qembramesh::INTER_CROSSING;

// All three points of a row lie on one line. Where x is equal throughout, y has to decide, and in
// z_only just z is left. An edge of no length is expected APART even from a vertex at the same
// place.
CLASSIFIER_TABLE(EdgeVertCol, EDGE_VERT,
                 Row{"before", {{0, 0, 0}, {2, 2, 0}, {-1, -1, 0}}, APART},
                 Row{"at_vertex", {{0, 0, 0}, {2, 2, 0}, {2, 2, 0}}, ATVERTEX},
                 Row{"inside", {{0, 0, 0}, {2, 2, 0}, {1, 1, 0}}, CROSSING},
                 Row{"beyond", {{0, 0, 0}, {2, 2, 0}, {3, 3, 0}}, APART},
                 Row{"vertical_uses_y", {{1, 0, 0}, {1, 4, 0}, {1, 3, 0}}, CROSSING},
                 Row{"z_only", {{1, 1, 0}, {1, 1, 4}, {1, 1, 4}}, ATVERTEX},
                 Row{"degenerate_edge", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, APART});

// A point inside a side counts as CROSSING; only a corner gives ATVERTEX. The point (5, 0, 0) is
// in line with the side along y = 0 but past its end at x = 4, so being flat against one side must
// not be enough.
CLASSIFIER_TABLE(TriVertCop, TRI_VERT,
                 Row{"inside", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}}, CROSSING},
                 Row{"on_edge", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {2, 0, 0}}, CROSSING},
                 Row{"at_vertex", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 4, 0}}, ATVERTEX},
                 Row{"outside", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {3, 3, 0}}, APART},
                 Row{"on_edge_line_outside", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {5, 0, 0}}, APART});

// Sharing just an end is ATVERTEX, while an end inside the other edge is CROSSING. On one line,
// 0..4 against 4..6 touches at a vertex, but 0..4 against 2..6 shares the stretch 2..4 and
// crosses.
CLASSIFIER_TABLE(EdgeEdgeCop, EDGE_EDGE,
                 Row{"crossing", {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}}, CROSSING},
                 Row{"endpoint_inside_other", {{0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2, 3, 0}}, CROSSING},
                 Row{"shared_endpoint", {{0, 0, 0}, {4, 0, 0}, {0, 0, 0}, {0, 3, 0}}, ATVERTEX},
                 Row{"same_edge", {{0, 0, 0}, {4, 1, 0}, {4, 1, 0}, {0, 0, 0}}, ATEDGE},
                 Row{"collinear_overlap", {{0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {6, 0, 0}}, CROSSING},
                 Row{"collinear_contains", {{1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {6, 0, 0}}, CROSSING},
                 Row{"collinear_touch", {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {6, 0, 0}}, ATVERTEX},
                 Row{"collinear_apart", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {6, 0, 0}}, APART},
                 Row{"parallel", {{0, 0, 0}, {4, 0, 0}, {0, 1, 0}, {4, 1, 0}}, APART},
                 Row{"short_of_it", {{0, 0, 0}, {4, 0, 0}, {2, 1, 0}, {2, 3, 0}}, APART});

// ATEDGE needs the whole side: the edge from x = 2 to 6 covers only the part 2..4 of the side
// along y = 0, so it is CROSSING.
CLASSIFIER_TABLE(TriEdgeCop, TRI_EDGE_COP,
                 Row{"side_of_triangle", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 4, 0}, {4, 0, 0}}, ATEDGE},
                 Row{"inside", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}, {2, 1, 0}}, CROSSING},
                 Row{"across_a_side", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}, {5, 1, 0}}, CROSSING},
                 Row{"touches_a_vertex", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 0, 0}, {6, 1, 0}}, ATVERTEX},
                 Row{"along_a_side_partly", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {2, 0, 0}, {6, 0, 0}}, CROSSING},
                 Row{"apart", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {3, 3, 0}, {5, 2, 0}}, APART});

// What counts is where the edge meets the plane: from (-1, -1, -1) to (1, 1, 1) that is the corner
// (0, 0, 0), hence ATVERTEX, though no end of the edge is there. The last two rows lie in the
// plane and must agree with the coplanar table.
CLASSIFIER_TABLE(TriEdge, TRI_EDGE,
                 Row{"piercing", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, -1}, {1, 1, 1}}, CROSSING},
                 Row{"through_a_vertex", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {-1, -1, -1}, {1, 1, 1}}, ATVERTEX},
                 Row{"through_a_side", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {2, 0, -1}, {2, 0, 1}}, CROSSING},
                 Row{"endpoint_inside", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}, {1, 1, 3}}, CROSSING},
                 Row{"endpoint_at_vertex", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 0, 0}, {1, 1, 3}}, ATVERTEX},
                 Row{"both_above", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 1}, {1, 1, 3}}, APART},
                 Row{"misses_beside", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {3, 3, -1}, {3, 3, 1}}, APART},
                 Row{"in_plane_on_a_side", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 0}, {4, 0, 0}}, ATEDGE},
                 Row{"in_plane_inside", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}, {2, 1, 0}}, CROSSING});

// Corners of the tiny triangles: 1 + k 2^-40, so small that the normal
// (about 2^-80) cannot move a corner and the lifted point is pushed off.
const double u40 = std::ldexp(1.0, -40);
// A shared edge is ATEDGE unless the triangles also overlap, as in the folded row. In
// plane_cut_outside the second triangle does cut z = 0, but from (5.5, 5) to (5, 5.5), clear of
// the first. In the tiny rows the normal is 16 x 2^-80 = 2^-76 long, far below the spacing of
// doubles near 1, so adding it to a corner changes nothing.
CLASSIFIER_TABLE(
    TriTri, TRI_TRI,
    Row{"crossing", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, -1}, {1, 1, 2}, {2, 1, -1}}, CROSSING},
    Row{"shared_edge", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 0, 0}, {0, 4, 0}, {3, 3, 2}}, ATEDGE},
    Row{"shared_edge_coplanar", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}}, ATEDGE},
    // Folded onto the first across the shared edge: the apex lies inside it.
    Row{"shared_edge_folded", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}}, CROSSING},
    Row{"shared_vertex", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 0, 0}, {5, 1, 1}, {6, -1, 2}}, ATVERTEX},
    Row{"shared_vertex_coplanar", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 0, 0}, {6, 0, 0}, {6, 2, 0}}, ATVERTEX},
    Row{"same_triangle", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 4, 0}, {0, 0, 0}, {4, 0, 0}}, SAME},
    Row{"vertex_inside_an_edge", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {2, 0, 0}, {2, -2, 1}, {3, -2, -1}}, CROSSING},
    Row{"vertex_on_face", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}, {1, 1, 2}, {2, 1, 2}}, CROSSING},
    Row{"partial_coplanar_overlap", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}, {5, 1, 0}, {1, 5, 0}}, CROSSING},
    Row{"coplanar_part_of_an_edge", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {2, 0, 0}, {6, 0, 0}, {4, -3, 0}}, CROSSING},
    Row{"coplanar_apart", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {3, 3, 0}, {5, 3, 0}, {3, 5, 0}}, APART},
    Row{"parallel_planes", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 1}, {4, 0, 1}, {0, 4, 1}}, APART},
    Row{"plane_cut_outside", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {5, 5, -1}, {6, 5, 1}, {5, 6, 1}}, APART},
    Row{"tiny_normal_lifting",
        {{1, 1, 1}, {1 + 4 * u40, 1, 1}, {1, 1 + 4 * u40, 1},
         {1 + u40, 1 + u40, 1}, {1 + 8 * u40, 1 + u40, 1}, {1 + u40, 1 + 8 * u40, 1}},
        CROSSING},
    Row{"tiny_normal_shared_edge",
        {{1, 1, 1}, {1 + 4 * u40, 1, 1}, {1, 1 + 4 * u40, 1},
         {1 + 4 * u40, 1, 1}, {1, 1 + 4 * u40, 1}, {1 + 4 * u40, 1 + 4 * u40, 1}},
        ATEDGE});

// The handle form asks the same question of the handle's face.
TEST_F(Classify, TritritestUsesTheHandlesFace) {
  P3 a = {0, 0, 0}, b = {4, 0, 0}, c = {0, 4, 0}, d = {0, 0, 4};
  P3 p = {1, 1, -1}, q = {1, 1, 2}, r = {2, 1, -1}, s = {5, 5, -1};
  // A bare tetrahedron record: slots 4 to 7 hold the corners and the rest stay null.
  double* rec[14] = {};
  rec[4] = a.data();
  rec[5] = b.data();
  rec[6] = c.data();
  rec[7] = d.data();
  qembramesh::triface t;
  t.tet = rec;
  // The loop's work is all in its header: it leaves t.loc at the face whose opposite corner has
  // index 3.
  for (t.loc = 0; qembramesh::loc2oppo[t.loc] != 3; t.loc++) {
  }
  // The side from p to q pierces z = 0 at (1, 1, 0), inside a, b, c. In the next call all three
  // corners have z = -1, so nothing reaches that plane.
  EXPECT_TRUE(m.tritritest(&t, p.data(), q.data(), r.data()));
  EXPECT_FALSE(m.tritritest(&t, p.data(), s.data(), r.data()));
}

// Without the machine epsilon the lifting still ends (a step of 2^-53).
TEST_F(Classify, TinyNormalLiftingWithoutMachineEpsilon) {
  // Cleared only after SetUp has run exactinit, so the predicates themselves are still set up.
  m.machineepsilon = 0;
  P3 a = {1, 1, 1}, b = {1 + 4 * u40, 1, 1}, c = {1, 1 + 4 * u40, 1};
  // Both ends lie in the triangle's own plane and inside it: in units of u40 their offsets add up
  // to 2 and 3, below the 4 of the slanted side. That forces the lifting and makes CROSSING the
  // answer.
  P3 p = {1 + u40, 1 + u40, 1}, q = {1 + 2 * u40, 1 + u40, 1};
  EXPECT_EQ(m.tri_edge_inter(a.data(), b.data(), c.data(), p.data(), q.data()), CROSSING);
}

}  // namespace
