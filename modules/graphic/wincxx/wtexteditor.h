// A multi-line editor bound to a Lua string: every change is written through
// at once, or, with a changed flag bound, only flagged for the owner.
#pragma once

#include "wincxx/wactivate.h"
#include "wincxx/wwidgetbuf.h"

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>
#include <string>

class wTextEditor : public Fl_Text_Editor, public wActivate {
public:
  wTextEditor(int x, int y, int w, int h, const char* label = nullptr);
  wTextEditor(LuaObjRef const& ref, int x, int y, int w, int h, const char* label = nullptr);
  ~wTextEditor() override;

  void set_obj(LuaObjRef const& ref);
  void set_changedobj(LuaObjRef const& ref);
  void on_value();
  void buf2obj();
  void text(std::string const& s);
  void set_defaults() {}
  void activate() override { Fl_Text_Editor::activate(); }
  void deactivate() override { Fl_Text_Editor::deactivate(); }

  // Called by the text buffer after every change.
  void on_modified();

  Ptr<LuaObjRef> w_status;
  Ptr<LuaObjRef> w_changed;
  Fl_Text_Buffer textbuf;
  Slot<wTextEditor> sl_value;
  wWidgetBuf wbuf;

private:
  void show_bound();
  // Set while the text shown stands for a bound value that is not a string:
  // such a value is shown as empty text and is not overwritten.
  bool showing_foreign;
};

void wTextEditor_modify_callback(int pos, int inserted, int deleted, int restyled,
                                 const char* deleted_text, void* arg);

