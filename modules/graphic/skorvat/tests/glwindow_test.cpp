// The first-generation GL window and its recordings: PPM pictures, EPS and
// PDF pages per swap, MPEG movies through an encoder stand-in on PATH, and
// what happens when a file or a program is missing or a reader goes away.
#include "skorvat/glw.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "skorvat/gleps.h"
#include "skorvat/glprintf.h"
#include "vxtest/tempdir.h"
#include "wincxx/tests/pictures.h"

namespace {

// True for whatever stat can reach, directories and devices included. A missing parent directory
// gives false just as a missing file does.
bool exists(std::string const& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// PATH, and the working directory, for the time of one test.
class Environment {
public:
  // The value is copied because the string getenv returns may not outlive a later setenv. An unset
  // PATH is kept as "".
  Environment() : path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    char buf[4096];
    // If getcwd fails, "." is kept, and the chdir in the destructor then leaves the process where
    // it is.
    cwd_ = getcwd(buf, sizeof buf) ? buf : ".";
  }
  // PATH and the working directory belong to the whole process, so without this a test that calls
  // enter or path_only would change the tests that run after it.
  ~Environment() {
    setenv("PATH", path_.c_str(), 1);
    (void)!chdir(cwd_.c_str());
  }
  // The directory goes before the saved PATH, not the current one, so repeated calls replace each
  // other and do not pile up.
  void path_first(std::string const& dir) { setenv("PATH", (dir + ":" + path_).c_str(), 1); }
  void path_only(std::string const& dir) { setenv("PATH", dir.c_str(), 1); }
  // A failed assertion here returns from this function only. The calling test is marked as failed
  // but runs on in the old directory.
  void enter(std::string const& dir) { ASSERT_EQ(chdir(dir.c_str()), 0); }

private:
  std::string path_, cwd_;
};

// Red top row over blue rows, or a red triangle with a text in black on
// white, with a count of draws.
struct Scene {
  bool triangle = false;
  // Has an effect only together with triangle, because the striped picture returns before the
  // plane is drawn. It must be set before make, which draws the scene.
  bool plane = false;  // a translucent grey quad over the triangle's right part
  int draws = 0;
};

// The callback given to glwData. With both matrices at identity the window spans -1 to 1 each way,
// so a point's place as a fraction of the width is (x + 1) / 2, whatever the window's size.
void draw_scene(glWindow*, void* data) {
  Scene* s = static_cast<Scene*>(data);
  ++s->draws;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // glClear obeys the scissor test, so one left enabled would keep the first clear from covering
  // the whole window.
  glDisable(GL_SCISSOR_TEST);
  if (!s->triangle) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so the top row is height - 1. In a 3 by 2 window the box is
    // (0, 1) with size 3 by 1. A picture written upside down would show the red row last.
    glScissor(0, vp[3] - 1, vp[2], 1);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 0, 0);
  glBegin(GL_TRIANGLES);
  glVertex2f(-0.2f, -0.3f);
  glVertex2f(0.6f, -0.3f);
  glVertex2f(0.2f, 0.6f);
  glEnd();
  // Blending mixes with what is already in the buffer, so the plane has to come after the
  // triangle. At z -0.5 it also lies nearer to the viewer than the triangle at z 0. It covers 0.6
  // to 0.95 of the width.
  if (s->plane) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
    glBegin(GL_QUADS);
    glVertex3f(0.2f, -0.9f, -0.5f);
    glVertex3f(0.9f, -0.9f, -0.5f);
    glVertex3f(0.9f, 0.9f, -0.5f);
    glVertex3f(0.2f, 0.9f, -0.5f);
    glEnd();
    glDisable(GL_BLEND);
  }
  // glRasterPos records the current colour for the bitmaps that follow, so black must be set
  // before the position, not just before the text.
  glColor3f(0, 0, 0);
  glRasterPos2f(-0.9f, -0.8f);
  glPrintf(const_cast<char*>("Probe %d"), 42);
}

