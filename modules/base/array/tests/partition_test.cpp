/*
 * Checks how a range of indices is split into parts, flattening each partition's start array into
 * a plain vector to compare with bounds worked out by hand. Part k covers start(k) to start(k + 1)
 * - 1, so nparts parts take nparts + 1 entries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "array/partition.h"

namespace {

std::vector<int> starts(Ptr<Partition> const& p) {
  std::vector<int> s;
  if (p->start)
    for (int k = 1; k <= p->start->nall(); ++k) s.push_back((*p->start)(k));
  return s;
}

TEST(Partition, Equidistant) {
  // 10 indices in 3 parts give sizes 4, 3, 3: the first parts take the remainder. With more parts
  // than indices the last ones are empty.
  struct {
    int n, np;
    std::vector<int> want;
  } const cases[] = {
      {10, 3, {1, 5, 8, 11}}, {9, 3, {1, 4, 7, 10}}, {2, 4, {1, 2, 3, 3, 3}}, {0, 2, {1, 1, 1}},
  };
  for (auto const& c : cases) {
    Ptr<Partition> p = pCreateEquidist(c.n, c.np);
    EXPECT_EQ(p->nindex, c.n);
    EXPECT_EQ(p->nparts, c.np);
    EXPECT_EQ(starts(p), c.want) << c.n << "/" << c.np;
  }
}

TEST(Partition, TrivialEmptyAndRefused) {
  EXPECT_EQ(starts(pCreateTrivial(0)), (std::vector<int>{1, 1}));
  Ptr<Partition> e = pCreateEmpty();
  EXPECT_EQ(e->nparts, 0);
  EXPECT_FALSE(e->start);
  for (int np : {0, -3}) {
    ArrayErrorCapture cap;
    Ptr<Partition> p = pCreateEquidist(5, np);
    EXPECT_TRUE(cap.failed());
    EXPECT_EQ(p->nparts, 0);
  }
}

TEST(Partition, Blowup) {
  Ptr<Partition> p = pCreateEquidist(10, 3);
  // Each start s becomes (s - 1) * 2 + 1, so 5 turns into 9.
  Ptr<Partition> b = pBlowup(p, 2);
  EXPECT_EQ(b->nindex, 20);
  EXPECT_EQ(starts(b), (std::vector<int>{1, 9, 15, 21}));
  EXPECT_EQ(pBlowup(p, 1).get(), p.get());
  EXPECT_EQ(starts(pBlowup(p, 0)), (std::vector<int>{1, 1, 1, 1}));
  Ptr<Partition> eb = pBlowup(pCreateEmpty(), 3);
  EXPECT_FALSE(eb->start);
}

}  // namespace
