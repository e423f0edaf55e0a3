#include "wincxx/wshortcut.h"

#include <FL/Fl.H>

std::list<Ptr<wShortcut_type>> wShortcut_list;
bool wShortcut_initilized = false;

namespace {

Fl_Event_Dispatch outer_dispatch = nullptr;

// The toolkit hands a key release to the focus widget and its parents only,
// never to the global handlers, so the list is served from the dispatch:
// after the widgets, when none of them used the release.
int dispatch_with_shortcuts(int event, Fl_Window* w) {
  int used = outer_dispatch ? outer_dispatch(event, w) : Fl::handle_(event, w);
  if (!used && event == FL_KEYUP)
    used = wShortcutHandle(event);
  return used;
}

}  // namespace

int wShortcutState(int state) { return state & ~(FL_NUM_LOCK | FL_CAPS_LOCK); }

bool wShortcutMatch(int key, int mask, int k, int s) {
  if (key != k)
    return false;
  s = wShortcutState(s);
  if (s == 0)
    return mask == 0;
  return mask != 0 && (mask & s) != 0;
}

int wShortcutHandle(int event) {
  if (event != FL_KEYUP)
    return 0;
  int k = Fl::event_key(), s = Fl::event_state();
  if (wShortcut_list.empty())
    return 0;
  int used = 0;
  for (auto const& sc : wShortcut_list) {
    if (sc->key == k)
      used = 1;  // the release of a shortcut key counts as used
    if (wShortcutMatch(sc->key, sc->mask, k, s))
      sc->sig();
  }
  return used;
}

void wShortcut(int key, int mask, SigSlotBase0& slot) {
  if (!wShortcut_initilized) {
    outer_dispatch = Fl::event_dispatch();
    Fl::event_dispatch(dispatch_with_shortcuts);
    wShortcut_initilized = true;
  }
  Ptr<wShortcut_type> sc(new wShortcut_type);
  sc->key = key;
  sc->mask = mask;
  sc->sig.connect(slot);
  wShortcut_list.push_back(sc);
}
