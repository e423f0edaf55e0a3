// Two pages of a viewer's settings window: the look (widget scheme, fonts
// and sizes of the GL window's texts) and debugging (debug channels and a
// dump of the Lua state). Both end their group; both are 300 x 150.
#pragma once

#include "wincxx/wbutton.h"
#include "wincxx/wcheckbrowser.h"
#include "wincxx/wchoice.h"
#include "wincxx/wedittext.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>

// Edits the scheme, and `gl_font_title` and `gl_font_object` of the table:
// lists {font name, size} that the GL window follows.
class wAppearanceWidgets : public Fl_Group {
public:
  wAppearanceWidgets(LuaObjRef const& table, int x, int y, const char* label);
  ~wAppearanceWidgets() override;
  wAppearanceWidgets(wAppearanceWidgets const&) = delete;
  wAppearanceWidgets& operator=(wAppearanceWidgets const&) = delete;
  int W() const { return 300; }
  int H() const { return 150; }

  Fl_Box box_scheme;
  wChoice ch_scheme;
  Fl_Box box_title;
  wChoice ch_font_title;
  wEditText e_size_title;
  Fl_Box box_object;
  wChoice ch_font_object;
  wEditText e_size_object;
};

class wDbgWidgets : public Fl_Group {
public:
  wDbgWidgets(LuaObjRef const& table, int x, int y, const char* label);
  ~wDbgWidgets() override;
  wDbgWidgets(wDbgWidgets const&) = delete;
  wDbgWidgets& operator=(wDbgWidgets const&) = delete;
  int W() const { return 300; }
  int H() const { return 150; }

  // Writes the globals of the table's interpreter to standard output,
  // without functions, threads and userdata.
  void on_dump_state();

  lua_State* L;
  Slot<wDbgWidgets> sl_dump_state;
  wCheckBrowser br_switches;
  wButton b_sel_all;
  wButton b_sel_clear;
  wButton b_print_state;
};
