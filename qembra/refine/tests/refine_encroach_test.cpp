// The encroachment and quality tests: sphere membership with its relative
// tolerance (and the scan over every subsegment's ball that follows it,
// and the tally over a cavity's boundary that matches its edges against
// the balls that reach the point),
// the subface test looking at both sides, the plain edge test,
// elements frozen by a negative bound, and the tetrahedron tests (ratio,
// dihedral angle, volume, the caller's test, sizes) with the key they
// queue; a flat tetrahedron is never queued.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "qembra/predicates/predicates.h"
#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::badface badface;
typedef qembramesh::face face;
typedef qembramesh::triface triface;

// One tetrahedron with its edge 0-1 a segment: centre (1, 0, 0), radius 1.
meshinput segtet() {
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  d.tets = {{0, 1, 2, 3}};
  d.triangles = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
  d.segments = {{0, 1}};
  d.switches = "p";
  return d;
}

struct spherecase {
  const char* name;
  std::array<double, 3> p;
  bool encroached;
  // Under -a the tetrahedron's region bound is -1: where the version
  // freezes at negative bounds, neither the subsegment nor the subface
  // {0, 1, 2} (centre (1, 1, 0), radius sqrt 2) is encroached.
  bool frozen = false;
  // The subsegment (length 2) is bounded to 0.5 under -q: it is queued
  // whatever the point.
  bool bounded = false;
};
void PrintTo(const spherecase& c, std::ostream* os) { *os << c.name; }

const spherecase spherecases[] = {
    {"inside", {1, 0.5, 0}, true},
    {"on_sphere", {1, 1, 0}, true},
    {"outside_within_tolerance", {1, 1 + 0.5e-8, 0}, true},
    {"outside", {1, 1 + 1e-6, 0}, false},
    {"inside_region_bound_negative", {1, 0.5, 0}, !version::kNegativeBoundFreezes, true},
    {"outside_length_bounded", {1, 3, 0}, false, false, true},
};

class RefineSegmentSphere : public ::testing::TestWithParam<spherecase> {};

TEST_P(RefineSegmentSphere, TestPointEncroachesInsideOrOn) {
  const spherecase& c = GetParam();
  meshinput d = segtet();
  if (c.frozen) d.switches = "pa";
  builtmesh bm(d);
  if (c.frozen) bm.m.setvolumebound(bm.tets[0], -1.0);
  face seg{bm.subsegs[0][0], 0};
  double p[3] = {c.p[0], c.p[1], c.p[2]};
  EXPECT_EQ(bm.m.checkseg4encroach(&seg, p, nullptr, false), c.encroached);
  EXPECT_EQ(bm.m.checkseg4encroach(&seg, nullptr, nullptr, false), false);
  // The scan over every subsegment's ball that lets the subface repair
  // skip the walk never says "none" where the test says encroached (a
  // frozen subsegment's ball counts).
  EXPECT_EQ(bm.m.encroachesanyseg(p), c.encroached || c.frozen);
  if (c.frozen) {
    face sub{bm.subfaces[0], 0};
    EXPECT_EQ(bm.m.checksub4encroach(&sub, p, false), c.encroached);
  }
}

