// Flips on hand-built configurations: the classification of a face (one
// fixture per case), each flip's tetrahedra, bonds, orientation and volume,
// the replay of recorded flips, and the flip queue ending with every face
// locally Delaunay by an exact in-sphere test in rationals.
#include "qembra141/tests/meshbuilder.h"
#include "qembra/tests/exactgeom.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "vxtest/exactsigns.h"
#include "vxtest/volumesum.h"

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::insphereq;
using testing_mesh::meshinput;
using testing_mesh::orientq;
using testing_mesh::thrown;
using testing_mesh::xyz;
typedef qembramesh Q;
typedef Q::triface triface;
typedef Q::point point;
typedef std::array<int, 4> tetkey;

xyz at(point p) { return {p[0], p[1], p[2]}; }

// The live tetrahedra as sorted corner positions.
std::set<tetkey> tetset(builtmesh& bm) {
  std::set<tetkey> out;
  bm.m.tetpool->traversalinit();
  while (Q::tetrahedron t = bm.m.tetrahedrontraverse()) {
    tetkey k;
    for (int i = 0; i < 4; i++) k[i] = bm.position(Q::tetcorner(t, i));
    std::sort(k.begin(), k.end());
    out.insert(k);
  }
  return out;
}

// Six times the volume of the live tetrahedra, exactly.
mpq_class volume6(builtmesh& bm) {
  vxtest::volumesum sum;
  bm.m.tetpool->traversalinit();
  while (Q::tetrahedron t = bm.m.tetrahedrontraverse()) sum.addsize(t[5], t[6], t[7], t[4]);
  return sum.value();
}

// Every live tetrahedron negatively oriented in its corner order, its bonds
// symmetric across faces with the same corners, its hull faces counted;
// the dummy names a live tetrahedron. Returns the first fault, "" if none.
std::string meshfault(builtmesh& bm) {
  Q& m = bm.m;
  long hull = 0;
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) {
    if (orientq(at(t[4]), at(t[5]), at(t[6]), at(t[7])) >= 0) {
      return "a tetrahedron is not oriented";
    }
    for (int loc = 0; loc < 4; loc++) {
      triface h = {t, loc, 0}, n, back;
      Q::sym(h, n);
      if (n.tet == m.dummytet) {
        hull++;
        continue;
      }
      if (n.tet[4] == nullptr) return "a bond names a dead tetrahedron";
      Q::sym(n, back);
      if (back.tet != t || back.loc != loc) return "a bond is not symmetric";
      std::set<point> mine = {Q::org(h), Q::dest(h), Q::apex(h)};
      std::set<point> theirs = {Q::org(n), Q::dest(n), Q::apex(n)};
      if (mine != theirs) return "bonded faces have different corners";
      if (Q::oppo(h) == Q::oppo(n)) return "bonded tetrahedra on one side";
    }
  }
  Q::tetrahedron entry = Q::decodeptr(m.dummytet[0]);
  if (entry == nullptr || entry[4] == nullptr) return "the dummy names no live tetrahedron";
  return "";
}

// Faces whose far corner lies strictly inside the sphere of the tetrahedron.
int nondelaunayfaces(builtmesh& bm) {
  int bad = 0;
  bm.m.tetpool->traversalinit();
  while (Q::tetrahedron t = bm.m.tetrahedrontraverse()) {
    for (int loc = 0; loc < 4; loc++) {
      triface h = {t, loc, 0}, n;
      Q::sym(h, n);
      if (n.tet == bm.m.dummytet) continue;
      if (insphereq(at(t[4]), at(t[5]), at(t[6]), at(t[7]), at(Q::oppo(n))) > 0) bad++;
    }
  }
  return bad;
}

