// The object manager: ten rows of Grab, View/Hide and Reset over the GL
// window's grab objects, driven through the table `grab.grabs`.
#pragma once

#include "wincxx/wbutton.h"
#include "wincxx/wwindow.h"

#include <list>
#include <string>

// One row. It owns its three buttons; they are also the window's children,
// so it takes them out of the window before deleting them.
class wGrabGroup {
public:
  wGrabGroup(LuaObjRef const& entry, std::string label, int y);
  ~wGrabGroup();
  wGrabGroup(wGrabGroup const&) = delete;
  wGrabGroup& operator=(wGrabGroup const&) = delete;

  void on_grab();
  void on_view();
  void on_reset();
  void on_view_changed();

  LuaObjRef entry;
  Fl_Color saved_color;
  std::string label;
  std::string grab_text, view_text, reset_text;
  wButton* grab;
  wButton* view;
  wButton* reset;
  Slot<wGrabGroup> sl_grab, sl_view, sl_reset, sl_view_changed;
};

class wGrabDialog : public wWindow {
public:
  wGrabDialog(LuaObjRef const& table, int n);
  ~wGrabDialog() override;

  LuaObjRef table;
  std::list<wGrabGroup*> rows;
};
