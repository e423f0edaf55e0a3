// Mouse-mode navigation: which GL window operation a drag, the arrow keys
// and the reset button drive in each mouse mode, the cursor, and the click
// that gives the other selected views the clicked view's transformation.
#include "skorvat2/viewbase_tools.h"

#include "wincxx/wincxxdbg.h"
#include "wincxx/wkeyboardhandle.h"
#include "wincxx/wmousehandle.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace {

// Links and unlinks signals between the mouse and keyboard handles and the GL window, so that the
// radio value decides what a drag does. navigation_init comes first: it makes zoom_rect, which
// on_radio uses, and the rotate links. on_radio cuts the old mode's links and adds the new ones.
// Sync suspends this for one click: on_sync_prepare cuts the links, and on_sync, called at the
// release, restores them through on_radio.
Ptr<wMouseHandle> mouse_of(wGlWindow* g) {
  return g ? wGetHandle<wMouseHandle>(g->handles) : Ptr<wMouseHandle>();
}

Ptr<wKeyboardHandle> keys_of(wGlWindow* g) {
  return g ? wGetHandle<wKeyboardHandle>(g->handles) : Ptr<wKeyboardHandle>();
}

template <class F>
void each_arrow(wKeyboardHandle& k, F f) {
  for (Signal2<double, double>* s : {&k.sig_right, &k.sig_left, &k.sig_down, &k.sig_up})
    f(*s);
}

// The GL window slot that mode drives; null for modes without one.
SigSlotBase const* mode_slot(wGlWindow& g, int mode) {
  // Modes 1 (selection) and 41 (zoom rectangle) give null, so on_radio links no arrow key to a
  // movement in them.
  switch (mode) {
    case 2: return &g.sl_rot;
    case 3: return &g.sl_trans;
    case 4: return &g.sl_zoom;
    case 5: return &g.sl_aspect;
    default: return nullptr;
  }
}

}  // namespace

// The wiring of the rotate mode plus what every mode keeps: the wheel zooms,
// drags and the wheel redraw, a press sets the redraw mode of a drag.
void gToolBoxDefault::navigation_init() {
  // Precondition: the GL window exists, as g is used below without a test.
  wGlWindow* g = gl();
  zoom_rect = new wGlZoomRect;
  zoom_rect->sig_trans.connect(g->sl_trans);
  zoom_rect->sig_zoom.connect(g->sl_zoom);
  // The redraw hangs on sig_zoom; sig_trans gets no redraw link of its own.
  zoom_rect->sig_zoom.connect(g->sl_redraw);
  if (Ptr<wMouseHandle> m = mouse_of(g)) {
    m->sig_filter.connect(sl_mouse);
    m->sig_drag_sense.connect(g->sl_rot);
    m->sig_wheel.connect(g->sl_zoom);
    m->sig_drag_sense.connect(g->sl_redraw);
    m->sig_wheel.connect(g->sl_redraw);
    m->sig_push.connect(g->sl_redraw_mode);
    m->sig_release.connect(g->sl_flush);
  }
  if (Ptr<wKeyboardHandle> k = keys_of(g)) {
    each_arrow(*k, [&](Signal2<double, double>& s) { s.connect(g->sl_rot); });
    each_arrow(*k, [&](Signal2<double, double>& s) { s.connect(g->sl_redraw); });
  }
}

// Each signal here must match the one used when connecting: sl_trans hangs on sig_drag, the other
// three on sig_drag_sense. With the wrong pair the old mode's link would stay. The wheel and
// redraw links are left alone.
void gToolBoxDefault::unwire_drags(wMouseHandle& m) {
  wGlWindow* g = gl();
  m.sig_drag_sense.disconnect(g->sl_rot);
  m.sig_drag.disconnect(g->sl_trans);
  m.sig_drag_sense.disconnect(g->sl_zoom);
  m.sig_drag_sense.disconnect(g->sl_aspect);
}

void gToolBoxDefault::unwire_arrows(wKeyboardHandle& k) {
  wGlWindow* g = gl();
  // Modes 2 to 5 are exactly those with a slot, so the dereference never meets null. A mode added
  // to mode_slot must be covered here too, or its arrow links would pile up.
  for (int mode = 2; mode <= 5; ++mode)
    each_arrow(k, [&](Signal2<double, double>& s) { s.disconnect(*mode_slot(*g, mode)); });
}

