// The rubber-band zoom rectangle and the per-view multi-select with its
// frames (select mode, click mode, selected views).
#include <FL/Enumerations.H>
#include <FL/gl.h>

#include "wincxx/wgltransform.h"
#include "wincxx/wglwindow.h"
#include "wincxx/wincxxdbg.h"

// A negative w means that there is no rectangle to draw. A widget size of 0 means that no view has
// been drawn yet.
wGlZoomRect::wGlZoomRect()
    : x(0), y(0), w(-1), h(-1), viewport{0, 0, 0, 0}, widget_w(0), widget_h(0), view_zoom(1),
      view_sense(1),
      sl_rect_drag(this, &wGlZoomRect::on_rect_drag), sl_rect(this, &wGlZoomRect::on_rect),
      sl_gl_draw_rect(this, &wGlZoomRect::on_gl_draw_rect) {}

// Only stores the rectangle. on_gl_draw_rect shows it and notes the view's measures, and on_rect
// turns both into a move and a zoom.
void wGlZoomRect::on_rect_drag(wRectT<int> r) {
  x = r.x;
  y = r.y;
  w = r.w;
  h = r.h;
}

void wGlZoomRect::on_gl_draw_rect() {
  wDbgPrintf("OpenGL", "wGlZoomRect::on_gl_draw_rect()\n");
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  // Noted even without a rectangle, because on_rect runs outside the drawing and needs the
  // viewport and the view's factors.
  for (int k = 0; k < 4; ++k) viewport[k] = vp[k];
  if (wGlWindow const* v = wGlWindow::drawing_view) {
    widget_w = v->widget->w();
    widget_h = v->widget->h();
    view_zoom = v->zoom_factor;
    view_sense = v->sense_factor;
  }
  if (w < 0)
    return;
  wGlTransform t;
  t.gl_matrix_update();
  double cx[4] = {double(x), double(x + w), double(x + w), double(x)};
  double cy[4] = {double(y), double(y), double(y + h), double(y + h)};
  wGlVector3 p[4];
  // The corners are window positions, taken back through the current GL matrices. The rectangle
  // thus stays under the mouse however the model is turned or scaled.
  for (int k = 0; k < 4; ++k) t.transform_win2obj(wGlVector3(cx[k], cy[k], 0), p[k]);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0.1f);
  glEnable(GL_BLEND);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4d(0.5, 0.5, 0.5, 0.35);
  glBegin(GL_POLYGON);
  // The index wraps, so the fifth vertex repeats the first.
  for (int k = 0; k < 5; ++k) glVertex3d(p[k % 4].x, p[k % 4].y, p[k % 4].z);
  glEnd();
  glDisable(GL_BLEND);
  glColor3d(0, 0, 0);
}

// The rectangle's centre moves to the viewport's centre and the zoom grows by
// the ratio of the viewport to the rectangle, so that the rectangle's
// relatively larger side fills the view.
void wGlZoomRect::on_rect(wRectT<int>) {
  double Wv = viewport[2], Hv = viewport[3];
  // A rectangle without area would zoom without bound: the release is ignored.
  if (w <= 0 || h <= 0 || Wv <= 0 || Hv <= 0) {
    w = -1;
    return;
  }
  // The smaller ratio keeps the whole rectangle visible: 100 x 200 in a 400 x 400 viewport gives
  // min(4, 2) = 2.
  double ratio = Hv / h < Wv / w ? Hv / h : Wv / w;
  // Distance in pixels from the rectangle's centre to the viewport's: x = 50 and w = 100 in a
  // viewport 400 wide at 0 give 200 - 100 = 100.
  double off_x = viewport[0] + Wv * 0.5 - (x + w * 0.5);
  double off_y = viewport[1] + Hv * 0.5 - (y + h * 0.5);
  // Before any drawing the viewport stands for the widget.
  double W = widget_w > 0 ? widget_w : Wv, H = widget_h > 0 ? widget_h : Hv;
  // Dividing by the sense factor takes it out of the move; a factor of 0 or less counts as 1,
  // which also keeps the division defined.
  double k = view_sense > 0 ? 1 / view_sense : 1;
  // Cleared before the signals, so that a redraw they cause shows no rectangle. The ratio and
  // offsets are already computed.
  w = -1;
  // The move is a fraction of the widget's size, with y reversed: 100 pixels of 400 at sense 1 are
  // sent as 0.25.
  sig_trans(k * off_x / W, -k * off_y / H);
  // Sent as an increment: added to view_zoom it gives view_zoom * ratio.
  sig_zoom(0, view_zoom * (ratio - 1));
}

wGlMultiSelect::wGlMultiSelect(wGlWindow* v)
    : view(v), left(0), right(0), bottom(0), top(0), inside(false),
      sl_enter(this, &wGlMultiSelect::on_enter), sl_leave(this, &wGlMultiSelect::on_leave),
      sl_overlay(this, &wGlMultiSelect::on_overlay), select_mode_on(false), click_mode(false),
      sl_vselect_mode(this, &wGlMultiSelect::on_vselect_mode),
      sl_vsync_clickmode(this, &wGlMultiSelect::on_vsync_clickmode) {
  // The overlay slot is connected for good, whatever the modes; on_overlay decides what to draw. v
  // must not be null.
  view->sig_gl_overlay.connect(sl_overlay);
}

