// The refinement queues: subfaces served queue 2 before 1 before 0 and
// first in first out within a queue; tetrahedra served from the highest
// bucket, first in first out within one, with the bucket of each key.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qembra141/refine/tests/refine_fixture.h"

namespace qembra_141 {
namespace {

using namespace testing_mesh;
typedef qembramesh::face face;
typedef qembramesh::triface triface;

// The hull triangles are given as input triangles so that the mesh has subfaces to queue as well
// as tetrahedra.
meshinput cubewithhull(const std::string& switches) {
  meshinput d = cube5();
  d.triangles = hulltriangles(d);
  d.switches = switches;
  return d;
}

TEST(RefineQueues, SubfacesAreServedByQueueThenFirstInFirstOut) {
  builtmesh bm(cubewithhull("r"));
  // Declared after the mesh it works on, so C++ destroys it first.
  refinepools pools(bm.m);
  // The loop below indexes subfaces 0 to 5; a shorter list must stop the test here.
  ASSERT_GE(bm.subfaces.size(), 6u);
  const double cent[3] = {1.5, 2.5, 3.5};
  const int queue[6] = {0, 2, 1, 0, 2, 1};
  for (int i = 0; i < 6; i++) {
    face s{bm.subfaces[i], 0};
    // Only entry 0 passes a point and a centre, so the checks below can tell stored values from
    // the defaults that null arguments give.
    bm.m.enqueueencsub(&s, i == 0 ? bm.pts[7] : nullptr, queue[i], i == 0 ? cent : nullptr);
    EXPECT_NE(qembramesh::shellqueue(s.sh), nullptr);
  }
  auto served = pools.drainsubfaces();
  ASSERT_EQ(served.size(), 6u);
  // Queue 2 holds subfaces 1 and 4, queue 1 holds 2 and 5, queue 0 holds 0 and 3; reading them in
  // that order gives this list.
  const int order[6] = {1, 4, 2, 5, 0, 3};
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(served[i].first.ss.sh, bm.subfaces[order[i]]) << "position " << i;
    EXPECT_EQ(served[i].second, queue[order[i]]) << "position " << i;
  }
  // The first entry kept its encroaching point and centre; the others have
  // none and a zero centre.
  EXPECT_EQ(served[4].first.foppo, bm.pts[7]);
  EXPECT_EQ(served[4].first.cent[1], 2.5);
  EXPECT_EQ(served[0].first.foppo, nullptr);
  EXPECT_EQ(served[0].first.cent[0], 0.0);
  int q = -1;
  // With all three queues drained, the call returns null instead of an entry.
  EXPECT_EQ(bm.m.dequeueencsub(&q), nullptr);

  // An emptied queue takes entries again from its head.
  face s{bm.subfaces[0], 0};
  // Queue 0 was filled and drained above; a tail still kept from then would lose this entry.
  bm.m.enqueueencsub(&s, nullptr, 0, nullptr);
  served = pools.drainsubfaces();
  ASSERT_EQ(served.size(), 1u);
  EXPECT_EQ(served[0].first.ss.sh, bm.subfaces[0]);
}

struct bucketrow {
  // Also the suffix of the generated test name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  const char* switches;
  double key;
  int bucket;
};
void PrintTo(const bucketrow& r, std::ostream* os) { *os << r.name; }

class RefineBuckets : public ::testing::TestWithParam<bucketrow> {};

// Computing a bucket queues nothing, so the mesh alone is enough here.
TEST_P(RefineBuckets, KeyGivesBucket) {
  const bucketrow& r = GetParam();
  builtmesh bm(cubewithhull(r.switches));
  EXPECT_EQ(bm.m.badtetbucket(r.key), r.bucket);
}

// Keys are squared ratios, and a bucket spans 0.5 above the squared bound. With the default bound
// 2, key 5.0 gives (5 - 4) / 0.5 = 2 and 35.5 gives 63, the cap. Converting infinity or 1e300 to
// int is undefined in C++, so the cap has to act on the double.
const double kInf = std::numeric_limits<double>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Keys, RefineBuckets,
    ::testing::Values(bucketrow{"zero", "rq", 0.0, 0}, bucketrow{"at_bound", "rq", 4.0, 0},
                      bucketrow{"half_above", "rq", 4.49, 0}, bucketrow{"one_half_step", "rq", 4.5, 1},
                      bucketrow{"one_above", "rq", 5.0, 2}, bucketrow{"last_below_top", "rq", 35.49, 62},
                      bucketrow{"top", "rq", 35.5, 63}, bucketrow{"past_top", "rq", 36.0, 63},
                      bucketrow{"huge", "rq", 1e300, 63}, bucketrow{"infinite", "rq", kInf, 63},
                      bucketrow{"bound_1_5", "rq1.5", 2.75, 1},
                      bucketrow{"bound_1_5_at", "rq1.5", 2.25, 0}),
    [](const ::testing::TestParamInfo<bucketrow>& i) { return std::string(i.param.name); });

