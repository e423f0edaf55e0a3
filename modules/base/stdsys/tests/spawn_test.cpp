// Programs found on PATH and read through a pipe: the output arrives, each
// argument reaches the program as one word whatever it holds, and a missing
// program or a failing one is told apart from success.
#include "stdsys/spawn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

std::string read_all(FILE* f) {
  std::string out;
  char buf[256];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  return out;
}

TEST(Spawn, FindsProgramsOnPathOnly) {
  std::string sh = wFindExecutable("sh");
  ASSERT_FALSE(sh.empty());
  EXPECT_EQ(sh.substr(sh.size() - 3), "/sh");
  EXPECT_EQ(wFindExecutable(sh), sh) << "a name with a slash is taken as it stands";
  EXPECT_EQ(wFindExecutable("no-such-program-here"), "");
  EXPECT_EQ(wFindExecutable("/etc/passwd"), "") << "not executable";
  EXPECT_EQ(wFindExecutable(""), "");
}

TEST(Spawn, ReadsTheOutputWithArgumentsAsWords) {
  std::string word = "a b; $(touch nothing) 'q'";
  sysReadPipe p = sysReadPipeOpen(wFindExecutable("printf"), {"printf", "[%s]", word});
  ASSERT_NE(p.stream, nullptr);
  EXPECT_EQ(read_all(p.stream), "[" + word + "]");
  EXPECT_EQ(sysReadPipeClose(p), 0);
  EXPECT_EQ(p.stream, nullptr);
  EXPECT_NE(access("nothing", F_OK), 0);
}

TEST(Spawn, FailuresAreNotSuccess) {
  sysReadPipe missing = sysReadPipeOpen(wFindExecutable("no-such-program-here"), {"x"});
  EXPECT_EQ(missing.stream, nullptr);
  EXPECT_EQ(sysReadPipeClose(missing), -1);
  sysReadPipe failing = sysReadPipeOpen(wFindExecutable("sh"), {"sh", "-c", "echo out; exit 3"});
  ASSERT_NE(failing.stream, nullptr);
  EXPECT_EQ(read_all(failing.stream), "out\n");
  EXPECT_EQ(sysReadPipeClose(failing), 3);
}

}  // namespace
