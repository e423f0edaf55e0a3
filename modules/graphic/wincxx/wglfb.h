// The feedback buffer of a GL window while a vector picture is made: the
// frame's primitives in GL_3D_COLOR layout and the texts printed during it,
// which feedback mode would otherwise lose.
#pragma once

class wGlWindow;

class wGlFB {
public:
  enum { max_texts = 1000, initial_capacity = 1048576 };
  explicit wGlFB(wGlWindow* w);
  ~wGlFB();
  wGlFB(wGlFB const&) = delete;
  wGlFB& operator=(wGlFB const&) = delete;

  // Renders the window's frame; false when no buffer memory could be had.
  bool render();
  // Records a text at the current raster position.
  void print(char* text);
  void reset();

  int ntext;
  char* texts[max_texts];
  float* buffer;
  int capacity;
  int used;
  wGlWindow* window;

  // The buffer whose rendering runs now: the window's texts go there.
  static wGlFB* recording;
};
