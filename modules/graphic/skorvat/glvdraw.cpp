// The viewer's picture: projection and camera from the mouse controls, the
// lights, the object slots, the frame with its tics, the section plane, the
// title, the light symbols and the legend strip.
#include <FL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "skorvat/GLViewer.h"
#include "skorvat/glvlabels.h"
#include "skorvat/glprintf.h"

// Chooses round tic positions within a to b, at most 16, and a power of ten for the labels. For 0
// to 80 the first step is 10, which gives 8 intervals; more than 7 doubles it to 20, so the tics
// are 0, 20, 40, 60 and 80 and the scale is 100.
void autotics(double a, double b, int* n, double* tics, double* scale) {
  // The extent against the bounds' size, in halves, which neither change
  // the ratio nor overflow near the largest number.
  if ((a == 0 && b == 0) ||
      (b * 0.5 - a * 0.5) / (std::fabs(b) * 0.5 + std::fabs(a) * 0.5) < 1e-20) {
    *n = 3;
    // Equal, reversed or relatively indistinguishable bounds end here with three entries of 0. The
    // logarithm of 0 is minus infinity, so the scale comes out as 0 and not as an error.
    tics[0] = tics[1] = tics[2] = 0.0;
    *scale = std::pow(10.0, std::ceil(std::log10(0.0)));
    return;
  }
  *n = 0;
  *scale = 1;
  // The starting step is a tenth of the extent rounded up to a power of ten, which the loop then
  // halves or doubles.
  double s = std::pow(10.0, std::ceil(std::log10((b - a) / 10)));
  // A range whose step is no normal number (a subnormal or overflowing
  // extent, a bound that is no number) has no tics to show.
  if (!std::isnormal(s) || !std::isfinite(a) || !std::isfinite(b))
    return;
  double first = 0, last = 0;
  // The count of steps stays a double: far from zero a step can fall
  // below the bounds' precision, and its count then is no int.
  double k = 0;
  // The guard bounds the search, because halving and doubling could undo each other for ever when
  // rounding distorts the count.
  for (int guard = 0; guard < 200; ++guard) {
    first = std::ceil(a / s) * s;
    last = std::floor(b / s) * s;
    k = std::trunc((last - first) / s);
    if (k <= 1)
      s /= 2;
    else if (k > 7)
      s *= 2;
    else
      break;
  }
  // Repeated halving or doubling can itself leave the range of normal numbers, so the step is
  // checked again.
  if (!std::isnormal(s))
    return;
  // The tenth of a step is slack for rounding, so that a last tic meant to lie on the bound is
  // kept. Each tic is computed from the first one instead of by repeated addition, which would
  // pile up rounding errors.
  if (!(first > last + 0.1 * s))
    for (double v = first; v <= last + 0.1 * s && *n < k + 1 && *n < 16; v = first + *n * s)
      tics[(*n)++] = v;
  *scale = std::pow(10.0, std::ceil(std::log10(s)));
}

namespace {

// A control's state, or its initial state when the viewer lacks it.
void state(GLViewer* v, const char* name, double dx, double dy, double* x, double* y) {
  *x = dx;
  *y = dy;
  if (glvMouseControl* c = v->mouse_control(name))
    c->get_state(x, y);
}

// The text goes in as an argument, never as the format, so percent signs in a title are drawn as
// they stand.
void print_at(double x, double y, double z, const char* text) {
  glRasterPos3d(x, y, z);
  glPrintf(const_cast<char*>("%s"), text);
}

// `align`: the share of its width the label stands left of its point (1: it
// ends there, so that it stays clear of the axis to its right whatever its
// length).
void print_num(glvLabels& labels, double x, double y, double z, double v, double scale, int digits,
               double align = 0) {
  labels.tic(x, y, z, tic_label(v, digits, scale).c_str(), align);
}

// The name carries the tic labels' factor: "x" with scale 100 becomes "x[1.0e+02]". It stays bare
// when the scale is 1 or the caller asks for plain, and an empty name prints nothing.
void print_name(glvLabels& labels, double x, double y, double z, const char* name, int plain,
                double scale) {
  if (!name[0])
    return;
  char b[96];
  if (plain || scale == 1)
    std::snprintf(b, sizeof b, "%s", name);
  else
    std::snprintf(b, sizeof b, "%s[%.1e]", name, scale);
  labels.name(x, y, z, b);
}

void line(double const* a, double const* b) {
  glBegin(GL_LINES);
  glVertex3dv(a);
  glVertex3dv(b);
  glEnd();
}

}  // namespace

