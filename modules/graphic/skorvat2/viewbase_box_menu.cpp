// The "View" menu of the view-base toolbox: its entries with their keys,
// conditions and shortcuts, and how the toolbox builds, wires, switches and
// refreshes it.
#include "skorvat2/viewbase_box_menu.h"

#include "skorvat2/glv2assert.h"
#include "skorvat2/glv2viewer.h"
#include "skorvat2/viewbase_box.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Enumerations.H>

mToolBoxViewbase::mToolBoxViewbase(gToolBoxViewbase const& tb)
    : view(*this, "View", 0),
      plane(*this, "Plane...", 0, 0),
      hide_plane(tb.key("plane.gui.hide"), *this, "Hide Plane", FL_ALT + 'p'),
      plane_cut(tb.key("plane.gui.cut"), *this, "Plane Cut", 0),
      plane_cut_smooth(tb.key("plane_cut_smooth"), *this, "Plane Cut smooth", 0),
      light_on(tb.key("light.light_on"), *this, "Light On", 0),
      hide_title(tb.key("win_gl_status.gl_hide_title"), *this, "Hide Title", 0),
      // A key of its own: one shared with "Hide Plane" would hide the plane
      // or the legend depending on which entry is usable. Alt+L is taken by
      // "Hide Labels"; G is the next letter of the word.
      hide_legend(tb.key("hide_legend"), *this, "Hide Legend", FL_ALT + 'g'),
      hide_box(tb.key("hide_box"), *this, "Hide Box", FL_ALT + 'b'),
      hide_labels(tb.key("frame.hide_labels"), *this, "Hide Labels", FL_ALT + 'l'),
      hide_tics(tb.key("frame.hide_tics"), *this, "Hide Tics", FL_ALT + 't'),
      shrink(tb.key("shrink"), *this, "Shrink", 0),
      settings(*this, "Settings...", 0, 0),
      view_end(view) {
  hide_legend.set_activeobj(tb.key("win_gl_status.have_legend"));
  light_on.set_activeobj(tb.key("have_light"));
  plane.set_activeobj(tb.key("have_plane"));
  plane_cut.set_activeobj(tb.key("have_plane"));
  plane_cut_smooth.set_activeobj(tb.key("have_plane"));
  plane_cut_smooth.set_activeobj(tb.key("have_plane_cut_smooth"));
  hide_plane.set_activeobj(tb.key("have_plane"));
  shrink.set_activeobj(tb.key("have_shrink"));
}

mToolBoxViewbase::~mToolBoxViewbase() = default;

std::vector<wMenuItem*> mToolBoxViewbase::switched() {
  return {&plane,      &hide_plane,  &plane_cut,   &plane_cut_smooth,
          &light_on,   &hide_title,  &hide_legend, &hide_box,
          &hide_labels, &hide_tics,  &shrink};
}

std::vector<wMenuItemCheck*> mToolBoxViewbase::checks() {
  return {&hide_plane,  &plane_cut, &plane_cut_smooth, &light_on, &hide_title,
          &hide_legend, &hide_box,  &hide_labels,      &hide_tics, &shrink};
}

void gToolBoxViewbase::g_mnu_create(wMenu& menu) {
  menu.append(_m.make(menu, *this), "");
  for (const char* e : {"View/Light On", "View/Shrink", "View/Settings..."})
    menu.divider_before(e, true);
}

bool gToolBoxViewbase::pick_menu_shortcut() const {
  wMenuBar* bar = viewer ? viewer->bar() : nullptr;
  if (!bar || !bar->menu() || !bar->visible_r())
    return false;
  return bar->test_shortcut() != nullptr;
}

// "Plane Cut" and "Plane Cut smooth" are wired by called_in_init; the light
// and legend handlers follow their keys, which the check items write.
void gToolBoxViewbase::called_in_init_for_mnu() {
  glv2_assert(_m, "_m");
  _m->settings.sig_picked.connect(sl_settings);
  _m->plane.sig_picked.connect(sl_plane);
  key("hide_box").force_changed_signal()->connect(sl_hide_box);
  wGlWindow* g = gl();
  if (g) {
    key("frame.hide_labels").force_changed_signal()->connect(g->sl_redraw);
    key("frame.hide_tics").force_changed_signal()->connect(g->sl_redraw);
  }
  key("plane.gui.hide").force_changed_signal()->connect(sl_hide_plane);
  key("hide_legend").force_changed_signal()->connect(sl_hide_legend);
  if (g) {
    key("hide_legend").force_changed_signal()->connect(g->sl_redraw);
    key("win_gl_status.gl_hide_title").force_changed_signal()->connect(g->sl_redraw);
    key("shrink").force_changed_signal()->connect(g->sl_invalidate_redraw);
  }
  key("light.light_on").force_changed_signal()->connect(sl_light_on);
}

// The handlers themselves, not the keys' change signals: showing the viewer
// changes no key, so no other listener of those keys is to run.
void gToolBoxViewbase::called_in_show_for_mnu() {
  on_light_on();
  on_hide_legend();
  on_hide_box();
}

void gToolBoxViewbase::switch_menu(bool on) {
  if (!_m)
    return;
  for (wMenuItem* e : _m->switched())
    e->set_flag(FL_MENU_INACTIVE, !on);
}

// Labels and tics of a hidden box are not drawn whatever their switches say.
void gToolBoxViewbase::switch_box_entries(bool on) {
  if (!_m)
    return;
  _m->hide_tics.set_flag(FL_MENU_INACTIVE, !on);
  _m->hide_labels.set_flag(FL_MENU_INACTIVE, !on);
}

// A refreshed table may hold other values than the ones the marks show, and
// an open settings window would show pages bound to the old ones.
void gToolBoxViewbase::refresh_menu() {
  if (_settings_win)
    _settings_win->do_shut();
  if (!_m)
    return;
  for (wMenuItemCheck* c : _m->checks())
    c->refresh();
}
