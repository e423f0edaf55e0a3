// The sequential parallel-task interface: settings, regions, parts, memory.
#include "pmp/pmp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "stdsys/dprintf.h"
#include "stdsys/tests/dbgcapture.h"

namespace {

// Fatal reports are published on standard output, the channels on the
// debug output: a death test reads both on standard error.
void to_stderr() {
  dbg_to_stderr();
  dup2(STDERR_FILENO, STDOUT_FILENO);
}

class PmpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("PMP_MEM_THREADS");
    pmp_reset();
  }
  void TearDown() override { pmp_reset(); }
};

TEST_F(PmpTest, SettingsBeforeAndAfterTheStart) {
  EXPECT_EQ(pmp_init(0, 0, 0), 1);
  pmp_set_num_threads(4);
  pmp_set_mem_threads(2);
  DbgCapture cap;
  pmp_start();
  EXPECT_EQ(cap.out, "         pmp: Started sequential interface with 4 threads, 2 MB/thread\n");
  EXPECT_EQ(pmp_get_num_threads(), 1);
  EXPECT_EQ(pmp_interface, PMP_SEQUENTIAL);
  EXPECT_EQ(pmp_current->thread.mem_size, 2UL << 20);
  struct_pmp_context* first = pmp_get_current();
  cap.out.clear();
  pmp_start();  // a second start does nothing
  EXPECT_EQ(pmp_get_current(), first);
  EXPECT_EQ(pmp_init(3, 8, 5), 4);
  pmp_set_num_threads(9);
  EXPECT_EQ(cap.out,
            "         pmp: already started, settings will be ignored\n"
            "         pmp: already started, settings will be ignored\n");
  EXPECT_EQ(pmp_num_threads, 4);
  pmp_exit();
  EXPECT_EQ(pmp_get_current(), nullptr);
  EXPECT_TRUE(pmp_started);
}

// The parts each pass of a region call saw, in order; -1 for the caller's passes.
std::vector<int> seen;
std::vector<int> first_region_parts;

void two_regions(struct_pmp_thread_context* ctx, int* n1, int* n2) {
  seen.push_back(pmp_part_num(ctx));
  if (pmp_region(ctx, *n1)) first_region_parts.push_back(pmp_part_num(ctx));
  pmp_region(ctx, *n2);
}

struct RegionCase {
  const char* label;
  int n1, n2;
  std::vector<int> passes;
  std::vector<int> first;
};

void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.label; }

