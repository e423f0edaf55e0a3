/*
 * Push and check buttons that report presses through signals or a Lua boolean. A plain press sets
 * the macro prefix and then emits sig_pressed; a check button writes its new state to the bound
 * Lua value, or emits sig_pressed while unbound. After set_obj(), changes to that value come back
 * through on_value().
 */
#include "wincxx/wbutton.h"

wButtonBase::wButtonBase(Fl_Button*) : macro_prefix(macro_level_prefix()) {}

int wButtonBase::run_handles(Fl_Button* b, int result, int event) {
  // A zero result skips the handlers, and their run never alters what is returned.
  if (result && handles)
    handles->do_handle(b, event);
  return result;
}

void wButton_callback(Fl_Widget*, void* data) {
  if (!data) {
    ErrorMsg("wincxx", "wButton_callback()", true);
    return;
  }
  wButtonBase* b = static_cast<wButtonBase*>(data);
  // What the press triggers is recorded under the prefix of the button's
  // creation; the previous prefix is deliberately not restored.
  macro_level_prefix(b->macro_prefix.c_str());
  b->sig_pressed();
}

wButton::wButton(int x, int y, int w, int h, const char* label)
    : wButtonBase(this), Fl_Button(x, y, w, h, label), wbuf(this) {
  set_defaults();
  // The cast matters: the callback turns the void pointer back into a wButtonBase, whose address
  // within the object can differ from that of the Fl_Button part.
  callback(wButton_callback, static_cast<wButtonBase*>(this));
}

wButton& wButton::set_defaults() {
  type(FL_NORMAL_BUTTON);
  when(FL_WHEN_RELEASE);
  return *this;
}

int wButton::handle(int event) {
  return handle_with(this, [&] { return Fl_Button::handle(event); }, event);
}

static void wButtonCheck_callback(Fl_Widget*, void* data) {
  if (!data) {
    ErrorMsg("wincxx", "wButtonCheck_callback()", true);
    return;
  }
  static_cast<wButtonCheck*>(data)->update_obj();
}

wButtonCheck::wButtonCheck(int x, int y, int w, int h, const char* label)
    : wButtonBase(this),
      Fl_Check_Button(x, y, w, h, label),
      sl_value(this, &wButtonCheck::on_value),
      sigp(&sig_pressed),
      wbuf(this) {
  set_defaults();
  callback(wButtonCheck_callback, this);
}

wButtonCheck::wButtonCheck(LuaObjRef const& ref, int x, int y, int w, int h, const char* label)
    : wButtonCheck(x, y, w, h, label) {
  set_obj(ref);
}

wButtonCheck& wButtonCheck::set_defaults() {
  type(FL_TOGGLE_BUTTON);
  when(FL_WHEN_RELEASE);
  return *this;
}

int wButtonCheck::handle(int event) {
  return handle_with(this, [&] { return Fl_Check_Button::handle(event); }, event);
}

void wButtonCheck::set_obj(LuaObjRef const& ref) {
  w_status = new LuaObjRef(ref);
  bool b = false;
  bool ok = LuaObjGet(b, *ref);
  value(b ? 1 : 0);
  // When no boolean could be read, false is written so that the Lua value agrees with the unticked
  // button.
  if (!ok)
    *ref = Ptr<LuaType>(new LuaBool(false));
  sigp = (*ref).force_changed_signal();
  if (sigp)
    sigp->connect(sl_value);
  macro_register(ref, nullptr);
}

void wButtonCheck::on_value() {
  if (!w_status)
    return;
  if ((**w_status).is_nil()) {
    value(0);
    return;
  }
  // A value that is neither nil nor a boolean keeps the current state.
  bool b;
  // A button that already agrees is left alone, as when the signal stems from update_obj() writing
  // the button's own state.
  if (LuaObjGet(b, **w_status) && (value() != 0) != b)
    value(b ? 1 : 0);
}

void wButtonCheck::update_obj() {
  if (w_status)
    **w_status = Ptr<LuaType>(new LuaBool(value() != 0));
  else
    sig_pressed();
}
