// The first-generation GL window as far as its text output needs it: a GL
// widget that can record a feedback buffer and keeps a table of the texts
// drawn while it records.
#pragma once

#include <FL/Fl_Gl_Window.H>

#include "stdcxx/ptr.h"

class glWindow : public Fl_Gl_Window {
public:
  enum { max_texts = 1000 };
  glWindow(int x, int y, int w, int h, const char* label = nullptr);
  ~glWindow() override;
  glWindow(glWindow const&) = delete;
  glWindow& operator=(glWindow const&) = delete;
  // Frees every recorded text.
  void reset_texts();
  // The drawing callback, run by the feedback rendering.
  void draw_frame() { draw(); }

  bool fb_recording;     // a feedback buffer is being recorded
  int fb_ntext;          // texts taken, also those beyond the table
  char* fb_text[max_texts];
  float* fb_buffer;      // the feedback values of the last rendering, owned
  int fb_capacity;       // values the buffer holds; doubles and stays
  int fb_size;           // values of the last rendering
};

// While w records a feedback buffer: keeps a copy of the text (the first
// max_texts of a frame), marks the raster position in the feedback stream
// with a one-pixel draw and a pass-through of the entry number, returns 1.
// Returns 0 when w does not record; the caller then draws the text itself.
int glwPrintFB(glWindow* w, char* text);

// Renders the window's frame in feedback mode into its buffer, recording the
// texts it prints; afterwards buffer, size and text table describe the frame.
void glwRenderFB(Ptr<glWindow> w);
// Frees the texts and the buffer.
void glwResetFB(Ptr<glWindow> w);
float* glwGetFB(Ptr<glWindow> w);
int glwGetFBSize(Ptr<glWindow> w);
const char* glwGetLabel(Ptr<glWindow> w);
void glwGetWindowSize(Ptr<glWindow> w, int* width, int* height);
