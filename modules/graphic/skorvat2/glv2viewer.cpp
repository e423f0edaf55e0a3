// Building a viewer: construction, the two layouts of init, destruction.
#include "skorvat2/glv2viewer.h"
#include "skorvat2/glv2windowkeep.h"
#include "skorvat2/toolboxinsertpost.h"
#include "wincxx/wkeyboardhandle.h"
#include "wincxx/wmousehandle.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

template <>
void PtrDelete<GLViewer2>(GLViewer2* v) {
  delete v;
}

GLViewer2::GLViewer2(LuaObj const& settings, bool sys_menubar)
    : GLViewer2(settings, -1, -1, -1, -1, sys_menubar) {}

GLViewer2::GLViewer2(LuaObj const& settings, int x, int y, bool sys_menubar)
    : GLViewer2(settings, x, y, -1, -1, sys_menubar) {}

GLViewer2::GLViewer2(LuaObj const& settings, int x, int y, int w, int h, bool sys_menubar)
    : po(settings),
      view_x(x),
      view_y(y),
      view_w(w),
      view_h(h),
      tools_in_window(false),
      size_min_w(0),
      size_min_h(0),
      use_sys_menubar(sys_menubar),
      toolboxes(settings),
      mouse_slot(this, &GLViewer2::on_mouse),
      initialized(false),
      sl_window_shut(this, &GLViewer2::hide) {
  sl_window_shut.blockoncall(true);
}

GLViewer2::~GLViewer2() {
  sig_die(this);
  // Toolboxes queued for this viewer must not reach a later viewer that
  // happens to be made at the same address.
  ToolBoxInsertPost::This.drop(this);
  hide();
  // Whatever no window's shut took along goes with the viewer.
  menubar_sys.del();
  menubar.del();
  menu.del();
}

void GLViewer2::init0() {
  size_min_w = 0;
  size_min_h = 0;
}

void GLViewer2::add_size_range_min(int w, int h) {
  size_min_w += w;
  size_min_h += h;
}

void GLViewer2::on_mouse(int event, bool&) {
  Fl_Window* win = (w_gl && w_gl->widget) ? w_gl->widget->window() : nullptr;
  if (!win)
    return;
  if (event == FL_ENTER)
    win->cursor(FL_CURSOR_HAND, FL_BLACK, FL_WHITE);
  else if (event == FL_LEAVE)
    win->cursor(FL_CURSOR_DEFAULT, FL_BLACK, FL_WHITE);
}

bool glv2ViewCondensed(LuaObjRef const& po) {
  LuaObj t = *po;
  LuaObj o(t, "view_condensed");
  bool on = true;
  if (o.type() == "boolean")
    LuaObjGet(on, o);
  return on;
}

// The menu row is 30 high in a window that holds the bar; a tools window of
// its own has none. The system bar is an ordinary bar across the top of the
// window on this desktop, so it takes the row like the other kind.
int GLViewer2::menu_row(bool to_expanded) const { return to_expanded && tools_in_window ? 0 : 30; }

void GLViewer2::join_close_group(PtrGuarded<wWindow> const& win) {
  shut_sync.add_esc(win);
  win->sig_shut.connect(sl_window_shut);
}

void GLViewer2::bind_window(PtrGuarded<wWindow> const& win, const char* key) {
  if (!win)
    return;
  glv2BindGeometry(*win, po, key);
  glv2BindTitle(*win, po);
}

// ---------------------------------------------------------------- init

void GLViewer2::init(bool tools_in_win) {
  initialized = true;
  {
    LuaObj t = *po;
    macro_level_prefix(t.get_key_path_hist().c_str());
    macro_register(LuaObjRef(LuaObj(t, "view_condensed")), nullptr);
  }
  shut_sync.clear_sync();
  tools_in_window = tools_in_win;
  toolbox_group = PtrWeak<Fl_Group>();
  if (view_w < 0) {
    view_w = 600;
    view_h = 500;
  }
  bool condensed = glv2ViewCondensed(po);
  if (condensed) {
    wWindow* w = view_x < 0 ? glv2NewWindow(600, 500, "GLViewer2")
                            : glv2NewWindow(view_x, view_y, view_w, view_h, "GLViewer2");
    glv2KeepUntilShut(*w);
    main_window = w;
    view_x = w->x();
    view_y = w->y();
  }
  toolboxes.set(main_window);
  toolboxes.set_viewer(this);
  if (toolboxes.need_mnu()) {
    toolboxes.set_Y_mnu(menu_row(!condensed));
    if (!menu) {
      menu = new wMenu;
      toolboxes.create_mnu(*menu);
    }
  }
  {
    // The GL window keeps its own settings in this table.
    LuaObj t = *po;
    LuaObj s(t, "win_gl_status");
    if (!s.has_iter())
      s = Ptr<LuaType>(new LuaTable);
  }
  if (condensed)
    init_condensed();
  else
    init_expanded();
  wAddHandle(w_gl->handles, Ptr<wHandle>(new wMouseHandle));
  wAddHandle(w_gl->handles, Ptr<wHandle>(new wKeyboardHandle));
  toolboxes.called_in_init();
  if (bar())
    toolboxes.set_esc_sht(shut_sync, *bar());
}

