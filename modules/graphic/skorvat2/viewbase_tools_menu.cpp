// The standard toolbox's menus: their entries, the wiring of entries and
// GL settings to handlers, and what showing the viewer applies.
#include "skorvat2/viewbase_tools.h"

#include "luacxx/macro.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>

namespace {

// Builds the menu from items, some bound to keys under `win_gl_status`, and wires it in stages:
// g_mnu_create makes and appends it, called_in_init_for_mnu joins picks and key changes to
// handlers, and called_in_show_for_mnu applies the current settings. Handlers for the settings
// listen to the keys, not to the entries, so a dialog or a script that writes a key sets off the
// same reaction.
LuaObj status_key(gToolBoxDefault const& tb, const char* key) {
  return tb.key(std::string("win_gl_status.") + key);
}

void connect_key(LuaObj const& o, SigSlotBase const& slot) { o.force_changed_signal()->connect(slot); }

}  // namespace

mToolBoxDefault::mToolBoxDefault(gToolBoxDefault const& tb)
    : file(*this, "File", 0),
      dump(*this, "Dump ...", 0, 0),
      macro(*this, "Macro ...", 0, 0),
      close(*this, "Close", 0, 0),
      file_end(file),
      opengl(*this, "OpenGL", 0),
      display_list(status_key(tb, "display_list"), *this, "Display List", 0),
      condensed(*this, "Condensed Window", 0),
      antialias(status_key(tb, "gl_line_smooth"), *this, "Antialias Lines", 0),
      grab(*this, "Object Manager", FL_F + 2, 0),
      glsize(*this, "OpenGL Size...", 0, 0),
      projection(*this, "Projection...", 0, 0),
      scene(*this, "Scene...", 0, 0),
      redraw_mode(LuaObjRef(status_key(tb, "redraw_mode"))),
      invalidate_on_move(redraw_mode, *this, "Inavlidate on move", 0, 0),
      redraw_on_move(redraw_mode, *this, "Redraw on move", 1, 0),
      hide_on_move(redraw_mode, *this, "Hide on move", 2, 0),
      opengl_end(opengl) {
  // These paths find entries by their label, so a label changed in the list above has to change
  // here in the same way.
  divider_after("OpenGL/Antialias Lines", true);
  divider_before("OpenGL/Inavlidate on move", true);
}

mToolBoxDefault::~mToolBoxDefault() = default;

void gToolBoxDefault::g_mnu_create(wMenu& menu) {
  // Only a missing key gets the default; a stored false is not nil and stays false.
  if (status_key(*this, "display_list").is_nil())
    status_key(*this, "display_list") = Ptr<LuaType>(new LuaBool(true));
  menu.append(mnu.make(menu, *this), "");
}

void gToolBoxDefault::called_in_init_for_mnu() {
  wGlWindow* g = gl();
  if (!mnu || !g)
    return;
  mnu->condensed.sig_picked.connect(sl_view);
  mnu->grab.sig_picked.connect(sl_grab);
  mnu->glsize.sig_picked.connect(sl_glsize);
  mnu->projection.sig_picked.connect(sl_projection);
  mnu->scene.sig_picked.connect(sl_scene);
  connect_key(status_key(*this, "stereo"), sl_stereo);
  connect_key(status_key(*this, "projection_mode"), sl_projection_mode);
  connect_key(status_key(*this, "projection_multiview"), sl_projection_multiview);
  connect_key(status_key(*this, "projection_idle_redraw"), sl_projection_idle_redraw);
  connect_key(status_key(*this, "display_list"), g->sl_invalidate_redraw);
  connect_key(status_key(*this, "stereo"), g->sl_invalidate_redraw);
  connect_key(status_key(*this, "projection_mode"), g->sl_redraw);
  // These keys ask for a redraw alone, while display_list and stereo also invalidate.
  for (const char* k : {"gl_line_smooth", "eyesep_factor", "focal_length", "aperture",
                        "camera_pos_angle", "center_z_shift"})
    connect_key(status_key(*this, k), g->sl_redraw);
  // The key "Display List" follows: counted twice, as the entry's own link.
  connect_key(status_key(*this, "display_list"), g->sl_invalidate_redraw);
  // Clearing the pointer first drops the reference to the earlier object before its successor is
  // built.
  dump_gui = Ptr<wDumpGUI>();
  dump_gui = new wDumpGUI(viewer);
  mnu->dump.sig_picked.connect(dump_gui->sl_dump);
  mnu->macro.sig_picked.connect(sl_macro);
}

void gToolBoxDefault::called_in_show_for_mnu() {
  if (!mnu)
    return;
  // This entry has no key behind it, unlike display_list and antialias, so its check mark is set
  // by hand when there is no frame window.
  if (!viewer->gl_frame_window)
    mnu->condensed.set_flag(FL_MENU_VALUE, true);
  // The start-up macro runs once the window is up: a macro that is
  // stopped, or that asks, then does so over the viewer, not instead of it.
  Fl::add_timeout(0.0, macro_startup_later, this);
  // What follows comes before the start-up macro, since even a zero timeout fires only when FLTK's
  // event loop runs.
  macro_code(LuaObjRef(key("macro.code")));
  macro_record(LuaObjRef(key("macro.record")));
  on_scene_logo_on();
  on_scene_room_on();
  on_scene_room_ground();
  on_scene_room_wall();
}
