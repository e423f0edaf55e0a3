// Operations of a built viewer: showing, closing, switching the layout,
// re-reading settings, exact GL sizes, geometry and redraw waits.
#include "skorvat2/glv2viewer.h"
#include "skorvat2/glv2windowkeep.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Fl.H>
#include <cstdio>

namespace {

// Waiting loops spin on non-blocking event rounds; a window that never gets
// drawn (unmapped, or gone) must not keep them going for ever.
const int wait_rounds_max = 2000;

bool pending_redraw(Fl_Widget* w) { return w && w->damage(); }

bool report_uninitialized(bool initialized) {
  if (!initialized)
    ErrorMsg("GLViewer2", "missing initialization before show()", true);
  return !initialized;
}

}  // namespace

void GLViewer2::show() {
  if (report_uninitialized(initialized))
    return;
  toolboxes.called_in_show_for_mnu();
  if (main_window) {
    main_window->show();
  } else {
    if (tools_window)
      tools_window->show();
    if (gl_frame_window)
      gl_frame_window->show();
    if (menu_window)
      menu_window->show();
  }
  toolboxes.called_in_show();
  if (w_gl) {
    w_gl->sl_invalidate_redraw();
    w_gl->sl_redraw_overlay();
  }
}

// Makes `s` a closing signal of the close groups of the GL frame and of the
// main window: emitting it shuts every window of the viewer.
void GLViewer2::add_close(Signal& s) {
  if (gl_frame_window)
    shut_sync.add_sht(shut_sync.find_win(*gl_frame_window), s);
  if (main_window)
    shut_sync.add_sht(shut_sync.find_win(*main_window), s);
}

void GLViewer2::hide() {
  Signal closing;
  add_close(closing);
  closing();
  // The group must not keep the address of a signal that ends here.
  for (auto& e : shut_sync.entries)
    if (e->sht == &closing)
      e->sht = nullptr;
}

// ---------------------------------------------------------------- layout switch

void GLViewer2::toggle_view() {
  if (report_uninitialized(initialized) || !w_gl)
    return;
  bool to_expanded = bool(main_window);
  if (menu)
    toolboxes.set_Y_mnu(menu_row(to_expanded));
  shut_sync.clear_sync();
  if (to_expanded)
    toggle_to_expanded();
  else
    toggle_to_condensed();
  if (bar())
    toolboxes.set_esc_sht(shut_sync, *bar());
  write_condensed_flag();
  if (w_gl)
    w_gl->sl_redraw();
  Fl_Widget* top = main_window ? static_cast<Fl_Widget*>(main_window) : gl_frame_window;
  for (int i = 0; i < wait_rounds_max && pending_redraw(top); ++i) {
    Fl::wait(0);
    top = main_window ? static_cast<Fl_Widget*>(main_window) : gl_frame_window;
  }
  Fl::redraw();
}

void GLViewer2::write_condensed_flag() {
  LuaObj t = *po;
  LuaObj(t, "view_condensed") = Ptr<LuaType>(new LuaBool(bool(main_window)));
}

// The existing bar goes across the top of the window.
void GLViewer2::move_bar_into(wWindow& win) {
  if (wMenuBar* b = bar()) {
    win.add(*b);
    b->resize(0, 0, win.w(), b->h());
  }
}

void GLViewer2::toggle_to_expanded() {
  wWindow& old_main = *main_window;
  // Closing the old window later must delete nothing that moves on.
  old_main.sig_shut.disconnect();
  int width = toolboxes.width;
  if (tools_in_window) {
    int cw, ch;
    toolboxes.wh_wid(cw, ch);
    wWindow* tw = glv2NewWindow(view_x, view_y, cw, ch, "");
    glv2KeepUntilShut(*tw);
    tools_window = tw;
    glv2BindGeometry(*tw, po, "tools_win_pos");
    Fl_Group* g = new Fl_Group(0, 0, tw->w(), tw->h());
    g->resizable(nullptr);
    toolbox_group = PtrWeak<Fl_Group>(g);
    toolboxes.set(tools_window);
    toolboxes.add(*g);
    g->end();
    tw->end();
    tw->show();
    join_close_group(tools_window);
  } else {
    toolboxes.set(PtrGuarded<wWindow>());
    toolboxes.add();
  }
  toolboxes.add_docks(view_x, view_y);
  if (menu) {
    wWindow* mw = glv2NewWindow(view_x + width + 20, 30, view_w - 100, 30, "GLViewer2");
    glv2KeepUntilShut(*mw);
    menu_window = mw;
    move_bar_into(*mw);
    mw->end();
    connect_shut_to_menu(*mw);
    bind_window(menu_window, "menu_win_pos");
    mw->show();
    join_close_group(menu_window);
  }
  wWindow* fw = glv2NewWindow(view_x + width + 20, view_y + 100, view_w - 100, view_h - 30,
                              "GLViewer2");
  glv2KeepUntilShut(*fw);
  gl_frame_window = fw;
  // The drawing widget is made anew in the frame: a new GL context, so the
  // old display lists and textures are gone and the next frame rebuilds.
  w_gl->add_to_current_group();
  fw->sig_shut.connect(w_gl.slot);
  fw->resizable(w_gl->widget);
  w_gl->widget->resize(10, 10, fw->w() - 20, fw->h() - 20);
  bind_window(gl_frame_window, "win_gl_pos");
  fw->end();
  join_close_group(gl_frame_window);
  fw->show();
  old_main.do_shut();
  glv2Retire(old_main);
}

