// Relocation of a point into the volume: the position seen from inside
// every front (checked in rationals), the hole enlarged up to the hull
// with placeholders behind hull subfaces, the star of the new point, and
// the old tetrahedra given back word for word; and the edge collapse.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <string>

#include "qembra141/cavity/tests/cavity_fixture.h"
#include "qembra141/insertion/tests/meshcheck.h"
#include "qembra141/steiner/tests/steiner_fixture.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

struct relocaterow {
  const char* name;
  std::array<double, 3> direction;
  double enlarge;          // a first enlargement with this tolerance (0: none)
  int iterations;          // of the position search, as -VV reports it
};
void PrintTo(const relocaterow& r, std::ostream* os) { *os << r.name; }

const relocaterow relocaterows[] = {
    // Outside the lattice at the full diagonal and at half of it on the
    // other side; a quarter of it is inside the hole.
    {"up", {0, 0, 1}, 0, 3},
    // A quarter of the diagonal this way is still beyond the hole; an
    // eighth of it on the other side is inside.
    {"slanted", {0.6, -0.48, -0.64}, 0, 4},
    // The first candidate is inside already.
    {"short", {0, 0, 0.01}, 0, 1},
    // Every front without a subface fails a tolerance this large: the hole
    // grows to the whole lattice, its fronts all placeholders.
    {"whole lattice", {0, 0, 1}, 1e300, 3},
};

class SteinerRelocate : public ::testing::TestWithParam<relocaterow> {
protected:
  void SetUp() override { exactinit(); }
};
class SteinerRelocateFakes : public ::testing::Test {
protected:
  void SetUp() override { exactinit(); }
};

// Searches the position with -VV on, returning what was printed.
std::string findposition(vertexhole& h, const relocaterow& row, Q::point np) {
  Q& m = h.bm.m;
  if (row.enlarge > 0) m.expandsteinercavity(h.p, row.enlarge, &h.fronts, &h.oldtets);
  double n[3] = {row.direction[0], row.direction[1], row.direction[2]};
  std::string out;
  bool found = false;
  m.behavior->verbose = 2;
  thrown([&] { found = m.findrelocatepoint(h.p, np, n, &h.fronts, &h.oldtets); }, &out);
  m.behavior->verbose = 0;
  EXPECT_TRUE(found);
  return out;
}

TEST_P(SteinerRelocate, NewPointSeesEveryFrontAndFillsTheHole) {
  const relocaterow& row = GetParam();
  vertexhole h(hulllattice(), 13);
  Q& m = h.bm.m;
  const mpq_class before = 8;  // the lattice's cube of side 2
  const long hull = m.hullfacecount, tets = h.basetets;
  Q::point np;
  m.makepoint(&np);
  const std::string out = findposition(h, row, np);
  EXPECT_NE(out.find("    Find new location for point 13.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("    " + std::to_string(row.iterations) + " iterations. minvol = "),
            std::string::npos)
      << out;
  EXPECT_EQ(occurrences(out, " adjust iterations. minvol = "), 1) << out;
  for (int i = 0; i < h.fronts.len(); i++) {
    Q::triface f = *static_cast<Q::triface*>(h.fronts[i]);
    f.ver |= 1;
    EXPECT_EQ(exactorient(Q::org(f), Q::dest(f), Q::apex(f), np), -1) << "front " << i;
  }
  if (row.enlarge > 0) {
    EXPECT_EQ(h.oldtets.len(), tets) << "every tetrahedron is in the hole";
    EXPECT_EQ(m.expcavcount, tets - 24);
  }
  const long kept = tets - h.oldtets.len() + h.fronts.len();
  Q::triface templ = *static_cast<Q::triface*>(h.oldtets[0]);
  m.relocatepoint(np, &templ, &h.fronts, &h.newtets, nullptr);
  EXPECT_EQ(h.newtets.len(), h.fronts.len());
  h.freeold();
  mpq_class after;
  EXPECT_EQ(audit(m, &after), "");
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(meshchecks(m), "");
  EXPECT_EQ(after, before);
  EXPECT_EQ(m.tetpool->livecount, kept) << "no placeholder is left";
  EXPECT_EQ(m.hullfacecount, hull);
  for (int i = 0; i < h.newtets.len(); i++) {
    EXPECT_EQ(Q::oppo(*static_cast<Q::triface*>(h.newtets[i])), np);
  }
}

TEST_P(SteinerRelocate, GivenBackWordForWord) {
  const relocaterow& row = GetParam();
  vertexhole h(hulllattice(), 13);
  Q& m = h.bm.m;
  const picture& before = h.original;
  Q::point np;
  m.makepoint(&np);
  findposition(h, row, np);
  Q::triface templ = *static_cast<Q::triface*>(h.oldtets[0]);
  m.relocatepoint(np, &templ, &h.fronts, &h.newtets, nullptr);
  // What a suppression does with a side it gives back.
  for (int i = 0; i < h.oldtets.len(); i++) Q::uninfect(*static_cast<Q::triface*>(h.oldtets[i]));
  m.restorepolyhedron(&h.oldtets);
  for (int i = 0; i < h.newtets.len(); i++) {
    m.tetrahedrondealloc(static_cast<Q::triface*>(h.newtets[i])->tet);
  }
  m.pointdealloc(np);
  const picture after = takepicture(m);
  EXPECT_TRUE(after == before) << differences(before, after);
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(meshchecks(m), "");
}

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerRelocate, ::testing::ValuesIn(relocaterows));

