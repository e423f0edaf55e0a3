// The drawn cutting plane: reading its four keys and drawing the section
// polygon with the blend state restored on every way out.
#include "skorvat2/glplane_draw.h"
#include "skorvat2/glplane_numbers.h"

#include "stdcxx/error.h"
#include "wincxx/wglmathlua.h"
#include "wincxx/wglpolygon.h"
#include "wincxx/wincxxdbg.h"

#include <FL/gl.h>

#include <cmath>

DrawPlane::DrawPlane(LuaObj const& table)
    : settings(table),
      offset(0),
      valid(false),
      reported(false),
      sl_readobj(this, &DrawPlane::readobj),
      sl_draw_gl_object(this, &DrawPlane::on_draw_gl_object) {
  readobj();
  connectobj();
}

// A key that fails stops the read: the keys after it are not read.
void DrawPlane::readobj() {
  Ptr<int> b = sl_readobj.block();
  valid = key_get(bmin, settings, "Bmin") && key_get(bmax, settings, "Bmax") &&
          key_get(normal, settings, "Pn") && key_get(offset, settings, "sn");
  reported = reported && !valid;
}

void DrawPlane::connectobj() {
  LuaObj t = *settings;
  for (const char* key : {"Pn", "sn", "Bmin", "Bmax"})
    LuaObj(t, key).force_changed_signal()->connect(sl_readobj);
}

bool DrawPlane::section(double (*points)[3], int& k) const {
  k = 0;
  wGlVector3 n;
  // A normal of zeros or an overflowed value has no plane to cut with.
  if (!plane_unit(normal, n) || !std::isfinite(offset) || !plane_finite(bmin) ||
      !plane_finite(bmax))
    return false;
  double D = (bmax - bmin).norm();
  wGlVector3 p = n * (offset + 0.001 * D);
  double cut[6][3];
  k = wCutCube(n, p, bmin, bmax, cut);
  int order[6];
  wGlPolygonSortByProjCut(n, cut, k, order, 1e-10 * D);
  wPolygonShrink(cut, k, 1.1);
  for (int i = 0; i < k; ++i)
    for (int c = 0; c < 3; ++c) points[i][c] = cut[order[i]][c];
  return true;
}

namespace {

// Blending on for the polygon, back to its former state on every way out.
struct BlendOn {
  bool was_on;
  BlendOn() : was_on(glIsEnabled(GL_BLEND)) {
    if (!was_on)
      glEnable(GL_BLEND);
  }
  ~BlendOn() {
    glColor3d(0, 0, 0);
    if (!was_on)
      glDisable(GL_BLEND);
  }
  BlendOn(BlendOn const&) = delete;
  BlendOn& operator=(BlendOn const&) = delete;
};

}  // namespace

void DrawPlane::on_draw_gl_object() {
  wDbgPrintf("OpenGL", "DrawPlane::on_draw_gl_object()\n");
  if (!valid) {
    if (!reported) {
      reported = true;
      ErrorMsg("DrawPlane", "no valid data from readobj()", true);
    }
    return;
  }
  double points[6][3];
  int k = 0;
  if (!section(points, k))
    return;
  wGlVector3 n;
  plane_unit(normal, n);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0.1f);
  BlendOn blend;
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4d(0.5, 0.5, 0.5, 0.35);
  glBegin(GL_POLYGON);
  glNormal3d(n.x, n.y, n.z);
  for (int i = 0; i < k; ++i) glVertex3d(points[i][0], points[i][1], points[i][2]);
  glEnd();
}
