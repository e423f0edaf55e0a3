// Moving a point inside its star: a star whose every move inverts a
// tetrahedron, a point pulled off-centre that moves back and lowers the
// star's worst aspect ratio, a key the new star would exceed, the move
// along a segment; and which corners of a sliver may be smoothed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "qembra/cavity/cavity_lists.h"
#include "qembra/optimise/tests/optimise_fixture.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::badface badface;
typedef qembramesh::triface triface;
typedef qembramesh::point point;

// Six tips on the axes (points 0 to 5: +x, -x, +y, -y, +z, -z) around the
// centre point 6 at `centre`, one tetrahedron per octant.
meshinput octahedron(const std::array<double, 3>& centre) {
  meshinput d;
  d.points = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, centre};
  for (int x : {0, 1}) {
    for (int y : {2, 3}) {
      for (int z : {4, 5}) d.tets.push_back({x, y, z, 6});
    }
  }
  return d;
}

// A cube of half-width r around the origin (points 0 to 7) with a
// pyramid to a tip at distance 1 on each face (points 8 to 13); the
// centre point 14 near the origin. The planes of all 24 faces pass within
// about r of the origin, so a step of a hundredth towards any face leaves
// the star.
meshinput spikystar(double r, const std::array<double, 3>& centre) {
  meshinput d;
  for (int i = 0; i < 8; i++) {
    d.points.push_back({i & 1 ? r : -r, i & 2 ? r : -r, i & 4 ? r : -r});
  }
  for (int axis = 0; axis < 3; axis++) {
    for (int side = 0; side < 2; side++) {
      std::array<double, 3> tip = {0, 0, 0};
      tip[axis] = side ? 1 : -1;
      d.points.push_back(tip);
      const int t = (int)d.points.size() - 1;
      // The cube face's corners in cyclic order.
      const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3), w = side << axis;
      const int face[4] = {w, w | u, w | u | v, w | v};
      for (int k = 0; k < 4; k++) d.tets.push_back({t, face[k], face[(k + 1) % 4], 14});
    }
  }
  d.points.push_back(centre);
  return d;
}

// A star handle at the even version: p lies on the negative side.
triface starface(qembramesh::list* star, int i) {
  triface t = cavitylists::tetitem(star, i);
  t.ver &= ~1;
  return t;
}

// The star of point p: every tetrahedron at it, faces opposite it.
void gatherstar(builtmesh& bm, point p, qembramesh::list* star) {
  for (qembramesh::tetrahedron t : bm.tets) {
    if (qembramesh::cornerslot(t, p) < 0) continue;
    triface h{t, 0, 0};
    star->append(&h);
    bm.m.formstarpolyhedron(p, star, nullptr, false);
    return;
  }
}

// Whether the step of a hundredth from p towards the centroid of every
// star face leaves p on the wrong side of some face.
bool everystepinverts(qembramesh::list* star, point p) {
  for (int j = 0; j < star->len(); j++) {
    const triface f = starface(star, j);
    double step[3];
    for (int k = 0; k < 3; k++) {
      const double target =
          (qembramesh::org(f)[k] + qembramesh::dest(f)[k] + qembramesh::apex(f)[k]) / 3.0;
      step[k] = p[k] + 0.01 * (target - p[k]);
    }
    bool inverts = false;
    for (int i = 0; i < star->len(); i++) {
      const triface t = starface(star, i);
      inverts |= orientation(qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t), step) >= 0;
    }
    if (!inverts) return false;
  }
  return true;
}

double worstratio(builtmesh& bm, point p, qembramesh::list* star) {
  double worst = 0;
  for (int i = 0; i < star->len(); i++) {
    const triface t = starface(star, i);
    worst = std::max(worst, bm.m.tetaspectratio(qembramesh::org(t), qembramesh::dest(t),
                                                qembramesh::apex(t), p));
  }
  return worst;
}

// The cosine of the largest dihedral angle of the star, from plain vector
// arithmetic.
double worstcosine(qembramesh::list* star, point p) {
  static const int edges[6][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2},
                                  {1, 2, 0, 3}, {1, 3, 0, 2}, {2, 3, 0, 1}};
  double worst = 0;
  for (int i = 0; i < star->len(); i++) {
    const triface t = starface(star, i);
    const point c[4] = {qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t), p};
    for (const auto& e : edges) {
      worst = std::max(worst, dihedralangle(c[e[0]], c[e[1]], c[e[2]], c[e[3]]));
    }
  }
  return std::cos(worst * M_PI / 180.0);
}

struct smoothcase {
  const char* name;
  std::function<meshinput()> star;
  int point;          // the point to move
  int e1, e2;         // segment ends, -1 for a volume point
  double keydegrees;  // the sliver's angle, 0 for no key
  bool stepsinvert;   // every first step inverts a tetrahedron
  bool moved;
};
void PrintTo(const smoothcase& c, std::ostream* os) { *os << c.name; }

const smoothcase smoothcases[] = {
    // Near a corner of the small cube most steps would lower the worst
    // ratio, but only by inverting a tetrahedron.
    {"every_step_inverts", [] { return spikystar(0.001, {0.00099, 0, 0.00099}); }, 14, -1, -1, 0,
     true, false},
    {"off_centre_moves_back", [] { return octahedron({0.3, 0.2, 0.1}); }, 6, -1, -1, 0, false, true},
    {"key_kept", [] { return octahedron({0.3, 0.2, 0.1}); }, 6, -1, -1, 179, false, true},
    // No position near the centre of an octahedron has all dihedral
    // angles below 60 degrees.
    {"key_exceeded", [] { return octahedron({0.3, 0.2, 0.1}); }, 6, -1, -1, 60, false, false},
    {"along_a_segment", [] { return octahedron({0, 0, 0.4}); }, 6, 5, 4, 0, false, true},
};