void GLViewer2::build_menu_bar_in(wWindow& win) {
  if (use_sys_menubar)
    menubar_sys = new wMenuBarSys(*menu, win);
  else
    menubar = new wMenuBar(*menu, win);
}

// The window's shut deletes the bar and the menu with it.
void GLViewer2::connect_shut_to_menu(wWindow& win) {
  if (menubar)
    win.sig_shut.connect(menubar.slot);
  if (menubar_sys)
    win.sig_shut.connect(menubar_sys.slot);
  win.sig_shut.connect(menu.slot);
}

void GLViewer2::place_gl_condensed() {
  wWindow& m = *main_window;
  Fl_Widget& gl = *w_gl->widget;
  int width = toolboxes.width;
  int w = m.w() - width - toolboxes.dock_right_w - right_gap();
  int h = m.h() - toolboxes.dock_bottom_h - bottom_gap() - 30;
  // A toolbox column wider than the window leaves no room: the GL window
  // keeps one pixel (the window system refuses empty windows).
  gl.resize(width + 10, 40, w > 0 ? w : 1, h > 0 ? h : 1);
  m.resizable(&gl);
}

// The main window's size range, its bindings, and the minimum size when no
// saved geometry says otherwise.
void GLViewer2::finish_main_window(bool had_pos) {
  wWindow& m = *main_window;
  m.end();
  bind_window(main_window, "win_main_pos");
  int min_w = size_min_w + toolboxes.width + toolboxes.dock_right_w + right_gap();
  int min_h = bottom_gap() + toolboxes.dock_bottom_h + size_min_h + 30;
  m.size_range(min_w, min_h, Fl::w(), Fl::h());
  if (!had_pos && (view_w < min_w || view_h < min_h))
    m.resize(view_x, view_y, min_w, min_h);
  join_close_group(main_window);
}

void GLViewer2::init_condensed() {
  wWindow& m = *main_window;
  if (menu) {
    build_menu_bar_in(m);
    connect_shut_to_menu(m);
  }
  Fl_Group* g = new Fl_Group(0, 30, m.w(), m.h());
  g->resizable(nullptr);
  toolbox_group = PtrWeak<Fl_Group>(g);
  toolboxes.create_wid(0, 0);
  toolboxes.add(*g);
  g->end();
  toolboxes.create_wid_docks();
  toolboxes.add_docks(m);
  LuaObj t = *po;
  w_gl = new wGlWindow(LuaObj(t, "win_gl_status"), 0, 0, 10, 10);
  place_gl_condensed();
  m.sig_shut.connect(w_gl.slot);
  bool had_pos = glv2HasTable(po, "win_main_pos");
  finish_main_window(had_pos);
}

void GLViewer2::init_expanded() {
  if (tools_in_window) {
    int cw, ch;
    toolboxes.wh_wid(cw, ch);
    wWindow* tw = view_x < 0 ? glv2NewWindow(cw, ch, "") : glv2NewWindow(view_x, view_y, cw, ch, "");
    glv2KeepUntilShut(*tw);
    tools_window = tw;
    view_x = tw->x();
    view_y = tw->y();
    glv2BindGeometry(*tw, po, "tools_win_pos");
    Fl_Group* g = new Fl_Group(0, 0, cw, ch);
    g->resizable(nullptr);
    toolbox_group = PtrWeak<Fl_Group>(g);
    toolboxes.set(tools_window);
  }
  toolboxes.create_wid(0, 0);
  if (toolbox_group)
    toolboxes.add(*toolbox_group);
  if (tools_in_window) {
    toolbox_group->end();
    tools_window->end();
    join_close_group(tools_window);
  }
  if (view_x < 0)
    view_x = view_y = 10;
  toolboxes.create_wid_docks();
  toolboxes.add_docks(view_x, view_y);
  int width = toolboxes.width;
  if (menu) {
    wWindow* mw = glv2NewWindow(view_x + width + 20, view_y, view_w - 100, 30, "GLViewer2");
    glv2KeepUntilShut(*mw);
    menu_window = mw;
    build_menu_bar_in(*mw);
    mw->end();
    connect_shut_to_menu(*mw);
    bind_window(menu_window, "menu_win_pos");
    join_close_group(menu_window);
  }
  wWindow* fw = glv2NewWindow(view_x + width + 20, view_y + 100, view_w - 100, view_h - 30, "GLViewer2");
  glv2KeepUntilShut(*fw);
  gl_frame_window = fw;
  LuaObj t = *po;
  w_gl = new wGlWindow(LuaObj(t, "win_gl_status"), 10, 10, fw->w() - 20, fw->h() - 20);
  fw->resizable(w_gl->widget);
  fw->end();
  fw->sig_shut.connect(w_gl.slot);
  bind_window(gl_frame_window, "win_gl_pos");
  join_close_group(gl_frame_window);
}
