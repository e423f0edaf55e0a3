// The bound one-line input: plain and edit-style commits, output fields.
#include "wincxx/wedittext.h"
#include "wincxx/wdialogboxes.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

void wEditText_callback(Fl_Widget*, void* data) {
  if (!data) {
    ErrorMsg("wincxx", "wEditText_callback()", true);
    return;
  }
  wEditText* e = static_cast<wEditText*>(data);
  if (e->edit_style) {
    e->color(wEditText_pending_color);
    e->when(FL_WHEN_ENTER_KEY_ALWAYS);
    e->redraw();
    int k = Fl::event_key();
    if (k != FL_Enter && k != FL_KP_Enter)
      return;  // pending until Enter
    e->commit();
    return;
  }
  e->update_obj();
}

bool wEditText::commit() {
  color(save_color);
  when(FL_WHEN_CHANGED);
  redraw();
  return update_obj();
}

wEditText::wEditText(int x, int y, int w, int h, const char* label)
    : Fl_Input(x, y, w, h, label),
      sigp(&sig_changed),
      sl_changed(this, &wEditText::on_changed),
      save_color(color()),
      edit_style(false),
      sl_value(this, &wEditText::on_value),
      wbuf(this) {
  callback(wEditText_callback, this);
}

wEditText::wEditText(LuaObjRef const& ref, int x, int y, int w, int h, const char* label,
                     bool edit)
    : wEditText(x, y, w, h, label) {
  when(FL_WHEN_RELEASE);
  set_obj(ref, edit);
}

wEditText& wEditText::set_defaults() {
  when(FL_WHEN_RELEASE);
  return *this;
}

void wEditText::set_edit_style() {
  if (multiline())
    return;
  edit_style = true;
  save_color = color();
  when(FL_WHEN_CHANGED);
}

void wEditText::set_obj(LuaObjRef const& ref, bool edit) {
  if (edit && !multiline() && when() != FL_WHEN_CHANGED) {
    edit_style = true;
    save_color = color();
    when(FL_WHEN_CHANGED);
  }
  w_status = Ptr<LuaObjRef>(new LuaObjRef(ref));
  std::string s;
  if (LuaObjGet(s, *ref))
    Fl_Input::value(s.c_str());
  // A rebinding listens to the new key only.
  sl_changed.disconnect();
  sigp = (*ref).force_changed_signal();
  if (sigp)
    sigp->connect(sl_changed);
  macro_register(ref, nullptr);
}

void wEditText::redraw_output_window() {
  if (type() == FL_NORMAL_OUTPUT && window())
    window()->redraw();
}

void wEditText::on_changed() {
  if (!w_status)
    return;
  std::string s;
  if (!LuaObjGet(s, **w_status))
    s.clear();
  Fl_Input::value(s.c_str());
  redraw_output_window();
}

namespace {

// The whole text is one finite number (blanks around it allowed); for an
// integer field, one integer that an int holds, as the readers of such a
// key take it.
bool number_text(const char* s, bool integer) {
  char* end = nullptr;
  errno = 0;
  if (integer) {
    long n = std::strtol(s, &end, 10);
    if (n < INT_MIN || n > INT_MAX)
      return false;
  } else {
    double d = std::strtod(s, &end);
    if (!std::isfinite(d))
      return false;
  }
  if (end == s || errno == ERANGE)
    return false;
  while (*end == ' ' || *end == '\t')
    ++end;
  return *end == '\0';
}

}  // namespace

// A field for a number, by its type or by the number its key holds, does
// not write text that is no number: the key keeps its value and the field
// shows it again. A key read as a number elsewhere never gets a text that
// every reader would refuse.
bool wEditText::refuses(const char* text) const {
  int t = type() & 7;
  bool number = t == FL_FLOAT_INPUT || t == FL_INT_INPUT;
  if (!number && w_status)
    number = (**w_status).type() == "number";
  return number && !number_text(text, t == FL_INT_INPUT);
}

bool wEditText::update_obj() {
  if (!w_status) {
    if (sigp)
      (*sigp)();
    return true;
  }
  // A refusal shows: the old value comes back in the refusal tint; a value
  // outside its range is also reported, naming the range.
  std::string reason;
  bool refused = refuses(Fl_Input::value());
  if (!refused && range_check) {
    reason = range_check(std::strtod(Fl_Input::value(), nullptr));
    refused = !reason.empty();
  }
  if (refused) {
    color(wEditText_refused_color);
    redraw();
    on_changed();
    if (!reason.empty())
      wDialogMessage(reason);
    return false;
  }
  if (color() == wEditText_refused_color)
    color(save_color);
  **w_status = Ptr<LuaType>(new LuaString(Fl_Input::value()));
  return true;
}

void wEditText::on_value(std::string s) {
  Fl_Input::value(s.c_str());
  update_obj();
  on_changed();
  redraw_output_window();
}
