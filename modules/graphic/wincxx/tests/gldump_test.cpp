// Dumps of a shown GL window: text markers in Mesa's feedback stream, PPM,
// PNG and EPS pictures of a half-red, half-blue scene, numbered sequences,
// unwritable files, and movies through a stand-in encoder on PATH.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "gl_painters.h"
#include "pictures.h"
#include "report_helpers.h"
#include "shown_glwindow.h"
#include "vxtest/tempdir.h"
#include "wincxx/wgldump.h"
#include "wincxx/wgldumpmpeg.h"
#include "wincxx/wglprint.h"

namespace {

std::string slurp(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool exists(std::string const& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The half page and, when asked, a text that the feedback buffer must keep.
struct Painter : HalfPainter {
  bool text = true;
  void paint() {
    HalfPainter::paint();
    if (text) {
      glColor3d(0, 1, 0);
      glRasterPos2d(0.1, 0.1);
      wGlPrintf("%s", "a(b)");
    }
  }
};

struct Counts {
  std::vector<int> seen;
  void on(int n) { seen.push_back(n); }
};

struct Shown : ShownGlWindow {
  Painter painter;
  Slot<Painter> sl_paint{&painter, &Painter::paint};
  vxtest::TempDir dir{"gldump"};
  Shown(int width = 40, int height = 20) : ShownGlWindow("s = {} d = {}", width, height) {
    w->sig_gl_post_ortho.connect(sl_paint);
    settle();
  }
  void set(const char* key, std::string const& v) {
    L["d"][key] = Ptr<LuaType>(new LuaString(v));
  }
  void set(const char* key, double v) { L["d"][key] = Ptr<LuaType>(new LuaNumber(v)); }
};

TEST(GlFeedback, MesaReturnsTheTextMarker) {
  Shown s;
  s.w->widget->make_current();
  s.w->enable_fb();
  ASSERT_TRUE(s.w->fb->render());
  wGlFB& fb = *s.w->fb;
  ASSERT_EQ(fb.ntext, 1);
  EXPECT_STREQ(fb.texts[0], "a(b)");
  bool marker = false;
  for (int i = 0; i + 9 < fb.used; ++i)
    if (fb.buffer[i] == GL_DRAW_PIXEL_TOKEN && fb.buffer[i + 8] == GL_PASS_THROUGH_TOKEN &&
        fb.buffer[i + 9] == 0)
      marker = true;
  EXPECT_TRUE(marker) << "draw-pixels vertex followed by pass-through 0";
  s.w->disable_fb();
  EXPECT_FALSE(s.w->fb);
}

struct PictureCase {
  const char* format;
  const char* ext;
};

// The rows of a picture, top row first, as "r" / "b" per pixel.
std::string colour_rows(Raster const& r, int w, int h) {
  if (r.w != w || r.h != h)
    return "bad header or size";
  std::string out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb p = r.at(x, y);
      out += p.r == 255 && p.b == 0 ? 'r' : p.b == 255 && p.r == 0 ? 'b' : '?';
    }
  return out;
}

std::string ppm_rows(std::string const& data, int w, int h) {
  return colour_rows(ppm_raster(data), w, h);
}

std::string png_rows(std::string const& path, int w, int h) {
  return colour_rows(png_raster(path), w, h);
}

std::string expected_rows(int w, int h) {
  std::string row = std::string(size_t(w / 2), 'r') + std::string(size_t(w - w / 2), 'b');
  std::string all;
  for (int y = 0; y < h; ++y) all += row;
  return all;
}

TEST(GlDumpPicture, SingleRasterPicturesReadBackTheFrame) {
  for (PictureCase c : {PictureCase{"PPM-Raw", "ppm"}, PictureCase{"PNG-Compressed", "png"}}) {
    SCOPED_TRACE(c.ext);
    Shown s(41, 6);
    s.painter.text = false;
    s.set("fname", s.dir.file(std::string("pic.") + c.ext));
    s.set("dump_name", c.format);
    wGlDumpUI ui(s.w, s.L["d"]);
    ui.sl_single_dump();
    Fl::flush();
    std::string path = s.dir.file(std::string("pic.") + c.ext);
    std::string rows = c.ext == std::string("ppm") ? ppm_rows(slurp(path), 41, 6) : png_rows(path, 41, 6);
    EXPECT_EQ(rows, expected_rows(41, 6));
    EXPECT_FALSE(s.w->sig_gl_dump.isconnected()) << "a single dump lets go of the window";
  }
}

// A picture the system stops part way (a file size limit) is reported with
// the file and the reason; the older file stays whole, no temporary is left.
TEST(GlDumpPicture, FailedWriteKeepsTheOlderFile) {
  for (PictureCase c : {PictureCase{"PPM-Raw", "ppm"}, PictureCase{"PNG-Compressed", "png"},
                        PictureCase{"EPS-Vector", "eps"}}) {
    SCOPED_TRACE(c.ext);
    Shown s(41, 6);
    std::string path = s.dir.file(std::string("pic.") + c.ext);
    s.dir.write(std::string("pic.") + c.ext, "older\n");
    s.set("fname", path);
    s.set("dump_name", c.format);
    wGlDumpUI ui(s.w, s.L["d"]);
    ReportCatcher reports;
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    struct rlimit was;
    getrlimit(RLIMIT_FSIZE, &was);
    struct rlimit small = {16, was.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    ui.sl_single_dump();
    Fl::flush();
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_NE(reports.messages.find(path + ": File too large"), std::string::npos)
        << reports.messages;
    EXPECT_EQ(slurp(path), "older\n");
    EXPECT_NE(std::system(("ls -a '" + s.dir.path() + "' | grep -q vixmoor-out").c_str()), 0)
        << "a temporary was left";
  }
}

TEST(GlDumpPicture, EpsHoldsBothHalvesAndTheText) {
  Shown s(40, 20);
  s.set("fname", s.dir.file("pic.eps"));
  s.set("dump_name", "EPS-Vector");
  wGlDumpUI ui(s.w, s.L["d"]);
  ui.sl_single_dump();
  Fl::flush();
  std::string eps = slurp(s.dir.file("pic.eps"));
  EXPECT_EQ(eps.rfind("%!PS-Adobe-2.0 EPSF-2.0\n", 0), 0u);
  EXPECT_NE(eps.find("1.00 0.00 0.00 C\nNP\n"), std::string::npos);
  EXPECT_NE(eps.find("0.00 0.00 1.00 C\nNP\n"), std::string::npos);
  EXPECT_NE(eps.find("(a\\(b\\)) LBshow\n"), std::string::npos);
  EXPECT_NE(eps.find("%%Pages: 1\n"), std::string::npos);
  EXPECT_FALSE(s.w->fb) << "the window's feedback buffer is released after the picture";
}

// ------------------------------------------- vector picture against raster

const Rgb red{255, 0, 0}, green{0, 255, 0}, black{0, 0, 0};

// What the model stage draws (orthographic scene, 37.5 pixels a unit in a
// 200 x 150 window): a red square round the origin; a black label left of
// it; or a black text and then, nearer the eye and higher, a green point six
// pixels wide.
enum class Model { square, label, text_then_point };

struct ModelStage {
  Model kind = Model::square;
  void draw() {
    glDisable(GL_LIGHTING);
    if (kind == Model::square) {
      glColor3d(1, 0, 0);
      glRectd(-1, -1, 1, 1);
      return;
    }
    glColor3d(0, 0, 0);
    glRasterPos3d(-1.8, 0, -0.5);
    wGlPrintf("%s", kind == Model::label ? "x axis" : "ab");
    if (kind == Model::label)
      return;
    // The point size stays set: the picture's header reads it.
    glPointSize(6);
    glColor3d(0, 1, 0);
    glBegin(GL_POINTS);
    glVertex3d(1, 1, 0);
    glEnd();
  }
};

struct EpsFrameCase {
  const char* name;
  bool lists;
  Model model;
};

void PrintTo(EpsFrameCase const& c, std::ostream* os) { *os << c.name; }

class GlDumpEpsFrame : public testing::TestWithParam<EpsFrameCase> {};

// The same frame dumped as PNG and as EPS, the EPS rasterised pixel for
// pixel: what the window shows, the vector picture shows.
TEST_P(GlDumpEpsFrame, VectorPictureShowsWhatTheRasterShows) {
  EpsFrameCase const& c = GetParam();
  const int W = 200, H = 150;
  ShownGlWindow s(c.lists ? "s = {} d = {}" : "s = {display_list = false} d = {}", W, H);
  ASSERT_EQ(s.w->display_list, c.lists);
  ModelStage stage;
  stage.kind = c.model;
  Slot<ModelStage> sl(&stage, &ModelStage::draw);
  s.w->sig_gl_signal.connect(sl);
  // The model changed: the list recorded before is stale. The second frame
  // replays the list that the first one recorded.
  s.w->on_invalidate();
  s.frame();
  s.frame();
  vxtest::TempDir dir("gldump_frame");
  for (const char* f : {"PNG-Compressed", "EPS-Vector"}) {
    s.L["d"]["fname"] = Ptr<LuaType>(new LuaString(dir.file(f[0] == 'P' ? "f.png" : "f.eps")));
    s.L["d"]["dump_name"] = Ptr<LuaType>(new LuaString(f));
    wGlDumpUI ui(s.w, s.L["d"]);
    ui.sl_single_dump();
    Fl::flush();
  }
  Raster png = png_raster(dir.file("f.png"));
  Raster eps = eps_raster(dir.file("f.eps"), dir.file("f.ppm"), W);
  ASSERT_EQ(png.w, W);
  ASSERT_EQ(eps.w, W) << "ghostscript renders the picture one pixel for one";
  ASSERT_NEAR(eps.h, H, 1);
  std::string text = slurp(dir.file("f.eps"));
  if (c.model == Model::square) {
    PixelBox p = png.box(red), e = eps.box(red);
    ASSERT_FALSE(p.empty());
    ASSERT_FALSE(e.empty()) << "the model is in the vector picture";
    EXPECT_NEAR(e.cx(), p.cx(), 1.5);
    EXPECT_NEAR(e.cy(), p.cy(), 1.5);
    EXPECT_NEAR(eps.count(red), png.count(red), 0.1 * png.count(red));
  } else if (c.model == Model::label) {
    EXPECT_NE(text.find("(x axis) LBshow\n"), std::string::npos) << "the label is a text";
    PixelBox p = png.box(black), e = eps.box(black);
    ASSERT_FALSE(p.empty());
    ASSERT_FALSE(e.empty()) << "the label is drawn";
    // Both start at the raster position; their fonts differ in size.
    EXPECT_NEAR(e.x0, p.x0, 3);
    EXPECT_NEAR(e.y1, p.y1, 3);
  } else {
    EXPECT_NE(text.find("(ab) LBshow\n"), std::string::npos);
    EXPECT_NE(text.find("/DefaultPointSize 3 def\n"), std::string::npos) << "radius, half of 6";
    PixelBox p = png.box(green), e = eps.box(green);
    ASSERT_FALSE(p.empty());
    ASSERT_FALSE(e.empty());
    // A disc of radius 3 where the window has a 6 x 6 square, and no path
    // from the end of the text drawn along with it.
    EXPECT_GE(e.x0, p.x0 - 1);
    EXPECT_LE(e.x1, p.x1 + 1);
    EXPECT_GE(e.y0, p.y0 - 1);
    EXPECT_LE(e.y1, p.y1 + 1);
    EXPECT_NEAR(eps.count(green), png.count(green), 0.3 * png.count(green));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GlDumpEpsFrame,
                         testing::Values(EpsFrameCase{"model_lists_off", false, Model::square},
                                         EpsFrameCase{"model_lists_on", true, Model::square},
                                         EpsFrameCase{"label_lists_on", true, Model::label},
                                         EpsFrameCase{"label_lists_off", false, Model::label},
                                         EpsFrameCase{"point_after_text", true,
                                                      Model::text_then_point}));

TEST(GlDumpSequence, NumberedFilesAndCounts) {
  Shown s;
  s.set("fname", s.dir.file("run.png"));
  s.set("dump_name", "PNG-Compressed");
  wGlDumpUI ui(s.w, s.L["d"]);
  Counts counts;
  Slot1<Counts, int> sl(&counts, &Counts::on);
  ui.sig_count.connect(sl);
  s.set("record", 1);
  for (int i = 0; i < 3; ++i) s.frame();
  EXPECT_EQ(counts.seen, (std::vector<int>{0, 1, 2, 3}));
  for (const char* f : {"run-00001.png", "run-00002.png", "run-00003.png"})
    EXPECT_EQ(png_rows(s.dir.file(f), 40, 20).size(), 800u) << f;
  EXPECT_FALSE(exists(s.dir.file("run-00004.png")));
}

// The series stops at the file it cannot open: one report with the system's
// reason, the frame not counted, recording off for the frames after it.
TEST(GlDumpSequence, UnopenableFileIsReportedOnceAndStopsTheSeries) {
  enum Setup { nothing, plain_file, read_only_dir };
  struct Row {
    const char* target;  // below the test folder
    Setup setup;         // what is made at "x" first
    const char* reason;
  };
  const Row rows[] = {{"no/such/dir/run.ppm", nothing, "No such file or directory"},
                      {"x/run.ppm", plain_file, "Not a directory"},
                      {"x/run.ppm", read_only_dir, "Permission denied"}};
  for (Row const& row : rows) {
    if (row.setup == read_only_dir && geteuid() == 0)
      continue;  // the superuser writes into any folder
    Shown s;
    if (row.setup == plain_file)
      std::ofstream(s.dir.file("x")) << "in the way\n";
    if (row.setup == read_only_dir)
      mkdir(s.dir.file("x").c_str(), 0500);
    s.set("fname", s.dir.file(row.target));
    s.set("dump_name", "PPM-Raw");
    wGlDumpUI ui(s.w, s.L["d"]);
    s.set("record", 1);
    ReportCatcher reports;
    s.frame();
    s.frame();
    std::string first = s.dir.file(row.target);
    first.replace(first.size() - 4, 4, "-00001.ppm");
    std::string expected = "I/O Error: cannot open file: " + first + ": " + row.reason;
    std::string::size_type at = reports.messages.find(expected);
    EXPECT_NE(at, std::string::npos) << row.target << "\n" << reports.messages;
    EXPECT_EQ(reports.messages.find("cannot open file", at + expected.size()), std::string::npos)
        << row.target << " reported twice\n" << reports.messages;
    EXPECT_EQ(ui.wgld->frame, 1) << row.target;
    int record = -1;
    LuaObjGet(record, s.L["d"]["record"]);
    EXPECT_EQ(record, 0) << row.target;
  }
}

// ---------------------------------------------------------------- movies

// Puts a stand-in encoder first on PATH for the life of the object.
struct Encoder {
  std::string old_path;
  Encoder(vxtest::TempDir const& dir, std::string const& body) {
    mkdir(dir.file("bin").c_str(), 0700);
    std::string script = dir.file("bin/mpeg_encode");
    std::ofstream(script) << "#!/bin/sh\n" << body;
    chmod(script.c_str(), 0700);
    const char* p = std::getenv("PATH");
    old_path = p ? p : "";
    setenv("PATH", (dir.file("bin") + ":" + old_path).c_str(), 1);
  }
  ~Encoder() { setenv("PATH", old_path.c_str(), 1); }
};

// Writes its arguments, then the frames it reads, into the OUTPUT file.
const char* copying_encoder =
    "out=$(sed -n 's/^OUTPUT //p' \"$2\")\n"
    "echo \"$@\" > \"$out.args\"\n"
    "cat > \"$out\"\n";

int frames_in(std::string const& data) {
  int n = 0;
  for (size_t p = data.find("P6\n40 20\n255\n"); p != std::string::npos; p = data.find("P6\n40 20\n255\n", p + 1)) ++n;
  return n;
}

struct Movie : Shown {
  std::unique_ptr<wGlDumpUI> ui;
  explicit Movie(int width = 40, int height = 20) : Shown(width, height) {}
  void start() {
    L.Do("d.options = {mpeg = {tmr_sleep = 0.001}}");
    set("fname", dir.file("movie.mpeg"));
    set("dump_name", "MPEG-Video");
    ui.reset(new wGlDumpUI(w, L["d"]));
    set("record", 1);
  }
  wGlDumpMPEG* mpeg() { return dynamic_cast<wGlDumpMPEG*>(ui->wgld.p); }
};

TEST(GlDumpMovie, ThreeFramesThroughTheEncoder) {
  Movie m;
  Encoder enc(m.dir, copying_encoder);
  m.start();
  ASSERT_TRUE(m.mpeg()->recording());
  for (int i = 0; i < 3; ++i) m.frame();
  EXPECT_EQ(m.mpeg()->frame, 3);
  m.set("record", 0);  // back to single: the encoder finishes the movie
  EXPECT_FALSE(m.mpeg()->recording());
  std::string movie = m.dir.file("movie.mpeg");
  EXPECT_EQ(frames_in(slurp(movie)), 3);
  EXPECT_EQ(slurp(movie + ".args"), "-no_frame_summary " + m.dir.file("movie.param") + "\n");
  std::string param = slurp(m.dir.file("movie.param"));
  EXPECT_EQ(param, wGlDumpMPEGDefaultParam() +
                       "BASE_FILE_FORMAT PNM\nINPUT_DIR stdin\nINPUT_CONVERT *\nINPUT\nEND_INPUT\n"
                       "PNM_SIZE 40x20\nOUTPUT " + movie + "\n");
  double sleep = 0;
  LuaObjGet(sleep, m.L["d"]["options"]["mpeg"]["tmr_sleep"]);
  EXPECT_EQ(sleep, 0.001);
}

TEST(GlDumpMovie, MissingProgramIsNamedAndNothingIsSent) {
  Movie m;
  m.L.Do("d.options = {mpeg = {tmr_sleep = 0.001, cmd = 'no-such-encoder-here -x'}}");
  ReportCatcher reports;
  m.set("fname", m.dir.file("movie.mpeg"));
  m.set("dump_name", "MPEG-Video");
  m.ui.reset(new wGlDumpUI(m.w, m.L["d"]));
  m.set("record", 1);
  EXPECT_NE(reports.messages.find("missing executable: no-such-encoder-here -x " +
                                  m.dir.file("movie.param")),
            std::string::npos)
      << reports.messages;
  EXPECT_FALSE(m.mpeg()->recording());
  m.frame();
  EXPECT_EQ(m.mpeg()->frame, 0);
  EXPECT_FALSE(exists(m.dir.file("movie.param")));
}

TEST(GlDumpMovie, EncoderQuittingStopsTheRecording) {
  // A frame larger than the pipe holds: once the encoder is gone, the next
  // frame cannot be written.
  Movie m(200, 200);
  // Takes one frame (and its 15-byte header), then ends badly.
  Encoder enc(m.dir, "head -c 120015 > /dev/null\nexit 3\n");
  m.start();
  ReportCatcher reports;
  for (int i = 0; i < 4; ++i) m.frame();
  EXPECT_FALSE(m.mpeg()->recording());
  EXPECT_NE(reports.messages.find("MPEG encoder stopped reading, recording ended"),
            std::string::npos)
      << reports.messages;
  EXPECT_NE(reports.messages.find("MPEG encoder ended with status 3"), std::string::npos);
}

}  // namespace
