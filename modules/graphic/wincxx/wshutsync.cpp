#include "wincxx/wshutsync.h"

// Order matters throughout: each shut signal is connected to its own window
// after its connections to the other windows, so that the others are shut
// first and its own window last.

void wShutSync::add(PtrGuarded<wWindow> const& win, Signal* sht) {
  wincxx_assert(win);
  if (added(win))
    return;
  wWindow* nw = win;
  for (auto& e : entries) {
    wWindow* w = e->win;
    if (!w)
      continue;
    nw->sig_close.connect(w->sl_do_shut);
    w->sig_close.connect(nw->sl_do_shut);
    if (sht)
      sht->connect(w->sl_do_shut);
    else
      w->sig_close.connect(sig_shut_all);
    if (e->sht) {
      e->sht->disconnect(w->sl_do_shut);
      e->sht->connect(nw->sl_do_shut);
    }
  }
  for (auto& e : entries)
    if (e->win && e->sht)
      e->sht->connect(e->win->sl_do_shut);
  if (sht) {
    sht->disconnect(nw->sl_do_shut);
    sht->connect(nw->sl_do_shut);
    sht->connect(sig_shut_all);
  } else {
    nw->sig_close.connect(sig_shut_all);
  }
  auto e = std::make_unique<winexit_type>();
  e->win = nw;
  e->sht = sht;
  entries.push_back(std::move(e));
}

void wShutSync::add_win(PtrGuarded<wWindow> const& win, Signal& sht) { add(win, &sht); }

void wShutSync::add_esc(PtrGuarded<wWindow> const& win) { add(win, nullptr); }

void wShutSync::add_sht(winexit_type* e, Signal& sht) {
  if (!e || !e->win || added(sht))
    return;
  wWindow* ew = e->win;
  for (auto& f : entries) {
    wWindow* fw = f->win;
    if (!fw)
      continue;
    sht.connect(fw->sl_do_shut);
    if (f->sht) {
      f->sht->disconnect(fw->sl_do_shut);
      f->sht->connect(ew->sl_do_shut);
    }
  }
  for (auto& f : entries)
    if (f->win && f->sht)
      f->sht->connect(f->win->sl_do_shut);
  sht.disconnect(ew->sl_do_shut);
  sht.connect(ew->sl_do_shut);
  sht.connect(sig_shut_all);
  e->sht = &sht;
}

wShutSync::winexit_type* wShutSync::find_win(Fl_Widget& w) {
  for (auto& e : entries) {
    wWindow* win = e->win;
    if (win && (&w == win || win->contains(&w)))
      return e.get();
  }
  return nullptr;
}

void wShutSync::clear_sync() {
  for (auto& e : entries)
    if (e->win && e->sht)
      disconnect(*e->sht);
  entries.clear();
}

void wShutSync::escape_cross_connect(wWindow& a, wWindow& b) {
  a.sig_close.connect(b.sl_do_shut);
  b.sig_close.connect(a.sl_do_shut);
}

void wShutSync::disconnect(Signal& s) {
  for (auto& e : entries)
    if (e->win)
      s.disconnect(e->win->sl_do_shut);
  s.disconnect(sig_shut_all);
}

bool wShutSync::added(PtrGuarded<wWindow> const& win) const {
  for (auto& e : entries)
    if (e->win && (wWindow*)e->win == (wWindow*)win)
      return true;
  return false;
}

bool wShutSync::added(Signal& s) const {
  for (auto& e : entries)
    if (e->sht == &s)
      return true;
  return false;
}
