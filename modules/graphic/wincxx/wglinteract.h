// Interaction objects of the GL window: the mouse handle clipped to one
// view, the rubber-band zoom rectangle and the per-view multi-select.
#pragma once

#include "wincxx/wmousehandle.h"
#include "wincxx/wrect.h"

class wGlWindow;

// Passes events on only while the pointer is inside its view's rectangle;
// crossing the border emits enter and leave.
class wMouseHandleClip : public wMouseHandle {
public:
  explicit wMouseHandleClip(wGlWindow* v) : view(v), inside(false), click_synced(false) {}
  void handle(Fl_Widget* widget, int event) override;

  wGlWindow* view;
  bool inside;
  // Set while a release synchronised the views: the selection slot that the
  // synchronisation connects during that same release must not toggle.
  bool click_synced;
};

class wGlZoomRect {
public:
  wGlZoomRect();
  wGlZoomRect(wGlZoomRect const&) = delete;
  wGlZoomRect& operator=(wGlZoomRect const&) = delete;
  void on_rect_drag(wRectT<int> r);
  void on_rect(wRectT<int> r);
  void on_gl_draw_rect();

  int x, y, w, h;
  double viewport[4];
  // Size of the widget, zoom and sensitivity of the view, read with the
  // viewport at the last drawing: the window takes translations as
  // fractions of its widget scaled by the sensitivity, and adds zoom
  // increments.
  int widget_w, widget_h;
  double view_zoom, view_sense;
  Slot1<wGlZoomRect, wRectT<int>> sl_rect_drag;
  Slot1<wGlZoomRect, wRectT<int>> sl_rect;
  Slot<wGlZoomRect> sl_gl_draw_rect;
  Signal2<double, double> sig_trans;
  Signal2<double, double> sig_zoom;
};

class wGlMultiSelect {
public:
  explicit wGlMultiSelect(wGlWindow* v);
  ~wGlMultiSelect();
  wGlMultiSelect(wGlMultiSelect const&) = delete;
  wGlMultiSelect& operator=(wGlMultiSelect const&) = delete;

  void select_mode(bool mode);
  void sync_clickmode();
  void reconnect_click();
  void reconnect_enter_leave();
  void calc_border();
  void draw_border();
  void on_enter() { inside = true; }
  void on_leave() { inside = false; }
  void on_overlay();
  void on_vselect_mode(bool mode);
  void on_vsync_clickmode();

  wGlWindow* view;
  double left, right, bottom, top;
  bool inside;
  Slot<wGlMultiSelect> sl_enter, sl_leave, sl_overlay;
  bool select_mode_on;
  bool click_mode;
  Slot1<wGlMultiSelect, bool> sl_vselect_mode;
  Slot<wGlMultiSelect> sl_vsync_clickmode;
};
