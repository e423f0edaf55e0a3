// The first-generation GL window as far as its text output needs it: a GL
// widget that can record a feedback buffer and keeps a table of the texts
// drawn while it records.
#pragma once

#include <FL/Fl_Gl_Window.H>

class glWindow : public Fl_Gl_Window {
public:
  enum { max_texts = 1000 };
  glWindow(int x, int y, int w, int h, const char* label = nullptr);
  ~glWindow() override;
  glWindow(glWindow const&) = delete;
  glWindow& operator=(glWindow const&) = delete;
  // Frees every recorded text.
  void reset_texts();

  bool fb_recording;     // a feedback buffer is being recorded
  int fb_ntext;          // texts taken, also those beyond the table
  char* fb_text[max_texts];
};

// While w records a feedback buffer: keeps a copy of the text (the first
// max_texts of a frame), marks the raster position in the feedback stream
// with a one-pixel draw and a pass-through of the entry number, returns 1.
// Returns 0 when w does not record; the caller then draws the text itself.
int glwPrintFB(glWindow* w, char* text);
