// persist_demo run twice in a scratch directory: the settings file matches
// its golden copy and reads back, the macro plays back, and the thinned step
// sequence is found again by a fresh process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <vector>
#include <string>

#include "vxtest/tempdir.h"
#include "vxtest/paths.h"

namespace {

// Runs the demo on a directory; its standard output, "" when it failed.
std::string run_demo(std::string const& dir) {
  int fd[2];
  if (pipe(fd) != 0) return "";
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fd[1], STDOUT_FILENO);
    close(fd[0]);
    close(fd[1]);
    execl(vxtest::path("PERSIST_DEMO").c_str(), vxtest::path("PERSIST_DEMO").c_str(), dir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fd[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "";
}

std::string section(std::string const& out, std::string const& from, std::string const& to) {
  size_t a = out.find(from), b = out.find(to);
  if (a == std::string::npos || b == std::string::npos || b < a) return "(missing)";
  return out.substr(a, b - a);
}

// The assignments of a settings file, sorted: the interpreter's traversal
// order of the globals differs from run to run. An assignment begins at a line
// "name = " and takes the lines up to the next one; the closing empty line
// stands alone.
std::string sorted_assignments(std::string const& text) {
  static const std::regex start("^[A-Za-z_][A-Za-z0-9_]* = ");
  std::vector<std::string> blocks;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string line = text.substr(pos, end - pos);
    if (blocks.empty() || line == "\n" || std::regex_search(line, start))
      blocks.push_back(line);
    else
      blocks.back() += line;
    pos = end;
  }
  std::sort(blocks.begin(), blocks.end());
  std::string out;
  for (auto const& b : blocks) out += b;
  return out;
}

std::string listing(std::string const& dir) {
  std::string out;
  std::vector<std::string> names;
  for (auto const& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  for (auto const& n : names) out += n + " ";
  return out;
}

TEST(PersistDemo, TwoRunsKeepSettingsMacroAndSteps) {
  vxtest::TempDir tmp("persist_demo");
  std::string first = run_demo(tmp.path());
  ASSERT_FALSE(first.empty());
  std::string golden = vxtest::read_file(vxtest::path("FIXTURES") + "/demo.ini");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(sorted_assignments(vxtest::read_file(tmp.file("demo.ini"))), sorted_assignments(golden));
  EXPECT_NE(first.find("macro:\n"
                       "mcr_version(\"0.44\")\n"
                       "mcr_sig(\"P/A/b\")\n"
                       "mcr_sig(\"P/A/m\", 0.500000,-2.000000)\n"
                       "mcr_obj(\"P/x\", 2.5)\n"
                       "played: b 1, m 0.5,-2, x 2.5\n"),
            std::string::npos)
      << first;
  EXPECT_EQ(listing(tmp.file("run.lua.sdf")), "smart.sdi smart_3.dat smart_4.dat ");
  EXPECT_NE(first.find("steps: 2\n  position 1: step 4, addr_x 3\n  position 2: step 5, addr_x 4\n"),
            std::string::npos)
      << first;

  std::string second = run_demo(tmp.path());
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(section(second, "flag", "macro:"), section(first, "flag", "macro:"));
  EXPECT_NE(second.find("steps: 2\n  position 1: step 4, addr_x 3\n  position 2: step 5, addr_x 4\n"
                        "appended: step 6\n"),
            std::string::npos)
      << second;
}

}  // namespace
