// The function plot's settings and functions: reading the plot keys and the
// style tables with their defaults, building functions from array columns or
// Lua rows, and widening the axis ranges over the data.
#include "skorvat2/glplot.h"

#include <cmath>

#include "stdcxx/error.h"
#include "wincxx/wfonts.h"
#include "wincxx/wglmathlua.h"
#include "wincxx/wglreadval.h"

namespace {

// These must be the same keys that on_style() reads. A key read there but absent here would take
// effect only when another style key changes.
const char* const style_keys[] = {
    "name",           "name_show",  "nameline", "nameline_x",     "name_x",
    "name_y",         "point",      "point_thickness", "point_color", "line",
    "line_thickness", "line_color", "fill",     "fill_above",     "fill_transparent",
    "fill_trans_color", "fill_color"};

}  // namespace

// ---------------------------------------------------------------- functions

DrawGlPlot::func_type::func_type(TArray2<double> const& a, int ix, int iy, LuaObjRef const& s)
    : vals_slot(this, &func_type::on_vals), style(s), style_slot(this, &func_type::on_style) {
  // Defaults first, then data and style on top of them. The connection comes last, so that nothing
  // on_style() may write back can call the slot during construction.
  init0();
  set_vals(a, ix, iy);
  on_style();
  connectobj();
}

// Keeps its own reference to the Lua rows in `po`, from which on_vals() reads them. A function
// built from an array leaves `po` null and holds copied points only.
DrawGlPlot::func_type::func_type(LuaObjRef const& rows, LuaObjRef const& s)
    : po(new LuaObjRef(rows)),
      vals_slot(this, &func_type::on_vals),
      style(s),
      style_slot(this, &func_type::on_style) {
  init0();
  on_vals();
  on_style();
  connectobj();
}

// Gives a value to each style field that on_style() may leave untouched when its key is missing.
// The name needs none, as a std::string starts empty.
void DrawGlPlot::func_type::init0() {
  name_show = false;
  nameline = false;
  nameline_x = 0.5;
  name_x = 0.5;
  name_y = 0.5;
  point = false;
  point_thickness = 2.4;
  point_color.set(0, 0, 0);
  line = true;
  line_thickness = 1.2;
  line_color.set(0, 0, 0);
  fill = false;
  fill_above = false;
  fill_transparent = true;
  fill_trans_color = 0.35;
  fill_color.set(0.5, 0.5, 0.5);
}

void DrawGlPlot::func_type::set_vals(TArray2<double> const& a, int ix, int iy) {
  // Cleared before the checks, so a refused column leaves the function empty instead of showing
  // old points. With a two-column array, iy = 3 reports an error and stores nothing.
  vals.clear();
  // A one-dimensional array counts as a single column, so any index above 1 is refused for it.
  int cols = a.dim() >= 2 ? a.n(2) : 1;
  if (cols < ix) {
    ErrorMsg("glplot", true, "columns of xy array < ix (=%d)", ix);
    return;
  }
  if (cols < iy) {
    ErrorMsg("glplot", true, "columns of xy array < iy (=%d)", iy);
    return;
  }
  int skipped = 0;
  for (int k = 1; k <= a.n(1); ++k) {
    // Both indices start at 1. Of 100 rows with a NaN in three of them, 97 points are kept in
    // their order and one message reports 3.
    func_val_type v{a(k, ix), a(k, iy)};
    if (std::isfinite(v.x) && std::isfinite(v.y))
      vals.push_back(v);
    else
      ++skipped;
  }
  report_skipped(skipped);
}

// Rows that are not two finite numbers are left out of the function,
// with one report for all of them: a point made of them would draw a line
// to nowhere (or to the origin).
void DrawGlPlot::func_type::report_skipped(int skipped) {
  if (skipped > 0)
    ErrorMsg("glplot", false, "%d rows without two finite numbers skipped", skipped);
}

void DrawGlPlot::func_type::on_vals() {
  vals.clear();
  if (!po)
    return;
  int skipped = 0;
  for (int idx = 1;; ++idx) {
    LuaObj rows = **po;
    LuaObj row(rows, idx);
    // The first missing row ends the data; rows after a gap in the numbering are not read. A row
    // that is present but unreadable is merely counted as skipped.
    if (row.is_nil())
      break;
    func_val_type v{0, 0};
    // One element at a time: each read keeps the stack to itself.
    bool okx = LuaObjGet(v.x, LuaObj(row, 1));
    bool oky = LuaObjGet(v.y, LuaObj(row, 2));
    if (okx && oky && std::isfinite(v.x) && std::isfinite(v.y))
      vals.push_back(v);
    else
      ++skipped;
  }
  report_skipped(skipped);
}

