// Mouse handle: pushes, drags, drag rectangles, moves and wheel turns as signals.
#pragma once

#include "wincxx/whandle.h"
#include "wincxx/wrect.h"

class wMouseHandle : public wHandle {
public:
  wMouseHandle();
  void handle(Fl_Widget* w, int event) override;

  void set_senseobj(LuaObj const& t);
  void on_sense();
  void sig_drag_send_delta_from_pushpos(bool on) { delta_from_pushpos = on; }

  struct pos_type {
    int x, y;
  };
  // Moves along with each drag, while pushpos stays at the push.
  pos_type lastpos;
  pos_type pushpos;
  bool delta_from_pushpos;
  // Open while w is 0 or more; the other fields keep their old values once it is closed.
  wRectT<int> rect;
  Ptr<LuaObjRef> w_sense;
  double sense_drag;
  // In hundredths: at 4.0 a wheel step of 1 is sent as 0.04.
  double sense_wheel;
  Slot<wMouseHandle> sl_sense;

  // The bool arrives false; a listener sets it to claim the event.
  Signal2<int, bool&> sig_filter;
  Signal2<int, int> sig_move;
  // Fractions of the widget's width and height, unscaled; sig_drag_sense is emitted just before
  // with the scaled pair.
  Signal2<double, double> sig_drag;
  Signal2<double, double> sig_drag_sense;
  Signal sig_enter, sig_leave, sig_push, sig_release;
  Signal2<double, double> sig_wheel;
  Signal1<wRectT<int>> sig_rect;
  Signal1<wRectT<int>> sig_rect_done;

private:
  void on_drag(Fl_Widget* w, int x, int y);
};
