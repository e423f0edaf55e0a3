// A form run by a script under bin/ldf on the X server, driven as a user
// would: the window is found by its title, the screen shows the box in the
// colour mapped for it and the text object, typed text and the chosen item
// reach the script, which ends when OK is pressed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "vxtest/paths.h"
#include "vxtest/tempdir.h"
#include "wincxx/tests/pictures.h"

namespace {

// Runs a program found on PATH and returns what it wrote to its output.
std::string output_of(std::vector<std::string> const& argv) {
  int fds[2];
  if (pipe(fds) != 0)
    return "";
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> args;
    for (std::string const& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return out;
}

// The origin of window `id` on the screen, as xdotool gives it; -1 where
// it gives none.
void window_origin(std::string const& id, int* wx, int* wy) {
  std::string geometry = output_of({"xdotool", "getwindowgeometry", "--shell", id});
  *wx = *wy = -1;
  std::istringstream g(geometry);
  for (std::string line; std::getline(g, line);) {
    if (line.rfind("X=", 0) == 0) *wx = std::stoi(line.substr(2));
    if (line.rfind("Y=", 0) == 0) *wy = std::stoi(line.substr(2));
  }
}

// The whole screen as it is now.
Raster screen(vxtest::TempDir& dir) {
  std::string shot = dir.file("shot.ppm");
  output_of({"import", "-window", "root", "-depth", "8", shot});
  return ppm_raster(vxtest::read_file(shot));
}

// How many pixels of [x0, x1) x [y0, y1) are near black.
int dark_pixels(Raster const& r, int x0, int y0, int x1, int y1) {
  int dark = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgb c = r.at(x, y);
      dark += c.r < 80 && c.g < 80 && c.b < 80;
    }
  return dark;
}

const char* const script =
    "local f = lforms.fl_bgn_form(lforms.FL_FLAT_BOX, 300, 200)\n"
    "lforms.fl_mapcolor(200, 255, 0, 0)\n"
    "local box = lforms.fl_add_box(lforms.FL_FLAT_BOX, 10, 130, 60, 40, '')\n"
    "lforms.fl_set_object_color(box, 200, 200)\n"
    "lforms.fl_add_text(lforms.FL_NO_BOX, 80, 150, 150, 30, 'WWWWWWWWWW')\n"
    "local inp = lforms.fl_add_input(lforms.FL_NORMAL_INPUT, 80, 110, 120, 25, 'In')\n"
    "local ch = lforms.fl_add_choice(0, 80, 75, 120, 25, 'Ch')\n"
    "local br = lforms.fl_add_browser(0, 10, 10, 100, 60, '')\n"
    "local gl = lforms.fl_add_glcanvas(120, 10, 60, 40, '')\n"
    "local ok = lforms.fl_add_button(lforms.FL_NORMAL_BUTTON, 200, 10, 80, 30, 'OK')\n"
    "lforms.fl_end_form()\n"
    "lforms.fl_add_browser_line(br, 'line')\n"
    "lforms.fl_addto_choice(ch, 'first|second')\n"
    "lforms.fl_set_choice(ch, 2)\n"
    "lforms.fl_set_form_position(f, 50, 60)\n"
    "lforms.fl_show_form(f, lforms.FL_PLACE_POSITION, lforms.FL_FULLBORDER, 'FormsProbe')\n"
    "while lforms.fl_do_forms() ~= ok do end\n"
    "print(lforms.fl_get_input(inp))\n"
    "print(lforms.fl_get_choice(ch))\n";

TEST(LformsLdf, ScriptRunsAFormDrivenByTheUser) {
  if (output_of({"which", "xdotool"}).empty() || output_of({"which", "import"}).empty())
    GTEST_SKIP() << "xdotool and import are needed (scripts/install-deps.sh)";
  vxtest::TempDir dir("lforms_ldf");
  std::string lua = dir.write("form.lua", script);
  std::string out = dir.file("out.txt");
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    execl(vxtest::path("LDF_PROGRAM").c_str(), "ldf", lua.c_str(), (char*)nullptr);
    _exit(127);
  }
  // A guard against a hang: twenty seconds for the window to come up.
  std::string id;
  for (int k = 0; k < 200 && id.empty(); ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::istringstream(output_of({"xdotool", "search", "--name", "^FormsProbe$"})) >> id;
  }
  ASSERT_FALSE(id.empty()) << "the form never appeared";
  // The form draws some time after its window is mapped, later still on a
  // loaded machine: the screen is read again until the box and the label
  // show, with twenty seconds as a guard.
  int wx = -1, wy = -1, dark = 0;
  PixelBox red{0, 0, -1, -1};
  for (int k = 0; k < 100; ++k) {
    if (k > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    window_origin(id, &wx, &wy);
    if (wx < 0) continue;
    Raster r = screen(dir);
    if (r.w <= wx + 230 || r.h <= wy + 50) continue;
    red = r.box({255, 0, 0});
    dark = dark_pixels(r, wx + 80, wy + 20, wx + 230, wy + 50);
    if (!red.empty() && dark > 20) break;
  }
  ASSERT_GE(wx, 0) << "no geometry for the form's window";
  // The box: forms coordinates count from the bottom, so (10, 130) 60 x 40
  // in a 200 high form is the toolkit's (10, 30).
  EXPECT_NEAR(red.x0, wx + 10, 1);
  EXPECT_NEAR(red.x1, wx + 69, 1);
  EXPECT_NEAR(red.y0, wy + 30, 1);
  EXPECT_NEAR(red.y1, wy + 69, 1);
  EXPECT_GT(dark, 20) << "the text object's label";
  // Into the input (toolkit y 200 - 110 - 25 = 65), type, then press OK
  // (toolkit y 160).
  std::string ix = std::to_string(wx + 140), iy = std::to_string(wy + 77);
  output_of({"xdotool", "mousemove", ix, iy, "click", "1"});
  output_of({"xdotool", "type", "--delay", "50", "abc"});
  std::string bx = std::to_string(wx + 240), by = std::to_string(wy + 175);
  output_of({"xdotool", "mousemove", bx, by, "click", "1"});
  int status = -1;
  for (int k = 0; k < 200; ++k) {
    if (waitpid(pid, &status, WNOHANG) == pid)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the script did not end";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(vxtest::read_file(out), "abc\n2\n");
}

}  // namespace
