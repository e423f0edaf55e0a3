// Projection, stereo and multiview: the dialog on the keys of
// `win_gl_status`, and the handlers that keep stereo and multiview exclusive
// and the derived keys in step, whoever writes the keys.
#include "skorvat2/viewbase_tools.h"
#include "skorvat2/viewbase_tools_dialog.h"

#include "wincxx/wdialogboxes.h"
#include "wincxx/wglscene.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Input.H>

namespace {

// Opens the projection dialog, binds its widgets to keys under `win_gl_status`, and reacts when
// those keys change. The handlers also write derived keys, such as perspective_active and
// projection_multiview_running, that decide which widgets are active. Stereo and multiview exclude
// each other: the handler of the one being turned on writes the other's key, which can set off the
// other handler in turn.
bool can_do_stereo(Fl_Gl_Window& w, int mode) { return w.can_do(mode); }

LuaObj status(gToolBoxDefault const& tb, const char* key) {
  return tb.key(std::string("win_gl_status.") + key);
}

void set_bool(LuaObj o, bool b) { o = Ptr<LuaType>(new LuaBool(b)); }

// A value the scene cannot be drawn with is refused as it is typed.
void bind_number_field(PtrWeak<wEditText> const& e, LuaObj const& o, std::string const& key) {
  e->type(FL_FLOAT_INPUT);
  // The lambda copies `key` because the field keeps it after this call returns; a reference would
  // dangle.
  e->range_check = [key](double v) { return wGlSceneRefusal(key, v); };
  e->set_obj(LuaObjRef(o), true);
}

}  // namespace

// on_stereo asks through this pointer, so another test can take the place of the widget's own
// can_do.
bool (*glv2StereoCanDo)(Fl_Gl_Window& widget, int mode) = can_do_stereo;

void gToolBoxDefault::on_projection() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_projection\n");
  if (projection_dialog) {
    projection_dialog->make_foreground();
    return;
  }
  tbDesign d(*viewer, "graphic/skorvat2/projection.fl", "win_pos_projection", projection_dialog);
  wFluid* f = d.design.get();
  PtrWeak<wEditText> eye, angle, focal, shift, aperture;
  PtrWeak<wRadioRound> ortho, pers, mv_off, mv_2, mv_8;
  PtrWeak<wButtonCheck> stereo, idle;
  if (f) {
    eye = f->EditText("e_eyesep_factor");
    angle = f->EditText("e_camera_pos_angle");
    focal = f->EditText("e_focal_length");
    shift = f->EditText("e_center_z_shift");
    aperture = f->EditText("e_aperture");
    ortho = f->RadioRound("rb_ortho");
    pers = f->RadioRound("rb_pers");
    stereo = f->ButtonCheck("cb_stereo");
    idle = f->ButtonCheck("cb_idle_redraw");
    mv_off = f->RadioRound("rb_multiview_off");
    mv_2 = f->RadioRound("rb_multiview_2");
    mv_8 = f->RadioRound("rb_multiview_8");
  }
  // If the design did not load, the pointers are all empty, so this test must come before the
  // dereferences below.
  if (!d.complete({tbw(eye), tbw(angle), tbw(focal), tbw(shift), tbw(aperture), tbw(ortho),
                   tbw(pers), tbw(stereo), tbw(idle), tbw(mv_off), tbw(mv_2), tbw(mv_8)}))
    return;
  bind_number_field(eye, status(*this, "eyesep_factor"), "eyesep_factor");
  eye->set_activeobj(status(*this, "stereo"));
  bind_number_field(angle, status(*this, "camera_pos_angle"), "camera_pos_angle");
  bind_number_field(focal, status(*this, "focal_length"), "focal_length");
  bind_number_field(shift, status(*this, "center_z_shift"), "center_z_shift");
  bind_number_field(aperture, status(*this, "aperture"), "aperture");
  aperture->set_activeobj(status(*this, "perspective_active"));
  PtrWeak<wRadio> mode = f->Radio(status(*this, "projection_mode"));
  ortho->radio_init(*mode, 0);
  pers->radio_init(*mode, 1);
  stereo->set_obj(LuaObjRef(status(*this, "stereo")));
  stereo->set_activeobj(status(*this, "have_stereo"));
  // Choosing 2 views makes projection_multiview_running true, which counts against this box;
  // stereo in turn counts against the three multiview buttons.
  stereo->set_activeobj_not(status(*this, "projection_multiview_running"));
  idle->set_obj(LuaObjRef(status(*this, "projection_idle_redraw")));
  idle->set_activeobj_not(status(*this, "stereo"));
  idle->set_activeobj(status(*this, "projection_multiview_running"));
  PtrWeak<wRadio> mv = f->Radio(status(*this, "projection_multiview"));
  // The second argument is the number stored in projection_multiview, not a position: 0, 2 or 8.
  mv_off->radio_init(*mv, 0);
  mv_2->radio_init(*mv, 2);
  mv_8->radio_init(*mv, 8);
  for (PtrWeak<wRadioRound> const* b : {&mv_off, &mv_2, &mv_8})
    (*b)->set_activeobj_not(status(*this, "stereo"));
  // perspective_active is derived from projection_mode. Computing it here gives the aperture field
  // the right state even if the mode has not changed since start.
  on_projection_mode();
  d.window->show();
}

