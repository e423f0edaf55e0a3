// A tab group whose selected tab's key is bound to a Lua number.
#pragma once

#include "wincxx/wbase.h"
#include "wincxx/wwidgetbuf.h"

#include <FL/Fl_Tabs.H>
#include <vector>

class wTabs : public Fl_Tabs {
public:
  wTabs(int x, int y, int w, int h, const char* label = nullptr);
  wTabs(LuaObjRef const& obj, int x, int y, int w, int h, const char* label = nullptr);

  void set_obj(LuaObjRef const& obj);
  void add(Fl_Widget& tab, int key);
  // The key of the selected tab; -1 for a tab added without a key.
  int value();
  // Selects the first tab with `key` (none: the selection stays); writes nothing.
  void value(int key);
  void update_obj();
  void on_changed();
  void on_value(int key);
  void set_defaults() {}

  struct tab_key {
    Fl_Widget* tab;
    int key;
  };

  Ptr<LuaObjRef> w_status;
  Signal sig_changed;
  Signal* sigp;
  Slot<wTabs> sl_changed;
  std::vector<tab_key> tab_keys;
  Slot1<wTabs, int> sl_value;
  wWidgetBuf wbuf;
};

void wTabs_callback(Fl_Widget*, void* data);
