// The perturbation of cocircular subfaces on flat facets laid into the
// Delaunay tetrahedralization of their points: the degenerate pairs found
// (each once, exactly or within the tolerance), the break points near their
// circumcentres or the subsegment splits that replace them, the Steiner
// budget, periodic partners, and afterwards no cocircular pair across an
// edge without a subsegment (exact), valid meshes and Delaunay facets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qembra141/insertion/tests/meshcheck.h"
#include "qembra141/surface/tests/surface_fixture.h"
#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh Q;
typedef std::array<double, 3> xyz;
using testing_surface::checkfacet;
using testing_surface::incirclesign;

// A facet's points, triangles and boundary chains, and the circumcentres
// (with the radius) of the pairs that are cocircular in it.
struct facetdata {
  std::vector<xyz> points;
  std::vector<std::array<int, 3>> triangles;
  std::vector<std::vector<int>> segments;
  std::vector<xyz> centres;
  double radius = 0.0;
};

// The square [0, 1]^2 split along the diagonal 0-2, with or without
// subsegments on its sides.
facetdata square(bool sides) {
  facetdata f;
  f.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  f.triangles = {{0, 1, 2}, {0, 2, 3}};
  if (sides) f.segments = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  f.centres = {{0.5, 0.5, 0}};
  f.radius = std::sqrt(0.5);
  return f;
}

// A large triangle with segments on its sides around the square [0, 2]^2:
// its Delaunay triangulation (counterclockwise), with the square's diagonal
// 3-5. `inward` moves corner 5 along that diagonal into the square's
// circle, which keeps the diagonal Delaunay.
facetdata farboundary(double inward = 0.0) {
  facetdata f;
  f.points = {{-10, -8, 0}, {12, -9, 0}, {1, 14, 0}, {0, 0, 0}, {2, 0, 0}, {2 - inward, 2 - inward, 0}, {0, 2, 0}};
  f.triangles = {{0, 1, 3}, {0, 6, 2}, {0, 3, 6}, {1, 2, 5}, {1, 4, 3},
                 {1, 5, 4}, {2, 6, 5}, {3, 4, 5}, {3, 5, 6}};
  f.segments = {{0, 1}, {1, 2}, {2, 0}};
  f.centres = {{1, 1, 0}};
  f.radius = std::sqrt(2.0);
  return f;
}

// The isosceles trapezoid (0, 0), (10, 0), (6, 4), (4, 4) with its sides as
// segments: its corners share the circle about (5, -1), beyond the side
// (0, 0)-(10, 0).
facetdata trapezoid() {
  facetdata f;
  f.points = {{0, 0, 0}, {10, 0, 0}, {6, 4, 0}, {4, 4, 0}};
  f.triangles = {{0, 1, 2}, {0, 2, 3}};
  f.segments = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  f.centres = {{5, -1, 0}};
  f.radius = std::sqrt(26.0);
  return f;
}

// An n x n lattice of unit squares, each split along the same diagonal,
// with its boundary as four chains: every square is a cocircular pair.
facetdata lattice2(int n) {
  facetdata f;
  auto at = [n](int i, int j) { return j * (n + 1) + i; };
  for (int j = 0; j <= n; j++) {
    for (int i = 0; i <= n; i++) f.points.push_back({(double)i, (double)j, 0});
  }
  for (int j = 0; j < n; j++) {
    for (int i = 0; i < n; i++) {
      f.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      f.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
      f.centres.push_back({i + 0.5, j + 0.5, 0});
    }
  }
  std::vector<int> bottom, right, top, left;
  for (int k = 0; k <= n; k++) {
    bottom.push_back(at(k, 0));
    right.push_back(at(n, k));
    top.push_back(at(n - k, n));
    left.push_back(at(0, n - k));
  }
  f.segments = {bottom, right, top, left};
  f.radius = std::sqrt(0.5);
  return f;
}

