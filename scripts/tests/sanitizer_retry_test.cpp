// scripts/sanitizer-retry.sh runs a test binary again only when the leak
// checker's tracer crashed; a stand-in test that fails in turn as each row
// says shows how often it ran and what the script returned.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

struct RetryCase {
  const char* name;
  const char* runs;  // what each run does: p(asses), f(ails), t(racer crash)
  int status;        // what the script returns
  int ran;           // how many times the stand-in ran
};
void PrintTo(RetryCase const& c, std::ostream* os) { *os << c.name; }

class SanitizerRetry : public testing::TestWithParam<RetryCase> {};

TEST_P(SanitizerRetry, RepeatsOnlyATracerCrash) {
  RetryCase const& c = GetParam();
  vxtest::TempDir dir("sanitizer_retry");
  std::string count = dir.path() + "/count";
  // The stand-in test: the n-th letter of the row decides its n-th run.
  std::string stand_in = dir.write(
      "stand_in.sh",
      "n=$(cat '" + count + "' 2>/dev/null || echo 0); echo $((n + 1)) > '" + count + "'\n"
      "runs='" + c.runs + "'\n"
      "case \"${runs:$n:1}\" in\n"
      "  p) echo '[  PASSED  ] 1 test.'; exit 0 ;;\n"
      "  f) echo '[  FAILED  ] 1 test'; exit 3 ;;\n"
      "  t) echo 'Tracer caught signal 11: addr=0x66e0' >&2\n"
      "     echo '==1==LeakSanitizer has encountered a fatal error.' >&2; exit 1 ;;\n"
      "esac\n");
  std::string cmd = "'" + vxtest::path("SANITIZER_RETRY") + "' bash '" + stand_in + "' >/dev/null 2>&1";
  int st = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), c.status);
  EXPECT_EQ(vxtest::read_file(count), std::to_string(c.ran) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, SanitizerRetry,
                         testing::Values(RetryCase{"passes", "p", 0, 1},
                                         RetryCase{"fails", "fp", 3, 1},
                                         RetryCase{"tracer_then_passes", "tp", 0, 2},
                                         RetryCase{"tracer_then_fails", "tf", 3, 2},
                                         RetryCase{"tracer_twice", "ttp", 1, 2}),
                         [](testing::TestParamInfo<RetryCase> const& i) { return i.param.name; });

}  // namespace
