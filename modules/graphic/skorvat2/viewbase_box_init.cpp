// The view-base toolbox inside its viewer: the view objects it makes, the
// settings it fills in, the drawing stages and change signals it wires, and
// the blocking of its drawing while the program has no file loaded.
#include "skorvat2/viewbase_box.h"

#include "skorvat2/glv2viewer.h"
#include "skorvat2/viewbase_tools_radio.h"
#include "wincxx/wfonts.h"
#include "wincxx/wincxxdbg.h"
#include "wincxx/wkeyboardhandle.h"

// Without a widget group the missing radio toolbox has been reported as
// fatal already; when that report is let go on, the toolbox stays inert.
void gToolBoxViewbase::called_in_init() {
  if (!_w || !gl())
    return;
  wGlWindow& g = *gl();
  g.vselected = true;
  register_shortcuts();
  // The viewer makes both handles with its GL window.
  Ptr<wMouseHandle> mouse = wGetHandle<wMouseHandle>(g.handles);
  Ptr<wKeyboardHandle> keys = wGetHandle<wKeyboardHandle>(g.handles);
  LuaObj sense = key("sense");
  if (mouse)
    mouse->set_senseobj(sense);
  if (keys)
    keys->set_senseobj(sense);
  key("win_gl_status.gl_legsplit").force_changed_signal()->connect(sl_legend_changed);
  wire_settings(g);
  check_plane_keys();
  if (!_plane_navi)
    make_view_objects();
  wire_stages(g);
  on_hide_plane();
  key("plane.data.sn").force_changed_signal()->connect(sl_plane_changed);
  // A cut or smooth cut changes the model's geometry: its list is rebuilt,
  // after the plane view's clip followed the cut.
  key("plane.gui.cut").force_changed_signal()->connect(sl_plane_clip);
  key("plane.gui.cut").force_changed_signal()->connect(g.sl_invalidate_redraw);
  key("plane_cut_smooth").force_changed_signal()->connect(g.sl_invalidate_redraw);
  key("have_plane_cut_smooth") = Ptr<LuaType>(new LuaBool(false));
  vbConnectOnce(*key("have_plane").force_changed_signal(), sl_radio);
  vbConnectOnce(*key("win_gl_status.gl_legsplit").force_changed_signal(), g.sl_redraw);
  for (const char* k : {"light.diffusive", "light.specular", "light.light_z", "light.distance",
                        "light.intensity", "light.uniform"})
    vbConnectOnce(*key(k).force_changed_signal(), sl_light_changed);
  vbConnectOnce(*key("light.rays").force_changed_signal(), sl_light_rays);
}

// Fonts and title get defaults only where nothing is set; their changes
// redraw the view.
void gToolBoxViewbase::wire_settings(wGlWindow& g) {
  for (const char* k : {"win_gl_status.gl_font_title", "win_gl_status.gl_font_object"})
    if (key(k).is_nil())
      key(k) = *wFontDefault();
  for (const char* k : {"win_gl_status.gl_font_title", "win_gl_status.gl_font_object"})
    key(k).force_changed_signal()->connect(g.sl_redraw);
  if (key("gl_title").is_nil())
    key("gl_title") = Ptr<LuaType>(new LuaString(""));
}

void gToolBoxViewbase::make_view_objects() {
  _plane_navi = new wGlPlaneNavi(key("plane"));
  _plane = new DrawPlane(key("plane.data"));
  _frame = new DrawFrame(key("frame"));
  _light = new wGlLight(key("light"));
}

// Lights right after camera and projection; after the scene the navigator's
// hook, then the frame, then the plane, so the plane lies over the frame.
void gToolBoxViewbase::wire_stages(wGlWindow& g) {
  g.sig_gl_camera.connect(_light->sl_gl_light);
  g.sig_gl_pre_draw.connect(sig_gl_pre_draw);
  g.sig_gl_signal.connect(sig_gl_signal);
  g.sig_gl_post_draw.connect(_plane_navi->sl_gl_post_silent);
  Ptr<gToolBoxRadio> radio = wGetToolBox<gToolBoxRadio>(viewer->toolboxes);
  if (radio && radio->wid) {
    LuaObj(*radio->radio_value).force_changed_signal()->connect(sl_radio);
    radio->wid->reset->sig_pressed.connect(sl_reset);
    vbConnectOnce(radio->wid->reset->sig_pressed, g.sl_invalidate_redraw);
  }
  g.sig_gl_post_draw.connect(_frame->sl_draw_gl_object);
  g.sig_gl_post_draw.connect(_plane->sl_draw_gl_object);
  g.sig_gl_unit.connect(sl_gl_unit);
}

void gToolBoxViewbase::block() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::block()\n");
  if (!_plane_navi)
    return;
  _block_gl_unit = sl_gl_unit.block();
  _block_light = _light->sl_gl_light.block();
  _block_frame = _frame->sl_draw_gl_object.block();
  _block_plane = _plane->sl_draw_gl_object.block();
  on_spotlight_off();
}

// The spotlight block goes too, so after a load the rays are not stuck off.
// A hidden box or plane keeps its own token and stays hidden.
void gToolBoxViewbase::unblock() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::unblock()\n");
  for (Ptr<int>* t : {&_block_gl_unit, &_block_light, &_block_frame, &_block_plane, &_block_rays})
    if (*t)
      *t = Ptr<int>();
}

void gToolBoxViewbase::refresh() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::refresh()\n");
  if (!_plane_navi)
    return;
  if (_plane_dialog && _plane_dialog->window)
    _plane_dialog->window->sl_do_shut();
  _plane->readobj();
  _frame->readobj();
  _light->readobj();
  _plane_navi->reset();
  refresh_menu();
  on_hide_plane();
  on_hide_box();
  on_hide_legend();
  on_light_on();
}

void gToolBoxViewbase::plane_drag_disconnect(Ptr<wMouseHandle> const& mouse) {
  mouse->sig_drag.disconnect(_plane_navi->sl_scale);
  mouse->sig_drag.disconnect(_plane_navi->sl_mov);
  mouse->sig_drag_sense.disconnect(_plane_navi->sl_rot);
  mouse->sig_drag_sense.disconnect(_plane_navi->sl_nav);
  mouse->sig_drag_sense.disconnect(_plane_navi->sl_nav_mn);
  mouse->sig_push.disconnect(_plane_navi->sl_draw_axis_mn_on);
  mouse->sig_release.disconnect(_plane_navi->sl_draw_axis_mn_off);
}
