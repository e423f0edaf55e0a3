// Dumps of a shown GL window: text markers in Mesa's feedback stream, PPM,
// PNG and EPS pictures of a half-red, half-blue scene, numbered sequences,
// unwritable files, and movies through a stand-in encoder on PATH.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "gl_painters.h"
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

// The rows of a picture file, top row first, as "r" / "b" per pixel.
std::string ppm_rows(std::string const& data, int w, int h) {
  std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  if (data.compare(0, header.size(), header) != 0 || data.size() != header.size() + size_t(w) * h * 3)
    return "bad header or size";
  std::string out;
  unsigned char const* p = reinterpret_cast<unsigned char const*>(data.data() + header.size());
  for (int i = 0; i < w * h; ++i, p += 3) out += p[0] == 255 && p[2] == 0 ? 'r' : p[2] == 255 && p[0] == 0 ? 'b' : '?';
  return out;
}

std::string png_rows(std::string const& path, int w, int h) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return "missing";
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::string out;
  std::vector<unsigned char> row(size_t(w) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return "png error";
  }
  png_init_io(png, f);
  png_read_info(png, info);
  if (int(png_get_image_width(png, info)) != w || int(png_get_image_height(png, info)) != h ||
      png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8)
    out = "bad header";
  else
    for (int y = 0; y < h; ++y) {
      png_read_row(png, row.data(), nullptr);
      for (int x = 0; x < w; ++x) {
        unsigned char* p = &row[size_t(x) * 3];
        out += p[0] == 255 && p[2] == 0 ? 'r' : p[2] == 255 && p[0] == 0 ? 'b' : '?';
      }
    }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return out;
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

TEST(GlDumpSequence, UnwritableFileIsReportedAndTheFrameRetried) {
  Shown s;
  s.set("fname", s.dir.file("no/such/dir/run.ppm"));
  s.set("dump_name", "PPM-Raw");
  wGlDumpUI ui(s.w, s.L["d"]);
  s.set("record", 1);
  ReportCatcher reports;
  s.frame();
  s.frame();
  EXPECT_NE(reports.messages.find("I/O Error: cannot open file: " + s.dir.file("no/such/dir/run-00001.ppm")),
            std::string::npos)
      << reports.messages;
  EXPECT_EQ(ui.wgld->frame, 1);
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
