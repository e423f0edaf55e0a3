// The keyed tab group: a click writes the tab's key, a Lua change selects.
#include "wincxx/wtabs.h"
#include "wincxx/wbindkey.h"

void wTabs_callback(Fl_Widget*, void* data) {
  if (!data) {
    ErrorMsg("wincxx", "wTabs_callback()", true);
    return;
  }
  static_cast<wTabs*>(data)->update_obj();
}

wTabs::wTabs(int x, int y, int w, int h, const char* label)
    : Fl_Tabs(x, y, w, h, label),
      sigp(&sig_changed),
      sl_changed(this, &wTabs::on_changed),
      sl_value(this, &wTabs::on_value),
      wbuf(this) {
  callback(wTabs_callback, this);
}

wTabs::wTabs(LuaObjRef const& obj, int x, int y, int w, int h, const char* label)
    : wTabs(x, y, w, h, label) {
  set_obj(obj);
}

int wTabs::value() {
  Fl_Widget* t = Fl_Tabs::value();
  for (auto const& k : tab_keys)
    if (k.tab == t)
      return k.key;
  return -1;
}

void wTabs::value(int key) {
  for (auto const& k : tab_keys)
    if (k.key == key) {
      Fl_Tabs::value(k.tab);
      return;
    }
}

void wTabs::set_obj(LuaObjRef const& obj) {
  int k;
  bool number = LuaObjGet(k, *obj);
  sigp = wBindKey(w_status, obj, sl_changed);
  if (number)
    value(k);
}

void wTabs::on_changed() {
  if (!w_status)
    return;
  int k = 1;
  if (!LuaObjGet(k, **w_status))
    k = 1;
  value(k);
}

void wTabs::add(Fl_Widget& tab, int key) {
  tab_keys.push_back(tab_key{&tab, key});
  Fl_Tabs::add(tab);
  on_changed();
}

void wTabs::update_obj() { wWriteKey(w_status, sigp, value()); }

void wTabs::on_value(int key) {
  value(key);
  update_obj();
  on_changed();
}
