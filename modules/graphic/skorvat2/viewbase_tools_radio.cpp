// The mouse-mode radio toolbox and its widget group.
#include "skorvat2/viewbase_tools_radio.h"

#include "skorvat2/glv2windowkeep.h"

namespace {

// Made outside any open group: the toolbox column takes it in `add`.
wButton* new_reset(gToolBoxRadio const& tb) {
  glv2OpenGroupKeep keep;
  Fl_Group::current(nullptr);
  return new wButton(tb.x, tb.y, tb.width, 30, "reset");
}

}  // namespace

wToolBoxRadio::wToolBoxRadio(gToolBoxRadio const& toolbox)
    : radio(toolbox.radio_value), reset(new_reset(toolbox)) {
  // A click on reset must leave the keyboard focus in the GL window.
  reset->clear_visible_focus();
  // Rotate is every viewer's first mode, whatever the saved state held; the
  // other toolboxes connect to the value only later, in their init.
  LuaObj(*toolbox.radio_value) = Ptr<LuaType>(new LuaNumber(2));
}

wToolBoxRadio::~wToolBoxRadio() {
  delete reset;
  reset = nullptr;
}

void wToolBoxRadio::add(Fl_Group& g) { keep.add(g, {reset}); }

gToolBoxRadio::gToolBoxRadio(LuaObj const& table)
    : radio_value(LuaObj(table, "tb_radio")), x(0), y(0), width(70), height(30) {}

// No viewer hands a signal to g_wid_connect, so the group would outlive the
// toolbox: it goes with it (the window showing it has let go of it, see
// glv2WidgetsKeep).
gToolBoxRadio::~gToolBoxRadio() { wid.del(); }

void gToolBoxRadio::g_wid_create(int nx, int ny) {
  if (wid)
    return;
  x = nx;
  y = ny;
  wid = new wToolBoxRadio(*this);
}

void gToolBoxRadio::g_wid_connect(Signal& s) { s.connect(wid.slot); }

void gToolBoxRadio::called_in_init() { wid->reset->take_focus(); }

void gToolBoxRadio::add(Fl_Group& g) { wid->add(g); }

void gToolBoxRadio::move(int nx, int ny) { wid->reset->resize(nx, ny, width, 30); }