// The slots disconnected here belong to the view, not to this object, so they would stay on the
// clip handle's signals after it is gone.
wGlMultiSelect::~wGlMultiSelect() {
  if (Ptr<wMouseHandleClip> const& c = view->clip_handle) {
    c->sig_enter.disconnect(view->sl_redraw_overlay, false);
    c->sig_leave.disconnect(view->sl_redraw_overlay, false);
    c->sig_release.disconnect(view->sl_vselected, false);
    c->sig_release.disconnect(view->sl_redraw, false);
    c->sig_release.disconnect(view->sl_vsync, false);
  }
}

// Everything is disconnected first, so repeated calls do not connect a slot twice. Click mode wins
// over select mode: with both on, a release reaches only sl_vsync.
void wGlMultiSelect::reconnect_click() {
  wMouseHandleClip* c = view->clip_handle.p;
  if (!c)
    return;
  c->sig_release.disconnect(view->sl_vsync, false);
  c->sig_release.disconnect(view->sl_vselected, false);
  c->sig_release.disconnect(view->sl_redraw, false);
  if (click_mode) {
    c->sig_release.connect(view->sl_vsync, false);
  } else if (select_mode_on) {
    c->sig_release.connect(view->sl_vselected, false);
    c->sig_release.connect(view->sl_redraw, false);
  }
}

void wGlMultiSelect::reconnect_enter_leave() {
  wMouseHandleClip* c = view->clip_handle.p;
  // Without a clip handle the mode flags are still set, but nothing is connected until a later
  // mode change finds one.
  if (!c)
    return;
  c->sig_enter.disconnect(sl_enter, false);
  c->sig_leave.disconnect(sl_leave, false);
  c->sig_enter.disconnect(view->sl_redraw_overlay, false);
  c->sig_leave.disconnect(view->sl_redraw_overlay, false);
  // Either mode needs to know whether the pointer is inside, and needs the overlay redrawn when
  // that changes.
  if (select_mode_on || click_mode) {
    c->sig_enter.connect(sl_enter, false);
    c->sig_leave.connect(sl_leave, false);
    c->sig_enter.connect(view->sl_redraw_overlay, false);
    c->sig_leave.connect(view->sl_redraw_overlay, false);
  }
}

void wGlMultiSelect::select_mode(bool mode) {
  // Set before the two calls below, which choose their connections by it.
  select_mode_on = mode;
  reconnect_enter_leave();
  reconnect_click();
}

void wGlMultiSelect::sync_clickmode() {
  // A toggle, not a set: views that differ in click mode still differ after on_vsync_clickmode has
  // reached them all.
  click_mode = !click_mode;
  reconnect_enter_leave();
  reconnect_click();
}

// Starts at the head of the list, so a signal received by one view switches each linked view that
// has a multi-select, this one included.
void wGlMultiSelect::on_vselect_mode(bool mode) {
  for (wGlWindow* v = view->head(); v; v = v->next)
    if (v->multi_select)
      v->multi_select->select_mode(mode);
}

void wGlMultiSelect::on_vsync_clickmode() {
  for (wGlWindow* v = view->head(); v; v = v->next)
    if (v->multi_select)
      v->multi_select->sync_clickmode();
}

// Insets of the frame as fractions of the widget's size; without a widget, 1 stands in to keep the
// divisions defined.
void wGlMultiSelect::calc_border() {
  Fl_Gl_Window* wid = view->widget;
  double W = wid ? wid->w() : 1, H = wid ? wid->h() : 1;
  int vw = view->vw(), vh = view->vh();
  int L = vw * (view->vic() - 1), T = vh * (view->vir() - 1);
  left = right = 1 / W;
  bottom = top = 1 / H;
  // A view in the first column or row gets a double inset at the widget's rim: with W = 400, left
  // is 2/400 = 0.005 instead of 0.0025.
  if (L == 0)
    left *= 2;
  if (T == 0)
    top *= 2;
  if (W == L + vw + 1)
    right *= 2;
  if (H == T + vh)
    bottom *= 2;
}

void wGlMultiSelect::draw_border() {
  wDbgPrintf("OpenGL", "wGlMultiSelect::draw_border()\n");
  // Recomputed for each frame drawn, since the widget's size and the view's place in the grid may
  // have changed. The caller sets the colour beforehand.
  calc_border();
  glBegin(GL_LINE_LOOP);
  glVertex3d(left, bottom, 0);
  glVertex3d(1 - right, bottom, 0);
  glVertex3d(1 - right, 1 - top, 0);
  glVertex3d(left, 1 - top, 0);
  glEnd();
}

void wGlMultiSelect::on_overlay() {
  // The hover frame takes precedence over the selection frame, so a selected view under the
  // pointer shows yellow, and black again once the pointer leaves.
  if (inside && select_mode_on) {
    gl_color(FL_YELLOW);
    draw_border();
  } else if (view->vselected) {
    gl_color(FL_BLACK);
    draw_border();
  }
  // Drawn last along the same lines, so that red covers a yellow or black frame.
  if (inside && click_mode) {
    gl_color(FL_RED);
    draw_border();
  }
}