// Entry for the window's draw callback, which hands the viewer back as a plain pointer.
void GLViewer::_wdraw(glWindow* window, void* viewer) {
  static_cast<GLViewer*>(viewer)->_wdraw(window->width, window->height);
}

// Draws one complete frame. The order matters: lights before the scene's rotation, matrices saved
// once the object's transformation is complete, then object, frame, title and legend, the last two
// replacing the matrices.
void GLViewer::_wdraw(int w, int h) {
  int legend = legend_func && !checked("View", "Hide Legend");
  // The font belongs to the context; setting it each frame costs nothing.
  gl_font(glGetFontId(), glGetFontSize());
  // The lists are made on the first draw, when a GL context is current. Each slot gets an empty
  // list, so calling one before anything is stored in it does nothing.
  if (!list_base) {
    list_base = glGenLists(slots);
    for (int k = 0; k < slots; ++k) {
      glNewList(list_base + k, GL_COMPILE);
      glEndList();
      list_slot[k] = k;
      visible[k] = grabbed[k] = 0;
    }
  }
  glViewport(0, 0, w, h);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  double r = double(w) / h;
  // The object takes the left 80% of the width and r becomes the aspect ratio of that part, so the
  // legend does not distort it.
  if (legend) {
    glViewport(0, 0, int(0.8 * w), h);
    r = 0.8 * w / h;
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0.1f);
  double zx, z, tx, ty, rx = 0, ry = 0;
  state(this, "zoom", 1, 1, &zx, &z);
  // The default translation cancels the shift applied further down: in a 600 by 400 window both
  // are 0.5 with opposite signs, and the object starts centred.
  state(this, "tran", double(this->w()) / this->h() - 1, 0, &tx, &ty);
  if (gui_dim > 2)
    state(this, "rot", 0, 0, &rx, &ry);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (gui_dim == 3 && !checked("View", "Orthogonal")) {
    // The eye is 5z away and the scene is scaled by z, so a point at height 0.5 lands at 0.8 * z *
    // 0.5 of the half height: 0.4 for z = 1, 0.8 for z = 2. Moving the near and far planes with z
    // keeps the scaled scene between them.
    glFrustum(-r, r, -1, 1, 4 * z, 6 * z);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 5 * z, 0, 0, 0, 0, 1, 0);
  } else {
    glOrtho(-r, r, -1, 1, -z, z);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  // Line mode remains only when _light is skipped, for "Outline" or a one-dimensional viewer,
  // since _light switches to filled polygons.
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glScaled(z, z, z);
  if (!checked("View", "Outline") && gui_dim > 1)
    _light();
  glPushMatrix();
  if (w > h)
    glTranslated(-(double(w) / h - 1), 0, 0);
  glTranslated(tx, -ty, 0);
  // GL applies the last call first, so the object turns about its own z axis by rx and is then
  // tilted about the screen's x axis by ry.
  glRotated(ry, 1, 0, 0);
  glRotated(0, 0, 1, 0);
  glRotated(rx, 0, 0, 1);
  double a0, a1;
  state(this, "aspect", 1, 1, &a0, &a1);
  int range = fmax_ > fmin_;
  // The function range always includes zero here, and _draw_frame widens it in the same way, so
  // the function axis matches the scaling.
  double lo = std::min(fmin_, 0.0), hi = std::max(fmax_, 0.0);
  double dx = vmax[0] - vmin[0], dy = vmax[1] - vmin[1], dz = vmax[2] - vmin[2];
  double k[3];
  // In one dimension the function values take over the y axis. The bounds are stored in the viewer
  // because _draw_frame reads them from there: a range of 2 to 5 gives y from 0 to 5 and a y scale
  // of 1/5.
  if (range && dim_ == 1) {
    vmin[1] = lo;
    vmax[1] = hi;
    vmin[2] = 0;
    vmax[2] = 1;
    double fy = hi - lo;
    k[0] = 1 / dx;
    k[1] = k[2] = 1 / fy;
  } else if (range && dim_ == 2) {
    vmin[2] = lo;
    vmax[2] = hi;
    // One length serves both plane axes, so x and y keep their proportions. The aspect control
    // works on them in opposite directions: 2 halves x and doubles y.
    double l2 = std::max(dx, dy);
    k[0] = 1 / (a0 * l2);
    k[1] = a0 / l2;
    k[2] = 1 / (hi - lo);
  } else {
    double l = std::max(dx, std::max(dy, dz));
    k[0] = 1 / (a0 * l);
    k[1] = a0 / l;
    k[2] = a1 / l;
  }
  // Must run before the volume's scale and translation, because it records the current matrix as
  // the one without them.
  _place_frame(k);
  glScaled(k[0], k[1], k[2]);
  if (frame_far)
    glTranslated(-frame_origin[0], -frame_origin[1], -frame_origin[2]);
  else
    glTranslated(-(vmin[0] + vmax[0]) / 2, -(vmin[1] + vmax[1]) / 2, -(vmin[2] + vmax[2]) / 2);
  glColor3d(0, 0, 0);
  // Saved while the object's transformation is in force; the title and the legend overwrite the
  // matrices and viewport later.
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Slot 0 is the viewer's own object, drawn separately below. The other slots share its
  // transformation and are not affected by "Hide on Move".
  for (int k = 1; k < slots; ++k)
    if (visible[k])
      glCallList(list_base + list_slot[k]);
  if (!(moving && checked("View", "Hide on Move"))) {
    if (object_valid_ && use_lists) {
      glCallList(list_base + list_slot[0]);
    } else {
      if (use_lists) {
        // The old list is deleted and its number used again at once, so list_slot stays correct.
        glDeleteLists(list_base + list_slot[0], 1);
        glNewList(list_base + list_slot[0], GL_COMPILE);
      }
      if (object_func && object_data)
        object_func(Ptr<glViewer>(static_cast<glViewer*>(this), PtrUncounted), object_data);
      if (use_lists)
        glEndList();
      object_valid_ = 1;
      // GL_COMPILE only records, so the new list must be called for the object to appear in this
      // very frame.
      if (use_lists)
        glCallList(list_base + list_slot[0]);
    }
  }
  // Drawn after the object because the section plane is translucent and has to blend over what is
  // already there.
  _draw_frame();
  glPopMatrix();
  if (title_text[0]) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With an identity projection this makes both window axes run from 0 to 1, so the title's 0.95
    // lies just below the top edge.
    glOrtho(0, 1, 0, 1, -1, 1);
    glDisable(GL_LIGHTING);
    glColor3d(0, 0, 0);
    print_at(0, 0.95, 0, title_text);
  }
  // The control is recognised by its menu label, in which the ampersand marks the shortcut letter.
  // Changing the label would stop the light symbols from appearing.
  if (moving && active_control && std::strcmp(active_control->label(), "li&ght") == 0)
    _draw_spotlight();
  if (legend) {
    // The legend function starts from a flat, unlit, filled state, whatever the object and frame
    // left behind.
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_NORMALIZE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LINE_SMOOTH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(int(0.8 * w), 0, int(0.2 * w), h);
    // The legend draws with y from 0 to 1 and x from 0 to 0.2 * r; in a 1000 by 500 window r is
    // 1.6 here, so x runs to 0.32.
    glOrtho(0, 0.2 * r, 0, 1, -1, 1);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    legend_func(Ptr<glViewer>(static_cast<glViewer*>(this), PtrUncounted), legend_data);
  }
  glFlush();
}

