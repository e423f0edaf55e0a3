// The plot axis's settings: reading with write-back, the connection of its
// keys, the range operations owners run over their data, the label scale and
// the mapping of values onto the axis length.
#include "skorvat2/glplot_axis.h"

#include "stdcxx/vxassert.h"
#include "wincxx/wglmathlua.h"
#include "wincxx/wglreadval.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

namespace {

// 100 times the double epsilon: the shortest range an owner leaves.
const double range_eps = 2.220446049250313e-14;

// The keys in reading order; connectobj connects them in the same order.
const char* const axis_keys[] = {
    "color",         "arrows_show",     "axis_show",       "axis_mirror",     "name_show",
    "tics_show",     "ticlines_show",   "ticlines_show_0", "ticlines_show_1", "ticlines_dotted",
    "ticline_sign",  "log10",           "tics_mode",       "tics_angle_deg",  "tics_n",
    "tics_dt",       "thickness",       "tics_ndecimal",   "name",            "name_angle_deg",
    "range_all",     "range_min",       "range_max"};

}  // namespace

void DrawGlAxis::tic_type::set_text(const char* format, double value) {
  char buf[128];
  // Text beyond 127 characters is cut off. The format must take exactly one double, since nothing
  // else is passed.
  std::snprintf(buf, sizeof buf, format, value);
  set_text(std::string(buf));
}

DrawGlAxis::DrawGlAxis(LuaObjRef const& s)
    : settings(s),
      readobj_slot(this, &DrawGlAxis::on_readobj),
      gl_draw_slot(this, &DrawGlAxis::on_gl_draw),
      label_rects_avoid(nullptr) {
  // The members need values before the read, which may leave some as they are. Connecting comes
  // last, so the first read cannot trigger itself through its own write-back.
  set_defaults();
  on_readobj();
  connectobj();
}

void DrawGlAxis::set_defaults() {
  color.set(0, 0, 0);
  arrows_show = true;
  axis_show = true;
  axis_mirror = false;
  name_show = true;
  tics_show = true;
  ticlines_show = false;
  ticlines_show_0 = false;
  ticlines_show_1 = true;
  ticlines_dotted = true;
  ticline_sign = 1.0;
  log10 = false;
  tics_mode = 0;
  tics_n = 10;
  tics_dt = 0.1;
  tics_angle_deg = 270.0;
  thickness = 1.5;
  tics_ndecimal = 5;
  tics_nmax = 100;
  name_angle_deg = 315.0;
  scale_min = 0.0001;
  scale_max = 10000.0;
  tics_maxdecimal = 4;
  // The doubled percent sign is reduced by snprintf, so the stored format is "%f".
  std::snprintf(tics_numfmt, sizeof tics_numfmt, "%%f");
  range_all = true;
  range_min = 0.0;
  range_max = 1.0;
  range_scale = 1.0;
  range_scale_exp = 0;
  ticlen_rel = 0.01;
  ticlen_px = 0;
  ticlen = 0;
  ticlen_label = 0;
  scale_suffix[0] = 0;
  length = 1.0;
  cross_length = 1.0;
}

// Resets the members only. The settings table is neither read nor written, so the next
// on_readobj() brings its values back.
void DrawGlAxis::init0() {
  set_defaults();
  label_rects_avoid = nullptr;
}

