// What the two plot dialogs share: their design files, read with no group
// open so that their windows stand alone, the refusal of an incomplete one,
// references into the plot table, and the binding of a dialog that edits
// the entry a choice selects.
#pragma once

#include "luacxx/luacxx.h"
#include "stdcxx/ptrguarded.h"
#include "wincxx/wbutton.h"
#include "wincxx/wchoice.h"
#include "wincxx/wincxx_fluid.h"
#include "wincxx/wwindow.h"

// The design read from the resource directory; empty when it cannot be read.
Ptr<wFluid> glplotReadDesign(const char* resource);

// Reports the design as missing or incomplete (not fatal) and lets go of
// the window it built, if any.
void glplotRefuseDesign(const char* resource, wWindow* win);

// The reference to r[key], or to r[key][key2].
LuaObjRef glplotSub(LuaObjRef const& r, const char* key);
LuaObjRef glplotSub(LuaObjRef const& r, const char* key, const char* key2);

// Connects `slot` to the change signal of table[key].
void glplotConnectChange(LuaObjRef const& table, const char* key, SigSlotBase const& slot);

// The keys of the plot table a selector dialog reads: the 0-based selection,
// the list of entries it selects from, and the table of the dialog's own
// settings (its flag "more").
struct glplotSelectorKeys {
  const char* sel;
  const char* list;
  const char* gui;
};

// The entry plot[list][sel + 1]; false when the selection is no number, is
// negative or names no table.
bool glplotSelected(LuaObjRef const& plot, glplotSelectorKeys const& keys, LuaObjRef& entry);

// Widens `win` to `wide` while the plot's gui.more is true, else narrows it.
void glplotFitMore(wWindow* win, LuaObjRef const& plot, glplotSelectorKeys const& keys, int wide, int narrow);

// Binds a selector dialog to the plot table `obj`: the selection starts at
// 0, `choice` lists the entries by name, `more` edits gui.more; the dialog
// shows the selected entry, follows `redraw`, and the window becomes the
// only owner of `gui`. `design` is let go before the window is closed.
template <class SelGUI>
PtrGuarded<wWindow> glplotBindSelector(Ptr<SelGUI> gui, void (SelGUI::*on_sel)(), Ptr<wFluid>& design,
                                       wWindow* win, wChoice& choice, wButtonCheck& more, LuaObjRef const& obj,
                                       glplotSelectorKeys const& keys, SigSlotBase0& redraw) {
  {
    LuaObj t = *obj;
    LuaObj(t, keys.sel) = Ptr<LuaType>(new LuaNumber(0));
  }
  choice.set_obj(glplotSub(obj, keys.list), "name");
  choice.set_selobj(glplotSub(obj, keys.sel));
  more.set_obj(glplotSub(obj, keys.gui, "more"));
  SelGUI& g = *gui;
  g.dialog_win = win;
  (g.*on_sel)();
  g.on_more();
  g.sig_redraw.connect(redraw);
  win->sig_shut.connect(g.sl_shut);
  win->wgui_user = PtrCast<wWindowGUI>(gui);
  design = Ptr<wFluid>();
  win->end();
  return PtrGuarded<wWindow>(win);
}
