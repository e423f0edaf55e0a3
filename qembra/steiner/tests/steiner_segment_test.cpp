// Removal of a point inside a segment: the two subsegments joined, every
// facet at the segment triangulated anew and each wedge refilled (or filled
// from a relocated point), or, a wedge given up, every record as before.
#include <gtest/gtest.h>

#include <set>

#include "qembra/predicates/predicates.h"
#include "qembra/recovery/tests/recovery_constrained_fixture.h"
#include "qembra/steiner/tests/steiner_removal_fixture.h"
#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// Positions shared by the meshes: the segment a (0) - p (2) - b (1) on
// the x-axis, p the point to remove.
const int A = 0, B = 1, P = 2;

// The segment on the hull where the bottom facet (z = 0, apex c = 3) meets
// the side facet (y = 0, apex e = 4): one wedge inside, one outside. Every
// facet edge is a segment; the chain through the segment goes on beyond
// both its ends, so that the joined piece takes over links at a and b.
meshinput hullsegment() {
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}};
  d.tets = {{0, 2, 3, 4}, {2, 1, 3, 4}};
  d.triangles = {{0, 2, 3}, {2, 1, 3}, {0, 2, 4}, {2, 1, 4}, {0, 3, 4}, {1, 3, 4}};
  d.segments = {{4, 0, 2, 1, 3}, {3, 0}, {4, 1}, {3, 4}};
  d.switches = "pQ";
  return d;
}

// As above, but an inner facet (a, b, f = 5) runs from the segment between
// the bottom facet (apex c = 3) and the side facet (apex e = 4); f lies on
// the hull edge c-e. Two wedges inside. `reversed` lists the side facet's
// subfaces before the inner one's, so that the ring at the segment runs
// the other way round it.
meshinput threefacets(bool reversed) {
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 0, 2}, {1, 1, 1}};
  d.tets = {{0, 2, 3, 5}, {2, 1, 3, 5}, {0, 2, 5, 4}, {2, 1, 5, 4}};
  const std::array<int, 3> inner[2] = {{0, 2, 5}, {2, 1, 5}};
  const std::array<int, 3> side[2] = {{0, 2, 4}, {2, 1, 4}};
  d.triangles = {{0, 2, 3}, {2, 1, 3}};
  for (const auto* group : reversed ? std::vector<const std::array<int, 3>*>{side, inner}
                                    : std::vector<const std::array<int, 3>*>{inner, side}) {
    d.triangles.push_back(group[0]);
    d.triangles.push_back(group[1]);
  }
  const std::array<int, 3> hull[4] = {{0, 3, 5}, {1, 3, 5}, {0, 5, 4}, {1, 5, 4}};
  for (const auto& h : hull) d.triangles.push_back(h);
  d.segments = {{4, 0, 2, 1, 3}, {3, 0}, {4, 1}, {3, 5, 4}, {0, 5, 1}};
  d.switches = "pQ";
  return d;
}

// The segment in the bottom facet's boundary only: no facet meets it there.
meshinput onefacet() {
  meshinput d = hullsegment();
  d.triangles = {{0, 2, 3}, {2, 1, 3}};
  d.segments = {{0, 2, 1}, {1, 3, 0}};
  return d;
}

typedef std::set<std::array<int, 3>> triangleset;

struct segmentrow {
  const char* name;
  meshinput (*mesh)();
  bool fromb;      // the handle runs b -> p (version 1 of the second piece)
  int giveupfrom;  // the first constrained cavity given up (0 for none)
  bool noreloc;
  bool removed;
  long relocated;
  long hullfaces;             // after the call
  long subsegments;           // after the call
  triangleset subfaces;       // after a removal without relocation
  std::set<std::array<int, 4>> tets;
};
void PrintTo(const segmentrow& r, std::ostream* os) { *os << r.name; }

meshinput ringoneway() { return threefacets(false); }
meshinput ringotherway() { return threefacets(true); }

const triangleset hullleft = {{0, 1, 3}, {0, 1, 4}, {0, 3, 4}, {1, 3, 4}};
const triangleset threeleft = {{0, 1, 3}, {0, 1, 4}, {0, 1, 5}, {0, 3, 5},
                               {1, 3, 5}, {0, 4, 5}, {1, 4, 5}};