class GlWindowTest : public testing::Test {
protected:
  vxtest::TempDir dir{"glwindow"};
  // Declared after dir and so destroyed before it: the process has left the temporary directory by
  // the time dir goes.
  Environment env;
  Scene scene;
  // The scene's fields are set before Fl::flush because the first draw reads them. The window
  // holds only the address of scene, which lives in the fixture and so outlasts a window held in a
  // test body.
  Ptr<glWindow> make(int w, int h, bool triangle) {
    scene.triangle = triangle;
    Ptr<glWindow> win = glwCreate(20, 20, w, h, "glw");
    glwData(win, draw_scene, &scene);
    Fl::flush();
    return win;
  }
  // Uses the same file each time, and "wb" empties it, so a refused dump gives "" and not an
  // earlier picture. The file is closed before it is read, or buffered bytes could be missing.
  std::string ppm_of(Ptr<glWindow> const& win) {
    std::string path = dir.file("w.ppm");
    FILE* f = std::fopen(path.c_str(), "wb");
    glwDumpPPM(win, f);
    std::fclose(f);
    return vxtest::read_file(path);
  }
  // Swaps of a drawing program: one page when due after each.
  void swaps(Ptr<glWindow> const& win, int n) {
    // Nothing is really swapped: the hook a drawing program would reach at its swap is called
    // directly. How many of the n calls give a page depends on the step passed to
    // glwStartEPSRecording.
    for (int k = 0; k < n; ++k) {
      win->fb_make_current();
      glwDumpOnSwap(win);
    }
  }
  // Pages of a PDF file as the PostScript interpreter renders them.
  int pdf_pages(std::string const& pdf) {
    // The %d is filled in by the interpreter, which numbers its output files from 1.
    std::string out = dir.file("page%d.ppm");
    // Ten dots per inch keeps the pages small, as only their number matters. A failed run gives
    // -1, which no expected count equals.
    if (run_program({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-r10", "-sDEVICE=ppmraw",
                     "-sOutputFile=" + out, pdf}) != 0)
      return -1;
    // Counts up to the first gap in the numbers. The page names are the same for each call, so a
    // second call in one test could count pages left by the first.
    int n = 0;
    while (exists(dir.file("page" + std::to_string(n + 1) + ".ppm"))) ++n;
    return n;
  }
};

TEST_F(GlWindowTest, PpmOfThreeByTwoStartsWithTheTopRow) {
  Ptr<glWindow> win = make(3, 2, false);
  std::string ppm = ppm_of(win);
  // The header takes 3 + 4 + 4 = 11 bytes and the pixels 3 * 2 * 3 = 18.
  ASSERT_EQ(ppm.size(), 11u + 18u);
  EXPECT_EQ(ppm.substr(0, 11), "P6\n3 2\n255\n");
  // The length is given because the literal holds zero bytes. Without it the string would end
  // after the first \xff.
  EXPECT_EQ(ppm.substr(11, 9), std::string("\xff\0\0\xff\0\0\xff\0\0", 9));
  EXPECT_EQ(ppm.substr(20, 9), std::string("\0\0\xff\0\0\xff\0\0\xff", 9));
  EXPECT_EQ(win->width, 3);
  EXPECT_EQ(win->height, 2);
}

TEST_F(GlWindowTest, PictureAndItsEpsPageAgree) {
  const int W = 200, H = 150;
  Ptr<glWindow> win = make(W, H, true);
  Raster shown = ppm_raster(ppm_of(win));
  ASSERT_EQ(shown.w, W);
  // Column 120, row 75 is the point (0.2, 0) of the scene. At that height the triangle runs from
  // about -0.07 to 0.47, so the probe is well inside it.
  EXPECT_EQ(shown.at(W * 6 / 10, H / 2), (Rgb{255, 0, 0}));
  std::string eps = dir.file("w.eps");
  FILE* f = std::fopen(eps.c_str(), "w");
  glepsDumpSorted(win, f, 0);
  std::fclose(f);
  // The text reaches the page as a PostScript string with the number already put in, not as
  // pixels.
  EXPECT_NE(vxtest::read_file(eps).find("(Probe 42) LBshow"), std::string::npos);
  Raster page = eps_raster(eps, dir.file("e.ppm"), W);
  ASSERT_EQ(page.w, W);
  // Only the page's width is asserted, so rows are taken from its own height and not from H.
  Rgb probe = page.at(W * 6 / 10, page.h / 2);
  EXPECT_GT(probe.r, 200);
  EXPECT_LT(probe.g, 60);
  // The text starts at (-0.9, -0.8): dark pixels to its upper right.
  int dark = 0;
  // The text's origin lies at 0.05 of the width and 0.9 of the height from the top. For a page 150
  // rows high this searches rows 112 to 137 and columns 8 to 79, below the triangle, whose base is
  // at 0.65.
  for (int y = page.h * 75 / 100; y < page.h * 92 / 100; ++y)
    for (int x = W * 4 / 100; x < W * 40 / 100; ++x) {
      Rgb c = page.at(x, y);
      dark += c.r < 128 && c.g < 128 && c.b < 128;
    }
  EXPECT_GT(dark, 5);
}

