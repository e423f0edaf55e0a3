// The incremental construction on point sets: degenerate sets refused with
// their messages, duplicates and near duplicates, points outside the hull,
// a random cloud. Every result is checked against exact rational signs:
// consistent bonds, every inner face empty-sphere, the hull convex and
// holding every point, the volume that of the hull.
#include "qembra141/insertion/tests/meshcheck.h"
#include "qembra141/tests/meshbuilder.h"
#pragma push_macro("QEMBRA_VERSION")
#pragma push_macro("QEMBRA_NS")
#undef QEMBRA_VERSION
#define QEMBRA_VERSION 141
#include "qembra/tests/exactgeom.h"
#pragma pop_macro("QEMBRA_NS")
#pragma pop_macro("QEMBRA_VERSION")

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "vxtest/exactsigns.h"
#include "vxtest/volumesum.h"

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::meshinput;
using testing_mesh::occurrences;
using testing_mesh::thrown;
using testing_mesh::xyz;
typedef qembramesh Q;
typedef Q::point point;

const int kDuplicate = 1, kVolumeVertex = 7;

xyz at(const double* p) { return {p[0], p[1], p[2]}; }

// The faults of a finished tetrahedralization of the live points: a
// consistent mesh, every inner face empty-sphere, every point on or inside
// every hull face, and the volume the hull faces enclose equal to the
// tetrahedra's.
std::string delaunayfaults(Q& m, const std::set<point>& pending = {}) {
  std::ostringstream bad;
  bad << testing_mesh::checkmesh(m);
  std::vector<point> vertices;
  m.pointpool->traversalinit();
  while (point p = m.pointtraverse()) {
    if (m.pointtype(p) != kDuplicate && !pending.count(p)) vertices.push_back(p);
  }
  vxtest::volumesum enclosed6;
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) {
    for (int loc = 0; loc < 4; loc++) {
      Q::triface f{t, loc, 0}, n;
      Q::sym(f, n);
      const xyz a = at(Q::org(f)), b = at(Q::dest(f)), c = at(Q::apex(f)), d = at(Q::oppo(f));
      if (n.tet != m.dummytet) {
        if (testing_mesh::insphereq(a, b, c, d, at(Q::oppo(n))) > 0) {
          bad << "face (" << m.pointmark(Q::org(f)) << ", " << m.pointmark(Q::dest(f)) << ", "
              << m.pointmark(Q::apex(f)) << ") not locally Delaunay\n";
        }
        continue;
      }
      for (point p : vertices) {
        if (testing_mesh::orientq(a, b, c, at(p)) > 0) {
          bad << "point " << m.pointmark(p) << " outside a hull face\n";
        }
      }
      // Six times the signed volume of the face with the origin: the hull
      // faces, all turned alike, add up to the volume they enclose.
      const double origin[3] = {0, 0, 0};
      enclosed6.add(a.data(), b.data(), c.data(), origin);
    }
  }
  const mpq_class volume6 = testing_mesh::exactvolume6(m);
  const mpq_class enclosed = abs(enclosed6.value());
  if (enclosed != volume6) bad << "the hull encloses " << enclosed << ", the tetrahedra fill " << volume6 << "\n";
  return bad.str();
}

meshinput pointset(std::vector<std::array<double, 3>> pts, const std::string& switches) {
  meshinput d;
  d.points = std::move(pts);
  d.switches = switches;
  return d;
}

std::vector<std::array<double, 3>> cubecorners() {
  std::vector<std::array<double, 3>> p;
  for (int i = 0; i < 8; i++)
    p.push_back({(double)(i & 1), (double)((i >> 1) & 1), (double)(i >> 2)});
  return p;
}

// --------------------------------------------------- degenerate point sets
struct degeneraterow {
  const char* name;
  std::vector<std::array<double, 3>> points;
  std::string switches;
  const char* message;  // "" when a tetrahedralization is made
  int dim;
  long used;  // points given to the construction (0: all, through delaunizevertices)
};
void PrintTo(const degeneraterow& r, std::ostream* os) { *os << r.name; }

