// A one-line text input bound to a Lua string: writes on leaving the field,
// or, in the edit style, tints on the first key and writes on Enter only.
// With type FL_NORMAL_OUTPUT it is a read-only output field.
#pragma once

#include "wincxx/wactivate.h"
#include "wincxx/wwidgetbuf.h"

#include <FL/Fl_Input.H>
#include <functional>
#include <string>

// The colour of an edit-style field with an uncommitted change.
const Fl_Color wEditText_pending_color = 0xFFFF9600;
// The colour of a field whose last text was refused, until it is edited.
const Fl_Color wEditText_refused_color = 0xFFA0A000;

class wEditText : public wActivate, public Fl_Input {
public:
  wEditText(int x, int y, int w, int h, const char* label = nullptr);
  wEditText(LuaObjRef const& ref, int x, int y, int w, int h, const char* label = nullptr,
            bool edit = false);

  void set_obj(LuaObjRef const& ref, bool edit);
  void on_changed();
  // Writes the field's text to its key; false when the text was refused
  // (the key keeps its value, the field shows it again, tinted).
  bool update_obj();
  // An edit-style change not yet committed with Enter.
  bool pending() const { return edit_style && color() == wEditText_pending_color; }
  // Commits a pending change as Enter would; false when it was refused.
  bool commit();
  void on_value(std::string s);
  void set_edit_style();
  wEditText& set_defaults();
  void activate() override { Fl_Input::activate(); }
  void deactivate() override { Fl_Input::deactivate(); }

  // A further check of a number field's text: the reason it is refused,
  // shown to the user, or empty when it is taken.
  std::function<std::string(double)> range_check;

  Ptr<LuaObjRef> w_status;
  Signal sig_changed;
  Signal* sigp;
  Slot<wEditText> sl_changed;
  Fl_Color save_color;
  bool edit_style;
  Slot1<wEditText, std::string> sl_value;
  wWidgetBuf wbuf;

private:
  bool refuses(const char* text) const;
  bool multiline() const { return (type() & 7) == FL_MULTILINE_INPUT; }
  void redraw_output_window();
};


void wEditText_callback(Fl_Widget*, void* data);
