// The legend of the model: a colour key for the boundary markers and the
// materials in the hues the drawings give them, in the legend strip's own
// coordinates (0 to 1 from bottom to top).
#include <cstdio>

#include "vx2model/vx2drawkit.h"
#include "wincxx/wincxxdbg.h"

using namespace vx2draw;

namespace {

// Box height and step of a group of k entries; q is its share of the
// strip, halved when both groups show.
struct Slots {
  double box, step;
};

Slots slots(int k, bool both) {
  double q = (both ? 0.4 : 0.8) / k;
  if (q >= 0.05) return Slots{0.04, 0.05};
  return Slots{0.9 * q, q};
}

void text(float x, float y, const char* format, int value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, value);
  vx2gl().RasterPos2f(x, y);
  vx2gl().Text(buf);
}

// Boxes from top y0 down, their black outlines, then the values beside them.
void group(const vixmoor2::list* values, double y0, const Slots& sl) {
  const vx2GlCalls& gl = vx2gl();
  int k = values->len();
  for (int i = 0; i < k; i++) {
    double t = y0 - i * sl.step;
    gl.HlsColori(i + 1, k);
    gl.Begin(GL_QUADS);
    gl.Vertex2d(0.05, t);
    gl.Vertex2d(0.1, t);
    gl.Vertex2d(0.1, t - sl.box);
    gl.Vertex2d(0.05, t - sl.box);
    gl.End();
  }
  gl.Color3d(0, 0, 0);
  gl.Begin(GL_LINES);
  for (int i = 0; i < k; i++) {
    double t = y0 - i * sl.step, b = t - sl.box;
    gl.Vertex2d(0.05, t), gl.Vertex2d(0.1, t);
    gl.Vertex2d(0.1, t), gl.Vertex2d(0.1, b);
    gl.Vertex2d(0.1, b), gl.Vertex2d(0.05, b);
    gl.Vertex2d(0.05, b), gl.Vertex2d(0.05, t);
  }
  gl.End();
  gl.Color3f(0, 0, 0);
  for (int i = 0; i < k; i++) {
    double t = y0 - i * sl.step;
    text(0.12f, (float)(t - sl.step + sl.step / 2), "%d", *static_cast<int*>((*values)[i]));
  }
}

}  // namespace

void vixmoor2::on_legenddraw() {
  wDbgPrintf("OpenGL", "void vixmoor2::on_legenddraw()\n");
  int B = length(boundtable), M = length(regiontable);
  bool both = B > 0 && M > 0;
  double yT = 0.95;
  if (B > 0) {
    Slots sl = slots(B, both);
    text(0.02f, 0.95f, "%d boundaries", B);
    group(boundtable, 0.9, sl);
    yT = 0.9 - B * sl.step - 0.05;
  }
  if (M > 0) {
    text(0.02f, (float)yT, "%d materials", M);
    group(regiontable, yT - 0.05, slots(M, both));
  }
}
