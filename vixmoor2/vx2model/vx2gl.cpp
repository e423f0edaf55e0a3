// The table of the real GL and GLU library behind the model's drawings.
#include "vx2model/vx2gl.h"

#include <GL/glu.h>

#include "skorvat/glhls.h"
#include "wincxx/wglprint.h"

namespace {

void sphere(GLdouble radius, GLint slices, GLint stacks) {
  GLUquadricObj* q = gluNewQuadric();
  gluQuadricNormals(q, GLU_SMOOTH);
  gluSphere(q, radius, slices, stacks);
  gluDeleteQuadric(q);
}

void disk(GLdouble inner, GLdouble outer, GLint slices, GLint loops) {
  GLUquadricObj* q = gluNewQuadric();
  gluQuadricNormals(q, GLU_SMOOTH);
  gluDisk(q, inner, outer, slices, loops);
  gluDeleteQuadric(q);
}

void text(const char* s) { wGlPrintf("%s", s); }

// How x of the drawing's coordinates reaches the clip range: the drawings
// that place texts this way are unrotated, so x_clip = scale * x + shift.
// The strip's projection may sit in either matrix.
struct XMap {
  double scale, shift;
};

XMap x_map() {
  GLdouble p[16], m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  return XMap{p[0] * m[0], p[0] * m[12] + p[12]};
}

double pane_right() {
  XMap x = x_map();
  return x.scale != 0 ? (1 - x.shift) / x.scale : 0;
}

double text_width(const char* s) {
  XMap x = x_map();
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  if (x.scale == 0 || vp[2] <= 0)
    return 0;
  return wGlTextWidth(s) * 2 / (x.scale * vp[2]);
}

double text_height() {
  GLdouble p[16], m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  double scale = p[5] * m[5];
  if (scale == 0 || vp[3] <= 0)
    return 0;
  return wGlTextHeight() * 2 / (scale * vp[3]);
}

const vx2GlCalls kLibrary = {
    glEnable,    glDisable,   glDepthFunc, glDepthMask,  glBlendFunc, glAlphaFunc,
    glScalef,    glTranslatef, glTranslated, glPushMatrix, glPopMatrix, glBegin,
    glEnd,       glVertex3d,  glVertex2d,  glNormal3dv,  glColor3d,   glColor3f,
    glColor3dv,  glColor4dv,  glColor4fv,  glLineWidth,  glPointSize, glRasterPos3f,
    glRasterPos2f, sphere,    disk,        glhlsColori,  text,        pane_right,
    text_width,  text_height,
};

const vx2GlCalls* current = &kLibrary;

}  // namespace

const vx2GlCalls& vx2gl() { return *current; }

const vx2GlCalls& vx2gl_library() { return kLibrary; }

const vx2GlCalls* vx2gl_use(const vx2GlCalls* calls) {
  const vx2GlCalls* old = current;
  current = calls != nullptr ? calls : &kLibrary;
  return old;
}
