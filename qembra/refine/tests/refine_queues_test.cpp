// The refinement queues: the bucket of a squared ratio, bad tetrahedra
// served from the highest bucket and first in first out within one, the
// chain of buckets kept when a middle one empties, and the three subface
// queues served 2, 1, 0.
#include <gtest/gtest.h>

#include <memory>

#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::badface badface;
typedef qembramesh::triface triface;

struct bucketcase {
  const char* name;
  double bound;  // first -q value
  double key;
  int bucket;
};
void PrintTo(const bucketcase& c, std::ostream* os) { *os << c.name; }

const bucketcase bucketcases[] = {
    {"ratio_at_bound", 2.0, 4.0, 0},   {"below_bound", 2.0, 1.0, 0},
    {"just_above", 2.0, 4.1, 48},      {"twice_squared", 2.0, 8.0, 56},
    {"huge", 2.0, 1e300, 63},          {"bound_below_one", 0.5, 0.5, 63},
};

meshinput withshells() {
  meshinput d = cube5();
  d.switches = "p";
  return d;
}

// The cube of five tetrahedra with the two refinement pools the queues
// take their records from.
class RefineQueues : public ::testing::Test {
protected:
  RefineQueues() : bm(withshells()) {
    bm.m.badtetpool = new qembramesh::memorypool((int)sizeof(badface), 8188, WORD_POINTER, 0);
    bm.m.encsubpool = new qembramesh::memorypool((int)sizeof(badface), 4092, WORD_POINTER, 0);
  }
  ~RefineQueues() override {
    delete bm.m.badtetpool;
    delete bm.m.encsubpool;
    bm.m.badtetpool = bm.m.encsubpool = nullptr;
  }
  triface tet(int i) { return triface{bm.tets[i], 0, 0}; }
  void enqueue(int i, double key) {
    triface t = tet(i);
    bm.m.enqueuebadtet(&t, key, nullptr);
  }
  // The tetrahedra in serving order, each taken out.
  std::vector<int> drain() {
    std::vector<int> order;
    while (badface* b = bm.m.topbadtetra()) {
      for (int i = 0; i < (int)bm.tets.size(); i++) {
        if (bm.tets[i] == b->tt.tet) order.push_back(i);
      }
      bm.m.dequeuebadtet();
    }
    return order;
  }
  builtmesh bm;
};

class RefineBuckets : public ::testing::TestWithParam<bucketcase> {};

TEST_P(RefineBuckets, KeyFallsInItsBucket) {
  const bucketcase& c = GetParam();
  builtmesh bm(cube5());
  bm.b.radiusedgesquared = c.bound * c.bound;
  EXPECT_EQ(bm.m.badtetbucket(c.key), c.bucket);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefineBuckets, ::testing::ValuesIn(bucketcases));

TEST_F(RefineQueues, HighestBucketFirstArrivalOrderWithin) {
  bm.b.radiusedgesquared = 4.0;
  enqueue(0, 4.1);
  enqueue(3, 1.0);
  enqueue(1, 8.0);
  enqueue(2, 4.1);
  EXPECT_EQ(drain(), (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(bm.m.topbadtetra(), nullptr);
  EXPECT_EQ(bm.m.badtetpool->livecount, 0);
}

TEST_F(RefineQueues, EmptiedMiddleBucketKeepsTheChain) {
  bm.b.radiusedgesquared = 4.0;
  enqueue(0, 4.1);  // 48
  enqueue(1, 1.0);  // 0
  ASSERT_NE(bm.m.topbadtetra(), nullptr);
  enqueue(2, 8.0);        // 56 goes above the bucket just served
  bm.m.dequeuebadtet();   // empties 48, now between 56 and 0
  EXPECT_EQ(drain(), (std::vector<int>{2, 1}));
}

TEST_F(RefineQueues, SubfaceQueuesServedTwoOneZero) {
  qembramesh& m = bm.m;
  // Subfaces need no tetrahedra here: free records of the subface pool.
  std::vector<qembramesh::face> subs(4);
  for (auto& s : subs) {
    m.makeshellface(m.subfacepool, &s);
    for (int k = 0; k < 3; k++) s.sh[3 + k] = reinterpret_cast<double*>(bm.pts[k]);
  }
  double cent[3] = {0, 0, 0};
  m.enqueueencsub(&subs[0], nullptr, 0, cent);
  m.enqueueencsub(&subs[1], nullptr, 1, cent);
  m.enqueueencsub(&subs[2], nullptr, 2, cent);
  m.enqueueencsub(&subs[3], nullptr, 0, cent);
  EXPECT_EQ(qembramesh::shellqueue(subs[0].sh)->ss.sh, subs[0].sh);
  std::vector<std::pair<int, qembramesh::shellface>> got;
  int q;
  while (badface* b = m.dequeueencsub(&q)) got.push_back({q, b->ss.sh});
  const std::vector<std::pair<int, qembramesh::shellface>> want = {
      {2, subs[2].sh}, {1, subs[1].sh}, {0, subs[0].sh}, {0, subs[3].sh}};
  EXPECT_EQ(got, want);
  // An emptied queue takes new records again.
  m.enqueueencsub(&subs[1], nullptr, 0, cent);
  badface* b = m.dequeueencsub(&q);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ss.sh, subs[1].sh);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