TEST_F(GlWindowTest, RefreshForgetsTheCallbackAndPausedStateToggles) {
  Ptr<glWindow> win = make(40, 30, false);
  glwRefresh(win);
  // Read after glwRefresh, so a draw made by that call itself does not count. Neither the flush
  // nor the dump may add one.
  int draws = scene.draws;
  Fl::flush();
  ppm_of(win);
  EXPECT_EQ(scene.draws, draws);
  EXPECT_EQ(glwInteractive(), 0);
  // The state is shared by the process, not held per window, so the test toggles twice and leaves
  // it at 0 as it found it.
  glwToggleInteractive();
  EXPECT_EQ(glwInteractive(), 1);
  glwToggleInteractive();
  EXPECT_EQ(glwInteractive(), 0);
  glwInteract(0);
  EXPECT_EQ(glwValid(win), 1);
}

TEST_F(GlWindowTest, PpmWithoutAFileWritesNothing) {
  Ptr<glWindow> win = make(40, 30, false);
  testing::internal::CaptureStderr();
  glwDumpPPM(win, nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("dump_ppm: no file"), std::string::npos);
}

// ---------------------------------------------------------------- sizes

// A geometry asked for at creation or at a resize, and what the window
// takes: -1 stands for the screen's width or height. The note names the
// argument that was changed ("" when none was).
struct SizeCase {
  const char* name;
  bool resized;  // asked of a 40 by 30 window instead of at creation
  // There is no y here: the test passes 20 for it in both ways of asking.
  int x, w, h;
  // A negative number is replaced by the screen's size, so these fields cannot express a negative
  // result. The case asking for -5 expects 0.
  int want_x, want_w, want_h;
  const char* note;
};

// GoogleTest finds this by argument type and prints the case's name in failures, where it would
// otherwise show the raw bytes of the struct.
void PrintTo(SizeCase const& c, std::ostream* os) { *os << c.name; }

class GlwSize : public GlWindowTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(GlwSize, StaysWithinTheScreen) {
  SizeCase const& c = GetParam();
  auto screen = [](int v, int s) { return v < 0 ? s : v; };
  // Capture starts before the window is made because the complaint may come from creation as well
  // as from the resize.
  testing::internal::CaptureStderr();
  Ptr<glWindow> win = glwCreate(c.resized ? 20 : c.x, 20, c.resized ? 40 : c.w,
                                c.resized ? 30 : c.h, "glw");
  GLWindow* g = glwToolkitWindow(win.p);
  if (c.resized)
    g->resize(c.x, 20, c.w, c.h);
  // The callback comes after the resize, so the scene is first drawn at the final size.
  glwData(win, draw_scene, &scene);
  Fl::flush();
  std::string err = testing::internal::GetCapturedStderr();
  int W = screen(c.want_w, Fl::w()), H = screen(c.want_h, Fl::h());
  EXPECT_EQ(g->x(), screen(c.want_x, Fl::w()));
  EXPECT_EQ(g->w(), W);
  EXPECT_EQ(g->h(), H);
  // The note needs to be only a part of the output: where both width and height are too large, the
  // case names just one of them. An empty note demands complete silence.
  if (*c.note)
    EXPECT_NE(err.find(c.note), std::string::npos) << err;
  else
    EXPECT_EQ(err, "");
  // The picture is the window's, never the size first asked for; a window
  // without pixels has none.
  testing::internal::CaptureStderr();
  std::string ppm = ppm_of(win);
  testing::internal::GetCapturedStderr();
  // A width of 0 must leave the file empty, without even a header.
  if (W == 0) {
    EXPECT_EQ(ppm, "");
    return;
  }
  std::string head = "P6\n" + std::to_string(W) + " " + std::to_string(H) + "\n255\n";
  EXPECT_EQ(ppm.substr(0, head.size()), head);
  // For 40 by 30 this is 13 header bytes and 3600 pixel bytes, 3613 in all. The cast makes the
  // product a size_t from its first factor on.
  EXPECT_EQ(ppm.size(), head.size() + size_t(W) * H * 3);
}

