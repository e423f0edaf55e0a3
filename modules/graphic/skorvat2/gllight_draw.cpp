// The two spotlights: reading their keys, their positions in single
// precision, the lighting and rays hooks of the camera stage, and placement
// by mouse drags.
#include "skorvat2/gllight_draw.h"

#include "wincxx/wglreadval.h"
#include "wincxx/wincxxdbg.h"

#include <FL/gl.h>

#include <cmath>

// The values set here matter beyond construction: readobj() runs in the body and writes them back
// for keys of the wrong kind, so they must be in place first. Signals are connected only after
// that first read.
wGlLight::wGlLight(LuaObj const& table)
    : diffusive(true),
      specular(true),
      uniform(false),
      light_z(-6.0),
      distance(2.0),
      intensity(0.5),
      color{1.0, 1.0, 1.0},
      settings(table),
      pos0{0, 0, 0, 1},
      dir0{0, 0, 0, 1},
      pos1{0, 0, 0, 1},
      dir1{0, 0, 0, 1},
      sl_readobj(this, &wGlLight::readobj),
      sl_light(this, &wGlLight::on_light),
      sl_gl_light(this, &wGlLight::on_gl_light),
      sl_gl_spotlight(this, &wGlLight::on_gl_spotlight) {
  readobj();
  connectobj();
}

namespace {
// connectobj() listens to exactly these keys. A setting read in readobj() but absent here would
// not be picked up when it alone changes.
const char* const keys[] = {"light_z", "distance", "intensity", "diffusive", "specular", "uniform"};
}

// A key of the wrong kind gets the light's current value written back.
void wGlLight::readobj() {
  // Held to the end of the function, since a written-back value would otherwise signal the change
  // and start another read.
  Ptr<int> b = sl_readobj.block();
  LuaObj t = *settings;
  readvalobj(light_z, LuaObj(t, "light_z"), false);
  readvalobj(distance, LuaObj(t, "distance"), false);
  readvalobj(intensity, LuaObj(t, "intensity"), false);
  readvalobj(diffusive, LuaObj(t, "diffusive"), false);
  readvalobj(specular, LuaObj(t, "specular"), false);
  readvalobj(uniform, LuaObj(t, "uniform"), false);
}

void wGlLight::connectobj() {
  LuaObj t = *settings;
  for (const char* key : keys) LuaObj(t, key).force_changed_signal()->connect(sl_readobj);
}

// Each coordinate is rounded to single precision as GL takes it; the
// directions are computed in that precision.
void wGlLight::update_lights_pos_dir() {
  // With light_z -6 and distance 2 the lights stand at (5.9, 2, 6) and (-5.9, 2, 6), mirrored in
  // x.
  float z = float(light_z);
  float d = float(distance);
  pos0[0] = float(-0.1 - light_z);
  pos0[1] = d;
  pos0[2] = -z;
  pos1[0] = float(0.1 + light_z);
  pos1[1] = d;
  pos1[2] = -z;
  for (int i = 0; i < 3; ++i) {
    // Both lights aim at the origin, so a direction is the negated position, here (-5.9, -2, -6)
    // for the first.
    dir0[i] = 0.0f - pos0[i];
    dir1[i] = 0.0f - pos1[i];
  }
  // A fourth component of 1 makes GL treat the light as standing at a point; 0 would put it
  // infinitely far away.
  pos0[3] = pos1[3] = dir0[3] = dir1[3] = 1.0f;
}

namespace {

void set4(GLenum light, GLenum what, double a, double b, double c, double d) {
  GLfloat v[4] = {float(a), float(b), float(c), float(d)};
  glLightfv(light, what, v);
}

void material4(GLenum what, double a, double b, double c, double d) {
  GLfloat v[4] = {float(a), float(b), float(c), float(d)};
  glMaterialfv(GL_FRONT_AND_BACK, what, v);
}

void model_ambient(double a) {
  GLfloat v[4] = {float(a), float(a), float(a), 1.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, v);
}

}  // namespace

