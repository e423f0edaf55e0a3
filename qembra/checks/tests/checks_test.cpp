// The consistency, Delaunay and conformity checks on builder meshes, with
// faults planted by hand, and the debug printers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "qembra/checks/tests/checks_cases.h"
#include "qembra/predicates/predicates.h"
#include "qembra/tests/meshbuilder.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::triface triface;
typedef qembramesh::face face;

// Swaps the corners 0 and 1 of tetrahedron k: it turns inside out, while
// its neighbour words still agree.
void invert(builtmesh& bm, int k) {
  std::swap(bm.tets[k][4], bm.tets[k][5]);
}

struct checkcase {
  const char* name;
  const char* switches;
  std::function<void(builtmesh&)> plant;
  int (*check)(qembramesh&);
  int faults;
  std::vector<const char*> printed;  // in this order
  const char* absent;
};
void PrintTo(const checkcase& c, std::ostream* os) { *os << c.name; }

int runmesh(qembramesh& m) { return m.checkmesh(); }
int runshells(qembramesh& m) { return m.checkshells(); }
int rundelaunay(qembramesh& m) { return m.checkdelaunay(0.0, nullptr); }
int runconforming(qembramesh& m) { return m.checkconforming(); }

const checkcase checkcases[] = {
    {"consistent", "", [](builtmesh&) {}, runmesh, 0,
     {"  Checking consistency of mesh...\n",
      "  In my studied opinion, the mesh appears to be consistent.\n"}, "!!"},
    {"inverted", "", [](builtmesh& bm) { invert(bm, 2); }, runmesh, 1,
     {"  !! !! Inverted Tetra x", "  orient3d = ",
      "  !! !! !! !! Precisely one festering wound discovered.\n"}, "studied"},
    {"two_inverted", "", [](builtmesh& bm) { invert(bm, 0); invert(bm, 3); }, runmesh, 2,
     {"  !! !! !! !! 2 abominations witnessed.\n"}, "festering"},
    {"degenerated", "",
     [](builtmesh& bm) {
       // Corner 7 moved between 4 and 6: its one tetrahedron turns flat.
       bm.pts[7][0] = 0.5;
       bm.pts[7][1] = 0.5;
     },
     runmesh, 1, {"  !! !! Degenerated Tetra x", "  orient3d = 0.\n"}, nullptr},
    {"asymmetric", "",
     [](builtmesh& bm) {
       triface t;
       t.tet = bm.tets[4];
       triface n;
       qembramesh::tetneighbor(t, n);
       // The neighbour names the right tetrahedron at a wrong face.
       qembramesh::settetneighbor(n, t.tet, 1);
     },
     // Both ends of the broken bond are reported.
     runmesh, 2,
     {"  !! !! Asymmetric tetra-tetra bond:\n", "    First Tetra x", "    Second (nonreciprocating) Tetra x",
      "   (Right tetrahedron, wrong orientation)\n", "2 abominations witnessed"}, nullptr},
    {"quiet_consistent", "Q", [](builtmesh&) {}, runmesh, 0, {}, "Checking"},
    {"shells_fine", "p", [](builtmesh&) {}, runshells, 0,
     {"  Checking consistency of the mesh boundary...\n",
      "  Mesh boundaries connected correctly.\n"}, "!!"},
    {"shells_tet_bond", "p",
     [](builtmesh& bm) {
       triface t;
       qembramesh::subfacetet(face{bm.subfaces[0], 0}, t);
       if (t.tet == bm.m.dummytet) qembramesh::subfacetet(face{bm.subfaces[0], 1}, t);
       bm.m.tetsubdissolve(t);
     },
     runshells, 1,
     {"  !! !! Wrong tetra-subface connection.\n", "    Tetra: Tetra x", "    Subface: subface x",
      "  !! !! !! !! 1 boundary connection viewed with horror.\n"}, "correctly"},
    {"shells_segment_bond", "p",
     [](builtmesh& bm) { bm.subsegs[0][0][0] = qembramesh::encode(bm.m.dummysh, 0); },
     runshells, 1,
     {"  !! !! Wrong subsegment-subface connection.\n", "    Subsegment: Subsegment x"}, nullptr},
    {"shells_quiet", "pQ", [](builtmesh&) {}, runshells, 0, {}, "Checking"},
    {"delaunay_cospherical_cube", "", [](builtmesh&) {}, rundelaunay, 0,
     {"  Checking Delaunay property of the mesh...\n", "  The mesh is Delaunay.\n"}, "!!"},
    {"constrained_delaunay", "p", [](builtmesh& bm) { bm.m.subfaceconstrained = 1; },
     rundelaunay, 0, {"  The mesh is constrained Delaunay.\n"}, "!!"},
    {"conforming_without_boundary", "", [](builtmesh&) {}, runconforming, 0,
     {"  Checking conforming Delaunay property of mesh...\n",
      "  The mesh is conforming Delaunay.\n"}, "!!"},
    // The cube's corners 0 and 2 lie on the diametral sphere of the bottom
    // diagonal 1-3; its edges and faces are conforming.
    {"conforming_diagonal_encroached", "p", [](builtmesh&) {}, runconforming, 1,
     {"  !! !! Non-conforming subsegment: (1, 3)\n", "  !! !! 1 subsegments are non-conforming.\n"},
     "subfaces"},
    {"conforming_quiet", "Q", [](builtmesh&) {}, runconforming, 0, {}, "Checking"},
};

