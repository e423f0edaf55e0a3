// The viewer's two-level menus: label matching, the standard File, View and
// Options menus, entry operations and the rebuild for an extension.
#include <FL/Enumerations.H>
#include <FL/Fl_Menu_Bar.H>

#include <cstdio>
#include <cstring>

#include "skorvat/GLViewer.h"

int glvLabelMatch(const char* label, const char* name) {
  if (!label || !name)
    return 0;
  for (; *label; ++label) {
    if (*label == '&')
      continue;
    if (*label == *name || (*label == ' ' && *name == '_'))
      ++name;
    else
      return 0;
  }
  return *name == 0;
}

std::string glvKey(const char* label) {
  std::string k;
  for (; label && *label; ++label)
    if (*label != '&')
      k += *label == ' ' ? '_' : *label;
  return k;
}

namespace {

int count_items(const Fl_Menu_Item* a) {
  int n = 0;
  while (a && a[n].label()) ++n;
  return n;
}

// A copy of the n items of a with one zeroed item more and a terminator.
Fl_Menu_Item* grow(const Fl_Menu_Item* a, int n) {
  Fl_Menu_Item* b = new Fl_Menu_Item[n + 2];
  std::memset(static_cast<void*>(b), 0, sizeof(Fl_Menu_Item) * size_t(n + 2));
  if (n > 0)
    std::memcpy(static_cast<void*>(b), a, sizeof(Fl_Menu_Item) * size_t(n));
  return b;
}

GLViewer* viewer_of(Fl_Widget* menu) { return menu ? static_cast<GLViewer*>(menu->user_data()) : nullptr; }

struct Entry {
  const char* label;
  int shortcut;
  int flags;
  Fl_Callback* cb;
  long data;
};

const int A = FL_ALT, C = FL_CTRL, S = FL_SHIFT;

}  // namespace

void GLViewer::cb_invalidate(Fl_Widget* menu, void*) {
  if (GLViewer* v = viewer_of(menu)) {
    v->invalidate_object();
    v->glredraw();
  }
}

void GLViewer::cb_redraw(Fl_Widget* menu, void*) {
  if (GLViewer* v = viewer_of(menu))
    v->glredraw();
}

void GLViewer::cb_light(Fl_Widget* menu, void* data) { cb_redraw(menu, data); }

Fl_Menu_Item* GLViewer::find_menu(const char* name) {
  for (Fl_Menu_Item* m = menu; m && m->label(); ++m)
    if (glvLabelMatch(m->label(), name))
      return m;
  return nullptr;
}

Fl_Menu_Item* GLViewer::find_entry(const char* menuname, const char* entry) {
  Fl_Menu_Item* m = find_menu(menuname);
  if (!m)
    return nullptr;
  for (Fl_Menu_Item* e = static_cast<Fl_Menu_Item*>(m->user_data()); e && e->label(); ++e)
    if (glvLabelMatch(e->label(), entry))
      return e;
  return nullptr;
}

void GLViewer::add_submenu(const char* name) {
  int n = count_items(menu);
  Fl_Menu_Item* b = grow(menu, n);
  menu_labels.push_back(name ? name : "");
  b[n].label(menu_labels.back().c_str());
  b[n].flags = FL_SUBMENU_POINTER;
  Fl_Menu_Item* entries = grow(nullptr, -1);  // just the terminator
  b[n].user_data(entries);
  delete[] menu;
  menu = b;
  // The bar must never keep the freed array.
  if (menubar)
    menubar->menu(menu);
}

void GLViewer::add_submenu_entry(const char* menuname, const char* label, int shortcut, int flags,
                                 Fl_Callback* callback, void* data) {
  Fl_Menu_Item* m = find_menu(menuname);
  if (!m)
    return;
  Fl_Menu_Item* old = static_cast<Fl_Menu_Item*>(m->user_data());
  int n = count_items(old);
  Fl_Menu_Item* b = grow(old, n);
  menu_labels.push_back(label ? label : "");
  b[n].label(menu_labels.back().c_str());
  b[n].shortcut(shortcut);
  // The entry is the last of its menu and holds no items of its own: taken
  // as a submenu, the toolkit would walk past the end of the menu.
  b[n].flags = flags & ~(FL_SUBMENU | FL_SUBMENU_POINTER);
  b[n].callback(callback, data);
  m->user_data(b);
  delete[] old;
}

void GLViewer::submenu_entry_activate(const char* m, const char* e) {
  if (Fl_Menu_Item* it = find_entry(m, e))
    it->activate();
}

void GLViewer::submenu_entry_deactivate(const char* m, const char* e) {
  if (Fl_Menu_Item* it = find_entry(m, e))
    it->deactivate();
}

int GLViewer::submenu_entry_active(const char* m, const char* e) {
  Fl_Menu_Item* it = find_entry(m, e);
  return it ? (it->active() ? 1 : 0) : -1;
}