// The tally over a cavity's boundary (here the tetrahedron's four faces)
// queues what the test finds. The boundary's edges are matched against
// the subsegments whose balls reach the point instead of walked round: a
// frozen subsegment's ball counts (the tally tells so), and where a
// length bound queues the subsegment whatever the point, the edges are
// walked round as before.
TEST_P(RefineSegmentSphere, TallyOverCavityBoundary) {
  const spherecase& c = GetParam();
  meshinput d = segtet();
  if (c.frozen) d.switches = "pa";
  if (c.bounded) {
    d.switches = "pq";
    d.segmentconstraints = {0, 1, 0.5};
  }
  builtmesh bm(d);
  qembramesh& m = bm.m;
  if (c.frozen) m.setvolumebound(bm.tets[0], -1.0);
  if (c.bounded) m.setareabound(face{bm.subsegs[0][0], 0}, 0.5);
  m.encsegpool = new qembramesh::memorypool((int)sizeof(badface), 4092, WORD_POINTER, 0);
  qembramesh::list boundary((int)sizeof(triface), nullptr, 8, 8);
  for (int loc = 0; loc < 4; loc++) {
    triface t{bm.tets[0], loc, 0};
    boundary.append(&t);
  }
  qembramesh::list* lists[1] = {&boundary};
  double p[3] = {c.p[0], c.p[1], c.p[2]};
  const bool queued = c.encroached || c.bounded;
  EXPECT_EQ(m.tallencsegs(p, 1, lists), queued || c.frozen);
  EXPECT_EQ(m.encsegpool->livecount, queued ? 1 : 0);
  delete m.encsegpool;
  m.encsegpool = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefineSegmentSphere, ::testing::ValuesIn(spherecases));

// The balls follow the subsegments: a record that now runs between other
// ends, or a subsegment added, is seen at the next scan.
TEST(RefineSegmentBalls, ScanFollowsChangedSubsegments) {
  builtmesh bm(segtet());
  double off01[3] = {0, 1, 0};  // outside the ball of 0-1, the centre of 0-2
  EXPECT_FALSE(bm.m.encroachesanyseg(off01));
  face seg{bm.subsegs[0][0], 0};
  bm.m.setsdest(seg, bm.pts[2]);
  EXPECT_TRUE(bm.m.encroachesanyseg(off01));
  bm.m.setsdest(seg, bm.pts[1]);
  EXPECT_FALSE(bm.m.encroachesanyseg(off01));
  face added;
  bm.m.makeshellface(bm.m.subsegpool, &added);
  bm.m.setsorg(added, bm.pts[0]);
  bm.m.setsdest(added, bm.pts[3]);
  double off03[3] = {0, 0, 1};
  EXPECT_TRUE(bm.m.encroachesanyseg(off03));
}

// The mesh's own split of the subsegment 0-1 at v = (0.5, 0, 0), made
// after the balls were read (and, where undone, after the halves were
// read too). Balls kept from before the split would hold a point only the
// whole subsegment's ball holds, or miss the new half's; halves kept from
// before the undo would miss the whole ball that is back.
struct splitballcase {
  const char* name;
  bool undo;
  std::array<double, 3> p;
  bool encroached;
};
void PrintTo(const splitballcase& c, std::ostream* os) { *os << c.name; }

const splitballcase splitballcases[] = {
    {"split_whole_ball_gone", false, {0.5, 0.6, 0}, false},
    {"split_near_new_end_first_half", false, {0.45, 0.1, 0}, true},
    {"split_near_new_end_second_half", false, {0.6, 0.3, 0}, true},
    {"split_beyond_every_ball", false, {1, 1.2, 0}, false},
    {"undone_whole_ball_back", true, {0.5, 0.6, 0}, true},
    {"undone_near_removed_end", true, {0.5, 0.05, 0}, true},
    {"undone_beyond_every_ball", true, {1, 1.2, 0}, false},
};

class RefineSegmentBallsSplit : public ::testing::TestWithParam<splitballcase> {};

TEST_P(RefineSegmentBallsSplit, FollowSplitAndUndo) {
  exactinit();
  const splitballcase& c = GetParam();
  meshinput d = segtet();
  d.points.push_back({0.5, 0, 0});
  builtmesh bm(d);
  qembramesh& m = bm.m;
  double far[3] = {10, 10, 10};
  EXPECT_FALSE(m.encroachesanyseg(far));
  triface t{bm.tets[0], 0, 0};
  m.findedge(&t, bm.pts[0], bm.pts[1]);
  m.splittetedge(bm.pts[4], &t, nullptr);
  ASSERT_EQ(m.subsegpool->livecount, 2);
  if (c.undo) {
    EXPECT_FALSE(m.encroachesanyseg(far));
    m.unsplittetedge(&t);
    ASSERT_EQ(m.subsegpool->livecount, 1);
  }
  double p[3] = {c.p[0], c.p[1], c.p[2]};
  EXPECT_EQ(m.encroachesanyseg(p), c.encroached);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefineSegmentBallsSplit, ::testing::ValuesIn(splitballcases));