// GL keeps its matrices and vertices in single precision: a volume far
// from zero against its size (1e15 to 1e15 + 1), or one whose size or
// scale lies beyond that precision's range, would collapse there. Such a
// frame is placed in double instead: its points are taken relative to the
// volume's centre and scaled before GL sees them, under the transformation
// that precedes the volume's own. Every other volume draws in its own
// units, as it always has.
void GLViewer::_place_frame(double const k[3]) {
  // Float carries about 7 digits: a centre within 1000 box sizes of zero
  // keeps its frame within a small fraction of a pixel; scales within
  // 1e30 of 1 keep vertices and their products inside float's range.
  const double far_centre = 1e3, small_scale = 1e-30, large_scale = 1e30;
  frame_far = 0;
  for (int i = 0; i < 3; ++i) {
    double c = vmin[i] + (vmax[i] - vmin[i]) / 2, f = std::fabs(k[i]);
    frame_origin[i] = c;
    frame_factor[i] = k[i];
    // The negated form also catches scales that are infinite or not a number. A unit box from 0 to
    // 1 gives 0.5 and stays with GL; one from 2000 to 2001 gives 2000.5 and is placed in double.
    if (!(f >= small_scale && f <= large_scale && std::fabs(c) * f <= far_centre))
      frame_far = 1;
  }
  glGetDoublev(GL_MODELVIEW_MATRIX, frame_matrix);
  // Otherwise origin 0 and factor 1 make the mapping in _draw_frame the identity, so the same
  // drawing code serves both cases.
  if (!frame_far)
    for (int i = 0; i < 3; ++i) {
      frame_origin[i] = 0;
      frame_factor[i] = 1;
    }
}