// The facet moved up by dz (its points, chains and centres).
facetdata raised(facetdata f, double dz) {
  for (auto& p : f.points) p[2] += dz;
  for (auto& c : f.centres) c[2] += dz;
  return f;
}

// A mesh of facets (marker k + 1 for facets[k]) and a few points off their
// planes, tetrahedralized, as the surface stage leaves it: every point a
// volume vertex until typed, each facet's above point made, no budget.
struct perturbmesh {
  std::vector<facetdata> facets;
  std::unique_ptr<builtmesh> bm;
  std::vector<Q::point> facetpoints;  // every facet's points
  std::vector<std::vector<Q::point>> perfacet;

  perturbmesh(const std::vector<facetdata>& fs, const std::vector<xyz>& around,
              const std::function<void(qembraio&)>& extra = nullptr)
      : facets(fs) {
    meshinput d;
    std::vector<int> facemarkers;
    std::vector<int> first;
    for (size_t k = 0; k < fs.size(); k++) {
      const int base = (int)d.points.size();
      first.push_back(base);
      d.points.insert(d.points.end(), fs[k].points.begin(), fs[k].points.end());
      for (auto t : fs[k].triangles) {
        d.triangles.push_back({t[0] + base, t[1] + base, t[2] + base});
        facemarkers.push_back((int)k + 1);
      }
      for (auto chain : fs[k].segments) {
        for (int& i : chain) i += base;
        d.segments.push_back(chain);
      }
      d.facetmarkers.push_back((int)k + 1);
    }
    d.points.insert(d.points.end(), around.begin(), around.end());
    d.switches = "pQ";
    d.prepare = [facemarkers, extra](qembraio& in) {
      in.facemarkerlist = new int[facemarkers.size()];
      for (size_t i = 0; i < facemarkers.size(); i++) in.facemarkerlist[i] = facemarkers[i];
      if (extra) extra(in);
    };
    bm.reset(new builtmesh(d));
    Q& m = bm->m;
    m.steinersleft = -1;
    for (Q::point p : bm->pts) m.setpointtype(p, Q::VOLUME_VERTEX);
    m.delaunizevertices();
    m.facetabovepts = new Q::point[fs.size() + 1]();
    for (size_t k = 0; k < fs.size(); k++) {
      perfacet.emplace_back();
      for (size_t i = 0; i < fs[k].points.size(); i++) {
        perfacet.back().push_back(bm->pts[first[k] + i]);
        facetpoints.push_back(bm->pts[first[k] + i]);
      }
      Q::face s{firstsubface((int)k + 1), 0};
      m.getfacetabovepoint(&s);
    }
  }

  Q::shellface firstsubface(int facet) {
    bm->m.subfacepool->traversalinit();
    while (Q::shellface s = bm->m.shellfacetraverse(bm->m.subfacepool)) {
      if (bm->m.shellmark(s) == facet) return s;
    }
    return nullptr;
  }
};

const std::vector<xyz> aroundunit = {{0.3, 0.6, 1.2}, {0.7, 0.2, -0.9}, {-0.5, 1.6, 0.4}, {1.4, -0.3, -0.6}};
const std::vector<xyz> aroundfar = {{1.3, 0.8, 5}, {0.6, 1.4, -4.5}, {-3, 9, 4}, {8, -2, -6}};
std::vector<xyz> aroundlattice(int n) {
  const double h = n / 2.0;
  return {{h + 0.13, h - 0.21, 1.1 * n}, {h - 0.17, h + 0.11, -0.9 * n}, {-0.4, n + 0.3, 0.5}, {n + 0.6, -0.2, -0.7}};
}