// Whether p lies in the ball on ab as diameter, by plain arithmetic: 1 in,
// 0 out, -1 too near its sphere to tell apart from the test's tolerance.
int inballoracle(const double* a, const double* b, const double* p) {
  double r2 = 0.0, d2 = 0.0;
  for (int k = 0; k < 3; k++) {
    const double c = 0.5 * (a[k] + b[k]);
    r2 += (a[k] - c) * (a[k] - c);
    d2 += (p[k] - c) * (p[k] - c);
  }
  if (d2 < r2 * (1.0 - 1e-6)) return 1;
  if (d2 > r2 * (1.0 + 1e-6)) return 0;
  return -1;
}

// Many subsegments over a box, changed in place as splits and their undoing
// change them, freed, and made again in the freed records, each change
// after the balls were read: at every step the answer for points all over
// the box is the one every live subsegment's ball gives.
class RefineSegmentBallsMany : public ::testing::Test {
protected:
  builtmesh bm{segtet()};
  qembramesh& m = bm.m;
  std::mt19937 rng{20241216};
  std::vector<qembramesh::shellface> segs{bm.subsegs[0][0]};

  double coord(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  qembramesh::point newpoint(double x, double y, double z) {
    qembramesh::point p;
    m.makepoint(&p);
    p[0] = x;
    p[1] = y;
    p[2] = z;
    return p;
  }
  qembramesh::shellface newseg(qembramesh::point a, qembramesh::point b) {
    face s;
    m.makeshellface(m.subsegpool, &s);
    s.sh[3] = a;
    s.sh[4] = b;
    segs.push_back(s.sh);
    return s.sh;
  }
  void addsegs(int n) {
    for (int i = 0; i < n; i++) {
      const double x = coord(-3, 5), y = coord(-3, 5), z = coord(-3, 5);
      newseg(newpoint(x, y, z), newpoint(x + coord(-1, 1), y + coord(-1, 1), z + coord(-1, 1)));
    }
  }
  // Mismatches against the oracle over random points of the box.
  int mismatches() {
    int wrong = 0;
    for (int i = 0; i < 1500; i++) {
      double p[3] = {coord(-4, 6), coord(-4, 6), coord(-4, 6)};
      int expect = 0;
      for (qembramesh::shellface sh : segs) {
        if (qembramesh::isdeadshell(sh)) continue;
        const int in = inballoracle(sh[3], sh[4], p);
        if (in != 0) expect = expect == 1 ? 1 : in;
      }
      if (expect >= 0 && m.encroachesanyseg(p) != (expect == 1)) wrong++;
    }
    return wrong;
  }
};

TEST_F(RefineSegmentBallsMany, AnswerOfEveryBallAcrossChanges) {
  addsegs(150);
  EXPECT_EQ(mismatches(), 0) << "read";
  // Split every other one at its middle: the record keeps its first end.
  std::vector<std::pair<qembramesh::shellface, qembramesh::shellface>> splits;
  for (size_t i = 1; i < segs.size(); i += 2) {
    qembramesh::shellface av = segs[i];
    const qembramesh::point a = av[3], b = av[4];
    const qembramesh::point v = newpoint(0.5 * (a[0] + b[0]), 0.5 * (a[1] + b[1]), 0.5 * (a[2] + b[2]));
    av[4] = v;
    splits.push_back({av, newseg(v, b)});
  }
  EXPECT_EQ(mismatches(), 0) << "split";
  // Undo half of the splits: the new half is freed, the whole comes back.
  for (size_t i = 0; i < splits.size(); i += 2) {
    splits[i].first[4] = splits[i].second[4];
    m.shellfacedealloc(m.subsegpool, splits[i].second);
  }
  EXPECT_EQ(mismatches(), 0) << "undone";
  // New subsegments in the freed records, then more than the cells were
  // laid out for.
  addsegs(20);
  EXPECT_EQ(mismatches(), 0) << "reused";
  addsegs(400);
  EXPECT_EQ(mismatches(), 0) << "grown";
}

// Splits told to the balls as refinement tells them (the record keeps its
// first end, one record is made): halves split again, a split that made
// one more record than told, one told before the balls were read, and
// frees between them. Each answer is the one every live ball gives.
TEST_F(RefineSegmentBallsMany, AnswerOfEveryBallAcrossToldSplits) {
  addsegs(150);
  EXPECT_EQ(mismatches(), 0) << "read";
  // Splits v of a-b: a-v kept, v-b made; `extra` makes one more record
  // within the split, as a split that also changed other subsegments would.
  const auto split = [&](qembramesh::shellface av, double at, bool extra) {
    const qembramesh::point a = av[3], b = av[4];
    const qembramesh::point v =
        newpoint(a[0] + at * (b[0] - a[0]), a[1] + at * (b[1] - a[1]), a[2] + at * (b[2] - a[2]));
    const long before = m.subsegpool->changes;
    av[4] = v;
    const qembramesh::shellface made = newseg(v, b);
    if (extra) addsegs(1);
    m.segballs.split(m.subsegpool, av, made, v, before);
    return made;
  };
  // Every subsegment split near its first end, then both halves again.
  const size_t whole = segs.size();
  for (size_t i = 1; i < whole; i++) {
    const qembramesh::shellface made = split(segs[i], 0.1, false);
    split(segs[i], 0.5, false);
    split(made, 0.97, false);
  }
  EXPECT_EQ(mismatches(), 0) << "halves split again";
  for (size_t i = 1; i < whole; i += 3) split(segs[i], 0.5, true);
  EXPECT_EQ(mismatches(), 0) << "a record more than told";
  for (size_t i = whole; i < segs.size(); i += 5) {
    if (!qembramesh::isdeadshell(segs[i])) m.shellfacedealloc(m.subsegpool, segs[i]);
  }
  for (size_t i = 2; i < whole; i += 3) split(segs[i], 0.3, false);
  EXPECT_EQ(mismatches(), 0) << "freed, then split";
  // Halves made by told splits, split once the pool was read again.
  const size_t all = segs.size();
  for (size_t i = 1; i < all; i += 4) {
    if (!qembramesh::isdeadshell(segs[i])) split(segs[i], 0.6, false);
  }
  EXPECT_EQ(mismatches(), 0) << "split after the reading";
  // One record freed has the pool read again, too little for new cells;
  // the halves made since are then split again.
  m.shellfacedealloc(m.subsegpool, segs[0]);
  EXPECT_EQ(mismatches(), 0) << "one freed";
  const size_t now = segs.size();
  for (size_t i = all; i < now; i++) split(segs[i], 0.5, false);
  EXPECT_EQ(mismatches(), 0) << "halves read again, split";
}

// A split told before the balls were ever read is left to the first reading.
TEST(RefineSegmentBalls, SplitToldBeforeReading) {
  builtmesh bm(segtet());
  qembramesh& m = bm.m;
  qembramesh::shellface av = bm.subsegs[0][0];
  const qembramesh::point b = av[4];
  qembramesh::point v;
  m.makepoint(&v);
  for (int k = 0; k < 3; k++) v[k] = 0.5 * (av[3][k] + b[k]);
  const long before = m.subsegpool->changes;
  av[4] = v;
  face made;
  m.makeshellface(m.subsegpool, &made);
  made.sh[3] = v;
  made.sh[4] = b;
  m.segballs.split(m.subsegpool, av, made.sh, v, before);
  double inhalf[3] = {1.5, 0.3, 0};     // in the ball of v-b only
  double wholeonly[3] = {1, 0.8, 0};    // in the ball of 0-1 only
  EXPECT_TRUE(m.encroachesanyseg(inhalf));
  EXPECT_FALSE(m.encroachesanyseg(wholeonly));
}

TEST(RefineSegmentRing, QueuedOnceWithItsEnds) {
  builtmesh bm(segtet());
  qembramesh& m = bm.m;
  m.encsegpool = new qembramesh::memorypool((int)sizeof(badface), 4092, WORD_POINTER, 0);
  face seg{bm.subsegs[0][0], 0};
  // The corners (0, 2, 0) and (0, 0, 2) lie outside the sphere.
  EXPECT_FALSE(m.checkseg4encroach(&seg, nullptr, nullptr, true));
  double inside[3] = {1, 0.5, 0};
  EXPECT_TRUE(m.checkseg4encroach(&seg, inside, nullptr, true));
  ASSERT_EQ(m.encsegpool->livecount, 1);
  badface* b = qembramesh::shellqueue(seg.sh);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->forg, bm.pts[0]);
  EXPECT_EQ(b->fdest, bm.pts[1]);
  // A queued subsegment is not tested again by the tally.
  EXPECT_FALSE(m.tallencsegs(inside, 0, nullptr));
  delete m.encsegpool;
  m.encsegpool = nullptr;
}