void DrawGlPlot::func_type::on_style() {
  LuaObj t = *style;
  {
    LuaObj o(t, "name");
    std::string s;
    // A missing or unreadable name keeps the previous one, and the table is not written.
    if (!o.is_nil() && LuaObjGet(s, o))
      name = s;
  }
  readvalobj(name_show, LuaObj(t, "name_show"), true);
  readvalobj(nameline, LuaObj(t, "nameline"), true);
  readvalobj(nameline_x, LuaObj(t, "nameline_x"), true);
  readvalobj(name_x, LuaObj(t, "name_x"), true);
  readvalobj(name_y, LuaObj(t, "name_y"), true);
  readvalobj(point, LuaObj(t, "point"), true);
  readvalobj(point_thickness, LuaObj(t, "point_thickness"), true);
  readvalobj(point_color, LuaObj(t, "point_color"), true);
  readvalobj(line, LuaObj(t, "line"), true);
  readvalobj(line_thickness, LuaObj(t, "line_thickness"), true);
  readvalobj(line_color, LuaObj(t, "line_color"), true);
  readvalobj(fill, LuaObj(t, "fill"), true);
  readvalobj(fill_above, LuaObj(t, "fill_above"), true);
  readvalobj(fill_transparent, LuaObj(t, "fill_transparent"), true);
  readvalobj(fill_trans_color, LuaObj(t, "fill_trans_color"), true);
  readvalobj(fill_color, LuaObj(t, "fill_color"), true);
}

void DrawGlPlot::func_type::connectobj() {
  LuaObj t = *style;
  for (const char* k : style_keys)
    LuaObj(t, k).force_changed_signal()->connect(style_slot);
}

// ---------------------------------------------------------------- the plot

LuaObjRef DrawGlPlot::key(const char* first, int index, const char* last) const {
  // The path is walked from the settings on each call: key("axis", 2, "name") is
  // settings.axis[2].name, and without `last` the result is the element itself. It comes back as a
  // LuaObjRef, which outlives the local objects used here.
  LuaObj t = *settings;
  LuaObj a(t, first);
  LuaObj e(a, index);
  if (!last)
    return LuaObjRef(e);
  return LuaObjRef(LuaObj(e, last));
}

DrawGlPlot::DrawGlPlot(LuaObjRef const& s)
    : settings(s),
      readobj_slot(this, &DrawGlPlot::on_readobj),
      fit_size(false),
      center(false),
      font_title_size(14),
      font_object_size(14),
      scale_x(1),
      scale_y(1),
      axis_x(key("axis", 1)),
      axis_y(key("axis", 2)),
      gl_draw_slot(this, &DrawGlPlot::on_gl_draw) {
  // The axes are already built, read and connected at this point, from tables reached through
  // `settings`. That member must therefore stay declared ahead of them.
  init0();
  on_readobj();
  connectobj();
}

void DrawGlPlot::init0() {
  {
    // Both axes already listen to their tables. Blocking them keeps each write below from starting
    // a reread with the table half filled; the blocks end with this scope.
    Ptr<int> bx = axis_x.readobj_slot.block();
    Ptr<int> by = axis_y.readobj_slot.block();
    struct number_default {
      int axis;
      const char* key;
      double value;
    };
    // These six values replace whatever the tables hold, whereas the names further down are
    // written only where there is none.
    for (number_default const& d : {number_default{1, "tics_angle_deg", 270}, number_default{2, "tics_angle_deg", 180},
                                    number_default{1, "name_angle_deg", 360}, number_default{2, "name_angle_deg", 90},
                                    number_default{1, "ticline_sign", 1}, number_default{2, "ticline_sign", -1}}) {
      LuaObjRef r = key("axis", d.axis, d.key);
      *r = Ptr<LuaType>(new LuaNumber(d.value));
    }
    for (int i = 1; i <= 2; ++i) {
      LuaObjRef r = key("axis", i, "name");
      if ((*r).is_nil())
        *r = Ptr<LuaType>(new LuaString(i == 1 ? "x" : "y"));
    }
    fit_size = false;
    center = false;
    scale_x = 1;
    scale_y = 1;
    wFontDefault(font_title_name, font_title_size);
    wFontDefault(font_object_name, font_object_size);
  }
  // The y axis keeps a pointer into its sibling. It stays valid because both are members of the
  // same plot, which cannot be copied.
  axis_y.label_rects_avoid = &axis_x.label_rects;
  // Run by hand, after the blocks have ended, to bring the values written above into the axis
  // members.
  axis_x.readobj_slot();
  axis_y.readobj_slot();
}

