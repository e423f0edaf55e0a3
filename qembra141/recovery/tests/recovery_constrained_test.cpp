// Constrained cavities: the cavity's vertices tetrahedralized by
// themselves and missing fronts made present by flips alone. A filled
// cavity leaves a sound mesh of the same volume; one that cannot be filled
// leaves the mesh exactly as it was, with every front handed back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qembra141/recovery/tests/recovery_cavity_fixture.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh Q;

// A triangular prism with its top turned by 30 degrees, each side split by
// the diagonal that bends inwards: no tetrahedralization of its six
// corners has all eight faces. Point 6 in its middle is joined to every
// face (the cavity), and every face has a cap outside it.
struct twistedprism {
  std::vector<std::array<double, 3>> points;
  std::vector<tetcorners> tets, star;
};
twistedprism maketwistedprism() {
  twistedprism t;
  const double pi = std::acos(-1.0);
  for (int level = 0; level < 2; level++) {
    for (int i = 0; i < 3; i++) {
      const double a = 2 * pi * i / 3 + level * pi / 6;
      t.points.push_back({std::cos(a), std::sin(a), (double)level});
    }
  }
  t.points.push_back({0, 0, 0.5});
  std::vector<std::array<int, 3>> faces = {{0, 1, 2}, {3, 4, 5}};
  for (int i = 0; i < 3; i++) {
    const int j = (i + 1) % 3;
    faces.push_back({i, j, 3 + j});
    faces.push_back({i, 3 + j, 3 + i});
  }
  for (const auto& f : faces) {
    const auto& p = t.points;
    double c[3], n[3], u[3], v[3];
    for (int k = 0; k < 3; k++) {
      c[k] = (p[f[0]][k] + p[f[1]][k] + p[f[2]][k]) / 3;
      u[k] = p[f[1]][k] - p[f[0]][k];
      v[k] = p[f[2]][k] - p[f[0]][k];
    }
    n[0] = u[1] * v[2] - u[2] * v[1];
    n[1] = u[2] * v[0] - u[0] * v[2];
    n[2] = u[0] * v[1] - u[1] * v[0];
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    double away = 0;
    for (int k = 0; k < 3; k++) away += n[k] * (c[k] - p[6][k]);
    const double h = (away > 0 ? 0.1 : -0.1) / len;
    const int cap = (int)t.points.size();
    t.points.push_back({c[0] + h * n[0], c[1] + h * n[1], c[2] + h * n[2]});
    t.star.push_back({f[0], f[1], f[2], 6});
    t.tets.push_back({f[0], f[1], f[2], 6});
    t.tets.push_back({f[0], f[1], f[2], cap});
  }
  return t;
}

