// The standard toolbox's "File" and "OpenGL" menus.
#pragma once

#include "wincxx/wmenu.h"
#include "wincxx/wmenuitem.h"
#include "wincxx/wradio.h"

// Declares the menu with its entries as members. C++ builds members in declaration order, so a
// submenu is made before its entries and its end marker after them, and redraw_mode exists before
// the radio items that take it.
class gToolBoxDefault;

class mToolBoxDefault : public wMenu {
public:
  explicit mToolBoxDefault(gToolBoxDefault const& toolbox);
  ~mToolBoxDefault();
  mToolBoxDefault(mToolBoxDefault const&) = delete;
  mToolBoxDefault& operator=(mToolBoxDefault const&) = delete;

  wMenuSub file;
  wMenuItem dump;
  wMenuItem macro;
  wMenuItem close;
  wMenuSubEnd file_end;
  wMenuSub opengl;
  wMenuItemCheck display_list;
  wMenuItemCheck condensed;
  wMenuItemCheck antialias;
  wMenuItem grab;
  wMenuItem glsize;
  wMenuItem projection;
  wMenuItem scene;
  wRadio redraw_mode;
  wMenuItemRadio invalidate_on_move;
  wMenuItemRadio redraw_on_move;
  wMenuItemRadio hide_on_move;
  wMenuSubEnd opengl_end;
};
