// Push buttons and check buttons.
#pragma once

#include "wincxx/wactivate.h"
#include "wincxx/whandle.h"
#include "wincxx/wwidgetbuf.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <string>

// What every button shares: the press signal, the macro key prefix current
// at construction, and the event handles.
class wButtonBase {
public:
  explicit wButtonBase(Fl_Button*);
  virtual ~wButtonBase() {}

  // Runs the toolkit's own handling (`base`), then the handles; returns
  // the toolkit's result. A press whose callback deleted the button (a
  // Close run from it) leaves the handles alone: they went with it.
  template <class Base>
  int handle_with(Fl_Button* b, Base base, int event) {
    Fl_Widget_Tracker alive(b);
    int result = base();
    if (alive.deleted())
      return result;
    return run_handles(b, result, event);
  }
  int run_handles(Fl_Button* b, int result, int event);

  std::string macro_prefix;
  Signal sig_pressed;
  Ptr<wHandleList> handles;
};

// The toolkit callback of push and radio buttons.
void wButton_callback(Fl_Widget*, void* data);

class wButton : public wButtonBase, public wActivate, public Fl_Button {
public:
  wButton(int x, int y, int w, int h, const char* label);
  int handle(int event) override;
  void activate() override { Fl_Button::activate(); }
  void deactivate() override { Fl_Button::deactivate(); }
  wButton& set_defaults();

  wWidgetBuf wbuf;
};

class wButtonCheck : public wButtonBase, public wActivate, public Fl_Check_Button {
public:
  wButtonCheck(int x, int y, int w, int h, const char* label);
  wButtonCheck(LuaObjRef const& ref, int x, int y, int w, int h, const char* label);
  int handle(int event) override;
  void activate() override { Fl_Check_Button::activate(); }
  void deactivate() override { Fl_Check_Button::deactivate(); }
  wButtonCheck& set_defaults();

  void set_obj(LuaObjRef const& ref);
  void on_value();
  void update_obj();

  Ptr<LuaObjRef> w_status;
  Slot<wButtonCheck> sl_value;
  Signal* sigp;
  wWidgetBuf wbuf;
};