void DrawGlAxis::on_readobj() {
  LuaObj t = *settings;
  readvalobj(color, LuaObj(t, "color"), true);
  readvalobj(arrows_show, LuaObj(t, "arrows_show"), true);
  readvalobj(axis_show, LuaObj(t, "axis_show"), true);
  readvalobj(axis_mirror, LuaObj(t, "axis_mirror"), true);
  readvalobj(name_show, LuaObj(t, "name_show"), true);
  readvalobj(tics_show, LuaObj(t, "tics_show"), true);
  readvalobj(ticlines_show, LuaObj(t, "ticlines_show"), true);
  readvalobj(ticlines_show_0, LuaObj(t, "ticlines_show_0"), true);
  readvalobj(ticlines_show_1, LuaObj(t, "ticlines_show_1"), true);
  readvalobj(ticlines_dotted, LuaObj(t, "ticlines_dotted"), true);
  readvalobj(ticline_sign, LuaObj(t, "ticline_sign"), true);
  readvalobj(log10, LuaObj(t, "log10"), true);
  readvalobj(tics_mode, LuaObj(t, "tics_mode"), true);
  readvalobj(tics_angle_deg, LuaObj(t, "tics_angle_deg"), true);
  readvalobj(tics_n, LuaObj(t, "tics_n"), true);
  readvalobj(tics_dt, LuaObj(t, "tics_dt"), true);
  readvalobj(thickness, LuaObj(t, "thickness"), true);
  readvalobj(tics_ndecimal, LuaObj(t, "tics_ndecimal"), true);
  {
    // The name is taken from a string or a number and never written.
    LuaObj o(t, "name");
    std::string s;
    if (!o.is_nil() && LuaObjGet(s, o))
      name = s;
  }
  readvalobj(name_angle_deg, LuaObj(t, "name_angle_deg"), true);
  readvalobj(range_all, LuaObj(t, "range_all"), true);
  readvalobj(range_min, LuaObj(t, "range_min"), true);
  readvalobj(range_max, LuaObj(t, "range_max"), true);
  // Has to follow the range keys, because whether a logarithmic axis is possible depends on both
  // ends just read.
  log10_check();
}

void DrawGlAxis::connectobj() {
  LuaObj t = *settings;
  for (const char* key : axis_keys)
    LuaObj(t, key).force_changed_signal()->connect(readobj_slot);
}

void DrawGlAxis::write_blocked(const char* key, Ptr<LuaType> const& v) {
  // The block lasts as long as `b`. Without it the write would call on_readobj(), from which
  // log10_check() itself is reached.
  Ptr<int> b = readobj_slot.block();
  LuaObj t = *settings;
  LuaObj(t, key) = v;
}

void DrawGlAxis::log10_check() {
  // Both ends must be positive: a range from 0 to 1 switches a logarithmic axis back to linear, in
  // the member and in the table.
  bool capable = range_min > 0 && range_max > 0;
  if (!capable && log10) {
    log10 = false;
    write_blocked("log10", Ptr<LuaType>(new LuaBool(false)));
  }
  LuaObj t = *settings;
  // This key is not among axis_keys, so writing it outside a block does not start a reread through
  // connectobj().
  LuaObj(t, "have_log10_range") = Ptr<LuaType>(new LuaBool(capable));
}

void DrawGlAxis::expand_range_begin() {
  // An inverted range marks "no value yet". Callers go on with expand_range() and must ask
  // expand_range_valid() before they write the result.
  range_min = DBL_MAX;
  range_max = -DBL_MAX;
}

void DrawGlAxis::expand_range(double v) {
  // A value that is no finite number would make the range unusable.
  if (!range_all || !std::isfinite(v))
    return;
  // Two separate tests, because the first value has to set both ends: after 3 alone, the range is
  // 3 to 3.
  if (v < range_min)
    range_min = v;
  if (v > range_max)
    range_max = v;
}

bool DrawGlAxis::expand_range_valid() const { return range_min != DBL_MAX && range_max != -DBL_MAX; }

void DrawGlAxis::expand_range_write() {
  // The block must span both writes. A reread after the first would load the old range_max from
  // the table over the new member, and the second write would then store the old value.
  Ptr<int> b = readobj_slot.block();
  {
    LuaObj t = *settings;
    LuaObj(t, "range_min") = Ptr<LuaType>(new LuaNumber(range_min));
  }
  {
    LuaObj t = *settings;
    LuaObj(t, "range_max") = Ptr<LuaType>(new LuaNumber(range_max));
  }
  log10_check();
}

void DrawGlAxis::range_len_force_def() {
  range_min = 0;
  range_max = 1;
  expand_range_write();
}

void DrawGlAxis::range_len_force_eps() {
  // Catches inverted ranges as well as short ones: 3 to 1 becomes 3 to 3 plus range_eps. The lower
  // end is kept.
  if (std::fabs(range_max - range_min) < range_eps || range_min > range_max) {
    range_max = range_min + range_eps;
    Ptr<int> b = readobj_slot.block();
    {
      LuaObj t = *settings;
      LuaObj(t, "range_max") = Ptr<LuaType>(new LuaNumber(range_max));
    }
    log10_check();
  }
}

