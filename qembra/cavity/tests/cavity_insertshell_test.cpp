// Inserting a point on a facet or a segment into its cavity: the new
// subfaces fill the old subface cavities and are bonded on both sides, the
// split segment's two pieces each carry a ring of one new subface per
// facet, the hull count follows new hull subfaces, nothing old is left,
// and the mesh stays consistent and (where it was) Delaunay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "qembra/cavity/tests/cavity_fixture.h"
#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/regions/tests/regions_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;
typedef qembramesh::triface triface;
typedef std::array<double, 3> xyz;

// Where the new point goes: on the subsegment between two positions, or
// in the subface with three positions.
struct shellcase {
  const char* name;
  std::function<meshinput()> mesh;
  int point;                   // position of the new point
  std::vector<int> carrier;    // 2: segment ends, 3: subface corners
  int parts;                   // facets around the segment, 2 for a facet
  bool onhull;                 // the new subfaces lie on the hull
};
void PrintTo(const shellcase& c, std::ostream* os) { *os << c.name; }

face subfaceat(builtmesh& bm, std::vector<int> c) {
  std::sort(c.begin(), c.end());
  for (qembramesh::shellface s : bm.subfaces) {
    std::vector<int> k = {bm.position(s[3]), bm.position(s[4]), bm.position(s[5])};
    std::sort(k.begin(), k.end());
    if (k == c) return face{s, 0};
  }
  return face{nullptr, 0};
}

face subsegat(builtmesh& bm, int a, int b) {
  bm.m.subsegpool->traversalinit();
  while (qembramesh::shellface g = bm.m.shellfacetraverse(bm.m.subsegpool)) {
    const int x = bm.position(g[3]), y = bm.position(g[4]);
    if ((x == a && y == b) || (x == b && y == a)) return face{g, 0};
  }
  return face{nullptr, 0};
}

int delaunayfaults(qembramesh& m) {
  std::string out;
  int horrors = -1;
  thrown([&] { horrors = m.checkdelaunay(0.0, nullptr); }, &out);
  return horrors;
}

// The subfaces around a subsegment, by following the ring from the one it
// names; -1 when the ring does not close or a member misses the edge.
int ringsize(qembramesh& m, face g) {
  face first = qembramesh::shellword(g.sh, 0), cur = first;
  int k = 0;
  do {
    face seg;
    m.findedge(&cur, g.sh[3], g.sh[4]);
    m.ssubseg(cur, seg);
    if (seg.sh != g.sh) return -1;
    qembramesh::sneighborself(cur);
    if (++k > 16) return -1;
  } while (cur.sh != first.sh);
  return k;
}

// Forms, trims and fills the cavity of the point on its carrier, then
// releases it; the number of parts, -1 when the trimmed cavity is not
// valid.
int insertonshell(builtmesh& bm, double* p, face carrier, bool onseg, cavityarrays& ca,
                  int* oldsubs, int* newsubs) {
  qembramesh& m = bm.m;
  int n = 0;
  m.formbowatcavity(p, onseg ? &carrier : nullptr, onseg ? nullptr : &carrier, &n, &ca.nmax,
                    ca.sublists, ca.subceillists, ca.tetlists, ca.ceillists);
  if (!m.trimbowatcavity(p, onseg ? &carrier : nullptr, n, ca.sublists, ca.subceillists,
                         ca.tetlists, ca.ceillists, -1.0)) {
    m.releasebowatcavity(onseg ? &carrier : nullptr, n, ca.sublists, ca.subceillists,
                         ca.tetlists, ca.ceillists);
    return -1;
  }
  const int parts = onseg ? n : 1;
  *oldsubs = *newsubs = 0;
  for (int i = 0; i < parts; i++) {
    *oldsubs += ca.sublists[i]->len();
    *newsubs += ca.subceillists[i]->len();
  }
  m.bowatinsertsite(p, onseg ? &carrier : nullptr, n, ca.sublists, ca.subceillists, ca.tetlists,
                    ca.ceillists, nullptr, nullptr, false, false, false);
  for (int i = 0; i < parts; i++) {
    EXPECT_EQ(ca.sublists[i]->len(), 0) << "old subfaces of part " << i << " kept";
    for (int j = 0; j < ca.subceillists[i]->len(); j++) {
      const face s = *static_cast<face*>((*ca.subceillists[i])[j]);
      EXPECT_EQ(qembramesh::sapex(s) == p || qembramesh::sorg(s) == p ||
                    qembramesh::sdest(s) == p,
                true)
          << "an edge item does not name a new subface";
    }
  }
  m.releasebowatcavity(onseg ? &carrier : nullptr, n, ca.sublists, ca.subceillists, ca.tetlists,
                       ca.ceillists);
  return n;
}

