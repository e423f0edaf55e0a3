// Windows made by the viewer framework: made at top level, deleted after
// their shut, bound to the settings table.
#include "skorvat2/glv2windowkeep.h"

#include <FL/Fl.H>

namespace {

// Owned by its window (as the window's user object), so it dies with it.
class ShutKeeper : public wWindowGUI {
public:
  explicit ShutKeeper(wWindow* w) : win(w) { w->sig_shut.connect(sl_shut); }
  void on_shut() { Fl::delete_widget(win); }

  wWindow* win;
  Slot<ShutKeeper> sl_shut{this, &ShutKeeper::on_shut};
};

}  // namespace

wWindow* glv2NewWindow(int x, int y, int w, int h, const char* label) {
  Fl_Group::current(nullptr);
  return new wWindow(x, y, w, h, label);
}

wWindow* glv2NewWindow(int w, int h, const char* label) {
  Fl_Group::current(nullptr);
  return new wWindow(w, h, label);
}

void glv2KeepUntilShut(wWindow& w) { w.wgui_user = Ptr<wWindowGUI>(new ShutKeeper(&w)); }

void glv2Retire(wWindow& w) { Fl::delete_widget(&w); }

// The window writes its geometry into the table when it is shut, so the key
// holds a table from binding on.
void glv2BindGeometry(wWindow& w, LuaObjRef const& status, const char* key) {
  LuaObj t = *status;
  LuaObj o(t, key);
  if (!o.has_iter())
    o = Ptr<LuaType>(new LuaTable);
  w.set_sizeobj(o);
}

bool glv2HasTable(LuaObjRef const& status, const char* key) {
  LuaObj t = *status;
  LuaObj o(t, key);
  return o.has_iter();
}

void glv2BindTitle(wWindow& w, LuaObjRef const& status) {
  w.set_labelobj(LuaObj(*status, "dialog_bar"));
}

void glv2ShutQuietly(wWindow& w) {
  w.sig_shut.disconnect();
  w.do_shut();
  glv2Retire(w);
}
