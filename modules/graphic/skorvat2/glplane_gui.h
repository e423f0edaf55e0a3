// The cutting-plane navigator: a working copy of the plane of a viewer's
// `plane` table (point, unit normal, offset) with two in-plane axes M and N,
// moved by mouse drags and arrow keys and following every outside change of
// the table; its drawing hooks show the plane face-on in a plane view, clip
// the model there and draw the plane's reference system.
#pragma once

#include "luacxx/luacxx.h"
#include "wincxx/wglmath.h"
#include "wincxx/wgltransform.h"
#include "wincxx/wkeyboardhandle.h"

class wGlPlaneNavi {
public:
  explicit wGlPlaneNavi(LuaObj const& plane);
  ~wGlPlaneNavi();
  wGlPlaneNavi(wGlPlaneNavi const&) = delete;
  wGlPlaneNavi& operator=(wGlPlaneNavi const&) = delete;

  void reset();
  bool set_axis_mn();
  void set_axis_mn(wGlVector3 const& m, wGlVector3 const& n);
  void set_eps0_mn(double e) { eps0_mn = e; }
  void connect_arrows(Ptr<wKeyboardHandle> k);
  void disconnect_arrows(Ptr<wKeyboardHandle> k);
  void connect_arrows_mn(Ptr<wKeyboardHandle> k);
  void disconnect_arrows_mn(Ptr<wKeyboardHandle> k);
  void connect_data(SigSlotBase0& slot);

  bool plane_point(wGlVector3& p) const;
  bool plane_normal(wGlVector3& n) const;
  bool plane_scale(double& s) const;
  bool radius_win(double& r) const;
  void write_mn();

  void do_nav_m(double a);
  void do_nav_n(double a);
  void do_mirror_normal();

  // Settings handlers.
  void on_point_on_plane_P();
  void on_plane_normal();
  void on_plane_on_scale();

  // Input handlers: deltas as fractions of the view (or angles in radians).
  void on_scale(double dx, double dy);
  void on_mov(double dx, double dy);
  void on_rot(double dx, double dy);
  void on_nav(double dx, double dy);
  void on_nav_mn(double dx, double dy);

  // Drawing hooks.
  void on_gl_pre();
  void on_gl_clip_plane();
  void on_gl_post();
  void on_gl_post_silent();
  void draw_ref_system(double r);
  void on_draw_axis_mn_on() { draw_axis_mn = true; }
  void on_draw_axis_mn_off() { draw_axis_mn = false; }

  LuaObjRef data;
  LuaObjRef gui;
  bool have_axis;
  bool first;
  bool draw_axis_mn;
  Slot<wGlPlaneNavi> sl_point_on_plane_P;
  Slot<wGlPlaneNavi> sl_plane_normal;
  Slot<wGlPlaneNavi> sl_plane_on_scale;
  double eps0_mn;
  double sn;
  double rot_x, rot_y;
  double rot;
  double nav_m, nav_n;
  double rw;
  double axis_len;
  wGlVector3 P;
  wGlVector3 mn_N;
  wGlVector3 mn_M;
  wGlVector3 Pn_unit;
  wGlMatrix4 nav_matrix;
  wGlTransform nav_transform;
  Slot<wGlPlaneNavi> sl_gl_pre, sl_gl_post, sl_gl_clip_plane, sl_gl_post_silent;
  Slot2<wGlPlaneNavi, double, double> sl_scale, sl_rot, sl_nav, sl_mov, sl_nav_mn;
  Slot<wGlPlaneNavi> sl_draw_axis_mn_on, sl_draw_axis_mn_off;

private:
  void tilt(double a, bool about_m);
  void write_plane(bool block_normal, bool block_scale);
  void rotate_axes(wGlMatrix4 const& R);
  void offset_from_point();
};
