// A single-selection list whose lines come from a Lua table and whose
// selection is bound to a Lua value (a line number or a line text).
#pragma once

#include "wincxx/wactivate.h"
#include "wincxx/wwidgetbuf.h"

#include <FL/Fl_Hold_Browser.H>
#include <string>

class wBrowser : public Fl_Hold_Browser, public wActivate {
public:
  wBrowser(int x, int y, int w, int h, const char* label = nullptr);
  wBrowser(LuaObjRef const& container, int x, int y, int w, int h, const char* label = nullptr);
  wBrowser(LuaObjRef const& container, int icol, int x, int y, int w, int h,
           const char* label = nullptr);

  void set_obj(LuaObjRef const& container, int icol);
  // `scol` is kept as a pointer: the caller's text must outlive the binding.
  void set_obj(LuaObjRef const& container, const char* scol);
  void set_selobj(LuaObjRef const& selection);
  void update_obj();
  int find(std::string const& text) const;

  void on_changed();
  void on_conto_changed();
  void on_value(std::string text);
  void on_value_line(int line);

  void set_defaults() {}
  void activate() override { Fl_Hold_Browser::activate(); }
  void deactivate() override { Fl_Hold_Browser::deactivate(); }

  Ptr<LuaObjRef> w_status;
  int cur_line;
  bool numeric;
  Signal sig_changed;
  Signal* sigp;
  Slot<wBrowser> sl_changed;
  int icol;
  const char* scol;
  Ptr<LuaObjRef> w_conto;
  Slot<wBrowser> sl_conto_changed;
  Slot1<wBrowser, std::string> sl_value;
  Slot1<wBrowser, int> sl_value_line;
  wWidgetBuf wbuf;

private:
  void bind_content(LuaObjRef const& container);
  void init(LuaObjRef const& container);
  void init_flat(LuaObj const& t);
  template <class K>
  void init_rows(LuaObj const& t, K key);
  void show_line(int line);
  const char* label_text() const { return label() ? label() : ""; }
};

void wBrowser_callback(Fl_Widget*, void* data);