TEST(RefineQueues, TetrahedraAreServedFromTheHighestBucketFirstInFirstOut) {
  builtmesh bm(cubewithhull("rq"));
  refinepools pools(bm.m);
  // Keys and the order they must come back in: bucket 63, then 2 (first
  // in first), then 0.
  const double keys[5] = {4.2, 5.0, 100.0, 5.3, 0.0};
  // Keys 5.0 and 5.3 share bucket 2, so 5.3 comes second though it is larger; 4.2 and 0.0 share
  // bucket 0 in the same way.
  const int expected[5] = {2, 1, 3, 0, 4};
  for (int i = 0; i < 5; i++) {
    // Varying the second field gives the handles different corner orders, which the corner checks
    // below rely on.
    triface t{bm.tets[i], i % 4, 0};
    // The x value tags the entry with its index. The array dies at the end of each turn, so the
    // entry needs its own copy.
    const double cent[3] = {(double)i, 0.0, 0.0};
    bm.m.enqueuebadtet(&t, keys[i], cent);
  }
  auto served = pools.draintets();
  ASSERT_EQ(served.size(), 5u);
  for (int i = 0; i < 5; i++) {
    const int k = expected[i];
    EXPECT_EQ(served[i].tt.tet, bm.tets[k]) << "position " << i;
    EXPECT_EQ(served[i].key, keys[k]);
    EXPECT_EQ(served[i].cent[0], (double)k);
    // The corners as the handle showed them when it was queued.
    triface t{bm.tets[k], k % 4, 0};
    EXPECT_EQ(served[i].forg, qembramesh::org(t));
    EXPECT_EQ(served[i].fdest, qembramesh::dest(t));
    EXPECT_EQ(served[i].fapex, qembramesh::apex(t));
    EXPECT_EQ(served[i].foppo, qembramesh::oppo(t));
  }
  EXPECT_EQ(bm.m.dequeuebadtet(), nullptr);
}

TEST(RefineQueues, QueuingMessagesAtThreeVerboseLevels) {
  builtmesh bm(cubewithhull("rqVVV"));
  refinepools pools(bm.m);
  face s{bm.subfaces[0], 0};
  triface t{bm.tets[0], 0, 0};
  std::string out;
  thrown([&] {
    bm.m.enqueueencsub(&s, nullptr, 2, nullptr);
    bm.m.enqueuebadtet(&t, 9.0, nullptr);
  }, &out);
  char sub[80], tet[120];
  std::snprintf(sub, sizeof sub, "    Queuing subface (%d, %d, %d) [2].\n",
                bm.m.pointmark(qembramesh::sorg(s)), bm.m.pointmark(qembramesh::sdest(s)),
                bm.m.pointmark(qembramesh::sapex(s)));
  // Key 9 prints as its square root, 3, and falls in bucket (9 - 4) / 0.5 = 10.
  std::snprintf(tet, sizeof tet, "    Queueing bad tet: (%d, %d, %d, %d), ratio 3, qnum 10.\n",
                bm.m.pointmark(qembramesh::org(t)), bm.m.pointmark(qembramesh::dest(t)),
                bm.m.pointmark(qembramesh::apex(t)), bm.m.pointmark(qembramesh::oppo(t)));
  // Searching for the line lets other verbose output surround it.
  EXPECT_NE(out.find(sub), std::string::npos) << out;
  EXPECT_NE(out.find(tet), std::string::npos) << out;
}

}  // namespace
}  // namespace qembra_141
