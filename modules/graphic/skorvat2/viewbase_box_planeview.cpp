// The plane dialog of the view-base toolbox and what it switches: the split
// view, in which a second view beside the main one shows the plane face-on
// with its navigator, that view's clip plane, and the plane's mouse edit
// modes.
#include "skorvat2/viewbase_box.h"

#include "skorvat2/glv2viewer.h"
#include "skorvat2/glv2windowkeep.h"
#include "skorvat2/viewbase_tools.h"
#include "skorvat2/viewbase_tools_group.h"
#include "wincxx/wincxxdbg.h"

// An open dialog only comes to the front; the edit-mode wiring is renewed
// either way.
void gToolBoxViewbase::on_plane() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_plane()\n");
  if (!viewer)
    return;
  if (_plane_dialog && _plane_dialog->window)
    _plane_dialog->window->make_foreground();
  else if (!open_plane_dialog())
    return;
  vbConnectOnce(*key("plane.gui.radio").force_changed_signal(), sl_plane_radio);
}

// The window goes after its shut (and with the viewer's windows); the old
// dialog object goes here. False when the design file could not be read.
bool gToolBoxViewbase::open_plane_dialog() {
  _plane_dialog = Ptr<wPlaneDialog>();
  {
    glv2OpenGroupKeep keep;
    Fl_Group::current(nullptr);
    _plane_dialog = Ptr<wPlaneDialog>(new wPlaneDialog(key("plane")));
  }
  wWindow* w = _plane_dialog->window;
  if (!w)
    return false;
  glv2KeepUntilShut(*w);
  glv2BindGeometry(*w, _obj, "plane_win_pos");
  viewer->shut_sync.sig_shut_all.connect(w->sl_do_shut);
  vbConnectOnce(w->sig_shut, sl_plane2_shut);
  if (_plane_dialog->b_invert)
    _plane_dialog->b_invert->sig_pressed.connect(sl_plane_invert);
  if (_plane_dialog->b_resetP)
    _plane_dialog->b_resetP->sig_pressed.connect(sl_plane_resetP);
  // The signal is made here if the dialog's view switch did not make it.
  vbConnectOnce(*key("plane.gui.view").force_changed_signal(), sl_plane_viewsplit);
  w->show();
  return true;
}

void gToolBoxViewbase::on_plane_viewsplit() {
  wGlWindow* g = gl();
  if (!g)
    return;
  if (flag("plane.gui.view"))
    plane_navi_activate();
  else
    plane_navi_deactivate();
  g->sl_invalidate_redraw();
}

// The navigator's silent hook and its view hooks never run together: the
// old ones go before the new ones come. A second view that exists already
// is kept as it is.
void gToolBoxViewbase::plane_navi_activate() {
  wGlWindow* g = gl();
  if (!g || !_plane_navi || g->vget(2))
    return;
  g->v_rect(1, 2);
  wGlWindow* v2 = g->vget(2);
  if (!v2)
    return;
  v2->vselected = true;
  v2->sl_rot_default();
  v2->sl_trans_default();
  v2->vselected = false;
  standard_buttons(true);
  set_size_of_refsystem(v2, key("plane.gui"));
  set_scale_sense(v2, key("plane.gui"));
  _plane_navi->sl_gl_post_silent.disconnect();
  _plane_navi->reset();
  v2->sig_gl_pre_draw.connect(_plane_navi->sl_gl_pre);
  v2->sig_gl_post_draw.connect(_plane_navi->sl_gl_post);
  on_plane_clip();
  v2->sig_gl_signal.connect(sig_gl_signal);
  v2->sig_gl_camera.connect(_light->sl_gl_light);
  plane_arrows(*v2, true);
}

void gToolBoxViewbase::plane_navi_deactivate() {
  wGlWindow* g = gl();
  wGlWindow* v2 = g ? g->vget(2) : nullptr;
  if (!v2 || !_plane_navi)
    return;
  key("plane.gui.radio") = Ptr<LuaType>(new LuaNumber(0));
  on_plane_clip();
  plane_arrows(*v2, false);
  v2->sig_gl_signal.disconnect(sig_gl_signal);
  v2->sig_gl_camera.disconnect(_light->sl_gl_light);
  _plane_navi->sl_gl_pre.disconnect();
  _plane_navi->sl_gl_post.disconnect();
  g->sig_gl_post_draw.connect(_plane_navi->sl_gl_post_silent);
  _plane_navi->reset();
  g->v_rect(1, 1);
  g->vselected = true;
  standard_buttons(false);
}

