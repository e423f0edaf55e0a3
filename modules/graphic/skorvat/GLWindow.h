// The toolkit GL window behind the first-generation glWindow interface: one
// draw callback, PPM pictures, MPEG movies through an external encoder and
// the process-wide paused state.
#pragma once

#include <FL/Fl_Gl_Window.H>

#include <cstdio>
#include <string>

#include "skorvat/glwindow.h"
#include "stdsys/wholefile.h"
#include "wincxx/wpipeprocess.h"

// A window's place and size.
struct GlwGeometry {
  int x, y, w, h;
};

// `v` brought into [lo, hi]; a changed value is reported on standard error
// with the caller `who` and the argument `what`.
int glwFit(int v, int lo, int hi, const char* who, const char* what);
// A geometry the display can hold: width and height from 0 to the screen's
// less `margin`, positions within that much of the origin.
GlwGeometry glwFitGeometry(int x, int y, int w, int h, int margin, const char* who);

class GLWindow : public Fl_Gl_Window, public glWindow {
public:
  typedef void (*DrawFunc)(glWindow* w, void* data);

  // A size beyond the screen is brought within it (glwFitGeometry), here
  // and at every later resize, whoever asks for it.
  GLWindow(int x, int y, int w, int h, const char* title);
  // Stops a running MPEG or EPS/PDF recording (trailer written, pipe
  // closed, program waited for), then frees the feedback state.
  ~GLWindow() override;

  void draw() override;
  void resize(int x, int y, int w, int h) override;
  void data(DrawFunc func, void* data);
  // Forgets the draw callback: the area then draws nothing.
  void refresh();

  // A PPM picture of the window, top row first; false when it could not be
  // written (no file, or a write error).
  bool dump_ppm(FILE* f);
  // Why no picture can be taken now ("window not shown", "window without
  // pixels"), or null: a hidden window is never drawn, so its pixels would
  // be black, never the picture.
  const char* picture_refusal();
  // picture_refusal with a message on standard error; true when refused.
  bool refuses_picture(const char* what);
  // Lets the toolkit draw what is due, for at most a few seconds: false
  // when the window is still not drawn then. A window that another one
  // covered when it appeared is never asked to draw by the display, and a
  // hidden one is never drawn: waiting for either would never end.
  bool settle();
  // Writes <base>.param and starts "mpeg_encode <base>.param" fed through
  // a pipe; a recording that runs is stopped first. False with a message
  // when the encoder is missing or the file or the pipe cannot be made.
  bool dump_mpg_start(const char* base, const char* options);
  // One PPM frame into the encoder's pipe; an encoder that no longer reads,
  // or a window no longer of the size the parameter file announced, ends
  // the recording with a message.
  void dump_mpg();
  void dump_mpg_stop();
  bool mpeg_running() const { return mpeg_pipe.running(); }

  // The PDF converter's pipe while eps_mode is 2, and the file written.
  wPipeProcess eps_pipe;
  // The EPS file while eps_mode is 1: written whole, put in its place when
  // the recording stops complete, so that a failed one keeps an older file.
  WholeFile eps_out;
  std::string eps_path;

  static int interactive();
  static int toggle_interactive();
  // Handles events; while the process is paused, waits for them as long
  // as a first-generation window is shown (none shown ends the pause).
  static void interact(int block);
  // Whether a first-generation window or viewer area is on screen.
  static bool any_shown();

  void fb_make_current() override { make_current(); }
  void fb_draw() override;
  const char* window_label() const override { return label() ? label() : ""; }
  void window_size(int* w, int* h) const override;

  void* draw_data;
  DrawFunc draw_func;

private:
  GLWindow(GlwGeometry const& g, const char* title);

  wPipeProcess mpeg_pipe;
  // The frame size written into the parameter file of the running movie.
  int mpeg_w = 0, mpeg_h = 0;
  static int is_interactive;
};

// The GLWindow behind an interface pointer, or null.
GLWindow* glwToolkitWindow(glWindow* w);
