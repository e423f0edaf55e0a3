// The first-generation GL window as scripts and the EPS writer see it: the
// interface glWindow with its feedback buffer, text table and recording
// state. The toolkit window behind it (GLWindow) lives in skorvatwin.
#pragma once

#include <cstdio>

#include "stdcxx/ptr.h"

class glWindow {
public:
  enum { max_texts = 1000 };
  glWindow();
  virtual ~glWindow();
  glWindow(glWindow const&) = delete;
  glWindow& operator=(glWindow const&) = delete;
  // A Lua override of mgraphic's glWindow.drawobject gets the window first;
  // without a Lua state, or without an override, nothing happens.
  virtual void drawobject();

  // What the feedback pass and the EPS pages need of the toolkit window;
  // a bare interface has no context, draws nothing and has no label.
  virtual void fb_make_current() {}
  virtual void fb_draw() {}
  virtual const char* window_label() const { return ""; }
  virtual void window_size(int* w, int* h) const;

  // Frees every recorded text.
  void reset_texts();

  int width;   // size of the drawing area at the last draw
  int height;
  int ppm_record;  // a PPM frame series runs (nothing starts one)
  int ppm_frames;
  int ppm_swaps;
  FILE* ppm_file;
  int ppm_step;
  int eps_mode;  // 0 none, 1 EPS file, 2 PDF through the converter's pipe
  int eps_pages;
  int eps_swaps;
  FILE* eps_file;
  int eps_step;  // a page every eps_step-th swap
  int fb_active;    // 1 while the window renders into its feedback buffer
  int fb_nstrings;  // texts kept during the pass, at most max_texts
  char* fb_strings[max_texts];
  double fb_string_size[max_texts];
  float* fb_buffer;  // the feedback values of the last pass, owned
  int fb_capacity;   // values the buffer holds; doubles and stays
  int fb_size;       // values of the last pass
};

// While w renders its feedback pass: keeps a copy of the text (the first
// max_texts of a pass), marks the raster position in the feedback stream
// with a one-pixel draw and a pass-through of the entry number, returns 1
// (also for a text beyond the table, which is dropped). Returns 0 without a
// window or outside a pass; the caller then draws the text itself.
int glwPrintFB(glWindow* w, char* text);

// The toolkit windows of the live first-generation GL windows. The
// toolkit's current window may have been freed since it was last made
// current: it is looked up here by its address alone, never followed.
void glwToolkitAlive(void const* toolkit, glWindow* w);
void glwToolkitGone(void const* toolkit);
// The GL window whose toolkit window this is, null for any other address.
glWindow* glwOfToolkit(void const* toolkit);

// fb_nstrings 0, no buffer, capacity 2^20 values, no pass.
void glwInitFB(Ptr<glWindow> w);
// Renders the window's drawing in feedback mode into its buffer, which
// doubles (with a note on standard error) until the drawing fits; then
// buffer, size and text table describe the drawing.
void glwRenderFB(Ptr<glWindow> w);
// Frees the texts and the buffer.
void glwResetFB(Ptr<glWindow> w);
float* glwGetFB(Ptr<glWindow> w);
int glwGetFBSize(Ptr<glWindow> w);
char* glwGetFBString(Ptr<glWindow> w, int i);
double glwGetFBStringSize(Ptr<glWindow> w, int i);
const char* glwGetLabel(Ptr<glWindow> w);
void glwGetWindowSize(Ptr<glWindow> w, int* width, int* height);
