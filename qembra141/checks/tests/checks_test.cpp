// The consistency and degeneracy checks on builder meshes: a sound mesh
// passes with its success line, and each planted fault is printed in the
// check's own words with the count of its summary.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qembra/checks/tests/checks_cases.h"
#include "qembra141/reconstruct/tests/reconrun.h"
#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh Q;
typedef Q::triface triface;
typedef Q::face face;

// Corners 0 and 1 of tetrahedron k exchanged: it turns inside out while
// every neighbour link still agrees.
void invert(builtmesh& bm, int k) { std::swap(bm.tets[k][4], bm.tets[k][5]); }

// The first face of a tetrahedron that has a neighbour, and that neighbour.
std::pair<triface, triface> interiorface(builtmesh& bm) {
  for (Q::tetrahedron rec : bm.tets) {
    for (int loc = 0; loc < 4; loc++) {
      triface t{rec, loc, 0}, n;
      Q::sym(t, n);
      if (n.tet != bm.m.dummytet) return {t, n};
    }
  }
  return {};
}

// The tetrahedron at the inner side of hull subface k, with the side.
triface innertet(builtmesh& bm, int k, int* side) {
  for (*side = 0; *side < 2; (*side)++) {
    triface t;
    Q::stpivot(face{bm.subfaces[k], *side}, t);
    if (t.tet != bm.m.dummytet) return t;
  }
  return {};
}

// Subface k turned so that its current edge is ab.
face subfaceat(builtmesh& bm, int k, int a, int b) {
  face s{bm.subfaces[k], 0};
  bm.m.findedge(&s, bm.pts[a], bm.pts[b]);
  return s;
}

// A hull subface holding the edge of subsegment 0 (cube corners 0 and 1).
int subfaceatsegment(builtmesh& bm) {
  for (size_t k = 0; k < bm.subfaces.size(); k++) {
    int found = 0;
    for (int j = 3; j < 6; j++) found += bm.subfaces[k][j] == bm.pts[0] || bm.subfaces[k][j] == bm.pts[1];
    if (found == 2) return (int)k;
  }
  return -1;
}

struct checkcase {
  const char* name;
  const char* switches;
  std::function<void(builtmesh&)> plant;
  std::function<void(Q&)> check;
  std::vector<const char*> printed;  // in this order
  const char* absent;                // nullptr: nothing to rule out
};
void PrintTo(const checkcase& c, std::ostream* os) { *os << c.name; }

void runmesh(Q& m) { m.checkmesh(); }
void runshells(Q& m) { m.checkshells(); }
void rundegeneracy(Q& m) { m.checkdegeneracy(0.0); }
void runconforming(Q& m) { m.checkconforming(); }
void rundelaunay(Q& m) { m.checkdelaunay(0.0, nullptr); }

