// Scenes of a GL window: the perspective camera and the orthographic scene
// that turn the viewport's shape and six settings keys into GL's projection
// and camera, with optional stereo and a ring of views for multi-view drawing.
#pragma once

#include <string>

#include "luacxx/luacxx.h"
#include "wincxx/wglmath.h"

class wGlScene {
public:
  explicit wGlScene(int kind_) : kind(kind_) {}
  virtual void reset() = 0;
  // aspect: width over height of the viewport; buffer: the GL draw buffer of
  // this pass (GL_BACK_LEFT and GL_BACK_RIGHT select the stereo images).
  virtual void calc_scene(double aspect, bool stereo, int buffer) = 0;
  virtual int multiview_i() = 0;
  virtual int multiview_n() = 0;
  virtual void gl_scene() = 0;
  // Height of the drawn volume, in world units, in the plane through the
  // model's origin parallel to the screen: what a mouse translation moves.
  virtual double origin_height() const = 0;
  virtual ~wGlScene() {}

  int kind;  // 1 camera, 0 orthographic: the window compares it with its mode
};

// Why a scene setting cannot be drawn with the value v, naming the valid
// range; empty when it can (and for keys without a range).
std::string wGlSceneRefusal(std::string const& key, double v);

// State and settings shared by both scene kinds.
class wGlSceneCommon : public wGlScene {
public:
  double left, right, bottom, top, near_, far_;
  wGlVector3 eye, center, up;
  Ptr<LuaObjRef> settings;
  Slot<wGlSceneCommon> sl_readobj;
  double aperture, focal_length, eyesep_factor, center_z_shift, camera_pos_angle;
  int view_n;  // "projection_multiview": 0 draws one view
  int view_i;  // view of the last calc_scene, 1 to view_n; 0 before the first

  void reset() override;
  int multiview_i() override { return view_i; }
  int multiview_n() override { return view_n; }
  void readobj();
  void connectobj();

protected:
  wGlSceneCommon(int kind, double near_default, double far_default);
  void init_settings(LuaObjRef const& s);
  // The eye of the next view of the ring around the centre (x-z plane).
  void next_view(double r);
  // Reports a degenerate volume once (until the volume is sound again)
  // and draws on with the last sound one.
  void check_volume(const char* gl_call);

private:
  // A value read from the settings that cannot be drawn keeps the last
  // valid one, which is written back in its place.
  void read_drawable(double& member, LuaObj const& t, const char* key);
  double near_default, far_default;
  std::string reported;  // the last report of check_volume
  bool have_sound = false;
  double sound[6] = {0, 0, 0, 0, 0, 0};  // left, right, bottom, top, near, far
};

class wGlCamera : public wGlSceneCommon {
public:
  explicit wGlCamera(int kind);
  wGlCamera(int kind, LuaObjRef const& settings);
  void calc_scene(double aspect, bool stereo, int buffer) override;
  void gl_scene() override;
  double origin_height() const override;

  double aspect = 1;
  bool stereo = false;
};

class wGlOrthogonal : public wGlSceneCommon {
public:
  explicit wGlOrthogonal(int kind);
  wGlOrthogonal(int kind, LuaObjRef const& settings);
  void calc_scene(double aspect, bool stereo, int buffer) override;
  void gl_scene() override;
  double origin_height() const override;
};

// The GL buffers of the two stereo images (GL_BACK_LEFT, GL_BACK_RIGHT).
enum { wGlBufferLeft = 1026, wGlBufferRight = 1027 };
