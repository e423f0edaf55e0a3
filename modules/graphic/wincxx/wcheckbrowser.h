// A list of check boxes bound to a Lua table of rows {name, checked}.
#pragma once

#include "wincxx/wactivate.h"
#include "wincxx/wwidgetbuf.h"

#include <FL/Fl_Check_Browser.H>
#include <string>

class wCheckBrowser : public Fl_Check_Browser, public wActivate {
public:
  wCheckBrowser(int x, int y, int w, int h, const char* label = nullptr);
  wCheckBrowser(LuaObjRef const& rows, int x, int y, int w, int h, const char* label = nullptr);

  void set_obj(LuaObjRef const& rows);
  void update_obj();
  // Sets every box; listeners of the table hear one change for all rows.
  void value_all(bool checked);
  void on_value_all() { value_all(true); }
  void on_value_none() { value_all(false); }
  void on_value(std::string name, bool checked);
  void on_changed();

  void set_defaults();
  void activate() override { Fl_Check_Browser::activate(); }
  void deactivate() override { Fl_Check_Browser::deactivate(); }

  Ptr<LuaObjRef> w_status;
  Signal sig_changed;
  Signal* sigp;
  int cn;
  int cc;
  Slot<wCheckBrowser> sl_changed;
  Slot2<wCheckBrowser, std::string, bool> sl_value;
  Slot<wCheckBrowser> sl_value_all;
  Slot<wCheckBrowser> sl_value_none;
  wWidgetBuf wbuf;

private:
  // The flag of row i; false when the row or its flag is missing or of
  // another type.
  bool row_flag(int i) const;
  void write_flag(int i, bool checked);
};

void wCheckBrowser_callback(Fl_Widget*, void* data);
