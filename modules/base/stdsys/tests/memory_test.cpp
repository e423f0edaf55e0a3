// The memory tracker: frames, the byte count, guard violations and records.
#include "stdsys/memory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "stdsys/tests/dbgcapture.h"
#include "vxtest/sanitizer.h"

namespace {

// Exercises memAllocation, the single entry for allocating, resizing, checking and freeing,
// through two helpers that pass different call sites, so that a message shows which call it
// belongs to. A block is a user area between a prefix and a suffix that guard it, and memUsed()
// counts the user areas, rounded up to 8 bytes. The count runs whether or not the "memory" channel
// is on, while blocks allocated with the channel on are also recorded for memStatus. Count,
// records and channel are shared by the process, so tests free what they take and switch the
// channel off again.
void* tracked(unsigned long n, memAllocationCommands cmd = MEM_MALLOC) {
  return memAllocation(nullptr, n, cmd, "alloc.cpp", 7);
}
void* run(void* p, memAllocationCommands cmd, unsigned long n = 0) {
  return memAllocation(p, n, cmd, "use.cpp", 9);
}

class MemoryTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so the channel does not stay on for the next test.
  void TearDown() override { dbgSet("memory", 0); }
};

TEST_F(MemoryTest, OneByteTakesOneSlotAndZeroTakesNothing) {
  unsigned long before = memUsed();
  EXPECT_EQ(tracked(0), nullptr);
  EXPECT_EQ(memUsed(), before);
  char* p = static_cast<char*>(tracked(1));
  ASSERT_NE(p, nullptr);
  // One byte is rounded up to a slot of 8; the frame around it is not counted.
  EXPECT_EQ(memUsed(), before + 8);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
  uint64_t* start = static_cast<uint64_t*>(run(p, MEM_GET_PREFIX));
  // The prefix takes the 16 bytes before the user pointer, and its first 8 hold the rounded size.
  // The suffix begins right after the rounded area, at p + 8.
  EXPECT_EQ(reinterpret_cast<char*>(start), p - 16);
  EXPECT_EQ(start[0], 8u);
  EXPECT_EQ(run(p, MEM_GET_SUFFIX), p + 8);
  EXPECT_EQ(run(p, MEM_CHECK), p);
  EXPECT_EQ(run(p, MEM_FREE), nullptr);
  EXPECT_EQ(memUsed(), before);
}

TEST_F(MemoryTest, CallocZeroFillsAndReallocKeepsTheContents) {
  unsigned long before = memUsed();
  double* d = static_cast<double*>(tracked(3 * sizeof(double), MEM_CALLOC));
  ASSERT_NE(d, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d[i], 0.0);
  d[0] = 1.5, d[2] = 2.5;
  d = static_cast<double*>(run(d, MEM_REALLOC, 1000 * sizeof(double)));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d[0], 1.5);
  EXPECT_EQ(d[2], 2.5);
  // The new size replaces the old in the count: 8000 bytes in all, not 8000 on top of the first
  // 24.
  EXPECT_EQ(memUsed(), before + 8000);
  EXPECT_EQ(run(d, MEM_CHECK), d);
  // A resize to nothing leaves a frame with an empty user area.
  d = static_cast<double*>(run(d, MEM_REALLOC, 0));
  ASSERT_NE(d, nullptr);
  // With a size of 0 the suffix begins at the user pointer itself. The block still exists and must
  // be freed, unlike a request for 0 bytes, which gives null.
  EXPECT_EQ(run(d, MEM_GET_SUFFIX), static_cast<void*>(d));
  EXPECT_EQ(run(d, MEM_CHECK), d);
  run(d, MEM_FREE);
  EXPECT_EQ(memUsed(), before);
}

TEST_F(MemoryTest, AllocationLinesOnTheChannel) {
  DbgCapture cap;
  dbgSet("memory", 1);
  void* p = tracked(20);
  run(p, MEM_FREE);
  char a[64];
  std::snprintf(a, sizeof a, "%10p", p);
  // The line shows the rounded size: 20 bytes asked for count as 24, and the same 24 are given
  // back.
  EXPECT_NE(cap.out.find(std::string("      memory:       alloc.cpp(7): ") + a + " Malloc:      +24 B "),
            std::string::npos) << cap.out;
  EXPECT_NE(cap.out.find(std::string("      memory:         use.cpp(9): ") + a + "   Free:      -24 B "),
            std::string::npos) << cap.out;
}

// A write just outside a block, or no block at all.
struct GuardCase {
  const char* label;
  // Negative offsets hit the prefix, and 8 to 15 the first bytes of the suffix.
  int offset;  // byte written relative to the user pointer of an 8-byte block
  bool null_block;
  memAllocationCommands cmd;
  const char* message;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.label; }