const segmentrow rows[] = {
    {"OneFacetKeepsThePoint", onefacet, false, 0, false, false, 0, 6, 4, {}, {}},
    {"HullWedgeRefilled", hullsegment, false, 0, false, true, 0, 4, 6, hullleft, {{0, 1, 3, 4}}},
    {"HullWedgeRefilledFromTheOtherEnd", hullsegment, true, 0, false, true, 0, 4, 6, hullleft,
     {{0, 1, 3, 4}}},
    {"HullWedgeGivenUp", hullsegment, false, 1, true, false, 0, 6, 7, {}, {}},
    {"HullWedgeFilledFromARelocatedPoint", hullsegment, false, 1, false, true, 1, 4, 6, {}, {}},
    {"TwoWedgesRefilled", ringoneway, false, 0, false, true, 0, 6, 9, threeleft,
     {{0, 1, 3, 5}, {0, 1, 4, 5}}},
    {"TwoWedgesRefilledRingTheOtherWay", ringotherway, false, 0, false, true, 0, 6, 9, threeleft,
     {{0, 1, 3, 5}, {0, 1, 4, 5}}},
    {"SecondWedgeGivenUp", ringoneway, false, 2, true, false, 0, 8, 10, {}, {}},
    {"SecondWedgeGivenUpRingTheOtherWay", ringotherway, false, 2, true, false, 0, 8, 10, {}, {}},
    {"FirstWedgeGivenUp", ringoneway, false, 1, true, false, 0, 8, 10, {}, {}},
    {"SecondWedgeFilledFromARelocatedPoint", ringoneway, false, 2, false, true, 1, 6, 9, {}, {}},
    {"BothWedgesFilledFromRelocatedPoints", ringotherway, true, 1, false, true, 2, 6, 9, {}, {}},
};

class SteinerSegmentPoint : public ::testing::TestWithParam<segmentrow> {
protected:
  void SetUp() override { exactinit(); }
};

TEST_P(SteinerSegmentPoint, IsRemovedOrLeavesTheMeshAsItWas) {
  const segmentrow& row = GetParam();
  builtmesh bm(row.mesh());
  qembramesh& m = bm.m;
  closelonesegments(m);
  int calls = 0;
  m.cavitygiveup = [&] { return row.giveupfrom > 0 && ++calls >= row.giveupfrom; };
  const std::string before = recorddump(m);
  const snapshot words = shellsnapshot(m);
  removallists lists;
  // The piece (a, p), or (p, b) seen from b.
  const point a = bm.pts[row.fromb ? B : A], b = bm.pts[row.fromb ? A : B];
  const face seg = pieceto(m, a, bm.pts[P]);
  ASSERT_NE(seg.sh, nullptr);
  bool removed = false;
  std::string printed;
  ASSERT_EQ(lists.segment(m, seg, row.noreloc, &removed, &printed), 0) << printed;
  EXPECT_EQ(removed, row.removed);
  EXPECT_EQ(m.relocatedcount, row.relocated);
  EXPECT_EQ(m.hullfacecount, row.hullfaces);
  EXPECT_EQ(m.subsegpool->livecount, row.subsegments);
  EXPECT_EQ(lists.spin.len() + lists.newsegsubs.len(), 0) << "the caller's lists are left empty";
  EXPECT_EQ(checkshells(m), "");
  if (!row.removed) {
    EXPECT_EQ(m.unsuppcount, 1);
    EXPECT_EQ(m.unusedcount, 0);
    EXPECT_EQ(recorddump(m), before);
    EXPECT_TRUE(shellsnapshot(m) == words) << "a subsegment link differs";
    return;
  }
  EXPECT_EQ(m.unsuppcount, 0);
  EXPECT_EQ(m.unusedcount, 1);
  EXPECT_EQ(m.pointtype(bm.pts[P]), qembramesh::UNUSEDPOINT);
  std::string checked;
  int faults = -1;
  thrown([&] { faults = m.checkmesh() + m.checkshells(); }, &checked);
  EXPECT_EQ(faults, 0) << checked;
  for (qembramesh::tetrahedron t : livetets(m)) {
    EXPECT_LT(qembramesh::cornerslot(t, bm.pts[P]), 0) << "a tetrahedron keeps the point";
  }
  // One subsegment (a, b), which both ends link to.
  int joined = 0;
  for (qembramesh::shellface g : livesubseglist(m)) {
    if (std::set<point>{g[3], g[4]} == std::set<point>{a, b}) {
      joined++;
      EXPECT_EQ(qembramesh::decodeptr(m.point2sh(a)), g);
      EXPECT_EQ(qembramesh::decodeptr(m.point2sh(b)), g);
    }
    EXPECT_TRUE(g[3] != bm.pts[P] && g[4] != bm.pts[P]) << "a subsegment keeps the point";
  }
  EXPECT_EQ(joined, 1);
  if (row.relocated == 0) {
    const canonical c = canonicalform(bm);
    EXPECT_EQ(c.tets, row.tets);
    EXPECT_EQ(c.subfaces, row.subfaces);
  }
}

// With -VV the removal names the point and the segment's ends, as seen
// from the handle: a first.
TEST(SteinerSegmentPointTrace, NamesThePointAndTheEnds) {
  exactinit();
  for (bool fromb : {false, true}) {
    builtmesh bm(hullsegment());
    closelonesegments(bm.m);
    bm.b.verbose = 2;
    removallists lists;
    const point a = bm.pts[fromb ? B : A];
    bool removed = false;
    std::string printed;
    ASSERT_EQ(lists.segment(bm.m, pieceto(bm.m, a, bm.pts[P]), false, &removed, &printed), 0);
    EXPECT_TRUE(removed);
    const char* want = fromb ? "    Remove point 2 on segment (1, 0).\n"
                             : "    Remove point 2 on segment (0, 1).\n";
    EXPECT_EQ(printed.find(want), 0u) << printed;
  }
}

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerSegmentPoint, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<segmentrow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
