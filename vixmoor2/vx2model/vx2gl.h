// The GL and GLU calls of the model's drawings, reached through one table of
// function pointers. The table holds the real library unless someone puts
// another in its place: a test swaps in a recorder and reads the calls back
// without a display. Quadrics and text are one entry each, so a recorder sees
// the ball, the disc or the label rather than the library's bookkeeping.
#ifndef VX2MODEL_VX2GL_H
#define VX2MODEL_VX2GL_H

#include <GL/gl.h>

struct vx2GlCalls {
  void (*Enable)(GLenum cap);
  void (*Disable)(GLenum cap);
  void (*DepthFunc)(GLenum func);
  void (*DepthMask)(GLboolean flag);
  void (*BlendFunc)(GLenum src, GLenum dst);
  void (*AlphaFunc)(GLenum func, GLclampf ref);
  void (*Scalef)(GLfloat x, GLfloat y, GLfloat z);
  void (*Translatef)(GLfloat x, GLfloat y, GLfloat z);
  void (*Translated)(GLdouble x, GLdouble y, GLdouble z);
  void (*PushMatrix)();
  void (*PopMatrix)();
  void (*Begin)(GLenum mode);
  void (*End)();
  void (*Vertex3d)(GLdouble x, GLdouble y, GLdouble z);
  void (*Vertex2d)(GLdouble x, GLdouble y);
  void (*Normal3dv)(const GLdouble* n);
  void (*Color3d)(GLdouble r, GLdouble g, GLdouble b);
  void (*Color3f)(GLfloat r, GLfloat g, GLfloat b);
  void (*Color3dv)(const GLdouble* c);
  void (*Color4dv)(const GLdouble* c);
  void (*Color4fv)(const GLfloat* c);
  void (*LineWidth)(GLfloat w);
  void (*PointSize)(GLfloat s);
  void (*RasterPos3f)(GLfloat x, GLfloat y, GLfloat z);
  void (*RasterPos2f)(GLfloat x, GLfloat y);
  // A new smooth-normal quadric, the sphere or disc, the quadric deleted.
  void (*Sphere)(GLdouble radius, GLint slices, GLint stacks);
  void (*Disk)(GLdouble inner, GLdouble outer, GLint slices, GLint loops);
  // Colour i of a series of n distinguishable colours.
  void (*HlsColori)(int i, int n);
  // Text at the current raster position.
  void (*Text)(const char* s);
  // The right edge of the current pane and a text's width in the current
  // font, both in the x units of the current projection, so that a drawing
  // keeps its texts inside a pane whose width it does not choose.
  double (*PaneRight)();
  double (*TextWidth)(const char* s);
  // A line's height in the y units of the current projection (0 unknown).
  double (*TextHeight)();
};

// The table in force.
const vx2GlCalls& vx2gl();

// The table of the real library.
const vx2GlCalls& vx2gl_library();

// Puts a table in force (null: the real library again); returns the one it
// replaced. The table must outlive its time in force.
const vx2GlCalls* vx2gl_use(const vx2GlCalls* calls);

#endif
