// The quality refinement on builder meshes: bad tetrahedra split until
// none is left, hull subfaces split first where their centres would
// encroach (none with -Y), the Steiner budget, points refused by local
// sizes or falling outside the mesh, a centre on an existing vertex (an internal
// error that still frees the offender pools), and the driver's report.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/regions/tests/regions_fixture.h"
#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::triface triface;

// The 12 edges of the lattice cube [0, n-1]^3 as chains of lattice points.
std::vector<std::vector<int>> cubeedges(int n) {
  auto id = [n](int i, int j, int k) { return i + n * (j + n * k); };
  std::vector<std::vector<int>> chains;
  const int e = n - 1;
  for (int a : {0, e}) {
    for (int b : {0, e}) {
      std::vector<int> x, y, z;
      for (int t = 0; t < n; t++) {
        x.push_back(id(t, a, b));
        y.push_back(id(a, t, b));
        z.push_back(id(a, b, t));
      }
      chains.push_back(x);
      chains.push_back(y);
      chains.push_back(z);
    }
  }
  return chains;
}
// The 7 x 7 x 7 lattice with its middle point moved off the lattice, so
// that the tetrahedra around it are long for their shortest edges; its
// hull faces carry subfaces, its edges are segments.
meshinput skewedlattice() {
  meshinput d = lattice(7);
  d.points[171] = {3.3, 3.1, 2.8};
  d.triangles = hulltriangles(d);
  d.segments = cubeedges(7);
  return d;
}

// A tetrahedron over a small cap of the sphere of radius 13 about the
// origin (the cap's base in z = 12, its top the pole), and below it the
// tetrahedron from the base to point 0 at height `low`. No corner lies in
// the equatorial sphere of a hull face beside it.
meshinput capover(double low) {
  const double s = 2.5 * std::sqrt(3.0);
  meshinput d;
  d.points = {{0, 0, low}, {5, 0, 12}, {-2.5, s, 12}, {-2.5, -s, 12}, {0, 0, 13}};
  d.tets = {{1, 2, 3, 4}, {1, 2, 3, 0}};
  d.triangles = hulltriangles(d);
  return d;
}

struct refinerun {
  int code = 0;
  std::string printed;
  long added = 0;
};

// Runs the driver on a builder mesh under `switches` (the budget taken
// over as the pipeline does), after `prepare` has had the mesh.
refinerun refine(builtmesh& bm, const std::function<void(builtmesh&)>& prepare = {}) {
  linksegmentpoints(bm);
  if (prepare) prepare(bm);
  bm.m.steinerbudget = bm.b.steinerlimit;
  refinerun r;
  const long before = bm.m.pointpool->livecount;
  r.code = thrown([&] { bm.m.enforcequality(); }, &r.printed);
  r.added = bm.m.pointpool->livecount - before;
  return r;
}

// The tetrahedra the quality test still finds bad.
int badleft(qembramesh& m) {
  int bad = 0;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) {
    triface tt{t, 0, 0};
    bad += m.checktet4badqual(&tt, false);
  }
  return bad;
}

// Moves point p onto the centre that the quality test computes for t.
void movetocentre(builtmesh& bm, qembramesh::point p, qembramesh::tetrahedron t) {
  qembramesh& m = bm.m;
  qembramesh::memorypool pool((int)sizeof(qembramesh::badface), 16, WORD_POINTER, 0);
  m.badtetpool = &pool;
  triface tt{t, 0, 0};
  ASSERT_TRUE(m.checktet4badqual(&tt, true));
  for (int k = 0; k < 3; k++) p[k] = m.topbadtetra()->cent[k];
  m.dequeuebadtet();
  m.badtetpool = nullptr;
}

// One size value per point, all 0: with -m the points have a size slot
// for the sizes the input gives (and, in some versions, only for those).
void onesizeslot(qembraio& in) {
  in.numberofpointmtrs = 1;
  in.pointmtrlist = new double[in.numberofpoints]();
}

// Every local size set to `size`: a vertex that keeps new points away.
void sizeall(builtmesh& bm, double size) {
  qembramesh& m = bm.m;
  if (m.metriccount == 0) {  // no slot: no size
    EXPECT_EQ(size, 0.0);
    return;
  }
  for (qembramesh::point p : bm.pts) p[m.pointmtrindex] = size;
}

struct badtetcase {
  const char* name;
  const char* switches;
  double size;      // local size of every vertex (0: none)
  long added;       // points added, -1: some
  bool allgood;     // no bad tetrahedron left
  const char* line;    // printed, "" for nothing to look for
  const char* absent;  // not printed, "" for nothing
  long refused;        // volume points refused by the size test
};
void PrintTo(const badtetcase& c, std::ostream* os) { *os << c.name; }

