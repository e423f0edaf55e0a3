// scripts/with-xvfb.sh gives each run a virtual X server of its own: runs
// started together see different displays of the sizes they asked for, the
// command's status comes back, the server is gone afterwards, and a server
// that cannot start is reported instead of leaving the command without one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

// Runs the wrapper with the server arguments and the shell command; its
// standard output and error go to out. Returns the exit status.
int with_xvfb(std::string const& server, std::string const& command, std::string const& out,
              bool background = false) {
  std::string cmd = "'" + vxtest::path("WITH_XVFB") + "' -s '" + server + "' bash -c '" + command +
                    "' >'" + out + "' 2>&1";
  if (background) cmd = "(" + cmd + "; echo $? >'" + out + ".status') &";
  int st = std::system(cmd.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

TEST(WithXvfb, RunsStartedTogetherHaveTheirOwnServers) {
  vxtest::TempDir dir("with_xvfb");
  // Run a holds its server until run b, started while a's server is up, has
  // asked its own (each wait gives up after 60 s).
  std::string a_up = dir.file("a.up"), b_done = dir.file("b.done");
  auto waiting = [](std::string const& file) {
    return "for i in $(seq 600); do [ -e " + file + " ] && break; sleep 0.1; done";
  };
  std::string show = "echo $DISPLAY; xdotool getdisplaygeometry";
  with_xvfb("-screen 0 640x480x24", show + "; touch " + a_up + "; " + waiting(b_done), dir.file("a"),
            true);
  int status = with_xvfb("-screen 0 800x600x24", waiting(a_up) + "; " + show + "; touch " + b_done,
                         dir.file("b"));
  ASSERT_EQ(status, 0) << vxtest::read_file(dir.file("b"));
  ASSERT_EQ(std::system(("while [ ! -s '" + dir.file("a.status") + "' ]; do sleep 0.1; done").c_str()), 0);
  EXPECT_EQ(trimmed(vxtest::read_file(dir.file("a.status"))), "0");
  std::string a = vxtest::read_file(dir.file("a")), b = vxtest::read_file(dir.file("b"));
  EXPECT_NE(a.find("640 480"), std::string::npos) << a;
  EXPECT_NE(b.find("800 600"), std::string::npos) << b;
  EXPECT_NE(a.substr(0, a.find('\n')), b.substr(0, b.find('\n')));
}

TEST(WithXvfb, ReturnsTheStatusAndStopsTheServer) {
  vxtest::TempDir dir("with_xvfb");
  // The server is known by the folder of its cookie, which no other run
  // shares: its display number may be taken by another run the moment it
  // is free, so the number's socket proves nothing.
  int status = with_xvfb("-screen 0 640x480x24", "dirname \"$XAUTHORITY\"; exit 7", dir.file("out"));
  EXPECT_EQ(status, 7);
  std::string folder = trimmed(vxtest::read_file(dir.file("out")));
  ASSERT_FALSE(folder.empty());
  // The bracket keeps pgrep's own shell, whose line holds the pattern, out.
  EXPECT_NE(std::system(("pgrep -f '" + folder + "/[s]erver-auth' >/dev/null").c_str()), 0)
      << "the server of " << folder << " still runs";
}

TEST(WithXvfb, ReportsAServerThatDoesNotStart) {
  vxtest::TempDir dir("with_xvfb");
  int status = with_xvfb("-no-such-option", "echo command-ran", dir.file("out"));
  std::string out = vxtest::read_file(dir.file("out"));
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("the virtual X server did not start"), std::string::npos) << out;
  EXPECT_EQ(out.find("command-ran"), std::string::npos) << out;
}

}  // namespace
