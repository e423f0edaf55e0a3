// The Lua terminal window (see vx2term.h).
#include "vixmoor_tools/vx2term.h"

#include "vixmoor_tools/vx2term_hist.h"

wLuaTermWindow::wLuaTermWindow(LuaState& state, int x, int y, int w, int h, const char* title)
    : wWindow(x, y, w, h, title), sl_interact(this, &wLuaTermWindow::on_interact) {
  // Read before the console takes over standard output, so that a notice
  // about the file reaches the program's own output.
  vx2term_read_history(vx2term_history_file(), hist);
  begin();
  buttons.reset(new Fl_Group(10, 10, 170, 40));
  // The check button writes false into a key that holds no boolean yet.
  interact.reset(new wButtonCheck(LuaObjRef(priv["interact"]), 10, 10, 50, 30, "Interact"));
  apply.reset(new wButton(120, 10, 70, 30, "Apply"));
  buttons->end();
  term.reset(new wLuaTerm(this, state, 10, 50, w - 20, h - 60));
  term->set_statusobj(priv["interact"]);
  term->set_histobj(hist["wterm"]);
  // Resizing grows the console only; the buttons keep their place, and
  // the keyboard stays with the console.
  resizable(term.get());
  buttons->resizable(nullptr);
  interact->clear_visible_focus();
  apply->clear_visible_focus();
  on_interact();
  if (Signal* s = priv["interact"].force_changed_signal()) s->connect(sl_interact);
  end();
}

wLuaTermWindow::~wLuaTermWindow() {}

void wLuaTermWindow::on_interact() {
  bool on = false;
  LuaObjGet(on, priv["interact"]);
  if (on)
    apply->activate();
  else
    apply->deactivate();
}
