// A two-dimensional plot of functions y(x) over two plot axes, bound to a
// Lua settings table: the functions come from two columns of a real array or
// from a Lua table of rows {x, y}, each with a style table of its own; the
// axes widen their ranges over the data while their `range_all` is set.
// Nothing is cached between frames: every frame maps, clips and draws all
// points again.
#pragma once

#include "array/array.h"
#include "skorvat2/glplot_axis.h"

#include <FL/gl.h>

#include <string>
#include <vector>

// One GL capability switched on for the lifetime of the object, and off again
// afterwards only when it was off before.
class glEnableTemp {
public:
  explicit glEnableTemp(GLenum cap);
  ~glEnableTemp();
  glEnableTemp(glEnableTemp const&) = delete;
  glEnableTemp& operator=(glEnableTemp const&) = delete;
  GLenum cap;
  bool was_enabled;
};

class DrawGlPlot {
public:
  struct func_val_type {
    double x, y;
  };

  class func_type {
  public:
    func_type(TArray2<double> const& a, int ix, int iy, LuaObjRef const& style);
    func_type(LuaObjRef const& rows, LuaObjRef const& style);
    func_type(func_type const&) = delete;
    func_type& operator=(func_type const&) = delete;

    void init0();
    void set_vals(TArray2<double> const& a, int ix, int iy);
    void on_vals();
    static void report_skipped(int skipped);
    void on_style();
    void connectobj();

    Ptr<LuaObjRef> po;
    std::vector<func_val_type> vals;
    Slot<func_type> vals_slot;
    LuaObjRef style;
    std::string name;
    bool name_show;
    bool nameline;
    double nameline_x;
    double name_x;
    double name_y;
    bool point;
    double point_thickness;
    wGlVector3 point_color;
    bool line;
    double line_thickness;
    wGlVector3 line_color;
    bool fill;
    bool fill_above;
    bool fill_transparent;
    double fill_trans_color;
    wGlVector3 fill_color;
    Slot<func_type> style_slot;
  };

  explicit DrawGlPlot(LuaObjRef const& settings);
  DrawGlPlot(DrawGlPlot const&) = delete;
  DrawGlPlot& operator=(DrawGlPlot const&) = delete;

  void init0();
  void on_readobj();
  void connectobj();
  void readobj_funcs();
  void clear_funcs();
  int add_func(Ptr<TArray2<double> > const& a, int ix, int iy);
  void set_func(Ptr<TArray2<double> > const& a, int ix, int iy, int i);
  void axis_xy_expand_range();

  // Mapping, clipping and drawing.
  func_val_type trans(func_val_type const& v) const;
  void axis_xy_val01(func_val_type const& v, func_val_type& out) const;
  bool axis_xy_in_range(func_val_type const& v) const;
  void axis_xy_cut(func_val_type const& a, func_val_type const& b, func_val_type& k) const;
  bool axis_xy_cut(func_val_type const& a, func_val_type const& b, func_val_type& s,
                   func_val_type& e) const;
  // Whether both axes can map values: ranges of positive length, with
  // positive ends on a logarithmic axis.
  bool axis_xy_mappable() const;
  void on_gl_draw();
  void draw_fill_funcs(bool transparent);

  LuaObjRef settings;
  Slot<DrawGlPlot> readobj_slot;
  std::string title;
  bool fit_size;
  bool center;
  std::string font_title_name;
  std::string font_object_name;
  int font_title_size;
  int font_object_size;
  double scale_x;
  double scale_y;
  std::vector<Ptr<func_type> > funcs;
  DrawGlAxis axis_x;
  DrawGlAxis axis_y;
  wGlTransform transform;
  Slot<DrawGlPlot> gl_draw_slot;

private:
  LuaObjRef key(const char* first, int index, const char* last = nullptr) const;
  void draw_marker(func_val_type const& m, func_type const& f) const;
  void draw_name(func_type const& f, func_val_type const& A, double xlen, double ylen);
};