const degeneraterow degeneraterows[] = {
    // A box of size 0 is refused before; a point far away makes the box.
    {"one_point", {{1, 2, 3}, {0, 0, 0}}, "", "\nAll points seem to be identical.\n", 3, 1},
    {"five_copies",
     {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {0, 0, 0}},
     "",
     "\nAll points seem to be identical.\n",
     3,
     5},
    {"five_within_tolerance",
     {{1, 2, 3}, {1, 2, 3 + 1e-9}, {1, 2 - 1e-9, 3}, {1, 2, 3}, {1 + 1e-9, 2, 3}, {0, 0, 0}},
     "",
     "\nAll points seem to be identical.\n",
     3,
     5},
    {"collinear",
     {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {2, 2, 2}, {0.5, 0.5, 0.5}},
     "",
     "\nAll points seem to be collinear.\n",
     3,
     0},
    // Off the line at angles whose cosines are within the tolerance of
    // one, yet far farther from it than the tolerance: flat, not on a line.
    {"off_a_line_by_the_angle_alone",
     {{0, 0, 0}, {1, 0, 0}, {2, 1e-6, 0}, {3, 0, 1e-6}},
     "",
     "\nAll points seem to be coplanar.\n",
     2,
     0},
    {"coplanar",
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5, 0.25, 0}},
     "",
     "\nAll points seem to be coplanar.\n",
     2,
     0},
    {"coplanar_plc", {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {2, 4, 0}, {0.5, 0.25, 0}}, "p", "", 2, 0},
    {"cube_corners", cubecorners(), "", "", 3, 0},
};

class DelaunayDegenerate : public ::testing::TestWithParam<degeneraterow> {};

TEST_P(DelaunayDegenerate, MessageOrMesh) {
  const degeneraterow& r = GetParam();
  builtmesh bm(pointset(r.points, r.switches + "Q"));
  Q& m = bm.m;
  std::string out;
  long hull = -1;
  ASSERT_EQ(thrown(
                [&] {
                  if (r.used == 0) {
                    hull = m.delaunizevertices();
                    return;
                  }
                  std::vector<point> some(bm.pts.begin(), bm.pts.begin() + r.used);
                  Q::queue q(sizeof(Q::badface));
                  m.incrflipdelaunay(nullptr, some.data(), r.used, true, false, 1e-8, &q);
                  hull = m.hullfacecount;
                },
                &out),
            0);
  EXPECT_EQ(m.input->mesh_dim, r.dim);
  if (r.message[0] != '\0') {
    EXPECT_EQ(out, r.message);
    EXPECT_EQ(m.tetpool->livecount, 0);
    EXPECT_EQ(hull, 0);
    return;
  }
  EXPECT_EQ(out, "");
  EXPECT_EQ(hull, m.hullfacecount);
  EXPECT_EQ(delaunayfaults(m), "");
  if (r.dim == 2) {
    // The made-up corner lies above the plane by a sixth of the extents
    // summed, and is a vertex.
    ASSERT_NE(m.abovepoint, nullptr);
    EXPECT_DOUBLE_EQ(std::fabs(m.abovepoint[2]), (2.0 + 4.0 + 0.0) / 6.0);
    EXPECT_EQ(m.pointtype(m.abovepoint), kVolumeVertex);
    EXPECT_EQ(m.pointpool->livecount, (long)r.points.size() + 1);
  } else {
    EXPECT_EQ(testing_mesh::exactvolume6(m), 6);
  }
  m.pointpool->traversalinit();
  while (point p = m.pointtraverse()) EXPECT_EQ(m.pointtype(p), kVolumeVertex);
}

INSTANTIATE_TEST_SUITE_P(Rows, DelaunayDegenerate, ::testing::ValuesIn(degeneraterows),
                         [](const ::testing::TestParamInfo<degeneraterow>& i) {
                           return std::string(i.param.name);
                         });

// --------------------------------------------------- duplicates
struct duplicaterow {
  const char* name;
  double offset;  // of the extra point from corner 0 along x, in eps x L
  std::string switches;
  bool stl;
  const char* warning;  // its words before the first number; "" none
  bool merged;          // the extra point (or the corner) is not a vertex
  long counted;
};
void PrintTo(const duplicaterow& r, std::ostream* os) { *os << r.name; }