class Checks : public ::testing::TestWithParam<checkcase> {};

TEST_P(Checks, ReportFaultsInTheirOwnWords) {
  exactinit();
  const checkcase& c = GetParam();
  builtmesh bm(shelled(c.switches));
  c.plant(bm);
  int faults = -1;
  std::string out;
  EXPECT_EQ(thrown([&] { faults = c.check(bm.m); }, &out), 0);
  EXPECT_EQ(faults, c.faults) << out;
  expectprinted(out, c.printed, c.absent);
}

INSTANTIATE_TEST_SUITE_P(Cases, Checks, ::testing::ValuesIn(checkcases));

// The last look before the output: a boundary record that no longer
// bounds a live tetrahedron stops the run with an internal error naming
// it; one still in the mesh passes silently.
struct lostcase {
  const char* name;
  std::function<void(builtmesh&)> plant;
  const char* line;  // nullptr: the boundary passes
};
void PrintTo(const lostcase& c, std::ostream* os) { *os << c.name; }

// The first subface of the cube without the edge between positions a, b.
qembramesh::shellface subfacewithout(builtmesh& bm, int a, int b) {
  for (qembramesh::shellface sh : bm.subfaces) {
    int hits = 0;
    for (int k = 3; k < 6; k++) hits += sh[k] == bm.pts[a] || sh[k] == bm.pts[b];
    if (hits < 2) return sh;
  }
  return nullptr;
}

const lostcase lostcases[] = {
    {"kept", [](builtmesh&) {}, nullptr},
    {"loose_segment_at_its_edge",
     [](builtmesh& bm) { bm.subsegs[0][0][0] = qembramesh::encode(bm.m.dummysh, 0); }, nullptr},
    // The inner tetrahedron no longer names the hull subface; outside it
    // is the outer space.
    {"subface_left_by_its_tetrahedron",
     [](builtmesh& bm) {
       triface t;
       qembramesh::subfacetet(face{bm.subfaces[0], 0}, t);
       if (t.tet == bm.m.dummytet) qembramesh::subfacetet(face{bm.subfaces[0], 1}, t);
       bm.m.tetsubdissolve(t);
     },
     "Internal error in refuselostboundary():  Subface ("},
    {"subface_without_tetrahedra",
     [](builtmesh& bm) {
       bm.m.subfacetetdissolve(face{bm.subfaces[2], 0});
       bm.m.subfacetetdissolve(face{bm.subfaces[2], 1});
     },
     "Internal error in refuselostboundary():  Subface ("},
    // Subsegment 0-1 bounds a subface of another side of the cube.
    {"segment_off_its_subface",
     [](builtmesh& bm) {
       bm.subsegs[0][0][0] = qembramesh::encode(subfacewithout(bm, 0, 1), 0);
     },
     "Internal error in refuselostboundary():  Subsegment (0, 1) is an edge of no tetrahedron.\n"},
    // A loose subsegment 0-2 across the bottom, whose diagonal is 1-3.
    {"loose_segment_without_edge",
     [](builtmesh& bm) {
       qembramesh::shellface g = bm.subsegs[1][0];
       g[0] = qembramesh::encode(bm.m.dummysh, 0);
       g[3] = bm.pts[0];
       g[4] = bm.pts[2];
     },
     "Internal error in refuselostboundary():  Subsegment (0, 2) is an edge of no tetrahedron.\n"},
};

class LostBoundary : public ::testing::TestWithParam<lostcase> {};

