// The view-base toolbox inside its viewer: the view objects it makes, the
// settings it fills in, the drawing stages and change signals it wires, and
// the blocking of its drawing while the program has no file loaded.
#include "skorvat2/viewbase_box.h"

#include "skorvat2/glv2viewer.h"
#include "skorvat2/viewbase_tools_radio.h"
#include "wincxx/wfonts.h"
#include "wincxx/wincxxdbg.h"
#include "wincxx/wkeyboardhandle.h"

namespace {

// Connections that a second init must not double: dropped, then made again.
void connect_once(Signal& s, SigSlotBase0& slot) {
  s.disconnect(slot);
  s.connect(slot);
}

}  // namespace

// Without a widget group the missing radio toolbox has been reported as
// fatal already; when that report is let go on, the toolbox stays inert.
void gToolBoxViewbase::called_in_init() {
  if (!_w || !gl())
    return;
  wGlWindow& g = *gl();
  g.vselected = true;
  // The viewer makes both handles with its GL window.
  Ptr<wMouseHandle> mouse = wGetHandle<wMouseHandle>(g.handles);
  Ptr<wKeyboardHandle> keys = wGetHandle<wKeyboardHandle>(g.handles);
  LuaObj sense = key("sense");
  if (mouse)
    mouse->set_senseobj(sense);
  if (keys)
    keys->set_senseobj(sense);
  wire_settings(g);
  if (!_plane_navi)
    make_view_objects();
  wire_stages(g);
  on_hide_plane();
  // A cut or smooth cut changes the model's geometry: its list is rebuilt.
  key("plane.gui.cut").force_changed_signal()->connect(g.sl_invalidate_redraw);
  key("plane_cut_smooth").force_changed_signal()->connect(g.sl_invalidate_redraw);
  key("have_plane_cut_smooth") = Ptr<LuaType>(new LuaBool(false));
  connect_once(*key("win_gl_status.gl_legsplit").force_changed_signal(), g.sl_redraw);
  for (const char* k : {"light.diffusive", "light.specular", "light.light_z", "light.distance",
                        "light.intensity", "light.uniform"})
    connect_once(*key(k).force_changed_signal(), sl_light_changed);
  connect_once(*key("light.rays").force_changed_signal(), sl_light_rays);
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
    connect_once(radio->wid->reset->sig_pressed, g.sl_invalidate_redraw);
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
  _plane->readobj();
  _frame->readobj();
  _light->readobj();
  _plane_navi->reset();
  refresh_menu();
  on_hide_plane();
  on_hide_box();
}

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

void gToolBoxViewbase::on_spotlight_on() {
  if (_block_rays)
    _block_rays = Ptr<int>();
}

void gToolBoxViewbase::on_spotlight_off() {
  if (!_light || flag("light.rays"))
    return;
  _block_rays = _light->sl_gl_spotlight.block();
}

void gToolBoxViewbase::on_light_rays() {
  wGlWindow* g = gl();
  if (!g)
    return;
  g->sig_gl_camera.disconnect(_light->sl_gl_spotlight);
  connect_once(g->sig_gl_camera, _light->sl_gl_light);
  if (flag("light.rays")) {
    g->sig_gl_camera.connect(_light->sl_gl_spotlight);
    _block_rays = Ptr<int>();
  }
  g->on_redraw();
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