// The 100000 cases exceed 65535: cut to 16 bits they would become 34464, a plausible but wrong
// size. The names become part of the test names, so they hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlwSize,
    testing::Values(
        SizeCase{"fits", false, 20, 40, 30, 20, 40, 30, ""},
        SizeCase{"largest_int", false, 20, 2147483647, 2147483647, 20, -1, -1,
                 "GL window: width 2147483647 is beyond what the display holds"},
        SizeCase{"beyond_16_bits", false, 20, 100000, 30, 20, -1, 30,
                 "GL window: width 100000 is beyond what the display holds"},
        SizeCase{"tall", false, 20, 40, 100000, 20, 40, -1,
                 "GL window: height 100000 is beyond what the display holds"},
        SizeCase{"far_position", false, 2147483600, 40, 30, -1, 40, 30,
                 "GL window: x 2147483600 is beyond what the display holds"},
        SizeCase{"negative_width", false, 20, -5, 30, 20, 0, 30,
                 "GL window: width -5 is below 0: 0 taken"},
        SizeCase{"resized_largest_int", true, 20, 2147483647, 100000, 20, -1, -1,
                 "GL window: height 100000 is beyond what the display holds"},
        SizeCase{"resized_fits", true, 30, 50, 40, 30, 50, 40, ""}),
    [](testing::TestParamInfo<SizeCase> const& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- EPS and PDF pages

bool near_colour(Rgb a, Rgb b, int tol) {
  // Each channel is judged by itself and the limit is included: with 191 wanted and a tolerance of
  // 3, 188 to 194 pass.
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// A translucent plane over the triangle: the screen, the single EPS picture
// and a recorded EPS page show the same blend at the same places (the
// recorded page once painted the plane opaque, hiding the triangle).
TEST_F(GlWindowTest, RecordedPagesPaintTheTranslucentPlaneAsTheScreen) {
  const int W = 200, H = 150;
  // Must come before make, which already draws the scene.
  scene.plane = true;
  Ptr<glWindow> win = make(W, H, true);
  Raster shown = ppm_raster(ppm_of(win));
  ASSERT_EQ(shown.w, W);
  std::string single = dir.file("single.eps"), rec = dir.file("rec.eps");
  FILE* f = std::fopen(single.c_str(), "w");
  glepsDumpSorted(win, f, 0);
  std::fclose(f);
  testing::internal::CaptureStdout();
  glwStartEPSRecording(win, const_cast<char*>(rec.c_str()), 0);
  swaps(win, 1);
  glwStopEPSRecording(win);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "1 eps frames recorded\n");
  Raster one = eps_raster(single, dir.file("single.ppm"), W);
  Raster page = eps_raster(rec, dir.file("rec.ppm"), W);
  ASSERT_EQ(one.w, W);
  ASSERT_EQ(page.w, W);
  // (x, y) from the top left, in tenths of the window.
  struct Probe {
    double x, y;
    // The plane is half grey at half strength. Over red it gives 0.5 * 0.5 + 0.5 * 1 = 0.75, or
    // 191, in red and 0.25, or 64, in the others. Over white it gives 191 in all three. An opaque
    // plane would show about 128 everywhere.
    Rgb want;
  } probes[] = {
      {0.52, 0.5, {255, 0, 0}},      // the triangle, left of the plane
      {0.65, 0.5, {191, 64, 64}},    // the triangle under the plane
      {0.85, 0.5, {191, 191, 191}},  // the plane over the white ground
      {0.1, 0.3, {255, 255, 255}},   // the ground
  };
  for (Probe const& p : probes) {
    Rgb s = shown.at(int(p.x * W), int(p.y * H));
    EXPECT_TRUE(near_colour(s, p.want, 3)) << p.x << ": screen " << s.r << " " << s.g << " " << s.b;
    // The rendered pages get a wider tolerance than the screen, 12 against 3, as they pass through
    // a PostScript renderer. Their rows are scaled by their own height.
    for (Raster const* r : {&one, &page}) {
      Rgb c = r->at(int(p.x * W), int(p.y * r->h));
      EXPECT_TRUE(near_colour(c, p.want, 12))
          << p.x << (r == &one ? ": single " : ": page ") << c.r << " " << c.g << " " << c.b;
    }
  }
}

// Pictures and movie frames of a window that is not shown are refused: its
// pixels would be black, never the picture.
TEST_F(GlWindowTest, HiddenWindowGivesNoPicture) {
  Ptr<glWindow> win = make(30, 20, true);
  // Hidden through the toolkit, so the glWindow itself stays alive and still has its callback when
  // the dump is asked for.
  glwToolkitWindow(win.p)->hide();
  Fl::check();
  std::string path = dir.file("hidden.ppm");
  FILE* f = std::fopen(path.c_str(), "wb");
  testing::internal::CaptureStderr();
  glwDumpPPM(win, f);
  std::fclose(f);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "dump_ppm: window not shown: cannot write the picture\n");
  // The test opened the file itself, so it exists. It must stay empty, without a header announcing
  // pixels that never come.
  EXPECT_EQ(vxtest::read_file(path), "");
}

