// Projection volumes, stereo shifts and the multi-view ring of the camera and
// the orthographic scene, and their settings keys.
#include "wincxx/wglscene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "wincxx/wglreadval.h"

namespace {

// readobj addresses these keys by index, so their order is fixed.
const char* const scene_keys[] = {"aperture",       "focal_length",     "eyesep_factor",
                                  "center_z_shift", "camera_pos_angle", "projection_multiview"};

// The orthographic volume spans -2 to 2 vertically, whatever the aspect.
const double ortho_half_height = 2;

}  // namespace

// A vertical opening of 0 or of 180 degrees or more has no height or no
// finite one; an eye at the centre or behind it sees nothing.
std::string wGlSceneRefusal(std::string const& key, double v) {
  // Written as a negated range so that a NaN is refused too.
  if (key == "aperture" && !(v > 0 && v < 180))
    return "The aperture must lie between 0 and 180 degrees (both excluded).";
  if (key == "focal_length" && !(v > 0 && std::isfinite(v)))
    return "The focal length must be greater than 0.";
  return std::string();
}

// The defaults must be set before reset() copies them. The settings table is not read here; the
// derived constructors that take one call init_settings.
wGlSceneCommon::wGlSceneCommon(int kind_, double nd, double fd)
    : wGlScene(kind_), sl_readobj(this, &wGlSceneCommon::readobj), near_default(nd),
      far_default(fd) {
  reset();
}

// Changes the members only, not the settings table. These values are also what readobj writes into
// keys that are missing.
void wGlSceneCommon::reset() {
  left = right = bottom = top = 0;
  near_ = near_default;
  far_ = far_default;
  eye.set0();
  center.set0();
  up.set(0, 1, 0);
  aperture = 50;
  focal_length = 2.5;
  eyesep_factor = 0.05;
  center_z_shift = 0;
  camera_pos_angle = 50;
  view_n = 0;
  view_i = 0;
}

void wGlSceneCommon::init_settings(LuaObjRef const& s) {
  settings = Ptr<LuaObjRef>(new LuaObjRef(s));
  // Reading first fills the missing keys before the slot is connected to their signals.
  readobj();
  connectobj();
}

void wGlSceneCommon::readobj() {
  if (!settings)
    return;
  // Repairs made below write to the very keys this slot listens to; without the block they would
  // call readobj again. Other listeners still hear them, hence the false in the reads.
  Ptr<int> token = sl_readobj.block();
  LuaObj t = **settings;
  read_drawable(aperture, t, scene_keys[0]);
  read_drawable(focal_length, t, scene_keys[1]);
  readvalobj(eyesep_factor, LuaObj(t, scene_keys[2]), false);
  readvalobj(center_z_shift, LuaObj(t, scene_keys[3]), false);
  readvalobj(camera_pos_angle, LuaObj(t, scene_keys[4]), false);
  readvalobj(view_n, LuaObj(t, scene_keys[5]), false);
  // The next calc_scene starts the ring again at view 1.
  view_i = 0;
}

void wGlSceneCommon::read_drawable(double& member, LuaObj const& t, const char* key) {
  // The copy keeps an undrawable value out of the member. With aperture 50 and 200 in the table, v
  // becomes 200 and is refused, and the table gets 50 back.
  double v = member;
  readvalobj(v, LuaObj(t, key), false);
  if (wGlSceneRefusal(key, v).empty()) {
    member = v;
    return;
  }
  LuaObj(t, key) = Ptr<LuaType>(new LuaNumber(member));
}

void wGlSceneCommon::connectobj() {
  if (!settings)
    return;
  LuaObj t = **settings;
  // One slot serves all the keys, so a change to any of them rereads the whole set.
  for (const char* key : scene_keys) LuaObj(t, key).force_changed_signal()->connect(sl_readobj);
}

// A view count of 1 would divide by n - 1 = 0 below; its one view takes the
// middle angle, the eye of single-view drawing.
void wGlSceneCommon::next_view(double r) {
  // Each calc_scene with a ring advances by one view and wraps from view_n to 1, so a full picture
  // takes view_n calls.
  if (++view_i > view_n)
    view_i = 1;
  center.set(0, 0, center_z_shift);
  double A = camera_pos_angle * 0.017453292519943295;
  // At this angle the cosine is 0 and the sine -1, which puts the eye straight in front of the
  // centre at distance r. With 50 degrees and three views the offsets are -25, 0 and 25 degrees.
  double angle = 4.71238898038469;
  if (view_n > 1)
    angle += -A / 2 + A * (view_i - 1) / (view_n - 1);
  eye.x = center.x - std::cos(angle) * r;
  eye.z = center_z_shift - std::sin(angle) * r;
}

