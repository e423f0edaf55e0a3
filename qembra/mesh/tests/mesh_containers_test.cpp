/*
 * Exercises the pool, list, link and queue containers and the comparison functions picked by type
 * name, with no mesh around them. Most tests fill a container past its block or growth step, then
 * compare contents, counts and addresses, so growth and reuse are covered along with plain access.
 * A pool holds its own walk position, so traversalinit has to come before traverse, and a nested
 * walk has to save that position. The last test runs in child processes with a capped address
 * space and reads the thrown code from standard error.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "qembra/mesh/mesh_containers.h"
#include "vxtest/sanitizer.h"

using namespace QEMBRA_NS;

namespace {

// The containers alone: every version compiles these tests, 1.4.1 too,
// whose mesh class is not the shared one of qembra/qembramesh.h.
typedef containers::memorypool memorypool;
typedef containers::list list;
typedef containers::link link;
typedef containers::queue queue;

// Expected sizes are written in terms of the pointer size, as int because the containers take and
// report their sizes as int.
const int P = (int)sizeof(void*);

// The first three fields are arguments for the pool constructor; the last two are what the pool
// must derive from them.
struct PoolLayoutCase {
  int bytecount;
  wordtype wtype;
  int align;
  int alignment;
  int itemsize;
};

TEST(MemoryPool, LayoutFollowsWordKindAndAlignment) {
  const PoolLayoutCase cases[] = {
      {20, WORD_POINTER, 8, 8, 24},   // raised to the next multiple of 8
      {20, WORD_FLOAT, 0, 8, 24},     // a double word aligns to 8
      {8, WORD_POINTER, 0, P, 8},     // pointer words: the pointer size
      {9, WORD_POINTER, 0, P, 16},
      {24, WORD_POINTER, 16, 16, 32},
      {1, WORD_POINTER, 2, P, P},     // below the word size: the word size
  };
  for (const auto& c : cases) {
    memorypool pool(c.bytecount, 10, c.wtype, c.align);
    EXPECT_EQ(pool.alignment, c.alignment) << c.bytecount;
    EXPECT_EQ(pool.itemsize, c.itemsize) << c.bytecount;
    // An item is a whole number of words of its kind, so multiplying back must give the byte size
    // with nothing lost to rounding.
    EXPECT_EQ(pool.itemwords * memorypool::wordbytes(c.wtype), pool.itemsize);
    // The first item lies strictly above the block's link word, aligned.
    void* item = pool.alloc();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(item) % (uintptr_t)c.alignment, 0u);
    // The bound is the last byte of the link word, so an item directly behind the link passes:
    // with 8-byte pointers, offset 8 is greater than 7.
    EXPECT_GT(static_cast<char*>(item), reinterpret_cast<char*>(pool.blockchain + 1) - 1);
  }
}

TEST(MemoryPool, DefaultPoolIsEmpty) {
  memorypool pool;
  EXPECT_EQ(pool.blockchain, nullptr);
  EXPECT_EQ(pool.livecount, 0);
  // With no block at all the walk must end at once, without reading through the null chain.
  pool.traversalinit();
  EXPECT_EQ(pool.traverse(), nullptr);
}

// The first word of a block is the address of the next block and is null in the last one, so
// following it counts the chain.
int blockcount(const memorypool& pool) {
  int n = 0;
  for (void** b = pool.blockchain; b != nullptr; b = static_cast<void**>(*b)) n++;
  return n;
}

TEST(MemoryPool, BlocksGrowAndAreKeptByRestart) {
  memorypool pool(16, 4, WORD_POINTER, 0);
  std::set<void*> items;
  for (int i = 0; i < 4; i++) items.insert(pool.alloc());
  EXPECT_EQ(blockcount(pool), 1);
  // A block holds four items, so the fifth allocation is the first to need a second block.
  items.insert(pool.alloc());
  EXPECT_EQ(blockcount(pool), 2);
  EXPECT_EQ(items.size(), 5u);
  EXPECT_EQ(pool.livecount, 5);
  EXPECT_EQ(pool.freshcount, 5);

  pool.restart();
  EXPECT_EQ(pool.livecount, 0);
  std::set<void*> again;
  // Eight items fill both kept blocks exactly, so all five earlier addresses must turn up again
  // whatever the order, and only the ninth allocation opens a third block.
  for (int i = 0; i < 8; i++) again.insert(pool.alloc());
  EXPECT_EQ(blockcount(pool), 2);  // the second block was reused
  for (void* p : items) EXPECT_TRUE(again.count(p));
  pool.alloc();
  EXPECT_EQ(blockcount(pool), 3);
}

TEST(MemoryPool, FreedItemsComeBackNewestFirst) {
  memorypool pool(16, 8, WORD_POINTER, 0);
  void* a = pool.alloc();
  void* b = pool.alloc();
  // The value goes in the second long of the 16-byte item, clear of the word that dealloc
  // overwrites with its link.
  static_cast<long*>(b)[1] = 22;
  pool.dealloc(a);
  pool.dealloc(b);
  EXPECT_EQ(pool.livecount, 0);
  // Only the first word of a freed item carries the stack link.
  EXPECT_EQ(static_cast<long*>(b)[1], 22);
  // The item freed last is handed out first. freshcount stays at 2 because neither allocation
  // takes unused block space, while livecount climbs back from 0 to 2.
  EXPECT_EQ(pool.alloc(), b);
  EXPECT_EQ(pool.alloc(), a);
  EXPECT_EQ(pool.freshcount, 2);
  EXPECT_EQ(pool.livecount, 2);
}

// The raw walk does not know which items are freed, so b is returned after its dealloc. That is
// why the mesh traversals test a mark in each record.
TEST(MemoryPool, TraversalStopsAtTheFrontierAndIncludesDeadItems) {
  memorypool pool(16, 2, WORD_POINTER, 0);
  // The pool exists but has handed out nothing, so the frontier is also the start.
  pool.traversalinit();
  EXPECT_EQ(pool.traverse(), nullptr);

  void* a = pool.alloc();
  void* b = pool.alloc();
  void* c = pool.alloc();  // second block
  pool.dealloc(b);
  pool.traversalinit();
  EXPECT_EQ(pool.traverse(), a);
  EXPECT_EQ(pool.traverse(), b);
  EXPECT_EQ(pool.traverse(), c);
  EXPECT_EQ(pool.traverse(), nullptr);

  // A full block at the frontier ends the walk as well.
  pool.alloc();  // reuses b
  // Now a, b, c and this item fill two blocks of two, and the walk must count 4 and stop instead
  // of looking for a third block.
  pool.alloc();  // fills the second block
  pool.traversalinit();
  int n = 0;
  while (pool.traverse() != nullptr) n++;
  EXPECT_EQ(n, 4);
}

// A lookup that walks the whole pool under a kept walk, after each item of
// a caller's walk (at the ends of blocks too), leaves that walk to go on
// with the next item.
TEST(MemoryPool, KeptWalkResumesTheCallersWalk) {
  // Five items in blocks of two give blocks holding 2, 2 and 1, so the inner walk interrupts the
  // outer one both inside a block and at its end.
  memorypool pool(16, 2, WORD_POINTER, 0);
  std::vector<void*> items;
  for (int i = 0; i < 5; i++) items.push_back(pool.alloc());
  std::vector<void*> seen;
  pool.traversalinit();
  while (void* p = pool.traverse()) {
    seen.push_back(p);
    // The guard lives for one turn of the loop and puts the outer position back when the body
    // ends. Without it the next traverse would go on from the end of the inner walk.
    const memorypool::keptwalk kept(&pool);
    pool.traversalinit();
    int n = 0;
    while (pool.traverse() != nullptr) n++;
    ASSERT_EQ(n, 5);
  }
  EXPECT_EQ(seen, items);
}

TEST(MemoryPool, ManyBlocksOfElementSize) {
  memorypool pool(8 * P, 4092, WORD_POINTER, 8);
  std::vector<void*> items;
  // Three full blocks and five items in a fourth, so the walk has to cross three block borders and
  // stop inside a block.
  for (int i = 0; i < 3 * 4092 + 5; i++) {
    void* p = pool.alloc();
    // This is the last word of an eight-pointer item. If items overlapped, a neighbour would
    // overwrite the number that the walk below checks.
    static_cast<uintptr_t*>(p)[7] = (uintptr_t)i;
    items.push_back(p);
  }
  pool.traversalinit();
  for (size_t i = 0; i < items.size(); i++) {
    void* p = pool.traverse();
    ASSERT_EQ(p, items[i]);
    ASSERT_EQ(static_cast<uintptr_t*>(p)[7], i);
  }
  EXPECT_EQ(pool.traverse(), nullptr);
}

TEST(MemoryPool, SecondInitialisationStartsOver) {
  memorypool pool(16, 2, WORD_POINTER, 0);
  for (int i = 0; i < 5; i++) pool.alloc();
  // The five items needed three blocks. After the call the chain has a single block of the new
  // layout, so the old blocks are not carried over.
  pool.poolinit(32, 4, WORD_FLOAT, 0);
  EXPECT_EQ(blockcount(pool), 1);
  EXPECT_EQ(pool.livecount, 0);
  EXPECT_EQ(pool.itemsize, 32);
}

std::vector<char> contents(const list& l) {
  std::vector<char> v;
  for (int i = 0; i < l.count; i++) v.push_back(*static_cast<char*>(l[i]));
  return v;
}

// Both chars are promoted to int before the subtraction, so the difference cannot overflow and its
// sign gives the order.
int compare_chars(const void* a, const void* b) {
  return *static_cast<const char*>(a) - *static_cast<const char*>(b);
}

// A doubling list grows by its step until it holds more than that, then
// by as many as it holds.
TEST(List, GrowsByItsStep) {
  struct Case {
    bool doubles;
    int expected[7];
  } cases[] = {
      {false, {2, 2, 6, 6, 6, 6, 10}},
      {true, {2, 2, 6, 6, 6, 6, 12}},
  };
  for (const auto& k : cases) {
    // Capacity starts at 2 with a step of 4. The third append gives 2 + 4 = 6 in both cases. At
    // the seventh the list holds 6, more than the step, so the doubling one adds 6 and reaches 12
    // while the plain one adds 4 and reaches 10.
    list l(1, nullptr, 2, 4);
    l.doubles = k.doubles;
    for (int i = 0; i < 7; i++) {
      char c = (char)('a' + i);
      l.append(&c);
      EXPECT_EQ(l.capacity, k.expected[i]) << "after append " << i + 1 << ", doubles " << k.doubles;
    }
    EXPECT_EQ(contents(l), (std::vector<char>{'a', 'b', 'c', 'd', 'e', 'f', 'g'}));
  }
}

TEST(List, DeleteWithAndWithoutOrder) {
  struct Case {
    int pos, order;
    std::vector<char> after;
  } cases[] = {
      {1, 0, {'a', 'd', 'c'}},
      {1, 1, {'a', 'c', 'd'}},
      {3, 0, {'a', 'b', 'c'}},
      {3, 1, {'a', 'b', 'c'}},
      {0, 2, {'d', 'b', 'c'}},
  };
  for (const auto& c : cases) {
    list l(1, nullptr, 4, 4);
    for (char ch : {'a', 'b', 'c', 'd'}) l.append(&ch);
    // Order 0 fills the gap with the last item, so deleting position 1 of a b c d gives a d c.
    // Order 1 shifts the tail down and gives a c d. Order 2 behaves like 0 here, so a nonzero
    // order is not enough to keep the sequence. The return value is the new count.
    EXPECT_EQ(l.del(c.pos, c.order), 3);
    EXPECT_EQ(contents(l), c.after) << c.pos << "/" << c.order;
  }
}

TEST(List, InsertShiftsOrAppends) {
  // Capacity and step are both 1, so every item after the first forces the list to grow, in append
  // and insert alike.
  list l(1, compare_chars, 1, 1);
  for (char ch : {'a', 'c'}) l.append(&ch);
  char b = 'b', z = 'z', y = 'y';
  l.insert(1, &b);
  l.insert(l.count, &z);  // at the count: appends
  // A position far past the end appends as well and leaves no gap: y lands at index 4.
  l.insert(99, &y);
  EXPECT_EQ(contents(l), (std::vector<char>{'a', 'b', 'c', 'z', 'y'}));
  EXPECT_EQ(l.hasitem(&z), 3);
  char q = 'q';
  EXPECT_EQ(l.hasitem(&q), -1);
  l.sort();
  EXPECT_EQ(contents(l), (std::vector<char>{'a', 'b', 'c', 'y', 'z'}));
  list nocmp(1, nullptr);
  nocmp.append(&q);
  // Without a comparison function the search reports -1 even though the item is in the list.
  EXPECT_EQ(nocmp.hasitem(&q), -1);
}

TEST(List, NullItemLeavesTheSlotToTheCaller) {
  list l((int)sizeof(int), compare_2_ints, 2, 2);
  // A null item still takes a slot, and the returned address is where the caller writes the value.
  for (int i = 0; i < 5; i++) *static_cast<int*>(l.append(nullptr)) = 10 * i;
  *static_cast<int*>(l.insert(0, nullptr)) = -1;
  // The list now reads -1, 0, 10, 20, 30, 40, so 30 has moved from index 3 to 4.
  int want = 30;
  EXPECT_EQ(l.hasitem(&want), 4);
  EXPECT_EQ(*static_cast<int*>(l[0]), -1);
}

// Link items are single chars.
std::string walk(link& l) {
  std::string s;
  // Link positions count from 1, and getitem returns the item under the cursor and then steps on.
  // On an empty link the first getitem is null, so the result is an empty string.
  l.locate(1);
  while (void* p = l.getitem()) s += *static_cast<char*>(p);
  return s;
}

TEST(Link, AddAfterInitPutsTheCursorOnTheNewItem) {
  link l(1, compare_chars, 4);
  EXPECT_EQ(l.count, 0);
  char a = 'a';
  l.add(&a);
  // The first item added to an empty link puts the cursor on it, so it can be read without a
  // locate; the next read is past the end.
  EXPECT_EQ(l.cursorpos, 1);
  EXPECT_EQ(*static_cast<char*>(l.getitem()), 'a');
  EXPECT_EQ(l.getitem(), nullptr);
}

TEST(Link, PositionsMovesAndSearch) {
  link l(1, compare_chars, 2);
  for (char c : {'a', 'b', 'c'}) l.add(&c);
  // With three items the valid positions are 1 to 3, so both neighbours of that range are refused.
  EXPECT_FALSE(l.locate(0));
  EXPECT_FALSE(l.locate(4));
  EXPECT_EQ(*static_cast<char*>(l.getnitem(3)), 'c');
  EXPECT_EQ(l.cursorpos, 3);
  void** before = l.cursor;
  // A move past the end fails and must leave both the cursor and its number as they were, or the
  // two would disagree.
  EXPECT_FALSE(l.move(1));
  EXPECT_EQ(l.cursor, before);
  EXPECT_EQ(l.cursorpos, 3);
  EXPECT_TRUE(l.move(-2));
  EXPECT_EQ(*static_cast<char*>(link::itemof(l.cursor)), 'a');
  EXPECT_FALSE(l.move(-1));
  char b = 'b', x = 'x';
  EXPECT_EQ(l.hasitem(&b), 2);
  EXPECT_EQ(l.cursorpos, 3);  // behind the item found
  EXPECT_EQ(l.hasitem(&x), -1);
  EXPECT_EQ(walk(l), "abc");
}

TEST(Link, DeleteInsertAndClear) {
  link l(1, compare_chars, 2);
  for (char c : {'a', 'b', 'c'}) l.add(&c);
  // The deleted item's bytes are still readable through the returned address, and the cursor
  // passes to its follower, c, which is now number 2.
  void* item = l.del(2);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(*static_cast<char*>(item), 'b');
  EXPECT_EQ(l.count, 2);
  EXPECT_EQ(l.cursorpos, 2);
  EXPECT_EQ(*static_cast<char*>(link::itemof(l.cursor)), 'c');
  EXPECT_EQ(walk(l), "ac");
  EXPECT_EQ(l.del(3), nullptr);

  char z = 'z', y = 'y';
  l.insert(1, &z);
  EXPECT_EQ(l.cursorpos, 1);
  EXPECT_EQ(*static_cast<char*>(link::itemof(l.cursor)), 'z');
  l.insert(9, &y);  // outside: appended
  EXPECT_EQ(walk(l), "zacy");

  // nodeof turns an item address back into its node, so deletenode can unlink it without a
  // position. In zacy the second item is a.
  void** node = link::nodeof(l.getnitem(2));
  EXPECT_EQ(*static_cast<char*>(l.deletenode(node)), 'a');
  EXPECT_EQ(walk(l), "zcy");

  l.clear();
  EXPECT_EQ(l.count, 0);
  EXPECT_EQ(l.del(1), nullptr);
  EXPECT_EQ(walk(l), "");
  for (char c : {'p', 'q'}) l.add(&c);
  EXPECT_EQ(walk(l), "pq");
}

TEST(Link, NearestStartReachesEveryPosition) {
  link l((int)sizeof(int), compare_2_ints, 8);
  // Each item's value equals its position, so a step too many or too few from any starting point
  // shows as a wrong value.
  for (int i = 1; i <= 40; i++) l.add(&i);
  // Jump around: every positioning must land on the item of that number.
  const int order[] = {1, 40, 20, 21, 19, 39, 2, 30, 10, 11, 35, 5, 40, 1};
  for (int pos : order) {
    int* item = static_cast<int*>(l.getnitem(pos));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(*item, pos);
    EXPECT_EQ(l.cursorpos, pos);
  }
}

TEST(Queue, FirstInFirstOut) {
  queue q((int)sizeof(int), 2);
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(q.pop(), nullptr);
  for (int i = 0; i < 5; i++) q.push(&i);
  for (int i = 0; i < 3; i++) EXPECT_EQ(*static_cast<int*>(q.pop()), i);
  // Items 3 and 4 are still queued, so these four pushes leave 3 to 8 to come out in order.
  for (int i = 5; i < 9; i++) q.push(&i);
  for (int i = 3; i < 9; i++) EXPECT_EQ(*static_cast<int*>(q.pop()), i);
  EXPECT_TRUE(q.empty());
}

// The ring fills up with its first item in the middle: growing keeps the
// order across the wrap, and pushes after it go on from the last item.
TEST(Queue, GrowsAcrossTheWrapInOrder) {
  queue q((int)sizeof(int), 4);
  int next = 0, expect = 0;
  for (int round = 0; round < 6; round++) {
    // Each round pushes 3 + 2r and pops 2 + r, leaving 1, 3, 6, 10, 15 and 21 items, so the queue
    // grows while its first item keeps moving on.
    for (int i = 0; i < 3 + 2 * round; i++, next++) {
      q.push(&next);
      ASSERT_EQ(*static_cast<int*>(q.back()), next);
    }
    for (int i = 0; i < 2 + round; i++) {
      ASSERT_EQ(*static_cast<int*>(q.pop()), expect) << "round " << round;
      expect++;
    }
  }
  // By now 48 items were pushed and 27 popped, so 21 are left.
  EXPECT_EQ(q.len(), next - expect);
  while (!q.empty()) EXPECT_EQ(*static_cast<int*>(q.pop()), expect++);
  EXPECT_EQ(expect, next);
  EXPECT_EQ(q.pop(), nullptr);
  EXPECT_EQ(q.back(), nullptr);
}

TEST(Queue, PoppedRecordsStayReadableUntilTheNextPush) {
  // Records larger than a link word: freeing a node overwrites its links
  // only, never the record bytes.
  struct record {
    long a, b, c;
  };
  queue q((int)sizeof(record), 2);
  for (long i = 0; i < 3; i++) {
    record r = {i, 10 * i, 100 * i};
    q.push(&r);
  }
  // All three pops come before the first read, so a pop that spoiled an earlier record would show.
  record* first = static_cast<record*>(q.pop());
  record* second = static_cast<record*>(q.pop());
  record* third = static_cast<record*>(q.pop());
  EXPECT_EQ(first->a, 0);
  EXPECT_EQ(second->b, 10);
  EXPECT_EQ(third->c, 200);
  EXPECT_EQ(first->c, 0);
  EXPECT_EQ(second->c, 100);
}

TEST(CompFunc, ChosenByTypeName) {
  struct Case {
    const char* name;
    int size;
    compfunc f;
  } cases[] = {
      {"double*", P, compare_2_unsignedlongs},
      {"triface*", P, compare_2_unsignedlongs},
      {"int", (int)sizeof(int), compare_2_ints},
      {"long", (int)sizeof(long), compare_2_longs},
      {"unsigned long", (int)sizeof(unsigned long), compare_2_unsignedlongs},
  };
  for (const auto& c : cases) {
    int size = 0;
    compfunc f = nullptr;
    set_compfunc(c.name, &size, &f);
    EXPECT_EQ(size, c.size) << c.name;
    EXPECT_EQ(f, c.f) << c.name;
  }
}

TEST(CompFunc, UnknownNamesThrowOne) {
  // Near misses such as ints and in show that the whole name has to match, not a prefix.
  for (const char* name : {"short", "ints", "in", "unsigned", ""}) {
    int size = 0;
    compfunc f = nullptr;
    testing::internal::CaptureStdout();
    // Starts at a value that is never expected, so a call that returns without throwing fails the
    // check.
    int code = -1;
    try {
      set_compfunc(name, &size, &f);
    } catch (int e) {
      code = e;
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1) << name;
    EXPECT_EQ(out, "Error in set_compfunc():  unknown type " + std::string(name) + ".\n");
  }
}

TEST(CompFunc, ComparisonsUseTheFullWidth) {
  long a = -5, b = 1L << 40;
  EXPECT_EQ(compare_2_longs(&a, &b), -1);
  EXPECT_EQ(compare_2_longs(&b, &a), 1);
  EXPECT_EQ(compare_2_longs(&a, &a), 0);
  // As a signed value this would be -1 and sort below 1; compared as unsigned it is the largest
  // value.
  unsigned long ua = (unsigned long)-1, ub = 1;
  EXPECT_EQ(compare_2_unsignedlongs(&ua, &ub), 1);
  int ia = -3, ib = 2;
  EXPECT_EQ(compare_2_ints(&ia, &ib), -1);
}


// Runs `f` with 256 MB of address space to spare, standard output joined to
// standard error, and reports the integer it throws there.
[[noreturn]] void runwithlittlememory(const std::function<void()>& f) {
  // The first field of statm is the process size in pages. If it cannot be read it stays 0 and the
  // limit is 256 MB in all.
  long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  // For example, 5000 pages of 4096 bytes give 20480000 + 268435456 = 288915456 bytes.
  rlim_t limit = (rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE) + ((rlim_t)256 << 20);
  struct rlimit rl = {limit, limit};
  setrlimit(RLIMIT_AS, &rl);
  // The death test matches standard error only, so messages printed to standard output have to be
  // sent there too.
  dup2(2, 1);
  int code = 0;
  try {
    f();
  } catch (int e) {
    code = e;
  }
  // Buffered output goes out first, so that the error message stands before the thrown line, as
  // the pattern expects.
  std::fflush(stdout);
  std::fprintf(stderr, "thrown %d\n", code);
  std::fflush(stderr);
  _exit(0);
}

TEST(ContainersDeathTest, ExhaustedMemoryThrowsOne) {
#ifdef VX_ADDRESS_SANITIZER  // its allocator ends the process itself
  GTEST_SKIP() << "allocation failures end the process under the sanitizer";
#endif
  const int mb = 1 << 20;
  struct Case {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"first pool block", [] { memorypool pool(mb, mb, WORD_POINTER, 0); }},
      {"next pool block",
       [] {
         // The first block of 192 MB fits under the 256 MB to spare; the 193rd item asks for as
         // much again and does not.
         memorypool pool(mb, 192, WORD_POINTER, 0);
         for (int i = 0; i <= 192; i++) pool.alloc();
       }},
      {"link node block",
       [] {
         link l(mb, nullptr, 190);
         for (int i = 0; i <= 190; i++) l.add(nullptr);
       }},
      {"list storage", [] { list l(mb, nullptr, mb, 1); }},
      {"list growth by append",
       [] {
         list l(mb, nullptr, 192, 192);
         for (int i = 0; i <= 192; i++) l.append(nullptr);
       }},
      {"list growth by insert",
       [] {
         list l(mb, nullptr, 192, 192);
         // Fills the list exactly to capacity, so the insert, not an append, is the call that has
         // to grow.
         for (int i = 0; i < 192; i++) l.append(nullptr);
         l.insert(0, nullptr);
       }},
  };
  for (const auto& c : cases) {
    // EXPECT_EXIT runs the call in a child process, so the lowered limit does not touch the other
    // tests. Exit code 0 is required too, so a crash is not taken for a throw.
    EXPECT_EXIT(runwithlittlememory(c.run), ::testing::ExitedWithCode(0),
                "Error:  Out of memory\\.\nthrown 1\n")
        << c.name;
  }
}

}  // namespace
