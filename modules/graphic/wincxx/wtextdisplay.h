// A read-only multi-line pane showing a bound Lua string.
#pragma once

#include "wincxx/wactivate.h"
#include "wincxx/wwidgetbuf.h"

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <string>

class wTextDisplay : public Fl_Text_Display, public wActivate {
public:
  wTextDisplay(int x, int y, int w, int h, const char* label = nullptr);
  wTextDisplay(LuaObjRef const& ref, int x, int y, int w, int h, const char* label = nullptr);
  ~wTextDisplay() override;

  void set_obj(LuaObjRef const& ref);
  void on_value();
  void text(std::string const& s);
  void set_defaults() {}
  void activate() override { Fl_Text_Display::activate(); }
  void deactivate() override { Fl_Text_Display::deactivate(); }

  Ptr<LuaObjRef> w_status;
  Fl_Text_Buffer textbuf;
  Slot<wTextDisplay> sl_value;
  wWidgetBuf wbuf;
};
