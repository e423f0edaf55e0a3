// The standard toolbox's eight buttons: six mouse modes joined to the radio
// toolbox's group, the view-sync toggle and the rotation-mode toggle, built
// from a design file and moved into the toolbox column.
#pragma once

#include "skorvat2/glv2widgetskeep.h"
#include "wincxx/wincxx_fluid.h"

#include <vector>

class gToolBoxDefault;

class wToolBoxDefault : public wSignalDelete {
public:
  // False `ok()` when the design cannot be read or lacks a widget: the
  // group then holds no buttons and the toolbox shows an empty cell.
  wToolBoxDefault(gToolBoxDefault const& toolbox, wRadio* radio);
  ~wToolBoxDefault();
  wToolBoxDefault(wToolBoxDefault const&) = delete;
  wToolBoxDefault& operator=(wToolBoxDefault const&) = delete;

  bool ok() const { return complete; }
  void add(Fl_Group& group);
  // Places the rows of 30 pixels from (x, y) in a cell of width w.
  void move(int x, int y, int w);

  wRadio* radio;
  Ptr<wWindowGUI> gui;
  PtrWeak<wRadioButton> rb_sel;
  PtrWeak<wButton> bt_sync;
  PtrWeak<wRadioButton> rb_rot;
  PtrWeak<wButton> bt_rot;
  PtrWeak<wRadioButton> rb_trans;
  PtrWeak<wRadioButton> rb_zoom;
  PtrWeak<wRadioButton> rb_zoomR;
  PtrWeak<wRadioButton> rb_aspect;

private:
  // In field order.
  std::vector<Fl_Widget*> buttons() const;

  bool complete = false;
  glv2WidgetsKeep keep;
};

// The design file of the group, relative to the resource directory.
extern const char* const wToolBoxDefault_design;
