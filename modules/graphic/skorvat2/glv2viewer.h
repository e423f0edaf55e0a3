// A viewer: one GL window with a menu and a column of toolboxes, laid out in
// one window (condensed) or spread over a tools, a menu and a GL frame
// window (expanded). Every setting lives in the viewer's Lua table.
#pragma once

#include "skorvat2/wintoolboxlist.h"
#include "wincxx/wglwindow.h"
#include "wincxx/wmenu.h"
#include "wincxx/wmenubar.h"
#include "wincxx/wshutsync.h"
#include "wincxx/wwindow.h"

#include <FL/Fl_Group.H>

class GLViewer2 {
public:
  GLViewer2(LuaObj const& settings, bool use_sys_menubar);
  GLViewer2(LuaObj const& settings, int x, int y, int w, int h, bool use_sys_menubar);
  GLViewer2(LuaObj const& settings, int x, int y, bool use_sys_menubar);
  // sig_die first; the windows close; sig_delete last.
  ~GLViewer2();
  GLViewer2(GLViewer2 const&) = delete;
  GLViewer2& operator=(GLViewer2 const&) = delete;

  // Building (once per viewer).
  void init(bool tools_in_window);
  void init0();
  void add_size_range_min(int w, int h);
  void on_mouse(int event, bool& claimed);

  // Operations of a built viewer.
  void show();
  void hide();
  void add_close(Signal& s);
  void toggle_view();
  void refresh();
  void resize_gl(int w, int h);
  void write_winpos();
  void redraw_wait();
  void gl_redraw();

  SignalDelete sig_delete;
  LuaObjRef po;
  int view_x, view_y;
  int view_w, view_h;
  PtrGuarded<wWindow> main_window;
  PtrGuarded<wWindow> tools_window;
  PtrWeak<Fl_Group> toolbox_group;
  bool tools_in_window;
  int size_min_w, size_min_h;
  bool use_sys_menubar;
  wShutSync shut_sync;
  Signal1<GLViewer2*> sig_die;
  winToolBoxList toolboxes;
  PtrGuarded<wWindow> menu_window;
  PtrDel<wMenuBar> menubar;
  PtrDel<wMenuBarSys> menubar_sys;
  // The menu bar, of either kind; both stand inside a viewer window here.
  wMenuBar* bar() const { return menubar ? static_cast<wMenuBar*>(menubar) : menubar_sys.get(); }
  PtrDel<wMenu> menu;
  PtrGuarded<wWindow> gl_frame_window;
  PtrDel<wGlWindow> w_gl;
  Slot2<GLViewer2, int, bool&> mouse_slot;
  bool initialized;
  // Any viewer window shut closes the others (blocked while it runs).
  Slot<GLViewer2> sl_window_shut;

private:
  void init_condensed();
  void init_expanded();
  void build_menu_bar_in(wWindow& win);
  void move_bar_into(wWindow& win);
  void connect_shut_to_menu(wWindow& win);
  int right_gap() const { return toolboxes.dock_right_w > 0 ? 30 : 20; }
  int bottom_gap() const { return toolboxes.dock_bottom_h > 0 ? 30 : 20; }
  void place_gl_condensed();
  void finish_main_window(bool had_pos);
  void join_close_group(PtrGuarded<wWindow> const& win);
  void shut_group_with(Signal& s);
  void toggle_to_expanded();
  void toggle_to_condensed();
  int menu_row(bool to_expanded) const;
  void bind_window(PtrGuarded<wWindow> const& win, const char* key);
  void wait_while_redraw_pending();
  void write_condensed_flag();
};

// The settings table's key "view_condensed": true when absent or not a boolean.
bool glv2ViewCondensed(LuaObjRef const& po);
