// Drawings that the GL window tests and the demo hook into a window's
// stages: a red model square with a blue legend, a half-red, half-blue page
// and a red square at a given place.
#pragma once

#include <FL/gl.h>

// A red square of side 1 round the model origin and a blue legend.
struct Painter {
  void model() {
    glColor3d(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex3d(-0.5, -0.5, 0);
    glVertex3d(0.5, -0.5, 0);
    glVertex3d(0.5, 0.5, 0);
    glVertex3d(-0.5, 0.5, 0);
    glEnd();
  }
  void legend() {
    glColor3d(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex2d(0, 0);
    glVertex2d(10, 0);
    glVertex2d(10, 1);
    glVertex2d(0, 1);
    glEnd();
  }
};

// Left half red, right half blue over the whole 0..1 overlay square; with
// text set, a green text near the lower left corner.
struct HalfPainter {
  bool text = false;
  void paint();
};

// A red square 0.4 wide in normalised device coordinates, left edge at x;
// the GL matrices are left as they were.
struct NdcSquare {
  double x = -0.9;
  void draw();
};

inline void HalfPainter::paint() {
  glDisable(GL_DEPTH_TEST);
  glBegin(GL_QUADS);
  glColor3d(1, 0, 0);
  glVertex2d(0, 0);
  glVertex2d(0.5, 0);
  glVertex2d(0.5, 1);
  glVertex2d(0, 1);
  glColor3d(0, 0, 1);
  glVertex2d(0.5, 0);
  glVertex2d(1, 0);
  glVertex2d(1, 1);
  glVertex2d(0.5, 1);
  glEnd();
}

inline void NdcSquare::draw() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glColor3d(1, 0, 0);
  glRectd(x, -0.2, x + 0.4, 0.2);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}
