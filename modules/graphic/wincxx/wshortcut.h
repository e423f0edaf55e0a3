// Key shortcuts: the matching rule and the global shortcut list.
#pragma once

#include "wincxx/wbase.h"

#include <list>

// One shortcut: a key symbol, a modifier mask (0: no modifier) and the
// signal fired when it matches.
struct wShortcut_type {
  int key = 0;
  int mask = 0;
  Signal sig;
};

// The lock keys are left out of the event state before matching: Num Lock
// is on by default on most X11 desktops and would otherwise silence every
// shortcut that asks for no modifier.
int wShortcutState(int state);

// True when a shortcut {key, mask} matches key symbol k with event state s
// (s as the event reports it; lock bits are ignored).
bool wShortcutMatch(int key, int mask, int k, int s);

// Adds a global shortcut served on key release, whichever widget has focus.
void wShortcut(int key, int mask, SigSlotBase0& slot);

// Serves the global list (from the toolkit's event dispatch, installed by
// the first wShortcut, when no widget used the release): fires on key
// release; returns 1 when the released key belongs to some global shortcut.
int wShortcutHandle(int event);

extern std::list<Ptr<wShortcut_type>> wShortcut_list;
extern bool wShortcut_initilized;
