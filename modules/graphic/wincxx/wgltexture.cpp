// A texture's corners: placement from the settings table's alignment,
// origin, size and aspect lock, the corners read from the table, and the
// connections that re-run both when keys change.
#include "wincxx/wgltexture.h"

#include "wincxx/wglreadval.h"

wGlTexture::wGlTexture(Ptr<wImg> const& img)
    : image(img), sl_value(this, &wGlTexture::on_value),
      sl_img_align(this, &wGlTexture::on_img_align), p1(0, 0, 0), p2(1, 0, 0), p3(1, 1, 0),
      p4(0, 1, 0) {}

void wGlTexture::set_quad_tex_2d_xy(wGlVector3 const& p, double w, double h) {
  p1 = p;
  p2.set(p.x + w, p.y, p.z);
  p3.set(p.x + w, p.y + h, p.z);
  p4.set(p.x, p.y + h, p.z);
}

void wGlTexture::set_quad_tex_2d_xz(wGlVector3 const& p, double w, double h) {
  p1 = p;
  p2.set(p.x + w, p.y, p.z);
  p3.set(p.x + w, p.y, p.z + h);
  p4.set(p.x, p.y, p.z + h);
}

void wGlTexture::set_quad_tex_2d_yz(wGlVector3 const& p, double w, double h) {
  p1 = p;
  p2.set(p.x, p.y + w, p.z);
  p3.set(p.x, p.y + w, p.z + h);
  p4.set(p.x, p.y, p.z + h);
}

void wGlTexture::set_obj(LuaObjRef const& ref) {
  sl_value.disconnect();
  sl_img_align.disconnect();
  settings = Ptr<LuaObjRef>(new LuaObjRef(ref));
  readobj();
  on_img_align();
  connect();
}

void wGlTexture::readobj() {
  if (!settings)
    return;
  Ptr<int> token = sl_value.block();
  LuaObj t = **settings;
  readvalobj(p1, LuaObj(t, "p1"), false);
  readvalobj(p2, LuaObj(t, "p2"), false);
  readvalobj(p3, LuaObj(t, "p3"), false);
  readvalobj(p4, LuaObj(t, "p4"), false);
  sig_changed();
}

void wGlTexture::on_value() { readobj(); }

void wGlTexture::on_img_align() {
  if (!settings)
    return;
  // Our own write-backs below must not run us again; other listeners of the
  // keys hear them.
  Ptr<int> align_token = sl_img_align.block();
  Ptr<int> value_token = sl_value.block();
  LuaObj t = **settings;
  int align = 0;
  bool ratio_fix = true;
  double w = 1.0, h = 1.0;
  wGlVector3 p(0, 0, 0);
  readvalobj(align, LuaObj(t, "img_align"), false);
  readvalobj(ratio_fix, LuaObj(t, "ratio_fix"), false);
  readvalobj(w, LuaObj(t, "w"), false);
  readvalobj(h, LuaObj(t, "h"), false);
  readvalobj(p, LuaObj(t, "p"), false);
  // Without an image of positive size there is no ratio to keep.
  if (ratio_fix && image && image->width > 0 && image->height > 0) {
    double ratio = double(image->width) / double(image->height);
    bool recomputed = true;
    if (w != last_width)
      h = w / ratio;
    else if (h != last_height)
      w = ratio * h;
    else
      recomputed = false;
    if (recomputed) {
      LuaObj(t, "w") = wgl_detail::lua_value(w);
      LuaObj(t, "h") = wgl_detail::lua_value(h);
    }
  }
  last_width = w;
  last_height = h;
  if (align == 0)
    set_quad_tex_2d_xy(p, w, h);
  else if (align == 1)
    set_quad_tex_2d_xz(p, w, h);
  else if (align == 2)
    set_quad_tex_2d_yz(p, w, h);
  LuaObj(t, "p1") = wgl_detail::lua_value(p1);
  LuaObj(t, "p2") = wgl_detail::lua_value(p2);
  LuaObj(t, "p3") = wgl_detail::lua_value(p3);
  LuaObj(t, "p4") = wgl_detail::lua_value(p4);
  sig_changed();
}

void wGlTexture::connect() {
  if (!settings)
    return;
  LuaObj t = **settings;
  for (const char* key : {"img_align", "w", "h"})
    LuaObj(t, key).force_changed_signal()->connect(sl_img_align);
  {
    // Stack objects nest strictly: the origin's object must be gone before
    // its siblings are made.
    LuaObj p(t, "p");
    for (int i = 1; i <= 3; ++i) LuaObj(p, i).force_changed_signal()->connect(sl_img_align);
  }
  LuaObj(t, "ratio_fix").force_changed_signal()->connect(sl_img_align);
  for (const char* key : {"p1", "p2", "p3", "p4"})
    LuaObj(t, key).force_changed_signal()->connect(sl_value);
}
