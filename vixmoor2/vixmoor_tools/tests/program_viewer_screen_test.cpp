// The program as a user starts it: the built binary on the test's X
// display, waited for by its window title, the screen read back, the view
// state left behind and what the Lua prompt printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>

#include "vxtest/paths.h"
#include "vxtest/tempdir.h"
#include "wincxx/wincximg.h"

namespace {

struct ScreenCase {
  const char* name;
  const char* args;   // after the program's name
  const char* title;  // the window waited for
  bool legend;        // the cube's six marker colours on the screen
  bool go_on;         // the interaction toolbox's continue button is pressed
  const char* out;    // on the standard output; null: not checked
  const char* lua = "print(p.pointlistlen)\n";  // the lines piped to the prompt
};

void PrintTo(ScreenCase const& c, std::ostream* os) { *os << c.name; }

// Shell lines (test-only: the lines are the test's own), run in `dir`;
// true when they exit with 0.
bool sh(vxtest::TempDir const& dir, std::string const& lines) {
  return std::system(("cd '" + dir.path() + "' && " + lines).c_str()) == 0;
}

// Shell lines that run `cmd` on the mapped window titled `title`, looked up
// at that moment ("$w" in `cmd`), never by an id taken earlier: the toolkit
// may replace a window while it places it. A window gone between the
// lookup and its use is looked up again.
std::string at_window(std::string const& title, std::string const& cmd) {
  return "for try in 1 2 3; do w=$(timeout 30 xdotool search --sync --onlyvisible --name '^" + title +
         "$' | tail -n 1); test -n \"$w\" && " + cmd + " && break; sleep 1; done";
}

// The program started in the background with the piped Lua line; true once
// a window with the case's title is there.
bool start_program(vxtest::TempDir const& dir, ScreenCase const& c) {
  dir.write("in.lua", c.lua);
  return sh(dir, "export XDG_CONFIG_HOME=\"$PWD/config\"; '" + vxtest::path("VIXMOOR") + "' " +
                     c.args + " <in.lua >out.txt 2>&1 & echo $! >pid; "
                     "for try in 1 2 3; do timeout 60 xdotool search --sync --name '^" + c.title +
                     "$' | head -n 1 >win; test -s win && break; sleep 1; done; test -s win");
}

// Pixels of the picture within ±2 of each channel of `rgb`.
int count_near(wImg const& img, const int rgb[3]) {
  int n = 0, channels = img.type ? img.type->channels : 3;
  for (int y = 0; y < img.height; y++)
    for (int x = 0; x < img.width; x++) {
      const unsigned char* q = img.data + y * img.row_stride + x * img.column_stride;
      bool near = channels >= 3;
      for (int i = 0; near && i < 3; i++)
        near = std::abs(q[i] - rgb[i]) <= 2;
      n += near;
    }
  return n;
}

// The hues of a series of six, marker by marker.
const int legend_colours[6][3] = {{201, 29, 29}, {29, 201, 29},  {29, 29, 201},
                                  {201, 143, 29}, {29, 201, 143}, {143, 29, 201}};

// The screen, taken again while the six colours are not all on it (a slow
// build draws its first frames late), at most for a minute.
Ptr<wImg> screen(vxtest::TempDir const& dir, bool legend) {
  Ptr<wImg> shot;
  for (int tries = 0; tries < 60; tries++) {
    sh(dir, "sleep 1; import -window root shot.png");
    shot = wImgLoadPNG(dir.file("shot.png").c_str());
    bool all = bool(shot);
    for (int i = 0; all && i < 6; i++)
      all = count_near(*shot, legend_colours[i]) > 20;
    if (all || (shot && !legend && tries >= 2))
      break;
  }
  return shot;
}

// The standard output, read again until it holds `text`, at most for a minute.
std::string output_with(vxtest::TempDir const& dir, const char* text) {
  std::string out;
  for (int tries = 0; tries < 60; tries++) {
    out = vxtest::read_file(dir.file("out.txt"));
    if (out.find(text) != std::string::npos)
      break;
    sh(dir, "sleep 1");
  }
  return out;
}

class ProgramViewerScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(ProgramViewerScreen, WindowScreenAndState) {
  ScreenCase const& c = GetParam();
  vxtest::TempDir dir("program_viewer_screen");
  sh(dir, "cp '" + vxtest::path("VX2SAMPLES") + "/cube.poly' .");
  bool started = start_program(dir, c);
  Ptr<wImg> shot = started ? screen(dir, c.legend) : Ptr<wImg>();
  std::string out;
  if (shot && c.go_on) {
    // The continue button is the first one of the toolbox column. The
    // window is looked up again: a slow start (the sanitizer build) can
    // replace the one found first while the view state is restored.
    sh(dir, at_window(c.title, "xdotool mousemove --window \"$w\" 45 53 click 1"));
  }
  if (c.out)
    out = output_with(dir, c.out);
  sh(dir, "kill $(cat pid)");
  ASSERT_TRUE(started) << "no window titled " << c.title << "\n"
                       << vxtest::read_file(dir.file("out.txt"));
  ASSERT_TRUE(shot) << "no screenshot";
  for (int i = 0; i < 6; i++) {
    int n = count_near(*shot, legend_colours[i]);
    if (c.legend) {
      EXPECT_GT(n, 20) << "marker " << i + 1;
    } else {
      EXPECT_EQ(n, 0) << "marker " << i + 1;
    }
  }
  EXPECT_TRUE(std::ifstream(dir.file("config/org.vixmoor.vandok2_skorvat2-0.44/vixmoor21.ini")).good())
      << "no view state";
  if (c.out) {
    EXPECT_NE(out.find(c.out), std::string::npos) << out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerScreen,
    testing::Values(ScreenCase{"cube", "cube.poly", "Vixmoor - cube.poly", true, false, nullptr},
                    ScreenCase{"no_file", "", "Vixmoor", false, false, nullptr},
                    ScreenCase{"prompt_after_continue", "-i cube.poly", "Vixmoor - cube.poly",
                               true, true, "vixmoor>8\n"},
                    // The help the model's messages name exists.
                    ScreenCase{"help_named_by_a_message", "-i cube.poly", "Vixmoor - cube.poly",
                               true, true, "p:set(\"draw\", kind)",
                               "p:set(\"bogus\", \"1\")\nhelp(\"set\")\n"}),
    [](testing::TestParamInfo<ScreenCase> const& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- termination

struct TermCase {
  const char* name;
  const char* args;
  bool go_on;  // the continue button is pressed: the prompt waits for a line
  const char* signal = "TERM";  // the request sent; null: Escape on the main window closes it
  const char* status = "143\n";
  bool terminal = false;  // the Lua terminal is open and holds the output
  // Typed into the terminal, made interactive, before the request: a chunk
  // that runs on. The viewer is moved first; the state keeps its place.
  const char* command = nullptr;
};

void PrintTo(TermCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerTerminated : public testing::TestWithParam<TermCase> {};

const char* const state_file = "config/org.vixmoor.vandok2_skorvat2-0.44/vixmoor21.ini";

// The marker of the view state file ("opened", "closed"), read again while
// the file is being written (empty or without one), at most for ten seconds.
std::string state_marker(vxtest::TempDir const& dir) {
  const std::string key = "LuaStatePersistent_ini_state = \"";
  for (int tries = 0; tries < 50; tries++) {
    std::string text = vxtest::read_file(dir.file(state_file));
    size_t at = text.find(key);
    size_t end = at == std::string::npos ? at : text.find('"', at + key.size());
    if (end != std::string::npos)
      return text.substr(at + key.size(), end - at - key.size());
    sh(dir, "sleep 0.2");
  }
  return "";
}

// A termination request ends the program as a user's close does: the view
// state is written and marked closed, so the next start asks nothing; the
// status says which signal asked for the end. A close of the last window
// while a terminal command runs ends the command with the program. The program starts with each
// signal's default action, as from a terminal (a background job of a shell
// would have SIGINT ignored).
TEST_P(ProgramViewerTerminated, LeavesTheViewStateClosed) {
  TermCase const& c = GetParam();
  vxtest::TempDir dir("program_viewer_term");
  sh(dir, "cp '" + vxtest::path("VX2SAMPLES") + "/cube.poly' . && mkfifo in");
  // The prompt's input stays open (and empty) while the writer sleeps.
  bool started = sh(dir, "export XDG_CONFIG_HOME=\"$PWD/config\"; "
                         "{ sleep 120 >in 2>/dev/null </dev/null & echo $! >writer; }; "
                         "{ env --default-signal '" + vxtest::path("VIXMOOR") + "' " + c.args +
                         " <in >out.txt 2>err.txt & echo $! >pid; wait $!; echo $? >status; } & "
                         "for try in 1 2 3; do timeout 60 xdotool search --sync --name "
                         "'^Vixmoor - cube.poly$' | head -n 1 >win; test -s win && break; "
                         "sleep 1; done; test -s win");
  std::string before = state_marker(dir);
  if (started && c.go_on) {
    sh(dir, "sleep 1; " + at_window("Vixmoor - cube.poly", "xdotool mousemove --window \"$w\" 45 53 click 1"));
    output_with(dir, "vixmoor>");
  }
  if (started && c.terminal) {
    // A key sent while the window is still busy drawing can be lost: it is
    // sent again, only while no terminal has come.
    EXPECT_TRUE(sh(dir, "for again in 1 2 3; do xdotool search --name '^Lua Terminal$' >/dev/null && break; " +
                        at_window("Vixmoor - cube.poly", "xdotool mousemove --window \"$w\" 300 250 key ctrl+i") +
                        "; timeout 20 xdotool search --sync --name '^Lua Terminal$' >/dev/null && break; done; "
                        "xdotool search --name '^Lua Terminal$' >/dev/null"));
  }
  if (started && c.command) {
    // The chunk first leaves a mark in the test folder: the request is sent
    // once it runs, however long the keys take to arrive. The program takes
    // its events in order, so the terminal is interactive when they come.
    std::string chunk = std::string("io.open(\"running\", \"w\"):close() ") + c.command;
    sh(dir, at_window("Vixmoor - cube.poly", "xdotool windowmove \"$w\" 210 160") + "; " +
                at_window("Lua Terminal", "xdotool mousemove --window \"$w\" 20 25 click 1") + "; " +
                at_window("Lua Terminal", "xdotool mousemove --window \"$w\" 100 150 click 1 type '" +
                                              chunk + "'") +
                "; " + at_window("Lua Terminal", "xdotool key --window \"$w\" Return") +
                "; for try in $(seq 300); do test -e running && break; sleep 0.2; done");
    EXPECT_TRUE(std::ifstream(dir.file("running")).good()) << "the chunk did not start";
  }
  std::string request = c.signal ? std::string("kill -") + c.signal + " $(cat pid)"
                                 : at_window("Vixmoor - cube.poly",
                                             "xdotool mousemove --window \"$w\" 300 180 click 1 key Escape");
  sh(dir, "sleep 1; " + request +
              "; for try in $(seq 100); do test -s status && break; "
              "sleep 0.2; done; kill $(cat writer)");
  ASSERT_TRUE(started) << vxtest::read_file(dir.file("out.txt"));
  EXPECT_EQ(before, "opened");
  EXPECT_EQ(vxtest::read_file(dir.file("status")), c.status) << vxtest::read_file(dir.file("err.txt"));
  EXPECT_EQ(state_marker(dir), "closed");
  EXPECT_NE(vxtest::read_file(dir.file(state_file)).find("cube.poly"), std::string::npos)
      << "the viewer's settings are kept";
  if (c.command) {
    std::string state = vxtest::read_file(dir.file(state_file));
    EXPECT_NE(state.find("x=210"), std::string::npos) << "the window's place is kept\n" << state;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerTerminated,
    testing::Values(TermCase{"viewer", "cube.poly", false},
                    TermCase{"waiting_for_continue", "-i cube.poly", false},
                    TermCase{"at_the_prompt", "-i cube.poly", true},
                    TermCase{"ctrl_c", "cube.poly", false, "INT", "130\n"},
                    TermCase{"ctrl_c_at_the_prompt", "-i cube.poly", true, "INT", "130\n"},
                    TermCase{"hang_up", "cube.poly", false, "HUP", "129\n"},
                    TermCase{"terminal_open", "cube.poly", false, "TERM", "143\n", true},
                    TermCase{"ctrl_c_terminal_open", "cube.poly", false, "INT", "130\n", true},
                    TermCase{"terminal_endless_loop", "cube.poly", false, "TERM", "143\n", true,
                             "while true do end"},
                    TermCase{"hang_up_endless_loop", "cube.poly", false, "HUP", "129\n", true,
                             "while true do local t = {} end"},
                    TermCase{"closed_during_endless_loop", "cube.poly", false, nullptr, "0\n", true,
                             "while true do end"},
                    TermCase{"closed_during_loop_in_pcall", "cube.poly", false, nullptr, "0\n", true,
                             "while true do pcall(function() while true do end end) end"}),
    [](testing::TestParamInfo<TermCase> const& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- settings folder

struct FolderCase {
  const char* name;
  const char* setup;   // shell lines run in the test folder first
  const char* env;     // the program's environment, in shell
  const char* folder;  // the settings folder named, below the test folder
  const char* reason;
};

void PrintTo(FolderCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerNoSettingsFolder : public testing::TestWithParam<FolderCase> {};

// A settings folder that cannot be made costs the settings only: one line on
// standard error names the folder and the reason, the window opens on the
// file, and no settings file is written anywhere, the working folder
// included.
TEST_P(ProgramViewerNoSettingsFolder, StartsWithTheFileAndSaysSoOnce) {
  FolderCase const& c = GetParam();
  vxtest::TempDir dir("program_viewer_nofolder");
  sh(dir, "cp '" + vxtest::path("VX2SAMPLES") + "/cube.poly' . && " + c.setup);
  bool started = sh(dir, std::string(c.env) + "; { '" + vxtest::path("VIXMOOR") +
                             "' cube.poly </dev/null >out.txt 2>err.txt & echo $! >pid; "
                             "wait $!; echo $? >status; } & "
                             "for try in 1 2 3; do timeout 30 xdotool search --sync "
                             "--name '^Vixmoor - cube.poly$' | head -n 1 >win; "
                             "test -s win && break; sleep 1; done; test -s win");
  sh(dir, "sleep 1; kill -TERM $(cat pid); for try in $(seq 100); do test -s status && break; "
          "sleep 0.2; done");
  std::string err = vxtest::read_file(dir.file("err.txt"));
  ASSERT_TRUE(started) << "no window\n" << err << vxtest::read_file(dir.file("out.txt"));
  std::string line = "Warning:  settings folder " + dir.path() + "/" + c.folder +
                     " cannot be used (" + c.reason + "); settings will not be saved.\n";
  size_t at = err.find(line);
  EXPECT_NE(at, std::string::npos) << err;
  EXPECT_EQ(err.find("settings folder", at + line.size()), std::string::npos) << "said twice\n" << err;
  EXPECT_EQ(vxtest::read_file(dir.file("status")), "143\n") << err;
  EXPECT_FALSE(sh(dir, "find . -name '*.ini' | grep -q .")) << "a settings file was written";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerNoSettingsFolder,
    testing::Values(
        FolderCase{"config_home_is_a_file", "echo x >config", "export XDG_CONFIG_HOME=\"$PWD/config\"",
                   "config/org.vixmoor.vandok2_skorvat2-0.44", "Not a directory"},
        FolderCase{"config_home_below_a_file", "echo x >config",
                   "export XDG_CONFIG_HOME=\"$PWD/config/sub\"",
                   "config/sub/org.vixmoor.vandok2_skorvat2-0.44", "Not a directory"},
        FolderCase{"no_home", "true", "unset XDG_CONFIG_HOME; export HOME=\"$PWD/nohome\"",
                   "nohome/.config/org.vixmoor.vandok2_skorvat2-0.44", "No such file or directory"},
        FolderCase{"config_home_dangling_link", "ln -s missing config",
                   "export XDG_CONFIG_HOME=\"$PWD/config\"", "config/org.vixmoor.vandok2_skorvat2-0.44",
                   "No such file or directory: a link to nothing"}),
    [](testing::TestParamInfo<FolderCase> const& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- stored states

struct StoredCase {
  const char* name;
  const char* viewer;  // the viewer's table in the stored view state
  const char* out;     // a line the program prints; null: not checked
};

void PrintTo(StoredCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerStoredState : public testing::TestWithParam<StoredCase> {};

// A stored view state the program did not write itself never keeps the
// viewer from opening: it opens on the file within 30 s, within the screen,
// with no error report.
TEST_P(ProgramViewerStoredState, OpensWithinTheScreen) {
  StoredCase const& c = GetParam();
  vxtest::TempDir dir("program_viewer_stored");
  sh(dir, "cp '" + vxtest::path("VX2SAMPLES") + "/cube.poly' . && mkdir -p "
          "config/org.vixmoor.vandok2_skorvat2-0.44");
  dir.write("config/org.vixmoor.vandok2_skorvat2-0.44/vixmoor21.ini",
            std::string("LuaStatePersistent_ini_state = \"closed\"\nviewer_1 = ") + c.viewer +
                "\n");
  bool started = sh(dir, "export XDG_CONFIG_HOME=\"$PWD/config\"; '" + vxtest::path("VIXMOOR") +
                             "' cube.poly </dev/null >out.txt 2>&1 & echo $! >pid; "
                             "for try in 1 2 3; do timeout 30 xdotool search --sync "
                             "--name '^Vixmoor - cube.poly$' | head -n 1 >win; "
                             "test -s win && break; sleep 1; done; test -s win");
  // The window is looked up again once it has settled: the toolkit may
  // replace the first window of that name while it places it. A shared
  // virtual X server busy with other tests can refuse a connection for a
  // moment, so the lookups are tried again before the test gives up.
  sh(dir, "sleep 2; " + at_window("Vixmoor - cube.poly", "xdotool getwindowgeometry --shell \"$w\" >geo") +
              "; xdotool getdisplaygeometry | { read w h; echo SW=$w; echo SH=$h; } >>geo");
  std::string out = c.out ? output_with(dir, c.out) : vxtest::read_file(dir.file("out.txt"));
  sh(dir, "kill $(cat pid)");
  ASSERT_TRUE(started) << "no window\n" << vxtest::read_file(dir.file("out.txt"));
  std::string geo = vxtest::read_file(dir.file("geo"));
  auto num = [&](const char* k) {
    size_t at = geo.find(std::string(k) + "=");
    return at == std::string::npos ? -1 : std::atoi(geo.c_str() + at + std::strlen(k) + 1);
  };
  ASSERT_GT(num("SW"), 0) << geo;
  EXPECT_GE(num("X"), 0) << geo;
  EXPECT_GE(num("Y"), 0) << geo;
  EXPECT_LE(num("X") + num("WIDTH"), num("SW")) << geo;
  EXPECT_LE(num("Y") + num("HEIGHT"), num("SH")) << geo;
  EXPECT_EQ(out.find("ErrorMsg"), std::string::npos) << out;
  if (c.out) {
    EXPECT_NE(out.find(c.out), std::string::npos) << out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerStoredState,
    testing::Values(
        StoredCase{"huge_window", "{ win_main_pos = { x = 1, y = 20, w = 99999, h = 99999 } }",
                   nullptr},
        StoredCase{"window_off_screen",
                   "{ win_main_pos = { x = -5000, y = 90000, w = 700, h = 600 } }", nullptr},
        StoredCase{"plane_offset_no_number",
                   "{ loaded_file = \"cube.poly\", plane_cut = true, have_plane = true, "
                   "plane = { data = { sn = \"0.5.25\", P = { 0.5, 0.5, 0.5 }, "
                   "Pn = { 1, 0, 0 } }, gui = { more = true } } }",
                   "Warning: stored plane.data.sn \"0.5.25\" is no number; the box centre is "
                   "used."},
        StoredCase{"aperture_zero",
                   "{ loaded_file = \"cube.poly\", win_gl_status = { projection_mode = 1, "
                   "perspective_active = true, aperture = \"0\", focal_length = 2.5 } }",
                   nullptr},
        StoredCase{"aperture_straight_focal_zero",
                   "{ loaded_file = \"cube.poly\", win_gl_status = { projection_mode = 1, "
                   "perspective_active = true, aperture = 180, focal_length = 0 } }",
                   nullptr}),
    [](testing::TestParamInfo<StoredCase> const& i) { return std::string(i.param.name); });

// A view state that does not load is named with its reason on standard
// error and in the error dialog; after Ignore the viewer opens on the file
// and the state file is left as it was.
TEST(ProgramViewerUnloadedState, IsReportedAndKept) {
  vxtest::TempDir dir("program_viewer_unloaded");
  const std::string broken = "LuaStatePersistent_ini_state = \"closed\"\nviewer_1 = {\n";
  sh(dir, "cp '" + vxtest::path("VX2SAMPLES") + "/cube.poly' . && mkdir -p "
          "config/org.vixmoor.vandok2_skorvat2-0.44");
  dir.write(state_file, broken);
  bool asked = sh(dir, "export XDG_CONFIG_HOME=\"$PWD/config\"; '" + vxtest::path("VIXMOOR") +
                           "' cube.poly </dev/null >out.txt 2>err.txt & echo $! >pid; "
                           "for try in 1 2 3; do timeout 30 xdotool search --sync --name '^Error$' "
                           "| head -n 1 >win; test -s win && break; sleep 1; done; test -s win");
  // Ignore is the dialog's right-hand button.
  sh(dir, "sleep 1; " + at_window("Error", "xdotool mousemove --window \"$w\" 424 197 click 1"));
  bool opened = sh(dir, "timeout 30 xdotool search --sync --name '^Vixmoor - cube.poly$' >/dev/null");
  sh(dir, "kill $(cat pid)");
  std::string err = vxtest::read_file(dir.file("err.txt"));
  ASSERT_TRUE(asked) << "no error dialog\n" << err << vxtest::read_file(dir.file("out.txt"));
  EXPECT_TRUE(opened) << err;
  std::string named = "Settings file " + dir.file(state_file) + " did not load (vixmoor21.ini:";
  EXPECT_NE(err.find(named), std::string::npos) << err;
  EXPECT_NE(err.find("unexpected symbol near '<eof>'"), std::string::npos) << err;
  EXPECT_EQ(vxtest::read_file(dir.file(state_file)), broken);
}

}  // namespace