// GL transforms light positions by the matrix current at the call. As this runs before the
// object's translation and rotation, the lights stay fixed to the view while the object turns.
void GLViewer::_light() {
  double wl, hgt;
  state(this, "light", 0.5, 12, &wl, &hgt);
  float lz = float(light_z_);
  float hy = float(hgt - 6);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
  // The two lights mirror each other in x and both point at the origin. A control value of 6 puts
  // them level with it; the default 12 raises them by 6.
  float p0[4] = {lz, hy, lz, 1}, d0[3] = {-lz, -hy, -lz};
  float p1[4] = {-lz, hy, lz, 1}, d1[3] = {lz, -hy, -lz};
  glLightfv(GL_LIGHT0, GL_POSITION, p0);
  glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, d0);
  glLightfv(GL_LIGHT1, GL_POSITION, p1);
  glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, d1);
  for (GLenum l : {GL_LIGHT0, GL_LIGHT1}) {
    glLightf(l, GL_SPOT_EXPONENT, 100);
    glLightf(l, GL_SPOT_CUTOFF, 22.5f);
  }
  float zero[4] = {0, 0, 0, 0};
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, zero);
  float c[3] = {float(light_color[0]), float(light_color[1]), float(light_color[2])};
  if (gui_dim == 3 && checked("View", "Diffusive Light")) {
    float amb[4] = {0.1f, 0.1f, 0.1f, 1}, mat[4] = {0.5f, 0.5f, 0.5f, 1}, glob[4] = {0.3f, 0.3f, 0.3f, 1};
    // The control's x divides the light colour between the two: 0.7 gives the first 70% and the
    // second 30%.
    float df0[4] = {float(wl) * c[0], float(wl) * c[1], float(wl) * c[2], 1};
    float df1[4] = {float(1 - wl) * c[0], float(1 - wl) * c[1], float(1 - wl) * c[2], 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT1, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, df0);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, df1);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, mat);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, glob);
  } else {
    // Without diffuse light only the ambient terms remain, so surfaces show their plain colours
    // wherever the lights stand.
    float amb[4] = {0.7f, 0.7f, 0.7f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, amb);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, zero);
    for (GLenum l : {GL_LIGHT0, GL_LIGHT1}) {
      glLightfv(l, GL_AMBIENT, amb);
      glLightfv(l, GL_DIFFUSE, zero);
    }
    // Here glColor drives only the ambient term; letting it set the diffuse one too would undo the
    // zero above.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, amb);
  }
  if (gui_dim == 3 && checked("View", "Specular Light")) {
    float one[4] = {1, 1, 1, 1}, ms[4] = {0.25f, 0.25f, 0.25f, 1};
    glLightfv(GL_LIGHT0, GL_SPECULAR, one);
    glLightfv(GL_LIGHT1, GL_SPECULAR, one);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, ms);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 40);
  } else {
    // GL keeps these settings between frames, so unchecking the option has to clear them
    // explicitly.
    glLightfv(GL_LIGHT0, GL_SPECULAR, zero);
    glLightfv(GL_LIGHT1, GL_SPECULAR, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, zero);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
  }
  // The scene's scale factors also change the length of normals; without renormalising, brightness
  // would depend on zoom and volume size.
  glEnable(GL_NORMALIZE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  if (checked("View", "Antialias Lines"))
    glEnable(GL_LINE_SMOOTH);
  else
    glDisable(GL_LINE_SMOOTH);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void GLViewer::_draw_spotlight() {
  double wl, hgt;
  state(this, "light", 0.5, 12, &wl, &hgt);
  // Maps heights 0 to 12 onto -1 to 1. The symbol's axis is the direction (1, b, 1) of length e:
  // at height 12, b is 1, e about 1.73 and the elevation about 35 degrees.
  float b = float((hgt - 6) / 6);
  double e = std::sqrt(double(b) * b + 2);
  double angle = std::asin(b / e) * 180 / 3.1415926;
  // A share above 0.7 is dimmed for the symbol only: 0.8 is drawn as 0.56, while its partner stays
  // at 0.2.
  double c1 = wl > 0.7 ? 0.7 * wl : wl, c2 = wl < 0.3 ? 0.7 * (1 - wl) : 1 - wl;
  glEnable(GL_BLEND);
  glDisable(GL_LIGHTING);
  glPushMatrix();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glMatrixMode(GL_PROJECTION);
  // The projection is overwritten without being restored; the legend and the next frame each load
  // their own.
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glOrtho(-0.5, 0.5, -0.5, 0.5, -1, 1);
  glScaled(0.7, 0.7, 0.7);
  for (int s = 0; s < 2; ++s) {
    double f = s ? c2 : c1;
    glColor4d(f * light_color[0], f * light_color[1], f * light_color[2], 0.3);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glRotated(s ? 225 : -45, 0, 1, 0);
    glRotated(angle, 0, 0, 1);
    if (spot_list) {
      glCallList(spot_list);
    } else {
      spot_list = glGenLists(1);
      // Compiling and executing together draws the symbol on this first use as well.
      glNewList(spot_list, GL_COMPILE_AND_EXECUTE);
      glBegin(GL_TRIANGLES);
      glVertex3d(e, 0, 0);
      glVertex3d(0, 0.1, 0);
      glVertex3d(0, -0.1, 0);
      const double rad = 3.1415926 / 180;
      // Closes the blunt end of the cone with 45 slices of 4 degrees, which form the half ellipse
      // from 90 to 270 degrees.
      for (int d = 94; d <= 270; d += 4) {
        glVertex3d(0, 0, 0);
        glVertex3d(0.06 * std::cos((d - 4) * rad), 0.1 * std::sin((d - 4) * rad), 0);
        glVertex3d(0.06 * std::cos(d * rad), 0.1 * std::sin(d * rad), 0);
      }
      glEnd();
      glEndList();
    }
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
  }
  glPopMatrix();
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
  glColor4d(0, 0, 0, 1);
}

// Returns the section axis and the plane a*x + b*y + c*z + d = 0 with a unit normal, so the
// position is -d. X is the fallback when no section is checked. Without a plane control the result
// is -1 and d is not written.
int GLViewer::get_plane(double* a, double* b, double* c, double* d) {
  *a = *b = *c = 0;
  int q = checked("View", "X Section")   ? 0
          : checked("View", "Y Section") ? 1
          : checked("View", "Z Section") ? 2
                                         : 0;
  glvMouseControl* p = mouse_control("plane");
  if (!p)
    return -1;
  double coef[3] = {0, 0, 0};
  coef[q] = 1;
  *a = coef[0];
  *b = coef[1];
  *c = coef[2];
  // The control's y is the negated fraction: bounds 2 and 10 with y = -0.25 give d = -4, a plane
  // at 4.
  double lo = vmin[q], hi = vmax[q];
  *d = -(lo - p->y * (hi - lo));
  return q;
}

// Draws the box, axes, tics, labels and section plane. Tics and axis ends are worked out in volume
// units first, then every point passes through M, and labels still print the original values.
void GLViewer::_draw_frame() {
  if (checked("View", "Hide Box"))
    return;
  int H = checked("View", "Hide Tics");
  // "Outline" suppresses the filled plane too, but not the function scale at the section.
  int P = checked("View", "Hide Plane") || checked("View", "Outline");
  int B = checked("Grid", "Boundary");
  double vx, V;
  state(this, "vscale", 0, 0, &vx, &V);
  const double* lo = vmin;
  const double* hi = vmax;
  double ext[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
  // Tic length is 2.5% of the largest extent in use. Function values have a unit of their own and
  // get ft instead.
  double t = 0.025 * std::max({ext[0], dim_ >= 2 ? ext[1] : 0.0, dim_ == 3 ? ext[2] : 0.0, 0.0});
  double flo = std::min(fmin_, 0.0), fhi = std::max(fmax_, 0.0);
  double ft = 0.025 * (fhi - flo);
  double m = std::min({ext[0], ext[1], ext[2]});
  for (int k = 0; k < 3; ++k) autotics(lo[k], hi[k], &tic_count[k], tics[k], &tic_scale[k]);
  double Y = std::strcmp(axis_corner[0], "010") == 0 ? hi[1] : lo[1];
  // The corner code tells where the x axis runs: "000" at the low y bound, "010" at the high one.
  // With any other code the stored axis ends stay as they are.
  if (!std::strcmp(axis_corner[0], "000") || !std::strcmp(axis_corner[0], "010")) {
    double s[3] = {lo[0], Y, lo[2]}, e[3] = {hi[0], Y, lo[2]};
    std::copy(s, s + 3, axis_start[0]);
    std::copy(e, e + 3, axis_end[0]);
  }
  double X = std::strcmp(axis_corner[1], "100") == 0 ? hi[0] : lo[0];
  if (!std::strcmp(axis_corner[1], "000") || !std::strcmp(axis_corner[1], "100")) {
    double s[3] = {X, lo[1], lo[2]}, e[3] = {X, hi[1], lo[2]};
    std::copy(s, s + 3, axis_start[1]);
    std::copy(e, e + 3, axis_end[1]);
  }
  double zs[3] = {lo[0], lo[1], lo[2]}, ze[3] = {lo[0], lo[1], hi[2]};
  std::copy(zs, zs + 3, axis_start[2]);
  std::copy(ze, ze + 3, axis_end[2]);
  // From here on every point is where the frame is placed (volume units,
  // or relative to the centre and scaled, see _place_frame); the bounds,
  // axis ends and lengths are taken there once, the labels keep the values.
  glPushMatrix();
  // M already applies the volume's centre and scale in this case, so GL must go back to the matrix
  // without them or they would count twice.
  if (frame_far)
    glLoadMatrixd(frame_matrix);
  // Positions are shifted and scaled, whereas lengths such as T are only scaled. For 1e15 to 1e15
  // + 1 with factor 1 the ends become -0.5 and 0.5, which single precision can hold.
  auto M = [this](int i, double v) { return (v - frame_origin[i]) * frame_factor[i]; };
  double L[3], U[3], T[3], S[3][3], E[3][3];
  for (int i = 0; i < 3; ++i) {
    L[i] = M(i, lo[i]);
    U[i] = M(i, hi[i]);
    T[i] = t * frame_factor[i];
    for (int k = 0; k < 3; ++k) {
      S[k][i] = M(i, axis_start[k][i]);
      E[k][i] = M(i, axis_end[k][i]);
    }
  }
  glColor3dv(frame_color);
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  if (dim_ >= 2) {
    for (int layer = 0; layer < (dim_ == 3 ? 2 : 1); ++layer) {
      double zz = layer ? U[2] : L[2];
      glBegin(GL_LINE_LOOP);
      glVertex3d(L[0], L[1], zz);
      glVertex3d(U[0], L[1], zz);
      glVertex3d(U[0], U[1], zz);
      glVertex3d(L[0], U[1], zz);
      glEnd();
    }
    if (dim_ == 3) {
      glBegin(GL_LINES);
      // The two bits of c select the corner: 1 is high x with low y, 2 is low x with high y.
      for (int c = 0; c < 4; ++c) {
        double xx = (c & 1) ? U[0] : L[0], yy = (c & 2) ? U[1] : L[1];
        glVertex3d(xx, yy, L[2]);
        glVertex3d(xx, yy, U[2]);
      }
      glEnd();
    }
  }
  // Each axis line runs one tic length beyond the box at both ends.
  for (int k = 0; k < dim_ && k < 3; ++k) {
    double a[3], b[3];
    for (int i = 0; i < 3; ++i) {
      a[i] = S[k][i] - (i == k ? T[i] : 0);
      b[i] = E[k][i] + (i == k ? T[i] : 0);
    }
    line(a, b);
  }
  // In directions the viewer does not use for space, offsets are measured in function units; the
  // space length t replaces ft as dimensions are added.
  double oy = ft, oz = ft;
  if (dim_ >= 2)
    oy = t;
  if (dim_ == 3)
    oz = t;
  double OY = oy * frame_factor[1], OZ = oz * frame_factor[2];
  // Tic labels of every axis come first, the names after them: a name
  // moves clear of the tic labels, and tic labels that would run into one
  // printed before are left out.
  glvLabels labels;
  if (!H) {
    double Y0 = S[0][1], Z0 = S[0][2];
    int digits = tic_label_digits(tics[0], tic_count[0], tic_scale[0], lo[0], hi[0]);
    for (int i = 0; i < tic_count[0]; ++i) {
      double v = tics[0][i], x = M(0, v);
      double p0[3] = {x, Y0, Z0}, p1[3] = {x, Y0 - OY, Z0 - OZ};
      line(p0, p1);
      print_num(labels, x, Y0 - 4.5 * OY, Z0 - 4.5 * OZ, v, tic_scale[0], digits);
    }
  }
  if (dim_ >= 2 && !H) {
    double X0 = S[1][0], Z0 = S[1][2];
    int digits = tic_label_digits(tics[1], tic_count[1], tic_scale[1], lo[1], hi[1]);
    for (int i = 0; i < tic_count[1]; ++i) {
      double v = tics[1][i], y = M(1, v);
      double p0[3] = {X0, y, Z0}, p1[3] = {X0 - T[0], y, Z0 - OZ};
      line(p0, p1);
      print_num(labels, X0 - 4 * T[0], y, Z0 - 4 * OZ, v, tic_scale[1], digits, 1);
    }
  }
  if (dim_ == 3 && !H) {
    double X0 = S[2][0], Y0 = S[2][1];
    // The z axis is labelled with scale 1, and its name is printed plain to match, so no factor
    // appears on it.
    int digits = tic_label_digits(tics[2], tic_count[2], 1, lo[2], hi[2]);
    for (int i = 0; i < tic_count[2]; ++i) {
      double v = tics[2][i], z = M(2, v);
      double p0[3] = {X0, Y0, z}, p1[3] = {X0 - T[0], Y0 - T[1], z};
      line(p0, p1);
      print_num(labels, X0 - 3 * T[0], Y0 - 3 * T[1], z - 0.5 * T[2], v, 1, digits, 1);
    }
  }
  // With tics hidden the name is printed plain, since the factor would refer to labels that are
  // not there.
  print_name(labels, E[0][0] - 2 * T[0], E[0][1] - 8 * OY, E[0][2] - 6 * OZ, axis_label[0], H,
             tic_scale[0]);
  if (dim_ >= 2)
    print_name(labels, E[1][0] - 4.5 * T[0], E[1][1] + 4.5 * OY, E[1][2], axis_label[1], H,
               tic_scale[1]);
  if (dim_ == 3) {
    print_name(labels, E[2][0], E[2][1], E[2][2] + T[2], axis_label[2], 1, 1);
    glColor3dv(frame_color);
  }
  int range = fmax_ > fmin_;
  if (range) {
    autotics(flo, fhi, &tic_count[3], tics[3], &tic_scale[3]);
    int n = tic_count[3];
    int digits = tic_label_digits(tics[3], n, tic_scale[3], flo, fhi);
    if (dim_ == 1 && !H && n) {
      double a[3] = {L[0], M(1, flo), M(2, 0)}, b[3] = {L[0], M(1, fhi), M(2, 0)};
      line(a, b);
      for (int i = 0; i < n; ++i) {
        double v = tics[3][i], y = M(1, v);
        double p0[3] = {L[0], y, a[2]}, p1[3] = {L[0] - T[0], y, a[2]};
        line(p0, p1);
        print_num(labels, L[0] - 4 * T[0], y, a[2], v, tic_scale[3], digits, 1);
      }
      print_name(labels, b[0] - 8 * T[0], b[1] + 5 * ft * frame_factor[1], a[2], axis_label[3], H,
                 tic_scale[3]);
    } else if (dim_ == 2 && n && !H && V > 0) {
      double a[3] = {L[0], L[1], M(2, flo)}, b[3] = {L[0], L[1], M(2, fhi)};
      line(a, b);
      for (int i = 1; i < n; ++i) {
        double v = tics[3][i], z = M(2, v);
        double p0[3] = {L[0], L[1], z}, p1[3] = {L[0] - T[0], L[1] - OY, z};
        line(p0, p1);
        print_num(labels, L[0] - 3 * T[0], L[1] - 6 * OY, z, v, tic_scale[3], digits, 1);
      }
      print_name(labels, b[0] - T[0], b[1] - T[1], b[2], axis_label[3], H, tic_scale[3]);
    }
  }
  if (dim_ == 3) {
    double a, b, c, d;
    int q = get_plane(&a, &b, &c, &d);
    double p = -d;
    if (q < 0)
      P = 1;
    if (q >= 0) {
      // The two directions within the plane, taken cyclically: for q = 1 they are 2 and 0.
      int u = (q + 1) % 3, w = (q + 2) % 3;
      double plo = lo[q], phi = hi[q];
      // With "Boundary" checked, a plane lying exactly on a face is not filled. A control value of
      // 0 meets the low bound exactly.
      int boundary = B && (p == plo || p == phi);
      double Pq = M(q, p);
      if (!P && !boundary) {
        double g = 0.05 * (phi - plo);
        glEnable(GL_BLEND);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glColor4d(0.5, 0.5, 0.5, 0.35);
        glBegin(GL_POLYGON);
        double nrm[3] = {0, 0, 0};
        nrm[q] = 1;
        glNormal3dv(nrm);
        for (int cnr = 0; cnr < 4; ++cnr) {
          double pt[3];
          // Lifts the plane slightly off its position, by 0.005 for an extent of 10, so that it
          // does not fight in the depth buffer with a section drawn in the same place.
          pt[q] = Pq + 0.01 * g * frame_factor[q];
          // The corners go round in order, and the rectangle overlaps the box by g, 5% of the
          // extent along the normal, on each side.
          pt[u] = (cnr == 1 || cnr == 2) ? U[u] + g * frame_factor[u] : L[u] - g * frame_factor[u];
          pt[w] = (cnr >= 2) ? U[w] + g * frame_factor[w] : L[w] - g * frame_factor[w];
          glVertex3dv(pt);
        }
        glEnd();
        glDisable(GL_BLEND);
      }
      if (range && (q == 2 ? V > 0 : V != 0) && fhi > flo) {
        glPushMatrix();
        // Function values along the plane's normal: GL scales them in a
        // volume it places; a frame placed in double scales them here.
        double scale = m / (fhi - flo) * frame_factor[q];
        // Stretches the function range over the smallest box extent, starting at the plane: with m
        // = 2 and a range of 0 to 4, the value 4 lies 2 volume units from it.
        auto F = [&](double f) { return frame_far ? Pq + (f - flo) * scale : f; };
        // The same mapping done by GL. The last translation acts first: it moves flo to 0, then
        // the scale applies, then the shift to the plane.
        if (!frame_far) {
          double sh[3] = {0, 0, 0}, sc[3] = {1, 1, 1};
          sh[q] = Pq;
          glTranslated(sh[0], sh[1], sh[2]);
          sc[q] = scale;
          glScaled(sc[0], sc[1], sc[2]);
          sh[q] = -flo;
          glTranslated(sh[0], sh[1], sh[2]);
        }
        int n = tic_count[3];
        int digits = tic_label_digits(tics[3], n, 1, flo, fhi);
        // The function scale stands on the box edge where both in-plane coordinates are at their
        // high bound.
        double C[3];
        C[u] = U[u];
        C[w] = U[w];
        if (n) {
          if (q == 2)
            glColor3d(0, 0, 0);
          else
            glColor3dv(frame_color);
          double a0[3], a1[3];
          a0[u] = a1[u] = C[u];
          a0[w] = a1[w] = C[w];
          a0[q] = F(flo);
          a1[q] = F(fhi);
          line(a0, a1);
        }
        if (!H)
          for (int i = 0; i < n; ++i) {
            double v = tics[3][i], k = q == 1 ? 1 : 2;
            double p0[3], p1[3], pl[3];
            p0[q] = p1[q] = pl[q] = F(v);
            p0[u] = C[u];
            p0[w] = C[w];
            p1[u] = C[u] + T[u];
            p1[w] = C[w] + T[w];
            pl[u] = C[u] + k * T[u];
            pl[w] = C[w] + k * T[w];
            line(p0, p1);
            print_num(labels, pl[0], pl[1], pl[2], v, 1, digits);
          }
        if (axis_label[3][0]) {
          double pt[3];
          pt[u] = C[u];
          pt[w] = C[w];
          // Both forms put the name t function units past the top; only where the scaling happens
          // differs.
          pt[q] = frame_far ? F(fhi) + t * scale : fhi + t;
          labels.name(pt[0], pt[1], pt[2], axis_label[3]);
        }
        glPopMatrix();
      }
    }
  }
  // Matches the push made before frame_matrix was loaded, so the caller's own pop still finds its
  // matrix.
  glPopMatrix();
  glColor3d(0, 0, 0);
}
