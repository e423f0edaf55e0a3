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

const vx2GlCalls kLibrary = {
    glEnable,    glDisable,   glDepthFunc, glDepthMask,  glBlendFunc, glAlphaFunc,
    glScalef,    glTranslatef, glTranslated, glPushMatrix, glPopMatrix, glBegin,
    glEnd,       glVertex3d,  glVertex2d,  glNormal3dv,  glColor3d,   glColor3f,
    glColor3dv,  glColor4dv,  glColor4fv,  glLineWidth,  glPointSize, glRasterPos3f,
    glRasterPos2f, sphere,    disk,        glhlsColori,  text,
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
