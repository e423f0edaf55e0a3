// The index of a pool's live items by place: it meets the items in the
// order the pool's own walk meets them, across blocks, over re-used places
// and while items come and go during a walk, and it notices changes made
// behind its back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace {

typedef containers::memorypool pool;

// An item: word 0 is the pool's link once freed, so liveness lives in a
// word of its own, as in the bad-element records.
struct item {
  void* link;
  long id;
  const void* alive;
};
bool islive(const void* p) { return static_cast<const item*>(p)->alive != nullptr; }

// A pool of three items a block (so that walks cross blocks and end at a
// block's end) with the index kept alongside, or not kept when `behind`.
class indexedpool {
public:
  indexedpool() : p((int)sizeof(item), 3, WORD_POINTER, 8), order(islive) {}

  item* add(long id, bool behind = false) {
    item* it = static_cast<item*>(p.alloc());
    it->id = id;
    it->alive = it;
    if (!behind) order.added(&p, it);
    return it;
  }
  void remove(item* it) {
    it->alive = nullptr;
    p.dealloc(it);
    order.removed(&p, it);
  }
  // The ids the pool's own walk meets.
  std::vector<long> poolwalk() {
    std::vector<long> ids;
    p.traversalinit();
    while (void* v = p.traverse()) {
      if (islive(v)) ids.push_back(static_cast<item*>(v)->id);
    }
    return ids;
  }
  std::vector<long> indexwalk() {
    std::vector<long> ids;
    long place = -1;
    while (void* v = order.next(&p, &place)) ids.push_back(static_cast<item*>(v)->id);
    return ids;
  }

  pool p;
  poolorder order;
};

// A script of adds and removes: "+" adds the next id, "-k" removes the
// live item added k-th (counting from 0), "!" adds one behind the index,
// "r" starts the pool afresh (it keeps its blocks, old items and all).
struct orderrow {
  const char* name;
  std::vector<std::string> script;
};
void PrintTo(const orderrow& r, std::ostream* os) { *os << r.name; }

class PoolOrder : public ::testing::TestWithParam<orderrow> {};

TEST_P(PoolOrder, MeetsItemsAsThePoolsWalk) {
  indexedpool ip;
  std::vector<item*> added;
  for (const std::string& step : GetParam().script) {
    if (step == "+" || step == "!") {
      added.push_back(ip.add((long)added.size(), step == "!"));
    } else if (step == "r") {
      ip.p.restart();
    } else {
      ip.remove(added[std::stoul(step.substr(1))]);
    }
    ASSERT_EQ(ip.indexwalk(), ip.poolwalk()) << "after step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, PoolOrder,
    ::testing::Values(
        orderrow{"empty", {}},
        // The end of the handed-out places falls on a block's end.
        orderrow{"one_block_full", {"+", "+", "+"}},
        orderrow{"across_blocks", {"+", "+", "+", "+", "+", "+", "+"}},
        // Many places handed out, few left live: the case the index is for.
        orderrow{"few_left", {"+", "+", "+", "+", "+", "+", "+", "+", "-0", "-2", "-3", "-5", "-7"}},
        // Freed places are handed out again newest first, so later ids sit
        // at earlier places.
        orderrow{"places_reused", {"+", "+", "+", "+", "+", "-1", "-3", "-4", "+", "+", "+", "+"}},
        orderrow{"all_gone_then_again", {"+", "+", "+", "+", "-0", "-1", "-2", "-3", "+", "+"}},
        // Added without the index knowing: it is built again.
        orderrow{"behind_its_back", {"+", "+", "!", "+", "-0", "!", "+"}},
        // The walk ends at the first never-used place even where the chain
        // goes on with blocks of an earlier use.
        orderrow{"restarted", {"+", "+", "+", "+", "+", "+", "+", "r", "!", "!", "!", "+"}}),
    [](const ::testing::TestParamInfo<orderrow>& i) { return std::string(i.param.name); });

// One round of the subsegment repair: each met item is freed, and some
// steps queue new items, which the same round meets when their place lies
// ahead of the walk and not otherwise. The index must meet the same items
// as a walk of the pool doing the same.
std::vector<long> round(indexedpool& ip, bool byindex, long* nextid) {
  std::vector<long> met;
  ip.p.traversalinit();
  long place = -1;
  auto step = [&]() -> item* {
    if (byindex) return static_cast<item*>(ip.order.next(&ip.p, &place));
    while (void* v = ip.p.traverse()) {
      if (islive(v)) return static_cast<item*>(v);
    }
    return nullptr;
  };
  for (item* it = step(); it != nullptr; it = step()) {
    met.push_back(it->id);
    // Every third item queues two more, as a split queues both halves.
    if (it->id % 3 == 0 && *nextid < 40) {
      ip.add((*nextid)++);
      ip.add((*nextid)++);
    }
    ip.remove(it);
  }
  return met;
}

TEST(PoolOrderRound, ItemsQueuedDuringAWalkAreMetAsThePoolsWalkMeetsThem) {
  indexedpool a, b;
  long ida = 0, idb = 0;
  for (int i = 0; i < 10; i++) {
    a.add(ida++);
    b.add(idb++);
  }
  // Leave holes so that new items take earlier places.
  for (indexedpool* ip : {&a, &b}) {
    std::vector<item*> live;
    ip->p.traversalinit();
    while (void* v = ip->p.traverse()) live.push_back(static_cast<item*>(v));
    for (int k : {1, 4, 8}) ip->remove(live[k]);
  }
  for (int r = 0; r < 6; r++) {
    const std::vector<long> bypool = round(a, false, &ida);
    const std::vector<long> byindex = round(b, true, &idb);
    EXPECT_EQ(byindex, bypool) << "round " << r;
    EXPECT_EQ(b.indexwalk(), b.poolwalk()) << "round " << r;
  }
  EXPECT_EQ(b.p.livecount, 0);
}

// Another pool asked about, then the first again: each answer is that
// pool's own, though the index followed the other meanwhile.
TEST(PoolOrderRound, FollowsWhicheverPoolItIsAskedAbout) {
  indexedpool a, b;
  a.add(1);
  a.add(2);
  b.add(7);
  long place = -1;
  void* v = a.order.next(&b.p, &place);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(static_cast<item*>(v)->id, 7);
  EXPECT_EQ(a.indexwalk(), (std::vector<long>{1, 2}));
  a.order.forget();
  EXPECT_EQ(a.indexwalk(), (std::vector<long>{1, 2}));
}

}  // namespace
}  // namespace qembra_141
