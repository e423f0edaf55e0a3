// A two-dimensional GL texture made from a shared image and drawn on a
// quadrilateral of four corners in model coordinates. The corners come from
// a settings table, either directly ("p1" to "p4") or placed from an
// alignment plane, an origin, a width, a height and an aspect lock.
#pragma once

#include "luacxx/luacxx.h"
#include "wincxx/wglmath.h"
#include "wincxx/wincximg.h"

class wGlTexture {
public:
  Ptr<wImg> image;
  unsigned int tex_name = 0;  // 0 while no GL texture object exists
  double last_width = 0;
  double last_height = 0;
  bool created = false;
  Ptr<LuaObjRef> settings;
  Slot<wGlTexture> sl_value;
  Slot<wGlTexture> sl_img_align;
  // Texture coordinates: p1 (0,1), p2 (1,1), p3 (1,0), p4 (0,0); the first
  // image row lies along p4-p3.
  wGlVector3 p1, p2, p3, p4;
  Signal sig_changed;  // after the corners were read or placed anew

  explicit wGlTexture(Ptr<wImg> const& img);
  // Deletes the GL texture object: call it with the creating context current.
  ~wGlTexture();
  wGlTexture(wGlTexture const&) = delete;
  wGlTexture& operator=(wGlTexture const&) = delete;

  void set_obj(LuaObjRef const& ref);
  void readobj();
  void on_value();
  void on_img_align();
  void connect();

  void set_quad_tex_2d_xy(wGlVector3 const& p, double w, double h);
  void set_quad_tex_2d_xz(wGlVector3 const& p, double w, double h);
  void set_quad_tex_2d_yz(wGlVector3 const& p, double w, double h);

  // GL calls: in a drawing callback with the window's context current.
  void gl_init_tex_2d(bool mipmaps, unsigned int wrap_s, unsigned int wrap_t);
  void gl_bind_tex();
  void gl_free_tex();
  void gl_draw_quad_tex_2d();
};
