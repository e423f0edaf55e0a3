// The Appearance and Debug pages of the settings window.
#include "skorvat2/wsettingspages.h"

#include "luacxx/luacxxp.h"
#include "skorvat2/glv2key.h"
#include "wincxx/wfonts.h"
#include "wincxx/wincxxdbg.h"
#include "wincxx/wscheme.h"

#include <FL/Fl_Input_.H>
#include <iostream>

namespace {

// Entry n of a font list. `gl_font_title` and `gl_font_object` usually
// refer to the GL window's own lists; the entry is reached through that
// reference, never written into the reference itself.
LuaObjRef font_entry(LuaObjRef const& table, const char* list, int n) {
  return LuaObjRef(glv2Key(table, std::string(list) + ".#" + std::to_string(n)));
}

}  // namespace

wAppearanceWidgets::wAppearanceWidgets(LuaObjRef const& t, int x, int y, const char* label)
    : Fl_Group(x, y, 300, 150, label),
      box_scheme(FL_NO_BOX, x + 10, y + 10, 40, 25, "scheme"),
      ch_scheme(wSchemeNames(), x + 60, y + 10, 240, 25),
      box_title(FL_NO_BOX, x + 10, y + 60, 290, 35, "font and size gl title"),
      ch_font_title(wFonts(), x + 15, y + 65, 205, 25),
      e_size_title(font_entry(t, "gl_font_title", 2), x + 240, y + 65, 55, 25, nullptr, true),
      box_object(FL_NO_BOX, x + 10, y + 115, 290, 35, "font and size gl object"),
      ch_font_object(wFonts(), x + 15, y + 120, 205, 25),
      e_size_object(font_entry(t, "gl_font_object", 2), x + 240, y + 120, 55, 25, nullptr, true) {
  end();
  box_scheme.align(FL_ALIGN_CENTER);
  box_title.align(FL_ALIGN_TOP | FL_ALIGN_LEFT);
  box_object.align(FL_ALIGN_TOP | FL_ALIGN_LEFT);
  ch_font_title.set_selobj(font_entry(t, "gl_font_title", 1));
  ch_font_object.set_selobj(font_entry(t, "gl_font_object", 1));
  e_size_title.type(FL_INT_INPUT);
  e_size_object.type(FL_INT_INPUT);
  // No scheme is bound until the program has chosen one.
  if (Ptr<LuaObjRef> scheme = wSchemeSelect())
    ch_scheme.set_selobj(*scheme);
}

wAppearanceWidgets::~wAppearanceWidgets() {}

wDbgWidgets::wDbgWidgets(LuaObjRef const& t, int x, int y, const char* label)
    : Fl_Group(x, y, 300, 150, label),
      L((*t).L()),
      sl_dump_state(this, &wDbgWidgets::on_dump_state),
      br_switches(wDbgSwitches(), x + 10, y + 10, 140, 140),
      b_sel_all(x + 170, y + 10, 65, 25, "sel all"),
      b_sel_clear(x + 235, y + 10, 65, 25, "sel clear"),
      b_print_state(x + 170, y + 45, 130, 25, "print Lua state") {
  end();
  b_sel_all.sig_pressed.connect(br_switches.sl_value_all);
  b_sel_clear.sig_pressed.connect(br_switches.sl_value_none);
  b_print_state.sig_pressed.connect(sl_dump_state);
}

wDbgWidgets::~wDbgWidgets() {}

void wDbgWidgets::on_dump_state() {
  LuaState state(L);
  LuaStateDump(state, std::cout);
  std::cout.flush();
}
