// The palette: three hue groups a third of a turn apart, stepped per three.
#include "wincxx/wglcolor.h"

#include "skorvat/glhls.h"
#include "stdcxx/vxassert.h"

// A palette for no colours would divide by zero: it is built as for one.
wGlColor::wGlColor(int n) {
  if (n < 1)
    n = 1;
  table[0][0] = table[0][1] = table[0][2] = 0;
  for (int k = 1; k < 256; ++k) {
    float hls[3] = {glhlsSeriesHue((k - 1) % n, n), 0.45f, 0.75f}, rgb[3];
    glhlsConvertToRGB(hls, rgb);
    for (int c = 0; c < 3; ++c) table[k][c] = rgb[c];
  }
}

double const* wGlColor::color(unsigned int i) const {
  VX_ASSERT(i <= 255, "wGlColor::color");
  return table[i];
}

void wGlColor::color(unsigned int i, double r, double g, double b) {
  if (i > 255)
    return;
  table[i][0] = r;
  table[i][1] = g;
  table[i][2] = b;
}