// Puts a backslash before the characters of the guard messages that a regular expression could
// read as operators; other special characters are passed on as they are.
std::string escaped(const char* text) {
  std::string r;
  for (; *text; ++text) {
    if (std::strchr("()!", *text)) r += '\\';
    r += *text;
  }
  return r;
}

class MemoryGuard : public MemoryTest, public ::testing::WithParamInterface<GuardCase> {
 protected:
  char* block = nullptr;
  char saved = 0;
  // The block is allocated in the null rows too, which leaves TearDown one path for freeing. An
  // exclusive or with a nonzero value changes the byte whatever it held before, so the damage is
  // certain.
  void SetUp() override {
    const GuardCase& c = GetParam();
    block = static_cast<char*>(tracked(8));
    if (c.null_block) return;
    saved = block[c.offset];
    block[c.offset] ^= 0x5a;
  }
  // The guard byte has to be put back before the free: a damaged frame is refused, and the block
  // would stay allocated and counted for the tests that follow.
  void TearDown() override {
    const GuardCase& c = GetParam();
    if (!c.null_block) block[c.offset] = saved;
    run(block, MEM_FREE);
    MemoryTest::TearDown();
  }
  void* target() { return GetParam().null_block ? nullptr : block; }
};

TEST_P(MemoryGuard, WithTheChannelOffTheCallIsRefused) {
  const GuardCase& c = GetParam();
  unsigned long before = memUsed();
  DbgCapture cap;
  // The 64 is the new size for the resize rows.
  EXPECT_EQ(run(target(), c.cmd, 64), nullptr);
  EXPECT_NE(cap.out.find(c.message), std::string::npos) << cap.out;
  EXPECT_EQ(cap.out.find("  memory-err:         use.cpp(9): "), 0u) << cap.out;
  EXPECT_EQ(memUsed(), before);  // the block is still there, and still counted
}

TEST_P(MemoryGuard, WithTheChannelOnADamagedFrameStops) {
  const GuardCase& c = GetParam();
  if (c.null_block) {  // a null pointer is refused, never fatal
    DbgCapture cap;
    dbgSet("memory", 1);
    EXPECT_EQ(run(target(), c.cmd, 64), nullptr);
    EXPECT_NE(cap.out.find(c.message), std::string::npos) << cap.out;
    return;
  }
  std::string re = escaped(c.message) + ".*modules/base/stdsys/memory\\.cpp\\([0-9]+\\): abort called\n";
  // The channel is switched on inside the statement, hence only in the child that dies. The
  // parent's block survives for TearDown to repair and free.
  EXPECT_DEATH((dbg_to_stderr(), dbgSet("memory", 1), run(target(), c.cmd, 64)), re);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryGuard,
    ::testing::Values(
        GuardCase{"prefix_check", -1, false, MEM_CHECK, "Access Violation (Prefix)!"},
        GuardCase{"prefix_resize", -8, false, MEM_REALLOC, "Access Violation (Prefix)!"},
        GuardCase{"prefix_free", -3, false, MEM_FREE, "Access Violation (Prefix)!"},
        GuardCase{"suffix_check", 8, false, MEM_CHECK, "Access Violation (Suffix)!"},
        GuardCase{"suffix_resize", 15, false, MEM_REALLOC, "Access Violation (Suffix)!"},
        GuardCase{"suffix_free", 9, false, MEM_FREE, "Access Violation (Suffix)!"},
        GuardCase{"null_check", 0, true, MEM_CHECK, "Null Pointer!"},
        GuardCase{"null_resize", 0, true, MEM_REALLOC, "Null Pointer!"},
        GuardCase{"null_free", 0, true, MEM_FREE, "Null Pointer!"}),
    [](const ::testing::TestParamInfo<GuardCase>& i) { return std::string(i.param.label); });

TEST_F(MemoryTest, StatusListsExactlyTheLiveRecordedBlocks) {
  // Allocated while the channel is off, like later below, so neither gets a record, although both
  // are live when the list is printed.
  void* quiet = tracked(8);
  dbgSet("memory", 1);
  void* kept = tracked(40);
  void* gone = tracked(16);
  run(gone, MEM_FREE);
  dbgSet("memory", 0);
  void* later = tracked(8);
  DbgCapture cap;
  dbgSet("memory", 1);
  memStatus();
  char line[128];
  std::snprintf(line, sizeof line, "      memory:       alloc.cpp(7):  %p   Used: 40 B\n", kept);
  EXPECT_NE(cap.out.find(line), std::string::npos) << cap.out;
  for (void* other : {quiet, gone, later}) {
    // The blanks on both sides keep an address from matching as the beginning of a longer one.
    std::snprintf(line, sizeof line, " %p ", other);
    EXPECT_EQ(cap.out.find(line), std::string::npos) << cap.out;
  }
  // Freed with the channel off, the recorded block still leaves the list.
  dbgSet("memory", 0);
  run(kept, MEM_FREE);
  cap.take();
  dbgSet("memory", 1);
  memStatus();
  std::snprintf(line, sizeof line, " %p ", kept);
  EXPECT_EQ(cap.out.find(line), std::string::npos) << cap.out;
  dbgSet("memory", 0);
  run(quiet, MEM_FREE);
  run(later, MEM_FREE);
}