class OptimiseSmoothPointTest : public ::testing::TestWithParam<smoothcase> {};

TEST_P(OptimiseSmoothPointTest, MovedOnlyToABetterPlace) {
  const smoothcase& c = GetParam();
  exactinit();
  builtmesh bm(c.star());
  bm.b.verbose = 2;
  const point p = bm.pts[c.point];
  const std::array<double, 3> was = {p[0], p[1], p[2]};
  qembramesh::list star((int)sizeof(triface), nullptr, 256, 128);
  gatherstar(bm, p, &star);
  const double before = worstratio(bm, p, &star);
  // The row's premise, independent of the search.
  ASSERT_EQ(everystepinverts(&star, p), c.stepsinvert);
  const bool segment = c.e1 >= 0;
  const point e1 = segment ? bm.pts[c.e1] : nullptr, e2 = segment ? bm.pts[c.e2] : nullptr;
  double key = std::cos(c.keydegrees * M_PI / 180.0);
  bool moved = false;
  std::string out;
  thrown([&] { moved = bm.m.smoothpoint(p, e1, e2, &star, false, c.keydegrees > 0 ? &key : nullptr); },
         &out);
  ASSERT_EQ(moved, c.moved) << out;
  EXPECT_EQ(bm.m.smoothsegpoints, moved && segment ? 1 : 0);
  EXPECT_EQ(bm.m.smoothvolpoints, moved && !segment ? 1 : 0);
  if (!moved) {
    EXPECT_EQ((std::array<double, 3>{p[0], p[1], p[2]}), was);
    EXPECT_NE(out.find("    Not smoothed.\n"), std::string::npos) << out;
    return;
  }
  EXPECT_LT(worstratio(bm, p, &star), before);
  for (int i = 0; i < star.len(); i++) {
    const triface t = starface(&star, i);
    EXPECT_LT(orientation(qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t), p), 0.0);
  }
  if (c.keydegrees > 0) {
    EXPECT_NEAR(key, worstcosine(&star, p), 1e-9);
  }
  if (segment) {
    // Along the axis: only the height changes, towards the centre.
    EXPECT_EQ(p[0], 0.0);
    EXPECT_EQ(p[1], 0.0);
    EXPECT_LT(std::fabs(p[2]), was[2]);
  }
  EXPECT_NE(out.find("    Move to new location ("), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Optimise, OptimiseSmoothPointTest, ::testing::ValuesIn(smoothcases));

struct corncase {
  const char* name;
  qembramesh::pointkind type;  // of the centre point
  bool afterinput;             // the centre point added after the input
  bool smoothed;
};
void PrintTo(const corncase& c, std::ostream* os) { *os << c.name; }

const corncase corncases[] = {
    {"input_point", qembramesh::VOLUMEPOINT, false, false},
    {"segment_steiner_point", qembramesh::SEGSTEINERPOINT, true, false},
    {"facet_steiner_point", qembramesh::FACETPOINT, true, false},
    {"free_volume_steiner_point", qembramesh::VOLUMEPOINT, true, true},
};

class OptimiseSmoothSliverTest : public ::testing::TestWithParam<corncase> {};

// The centre of an octahedron close to one face: the tetrahedron on that
// face is a sliver with its bad edge at the centre.
TEST_P(OptimiseSmoothSliverTest, OnlyAFreeSteinerCornerMoves) {
  const corncase& c = GetParam();
  exactinit();
  builtmesh bm(octahedron({0.32, 0.32, 0.33}));
  sliverpool slivers(bm.m);
  bm.m.cosmaxdihed = std::cos(165 * M_PI / 180.0);
  const point p = bm.pts[6];
  bm.m.setpointtype(p, c.type);
  const int inputcount = bm.in.numberofpoints;
  if (c.afterinput) bm.in.numberofpoints = 6;
  badface rec = sliverat(bm, 6, 0, 2);
  const double sliverangle = std::acos(rec.key) * 180 / M_PI;
  ASSERT_GT(sliverangle, 165.0);
  const std::array<double, 3> was = {p[0], p[1], p[2]};
  qembramesh::list star((int)sizeof(triface), nullptr, 256, 128);
  bool smoothed = false;
  std::string out;
  thrown([&] { smoothed = bm.m.smoothsliver(&rec, &star); }, &out);
  bm.in.numberofpoints = inputcount;
  EXPECT_EQ(smoothed, c.smoothed) << out;
  EXPECT_EQ(star.len(), 0);
  if (!c.smoothed) {
    EXPECT_EQ((std::array<double, 3>{p[0], p[1], p[2]}), was);
    EXPECT_EQ(slivers.records().size(), 0u);
    return;
  }
  EXPECT_NE((std::array<double, 3>{p[0], p[1], p[2]}), was);
  EXPECT_LT(largestdihedral(bm.m), sliverangle);
  expectconsistent(bm.m);
}

INSTANTIATE_TEST_SUITE_P(Optimise, OptimiseSmoothSliverTest, ::testing::ValuesIn(corncases));

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