struct Recording {
  const char* name;
  const char* file;  // in the test directory
  // The number of swaps passed over between two pages. With 1, five swaps give pages at swaps 1, 3
  // and 5. With 0 or a negative number each swap gives a page.
  int n;
  int swaps;
  const char* report;
  int pages;
};

void PrintTo(Recording const& c, std::ostream* os) { *os << c.name; }

class GlwRecording : public GlWindowTest, public testing::WithParamInterface<Recording> {};

TEST_P(GlwRecording, PagePerDueSwap) {
  Recording const& c = GetParam();
  Ptr<glWindow> win = make(60, 40, true);
  std::string path = dir.file(c.file);
  testing::internal::CaptureStdout();
  glwStartEPSRecording(win, const_cast<char*>(path.c_str()), c.n);
  swaps(win, c.swaps);
  glwStopEPSRecording(win);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), c.report);
  EXPECT_EQ(win->eps_mode, 0);
  // The file name chooses the format. A name without a dot is expected to hold EPS.
  if (std::string(c.file).find(".pdf") != std::string::npos) {
    EXPECT_EQ(pdf_pages(path), c.pages);
  } else {
    std::string eps = vxtest::read_file(path);
    // The number of pages is unknown while the header is written, so it is deferred to the end and
    // appears after %%Trailer once the recording stops.
    EXPECT_NE(eps.find("%%Pages: atend"), std::string::npos);
    EXPECT_NE(eps.find("%%Trailer\n%%Pages: " + std::to_string(c.pages)), std::string::npos);
    EXPECT_NE(eps.find("%%Page: " + std::to_string(c.pages) + " "), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlwRecording,
    testing::Values(Recording{"eps_every_second_swap", "r.eps", 1, 5, "3 eps frames recorded\n", 3},
                    Recording{"no_dot_is_eps", "r", 0, 2, "2 eps frames recorded\n", 2},
                    Recording{"pdf_every_swap", "r.pdf", 0, 3, "3 pdf frames recorded\n", 3},
                    Recording{"pdf_negative_step", "r.pdf", -4, 2, "2 pdf frames recorded\n", 2}),
    [](testing::TestParamInfo<Recording> const& i) { return std::string(i.param.name); });

// Names far beyond any fixed buffer reach the file system unchanged.
TEST_F(GlWindowTest, LongPdfPathIsRecorded) {
  std::string sub = dir.path();
  // Each level adds 61 characters, 244 in all, and the file name with its slash another 105. Each
  // single name stays below the usual limit of 255, so only the path as a whole is long.
  for (int k = 0; k < 4; ++k) {
    sub += "/" + std::string(60, char('a' + k));
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
  }
  std::string path = sub + "/" + std::string(100, 'p') + ".pdf";
  ASSERT_GT(path.size(), 300u);
  Ptr<glWindow> win = make(60, 40, true);
  testing::internal::CaptureStdout();
  glwStartEPSRecording(win, const_cast<char*>(path.c_str()), 0);
  swaps(win, 1);
  glwStopEPSRecording(win);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "1 pdf frames recorded\n");
  EXPECT_EQ(pdf_pages(path), 1);
}

struct Refusal {
  const char* name;
  // A name that starts with a slash is used as it is. Others are placed in the test directory.
  const char* file;
  bool no_programs;  // PATH names an empty directory
  const char* message;
};

void PrintTo(Refusal const& c, std::ostream* os) { *os << c.name; }

class GlwRecordingRefused : public GlWindowTest, public testing::WithParamInterface<Refusal> {};

