// Keyboard handle: arrow keys as relative steps and per-handle shortcuts.
#pragma once

#include "wincxx/whandle.h"
#include "wincxx/wshortcut.h"

// Extends wHandle's event handling with one signal per arrow direction, each carrying two doubles
// to its connected slots.
class wKeyboardHandle : public wHandle {
public:
  wKeyboardHandle();
  void handle(Fl_Widget* w, int event) override;

  void set_senseobj(LuaObj const& t);
  void on_sense();
  void shortcut(int key, int mask, SigSlotBase0& slot);

  using sc_type = wShortcut_type;

  Ptr<LuaObjRef> w_sense;
  double sense_arrows;
  Slot<wKeyboardHandle> sl_sense;
  std::list<Ptr<sc_type>> sc_list;
  // The bool goes by reference, so a connected slot can hand an answer back.
  Signal2<int, bool&> sig_filter;
  Signal2<double, double> sig_right, sig_left, sig_down, sig_up;
};