TEST_P(LostBoundary, NamedByAnInternalError) {
  exactinit();
  const lostcase& c = GetParam();
  builtmesh bm(shelled("pQ"));
  c.plant(bm);
  std::string out;
  const int code = thrown([&] { bm.m.refuselostboundary(); }, &out);
  if (c.line == nullptr) {
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(out, "");
  } else {
    EXPECT_EQ(code, 2) << out;
    EXPECT_EQ(out.rfind(c.line, 0), 0u) << out;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LostBoundary, ::testing::ValuesIn(lostcases),
                         [](const ::testing::TestParamInfo<lostcase>& i) { return i.param.name; });

// Two tetrahedra on one face, the second apex well inside the circumsphere
// of the first: the face is reported with the flip that removes it.
TEST(CheckDelaunay, ReportsAFaceAndQueuesIt) {
  exactinit();
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.3, 0.3, 1}, {0.3, 0.3, -0.1}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}};
  builtmesh bm(d);
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.checkdelaunay(0.0, nullptr); }, &out), 0);
  EXPECT_NE(out.find("  !! Non-locally Delaunay face ("), std::string::npos) << out;
  EXPECT_NE(out.find(") \"T23\"\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  !! !! !! !! 1 obscenities viewed with horror.\n"), std::string::npos);

  qembramesh::queue q(sizeof(qembramesh::badface));
  EXPECT_EQ(thrown([&] { EXPECT_EQ(bm.m.checkdelaunay(0.0, &q), 1); }, &out), 0);
  EXPECT_EQ(out, "  Checking Delaunay property of the mesh...\n");
  ASSERT_EQ(q.len(), 1);
  auto* b = static_cast<qembramesh::badface*>(q.pop());
  EXPECT_TRUE(b->noppo == bm.pts[3] || b->noppo == bm.pts[4]);
}

// Five cospherical points: the in-sphere value is zero, no violation.
TEST(CheckDelaunay, FiveCosphericalPointsPass) {
  exactinit();
  meshinput d;
  d.points = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}};
  builtmesh bm(d);
  std::string out;
  int faults = -1;
  thrown([&] { faults = bm.m.checkdelaunay(0.0, nullptr); }, &out);
  EXPECT_EQ(faults, 0) << out;
  thrown([&] { faults = bm.m.checkdelaunay(1e-9, nullptr); }, &out);
  EXPECT_EQ(faults, 0) << out;
}

TEST(PrintSh, SubsegmentStopsAfterItsDestination) {
  builtmesh bm(shelled("p"));
  face g{bm.subsegs[0][0], 0};
  std::string out;
  thrown([&] { bm.m.printsh(&g); }, &out);
  EXPECT_EQ(out.rfind("Subsegment x", 0), 0u) << out;
  EXPECT_NE(out.find("      Dest[1] = x"), std::string::npos) << out;
  EXPECT_EQ(out.find("Apex"), std::string::npos) << out;

  face s{bm.subfaces[0], 0};
  thrown([&] { bm.m.printsh(&s); }, &out);
  EXPECT_EQ(out.rfind("subface x", 0), 0u) << out;
  EXPECT_NE(out.find("      [10]= "), std::string::npos) << out;
}

TEST(PrintTet, HullFacesAndMissingCorners) {
  builtmesh bm(shelled(""));
  triface t;
  t.tet = bm.tets[0];
  std::string out;
  thrown([&] { bm.m.printtet(&t); }, &out);
  EXPECT_EQ(out.rfind("Tetra x", 0), 0u);
  EXPECT_NE(out.find(" with loc(0) and ver(0):\n"), std::string::npos);
  EXPECT_NE(out.find("] Outer space.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("      Oppo[3] x"), std::string::npos) << out;
  bm.tets[0][7] = nullptr;
  thrown([&] { bm.m.printtet(&t); }, &out);
  EXPECT_NE(out.find("      Oppo[3] NULL\n"), std::string::npos) << out;
  bm.tets[0][7] = bm.pts[4];
}

TEST(DumpBadTets, EmptyQueueWritesTheHeaderOnly) {
  vxtest::TempDir dir("checks");
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  builtmesh bm(shelled(""));
  qembramesh::memorypool pool(sizeof(qembramesh::badface), 8188,
                              WORD_POINTER, 0);
  bm.m.badtetpool = &pool;
  std::string out;
  bool ok = false;
  thrown([&] { ok = bm.m.dumpbadtets(); }, &out);
  bm.m.badtetpool = nullptr;
  ASSERT_EQ(chdir(here), 0);
  EXPECT_TRUE(ok);
  EXPECT_EQ(out, "  Writing bad tets to file bad-dump.lua.\n");
  EXPECT_EQ(vxtest::read_file(dir.file("bad-dump.lua")), "-- 0 remaining bad tets (> 165 degree).\n");
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
