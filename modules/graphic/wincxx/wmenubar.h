// Menu bars showing a wMenu's entry array, which the toolkit neither copies
// nor frees.
#pragma once

#include "wincxx/wmenu.h"
#include "wincxx/wwindow.h"

#include <FL/Fl_Menu_Bar.H>

// Hands a menu's array to a toolkit menu widget, keeping the array the
// menu's own (the widget's ownership flag stays cleared).
void wShowMenu(Fl_Menu_* w, Fl_Menu_Item* items);

class wMenuBar : public Fl_Menu_Bar, public wSignalDelete {
public:
  wMenuBar(wMenu& m, wWindow& win);
  ~wMenuBar() override;
  using Fl_Menu_Bar::show;
  void show(wMenu& m);
  void hide() override;
  int handle(int event) override;

protected:
  wMenuBar(wMenu& m, int w);
};

// The desktop's system menu bar is FLTK's ordinary in-window bar on X11,
// so this is a menu bar across the top of the window like wMenuBar. Made
// from the menu alone, it spans the group being built (the window), or is
// the toolkit's 10 pixels wide when no group is open.
class wMenuBarSys : public wMenuBar {
public:
  explicit wMenuBarSys(wMenu& m);
  wMenuBarSys(wMenu& m, wWindow& win) : wMenuBar(m, win) {}
};
