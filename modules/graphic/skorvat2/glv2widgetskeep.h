// Toolbox widgets stay the toolbox's: a window that holds them in its column
// would delete its children with itself, so when that window is shut the
// widgets leave it, and the toolbox alone deletes them.
#pragma once

#include "wincxx/wwindow.h"

#include <FL/Fl_Group.H>

#include <vector>

class glv2WidgetsKeep {
public:
  glv2WidgetsKeep() = default;
  glv2WidgetsKeep(glv2WidgetsKeep const&) = delete;
  glv2WidgetsKeep& operator=(glv2WidgetsKeep const&) = delete;

  // Adds the widgets to g, in order, and watches g's window.
  void add(Fl_Group& g, std::vector<Fl_Widget*> const& widgets);

private:
  void on_window_gone();

  std::vector<Fl_Widget*> kept;
  wWindow* window = nullptr;  // valid while sl_gone is connected to it
  Slot<glv2WidgetsKeep> sl_gone{this, &glv2WidgetsKeep::on_window_gone};
};