void wGlLight::on_gl_light() {
  wDbgPrintf("OpenGL", "wGlLight::on_gl_light()\n");
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
  update_lights_pos_dir();
  // A cutoff of 180 switches the cone off, and the exponent with it; 22.5 gives a cone 45 degrees
  // wide.
  float cutoff = uniform ? 180.0f : 22.5f;
  struct {
    GLenum id;
    float* pos;
    float* dir;
  } lights[] = {{GL_LIGHT0, pos0, dir0}, {GL_LIGHT1, pos1, dir1}};
  for (auto const& l : lights) {
    // GL transforms position and direction by the modelview matrix current at this call, so the
    // matrix in force here decides what the lights are fixed to.
    glLightfv(l.id, GL_POSITION, l.pos);
    glLightfv(l.id, GL_SPOT_DIRECTION, l.dir);
    glLightf(l.id, GL_SPOT_EXPONENT, 100.0f);
    glLightf(l.id, GL_SPOT_CUTOFF, cutoff);
  }
  material4(GL_EMISSION, 0, 0, 0, 0);
  // The intensity is a balance: at 0.7 the first light gets 0.7 of the colour and the second 0.3,
  // the sum staying the same.
  double r = color[0], g = color[1], b = color[2], I = intensity;
  if (diffusive) {
    set4(GL_LIGHT0, GL_AMBIENT, 0.1, 0.1, 0.1, 1);
    set4(GL_LIGHT0, GL_DIFFUSE, r * I, g * I, b * I, 1);
    set4(GL_LIGHT1, GL_DIFFUSE, r * (1 - I), g * (1 - I), b * (1 - I), 1);
    set4(GL_LIGHT1, GL_AMBIENT, 0.1, 0.1, 0.1, 1);
    material4(GL_AMBIENT, 0.5, 0.5, 0.5, 1);
    material4(GL_DIFFUSE, 0.5, 0.5, 0.5, 1);
    // Chosen before GL_COLOR_MATERIAL is enabled below, because enabling it copies the current
    // colour at once into the parameters named here.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    model_ambient(0.3);
  } else {
    material4(GL_AMBIENT, 0, 0, 0, 0);
    material4(GL_DIFFUSE, 0, 0, 0, 0);
    for (GLenum id : {GL_LIGHT0, GL_LIGHT1}) {
      set4(id, GL_AMBIENT, 0, 0, 0, 0);
      set4(id, GL_DIFFUSE, 0, 0, 0, 0);
    }
    // Only ambient follows glColor here. With the lights' diffuse at zero, a surface shows 0.7 of
    // its colour whichever way it faces, apart from highlights.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT);
    model_ambient(0.7);
  }
  if (specular) {
    set4(GL_LIGHT0, GL_SPECULAR, 1, 1, 1, 1);
    set4(GL_LIGHT1, GL_SPECULAR, 1, 1, 1, 1);
    material4(GL_SPECULAR, 0.25, 0.25, 0.25, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 40.0f);
  } else {
    set4(GL_LIGHT1, GL_SPECULAR, 0, 0, 0, 0);
    set4(GL_LIGHT0, GL_SPECULAR, 0, 0, 0, 0);
    material4(GL_SPECULAR, 0, 0, 0, 0);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
  }
  // Keeps normals at unit length under a scaling modelview matrix; otherwise brightness would
  // change with the scale.
  glEnable(GL_NORMALIZE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
}

// The brighter ray is dimmed, so that neither outshines the scene.
void wGlLight::on_gl_spotlight() {
  // Computed again so that the rays match the current settings even if on_gl_light() has not run
  // since they changed.
  update_lights_pos_dir();
  double r = color[0], g = color[1], b = color[2], I = intensity;
  // At 0.8 the first ray is drawn at 0.8 * 0.7 = 0.56 and the second at 0.2.
  double f0 = I > 0.7 ? 0.7 : 1.0;
  double f1 = I < 0.3 ? 0.7 : 1.0;
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glColor4d(r * I * f0, g * I * f0, b * I * f0, 0.3);
  glBegin(GL_LINES);
  glVertex3fv(pos0);
  glVertex3d(0, 0, 0);
  glEnd();
  glColor4d(r * (1 - I) * f1, g * (1 - I) * f1, b * (1 - I) * f1, 0.3);
  glBegin(GL_LINES);
  glVertex3fv(pos1);
  glVertex3d(0, 0, 0);
  glEnd();
  glColor3d(1, 1, 0.5);
  // GL refuses a point size that is not positive.
  if (20 * I > 0)
    glPointSize(float(20 * I));
  glBegin(GL_POINTS);
  glVertex3fv(pos0);
  glEnd();
  if (20 * (1 - I) > 0)
    glPointSize(float(20 * (1 - I)));
  glBegin(GL_POINTS);
  glVertex3fv(pos1);
  glEnd();
  glEnable(GL_LIGHTING);
  glPointSize(1);
  glColor3d(0, 0, 0);
}

// A step that would take the height or the balance past 12 in size is
// dropped, not clamped, so the mouse never leaves that range; the value
// before the step is kept exactly.
void wGlLight::on_light(double dx, double dy) {
  double old = distance;
  distance += -6 * dy;
  // Written as a negated test so that a NaN is dropped too. From 11, a dy of -0.25 would give
  // 12.5, so 11 stays.
  if (!(std::fabs(distance) <= 12))
    distance = old;
  if (diffusive) {
    old = intensity;
    intensity += dx;
    if (!(std::fabs(intensity) <= 12))
      intensity = old;
  }
  // Without the block, storing the distance would trigger readobj(), which would overwrite the new
  // intensity with the old one still in the table.
  Ptr<int> b = sl_readobj.block();
  LuaObj t = *settings;
  LuaObj(t, "distance") = Ptr<LuaType>(new LuaNumber(distance));
  if (diffusive)
    LuaObj(t, "intensity") = Ptr<LuaType>(new LuaNumber(intensity));
}