struct edgecase {
  const char* name;
  std::array<double, 3> t;
  bool onsphere;
  bool encroached;
};
void PrintTo(const edgecase& c, std::ostream* os) { *os << c.name; }

const edgecase edgecases[] = {
    {"inside", {1, 0.5, 0}, false, true},
    {"on_sphere_counted", {1, 1, 0}, true, true},
    {"on_sphere_not_counted", {1, 1, 0}, false, false},
    {"outside", {1, 2, 0}, true, false},
};

class RefineEdgeTest : public ::testing::TestWithParam<edgecase> {};

TEST_P(RefineEdgeTest, PlainDiametralSphere) {
  const edgecase& c = GetParam();
  builtmesh bm(segtet());
  double t[3] = {c.t[0], c.t[1], c.t[2]};
  EXPECT_EQ(bm.m.isedgeencroached(bm.pts[0], bm.pts[1], t, c.onsphere), c.encroached);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefineEdgeTest, ::testing::ValuesIn(edgecases));

struct qualcase {
  const char* name;
  std::vector<std::array<double, 3>> corners;
  double bound;        // radius-edge bound
  double mindihedral;  // degrees
  double maxvolume;    // -a value, or -1
  bool bad;
  int bucket;
  bool flatten = false;  // the last corner moved to (1, 0, 0) after building
  const char* switches = "";
  double regionbound = 0.0;  // with -a: the tetrahedron's bound
  double size = -1.0;        // with -m: every corner's size (given as input)
};
void PrintTo(const qualcase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::array<double, 3>> kRegular = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
// Its radius-edge ratio is sqrt(3/8), its dihedral angles 70.53 degrees,
// its volume 8/3.
const qualcase qualcases[] = {
    {"regular_is_good", kRegular, 2.0, 5.0, -1.0, false, -1},
    {"ratio_over_bound", kRegular, 0.6, 5.0, -1.0, true, 63},
    {"dihedral_only", kRegular, 2.0, 75.0, -1.0, true, 0},
    {"volume_only", kRegular, 2.0, 5.0, 2.0, true, 0},
    {"flat_never_bad", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 0.1, 89.0, 1e-9, false, -1,
     true},
    // Too long for the ratio bound: a negative region bound freezes it
    // where the version says so (else it means no bound).
    {"ratio_over_region_bound_negative", kRegular, 0.6, 5.0, -1.0,
     !version::kNegativeBoundFreezes, version::kNegativeBoundFreezes ? -1 : 63, false, "pqa",
     -1.0},
    {"ratio_over_region_bound_zero", kRegular, 0.6, 5.0, -1.0, true, 63, false, "pqa", 0.0},
    // Within its corners' sizes: where the size test decides alone, the
    // ratio gives way.
    {"ratio_over_sizes_kept", kRegular, 0.6, 5.0, -1.0, !version::kSizeTestDecidesAlone,
     version::kSizeTestDecidesAlone ? -1 : 63, false, "pqm", 0.0, 100.0},
    {"sizes_over_only", kRegular, 2.0, 5.0, -1.0, true, 0, false, "pqm", 0.0, 0.1},
    // -m without sizes: no size slot (in some versions), no size test.
    {"ratio_over_no_sizes", kRegular, 0.6, 5.0, -1.0, !version::kSizeTestDecidesAlone,
     version::kSizeTestDecidesAlone ? -1 : 63, false, "pqm"},
};

class RefineTetQuality : public ::testing::TestWithParam<qualcase> {};

TEST_P(RefineTetQuality, BadTetrahedraQueuedByTheirRatio) {
  const qualcase& c = GetParam();
  meshinput d;
  d.points = c.corners;
  d.tets = {{0, 1, 2, 3}};
  d.switches = c.switches;
  if (c.size >= 0.0) {
    const double size = c.size;
    d.prepare = [size](qembraio& in) {
      in.numberofpointmtrs = 1;
      in.pointmtrlist = new double[in.numberofpoints];
      for (int i = 0; i < in.numberofpoints; i++) in.pointmtrlist[i] = size;
    };
  }
  builtmesh bm(d);
  qembramesh& m = bm.m;
  if (bm.b.regionvolume) m.setvolumebound(bm.tets[0], c.regionbound);
  if (c.size >= 0.0) {
    for (qembramesh::point p : bm.pts) EXPECT_EQ(m.pointsize(p), c.size);
  }
  if (c.flatten) {
    bm.pts[3][0] = 1.0;
    bm.pts[3][2] = 0.0;
  }
  bm.b.radiusedgesquared = c.bound * c.bound;
  m.cosmindihed = std::cos(c.mindihedral * M_PI / 180.0);
  bm.b.maxtetvolume = c.maxvolume;
  bm.b.uniformvolume = c.maxvolume > 0.0;
  m.badtetpool = new qembramesh::memorypool((int)sizeof(badface), 8188, WORD_POINTER, 0);
  triface t{bm.tets[0], 0, 0};
  EXPECT_EQ(m.checktet4badqual(&t, true), c.bad);
  badface* b = m.topbadtetra();
  if (c.bad) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(m.recentq, c.bucket);
    EXPECT_FALSE(std::isnan(b->key));
    EXPECT_NEAR(b->key, 0.375, 1e-12);  // the ratio squared, whatever failed
    // The insertion point is the circumcentre (the origin).
    for (double x : b->cent) EXPECT_NEAR(x, 0.0, 1e-12);
  } else {
    EXPECT_EQ(b, nullptr);
  }
  delete m.badtetpool;
  m.badtetpool = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefineTetQuality, ::testing::ValuesIn(qualcases));