// The arrow keys move the plane's in-plane axes and redraw the plane view.
void gToolBoxViewbase::plane_arrows(wGlWindow& v2, bool on) {
  Ptr<wKeyboardHandle> k = wGetHandle<wKeyboardHandle>(gl()->handles);
  if (!k)
    return;
  if (on) {
    _plane_navi->connect_arrows_mn(k);
    vbEachArrow(*k, [&](Signal2<double, double>& s) { s.connect(v2.sl_redraw); });
  } else {
    _plane_navi->disconnect_arrows_mn(k);
    vbEachArrow(*k, [&](Signal2<double, double>& s) { s.disconnect(v2.sl_redraw); });
  }
}

// Selecting and syncing views only mean something while there are two.
void gToolBoxViewbase::standard_buttons(bool on) {
  Ptr<gToolBoxDefault> tb = wGetToolBox<gToolBoxDefault>(viewer->toolboxes);
  if (!tb || !tb->wid)
    return;
  for (Fl_Widget* b : {static_cast<Fl_Widget*>(tb->wid->rb_sel.get()),
                       static_cast<Fl_Widget*>(tb->wid->bt_sync.get())})
    if (b)
      on ? b->activate() : b->deactivate();
}

// With the cut off, the plane view alone is clipped by the plane; with the
// cut on, the whole scene is cut and the plane view needs no clip of its own.
void gToolBoxViewbase::on_plane_clip() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_plane_clip()\n");
  wGlWindow* g = gl();
  wGlWindow* v2 = g ? g->vget(2) : nullptr;
  if (!v2 || !_plane_navi)
    return;
  vbConnectOnce(v2->sig_gl_pre_draw, sig_gl_pre_draw);
  if (flag("plane.gui.cut"))
    v2->sig_gl_pre_draw.disconnect(_plane_navi->sl_gl_clip_plane, true);
  else
    v2->sig_gl_pre_draw.connect(_plane_navi->sl_gl_clip_plane);
}

void gToolBoxViewbase::on_plane2_shut() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_plane2_shut()\n");
  plane_navi_deactivate();
  if (Ptr<Signal> radio = key("plane.gui.radio").changed_signal())
    radio->disconnect(sl_plane_radio);
  if (flag("plane.gui.view"))
    key("plane.gui.view") = Ptr<LuaType>(new LuaBool(false));
}

void gToolBoxViewbase::on_plane_radio() {
  wGlWindow* g = gl();
  if (!g || !_plane_navi)
    return;
  Ptr<wMouseHandle> m = wGetHandle<wMouseHandle>(g->handles);
  if (!m)
    return;
  plane_drag_disconnect(m);
  if (mode() == 10)
    plane_drag_connect(m);
}

// Edit modes: 0 scales and 1 moves the plane by the raw drag; 2 turns its
// in-plane axes and 3 spins and tilts it by the sense-scaled drag.
void gToolBoxViewbase::plane_drag_connect(Ptr<wMouseHandle> const& m) {
  wGlWindow* g = gl();
  if (!g || !_plane_navi)
    return;
  int r = 0;
  LuaObjGet(r, key("plane.gui.radio"));
  switch (r) {
    case 0: m->sig_drag.connect(_plane_navi->sl_scale); break;
    case 1: m->sig_drag.connect(_plane_navi->sl_mov); break;
    case 2: m->sig_drag_sense.connect(_plane_navi->sl_nav_mn); break;
    case 3:
      m->sig_drag_sense.connect(_plane_navi->sl_rot);
      m->sig_drag_sense.connect(_plane_navi->sl_nav);
      break;
    default: break;
  }
  if (wGlWindow* v2 = g->vget(2)) {
    set_size_of_refsystem(v2, key("plane.gui"));
    set_scale_sense(v2, key("plane.gui"));
    return;
  }
  // Without a plane view the navigator shows its axes in the main view
  // while a button is held.
  set_scale_sense(g, key("plane.gui"));
  m->sig_push.connect(_plane_navi->sl_draw_axis_mn_on);
  m->sig_release.connect(_plane_navi->sl_draw_axis_mn_off);
  m->sig_release.connect(g->sl_redraw);
  vbConnectOnce(m->sig_release, g->sl_flush);
}
