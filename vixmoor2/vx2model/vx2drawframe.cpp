// The frame of the model's drawing: the three slots on the GL window's
// stages, the view box, the transformation into the unit cube and the
// dispatch by draw mode; also the tail every mode drawing shares.
#include <cstdarg>
#include <cstdio>

#include "vx2model/vx2drawsteps.h"
#include "vx2model/vx2loaded.h"
#include "wincxx/wincxxdbg.h"

using namespace vx2draw;

void vixmoor2::on_draw_gl_object_pre() {
  wDbgPrintf("OpenGL", "void vixmoor2::on_draw_gl_object_pre()\n");
  const vx2GlCalls& gl = vx2gl();
  gl.Enable(GL_LINE_SMOOTH);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  double min[3], max[3];
  get_bbox(min, max);
  gl_scale_translate(min, max);
}

void vixmoor2::on_draw_gl_object() {
  wDbgPrintf("OpenGL", "void vixmoor2::on_draw_gl_object()\n");
  switch (objectkind) {
    case 1:
    case 2:
      plcdraw();
      break;
    case 3:
      meshdraw();
      break;
    case 4:
      geomdraw();
      break;
    default:
      break;
  }
}

// First match wins. Mode 4 without any drawing item has no geometry box and
// falls through to the model's own box, as does an empty selection.
void vixmoor2::get_bbox(double* min, double* max) {
  if (objectkind == 1) {
    double dx = xmax - xmin, dy = ymax - ymin;
    min[0] = xmin, min[1] = ymin, min[2] = 0;
    max[0] = xmax, max[1] = ymax, max[2] = dx < dy ? dx : dy;
    return;
  }
  if (objectkind == 4 && geometry_box(*this, min, max)) return;
  if (objectkind != 4 && selection_box(*this, min, max)) return;
  min[0] = xmin, min[1] = ymin, min[2] = zmin;
  max[0] = xmax, max[1] = ymax, max[2] = zmax;
}

// A box of one point (or none at all) would give the scale 1/0: it is only
// centred then.
void gl_scale_translate(double* min, double* max) {
  double edge = 0;
  for (int i = 0; i < 3; i++)
    if (max[i] - min[i] > edge) edge = max[i] - min[i];
  if (edge > 0) {
    float s = (float)(1.0 / edge);
    vx2gl().Scalef(s, s, s);
  }
  vx2gl().Translatef((float)(-(min[0] + max[0]) / 2), (float)(-(min[1] + max[1]) / 2),
                     (float)(-(min[2] + max[2]) / 2));
}

namespace vx2draw {

void say(const vixmoor2& m, const char* format, ...) {
  if (m.verbose == 0) return;
  char buf[256];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  vx2printf("%s", buf);
}

void extras(vixmoor2& m, Mode mode) {
  bool own = mode != kGeom;
  if (own && m.addpointlistlen > 0) m.addpointdraw();
  if (own && on(m.switch_liftmap) && m.trianglelistlen > 0) m.liftmapdraw();
  if (own && on(m.switch_projmap) && m.trianglelistlen > 0) m.projmapdraw();
  if (on(m.switch_vector) && length(m.vectlist) > 0) m.vectordraw();
  if (on(m.switch_sphere)) m.spheredraw();
  if (on(m.switch_cylinder)) m.cylinderdraw();
  if (mode == kMesh && (on(m.switch_vorovertex) || on(m.switch_voroedge) ||
                        on(m.switch_voroface) || on(m.switch_vorocell)))
    m.voronoidraw();
}

void closing(vixmoor2& m, long start) {
  if (length(m.stringlist) > 0) m.stringdraw();
  say(m, "  Time elapsed: %g seconds.\n", vx2_seconds_since(start));
}

}  // namespace vx2draw