#if QEMBRA_VERSION >= 143
// The caller's tetrahedron test, answering `answer` and keeping what it
// was called with.
struct usercall {
  int calls = 0;
  double* corners[4] = {};
  double elen[6] = {};
  double volume = 0.0;
};
usercall lastcall;
bool answer = false;
bool recordingtest(double* pa, double* pb, double* pc, double* pd, double* elen, double v) {
  lastcall.calls++;
  double* c[4] = {pa, pb, pc, pd};
  for (int i = 0; i < 4; i++) lastcall.corners[i] = c[i];
  for (int i = 0; i < 6; i++) lastcall.elen[i] = elen[i];
  lastcall.volume = v;
  return answer;
}

struct usercase {
  const char* name;
  const char* switches;
  bool answer;
  bool bad;
};
void PrintTo(const usercase& c, std::ostream* os) { *os << c.name; }

// The regular tetrahedron passes every other test under these switches.
const usercase usercases[] = {
    {"unsuitable", "pq", true, true},
    {"suitable", "pq", false, false},
    // With -m the size test alone decides (no corner has a size here).
    {"unsuitable_under_m", "pqm", true, false},
};

class RefineUserTest : public ::testing::TestWithParam<usercase> {};

TEST_P(RefineUserTest, CalledWithCornersLengthsAndVolume) {
  const usercase& c = GetParam();
  meshinput d;
  d.points = kRegular;
  d.tets = {{0, 1, 2, 3}};
  d.switches = c.switches;
  d.prepare = [](qembraio& in) { in.tetunsuitable = recordingtest; };
  builtmesh bm(d);
  qembramesh& m = bm.m;
  lastcall = usercall();
  answer = c.answer;
  m.badtetpool = new qembramesh::memorypool((int)sizeof(badface), 8188, WORD_POINTER, 0);
  triface t{bm.tets[0], 2, 3};  // whatever the handle, the record's corners
  EXPECT_EQ(m.checktet4badqual(&t, true), c.bad);
  ASSERT_EQ(lastcall.calls, 1);
  double* p[4];
  for (int i = 0; i < 4; i++) {
    p[i] = qembramesh::tetcorner(bm.tets[0], i);
    EXPECT_EQ(lastcall.corners[i], p[i]) << "corner " << i;
  }
  const int ends[6][2] = {{0, 3}, {1, 3}, {2, 3}, {1, 0}, {2, 1}, {0, 2}};
  for (int e = 0; e < 6; e++) {
    double l2 = 0.0;
    for (int k = 0; k < 3; k++) l2 += (p[ends[e][0]][k] - p[ends[e][1]][k]) * (p[ends[e][0]][k] - p[ends[e][1]][k]);
    EXPECT_EQ(lastcall.elen[e], l2) << "edge " << e;
  }
  EXPECT_NEAR(lastcall.volume, 8.0 / 3.0, 1e-12);
  badface* b = m.topbadtetra();
  if (c.bad) {
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->key, 0.375, 1e-12);  // queued with its ratio
    EXPECT_EQ(m.recentq, 0);
  } else {
    EXPECT_EQ(b, nullptr);
  }
  delete m.badtetpool;
  m.badtetpool = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefineUserTest, ::testing::ValuesIn(usercases));
