// The package table: static entries, bridges, a real plugin and refusals.
#include "stdsys/loader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "stdsys/tests/dbgcapture.h"
#include "vxtest/paths.h"

namespace {

// Drives the process-wide package table through the loader's calls and checks return values, table
// entries and exact log lines together, because a failed load leaves an entry too. Names enter the
// table by static registration, by registering a bridge that a later load falls back to, or by
// loading a shared library. Every test starts from a reset table with the loader-debug channel on
// and its output gathered in cap. The test with a real plugin may hand itself over to a child
// process whose library path includes the plugin directory.
class LoaderTest : public ::testing::Test {
 protected:
  DbgCapture cap;
  // The take() comes last so that lines logged while starting and resetting the loader are not in
  // cap.out when the test compares it as a whole.
  void SetUp() override {
    ld_init_loader();
    ldReset();
    dbgSet("loader-debug", 1);
    cap.take();
  }
  void TearDown() override {
    dbgSet("loader-debug", 0);
    ldReset();
  }
  // Adds up every entry with the name instead of stopping at the first, so repeated registrations
  // show as 2.
  static int count(const char* name) {
    int n = 0;
    for (const ModuleTableEntry& e : ModuleTable) n += std::strcmp(e.name, name) == 0;
    return n;
  }
};

TEST_F(LoaderTest, StaticEntriesAreNotDynamicAndMayRepeat) {
  EXPECT_EQ(ld_register_static("alpha"), 1);
  EXPECT_EQ(ld_register_static("alpha"), 1);
  EXPECT_EQ(count("alpha"), 2);
  EXPECT_FALSE(ldIsDynamic("alpha"));
  EXPECT_FALSE(ldIsDynamic("unknown"));
  EXPECT_EQ(cap.out,
            "loader-debug: package alpha statically loaded\n"
            "loader-debug: package alpha statically loaded\n");
  EXPECT_EQ(ld_init_loader(), 0);  // a second start keeps the table
  EXPECT_EQ(count("alpha"), 2);
}

TEST_F(LoaderTest, StaticEntryNeverReachesTheDynamicLoader) {
  ld_register_static("linked");
  // Drops the registration line, so that the comparison below sees just the two refusals.
  cap.take();
  EXPECT_EQ(ldGetSymbol("linked", "main"), nullptr);
  EXPECT_EQ(ldUnloadPackage("linked"), 0);
  EXPECT_EQ(cap.out,
            "loader-error: module linked not loaded\n"
            "loader-error: module linked not loaded\n");
  // An unknown name gets the same 0 as a static entry: the result does not tell the two apart.
  EXPECT_EQ(ldUnloadPackage("nobody"), 0);
}

int bridge_ok() { return 1; }
int bridge_fails() { return 0; }

struct LoadCase {
  const char* label;
  int (*bridge)();
  int status;
  const char* lines;  // after the loader's own error line for the missing library
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.label; }

class LoaderMissingLibrary : public LoaderTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoaderMissingLibrary, FallsBackToTheBridge) {
  const LoadCase& c = GetParam();
  if (c.bridge) {
    ASSERT_NE(ldRegisterBridge("ghostpkg", c.bridge), nullptr);
  }
  // The result is 1 in all three rows, even where the bridge succeeds, because the library itself
  // was not found. Whether the bridge loaded the package shows only in the entry's status, checked
  // below.
  EXPECT_EQ(ldLoadPackage("ghostpkg"), 1);
  EXPECT_EQ(cap.out.find("loader-error: while loading ghostpkg.so: ghostpkg.so: cannot open shared object file"),
            0u) << cap.out;
  EXPECT_NE(cap.out.find(c.lines), std::string::npos) << cap.out;
  // A bridge registered beforehand and the load share one entry, and a load without a bridge still
  // leaves one behind with status 0.
  ASSERT_EQ(count("ghostpkg"), 1);
  EXPECT_FALSE(ldIsDynamic("ghostpkg"));
  for (const ModuleTableEntry& e : ModuleTable) {
    if (std::strcmp(e.name, "ghostpkg") == 0) {
      EXPECT_EQ(e.status, c.status);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderMissingLibrary,
    ::testing::Values(
        LoadCase{"no_bridge", nullptr, 0, "loader-error: package ghostpkg  not loaded\n"},
        LoadCase{"bridge_loads", bridge_ok, 1,
                 "loader-debug: package ghostpkg not found, trying registered bridge\n"
                 "      loader: package ghostpkg  loaded\n"},
        LoadCase{"bridge_fails", bridge_fails, 0,
                 "loader-error: package ghostpkg: bridge() failed\n"
                 "loader-error: package ghostpkg  not loaded\n"}),
    [](const ::testing::TestParamInfo<LoadCase>& i) { return std::string(i.param.label); });

// The dynamic loader reads LD_LIBRARY_PATH once, at the start of a
// process: without the plugin directory on it, the test runs itself again
// in a child process that has it.
bool rerun_with_plugin_path(const char* test) {
  // Returns false when the caller should run the test body itself, true when a child has already
  // run it. The child finds the directory on its path, gets false here and goes on to the body.
  const char* path = std::getenv("LD_LIBRARY_PATH");
  if (path && std::strstr(path, vxtest::path("VX_PLUGIN_DIR").c_str())) return false;
  std::string env_path = std::string("LD_LIBRARY_PATH=") + vxtest::path("VX_PLUGIN_DIR");
  std::string filter = std::string("--gtest_filter=") + test;
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(&env_path[0]);
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, &filter[0], nullptr};
    execve(self, argv, envp.data());
    // Reached only if execve fails; 127 then makes the parent's exit status check fail. _exit also
    // keeps the forked copy from running the parent's exit handlers.
    _exit(127);
  }
  // The parent's own write end must be closed, or the read loop would never see the end of the
  // output.
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, n);
  close(fds[0]);
  int status = -1;
  // Waits only after the pipe is drained: a child with more output than the pipe holds would block
  // in its write and never exit.
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  // The exit status is not enough, since a filter that matches no test can also end with 0.
  EXPECT_NE(out.find("[  PASSED  ] 1 test."), std::string::npos) << out;
  return true;
}

