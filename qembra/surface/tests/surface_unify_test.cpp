// Segment unification: facets sharing a segment, each with its own
// subsegment, end with one subsegment and their subfaces in one cycle in
// the order of their angles around the segment.
#include <gtest/gtest.h>

#include <cmath>

#include "qembra/predicates/predicates.h"
#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;

struct bookcase {
  const char* name;
  std::vector<double> angles;  // of the facets around 0-1, in map order
  std::vector<int> cycle;      // facet indices from facet 0 on
};
void PrintTo(const bookcase& c, std::ostream* os) { *os << c.name; }

class UnifySegments : public ::testing::TestWithParam<bookcase> {};

// Facets (0, 1, 2 + i) around the z axis 0-1; each has meshed on its own:
// no link at the segment edge and a subsegment of its own. Facet 0 also
// has a segment 0-2 of its own.
TEST_P(UnifySegments, LeavesOneSubsegmentAndOrdersTheCycle) {
  exactinit();
  const bookcase& c = GetParam();
  meshinput d;
  d.points = {{0, 0, 0}, {0, 0, 2}};
  for (size_t i = 0; i < c.angles.size(); i++) {
    double r = c.angles[i] * std::acos(-1.0) / 180.0;
    d.points.push_back({2 * std::cos(r), 2 * std::sin(r), 1});
    d.triangles.push_back({0, 1, 2 + (int)i});
  }
  builtmesh bm(d);
  qembramesh& m = bm.m;
  std::vector<face> facets;
  for (size_t i = 0; i < c.angles.size(); i++) {
    face s = subfaceat(bm, 0, 1, 2 + (int)i);
    m.sdissolve(s);
    facets.push_back(s);
  }
  for (face s : facets) m.insertsubseg(&s);
  face own = subfaceat(bm, 0, 2, 1);
  m.insertsubseg(&own);
  ASSERT_EQ(m.subsegpool->livecount, (long)c.angles.size() + 1);

  bm.b.verbose = 2;
  std::string out;
  EXPECT_EQ(thrown([&] { m.unifysegments(); }, &out), 0);
  bm.b.verbose = 0;
  const std::string identify =
      "    Identifying " + std::to_string(c.angles.size()) + " segments of (0  1).\n";
  EXPECT_NE(out.find("  Unifying segments.\n"), std::string::npos) << out;
  EXPECT_NE(out.find(identify), std::string::npos) << out;
  EXPECT_NE(out.find("    Identifying 1 segments of (0  2).\n"), std::string::npos) << out;

  std::vector<qembramesh::shellface> segs = livesubseglist(m);
  ASSERT_EQ(segs.size(), 2u);
  // Numbered 1, 2 in pool order: the segment 0-1 came first.
  EXPECT_EQ(m.shellmark({segs[0], 0}), 1);
  EXPECT_EQ(m.shellmark({segs[1], 0}), 2);
  std::vector<int> cycle;
  face cur = facets[0];
  for (size_t k = 0; k < c.angles.size(); k++) {
    cycle.push_back(pos(bm, qembramesh::sapex(cur)) - 2);
    face seg;
    qembramesh::ssubseg(cur, seg);
    EXPECT_EQ(seg.sh, segs[0]);
    qembramesh::sneighborself(cur);
    if (qembramesh::sorg(cur) != bm.pts[0]) qembramesh::sreverse(cur);
  }
  EXPECT_EQ(cur.sh, facets[0].sh);  // the cycle closes
  EXPECT_EQ(cycle, c.cycle);
  // The subsegment names the last subface of the order.
  EXPECT_EQ(pos(bm, qembramesh::sapex(qembramesh::shellword(segs[0], 0))) - 2, c.cycle.back());
  EXPECT_EQ(checkshells(m), "");
}

const bookcase kBooks[] = {
    {"one facet", {0}, {0}},
    {"two facets", {0, 180}, {0, 1}},
    {"three facets met at 0 240 120", {0, 240, 120}, {0, 2, 1}},
    {"four facets", {0, 270, 90, 180}, {0, 2, 3, 1}},
};
INSTANTIATE_TEST_SUITE_P(Books, UnifySegments, ::testing::ValuesIn(kBooks),
                         rowname<::testing::TestParamInfo<bookcase>>);

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