class BowatInsertShell : public ::testing::TestWithParam<shellcase> {};

TEST_P(BowatInsertShell, SubfacesAndSegmentFollowThePoint) {
  const shellcase& c = GetParam();
  builtmesh bm(c.mesh());
  qembramesh& m = bm.m;
  // The builder rings the subfaces at an edge in input order; turning
  // around a segment needs them in the order of their angles.
  m.unifysegments();
  ASSERT_EQ(carvedmeshfault(m), "");
  const bool onseg = c.carrier.size() == 2;
  face carrier = onseg ? subsegat(bm, c.carrier[0], c.carrier[1]) : subfaceat(bm, c.carrier);
  ASSERT_NE(carrier.sh, nullptr);
  const int delaunaybefore = delaunayfaults(m);
  const double volume = meshvolume(m);
  const long hull = m.hullfacecount, subfaces = m.subfacepool->livecount,
             subsegs = m.subsegpool->livecount;
  double* p = bm.pts[c.point];
  cavityarrays ca(1);
  int oldsubs = 0, newsubs = 0;
  ASSERT_EQ(insertonshell(bm, p, carrier, onseg, ca, &oldsubs, &newsubs), c.parts);
  EXPECT_EQ(countmarks(m), 0);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(carvedmeshfault(m), "");
  if (delaunaybefore == 0) {
    EXPECT_EQ(delaunayfaults(m), 0);
  }
  EXPECT_NEAR(meshvolume(m), volume, 1e-12);
  EXPECT_EQ(m.subfacepool->livecount, subfaces - oldsubs + newsubs);
  EXPECT_EQ(m.hullfacecount, hull + (c.onhull ? newsubs - oldsubs : 0));
  // Every new subface has the point as a corner, and the subfaces at the
  // point fill as many triangles as were replaced and made.
  int atpoint = 0;
  m.subfacepool->traversalinit();
  while (qembramesh::shellface s = m.shellfacetraverse(m.subfacepool)) {
    atpoint += (s[3] == p || s[4] == p || s[5] == p);
  }
  EXPECT_EQ(atpoint, newsubs);
  if (!onseg) return;
  EXPECT_EQ(m.subsegpool->livecount, subsegs + 1);
  const face lower = subsegat(bm, c.carrier[0], c.point);
  const face upper = subsegat(bm, c.point, c.carrier[1]);
  ASSERT_NE(lower.sh, nullptr);
  ASSERT_NE(upper.sh, nullptr);
  EXPECT_EQ(ringsize(m, lower), c.parts);
  EXPECT_EQ(ringsize(m, upper), c.parts);
  EXPECT_EQ(m.shellmark(lower), m.shellmark(upper));
  // The two pieces are chained to each other at the point.
  EXPECT_TRUE(qembramesh::decodeptr(lower.sh[1]) == upper.sh ||
              qembramesh::decodeptr(lower.sh[2]) == upper.sh);
  EXPECT_TRUE(qembramesh::decodeptr(upper.sh[1]) == lower.sh ||
              qembramesh::decodeptr(upper.sh[2]) == lower.sh);
}

const shellcase kShell[] = {
    {"segment_of_three_facets", bookvolume, 8, {0, 1}, 3, false},
    {"point_in_an_inner_facet", bookvolume, 9, {0, 1, 2}, 2, false},
    {"dangling_segment_of_one_facet", [] { return ringvolume({{0.9, 0, 0}}); }, 6, {0, 1}, 1,
     false},
    {"point_in_a_facet_with_a_dangling_side", [] { return ringvolume({{1, 0.6, 0}}); }, 6,
     {0, 1, 2}, 2, false},
    {"point_in_a_hull_facet", [] { return segmentedcube({{0.3, 0.4, 0}}); }, 8, {0, 1, 3}, 2,
     true},
    {"point_near_a_hull_diagonal", [] { return segmentedcube({{0.49, 0.5, 0}}); }, 8, {0, 1, 3},
     2, true},
    {"hull_segment_of_two_facets", [] { return segmentedcube({{0.45, 0, 0}}); }, 8, {0, 1}, 2,
     true},
};
INSTANTIATE_TEST_SUITE_P(Rows, BowatInsertShell, ::testing::ValuesIn(kShell),
                         rowname<::testing::TestParamInfo<shellcase>>);