const duplicaterow duplicaterows[] = {
    {"exact", 0.0, "", false, "Warning:  Point ", true, 1},
    {"exact_plc", 0.0, "p", false, "Warning:  Point ", true, 1},
    {"exact_quiet", 0.0, "Q", false, "", true, 1},
    {"exact_stl", 0.0, "", true, "", true, 1},
    {"near_half_plc", 0.5, "p", false, "Warning:  Point ", true, 1},
    {"near_half_stl", 0.5, "p", true, "", true, 0},
    {"near_half_without_p", 0.5, "", false, "", false, 0},
    {"near_exactly_plc", 1.0, "p", false, "", false, 0},
};

class DelaunayDuplicate : public ::testing::TestWithParam<duplicaterow> {};

TEST_P(DelaunayDuplicate, WarnedCountedMarked) {
  const duplicaterow& r = GetParam();
  std::vector<std::array<double, 3>> pts = cubecorners();
  // The box diagonal and the tolerance as the mesh computes them.
  const double d = r.offset == 0.0 ? 0.0 : r.offset * (1e-8 * std::sqrt(3.0));
  pts.push_back({d, 0, 0});
  builtmesh bm(pointset(pts, r.switches));
  Q& m = bm.m;
  ASSERT_EQ(m.bboxdiagonal, std::sqrt(3.0));
  if (r.stl) m.behavior->inputkind = qembrabehavior::INPUTSTL;
  std::string out;
  ASSERT_EQ(thrown([&] { m.delaunizevertices(); }, &out), 0);
  EXPECT_EQ(delaunayfaults(m), "");
  EXPECT_EQ(m.duplicatecount, r.counted);
  const point corner = bm.pts[0], extra = bm.pts[8];
  const int a = m.pointmark(corner), b = m.pointmark(extra);
  const bool cornerdup = m.pointtype(corner) == kDuplicate,
             extradup = m.pointtype(extra) == kDuplicate;
  EXPECT_EQ(cornerdup || extradup, r.merged);
  EXPECT_FALSE(cornerdup && extradup);
  if (r.merged && (m.behavior->plcinput)) {
    EXPECT_EQ(cornerdup ? m.point2ppt(corner) : m.point2ppt(extra), cornerdup ? extra : corner);
  }
  const char* what = r.offset == 0.0 ? "identical with" : "unified to";
  const std::string kept = extradup ? std::to_string(a) : std::to_string(b);
  const std::string gone = extradup ? std::to_string(b) : std::to_string(a);
  const std::string line = "Warning:  Point " + gone + " is " + what + " point " + kept + ".\n";
  EXPECT_EQ(occurrences(out, "Warning:"), r.warning[0] != '\0' ? 1 : 0) << out;
  if (r.warning[0] != '\0') {
    EXPECT_EQ(occurrences(out, line), 1) << out;
  }
  long vertices = 0;
  m.tetpool->traversalinit();
  std::set<point> used;
  while (Q::tetrahedron t = m.tetrahedrontraverse()) used.insert(t + 4, t + 8);
  vertices = (long)used.size();
  EXPECT_EQ(vertices, r.merged ? 8 : 9);
}

INSTANTIATE_TEST_SUITE_P(Rows, DelaunayDuplicate, ::testing::ValuesIn(duplicaterows),
                         [](const ::testing::TestParamInfo<duplicaterow>& i) {
                           return std::string(i.param.name);
                         });

