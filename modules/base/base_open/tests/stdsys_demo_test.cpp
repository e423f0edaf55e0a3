// Runs stdsys_demo as a person would: twice in a scratch directory, and
// with a plugin found through LD_LIBRARY_PATH.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include "vxtest/tempdir.h"
#include "vxtest/paths.h"

namespace {

// status is the raw value from waitpid, not an exit code: 0 means a normal exit with code 0, and
// -1 stays when no pipe could be made.
struct DemoRun {
  std::string out;
  int status = -1;
};

// Starts the demo without a shell, in dir, with the given environment.
DemoRun run_demo(const std::string& dir, std::vector<std::string> args, std::vector<std::string> env) {
  int fds[2];
  DemoRun r;
  if (pipe(fds) != 0) return r;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    // _exit ends the child without running the exit handlers or flushing the stdio buffers that
    // fork copied from the test process. The codes 126 and 127 tell a failed chdir from a failed
    // execve.
    if (chdir(dir.c_str()) != 0) _exit(126);
    std::vector<char*> argv{const_cast<char*>(vxtest::path("STDSYS_DEMO").c_str())};
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // Only the given entries reach the demo; nothing is inherited from the test's own environment,
    // so a variable such as XDG_CONFIG_HOME is unset unless a test passes it.
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    execve(vxtest::path("STDSYS_DEMO").c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // The parent's copy of the write end has to go, or read would never report end of file and the
  // loop below would hang after the demo exits.
  close(fds[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) r.out.append(buf, n);
  close(fds[0]);
  // Waiting comes after the pipe is drained: a demo that writes more than the pipe holds would
  // block, and a wait before reading would then never return.
  waitpid(pid, &r.status, 0);
  return r;
}

std::string fixture(const char* name) {
  return vxtest::read_file(vxtest::path("STDSYS_FIXTURES") + "/" + name);
}

TEST(StdsysDemo, SortsLoadsTokenizesAndPassesItsMilestone) {
  vxtest::TempDir dir("demo");
  dir.write("sg_header.txt", fixture("sg_header.txt"));
  // x=a=b checks that a pair splits at its first equals sign: the expected line is pair (x,a=b).
  std::vector<std::string> args = {"-Dloader-debug", "-Dfpu", "-nohist", "level=3", "x=a=b",
                                   "sg_header.txt"};
  std::vector<std::string> env = {"HOME=" + dir.path() + "/h"};
  DemoRun first = run_demo(dir.path(), args, env);
  EXPECT_EQ(first.status, 0) << first.out;
  for (const std::string& line :
       {std::string("loader-debug: 0.44loader-debug: package fpu statically loaded\n"),
        std::string("loader-debug: package mathext statically loaded\n"),
        std::string("         fpu: exterior machine epsilon: 2.22044604925031308085e-16, bits=53\n"),
        std::string("         fpu: interior machine epsilon: 2.22044604925031308085e-16, bits=53\n"),
        std::string("switch nohist\n"), std::string("pair (level,3)\n"), std::string("pair (x,a=b)\n"),
        std::string("file sg_header.txt\ntoken \"SimplexGrid\"\ntoken \"2.0\"\n"),
        std::string("filePrefDir " + dir.path() + "/h/.config/"),
        std::string("   milestone: set milestone 000001 in milestones.idx\n")})
    EXPECT_NE(first.out.find(line), std::string::npos) << line << "---\n" << first.out;
  // The second run shares the directory of the first, so the milestones.idx left there turns "set"
  // into "passed".
  DemoRun second = run_demo(dir.path(), args, env);
  EXPECT_NE(second.out.find("   milestone: passed milestone 000001 in milestones.idx\n"
                            "comment: tokens read\n"),
            std::string::npos) << second.out;
  EXPECT_EQ(second.out.find("set milestone"), std::string::npos) << second.out;
}

// Every path below `dir`, relative to it, in sorted order ("d/" for a folder).
std::string tree(const std::string& dir) {
  std::string out;
  for (auto const& e : std::filesystem::recursive_directory_iterator(dir)) {
    std::string rel = std::filesystem::relative(e.path(), dir).string();
    out += rel + (e.is_directory() ? "/" : "") + "\n";
  }
  std::vector<std::string> lines;
  size_t at = 0;
  // Each entry ends in a newline, so no tail is lost. For "b\na/\n" the breaks at 1 and 4 give "b"
  // and "a/", which sort to "a/" and "b"; the directory iterator itself promises no order.
  for (size_t nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(out.substr(at, nl - at));
  std::sort(lines.begin(), lines.end());
  out.clear();
  for (auto const& l : lines) out += l + "\n";
  return out;
}

// What the demo leaves behind, as the README says: its milestone file in
// the working directory and the preference folder, empty, under
// XDG_CONFIG_HOME (else under HOME's .config).
TEST(StdsysDemo, WritesItsMilestoneAndAnEmptyPreferenceFolderOnly) {
  for (bool xdg : {true, false}) {
    vxtest::TempDir dir("demo");
    std::vector<std::string> env = {"HOME=" + dir.path() + "/h"};
    // HOME is set in both rounds, so this round also shows that XDG_CONFIG_HOME wins over it.
    if (xdg) env.push_back("XDG_CONFIG_HOME=" + dir.path() + "/cfg");
    DemoRun r = run_demo(dir.path(), {}, env);
    EXPECT_EQ(r.status, 0) << r.out;
    std::string const pref = xdg ? "cfg/" : "h/.config/";
    EXPECT_NE(r.out.find("filePrefDir " + dir.path() + "/" + pref +
                         "org.vixmoor.vandok2_skorvat2-0.44\n"),
              std::string::npos)
        << r.out;
    std::string want = "milestones.idx\n";
    // Parents are listed before their contents and both folder names sort before milestones.idx,
    // matching the order of tree(). The comparison is exact, so one extra file fails the test.
    std::string folders = xdg ? "cfg/\ncfg/org.vixmoor.vandok2_skorvat2-0.44/\n"
                              : "h/\nh/.config/\nh/.config/org.vixmoor.vandok2_skorvat2-0.44/\n";
    EXPECT_EQ(tree(dir.path()), folders + want) << xdg;
  }
}

TEST(StdsysDemo, UnreadableFileEndsWithStatusOne) {
  vxtest::TempDir dir("demo");
  DemoRun r = run_demo(dir.path(), {"missing.txt"}, {"HOME=" + dir.path()});
  // The exit code is only meaningful after a normal exit, hence WIFEXITED first; a death by signal
  // fails the check.
  EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1) << r.out;
  EXPECT_NE(r.out.find("ErrorMsg at stdsys: unable to open file missing.txt"), std::string::npos) << r.out;
}

// Each of the lines must occur somewhere in the output; their order is not checked.
struct PluginCase {
  const char* label;
  const char* package;
  std::vector<std::string> lines;
};

void PrintTo(const PluginCase& c, std::ostream* os) { *os << c.label; }

class StdsysDemoPlugin : public ::testing::TestWithParam<PluginCase> {};

TEST_P(StdsysDemoPlugin, LoadsThroughTheLibraryPath) {
  const PluginCase& c = GetParam();
  vxtest::TempDir dir("demo");
  DemoRun r = run_demo(dir.path(), {std::string("load=") + c.package},
                   {"HOME=" + dir.path(), std::string("LD_LIBRARY_PATH=") + vxtest::path("VX_PLUGIN_DIR")});
  // A package that cannot be loaded is reported but still leaves status 0, unlike an unreadable
  // file.
  EXPECT_EQ(r.status, 0) << r.out;
  for (const std::string& line : c.lines)
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "---\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StdsysDemoPlugin,
    ::testing::Values(
        PluginCase{"present",
                   "testpkg",
                   {"package testpkg: status 2 (dyn)\n", "symbol testpkg_answer found: 42\n",
                    "testpkg: exit hook run\n", "ld: package testpkg unloaded\n"}},
        PluginCase{"missing",
                   "nopkg",
                   {"loader-error: while loading nopkg.so: nopkg.so: cannot open shared object file",
                    "loader-error: package nopkg  not loaded\n", "package nopkg: status 0 (nold)\n"}}),
    [](const ::testing::TestParamInfo<PluginCase>& i) { return std::string(i.param.label); });

}  // namespace
