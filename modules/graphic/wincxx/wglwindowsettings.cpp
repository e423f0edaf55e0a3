// The GL window's settings table: reading every key (repairing missing or
// wrong-typed ones), connecting key changes to the window's handlers, and the
// handlers themselves.
#include "wincxx/wglreadval.h"
#include "wincxx/wglwindow.h"
#include "wincxx/wtoolkittables.h"

namespace {

// Reads element `index` of the sub-table `key` (created when missing).
template <class T>
void read_entry(T& value, LuaObj const& t, const char* key, int index) {
  LuaObj sub(t, key);
  readvalobj(value, LuaObj(sub, index), false);
}

template <class T>
void get_entry(T& value, LuaObj const& t, const char* key, int index) {
  LuaObj sub(t, key);
  LuaObjGet(value, LuaObj(sub, index));
}

// The matrix at key when it is a whole one; the reading object is gone
// before anyone writes the key.
bool read_matrix(wGlMatrix4& m, LuaObj const& t, const char* key) {
  LuaObj o(t, key);
  wGlMatrix4 tmp;
  if (!LuaObjGet(tmp, o) || o.is_nil())
    return false;
  m = tmp;
  return true;
}

void connect_key(LuaObj const& t, const char* key, SigSlotBase const& slot) {
  LuaObj(t, key).force_changed_signal()->connect(slot);
}

void connect_entry(LuaObj const& t, const char* key, int index, SigSlotBase const& slot) {
  LuaObj sub(t, key);
  LuaObj(sub, index).force_changed_signal()->connect(slot);
}

// A font size below 1 draws no text or a garbled one, and one the font
// layer cannot open ends the program: such a size is refused, and the
// setting shows the size in use again (1 when none was).
void keep_font_size(int& size, LuaObj const& t, const char* key) {
  LuaObj sub(t, key);
  LuaObj entry(sub, 2);
  int v = 0;
  if (LuaObjGet(v, entry) && v >= 1 && wFontSizeKnown(v)) {
    size = v;
    return;
  }
  if (size < 1)
    size = 1;
  entry = Ptr<LuaType>(new LuaNumber(size));
}

}  // namespace

void wGlWindow::readobj() {
  if (!settings)
    return;
  // Emitting write-backs of fonts and colours below must not reach our own
  // handlers; other listeners of those keys hear them.
  Ptr<int> b1 = sl_legend_changed.block();
  Ptr<int> b2 = sl_font_changed.block();
  Ptr<int> b3 = sl_clear_color_changed.block();
  LuaObj t = **settings;
  readvalobj(gl_line_smooth, LuaObj(t, "gl_line_smooth"), true);
  readvalobj(redraw_mode, LuaObj(t, "redraw_mode"), true);
  readvalobj(aspxy, LuaObj(t, "aspxy"), true);
  readvalobj(aspz, LuaObj(t, "aspz"), true);
  readvalobj(sense_factor, LuaObj(t, "sense_factor"), true);
  readvalobj(zoom_factor, LuaObj(t, "zoom_factor"), true);
  readvalobj(trans_x, LuaObj(t, "trans_x"), true);
  readvalobj(trans_y, LuaObj(t, "trans_y"), true);
  readvalobj(rot_x, LuaObj(t, "rot_x"), true);
  readvalobj(rot_y, LuaObj(t, "rot_y"), true);
  readvalobj(rot_z, LuaObj(t, "rot_z"), true);
  // A partial or non-numeric matrix is replaced as a whole.
  if (!read_matrix(rot_W, t, "rot_W"))
    writeblockobj(LuaObj(t, "rot_W"), rot_W);
  readvalobj(rot_mode, LuaObj(t, "rot_mode"), true);
  readvalobj(gl_legsplit, LuaObj(t, "gl_legsplit"), true);
  readvalobj(pers_factor, LuaObj(t, "pers_factor"), true);
  readvalobj(vselected, LuaObj(t, "vselected"), true);
  readvalobj(display_list, LuaObj(t, "display_list"), true);
  readvalobj(stereo, LuaObj(t, "stereo"), true);
  readvalobj(projection_mode, LuaObj(t, "projection_mode"), true);
  readvalobj(legend_freeze, LuaObj(t, "legend_freeze"), true);
  readvalobj(record, LuaObj(t, "record"), true);
  readvalobj(gl_hide_title, LuaObj(t, "gl_hide_title"), true);
  read_entry(title_font_name, t, "gl_font_title", 1);
  read_entry(object_font_name, t, "gl_font_object", 1);
  read_entry(title_font_size, t, "gl_font_title", 2);
  read_entry(object_font_size, t, "gl_font_object", 2);
  keep_font_size(title_font_size, t, "gl_font_title");
  keep_font_size(object_font_size, t, "gl_font_object");
  read_entry(clear_color[0], t, "clear_color", 1);
  read_entry(clear_color[1], t, "clear_color", 2);
  read_entry(clear_color[2], t, "clear_color", 3);
  readvalobj(clear_color_alpha, LuaObj(t, "clear_color_alpha"), false);
  update_scene(projection_mode != 0);
  on_projection_multiview();
}