const checkcase checkcases[] = {
    {"mesh_consistent", "", [](builtmesh&) {}, runmesh,
     {"  Checking consistency of mesh...\n"
      "  In my studied opinion, the mesh appears to be consistent.\n"},
     "!!"},
    {"mesh_inverted", "", [](builtmesh& bm) { invert(bm, 2); }, runmesh,
     {"  !! !! Inverted Tetra x", " with loc(0) and ver(0):\n", "  orient3d = ",
      "  !! !! !! !! Precisely one festering wound discovered.\n"},
     "studied"},
    {"mesh_two_inverted", "", [](builtmesh& bm) { invert(bm, 0); invert(bm, 3); }, runmesh,
     {"  !! !! Inverted", "  !! !! Inverted", "  !! !! !! !! 2 abominations witnessed.\n"},
     "festering"},
    {"mesh_degenerated", "",
     [](builtmesh& bm) {
       // Corner 7 moved into the plane of 4, 5 and 6: its one tetrahedron
       // turns flat.
       bm.pts[7][2] = 0.0;
     },
     runmesh, {"  !! !! Degenerated Tetra x", "  orient3d = 0.\n", "festering wound"}, nullptr},
    {"mesh_wrong_face", "",
     [](builtmesh& bm) {
       auto f = interiorface(bm);
       // The neighbour names the right tetrahedron at another face.
       Q::setneighbor(triface{f.second.tet, f.second.loc, 0}, f.first.tet, (f.first.loc + 1) % 4);
     },
     // Both ends of the broken bond are reported.
     runmesh,
     {"  !! !! Asymmetric tetra-tetra bond:\n", "   (Right tetrahedron, wrong orientation)\n",
      "    First Tetra x", "    Second (nonreciprocating) Tetra x",
      "  !! !! !! !! 2 abominations witnessed.\n"},
     nullptr},
    {"mesh_broken_bond", "",
     [](builtmesh& bm) {
       auto f = interiorface(bm);
       // The neighbour's link leads to the outside.
       Q::setneighbor(triface{f.second.tet, f.second.loc, 0}, bm.m.dummytet, 0);
     },
     runmesh,
     {"  !! !! Asymmetric tetra-tetra bond:\n    First Tetra x",
      "  !! !! !! !! Precisely one festering wound discovered.\n"},
     "Right tetrahedron"},
    {"mesh_quiet", "Q", [](builtmesh&) {}, runmesh, {}, nullptr},
    {"shells_consistent", "p", [](builtmesh&) {}, runshells,
     {"  Checking consistency of the mesh boundary...\n"
      "  Mesh boundaries connected correctly.\n"},
     "!!"},
    {"shells_tet_link", "p",
     [](builtmesh& bm) {
       int side;
       triface t = innertet(bm, 0, &side);
       t.tet[8 + t.loc] = Q::encode(bm.m.dummysh, 0);
     },
     runshells,
     {"  !! !! Wrong tetra-subface connection.\n    Tetra: Tetra x", "    Subface: subface x",
      "  !! !! !! !! 1 boundary connection viewed with horror.\n"},
     "correctly"},
    {"shells_bonded_on_wrong_side", "p",
     [](builtmesh& bm) {
       // The subface's two sides exchanged: the inner tetrahedron is now
       // above it.
       std::swap(bm.subfaces[0][6], bm.subfaces[0][7]);
     },
     runshells,
     {"  !! !! Wrong subface orientation.\n    Subface: subface x",
      "  !! !! !! !! 1 boundary connection viewed with horror.\n"},
     "tetra-subface"},
    {"shells_tets_not_neighbours", "p",
     [](builtmesh& bm) {
       // An inner face made a subface, then its two tetrahedra unbonded
       // on one side.
       auto f = interiorface(bm);
       face s;
       bm.m.makeshellface(bm.m.subfacepool, &s);
       triface t = f.first;
       s.sh[3] = Q::org(t);
       s.sh[4] = Q::dest(t);
       s.sh[5] = Q::apex(t);
       // The first tetrahedron below the subface (side 0), the second
       // above it (side 1).
       s.shver = 0;
       Q::tsbond(t, s);
       triface n = f.second;
       bm.m.findedge(&n, Q::dest(t), Q::org(t));
       s.shver = 1;
       Q::tsbond(n, s);
       Q::setneighbor(t, bm.m.dummytet, 0);
     },
     runshells,
     {"  !! !! Wrong tetra-subface-tetra connection.\n    Tetra 1: Tetra x",
      "    Subface: subface x", "    Tetra 2: Tetra x",
      "  !! !! !! !! 1 boundary connection viewed with horror.\n"},
     nullptr},
    {"shells_wrong_subsegment", "p",
     [](builtmesh& bm) {
       // Subsegment 1-3 bonded at the edge 4-5 of the top face.
       for (size_t k = 0; k < bm.subfaces.size(); k++) {
         face s{bm.subfaces[k], 0};
         for (; s.shver < 6; s.shver += 2) {
           if ((Q::sorg(s) == bm.pts[4] && Q::sdest(s) == bm.pts[5]) ||
               (Q::sorg(s) == bm.pts[5] && Q::sdest(s) == bm.pts[4])) {
             s.sh[8 + (s.shver >> 1)] = Q::encode(bm.subsegs[1][0], 0);
             return;
           }
         }
       }
     },
     runshells,
     {"  !! !! Wrong subface-subsegment connection.\n    Subface: subface x",
      "    Subsegment: Subsegment x", "  !! !! !! !! 1 boundary connection viewed with horror.\n"},
     nullptr},
    {"shells_subsegment_alone", "p",
     [](builtmesh& bm) { bm.subsegs[0][0][0] = Q::encode(bm.m.dummysh, 0); }, runshells,
     {"  !! !! Wrong subsegment-subface connection.\n    Subsegment: Subsegment x",
      "  !! !! !! !! 1 boundary connection viewed with horror.\n"},
     "Subface :"},
    {"shells_subsegment_at_wrong_subface", "p",
     [](builtmesh& bm) {
       // Subsegment 0-1 names a subface that does not hold its edge.
       for (size_t k = 0; k < bm.subfaces.size(); k++) {
         Q::shellface sh = bm.subfaces[k];
         bool has0 = false, has1 = false;
         for (int j = 3; j < 6; j++) {
           has0 = has0 || sh[j] == bm.pts[0];
           has1 = has1 || sh[j] == bm.pts[1];
         }
         if (!has0 && !has1) {
           bm.subsegs[0][0][0] = Q::encode(sh, 0);
           return;
         }
       }
     },
     runshells,
     {"  !! !! Wrong subsegment-subface connection.\n    Subsegment : Subsegment x",
      "    Subface : subface x", "  !! !! !! !! 1 boundary connection viewed with horror.\n"},
     nullptr},
    {"shells_ring_never_closes", "p",
     [](builtmesh& bm) {
       // The second subface at the segment 0-1 links to itself: the ring
       // from the first never comes back.
       const int k = subfaceatsegment(bm);
       face s = subfaceat(bm, k, 0, 1);
       face n;
       Q::spivot(s, n);
       Q::setspivot(n, n);
       bm.subsegs[0][0][0] = Q::encode(s.sh, s.shver);
     },
     runshells,
     {"  !! !! Wrong subsegment-subface connection.\n    Subsegment : Subsegment x",
      "  !! !! !! !! 1 boundary connection viewed with horror.\n"},
     "Subface :"},
    {"shells_subface_link_to_stranger", "p",
     [](builtmesh& bm) {
       // At an edge without a subsegment, a subface links to one that does
       // not hold the edge.
       face s{bm.subfaces[0], 0};
       for (s.shver = 0; s.shver < 6; s.shver += 2) {
         face g;
         Q::sspivot(s, g);
         if (g.sh == bm.m.dummysh) break;
       }
       for (Q::shellface other : bm.subfaces) {
         bool shares = false;
         for (int j = 3; j < 6; j++) shares = shares || other[j] == Q::sorg(s) || other[j] == Q::sdest(s);
         if (!shares) {
           Q::setspivot(s, face{other, 0});
           return;
         }
       }
     },
     runshells, {"  !! !! Wrong subface-subface connection.\n    Subface 1: subface x",
                 "    Subface 2: subface x", " boundary connection viewed with horror.\n"},
     "correctly"},
    {"shells_quiet", "pQ", [](builtmesh&) {}, runshells, {}, nullptr},
    // The eight corners of the cube lie on one sphere: each of the four
    // inner faces joins five of them.
    {"degeneracy_cospherical_cube", "", [](builtmesh&) {}, rundegeneracy,
     {"  Checking degeneracies in the point set...\n", "  !! Degenerate set (",
      "  !! !! !! !! 4 obscenities viewed with horror.\n"},
     "non-degenerate"},
    {"degeneracy_quiet_still_reports", "Q", [](builtmesh&) {}, rundegeneracy,
     {"  !! Degenerate set (", "  !! !! !! !! 4 obscenities viewed with horror.\n"}, "Checking"},
    // The cube's corners are cospherical: in-sphere values of zero pass.
    {"delaunay_cospherical_cube", "", [](builtmesh&) {}, rundelaunay,
     {"  Checking Delaunay property of the mesh...\n  The mesh is Delaunay.\n"}, "!!"},
    {"delaunay_constrained", "p", [](builtmesh&) {}, rundelaunay,
     {"  Checking Delaunay property of the mesh...\n  The mesh is constrained Delaunay.\n"}, "!!"},
    {"delaunay_quiet", "Q", [](builtmesh&) {}, rundelaunay, {}, nullptr},
    {"conforming_without_boundary", "", [](builtmesh&) {}, runconforming,
     {"  Checking conforming Delaunay property of mesh...\n"
      "  The mesh is conforming Delaunay.\n"},
     "!!"},
    // Corners 0 and 2 lie on the diametral sphere of the bottom diagonal
    // 1-3; the edge 0-1 and the hull subfaces are not encroached.
    {"conforming_diagonal_encroached", "p", [](builtmesh&) {}, runconforming,
     {"  Checking conforming Delaunay property of mesh...\n",
      "  !! !! Non-conforming subsegment: (1, 3)\n", "  !! !! 1 subsegments are non-conforming.\n"},
     "subface"},
    {"conforming_quiet_still_reports", "pQ", [](builtmesh&) {}, runconforming,
     {"  !! !! Non-conforming subsegment: (1, 3)\n", "  !! !! 1 subsegments are non-conforming.\n"},
     "Checking"},
    {"conforming_quiet", "Q", [](builtmesh&) {}, runconforming, {}, nullptr},
};

