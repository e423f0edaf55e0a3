// The plot axis's tics: rounding a step to few significant digits, the step
// search, tics by count, by step and from the user's rows, and the printf
// format of their labels. Tics by count and by step lie at multiples of the
// step counted from 0, at most 300 on each side, so a range far from 0 may
// get none.
#include "skorvat2/glplot_axis.h"

#include "stdcxx/vxassert.h"

#include <cmath>
#include <cstdio>

namespace {

const double step_eps = 2.220446049250313e-16;
const int max_multiples = 300;
// The search adds one digit a pass; a double has no more than this many.
const int max_passes = 40;

int capped_count(double n) {
  if (!(n > 0))
    return 0;
  return n > max_multiples ? max_multiples : int(n);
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

// Negative multiples outward from -step (positions accumulated), the zero
// tic, then positive multiples upward (positions taken from their values).
void DrawGlAxis::tics_multiples(double step, double len) {
  int nneg = 0, npos = 0;
  if (range_min < 0 && range_max < 0) {
    nneg = capped_count((std::fabs(range_min) - step) / step);
  } else if (range_min < 0 && range_max >= 0) {
    nneg = capped_count((std::fabs(range_min) - step) / step);
    npos = capped_count((std::fabs(range_max) - step) / step);
  } else if (range_min >= 0 && range_max > 0) {
    npos = capped_count((std::fabs(range_max) - step) / step);
  }
  tics.clear();
  double p0 = (0 - range_min) * length / (range_max - range_min);
  double dp = step * length / len;
  auto add = [this](double p, double v, double len_mark) {
    tic_type t;
    t.pos = p;
    t.len = len_mark;
    t.len_label = ticlen_label;
    t.set_text(tics_numfmt, v / range_scale);
    tics.push_back(t);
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
}

void DrawGlAxis::set_tics_by_n() {
  double len = get_range_len();
  int N = tics_n;
  double step = 0;
  int ndec = 0;
  tics_step(len / N, N, step, ndec);
  set_tics_numfmt(range_scale_exp >= 0 ? ndec - range_scale_exp : ndec + 1);
  tics_multiples(step, len);
}

void DrawGlAxis::set_tics_by_dt() {
  double len = get_range_len();
  int N = int(len / tics_dt);
  double step = 0;
  int ndec = 0;
  if (N >= 1)
    tics_step(len / N, N, step, ndec);
  set_tics_numfmt(ndec - range_scale_exp);
  tics_multiples(tics_dt, len);
}

void DrawGlAxis::set_tics_by_user() {
  double len = get_range_len();
  double step = 0;
  int ndec = 0;
  tics_step(len / tics_n, tics_n, step, ndec);
  set_tics_numfmt(ndec - range_scale_exp);
  tics.clear();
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
    if (!label.is_nil() && LuaObjGet(text, label))
      t.set_text(text);
    else
      t.set_text(tics_numfmt, value / range_scale);
    tics.push_back(t);
  }
}
