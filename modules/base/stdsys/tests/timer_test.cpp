// Timer report lines, the measurement stacks and their limits.
#include "stdsys/timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "stdsys/tests/dbgcapture.h"

namespace {

// The measurement stacks outlive a single test, so they are emptied on both sides of each one.
// Without that, entries left by one test would shift the positions that tmr_lpush returns in the
// next.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { tmrResetStacks(); }
  void TearDown() override { tmrResetStacks(); }
};

// Each time picks its unit on its own: 0.25 s prints as 250 ms while 1.0 s prints as 1 s, and a
// zero CPU time stays in ms beside 90 s of real time.
struct StatCase {
  const char* label;
  double real;  // wall-clock seconds of the section
  double cpu;
  const char* file;
  const char* expect;  // the printed line after the channel prefix
};

void PrintTo(const StatCase& c, std::ostream* os) { *os << c.label; }

class TimerStatLine : public TimerTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(TimerStatLine, PrintsScaledTimesAndTheBaseName) {
  const StatCase& c = GetParam();
  tmr_lpush(1);  // registers the channel, so the line carries its prefix
  // Drops the entry that the push above left behind, before the capture begins.
  tmrResetStacks();
  DbgCapture cap;
  // Start times come first, then end times, each as real before CPU and followed by its line
  // number. With c.real = 0.25 the section runs from 10.0 to 10.25, and tmrReal() then gives the
  // difference 0.25.
  tmr_stat(10.0, 5.0, 12, 10.0 + c.real, 5.0 + c.cpu, 30, "solve", c.file);
  EXPECT_EQ(cap.out, std::string("       timer:           solve: ") + c.expect);
  EXPECT_DOUBLE_EQ(tmrReal(), c.real);
  EXPECT_DOUBLE_EQ(tmrCPU(), c.cpu);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerStatLine,
    ::testing::Values(
        StatCase{"quarter_second_in_ms", 0.25, 0.125, "a/b/c",
                 "cpu=   125 ms real=   250 ms (/c: 12...30)\n"},
        StatCase{"one_second_in_s", 1.0, 2.5, "c", "cpu=   2.5 s real=     1 s (c: 12...30)\n"},
        StatCase{"long_path_keeps_its_last_slash", 90.0, 0.0, "/x/y/timer.cpp",
                 "cpu=     0 ms real=    90 s (/timer.cpp: 12...30)\n"}),
    [](const ::testing::TestParamInfo<StatCase>& i) { return std::string(i.param.label); });

// Without a name no line is printed, yet the differences are still stored: 4.5 - 1.0 = 3.5 real
// and 2.75 - 2.0 = 0.75 CPU.
TEST_F(TimerTest, NullNameOnlyRecordsTheDifferences) {
  DbgCapture cap;
  tmr_stat(1.0, 2.0, 0, 4.5, 2.75, 0, nullptr, "x.cpp");
  EXPECT_EQ(cap.out, "");
  EXPECT_DOUBLE_EQ(tmrReal(), 3.5);
  EXPECT_DOUBLE_EQ(tmrCPU(), 0.75);
}

TEST_F(TimerTest, NestedSectionsPopInReverseOrder) {
  EXPECT_EQ(tmr_lpush(10), 0);
  EXPECT_EQ(tmr_lpush(20), 1);
  double t0 = tmrRealTime();
  tmr_rpush();
  tmr_cpush();
  EXPECT_GE(tmr_cpop(), 0.0);
  // The pop returns the clock reading that was pushed, not an elapsed time, so it cannot lie
  // before t0.
  EXPECT_GE(tmr_rpop(), t0);
  EXPECT_EQ(tmr_lpop(), 20.0);
  EXPECT_EQ(tmr_lpop(), 10.0);
}

TEST_F(TimerTest, TimeSourcesAgreeWithTheSystem) {
  double t;
  sec_(&t);
  EXPECT_GE(t, 0.0);
  EXPECT_LE(t, tmrCPUTime());
  double now = static_cast<double>(time(nullptr));
  // time() drops the fraction of a second, so the two clocks may differ by almost 1 even when they
  // agree.
  EXPECT_NEAR(tmrRealTime(), now, 2.0);
  const char* date = tmrDate();
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date[std::strlen(date) - 1], '\n');
}