class Checks : public ::testing::TestWithParam<checkcase> {};

TEST_P(Checks, ReportFaultsInTheirOwnWords) {
  const checkcase& c = GetParam();
  builtmesh bm(shelled(c.switches));
  c.plant(bm);
  std::string out;
  EXPECT_EQ(thrown([&] { c.check(bm.m); }, &out), 0);
  expectprinted(out, c.printed, c.absent);
}

INSTANTIATE_TEST_SUITE_P(Cases, Checks, ::testing::ValuesIn(checkcases));

// Points without tetrahedra: nothing to fault.
TEST(CheckMesh, EmptyMeshPasses) {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  builtmesh bm(d);
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.checkmesh(); }, &out), 0);
  EXPECT_EQ(out, "  Checking consistency of mesh...\n"
                 "  In my studied opinion, the mesh appears to be consistent.\n");
}

// Two tetrahedra on one face with their far corners off the common sphere:
// no degenerate set, unless a tolerance takes the nearly cospherical one.
TEST(CheckDegeneracy, ToleranceCountsNearlyCosphericalSets) {
  meshinput d;
  d.points = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1.0000001}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}};
  builtmesh bm(d);
  std::string out;
  thrown([&] { bm.m.checkdegeneracy(0.0); }, &out);
  EXPECT_EQ(out, "  Checking degeneracies in the point set...\n  The point set is non-degenerate.\n");
  thrown([&] { bm.m.checkdegeneracy(1e-3); }, &out);
  EXPECT_NE(out.find("  !! Degenerate set ("), std::string::npos) << out;
  EXPECT_NE(out.find("  !! !! !! !! 1 obscenities viewed with horror.\n"), std::string::npos) << out;
}