TEST_F(MemoryTest, FailedResizeKeepsCountAndRecord) {
  dbgSet("memory", 1);
  char* p = static_cast<char*>(tracked(24));
  p[0] = 'x';
  unsigned long before = memUsed();
  DbgCapture cap;
  // The first size is 2^64 - 4, which would wrap to 0 when rounded up to a multiple of 8; the
  // second does not wrap but is more than an allocator can give. The message names the size asked
  // for, not a rounded one.
  unsigned long sizes[] = {ULONG_MAX - 3, 1UL << 62};
  for (unsigned long n : sizes) {
#ifdef VX_ADDRESS_SANITIZER
    if (n == (1UL << 62)) continue;  // the sanitizer's allocator stops such a request itself
#endif
    EXPECT_EQ(run(p, MEM_REALLOC, n), nullptr);
    EXPECT_EQ(memUsed(), before);
    // As with realloc, a refused resize leaves the old block valid, with its frame and contents.
    EXPECT_EQ(run(p, MEM_CHECK), p);
    EXPECT_EQ(p[0], 'x');
  }
  EXPECT_NE(cap.out.find("memory-err:         use.cpp(9): heap full. Wanted: 18446744073709551612 B"),
            std::string::npos) << cap.out;
  cap.take();
  memStatus();
  char line[96];
  std::snprintf(line, sizeof line, "  %p   Used: 24 B\n", static_cast<void*>(p));
  EXPECT_NE(cap.out.find(line), std::string::npos) << cap.out;
  run(p, MEM_FREE);
}

TEST_F(MemoryTest, LongFileNamesAreCutInTheRecord) {
  std::string name(100, 'f');
  dbgSet("memory", 1);
  void* p = memAllocation(nullptr, 8, MEM_MALLOC, name.c_str(), 3);
  // Capturing starts after the allocation, so the line that call printed cannot disturb the search
  // for 64 letters below.
  DbgCapture cap;
  memStatus();
  EXPECT_NE(cap.out.find(std::string(63, 'f') + "(3):"), std::string::npos) << cap.out;
  EXPECT_EQ(cap.out.find(std::string(64, 'f')), std::string::npos) << cap.out;
  run(p, MEM_FREE);
}

TEST_F(MemoryTest, FinishListsAndTrackingGoesOnWithNewRecords) {
  dbgSet("memory", 1);
  void* old = tracked(8);
  DbgCapture cap;
  // Lists the live blocks and drops their records but frees none of them: old is still allocated
  // and is freed at the end without a record.
  memFinish();
  char line[96];
  std::snprintf(line, sizeof line, "  %p   Used: 8 B\n", old);
  EXPECT_NE(cap.out.find(line), std::string::npos) << cap.out;
  void* fresh = tracked(16);
  cap.take();
  memStatus();
  std::snprintf(line, sizeof line, "  %p   Used: 16 B\n", fresh);
  EXPECT_NE(cap.out.find(line), std::string::npos) << cap.out;
  std::snprintf(line, sizeof line, " %p ", old);
  EXPECT_EQ(cap.out.find(line), std::string::npos) << cap.out;
  run(old, MEM_FREE);
  run(fresh, MEM_FREE);
}

// The count is 32 bits wide and clamps at both ends: two blocks of 3 GiB
// (never touched but for their frames) push it to the top, and freeing them
// both leaves 0 rather than a wrapped-around number.
TEST_F(MemoryTest, ByteCountSaturatesInsteadOfWrapping) {
  const unsigned long big = 3UL << 30;
  void* a = tracked(big);
  void* b = tracked(big);
  if (!a || !b) {
    // Gives back the one block that was obtained, so that skipping leaves no 3 GiB behind in the
    // count.
    if (a) run(a, MEM_FREE);
    if (b) run(b, MEM_FREE);
    GTEST_SKIP() << "no room for two blocks of 3 GiB";
  }
  // Two blocks are 6442450944 bytes, above the top of 4294967295 where the count stops.
  EXPECT_EQ(memUsed(), 4294967295UL);
  run(a, MEM_FREE);
  // Subtracting from the clamped count gives 1073741823, less than the 3 GiB still held by b;
  // freeing b would go below zero and stops at 0.
  EXPECT_EQ(memUsed(), 4294967295UL - big);
  run(b, MEM_FREE);
  EXPECT_EQ(memUsed(), 0UL);
}

}  // namespace