void wGlWindow::connectobj() {
  if (!settings)
    return;
  LuaObj t = **settings;
  connect_key(t, "redraw_mode", sl_redraw_mode_changed);
  connect_key(t, "gl_legsplit", sl_legend_changed);
  connect_key(t, "legend_freeze", sl_legend_changed);
  connect_key(t, "record", sl_record_changed);
  connect_key(t, "rot_mode", sl_rot_mode_changed);
  connect_key(t, "gl_hide_title", sl_readobj);
  connect_key(t, "gl_font_title", sl_font_changed);
  connect_key(t, "gl_font_object", sl_font_changed);
  connect_key(t, "gl_line_smooth", sl_readobj);
  connect_key(t, "display_list", sl_readobj);
  connect_key(t, "stereo", sl_readobj);
  connect_key(t, "projection_mode", sl_readobj);
  connect_key(t, "projection_multiview", sl_projection_multiview);
  connect_entry(t, "clear_color", 1, sl_clear_color_changed);
  connect_entry(t, "clear_color", 2, sl_clear_color_changed);
  connect_entry(t, "clear_color", 3, sl_clear_color_changed);
  connect_key(t, "clear_color_alpha", sl_clear_color_changed);
}

// The handlers take over values of the right kind and ignore the rest:
// nothing is written back, reported or redrawn.
void wGlWindow::on_redraw_mode_changed() {
  if (settings)
    LuaObjGet(redraw_mode, LuaObj(**settings, "redraw_mode"));
}

void wGlWindow::on_rot_mode_changed() {
  if (settings)
    LuaObjGet(rot_mode, LuaObj(**settings, "rot_mode"));
}

void wGlWindow::on_record_changed() {
  if (settings)
    LuaObjGet(record, LuaObj(**settings, "record"));
}

void wGlWindow::on_legend_changed() {
  if (!settings)
    return;
  LuaObj t = **settings;
  LuaObjGet(gl_legsplit, LuaObj(t, "gl_legsplit"));
  LuaObjGet(legend_freeze, LuaObj(t, "legend_freeze"));
}

void wGlWindow::on_font_changed() {
  if (!settings)
    return;
  LuaObj t = **settings;
  get_entry(title_font_name, t, "gl_font_title", 1);
  get_entry(object_font_name, t, "gl_font_object", 1);
  Ptr<int> quiet = sl_font_changed.block();
  keep_font_size(title_font_size, t, "gl_font_title");
  keep_font_size(object_font_size, t, "gl_font_object");
}

void wGlWindow::on_clear_color_changed() {
  if (!settings)
    return;
  LuaObj t = **settings;
  get_entry(clear_color[0], t, "clear_color", 1);
  get_entry(clear_color[1], t, "clear_color", 2);
  get_entry(clear_color[2], t, "clear_color", 3);
  LuaObjGet(clear_color_alpha, LuaObj(t, "clear_color_alpha"));
}
