// The plot axis's tics: rounding a step to few significant digits, the step
// search, tics by count, by step and from the user's rows, and the printf
// format of their labels. Tics by count and by step lie at multiples of the
// step counted from 0, at most 300 on each side, so a range far from 0 may
// get none.
#include "skorvat2/glplot_axis.h"

#include "stdcxx/vxassert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const double step_eps = 2.220446049250313e-16;
const int max_multiples = 300;
// The search adds one digit a pass; a double has no more than this many.
const int max_passes = 40;

// Decimals beyond these tell no two doubles of a label's size apart.
const int most_decimals = 17;

int capped_count(double n) {
  if (!(n > 0))
    return 0;
  return n > max_multiples ? max_multiples : int(n);
}

// Two distinct values that print alike with d decimals, or with d
// significant digits where `digits` is set (values that are no number
// stand for labels of their own).
bool labels_alike(std::vector<double> sorted, int d, bool digits = false) {
  sorted.erase(std::remove_if(sorted.begin(), sorted.end(), [](double v) { return std::isnan(v); }),
               sorted.end());
  std::sort(sorted.begin(), sorted.end());
  char a[128] = "", b[128];
  for (size_t i = 0; i < sorted.size(); ++i) {
    std::snprintf(b, sizeof b, digits ? "%.*g" : "%.*f", d, sorted[i]);
    if (i > 0 && sorted[i] != sorted[i - 1] && std::strcmp(a, b) == 0)
      return true;
    std::memcpy(a, b, sizeof a);
  }
  return false;
}

}  // namespace

void glplot_floor(double t, int n, double& out, int& ndec) {
  VX_ASSERT(t>=0, "glplot_floor");
  double f = 1;
  int q = 0;
  // Zero and infinity have no leading digit to move.
  if (std::isfinite(t) && t > 0) {
    if (t > 10) {
      do {
        f /= 10;
        q -= 1;
      } while (t * f > 10);
    } else if (t < 1) {
      do {
        f *= 10;
        q += 1;
      } while (t * f < 1);
    }
  }
  out = std::floor(t * f) / f;
  int k = 0;
  for (int i = 1; i <= n; ++i) {
    double e = std::floor(t * f) / f;
    f *= 10;
    out = e;
    k = i;
    if (e == t)
      break;
  }
  ndec = q + k - 1 > 0 ? q + k - 1 : 0;
}

void DrawGlAxis::tics_step(double t, int N, double& step, int& ndec) const {
  double len = get_range_len();
  step = 0;
  ndec = 0;
  // A count's share of a range too small for doubles (a subnormal or zero
  // t) has no digits to round.
  if (!std::isnormal(t))
    return;
  double prev = -1;
  for (int m = 1; m <= max_passes; ++m) {
    glplot_floor(t, m, step, ndec);
    if (ndec >= tics_ndecimal)
      break;
    if (len - t < N * step && N * step <= len)
      break;
    if (prev >= 0 && std::fabs(prev - step) < step_eps)
      break;
    prev = step;
  }
}

void DrawGlAxis::set_tics_numfmt(int d) {
  if (d > tics_maxdecimal)
    std::snprintf(tics_numfmt, sizeof tics_numfmt, "%%1.%df..", tics_maxdecimal);
  else if (d < 0)
    std::snprintf(tics_numfmt, sizeof tics_numfmt, "%%f");
  else
    std::snprintf(tics_numfmt, sizeof tics_numfmt, "%%1.%df", d);
}

// The decimals the format shows: a fixed count, or all that %f gives.
int DrawGlAxis::tics_shown_decimals(int d) const {
  return d > tics_maxdecimal ? tics_maxdecimal : d < 0 ? 6 : d;
}

// The labels' values are what the format prints; where it prints two
// distinct values alike, the fewest more decimals that tell every label
// apart are shown instead (the dots stay while the step has more).
void DrawGlAxis::tics_numfmt_apart(int d, std::vector<double> const& values) {
  int shown = tics_shown_decimals(d);
  if (!labels_alike(values, shown))
    return;
  int more = shown + 1;
  while (more < most_decimals && labels_alike(values, more)) ++more;
  if (!labels_alike(values, more)) {
    std::snprintf(tics_numfmt, sizeof tics_numfmt, d > more ? "%%1.%df.." : "%%1.%df", more);
  } else {
    // Labels of a size no count of decimals shows (user tics of 1e-300, or
    // 1e-5 apart by 1e-20) are told apart by significant digits, which a
    // double never needs more than most_decimals of.
    int digits = 1;
    while (digits < most_decimals && labels_alike(values, digits, true)) ++digits;
    std::snprintf(tics_numfmt, sizeof tics_numfmt, "%%1.%dg", digits);
  }
  for (size_t i = 0; i < tics.size(); ++i)
    if (!std::isnan(values[i]))
      tics[i].set_text(tics_numfmt, values[i]);
}