// Every pair of subfaces across an edge without a subsegment whose four
// corners are exactly cocircular, one line each.
std::string cocircularpairs(Q& m) {
  std::string found;
  m.subfacepool->traversalinit();
  while (Q::shellface sh = m.shellfacetraverse(m.subfacepool)) {
    for (int v = 0; v < 6; v += 2) {
      Q::face s{sh, v}, seg, n;
      Q::sspivot(s, seg);
      if (seg.sh != m.dummysh) continue;
      Q::spivot(s, n);
      if (n.sh == m.dummysh || !(s.sh < n.sh)) continue;
      if (incirclesign(Q::sorg(s), Q::sdest(s), Q::sapex(s), Q::sapex(n)) == 0) {
        found += "(" + std::to_string(m.pointmark(Q::sorg(s))) + ", " +
                 std::to_string(m.pointmark(Q::sdest(s))) + ") is cocircular\n";
      }
    }
  }
  return found;
}

std::vector<Q::point> livepoints(Q& m) {
  std::vector<Q::point> out;
  m.pointpool->traversalinit();
  while (Q::point p = m.pointtraverse()) out.push_back(p);
  return out;
}

// The live points of the given types.
std::vector<Q::point> pointsoftype(Q& m, int type) {
  std::vector<Q::point> out;
  for (Q::point p : livepoints(m)) {
    if (m.pointtype(p) == type) out.push_back(p);
  }
  return out;
}

std::set<Q::point> tetcorners(Q& m) {
  std::set<Q::point> out;
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) {
    for (int i = 4; i < 8; i++) out.insert(t[i]);
  }
  return out;
}

