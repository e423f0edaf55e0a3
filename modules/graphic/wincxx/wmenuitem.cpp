#include "wincxx/wmenuitem.h"

void wMenuItemCallback(Fl_Widget*, void* data) {
  wMenuItem* it = dynamic_cast<wMenuItem*>(static_cast<wMenuElem*>(data));
  if (!it)
    return;
  // What the pick triggers is recorded under the prefix of the item's
  // creation; the previous prefix is deliberately not restored.
  macro_level_prefix(it->macro_prefix.c_str());
  it->sig_picked();
}

void wMenuItemCheckCallback(Fl_Widget*, void* data) {
  wMenuItemCheck* it = dynamic_cast<wMenuItemCheck*>(static_cast<wMenuElem*>(data));
  if (it)
    it->update_obj();
}

wMenuItem::wMenuItem(wMenu& m, std::string const& t, int shortcut, int flags) : wMenuElem(m, t) {
  macro_register(sig_picked, (macro_level() + t).c_str());
  macro_prefix = macro_level_prefix();
  add_entry(shortcut, flags, wMenuItemCallback);
}

wMenuItemCheck::wMenuItemCheck(LuaObj const& obj, wMenu& m, std::string const& t, int shortcut)
    : wMenuItem(m, t, shortcut, FL_MENU_TOGGLE), sl_value(this, &wMenuItemCheck::on_value) {
  entry()->callback_ = wMenuItemCheckCallback;
  w_status = new LuaObjRef(obj);
  bool b = false;
  if (LuaObjGet(b, obj))
    set_flag(FL_MENU_VALUE, b);
  else
    **w_status = Ptr<LuaType>(new LuaBool(false));
  sigp = obj.force_changed_signal();
  if (sigp)
    sigp->connect(sl_value);
  macro_register(LuaObjRef(obj), nullptr);
}

wMenuItemCheck::wMenuItemCheck(wMenu& m, std::string const& t, int shortcut)
    : wMenuItem(m, t, shortcut, FL_MENU_TOGGLE),
      sigp(&sig_picked),
      sl_value(this, &wMenuItemCheck::on_value) {
  macro_register(sig_picked, (macro_level() + t).c_str());
  entry()->callback_ = wMenuItemCheckCallback;
}

void wMenuItemCheck::on_value() {
  if (!w_status)
    return;
  if ((**w_status).is_nil()) {
    set_flag(FL_MENU_VALUE, false);
    return;
  }
  // A value that is neither nil nor a boolean keeps the current mark.
  bool b;
  if (LuaObjGet(b, **w_status))
    set_flag(FL_MENU_VALUE, b);
}

void wMenuItemCheck::refresh() {
  if (w_status)
    on_value();
}

// The toolkit has toggled the mark already when it calls back.
void wMenuItemCheck::update_obj() {
  if (w_status)
    **w_status = Ptr<LuaType>(new LuaBool((entry()->flags & FL_MENU_VALUE) != 0));
  else
    sig_picked();
}

wMenuItemRadio::wMenuItemRadio(wRadio& r, wMenu& m, std::string const& t, int value, int shortcut)
    : wMenuItem(m, t, shortcut, FL_MENU_RADIO | FL_MENU_TOGGLE), wRadioBase(nullptr) {
  rbase_init(r, ctext, value);
  sig_picked.connect(sl_do_update);
}