// Negative multiples outward from -step (positions accumulated), the zero
// tic, then positive multiples upward (positions taken from their values).
void DrawGlAxis::tics_multiples(double step, double len, int d) {
  tics.clear();
  // A step that is no normal number (a range too small for a double to
  // divide) counts no multiples.
  if (!std::isnormal(step) || !std::isnormal(len))
    return;
  int nneg = 0, npos = 0;
  if (range_min < 0 && range_max < 0) {
    nneg = capped_count((std::fabs(range_min) - step) / step);
  } else if (range_min < 0 && range_max >= 0) {
    nneg = capped_count((std::fabs(range_min) - step) / step);
    npos = capped_count((std::fabs(range_max) - step) / step);
  } else if (range_min >= 0 && range_max > 0) {
    npos = capped_count((std::fabs(range_max) - step) / step);
  }
  double p0 = (0 - range_min) * length / (range_max - range_min);
  double dp = step * length / len;
  std::vector<double> values;
  auto add = [this, &values](double p, double v, double len_mark) {
    tic_type t;
    t.pos = p;
    t.len = len_mark;
    t.len_label = ticlen_label;
    t.set_text(tics_numfmt, v / range_scale);
    tics.push_back(t);
    values.push_back(v / range_scale);
  };
  double p = p0, v = 0;
  for (int j = 1; j <= nneg; ++j) {
    p -= dp;
    v -= step;
    if (p >= 0 && p <= length)
      add(p, v, ticlen);
  }
  if (p0 >= 0 && p0 <= length)
    add(p0, 0, ticlen_label);
  p = p0 + dp;
  v = step;
  for (int k = 1; k <= npos; ++k) {
    if (p >= 0 && p <= length) {
      p = val01(v);
      add(p, v, ticlen);
    }
    p += dp;
    v += step;
  }
  tics_numfmt_apart(d, values);
}

void DrawGlAxis::set_tics_by_n() {
  double len = get_range_len();
  // More steps than the axis allows would only pile labels on each other.
  int N = tics_n > tics_nmax ? tics_nmax : tics_n;
  double step = 0;
  int ndec = 0;
  tics_step(len / N, N, step, ndec);
  int d = range_scale_exp >= 0 ? ndec - range_scale_exp : ndec + 1;
  set_tics_numfmt(d);
  tics_multiples(step, len, d);
}

void DrawGlAxis::set_tics_by_dt() {
  double len = get_range_len();
  // A step that would give more tics than the axis allows gives way to the
  // step tics_nmax_force would set; the count stays a double until it is
  // known to be small.
  double dt = tics_dt;
  if (len / dt > tics_nmax)
    dt = nmax_step(len);
  double n = std::trunc(len / dt);
  int N = n >= 1 && n <= tics_nmax ? int(n) : 0;
  double step = 0;
  int ndec = 0;
  if (N >= 1)
    tics_step(len / N, N, step, ndec);
  int d = ndec - range_scale_exp;
  set_tics_numfmt(d);
  tics_multiples(dt, len, d);
}

void DrawGlAxis::set_tics_by_user() {
  double len = get_range_len();
  double step = 0;
  int ndec = 0;
  tics_step(len / tics_n, tics_n, step, ndec);
  int d = ndec - range_scale_exp;
  set_tics_numfmt(d);
  tics.clear();
  std::vector<double> values;
  LuaObj s = *settings;
  LuaObj rows(s, "tics_user");
  for (int i = 1;; ++i) {
    LuaObj row(rows, i);
    if (row.is_nil())
      break;
    double value = 0;
    LuaObjGet(value, LuaObj(row, "value"));
    double lin = length / (range_max - range_min) * (value - range_min);
    // A row outside the range, or one a logarithmic axis cannot place, is
    // left out.
    if (!(lin <= length && lin >= 0) || (log10 && !(value > 0)))
      continue;
    tic_type t;
    t.pos = val01(value);
    t.len = ticlen;
    t.len_label = ticlen_label;
    bool hide = false;
    LuaObjGet(hide, LuaObj(row, "hide"));
    t.hide = hide;
    LuaObj label(row, "label");
    std::string text;
    // A row's own label says what it says; only numbers are told apart.
    if (!label.is_nil() && LuaObjGet(text, label)) {
      t.set_text(text);
      values.push_back(std::nan(""));
    } else {
      t.set_text(tics_numfmt, value / range_scale);
      values.push_back(value / range_scale);
    }
    tics.push_back(t);
  }
  tics_numfmt_apart(d, values);
}
