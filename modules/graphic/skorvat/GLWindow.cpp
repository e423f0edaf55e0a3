// The toolkit GL window: construction, drawing, PPM pictures and the
// paused state shared by every first-generation window.
#include "skorvat/GLWindow.h"

#include <FL/Fl.H>
#include <FL/gl.h>

#include <time.h>

#include <cstdio>
#include <vector>

#include "skorvat/glw.h"
#include "wincxx/wcurrentwindow.h"

int GLWindow::is_interactive = 0;

GLWindow::GLWindow(int x, int y, int w, int h, const char* title)
    : GLWindow(glwFitGeometry(x, y, w, h, 0, "GL window"), title) {}

GLWindow::GLWindow(GlwGeometry const& g, const char* title)
    : Fl_Gl_Window(g.x, g.y, g.w, g.h), draw_data(nullptr), draw_func(nullptr) {
  // Titles often come from scripts, whose strings are collected at will:
  // the window keeps its own copy.
  copy_label(title);
  size_range(g.w / 4, g.h / 4, 0, 0, 1, 1, 1);
  end();
  glwToolkitAlive(static_cast<Fl_Window*>(this), this);
}

void GLWindow::resize(int x, int y, int w, int h) {
  GlwGeometry g = glwFitGeometry(x, y, w, h, 0, "GL window");
  Fl_Gl_Window::resize(g.x, g.y, g.w, g.h);
}

GLWindow::~GLWindow() {
  glwToolkitGone(static_cast<Fl_Window*>(this));
  wForgetCurrentWindow(this);
  Ptr<glWindow> self(this, PtrUncounted);
  if (mpeg_running())
    dump_mpg_stop();
  if (eps_mode)
    glwStopEPSRecording(self);
  glwResetFB(self);
}

void GLWindow::draw() {
  width = w();
  height = h();
  if (draw_func)
    draw_func(this, draw_data);
}

void GLWindow::fb_draw() {
  if (draw_func)
    draw_func(this, draw_data);
}

void GLWindow::window_size(int* ww, int* wh) const {
  *ww = w();
  *wh = h();
}

void GLWindow::data(DrawFunc func, void* d) {
  draw_func = func;
  draw_data = d;
  redraw();
}

void GLWindow::refresh() {
  draw_func = nullptr;
  draw_data = nullptr;
  redraw();
}

const char* GLWindow::picture_refusal() {
  if (w() < 1 || h() < 1)
    return "window without pixels";
  if (!shown() || !visible_r())
    return "window not shown";
  return nullptr;
}

bool GLWindow::refuses_picture(const char* what) {
  const char* why = picture_refusal();
  if (why)
    std::fprintf(stderr, "%s: %s: cannot write the picture\n", what, why);
  return why != nullptr;
}

namespace {
// Far beyond the time a drawing takes, even of a large mesh in software.
const double settle_seconds = 5;

double seconds_now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}
}  // namespace

bool GLWindow::settle() {
  double const end = seconds_now() + settle_seconds;
  while (shown() && visible() && damage()) {
    if (seconds_now() > end)
      return false;
    Fl::wait(0.01);
  }
  return true;
}

bool GLWindow::dump_ppm(FILE* f) {
  if (!f) {
    std::fprintf(stderr, "dump_ppm: no file to write the picture into\n");
    return false;
  }
  if (refuses_picture("dump_ppm"))
    return false;
  int ww = w(), wh = h();
  std::vector<unsigned char> row(size_t(ww) * 3);
  make_current();
  if (!settle()) {
    std::fprintf(stderr,
                 "dump_ppm: the window was not drawn within %g s (another window covers it): cannot write the "
                 "picture\n",
                 settle_seconds);
    return false;
  }
  make_current();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_SWAP_BYTES, 1);
  std::fprintf(f, "P6\n%d %d\n%d\n", ww, wh, 255);
  for (int i = 1; i <= wh; ++i) {
    glReadPixels(0, wh - i, ww, 1, GL_RGB, GL_UNSIGNED_BYTE, row.data());
    std::fwrite(row.data(), 1, row.size(), f);
  }
  glPixelStorei(GL_PACK_SWAP_BYTES, 0);
  return std::fflush(f) == 0 && !std::ferror(f);
}

int GLWindow::interactive() { return is_interactive; }

int GLWindow::toggle_interactive() {
  is_interactive = !is_interactive;
  return is_interactive;
}

bool GLWindow::any_shown() {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
    if (dynamic_cast<GLWindow*>(w))
      return true;
    for (int i = 0; i < w->children(); ++i)
      if (GLWindow* g = dynamic_cast<GLWindow*>(w->child(i)))
        if (g->shown())
          return true;
  }
  return false;
}

void GLWindow::interact(int block) {
  if (block)
    Fl::wait();
  else
    Fl::check();
  // Only a first-generation window can end the pause. When the user has
  // closed the last one, nothing could: the pause ends with it (waiting
  // on would spin, as the toolkit's wait returns at once without windows).
  while (is_interactive && any_shown()) Fl::wait();
  if (is_interactive) {
    std::fprintf(stderr, "no window shown: the pause ends\n");
    is_interactive = 0;
  }
  Fl::check();
}

GLWindow* glwToolkitWindow(glWindow* w) { return dynamic_cast<GLWindow*>(w); }
