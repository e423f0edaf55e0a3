// The scene dialog: background colour, room and logo settings bound to the
// tables `room` and `logo` and to `win_gl_status.clear_color`.
#include "skorvat2/viewbase_tools.h"
#include "skorvat2/viewbase_tools_dialog.h"
#include "skorvat2/viewbase_tools_scene.h"

#include "wincxx/wdialogboxes.h"
#include "wincxx/wglmathlua.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Input.H>

namespace {

// Builds the scene dialog, ties its fields to Lua keys and leaves it to the keys' changed signals
// to reach the drawing code. Opening first collects the widgets of the design, then binds them,
// refreshes the picture list and only then fills the two picture choices. Colours take another
// path: a button's slot calls scene_color, which asks the user, writes the key, repaints the
// buttons and redraws the GL window. The colour buttons are kept as members because those slots
// run after on_scene has returned.
LuaObj setting(gToolBoxDefault const& tb, const char* table, const char* k) {
  return tb.key(std::string(table) + "." + k);
}

const char* const room_color_keys[5] = {"color_back", "color_left", "color_right", "color_bottom",
                                        "color_top"};

// The chooser starts from the key's colour (its default when it holds
// none) and writes back only what the user confirms.
void skorvat2_wColorChooser(std::string const& title, LuaObj value, bool background) {
  wGlVector3 c = tbSceneColor(value, background);
  if (!wDialogColor(title, c.x, c.y, c.z))
    return;
  // LuaObj stands for the key itself, so assigning to this by-value parameter still writes into
  // the table.
  value = Ptr<LuaType>(new LuaGlVector3(c));
}

Fl_Color face_color(wGlVector3 const& c) {
  // Truncates instead of rounding: 0.8 gives 204 and 0.5 gives 127. Components are expected to lie
  // in 0 to 1.
  auto byte = [](double v) { return (unsigned char)(int)(255 * v); };
  return fl_rgb_color(byte(c.x), byte(c.y), byte(c.z));
}

void paint(PtrWeak<wButton> const& b, wGlVector3 const& c) {
  if (!b)
    return;
  b->color(face_color(c));
  b->redraw();
}

void bind_float(PtrWeak<wEditText> const& e, LuaObj const& o, LuaObj const& active) {
  e->type(FL_FLOAT_INPUT);
  e->set_obj(LuaObjRef(o), true);
  e->set_activeobj(active);
}

}  // namespace