void wGlSceneCommon::check_volume(const char* gl_call) {
  std::vector<const char*> sides;
  if (near_ >= far_)
    sides.push_back("Far<=Near");
  if (bottom >= top)
    sides.push_back("Top<=Bottom");
  if (left >= right)
    sides.push_back("Right<=Left");
  // The order must match that of sound, which is saved and restored through these pointers.
  double* v[6] = {&left, &right, &bottom, &top, &near_, &far_};
  if (sides.empty()) {
    reported.clear();
    have_sound = true;
    for (int i = 0; i < 6; ++i)
      sound[i] = *v[i];
    return;
  }
  std::string what = gl_call;
  for (const char* side : sides)
    what += std::string(" ") + side;
  // This runs for each calculated scene, so an unchanged fault is reported once. A sound volume
  // clears the text, and a later fault is reported again.
  if (what != reported) {
    reported = what;
    for (const char* side : sides)
      ErrorMsg("wincxx", false, "OpenGL projection error: %s (s. man %s)", side, gl_call);
  }
  // Until a first sound volume has been seen there is nothing to fall back on, and the sides stay
  // as calculated.
  if (have_sound)
    for (int i = 0; i < 6; ++i)
      *v[i] = sound[i];
}

wGlCamera::wGlCamera(int kind_) : wGlSceneCommon(kind_, 0.1, 1000) {}

wGlCamera::wGlCamera(int kind_, LuaObjRef const& s) : wGlSceneCommon(kind_, 0.1, 1000) {
  init_settings(s);
}

// 0.0174532925 is the degree factor as the camera has always used it, a
// little short of pi / 180; the volume depends on it.
void wGlCamera::calc_scene(double aspect_, bool stereo_, int buffer) {
  aspect = aspect_;
  stereo = stereo_;
  // A perspective projection needs a near distance above 0.
  if (near_ < 0.1)
    near_ = 0.1;
  // Half the height of the volume at the near plane: an aperture of 50 and near 0.1 give tan(25
  // degrees) * 0.1, about 0.0466.
  top = std::tan(0.0174532925 * aperture * 0.5) * near_;
  bottom = -top;
  left = -aspect * top;
  right = aspect * top;
  center.set(0, 0, center_z_shift);
  eye.set(0, 0, focal_length + 2 * center_z_shift);
  if (stereo) {
    double D = focal_length * eyesep_factor;
    wGlVector3 s = wGlCross(wGlVector3(0, 0, focal_length), up);
    // The small addend keeps the division defined if the cross product is zero.
    s = s * ((D / 3) / (s.norm() + 1e-10));
    // Half the eye separation, scaled from the focal distance to the near plane. The defaults give
    // D = 0.125 and Dn = 0.0025. Both sides move together, so the width is kept.
    double Dn = 0.5 * D * near_ / focal_length;
    if (buffer == wGlBufferLeft) {
      left += Dn;
      right += Dn;
    } else if (buffer == wGlBufferRight) {
      left -= Dn;
      right -= Dn;
    }
    eye = eye + s;
    center = center + s;
  }
  // The ring sets the centre and the eye's x and z anew, replacing the values from above; the
  // shifted sides remain.
  if (view_n != 0)
    next_view(focal_length + center_z_shift);
  check_volume("glFrustum");
}

// Call calc_scene first, as it sets the members used here. Without stereo gluPerspective derives
// the sides itself from aperture and aspect; an off-centre stereo volume needs glFrustum.
void wGlCamera::gl_scene() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (stereo)
    glFrustum(left, right, bottom, top, near_, far_);
  else
    gluPerspective(aperture, aspect, near_, far_);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(eye.x, eye.y, eye.z, center.x, center.y, center.z, up.x, up.y, up.z);
}

// The eye looks down -z from focal_length + 2 center_z_shift; the vertical
// opening is the aperture in degrees, as gluPerspective takes it.
double wGlCamera::origin_height() const {
  // With the defaults, 2 * tan(25 degrees) * 2.5 is about 2.33.
  double distance = focal_length + 2 * center_z_shift;
  return 2 * std::tan(aperture * 3.141592653589793 / 360) * distance;
}

// A negative near distance is valid for glOrtho: the volume reaches as far behind the eye as in
// front of it.
wGlOrthogonal::wGlOrthogonal(int kind_) : wGlSceneCommon(kind_, -11, 11) {}

wGlOrthogonal::wGlOrthogonal(int kind_, LuaObjRef const& s) : wGlSceneCommon(kind_, -11, 11) {
  init_settings(s);
}

// Parallel projection draws the same height at any distance, so neither the focal length nor the
// shift enters.
double wGlOrthogonal::origin_height() const { return 2 * ortho_half_height; }

void wGlOrthogonal::calc_scene(double aspect, bool stereo, int buffer) {
  bottom = -ortho_half_height;
  top = ortho_half_height;
  left = -ortho_half_height * aspect;
  right = ortho_half_height * aspect;
  center.set(0, 0, center_z_shift);
  eye.set(0, 0, focal_length + 2 * center_z_shift);
  if (stereo) {
    // With the default factor this is 0.275; the sides move opposite ways for the two buffers and
    // the width is kept.
    double o = 11 * eyesep_factor * 0.5;
    if (buffer == wGlBufferLeft) {
      left += o;
      right += o;
    } else if (buffer == wGlBufferRight) {
      left -= o;
      right -= o;
    }
  }
  if (view_n != 0)
    next_view(focal_length + center_z_shift);
  check_volume("glOrtho");
}

void wGlOrthogonal::gl_scene() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, bottom, top, near_, far_);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(eye.x, eye.y, eye.z, center.x, center.y, center.z, up.x, up.y, up.z);
}