// --------------------------------------------------- outside the hull
// A tetrahedron and a point beyond one of its edges, which sees the two
// faces at that edge; then a point that sees faces of several tetrahedra.
TEST(DelaunayHull, PointSeeingTwoFaces) {
  builtmesh bm(
      pointset({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}, {3, 3, -1}, {-1, -1, -1}}, "Q"));
  Q& m = bm.m;
  point order[4] = {bm.pts[0], bm.pts[1], bm.pts[2], bm.pts[3]};
  Q::queue q(sizeof(Q::badface));
  m.incrflipdelaunay(nullptr, order, 4, false, false, 1e-8, &q);
  ASSERT_EQ(m.tetpool->livecount, 1);
  ASSERT_EQ(m.hullfacecount, 4);

  Q::triface h;
  ASSERT_EQ(m.locate(bm.pts[4], &h), Q::OUTSIDE);
  int visible = 0;
  Q::tetrahedron first = bm.m.dummytet;
  m.tetpool->traversalinit();
  first = m.tetrahedrontraverse();
  for (int loc = 0; loc < 4; loc++) {
    Q::triface f{first, loc, 0};
    visible +=
        testing_mesh::orientq(at(Q::org(f)), at(Q::dest(f)), at(Q::apex(f)), at(bm.pts[4])) > 0;
  }
  ASSERT_EQ(visible, 2);
  m.inserthullsite(bm.pts[4], &h, &q);
  EXPECT_EQ(m.tetpool->livecount, 1 + visible);
  // Each visible face is covered, each of the four hull edges around the
  // visible region gets one new hull face; queued are the covered faces.
  EXPECT_EQ(m.hullfacecount, 4 - visible + 4);
  EXPECT_EQ(q.len(), visible);
  EXPECT_EQ(testing_mesh::checkmesh(m), "");
  m.flip(&q, nullptr);
  EXPECT_EQ(delaunayfaults(m, {bm.pts[5]}), "");

  // The sixth point sees the faces of several tetrahedra.
  h = Q::triface();
  ASSERT_EQ(m.locate(bm.pts[5], &h), Q::OUTSIDE);
  const long tets = m.tetpool->livecount;
  m.inserthullsite(bm.pts[5], &h, &q);
  EXPECT_GT(m.tetpool->livecount, tets + 1);
  EXPECT_EQ(testing_mesh::checkmesh(m), "");
  m.flip(&q, nullptr);
  EXPECT_EQ(delaunayfaults(m), "");
}

// --------------------------------------------------- a random cloud
meshinput cloud(int n, const std::string& switches, bool lattice = true) {
  std::mt19937 gen(20261215);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<std::array<double, 3>> pts;
  for (int i = 0; i < n; i++) pts.push_back({u(gen), u(gen), u(gen)});
  // A few exactly cospherical and coplanar ones: lattice points.
  for (int i = 0; i < (lattice ? 27 : 0); i++)
    pts.push_back({(double)(i % 3) - 1, (double)(i / 3 % 3) - 1, (double)(i / 9) - 1});
  return pointset(pts, switches);
}

TEST(DelaunayCloud, ValidAndRepeatable) {
  builtmesh bm(cloud(300, "V"));
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.delaunizevertices(); }, &out), 0);
  Q& m = bm.m;
  EXPECT_EQ(delaunayfaults(m), "");
  EXPECT_EQ(testing_mesh::exactvolume6(m), 6 * 8);
  EXPECT_EQ(m.duplicatecount, 0);
  char line[160];
  std::snprintf(line, sizeof line, "  %ld Flips (T23 %ld, T32 %ld, T22 %ld, T44 %ld)\n",
                m.flip23s + m.flip32s + m.flip22s + m.flip44s, m.flip23s, m.flip32s, m.flip22s,
                m.flip44s);
  EXPECT_EQ(occurrences(out, line), 1) << out;
  EXPECT_GT(m.flip23s, 0);
  EXPECT_EQ(occurrences(out, "Constructing Delaunay tetrahedralization.\n"), 1);
  EXPECT_EQ(occurrences(out, "  Creating initial tetrahedralization.\n"), 1);
  EXPECT_EQ(occurrences(out, "  Incrementally inserting points.\n"), 1);

  builtmesh again(cloud(300, "Q"));
  std::string quiet;
  ASSERT_EQ(thrown([&] { again.m.delaunizevertices(); }, &quiet), 0);
  EXPECT_EQ(quiet, "");
  EXPECT_EQ(testing_mesh::describemesh(again.m), testing_mesh::describemesh(m));

  // Points in general position, in input order and by walking from the
  // last point: the same tetrahedralization as in the shuffled order.
  builtmesh shuffled(cloud(300, "Q", false));
  ASSERT_EQ(thrown([&] { shuffled.m.delaunizevertices(); }, &quiet), 0);
  builtmesh walked(cloud(300, "Q", false));
  std::vector<point> inputorder = walked.pts;
  Q::queue q(sizeof(Q::badface));
  walked.m.incrflipdelaunay(nullptr, inputorder.data(), (long)inputorder.size(), false, false, 1e-8,
                            &q);
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(delaunayfaults(walked.m), "");
  EXPECT_EQ(delaunayfaults(shuffled.m), "");
  EXPECT_EQ(testing_mesh::describemesh(walked.m), testing_mesh::describemesh(shuffled.m));
}

