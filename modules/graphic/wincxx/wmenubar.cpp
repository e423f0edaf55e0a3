#include "wincxx/wmenubar.h"

// Fl_Menu_ keeps its ownership of the array in a protected flag; a pointer
// to that member, taken in a derived class, clears it on any menu widget.
namespace {
struct menu_owner : Fl_Menu_ {
  static void clear_owner(Fl_Menu_* w) { w->*(&menu_owner::alloc) = 0; }
};
}  // namespace

void wShowMenu(Fl_Menu_* w, Fl_Menu_Item* items) {
  menu_owner::clear_owner(w);
  w->menu(items);
  menu_owner::clear_owner(w);
}

// The delete signal is emitted by the wSignalDelete base, which goes before
// the toolkit bar (reverse order of the bases).
wMenuBar::wMenuBar(wMenu& m, wWindow& win) : wMenuBar(m, win.w()) {}

wMenuBar::wMenuBar(wMenu& m, int w) : Fl_Menu_Bar(0, 0, w, 30) { show(m); }

static int current_group_width() {
  Fl_Group* g = Fl_Group::current();
  return g ? g->w() : 10;
}

wMenuBarSys::wMenuBarSys(wMenu& m) : wMenuBar(m, current_group_width()) {}

wMenuBar::~wMenuBar() { menu_owner::clear_owner(this); }

void wMenuBar::show(wMenu& m) { wShowMenu(this, m.items); }

void wMenuBar::hide() { wShowMenu(this, nullptr); }