void gToolBoxDefault::on_projection_mode() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_projection_mode\n");
  // An unreadable key leaves 0, the value of rb_ortho, so perspective_active becomes false.
  int mode = 0;
  LuaObjGet(mode, status(*this, "projection_mode"));
  set_bool(status(*this, "perspective_active"), mode == 1);
}

void gToolBoxDefault::on_stereo() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_stereo\n");
  bool on = false;
  LuaObjGet(on, status(*this, "stereo"));
  wGlWindow* g = gl();
  Fl_Gl_Window* w = g ? g->widget : nullptr;
  if (!w)
    return;
  // Only the stereo bit is added here and masked out again at the end, so the window's other mode
  // bits survive both ways.
  int wanted = w->mode() | FL_STEREO;
  if (on && glv2StereoCanDo(*w, wanted)) {
    int mv = 0;
    LuaObjGet(mv, status(*this, "projection_multiview"));
    // Writing 0 leads to on_projection_multiview with mv == 0, which leaves the stereo key alone,
    // so the two handlers do not chase each other.
    if (mv != 0)
      status(*this, "projection_multiview") = Ptr<LuaType>(new LuaNumber(0));
    w->mode(wanted);
    wDbgPrintf("glviewer2", "  stereo enabled\n");
    return;
  }
  // Blocks this handler's own slot while `quiet` lives; otherwise writing false to the stereo key
  // below would call it again.
  Ptr<int> quiet = sl_stereo.block();
  if (on)
    wDialogMessage("Stereo not supported on this graphic card\n");
  set_bool(status(*this, "stereo"), false);
  // Only a refused request clears have_stereo, which the stereo check box depends on; a plain
  // switch-off leaves that key as it is.
  if (on)
    set_bool(status(*this, "have_stereo"), false);
  w->mode(wanted & ~FL_STEREO);
  g->on_invalidate_redraw();
  if (on)
    wDbgPrintf("glviewer2", "  stereo not available (disabled)\n");
  else
    wDbgPrintf("glviewer2", "  stereo disabled\n");
}

void gToolBoxDefault::on_projection_multiview() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_projection_multiview\n");
  int mv = 0;
  bool stereo = false;
  LuaObjGet(mv, status(*this, "projection_multiview"));
  LuaObjGet(stereo, status(*this, "stereo"));
  // With stereo on and mv 2, stereo is set to false; on_stereo then runs with `on` false and does
  // not touch the multiview key.
  if (stereo && mv != 0)
    set_bool(status(*this, "stereo"), false);
  set_bool(status(*this, "projection_multiview_running"), mv != 0);
  // Idle redraw does not outlast multiview: going back to 0 clears its key, and that handler
  // unlinks the redraw.
  if (mv == 0)
    set_bool(status(*this, "projection_idle_redraw"), false);
  if (wGlWindow* g = gl())
    g->on_redraw();
}

void gToolBoxDefault::on_projection_idle_redraw() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_projection_idle_redraw\n");
  wGlWindow* g = gl();
  if (!g)
    return;
  bool on = false;
  LuaObjGet(on, status(*this, "projection_idle_redraw"));
  if (on) {
    wConnectIdle(true);
    // Disconnecting first keeps a single link when true is written twice; otherwise one idle
    // signal could redraw more than once.
    sig_idle.disconnect(g->sl_redraw);
    sig_idle.connect(g->sl_redraw);
    wDbgPrintf("glviewer2", "  sig_idle.connected with redraw\n");
    return;
  }
  sig_idle.disconnect(g->sl_redraw);
  wDbgPrintf("glviewer2", "  sig_idle.disconnected from redraw\n");
  // Something else may still be linked to sig_idle, so idle calls are turned off only when no link
  // is left.
  if (sig_idle.isconnected())
    return;
  wConnectIdle(false);
  wDbgPrintf("glviewer2", "  sig_idle disabled\n");
}