const badtetcase badtetcases[] = {
    {"bound_met", "pq1.4V", 0.0, -1, true, "  Splitting bad tetrahedra.\n", "", 0},
    {"loose_bound_adds_nothing", "pq1.6V", 0.0, 0, true, "  0 refinement points.\n", "", 0},
    {"budget_of_one", "pq1.4S1", 0.0, 1, false, "", "", 0},
    {"budget_of_five", "pq1.4S5V", 0.0, 5, false, "  5 refinement points.\n", "", 0},
    {"no_budget", "pq1.4S0V", 0.0, 0, false, "  0 refinement points.\n", "", 0},
    // No positive ratio bound and no volume bound: no third stage.
    {"ratio_zero_no_tet_stage", "pq0V", 0.0, 0, false, "  Totally added 0 points.\n",
     "refinement points", 0},
    // Local sizes from a size map (-m: the driver keeps them) keep every
    // point away from the vertices.
    // Where the size test decides alone, no tetrahedron is too large for
    // these sizes and none is bad.
    {"sizes_refuse_every_point", "pq1.4mV", 10.0, 0, version::kSizeTestDecidesAlone,
     "  0 refinement points.\n", "  Marking sharp segments.",
     version::kSizeTestDecidesAlone ? 0 : -1},
    // Refused points spend nothing: the one point allowed is never used.
    {"refused_points_spend_nothing", "pq1.4mS1", 10.0, 0, version::kSizeTestDecidesAlone, "", "",
     version::kSizeTestDecidesAlone ? 0 : -1},
    // Centres that would encroach on hull subfaces split those first.
    {"hull_subfaces_split_first", "pq1.05VV", 0.0, -1, true, " on facet.\n", "", 0},
    // With -Y no point goes onto the hull; tetrahedra whose centres would
    // encroach on it stay as they are (where the version lets -Y rule
    // refinement; else as without -Y).
    {"hull_kept_with_Y", "pq1.05YVV", 0.0, -1, version::kAcceptIgnoresNoSplitBoundary,
     version::kAcceptIgnoresNoSplitBoundary ? " on facet.\n" : "    Dequeuing ensub (",
     version::kAcceptIgnoresNoSplitBoundary ? "" : " on facet.\n", 0},
    // -D marks acute vertices first in a given mesh only.
    {"acute_vertices_of_a_given_mesh", "rq1.4DV", 0.0, -1, true, "  Marking acute vertices.\n",
     "", 0},
    {"no_acute_marks_in_a_plc_run", "pq1.4DV", 0.0, -1, true, "", "  Marking acute vertices.\n",
     0},
};

class RefineBadTets : public ::testing::TestWithParam<badtetcase> {};

TEST_P(RefineBadTets, SplitUntilGoodOrStopped) {
  const badtetcase& c = GetParam();
  meshinput d = skewedlattice();
  d.switches = c.switches;
  if (c.size > 0.0) d.prepare = onesizeslot;
  builtmesh bm(d);
  const double volume = meshvolume(bm.m);
  refinerun r = refine(bm, [&](builtmesh& b) { sizeall(b, c.size); });
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.printed.rfind("Adding Steiner points to enforce quality.\n", 0), 0u) << r.printed;
  if (c.added >= 0) {
    EXPECT_EQ(r.added, c.added);
  } else {
    EXPECT_GT(r.added, 0);
  }
  EXPECT_EQ(badleft(bm.m) == 0, c.allgood);
  EXPECT_NE(r.printed.find(c.line), std::string::npos) << r.printed;
  if (*c.absent) { EXPECT_EQ(r.printed.find(c.absent), std::string::npos) << r.printed; }
  if (bm.b.verbose) {
    const std::string total = "  Totally added " + std::to_string(r.added) + " points.\n";
    EXPECT_NE(r.printed.find(total), std::string::npos) << r.printed;
  }
  if (c.refused < 0) { EXPECT_GT(bm.m.rejvolptcount, 0); }
  EXPECT_EQ(carvedmeshfault(bm.m), "");
  EXPECT_NEAR(meshvolume(bm.m), volume, 1e-9);
  EXPECT_EQ(bm.m.encsegpool, nullptr);
  EXPECT_EQ(bm.m.encsubpool, nullptr);
  EXPECT_EQ(bm.m.badtetpool, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Refine, RefineBadTets, ::testing::ValuesIn(badtetcases),
                         rowname<::testing::TestParamInfo<badtetcase>>);

// One hull subface of the lattice side x = 0, away from its segments,
// queued as encroached and repaired by a point at its circumcentre (on
// the diagonal it shares with its neighbour).
struct subfacecase {
  const char* name;
  const char* switches;
  double size;   // local size of every vertex (0: none)
  bool split;    // a facet point is inserted
  long refused;  // facet points refused by the size test
};
void PrintTo(const subfacecase& c, std::ostream* os) { *os << c.name; }

