// Menu entries that act when picked: plain, toggle and radio items.
#pragma once

#include "wincxx/wmenu.h"
#include "wincxx/wradio.h"

// The entry's state lives in the toolkit's flags, so activate and deactivate only flip
// FL_MENU_INACTIVE.
class wMenuItem : public wMenuElem, public virtual wActivate {
public:
  wMenuItem(wMenu& m, std::string const& text, int shortcut, int flags);
  void activate() override { set_flag(FL_MENU_INACTIVE, false); }
  void deactivate() override { set_flag(FL_MENU_INACTIVE, true); }

  std::string macro_prefix;
  Signal sig_picked;
};

// With a Lua value bound, a pick writes the new mark into that value and sig_picked stays silent;
// without one, a pick emits sig_picked and on_value changes nothing.
class wMenuItemCheck : public wMenuItem {
public:
  wMenuItemCheck(LuaObj const& obj, wMenu& m, std::string const& text, int shortcut);
  wMenuItemCheck(wMenu& m, std::string const& text, int shortcut);
  void on_value();
  void refresh();
  void update_obj();

  Signal* sigp;
  Ptr<LuaObjRef> w_status;
  Slot<wMenuItemCheck> sl_value;
};

// A pick reaches the group through sig_picked, which is connected to sl_do_update; the group then
// marks its members through set and clear.
class wMenuItemRadio : public wMenuItem, public wRadioBase {
public:
  wMenuItemRadio(wRadio& r, wMenu& m, std::string const& text, int value, int shortcut);
  void set() override { set_flag(FL_MENU_VALUE, true); }
  void clear() override { set_flag(FL_MENU_VALUE, false); }
};

void wMenuItemCallback(Fl_Widget*, void* data);
void wMenuItemCheckCallback(Fl_Widget*, void* data);