TEST(TimerSleep, SplitsWholeSecondsAndNanoseconds) {
  timespec r = tmrSleepRequest(1.5);
  EXPECT_EQ(r.tv_sec, 1);
  EXPECT_EQ(r.tv_nsec, 500000000L);
  r = tmrSleepRequest(0.25);
  EXPECT_EQ(r.tv_sec, 0);
  EXPECT_EQ(r.tv_nsec, 250000000L);
  double t0 = tmrRealTime();
  tmrSleep(0.02);
  // Only a lower bound is checked, since a busy system may wake the program late.
  EXPECT_GE(tmrRealTime() - t0, 0.015);
}

// A time that is no number of seconds a pause takes asks for no pause.
TEST(TimerSleep, RefusesTimesNoPauseTakes) {
  // 1e9 is the first whole number of seconds refused; 999999999.5 below is still taken. Because a
  // refused time also yields a zero request, tmrSleepable is what tells refusal from a pause of
  // zero.
  for (double s : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, 1e9, -1.0, -1e-300}) {
    timespec r = tmrSleepRequest(s);
    EXPECT_EQ(r.tv_sec, 0) << s;
    EXPECT_EQ(r.tv_nsec, 0) << s;
    EXPECT_FALSE(tmrSleepable(s)) << s;
  }
  timespec r = tmrSleepRequest(999999999.5);
  EXPECT_EQ(r.tv_sec, 999999999L);
  EXPECT_EQ(r.tv_nsec, 500000000L);
  // The largest double below 1 must not round up to 1000000000 ns, which is outside the range of
  // tv_nsec.
  r = tmrSleepRequest(std::nextafter(1.0, 0.0));
  EXPECT_LE(r.tv_nsec, 999999999L);
  testing::internal::CaptureStderr();
  tmrSleep(std::nan(""));
  tmrSleep(HUGE_VAL);
  std::string notes = testing::internal::GetCapturedStderr();
  EXPECT_NE(notes.find("tmrSleep: nan is no number of seconds (0 to 1e+09): no pause"), std::string::npos)
      << notes;
  EXPECT_NE(notes.find("tmrSleep: inf is no number"), std::string::npos) << notes;
}

struct LimitCase {
  const char* label;
  void (*run)();
  const char* expr;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.label; }

class TimerStackLimit : public TimerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TimerStackLimit, AbortsWithTheStdsysAssertion) {
  const LimitCase& c = GetParam();
  // c.expr goes into the pattern unescaped, so a condition with parentheses or brackets would need
  // backslashes in the table.
  std::string re = std::string("modules/base/stdsys/timer\\.cpp\\([0-9]+\\): assertion for ' ") +
                   c.expr +
                   " ' failed\nmodules/base/stdsys/timer\\.cpp\\([0-9]+\\): abort called\n";
  // The statement runs in a child process, so neither the redirected output nor the filled stacks
  // reach later tests.
  EXPECT_DEATH((dbg_to_stderr(), c.run()), re);
}

// Pushes 1 to 128 find the pointer at 0 to 127 and pass; push 129 finds it at 128 and fails the
// check.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerStackLimit,
    ::testing::Values(
        LimitCase{"line_push_129", [] { for (int i = 0; i < 129; ++i) tmr_lpush(i); },
                  "lstackptr<128"},
        LimitCase{"real_push_129", [] { for (int i = 0; i < 129; ++i) tmr_rpush(); },
                  "rstackptr<128"},
        LimitCase{"cpu_push_129", [] { for (int i = 0; i < 129; ++i) tmr_cpush(); },
                  "cstackptr<128"},
        LimitCase{"line_pop_empty", [] { tmr_lpop(); }, "lstackptr>0"},
        LimitCase{"real_pop_empty", [] { tmr_rpop(); }, "rstackptr>0"},
        LimitCase{"cpu_pop_empty", [] { tmr_cpop(); }, "cstackptr>0"}),
    [](const ::testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.label); });

// The counterpart to the limit cases: the last permitted push returns 127, and its value comes
// back first.
TEST_F(TimerTest, FullStackOf128StillWorks) {
  for (int i = 0; i < 128; ++i) EXPECT_EQ(tmr_lpush(i), i);
  EXPECT_EQ(tmr_lpop(), 127.0);
}

}  // namespace
