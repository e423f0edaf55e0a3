// The stage that removes Steiner points: which points -Y once and -Y
// twice take, the counter lines of -V, and a lattice cut by facets whose
// hull and inner segment points are removed while the mesh stays sound
// and fills the same volume exactly.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "qembra141/cavity/tests/cavity_fixture.h"
#include "qembra141/insertion/tests/meshcheck.h"
#include "qembra141/steiner/tests/steiner_fixture.h"
#include "qembra141/steiner/tests/steiner_meshes.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

// The segments of the cut lattice split where another segment ends, as
// input segments are: a point inside a segment then is a Steiner point of
// that segment alone.
steinermesh latticepoints() {
  steinermesh s;
  s.data = partitionedlattice();
  s.data.switches = "pQ";
  std::set<int> ends;
  for (const auto& c : s.data.segments) {
    ends.insert(c.front());
    ends.insert(c.back());
  }
  std::vector<std::vector<int>> split;
  for (const auto& c : s.data.segments) {
    std::vector<int> cur = {c[0]};
    for (size_t i = 1; i < c.size(); i++) {
      cur.push_back(c[i]);
      if (i + 1 < c.size() && ends.count(c[i])) {
        split.push_back(cur);
        cur = {c[i]};
      }
    }
    split.push_back(cur);
  }
  s.data.segments = split;
  // The middle of the bottom hull face lies on no segment.
  s.facetpoints = {4};
  return s;
}

struct stagerow {
  const char* name;
  std::function<steinermesh()> mesh;
  int ycount;                         // how often -Y is given
  long removed;                       // points removed from the boundary
  std::vector<std::string> lines;     // expected among the -V lines
  std::vector<std::string> absent;    // never printed
};
void PrintTo(const stagerow& r, std::ostream* os) { *os << r.name; }

const stagerow stagerows[] = {
    {"hull facet point, -Y", hullfacetpoint, 1, 1, {"  1 points removed from boundary.\n"}, {}},
    // Nothing is removed: only the first counter line is printed.
    {"inner facet point, -Y", innerfacetpoint, 1, 0, {"  0 points removed from boundary.\n"},
     {" relocated", " unsuppressed", " cavity corrections", " collapsed"}},
    {"inner facet point, -YY", innerfacetpoint, 2, 1, {"  1 points removed from boundary.\n"}, {}},
    {"hull segment point, -Y", hullsegmentpoint, 1, 1, {"  1 points removed from boundary.\n"},
     {}},
    // The fin's point on the hull goes; the one in the middle of its free
    // edge has a single subface around its segment and is given up in
    // both passes (the first removed a point, so a second one runs).
    {"segment point inside the volume, -YY", finsegmentpoint, 2, 1,
     {"  1 points removed from boundary.\n  2 points are unsuppressed.\n"}, {" relocated"}},
};

class SteinerRemove : public ::testing::TestWithParam<stagerow> {
protected:
  void SetUp() override { exactinit(); }
};

// A subface alone at its subsegment links to itself there, as the
// surface stage leaves it; rings run in the order of their angles.
void surfacerings(builtmesh& bm) {
  for (const auto& chain : bm.subsegs) {
    for (Q::shellface sh : chain) {
      Q::face sub = Q::shellword(sh, 0), next;
      bm.m.findedge(&sub, sh[3], sh[4]);
      Q::spivot(sub, next);
      if (next.sh == bm.m.dummysh) Q::setspivot(sub, sub);
    }
  }
  orderrings(bm);
}

TEST_P(SteinerRemove, RemovesThePointsTheSwitchAsksFor) {
  const stagerow& row = GetParam();
  const steinermesh sm = row.mesh();
  builtmesh bm(sm.data);
  surfacerings(bm);
  Q& m = bm.m;
  for (int i : sm.facetpoints) m.setpointtype(bm.pts[i], Q::FACET_STEINER);
  m.behavior->noboundarysplit = row.ycount;
  m.behavior->verbose = 1;
  m.behavior->quiet = 0;
  mpq_class before, after;
  ASSERT_EQ(audit(m, &before), "");
  std::string out;
  EXPECT_EQ(thrown([&] { m.removesteiners(); }, &out), 0) << out;
  EXPECT_EQ(out.find("Removing Steiner points.\n"), 0u) << out;
  for (const std::string& l : row.lines) EXPECT_NE(out.find(l), std::string::npos) << out;
  for (const std::string& l : row.absent) EXPECT_EQ(out.find(l), std::string::npos) << out;
  EXPECT_EQ(m.unusedcount, row.removed);
  EXPECT_EQ(audit(m, &after), "");
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(meshchecks(m), "");
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerRemove, ::testing::ValuesIn(stagerows));

// The facets of the lattice meet at segments with rings of two and three
// subfaces; -Y once leaves the point inside the domain, -Y twice takes it
// too.
TEST_F(SteinerRemove, LatticeBoundaryAndInnerPoints) {
  for (int ycount : {1, 2}) {
    SCOPED_TRACE(ycount);
    const steinermesh sm = latticepoints();
    builtmesh bm(sm.data);
    orderrings(bm);
    Q& m = bm.m;
    for (int i : sm.facetpoints) m.setpointtype(bm.pts[i], Q::FACET_STEINER);
    m.behavior->noboundarysplit = ycount;
    m.behavior->verbose = 1;
    mpq_class before, after;
    ASSERT_EQ(audit(m, &before), "");
    std::string out;
    EXPECT_EQ(thrown([&] { m.removesteiners(); }, &out), 0) << out;
    EXPECT_EQ(audit(m, &after), "") << out;
    EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(meshchecks(m), "");
    EXPECT_EQ(after, before);
    // Every point removed no longer is a corner of any tetrahedron, and
    // the count says how many went.
    long unused = 0;
    m.pointpool->traversalinit();
    while (Q::point p = m.pointtraverse()) unused += m.pointtype(p) == Q::UNUSED_POINT;
    EXPECT_EQ(unused, m.unusedcount);
    // One suppression needs a point moved into the volume, which the
    // volume pass then takes out again; it counts among the removed.
    const std::string removed = ycount == 1 ? "11" : "12";
    EXPECT_EQ(out, "  " + removed + " points removed from boundary.\n"
                   "  1 points relocated into volume.\n"
                   "  1 relocated points are suppressed.\n");
    EXPECT_EQ(m.unusedcount, ycount == 1 ? 11 : 12);
    EXPECT_EQ(m.relocatedcount, 1);
    EXPECT_EQ(m.suppressedcount, 1);
    m.tetpool->traversalinit();
    while (Q::tetrahedron t = m.tetrahedrontraverse()) {
      for (int c = 0; c < 4; c++) EXPECT_NE(m.pointtype(t[4 + c]), Q::UNUSED_POINT);
    }
    // The middle of the bottom face lies on a hull facet: both take it.
    EXPECT_EQ(m.pointtype(bm.pts[4]), Q::UNUSED_POINT) << out;
    // The middles of the hull segments on the bottom, at the cut and on
    // the top go with both; the middle of the inner segment at (1, y, 1)
    // lies inside the domain.
    for (int hullpoint : {1, 3, 5, 7, 12, 14, 21, 22, 23}) {
      EXPECT_EQ(m.pointtype(bm.pts[hullpoint]), Q::UNUSED_POINT) << hullpoint << out;
    }
    EXPECT_EQ(m.pointtype(bm.pts[13]) == Q::UNUSED_POINT, ycount == 2) << out;
  }
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
