// Radio groups: one integer (own, a caller's, or a Lua number) and the
// members selected when their own integer equals it.
#pragma once

#include "wincxx/wbutton.h"

#include <FL/Fl_Round_Button.H>
#include <list>

class wRadioBase;

// The integer in use is always *pval. Members are marked from it and never the other way round,
// except through a pick, which stores the member's rb_value there.
class wRadio {
public:
  wRadio();
  wRadio(int& v, Signal* s);
  explicit wRadio(LuaObjRef const& ref);
  virtual ~wRadio();

  void set_obj(LuaObjRef const& ref);
  void init();
  void on_changed();
  void update_obj();
  void value(int v);
  int value() const { return *pval; }
  void update_buttons();
  bool unique_val(int v) const;

  int val;
  // Points to val or to a caller's integer, which must then outlive the group.
  int* pval;
  Signal sig_changed;
  // The group's own signal, a caller's, or the changed signal of the bound Lua value; it may be
  // null in the last case, and is tested before use.
  Signal* sigp;
  std::list<wRadioBase*> buttons;  // members in joining order; not owned
  Ptr<LuaObjRef> w_status;
  Slot<wRadio> sl_changed;
};

// The mix-in of radio members (buttons and menu entries).
class wRadioBase {
public:
  explicit wRadioBase(Fl_Widget* w);
  virtual void set() = 0;
  virtual void clear() = 0;
  virtual ~wRadioBase();

  void rbase_init(wRadio& r, const char* label, int v);
  void do_update();

  Fl_Widget* rb_widget;
  // Null until rbase_init, and again once the group is destroyed; a pick then only reports an
  // error.
  wRadio* rb_radio;
  int rb_value;
  Slot<wRadioBase> sl_do_update;
};

class wRadioButton : public wButton, public wRadioBase {
public:
  wRadioButton(int x, int y, int w, int h, const char* label);
  wRadioButton(wRadio& r, int x, int y, int w, int h, const char* label, int v);
  int handle(int event) override;
  // Setting a toolkit button's value does not run its callback, so marking members cannot start
  // another update.
  void set() override { Fl_Button::value(1); }
  void clear() override { Fl_Button::value(0); }
  // For members made without a group; rbase_init also moves a member out of the group it was in,
  // after reporting it.
  void radio_init(wRadio& r, int v) { rbase_init(r, Fl_Button::label(), v); }
  wRadioButton& set_defaults();
};

class wRadioRound : public wButtonBase, public wActivate, public Fl_Round_Button, public wRadioBase {
public:
  wRadioRound(int x, int y, int w, int h, const char* label);
  wRadioRound(wRadio& r, int x, int y, int w, int h, const char* label, int v);
  int handle(int event) override;
  void activate() override { Fl_Round_Button::activate(); }
  void deactivate() override { Fl_Round_Button::deactivate(); }
  void set() override { Fl_Round_Button::value(1); }
  void clear() override { Fl_Round_Button::value(0); }
  void radio_init(wRadio& r, int v) { rbase_init(r, Fl_Round_Button::label(), v); }
  wRadioRound& set_defaults();

  wWidgetBuf wbuf;

private:
  void finish();
};
