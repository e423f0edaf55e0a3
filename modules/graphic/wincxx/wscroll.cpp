// The keyed scroll area: one key shown at a time, following a Lua number.
#include "wincxx/wscroll.h"
#include "wincxx/wbindkey.h"

wScroll::wScroll(int x, int y, int w, int h, const char* label)
    : Fl_Scroll(x, y, w, h, label),
      sigp(&sig_changed),
      sl_changed(this, &wScroll::on_changed),
      cur_key(0),
      sl_value(this, &wScroll::on_value),
      wbuf(this) {}

wScroll::wScroll(LuaObjRef const& obj, int x, int y, int w, int h, const char* label)
    : wScroll(x, y, w, h, label) {
  set_obj(obj);
}

void wScroll::value(int key) {
  cur_key = key;
  for (auto const& g : grp_keys) {
    if (g.key == key)
      g.group->show();
    else
      g.group->hide();
  }
}

bool wScroll::exists(int key) const {
  for (auto const& g : grp_keys)
    if (g.key == key)
      return true;
  return false;
}

void wScroll::set_obj(LuaObjRef const& obj) {
  int k;
  bool number = LuaObjGet(k, *obj);
  sigp = wBindKey(w_status, obj, sl_changed);
  if (number)
    value(k);
}

void wScroll::on_changed() {
  if (!w_status)
    return;
  int k = 0;
  if (!LuaObjGet(k, **w_status))
    k = 0;
  value(k);
}

void wScroll::add(Fl_Group& group, int key) {
  wincxx_assert_text(!exists(key), "!exists(key)");
  Fl_Scroll::add(group);
  grp_keys.push_back(grp_key{&group, key});
  on_changed();
}

void wScroll::update_obj() { wWriteKey(w_status, sigp, cur_key); }

void wScroll::on_value(int key) {
  value(key);
  update_obj();
  on_changed();
}

// To the origin of the scrolled area, wherever the scroll area itself sits.
void wScroll::scroll_to_left_top() { scroll_to(0, 0); }
