// The bound read-only text pane.
#include "wincxx/wtextdisplay.h"

wTextDisplay::wTextDisplay(int x, int y, int w, int h, const char* label)
    : Fl_Text_Display(x, y, w, h, label),
      textbuf(0, 1024),
      sl_value(this, &wTextDisplay::on_value),
      wbuf(this) {
  buffer(&textbuf);
}

wTextDisplay::wTextDisplay(LuaObjRef const& ref, int x, int y, int w, int h, const char* label)
    : wTextDisplay(x, y, w, h, label) {
  set_obj(ref);
}

// The buffer is a member and dies before the toolkit base: detach it first.
wTextDisplay::~wTextDisplay() { buffer(nullptr); }

void wTextDisplay::set_obj(LuaObjRef const& ref) {
  w_status = Ptr<LuaObjRef>(new LuaObjRef(ref));
  on_value();
  sl_value.disconnect();
  if (Signal* s = (*ref).force_changed_signal())
    s->connect(sl_value);
  macro_register(ref, nullptr);
}

void wTextDisplay::on_value() {
  if (!w_status)
    return;
  std::string s;
  if (!LuaObjGet(s, **w_status))
    s.clear();
  textbuf.text(s.c_str());
}

void wTextDisplay::text(std::string const& s) { textbuf.text(s.c_str()); }
