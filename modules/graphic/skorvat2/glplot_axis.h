// One plot axis bound to a Lua settings table: a value range mapped onto a
// drawn length in the axis's own frame (line along +x from 0 to `length`,
// tics across it along y), its tics, labels, name and appearance. The axis
// re-reads the whole table when one of its keys changes; the writes it makes
// itself hold its reading slot blocked so that they do not come back to it.
#pragma once

#include "luacxx/luacxx.h"
#include "wincxx/wglmath.h"
#include "wincxx/wgltext.h"
#include "wincxx/wgltransform.h"
#include "wincxx/wrect.h"

#include <string>
#include <vector>

// t (>= 0) rounded down to at most n significant digits, and the decimals
// that value needs.
void glplot_floor(double t, int n, double& out, int& ndec);

class DrawGlAxis {
public:
  struct tic_type {
    double pos = 0;        // along the axis, 0 .. length
    double len = 0;        // mark length, local units
    double len_label = 0;  // label distance from the tic
    bool hide = false;
    std::vector<std::string> lines;
    void set_text(std::string const& s) { lines.assign(1, s); }
    void set_text(const char* format, double value);
  };

  explicit DrawGlAxis(LuaObjRef const& settings);
  DrawGlAxis(DrawGlAxis const&) = delete;
  DrawGlAxis& operator=(DrawGlAxis const&) = delete;

  void init0();
  void on_readobj();
  void connectobj();
  void log10_check();

  void expand_range_begin();
  void expand_range(double v);
  bool expand_range_valid() const;
  void expand_range_write();
  void range_len_force_def();
  void range_len_force_eps();
  void tics_nmax_force();

  double get_range_len() const;
  void set_range_scale();
  double trans(double v) const;
  double val01(double v) const;
  // Whether tics can be computed and values mapped: a range of positive
  // length (positive ends on a logarithmic axis), a count and a step above 0.
  bool invariants_hold() const;

  // Tics and drawing.
  void set_tics_numfmt(int decimals);
  void set_tics_by_n();
  void set_tics_by_dt();
  void set_tics_by_user();
  void set_ticlen_O();
  void draw_ticline(double x) const;
  void on_gl_draw();

  LuaObjRef settings;
  Slot<DrawGlAxis> readobj_slot;
  wGlVector3 color;
  bool arrows_show;
  bool axis_show;
  bool axis_mirror;
  bool name_show;
  bool tics_show;
  bool ticlines_show;
  bool ticlines_show_0;
  bool ticlines_show_1;
  bool ticlines_dotted;
  double ticline_sign;
  bool log10;
  int tics_mode;
  int tics_n;
  double tics_dt;
  double tics_angle_deg;
  double thickness;
  int tics_ndecimal;
  int tics_nmax;
  std::string name;
  double name_angle_deg;
  double scale_min;
  double scale_max;
  int tics_maxdecimal;
  char tics_numfmt[32];
  std::vector<tic_type> tics;
  bool range_all;
  double range_min;
  double range_max;
  double range_scale;
  int range_scale_exp;
  wGlTransform transform;
  double ticlen_rel;
  double ticlen_px;
  double ticlen;
  double ticlen_label;
  char scale_suffix[128];
  wGlText text;
  Signal sig_changed;
  Slot<DrawGlAxis> gl_draw_slot;
  double length;
  double cross_length;
  std::vector<wRectT<double>> label_rects;
  std::vector<wRectT<double>> const* label_rects_avoid;

private:
  void set_defaults();
  void write_blocked(const char* key, Ptr<LuaType> const& v);
  // The step for a count N over the range: (step, decimals).
  void tics_step(double t, int N, double& step, int& ndec) const;
  // The multiples of step over the range, labelled with d decimals or as
  // many more as tell them apart.
  void tics_multiples(double step, double len, int d);
  int tics_shown_decimals(int d) const;
  // values: the number each tic shows (NaN for a label of its own).
  void tics_numfmt_apart(int d, std::vector<double> const& values);
  // The step tics_nmax_force gives a range of length len (0 when none).
  double nmax_step(double len) const;
};
