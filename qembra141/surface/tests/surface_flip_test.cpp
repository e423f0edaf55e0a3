// Edge flips inside facets: one flip with the rings around subsegments at
// its outer edges (and its undoing), the Delaunay flip pass, the recursive
// flip of an edge whose quadrilateral is not convex, and the edges queued
// around a point inserted on a subsegment.
#include "qembra141/surface/tests/surface_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace qembra_141 {
namespace {

using namespace testing_surface;
using testing_mesh::builtmesh;
using testing_mesh::meshinput;
typedef std::array<Q::point, 3> triple;
typedef std::array<Q::point, 2> edgekey;

edgekey keyof(Q::point a, Q::point b) { return a < b ? edgekey{a, b} : edgekey{b, a}; }

// Per subface (by its corners) and edge: the neighbour's corners (empty
// on the hull) and the subsegment's ends (empty when none). Independent of
// which record holds which triangle.
typedef std::map<triple, std::map<edgekey, std::pair<triple, edgekey>>> signature;

signature signatureof(Q& m) {
  signature out;
  m.subfacepool->traversalinit();
  while (Q::shellface sh = m.shellfacetraverse(m.subfacepool)) {
    auto& edges = out[corners(Q::face{sh, 0})];
    for (int v = 0; v < 6; v += 2) {
      Q::face s{sh, v}, nb, seg;
      Q::spivot(s, nb);
      Q::sspivot(s, seg);
      const triple n = nb.sh == m.dummysh ? triple{} : corners(nb);
      const edgekey e = seg.sh == m.dummysh ? edgekey{} : keyof(seg.sh[3], seg.sh[4]);
      edges[keyof(Q::sorg(s), Q::sdest(s))] = {n, e};
    }
  }
  return out;
}

// Every subsegment's ring: a closed cycle through exactly the subfaces
// with its edge, each naming the subsegment there; the subsegment names
// one of them. Subfaces name no subsegment at other edges.
std::string ringfailures(Q& m) {
  std::string fail;
  std::vector<Q::shellface> subs;
  m.subfacepool->traversalinit();
  while (Q::shellface sh = m.shellfacetraverse(m.subfacepool)) subs.push_back(sh);
  std::set<std::pair<Q::shellface, edgekey>> segedges;
  m.subsegpool->traversalinit();
  while (Q::shellface seg = m.shellfacetraverse(m.subsegpool)) {
    const Q::point x = seg[3], y = seg[4];
    std::set<Q::shellface> holders, visited;
    for (Q::shellface sh : subs) {
      if (std::count(sh + 3, sh + 6, x) && std::count(sh + 3, sh + 6, y)) holders.insert(sh);
    }
    Q::face cur = Q::shellword(seg, 0);
    if (holders.count(cur.sh) == 0) fail += "a subsegment names a subface without its edge\n";
    const Q::shellface start = cur.sh;
    for (size_t k = 0; k <= holders.size(); k++) {
      visited.insert(cur.sh);
      segedges.insert({cur.sh, keyof(x, y)});
      m.findedge(&cur, x, y);
      Q::face s, next;
      Q::sspivot(cur, s);
      if (s.sh != seg) fail += "a ring member does not name the subsegment\n";
      Q::spivot(cur, next);
      if (next.sh == start || next.sh == m.dummysh) break;
      cur = next;
    }
    if (visited != holders) fail += "a ring misses or adds subfaces\n";
  }
  for (Q::shellface sh : subs) {
    for (int v = 0; v < 6; v += 2) {
      Q::face s{sh, v}, seg;
      Q::sspivot(s, seg);
      if (seg.sh != m.dummysh && segedges.count({sh, keyof(Q::sorg(s), Q::sdest(s))}) == 0) {
        fail += "a subsegment link outside a ring\n";
      }
    }
  }
  return fail;
}

// Around the quadrilateral a b c d (edge ab, c and d on either side): a
// ring of three at bc (two fins out of the plane), ca alone in its ring, a
// ring of two at ad and a plain coplanar neighbour across db.
meshinput ringsaroundquad() {
  meshinput d;
  d.points = {{0, 0, 0}, {4, 0, 0}, {2, 3, 0}, {2, -3, 0}, {3, 1.5, 3}, {3, 1.5, -3}, {1, -1.5, 2}, {5, -4, 0}};
  d.triangles = {{0, 1, 2}, {1, 0, 3}, {1, 2, 4}, {2, 1, 5}, {0, 3, 6}, {3, 1, 7}};
  d.segments = {{1, 2}, {2, 0}, {0, 3}};
  d.switches = "pQ";
  return d;
}

TEST(SurfaceFlip22, RingsStayWholeAndTheFlipBackRestores) {
  builtmesh bm(ringsaroundquad());
  Q& m = bm.m;
  const auto& p = bm.pts;
  // ca alone in its ring links to itself, as after the unification of
  // segments.
  Q::face ca{bm.subfaces[0], 0};
  m.findedge(&ca, p[2], p[0]);
  Q::setspivot(ca, ca);
  ASSERT_EQ(ringfailures(m), "");
  const signature before = signatureof(m);

  Q::queue queue(sizeof(Q::badface));
  Q::face ab{bm.subfaces[0], 0};
  m.flip22sub(&ab, &queue);
  const std::set<triple> flipped = {corners(Q::face{bm.subfaces[0], 0}), corners(Q::face{bm.subfaces[1], 0})};
  std::array<Q::point, 3> acd = {p[0], p[2], p[3]}, bcd = {p[1], p[2], p[3]};
  std::sort(acd.begin(), acd.end());
  std::sort(bcd.begin(), bcd.end());
  EXPECT_EQ(flipped, (std::set<triple>{acd, bcd}));
  EXPECT_EQ(ringfailures(m), "");

  // The new owners took the old owners' places: at bc the ring runs from
  // bcd on to (b, c, e1), and (b, c, e2) leads to bcd.
  const signature after = signatureof(m);
  auto sorted3 = [](triple t) {
    std::sort(t.begin(), t.end());
    return t;
  };
  const triple bce1 = sorted3({p[1], p[2], p[4]}), bce2 = sorted3({p[1], p[2], p[5]});
  const triple adf = sorted3({p[0], p[3], p[6]}), bdg = sorted3({p[1], p[3], p[7]});
  EXPECT_EQ(after.at(bcd).at(keyof(p[1], p[2])).first, bce1);
  EXPECT_EQ(after.at(bce2).at(keyof(p[1], p[2])).first, bcd);
  EXPECT_EQ(after.at(acd).at(keyof(p[2], p[0])).first, acd);  // alone: itself
  EXPECT_EQ(after.at(acd).at(keyof(p[0], p[3])).first, adf);
  EXPECT_EQ(after.at(adf).at(keyof(p[0], p[3])).first, acd);
  EXPECT_EQ(after.at(bcd).at(keyof(p[1], p[3])).first, bdg);
  EXPECT_EQ(after.at(bdg).at(keyof(p[1], p[3])).first, bcd);
  EXPECT_EQ(after.at(acd).at(keyof(p[2], p[3])).first, bcd);

  // The four outer edges bc, ca, ad, db, each from its other side.
  const std::vector<std::pair<triple, edgekey>> queued = {
      {bce1, keyof(p[1], p[2])}, {acd, keyof(p[2], p[0])}, {adf, keyof(p[0], p[3])}, {bdg, keyof(p[3], p[1])}};
  ASSERT_EQ(queue.len(), 4);
  for (const auto& q : queued) {
    const Q::badface item = *static_cast<Q::badface*>(queue.pop());
    EXPECT_EQ(corners(item.ss), q.first);
    EXPECT_EQ(keyof(item.forg, item.fdest), q.second);
    EXPECT_EQ(Q::sorg(item.ss), item.forg);
    EXPECT_EQ(Q::sdest(item.ss), item.fdest);
  }

  // The flip of the new edge cd undoes it.
  Q::face cd = ab;
  m.findedge(&cd, p[2], p[3]);
  m.flip22sub(&cd, nullptr);
  EXPECT_EQ(ringfailures(m), "");
  EXPECT_EQ(signatureof(m), before);
}

// A quadrilateral a b c d split by ab into abc and bad, both in facet 1.
struct quadrow {
  const char* name;
  uv a, b, c, d;
  bool segment;  // a subsegment on ab
  long flips;
};
void PrintTo(const quadrow& r, std::ostream* os) { *os << r.name; }

const quadrow quadrows[] = {
    {"cocircular_square", {0, 0}, {2, 2}, {0, 2}, {2, 0}, false, 0},
    {"long_diagonal", {0, 0}, {10, 0}, {5, 1}, {5, -1}, false, 1},
    {"long_diagonal_on_a_segment", {0, 0}, {10, 0}, {5, 1}, {5, -1}, true, 0},
    {"short_diagonal", {5, 1}, {5, -1}, {10, 0}, {0, 0}, false, 0},
    // The angle at a is nearer a right angle in bad: the test runs in the
    // neighbour's triangle.
    {"neighbour_triangle", {0, 0}, {8, 0}, {4, 0.5}, {1, -4}, false, 1},
};

class SurfaceFlipsub : public ::testing::TestWithParam<std::tuple<quadrow, plane>> {};

TEST_P(SurfaceFlipsub, FlipsWhatIsNotLocallyDelaunay) {
  const quadrow& r = std::get<0>(GetParam());
  const plane pl = std::get<1>(GetParam());
  meshinput d;
  d.points = {inplane(pl, r.a), inplane(pl, r.b), inplane(pl, r.c), inplane(pl, r.d)};
  d.triangles = {{0, 1, 2}, {1, 0, 3}};
  if (r.segment) d.segments = {{0, 1}};
  d.switches = "pQ";
  builtmesh bm(d);
  Q& m = bm.m;
  for (Q::shellface sh : bm.subfaces) m.setshellmark(sh, 1);
  m.facetabovepts = new Q::point[2]();
  Q::queue queue(sizeof(Q::badface));
  Q::face ab{bm.subfaces[0], 0};
  m.enqueueflipedge(ab, &queue);
  EXPECT_EQ(m.flipsub(&queue), r.flips);
  EXPECT_TRUE(queue.empty());
  const std::vector<Q::point> all(bm.pts.begin(), bm.pts.end());
  if (!r.segment) {
    EXPECT_EQ(checkfacet(m, 1, all), "");
  }
  // The facet's above point was made once and stored; an edge on a
  // subsegment is passed over before any test.
  EXPECT_EQ(m.facetabovepts[1] != nullptr, !r.segment);
  EXPECT_EQ(m.abovecount, r.segment ? 0 : 1);
}

std::string quadname(const ::testing::TestParamInfo<std::tuple<quadrow, plane>>& i) {
  return std::string(std::get<0>(i.param).name) + "_" + planename(std::get<1>(i.param));
}

INSTANTIATE_TEST_SUITE_P(Surface, SurfaceFlipsub,
                         ::testing::Combine(::testing::ValuesIn(quadrows), ::testing::Values(FLAT_XY, TILTED)),
                         quadname);

TEST(SurfaceFlipsub, StaleEntriesAreSkipped) {
  meshinput d;
  d.points = {{0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {5, -1, 0}};
  d.triangles = {{0, 1, 2}, {1, 0, 3}};
  d.switches = "pQ";
  builtmesh bm(d);
  Q& m = bm.m;
  for (Q::shellface sh : bm.subfaces) m.setshellmark(sh, 1);
  m.facetabovepts = new Q::point[2]();
  Q::queue queue(sizeof(Q::badface));
  Q::face ab{bm.subfaces[0], 0};
  m.enqueueflipedge(ab, &queue);
  // The same edge twice: after the first flip the second entry names
  // corners the record no longer has.
  m.enqueueflipedge(ab, &queue);
  EXPECT_EQ(m.flipsub(&queue), 1);
}

TEST(SurfaceFlipEdgeRecursive, FlipsTheNeighboursFarSideFirst) {
  // b lies inside the triangle a c d: the quadrilateral of ab is not
  // convex. The neighbour's edge ad (a is the endpoint farther from the
  // line cd) is flipped to be first, which makes ab flippable to ce.
  meshinput d;
  d.points = {{0, 0, 0}, {5, 0, 0}, {10, 5, 0}, {10, -5, 0}, {-2, -6, 0}};
  d.triangles = {{0, 1, 2}, {1, 0, 3}, {1, 3, 2}, {0, 3, 4}};
  d.switches = "pQ";
  builtmesh bm(d);
  Q& m = bm.m;
  const auto& p = bm.pts;
  for (Q::shellface sh : bm.subfaces) m.setshellmark(sh, 1);
  m.facetabovepts = new Q::point[2]();
  Q::face any{bm.subfaces[0], 0};
  m.getfacetabovepoint(&any);

  Q::queue queue(sizeof(Q::badface));
  Q::face ab{bm.subfaces[0], 0};
  m.flipedgerecursive(&ab, &queue);
  EXPECT_EQ(Q::sorg(ab), p[2]);
  EXPECT_EQ(Q::sdest(ab), p[4]);
  std::set<triple> got, want;
  for (const Q::face& s : subfacesof(m, 1)) got.insert(corners(s));
  for (std::array<int, 3> t : std::vector<std::array<int, 3>>{{0, 2, 4}, {1, 2, 4}, {1, 3, 4}, {1, 2, 3}}) {
    triple c = {p[t[0]], p[t[1]], p[t[2]]};
    std::sort(c.begin(), c.end());
    want.insert(c);
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(checkfacet(m, 1, std::vector<Q::point>(p.begin(), p.end()), false), "");
}

// A subsegment a - v - b split at v, with three subfaces around each half.
struct collectrow {
  const char* name;
  int half;   // 0: a v, 1: v b
  int shver;  // the handle's version
};
void PrintTo(const collectrow& r, std::ostream* os) { *os << r.name; }

const collectrow collectrows[] = {
    {"first_half", 0, 0},
    {"first_half_reversed", 0, 1},
    {"second_half", 1, 0},
    {"second_half_reversed", 1, 1},
};

class SurfaceCollectFlipEdges : public ::testing::TestWithParam<collectrow> {};

TEST_P(SurfaceCollectFlipEdges, QueuesTheEdgesOppositeThePoint) {
  const collectrow& r = GetParam();
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, -1, 1}, {1, 0, -1}};
  d.triangles = {{0, 1, 3}, {0, 1, 4}, {0, 1, 5}, {1, 2, 3}, {1, 2, 4}, {1, 2, 5}};
  d.segments = {{0, 1, 2}};
  d.switches = "pQ";
  builtmesh bm(d);
  Q& m = bm.m;
  const auto& p = bm.pts;
  Q::queue queue(sizeof(Q::badface));
  Q::face seg{bm.subsegs[0][r.half], r.shver};
  m.collectflipedges(p[1], &seg, &queue);
  EXPECT_EQ(Q::sdest(seg), p[1]);
  // From the given half's far end x: apex -> x around it, y -> apex around
  // the other half (y its far end).
  const Q::point x = r.half == 0 ? p[0] : p[2], y = r.half == 0 ? p[2] : p[0];
  std::set<edgekey> want;
  for (int c = 3; c < 6; c++) {
    want.insert({p[c], x});
    want.insert({y, p[c]});
  }
  std::set<edgekey> got;
  ASSERT_EQ(queue.len(), 6);
  while (!queue.empty()) {
    const Q::badface item = *static_cast<Q::badface*>(queue.pop());
    EXPECT_EQ(Q::sorg(item.ss), item.forg);
    EXPECT_EQ(Q::sdest(item.ss), item.fdest);
    got.insert({item.forg, item.fdest});
  }
  EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Surface, SurfaceCollectFlipEdges, ::testing::ValuesIn(collectrows),
                         [](const ::testing::TestParamInfo<collectrow>& i) { return i.param.name; });

}  // namespace
}  // namespace qembra_141