struct constrainedcase {
  const char* name;
  std::vector<std::array<double, 3>> points;
  std::vector<tetcorners> tets;    // none: the Delaunay tetrahedralization
  std::vector<tetcorners> cavity;  // none: the star of point 0
  bool withcenter;                 // the star's centre stays a vertex
  bool filled;
  bool flips;  // missing fronts are recovered by flips
};
void PrintTo(const constrainedcase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::array<double, 3>> cloud = {
    {0.1, 0.05, -0.03}, {2, 0.3, 0.2},     {-1.9, 0.4, -0.1}, {0.2, 2.1, 0.3},
    {-0.3, -2.2, 0.1},  {0.1, -0.2, 1.8},  {-0.2, 0.3, -2.1}, {1.5, 1.4, 1.3},
    {-1.4, -1.6, 1.2},  {1.3, -1.5, -1.4}, {-1.6, 1.2, -1.5}, {3, 3.1, 2.9},
    {-3, -2.9, -3.1}};

const twistedprism prism = maketwistedprism();

const constrainedcase constrainedcases[] = {
    {"FrontsPresent", bipyramid, throughcde, throughcde, true, true, false},
    {"DelaunayStar", cloud, {}, {}, true, true, false},
    // abd and abe are missing from cdea, cdeb: one 2-3 flip makes both.
    {"FrontsByFlip", bipyramid, aroundab, {{0, 1, 2, 3}, {0, 1, 2, 4}}, true, true, true},
    {"TwistedPrism", prism.points, prism.tets, prism.star, false, false, true},
};

class RecoveryConstrainedCavity : public ::testing::TestWithParam<constrainedcase> {};

std::set<std::pair<Q::tetrahedron, int>> frontset(Q::list& l) {
  std::set<std::pair<Q::tetrahedron, int>> out;
  for (int i = 0; i < l.len(); i++) {
    const Q::triface* f = static_cast<Q::triface*>(l[i]);
    out.insert({f->tet, f->loc});
  }
  return out;
}

TEST_P(RecoveryConstrainedCavity, FillsTheCavityOrLeavesTheMeshAsItWas) {
  const constrainedcase& c = GetParam();
  meshinput d;
  d.points = c.points;
  for (const tetcorners& t : c.tets) d.tets.push_back(t);
  d.switches = "pQ";
  builtmesh bm(d);
  if (c.tets.empty()) delaunize(bm);
  Q& m = bm.m;
  const std::set<std::string> before = describemesh(m);
  const mpq_class volume = exactvolume6(m);
  const long tetrecords = m.tetpool->livecount, subrecords = m.subfacepool->livecount;
  const long hullfaces = m.hullfacecount;
  double* const hullentry = m.dummytet[0];
  const int respect = m.respectsubfaces;

  cavityparts cp(bm);
  cp.take(c.cavity.empty() ? starof(bm, 0) : findtets(bm, c.cavity), false);
  ASSERT_EQ(cp.tets.size(), c.cavity.empty() ? cp.tets.size() : c.cavity.size());
  if (!c.withcenter) {
    // The centre is the point being removed.
    Q::list kept(sizeof(Q::point), nullptr);
    for (int i = 0; i < cp.points.len(); i++) {
      Q::point p = *static_cast<Q::point*>(cp.points[i]);
      if (bm.position(p) != 6) kept.append(&p);
    }
    cp.points.clear();
    for (int i = 0; i < kept.len(); i++) cp.points.append(kept[i]);
  }
  // The fronts as they must come back: the tetrahedra outside the ceilings.
  std::set<std::pair<Q::tetrahedron, int>> outside;
  for (int i = 0; i < cp.ceilings.len(); i++) {
    Q::triface n;
    Q::sym(*static_cast<Q::triface*>(cp.ceilings[i]), n);
    outside.insert({n.tet, n.loc});
  }
  Q::triface oldtet{cp.tets[0], 0, 0};
  bool filled = false;
  // The stage's lines at -VV.
  bm.b.quiet = 0;
  bm.b.verbose = 2;
  std::string out;
  ASSERT_EQ(thrown(
                [&] {
                  filled = m.constrainedcavity(&oldtet, &cp.floors, &cp.ceilings, &cp.points,
                                               &cp.fronts, &cp.misfronts, &cp.newtets, &cp.flipqueue);
                },
                &out),
            0)
      << out;
  ASSERT_EQ(filled, c.filled);
  EXPECT_EQ(m.behavior->verbose, 2);
  EXPECT_NE(out.find("    Constrained cavity (0 floors, " + std::to_string(cp.ceilings.len()) +
                     " ceilings, " + std::to_string(cp.points.len()) + " vertices).\n"),
            std::string::npos)
      << out;
  // The construction inside prints one level less.
  EXPECT_EQ(out.find("  Insert point "), std::string::npos) << out;
  EXPECT_EQ(out.find("    Recover face (") != std::string::npos, c.flips) << out;
  EXPECT_EQ(m.hullfacecount, hullfaces);
  EXPECT_EQ(m.respectsubfaces, respect);
  if (!filled) {
    EXPECT_EQ(cp.newtets.len(), 0);
    EXPECT_EQ(cp.fronts.len(), (int)outside.size());
    EXPECT_EQ(frontset(cp.fronts), outside);
    EXPECT_EQ(describemesh(m), before);
    EXPECT_EQ(m.tetpool->livecount, tetrecords);
    EXPECT_EQ(m.subfacepool->livecount, subrecords);
    EXPECT_EQ(m.dummytet[0], hullentry);
    EXPECT_EQ(checkmesh(m), "");
    EXPECT_EQ(meshchecks(bm), "");
    EXPECT_EQ(leftovers(bm), "");
    return;
  }
  cp.freereplaced();
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(meshchecks(bm), "");
  EXPECT_EQ(leftovers(bm), "");
  EXPECT_EQ(exactvolume6(m), volume);
  EXPECT_EQ(describemesh(m), before);
}

INSTANTIATE_TEST_SUITE_P(RecoveryConstrained, RecoveryConstrainedCavity,
                         ::testing::ValuesIn(constrainedcases),
                         [](const ::testing::TestParamInfo<constrainedcase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
