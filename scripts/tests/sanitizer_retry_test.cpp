// scripts/sanitizer-retry.sh runs a test binary again only when the leak
// checker's tracer crashed, and then only the tests that run named as
// failed; a stand-in test that fails in turn as each row says shows how
// often it ran, with what, and what the script returned.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

struct RetryCase {
  const char* name;
  const char* runs;  // what each run does: p(asses), f(ails), t(racer crash),
                     // T(racer crash in a child, which failed a named test)
  int status;        // what the script returns
  int ran;           // how many times the stand-in ran
  const char* last;  // the arguments and shard count of its last run
};
void PrintTo(RetryCase const& c, std::ostream* os) { *os << c.name; }

class SanitizerRetry : public testing::TestWithParam<RetryCase> {};

TEST_P(SanitizerRetry, RepeatsOnlyATracerCrash) {
  RetryCase const& c = GetParam();
  vxtest::TempDir dir("sanitizer_retry");
  std::string count = dir.path() + "/count";
  std::string last = dir.path() + "/last";
  // The stand-in test: the n-th letter of the row decides its n-th run.
  std::string stand_in = dir.write(
      "stand_in.sh",
      "n=$(cat '" + count + "' 2>/dev/null || echo 0); echo $((n + 1)) > '" + count + "'\n"
      "echo \"$* shards=${GTEST_TOTAL_SHARDS-none}\" > '" + last + "'\n"
      "runs='" + c.runs + "'\n"
      "case \"${runs:$n:1}\" in\n"
      "  p) echo '[  PASSED  ] 1 test.'; exit 0 ;;\n"
      "  f) echo '[  FAILED  ] 1 test'; exit 3 ;;\n"
      "  t) echo 'Tracer caught signal 11: addr=0x66e0' >&2\n"
      "     echo '==1==LeakSanitizer has encountered a fatal error.' >&2; exit 1 ;;\n"
      "  T) echo '[  FAILED  ] Cases/Term.Opens/plain, where GetParam() = plain (9 ms)'\n"
      "     echo 'Tracer caught signal 11: addr=0x7670' >&2\n"
      "     echo '[  FAILED  ] 1 test, listed below:'\n"
      "     echo '[  FAILED  ] Cases/Term.Opens/plain, where GetParam() = plain'; exit 1 ;;\n"
      "esac\n");
  std::string cmd = "'" + vxtest::path("SANITIZER_RETRY") + "' bash '" + stand_in + "' --x >/dev/null 2>&1";
  setenv("GTEST_TOTAL_SHARDS", "2", 1);
  int st = std::system(cmd.c_str());
  unsetenv("GTEST_TOTAL_SHARDS");
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), c.status);
  EXPECT_EQ(vxtest::read_file(count), std::to_string(c.ran) + "\n");
  EXPECT_EQ(vxtest::read_file(last), std::string(c.last) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, SanitizerRetry,
                         testing::Values(
                             RetryCase{"passes", "p", 0, 1, "--x shards=2"},
                             RetryCase{"fails", "fp", 3, 1, "--x shards=2"},
                             RetryCase{"tracer_then_passes", "tp", 0, 2, "--x shards=2"},
                             RetryCase{"tracer_then_fails", "tf", 3, 2, "--x shards=2"},
                             RetryCase{"tracer_twice_then_passes", "ttp", 0, 3, "--x shards=2"},
                             RetryCase{"tracer_three_times", "tttp", 1, 3, "--x shards=2"},
                             RetryCase{"named_test_alone", "Tp", 0, 2,
                                       "--x --gtest_filter=Cases/Term.Opens/plain shards=none"},
                             RetryCase{"named_test_fails_again", "Tf", 3, 2,
                                       "--x --gtest_filter=Cases/Term.Opens/plain shards=none"}),
                         [](testing::TestParamInfo<RetryCase> const& i) { return i.param.name; });

}  // namespace
