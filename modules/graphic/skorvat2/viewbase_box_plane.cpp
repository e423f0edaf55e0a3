// The view-base toolbox's cutting-plane controls: hiding the drawn plane,
// the cut and its F1 toggle, the axis sections on Alt+x/y/z, redraws when
// the plane moves or the shrink is dragged, inverting and re-centring, the
// zoom follow-up and the queries through which other parts read the plane.
#include "skorvat2/viewbase_box.h"

#include "stdcxx/error.h"
#include "wincxx/wglmathlua.h"
#include "wincxx/wincxxdbg.h"
#include "wincxx/wshortcut.h"

#include <FL/Enumerations.H>

#include <cmath>

namespace {

const int alt_mask = 0x80000;
const int f1_key = 0xffbe;

void write_vector(LuaObj&& o, double x, double y, double z) {
  wGlVector3 v(x, y, z);
  o = Ptr<LuaType>(new LuaGlVector3(v));
}

// The unit vector along n; false, and u untouched, when n has no direction.
bool unit(wGlVector3 const& n, wGlVector3& u) {
  double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (!(len > 0) || !std::isfinite(len))
    return false;
  u = wGlVector3(n.x / len, n.y / len, n.z / len);
  return true;
}

}  // namespace

// One F1 release flips the cut once: a second init must not add a second
// entry to the global list.
void gToolBoxViewbase::register_shortcuts() {
  if (_shortcuts_made)
    return;
  _shortcuts_made = true;
  wShortcut('x', alt_mask, sl_plane_secx);
  wShortcut('y', alt_mask, sl_plane_secy);
  wShortcut('z', alt_mask, sl_plane_secz);
  wShortcut(f1_key, 0, sl_plane_cut_F1);
}

// The hide token nests with the block of the toolbox: the plane draws only
// while neither is held.
void gToolBoxViewbase::on_hide_plane() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_hide_plane()\n");
  if (!_plane)
    return;
  if (flag("plane.gui.hide"))
    _block_plane_hide = _plane->sl_draw_gl_object.block();
  else if (_block_plane_hide)
    _block_plane_hide = Ptr<int>();
  on_light_changed();
}

// A cut scene changes with the plane, so its lists are rebuilt; an uncut
// one only redraws, and a hidden plane over an uncut scene shows nothing new.
void gToolBoxViewbase::on_plane_changed() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_plane_changed()\n");
  wGlWindow* g = gl();
  if (!g)
    return;
  if (flag("plane.gui.cut"))
    g->sl_invalidate_redraw();
  else if (!flag("plane.gui.hide"))
    g->sl_redraw();
}

void gToolBoxViewbase::on_plane_cut_F1() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_plane_cut_F1()\n");
  if (!flag("have_plane"))
    return;
  bool cut = flag("plane.gui.cut");
  key("plane.gui.cut") = Ptr<LuaType>(new LuaBool(!cut));
}

void gToolBoxViewbase::on_plane_secx() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_plane_secx()\n");
  write_vector(key("plane.data.Pn"), 1, 0, 0);
}

void gToolBoxViewbase::on_plane_secy() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_plane_secy()\n");
  write_vector(key("plane.data.Pn"), 0, 1, 0);
}

void gToolBoxViewbase::on_plane_secz() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_plane_secz()\n");
  write_vector(key("plane.data.Pn"), 0, 0, 1);
}

void gToolBoxViewbase::on_plane_invert() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_plane_invert()\n");
  if (_plane_navi)
    _plane_navi->do_mirror_normal();
}

// A report that is let go on leaves the point where it was.
void gToolBoxViewbase::on_plane_resetP() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_plane_resetP()\n");
  wGlVector3 lo, hi;
  bool ok = LuaObjGet(lo, key("frame.Bmin"));
  ok = ok && LuaObjGet(hi, key("frame.Bmax"));
  if (!ok) {
    ErrorMsg("gToolBoxViewbase", "no valid frame data Bmin and Bmax (on_plane_resetP)", true);
    return;
  }
  write_vector(key("plane.data.P"), (lo.x + hi.x) * 0.5, (lo.y + hi.y) * 0.5, (lo.z + hi.z) * 0.5);
}

void gToolBoxViewbase::on_gl_unit() {
  wDbgPrintf("OpenGL", "gToolBoxViewbase::on_gl_unit()\n");
  set_scale_sense(gl(), key("plane.gui"));
}

// The lists hold the shrunk drawing only while it is shown.
void gToolBoxViewbase::on_shrink_changed() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_shrink_changed()\n");
  wGlWindow* g = gl();
  if (g && flag("shrink"))
    g->sl_invalidate_redraw();
}

// The offset is not divided by the normal's length. A report that is let
// go on, and a normal without direction, leave the buffer as given.
void gToolBoxViewbase::on_plane_request(double* coeff) {
  wGlVector3 n;
  double sn = 0;
  bool ok = LuaObjGet(n, key("plane.data.Pn"));
  ok = ok && LuaObjGet(sn, key("plane.data.sn"));
  if (!ok) {
    // Once per cause: the request comes at every frame.
    if (!_plane_request_reported) {
      _plane_request_reported = true;
      ErrorMsg("gToolBoxViewbase", "no valid plane data sn and Pn (on_plane_request)", true);
    }
    return;
  }
  _plane_request_reported = false;
  wGlVector3 u;
  if (!unit(n, u))
    return;
  coeff[0] = u.x;
  coeff[1] = u.y;
  coeff[2] = u.z;
  coeff[3] = -sn;
}

void gToolBoxViewbase::on_plane_P_request(wGlVector3& v) { LuaObjGet(v, key("plane.data.P")); }

void gToolBoxViewbase::on_plane_L_request(wGlVector3& v) {
  wGlVector3 n;
  if (LuaObjGet(n, key("plane.data.Pn")))
    unit(n, v);
}

void gToolBoxViewbase::on_plane_M_request(wGlVector3& v) { LuaObjGet(v, key("plane.gui.mn_M")); }

void gToolBoxViewbase::on_plane_N_request(wGlVector3& v) { LuaObjGet(v, key("plane.gui.mn_N")); }