// Two tetrahedra on one face, the second's far corner well inside the
// circumsphere of the first: the face is printed with the flip that
// removes it, or queued without a word.
meshinput nondelaunaypair() {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.3, 0.3, 1}, {0.3, 0.3, -0.1}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}};
  return d;
}

TEST(CheckDelaunay, NamesTheFlipOfAFaultyFace) {
  builtmesh bm(nondelaunaypair());
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.checkdelaunay(0.0, nullptr); }, &out), 0);
  EXPECT_NE(out.find("  !! Non-locally Delaunay face ("), std::string::npos) << out;
  EXPECT_NE(out.find(") \"T23\"\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  !! !! !! !! 1 obscenities viewed with horror.\n"), std::string::npos) << out;
  // The same face with a quiet run: the fault and its summary still show.
  bm.b.quiet = 1;
  EXPECT_EQ(thrown([&] { bm.m.checkdelaunay(0.0, nullptr); }, &out), 0);
  EXPECT_EQ(out.find("Checking"), std::string::npos) << out;
  EXPECT_NE(out.find("  !! !! !! !! 1 obscenities viewed with horror.\n"), std::string::npos) << out;
}

TEST(CheckDelaunay, QueuesTheFaultyFaceSilently) {
  builtmesh bm(nondelaunaypair());
  Q::queue q(sizeof(Q::badface));
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.checkdelaunay(0.0, &q); }, &out), 0);
  EXPECT_EQ(out, "  Checking Delaunay property of the mesh...\n");
  ASSERT_EQ(q.len(), 1);
  const auto* b = static_cast<const Q::badface*>(q.pop());
  const std::set<Q::point> face = {b->forg, b->fdest, b->fapex};
  EXPECT_EQ(face, (std::set<Q::point>{bm.pts[0], bm.pts[1], bm.pts[2]}));
  EXPECT_EQ(face, (std::set<Q::point>{Q::org(b->tt), Q::dest(b->tt), Q::apex(b->tt)}));
}

// Nearly cospherical: a far corner just inside the sphere is a fault
// without a tolerance and excused with one.
TEST(CheckDelaunay, ToleranceExcusesNearlyCosphericalFaces) {
  meshinput d;
  d.points = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -0.9999999}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}};
  builtmesh bm(d);
  std::string out;
  thrown([&] { bm.m.checkdelaunay(0.0, nullptr); }, &out);
  EXPECT_NE(out.find("1 obscenities"), std::string::npos) << out;
  thrown([&] { bm.m.checkdelaunay(1e-3, nullptr); }, &out);
  EXPECT_NE(out.find("  The mesh is Delaunay.\n"), std::string::npos) << out;
}

// Meshes rebuilt from given tetrahedra (-r) pass every check: the records
// the reconstruction leaves are what the checks expect.
TEST(ChecksOnReconstruction, SoundMeshesPassEveryCheck) {
  for (const meshinput& d : {cube5(), lattice(3)}) {
    reconrun r(d, "rCCC");
    ASSERT_EQ(r.code, 0) << r.printed;
    std::string out;
    EXPECT_EQ(thrown([&] {
      r.m.checkmesh();
      r.m.checkshells();
      r.m.checkdelaunay(0.0, nullptr);
    }, &out), 0);
    EXPECT_EQ(out, "  Checking consistency of mesh...\n"
                   "  In my studied opinion, the mesh appears to be consistent.\n"
                   "  Checking consistency of the mesh boundary...\n"
                   "  Mesh boundaries connected correctly.\n"
                   "  Checking Delaunay property of the mesh...\n"
                   "  The mesh is constrained Delaunay.\n");
  }
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
