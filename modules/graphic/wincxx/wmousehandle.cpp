/*
 * Turns FLTK mouse events into signals. Each event is first offered to sig_filter, whose listeners
 * may claim it; otherwise the signal of its kind is emitted. A push sets the anchor that on_drag
 * measures from, drags stretch a rectangle from it, and the release reports that rectangle and
 * closes it.
 */
#include "wincxx/wmousehandle.h"
#include "wincxx/wsense.h"

#include <FL/Fl.H>
#include <algorithm>
#include <cstdlib>

wMouseHandle::wMouseHandle()
    : lastpos{0, 0},
      pushpos{0, 0},
      delta_from_pushpos(false),
      rect{0, 0, -1, -1},
      sense_drag(1.0),
      sense_wheel(4.0),
      sl_sense(this, &wMouseHandle::on_sense) {
  std::string level = macro_level();
  macro_register(sig_drag, (level + "mouse/sig_drag").c_str());
  macro_register(sig_drag_sense, (level + "mouse/sig_drag_sense").c_str());
  macro_register(sig_wheel, (level + "mouse/sig_wheel").c_str());
}

void wMouseHandle::handle(Fl_Widget* w, int event) {
  switch (event) {
  case FL_PUSH: case FL_RELEASE: case FL_ENTER: case FL_LEAVE:
  case FL_DRAG: case FL_MOVE: case FL_MOUSEWHEEL: {
    bool claimed = false;
    // A claimed event goes no further: a claimed push, for example, leaves lastpos and pushpos as
    // they were.
    sig_filter(event, claimed);
    if (claimed) {
      handled = true;
      return;
    }
    break;
  }
  default:
    return;
  }
  int x = Fl::event_x(), y = Fl::event_y();
  switch (event) {
  case FL_PUSH:
    sig_push();
    // Set after sig_push, so its listeners still see the previous positions.
    lastpos = pushpos = pos_type{x, y};
    break;
  case FL_RELEASE:
    sig_release();
    // A width of -1 means no drag since the last release, so a plain click reports nothing; a
    // straight vertical drag has width 0 and is reported.
    if (rect.w >= 0)
      sig_rect_done(rect);
    rect.w = -1;
    break;
  case FL_ENTER:
    sig_enter();
    break;
  case FL_LEAVE:
    sig_leave();
    break;
  case FL_DRAG:
    on_drag(w, x, y);
    break;
  case FL_MOVE:
    sig_move(x, w->h() - y);
    break;
  case FL_MOUSEWHEEL:
    sig_wheel(Fl::event_dx() * sense_wheel / 100, Fl::event_dy() * sense_wheel / 100);
    break;
  }
  handled = true;
}

void wMouseHandle::on_drag(Fl_Widget* w, int x, int y) {
  // Pushed at x 10 and dragged to 20 and then 40 in a widget 100 wide, dx is 0.1 and 0.2 from
  // lastpos, but 0.1 and 0.3 from pushpos. Here dy still grows downward.
  pos_type r = delta_from_pushpos ? pushpos : lastpos;
  double dx = double(x - r.x) / w->w();
  double dy = double(y - r.y) / w->h();
  sig_drag_sense(sense_drag * dx, sense_drag * dy);
  sig_drag(dx, dy);
  lastpos = pos_type{x, y};
  // The rectangle is reported with y growing upward.
  int H = w->h();
  // With H 100, a push at y 80 and a drag to y 30 give yp 20 and yc 70: the rectangle starts at 20
  // and is 50 high.
  int yc = H - y, yp = H - pushpos.y;
  rect = wRectT<int>{std::min(x, pushpos.x), std::min(yc, yp), std::abs(x - pushpos.x),
                     std::abs(yc - yp)};
  sig_rect(rect);
}

void wMouseHandle::set_senseobj(LuaObj const& t) {
  wSenseBind(t, {{"sense_drag", &sense_drag}, {"sense_wheel", &sense_wheel}}, w_sense,
             sl_sense, true);
}

void wMouseHandle::on_sense() {
  wSenseRead(w_sense, {{"sense_drag", &sense_drag}, {"sense_wheel", &sense_wheel}});
}