TEST_P(GlwRecordingRefused, NothingIsRecorded) {
  Refusal const& c = GetParam();
  Ptr<glWindow> win = make(60, 40, true);
  // Decides both where the path leads and what must remain afterwards: a device has to survive a
  // failed recording, while an ordinary file must not be left behind.
  bool const device = c.file[0] == '/';
  std::string path = device ? std::string(c.file) : dir.file(c.file);
  if (c.no_programs) {
    mkdir(dir.file("empty").c_str(), 0700);
    // Set after the window exists, so that only the search for the converter meets the empty
    // directory.
    env.path_only(dir.file("empty"));
  }
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  // The swaps and the stop follow even when the start was refused, and must then do nothing.
  // /dev/full opens normally and fails only on writing, so its message comes from a later step
  // than the others.
  glwStartEPSRecording(win, const_cast<char*>(path.c_str()), 0);
  swaps(win, 2);
  glwStopEPSRecording(win);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
  EXPECT_EQ(out, "");
  EXPECT_EQ(win->eps_mode, 0);
  EXPECT_EQ(exists(path), device) << "a device stays, a file is not made";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlwRecordingRefused,
    testing::Values(Refusal{"eps_in_missing_directory", "none/r.eps", false,
                            "unable to open eps/pdf file"},
                    Refusal{"pdf_without_converter", "r.pdf", true, "unable to open eps/pdf file"},
                    Refusal{"eps_on_a_full_device", "/dev/full", false,
                            "write error: No space left on device"}),
    [](testing::TestParamInfo<Refusal> const& i) { return std::string(i.param.name); });

// A window that goes away ends its recording: trailer written, converter
// waited for, so the files are complete when the window is gone.
TEST_F(GlWindowTest, DestructorEndsRecordings) {
  std::string eps = dir.file("d.eps"), pdf = dir.file("d.pdf");
  testing::internal::CaptureStdout();
  {
    // The window ends with this block, as a is the last reference to it. No stop is called, so the
    // count on stdout can only come from the window's end.
    Ptr<glWindow> a = make(60, 40, true);
    glwStartEPSRecording(a, const_cast<char*>(eps.c_str()), 0);
    swaps(a, 2);
  }
  {
    Ptr<glWindow> b = make(60, 40, true);
    glwStartEPSRecording(b, const_cast<char*>(pdf.c_str()), 0);
    swaps(b, 1);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "2 eps frames recorded\n1 pdf frames recorded\n");
  EXPECT_NE(vxtest::read_file(eps).find("%%Trailer\n%%Pages: 2\n"), std::string::npos);
  EXPECT_EQ(pdf_pages(pdf), 1);
}

// ---------------------------------------------------------------- MPEG movies

// Records its arguments, a copy of the parameter file and its input.
const char* const encoder_stand_in =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" >> argv.txt\n"
    "cp \"$1\" \"$1.copy\"\n"
    "cat > \"$1.stdin\"\n";

// What the encoder is told when no options are given. The tests compare whole files, so the tabs
// and double spaces count.
const char* const default_param =
    "PATTERN  IBBPBBPBBPBBPBB\nGOP_SIZE  30\nSLICES_PER_FRAME 1\nPIXEL\tHALF\nRANGE\t10\n"
    "PSEARCH_ALG\tLOGARITHMIC\nBSEARCH_ALG\tCROSS2\nIQSCALE 8\nPQSCALE 10\nBQSCALE  25\n"
    "REFERENCE_FRAME\tORIGINAL\n";
// Follows the options or the defaults in each parameter file. The size and the output name fit
// only a 3 by 2 window and a movie called "movie".
const char* const param_tail =
    "BASE_FILE_FORMAT\tPNM\nINPUT_DIR stdin\nINPUT_CONVERT *\nINPUT\nEND_INPUT\n"
    "PNM_SIZE 3x2\nOUTPUT movie\n";

class GlwMpeg : public GlWindowTest {
protected:
  // The encoder set up here exits at once without reading. Tests that need its input install
  // encoder_stand_in over it before they start a recording.
  void SetUp() override {
    mkdir(dir.file("bin").c_str(), 0700);
    install("#!/bin/sh\nexit 0\n");
    // The directory goes in front, not alone, because the script in encoder_stand_in still needs
    // cp and cat from the usual places.
    env.path_first(dir.file("bin"));
    // Movie names in these tests are relative, so the parameter files and the encoder's notes land
    // in the temporary directory.
    env.enter(dir.path());
  }
  void install(const char* script) {
    std::string p = dir.write("bin/mpeg_encode", script);
    // Without the execute permission the script could not be started as a program.
    chmod(p.c_str(), 0700);
  }
};

