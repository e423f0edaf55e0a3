// HLS to RGB and back, and the GL colour calls on top. The thresholds
// 0.1666666 and 0.6666666 and the offset 0.333333333 are the ones the
// colours have always been made with; exact fractions would shift them.
#include "skorvat/glhls.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

float channel(float m1, float m2, float hh) {
  hh = hh - std::floor(hh);
  if (hh < 0.1666666f)
    return m1 + (m2 - m1) * hh * 6;
  if (hh < 0.5f)
    return m2;
  if (hh < 0.6666666f)
    return m1 + (m2 - m1) * (0.6666666f - hh) * 6;
  return m1;
}

}  // namespace

float* glhlsConvertToRGB(float* hls, float* rgb) {
  float h = hls[0], l = hls[1], s = hls[2];
  if (s == 0) {
    rgb[0] = rgb[1] = rgb[2] = l;
    return rgb;
  }
  float m2 = l <= 0.5f ? l * (1 + s) : l + s - l * s;
  float m1 = 2 * l - m2;
  rgb[0] = channel(m1, m2, h + 0.333333333f);
  rgb[1] = channel(m1, m2, h);
  rgb[2] = channel(m1, m2, h - 0.333333333f);
  return rgb;
}

float* rgb_to_hls(float* rgb, float* hls) {
  float r = rgb[0], g = rgb[1], b = rgb[2];
  float mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
  float l = (mx + mn) / 2;
  hls[1] = l;
  if (mx == mn) {
    hls[0] = hls[2] = 0;
    return hls;
  }
  float dl = mx - mn;
  hls[2] = l <= 0.5f ? dl / (mx + mn) : dl / (2 - mx - mn);
  float rc = (mx - r) / dl, gc = (mx - g) / dl, bc = (mx - b) / dl;
  float h;
  if (r == mx)
    h = bc - gc;
  else if (g == mx)
    h = 2 + rc - bc;
  else
    h = 4 + gc - rc;
  hls[0] = h / 6 - std::floor(h / 6);
  return hls;
}

void glhlsColor3f(float h, float l, float s) {
  float hls[3] = {h, l, s};
  glhlsColor3fv(hls);
}

void glhlsColor3fv(float* hls) {
  float rgb[3];
  glColor3fv(glhlsConvertToRGB(hls, rgb));
}

void glhlsColor3d(double h, double l, double s) { glhlsColor3f(float(h), float(l), float(s)); }

void glhlsColor3dv(double* hls) { glhlsColor3d(hls[0], hls[1], hls[2]); }

void glhlsColor4d(double h, double l, double s, double a) {
  float hls[3] = {float(h), float(l), float(s)}, rgb[3];
  glhlsConvertToRGB(hls, rgb);
  glColor4f(rgb[0], rgb[1], rgb[2], float(a));
}

// Integer division and remainder truncate toward zero, as they always have.
float glhlsSeriesHue(int m, int n) {
  return float((m % 3) * 0.333 + double(m / 3) / (n / 3 + 1) * 0.333);
}

void glhlsColori(int i, int n) { glhlsColor3f(glhlsSeriesHue(i - 1, n), 0.45f, 0.75f); }