#endif

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// A subface with collinear corners has no circle: no point encroaches it
// (not even one on its middle), and having no area it never exceeds an
// area bound; nothing is queued.
TEST(RefineSubfaceArea, CollinearSubfaceIsNeverEncroached) {
  meshinput d = segtet();
  d.switches = "pq";
  d.segmentconstraints = {0, 1, 0.5};
  d.points.push_back({4, 0, 0});
  builtmesh bm(d);
  qembramesh& m = bm.m;
  ASSERT_TRUE(m.hasconstraints);
  m.encsubpool = new qembramesh::memorypool((int)sizeof(badface), 4092, WORD_POINTER, 0);
  face s;
  m.makeshellface(m.subfacepool, &s);
  qembramesh::setsorg(s, bm.pts[0]);
  qembramesh::setsdest(s, bm.pts[1]);
  qembramesh::setsapex(s, bm.pts[4]);
  m.setareabound(s, 1e-30);
  double middle[3] = {2, 0, 0};
  EXPECT_FALSE(m.checksub4encroach(&s, middle, true));
  EXPECT_FALSE(m.checksub4encroach(&s, nullptr, true));
  int q = -1;
  EXPECT_EQ(m.dequeueencsub(&q), nullptr);
  EXPECT_EQ(m.encsubpool->livecount, 0);
  delete m.encsubpool;
  m.encsubpool = nullptr;
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
