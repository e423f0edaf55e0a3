// A scroll area that shows exactly the groups whose key equals a bound Lua
// number.
#pragma once

#include "wincxx/wactivate.h"
#include "wincxx/wwidgetbuf.h"

#include <FL/Fl_Scroll.H>
#include <vector>

class wScroll : public Fl_Scroll, public wActivate {
public:
  wScroll(int x, int y, int w, int h, const char* label = nullptr);
  wScroll(LuaObjRef const& obj, int x, int y, int w, int h, const char* label = nullptr);

  void set_obj(LuaObjRef const& obj);
  void add(Fl_Group& group, int key);
  // Makes `key` current and shows its groups; writes nothing.
  void value(int key);
  int value() const { return cur_key; }
  bool exists(int key) const;
  void update_obj();
  void on_changed();
  void on_value(int key);
  void scroll_to_left_top();

  void activate() override { Fl_Scroll::activate(); }
  void deactivate() override { Fl_Scroll::deactivate(); }

  struct grp_key {
    Fl_Group* group;
    int key;
  };

  Ptr<LuaObjRef> w_status;
  Signal sig_changed;
  Signal* sigp;
  Slot<wScroll> sl_changed;
  std::vector<grp_key> grp_keys;
  int cur_key;
  Slot1<wScroll, int> sl_value;
  wWidgetBuf wbuf;
};
