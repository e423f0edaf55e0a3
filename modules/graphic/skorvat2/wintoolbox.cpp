// Placing one toolbox: its group inside a parent window or in a window of
// its own whose geometry lives in the viewer's settings table.
#include "skorvat2/wintoolbox.h"
#include "skorvat2/glv2assert.h"
#include "skorvat2/glv2windowkeep.h"

winToolBox::winToolBox(Ptr<gToolBox> const& t)
    : tb(t),
      right(false),
      below(false),
      above(false),
      dock_bottom(false),
      dock_right(false),
      pos_x(-1),
      pos_y(-1),
      gap_x(-1),
      gap_y(-1),
      x(0),
      y(0),
      win_x(0),
      win_y(0) {}

void winToolBox::place(int px, int py) {
  x = px;
  y = py;
  win_x = px - 10;
  win_y = py - 10;
}

void winToolBox::win_create(PtrGuarded<wWindow> const& parent, LuaObjRef const& status, int px,
                            int py, int y_mnu) {
  place(px, py);
  if (!has_wid())
    return;
  if (parent) {
    tb->g_wid_create(0, 0);
    tb->move(x, dock_bottom ? y : y_mnu + y);
    return;
  }
  glv2OpenGroupKeep keep;
  restore_win();
  tb->g_wid_create(0, 0);
  tb->move(10, 10);
  win->end();
  set_statusobj(status);
}

void winToolBox::move_wid(PtrGuarded<wWindow> const& parent, int px, int py, int y_mnu) {
  place(px, py);
  if (has_wid() && parent)
    tb->move(px, y_mnu + py);
}

void winToolBox::restore_win() {
  wWindow* w = glv2NewWindow(win_x, win_y, tb->w() + 20, tb->h() + 20, name.c_str());
  glv2KeepUntilShut(*w);
  win = w;
}

void winToolBox::set_statusobj(LuaObjRef const& status) {
  glv2_assert(!ident.empty(), "!ident.empty()");
  if (win)
    glv2BindGeometry(*win, status, ident.c_str());
}

// The group has left the window: nobody may react as if the user had closed
// it, and the empty window goes.
void winToolBox::retire_win() {
  if (!win)
    return;
  glv2ShutQuietly(*win);
}

void winToolBox::add(Fl_Group& g, int y_mnu) {
  tb->add(g);
  tb->move(x, docked() ? y : y_mnu + y);
  retire_win();
}

void winToolBox::add(LuaObjRef const& status) {
  glv2_assert(gap_x > 0 && gap_y > 0, "gap_x>0 && gap_y>0");
  glv2OpenGroupKeep keep;
  restore_win();
  tb->add(*win);
  tb->move(gap_x, gap_y);
  set_statusobj(status);
  win->end();
  if (tb->visible)
    win->show();
}