TEST_F(LoaderTest, PluginLoadsRunsItsHooksAndUnloads) {
  // On true the results of the child are already recorded as this test's own, so the body must be
  // skipped.
  if (rerun_with_plugin_path("LoaderTest.PluginLoadsRunsItsHooksAndUnloads")) return;
  EXPECT_EQ(ldLoadPackage("testpkg"), 0);  // its init hook ran and said yes
  EXPECT_EQ(cap.out, "loader-debug: package testpkg loaded with initialization\n");
  EXPECT_TRUE(ldIsDynamic("testpkg"));
  auto answer = reinterpret_cast<int (*)()>(ldGetSymbol("testpkg", "testpkg_answer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  cap.take();
  EXPECT_EQ(ldGetSymbol("testpkg", "no_such_symbol"), nullptr);
  EXPECT_NE(cap.out.find("loader-debug: while searching symbol no_such_symbol: "), std::string::npos)
      << cap.out;
  int* exit_result = static_cast<int*>(ldGetSymbol("testpkg", "testpkg_exit_result"));
  ASSERT_NE(exit_result, nullptr);
  *exit_result = 0;  // the exit hook reports a failure
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // The hook's failure is reported on stderr but does not stop the unload, which still returns 1.
  EXPECT_EQ(ldUnloadPackage("testpkg"), 1);
  std::string out = ::testing::internal::GetCapturedStdout();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "testpkg: exit hook run\n");
  EXPECT_EQ(err, "ld: error while exiting package testpkg\nld: package testpkg unloaded\n");
  EXPECT_FALSE(ldIsDynamic("testpkg"));
  EXPECT_EQ(ldUnloadPackage("testpkg"), 0);
  // Loaded twice, unloaded once: the library is gone all the same.
  ldLoadPackage("testpkg");
  // dlopen counts its references to a library, so a second load may not leave one behind that a
  // single unload misses.
  ldLoadPackage("testpkg");
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ldUnloadPackage("testpkg"), 1);
  ::testing::internal::GetCapturedStdout();
  ::testing::internal::GetCapturedStderr();
  // RTLD_NOLOAD loads nothing and gives a handle only if the library is still in the process, so
  // null proves that it is gone.
  EXPECT_EQ(dlopen("testpkg.so", RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

TEST_F(LoaderTest, TooLongNamesAreRefusedNotCut) {
  // 63 letters are the most the table takes. 56 letters would fit it, yet ldLoadPackage refuses
  // such a name.
  std::string table_max(63, 'n'), too_long(64, 'n'), hook_too_long(56, 'h');
  EXPECT_EQ(ld_register_static(table_max.c_str()), 1);
  EXPECT_EQ(count(table_max.c_str()), 1);
  cap.take();
  EXPECT_EQ(ld_register_static(too_long.c_str()), 0);
  EXPECT_EQ(ldRegisterBridge(too_long.c_str(), bridge_ok), nullptr);
  EXPECT_EQ(ldLoadPackage(hook_too_long.c_str()), 1);
  // The one match is table_max itself; had the 64 letters been cut to 63, the count would be 2.
  EXPECT_EQ(count(too_long.substr(0, 63).c_str()), 1);  // nothing cut to fit
  EXPECT_EQ(count(hook_too_long.c_str()), 0);
  EXPECT_EQ(cap.out, "loader-error: package name " + too_long + " too long\n" +
                         "loader-error: package name " + too_long + " too long\n" +
                         "loader-error: package name " + hook_too_long + " too long\n");
}

TEST_F(LoaderTest, FullTableKeepsEntryZeroUnfound) {
  // Starts at 1 and so registers LD_TABLESIZE - 1 names, which uses up every entry but number 0.
  for (int i = 1; i < LD_TABLESIZE; ++i) ld_register_static(("p" + std::to_string(i)).c_str());
  cap.take();
  EXPECT_EQ(ld_register_static("late"), 1);
  EXPECT_EQ(cap.out, "loader-debug: package late statically loaded\n");
  EXPECT_EQ(count("late"), 0);
  EXPECT_NE(ldRegisterBridge("bridged", bridge_ok), nullptr);
  // The bridge is written to entry 0, the one the loop above left over.
  EXPECT_STREQ(ModuleTable[0].name, "bridged");
  EXPECT_FALSE(ldIsDynamic("bridged"));
  EXPECT_EQ(ldUnloadPackage("bridged"), 0);
}

TEST_F(LoaderTest, StatusListsNamedEntries) {
  ld_register_static("fpu");
  ldRegisterBridge("bridged", bridge_ok);
  cap.take();
  ldPrintStatus();
  // Names are right-aligned, so fpu has four more blanks before it than bridged. The word after
  // the name is stat for the static entry and nold for a bridge that was registered but not run.
  EXPECT_NE(cap.out.find("                           fpu stat hdl:"), std::string::npos) << cap.out;
  EXPECT_NE(cap.out.find("                       bridged nold hdl:"), std::string::npos) << cap.out;
}

}  // namespace