void DrawGlPlot::on_readobj() {
  {
    LuaObj t = *settings;
    readvalobj(title, LuaObj(t, "title"), false);
    readvalobj(fit_size, LuaObj(t, "fit_size"), true);
    readvalobj(center, LuaObj(t, "center"), true);
    readvalobj(scale_x, LuaObj(t, "scale_x"), true);
    readvalobj(scale_y, LuaObj(t, "scale_y"), true);
  }
  readvalobj(font_title_name, *key("gl_font_title", 1), false);
  readvalobj(font_object_name, *key("gl_font_object", 1), false);
  readvalobj(font_title_size, *key("gl_font_title", 2), false);
  readvalobj(font_object_size, *key("gl_font_object", 2), false);
  // Changed settings or axes can alter which ranges follow the data. With no functions yet, as
  // during construction, this changes nothing.
  axis_xy_expand_range();
}

void DrawGlPlot::connectobj() {
  {
    LuaObj t = *settings;
    for (const char* k : {"title", "fit_size", "center", "scale_x", "scale_y", "gl_font_title", "gl_font_object"})
      LuaObj(t, k).force_changed_signal()->connect(readobj_slot);
  }
  (*key("axis", 1, "range_all")).force_changed_signal()->connect(readobj_slot);
  (*key("axis", 2, "range_all")).force_changed_signal()->connect(readobj_slot);
  // A change in either axis comes back through on_readobj(), so a range that follows the data is
  // fitted again.
  axis_x.sig_changed.connect(readobj_slot);
  axis_y.sig_changed.connect(readobj_slot);
}

void DrawGlPlot::clear_funcs() { funcs.clear(); }

void DrawGlPlot::readobj_funcs() {
  clear_funcs();
  for (int i = 1;; ++i) {
    // Stops at the first missing entry. Function i takes its style from func_styles[i], and the
    // ranges are widened once, after all functions are in place.
    LuaObjRef rows = key("funcs", i);
    if ((*rows).is_nil())
      break;
    funcs.push_back(Ptr<func_type>(new func_type(rows, key("func_styles", i))));
  }
  axis_xy_expand_range();
}

int DrawGlPlot::add_func(Ptr<TArray2<double> > const& a, int ix, int iy) {
  // Indices seen by callers start at 1: with two functions present, the new one uses
  // func_styles[3] and 3 is returned.
  int n = int(funcs.size());
  funcs.push_back(Ptr<func_type>(new func_type(*a, ix, iy, key("func_styles", n + 1))));
  axis_xy_expand_range();
  return n + 1;
}

void DrawGlPlot::set_func(Ptr<TArray2<double> > const& a, int ix, int iy, int i) {
  if (i < 1 || i > int(funcs.size())) {
    ErrorMsg("glplot", "invalid function index", true);
    return;
  }
  // Lets go of the old function before the new one is built, so that the two do not normally
  // listen to the same style table at once. The entry is null meanwhile.
  funcs[i - 1] = Ptr<func_type>();
  funcs[i - 1] = Ptr<func_type>(new func_type(*a, ix, iy, key("func_styles", i)));
  axis_xy_expand_range();
}

void DrawGlPlot::axis_xy_expand_range() {
  for (int i = 1; i <= 2; ++i) {
    bool all = false;
    // Read from the table, while expand_range() tests the axis's own copy of the flag. If that
    // copy is still false no value counts, and the old range is restored below.
    LuaObjGet(all, *key("axis", i, "range_all"));
    if (!all || funcs.empty())
      continue;
    DrawGlAxis& ax = i == 1 ? axis_x : axis_y;
    double old_min = ax.range_min, old_max = ax.range_max;
    // From here until the range is written or restored, the axis holds an inverted range that must
    // not be used for mapping.
    ax.expand_range_begin();
    // All functions share one range: x values 2, 5 and -1 spread over several of them give -1 to
    // 5. Null entries are passed over.
    for (Ptr<func_type> const& f : funcs)
      if (f)
        for (func_val_type const& v : f->vals)
          ax.expand_range(i == 1 ? v.x : v.y);
    // Without a single value the range stays as it was.
    if (!ax.expand_range_valid()) {
      ax.range_min = old_min;
      ax.range_max = old_max;
      continue;
    }
    ax.expand_range_write();
    // The order matters: the length has to be settled before the tic step is checked against it.
    ax.range_len_force_eps();
    ax.tics_nmax_force();
  }
}