// A handle on the face with corners at positions i, j, k, origin i,
// destination j.
triface faceat(builtmesh& bm, int i, int j, int k) {
  bm.m.tetpool->traversalinit();
  while (Q::tetrahedron t = bm.m.tetrahedrontraverse()) {
    for (int loc = 0; loc < 4; loc++) {
      triface h = {t, loc, 0};
      std::set<point> f = {Q::org(h), Q::dest(h), Q::apex(h)};
      if (f == std::set<point>{bm.pts[i], bm.pts[j], bm.pts[k]}) {
        bm.m.findface(&h, bm.pts[i], bm.pts[j], bm.pts[k]);
        return h;
      }
    }
  }
  ADD_FAILURE() << "no face " << i << " " << j << " " << k;
  return triface();
}

std::set<int> edgeof(builtmesh& bm, const triface& h) {
  return {bm.position(Q::org(h)), bm.position(Q::dest(h))};
}

// Points of the fixtures. The triangle abc (0, 1, 2) with d (3) above and
// e (4) below; near: d and e close to abc, so that abcd and bace are not
// Delaunay; far: far from it, so that they are.
meshinput fivepoints(double height) {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.3, 0.3, height}, {0.3, 0.3, -height}};
  return d;
}
// abcd and bace.
meshinput twotets(double height) {
  meshinput d = fivepoints(height);
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}};
  return d;
}
// The three tetrahedra around de.
meshinput threetets(double height) {
  meshinput d = fivepoints(height);
  d.tets = {{3, 4, 0, 1}, {3, 4, 1, 2}, {3, 4, 2, 0}};
  return d;
}
// A planar quadrilateral a d b e (0, 3, 1, 4) in z = 0 with the diagonal
// ab, c (2) above it; with `below`, f (5) below it as well, so that the
// four tetrahedra around ab fill an octahedron.
meshinput quadrilateral(bool below) {
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {1, 0, 1}, {1, 0.5, 0}, {1, -0.5, 0}, {1, 0, -1}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}};
  if (below) {
    d.tets.push_back({0, 1, 3, 5});
    d.tets.push_back({0, 1, 4, 5});
  } else {
    d.points.pop_back();
  }
  return d;
}

// ------------------------------------------------------------ classification

struct classifycase {
  const char* name;
  meshinput data;
  std::array<int, 3> face;  // the handle: origin, destination, apex
  Q::flipcase expected;
  std::set<int> edge;  // the handle's edge afterwards; empty: not checked
  const char* printed;  // substring of the output; "" for none
};

void PrintTo(const classifycase& c, std::ostream* os) { *os << c.name; }

class CategorizeFace : public ::testing::TestWithParam<classifycase> {};

TEST_P(CategorizeFace, ReturnsTheCaseOfItsFixture) {
  const classifycase& c = GetParam();
  builtmesh bm(c.data);
  triface h = faceat(bm, c.face[0], c.face[1], c.face[2]);
  Q::flipcase got = Q::DEGENERATE;
  std::string out;
  EXPECT_EQ(thrown([&] { got = bm.m.categorizeface(h); }, &out), 0);
  EXPECT_EQ(got, c.expected);
  if (!c.edge.empty()) {
    EXPECT_EQ(edgeof(bm, h), c.edge);
  }
  if (*c.printed != '\0') {
    EXPECT_NE(out.find(c.printed), std::string::npos) << out;
  } else {
    EXPECT_EQ(out, "");
  }
  EXPECT_EQ(meshfault(bm), "");
}

meshinput withsurface(meshinput d, std::vector<std::array<int, 3>> tris,
                      std::vector<std::vector<int>> segs, const char* sw) {
  d.triangles = std::move(tris);
  d.segments = std::move(segs);
  d.switches = sw;
  return d;
}

meshinput nonconvex() {
  meshinput d = twotets(0.2);
  d.points[4] = {1.5, 1.5, -0.2};
  return d;
}

meshinput splitbelow() {
  meshinput d = quadrilateral(true);
  d.points[5] = {1, 0.2, -1};
  d.points.push_back({1, -0.2, -1});
  d.tets[3] = {0, 1, 4, 6};
  return d;
}

