// The Lua terminal window: a console on a given interpreter (the model's),
// with "Interact" switching the console's interactive mode and "Apply",
// active only while interactive, whose press its creator connects.
//
// The command history is the window's own: read once from the preference
// directory as data (vx2term_hist.h), grown while the console is used and
// dropped with the window; nothing writes it back.
#ifndef VIXMOOR_TOOLS_VX2TERM_H
#define VIXMOOR_TOOLS_VX2TERM_H

#include <FL/Fl_Group.H>

#include <memory>

#include "luacxx/luacxx.h"
#include "wincxx/wbutton.h"
#include "wincxx/wluaterm.h"
#include "wincxx/wwindow.h"

class wLuaTermWindow : public wWindow {
public:
  // `state` runs the typed commands and must outlive the window. The window
  // is not shown.
  wLuaTermWindow(LuaState& state, int x, int y, int w, int h, const char* title);
  ~wLuaTermWindow() override;
  wLuaTermWindow(const wLuaTermWindow&) = delete;
  wLuaTermWindow& operator=(const wLuaTermWindow&) = delete;

  // Makes "Apply" follow "Interact".
  void on_interact();

  // Members in construction order; the widgets go before the states they
  // are bound to.
  LuaState hist;  // global "wterm": the history
  LuaState priv;  // global "interact": the console's mode, nil (off) at first
  Slot<wLuaTermWindow> sl_interact;
  std::unique_ptr<Fl_Group> buttons;
  std::unique_ptr<wButtonCheck> interact;
  std::unique_ptr<wButton> apply;
  std::unique_ptr<wLuaTerm> term;
};

#endif
