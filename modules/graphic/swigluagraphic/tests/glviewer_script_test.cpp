// A script under bin/ldf drives a first-generation viewer on the X server:
// pictures as created, after a state file and with the box hidden, each
// compared with its EPS twin; and the same commands in batch mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vxtest/paths.h"
#include "vxtest/tempdir.h"
#include "wincxx/tests/pictures.h"

namespace {

// Runs the script in `dir` (its working directory) with a configuration
// directory of its own; the exit status.
int run_script(vxtest::TempDir const& dir, std::string const& script) {
  std::string lua = dir.write("script.lua", script);
  pid_t pid = fork();
  // The child leaves only through exec or _exit, so it never runs on into the test framework's
  // copy of the process. 126 reports a failed chdir and 127 a failed exec; either one fails the
  // callers' comparison with 0.
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0)
      _exit(126);
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    execl(vxtest::path("LDF_PROGRAM").c_str(), "ldf", lua.c_str(), (char*)nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A script killed by a signal gives -1, so a crash fails the same check as a nonzero exit
  // status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// All three channels must be below 100: the plane's grey of about 210 is not dark, and neither is
// pure red.
bool dark(Raster const& r, int x, int y) {
  Rgb c = r.at(x, y);
  return c.r < 100 && c.g < 100 && c.b < 100;
}

int dark_count(Raster const& r) {
  int n = 0;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) n += dark(r, x, y);
  return n;
}

// The dark pixels of a that have no dark pixel of b within two pixels.
int strays(Raster const& a, Raster const& b) {
  // The count looks one way only: extra dark pixels in b go unseen, so the test calls this with
  // the pictures both ways round. A dark (10, 10) in a is matched by a dark (12, 12) in b but not
  // by (13, 10).
  int n = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      if (!dark(a, x, y))
        continue;
      bool near = false;
      for (int dy = -2; dy <= 2 && !near; ++dy)
        for (int dx = -2; dx <= 2 && !near; ++dx) {
          int u = x + dx, v = y + dy;
          // The range tests come first, so dark() is asked for no pixel outside b, whose size may
          // differ from a's.
          near = u >= 0 && v >= 0 && u < b.w && v < b.h && dark(b, u, v);
        }
      n += !near;
    }
  return n;
}

// What is hidden adds up: p1 has everything, p2 has lost plane and tics to hide.glv and its labels
// and title to the empty strings, which leaves the box, and p3 loses the box as well.
const char* const tour =
    "local g = mgraphic\n"
    "local v = g.glvCreate(0, 0, 400, 300, 'tour')\n"
    "g.glvAddPreDefMouseControl(v, 'plane')\n"
    "g.glvSetVolume3D(v, 0, 1, 0, 2, 0, 1)\n"
    "g.glvSetTitle(v, 'Tour 100%% %s')\n"
    "g.glvShow()\n"
    "g.glvDumpPPM(v, 'p1.ppm')\n"
    "g.glvDumpEPS(v, 'p1.eps')\n"
    "g.glvRestoreState(v, 'hide.glv')\n"
    "for k = 1, 4 do g.glvSetAxisLabel(v, k, '') end\n"
    "g.glvSetTitle(v, '')\n"
    "g.glvRefreshObject(v)\n"
    "g.glvShow()\n"
    "g.glvDumpPPM(v, 'p2.ppm')\n"
    "g.glvDumpEPS(v, 'p2.eps')\n"
    "g.glvRestoreState(v, 'box.glv')\n"
    "g.glvRefreshObject(v)\n"
    "g.glvShow()\n"
    "g.glvDumpPPM(v, 'p3.ppm')\n"
    "g.glvDumpEPS(v, 'p3.eps')\n"
    "g.glvSaveState(v, 'end.glv')\n";

