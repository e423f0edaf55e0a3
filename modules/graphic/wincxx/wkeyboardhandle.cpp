#include "wincxx/wkeyboardhandle.h"
#include "wincxx/wsense.h"

#include <FL/Fl.H>

wKeyboardHandle::wKeyboardHandle() : sense_arrows(1.0), sl_sense(this, &wKeyboardHandle::on_sense) {
  std::string level = macro_level();
  macro_register(sig_right, (level + "keyboard/sig_right").c_str());
  macro_register(sig_left, (level + "keyboard/sig_left").c_str());
  macro_register(sig_down, (level + "keyboard/sig_down").c_str());
  macro_register(sig_up, (level + "keyboard/sig_up").c_str());
}

void wKeyboardHandle::handle(Fl_Widget* w, int event) {
  if (event == FL_KEYUP) {
    int k = Fl::event_key(), s = Fl::event_state();
    for (auto const& sc : sc_list)
      if (wShortcutMatch(sc->key, sc->mask, k, s))
        sc->sig();
    return;
  }
  if (event != FL_KEYDOWN && event != FL_SHORTCUT)
    return;
  bool claimed = false;
  sig_filter(event, claimed);
  if (claimed) {
    handled = true;
    return;
  }
  double step_x = sense_arrows / w->w(), step_y = sense_arrows / w->h();
  switch (Fl::event_key()) {
  case FL_Left: sig_left(-step_x, 0); break;
  case FL_Up: sig_up(0, -step_y); break;
  case FL_Right: sig_right(step_x, 0); break;
  case FL_Down: sig_down(0, step_y); break;
  default: return;
  }
  handled = true;
}

void wKeyboardHandle::set_senseobj(LuaObj const& t) {
  wSenseBind(t, {{"sense_arrows", &sense_arrows}}, w_sense, sl_sense, false);
}

void wKeyboardHandle::on_sense() { wSenseRead(w_sense, {{"sense_arrows", &sense_arrows}}); }

void wKeyboardHandle::shortcut(int key, int mask, SigSlotBase0& slot) {
  Ptr<sc_type> sc(new sc_type);
  sc->key = key;
  sc->mask = mask;
  sc->sig.connect(slot);
  sc_list.push_back(sc);
}
