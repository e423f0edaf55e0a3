// The standard toolbox as a whole: its construction, the toolbox contract
// (widgets, placement, init, show, refresh) and the layout switch.
#include "skorvat2/viewbase_tools.h"

#include "luacxx/macro.h"
#include "stdcxx/error.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Fl.H>

// Binds slots to their handlers and carries the toolbox through the viewer's life. The widget
// group comes first and borrows the radio group of the gToolBoxRadio in the same viewer, which
// must have its widgets already. Init then connects the buttons and writes the start settings, and
// show greys out two buttons in a GL window without multi_select. Without the group or the GL
// window both do nothing. Refresh shuts the dump and grab dialogs alone, destruction the other
// dialogs too.
gToolBoxDefault::gToolBoxDefault()
    : x(0), y(0), width(70), height(150),
      sl_glsize(this, &gToolBoxDefault::on_glsize),
      sl_glsize_apply(this, &gToolBoxDefault::on_glsize_apply),
      sl_glsize_wh_changed(this, &gToolBoxDefault::on_glsize_wh_changed),
      sl_glsize_sel_changed(this, &gToolBoxDefault::on_glsize_sel_changed),
      sl_projection(this, &gToolBoxDefault::on_projection),
      sl_projection_mode(this, &gToolBoxDefault::on_projection_mode),
      sl_projection_multiview(this, &gToolBoxDefault::on_projection_multiview),
      sl_projection_idle_redraw(this, &gToolBoxDefault::on_projection_idle_redraw),
      sl_scene(this, &gToolBoxDefault::on_scene),
      sl_scene_background_color(this, &gToolBoxDefault::on_scene_background_color),
      sl_scene_logo_on(this, &gToolBoxDefault::on_scene_logo_on),
      sl_scene_logo_draw(this, &gToolBoxDefault::on_scene_logo_draw),
      sl_scene_room_on(this, &gToolBoxDefault::on_scene_room_on),
      sl_scene_room_draw(this, &gToolBoxDefault::on_scene_room_draw),
      sl_scene_room_color_back(this, &gToolBoxDefault::on_scene_room_color_back),
      sl_scene_room_color_left(this, &gToolBoxDefault::on_scene_room_color_left),
      sl_scene_room_color_right(this, &gToolBoxDefault::on_scene_room_color_right),
      sl_scene_room_color_bottom(this, &gToolBoxDefault::on_scene_room_color_bottom),
      sl_scene_room_color_top(this, &gToolBoxDefault::on_scene_room_color_top),
      sl_scene_room_ground(this, &gToolBoxDefault::on_scene_room_ground),
      sl_scene_room_wall(this, &gToolBoxDefault::on_scene_room_wall),
      sl_stereo(this, &gToolBoxDefault::on_stereo),
      sl_rot_Y(this, &gToolBoxDefault::on_rot_Y),
      sl_rot_escape(this, &gToolBoxDefault::on_rot_escape),
      sl_mouse(this, &gToolBoxDefault::on_mouse),
      sl_radio(this, &gToolBoxDefault::on_radio),
      sl_reset(this, &gToolBoxDefault::on_reset),
      sl_view(this, &gToolBoxDefault::on_view),
      sl_grab(this, &gToolBoxDefault::on_grab),
      sl_sync_prepare(this, &gToolBoxDefault::on_sync_prepare),
      sl_sync(this, &gToolBoxDefault::on_sync),
      sl_macro(this, &gToolBoxDefault::on_macro),
      sl_macro_open(this, &gToolBoxDefault::on_macro_open),
      sl_macro_run(this, &gToolBoxDefault::on_macro_run),
      sl_macro_reload(this, &gToolBoxDefault::on_macro_reload),
      sl_macro_record(this, &gToolBoxDefault::on_macro_record) {
  mnu.sig_going.connect(sl_menu_going);
}

// Dialogs bound to this toolbox's slots and settings go with it rather than
// stay open on a toolbox that no longer exists; so does the widget group,
// which no viewer deletes through g_wid_connect.
gToolBoxDefault::~gToolBoxDefault() {
  // A timeout still pending would otherwise call back with the address of a deleted toolbox.
  Fl::remove_timeout(macro_startup_later, this);
  shut_dialogs();
  wid.del();
}

void gToolBoxDefault::shut_dialogs() {
  for (wWindow* w : {rot_mode_dialog.get(), glsize_dialog.get(), projection_dialog.get(),
                     scene_dialog.get(), macro_dialog.get()})
    if (w)
      w->do_shut();
  if (grab_dialog)
    grab_dialog->do_shut();
  if (dump_gui)
    dump_gui->shut_dialog();
}

// The viewer is tested before its w_gl, so callers need only test the result for null.
wGlWindow* gToolBoxDefault::gl() const { return viewer && viewer->w_gl ? viewer->w_gl.get() : nullptr; }

