// The object manager's dialog and its rows.
#include "skorvat2/wgrabdialog.h"

#include "skorvat2/glv2key.h"
#include "skorvat2/glv2windowkeep.h"
#include "luacxx/macro.h"

#include <cstdio>

namespace {

// Light blue: the row's grab object holds a recording.
const Fl_Color filled_color = 0xCBE1F400;

// Entry i lives under the key "#i" of the row's table. The row uses three: 1 is set on Grab, 2 is
// the shown flag that Grab, View and Reset all write, 3 is set on Reset.
LuaObj element(LuaObjRef const& entry, int i) { return glv2Key(entry, "#" + std::to_string(i)); }

void set_element(LuaObjRef const& entry, int i, bool b) {
  element(entry, i) = Ptr<LuaType>(new LuaBool(b));
}

}  // namespace

wGrabGroup::wGrabGroup(LuaObjRef const& e, std::string l, int y)
    : entry(e), saved_color(0), label(std::move(l)),
      grab_text("Grab " + label), view_text("View " + label), reset_text("Reset " + label),
      grab(new wButton(0, y, 80, 25, grab_text.c_str())),
      view(new wButton(80, y, 80, 25, view_text.c_str())),
      reset(new wButton(160, y, 80, 25, reset_text.c_str())),
      sl_grab(this, &wGrabGroup::on_grab),
      sl_view(this, &wGrabGroup::on_view),
      sl_reset(this, &wGrabGroup::on_reset),
      sl_view_changed(this, &wGrabGroup::on_view_changed) {
  grab->sig_pressed.connect(sl_grab);
  view->sig_pressed.connect(sl_view);
  reset->sig_pressed.connect(sl_reset);
  macro_register(grab->sig_pressed, (macro_level() + grab_text).c_str());
  macro_register(view->sig_pressed, (macro_level() + view_text).c_str());
  macro_register(reset->sig_pressed, (macro_level() + reset_text).c_str());
  // Taken before anything recolours the button, because on_reset restores this value.
  saved_color = grab->color();
  view->deactivate();
  reset->deactivate();
  // Brings the View/Hide text in line with a flag already in the table; the connection below then
  // handles later changes, including those made outside this dialog.
  on_view_changed();
  element(entry, 2).force_changed_signal()->connect(sl_view_changed);
}

wGrabGroup::~wGrabGroup() {
  // Unhooking comes first, so the window never keeps a pointer to a deleted button.
  for (wButton* b : {grab, view, reset}) {
    if (b->parent())
      b->parent()->remove(b);
    delete b;
  }
}

void wGrabGroup::on_grab() {
  set_element(entry, 1, true);
  grab->color(filled_color);
  grab->redraw();
  view->activate();
  reset->activate();
  set_element(entry, 2, true);
}

void wGrabGroup::on_view() {
  bool shown = false;
  LuaObjGet(shown, element(entry, 2));
  set_element(entry, 2, !shown);
}

void wGrabGroup::on_reset() {
  set_element(entry, 2, false);
  set_element(entry, 3, true);
  // Focus moves to Grab before View and Reset go inactive, as an inactive widget cannot hold it.
  grab->take_focus();
  grab->color(saved_color);
  grab->redraw();
  view->deactivate();
  reset->deactivate();
}

void wGrabGroup::on_view_changed() {
  view->take_focus();
  bool shown = false;
  LuaObjGet(shown, element(entry, 2));
  // The assignment may move the string's buffer, so the button must be given the new pointer right
  // after.
  view_text = (shown ? "Hide " : "View ") + label;
  view->label(view_text.c_str());
  view->redraw();
}

wGrabDialog::wGrabDialog(LuaObjRef const& t, int n)
    : wWindow(240, 25 * n, "Object Manager"), table(t) {
  glv2BindGeometry(*this, table, "win_pos");
  // Rows count from 1 but stack from 0: row 3 uses `grabs.#3` and sits at y = 50.
  for (int i = 1; i <= n; ++i) {
    char label[16];
    std::snprintf(label, sizeof label, "%i", i);
    LuaObjRef entry(glv2Key(table, "grabs.#" + std::to_string(i)));
    rows.push_back(new wGrabGroup(entry, label, 25 * (i - 1)));
  }
  end();
}

wGrabDialog::~wGrabDialog() {
  // Rows must go here, while the window still exists; its base destructor would otherwise delete
  // the buttons that the rows also delete.
  for (wGrabGroup* r : rows)
    delete r;
  rows.clear();
}