void gToolBoxDefault::on_scene() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_scene\n");
  if (scene_dialog) {
    scene_dialog->make_foreground();
    return;
  }
  tbDesign d(*viewer, "graphic/skorvat2/scene.fl", "win_pos_scene", scene_dialog);
  wFluid* f = d.design.get();
  // The check boxes are addressed by index further down, so the order counts: 0 and 1 belong to
  // the logo, 2 switches the room, 3 to 5 are its top, ground and wall.
  const char* checks[6] = {"cb_logo", "cb_logo_ratio_fix", "cb_room", "cb_room_top",
                           "cb_room_ground", "cb_room_wall"};
  const char* logo_fields[5] = {"e_logo_x", "e_logo_y", "e_logo_z", "e_logo_w", "e_logo_h"};
  const char* room_fields[6] = {"e_room_left", "e_room_right", "e_room_back", "e_room_front",
                                "e_room_top", "e_room_bottom"};
  const char* color_buttons[5] = {"b_room_color_back", "b_room_color_left", "b_room_color_right",
                                  "b_room_color_bottom", "b_room_color_top"};
  PtrWeak<wButtonCheck> cb[6];
  PtrWeak<wEditText> el[5], er[6];
  PtrWeak<wChoice> ch_ground, ch_wall;
  std::vector<Fl_Widget*> all;
  if (f) {
    bt_background_color = f->Button("b_background_color");
    all.push_back(bt_background_color.get());
    for (int i = 0; i < 6; ++i)
      all.push_back((cb[i] = f->ButtonCheck(checks[i])).get());
    for (int i = 0; i < 5; ++i)
      all.push_back((el[i] = f->EditText(logo_fields[i])).get());
    for (int i = 0; i < 6; ++i)
      all.push_back((er[i] = f->EditText(room_fields[i])).get());
    for (int i = 0; i < 5; ++i)
      all.push_back((bt_room_color[i] = f->Button(color_buttons[i])).get());
    all.push_back((ch_ground = f->Choice("ch_room_ground")).get());
    all.push_back((ch_wall = f->Choice("ch_room_wall")).get());
  }
  // With no design the list holds a single null, so complete() sees a missing widget and not an
  // empty list. The code below uses the widgets without testing them, so a newly added one must be
  // pushed into `all` as well.
  if (!d.complete(f ? all : std::vector<Fl_Widget*>{nullptr}))
    return;
  LuaObj logo_on = setting(*this, "logo", "on"), room_on = setting(*this, "room", "on");
  bt_background_color->sig_pressed.connect(sl_scene_background_color);
  paint(bt_background_color, tbSceneColor(setting(*this, "win_gl_status", "clear_color"), true));
  cb[0]->set_obj(LuaObjRef(logo_on));
  cb[1]->set_obj(LuaObjRef(setting(*this, "logo", "ratio_fix")));
  cb[1]->set_activeobj(logo_on);
  // The logo position is a vector whose elements count from 1: i = 0 binds e_logo_x to
  // "logo.p.#1".
  for (int i = 0; i < 3; ++i)
    bind_float(el[i], setting(*this, "logo", ("p.#" + std::to_string(i + 1)).c_str()), logo_on);
  bind_float(el[3], setting(*this, "logo", "w"), logo_on);
  bind_float(el[4], setting(*this, "logo", "h"), logo_on);
  cb[2]->set_obj(LuaObjRef(room_on));
  cb[3]->set_obj(LuaObjRef(setting(*this, "room", "room_top")));
  cb[3]->set_activeobj(room_on);
  const char* extents[6] = {"left", "right", "back", "front", "top", "bottom"};
  for (int i = 0; i < 6; ++i)
    bind_float(er[i], setting(*this, "room", extents[i]), room_on);
  cb[4]->set_obj(LuaObjRef(setting(*this, "room", "ground")));
  cb[5]->set_obj(LuaObjRef(setting(*this, "room", "wall")));
  cb[4]->set_activeobj(room_on);
  cb[5]->set_activeobj(room_on);
  Slot<gToolBoxDefault>* color_slots[5] = {&sl_scene_room_color_back, &sl_scene_room_color_left,
                                           &sl_scene_room_color_right, &sl_scene_room_color_bottom,
                                           &sl_scene_room_color_top};
  // Buttons, keys and slots are matched by index alone; color_buttons, room_color_keys and
  // color_slots must all keep the order back, left, right, bottom, top.
  for (int i = 0; i < 5; ++i) {
    paint(bt_room_color[i], tbSceneColor(setting(*this, "room", room_color_keys[i]), false));
    bt_room_color[i]->set_activeobj(room_on);
    bt_room_color[i]->sig_pressed.connect(*color_slots[i]);
  }
  // Must run before the choices are bound: it rebuilds room.textures and moves a picture name that
  // is no longer listed to the first entry, or to nil.
  tbSceneTextures(LuaObjRef(key("room")));
  struct {
    PtrWeak<wChoice>* choice;
    const char *flag, *name;
    Slot<gToolBoxDefault>* slot;
  } pictures[2] = {{&ch_ground, "ground", "ground_texture", &sl_scene_room_ground},
                   {&ch_wall, "wall", "wall_texture", &sl_scene_room_wall}};
  for (auto& p : pictures) {
    (*p.choice)->set_activeobj(room_on);
    (*p.choice)->set_activeobj(setting(*this, "room", p.flag));
    // After the refresh above, nil means that the directory gave no picture, so this choice gets
    // neither a list nor a selection.
    if (setting(*this, "room", p.name).is_nil())
      continue;
    (*p.choice)->set_obj(LuaObjRef(setting(*this, "room", "textures")), 0);
    (*p.choice)->set_selobj(LuaObjRef(setting(*this, "room", p.name)));
    // The slot is the one scene_init connects to the on/off flag, so picking another picture
    // reloads the texture just as switching it on does.
    setting(*this, "room", p.name).force_changed_signal()->connect(*p.slot);
  }
  d.window->show();
}

void gToolBoxDefault::scene_color(const char* k) {
  bool background = std::string(k) == "clear_color";
  const char* table = background ? "win_gl_status" : "room";
  // Skips the six characters of "color_", so "color_back" gives the title "Color back".
  std::string title = background ? "Region color" : "Color " + std::string(k + 6);
  skorvat2_wColorChooser(title, setting(*this, table, k), background);
  // Colours are read back from the keys, so a cancelled chooser simply repaints the old ones. For
  // the room all five buttons are painted, which saves finding the index that belongs to k.
  if (background)
    paint(bt_background_color, tbSceneColor(setting(*this, table, k), true));
  else
    for (int i = 0; i < 5; ++i)
      paint(bt_room_color[i], tbSceneColor(setting(*this, "room", room_color_keys[i]), false));
  if (wGlWindow* g = gl())
    g->on_redraw();
}

// The pressed signal brings no argument, so each colour button needs its own slot to name its key.
void gToolBoxDefault::on_scene_background_color() { scene_color("clear_color"); }
void gToolBoxDefault::on_scene_room_color_back() { scene_color("color_back"); }
void gToolBoxDefault::on_scene_room_color_left() { scene_color("color_left"); }
void gToolBoxDefault::on_scene_room_color_right() { scene_color("color_right"); }
void gToolBoxDefault::on_scene_room_color_bottom() { scene_color("color_bottom"); }
void gToolBoxDefault::on_scene_room_color_top() { scene_color("color_top"); }