Ptr<gToolBoxRadio> gToolBoxDefault::radio_toolbox() const {
  return viewer ? wGetToolBox<gToolBoxRadio>(viewer->toolboxes) : Ptr<gToolBoxRadio>();
}

void gToolBoxDefault::g_wid_create(int nx, int ny) {
  if (wid)
    return;
  x = nx;
  y = ny;
  Ptr<gToolBoxRadio> r = radio_toolbox();
  // The buttons join the radio toolbox's own wRadio, so one mouse mode holds across both groups.
  // If that toolbox has no widgets yet, wid stays null, and add, move and init pass over it.
  if (!r || !r->wid) {
    // Ignored, the toolbox goes on without buttons.
    ErrorMsg("GLViewer2", "tool-box gToolBoxRadio required for gToolBoxDefault", true);
    return;
  }
  wid = new wToolBoxDefault(*this, &r->wid->radio);
}

void gToolBoxDefault::g_wid_connect(Signal& s) { s.connect(wid.slot); }

void gToolBoxDefault::add(Fl_Group& g) {
  if (wid)
    wid->add(g);
}

void gToolBoxDefault::move(int nx, int ny) {
  // Only the width is passed on, as the group lays out five fixed rows of 30 pixels, 150 in all.
  // At width 70, rb_sel and bt_sync get 35 each, and the rotation row splits into 50 and 20.
  if (wid)
    wid->move(nx, ny, width);
}

// The shut group keeps the address of the Close entry's signal, which goes
// with the menu part; the connections end with the signal itself.
void gToolBoxDefault::on_menu_going() {
  if (!viewer)
    return;
  // The menu part must still exist here, since the entries are matched by its signal's address.
  // Only sht is cleared; the entry itself stays in the list.
  Signal* close = &mnu->close.sig_picked;
  for (auto& e : viewer->shut_sync.entries)
    if (e->sht == close)
      e->sht = nullptr;
}

void gToolBoxDefault::g_connect_shut_sigs(wShutSync& sync, Fl_Widget& widget) {
  if (!mnu)
    return;
  // With the system menu bar the viewer takes the signal itself. Otherwise it joins the shut entry
  // found for the widget, and without such an entry this call connects nothing.
  Signal& close = mnu->close.sig_picked;
  if (viewer && viewer->use_sys_menubar)
    viewer->add_close(close);
  else if (wShutSync::winexit_type* e = sync.find_win(widget))
    sync.add_sht(e, close);
}

void gToolBoxDefault::called_in_init() {
  // The connections reach into both toolboxes, so both groups and the GL window must exist;
  // otherwise not even the start settings are written.
  Ptr<gToolBoxRadio> r = radio_toolbox();
  if (!r || !r->wid || !wid || !wid->ok() || !gl())
    return;
  LuaObj(*r->radio_value).force_changed_signal()->connect(sl_radio);
  r->wid->reset->sig_pressed.connect(sl_reset);
  wid->bt_sync->sig_pressed.connect(sl_sync_prepare);
  wid->bt_rot->sig_pressed.connect(sl_rot_Y);
  r->wid->reset->sig_pressed.connect(gl()->sl_invalidate_redraw);
  macro_register(wid->bt_rot->sig_pressed, (macro_level() + "tool-box/b_rot").c_str());
  macro_register(r->wid->reset->sig_pressed, (macro_level() + "tool-box/b_reset").c_str());
  navigation_init();
  {
    // The start values of every init must not ask the graphics for stereo.
    Ptr<int> quiet = sl_stereo.block();
    key("win_gl_status.stereo") = Ptr<LuaType>(new LuaBool(false));
    key("win_gl_status.have_stereo") = Ptr<LuaType>(new LuaBool(true));
    key("win_gl_status.projection_multiview") = Ptr<LuaType>(new LuaNumber(0));
    // Kept inside the scope so that the block on sl_stereo covers the scene's start values too.
    scene_init();
  }
}

void gToolBoxDefault::called_in_show() {
  wGlWindow* g = gl();
  if (!wid || !wid->ok() || !g || g->multi_select)
    return;
  wid->rb_sel->deactivate();
  wid->bt_sync->deactivate();
}

void gToolBoxDefault::refresh() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::refresh()\n");
  // Shut before the menu test below, so that a toolbox without a menu part still drops these
  // dialogs.
  if (dump_gui)
    dump_gui->shut_dialog();
  if (grab_dialog)
    grab_dialog->do_shut();
  if (!mnu)
    return;
  mnu->antialias.refresh();
  // Ticked while the viewer has no GL frame window, and cleared when there is no viewer.
  mnu->condensed.set_flag(FL_MENU_VALUE, viewer && !viewer->gl_frame_window);
}

void gToolBoxDefault::on_view() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_view()\n");
  if (!viewer)
    return;
  // The GL window is looked up after the toggle, so the redraw goes to the one the viewer holds
  // then.
  viewer->toggle_view();
  if (wGlWindow* g = gl()) {
    g->on_invalidate();
    g->on_redraw_overlay();
  }
}