void GLViewer::submenu_callback(const char* m, const char* e, Fl_Callback* callback, void* data) {
  if (Fl_Menu_Item* it = find_entry(m, e))
    it->callback(callback, data);
}

void GLViewer::submenu_entry_state(const char* m, const char* e, int on) {
  if (Fl_Menu_Item* it = find_entry(m, e)) {
    if (on)
      it->flags |= FL_MENU_VALUE;
    else
      it->flags &= ~FL_MENU_VALUE;
  }
}

int GLViewer::submenu_entry_state(const char* m, const char* e) {
  Fl_Menu_Item* it = find_entry(m, e);
  return it ? (it->flags & FL_MENU_VALUE) : 0;
}

int GLViewer::reset_extension(const char* name, int new_dim) {
  if (name && std::strcmp(name, extension_name) == 0 && new_dim == gui_dim)
    return 0;
  std::string state;
  if (menu)
    state = _state_dump();
  _delete_gui();
  object_func = legend_func = nullptr;
  object_data = legend_data = nullptr;
  if (extension_data && extension_free)
    extension_free(extension_data);
  extension_data = nullptr;
  std::snprintf(extension_name, sizeof extension_name, "%s", name ? name : "");
  gui_dim = new_dim;
  fmin_ = 1.0;
  fmax_ = 0.0;
  if (gui_dim > 2) {
    active_control = add_predef_mouse_control("rot");
    add_predef_mouse_control("tran");
    add_predef_mouse_control("zoom");
    add_predef_mouse_control("light");
  } else {
    active_control = add_predef_mouse_control("tran");
    add_predef_mouse_control("zoom");
  }
  static const Entry file[] = {
      {"Dump PPM", C | A | 'd', 0, _cb_file_dump_ppm, 0},
      {"Dump EPS", C | A | 'p', FL_MENU_DIVIDER, _cb_file_dump_eps, 0},
      {"Save State", C | A | 's', 0, _cb_file_save_restore_state, 1},
      {"Load State", C | A | 'l', 0, _cb_file_save_restore_state, 0},
      {"Reset State", C | A | 'r', FL_MENU_DIVIDER, _cb_file_reset_state, 0},
      {"Exit", FL_F + 10, 0, _cb_file_exit, 0}};
  const int T = FL_MENU_TOGGLE, R = FL_MENU_RADIO, V = FL_MENU_VALUE, D = FL_MENU_DIVIDER;
  static const Entry view3[] = {
      {"X Section", A | 'x', T | R, cb_invalidate, 0},
      {"Y Section", A | 'y', T | R, cb_invalidate, 0},
      {"Z Section", A | 'z', T | R | V | D, cb_invalidate, 0},
      {"Set Plane Position", FL_F + 4, D, cb_set_plane, -1},
      {"Hide Plane", A | 'p', T, cb_redraw, 0},
      {"Hide Tics", A | 't', T, cb_redraw, 0},
      {"Hide Box", A | 'b', T, cb_redraw, 0},
      {"Hide Legend", A | 'l', T, cb_redraw, 0},
      {"Outline", A | 'o', T | D, cb_invalidate, 0},
      {"Hide on Move", A | 'm', T | D, cb_redraw, 0},
      {"Orthogonal", 0, T | R, cb_redraw, 0},
      {"Perspective", 0, T | R | V | D, cb_redraw, 0},
      {"Antialias Lines", A | 'a', T | V, cb_redraw, 0},
      {"Specular Light", A | 's', T, cb_redraw, 0},
      {"Diffusive Light", A | 'd', T | V | D, cb_light, 0},
      {"Object Manager", FL_F + 2, 0, cb_object_manager, 0}};
  static const Entry view2[] = {
      {"Hide Tics", A | 't', T, cb_redraw, 0},
      {"Hide Box", A | 'b', T, cb_redraw, 0},
      {"Hide Legend", A | 'l', T, cb_redraw, 0},
      {"Outline", A | 'o', T | D, cb_invalidate, 0},
      {"Hide on Move", A | 'm', T | D, cb_redraw, 0},
      {"Antialias Lines", A | 'a', T | V, cb_redraw, 0},
      {"Object Manager", FL_F + 2, 0, cb_object_manager, 0}};
  static const Entry options[] = {
      {"Light Settings", S | 'l', D, cb_light_settings, 0},
      {"Diffusive Light Color", S | 'd', 0, cb_color_chooser, 1},
      {"Box and Tics Color", S | 't', 0, cb_color_chooser, 2}};
  auto add = [this](const char* m, const Entry* e, int n) {
    add_submenu(m);
    for (int k = 0; k < n; ++k)
      add_submenu_entry(m, e[k].label, e[k].shortcut, e[k].flags, e[k].cb,
                        e[k].data < 0 ? static_cast<void*>(this) : reinterpret_cast<void*>(e[k].data));
  };
  add("File", file, 6);
  if (gui_dim > 2)
    add("View", view3, 16);
  else
    add("View", view2, 7);
  add("Options", options, 3);
  if (!state.empty())
    _state_load(state);
  return 1;
}
