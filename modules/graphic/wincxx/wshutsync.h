// A set of windows that are shut together.
#pragma once

#include "wincxx/wwindow.h"

#include <list>
#include <memory>

class wShutSync {
public:
  struct winexit_type {
    PtrGuarded<wWindow> win;  // empty once the window is gone or shut
    Signal* sht = nullptr;    // the entry's shut signal; none for add_esc
  };

  void add_win(PtrGuarded<wWindow> const& win, Signal& sht);
  void add_esc(PtrGuarded<wWindow> const& win);
  void add_sht(winexit_type* e, Signal& sht);
  winexit_type* find_win(Fl_Widget& w);
  void clear_sync();
  static void escape_cross_connect(wWindow& a, wWindow& b);
  void disconnect(Signal& s);
  bool added(PtrGuarded<wWindow> const& win) const;
  bool added(Signal& s) const;

  // Frees the entries and their guards only: a shut signal may already be
  // gone with its owner, and the wiring made stays with the windows.
  ~wShutSync() = default;

  std::list<std::unique_ptr<winexit_type>> entries;
  Signal sig_shut_all;

private:
  void add(PtrGuarded<wWindow> const& win, Signal* sht);
};