double dist(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Whether p lies on a chain of the facet, strictly between two of its
// given points, within a rounding error.
bool onsegment(const facetdata& f, const double* p) {
  for (const auto& chain : f.segments) {
    for (size_t i = 0; i + 1 < chain.size(); i++) {
      const double* a = f.points[chain[i]].data();
      const double* b = f.points[chain[i + 1]].data();
      if (std::fabs(dist(a, p) + dist(p, b) - dist(a, b)) < 1e-12 * dist(a, b) && dist(a, p) > 0 &&
          dist(p, b) > 0) {
        return true;
      }
    }
  }
  return false;
}

// How many facet points lie near each circumcentre (within 0.1% of the
// radius and a rounding error); -1 for a point near none.
std::vector<int> nearcentres(const facetdata& f, const std::vector<Q::point>& points) {
  std::vector<int> count(f.centres.size() + 1, 0);
  for (Q::point p : points) {
    bool near = false;
    for (size_t c = 0; c < f.centres.size(); c++) {
      if (dist(p, f.centres[c].data()) <= 0.001 * f.radius * (1.0 + 1e-9)) {
        count[c]++;
        near = true;
      }
    }
    if (!near) count.back()++;
  }
  return count;
}

struct stagecase {
  const char* name;
  std::function<facetdata()> facet;
  std::vector<xyz> around;
  double tolerance;
  int found;      // pairs found
  int facetpts;   // break points in the facet (-1: any)
  int segpts;     // break points on subsegments (-1: at least one)
  const char* printed;  // a line of the report at -VVV
};
void PrintTo(const stagecase& c, std::ostream* os) { *os << c.name; }

const stagecase stagecases[] = {
    // Far from its boundary the pair is broken inside the facet.
    {"FarBoundary", [] { return farboundary(); }, aroundfar, 1e-8, 1, 1, 0, "  Get subface ("},
    // Every break point of the unit square encroaches upon a side: the
    // side is split instead and the pair goes with the flips.
    {"SquareWithSides", [] { return square(true); }, aroundunit, 1e-8, 1, 0, -1,
     "    Queuing encroaching subsegment ("},
    {"SquareWithoutSides", [] { return square(false); }, aroundunit, 0.0, 1, 1, 0, "  Get subface ("},
    // The circumcentre lies beyond a side: that side is split first.
    {"CentreBeyondASide", trapezoid, aroundfar, 0.0, 1, 0, 1,
     "    Queuing boundary segment (0, 1).\n  Get seg (0, 1).\n"},
    // Inside the circle by far less than the tolerance: degenerate with it,
    // not without it.
    {"NearlyCocircular", [] { return farboundary(1e-9); }, aroundfar, 1e-8, 1, 1, 0, "  Get subface ("},
    {"NearlyCocircularExactOnly", [] { return farboundary(1e-9); }, aroundfar, 0.0, 0, 0, 0,
     "Perturbing vertices.\n"},
    {"Lattice", [] { return lattice2(3); }, aroundlattice(3), 1e-8, 9, -1, -1, "  Get seg ("},
};

class RecoveryPerturbStage : public ::testing::TestWithParam<stagecase> {};

TEST_P(RecoveryPerturbStage, BreaksEveryDegeneratePair) {
  const stagecase& c = GetParam();
  const facetdata f = c.facet();
  perturbmesh pm({f}, c.around);
  Q& m = pm.bm->m;
  const mpq_class volume = exactvolume6(m);
  const std::vector<Q::point> before = livepoints(m);
  pm.bm->b.quiet = 0;
  pm.bm->b.verbose = 3;
  std::string out;
  ASSERT_EQ(thrown([&] { m.incrperturbvertices(c.tolerance); }, &out), 0) << out;
  SCOPED_TRACE(out);

  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(exactvolume6(m), volume);
  EXPECT_EQ(cocircularpairs(m), "");
  m.subfacepool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subfacepool)) {
    Q::face h{s, 0};
    EXPECT_FALSE(m.checksub4cocir(&h, c.tolerance, false, false));
  }
  const std::vector<Q::point> facetpts = pointsoftype(m, Q::FACET_STEINER);
  const std::vector<Q::point> segpts = pointsoftype(m, Q::SEGMENT_STEINER);
  if (c.facetpts >= 0) {
    EXPECT_EQ((int)facetpts.size(), c.facetpts);
  }
  if (c.segpts >= 0) {
    EXPECT_EQ((int)segpts.size(), c.segpts);
  } else {
    EXPECT_GE(segpts.size(), 1u);
  }
  EXPECT_EQ(livepoints(m).size(), before.size() + facetpts.size() + segpts.size());

  // Each pair has at most one break point, near its circumcentre.
  const std::vector<int> near = nearcentres(f, facetpts);
  for (size_t k = 0; k + 1 < near.size(); k++) EXPECT_LE(near[k], 1) << "centre " << k;
  EXPECT_EQ(near.back(), 0);
  for (Q::point p : segpts) EXPECT_TRUE(onsegment(f, p)) << m.pointmark(p);
  const std::set<Q::point> corners = tetcorners(m);
  std::vector<Q::point> vertices = pm.facetpoints;
  for (Q::point p : facetpts) vertices.push_back(p);
  for (Q::point p : segpts) vertices.push_back(p);
  for (Q::point p : vertices) {
    EXPECT_EQ(corners.count(p), 1u) << m.pointmark(p);
    EXPECT_EQ(p[2], 0.0) << m.pointmark(p);
  }
  EXPECT_EQ(checkfacet(m, 1, vertices, true), "");

  EXPECT_EQ(occurrences(out, "    Found set ("), c.found);
  EXPECT_EQ(out.find("  Removing degenerate subfaces.\n") != std::string::npos, c.found > 0);
  EXPECT_NE(out.find("  " + std::to_string(facetpts.size() + segpts.size()) + " break points.\n"),
            std::string::npos);
  EXPECT_EQ(out.find("  Get seg (") != std::string::npos, !segpts.empty());
  EXPECT_NE(out.find(c.printed), std::string::npos);
  EXPECT_EQ(m.badsubpool, nullptr);
  EXPECT_EQ(m.badsegpool, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Facets, RecoveryPerturbStage, ::testing::ValuesIn(stagecases));

