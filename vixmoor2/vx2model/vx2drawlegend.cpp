// The legend of the model: a colour key for the boundary markers and the
// materials in the hues the drawings give them, in the legend strip's own
// coordinates (0 to 1 from bottom to top).
#include <algorithm>
#include <cstdio>
#include <string>

#include "vx2model/vx2drawkit.h"
#include "wincxx/wincxxdbg.h"

using namespace vx2draw;

namespace {

double text_height() { return vx2gl().TextHeight ? vx2gl().TextHeight() : 0; }

// Box height and step of a group of k entries; q is its share of the
// strip, halved when both groups show.
struct Slots {
  double box, step;
};

// Rows never closer than a line of the font: a large font spaces them
// further (rows below the strip are then left out).
Slots slots(int k, bool both) {
  double q = (both ? 0.4 : 0.8) / k;
  Slots s = q >= 0.05 ? Slots{0.04, 0.05} : Slots{0.9 * q, q};
  double line = text_height();
  if (line > s.step)
    s = Slots{std::min(s.box, 0.8 * line), line};
  return s;
}

// Across the strip: the heading, the boxes and the values, drawn at their
// full offsets in a strip wide enough and moved closer together in a
// narrower one (the plane view halves each view's strip), so that the
// values stay beside their boxes. A narrow margin keeps
// the texts off the view's frame.
struct Columns {
  double right, heading, box0, box1, value;
};

Columns columns(double right, double widest) {
  right -= 0.01;
  double s = std::max(0.25, std::min(1.0, (right - widest) / 0.12));
  return Columns{right, 0.02 * s, 0.05 * s, 0.1 * s, 0.12 * s};
}

// The gap between a heading and its first row: a line of the font at least.
double below_heading() { return std::max(0.05, text_height()); }

bool fits(const Columns& c, double x, const char* s) {
  return x + vx2gl().TextWidth(s) <= c.right + 1e-9;
}

// A text that would run past the strip's edge is not drawn.
void text(const Columns& c, double x, double y, const char* s) {
  if (!fits(c, x, s))
    return;
  vx2gl().RasterPos2f((float)x, (float)y);
  vx2gl().Text(s);
}

std::string number(int value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", value);
  return buf;
}

// The heading names its group in full where it fits, else by its count.
void heading(const Columns& c, double y, int k, const char* what) {
  std::string full = number(k) + " " + what;
  text(c, c.heading, y, fits(c, c.heading, full.c_str()) ? full.c_str() : number(k).c_str());
}

double widest_value(const vixmoor2::list* values) {
  double w = 0;
  for (int i = 0; values && i < values->len(); i++)
    w = std::max(w, vx2gl().TextWidth(number(*static_cast<int*>((*values)[i])).c_str()));
  return w;
}

// Boxes from top y0 down, their black outlines, then the values beside them.
void group(const vixmoor2::list* values, double y0, const Slots& sl, const Columns& c) {
  const vx2GlCalls& gl = vx2gl();
  int k = values->len();
  // Rows that would fall below the strip are left out (the first stays).
  while (k > 1 && y0 - k * sl.step < -1e-9)
    --k;
  for (int i = 0; i < k; i++) {
    double t = y0 - i * sl.step;
    gl.HlsColori(i + 1, k);
    gl.Begin(GL_QUADS);
    gl.Vertex2d(c.box0, t);
    gl.Vertex2d(c.box1, t);
    gl.Vertex2d(c.box1, t - sl.box);
    gl.Vertex2d(c.box0, t - sl.box);
    gl.End();
  }
  gl.Color3d(0, 0, 0);
  gl.Begin(GL_LINES);
  for (int i = 0; i < k; i++) {
    double t = y0 - i * sl.step, b = t - sl.box;
    gl.Vertex2d(c.box0, t), gl.Vertex2d(c.box1, t);
    gl.Vertex2d(c.box1, t), gl.Vertex2d(c.box1, b);
    gl.Vertex2d(c.box1, b), gl.Vertex2d(c.box0, b);
    gl.Vertex2d(c.box0, b), gl.Vertex2d(c.box0, t);
  }
  gl.End();
  gl.Color3f(0, 0, 0);
  for (int i = 0; i < k; i++) {
    double t = y0 - i * sl.step;
    text(c, c.value, (float)(t - sl.step + sl.step / 2),
         number(*static_cast<int*>((*values)[i])).c_str());
  }
}

}  // namespace

void vixmoor2::on_legenddraw() {
  wDbgPrintf("OpenGL", "void vixmoor2::on_legenddraw()\n");
  int B = length(boundtable), M = length(regiontable);
  bool both = B > 0 && M > 0;
  if (B == 0 && M == 0)
    return;
  Columns c = columns(vx2gl().PaneRight(),
                      std::max(widest_value(boundtable), widest_value(regiontable)));
  double yT = 0.95;
  if (B > 0) {
    Slots sl = slots(B, both);
    heading(c, 0.95, B, "boundaries");
    group(boundtable, 0.95 - below_heading(), sl, c);
    yT = 0.95 - below_heading() - B * sl.step - below_heading();
  }
  if (M > 0) {
    heading(c, yT, M, "materials");
    group(regiontable, yT - below_heading(), slots(M, both), c);
  }
}