const classifycase kClassifyCases[] = {
    {"T23", twotets(0.2), {0, 1, 2}, Q::T23, {}, ""},
    {"T32", threetets(1.0), {0, 3, 4}, Q::T32, {3, 4}, ""},
    {"T22", quadrilateral(false), {2, 0, 1}, Q::T22, {0, 1}, ""},
    {"T44", quadrilateral(true), {2, 0, 1}, Q::T44, {0, 1}, ""},
    {"UNFLIPPABLE_nonconvex", nonconvex(), {0, 1, 2}, Q::UNFLIPPABLE, {1, 2}, ""},
    {"UNFLIPPABLE_two_far_corners", splitbelow(), {2, 0, 1}, Q::UNFLIPPABLE, {0, 1}, ""},
    {"UNFLIPPABLE_two_subfaces", withsurface(threetets(1.0), {{3, 4, 0}, {3, 4, 1}}, {}, "p"),
     {0, 3, 4}, Q::UNFLIPPABLE, {3, 4}, "Warning:  A tetrahedron spans two subfaces of a facet."},
    {"SUBFACE_LOCKED", withsurface(twotets(0.2), {{0, 1, 2}}, {}, "p"), {0, 1, 2},
     Q::SUBFACE_LOCKED, {}, ""},
    {"SUBSEGMENT_LOCKED_T32", withsurface(threetets(1.0), {{3, 4, 0}}, {{3, 4}}, "p"), {0, 3, 4},
     Q::SUBSEGMENT_LOCKED, {3, 4}, ""},
    {"SUBSEGMENT_LOCKED_nonconvex", withsurface(nonconvex(), {{1, 2, 3}}, {{1, 2}}, "p"),
     {0, 1, 2}, Q::SUBSEGMENT_LOCKED, {1, 2}, ""},
    {"DEGENERATE_hull", twotets(0.2), {0, 1, 3}, Q::DEGENERATE, {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Flips, CategorizeFace, ::testing::ValuesIn(kClassifyCases),
                         [](const ::testing::TestParamInfo<classifycase>& i) {
                           return std::string(i.param.name);
                         });

// With -Q the warning of a facet spanned by a 3-2 flip is not printed.
TEST(CategorizeFace, QuietSilencesTheFacetWarning) {
  builtmesh bm(withsurface(threetets(1.0), {{3, 4, 0}, {3, 4, 1}}, {}, "pQ"));
  triface h = faceat(bm, 0, 3, 4);
  std::string out;
  Q::flipcase got = Q::DEGENERATE;
  thrown([&] { got = bm.m.categorizeface(h); }, &out);
  EXPECT_EQ(got, Q::UNFLIPPABLE);
  EXPECT_EQ(out, "");
}

// ------------------------------------------------------------ the flips

struct flipcasedata {
  const char* name;
  meshinput data;
  std::array<int, 3> face;
  Q::flipcase kind;
  std::set<tetkey> after;
  int queued;
};

void PrintTo(const flipcasedata& c, std::ostream* os) { *os << c.name; }

class OneFlip : public ::testing::TestWithParam<flipcasedata> {};

long counterof(const Q& m, Q::flipcase k) {
  const long c[4] = {m.flip23s, m.flip32s, m.flip22s, m.flip44s};
  return c[k];
}

void doflip(Q& m, Q::flipcase k, triface* h, Q::queue* q) {
  if (k == Q::T23) m.flip23(h, q);
  if (k == Q::T32) m.flip32(h, q);
  if (k == Q::T22 || k == Q::T44) m.flip22(h, q);
}

TEST_P(OneFlip, GivesTheNewTetrahedraAndQueuesTheirOuterFaces) {
  const flipcasedata& c = GetParam();
  builtmesh bm(c.data);
  const mpq_class vol = volume6(bm);
  triface h = faceat(bm, c.face[0], c.face[1], c.face[2]);
  ASSERT_EQ(bm.m.categorizeface(h), c.kind);
  Q::queue q(sizeof(Q::badface));
  doflip(bm.m, c.kind, &h, &q);
  EXPECT_EQ(tetset(bm), c.after);
  EXPECT_EQ(meshfault(bm), "");
  EXPECT_EQ(volume6(bm), vol);
  EXPECT_EQ(counterof(bm.m, c.kind), 1);
  EXPECT_EQ(q.len(), c.queued);
  EXPECT_EQ(bm.m.tetpool->livecount, (long)c.after.size());
  // Every queued face is a live face of the new tetrahedra, recorded with
  // its corners.
  std::set<point> news;
  for (const tetkey& k : c.after)
    for (int i : k) news.insert(bm.pts[i]);
  while (!q.empty()) {
    Q::badface e = *static_cast<Q::badface*>(q.pop());
    ASSERT_NE(e.tt.tet[4], nullptr);
    EXPECT_EQ(Q::org(e.tt), e.forg);
    EXPECT_EQ(Q::dest(e.tt), e.fdest);
    EXPECT_EQ(Q::apex(e.tt), e.fapex);
  }
}

// The handle the flip leaves is where the inverse flip starts: T23 leaves
// the edge of degree 3, T32 the face between two tetrahedra, T22 and T44
// the new diagonal.
TEST_P(OneFlip, TheInverseFlipAtTheLeftHandleRestoresTheMesh) {
  const flipcasedata& c = GetParam();
  builtmesh bm(c.data);
  const std::set<tetkey> before = tetset(bm);
  triface h = faceat(bm, c.face[0], c.face[1], c.face[2]);
  ASSERT_EQ(bm.m.categorizeface(h), c.kind);
  doflip(bm.m, c.kind, &h, nullptr);
  const Q::flipcase inverse = c.kind == Q::T23 ? Q::T32 : c.kind == Q::T32 ? Q::T23 : c.kind;
  triface again = h;
  EXPECT_EQ(bm.m.categorizeface(again), inverse);
  doflip(bm.m, inverse, &h, nullptr);
  EXPECT_EQ(tetset(bm), before);
  EXPECT_EQ(meshfault(bm), "");
}

const flipcasedata kFlipCases[] = {
    {"T23", twotets(0.2), {0, 1, 2}, Q::T23, {{0, 1, 3, 4}, {1, 2, 3, 4}, {0, 2, 3, 4}}, 6},
    {"T32", threetets(1.0), {0, 3, 4}, Q::T32, {{0, 1, 2, 3}, {0, 1, 2, 4}}, 6},
    {"T22", quadrilateral(false), {2, 0, 1}, Q::T22, {{0, 2, 3, 4}, {1, 2, 3, 4}}, 6},
    {"T44", quadrilateral(true), {2, 0, 1}, Q::T44,
     {{0, 2, 3, 4}, {1, 2, 3, 4}, {0, 3, 4, 5}, {1, 3, 4, 5}}, 10},
};

INSTANTIATE_TEST_SUITE_P(Flips, OneFlip, ::testing::ValuesIn(kFlipCases),
                         [](const ::testing::TestParamInfo<flipcasedata>& i) {
                           return std::string(i.param.name);
                         });

// A subface on a face the flip keeps on its boundary moves with that face.
TEST(OneFlip, ASubfaceOnAnOuterFaceMovesToTheNewTetrahedron) {
  builtmesh bm(withsurface(twotets(0.2), {{0, 1, 3}}, {}, "p"));
  triface h = faceat(bm, 0, 1, 2);
  ASSERT_EQ(bm.m.categorizeface(h), Q::T23);
  bm.m.flip23(&h, nullptr);
  Q::face s = {bm.subfaces[0], 0};
  triface side;
  Q::stpivot(s, side);
  if (side.tet == bm.m.dummytet) {
    Q::sesym(s);
    Q::stpivot(s, side);
  }
  ASSERT_NE(side.tet, bm.m.dummytet);
  EXPECT_EQ((std::set<point>{Q::org(side), Q::dest(side), Q::apex(side)}),
            (std::set<point>{bm.pts[0], bm.pts[1], bm.pts[3]}));
  Q::face back;
  Q::tspivot(side, back);
  EXPECT_EQ(back.sh, bm.subfaces[0]);
  EXPECT_EQ(meshfault(bm), "");
}

// The subfaces of the plane as sorted corner positions; each side bonded to
// a tetrahedron must name a face with the subface's corners that names the
// subface back, and the two must meet at their common edge.
std::set<std::array<int, 3>> planesubfaces(builtmesh& bm, int* bondedsides, std::string* fault) {
  std::set<std::array<int, 3>> out;
  *bondedsides = 0;
  for (Q::shellface sh : bm.subfaces) {
    std::array<int, 3> k = {bm.position(sh[3]), bm.position(sh[4]), bm.position(sh[5])};
    std::sort(k.begin(), k.end());
    out.insert(k);
    for (int side = 0; side < 2; side++) {
      Q::face s = {sh, side};
      triface t;
      Q::stpivot(s, t);
      if (t.tet == bm.m.dummytet) continue;
      ++*bondedsides;
      std::set<point> f = {Q::org(t), Q::dest(t), Q::apex(t)};
      if (f != std::set<point>{sh[3], sh[4], sh[5]}) *fault = "a subface is bonded to another face";
      Q::face back;
      Q::tspivot(t, back);
      if (back.sh != sh) *fault = "a face does not name its subface";
    }
  }
  return out;
}

class PlaneSubfaces : public ::testing::TestWithParam<flipcasedata> {};

TEST_P(PlaneSubfaces, AreFlippedWithTheTetrahedraAndBack) {
  const flipcasedata& c = GetParam();
  meshinput d = c.data;
  d.triangles = {{0, 1, 3}, {0, 1, 4}};
  d.switches = "p";
  builtmesh bm(d);
  triface h = faceat(bm, c.face[0], c.face[1], c.face[2]);
  ASSERT_EQ(bm.m.categorizeface(h), c.kind);
  bm.m.flip22(&h, nullptr);
  EXPECT_EQ(tetset(bm), c.after);
  EXPECT_EQ(meshfault(bm), "");
  int sides = 0;
  std::string fault;
  EXPECT_EQ(planesubfaces(bm, &sides, &fault),
            (std::set<std::array<int, 3>>{{0, 3, 4}, {1, 3, 4}}));
  EXPECT_EQ(sides, c.kind == Q::T44 ? 4 : 2);
  EXPECT_EQ(fault, "");
  Q::face s = {bm.subfaces[0], 0}, across;
  bm.m.findedge(&s, bm.pts[3], bm.pts[4]);
  Q::spivot(s, across);
  EXPECT_EQ(across.sh, bm.subfaces[1]);

  ASSERT_EQ(bm.m.categorizeface(h), c.kind);
  bm.m.flip22(&h, nullptr);
  EXPECT_EQ(planesubfaces(bm, &sides, &fault),
            (std::set<std::array<int, 3>>{{0, 1, 3}, {0, 1, 4}}));
  EXPECT_EQ(sides, c.kind == Q::T44 ? 4 : 2);
  EXPECT_EQ(fault, "");
  EXPECT_EQ(meshfault(bm), "");
}

INSTANTIATE_TEST_SUITE_P(Flips, PlaneSubfaces,
                         ::testing::Values(kFlipCases[2], kFlipCases[3]),
                         [](const ::testing::TestParamInfo<flipcasedata>& i) {
                           return std::string(i.param.name);
                         });

// ------------------------------------------------------------ the drivers

// Appends every interior face once.
void enqueueall(builtmesh& bm, Q::queue* q) {
  std::vector<triface> faces;
  bm.m.tetpool->traversalinit();
  while (Q::tetrahedron t = bm.m.tetrahedrontraverse()) {
    for (int loc = 0; loc < 4; loc++) {
      triface h = {t, loc, 0}, n;
      Q::sym(h, n);
      if (n.tet != bm.m.dummytet && h.tet < n.tet) bm.m.enqueueflipface(h, q);
    }
  }
}

// A 5 x 5 x 5 lattice with its inner points moved by up to 0.1 (seeded):
// the cells' diagonal split is far from Delaunay, the hull stays the cube
// (its faces full of coplanar and cocircular points).
meshinput shakenlattice() {
  meshinput d = testing_mesh::lattice(5);
  std::mt19937 gen(141);
  std::uniform_real_distribution<double> shift(-0.1, 0.1);
  for (auto& p : d.points) {
    bool inner = true;
    for (double c : p) inner = inner && c > 0.0 && c < 4.0;
    if (!inner) continue;
    for (double& c : p) c += shift(gen);
  }
  return d;
}

struct drivercase {
  const char* name;
  meshinput data;
  long flips;  // -1: at least one
  int volume6;  // six times the volume the tetrahedra fill, 0: not known
};

void PrintTo(const drivercase& c, std::ostream* os) { *os << c.name; }

class FlipQueue : public ::testing::TestWithParam<drivercase> {};

TEST_P(FlipQueue, EndsWithEveryFaceLocallyDelaunay) {
  const drivercase& c = GetParam();
  builtmesh bm(c.data);
  ASSERT_EQ(meshfault(bm), "");
  ASSERT_GT(nondelaunayfaces(bm), 0);
  const mpq_class vol = volume6(bm);
  // No tetrahedron of the fixture turned over.
  if (c.volume6 != 0) {
    ASSERT_EQ(vol, c.volume6);
  }
  Q::queue q(sizeof(Q::badface));
  enqueueall(bm, &q);
  const long flips = bm.m.flip(&q, nullptr);
  if (c.flips >= 0) {
    EXPECT_EQ(flips, c.flips);
  } else {
    EXPECT_GT(flips, 0);
  }
  EXPECT_EQ(flips, bm.m.flip23s + bm.m.flip32s + bm.m.flip22s + bm.m.flip44s);
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(meshfault(bm), "");
  EXPECT_EQ(nondelaunayfaces(bm), 0);
  EXPECT_EQ(volume6(bm), vol);
}

// Recorded flips replayed backwards give the tetrahedra back.
TEST_P(FlipQueue, UndoflipRestoresTheMesh) {
  const drivercase& c = GetParam();
  builtmesh bm(c.data);
  const std::set<tetkey> before = tetset(bm);
  Q::queue q(sizeof(Q::badface));
  enqueueall(bm, &q);
  Q::badface* chain = nullptr;
  const long flips = bm.m.flip(&q, &chain);
  long recorded = 0;
  for (Q::badface* r = chain; r != nullptr; r = r->nextitem) recorded++;
  EXPECT_EQ(recorded, flips);
  bm.m.undoflip(chain);
  EXPECT_EQ(tetset(bm), before);
  EXPECT_EQ(meshfault(bm), "");
}

const drivercase kDriverCases[] = {
    {"T23", twotets(0.2), 1, 0},
    {"T32", threetets(1.0), 1, 0},
    {"T22", quadrilateral(false), 1, 0},
    {"T44", quadrilateral(true), 1, 0},
    {"shaken_lattice", shakenlattice(), -1, 6 * 64},
};

INSTANTIATE_TEST_SUITE_P(Flips, FlipQueue, ::testing::ValuesIn(kDriverCases),
                         [](const ::testing::TestParamInfo<drivercase>& i) {
                           return std::string(i.param.name);
                         });

// An entry whose face changed since it was queued is dropped: after a flip
// the old record holds other corners.
TEST(FlipQueue, SkipsAnEntryWhoseFaceHasOtherCorners) {
  builtmesh bm(twotets(0.2));
  Q::queue q(sizeof(Q::badface));
  triface h = faceat(bm, 0, 1, 2);
  bm.m.enqueueflipface(h, &q);
  Q::badface stale = *static_cast<Q::badface*>(q.back());
  ASSERT_EQ(bm.m.flip(&q, nullptr), 1);
  // The record of abcd now holds edab: the same entry no longer matches.
  q.push(&stale);
  EXPECT_EQ(bm.m.flip(&q, nullptr), 0);
  EXPECT_TRUE(q.empty());
}

// A Delaunay configuration is left alone, and the messages of -VV.
TEST(FlipQueue, LeavesADelaunayFaceAndReportsAtVerbosityTwo) {
  meshinput d = twotets(1.0);
  d.switches = "VVQ";
  builtmesh bm(d);
  Q::queue q(sizeof(Q::badface));
  triface h = faceat(bm, 0, 1, 2);
  bm.m.enqueueflipface(h, &q);
  std::string out;
  long flips = -1;
  thrown([&] { flips = bm.m.flip(&q, nullptr); }, &out);
  EXPECT_EQ(flips, 0);
  EXPECT_NE(out.find("    Do flipface queue: 1 faces.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("    0 flips.\n"), std::string::npos) << out;
}

// With subfaces bonded, a face whose flip stays undecided under every
// tolerance (around the edge of degree 3, the faces at ca and at bc are
// subfaces of one facet) is kept after 32 tries, with the warning at -V
// and the tolerance as it was.
TEST(FlipQueue, GivesUpOnADegenerateFaceAfterThirtyTwoTries) {
  builtmesh bm(withsurface(threetets(1.0), {{0, 1, 3}, {0, 2, 3}, {0, 1, 4}, {0, 2, 4}}, {}, "pV"));
  ASSERT_GT(nondelaunayfaces(bm), 0);
  const double tol = bm.b.coplanartol;
  Q::queue q(sizeof(Q::badface));
  triface h = faceat(bm, 0, 3, 4);
  bm.m.enqueueflipface(h, &q);
  std::string out;
  long flips = -1;
  thrown([&] { flips = bm.m.flip(&q, nullptr); }, &out);
  EXPECT_EQ(flips, 0);
  EXPECT_EQ(testing_mesh::occurrences(out, "Warning:  Can't flip a degenerate tetrahedron.\n"), 1)
      << out;
  EXPECT_EQ(bm.b.coplanartol, tol);
  EXPECT_EQ(meshfault(bm), "");
}

// repairflips leaves a face carrying a subface as it is, and flips the
// others.
TEST(RepairFlips, KeepsSubfacesAndFlipsTheRest) {
  builtmesh locked(withsurface(twotets(0.2), {{0, 1, 2}}, {}, "p"));
  Q::queue q(sizeof(Q::badface));
  triface h = faceat(locked, 0, 1, 2);
  locked.m.enqueueflipface(h, &q);
  locked.m.repairflips(&q);
  EXPECT_EQ(locked.m.flip23s, 0);
  EXPECT_EQ(locked.m.respectsubfaces, 1);

  builtmesh open(withsurface(twotets(0.2), {{0, 1, 3}}, {}, "p"));
  h = faceat(open, 0, 1, 2);
  open.m.enqueueflipface(h, &q);
  open.m.repairflips(&q);
  EXPECT_EQ(open.m.flip23s, 1);
  EXPECT_EQ(open.m.respectsubfaces, 1);
  EXPECT_EQ(meshfault(open), "");
}

// Without a front, a face that is not locally Delaunay is not flipped; a
// locally Delaunay face that a 2-3 flip removes is.
TEST(ConstrainedFlip, FlipsOnlyWhatTheInSphereTestAllows) {
  builtmesh near(twotets(0.2));
  triface h = faceat(near, 0, 1, 2);
  EXPECT_FALSE(near.m.constrainedflip(&h, nullptr, nullptr));
  EXPECT_EQ(near.m.flip23s, 0);

  builtmesh far(twotets(1.0));
  h = faceat(far, 0, 1, 2);
  EXPECT_TRUE(far.m.constrainedflip(&h, nullptr, nullptr));
  EXPECT_EQ(far.m.flip23s, 1);
  EXPECT_EQ(meshfault(far), "");

  builtmesh sub(withsurface(twotets(1.0), {{0, 1, 2}}, {}, "p"));
  h = faceat(sub, 0, 1, 2);
  EXPECT_FALSE(sub.m.constrainedflip(&h, nullptr, nullptr));
}

}  // namespace
}  // namespace qembra_141