// The break point is drawn from the mesh's seed: the same seed puts it at
// the same place, on the ray from the subface's origin through the
// circumcentre, beyond the centre.
TEST(RecoveryPerturbRandom, SameSeedSamePlaceAwayFromTheOrigin) {
  std::vector<std::array<double, 3>> places;
  for (int run = 0; run < 2; run++) {
    perturbmesh pm({farboundary()}, aroundfar);
    Q& m = pm.bm->m;
    pm.bm->b.quiet = 0;
    pm.bm->b.verbose = 2;
    std::string out;
    ASSERT_EQ(thrown([&] { m.incrperturbvertices(0.0); }, &out), 0) << out;
    const std::vector<Q::point> made = pointsoftype(m, Q::FACET_STEINER);
    ASSERT_EQ(made.size(), 1u) << out;
    const Q::point p = made[0];
    places.push_back({p[0], p[1], p[2]});
    const size_t at = out.find("  Get subface (");
    ASSERT_NE(at, std::string::npos) << out;
    const Q::point o = pm.bm->pts[std::stoi(out.substr(at + 15))];
    const double c[3] = {1, 1, 0};
    const double u[2] = {c[0] - o[0], c[1] - o[1]}, w[2] = {p[0] - c[0], p[1] - c[1]};
    EXPECT_NEAR(u[0] * w[1] - u[1] * w[0], 0.0, 1e-15);
    EXPECT_GE(u[0] * w[0] + u[1] * w[1], 0.0);
  }
  EXPECT_EQ(places[0], places[1]);
}

