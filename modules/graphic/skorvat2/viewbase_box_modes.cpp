// The view-base toolbox's mouse modes: what drags, presses, releases and
// the arrow keys drive in the plane, light and shrink modes, the spotlight rays
// while a button is held, and the radio toolbox's reset in shrink mode.
#include "skorvat2/viewbase_box.h"

#include "skorvat2/glv2viewer.h"
#include "wincxx/wincxxdbg.h"

int gToolBoxViewbase::mode() const { return _w && _w->radio ? _w->radio->value() : 0; }

// Every mode's connections are undone first, so a mode other than the three
// of this toolbox leaves them all off.
void gToolBoxViewbase::on_radio() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_radio()\n");
  wGlWindow* g = gl();
  if (!g || !_plane_navi)
    return;
  if (Ptr<wMouseHandle> m = wGetHandle<wMouseHandle>(g->handles)) {
    unwire_mouse(*g, m);
    on_spotlight_off();
    wire_mouse(*g, m);
  }
  if (Ptr<wKeyboardHandle> k = wGetHandle<wKeyboardHandle>(g->handles)) {
    vbEachArrow(*k, [&](Signal2<double, double>& s) { s.disconnect(sig_shrink); });
    if (mode() == 11)
      vbEachArrow(*k, [&](Signal2<double, double>& s) { s.connect(sig_shrink); });
  }
  if (!g->sig_gl_camera.find(_light->sl_gl_spotlight) && flag("light.rays"))
    g->sig_gl_camera.connect(_light->sl_gl_spotlight);
}

void gToolBoxViewbase::unwire_mouse(wGlWindow& g, Ptr<wMouseHandle> const& m) {
  plane_drag_disconnect(m);
  m->sig_drag_sense.disconnect(sig_shrink);
  m->sig_drag_sense.disconnect(sl_shrink_changed);
  m->sig_drag_sense.disconnect(_light->sl_light);
  m->sig_push.disconnect(sl_spotlight_on);
  m->sig_release.disconnect(sl_spotlight_off);
  m->sig_release.disconnect(g.sl_redraw);
  g.sig_gl_camera.disconnect(_light->sl_gl_spotlight);
}

// The plane follows the drag by its edit mode; the light follows it too,
// and its rays show from press to release.
void gToolBoxViewbase::wire_mouse(wGlWindow& g, Ptr<wMouseHandle> const& mp) {
  wMouseHandle& m = *mp;
  switch (mode()) {
    case 10:
      // A viewer without a plane (nothing loaded yet) has nothing to drag;
      // the mode is wired anew once a plane comes.
      if (!flag("have_plane"))
        break;
      plane_drag_connect(mp);
      _plane_navi->set_axis_mn();
      break;
    case 11:
      m.sig_drag_sense.connect(sig_shrink);
      m.sig_drag_sense.connect(sl_shrink_changed);
      break;
    case 12:
      m.sig_drag_sense.connect(_light->sl_light);
      g.sig_gl_camera.disconnect(_light->sl_gl_light);
      g.sig_gl_camera.connect(_light->sl_gl_light);
      g.sig_gl_camera.connect(_light->sl_gl_spotlight);
      m.sig_push.connect(sl_spotlight_on);
      m.sig_release.connect(sl_spotlight_off);
      m.sig_release.disconnect(g.sl_flush);
      m.sig_release.connect(g.sl_flush);
      break;
    default:
      break;
  }
}

void gToolBoxViewbase::on_reset() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_reset() %i\n", mode());
  if (mode() == 11)
    sig_shrink_reset();
}