// The insertion order is the inside-out shuffle drawn from seed 0: of two
// copies of a point, the one later in that order is the duplicate.
TEST(DelaunayOrder, ShuffleFromSeedZero) {
  const std::vector<std::array<double, 3>> pts = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0},    {0, 0, 1},
                                                  {1, 1, 1}, {0, 0, 0}, {0.5, 0.5, 2}};
  Q draws;
  std::vector<int> order;
  for (int i = 1; i <= (int)pts.size(); i++) {
    const int j = (int)draws.randomnation((uint32_t)i);
    order.push_back(-1);
    order[i - 1] = order[j];
    order[j] = i - 1;
  }
  const auto later =
      std::find(order.begin(), order.end(), 0) < std::find(order.begin(), order.end(), 5) ? 5 : 0;
  builtmesh bm(pointset(pts, ""));
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.delaunizevertices(); }, &out), 0);
  const std::string line = "Warning:  Point " + std::to_string(later) +
                           " is identical with point " + std::to_string(5 - later) + ".\n";
  EXPECT_EQ(occurrences(out, line), 1) << out;
  EXPECT_EQ(bm.m.pointtype(bm.pts[later]), kDuplicate);
  EXPECT_EQ(delaunayfaults(bm.m), "");
}

// --------------------------------------------------- single insertions
struct siterow {
  const char* name;
  std::array<double, 3> where;
  bool approx;
  Q::insertsiteresult result;
};
void PrintTo(const siterow& r, std::ostream* os) { *os << r.name; }

const siterow siterows[] = {
    {"inside", {0.25, 0.5, 0.125}, false, Q::SUCCESSINTET},
    {"on_vertex", {1, 1, 1}, false, Q::DUPLICATESITE},
    {"outside", {2, 0.5, 0.5}, false, Q::OUTSIDESITE},
    {"on_hull_edge", {0.5, 0, 0}, false, Q::SUCCESSONEDGE},
    {"near_vertex_exact", {3e-12, 1e-12, 5e-12}, false, Q::SUCCESSINTET},
    {"near_vertex_snapped", {3e-12, 1e-12, 5e-12}, true, Q::DUPLICATESITE},
};

class DelaunaySite : public ::testing::TestWithParam<siterow> {};

TEST_P(DelaunaySite, InsertedAndUndone) {
  const siterow& r = GetParam();
  std::vector<std::array<double, 3>> pts = cubecorners();
  pts.push_back(r.where);
  builtmesh bm(pointset(pts, "Q"));
  Q& m = bm.m;
  point order[8];
  for (int i = 0; i < 8; i++) order[i] = bm.pts[i];
  Q::queue q(sizeof(Q::badface));
  m.incrflipdelaunay(nullptr, order, 8, true, false, 1e-8, &q);
  const std::set<std::string> before = testing_mesh::describemesh(m);
  const long tets = m.tetpool->livecount;
  Q::triface h;
  const Q::insertsiteresult got = m.insertsite(bm.pts[8], &h, r.approx, &q);
  EXPECT_EQ(got, r.result);
  EXPECT_EQ(m.pointtype(bm.pts[8]), 0) << "insertsite changes no type";
  EXPECT_EQ(testing_mesh::checkmesh(m), "");
  if (got > Q::SUCCESSONEDGE) {
    EXPECT_EQ(m.tetpool->livecount, tets);
    EXPECT_TRUE(q.empty());
    return;
  }
  EXPECT_FALSE(q.empty());
  q.clear();
  m.undosite(got, &h, Q::org(h), Q::dest(h), Q::apex(h), Q::oppo(h));
  EXPECT_EQ(testing_mesh::checkmesh(m), "");
  EXPECT_EQ(testing_mesh::describemesh(m), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, DelaunaySite, ::testing::ValuesIn(siterows),
                         [](const ::testing::TestParamInfo<siterow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace qembra_141
