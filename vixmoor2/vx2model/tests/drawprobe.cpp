// drawprobe: a test-only host for the model's drawings. A bare GL window
// with a legend strip, one model loaded from the file named and given its
// mode's display defaults, the model's three drawing slots on the window's
// stages, and one frame drawn; then the colours read back from the centres
// of the first legend boxes, one line "box <i>: r g b" each.
//
//   drawprobe <file> [--verbose] [--png <out.png>] [--plane a,b,c,d]
//
// --plane answers the model's plane requests. Exit status 0 after a frame,
// 1 on a bad argument or a file that does not load.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vx2model/vx2model.h"
#include "wincxx/wglwindow.h"

namespace {

const int kWidth = 640, kHeight = 480;
const double kSplit = 0.75;  // the scene's share of the width

struct PlaneAnswer {
  double plane[4] = {0, 0, 0, 0};
  void answer(double* p) {
    for (int i = 0; i < 4; i++) p[i] = plane[i];
  }
};

bool writepng(const char* path, const std::vector<unsigned char>& rgb) {
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    std::remove(path);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows bottom up in the read-back, top down in the file.
  for (int y = kHeight - 1; y >= 0; y--)
    png_write_row(png, const_cast<unsigned char*>(&rgb[size_t(y) * kWidth * 3]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(f) == 0) return true;
  std::remove(path);
  return false;
}

int usage(const char* what) {
  std::fprintf(stderr, "drawprobe: %s\nusage: drawprobe <file> [--verbose] [--png <out.png>] "
                       "[--plane a,b,c,d]\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file, png;
  bool verbose = false, haveplane = false;
  PlaneAnswer plane;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if (a == "--verbose") {
      verbose = true;
    } else if (a == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else if (a == "--plane" && i + 1 < argc) {
      double* p = plane.plane;
      char end = 0;
      if (std::sscanf(argv[++i], "%lf,%lf,%lf,%lf%c", &p[0], &p[1], &p[2], &p[3], &end) != 4)
        return usage("--plane wants four numbers a,b,c,d");
      haveplane = true;
    } else if (a.compare(0, 2, "--") != 0 && file.empty()) {
      file = a;
    } else {
      return usage(("unknown argument " + a).c_str());
    }
  }
  if (file.empty()) return usage("no file");

  Ptr<vixmoor2> model(new vixmoor2);
  model->quiet = 1;
  std::vector<char> name(file.begin(), file.end());
  name.push_back('\0');
  objecttype kind = vx2_file_object(file.c_str());
  if (kind == NONE || kind == SCRIPT || !vx2_load_object(model, kind, name.data()) ||
      model->objectkind == 0) {
    std::fprintf(stderr, "drawprobe: cannot load %s\n", file.c_str());
    return 1;
  }
  model->set_defaults();
  Slot1<PlaneAnswer, double*> sl_plane(&plane, &PlaneAnswer::answer);
  if (haveplane) model->sig_plane_request.connect(sl_plane);

  LuaState lua(luacxx_lua_state(true));
  lua.Do("drawprobe_settings = {gl_legsplit = 0.75}");
  std::unique_ptr<Fl_Window> top(new Fl_Window(kWidth, kHeight, "drawprobe"));
  wGlWindow* w = new wGlWindow(lua["drawprobe_settings"], 0, 0, kWidth, kHeight);
  top->end();
  w->sig_gl_pre_draw.connect(model->sl_draw_gl_object_pre);
  w->sig_gl_signal.connect(model->sl_draw_gl_object);
  w->sig_gl_legend.connect(model->sl_legenddraw);
  top->show();
  top->wait_for_expose();
  w->widget->wait_for_expose();
  Fl::flush();
  // The frame the probe reports on, drawn afresh after the window's first;
  // only this one speaks.
  model->verbose = verbose ? 1 : 0;
  w->on_invalidate();
  w->widget->redraw();
  Fl::flush();

  std::vector<unsigned char> rgb(size_t(kWidth) * kHeight * 3);
  w->widget->make_current();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // The legend strip's unit is its height; its x unit spans h / split pixels.
  int boxes = model->boundtable->len();
  for (int i = 0; i < boxes && i < 16; i++) {
    int x = int(kWidth * kSplit + 0.075 * kHeight / kSplit);
    int y = int((0.88 - i * 0.05) * kHeight);
    const unsigned char* q = &rgb[(size_t(y) * kWidth + x) * 3];
    std::printf("box %d: %d %d %d\n", i + 1, q[0], q[1], q[2]);
  }
  int status = 0;
  if (!png.empty() && !writepng(png.c_str(), rgb)) {
    std::fprintf(stderr, "drawprobe: cannot write %s\n", png.c_str());
    status = 1;
  }
  std::fflush(stdout);
  delete w;
  top.reset();
  return status;
}