TEST(GlViewerScript, PicturesFollowTheStateFile) {
  vxtest::TempDir dir("glviewer_script");
  dir.write("hide.glv", "[View]\nHide_Plane 1\nHide_Tics 1\n");
  dir.write("box.glv", "[View]\nHide_Box 1\n");
  ASSERT_EQ(run_script(dir, tour), 0);
  Raster p[4];
  for (int k = 1; k <= 3; ++k) {
    p[k] = ppm_raster(vxtest::read_file(dir.file("p" + std::to_string(k) + ".ppm")));
    ASSERT_EQ(p[k].w, 322) << k;
    ASSERT_EQ(p[k].h, 274) << k;
  }
  // (161, 137) is half of 322 x 274, a point where the plane shows in p1 and the background in p2.
  Rgb centre = p[1].at(161, 137);
  EXPECT_NEAR(centre.r, 210, 4);
  EXPECT_NEAR(centre.g, 210, 4);
  int title = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) title += dark(p[1], x, y);
  EXPECT_GT(title, 20);
  EXPECT_GT(p[2].at(161, 137).r, 250) << "the plane is hidden";
  // The skip returns at once, so the checks after it, those on p3 and end.glv included, run only
  // where the EPS picture could be read.
  Raster eps = eps_raster(dir.file("p2.eps"), dir.file("e2.ppm"), 322);
  if (eps.w == 0)
    GTEST_SKIP() << "gs is needed to read the EPS picture";
  ASSERT_EQ(eps.w, 322);
  ASSERT_EQ(eps.h, 274);
  // Two blank pictures would have no strays either; this makes sure that p2 has lines to compare.
  EXPECT_GT(dark_count(p[2]), 100);
  EXPECT_EQ(strays(p[2], eps), 0);
  EXPECT_EQ(strays(eps, p[2]), 0);
  EXPECT_EQ(dark_count(p[3]), 0);
  std::string state = vxtest::read_file(dir.file("end.glv"));
  EXPECT_NE(state.find("Hide_Box 1\n"), std::string::npos);
  // box.glv names only Hide_Box, so finding Hide_Tics shows that restoring it kept what hide.glv
  // had set.
  EXPECT_NE(state.find("Hide_Tics 1\n"), std::string::npos);
}

// A script asks for the encoder's defaults with nil for the parameter text
// (and with an empty one): both parameter files begin with the default block.
TEST(GlViewerScript, MovieParametersDefaultForNilAndEmpty) {
  vxtest::TempDir dir("glviewer_movie");
  mkdir(dir.file("bin").c_str(), 0700);
  // The fake encoder copies its first argument, the parameter file, to a name ending in .seen, and
  // reads its input to the end so that a writer meets no broken pipe.
  std::string encoder = dir.write("bin/mpeg_encode", "#!/bin/sh\ncp \"$1\" \"$1.seen\"\ncat > /dev/null\n");
  chmod(encoder.c_str(), 0700);
  // Copied into a string, as the setenv below may invalidate what getenv returned.
  std::string old_path = getenv("PATH") ? getenv("PATH") : "";
  // The folder goes in front so that the fake encoder is found first; the child forked by
  // run_script inherits this PATH.
  setenv("PATH", (dir.file("bin") + ":" + old_path).c_str(), 1);
  int status = run_script(dir,
                          "local g = mgraphic\n"
                          "local v = g.glvCreate(0, 0, 300, 200, 'movie')\n"
                          "g.glvSetVolume3D(v, 0, 1, 0, 1, 0, 1)\n"
                          "g.glvShow()\n"
                          "for _, p in ipairs({{'nil', nil}, {'empty', ''}}) do\n"
                          "  g.glvStartMPEGRecording(v, p[1], p[2])\n"
                          "  g.glvDumpMPEG(v)\n"
                          "  g.glvStopMPEGRecording(v)\n"
                          "end\n");
  // Put back before the ASSERT_EQ, which leaves the test when it fails.
  setenv("PATH", old_path.c_str(), 1);
  ASSERT_EQ(status, 0);
  for (const char* name : {"nil", "empty"}) {
    std::string seen = vxtest::read_file(dir.file(std::string(name) + ".param.seen"));
    EXPECT_EQ(seen.rfind("PATTERN  IBBPBBPBBPBBPBB\nGOP_SIZE  30\n", 0), 0u) << name << ": " << seen;
    EXPECT_NE(seen.find("REFERENCE_FRAME\tORIGINAL\nBASE_FILE_FORMAT\tPNM\n"), std::string::npos) << name;
  }
}

TEST(GlViewerScript, BatchModeMakesNoWindowAndNoFile) {
  vxtest::TempDir dir("glviewer_batch");
  // Nobody closes a window here, so the script can end with 0 only if glvWait returns by itself in
  // batch mode.
  ASSERT_EQ(run_script(dir,
                       "local g = mgraphic\n"
                       "g.glvSetBatch(1)\n"
                       "local v = g.glvCreate(0, 0, 400, 300, 'batch')\n"
                       "g.glvSetVolume3D(v, 0, 1, 0, 1, 0, 1)\n"
                       "g.glvSetTitle(v, 'none')\n"
                       "g.glvShow()\n"
                       "g.glvWait()\n"
                       "g.glvSaveState(v, 's.glv')\n"
                       "g.glvDumpPPM(v, 'p.ppm')\n"
                       "local f = io.open('dim.txt', 'w')\n"
                       "f:write(g.glvGetDim(v), ' ', g.glvBatch())\n"
                       "f:close()\n"),
            0);
  EXPECT_EQ(vxtest::read_file(dir.file("dim.txt")), "0 1");
  EXPECT_TRUE(vxtest::read_file(dir.file("s.glv")).empty());
  EXPECT_TRUE(vxtest::read_file(dir.file("p.ppm")).empty());
}

}  // namespace