struct ParamCase {
  const char* name;
  // Null and "" both ask for the defaults. Other text replaces them entirely and is not merged
  // with them.
  const char* options;
  std::string expected;
};

void PrintTo(ParamCase const& c, std::ostream* os) { *os << c.name; }

class GlwMpegParam : public GlwMpeg, public testing::WithParamInterface<ParamCase> {};

TEST_P(GlwMpegParam, EncoderGetsParamFileAndFrames) {
  ParamCase const& c = GetParam();
  install(encoder_stand_in);
  Ptr<glWindow> win = make(3, 2, false);
  glwStartMPEGRecording(win, const_cast<char*>("movie"), const_cast<char*>(c.options));
  for (int k = 0; k < 5; ++k) glwDumpMPEG(win);
  // Stopping waits for the encoder to finish, so the files it writes can be read right after.
  glwStopMPEGRecording(win);
  // The script appends to argv.txt, so this one line shows a single start with a single argument.
  EXPECT_EQ(vxtest::read_file("argv.txt"), "movie.param\n");
  EXPECT_EQ(vxtest::read_file("movie.param"), c.expected);
  // The copy was made when the encoder began. Its equality with the final file shows that the
  // parameters were fully written before the start.
  EXPECT_EQ(vxtest::read_file("movie.param.copy"), c.expected);
  std::string frames = vxtest::read_file("movie.param.stdin");
  ASSERT_EQ(frames.size(), 5u * (11 + 3 * 2 * 3));
  // A frame takes 11 + 18 = 29 bytes, so the fifth begins at 116. A header there shows that the
  // frames follow each other without gaps.
  EXPECT_EQ(frames.substr(29 * 4, 11), "P6\n3 2\n255\n");
}

// In last_line_unended the options lack a final newline and one must be added, or the next setting
// would be joined on as "GOP_SIZE 1BASE_FILE_FORMAT".
INSTANTIATE_TEST_SUITE_P(
    Cases, GlwMpegParam,
    testing::Values(ParamCase{"defaults", nullptr, std::string(default_param) + param_tail},
                    ParamCase{"empty", "", std::string(default_param) + param_tail},
                    ParamCase{"options", "PATTERN I\nGOP_SIZE 1\n",
                              std::string("PATTERN I\nGOP_SIZE 1\n") + param_tail},
                    ParamCase{"last_line_unended", "PATTERN I\nGOP_SIZE 1",
                              std::string("PATTERN I\nGOP_SIZE 1\n") + param_tail}),
    [](testing::TestParamInfo<ParamCase> const& i) { return std::string(i.param.name); });

// What happens to the window after the first frame, and the one message
// that ends the movie: frames of a closed window would be black, frames of
// another size than the parameter file announced would be misread.
struct MovieEnd {
  const char* name;
  std::function<void(GLWindow*)> change;
  // Compared with the whole error output of two dumps, so the second dump must add nothing.
  const char* message;
};

void PrintTo(MovieEnd const& c, std::ostream* os) { *os << c.name; }

class GlwMovieEnd : public GlwMpeg, public testing::WithParamInterface<MovieEnd> {};

TEST_P(GlwMovieEnd, KeepsTheFramesOfTheAnnouncedSize) {
  install(encoder_stand_in);
  Ptr<glWindow> win = make(3, 2, false);
  glwStartMPEGRecording(win, const_cast<char*>("movie"), nullptr);
  // One frame of the announced size goes out before the change. Its 29 bytes are all the encoder
  // may have received at the end.
  glwDumpMPEG(win);
  GetParam().change(glwToolkitWindow(win.p));
  Fl::check();
  testing::internal::CaptureStderr();
  glwDumpMPEG(win);
  glwDumpMPEG(win);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().message);
  // Checked before the explicit stop, to show that the refused frame itself ended the recording.
  EXPECT_FALSE(glwToolkitWindow(win.p)->mpeg_running());
  glwStopMPEGRecording(win);
  EXPECT_EQ(vxtest::read_file("movie.param.stdin").size(), 11u + 3 * 2 * 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlwMovieEnd,
    testing::Values(
        MovieEnd{"closed", [](GLWindow* g) { g->hide(); },
                 "mpeg recording stopped: window not shown\n"},
        MovieEnd{"grown", [](GLWindow* g) { g->size(42, 54); },
                 "mpeg recording stopped: window resized from 3x2 to 42x54\n"},
        MovieEnd{"narrowed", [](GLWindow* g) { g->size(2, 2); },
                 "mpeg recording stopped: window resized from 3x2 to 2x2\n"}),
    [](testing::TestParamInfo<MovieEnd> const& i) { return std::string(i.param.name); });

