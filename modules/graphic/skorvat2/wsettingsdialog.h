// A paged settings window read from a design file: a browser of page names
// beside a scroll area that shows the picked page only, both following the
// keys `settings` (the names) and `settings_sel` (the page shown) of a table.
#pragma once

#include "wincxx/wscroll.h"
#include "wincxx/wwindow.h"

#include <FL/Fl_Group.H>
#include <vector>

// The window's own object: it keeps the pages, which live as long as the
// window, and lets the window go at its next event round once it is shut.
class wSettingsGUI : public wWindowGUI {
public:
  wSettingsGUI(wWindow& window, LuaObjRef const& table, wScroll* scroll);
  ~wSettingsGUI() override;
  wSettingsGUI(wSettingsGUI const&) = delete;
  wSettingsGUI& operator=(wSettingsGUI const&) = delete;

  LuaObjRef obj;
  std::vector<Ptr<Fl_Group>> pages;
  PtrWeak<wScroll> scroll;

private:
  void on_shut();

  // The scroll area, taken over from the design's keeper of the window's
  // widgets: that keeper goes first, and the area would delete the pages
  // with it while this list still holds them. Released after the pages.
  Ptr<Fl_Widget> scroll_owner;
  wWindow* window;
  Slot<wSettingsGUI> sl_shut{this, &wSettingsGUI::on_shut};
};

// An empty paged window on `table`, ended and not shown; empty when the
// design "graphic/wincxx/settings.fl" cannot be read or lacks `br_items` or
// `scroll_area` (reported, not fatal).
PtrGuarded<wWindow> wSettingsDialog(LuaObjRef const& table);
// Appends `page`, named by its label, as the next page. False, changing
// nothing, when the window is no paged settings window.
bool wSettingsDialogAdd(PtrGuarded<wWindow> const& window, Ptr<Fl_Group> const& page);
// Scrolls the page area home after the last page; false as above.
bool wSettingsDialogEnd(PtrGuarded<wWindow> const& window);