// Twice verbose, the insertion names the point and where it lies.
TEST(BowatInsertShellMessage, NamesThePlace) {
  struct place {
    std::vector<int> carrier;
    int point;
    const char* line;
  };
  const place places[] = {{{0, 1}, 8, "    Insert point 8 (0, 0, 2) on segment.\n"},
                          {{0, 1, 2}, 9, "    Insert point 9 (1.5, 0, 2) on facet.\n"}};
  for (const place& pl : places) {
    builtmesh bm(bookvolume());
    const bool onseg = pl.carrier.size() == 2;
    face carrier = onseg ? subsegat(bm, 0, 1) : subfaceat(bm, pl.carrier);
    cavityarrays ca(1);
    int o = 0, k = 0;
    bm.b.verbose = 2;
    std::string out;
    thrown([&] { insertonshell(bm, bm.pts[pl.point], carrier, onseg, ca, &o, &k); }, &out);
    bm.b.verbose = 0;
    EXPECT_NE(out.find(pl.line), std::string::npos) << out;
  }
}

// With the checks on, the pieces of the split segment and the new
// subfaces are tested at once: on a cube whose subsegments are bounded to
// 0.3 and subfaces to 0.01, both halves of an edge and every new subface
// wait in their queues.
TEST(BowatInsertShellChecks, NewPiecesAndSubfacesQueued) {
  meshinput d = segmentedcube({{0.45, 0, 0}});
  d.switches = "pq";
  d.segmentconstraints = {0, 1, 0.3};
  builtmesh bm(d);
  qembramesh& m = bm.m;
  m.unifysegments();
  ASSERT_EQ(m.hasconstraints, 1);
  m.subsegpool->traversalinit();
  while (qembramesh::shellface g = m.shellfacetraverse(m.subsegpool)) {
    m.setareabound(face{g, 0}, 0.3);
  }
  m.subfacepool->traversalinit();
  while (qembramesh::shellface s = m.shellfacetraverse(m.subfacepool)) {
    m.setareabound(face{s, 0}, 0.01);
  }
  const int recordsize = (int)sizeof(qembramesh::badface);
  m.encsegpool = new qembramesh::memorypool(recordsize, 4092, WORD_POINTER, 0);
  m.encsubpool = new qembramesh::memorypool(recordsize, 4092, WORD_POINTER, 0);
  double* p = bm.pts[8];
  face seg = subsegat(bm, 0, 1);
  cavityarrays ca(1);
  int n = 0;
  m.formbowatcavity(p, &seg, nullptr, &n, &ca.nmax, ca.sublists, ca.subceillists, ca.tetlists,
                    ca.ceillists);
  ASSERT_TRUE(m.trimbowatcavity(p, &seg, n, ca.sublists, ca.subceillists, ca.tetlists,
                                ca.ceillists, -1.0));
  m.bowatinsertsite(p, &seg, n, ca.sublists, ca.subceillists, ca.tetlists, ca.ceillists, nullptr,
                    nullptr, true, true, false);
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ca.subceillists[i]->len(); j++) {
      const face s = *static_cast<face*>((*ca.subceillists[i])[j]);
      qembramesh::badface* b = qembramesh::shellqueue(s.sh);
      ASSERT_NE(b, nullptr) << "a new subface is not queued";
      EXPECT_EQ(b->ss.sh, s.sh);
    }
  }
  m.releasebowatcavity(&seg, n, ca.sublists, ca.subceillists, ca.tetlists, ca.ceillists);
  for (int end : {0, 1}) {
    const face half = subsegat(bm, end, 8);
    ASSERT_NE(half.sh, nullptr);
    qembramesh::badface* b = qembramesh::shellqueue(half.sh);
    ASSERT_NE(b, nullptr) << "the half at " << end << " is not queued";
    EXPECT_TRUE((b->forg == half.sh[3] && b->fdest == half.sh[4]) ||
                (b->forg == half.sh[4] && b->fdest == half.sh[3]));
  }
  EXPECT_EQ(validate(m), "");
  // The pools go with the waiting slots that lead into them.
  for (qembramesh::memorypool* pool : {m.subsegpool, m.subfacepool}) {
    pool->traversalinit();
    while (void* rec = pool->traverse()) {
      qembramesh::shellface s = static_cast<qembramesh::shellface>(rec);
      if (!qembramesh::isdeadshell(s)) qembramesh::setshellqueue(s, nullptr);
    }
  }
  delete m.encsegpool;
  delete m.encsubpool;
  m.encsegpool = m.encsubpool = nullptr;
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