void gToolBoxDefault::on_radio() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_radio\n");
  wGlWindow* g = gl();
  if (!g || !wid || !wid->ok())
    return;
  int mode = wid->radio->value();
  if (Ptr<wMouseHandle> m = mouse_of(g)) {
    wGlMultiSelect* s = g->multi_select.get();
    if (s) {
      wid->bt_sync->activate();
      s->on_vselect_mode(false);
    }
    // Everything is cut whatever mode was active, so no old link is left and choosing the same
    // mode again does not double one.
    unwire_drags(*m);
    m->sig_rect.disconnect(zoom_rect->sl_rect_drag);
    m->sig_rect_done.disconnect(zoom_rect->sl_rect);
    g->sig_gl_post_draw.disconnect(zoom_rect->sl_gl_draw_rect);
    if (mode == 1) {
      if (s)
        s->on_vselect_mode(true);
      wid->bt_sync->deactivate();
    } else if (mode == 3) {
      m->sig_drag.connect(g->sl_trans);
    } else if (mode == 41) {
      // Going from 2 to 41, sl_rot has been cut above and the rectangle's three links are made
      // here; the arrows then lose sl_rot and get nothing in its place.
      m->sig_rect.connect(zoom_rect->sl_rect_drag);
      m->sig_rect_done.connect(zoom_rect->sl_rect);
      g->sig_gl_post_draw.connect(zoom_rect->sl_gl_draw_rect);
    } else if (SigSlotBase const* slot = mode_slot(*g, mode)) {
      m->sig_drag_sense.connect(*slot);
    }
  }
  if (Ptr<wKeyboardHandle> k = keys_of(g)) {
    unwire_arrows(*k);
    if (SigSlotBase const* slot = mode_slot(*g, mode))
      each_arrow(*k, [&](Signal2<double, double>& s) { s.connect(*slot); });
  }
}

void gToolBoxDefault::on_reset() {
  // Zero means no usable radio group. It matches no case, so reset then does nothing, as in modes
  // 1 and 41.
  int mode = wid && wid->ok() ? wid->radio->value() : 0;
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_reset() %i\n", mode);
  wGlWindow* g = gl();
  if (!g)
    return;
  switch (mode) {
    case 2: g->on_rot_default(); break;
    case 3: g->on_trans_default(); break;
    case 4: g->on_zoom_default(); break;
    case 5: g->on_aspect_default(); break;
    default: break;
  }
}

void gToolBoxDefault::on_mouse(int event, bool&) {
  if (event == FL_ENTER) {
    bool rect = wid && wid->ok() && wid->radio->value() == 41;
    fl_cursor(rect ? FL_CURSOR_CROSS : FL_CURSOR_HAND, FL_BLACK, FL_WHITE);
  } else if (event == FL_LEAVE) {
    fl_cursor(FL_CURSOR_DEFAULT, FL_BLACK, FL_WHITE);
  }
}

void gToolBoxDefault::on_sync_prepare() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_sync_prepare()\n");
  wGlWindow* g = gl();
  if (!g || !wid || !wid->ok())
    return;
  wGlMultiSelect* s = g->multi_select.get();
  // The toggle is already released here, so the normal wiring of the current mode comes back.
  if (wid->bt_sync->value() == 0) {
    wid->rb_sel->activate();
    if (s)
      s->on_vsync_clickmode();
    on_radio();
    return;
  }
  wid->rb_sel->deactivate();
  if (s)
    s->on_vsync_clickmode();
  if (Ptr<wMouseHandle> m = mouse_of(g)) {
    // With drags and arrows unlinked, the click cannot turn or shift the view; the wheel stays
    // linked. The next release calls on_sync.
    unwire_drags(*m);
    m->sig_release.connect(sl_sync);
  }
  if (Ptr<wKeyboardHandle> k = keys_of(g))
    unwire_arrows(*k);
}

void gToolBoxDefault::on_sync() {
  wDbgPrintf("glviewer2", "gToolBoxDefault::on_sync()\n");
  wGlWindow* g = gl();
  if (!g || !wid || !wid->ok())
    return;
  // The link serves a single release, so it is cut before anything else.
  if (Ptr<wMouseHandle> m = mouse_of(g))
    m->sig_release.disconnect(sl_sync);
  wid->rb_sel->activate();
  wid->bt_sync->value(0);
  // on_radio reads the radio's present value, so the mode need not be remembered across the sync.
  on_radio();
  g->on_redraw();
}