// -Q: the stage works and says nothing.
TEST(RecoveryPerturbReport, QuietRunPrintsNothing) {
  perturbmesh pm({farboundary()}, aroundfar);
  pm.bm->b.quiet = 1;
  pm.bm->b.verbose = 0;
  std::string out;
  ASSERT_EQ(thrown([&] { pm.bm->m.incrperturbvertices(1e-8); }, &out), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(pointsoftype(pm.bm->m, Q::FACET_STEINER).size(), 1u);
}

// Whether any live subface or subsegment still names a queue entry.
bool anyqueuelink(Q& m) {
  for (Q::memorypool* pool : {m.subfacepool, m.subsegpool}) {
    pool->traversalinit();
    while (Q::shellface s = m.shellfacetraverse(pool)) {
      if (Q::shellqueue(s) != nullptr) return true;
    }
  }
  return false;
}

struct budgetcase {
  const char* name;
  std::function<facetdata()> facet;
  std::vector<xyz> around;
  long budget;
  long made;
};
void PrintTo(const budgetcase& c, std::ostream* os) { *os << c.name; }

const budgetcase budgetcases[] = {
    {"EmptyInTheFacet", [] { return farboundary(); }, aroundfar, 0, 0},
    {"EmptyAtSides", [] { return square(true); }, aroundunit, 0, 0},
    {"EmptyInALattice", [] { return lattice2(3); }, aroundlattice(3), 0, 0},
    {"OneInTheFacet", [] { return farboundary(); }, aroundfar, 1, 1},
    // The first side split spends it: the pair is left with its entry.
    {"OneAtSides", [] { return square(true); }, aroundunit, 1, 1},
    {"OneInALattice", [] { return lattice2(3); }, aroundlattice(3), 1, 1},
};

class RecoveryPerturbBudget : public ::testing::TestWithParam<budgetcase> {};

// The pairs are found and reported whatever the budget; no more points
// than it allows are made, and with none the mesh stays as it was. No
// element is left linked to a queue entry that went with the stage.
TEST_P(RecoveryPerturbBudget, LimitsTheBreakPoints) {
  const budgetcase& c = GetParam();
  const facetdata f = c.facet();
  perturbmesh pm({f}, c.around);
  Q& m = pm.bm->m;
  m.steinersleft = c.budget;
  const std::set<std::string> mesh = describemesh(m);
  const long points = m.pointpool->livecount;
  const std::string pairs = cocircularpairs(m);
  ASSERT_NE(pairs, "");
  pm.bm->b.quiet = 0;
  pm.bm->b.verbose = 2;
  std::string out;
  ASSERT_EQ(thrown([&] { m.incrperturbvertices(1e-8); }, &out), 0) << out;
  SCOPED_TRACE(out);
  EXPECT_EQ(occurrences(out, "    Found set ("), (int)f.centres.size());
  EXPECT_NE(out.find("  Removing degenerate subfaces.\n"), std::string::npos);
  EXPECT_NE(out.find("  " + std::to_string(c.made) + " break points.\n"), std::string::npos);
  EXPECT_EQ(m.pointpool->livecount - points, c.made);
  EXPECT_EQ(m.steinersleft, 0);
  EXPECT_FALSE(anyqueuelink(m));
  EXPECT_EQ(checkmesh(m), "");
  if (c.made == 0) {
    EXPECT_EQ(describemesh(m), mesh);
    EXPECT_EQ(cocircularpairs(m), pairs);
    EXPECT_EQ(out.find("  Get "), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Budgets, RecoveryPerturbBudget, ::testing::ValuesIn(budgetcases));

// The queue after the search: one entry per pair, made from the subface
// at the lower address with the degenerate edge current and the four
// corners recorded, that subface linked to it; tested from both sides
// without `once`.
TEST(RecoveryPerturbFind, EachPairQueuedOnceFromItsLowerSubface) {
  const facetdata f = lattice2(3);
  perturbmesh pm({f}, aroundlattice(3));
  Q& m = pm.bm->m;
  m.badsubpool = new Q::memorypool((int)sizeof(Q::badface), 4092, WORD_POINTER, 8);
  m.tallcocirsubs(0.0, true);
  EXPECT_EQ(m.badsubpool->livecount, 9);
  std::set<std::array<Q::point, 2>> edges;
  m.badsubpool->traversalinit();
  while (Q::badface* b = m.badfacetraverse(m.badsubpool)) {
    Q::face s = b->ss, n;
    EXPECT_EQ(Q::shellqueue(s.sh), b);
    EXPECT_EQ(Q::sorg(s), b->forg);
    EXPECT_EQ(Q::sdest(s), b->fdest);
    EXPECT_EQ(Q::sapex(s), b->fapex);
    Q::spivot(s, n);
    EXPECT_LT(s.sh, n.sh);
    EXPECT_EQ(Q::sapex(n), b->foppo);
    EXPECT_EQ(incirclesign(b->forg, b->fdest, b->fapex, b->foppo), 0);
    std::array<Q::point, 2> e = {b->forg, b->fdest};
    if (e[1] < e[0]) std::swap(e[0], e[1]);
    edges.insert(e);
    // From the other side only without `once`.
    Q::face other = n;
    EXPECT_FALSE(m.checksub4cocir(&other, 0.0, true, false));
    EXPECT_TRUE(m.checksub4cocir(&other, 0.0, false, false));
    Q::setshellqueue(s.sh, nullptr);
  }
  EXPECT_EQ(edges.size(), 9u);
  delete m.badsubpool;
  m.badsubpool = nullptr;
}

// The tolerance of the test: relative to the mean edge length to the
// fourth power, and never met by a pair off the circle when it is 0.
struct tolerancecase {
  const char* name;
  double inward;
  double tolerance;
  bool degenerate;
};
void PrintTo(const tolerancecase& c, std::ostream* os) { *os << c.name; }

const tolerancecase tolerancecases[] = {
    {"ExactWithout", 0.0, 0.0, true},
    {"ExactWith", 0.0, 1e-8, true},
    {"NearWithout", 1e-9, 0.0, false},
    {"NearWith", 1e-9, 1e-8, true},
    {"NearWithATighterOne", 1e-9, 1e-14, false},
    {"FarWith", 1e-2, 1e-8, false},
};

class RecoveryPerturbTolerance : public ::testing::TestWithParam<tolerancecase> {};

TEST_P(RecoveryPerturbTolerance, DecidesWhatIsCocircular) {
  const tolerancecase& c = GetParam();
  perturbmesh pm({farboundary(c.inward)}, aroundfar);
  Q& m = pm.bm->m;
  int found = 0;
  m.subfacepool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subfacepool)) {
    Q::face h{s, 0};
    if (m.checksub4cocir(&h, c.tolerance, true, true)) found++;
  }
  EXPECT_EQ(found, c.degenerate ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, RecoveryPerturbTolerance, ::testing::ValuesIn(tolerancecases));

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141

namespace qembra_141 {
namespace testing_mesh {
namespace {

// The far-boundary facet at z = 0 and its copy at z = 20, periodic through
// a translation by (dx, 0, 20): with dx = 0 it takes each facet onto the
// other, otherwise beside it, where no subface holds the images.
struct periodiccase {
  const char* name;
  double dx;
  long made;
};
void PrintTo(const periodiccase& c, std::ostream* os) { *os << c.name; }

const periodiccase periodiccases[] = {
    {"PartnerOnTheOtherFacet", 0.0, 2},
    // A break point is kept only with its partner: both are dropped.
    {"PartnerNowhere", 100.0, 0},
};

class RecoveryPerturbPeriodic : public ::testing::TestWithParam<periodiccase> {};

TEST_P(RecoveryPerturbPeriodic, BreakPointsComeInPairs) {
  const periodiccase& c = GetParam();
  const facetdata lower = farboundary(), upper = raised(farboundary(), 20.0);
  std::vector<xyz> around = aroundfar;
  for (const xyz& p : aroundfar) around.push_back({p[0], p[1], p[2] + 20.0});
  const double dx = c.dx;
  perturbmesh pm({lower, upper}, around, [dx](qembraio& in) {
    in.numberofpbcgroups = 1;
    in.pbcgrouplist = new qembraio::pbcgroup[1];
    qembraio::pbcgroup& g = in.pbcgrouplist[0];
    g.facetmarker1 = 1;
    g.facetmarker2 = 2;
    const double map[4][4] = {{1, 0, 0, dx}, {0, 1, 0, 0}, {0, 0, 1, 20}, {0, 0, 0, 1}};
    std::copy(&map[0][0], &map[0][0] + 16, &g.transformmatrix[0][0]);
    g.numberofpointpairs = 0;
    g.pointpairlist = nullptr;
  });
  Q& m = pm.bm->m;
  ASSERT_TRUE(m.haspbc);
  m.createsubpbcgrouptable();
  m.subfacepool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subfacepool)) m.setshellpbcgroup(s, 0);
  const std::set<std::string> mesh = describemesh(m);
  const std::string pairs = cocircularpairs(m);
  const mpq_class volume = exactvolume6(m);
  const long points = m.pointpool->livecount;
  pm.bm->b.quiet = 0;
  pm.bm->b.verbose = 1;
  std::string out;
  ASSERT_EQ(thrown([&] { m.incrperturbvertices(1e-8); }, &out), 0) << out;
  SCOPED_TRACE(out);
  EXPECT_EQ(m.pointpool->livecount - points, c.made);
  EXPECT_NE(out.find("  " + std::to_string(c.made) + " break points.\n"), std::string::npos);
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(exactvolume6(m), volume);
  EXPECT_FALSE(anyqueuelink(m));
  const std::vector<Q::point> made = pointsoftype(m, Q::FACET_STEINER);
  ASSERT_EQ((long)made.size(), c.made);
  if (c.made == 0) {
    EXPECT_EQ(describemesh(m), mesh);
    EXPECT_EQ(cocircularpairs(m), pairs);
    return;
  }
  // One point in each facet, each the other's image and partner.
  const Q::point p = made[0][2] == 0.0 ? made[0] : made[1];
  const Q::point q = p == made[0] ? made[1] : made[0];
  EXPECT_EQ(p[2], 0.0);
  EXPECT_EQ(q[0], p[0]);
  EXPECT_EQ(q[1], p[1]);
  EXPECT_EQ(q[2], 20.0);
  EXPECT_EQ(m.point2pbcpt(p), q);
  EXPECT_EQ(m.point2pbcpt(q), p);
  EXPECT_EQ(cocircularpairs(m), "");
  const std::set<Q::point> corners = tetcorners(m);
  for (int k = 0; k < 2; k++) {
    std::vector<Q::point> vertices = pm.perfacet[k];
    vertices.push_back(k == 0 ? p : q);
    EXPECT_EQ(checkfacet(m, k + 1, vertices, true), "") << "facet " << k + 1;
    EXPECT_EQ(corners.count(k == 0 ? p : q), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Groups, RecoveryPerturbPeriodic, ::testing::ValuesIn(periodiccases));

// The unit square with sides at z = 0 and its copy at z = 20, facets and
// sides paired by the translation: every side split near its midpoint
// gets its partner on the paired side, and neither square keeps its pair.
TEST(RecoveryPerturbPeriodicSegments, SideSplitsComeInPairs) {
  std::vector<xyz> around = aroundunit;
  for (const xyz& p : aroundunit) around.push_back({p[0], p[1], p[2] + 20.0});
  const double up[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 20}, {0, 0, 0, 1}};
  const double down[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -20}, {0, 0, 0, 1}};
  perturbmesh pm({square(true), raised(square(true), 20.0)}, around, [&up](qembraio& in) {
    in.numberofpbcgroups = 1;
    in.pbcgrouplist = new qembraio::pbcgroup[1];
    qembraio::pbcgroup& g = in.pbcgrouplist[0];
    g.facetmarker1 = 1;
    g.facetmarker2 = 2;
    std::copy(&up[0][0], &up[0][0] + 16, &g.transformmatrix[0][0]);
    g.numberofpointpairs = 0;
    g.pointpairlist = nullptr;
  });
  Q& m = pm.bm->m;
  m.createsubpbcgrouptable();
  m.subfacepool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subfacepool)) m.setshellpbcgroup(s, 0);
  for (int k = 0; k < 4; k++) pm.bm->addsegmentpbc(k, k + 4, 1, 2, up, down);
  const mpq_class volume = exactvolume6(m);
  pm.bm->b.quiet = 0;
  pm.bm->b.verbose = 2;
  std::string out;
  ASSERT_EQ(thrown([&] { m.incrperturbvertices(1e-8); }, &out), 0) << out;
  SCOPED_TRACE(out);
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(exactvolume6(m), volume);
  EXPECT_EQ(cocircularpairs(m), "");
  EXPECT_FALSE(anyqueuelink(m));
  EXPECT_TRUE(pointsoftype(m, Q::FACET_STEINER).empty());
  const std::vector<Q::point> made = pointsoftype(m, Q::SEGMENT_STEINER);
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(made.size() % 2, 0u);
  std::set<std::array<double, 3>> places;
  for (Q::point p : made) places.insert({p[0], p[1], p[2]});
  const std::set<Q::point> corners = tetcorners(m);
  std::vector<Q::point> vertices[2] = {pm.perfacet[0], pm.perfacet[1]};
  for (Q::point p : made) {
    const int k = p[2] == 0.0 ? 0 : 1;
    EXPECT_TRUE(onsegment(pm.facets[k], p)) << m.pointmark(p);
    EXPECT_EQ(places.count({p[0], p[1], k == 0 ? 20.0 : 0.0}), 1u) << m.pointmark(p);
    EXPECT_EQ(corners.count(p), 1u);
    vertices[k].push_back(p);
  }
  for (int k = 0; k < 2; k++) EXPECT_EQ(checkfacet(m, k + 1, vertices[k], true), "") << k;
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