class PmpRegions : public PmpTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(PmpRegions, EachRegionRunsItsPartsWithFreshNumbers) {
  const RegionCase& c = GetParam();
  pmp_set_mem_threads(1);
  seen.clear();
  first_region_parts.clear();
  EXPECT_NE(pmp_call(reinterpret_cast<void*>(two_regions), "ii", c.n1, c.n2), nullptr);
  EXPECT_EQ(seen, c.passes);
  EXPECT_EQ(first_region_parts, c.first);
  EXPECT_EQ(pmp_current->next_part, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PmpRegions,
    ::testing::Values(RegionCase{"three_and_zero", 3, 0, {-1, 0, 1, 2, -1}, {0, 1, 2}},
                      RegionCase{"two_and_two", 2, 2, {-1, 0, 1, 0, 1}, {0, 1}},
                      RegionCase{"zero_and_one", 0, 1, {-1, -1, 0}, {-1}}),
    [](const ::testing::TestParamInfo<RegionCase>& i) { return std::string(i.param.label); });

// Work a task starts while it runs, and what the task finds afterwards.
std::vector<int> trace;

void inner_task(struct_pmp_thread_context* ctx) {
  trace.push_back(100 + pmp_part_num(ctx));
  if (void* p = pmp_alloc(ctx, 64)) std::memset(p, 0xEE, 64);
}
void inner_body(struct_pmp_thread_context* ctx, int* n) {
  if (pmp_region(ctx, *n)) inner_task(ctx);
}
void inner_thrower(struct_pmp_thread_context* ctx, int* n) {
  if (pmp_region(ctx, *n)) {
    inner_task(ctx);
    if (pmp_part_num(ctx) == 1) throw std::runtime_error("inner");
  }
}

enum Nest { SUBMIT, SUBMIT_TWICE, CALL, CALL_THAT_THROWS, EXIT, EXIT_THEN_START, DESTROY };

void nest(Nest how) {
  int two = 2;
  switch (how) {
    case SUBMIT: pmp_submit(reinterpret_cast<void*>(inner_task), "x"); break;
    case SUBMIT_TWICE:
      pmp_submit(reinterpret_cast<void*>(inner_task), "x");
      pmp_submit(reinterpret_cast<void*>(inner_task), "x");
      break;
    case CALL: pmp_call(reinterpret_cast<void*>(inner_body), "i", two); break;
    case CALL_THAT_THROWS:
      try {
        pmp_call(reinterpret_cast<void*>(inner_thrower), "i", two);
      } catch (std::runtime_error const&) {
        trace.push_back(-2);
      }
      break;
    case EXIT: pmp_exit(); break;
    case DESTROY: pmp_destroy(pmp_get_current()); break;
    case EXIT_THEN_START:
      pmp_exit();
      pmp_start();
      break;
  }
}

// Each part holds a block across the nested work: it records its part when
// its block, part number and region are unchanged afterwards, else -1.
void outer(struct_pmp_thread_context* ctx, int* n, int* how) {
  if (pmp_region(ctx, *n)) {
    int part = pmp_part_num(ctx);
    unsigned char* block = static_cast<unsigned char*>(pmp_alloc(ctx, 64));
    ASSERT_NE(block, nullptr);
    std::memset(block, part, 64);
    nest(static_cast<Nest>(*how));
    bool kept = pmp_part_num(ctx) == part && ctx->task && ctx->task->region == 1;
    for (int i = 0; i < 64; ++i) kept = kept && block[i] == part;
    trace.push_back(kept ? part : -1);
  }
  if (pmp_region(ctx, 2)) trace.push_back(10 + pmp_part_num(ctx));
}

struct NestCase {
  const char* label;
  Nest how;
  std::vector<int> trace;
  bool ends;  // the interface is gone after the call
};

void PrintTo(const NestCase& c, std::ostream* os) { *os << c.label; }

class PmpNesting : public PmpTest, public ::testing::WithParamInterface<NestCase> {};

TEST_P(PmpNesting, OuterTaskKeepsItsPartMemoryAndRegion) {
  const NestCase& c = GetParam();
  pmp_set_mem_threads(1);
  trace.clear();
  int three = 3, how = c.how;
  struct_pmp_context* got = pmp_call(reinterpret_cast<void*>(outer), "ii", three, how);
  EXPECT_EQ(trace, c.trace);
  EXPECT_EQ(got, pmp_get_current());
  EXPECT_EQ(pmp_get_current() == nullptr, c.ends);
  if (c.ends) return;
  EXPECT_EQ(pmp_current->thread.task, nullptr);
  trace.clear();
  int one = 1;
  pmp_call(reinterpret_cast<void*>(inner_body), "i", one);
  EXPECT_EQ(trace, std::vector<int>{100}) << "the next call numbers its parts from 0";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PmpNesting,
    ::testing::Values(
        NestCase{"submit", SUBMIT, {100, 0, 100, 1, 100, 2, 10, 11}, false},
        NestCase{"submit_twice", SUBMIT_TWICE, {100, 101, 0, 100, 101, 1, 100, 101, 2, 10, 11}, false},
        NestCase{"call", CALL, {100, 101, 0, 100, 101, 1, 100, 101, 2, 10, 11}, false},
        NestCase{"call_that_throws", CALL_THAT_THROWS,
                 {100, 101, -2, 0, 100, 101, -2, 1, 100, 101, -2, 2, 10, 11}, false},
        NestCase{"exit_waits_for_the_call", EXIT, {0, 1, 2, 10, 11}, true},
        NestCase{"start_after_exit_keeps_the_interface", EXIT_THEN_START, {0, 1, 2, 10, 11}, false},
        NestCase{"destroy_waits_for_the_call", DESTROY, {0, 1, 2, 10, 11}, true}),
    [](const ::testing::TestParamInfo<NestCase>& i) { return std::string(i.param.label); });

void throwing(struct_pmp_thread_context* ctx, int* n) {
  if (pmp_region(ctx, *n) && pmp_part_num(ctx) == 1) throw std::runtime_error("task failed");
}

TEST_F(PmpTest, ThrowingTaskLeavesTheInterfaceAsBefore) {
  pmp_set_mem_threads(1);
  int three = 3;
  EXPECT_THROW(pmp_call(reinterpret_cast<void*>(throwing), "i", three), std::runtime_error);
  EXPECT_EQ(pmp_current->next_part, 0);
  EXPECT_EQ(pmp_current->thread.task, nullptr);
  trace.clear();
  pmp_call(reinterpret_cast<void*>(inner_body), "i", three);
  EXPECT_EQ(trace, (std::vector<int>{100, 101, 102}));
}

struct Got {
  int i = 0;
  double d = 0;
  void* p = nullptr;
  int calls = 0;
  bool with_context = false;
};
Got got;

void plain(int* i, double* d, void* p) {
  got.i = *i, got.d = *d, got.p = p;
  ++got.calls;
}
void with_ctx(struct_pmp_thread_context* ctx, int* i) {
  got.with_context = ctx && ctx->thread_num == 0;
  got.i = *i;
  ++got.calls;
}
void no_args() { ++got.calls; }

TEST_F(PmpTest, SubmitPassesArgumentsByTheirSignature) {
  pmp_set_mem_threads(1);
  got = Got();
  int marker = 0;
  pmp_submit(reinterpret_cast<void*>(plain), "idp", 7, 2.5, static_cast<void*>(&marker));
  EXPECT_EQ(got.calls, 1);
  EXPECT_EQ(got.i, 7);
  EXPECT_EQ(got.d, 2.5);
  EXPECT_EQ(got.p, &marker);
  pmp_submit(reinterpret_cast<void*>(with_ctx), "xi", 9);
  EXPECT_TRUE(got.with_context);
  EXPECT_EQ(got.i, 9);
  pmp_submit(reinterpret_cast<void*>(no_args), nullptr);  // no signature: no arguments
  EXPECT_EQ(got.calls, 3);
  // Started again after its end instead of running on no context.
  pmp_exit();
  pmp_submit(reinterpret_cast<void*>(no_args), "");
  EXPECT_EQ(got.calls, 4);
  EXPECT_NE(pmp_get_current(), nullptr);
}

void plain_guarded(int* i, double* d, void* p) {
  got.with_context = d == nullptr;  // the unknown character's argument
  if (d) plain(i, d, p);
  got.p = p;
}

TEST_F(PmpTest, UnknownSignatureCharacterCountsAsANullArgument) {
  pmp_set_mem_threads(1);
  got = Got();
  DbgCapture cap;
  pmp_submit(reinterpret_cast<void*>(plain_guarded), "iqp", 3, static_cast<void*>(&got));
  EXPECT_NE(cap.out.find("   pmp-error: pmp_submit: unkown signature char 'q' \n"), std::string::npos)
      << cap.out;
  EXPECT_TRUE(got.with_context);
  EXPECT_EQ(got.p, &got);
}

std::vector<unsigned long> offsets;
void allocating(struct_pmp_thread_context* ctx) {
  char* base = ctx->mem;
  for (unsigned long size : {8UL, 1UL, 13UL}) {
    char* p = static_cast<char*>(pmp_alloc(ctx, size));
    offsets.push_back(p ? static_cast<unsigned long>(p - base) : 999999UL);
  }
  offsets.push_back(ctx->mem_used);
  offsets.push_back(pmp_alloc(ctx, ctx->mem_size) == nullptr);
}

TEST_F(PmpTest, ThreadMemoryInWholeSlotsFreshForEveryTask) {
  pmp_set_mem_threads(1);
  offsets.clear();
  pmp_submit(reinterpret_cast<void*>(allocating), "x");
  pmp_submit(reinterpret_cast<void*>(allocating), "x");
  std::vector<unsigned long> want = {0, 16, 24, 40, 1};
  EXPECT_EQ(std::vector<unsigned long>(offsets.begin(), offsets.begin() + 5), want);
  EXPECT_EQ(std::vector<unsigned long>(offsets.begin() + 5, offsets.end()), want);
  struct_pmp_thread_context none{};
  EXPECT_EQ(pmp_alloc(&none, 8), nullptr);
}

struct Member : pmp_member_base {
  int got_n = 0;
  struct_pmp_thread_context* got_ctx = nullptr;
  void operator()(int n) override {
    got_n = n;
    got_ctx = pmp_context;
  }
};

TEST_F(PmpTest, MemberCallbackAndInfoSignals) {
  pmp_set_mem_threads(1);
  Member m;
  pmp_submit(reinterpret_cast<void*>(pmp_member_callback), "xip", 5, static_cast<void*>(&m));
  EXPECT_EQ(m.got_n, 5);
  EXPECT_EQ(m.got_ctx, &pmp_current->thread);
  {
    pmp_info info(0, "outer", nullptr);
    EXPECT_STREQ(info.name, "outer");
    pmp_info named(0, "outer", "inner");
    EXPECT_STREQ(named.name, "inner");
  }
  bool before = ptr_allow_smart;
  set_ptr_allow(1, false);  // one thread, no check channel: nothing changes
  EXPECT_EQ(ptr_allow_smart, before);
  dbgSet("pmp-ptr-check", 1);
  set_ptr_allow(1, false);
  EXPECT_FALSE(ptr_allow_smart);
  set_ptr_allow(1, true);
  EXPECT_TRUE(ptr_allow_smart);
  dbgSet("pmp-ptr-check", 0);
  ptr_allow_smart = before;
}

using PmpDeathTest = PmpTest;

TEST_F(PmpDeathTest, OtherInterfacesStop) {
  EXPECT_DEATH((to_stderr(), pmp_init(2, 4, 0), pmp_start()),
               "   pmp-error: pthreads interface not available\n"
               "modules/base/pmp/pmp\\.cpp\\([0-9]+\\): abort called\n");
  EXPECT_DEATH((to_stderr(), pmp_init(3, 2, 0), pmp_start()), "omp interface not available\n");
  EXPECT_DEATH((to_stderr(), pmp_init(7, 2, 0), pmp_start()), "no interface specified\n");
}

TEST_F(PmpDeathTest, FatalReportsEndWithStatusOne) {
  EXPECT_EXIT((to_stderr(), pmp_get_num_threads()), ::testing::ExitedWithCode(1),
              "ErrorMsg at pmp: missing initialization, call pmp_start\\(\\) before\n"
              " by: pmp_get_num_threads\\(\\)");
  EXPECT_EXIT((to_stderr(), setenv("PMP_MEM_THREADS", "0", 1), pmp_reset(), pmp_start()),
              ::testing::ExitedWithCode(1),
              "ErrorMsg at pmp: no thread memory available\n"
              " by: sequential_pmp_create\\(num_threads=1,thread_mem_size=0\\)");
  EXPECT_EXIT((to_stderr(), pmp_set_mem_threads(1), pmp_start(),
               pmp_alloc(&pmp_current->thread, ULONG_MAX)),
              ::testing::ExitedWithCode(1), "ErrorMsg at pmp: alignment problem \\(size8<size\\)");
}

}  // namespace
