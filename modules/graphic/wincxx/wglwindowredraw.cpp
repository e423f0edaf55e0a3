// Redraw requests of the GL window: invalidation, the interaction between a
// mouse press and its release in the three redraw modes, and the multi-view
// sequence drawn one view per idle call.
#include "wincxx/wglwindow.h"
#include "wincxx/wincxxdbg.h"
#include "wincxx/wwindow.h"

// Mode 0 renews the cached drawing on every change, also while a button is
// held; mode 1 keeps replaying it until the release; mode 2 draws reduced.
void wGlWindow::invalidate_flags() {
  if (!interaction_active) {
    list_valid = false;
    return;
  }
  invalidated_while_active = true;
  switch (redraw_mode) {
    case 0:
      list_valid = false;
      break;
    case 1:
      list_valid = true;
      break;
    case 2:
      reduced = true;
      break;
    default:
      break;
  }
}

void wGlWindow::on_invalidate() {
  invalidate_flags();
  if (view_index == 1)
    for (wGlWindow* v = next; v; v = v->next) v->invalidate_flags();
}

void wGlWindow::on_invalidate_redraw() {
  on_invalidate();
  request_redraw();
}

void wGlWindow::on_redraw() {
  if (interaction_active) {
    redrawn_while_active = true;
    if (redraw_mode == 2)
      reduced = true;
  }
  request_redraw();
}

void wGlWindow::on_redraw_overlay() {
  if (next)
    request_redraw();
}

void wGlWindow::on_redraw_mode() { interaction_active = true; }

void wGlWindow::on_flush() {
  interaction_active = false;
  if (invalidated_while_active) {
    invalidated_while_active = false;
    redrawn_while_active = false;
    if (redraw_mode > 0) {
      list_valid = false;
      reduced = false;
      request_redraw();
    }
  } else if (redrawn_while_active) {
    redrawn_while_active = false;
    if (redraw_mode > 0) {
      reduced = false;
      request_redraw();
    }
  }
}

// Every redraw request passes the multi-view gate: while a sequence waits
// for the idle calls, they draw instead.
void wGlWindow::request_redraw() {
  if (!multiview_idle_redraw_connect() || !widget)
    return;
  widget->damage(1);
  widget->redraw();
}

void wGlWindow::connect_idle_redraw() {
  wDbgPrintf("wincxxgl", "connect sig_idle -> sl_idle_redraw\n");
  wConnectIdle(true);
  sig_idle.connect(sl_idle_redraw);
}

bool wGlWindow::multiview_idle_redraw_connect() {
  if (!scene || scene->multiview_n() == 0)
    return true;
  if (scene->multiview_n() != scene->multiview_i())
    return true;
  if (sig_idle.find(sl_idle_redraw))
    return true;
  connect_idle_redraw();
  return false;
}

bool wGlWindow::multiview_idle_redraw_in_process() {
  return scene && scene->multiview_n() != 0 && sig_idle.find(sl_idle_redraw);
}

void wGlWindow::on_projection_multiview() {
  if (scene && scene->multiview_n() != 0 && !sig_idle.find(sl_idle_redraw))
    connect_idle_redraw();
}

// The slot lets go on the call that schedules the last view. With one view
// that call is the first: the sequence ends instead of redrawing forever.
void wGlWindow::on_idle_redraw() {
  if (!scene)
    return;
  int n = scene->multiview_n(), i = scene->multiview_i();
  if (n == 0 || n == i + 1 || (n == 1 && i == 1)) {
    wDbgPrintf("wincxxgl", "idle: disconnect\n");
    sl_idle_redraw.disconnect();
    if (!sig_idle.isconnected()) {
      wConnectIdle(false);
      wDbgPrintf("wincxxgl", "sig_idle disabled\n");
    }
  }
  wDbgPrintf("wincxxgl", "idle: on_redraw() i: %i\n", i);
  if (!widget)
    return;
  widget->damage(1);
  widget->redraw();
}
