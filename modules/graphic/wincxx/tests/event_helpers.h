// Synthetic toolkit events for tests: the event position, key and state are
// the toolkit's public event fields.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>

// Lets a shown window draw and take the events the server sent back.
inline void settle() {
  Fl::flush();
  for (int i = 0; i < 5; ++i)
    Fl::check();
}

inline void set_event(int x, int y, int state = 0) {
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_x_root = x;
  Fl::e_y_root = y;
  Fl::e_state = state;
}

inline void set_key(int key, int state = 0) {
  Fl::e_keysym = key;
  Fl::e_state = state;
}

// Records the values a test wants to see emitted, as text.
#include <string>
struct Trace {
  std::string log;
  void push() { log += "push;"; }
  void release() { log += "release;"; }
  void enter() { log += "enter;"; }
  void hit() { log += "hit;"; }
  void two(double a, double b) { log += "(" + num(a) + "," + num(b) + ");"; }
  void ints(int a, int b) { log += "(" + std::to_string(a) + "," + std::to_string(b) + ");"; }
  static std::string num(double d) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", d);
    return b;
  }
};