void GLViewer2::toggle_to_condensed() {
  wWindow* old_windows[3] = {gl_frame_window, menu_window, tools_window};
  for (wWindow* w : old_windows)
    if (w)
      w->sig_shut.disconnect();
  wWindow* m = glv2NewWindow(view_x, view_y, view_w, view_h, "GLViewer2");
  glv2KeepUntilShut(*m);
  main_window = m;
  m->sig_shut.connect(w_gl.slot);
  toolboxes.set(main_window);
  if (menu) {
    move_bar_into(*m);
    connect_shut_to_menu(*m);
  }
  Fl_Group* g = new Fl_Group(0, 30, m->w(), m->h());
  g->resizable(nullptr);
  toolbox_group = PtrWeak<Fl_Group>(g);
  toolboxes.add(*g);
  g->end();
  w_gl->add_to_current_group();
  toolboxes.add_docks(*m);
  place_gl_condensed();
  bool had_pos = glv2HasTable(po, "win_main_pos");
  finish_main_window(had_pos);
  m->show();
  for (wWindow* w : old_windows)
    if (w) {
      w->do_shut();
      glv2Retire(*w);
    }
}

// ---------------------------------------------------------------- settings

void GLViewer2::refresh() {
  wDbgPrintf("glviewer2", "GLViewer2::refresh()\n");
  if (!initialized || !w_gl)
    return;
  w_gl->sl_readobj();
  bool condensed = glv2ViewCondensed(po);
  if (condensed != bool(main_window)) {
    toggle_view();
  } else {
    bind_window(main_window, "win_main_pos");
    bind_window(tools_window, "tools_win_pos");
    bind_window(menu_window, "menu_win_pos");
    bind_window(gl_frame_window, "win_gl_pos");
    toolboxes.refresh();
  }
  if (w_gl)
    w_gl->sl_invalidate_redraw();
  wait_while_redraw_pending();
}

// Resizes the window around the GL drawing widget so that the widget gets
// exactly w x h; the size goes through the window's geometry table.
void GLViewer2::resize_gl(int w, int h) {
  if (!w_gl || !w_gl->widget)
    return;
  PtrGuarded<wWindow> const& win = main_window ? main_window : gl_frame_window;
  const char* key = main_window ? "win_main_pos" : "win_gl_pos";
  if (!win)
    return;
  int gw = w_gl->widget->w(), gh = w_gl->widget->h();
  int nw = win->w() + w - gw, nh = win->h() + h - gh;
  win->write_sizeobj();  // bound since init: the key holds a table
  {
    LuaObj t = *po;
    LuaObj g(t, key);
    LuaObj(g, "w") = Ptr<LuaType>(new LuaNumber(nw));
    LuaObj(g, "h") = Ptr<LuaType>(new LuaNumber(nh));
  }
  glv2BindGeometry(*win, po, key);
  Fl::redraw();
  Fl::wait(0);
  if (!w_gl || !w_gl->widget)
    return;
  int aw = w_gl->widget->w(), ah = w_gl->widget->h();
  if (aw != w || ah != h)
    std::printf("WARNING: GLViewer2::resize_gl() failed: (w_to h_to) = %d %d  (w h) = %d %d\n", w,
                h, aw, ah);
}

void GLViewer2::write_winpos() {
  wDbgPrintf("glviewer2", "GLViewer2::write_winpos()\n");
  wWindow* wins[4] = {main_window, tools_window, menu_window, gl_frame_window};
  for (wWindow* w : wins)
    if (w)
      w->write_sizeobj();
  toolboxes.write_winpos();
}

// ---------------------------------------------------------------- redraw

void GLViewer2::wait_while_redraw_pending() {
  for (int i = 0; i < wait_rounds_max; ++i) {
    if (!w_gl || !w_gl->widget)
      return;
    if (!pending_redraw(w_gl->widget) && !w_gl->multiview_idle_redraw_in_process())
      return;
    Fl::wait(0);
  }
}

void GLViewer2::redraw_wait() { wait_while_redraw_pending(); }

void GLViewer2::gl_redraw() {
  if (w_gl)
    w_gl->sl_redraw();
}