const subfacecase subfacecases[] = {
    {"split_at_its_centre", "pq", 0.0, true, 0},
    {"vertex_sizes_refuse", "pq", 10.0, false, 1},
    {"no_budget", "pqS0", 0.0, false, 0},
    // -Y once keeps the hull, twice every boundary, as it is (where the
    // version lets -Y rule refinement).
    {"hull_kept_with_Y", "pqY", 0.0, version::kAcceptIgnoresNoSplitBoundary, 0},
    {"boundary_kept_with_YY", "pqYY", 0.0, version::kAcceptIgnoresNoSplitBoundary, 0},
};

qembramesh::face sidesubface(builtmesh& bm) {
  for (qembramesh::shellface sh : bm.subfaces) {
    bool inside = true;
    for (int i = 3; i < 6; i++) {
      const double* p = sh[i];
      inside = inside && p[0] == 0.0 && p[1] >= 3.0 && p[1] <= 4.0 && p[2] >= 3.0 && p[2] <= 4.0;
    }
    if (inside) return {sh, 0};
  }
  return {nullptr, 0};
}

class RefineSubfaces : public ::testing::TestWithParam<subfacecase> {};

TEST_P(RefineSubfaces, QueuedSubfaceSplitOrRefused) {
  const subfacecase& c = GetParam();
  meshinput d = lattice(7);
  d.triangles = hulltriangles(d);
  d.segments = cubeedges(7);
  d.switches = c.switches;
  builtmesh bm(d);
  qembramesh& m = bm.m;
  linksegmentpoints(bm);
  sizeall(bm, c.size);
  m.steinerbudget = bm.b.steinerlimit;
  qembramesh::face s = sidesubface(bm);
  ASSERT_NE(s.sh, nullptr);
  const long points = m.pointpool->livecount, subfaces = m.subfacepool->livecount;
  const double volume = meshvolume(m);
  std::string out;
  {
    qembramesh::refinepools pools(m);
    double inside[3] = {0.1, 3.5, 3.5};
    ASSERT_TRUE(m.checksub4encroach(&s, inside, true));
    EXPECT_EQ(thrown([&] { m.repairencsubs(false); }, &out), 0) << out;
    // A spent budget leaves the record waiting until the pools go.
    EXPECT_EQ(m.encsubpool->livecount, m.steinerbudget == 0 ? 1 : 0);
  }
  if (!c.split) { EXPECT_EQ(qembramesh::shellqueue(s.sh), nullptr) << "no slot outlives its pool"; }
  EXPECT_EQ(m.pointpool->livecount - points, c.split ? 1 : 0);
  EXPECT_EQ(m.subfacepool->livecount - subfaces, c.split ? 2 : 0);
  EXPECT_EQ(m.rejfacptcount, c.refused);
  EXPECT_EQ(carvedmeshfault(m), "");
  EXPECT_NEAR(meshvolume(m), volume, 1e-9);
  if (c.split) {
    m.pointpool->traversalinit();
    qembramesh::point last = nullptr;
    while (qembramesh::point p = m.pointtraverse()) last = p;
    EXPECT_EQ(m.pointtype(last), qembramesh::FACETPOINT);
    EXPECT_EQ(last[0], 0.0);
    EXPECT_EQ(m.steinerbudget, -1) << "no budget to lower";
  }
}

INSTANTIATE_TEST_SUITE_P(Refine, RefineSubfaces, ::testing::ValuesIn(subfacecases),
                         rowname<::testing::TestParamInfo<subfacecase>>);

// A tetrahedron whose centre lies outside the mesh keeps its shape; its
// record is dropped and nothing else happens.
TEST(RefineBadTetOutside, CentreBeyondTheHullIsDropped) {
  meshinput d = capover(6.0);
  d.switches = "pqV";
  builtmesh bm(d);
  refinerun r = refine(bm);
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.added, 0);
  EXPECT_NE(r.printed.find("  Splitting bad tetrahedra.\n  0 refinement points.\n"),
            std::string::npos)
      << r.printed;
  EXPECT_EQ(badleft(bm.m), 1);
  EXPECT_EQ(carvedmeshfault(bm.m), "");
}

// A centre on an existing vertex adds nothing: the point is refused as one
// beyond the hull is, and the run ends with its mesh whole.
TEST(RefineBadTetOnVertex, CentreOnAVertexIsRefused) {
  meshinput d = capover(0.0);
  d.switches = "pq";
  builtmesh bm(d);
  refinerun r = refine(bm, [](builtmesh& b) { movetocentre(b, b.pts[0], b.tets[0]); });
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.printed.find("Internal error"), std::string::npos) << r.printed;
  EXPECT_EQ(r.added, 0);
  EXPECT_EQ(carvedmeshfault(bm.m), "");
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