// The new step is the smallest 1, 2 or 5 times a power of ten that keeps the
// count of steps over the range at most tics_nmax.
void DrawGlAxis::tics_nmax_force() {
  if (tics_n > tics_nmax) {
    tics_n = tics_nmax;
    write_blocked("tics_n", Ptr<LuaType>(new LuaNumber(tics_n)));
  }
  double len = range_max - range_min;
  // Written as negated comparisons so that a NaN step also leaves here. A length of 250 with a
  // step of 0.1 would need 2500 steps, so with tics_nmax at 100 it goes on.
  if (!(tics_dt > 0) || !std::isfinite(len) || !(len / tics_dt > tics_nmax))
    return;
  double step = nmax_step(len);
  if (step == 0)
    return;
  tics_dt = step;
  write_blocked("tics_dt", Ptr<LuaType>(new LuaNumber(tics_dt)));
}

double DrawGlAxis::nmax_step(double len) const {
  double target = len / tics_nmax;
  // Rejects zero, subnormal and infinite targets, for which the logarithm gives no usable start.
  // The result 0 tells tics_nmax_force() to keep the present step.
  if (!std::isnormal(target) || tics_nmax < 1)
    return 0;
  // Starts one decade below the target so that rounding in the logarithm cannot skip a candidate.
  // For a length of 250 and 100 tics the target is 2.5: the search begins at 0.1, 2 still gives
  // 125 steps, and 5 gives 50 and is returned.
  double p = std::pow(10.0, std::floor(std::log10(target)) - 1);
  for (int i = 0; i < 8; ++i, p *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (len / (m * p) <= tics_nmax)
        return m * p;
  return 0;
}

double DrawGlAxis::get_range_len() const {
  double l = range_max - range_min;
  // Fails between expand_range_begin() and the first value, while the range is inverted.
  VX_ASSERT(l>=0, "DrawGlAxis::get_range_len");
  return l;
}

void DrawGlAxis::set_range_scale() {
  range_scale = 1;
  range_scale_exp = 0;
  double b = std::fmax(std::fabs(range_min), std::fabs(range_max));
  if (!std::isfinite(b))
    return;
  // With scale_max at 10000, a bound of 50000 gives range_scale 10000 and exponent -4, which
  // brings it down to 5. The test against 10 makes the first division valid even for a small
  // scale_max.
  if (b > scale_max && b > 10) {
    do {
      range_scale *= 10;
      range_scale_exp -= 1;
    } while (b / range_scale > 10);
  }
  // The scale stays a normal number: below that it divides into nothing
  // but infinities.
  if (b < scale_min && b > 0) {
    // The mirrored case: with scale_min at 0.0001, a bound of 0.00005 is divided by 0.00001 and
    // becomes 5, with exponent 5.
    while (b / range_scale < 1 && std::isnormal(range_scale / 10)) {
      range_scale /= 10;
      range_scale_exp += 1;
    }
  }
}

double DrawGlAxis::trans(double v) const {
  if (!log10)
    return v;
  // log10_check() vouches for the ends of the range only; on a logarithmic axis the caller must
  // make sure that v itself is positive.
  VX_ASSERT(v>0, "DrawGlAxis::trans");
  return std::log10(v);
}

double DrawGlAxis::val01(double v) const {
  double lo = trans(range_min);
  // Linear in the transformed values: on a logarithmic axis from 1 to 1000 with length 1, the
  // value 10 lands at one third. The two ends must differ, or this divides by zero. Values outside
  // the range land outside 0 to length.
  return 0 + length / (trans(range_max) - lo) * (trans(v) - lo);
}

bool DrawGlAxis::invariants_hold() const {
  // The strict comparison excludes an empty range. On a logarithmic axis testing the lower end is
  // then enough, as the upper one is larger.
  bool range = std::isfinite(range_min) && std::isfinite(range_max) && range_min < range_max;
  if (range && log10)
    range = range_min > 0;
  return range && tics_n >= 1 && tics_dt > 0 && std::isfinite(tics_dt);
}
