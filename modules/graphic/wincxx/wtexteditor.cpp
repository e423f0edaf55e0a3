// The bound text editor: write-through or changed flag, without loops.
#include "wincxx/wtexteditor.h"
#include "wincxx/wtextfollow.h"

#include <cstdlib>

void wTextEditor_modify_callback(int, int, int, int, const char*, void* arg) {
  static_cast<wTextEditor*>(arg)->on_modified();
}

wTextEditor::wTextEditor(int x, int y, int w, int h, const char* label)
    : Fl_Text_Editor(x, y, w, h, label),
      textbuf(0, 1024),
      sl_value(this, &wTextEditor::on_value),
      wbuf(this),
      showing_foreign(false) {
  buffer(&textbuf);
  textbuf.add_modify_callback(wTextEditor_modify_callback, this);
}

wTextEditor::wTextEditor(LuaObjRef const& ref, int x, int y, int w, int h, const char* label)
    : wTextEditor(x, y, w, h, label) {
  set_obj(ref);
}

// The buffer is a member and dies before the toolkit base: detach it first.
wTextEditor::~wTextEditor() {
  textbuf.remove_modify_callback(wTextEditor_modify_callback, this);
  buffer(nullptr);
}

void wTextEditor::show_bound() {
  std::string s;
  bool ok = LuaObjGet(s, **w_status);
  showing_foreign = !ok;
  textbuf.text(ok ? s.c_str() : "");
  showing_foreign = false;
}

void wTextEditor::set_obj(LuaObjRef const& ref) {
  w_status = Ptr<LuaObjRef>(new LuaObjRef(ref));
  show_bound();
  sl_value.disconnect();
  if (Signal* s = (*ref).force_changed_signal())
    s->connect(sl_value);
  macro_register(ref, nullptr);
}

void wTextEditor::set_changedobj(LuaObjRef const& ref) {
  w_changed = Ptr<LuaObjRef>(new LuaObjRef(ref));
  *ref = Ptr<LuaType>(new LuaBool(false));
}

void wTextEditor::on_value() {
  if (!w_status)
    return;
  show_bound();
  wTextFollowEnd(*this, textbuf, 0);
}

void wTextEditor::on_modified() {
  if (showing_foreign)
    return;
  if (w_changed) {
    **w_changed = Ptr<LuaType>(new LuaBool(true));
    return;
  }
  buf2obj();
}

// An editor without a bound string keeps its text to itself.
void wTextEditor::buf2obj() {
  if (!w_status)
    return;
  char* t = textbuf.text();
  if (!t)
    return;
  std::string s(t);
  std::free(t);
  Ptr<int> b = sl_value.block();
  **w_status = Ptr<LuaType>(new LuaString(s));
}

void wTextEditor::text(std::string const& s) { textbuf.text(s.c_str()); }