// The placeholders of an enlarged hole freed: every subface behind one
// names the outer space again, as before the enlargement.
TEST_F(SteinerRelocateFakes, FreedPlaceholdersLeaveTheMeshAsItWas) {
  vertexhole h(hulllattice(), 13);
  Q& m = h.bm.m;
  const picture& before = h.original;
  const long tets = h.basetets;
  std::string out;
  m.behavior->verbose = 3;
  thrown([&] { m.expandsteinercavity(h.p, 1e300, &h.fronts, &h.oldtets); }, &out);
  EXPECT_EQ(m.tetpool->livecount, tets + 48) << "a placeholder behind each hull subface";
  EXPECT_EQ(h.oldtets.len(), tets);
  EXPECT_EQ(m.expcavcount, tets - 24);
  thrown([&] { m.deallocfaketets(&h.fronts); }, &out);
  m.behavior->verbose = 0;
  EXPECT_EQ(occurrences(out, "    Get fake tet ("), 48);
  for (int i = 0; i < h.oldtets.len(); i++) Q::uninfect(*static_cast<Q::triface*>(h.oldtets[i]));
  EXPECT_EQ(m.tetpool->livecount, tets);
  const picture after = takepicture(m);
  EXPECT_TRUE(after == before) << differences(before, after);
}

// The search gives up after the fourth enlargement when the hole can
// never be seen from one point: the tolerance then exceeds 1000 x -T.
TEST_F(SteinerRelocateFakes, SearchGivesUpWhenNoPositionSeesTheFronts) {
  vertexhole h(hulllattice(), 13);
  Q& m = h.bm.m;
  // A hull face at z = 0 and one at z = 2, each seen from its own
  // tetrahedron: nothing lies beyond both, and fronts with subfaces are
  // never taken into the hole.
  h.fronts.clear();
  for (double z : {0.0, 2.0}) {
    bool taken = false;
    for (Q::tetrahedron rec : h.bm.tets) {
      Q::triface f{rec, 0, 0}, n;
      for (f.loc = 0; f.loc < 4 && !taken; f.loc++) {
        Q::sym(f, n);
        if (n.tet != m.dummytet) continue;
        if (Q::org(f)[2] != z || Q::dest(f)[2] != z || Q::apex(f)[2] != z) continue;
        h.fronts.append(&f);
        taken = true;
      }
      if (taken) break;
    }
  }
  ASSERT_EQ(h.fronts.len(), 2);
  const long tets = m.tetpool->livecount;
  Q::point np;
  m.makepoint(&np);
  double n[3] = {0, 0, 1};
  std::string out;
  bool found = true;
  m.behavior->verbose = 2;
  thrown([&] { found = m.findrelocatepoint(h.p, np, n, &h.fronts, &h.oldtets); }, &out);
  m.behavior->verbose = 0;
  EXPECT_FALSE(found);
  EXPECT_EQ(out.find("iterations."), std::string::npos) << out;
  EXPECT_EQ(m.tetpool->livecount, tets);
  EXPECT_EQ(h.oldtets.len(), 24) << "the hole did not grow";
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