TEST_F(GlwMpeg, MissingEncoderLeavesNoParamFile) {
  // This directory is never made in this test. The search fails as it would in an empty one, and
  // the fixture's own encoder is out of reach too.
  env.path_only(dir.file("empty"));
  Ptr<glWindow> win = make(3, 2, false);
  testing::internal::CaptureStderr();
  glwStartMPEGRecording(win, const_cast<char*>("movie"), nullptr);
  glwDumpMPEG(win);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("encoder not found"), std::string::npos);
  EXPECT_FALSE(exists("movie.param"));
}

// The encoder ends before the frames come: the recording stops with a
// message, and this process goes on.
TEST_F(GlwMpeg, MovieNameWithALineEndIsRefused) {
  // A working encoder is installed, so a refusal can come only from the name.
  install(encoder_stand_in);
  Ptr<glWindow> win = make(3, 2, false);
  testing::internal::CaptureStderr();
  // The name is written into the OUTPUT line of the parameter file, where a newline in it would
  // turn "PATTERN I" into a setting of its own.
  glwStartMPEGRecording(win, const_cast<char*>("movie\nPATTERN I"), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the movie name holds a line end"),
            std::string::npos);
  EXPECT_FALSE(glwToolkitWindow(win.p)->mpeg_running());
  EXPECT_FALSE(exists("movie\nPATTERN I.param"));
}

TEST_F(GlwMpeg, EncoderThatEndsAtOnceStopsTheRecording) {
  // A frame of this size has 120015 bytes, more than the usual 64 KiB pipe buffer on Linux, so it
  // cannot simply vanish into the pipe unread.
  Ptr<glWindow> win = make(200, 200, false);
  testing::internal::CaptureStderr();
  glwStartMPEGRecording(win, const_cast<char*>("movie"), nullptr);
  GLWindow* g = glwToolkitWindow(win.p);
  // When the encoder's exit is noticed depends on timing, so frames are offered until the
  // recording stops, with pauses adding up to about two seconds at most. A write to a pipe without
  // a reader raises SIGPIPE, which by default would kill the test process.
  for (int k = 0; k < 200 && g->mpeg_running(); ++k) {
    glwDumpMPEG(win);
    usleep(10000);
  }
  EXPECT_FALSE(g->mpeg_running());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the encoder no longer reads"),
            std::string::npos);
}

// A new movie and the window's end both close the running encoder's input
// and wait for it, so its output is complete at once.
TEST_F(GlwMpeg, RunningMovieIsStoppedByANewOneAndByTheWindowsEnd) {
  install(encoder_stand_in);
  Ptr<glWindow> win = make(3, 2, false);
  glwStartMPEGRecording(win, const_cast<char*>("a"), nullptr);
  glwDumpMPEG(win);
  glwDumpMPEG(win);
  glwStartMPEGRecording(win, const_cast<char*>("b"), nullptr);
  // Read without any stop of "a", so the start of "b" must have waited for the first encoder. Both
  // frames are there, 58 bytes.
  EXPECT_EQ(vxtest::read_file("a.param.stdin").size(), 2u * 29);
  glwDumpMPEG(win);
  // Drops the last reference, which ends the window while "b" is still running.
  win = Ptr<glWindow>();
  EXPECT_EQ(vxtest::read_file("b.param.stdin").size(), 29u);
  EXPECT_EQ(vxtest::read_file("argv.txt"), "a.param\nb.param\n");
}

TEST_F(GlwMpeg, LongMovieNameIsKept) {
  install(encoder_stand_in);
  // With ".param.stdin" the longest file name has 212 characters, still below the usual limit of
  // 255 for one name.
  std::string base = std::string(200, 'm');
  Ptr<glWindow> win = make(3, 2, false);
  glwStartMPEGRecording(win, const_cast<char*>(base.c_str()), nullptr);
  glwDumpMPEG(win);
  glwStopMPEGRecording(win);
  EXPECT_EQ(vxtest::read_file(base + ".param.stdin").size(), 29u);
  // The newline after the name matters: with it in the search, a name cut short or run together
  // with other text would not match.
  EXPECT_NE(vxtest::read_file(base + ".param").find("OUTPUT " + base + "\n"), std::string::npos);
}

}  // namespace
