// The bounding frame of a viewer's scene: the box's twelve edges, three axis
// lines standing out beyond it, tics with numbers from the tic rule and the
// axis names, all sized in a unit taken from the projection every frame.
// Settings: `Bmin`, `Bmax`, `hide_tics`, `hide_labels` of the `frame` table.
#pragma once

#include "luacxx/luacxx.h"
#include "wincxx/wglmath.h"

#include <string>
#include <utility>
#include <vector>

class wGlTransform;

class DrawFrame {
public:
  explicit DrawFrame(LuaObj const& table);
  DrawFrame(DrawFrame const&) = delete;
  DrawFrame& operator=(DrawFrame const&) = delete;

  void readobj();
  void connectobj();
  // Tics for the range [a, b]: their number, values (room for eight at
  // least) and the power of ten by which their labels are divided.
  static void autotics(double a, double b, int* n, double* values, double* power);
  void on_draw_gl_object();

  // A tic number as the last frame drew it: its text, where it was put and
  // its box in window pixels (y up, as GL counts).
  struct TicLabel {
    std::string text;
    wGlVector3 anchor;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  // The tic numbers of the last frame, no two of whose boxes meet, and the
  // axis names drawn, which keep clear of them and of each other.
  std::vector<TicLabel> drawn_labels;
  std::vector<TicLabel> drawn_names;
  void name_at(wGlTransform const& t, wGlVector3 const& at, std::string const& text, double vx, double vy,
               std::pair<size_t, size_t> own);

  double color[3];
  char x_name[16];
  char y_name[16];
  char z_name[16];
  char x_row[4];
  char y_row[4];
  wGlVector3 bmin;
  wGlVector3 bmax;
  bool hide_tics;
  bool hide_labels;
  LuaObjRef settings;
  bool valid;
  // The invalid data was reported; set again only once the data were valid,
  // so that a redraw does not report the same fault at every frame.
  bool reported;
  Slot<DrawFrame> sl_readobj;
  Slot<DrawFrame> sl_draw_gl_object;

private:
  double unit_length() const;
  void draw_box() const;
  void draw_axis_lines(double d, double ya, double za, double xb, double zb) const;
  void place_labels(std::vector<TicLabel> const& labels);
  void draw_labels(std::vector<TicLabel> const& labels);
};
