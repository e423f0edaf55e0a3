// LuaState::interactive with plain input: "=" expressions, continuation
// lines, errors that leave the loop running, prompts, and long lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "luacxx/luacxx.h"
#include "luacxx/luaprompt.h"
#include "vxtest/tempdir.h"

namespace {

struct PromptCase {
  char const* name;
  std::string input;
  char const* out;  // a part of standard output
  char const* err;  // a part of standard error ("" for none at all)
};
void PrintTo(PromptCase const& c, std::ostream* os) { *os << c.name; }

class Prompt : public ::testing::TestWithParam<PromptCase> {
 protected:
  vxtest::TempDir dir{"luaprompt"};
  int saved_stdin = -1;

  // Standard input reads the file for the test's duration.
  void feed(std::string const& input) {
    std::string const path = dir.path() + "/input";
    std::ofstream(path, std::ios::binary) << input;
    fflush(stdin);
    saved_stdin = dup(0);
    FILE* f = freopen(path.c_str(), "r", stdin);
    ASSERT_TRUE(f);
  }
  void TearDown() override {
    if (saved_stdin >= 0) {
      dup2(saved_stdin, 0);
      close(saved_stdin);
      clearerr(stdin);
    }
  }
};

TEST_P(Prompt, OutputAndErrors) {
  setenv("LIBEDIT", "/nonexistent", 1);
  luacxx_readline_reset();
  feed(GetParam().input);
  LuaState S;
  S.luaopen();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int const r = S.interactive("lua> ");
  std::string const out = testing::internal::GetCapturedStdout();
  std::string const err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(r, 0);
  EXPECT_EQ(out.rfind("Ctrl-D resumes execution.\n", 0), 0u) << out;
  EXPECT_NE(out.find(GetParam().out), std::string::npos) << out;
  if (*GetParam().err) {
    EXPECT_NE(err.find(GetParam().err), std::string::npos) << err;
  } else {
    EXPECT_EQ(err, "");
  }
  EXPECT_FALSE(luacxx_line_editing());
  EXPECT_EQ(lua_gettop(S.L()), 0);
}

PromptCase const prompt_cases[] = {
    {"equals_prints", "=1+2\n", "lua> 3\nlua> \n", ""},
    {"continuation", "for i=1,2 do\nprint(i)\nend\n", "lua> >> >> 1\n2\nlua> \n", ""},
    {"error_goes_on", "error('bad')\n=5\n", "lua> lua> 5\n", "LuaState: stdin:1: bad"},
    {"print_error", "=setmetatable({}, {__tostring = function() error('no text') end})\n",
     "lua> lua> \n", "error calling `print'"},
    {"prompt_changed", "_PROMPT='new> '\n=1\n", "lua> new> 1\nnew> \n", ""},
    {"prompt2_changed", "_PROMPT2='... '\nx=\n4\n=x\n", "lua> lua> ... lua> 4\n", ""},
    // A line longer than any fixed buffer stays one statement.
    {"long_line", "=string.len('" + std::string(600, 'y') + "')\n", "lua> 600\n", ""},
    {"eof_in_statement", "for i=1,2 do\n", "lua> >> \n", ""},
    {"no_newline_at_end", "=7", "lua> 7\n", ""},
};

INSTANTIATE_TEST_SUITE_P(Inputs, Prompt, ::testing::ValuesIn(prompt_cases));

}  // namespace
