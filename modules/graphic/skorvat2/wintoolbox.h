// One entry of a viewer's toolbox list: the toolbox, how it is placed
// relative to the one before it, where the last layout put it, and the small
// window of its own while it floats.
#pragma once

#include "skorvat2/gtoolbox.h"
#include "wincxx/wwindow.h"

#include <string>

class winToolBox {
public:
  explicit winToolBox(Ptr<gToolBox> const& t);
  winToolBox(winToolBox const&) = delete;
  winToolBox& operator=(winToolBox const&) = delete;

  bool docked() const { return dock_right || dock_bottom; }
  bool fixed() const { return pos_x > 0 && pos_y > 0; }
  bool has_wid() const { return tb && tb->create_wid(); }

  // Records the place (x, y) and builds the toolbox's group: moved within
  // `parent` when there is one, else into a new own window (not shown).
  void win_create(PtrGuarded<wWindow> const& parent, LuaObjRef const& status, int x, int y,
                  int y_mnu);
  void move_wid(PtrGuarded<wWindow> const& parent, int x, int y, int y_mnu);
  void restore_win();
  void set_statusobj(LuaObjRef const& status);
  // Moves the built group into `g`; an own window goes without telling
  // anyone connected to its shut signal.
  void add(Fl_Group& g, int y_mnu);
  // Puts the built group into a new own window bound under `ident`.
  void add(LuaObjRef const& status);

  PtrGuarded<wWindow> win;
  Ptr<gToolBox> tb;
  std::string name;
  std::string ident;
  bool right, below, above, dock_bottom, dock_right;
  int pos_x, pos_y;
  int gap_x, gap_y;
  int x, y;
  int win_x, win_y;

private:
  void place(int px, int py);
  void retire_win();
};
